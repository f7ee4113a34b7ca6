/*
 * Tests SerialPacketDeframer and SerialPacketFraming on framed byte streams: STX 02 opens a frame,
 * ETX 03 closes it, and DLE 10 before one of these bytes makes it data. The data-driven deframer
 * test feeds each row's chunks, in order, to one fresh deframer through deframe(), which gathers
 * every delivered frame. It then checks the error codes against the log events that the memory
 * appender captured. Further tests cover reset(), a round trip of an encoded message through
 * framing and deframing, and delivery to a client object.
 */
#include "communication/ISerialPacketFramingToClient.h"
#include "communication/SerialPacketDeframer.h"
#include "communication/SerialPacketFraming.h"
#include "communication/general/ClientConfigurationMessage.h"
#include "testsupport/MemoryAppender.h"

#include <QTest>

using namespace communication;

namespace {

// The logger the deframer writes its errors under; deframer() fails on a captured event from any
// other logger.
const char* const DEFRAMER_LOGGER = "quorix.messages.SerialPacketDeframer";

QByteArray hex(const char* text) {
    // QByteArray::fromHex skips characters that are not hex digits, so the spaces in the rows
    // below only group bytes for the reader.
    return QByteArray::fromHex(text);
}

QByteArray frameOf(const QByteArray& payload) {
    // Adds STX and ETX without escaping anything, so it suits only payloads with no 02, 03 or 10
    // byte, such as the runs of 'A' used here.
    return hex("02") + payload + hex("03");
}

QByteArray escapedFrameOf(const QByteArray& payload) {
    // Built with the production framer, so rows made from it test the framer and the deframer
    // against each other.
    const std::vector<uint8_t> framed = SerialPacketFraming::frame(
        reinterpret_cast<const uint8_t*>(payload.constData()), size_t(payload.size()));
    return QByteArray(reinterpret_cast<const char*>(framed.data()), qsizetype(framed.size()));
}

// 64 bytes with a byte to escape at each offset in the list, the rest plain.
QByteArray payloadWithSpecialsAt(std::initializer_list<int> offsets) {
    QByteArray payload(64, 'A');
    for (int offset : offsets)
        payload[offset] = char(0x02 + offset % 2);
    return payload;
}

std::string framingError(int code) {
    // This must match the logged message character for character, spelling included; code is the
    // number the deframer puts into it.
    return "error in packet framing occured: " + std::to_string(code) + " => reset serial packet deframer";
}

QList<QByteArray> deframe(SerialPacketDeframer& deframer, const QList<QByteArray>& chunks) {
    QList<QByteArray> frames;
    for (const QByteArray& chunk : chunks) {
        // an exact-size copy, so that a read past the chunk is caught by the address sanitizer
        std::unique_ptr<uint8_t[]> data(new uint8_t[chunk.size() ? chunk.size() : 1]);
        // An empty chunk still gets a one-byte buffer, so processChunk receives a valid pointer
        // together with size 0.
        std::copy(chunk.begin(), chunk.end(), data.get());
        // Called once per completed frame, possibly several times in one chunk; a frame spread
        // over chunks arrives once, in the chunk that completes it.
        deframer.processChunk(data.get(), size_t(chunk.size()), [&frames](const uint8_t* frame, size_t size) {
            frames.append(QByteArray(reinterpret_cast<const char*>(frame), qsizetype(size)));
        });
        // This only warns and does not fail the test; the errors themselves are checked through
        // the log.
        const auto result = deframer.lastResult();
        if (result != SerialPacketDeframer::NO_ERROR && result != SerialPacketDeframer::INPUT_EXHAUSTED)
            qWarning("unexpected result %d after a chunk", int(result));
    }
    return frames;
}

// Collects the packets that SerialPacketFraming hands to its client, in order of arrival.
class RecordingClient : public ISerialPacketFramingToClient {
public:
    void onSerialPacketReceived(const uint8_t* data, size_t size) override {
        packets.append(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    }
    QList<QByteArray> packets;
};

} // namespace

class tst_SerialPacketFraming : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_appender = quorix::testsupport::configureQuietLogging(log4cxx::Level::getDebug());
    }
    // Runs before each test and each data row, so a comparison sees only the log events of its own
    // run.
    void init() { m_appender->clear(); }

    void deframer_data();
    void deframer();
    void resetDropsThePartialFrame();
    void sendFramingEscapesAndDeframerRestores();
    void clientReceivesEveryPacket();

