// Saves rounds to a settings store until it is killed: a store of 2,000 keys, one large value, the
// round number and a SHA-1 of the value. Prints "saving N" before and "saved N" after each sync().
// With a group, key and value: opens the store, prints "loaded", waits for a line on stdin, then sets
// that one value, syncs, prints "saved" and closes the store.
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

int setOne(QuorixSettings& settings, const QString& group, const QString& key, const QString& value) {
    std::puts("loaded");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        return 1;
    settings.setValue(group, key, value);
    settings.sync();
    std::puts("saved");
    std::fflush(stdout);
    return settings.status() == QSettings::NoError ? 0 : 1;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2 && argc != 5) {
        std::fprintf(stderr, "usage: %s <directory> [<group> <key> <value>]\n", argv[0]);
        return 2;
    }
    std::unique_ptr<QuorixSettings> settings(QuorixSettings::createQuorixSettings(
        QString(), QStringLiteral("ORVA"), &app, QString::fromLocal8Bit(argv[1]), QSettings::UserScope));
    if (!settings)
        return 1;
    if (argc == 5)
        return setOne(*settings, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                      QString::fromLocal8Bit(argv[4]));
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
