/*
 * Classifies a datagram from the configuration port by its first three big-endian 16-bit header
 * fields (base type, sub type, transaction id), and decodes the body of a network configuration
 * answer with the shared message codec.
 */
#include "ConfigurationAnswer.h"

#include <communication/configlet/IPConfigurationMessage.h>

namespace quorix::Configlet {

namespace {

// Combines the byte at offset (high) with the next one (low). For example, 0x05 then 0x01 gives
// 0x0501. Callers keep offset + 1 inside the array.
quint16 bigEndian16(const QByteArray& bytes, int offset) {
    return quint16((quint8(bytes.at(offset)) << 8) | quint8(bytes.at(offset + 1)));
}

} // namespace

ConfigurationAnswer ConfigurationAnswer::parse(const QByteArray& datagram) {
    ConfigurationAnswer answer;
    if (datagram.size() < headerLength)
        return answer;
    answer.m_baseType = bigEndian16(datagram, 0);
    answer.m_subType = bigEndian16(datagram, 2);
    answer.m_transactionId = bigEndian16(datagram, 4);
    // Answer needs both fields known. For example, base 0x2000 with sub 0x0600 is Unsupported, and
    // so is base 0x1000 with sub 0x0500.
    const bool knownBase = answer.m_baseType == successBaseType || answer.m_baseType == failureBaseType;
    const bool knownSub =
        answer.m_subType == networkConfigurationSubType || answer.m_subType == moduleSettingsSubType;
    answer.m_kind = knownBase && knownSub ? Kind::Answer : Kind::Unsupported;
    return answer;
}

bool ConfigurationAnswer::decodeNetworkConfiguration(
    const QByteArray& datagram, common_types::configlet::IPConfiguration& configuration) {
    communication::configlet::IPConfigurationMessage message;
    if (!message.decode(reinterpret_cast<const uint8_t*>(datagram.constData()), size_t(datagram.size())))
        return false;
    configuration = message.getData();
    return true;
}

} // namespace quorix::Configlet
