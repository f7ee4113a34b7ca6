/*
 * Drives CommandHandler::authorise with JSON commands built the way a sender would build them, and
 * compares the error text it returns, which is null on acceptance. Unless a signature is given,
 * the helpers sign the newline-joined id, action, unit, argument and time with HMAC-SHA256 under
 * KEY. Before every test function and data row, init builds a fresh handler whose clock reads
 * m_now. Tests therefore move time by assigning m_now, and no remembered id carries over from one
 * row to the next, even though most rows reuse c1.
 */
#include "bridge/CommandHandler.h"
#include "bridge/MqttClient.h"
#include "bridge/TopicScheme.h"

#include "device/Device.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>
#include <QTest>

using quorix::Bridge::Command;
using quorix::Bridge::CommandHandler;
using quorix::Bridge::MqttClient;
using quorix::Bridge::TopicScheme;

namespace {

const QByteArray KEY(32, '\x5a');
const QByteArray UNIT = "02515800000a";
// 2026-12-14T08:00:00Z
const qint64 NOW = 1797235200000;

// Returns the HMAC-SHA256 of text as 64 lowercase hex characters; passing another key gives the
// wrong-key case.
QByteArray sign(const QByteArray& text, const QByteArray& key = KEY) {
    return QMessageAuthenticationCode::hash(text, key, QCryptographicHash::Sha256).toHex();
}

QString isoTime(qint64 ms) {
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}

// A command as a sender makes it; the fields' values are written as they are.
QByteArray command(const QByteArray& id, const QByteArray& action, const char* argumentName, int argument,
                   const QString& time, const QByteArray& auth = {}) {
    // A null auth, the default, means the fields are signed here; any auth that is passed in, even
    // a non-hex one, is used verbatim. The argument's name is not part of the signed text, so a
    // command with module in place of set still carries a matching signature.
    const QByteArray signature = auth.isNull() ? sign(id + '\n' + action + '\n' + UNIT + '\n' +
                                                      QByteArray::number(argument) + '\n' + time.toUtf8())
                                               : auth;
    return "{\"id\":\"" + id + "\",\"action\":\"" + action + "\",\"" + argumentName +
           "\":" + QByteArray::number(argument) + ",\"time\":\"" + time.toUtf8() + "\",\"auth\":\"" +
           signature + "\"}";
}

} // namespace

