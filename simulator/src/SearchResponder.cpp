/*
 * Builds the answers to the unit search. A search request is one exact text datagram, and each
 * registered profile answers it with an encoded search-response message. answersFor applies the
 * profile's failure mode, which can drop, delay, shorten, deform, truncate or double the answer.
 * answers gathers the answers of every registered profile, so one responder can answer for several
 * units.
 */
#include "unitsim/SearchResponder.h"

#include "unitsim/ByteArrayConversion.h"
#include "unitsim/FailureInjector.h"
#include "unitsim/UnitProfile.h"

#include "communication/SearchResponseMessage.h"

namespace quorix::Simulator {

namespace {

// The helpers below write the body length big-endian into header bytes 6 and 7 and read the flags
// from byte 9.
constexpr int HEADER_SIZE = 10;
constexpr int SHORT_ANSWER_SIZE = 9;
constexpr char WRONG_SUB_TYPE[2] = {0x05, 0x00};

// The header stays valid: its body length is set to the cut body.
QByteArray truncated(const QByteArray& response) {
    // Keeps half the body. A 10-byte header with a 60-byte body gives bodyLength 30: a 40-byte
    // datagram with 0x001E in bytes 6 and 7.
    const int bodyLength = (response.size() - HEADER_SIZE) / 2;
    QByteArray cut = response.left(HEADER_SIZE + bodyLength);
    cut[6] = char(bodyLength >> 8);
    cut[7] = char(bodyLength & 0xFF);
    return cut;
}

// The response's header alone, valid as one without a record: body length 0, record flag cleared.
QByteArray headerOnly(const QByteArray& response) {
    QByteArray header = response.left(HEADER_SIZE);
    header[6] = 0;
    header[7] = 0;
    // Clearing the flag tells the reader that no record follows the header.
    header[9] = char(header.at(9) & ~communication::MessageHeader::FLAG_WITH_RECORD);
    return header;
}

} // namespace

const QByteArray SearchResponder::SEARCH_REQUEST = QByteArrayLiteral("find qx5200 devices");

bool SearchResponder::isSearchRequest(const QByteArray& datagram) {
    return datagram == SEARCH_REQUEST;
}

bool SearchResponder::looksLikeSearchRequest(const QByteArray& datagram) {
    // Case-insensitive prefix check: "FIND all" matches. This lets near-miss search texts be
    // refused and logged instead of being read as messages.
    return datagram.size() >= 4 && qstrnicmp(datagram.constData(), "find", 4) == 0;
}

QByteArray SearchResponder::searchResponse(const UnitProfile& profile) {
    communication::SearchResponseMessage message;
    message.setupCommonHeader(1, communication::SUCCESS_RESPONSE, 0, 0);
    common_types::SearchResponse& record = message.getData();
    record.setModuleIp(profile.unitId());
    record.setNetmaskCIDR(profile.prefixLength);
    record.setMacAddress(profile.macAddress.toStdString());
    record.setModuleName(profile.name.toStdString());
    record.setModuleAddress(profile.moduleAddress);
    record.setProfibusAddress(profile.profibusAddress);
    record.setArticleNumber(profile.articleNumber.toStdString());
    record.setSerialnumber(profile.serialNumber.toStdString());
    record.setBundleVersion(profile.bundleVersion.toStdString());
    record.setIPAddressingStatic(profile.staticAddressing ? 1 : 0);
    return toByteArray(message.encode());
}

QList<SearchAnswer> SearchResponder::answersFor(const UnitProfile& profile, const FailureInjector* failures) {
    // Without an injector the unit answers normally.
    const FailureMode mode = failures ? failures->mode() : FailureMode::Normal;
    // A silent unit sends nothing at all, also through the loopback responder.
    if (mode == FailureMode::SearchSilent || mode == FailureMode::Silent)
        return {};
    QByteArray response = searchResponse(profile);
    switch (mode) {
    case FailureMode::SearchLate:
        // SearchLate can only come from a non-null injector, so failures can be dereferenced here.
        return {{response, failures->searchDelayMs()}};
    case FailureMode::SearchShort:
        // Nine bytes is one short of the 10-byte header.
        return {{response.left(SHORT_ANSWER_SIZE), 0}};
    case FailureMode::SearchWrongSubType:
        // Overwrites bytes 2 and 3 with 0x05, 0x00 and keeps the rest of the message.
        response.replace(2, 2, WRONG_SUB_TYPE, 2);
        return {{response, 0}};
    case FailureMode::SearchTruncated:
        return {{truncated(response), 0}};
    case FailureMode::SearchHeaderOnly:
        return {{headerOnly(response), 0}};
    case FailureMode::SearchTwice:
        return {{response, 0}, {response, 0}};
    default: // the other modes do not touch the search
        return {{response, 0}};
    }
}

void SearchResponder::addProfile(const UnitProfile* profile, const FailureInjector* failures) {
    // Each profile pointer is registered once; a repeated pointer keeps the injector it was first
    // added with.
    for (const Speaker& speaker : std::as_const(m_speakers)) {
        if (speaker.profile == profile)
            return;
    }
    m_speakers.append({profile, failures});
}

QList<SearchAnswer> SearchResponder::answers() const {
    QList<SearchAnswer> all;
    for (const Speaker& speaker : m_speakers)
        all.append(answersFor(*speaker.profile, speaker.failures));
    return all;
}

} // namespace quorix::Simulator