private:
    quorix::testsupport::MemoryAppenderPtr m_appender;
};

// The error codes the rows expect: 1 for bytes outside a frame, 2 for an invalid escape, 3 for a
// frame that is too long, 5 for an STX inside an unfinished frame.
void tst_SerialPacketFraming::deframer_data() {
    QTest::addColumn<QList<QByteArray>>("chunks");
    QTest::addColumn<QList<QByteArray>>("expectedFrames");
    QTest::addColumn<QList<int>>("expectedErrors");

    // 1023 payload bytes is the largest frame accepted; one more gives error 3.
    const QByteArray longest(1023, 'A');
    const QByteArray tooLong(1024, 'A');

    QTest::newRow("one frame") << QList{hex("024103")} << QList{hex("41")} << QList<int>{};
    QTest::newRow("two frames in one chunk, in order")
        << QList{hex("0241030242 4303")} << QList{hex("41"), hex("4243")} << QList<int>{};
    QTest::newRow("frame over three chunks, delivered once")
        << QList{hex("0241"), hex("4243"), hex("4403")} << QList{hex("41424344")} << QList<int>{};
    QTest::newRow("escaped bytes restored")
        << QList{hex("02 1002 1003 1010 03")} << QList{hex("020310")} << QList<int>{};
    QTest::newRow("DLE at chunk end, next byte literal")
        << QList{hex("024110"), hex("034203")} << QList{hex("410342")} << QList<int>{};
    QTest::newRow("DLE at chunk end, then an escaped DLE")
        << QList{hex("0210"), hex("1003")} << QList{hex("10")} << QList<int>{};
    QTest::newRow("unescaped STX inside a frame starts a new one")
        << QList{hex("0241024203")} << QList{hex("42")} << QList<int>{5};
    // The unfinished 41 42 43 is dropped when the next 02 arrives, with one error 5; then 44 and
    // 45 follow.
    QTest::newRow("truncated frame does not swallow the next one")
        << QList{hex("024142"), hex("43 024403 024503")} << QList{hex("44"), hex("45")} << QList<int>{5};
    QTest::newRow("STX interrupting an escape-free run in the same chunk")
        << QList{hex("02 4142434445464748494A 02 4B03")} << QList{hex("4B")} << QList<int>{5};
    QTest::newRow("empty frame") << QList{hex("0203")} << QList{QByteArray()} << QList<int>{};
    QTest::newRow("empty chunk") << QList{QByteArray()} << QList<QByteArray>{} << QList<int>{};
    QTest::newRow("empty chunk inside a frame")
        << QList{hex("0241"), QByteArray(), hex("03")} << QList{hex("41")} << QList<int>{};
    QTest::newRow("stray byte between frames: one error, next frame delivered")
        << QList{hex("024103 58 024203")} << QList{hex("41"), hex("42")} << QList<int>{1};
    // Four stray bytes in a row give a single error 1, not four.
    QTest::newRow("garbage run is one incident")
        << QList{hex("58595A5B 024103")} << QList{hex("41")} << QList<int>{1};
    // After the stray 58, the bytes 41 42 03 of the next chunk are discarded as part of the same
    // incident; that 03 closes nothing.
    QTest::newRow("hunting continues into the next chunk")
        << QList{hex("024103 58"), hex("4142 03 024303")} << QList{hex("41"), hex("43")} << QList<int>{1};
    QTest::newRow("frame start found in the dropped tail")
        << QList{hex("58 0241"), hex("4203 024303")} << QList{hex("4142"), hex("43")} << QList<int>{1};
    // While hunting, 10 02 is escaped data and not a frame start, so the first real STX is the one
    // before 43.
    QTest::newRow("hunting skips an escaped STX")
        << QList{hex("58 41 1002 42 03 024303")} << QList{hex("43")} << QList<int>{1};
    QTest::newRow("hunting skips an escaped STX split over chunks")
        << QList{hex("58 4110"), hex("02 42 03 024303")} << QList{hex("43")} << QList<int>{1};
    // 10 41 is error 2; the rest of that frame (42 03) is dropped, and the next frame's 43 is
    // delivered.
    QTest::newRow("invalid escape") << QList{hex("02 41 1041 42 03 024303")} << QList{hex("43")}
                                    << QList<int>{2};
    // Each payload is framed twice, back to back in one chunk, so the deframer must close the
    // first frame and open the second.
    for (int offset : {0, 6, 7, 8, 9, 15, 16, 63}) {
        const QByteArray payload = payloadWithSpecialsAt({offset});
        QTest::addRow("escape at offset %d", offset)
            << QList{escapedFrameOf(payload) + escapedFrameOf(payload)} << QList{payload, payload}
            << QList<int>{};
    }
    const QByteArray dense = payloadWithSpecialsAt({1, 2, 3, 10, 11, 17, 24, 31, 32, 40, 62});
    QTest::newRow("escapes in many words, split inside a word")
        << QList{escapedFrameOf(dense).left(13), escapedFrameOf(dense).mid(13)} << QList{dense}
        << QList<int>{};
    QTest::newRow("1023 bytes accepted") << QList{frameOf(longest)} << QList{longest} << QList<int>{};
    // One error 3; the bytes up to the ETX are dropped, and 42 from the same chunk is still
    // delivered.
    QTest::newRow("1024 bytes rejected, next frame delivered")
        << QList{frameOf(tooLong) + hex("024203")} << QList{hex("42")} << QList<int>{3};
    // The 10 02 left in the rejected frame must not be taken as the start of a frame.
    QTest::newRow("1024 bytes rejected, escaped STX in the rest")
        << QList{frameOf(tooLong + hex("41 1002 42")) + hex("024303")} << QList{hex("43")} << QList<int>{3};
    QTest::newRow("1024 bytes rejected at the chunk end")
        << QList{hex("02") + tooLong, hex("03 024203")} << QList{hex("42")} << QList<int>{3};
    // Traced: 58 gives 1, 024103 gives 41, 02 10 41 gives 2, 024203 gives 42, the overlong frame
    // gives 3, and 024303 gives 43.
    QTest::newRow("every error once")
        << QList{hex("58 024103 021041 024203"), frameOf(tooLong) + hex("024303")}
        << QList{hex("41"), hex("42"), hex("43")} << QList<int>{1, 2, 3};
}

