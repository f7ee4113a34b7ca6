/*
 * Feeds byte pieces to the parser one at a time, then checks everything it produced. That covers
 * each complete line, each "Step N of M: text" line it recognised, the bytes still waiting for a
 * line end, and the pieces it passed on unchanged through outputReceived. A null piece in a row
 * calls reset() instead of adding output. The count of logged split warnings shows whether an
 * over-long line was cut.
 */
#include "configlet/jobs/CommandLineProgressParser.h"

#include "testsupport/MemoryAppender.h"

#include <QSignalSpy>
#include <QTest>

using quorix::Configlet::CommandLineProgressParser;

namespace {
// A null piece stands for a reset() between pieces.
const QByteArray resetHere;
} // namespace

class tst_CommandLineProgressParser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Log output is captured in memory so parse() can count the split warning; parse() clears it
    // for each row.
    void initTestCase() { m_log = quorix::testsupport::configureQuietLogging(); }
    void parse_data();
    void parse();

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
};

void tst_CommandLineProgressParser::parse_data() {
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("steps"); // "current|total|description"
    QTest::addColumn<QByteArray>("pending");
    QTest::addColumn<int>("splitWarnings");

    // A step is recognised only once its newline arrives. "Step 3", which has no newline yet,
    // stays pending and yields no step.
    QTest::newRow("step line split across pieces")
        << QList<QByteArray>{"Ste", "p 2 of 5: Copying files\nStep 3"}
        << QStringList{"Step 2 of 5: Copying files\n"} << QStringList{"2|5|Copying files"}
        << QByteArray("Step 3") << 0;
    // The blank line and the non-step line still come out as lines; only lines that match add a
    // step.
    QTest::newRow("several lines in one piece")
        << QList<QByteArray>{"Unpacking\nStep 1 of 3: Unpacking\n\nStep 2 of 3: Installing\n"}
        << QStringList{"Unpacking\n", "Step 1 of 3: Unpacking\n", "\n", "Step 2 of 3: Installing\n"}
        << QStringList{"1|3|Unpacking", "2|3|Installing"} << QByteArray() << 0;
    // Matching is case-sensitive, so "step" in lower case is just a plain line.
    QTest::newRow("lower-case step is a plain line")
        << QList<QByteArray>{"step 1 of 2: x\n"} << QStringList{"step 1 of 2: x\n"} << QStringList{}
        << QByteArray() << 0;
    // The emitted line keeps its trailing space and "\r\n"; only the step description is trimmed.
    QTest::newRow("carriage return trimmed from the description")
        << QList<QByteArray>{"Step 1 of 3: Unpacking \r\n"} << QStringList{"Step 1 of 3: Unpacking \r\n"}
        << QStringList{"1|3|Unpacking"} << QByteArray() << 0;
    // Only ASCII digits count as step numbers, so this line comes out as a line but yields no
    // step.
    QTest::newRow("non-ASCII digit") << QList<QByteArray>{"Step \xd9\xa1 of 3: x\n"}
                                     << QStringList{QString::fromUtf8("Step \xd9\xa1 of 3: x\n")}
                                     << QStringList{} << QByteArray() << 0;
    // A count that does not fit in an int turns the line into a plain line; it is not reported as
    // a step with a wrapped value.
    QTest::newRow("number beyond int")
        << QList<QByteArray>{"Step 99999999999 of 3: x\n"} << QStringList{"Step 99999999999 of 3: x\n"}
        << QStringList{} << QByteArray() << 0;
    // The multi-byte character is cut between two pieces. Bytes are buffered until the newline, so
    // the line and the description decode whole.
    QTest::newRow("character split across pieces")
        << QList<QByteArray>{"Step 1 of 2: Gr\xc3", "\xb6\xc3\x9f"
                                                    "e\n"}
        << QStringList{QString::fromUtf8("Step 1 of 2: Gr\xc3\xb6\xc3\x9f"
                                         "e\n")}
        << QStringList{QString::fromUtf8("1|2|Gr\xc3\xb6\xc3\x9f"
                                         "e")}
        << QByteArray() << 0;
    // reset() drops the buffered "Step 1 of". The next piece then starts a new line, " 2: old",
    // which no longer matches as a step.
    QTest::newRow("reset forgets the partial line")
        << QList<QByteArray>{"Step 1 of", resetHere, " 2: old\nnew\n"} << QStringList{" 2: old\n", "new\n"}
        << QStringList{} << QByteArray() << 0;
    // 100 KiB with no newline: the first maxLineLength bytes come out as one line with a single
    // warning, and the rest stays pending. If maxLineLength is the 65536 in the warning text,
    // 102400 - 65536 = 36864 bytes remain.
    const QByteArray longLine(100 * 1024, 'a');
    QTest::newRow("long line split once")
        << QList<QByteArray>{longLine} << QStringList{QString(CommandLineProgressParser::maxLineLength, u'a')}
        << QStringList{} << longLine.mid(CommandLineProgressParser::maxLineLength) << 1;
    // A line whose newline arrives as byte number maxLineLength is emitted whole, with no split
    // and no warning.
    QTest::newRow("long line ended in time is whole")
        << QList<QByteArray>{longLine.left(CommandLineProgressParser::maxLineLength - 1), "\n"}
        << QStringList{QString(CommandLineProgressParser::maxLineLength - 1, u'a') + u'\n'} << QStringList{}
        << QByteArray() << 0;
}

void tst_CommandLineProgressParser::parse() {
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, pending);
    QFETCH(int, splitWarnings);
    m_log->clear();
    CommandLineProgressParser parser;
    // outputReceived fires once for each addOutput call, carrying the piece exactly as given, and
    // never for reset().
    QSignalSpy output(&parser, &CommandLineProgressParser::outputReceived);
    QStringList parsedLines;
    QStringList parsedSteps;
    connect(&parser, &CommandLineProgressParser::lineParsed, this,
            [&](const QString& line) { parsedLines.append(line); });
    connect(&parser, &CommandLineProgressParser::stepProgressParsed, this,
            [&](int current, int total, const QString& description) {
                parsedSteps.append(QStringLiteral("%1|%2|%3").arg(current).arg(total).arg(description));
            });
    QList<QByteArray> passedOn;
    for (const QByteArray& piece : pieces) {
        // resetHere is a default-constructed QByteArray, so isNull() is true for it. An empty but
        // non-null piece would be fed to the parser instead.
        if (piece.isNull()) {
            parser.reset();
            continue;
        }
        parser.addOutput(piece);
        passedOn.append(piece);
    }
    QCOMPARE(parsedLines, lines);
    QCOMPARE(parsedSteps, steps);
    QCOMPARE(parser.pendingOutput(), pending);
    QCOMPARE(output.size(), passedOn.size());
    for (int i = 0; i < passedOn.size(); ++i)
        QCOMPARE(output.at(i).at(0).toByteArray(), passedOn.at(i));
    // Expected to be 1 only for the row whose line never ends in time.
    QCOMPARE(m_log->count("WARN", "quorix.Configlet.RemoteTaskRunner",
                          "output line longer than 65536 bytes split"),
             splitWarnings);
}

QTEST_GUILESS_MAIN(tst_CommandLineProgressParser)
#include "tst_commandlineprogressparser.moc"
