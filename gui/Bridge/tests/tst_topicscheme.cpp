/*
 * Tests the MQTT topic scheme. configure either accepts a topic prefix, plant and bridge id, or
 * refuses them with an error text and keeps the previous configuration. Once configured, the
 * scheme builds per-unit, monitoring, command-filter and bridge-status topics under prefix/plant.
 * unitId turns a MAC address string into the unit's topic level, or into an empty array when the
 * string is not a MAC address.
 */
#include "bridge/TopicScheme.h"

#include <QTest>

using quorix::Bridge::TopicScheme;

class tst_TopicScheme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a prefix, a plant and a bridge id, together with the text the error string
    // must start with.
    void configure_data() {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("plant");
        QTest::addColumn<QString>("bridge");
        // Empty: accepted.
        QTest::addColumn<QString>("error");

        // A helper keeps each row to one call. The expected error is passed as UTF-8 text so that
        // non-ASCII plant names compare correctly.
        const auto row = [](const char* name, const QString& prefix, const QString& plant,
                            const QString& bridge, const char* error) {
            QTest::newRow(name) << prefix << plant << bridge << QString::fromUtf8(error);
        };
        // 64 characters is accepted as a bridge id, while one more is refused by the "bridge id of
        // 65" row.
        const QString id64(64, u'a');
        const QString prefix = QStringLiteral("quorix/v1");
        const QString a = QStringLiteral("a");
        const QString b = QStringLiteral("b");
        row("defaults", prefix, QStringLiteral("plant-1"), QStringLiteral("host.example_2"), "");
        // Plant and bridge id may use ASCII letters, digits, dot, underscore and hyphen.
        row("every id character", QStringLiteral("p"), QStringLiteral("AZaz09._-"), id64, "");
        // The prefix may hold non-ASCII text, which the accepted branch encodes as UTF-8, unlike
        // the plant, which must be ASCII.
        row("one level prefix, utf-8", QStringLiteral("größe"), a, b, "");
        // Refused plants: empty, containing a level separator, the wildcards + and #, a space, or
        // non-ASCII characters.
        row("empty plant", prefix, QString(), b, "invalid plant \"\"");
        row("plant with a slash", prefix, QStringLiteral("a/b"), b, "invalid plant \"a/b\"");
        row("plant #", prefix, QStringLiteral("#"), b, "invalid plant \"#\"");
        row("plant +", prefix, QStringLiteral("+"), b, "invalid plant \"+\"");
        row("plant with a space", prefix, QStringLiteral("a b"), b, "invalid plant \"a b\"");
        row("plant not ascii", prefix, QStringLiteral("hallé"), b, "invalid plant \"hallé\"");
        row("bridge id of 65", prefix, a, id64 + u'a', "invalid bridge id");
        row("empty bridge id", prefix, a, QString(), "invalid bridge id \"\"");
        // The prefix may have several levels, but it must not be empty, contain a wildcard,
        // contain an empty level, start or end with a slash, or contain control characters or NUL.
        row("empty prefix", QString(), a, b, "invalid topic prefix");
        row("prefix with a wildcard", QStringLiteral("quorix/+"), a, b, "invalid topic prefix");
        row("prefix with #", QStringLiteral("quorix/#"), a, b, "invalid topic prefix");
        row("prefix with an empty level", QStringLiteral("quorix//v1"), a, b, "invalid topic prefix");
        row("prefix ending in /", QStringLiteral("quorix/"), a, b, "invalid topic prefix");
        row("prefix starting with /", QStringLiteral("/quorix"), a, b, "invalid topic prefix");
        row("prefix with a control character", QStringLiteral("quo\nrix"), a, b, "invalid topic prefix");
        row("prefix with NUL", QString(QChar(0)), a, b, "invalid topic prefix");
    }
    void configure() {
        QFETCH(QString, prefix);
        QFETCH(QString, plant);
        QFETCH(QString, bridge);
        QFETCH(QString, error);

        TopicScheme scheme;
        // A valid configuration is set first so that a refused call can be shown to leave it in
        // place.
        QVERIFY(scheme.configure(QStringLiteral("before"), QStringLiteral("p"), QStringLiteral("b")));
        QCOMPARE(scheme.configure(prefix, plant, bridge), error.isEmpty());
        if (error.isEmpty()) {
            QCOMPARE(scheme.errorString(), QString());
            QCOMPARE(scheme.bridgeStatusTopic(),
                     (prefix + u'/' + plant + "/bridge/" + bridge + "/status").toUtf8());
        } else {
            // Only the start of the error string is compared, so the message may carry more after
            // it. The full text is printed on failure.
            QVERIFY2(scheme.errorString().startsWith(error), qPrintable(scheme.errorString()));
            // A refused configuration leaves the scheme as it was.
            QCOMPARE(scheme.bridgeStatusTopic(), QByteArray("before/p/bridge/b/status"));
        }
    }

    void unitTopics() {
        TopicScheme scheme;
        QVERIFY2(scheme.configure(QStringLiteral("quorix/v1"), QStringLiteral("demo"), QStringLiteral("pc7")),
                 qPrintable(scheme.errorString()));
        // This is the form unitId produces: twelve lowercase hex digits.
        const QByteArray unit = "0050c2aa0b1f";
        QCOMPARE(scheme.unitTopic(unit, TopicScheme::UnitTopic::State), "quorix/v1/demo/0050c2aa0b1f/state");
        QCOMPARE(scheme.unitTopic(unit, TopicScheme::UnitTopic::Values),
                 "quorix/v1/demo/0050c2aa0b1f/values");
        QCOMPARE(scheme.unitTopic(unit, TopicScheme::UnitTopic::Events),
                 "quorix/v1/demo/0050c2aa0b1f/events");
        QCOMPARE(scheme.unitTopic(unit, TopicScheme::UnitTopic::Command),
                 "quorix/v1/demo/0050c2aa0b1f/command");
        QCOMPARE(scheme.unitTopic(unit, TopicScheme::UnitTopic::Reply), "quorix/v1/demo/0050c2aa0b1f/reply");
        // The monitoring topic adds the module number as a further level below "monitoring".
        QCOMPARE(scheme.monitoringTopic(unit, 2), "quorix/v1/demo/0050c2aa0b1f/monitoring/2");
        // The + wildcard in the unit level lets one subscription cover the command topics of every
        // unit.
        QCOMPARE(scheme.commandFilter(), "quorix/v1/demo/+/command");
        QCOMPARE(scheme.bridgeStatusTopic(), "quorix/v1/demo/bridge/pc7/status");
    }

    void unitId_data() {
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QByteArray>("id");

        // Colons, dashes or no separators are all accepted, and upper case is folded to lower
        // case.
        QTest::newRow("colons, upper case") << "00:50:C2:AA:0B:1F" << QByteArray("0050c2aa0b1f");
        QTest::newRow("dashes") << "00-50-c2-aa-0b-1f" << QByteArray("0050c2aa0b1f");
        QTest::newRow("no separators") << "0050C2AA0B1F" << QByteArray("0050c2aa0b1f");
        // Anything other than exactly six hex bytes gives an empty array, including strings with a
        // wildcard or a slash.
        QTest::newRow("empty") << "" << QByteArray();
        QTest::newRow("five bytes") << "00:50:c2:aa:0b" << QByteArray();
        QTest::newRow("seven bytes") << "00:50:c2:aa:0b:1f:00" << QByteArray();
        QTest::newRow("not hex") << "00:50:c2:aa:0b:1g" << QByteArray();
        QTest::newRow("wildcard") << "00:50:c2:aa:0b:+" << QByteArray();
        QTest::newRow("slash") << "0050c2/aa0b1f" << QByteArray();
    }
    void unitId() {
        QFETCH(QString, mac);
        QFETCH(QByteArray, id);
        QCOMPARE(TopicScheme::unitId(mac), id);
    }
};

QTEST_GUILESS_MAIN(tst_TopicScheme)
#include "tst_topicscheme.moc"
