/*
 * Checks that BuildInfo turns a KEY=VALUE record into an API version, build date, build number and
 * version. parseRecord passes each data row through a read-only QBuffer into parse(QIODevice&) and
 * compares the four getters with that row's expected columns. The other test calls parse() with no
 * argument and compares the results with values the build supplies as QUORIX_TEST_* macros. It
 * then reads the resource record as raw bytes to check its line format.
 */
#include "core/BuildInfo.h"

#include <QBuffer>
#include <QtTest>

using quorix::Application::BuildInfo;

class tst_BuildInfo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parseRecord_data();
    void parseRecord();
    void embeddedRecordHasTheConfiguredValues();
};

void tst_BuildInfo::parseRecord_data() {
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<int>("apiVersion");
    QTest::addColumn<QString>("buildDate");
    QTest::addColumn<int>("buildNumber");
    QTest::addColumn<QString>("version");
    QTest::newRow("whole record, CR LF")
        << QByteArray("### AUTO-GENERATED FILE. DO NOT MODIFY! ###\r\nSEMANTIC_VERSION=6.0.1+build.148\r\n"
                      "VERSION=6.0.1\r\nPRE_RELEASE_LABEL=\r\nBUILD_DATE=2022-03-10 10:11:33\r\n"
                      "BUILD_NUMBER=148\r\nAPI_VERSION=1\r\n")
        << 1 << "2022-03-10 10:11:33" << 148 << "6.0.1";
    // Non-numeric numbers come out as 0, the same as an absent key.
    QTest::newRow("number that is no number")
        << QByteArray("BUILD_NUMBER=abc\r\nAPI_VERSION=x\r\n") << 0 << "" << 0 << "";
    // Only the text between the first and second '=' is kept, so "6.0.1=x" yields "6.0.1".
    QTest::newRow("parts after the second ignored")
        << QByteArray("VERSION=6.0.1=x\r\n") << 0 << "" << 0 << "6.0.1";
    // Whitespace around the key is trimmed, while the next row shows that the value keeps its
    // leading space.
    QTest::newRow("key trimmed") << QByteArray(" API_VERSION =1\r\n") << 1 << "" << 0 << "";
    QTest::newRow("value as it stands") << QByteArray("VERSION= 6.0.1\r\n") << 0 << "" << 0 << " 6.0.1";
    // The last line has no line ending and is still read, so BUILD_NUMBER becomes 5. The '#' line,
    // the line without '=', the unknown RELEASE key and the empty line change nothing.
    QTest::newRow("comments, lines without '=' and unknown keys skipped")
        << QByteArray("#VERSION=9\r\nVERSION 7\r\nRELEASE=3\r\n\r\nBUILD_NUMBER=5") << 0 << "" << 5 << "";
    QTest::newRow("LF only") << QByteArray("BUILD_DATE=today\nAPI_VERSION=2\n") << 2 << "today" << 0 << "";
}

void tst_BuildInfo::parseRecord() {
    QFETCH(QByteArray, record);
    // QBuffer works on record in place, so record must outlive buffer; both are locals here.
    QBuffer buffer(&record);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    BuildInfo info;
    QVERIFY(info.parse(buffer));
    QTEST(info.apiVersion(), "apiVersion");
    QTEST(info.buildDate(), "buildDate");
    QTEST(info.buildNumber(), "buildNumber");
    QTEST(info.version(), "version");
    // These checks fail if a CR from the CR LF endings is left on a value.
    QVERIFY(!info.buildDate().contains(QLatin1Char('\r')));
    QVERIFY(!info.version().contains(QLatin1Char('\r')));
}

void tst_BuildInfo::embeddedRecordHasTheConfiguredValues() {
    BuildInfo info;
    // A fresh BuildInfo holds these defaults until parse() runs.
    QCOMPARE(info.buildNumber(), 0);
    QVERIFY(info.version().isEmpty());
    QVERIFY(info.parse());
    QCOMPARE(info.version(), QStringLiteral(QUORIX_TEST_BUILD_VERSION));
    QCOMPARE(info.buildNumber(), QUORIX_TEST_BUILD_NUMBER);
    QCOMPARE(info.buildDate(), QStringLiteral(QUORIX_TEST_BUILD_DATE));
    QCOMPARE(info.apiVersion(), QUORIX_TEST_API_VERSION);

    // The getters cannot show line endings or the header, so the record is read again as raw
    // bytes.
    QFile record(QStringLiteral(":/config/versioninfo.txt"));
    QVERIFY(record.open(QIODevice::ReadOnly));
    const QByteArray bytes = record.readAll();
    QVERIFY(bytes.startsWith("### AUTO-GENERATED FILE. DO NOT MODIFY! ###\r\n"));
    // Equal counts mean every LF is preceded by CR, so no line ends in a bare LF.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    // SEMANTIC_VERSION must be the configured version followed by "+build.", as in
    // "6.0.1+build.148" in the first parse row.
    QVERIFY(bytes.contains("\r\nSEMANTIC_VERSION=" QUORIX_TEST_BUILD_VERSION "+build."));
}

QTEST_GUILESS_MAIN(tst_BuildInfo)
#include "tst_buildinfo.moc"
