#ifndef SCANLET_XPORTCONFIGURATION_H
#define SCANLET_XPORTCONFIGURATION_H

#include "scanlet/qx4200/ChannelParameters.h"

#include "scanlet/scanlet_export.h"

#include <log4cxx/level.h>
#include <log4cxx/logger.h>

#include <QByteArray>
#include <QHostAddress>
#include <QString>

namespace quorix::Scanlet {

// The setup record of an XPort adapter: its address settings and its two serial channels.
class SCANLET_EXPORT XPortConfiguration {
public:
    static constexpr qsizetype RECORD_SIZE = 120;
    // Units of the maker carry it at the start of channel 1's terminal name.
    static constexpr const char* QUORIX_MARKER = "QRXF";

    XPortConfiguration();

    // Decodes a 120-byte setup record; any other length, or a channel that does not decode, is refused
    // with "CXPortConfiguration::Decode failed".
    static bool decode(const quint8* data, qsizetype length, XPortConfiguration* configuration);
    // Writing a setup record is not available: reports "not implemented" and fails.
    bool encode(QByteArray* record) const;

    bool hasQuorixMarker() const;
    void print(const log4cxx::LevelPtr& level) const;

    QHostAddress ModuleIP;
    QHostAddress SubnetMask;
    QHostAddress GatewayIP;
    // Stays empty: decoding a set password is not implemented.
    QString TelnetConfigurationPassword;
    ChannelParameters Channel1;
    ChannelParameters Channel2;

private:
    static const log4cxx::LoggerPtr& getLogger();
};

} // namespace quorix::Scanlet

#endif
