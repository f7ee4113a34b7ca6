#include "QX5200Protocol/messages/DataMonitoring/CMonitoringSet.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "logtap/QtAssert.h"

#include <QCoreApplication>

using quorix::Application::Enums;

namespace common_messages::monitoring {

namespace {
const QString kObjectName = QStringLiteral("MonitoringSet");
} // namespace

CMonitoringSet::CMonitoringSet(QObject* parent)
    : Reflectable(parent) {
    setObjectName(kObjectName);
    connectLimitList();
    buildDynamicParts();
}

CMonitoringSet::CMonitoringSet(Record* record, qx::AdoptRecord, QObject* parent)
    : Reflectable(parent)
    , RecordHolder(record, qx::adoptRecord) {
    connectLimitList();
    buildDynamicParts();
}

CMonitoringSet::CMonitoringSet(const CMonitoringSet& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {
    setObjectName(kObjectName);
    connectLimitList();
    buildDynamicParts();
}

CMonitoringSet& CMonitoringSet::operator=(const CMonitoringSet& other) {
    if (m_impl == other.m_impl)
        QX_ASSERT_WARN("CMonitoringSet: assigned from a set of the same record");
    RecordHolder::operator=(other);
    buildDynamicParts();
    CProtocolMessage::operator=(other);
    return *this;
}

CMonitoringSet::~CMonitoringSet() = default;

void CMonitoringSet::connectLimitList() {
    connect(&m_limitList, &CLimitConfiguration::enumSignalSourceFill, this,
            &CMonitoringSet::fillSignalSourceEnum, Qt::DirectConnection);
    connect(&m_limitList, &CLimitConfiguration::limitConfigurationChanged, this,
            &CMonitoringSet::limitConfigurationChanged, Qt::DirectConnection);
    connect(&m_limitList, &CLimitConfiguration::reflectableSelected, this,
            &CMonitoringSet::reflectableSelected);
    connect(&m_limitList, &CLimitConfiguration::reflectableChanged, this,
            &CMonitoringSet::reflectableChanged);
}

MappedCLimitConfiguration* CMonitoringSet::createView(int signalSource) {
    auto* view = new MappedCLimitConfiguration(&m_limitList, signalSource, this);
    connect(view, &MappedCLimitConfiguration::modifiedUpdated, this, &CMonitoringSet::modifiedUpdated,
            Qt::DirectConnection);
    connect(view, &MappedCLimitConfiguration::reflectableSelected, this,
            &CMonitoringSet::reflectableSelected);
    connect(view, &MappedCLimitConfiguration::reflectableChanged, this, &CMonitoringSet::reflectableChanged);
    return view;
}

void CMonitoringSet::buildDynamicParts() {
    for (uint8_t n = 0; n < m_aeChannels.size(); ++n) {
        m_aeChannels[n].reset();
        if (!m_impl->getAEChannel(n) || !m_impl->isAEChannelConfigured(n))
            continue;
        auto channel = std::make_unique<ae::CAEChannelSettings>();
        channel->setImpl(m_impl->getAEChannel(n));
        channel->setMappedCLimitConfiguration(createView(n));
        connect(channel.get(), &ae::CAEChannelSettings::assignedLimitUnselected, this,
                &CMonitoringSet::hideAEChannelLimit);
        m_aeChannels[n] = std::move(channel);
    }
    for (uint8_t n = 0; n < m_voltageChannels.size(); ++n) {
        m_voltageChannels[n].reset();
        if (!m_impl->getVoltageSignal(n) || !m_impl->isVoltageChannelConfigured(n))
            continue;
        auto channel = std::make_unique<voltage::CVoltageSettings>();
        channel->setImpl(m_impl->getVoltageSignal(n));
        channel->setMappedCLimitConfiguration(createView(n + sourceVoltage1));
        connect(channel.get(), &voltage::CVoltageSettings::assignedLimitUnselected, this,
                &CMonitoringSet::hideVoltageChannelLimit);
        m_voltageChannels[n] = std::move(channel);
    }
    initLimitSources();
    // every view shows the record's limits from the start, not the list's defaults
    m_limitList.setImpl(m_impl->getLimits() ? m_impl->getLimits() : &m_detachedLimits);
}

void CMonitoringSet::initLimitSources() {
    m_sources.clear();
    m_invalidKeys.clear();
    m_restricted.clear();
    m_sources.insert(QStringLiteral("sourceInvalid"), sourceInvalid);
    const QMetaEnum sources = QMetaEnum::fromType<TSignalSource>();
    for (int i = 0; i < sources.keyCount(); ++i)
        m_sources.insert(QString::fromLatin1(sources.key(i)), sources.value(i));
    for (uint8_t n = 0; n < m_aeChannels.size(); ++n) {
        if (!m_impl->isAEChannelConfigured(n))
            m_restricted << int(sourceAECh1) + n;
    }
    for (uint8_t n = 0; n < m_voltageChannels.size(); ++n) {
        if (!m_impl->isVoltageChannelConfigured(n))
            m_restricted << int(sourceVoltage1) + n;
    }
    m_restricted << int(sourceViproCh1) << int(sourceViproCh2) << int(sourceCrashCh1) << int(sourceCrashCh2);
}

void CMonitoringSet::fillSignalSourceEnum(ReflectableEnumSequence& sequence, QStringList& invalidKeys,
                                          QVariantList& restrictedValues, bool& filled) {
    filled = false;
    if (m_sources.isEmpty())
        return;
    sequence = m_sources;
    invalidKeys = m_invalidKeys;
    restrictedValues = m_restricted;
    filled = true;
}

void CMonitoringSet::emitChannelHidden(const char* prefix, int number) {
    const QByteArray name = prefix + QByteArray::number(number);
    const int index = metaObject()->indexOfProperty(name.constData());
    if (index < 0)
        QX_ASSERT_WARN("CMonitoringSet: no property %s", name.constData());
    Q_EMIT assignedChannelLimitHidden(this, index);
}

void CMonitoringSet::hideAEChannelLimit(ae::CAEChannelSettings* channel) {
    emitChannelHidden("aEChannel", channel->getChannelAssignment() + 1);
}

void CMonitoringSet::hideVoltageChannelLimit(voltage::CVoltageSettings* channel) {
    emitChannelHidden("voltageChannel", channel->getVoltageChannelAssignment() + 1);
}

void CMonitoringSet::setSetNumber(int number) {
    if (number >= AE_TASK_MIN_SET_NR && number <= AE_TASK_NUMBER_OF_SETS)
        m_impl->setSetNumber(uint16_t(number));
}

QString CMonitoringSet::getActiveMonitoringModule() const {
    const QByteArray key = Enums::toString(getActiveModule()).toLatin1();
    return QCoreApplication::translate("common_messages::monitoring::CMonitoringSet", key.constData());
}

CLimitConfiguration* CMonitoringSet::getLimits() const {
    if (!m_impl->getLimits())
        return nullptr;
    m_limitList.setImpl(m_impl->getLimits());
    return &m_limitList;
}

CMonitoringSet::Module CMonitoringSet::getActiveModule() const {
    return Enums::mapFromTypesToLocal(common_types::monitoring::TModuleAssignment(m_impl->getActiveModule()));
}

void CMonitoringSet::setActiveModule(Module module) {
    m_impl->setActiveModule(Enums::mapFromLocalToTypes(module));
}

ae::CAEChannelSettings* CMonitoringSet::getAEChannel(TChannelSelection channel) const {
    return channel >= chsAECH1 && channel < chsAEInvalid ? m_aeChannels[size_t(channel)].get() : nullptr;
}

voltage::CVoltageSettings* CMonitoringSet::getVoltageChannel(TVoltageChannelSelection channel) const {
    return channel >= vchsCH1 && channel < vchsInvalid ? m_voltageChannels[size_t(channel)].get() : nullptr;
}

} // namespace common_messages::monitoring
