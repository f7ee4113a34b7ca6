/*
 * Turns the current FailureMode into faulty traffic. tcpChunks wraps an outgoing message in serial
 * framing and, depending on the mode, adds broken frames, splits the frame or corrupts it. Each
 * resulting chunk carries a delay in milliseconds. configurationAnswers delays, doubles, cuts or
 * relabels an already encoded configuration answer. answersWithError and leavesUnanswered let the
 * responders treat m_faultSubType specially. Modes a method does not handle pass its input through
 * unchanged.
 */
#include "unitsim/FailureInjector.h"

#include "unitsim/ByteArrayConversion.h"

#include "communication/MessageHeader.h"
#include "communication/MessageSubType.h"
#include "communication/SerialPacketFraming.h"

namespace quorix::Simulator {

namespace {

// Prepended to each frame in the garbage mode.
constexpr char STRAY_BYTE = 0x55;
// Offset of the two-byte body length field inside the message header. It is read high byte first.
constexpr size_t BODY_LENGTH_OFFSET = 6;
// Length of the oversized frame's payload, as large as the deframer's buffer capacity.
constexpr int TOO_LONG_FRAME_SIZE = int(communication::SerialPacketDeframer::BUFFER_CAPACITY);
// Maximum number of message bytes placed in the short frame.
constexpr int SHORT_FRAME_SIZE = 5;

} // namespace

bool FailureInjector::answersWithError(quint16 subType) const {
    return m_mode == FailureMode::ErrorResponse && subType == m_faultSubType;
}

bool FailureInjector::leavesUnanswered(quint16 subType) const {
    return m_mode == FailureMode::NoAnswer && subType == m_faultSubType;
}

QList<TcpChunk> FailureInjector::tcpChunks(const std::vector<uint8_t>& message) const {
    const QByteArray frame = framed(message);
    switch (m_mode) {
    case FailureMode::GarbageBetweenFrames:
        return {{QByteArray(1, STRAY_BYTE) + frame, 0}};
    case FailureMode::SplitFrame: {
        // The frame is cut into thirds of size / 3, with at least 1 byte per piece. A 30-byte
        // frame gives bytes 0-9 at once, then 10-19 and 20-29 each with m_splitDelayMs. For a
        // 2-byte frame the third chunk is empty.
        const int piece = qMax(1, int(frame.size() / 3));
        return {{frame.left(piece), 0},
                {frame.mid(piece, piece), m_splitDelayMs},
                {frame.mid(2 * piece), m_splitDelayMs}};
    }
    case FailureMode::ShortFrame: {
        // The first up to 5 bytes of the unframed message are used. An empty frame and the short
        // frame go in one chunk, and the real frame follows as a second chunk.
        const std::vector<uint8_t> shortMessage(
            message.begin(), message.begin() + qMin<size_t>(SHORT_FRAME_SIZE, message.size()));
        return {{framed({}) + framed(shortMessage), 0}, {frame, 0}};
    }
    case FailureMode::BodyLengthMismatch: {
        std::vector<uint8_t> broken = message;
        // The body length is incremented in 16 bits, so 0x001F becomes 0x0020 and 0xFFFF wraps to
        // 0. A message shorter than the header is framed unchanged.
        if (broken.size() >= communication::MessageHeader::SIZE) {
            const quint16 length =
                quint16((broken[BODY_LENGTH_OFFSET] << 8 | broken[BODY_LENGTH_OFFSET + 1]) + 1);
            broken[BODY_LENGTH_OFFSET] = uint8_t(length >> 8);
            broken[BODY_LENGTH_OFFSET + 1] = uint8_t(length & 0xFF);
        }
        return {{framed(broken), 0}};
    }
    case FailureMode::UnknownSubType:
        return {{unknownSubTypeFrame(), 0}, {frame, 0}};
    case FailureMode::FrameTooLong:
        return {{framed(std::vector<uint8_t>(TOO_LONG_FRAME_SIZE, uint8_t('A'))), 0}, {frame, 0}};
    case FailureMode::InvalidEscape:
        return {{invalidEscapeFrame(message), 0}, {frame, 0}};
    // Each of these modes either affects other paths or is no TCP framing fault, so the plain
    // frame is sent.
    case FailureMode::Normal:
    case FailureMode::Silent:
    case FailureMode::Drop:
    case FailureMode::Refuse:
    case FailureMode::ErrorResponse:
    case FailureMode::NoAnswer:
    case FailureMode::DataGap:
    case FailureMode::DataRepeat:
    case FailureMode::DataStepBack:
    case FailureMode::DataOversize:
    case FailureMode::NoIndication:
    case FailureMode::SearchSilent:
    case FailureMode::SearchLate:
    case FailureMode::SearchShort:
    case FailureMode::SearchWrongSubType:
    case FailureMode::SearchTruncated:
    case FailureMode::SearchHeaderOnly:
    case FailureMode::SearchTwice:
    case FailureMode::RefuseClock:
    case FailureMode::IgnoreClock:
    case FailureMode::ConfigLate:
    case FailureMode::ConfigZeroId:
    case FailureMode::ConfigUnknownId:
    case FailureMode::ConfigTwice:
    case FailureMode::ConfigUndecodable:
    case FailureMode::ConfigWrongSubType:
        break;
    }
    return {{frame, 0}};
}

// An answer whose header does not decode is passed through unchanged. The body length is what
// follows the decoded header, and it is kept when the header is encoded again.
QList<SearchAnswer> FailureInjector::configurationAnswers(const QByteArray& answer) const {
    communication::MessageHeader header;
    const auto* bytes = reinterpret_cast<const uint8_t*>(answer.constData());
    if (!header.decode(bytes, size_t(answer.size())))
        return {{answer, 0}};
    const size_t bodyLength = size_t(answer.size()) - communication::MessageHeader::SIZE;
    switch (m_mode) {
    case FailureMode::ConfigLate:
        return {{answer, m_configDelayMs}};
    case FailureMode::ConfigTwice:
        return {{answer, 0}, {answer, 0}};
    case FailureMode::ConfigUndecodable:
        // Keeps the header and the first half of the body, rounded down. A 21-byte body keeps 10
        // bytes.
        return {{answer.left(qsizetype(communication::MessageHeader::SIZE + bodyLength / 2)), 0}};
    case FailureMode::ConfigZeroId:
        header.setTransactionID(0);
        break;
    case FailureMode::ConfigUnknownId:
        header.setTransactionID(
            quint16(header.getTransactionID() == 0xFFFF ? 1 : header.getTransactionID() + 1));
        break;
    case FailureMode::ConfigWrongSubType:
        // Only module settings answers are relabelled as IP configuration. Every other sub type
        // passes through unchanged.
        if (header.getMessageSubType() != communication::MODULE_SETTINGS)
            return {{answer, 0}};
        header.setMessageSubType(communication::IP_CONFIGURATION);
        break;
    default:
        return {{answer, 0}};
    }
    // The changed header is written over the start of a copy, and the body bytes are left as they
    // were.
    QByteArray changed = answer;
    header.encode(reinterpret_cast<uint8_t*>(changed.data()), size_t(changed.size()), bodyLength);
    return {{changed, 0}};
}

QByteArray FailureInjector::framed(const std::vector<uint8_t>& message) {
    return toByteArray(communication::SerialPacketFraming::frame(message.data(), message.size()));
}

// A header-only indication with m_unknownSubType and a zero body length. If encoding fails the
// result is an empty byte array.
QByteArray FailureInjector::unknownSubTypeFrame() const {
    communication::MessageHeader header(m_unknownSubType);
    header.setMessageBaseType(communication::INDICATION);
    std::vector<uint8_t> bytes(communication::MessageHeader::SIZE);
    if (!header.encode(bytes.data(), bytes.size(), 0))
        return QByteArray();
    return framed(bytes);
}

// The message's header escaped as usual, then DLE and a byte that may not follow it.
QByteArray FailureInjector::invalidEscapeFrame(const std::vector<uint8_t>& message) {
    // Uses the header bytes, or the whole message when it is shorter than a header. chop(1) drops
    // the framed copy's last byte before DLE, 'A' and ETX are appended.
    const size_t headerSize = qMin(message.size(), communication::MessageHeader::SIZE);
    QByteArray frame = framed(std::vector<uint8_t>(message.begin(), message.begin() + headerSize));
    frame.chop(1);
    frame.append(char(communication::SerialPacketDeframer::DLE));
    frame.append('A');
    frame.append(char(communication::SerialPacketDeframer::ETX));
    return frame;
}

} // namespace quorix::Simulator
