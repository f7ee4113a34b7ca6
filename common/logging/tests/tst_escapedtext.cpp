/*
 * A data-driven test of escapeControlCharacters. Each row gives an input and the exact expected
 * output, covering a kept tab, newline and carriage return, ESC, NUL, DEL, C1, the line and
 * paragraph separators, a non-control letter and empty text.
 */
#include "logtap/EscapedText.h"

#include <QString>
#include <QTest>

using quorix::format::escapeControlCharacters;

class tst_EscapedText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void escapes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QStringLiteral("Spindle 1 (addr: 7)")
                               << QStringLiteral("Spindle 1 (addr: 7)");
        QTest::newRow("tab kept") << QStringLiteral("a\tb") << QStringLiteral("a\tb");
        // The escaped newline keeps the injected text from starting a log line of its own.
        QTest::newRow("fake log line")
            << QStringLiteral("x\n2026-01-01 FATAL y\r") << QStringLiteral("x\\x0a2026-01-01 FATAL y\\x0d");
        QTest::newRow("terminal escape") << QStringLiteral("\x1b[2J") << QStringLiteral("\\x1b[2J");
        // The explicit length of 5 keeps the embedded NUL.
        QTest::newRow("nul, DEL and C1")
            << QString::fromUtf16(u"a\u0000b\u007f\u009b", 5) << QStringLiteral("a\\x00b\\x7f\\x9b");
        // U+00E4 lies above the C1 range, so it passes through unchanged.
        QTest::newRow("line separators")
            << QString::fromUtf16(u"\u2028\u2029\u00e4") << QString::fromUtf16(u"\\u2028\\u2029\u00e4");
        QTest::newRow("empty") << QString() << QString();
    }

    void escapes() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(escapeControlCharacters(text), expected);
    }
};

QTEST_APPLESS_MAIN(tst_EscapedText)
#include "tst_escapedtext.moc"
