/*
 * Presents a monitoring-set record as reflectable channel and limit objects for a front end that
 * listens to the set alone. Whenever the record changes, buildDynamicParts drops the channel
 * wrappers and recomputes two bitmasks: the channels the record has and reports configured, and
 * the unconfigured ones whose signal sources are restricted. channelAt makes a channel wrapper on
 * its first access. The limit list and one limit view per channel are built only when getLimits is
 * first called, and are rebuilt and re-bound to the record on each later rebuild. Signals from
 * channels, views and the limit list are re-emitted as the set's own.
 */
#include "QX5200Protocol/messages/DataMonitoring/CMonitoringSet.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "logtap/QtAssert.h"

#include <QCoreApplication>

using quorix::Application::Enums;

namespace common_messages::monitoring {

namespace {
// The default and copy constructors use this name; the adopting constructor leaves the object name
// unset.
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
    // Only warned about; the assignment still goes ahead.
    if (m_impl == other.m_impl)
        QX_ASSERT_WARN("CMonitoringSet: assigned from a set of the same record");
    // The record is copied first because buildDynamicParts reads it to rebuild the channels and
    // both masks.
    RecordHolder::operator=(other);
    buildDynamicParts();
    CProtocolMessage::operator=(other);
    return *this;
}

CMonitoringSet::~CMonitoringSet() = default;

namespace {
// In both masks the voltage channels take the bits after the AE channels: if AE_CHANNEL_COUNT were
// 2, voltage channel index 0 would use bit 2.
constexpr int kVoltageBit = common_types::monitoring::MonitoringSet::AE_CHANNEL_COUNT;
} // namespace

void CMonitoringSet::buildDynamicParts() {
    // Deletes the old channel wrappers; channelAt makes new ones on their next access.
    for (auto& channel : m_aeChannels)
        channel.reset();
    for (auto& channel : m_voltageChannels)
        channel.reset();
    m_presentChannels = 0;
    for (uint8_t n = 0; n < m_aeChannels.size(); ++n) {
        // A channel counts as present only when the record both returns it and reports it
        // configured.
        if (m_impl->getAEChannel(n) && m_impl->isAEChannelConfigured(n))
            m_presentChannels |= quint8(1u << n);
    }
    for (uint8_t n = 0; n < m_voltageChannels.size(); ++n) {
        if (m_impl->getVoltageSignal(n) && m_impl->isVoltageChannelConfigured(n))
            m_presentChannels |= quint8(1u << (kVoltageBit + n));
    }
    initLimitSources();
    // Whoever holds the limit wrappers keeps getting the set's signals through the new channels.
    if (m_limitList) {
        // Without a limit list nothing more is built here; buildLimitModel does this on the first
        // getLimits.
        buildChannelViews();
        bindLimits();
    }
}

template <class Channel>
Channel* CMonitoringSet::channelAt(std::unique_ptr<Channel>& slot, int bit, typename Channel::Record* part,
                                   void (CMonitoringSet::*hide)(Channel*)) const {
    // Returns the existing wrapper, or null when the channel's bit is not present, so a wrapper is
    // made at most once per build.
    if (slot || !(m_presentChannels & (1u << bit)))
        return slot.get();
    slot = std::make_unique<Channel>();
    slot->setImpl(part);
    slot->m_set = this;
    // The channel's request to hide its assigned limit reaches the set through hide, which
    // re-emits it as assignedChannelLimitHidden.
    connect(slot.get(), &Channel::assignedLimitUnselected, this, hide);
    return slot.get();
}

void CMonitoringSet::buildLimitModel() const {
    // Built once; later calls keep the existing list.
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
    // The views need the list to exist first; binding comes last so the list shows the record's
    // limits.
    buildChannelViews();
    bindLimits();
}

// In channel order, so that the set announces a change channel by channel.
void CMonitoringSet::buildChannelViews() const {
    for (uint8_t n = 0; n < m_aeChannels.size(); ++n) {
        // getAEChannel creates the wrapper if needed and gives null for a channel that is not
        // present, which then gets no view.
        if (ae::CAEChannelSettings* channel = getAEChannel(TChannelSelection(n)))
            channel->setMappedCLimitConfiguration(createView(n));
    }
    for (uint8_t n = 0; n < m_voltageChannels.size(); ++n) {
        if (voltage::CVoltageSettings* channel = getVoltageChannel(TVoltageChannelSelection(n)))
            channel->setMappedCLimitConfiguration(createView(n + sourceVoltage1));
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
    // Whenever the record has its own limits, the list follows them directly.
    if (m_impl->getLimits()) {
        m_limitList->setImpl(m_impl->getLimits());
        return;
    }
    // Made once and reused by every later binding while the record has no limits.
    if (!m_detachedLimits)
        m_detachedLimits = std::make_unique<common_types::monitoring::LimitConfiguration>();
    m_limitList->setImpl(m_detachedLimits.get());
}

void CMonitoringSet::initLimitSources() {
    // Recomputed from scratch, so a channel configured since the last build loses its restriction.
    m_unconfiguredChannels = 0;
    for (uint8_t n = 0; n < m_aeChannels.size(); ++n) {
        if (!m_impl->isAEChannelConfigured(n))
            m_unconfiguredChannels |= quint8(1u << n);
    }
    for (uint8_t n = 0; n < m_voltageChannels.size(); ++n) {
        if (!m_impl->isVoltageChannelConfigured(n))
            m_unconfiguredChannels |= quint8(1u << (kVoltageBit + n));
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
        // Example: with AE channel index 1 unconfigured, its bit 1 is set and sourceAECh1 + 1 is
        // added as restricted.
        if (m_unconfiguredChannels & (1u << n))
            restrictedValues << int(sourceAECh1) + n;
    }
    for (uint8_t n = 0; n < m_voltageChannels.size(); ++n) {
        if (m_unconfiguredChannels & (1u << (kVoltageBit + n)))
            restrictedValues << int(sourceVoltage1) + n;
    }
    // These four sources are restricted in every set, whatever the record holds.
    restrictedValues << int(sourceViproCh1) << int(sourceViproCh2) << int(sourceCrashCh1)
                     << int(sourceCrashCh2);
    // Lets the emitter see that a receiver filled the sequence.
    filled = true;
}

void CMonitoringSet::emitChannelHidden(const char* prefix, int number) {
    // "aEChannel" with 2 gives "aEChannel2", the property declared by QX_AE_CHANNEL_PROP(2).
    const QByteArray name = prefix + QByteArray::number(number);
    const int index = metaObject()->indexOfProperty(name.constData());
    // Only warns; the signal is still emitted, with index -1.
    if (index < 0)
        QX_ASSERT_WARN("CMonitoringSet: no property %s", name.constData());
    Q_EMIT assignedChannelLimitHidden(this, index);
}

void CMonitoringSet::hideAEChannelLimit(ae::CAEChannelSettings* channel) {
    // Channel assignments are zero-based while the property names start at 1, hence the + 1.
    emitChannelHidden("aEChannel", channel->getChannelAssignment() + 1);
}

void CMonitoringSet::hideVoltageChannelLimit(voltage::CVoltageSettings* channel) {
    emitChannelHidden("voltageChannel", channel->getVoltageChannelAssignment() + 1);
}

void CMonitoringSet::setSetNumber(int number) {
    // Numbers outside AE_TASK_MIN_SET_NR to AE_TASK_NUMBER_OF_SETS are dropped with no warning or
    // signal.
    if (number >= AE_TASK_MIN_SET_NR && number <= AE_TASK_NUMBER_OF_SETS)
        m_impl->setSetNumber(uint16_t(number));
}

QString CMonitoringSet::getActiveMonitoringModule() const {
    // The module's enum text is the translation key in this class's context; with no translation,
    // QCoreApplication::translate returns the key itself.
    const QByteArray key = Enums::toString(getActiveModule()).toLatin1();
    return QCoreApplication::translate("common_messages::monitoring::CMonitoringSet", key.constData());
}

CLimitConfiguration* CMonitoringSet::getLimits() const {
    // A record without limits gives null, even if a list was built earlier.
    if (!m_impl->getLimits())
        return nullptr;
    // Binding again on every call keeps the list on the record's current limit object.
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
    // Out-of-range selections give null before any array index is formed.
    if (channel < chsAECH1 || channel >= chsAEInvalid)
        return nullptr;
    return channelAt(m_aeChannels[size_t(channel)], channel, m_impl->getAEChannel(uint8_t(channel)),
                     &CMonitoringSet::hideAEChannelLimit);
}

bool CMonitoringSet::isAEChannelAvailable(TChannelSelection channel) const {
    // Reads only the mask, so it never creates a wrapper.
    return channel >= chsAECH1 && channel < chsAEInvalid && (m_presentChannels & (1u << channel));
}

voltage::CVoltageSettings* CMonitoringSet::getVoltageChannel(TVoltageChannelSelection channel) const {
    if (channel < vchsCH1 || channel >= vchsInvalid)
        return nullptr;
    // The voltage channel's bit is offset by kVoltageBit, matching buildDynamicParts.
    return channelAt(m_voltageChannels[size_t(channel)], kVoltageBit + channel,
                     m_impl->getVoltageSignal(uint8_t(channel)), &CMonitoringSet::hideVoltageChannelLimit);
}

bool CMonitoringSet::isVoltageChannelAvailable(TVoltageChannelSelection channel) const {
    return channel >= vchsCH1 && channel < vchsInvalid &&
           (m_presentChannels & (1u << (kVoltageBit + channel)));
}

QX_DEFINE_TEXT_PROP(CMonitoringSet, setName, SetName)
QX_DEFINE_INT_PROP(CMonitoringSet, viewTimeSpanInSeconds, ViewTimeSpanInSeconds)

} // namespace common_messages::monitoring
