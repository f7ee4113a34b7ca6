#ifndef CONFIGLET_CONFIGURATIONANSWER_H
#define CONFIGLET_CONFIGURATIONANSWER_H

#include "configlet/configlet_export.h"

#include <QByteArray>

namespace common_types::configlet {
class IPConfiguration;
}

namespace quorix::Configlet {

// What a datagram on the configuration port is: too short for a header, a message that is no answer to
// a configuration request, or such an answer (success or failure, to either sub type).
class CONFIGLET_EXPORT ConfigurationAnswer {
public:
    enum class Kind { TooShort, Unsupported, Answer };

    static constexpr int headerLength = 10;
    static constexpr quint16 networkConfigurationSubType = 0x0500;
    static constexpr quint16 moduleSettingsSubType = 0x0501;
    static constexpr quint16 successBaseType = 0x2000;
    static constexpr quint16 failureBaseType = 0x4000;

    static ConfigurationAnswer parse(const QByteArray& datagram);

    Kind kind() const { return m_kind; }
    // Base type plus sub type, as the header carries them.
    quint16 messageType() const { return quint16(m_baseType | m_subType); }
    quint16 baseType() const { return m_baseType; }
    quint16 subType() const { return m_subType; }
    quint16 transactionId() const { return m_transactionId; }
    bool isSuccess() const { return m_baseType == successBaseType; }

    // The network configuration the answer carries; false when the datagram does not decode as one.
    static bool decodeNetworkConfiguration(const QByteArray& datagram,
                                           common_types::configlet::IPConfiguration& configuration);

private:
    Kind m_kind = Kind::TooShort;
    quint16 m_baseType = 0;
    quint16 m_subType = 0;
    quint16 m_transactionId = 0;
};

} // namespace quorix::Configlet

#endif
