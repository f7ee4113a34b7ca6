#ifndef SCANLET_ADAPTERINFORMATION_H
#define SCANLET_ADAPTERINFORMATION_H

#include "scanlet/scanlet_export.h"

#include <log4cxx/level.h>
#include <log4cxx/logger.h>

#include <QHostAddress>
#include <QString>

#include <array>

namespace quorix::Scanlet {

// An XPort adapter that answered the adapter query.
class SCANLET_EXPORT AdapterInformation {
public:
    static constexpr qsizetype RECORD_SIZE = 30;
    static constexpr quint8 ANSWER_COMMAND = 0xF7;

    // Decodes the 30-byte adapter record that came from sender; any other length is refused and leaves
    // adapter untouched. The finder's values are not part of the record.
    static bool decode(const quint8* data, qsizetype length, const QHostAddress& sender,
                       AdapterInformation* adapter);

    // "X7" and "X8" adapters front units; "DX" adapters are proxies.
    bool isKnownType() const;
    bool isUnitAdapter() const;
    void print(const log4cxx::LevelPtr& level) const;

    QHostAddress AdapterIP;
    QString SoftwareType;
    quint16 ProxyPort = 0;
    std::array<quint8, 6> MACAddress{};
    // Copies of the finder's constructor values.
    QHostAddress NetworkAdapterAddress;
    int FinderValue1 = 0;
    QHostAddress FinderAddress;
    int FinderValue2 = 0;

private:
    static const log4cxx::LoggerPtr& getLogger();
};

} // namespace quorix::Scanlet

#endif
