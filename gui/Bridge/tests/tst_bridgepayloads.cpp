/*
 * Checks PayloadWriter output byte for byte, along with the JSON documents that UnitPublisher's
 * static write functions put into a PayloadWriter. The call order used throughout is begin(), then
 * keyed or keyless value, null and fixed calls inside matching beginObject/beginArray and end
 * calls, then finish(). finish() returns the bytes and closes whatever is still open. Every slot
 * runs under a locale with a decimal comma, so number formatting that followed the process locale
 * would show up as a comma. Most documents are also parsed back with QJsonDocument to prove they
 * are valid JSON.
 */
#include "bridge/PayloadWriter.h"
#include "bridge/UnitPublisher.h"

#include "device/Device.h"
#include "scanlet/DeviceInfo.h"

#include <common_types/monitoring/MonitoringEnumerations.h>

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

using quorix::Bridge::LimitCrossingDetector;
using quorix::Bridge::PayloadWriter;
using quorix::Bridge::UnitPublisher;

class tst_BridgePayloads : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Numbers must not follow the process's locale: run everything under one with a decimal comma, made
    // from glibc's locale sources into a folder of this test.
    void initTestCase() {
        QVERIFY(m_locales.isValid());
        // localedef compiles the locale from source into the temporary folder, and LOCPATH makes
        // setlocale look there. That way the test needs no installed de_DE locale, and compiling
        // may take up to 60 seconds.
        QProcess localedef;
        localedef.start(QStringLiteral("localedef"),
                        {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"),
                         QStringLiteral("UTF-8"), m_locales.filePath(QStringLiteral("de_DE.UTF-8"))});
        QVERIFY2(localedef.waitForFinished(60000), qPrintable(localedef.errorString()));
        QVERIFY2(localedef.exitCode() == 0, localedef.readAllStandardError().constData());
        qputenv("LOCPATH", m_locales.path().toLocal8Bit());
        QVERIFY(std::setlocale(LC_ALL, "de_DE.UTF-8"));
        // This guards against a silent fallback: if setlocale had left the point as ".", every
        // number test would pass without testing anything.
        QCOMPARE(std::localeconv()->decimal_point, ",");
    }
    void cleanupTestCase() {
        // Restores the C locale so that no later code in the process runs with a decimal comma.
        std::setlocale(LC_ALL, "C");
        qunsetenv("LOCPATH");
    }

    // A values document with nested objects and arrays, byte for byte.
    void valuesDocument() {
        PayloadWriter writer;
        writer.begin();
        writer.value("schema", 1);
        writer.value("t", qint64(1765666800123));
        // With a third argument, value uses fixed decimals, so 2999.5 with 1 decimal gives
        // "2999.5".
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
        // The "status" object is never ended. finish() must close it and the root, which gives the
        // final "]}}" after the empty flags array.
        writer.beginObject("status");
        writer.value("state", "balancing");
        writer.value("fault", false);
        writer.beginArray("flags");
        writer.endArray();
        // json refers to the writer's own buffer and is read before any further begin().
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

        // A decimals value of -1 selects the two-argument overload, which writes the shortest
        // form. So 3000.0 loses its ".0" and 1e-7 keeps its exponent. Fixed decimals pad and
        // round, so 99.6 with 0 decimals gives "100". NaN and infinity become null even when
        // decimals are given, since JSON has no such numbers.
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
        // These are keyless values inside an array. The qint64 minimum must come out exactly,
        // digit for digit.
        for (qint64 n : {qint64(0), qint64(-1), qint64(1234567), std::numeric_limits<qint64>::min()})
            writer.value(n);
        QCOMPARE(writer.finish(), "{\"n\":[0,-1,1234567,-9223372036854775808]}");
    }

    // Integers in hundredths and the like, written without a double.
    void scaledIntegers_data() {
        QTest::addColumn<qint64>("scaled");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QByteArray>("json");
        // fixed places the decimal point the given number of digits from the right and pads with
        // zeros, so 5 with 2 gives "0.05". A negative value keeps its sign even when the integer
        // part is 0, so -5 gives "-0.05". The qint64 minimum with 2 gives "-92233720368547758.08".
        QTest::newRow("hundredths") << qint64(412) << 2 << QByteArray("4.12");
        QTest::newRow("below one") << qint64(5) << 2 << QByteArray("0.05");
        QTest::newRow("zero") << qint64(0) << 2 << QByteArray("0.00");
        QTest::newRow("negative below one") << qint64(-5) << 2 << QByteArray("-0.05");
        QTest::newRow("negative") << qint64(-123456) << 3 << QByteArray("-123.456");
        QTest::newRow("no decimals") << qint64(65535) << 0 << QByteArray("65535");
        QTest::newRow("most decimals") << qint64(7) << 9 << QByteArray("0.000000007");
        QTest::newRow("smallest integer")
            << std::numeric_limits<qint64>::min() << 2 << QByteArray("-92233720368547758.08");
    }

    void scaledIntegers() {
        QFETCH(qint64, scaled);
        QFETCH(int, decimals);
        QFETCH(QByteArray, json);

        PayloadWriter writer;
        writer.begin();
        writer.fixed("n", scaled, decimals);
        // The two keyless fixed calls in "a" check the comma between array elements. finish()
        // closes the array and the root.
        writer.beginArray("a");
        writer.fixed(scaled, decimals);
        writer.fixed(scaled, decimals);
        QCOMPARE(writer.finish(), "{\"n\":" + json + ",\"a\":[" + json + ',' + json + "]}");
    }

    // Texts as units and users name things: the same escaping from UTF-8 and UTF-16, and QJsonDocument
    // reads back the text.
    void strings_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");

        // utf8 feeds the std::string_view overload, text feeds the QStringView overload, and both
        // must give the same json.
        QTest::newRow("plain") << QByteArray("Spindle 1") << QByteArray("\"Spindle 1\"") << "Spindle 1";
        QTest::newRow("quotes and backslash")
            << QByteArray(R"(say "hi" \o/)") << QByteArray(R"("say \"hi\" \\o/")") << R"(say "hi" \o/)";
        QTest::newRow("control characters") << QByteArray("a\nb\tc\rd\x01\x1f\x7f")
                                            << QByteArray(R"("a\nb\tc\rd\u0001\u001f)"
                                                          "\x7f\"")
                                            << QString::fromLatin1("a\nb\tc\rd\x01\x1f\x7f");
        // The explicit length of 3 keeps the NUL inside the data instead of ending it.
        QTest::newRow("NUL") << QByteArray("a\0b", 3) << QByteArray(R"("a\u0000b")")
                             << QString::fromUtf16(u"a\0b", 3);
        QTest::newRow("umlaut, CJK, emoji")
            << QByteArray("Wälzlager 轴 😀") << QByteArray("\"Wälzlager 轴 😀\"")
            << QString::fromUtf8("Wälzlager 轴 😀");
        // The "/" and U+2028 characters are written unescaped.
        QTest::newRow("solidus and U+2028 stay")
            << QByteArray("a/b\u2028") << QByteArray("\"a/b\u2028\"") << QString::fromUtf8("a/b\u2028");
    }
    void strings() {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, json);
        QFETCH(QString, text);

        PayloadWriter writer;
        writer.begin();
        // The explicit size lets an embedded NUL reach the writer.
        writer.value("s", std::string_view(utf8.constData(), size_t(utf8.size())));
        writer.value("w", QStringView(text));
        const QByteArray expected = "{\"s\":" + json + ",\"w\":" + json + '}';
        QCOMPARE(writer.finish(), expected);
        // The expected bytes are parsed back; they equal the output by now. A wrong escape in them
        // would fail to decode to text.
        const QJsonObject object = QJsonDocument::fromJson(expected).object();
        QCOMPARE(object.value(QLatin1String("s")).toString(), text);
    }

    // Bytes that are not UTF-8 from a unit: each bad sequence becomes U+FFFD, the rest is kept.
    void invalidText_data() {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("json");

        // The number of U+FFFD in each row is fixed by the expected output. For example, the
        // truncated two-byte tail gives two, and the sequence above U+10FFFF gives four.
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
        // 0xd800 is followed by 'b' rather than a low surrogate, and 0xdc00 ends the text with no
        // high surrogate before it, so each becomes U+FFFD.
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
        // finish() closes both the open array and the open object.
        QCOMPARE(writer.finish(), "{\"a\":{\"b\":[1]}}");
        // finish() is called again without a begin() only to read the buffer address. Each loop
        // pass then checks that later payloads are written into that same buffer.
        const char* buffer = writer.finish().constData();
        for (int i = 0; i < 100; ++i) {
            writer.begin();
            writer.value("i", i);
            QCOMPARE(writer.finish(), "{\"i\":" + QByteArray::number(i) + '}');
            QCOMPARE(static_cast<const void*>(writer.finish().constData()), static_cast<const void*>(buffer));
        }
    }

    // A payload the caller still holds (a message waiting in the queue) keeps its bytes while the next
    // ones are written.
    void heldPayloadKept() {
        PayloadWriter writer;
        writer.begin();
        // The first payload is longer than the second, so if writing the second one changed the
        // held bytes, the last compare would catch it.
        writer.value("first", QStringView(u"a longer first payload"));
        const QByteArray held = writer.finish();
        writer.begin();
        writer.value("n", 2);
        QCOMPARE(writer.finish(), "{\"n\":2}");
        QCOMPARE(held, "{\"first\":\"a longer first payload\"}");
    }

    // The unit topics' documents from fixed records, byte for byte.
    void unitDocuments_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("expected");

        // One writer serves every row. Each write call is followed by finish(), whose bytes are
        // stored in its row before the next document is written.
        PayloadWriter writer;
        common_types::balancing::RPM speed;
        // The speeds come out as integers, while the unbalance values are written as hundredths,
        // so 412 gives 4.12 and 5 gives 0.05. Plane index 1 sets the flags of the second status
        // object, and limit1 follows from UNBALANCE_LIMIT1_EXCEEDED.
        speed.setRotationSpeedPlane1(2999);
        speed.setRotationSpeedPlane2(1500);
        common_types::balancing::Unbalance unbalance;
        unbalance.setUnbalancePlane1(412);
        unbalance.setUnbalancePlane2(5);
        common_types::balancing::Status status;
        status.setPlaneFlag(1, common_types::balancing::Status::UNBALANCE_GROUP_ERROR, true);
        status.setPlaneFlag(1, common_types::balancing::Status::UNBALANCE_LIMIT1_EXCEEDED, true);
        UnitPublisher::writeValues(writer, 1765666800123, speed, unbalance, status);
        QTest::newRow("values")
            << writer.finish()
            << QByteArray(
                   R"({"schema":1,"t":1765666800123,"speed":[2999,1500],"unbalance":[4.12,0.05],"status":[)"
                   R"({"systemControlBad":false,"speedError":false,"unbalanceError":false,"headError":false,)"
                   R"("balancingError":false,"limit1":false,"limit2":false},)"
                   R"({"systemControlBad":false,"speedError":false,"unbalanceError":true,"headError":false,)"
                   R"("balancingError":false,"limit1":true,"limit2":false}]})");

        // The summary channels are scaled at 0.05 per raw unit. So the ae minimum 10 gives 0.50,
        // the maximum 1999 gives 99.95, and the last value 25 gives 1.25. The same scale turns
        // voltage3's 3 into 0.15.
        UnitPublisher::Summary summary;
        summary.samples = 64;
        summary.missing = 2;
        summary.minimum = {10, 0, 1, 2, 3, 4};
        summary.maximum = {1999, 5, 1, 2, 3, 4};
        summary.last = {25, 1, 1, 2, 3, 4};
        UnitPublisher::writeSummary(writer, 1765666801000, 2, summary);
        QTest::newRow("monitoring summary")
            << writer.finish()
            << QByteArray(
                   R"({"schema":1,"t":1765666801000,"module":2,"samples":64,"missing":2,"channels":{)"
                   R"("ae":{"min":0.50,"max":99.95,"last":1.25},"crash":{"min":0.00,"max":0.25,"last":0.05},)"
                   R"("voltage1":{"min":0.05,"max":0.05,"last":0.05},"voltage2":{"min":0.10,"max":0.10,"last":0.10},)"
                   R"("voltage3":{"min":0.15,"max":0.15,"last":0.15},"voltage4":{"min":0.20,"max":0.20,"last":0.20}}})");

        // With zero samples, every min, max and last is written as null rather than 0.
        UnitPublisher::writeSummary(writer, 5, 1, UnitPublisher::Summary{0, 3, {}, {}, {}});
        QTest::newRow("summary of missing messages only")
            << writer.finish()
            << QByteArray(
                   R"({"schema":1,"t":5,"module":1,"samples":0,"missing":3,"channels":{)"
                   R"("ae":{"min":null,"max":null,"last":null},"crash":{"min":null,"max":null,"last":null},)"
                   R"("voltage1":{"min":null,"max":null,"last":null},"voltage2":{"min":null,"max":null,"last":null},)"
                   R"("voltage3":{"min":null,"max":null,"last":null},"voltage4":{"min":null,"max":null,"last":null}}})");

        // The same 0.05 scale applies here, so threshold 1000 gives 50.00 and peak 1234 gives
        // 61.70. The name is escaped like any other string.
        const LimitCrossingDetector::Crossing crossing{3, common_types::monitoring::sourceCrashCh2, 1000,
                                                       1234};
        UnitPublisher::writeLimitEvent(writer, 7, 2, crossing, "Crash \"hard\"\n", 0);
        QTest::newRow("limit event") << writer.finish()
                                     << QByteArray("{\"schema\":1,\"t\":7,\"kind\":\"limit\",\"module\":2,"
                                                   "\"limit\":3,\"name\":\"Crash \\\"hard\\\"\\n\","
                                                   R"("source":"crash2","threshold":50.00,"peak":61.70})");
        // A suppressed count of 0 omits the "suppressed" field, while 4 appends it after "peak".
        UnitPublisher::writeLimitEvent(writer, 8, 1, crossing, "", 4);
        QTest::newRow("limit event after suppressed ones")
            << writer.finish()
            << QByteArray(R"({"schema":1,"t":8,"kind":"limit","module":1,"limit":3,"name":"",)"
                          R"("source":"crash2","threshold":50.00,"peak":61.70,"suppressed":4})");

        UnitPublisher::writeErrorEvent(writer, 9, 1, 0x0101 | 0x8000, 0);
        QTest::newRow("error event")
            << writer.finish()
            << QByteArray(
                   R"({"schema":1,"t":9,"kind":"error","module":1,"errors":["system-control-bad","voltage4-bad"]})");
        // A zero mask still writes an empty "errors" array, and the non-zero suppressed count 1 is
        // appended.
        UnitPublisher::writeErrorEvent(writer, 10, 2, 0, 1);
        QTest::newRow("errors cleared")
            << writer.finish()
            << QByteArray(R"({"schema":1,"t":10,"kind":"error","module":2,"errors":[],"suppressed":1})");
    }
    void unitDocuments() {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, expected);

        QCOMPARE(json, expected);
        QJsonParseError error;
        QVERIFY2(!QJsonDocument::fromJson(json, &error).isNull(), qPrintable(error.errorString()));
    }

    // A unit known from the search only (not connected, nothing received): identity from the search,
    // defaults elsewhere. A type without balancing has no balancing part.
    void stateDocument_data() {
        QTest::addColumn<QString>("article");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QByteArray>("balancing");

        // The expected type follows the article number: the KA4410 row expects a balancing part
        // with default values, while K4410 expects none.
        QTest::newRow("KA4410") << QStringLiteral("R512T330711") << QByteArray("KA4410")
                                << QByteArray(
                                       R"("balancing":{"moduleState":"initial","set":{"number":1,"name":""},)"
                                       R"("limits":{"unbalance":[null,null]}},)");
        QTest::newRow("K4410") << QStringLiteral("R512T330701") << QByteArray("K4410") << QByteArray();
    }
    void stateDocument() {
        QFETCH(QString, article);
        QFETCH(QByteArray, type);
        QFETCH(QByteArray, balancing);

        auto info = quorix::Scanlet::DeviceInfoPtr::create();
        // The quote and tab in the name exercise escaping in the state document. The expected
        // "unit" is the MAC written in lower case without colons.
        info->setDeviceName(QStringLiteral("Spindle \"7\"\t"));
        info->setMacAddress(QStringLiteral("02:51:58:00:00:0A"));
        info->setDeviceIP(QHostAddress(QStringLiteral("10.1.2.3")));
        info->setNetworkPrefixLength(16);
        info->setSerialNumber(QStringLiteral("S123"));
        info->setArticleNumber(article);
        info->setDeviceAddress(4);
        info->setProfibusAddress(9);
        info->setBundleVersion(QStringLiteral("6.1.2"));
        quorix::Application::Device device;
        QVERIFY(device.init(info, nullptr));
        PayloadWriter writer;
        UnitPublisher::writeState(writer, device);
        const QByteArray& json = writer.finish();
        // Both monitoring modules are expected to hold the same defaults, so the module 2 entry is
        // built from the module 1 text by changing only its number.
        const QByteArray monitoring =
            R"({"module":1,"state":"supervision","started":false,"supervision":false,"set":{"number":1,"name":""},)"
            R"("limits":[],"errors":[]})";
        QCOMPARE(json, "{\"schema\":1,\"unit\":\"02515800000a\",\"name\":\"Spindle "
                       "\\\"7\\\"\\t\",\"mac\":\"02:51:58:00:00:0A\","
                       R"("ip":"10.1.2.3","prefix":16,"serial":"S123","article":")" +
                           article.toLatin1() + R"(","type":")" + type +
                           R"(","moduleAddress":4,"profibusAddress":9,"firmware":{"bundle":"6.1.2"},)"
                           R"("connection":"disconnected","alive":false,"locked":false,)" +
                           balancing + R"("monitoring":[)" + monitoring + ',' +
                           QByteArray(monitoring).replace(R"("module":1)", R"("module":2)") + "]}");
        // done() pairs with the init() call above.
        device.done();
    }

private:
    // This folder holds the compiled locale, and LOCPATH points into it from initTestCase until
    // cleanupTestCase.
    QTemporaryDir m_locales;
};

QTEST_GUILESS_MAIN(tst_BridgePayloads)
#include "tst_bridgepayloads.moc"
