/*
 * Starts a helper process that keeps saving settings into a temporary directory and prints "saving
 * N" before each save and "saved N" after it. The test kills that process at chosen points inside
 * a save. After each kill, the file is read back with the settings reader. It must hold the
 * previous or the current round, a SHA-1 checksum that matches its value, and 2003 entries. At
 * least half of the 20 kills must land in a save that was still running, so the test cannot pass
 * by killing only between saves.
 */
#include "settings/QuorixSettings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using quorix::Application::settings::QuorixSettings;

class tst_SettingsCrash : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killDuringSaveLeavesAWholeFile();
};

// The peer is killed during a save it announced, 20 times; the file always holds a whole round.
void tst_SettingsCrash::killDuringSaveLeavesAWholeFile() {
    // The peer executable has to sit in the same directory as the test binary.
    const QString peer = QCoreApplication::applicationDirPath() + QStringLiteral("/settings_save_peer");
    QVERIFY2(QFileInfo(peer).isExecutable(), qPrintable(peer));
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString file = directory.filePath(QStringLiteral("ORVA.xml"));
    int killedDuringSave = 0;
    for (int kill = 0; kill < 20; ++kill) {
        QProcess process;
        process.start(peer, {directory.path()});
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
        // Aim into the save: wait a part of the previous save's duration after the announcement.
        const int killAt = 2 + kill % 3;
        // The delay fraction cycles through 0.2, 0.35, 0.5, 0.65 and 0.8 of the last measured save
        // time.
        const double part = 0.2 + 0.15 * (kill % 5);
        QElapsedTimer clock;
        clock.start();
        qint64 announced = 0;
        qint64 lastSave = 0;
        int saving = 0;
        int round = 0;
        int savedRound = 0;
        // Returns true for a "saving N" line and stores N in round. A "saved N" line stores N in
        // savedRound instead, and any other line changes nothing.
        const auto readRound = [&](const QByteArray& line) {
            if (line.startsWith("saving ")) {
                round = line.mid(7).toInt();
                return true;
            }
            if (line.startsWith("saved "))
                savedRound = line.mid(6).toInt();
            return false;
        };
        while (saving < killAt) {
            QVERIFY2(process.canReadLine() || process.waitForReadyRead(30000),
                     qPrintable(process.errorString()));
            while (saving < killAt && process.canReadLine()) {
                const QByteArray line = process.readLine().trimmed();
                if (readRound(line)) {
                    ++saving;
                    announced = clock.nsecsElapsed();
                } else if (line.startsWith("saved ")) {
                    // The duration of the latest finished save, counted from its announcement,
                    // sets the length of the later wait.
                    lastSave = clock.nsecsElapsed() - announced;
                }
            }
        }
        // nsecsElapsed counts nanoseconds and usleep takes microseconds, hence the division by
        // 1000. For example, a 4 ms save at part 0.5 sleeps 2000 µs.
        QThread::usleep(static_cast<unsigned long>(part * double(lastSave) / 1000));
        process.kill();
        QVERIFY(process.waitForFinished(30000));
        // The kill may land in a later save than the one aimed at: the last announced one is the bound.
        for (const QByteArray& line : process.readAllStandardOutput().split('\n'))
            readRound(line.trimmed());
        // A kill counts as landing during a save when the last announced round was never reported
        // as saved.
        if (savedRound != round)
            ++killedDuringSave;

        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QMap<QString, QVariant> map;
        QVERIFY2(QuorixSettings::readXmlSettings(saved, map),
                 qPrintable(QStringLiteral("kill %1").arg(kill)));
        const int storedRound = map.value(QStringLiteral("Crash/round")).toInt();
        // A torn write would show up as an unreadable file, a round outside these two, or a
        // checksum that does not match the value.
        QVERIFY2(
            storedRound == round - 1 || storedRound == round,
            qPrintable(QStringLiteral("round %1 stored after kill in round %2").arg(storedRound).arg(round)));
        const QByteArray value = map.value(QStringLiteral("Crash/value")).toString().toUtf8();
        QCOMPARE(map.value(QStringLiteral("Crash/checksum")).toString(),
                 QString::fromLatin1(QCryptographicHash::hash(value, QCryptographicHash::Sha1).toHex()));
        QCOMPARE(map.size(), 2003);
    }
    QVERIFY2(killedDuringSave >= 10,
             qPrintable(QStringLiteral("%1 of 20 kills during a save").arg(killedDuringSave)));
    qInfo("%d of 20 kills landed during a save", killedDuringSave);
}

QTEST_GUILESS_MAIN(tst_SettingsCrash)
#include "tst_settingscrash.moc"
