// Saves rounds to a settings store until it is killed: a store of 2,000 keys, one large value, the
// round number and a SHA-1 of the value. Prints "saving N" before and "saved N" after each sync().
#include "settings/QuorixSettings.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <cstdio>
#include <memory>

using quorix::Application::settings::QuorixSettings;

namespace {

const int groupCount = 200;
const int keysPerGroup = 10;
const int largeValueSize = 400000;

QString largeValue(int round) {
    QString text(largeValueSize, Qt::Uninitialized);
    for (int i = 0; i < largeValueSize; ++i)
        text[i] = QChar(u'a' + (i * 7 + round) % 26);
    return text;
}

void announce(const char* what, int round) {
    std::printf("%s %d\n", what, round);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <directory>\n", argv[0]);
        return 2;
    }
    std::unique_ptr<QuorixSettings> settings(QuorixSettings::createQuorixSettings(
        QString(), QStringLiteral("ORVA"), &app, QString::fromLocal8Bit(argv[1]), QSettings::UserScope));
    if (!settings)
        return 1;
    for (int group = 0; group < groupCount; ++group) {
        for (int key = 0; key < keysPerGroup; ++key)
            settings->setValue(QStringLiteral("Group%1").arg(group), QStringLiteral("key%1").arg(key),
                               key % 2 ? QVariant(group * key)
                                       : QVariant(QStringLiteral("text %1").arg(key)));
    }
    const int first = settings->value(QStringLiteral("Crash"), QStringLiteral("round"), 0).toInt() + 1;
    for (int round = first; round < first + 100000; ++round) {
        const QString value = largeValue(round);
        settings->setValue(QStringLiteral("Crash"), QStringLiteral("value"), value);
        settings->setValue(QStringLiteral("Crash"), QStringLiteral("round"), round);
        settings->setValue(
            QStringLiteral("Crash"), QStringLiteral("checksum"),
            QString::fromLatin1(QCryptographicHash::hash(value.toUtf8(), QCryptographicHash::Sha1).toHex()));
        announce("saving", round);
        settings->sync();
        announce("saved", round);
    }
    return 0;
}
