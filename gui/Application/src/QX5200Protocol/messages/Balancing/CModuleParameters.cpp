/*
 * Builds and assigns the Reflectable wrapper of a balancing ModuleParameters record, and defines
 * its reflected properties through the QX_DEFINE_* macros, which pair with the QX_*_PROP
 * declarations in the header. Channel A and channel B are exposed as ModuleChannelParameters
 * objects kept in lazy children, and assignment repoints both after the record changes. Channel B
 * can be added or removed at run time through setHasChannelB.
 */
#include "QX5200Protocol/messages/Balancing/CModuleParameters.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CModuleParameters::CModuleParameters(QObject* parent)
    : Reflectable(parent) {
    // Every constructor sets the same object name, the copy constructor included, because a
    // freshly built QObject base starts without the source's name.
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
    // After the record is assigned, both cached channel children are passed the record's current
    // channel parts. They then show this record's channels rather than earlier ones.
    qx::refreshPart(m_channelA, m_impl->getChannelA());
    qx::refreshPart(m_channelB, m_impl->getChannelB());
    return *this;
}

void CModuleParameters::setHasChannelB(bool hasChannelB) {
    // Nothing happens when the record already matches. setHasChannelB(true) with channel B present
    // does not call addChannelB, so its existing parameters stay. setHasChannelB(false) without
    // channel B does not call removeChannelB.
    if (hasChannelB == m_impl->hasChannelB())
        return;
    if (hasChannelB)
        m_impl->addChannelB();
    else
        m_impl->removeChannelB();
}

// Channel A uses the part-property macro and channel B the child-property macro; only channel B
// can be added and removed. The three fan values use the checked macro, while testflags and the
// data-rate and configuration values use the plain one.
QX_DEFINE_PART_PROP(CModuleParameters, quorix::Application::types::ModuleChannelParameters, channelA,
                    ChannelA, ChannelA)
QX_DEFINE_CHILD_PROP(CModuleParameters, quorix::Application::types::ModuleChannelParameters, channelB,
                     ChannelB, ChannelB)
QX_DEFINE_CHECKED_INT_PROP(CModuleParameters, fanBalancingCardTemperatureThreshold,
                           FanBalancingCardTemperatureThreshold)
QX_DEFINE_CHECKED_INT_PROP(CModuleParameters, fanComCardTemperatureThreshold, FanComCardTemperatureThreshold)
QX_DEFINE_CHECKED_INT_PROP(CModuleParameters, fanComCardTemperatureHysterese, FanComCardTemperatureHysterese)
QX_DEFINE_PLAIN_INT_PROP(CModuleParameters, testflags, Testflags)
QX_DEFINE_PLAIN_INT_PROP(CModuleParameters, datarateXY, DatarateXY)
QX_DEFINE_PLAIN_INT_PROP(CModuleParameters, datarateUnbalance, DatarateUnbalance)
QX_DEFINE_PLAIN_INT_PROP(CModuleParameters, datarateRotationSpeed, DatarateRotationSpeed)
QX_DEFINE_PLAIN_INT_PROP(CModuleParameters, datarateDiagnosis, DatarateDiagnosis)
QX_DEFINE_PLAIN_INT_PROP(CModuleParameters, configurationXY, ConfigurationXY)
QX_DEFINE_PLAIN_INT_PROP(CModuleParameters, configurationUnbalance, ConfigurationUnbalance)
QX_DEFINE_PLAIN_INT_PROP(CModuleParameters, configurationRotationSpeed, ConfigurationRotationSpeed)
QX_DEFINE_PLAIN_INT_PROP(CModuleParameters, configurationDiagnosis, ConfigurationDiagnosis)

} // namespace common_messages::balancing
