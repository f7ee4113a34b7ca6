#ifndef SCANLET_CHANNELPARAMETERS_H
#define SCANLET_CHANNELPARAMETERS_H

#include "scanlet/scanlet_export.h"

#include <log4cxx/level.h>
#include <log4cxx/logger.h>

#include <QHostAddress>
#include <QString>

namespace quorix::Scanlet {

// One serial channel of an XPort adapter's setup record.
class SCANLET_EXPORT ChannelParameters {
public:
    static constexpr qsizetype RECORD_SIZE = 48;
    static constexpr qsizetype TERMINAL_NAME_OFFSET = 32;
    static constexpr qsizetype TERMINAL_NAME_SIZE = 16;

    enum EInterfaceMode { eNotSetOrUnknown = 0, e8N1 = 0x4C };
    enum ELineSpeed {
        eSpeed38400 = 0,
        eSpeed19200 = 1,
        eSpeed9600 = 2,
        eSpeed4800 = 3,
        eSpeed2400 = 4,
        eSpeed1200 = 5,
        eSpeed600 = 6,
        eSpeed300 = 7,
        eSpeed115200 = 8,
        eSpeed57600 = 9,
        eSpeed230400 = 10,
        eSpeedUnknown = 0xFF
    };
    enum EFlowControl {
        eNoFlowControl = 0,
        eXOnXOffFlowControl = 1,
        eHardwareRTS_CTS = 2,
        eXOnXOffPassCharacters = 5
    };

    // Decodes a 48-byte channel record; any other length is refused and leaves channel untouched.
    static bool decode(const quint8* data, qsizetype length, ChannelParameters* channel);

    static const char* interfaceModeName(EInterfaceMode mode);
    // "UnknownSpeed" with an assertion failure for a value outside the enum.
    static const char* lineSpeedName(ELineSpeed speed);
    // "UndefinedFlowControl" with an assertion failure for a value outside the enum.
    static const char* flowControlName(EFlowControl flowControl);

    void print(const log4cxx::LevelPtr& level) const;

    EInterfaceMode InterfaceMode = eNotSetOrUnknown;
    ELineSpeed LineSpeed = eSpeed9600;
    EFlowControl FlowControl = eNoFlowControl;
    quint16 OwnTCPPort = 0;
    quint16 RemoteTCPPort = 0;
    QHostAddress RemoteIP;
    quint8 ConnectMode = 0;
    quint8 DisconnectMode = 0;
    quint8 DisconnectInacticityTimeoutMinutes = 0;
    quint8 DisconnectInacticityTimeoutSeconds = 0;
    quint8 SendChar1 = 0;
    quint8 SendChar2 = 0;
    quint8 FlushMode = 0;
    quint8 PackControl = 0;
    QString TerminalName;

private:
    static const log4cxx::LoggerPtr& getLogger();
};

} // namespace quorix::Scanlet

#endif
