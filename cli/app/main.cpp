// quorix: the units of the local networks from the command line.
#include "CliApplication.h"

#include "programsupport/Version.h"

#include <QCoreApplication>
#include <QLocale>

#include <clocale>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
    QCoreApplication::setApplicationName(QStringLiteral("quorix"));
    QCoreApplication::setApplicationVersion(QLatin1String(quorix::ProgramSupport::VERSION));
    quorix::Cli::CliApplication cli;
    return cli.run(QCoreApplication::arguments());
}
