#include "QX5200Protocol/messages/Balancing/CModuleParameters.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CModuleParameters::CModuleParameters(QObject* parent)
    : Reflectable(parent) {
    setObjectName(QStringLiteral("SystemConfiguration"));
}

CModuleParameters::CModuleParameters(const Record* record, QObject* parent)
    : Reflectable(parent)
    , RecordHolder(record, qx::copyRecord) {
    setObjectName(QStringLiteral("SystemConfiguration"));
}

CModuleParameters::CModuleParameters(Record* record, qx::AdoptRecord, QObject* parent)
    : Reflectable(parent)
    , RecordHolder(record, qx::adoptRecord) {
    setObjectName(QStringLiteral("SystemConfiguration"));
}

CModuleParameters::CModuleParameters(const CModuleParameters& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {
    setObjectName(QStringLiteral("SystemConfiguration"));
}

CModuleParameters& CModuleParameters::operator=(const CModuleParameters& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    getChannelA();
    getChannelB();
    return *this;
}

void CModuleParameters::setHasChannelB(bool hasChannelB) {
    if (hasChannelB == m_impl->hasChannelB())
        return;
    if (hasChannelB)
        m_impl->addChannelB();
    else
        m_impl->removeChannelB();
}

} // namespace common_messages::balancing
