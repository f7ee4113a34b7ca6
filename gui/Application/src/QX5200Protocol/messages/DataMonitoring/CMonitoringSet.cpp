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
    buildDynamicParts();
}

CMonitoringSet::CMonitoringSet(Record* record, qx::AdoptRecord, QObject* parent)
    : Reflectable(parent)
    , RecordHolder(record, qx::adoptRecord) {
    buildDynamicParts();
}

CMonitoringSet::CMonitoringSet(const CMonitoringSet& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {
    setObjectName(kObjectName);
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

void CMonitoringSet::buildDynamicParts() {
    for (uint8_t n = 0; n < m_aeChannels.size(); ++n) {
        m_aeChannels[n].reset();
        if (!m_impl->getAEChannel(n) || !m_impl->isAEChannelConfigured(n))
            continue;
        auto channel = std::make_unique<ae::CAEChannelSettings>();
        channel->setImpl(m_impl->getAEChannel(n));
        channel->m_set = this;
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
        channel->m_set = this;
        connect(channel.get(), &voltage::CVoltageSettings::assignedLimitUnselected, this,
                &CMonitoringSet::hideVoltageChannelLimit);
        m_voltageChannels[n] = std::move(channel);
    }
    initLimitSources();
    // Whoever holds the limit wrappers keeps getting the set's signals through the new channels.
    if (m_limitList) {
        buildChannelViews();
        bindLimits();
    }
}

void CMonitoringSet::buildLimitModel() const {
    if (m_limitList)
        return;
    m_limitList = std::make_unique<CLimitConfiguration>();
    connect(m_limitList.get(), &CLimitConfiguration::enumSignalSourceFill, this,
            &CMonitoringSet::fillSignalSourceEnum, Qt::DirectConnection);
    connect(m_limitList.get(), &CLimitConfiguration::limitConfigurationChanged, this,
            &CMonitoringSet::limitConfigurationChanged, Qt::DirectConnection);
    connect(m_limitList.get(), &CLimitConfiguration::reflectableSelected, this,
            &CMonitoringSet::reflectableSelected);
    connect(m_limitList.get(), &CLimitConfiguration::reflectableChanged, this,
            &CMonitoringSet::reflectableChanged);
    buildChannelViews();
    bindLimits();
}

void CMonitoringSet::buildChannelViews() const {
    for (uint8_t n = 0; n < m_aeChannels.size(); ++n) {
        if (m_aeChannels[n])
            m_aeChannels[n]->setMappedCLimitConfiguration(createView(n));
    }
    for (uint8_t n = 0; n < m_voltageChannels.size(); ++n) {
        if (m_voltageChannels[n])
            m_voltageChannels[n]->setMappedCLimitConfiguration(createView(n + sourceVoltage1));
    }
}

MappedCLimitConfiguration* CMonitoringSet::createView(int signalSource) const {
    // parented like the set's other views; the channel owns it
    auto* view =
        new MappedCLimitConfiguration(m_limitList.get(), signalSource, const_cast<CMonitoringSet*>(this));
    connect(view, &MappedCLimitConfiguration::modifiedUpdated, this, &CMonitoringSet::modifiedUpdated,
            Qt::DirectConnection);
    connect(view, &MappedCLimitConfiguration::reflectableSelected, this,
            &CMonitoringSet::reflectableSelected);
    connect(view, &MappedCLimitConfiguration::reflectableChanged, this, &CMonitoringSet::reflectableChanged);
    return view;
}

// Every view shows the record's limits, not the list's defaults.
void CMonitoringSet::bindLimits() const {
    if (m_impl->getLimits()) {
        m_limitList->setImpl(m_impl->getLimits());
        return;
    }
    if (!m_detachedLimits)
        m_detachedLimits = std::make_unique<common_types::monitoring::LimitConfiguration>();
    m_limitList->setImpl(m_detachedLimits.get());
}

void CMonitoringSet::initLimitSources() {
    m_unconfiguredChannels = 0;
    for (uint8_t n = 0; n < m_aeChannels.size(); ++n) {
        if (!m_impl->isAEChannelConfigured(n))
            m_unconfiguredChannels |= quint8(1u << n);
    }
    for (uint8_t n = 0; n < m_voltageChannels.size(); ++n) {
        if (!m_impl->isVoltageChannelConfigured(n))
            m_unconfiguredChannels |= quint8(1u << (m_aeChannels.size() + n));
    }
}

void CMonitoringSet::fillSignalSourceEnum(ReflectableEnumSequence& sequence, QStringList& invalidKeys,
                                          QVariantList& restrictedValues, bool& filled) {
    // sourceInvalid first, then every source in declaration order; shared by all sets
    static const ReflectableEnumSequence sources = [] {
        ReflectableEnumSequence all;
        all.insert(QStringLiteral("sourceInvalid"), sourceInvalid);
        const QMetaEnum keys = QMetaEnum::fromType<TSignalSource>();
        for (int i = 0; i < keys.keyCount(); ++i)
            all.insert(QString::fromLatin1(keys.key(i)), keys.value(i));
        return all;
    }();
    sequence = sources;
    invalidKeys.clear();
    restrictedValues.clear();
    for (uint8_t n = 0; n < m_aeChannels.size(); ++n) {
        if (m_unconfiguredChannels & (1u << n))
            restrictedValues << int(sourceAECh1) + n;
    }
    for (uint8_t n = 0; n < m_voltageChannels.size(); ++n) {
        if (m_unconfiguredChannels & (1u << (m_aeChannels.size() + n)))
            restrictedValues << int(sourceVoltage1) + n;
    }
    restrictedValues << int(sourceViproCh1) << int(sourceViproCh2) << int(sourceCrashCh1)
                     << int(sourceCrashCh2);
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
    if (m_limitList)
        bindLimits();
    else
        buildLimitModel();
    return m_limitList.get();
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