class tst_CommandAuth : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        // The device lookup always yields a null device, so these tests exercise authorisation
        // alone, with no device behind the unit.
        m_handler = std::make_unique<CommandHandler>(m_topics, m_client, KEY, [](const QByteArray&) {
            return QSharedPointer<quorix::Application::Device>();
        });
        // The lambda reads m_now on every call, so assigning m_now afterwards still takes effect.
        m_handler->setClock([this] { return m_now; });
        m_now = NOW;
    }

    void check_data() {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<QString>("error");

        const QString now = isoTime(NOW);
        QTest::newRow("switch-set") << command("c1", "switch-set", "set", 2, now) << QString();
        QTest::newRow("start-supervision")
            << command("c1", "start-supervision", "module", 1, now) << QString();
        QTest::newRow("stop-supervision") << command("c1", "stop-supervision", "module", 2, now) << QString();
        QTest::newRow("module left to the handler")
            << command("c1", "stop-supervision", "module", 3, now) << QString();
        // The time window is inclusive: 60000 ms of skew either way is accepted, and 60001 ms is
        // refused.
        QTest::newRow("60 s early") << command("c1", "switch-set", "set", 2, isoTime(NOW - 60000))
                                    << QString();
        QTest::newRow("60 s late") << command("c1", "switch-set", "set", 2, isoTime(NOW + 60000))
                                   << QString();
        QTest::newRow("60.001 s early")
            << command("c1", "switch-set", "set", 2, isoTime(NOW - 60001)) << "not authorised";
        QTest::newRow("60.001 s late")
            << command("c1", "switch-set", "set", 2, isoTime(NOW + 60001)) << "not authorised";
        // The signed text is right but the key is not, so only the HMAC differs.
        QTest::newRow("wrong key") << command("c1", "switch-set", "set", 2, now,
                                              sign("c1\nswitch-set\n" + UNIT + "\n2\n" + now.toUtf8(),
                                                   QByteArray(32, 'x')))
                                   << "not authorised";
        // Only the unit inside the signed text differs, so authorise verifies against the unit it
        // is handed, not against anything in the payload.
        QTest::newRow("signed for another unit")
            << command("c1", "switch-set", "set", 2, now,
                       sign("c1\nswitch-set\n02515800000b\n2\n" + now.toUtf8()))
            << "not authorised";
        QTest::newRow("signed for another set")
            << command("c1", "switch-set", "set", 2, now,
                       sign("c1\nswitch-set\n" + UNIT + "\n3\n" + now.toUtf8()))
            << "not authorised";
        // Two hex digits short of a full SHA-256 HMAC; this is refused as not authorised, not as
        // malformed.
        QTest::newRow("signature cut short")
            << command("c1", "switch-set", "set", 2, now,
                       sign("c1\nswitch-set\n" + UNIT + "\n2\n" + now.toUtf8()).left(62))
            << "not authorised";
        // Non-hex auth fails parsing before any signature comparison, hence malformed rather than
        // not authorised.
        QTest::newRow("auth not hex")
            << command("c1", "switch-set", "set", 2, now, "xyz!") << "malformed command";
        QTest::newRow("not JSON") << QByteArray("{\"id\":") << "malformed command";
        QTest::newRow("array") << QByteArray("[1,2]") << "malformed command";
        QTest::newRow("oversize") << QByteArray(command("c1", "switch-set", "set", 2, now) +
                                                QByteArray(1024, ' '))
                                  << "malformed command";
        QTest::newRow("unknown action") << command("c1", "reboot", "set", 2, now) << "unknown action";
        // Set 0 and set 256, the values just outside 1 to 255, are both refused as malformed.
        QTest::newRow("set 0") << command("c1", "switch-set", "set", 0, now) << "malformed command";
        QTest::newRow("set 256") << command("c1", "switch-set", "set", 256, now) << "malformed command";
        QTest::newRow("module instead of set")
            << command("c1", "switch-set", "module", 1, now) << "malformed command";
        QTest::newRow("id too long") << command(QByteArray(65, 'i'), "switch-set", "set", 2, now)
                                     << "malformed command";
        QTest::newRow("empty id") << command("", "switch-set", "set", 2, now) << "malformed command";
        // A time without a zone designator is refused even though it names a valid instant.
        QTest::newRow("local time") << command("c1", "switch-set", "set", 2,
                                               QStringLiteral("2026-12-14T09:00:00"))
                                    << "malformed command";
        QTest::newRow("no time") << command("c1", "switch-set", "set", 2, QStringLiteral("yesterday"))
                                 << "malformed command";
    }
    void check() {
        QFETCH(QByteArray, payload);
        QFETCH(QString, error);

        Command parsed;
        // authorise returns null on acceptance; fromLatin1 of null gives a null QString, which
        // matches an empty error column.
        const char* result = m_handler->authorise(UNIT, payload, &parsed);
        QCOMPARE(QString::fromLatin1(result), error);
    }

    // An id is refused a second time while its first use is within reach of the time window, also with a
    // fresh time and signature; once that has passed it may come again.
    void replay() {
        Command parsed;
        const QByteArray first = command("c7", "switch-set", "set", 2, isoTime(NOW));
        QVERIFY(!m_handler->authorise(UNIT, first, &parsed));
        QCOMPARE(parsed.id, QStringLiteral("c7"));
        QCOMPARE(parsed.argument, 2);
        // The identical payload is refused because c7 was already used, even though its time and
        // signature are still valid.
        QCOMPARE(m_handler->authorise(UNIT, first, &parsed), "not authorised");
        m_now += 30000;
        // Thirty seconds later, a freshly timed and signed c7 is still refused, while a new id c8
        // at the same moment passes.
        QCOMPARE(m_handler->authorise(UNIT, command("c7", "switch-set", "set", 2, isoTime(m_now)), &parsed),
                 "not authorised");
        QVERIFY(!m_handler->authorise(UNIT, command("c8", "switch-set", "set", 2, isoTime(m_now)), &parsed));
        // Twice the window plus 1 ms after the first use, c7 has been forgotten and is accepted
        // again.
        m_now = NOW + 2 * CommandHandler::TIME_WINDOW_MS + 1;
        QVERIFY(!m_handler->authorise(UNIT, command("c7", "switch-set", "set", 2, isoTime(m_now)), &parsed));
    }

    // Unsigned commands never fill the memory of ids.
    void rememberedIdsBounded() {
        Command parsed;
        // Every slot of the id memory is taken by a distinct, validly signed id, all stamped NOW.
        for (int i = 0; i < CommandHandler::MAX_REMEMBERED_IDS; ++i)
            QVERIFY(!m_handler->authorise(
                UNIT, command("id" + QByteArray::number(i), "switch-set", "set", 1, isoTime(NOW)), &parsed));
        // The next valid command is refused as busy; no remembered id is evicted to make room for
        // it.
        QCOMPARE(
            m_handler->authorise(UNIT, command("one more", "switch-set", "set", 1, isoTime(NOW)), &parsed),
            "busy");
        // A forged signature gets not authorised rather than busy, so the signature is judged
        // before the memory's capacity.
        QCOMPARE(
            m_handler->authorise(
                UNIT, command("forged", "switch-set", "set", 1, isoTime(NOW), QByteArray(64, '0')), &parsed),
            "not authorised");
        // Past twice the window, the stored ids have expired and there is room again.
        m_now = NOW + 2 * CommandHandler::TIME_WINDOW_MS + 1;
        QVERIFY(!m_handler->authorise(UNIT, command("one more", "switch-set", "set", 1, isoTime(m_now)),
                                      &parsed));
    }

private:
    // Declared before m_handler, so these two outlive the handler that is built from them.
    TopicScheme m_topics;
    MqttClient m_client;
    std::unique_ptr<CommandHandler> m_handler;
    qint64 m_now = NOW;
};

QTEST_GUILESS_MAIN(tst_CommandAuth)
#include "tst_commandauth.moc"
