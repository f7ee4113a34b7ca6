#ifndef CONFIGLET_JOBS_COMMANDLINEPROGRESSPARSER_H
#define CONFIGLET_JOBS_COMMANDLINEPROGRESSPARSER_H

#include "configlet/configlet_export.h"
#include "logtap/LogRateLimiter.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace quorix::Configlet {

// Splits the output of a unit's maintenance program into lines and reports its "Step n of m: text"
// lines as progress. A line longer than maxLineLength is reported in pieces of that length, so the
// output of a unit never grows the buffer without bound.
class CONFIGLET_EXPORT CommandLineProgressParser : public QObject {
    Q_OBJECT

public:
    static constexpr int maxLineLength = 64 * 1024;

    explicit CommandLineProgressParser(QObject* parent = nullptr);

    // The output received but not yet reported as a line.
    QByteArray pendingOutput() const;

public Q_SLOTS:
    void addOutput(const QByteArray& output);
    // Forgets the partial line: the next command's output starts afresh.
    void reset();

Q_SIGNALS:
    void outputReceived(const QByteArray& output);
    void lineParsed(const QString& line);
    void stepProgressParsed(int currentStep, int totalSteps, const QString& description);

private:
    void parseLine(const QByteArray& bytes);

    QByteArray m_pending;
    log4cxx::helpers::LogRateLimiter m_longLines{"long output lines split"};
};

} // namespace quorix::Configlet

#endif
