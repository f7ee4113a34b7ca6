#include "bridge/PayloadWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cmath>
#include <limits>
#include <string_view>

using quorix::Bridge::PayloadWriter;

class tst_BridgePayloads : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Numbers must not follow the process's locale: run everything under one with a decimal comma, made
    // from glibc's locale sources into a folder of this test.
    void initTestCase() {
        QVERIFY(m_locales.isValid());
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                         QStringLiteral("UTF-8"), m_locales.filePath(QStringLiteral("de_DE.UTF-8"))});
        QVERIFY2(localedef.waitForFinished(60000), qPrintable(localedef.errorString()));
        QVERIFY2(localedef.exitCode() == 0, localedef.readAllStandardError().constData());
        qputenv("LOCPATH", m_locales.path().toLocal8Bit());
        QVERIFY(std::setlocale(LC_ALL, "de_DE.UTF-8"));
        QCOMPARE(std::localeconv()->decimal_point, ",");
    }
    void cleanupTestCase() {
        std::setlocale(LC_ALL, "C");
        qunsetenv("LOCPATH");
    }

    // A values document with nested objects and arrays, byte for byte.
    void valuesDocument() {
        PayloadWriter writer;
        writer.begin();
        writer.value("schema", 1);
        writer.value("t", qint64(1765666800123));
        writer.value("speed", 2999.5, 1);
        writer.beginArray("planes");
        writer.beginObject();
        writer.value("plane", 1);
        writer.value("unbalance", 0.25);
        writer.endObject();
        writer.beginObject();
        writer.value("plane", 2);
        writer.null("unbalance");
        writer.endObject();
        writer.endArray();
        writer.beginObject("status");
        writer.value("state", "balancing");
        writer.value("fault", false);
        writer.beginArray("flags");
        writer.endArray();
        const QByteArray& json = writer.finish();
        QCOMPARE(json,
                 R"({"schema":1,"t":1765666800123,"speed":2999.5,"planes":[{"plane":1,"unbalance":0.25},)"
                 R"({"plane":2,"unbalance":null}],"status":{"state":"balancing","fault":false,"flags":[]}})");
        QJsonParseError error;
        QVERIFY2(!QJsonDocument::fromJson(json, &error).isNull(), qPrintable(error.errorString()));
    }

    void numbers_data() {
        QTest::addColumn<double>("number");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QByteArray>("json");

        QTest::newRow("shortest") << 0.1 << -1 << QByteArray("0.1");
        QTest::newRow("integral double") << 3000.0 << -1 << QByteArray("3000");
        QTest::newRow("negative") << -12.75 << -1 << QByteArray("-12.75");
        QTest::newRow("tiny") << 1e-7 << -1 << QByteArray("1e-07");
        QTest::newRow("fixed, padded") << 12.5 << 2 << QByteArray("12.50");
        QTest::newRow("fixed, rounded") << 2.345678 << 3 << QByteArray("2.346");
        QTest::newRow("fixed, no decimals") << 99.6 << 0 << QByteArray("100");
        QTest::newRow("NaN") << std::nan("") << -1 << QByteArray("null");
        QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 1 << QByteArray("null");
    }
    void numbers() {
        QFETCH(double, number);
        QFETCH(int, decimals);
        QFETCH(QByteArray, json);

        PayloadWriter writer;
        writer.begin();
        if (decimals < 0)
            writer.value("n", number);
        else
            writer.value("n", number, decimals);
        QCOMPARE(writer.finish(), "{\"n\":" + json + '}');
    }

    void integers() {
        PayloadWriter writer;
        writer.begin();
        writer.beginArray("n");
        for (qint64 n : {qint64(0), qint64(-1), qint64(1234567), std::numeric_limits<qint64>::min()})
            writer.value(n);
        QCOMPARE(writer.finish(), "{\"n\":[0,-1,1234567,-9223372036854775808]}");
    }

    // Texts as units and users name things: the same escaping from UTF-8 and UTF-16, and QJsonDocument
    // reads back the text.
    void strings_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");

        QTest::newRow("plain") << QByteArray("Spindle 1") << QByteArray("\"Spindle 1\"") << "Spindle 1";
        QTest::newRow("quotes and backslash")
            << QByteArray(R"(say "hi" \o/)") << QByteArray(R"("say \"hi\" \\o/")") << R"(say "hi" \o/)";
        QTest::newRow("control characters") << QByteArray("a\nb\tc\rd\x01\x1f\x7f")
                                            << QByteArray(R"("a\nb\tc\rd\u0001\u001f)"
                                                          "\x7f\"")
                                            << QString::fromLatin1("a\nb\tc\rd\x01\x1f\x7f");
        QTest::newRow("NUL") << QByteArray("a\0b", 3) << QByteArray(R"("a\u0000b")")
                             << QString::fromUtf16(u"a\0b", 3);
        QTest::newRow("umlaut, CJK, emoji")
            << QByteArray("Wälzlager 轴 😀") << QByteArray("\"Wälzlager 轴 😀\"")
            << QString::fromUtf8("Wälzlager 轴 😀");
        QTest::newRow("solidus and U+2028 stay")
            << QByteArray("a/b\u2028") << QByteArray("\"a/b\u2028\"") << QString::fromUtf8("a/b\u2028");
    }
    void strings() {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, json);
        QFETCH(QString, text);

        PayloadWriter writer;
        writer.begin();
        writer.value("s", std::string_view(utf8.constData(), size_t(utf8.size())));
        writer.value("w", QStringView(text));
        const QByteArray expected = "{\"s\":" + json + ",\"w\":" + json + '}';
        QCOMPARE(writer.finish(), expected);
        const QJsonObject object = QJsonDocument::fromJson(expected).object();
        QCOMPARE(object.value(QLatin1String("s")).toString(), text);
    }

    // Bytes that are not UTF-8 from a unit: each bad sequence becomes U+FFFD, the rest is kept.
    void invalidText_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("json");

        QTest::newRow("Latin-1 byte") << QByteArray("L\xe4nge") << QByteArray("\"L\uFFFDnge\"");
        QTest::newRow("truncated at the end") << QByteArray("ab\xe2\x82") << QByteArray("\"ab\uFFFD\uFFFD\"");
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << QByteArray("\"\uFFFD\uFFFD\"");
        QTest::newRow("surrogate") << QByteArray("\xed\xa0\x80") << QByteArray("\"\uFFFD\uFFFD\uFFFD\"");
        QTest::newRow("above U+10FFFF")
            << QByteArray("\xf4\x90\x80\x80") << QByteArray("\"\uFFFD\uFFFD\uFFFD\uFFFD\"");
        QTest::newRow("stray continuation") << QByteArray("\x80z") << QByteArray("\"\uFFFDz\"");
    }
    void invalidText() {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, json);

        PayloadWriter writer;
        writer.begin();
        writer.value("s", std::string_view(utf8.constData(), size_t(utf8.size())));
        QCOMPARE(writer.finish(), "{\"s\":" + json + '}');
    }

    void loneSurrogateInUtf16() {
        PayloadWriter writer;
        writer.begin();
        const char16_t text[] = {u'a', 0xd800, u'b', 0xdc00};
        writer.value("s", QStringView(text, 4));
        QCOMPARE(writer.finish(), "{\"s\":\"a\uFFFDb\uFFFD\"}");
    }

    // finish() closes what is open, and the next payload reuses the buffer.
    void buffersReused() {
        PayloadWriter writer;
        writer.begin();
        writer.beginObject("a");
        writer.beginArray("b");
        writer.value(1);
        QCOMPARE(writer.finish(), "{\"a\":{\"b\":[1]}}");
        const char* buffer = writer.finish().constData();
        for (int i = 0; i < 100; ++i) {
            writer.begin();
            writer.value("i", i);
            QCOMPARE(writer.finish(), "{\"i\":" + QByteArray::number(i) + '}');
            QCOMPARE(static_cast<const void*>(writer.finish().constData()), static_cast<const void*>(buffer));
        }
    }

private:
    QTemporaryDir m_locales;
};

QTEST_GUILESS_MAIN(tst_BridgePayloads)
#include "tst_bridgepayloads.moc"