void tst_SerialPacketFraming::deframer() {
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QList<QByteArray>, expectedFrames);
    QFETCH(QList<int>, expectedErrors);

    SerialPacketDeframer deframer;
    QCOMPARE(deframe(deframer, chunks), expectedFrames);

    std::vector<std::string> errors;
    // Every captured event must be an ERROR from the deframer's logger; the messages are compared
    // in order, so a missing, extra or reordered error fails.
    for (const auto& event : m_appender->events()) {
        QCOMPARE(QString::fromStdString(event.level), QString("ERROR"));
        QCOMPARE(QString::fromStdString(event.logger), QString(DEFRAMER_LOGGER));
        errors.push_back(event.message);
    }
    std::vector<std::string> expected;
    for (int code : expectedErrors)
        expected.push_back(framingError(code));
    QCOMPARE(errors, expected);
}

// A new stream (a reconnect) starts empty: the cut frame is neither completed nor reported.
void tst_SerialPacketFraming::resetDropsThePartialFrame() {
    SerialPacketDeframer deframer;
    // This leaves a frame open with a DLE pending, so nothing is delivered yet.
    QVERIFY(deframe(deframer, {hex("02414210")}).isEmpty());
    deframer.reset();
    // without the reset the pending escape would glue "03 43" to the cut frame
    QCOMPARE(deframe(deframer, {hex("034303 024403")}), QList{hex("44")});
    // After reset() the deframer hunts for a frame start, so 03 43 03 is one stray run with error
    // 1, and 02 44 03 then yields 44.
    QCOMPARE(m_appender->count("ERROR", DEFRAMER_LOGGER, framingError(1)), 1);
    m_appender->clear();

    SerialPacketDeframer fresh;
    QVERIFY(deframe(fresh, {hex("0241")}).isEmpty());
    fresh.reset();
    QCOMPARE(deframe(fresh, {hex("024303")}), QList{hex("43")});
    // Starting a new frame after reset() reports no error 5; nothing is logged at all.
    QCOMPARE(m_appender->countOn(DEFRAMER_LOGGER), 0);
}

