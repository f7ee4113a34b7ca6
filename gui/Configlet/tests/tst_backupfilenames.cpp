/*
 * Data-driven checks of two static helpers. normalised collapses repeated exact-case copies of a
 * suffix at the end of a path into one and appends the suffix when it is missing. proposed builds
 * a backup file name from a serial and a time. Each _data function lists input rows with their
 * expected results, and the matching test function fetches each row and compares.
 */
#include "configlet/BackupFileNames.h"

#include <QDir>
#include <QTest>

using quorix::Configlet::BackupFileNames;

class tst_BackupFileNames : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void normalised_data();
    void normalised();
    void proposed_data();
    void proposed();
};

void tst_BackupFileNames::normalised_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("result");

    // One suffix is appended when none ends the path; a path that already ends in exactly one copy
    // is left unchanged.
    QTest::newRow("without") << "/tmp/x"
                             << "/tmp/x.QX5200.ibn";
    QTest::newRow("once") << "/tmp/x.QX5200.ibn"
                          << "/tmp/x.QX5200.ibn";
    QTest::newRow("twice") << "/tmp/x.QX5200.ibn.QX5200.ibn"
                           << "/tmp/x.QX5200.ibn";
    // Three trailing copies collapse to one, so the helper strips every repeat, not just one.
    QTest::newRow("three times") << "x.QX5200.ibn.QX5200.ibn.QX5200.ibn"
                                 << "x.QX5200.ibn";
    // Only the exact-case suffix at the very end counts: here a different case, and in the next
    // row text after the suffix, both get a fresh suffix appended.
    QTest::newRow("other case") << "x.qx5200.ibn"
                                << "x.qx5200.ibn.QX5200.ibn";
    QTest::newRow("inside") << "x.QX5200.ibn.old"
                            << "x.QX5200.ibn.old.QX5200.ibn";
    // An empty path stays empty instead of becoming the bare suffix.
    QTest::newRow("empty") << ""
                           << "";
}

void tst_BackupFileNames::normalised() {
    QFETCH(QString, path);
    QFETCH(QString, result);

    QCOMPARE(BackupFileNames::normalised(path), result);
    // Normalising the expected result again must change nothing, so every row also checks that
    // normalised is idempotent.
    QCOMPARE(BackupFileNames::normalised(result), result);
}

void tst_BackupFileNames::proposed_data() {
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << "QX5-0042_a.b"
                           << "backup_QX5-0042_a.b_2026-12-14_09-05";
    // Every '/' becomes '_' and a leading dot is replaced too. So "../../x" turns into "_._.._x"
    // and can no longer name a parent directory.
    QTest::newRow("parent directories") << "../../x"
                                        << "backup__._.._x_2026-12-14_09-05";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "backup__etc_passwd_2026-12-14_09-05";
    QTest::newRow("hidden") << ".x"
                            << "backup__x_2026-12-14_09-05";
    // ".." gives "_.": only the leading dot is replaced.
    QTest::newRow("dots only") << ".."
                               << "backup__._2026-12-14_09-05";
    QTest::newRow("separators and blanks") << "a b\\c:d*e?f"
                                           << "backup_a_b_c_d_e_f_2026-12-14_09-05";
    // Each control character, including the trailing NUL, becomes one '_'.
    QTest::newRow("control characters")
        << QStringLiteral("a\nb\tc") + QChar(0) << "backup_a_b_c__2026-12-14_09-05";
    // Each non-ASCII character becomes one '_': three here, which together with the separator
    // before the time gives "Gr__e__".
    QTest::newRow("non-ASCII") << QStringLiteral("Grüße仪") << "backup_Gr__e__2026-12-14_09-05";
    QTest::newRow("empty") << ""
                           << "backup__2026-12-14_09-05";
}

void tst_BackupFileNames::proposed() {
    QFETCH(QString, serial);
    QFETCH(QString, name);

    // The time has 59 seconds but the expected names end at "09-05": seconds are dropped, not
    // rounded up.
    const QDateTime when(QDate(2026, 12, 14), QTime(9, 5, 59));
    const QString proposed = BackupFileNames::proposed(serial, when);
    QCOMPARE(proposed, name);
    // Whatever the unit reports, the name stays a plain file name in the directory it is proposed in.
    const QString directory = QStringLiteral("/home/service/backups");
    // cleanPath resolves any ".." in the joined path. If the proposed name could climb out of the
    // directory or contain a separator, the parent path would no longer equal the directory.
    QCOMPARE(QFileInfo(QDir::cleanPath(directory + QLatin1Char('/') + proposed)).path(), directory);
}

QTEST_GUILESS_MAIN(tst_BackupFileNames)
#include "tst_backupfilenames.moc"