void tst_SerialPacketFraming::sendFramingEscapesAndDeframerRestores() {
    // The third header value and both ports contain 02, 03 or 10 bytes, each of which the framing
    // must escape.
    general::ClientConfigurationMessage message;
    message.setupCommonHeader(1, COMMAND, 0x0310, 0);
    message.getData().setSupervisionMessagesPort(0x0203);
    message.getData().setLogMessagesPort(0x1002);
    const std::vector<uint8_t> encoded = message.encode();

    SerialPacketFraming framing;
    const std::vector<uint8_t> framed = framing.prepareSendMessage(message);
    // STX, then the encoded bytes with DLE before each 02, 03 and 10, then ETX: port 0x0203
    // appears as 10 02 10 03, and port 0x1002 as 10 10 10 02.
    QCOMPARE(framed,
             (std::vector<uint8_t>{0x02, 0x00, 0x00, 0x08, 0x10, 0x02, 0x10, 0x03, 0x10, 0x10, 0x00, 0x04,
                                   0x01, 0x01, 0x10, 0x02, 0x10, 0x03, 0x10, 0x10, 0x10, 0x02, 0x03}));

    uint8_t* buffer = nullptr;
    size_t length = 0;
    // This overload allocates the buffer, and the caller owns it and frees it with delete[]; its
    // bytes must equal the vector form.
    QVERIFY(framing.prepareSendMessage(message, &buffer, &length));
    QCOMPARE(std::vector<uint8_t>(buffer, buffer + length), framed);
    delete[] buffer;

    // byte by byte, as the worst split of a stream
    SerialPacketDeframer deframer;
    std::vector<std::vector<uint8_t>> frames;
    // Every DLE and the byte it escapes come in separate calls, so the pending escape must survive
    // from one call to the next.
    for (uint8_t byte : framed) {
        deframer.processChunk(&byte, 1, [&frames](const uint8_t* frame, size_t size) {
            frames.emplace_back(frame, frame + size);
        });
    }
    QCOMPARE(frames.size(), size_t(1));
    QCOMPARE(frames.front(), encoded);
    QCOMPARE(m_appender->countOn(DEFRAMER_LOGGER), 0);
}

void tst_SerialPacketFraming::clientReceivesEveryPacket() {
    RecordingClient client;
    SerialPacketFraming framing(&client);
    // Frame 41, stray 58, and then an open frame 02 42 that the 03 of the second call completes.
    const QByteArray stream = hex("024103 58 0242");
    framing.processReceivedData(reinterpret_cast<const uint8_t*>(stream.constData()), size_t(stream.size()));
    const QByteArray rest = hex("03");
    framing.processReceivedData(reinterpret_cast<const uint8_t*>(rest.constData()), size_t(rest.size()));

    QCOMPARE(client.packets, (QList{hex("41"), hex("42")}));
    // The stray byte is expected once in the log, under the framing's own logger and with the
    // deframer's message text.
    QCOMPARE(m_appender->count("ERROR", "quorix.messages.SerialPacketFraming", framingError(1)), 1);
}

QTEST_GUILESS_MAIN(tst_SerialPacketFraming)
#include "tst_serialpacketframing.moc"
