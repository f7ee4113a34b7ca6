/*
 * Wraps a limit-configuration record in ten per-limit wrappers, one per slot. Every constructor
 * creates them once and they live as long as this object. Whenever the record is replaced, by
 * assignment or setImpl, implementLimits re-points each wrapper at that slot's limit record. A
 * wrapper's configuredChanged becomes limitConfigurationChanged carrying the matching property
 * index. Selection, change and signal-source-fill signals are forwarded unchanged to whoever
 * listens to the list.
 */
#include "QX5200Protocol/messages/DataMonitoring/CLimitConfiguration.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "logtap/QtAssert.h"

namespace common_messages::monitoring {

namespace {
// Only the default constructor uses this name; the copy constructor takes the other's name and the
// adopting one sets none.
const QString kObjectName = QStringLiteral("LimitConfiguration");
} // namespace

CLimitConfiguration::CLimitConfiguration(QObject* parent)
    : Reflectable(parent) {
    setObjectName(kObjectName);
    createLimits();
}

CLimitConfiguration::CLimitConfiguration(Record* record, qx::AdoptRecord, QObject* parent)
    : Reflectable(parent)
    , RecordHolder(record, qx::adoptRecord) {
    createLimits();
}

CLimitConfiguration::CLimitConfiguration(const CLimitConfiguration& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {
    setObjectName(other.objectName());
    // New wrappers are made rather than shared with the other object, and createLimits points them
    // at this object's own record.
    createLimits();
}

CLimitConfiguration::~CLimitConfiguration() = default;

void CLimitConfiguration::createLimits() {
    // Indexes are 1-based (n = 1 goes into m_limits[0]), matching the limitConfigurationN property
    // names that updateLimitConfiguration builds from getIndex.
    for (int n = 1; n <= AE_MAX_LIMITS; ++n) {
        auto limit = std::make_unique<CSingleLimitConfiguration>();
        limit->setIndex(n);
        // Direct connection: the property index is emitted inside the wrapper's own emit of
        // configuredChanged.
        connect(limit.get(), &CSingleLimitConfiguration::configuredChanged, this,
                &CLimitConfiguration::updateLimitConfiguration, Qt::DirectConnection);
        connect(limit.get(), &CSingleLimitConfiguration::reflectableSelected, this,
                &CLimitConfiguration::reflectableSelected);
        connect(limit.get(), &CSingleLimitConfiguration::reflectableChanged, this,
                &CLimitConfiguration::reflectableChanged);
        // Direct because the sender reads its reference arguments back after emitting, so the
        // receiver has to run inside the emit.
        connect(limit.get(), &CSingleLimitConfiguration::enumSignalSourceFill, this,
                &CLimitConfiguration::enumSignalSourceFill, Qt::DirectConnection);
        m_limits[size_t(n - 1)] = std::move(limit);
    }
    // Runs only after all ten slots are filled, since implementLimits dereferences every wrapper.
    implementLimits();
}

CLimitConfiguration& CLimitConfiguration::operator=(const CLimitConfiguration& other) {
    // Only the record is copied; the wrappers and their connections stay and are re-pointed next.
    RecordHolder::operator=(other);
    implementLimits();
    return *this;
}

void CLimitConfiguration::setImpl(Record* record) {
    RecordHolder::setImpl(record);
    implementLimits();
}

// Safe only because the record keeps all ten limits in fixed slots: removing one clears its flag and
// leaves the limit record, which the wrapper keeps showing, where it is.
void CLimitConfiguration::implementLimits() {
    // Example: limit 3 unconfigured gets a limit record added at slot 3, wrapper 3 is pointed at
    // it, and it is then removed so the record again reports limit 3 unconfigured.
    for (uint8_t n = 1; n <= AE_MAX_LIMITS; ++n) {
        CSingleLimitConfiguration& wrapper = *m_limits[n - 1];
        if (m_impl->isLimitConfigured(n)) {
            wrapper.setImpl(m_impl->getLimitConfiguration(n));
            continue;
        }
        common_types::monitoring::SingleLimitConfiguration* limit =
            m_impl->addLimitConfigurationWithReference(n);
        if (!limit) {
            QX_ASSERT_WARN("CLimitConfiguration::implementLimits: no limit %d", int(n));
            continue;
        }
        wrapper.setImpl(limit);
        if (!m_impl->removeLimitConfiguration(n))
            QX_ASSERT_WARN("CLimitConfiguration::implementLimits: limit %d not removed", int(n));
    }
}

CSingleLimitConfiguration* CLimitConfiguration::getLimitConfiguration(AELimits limit) const {
    // Maps AELimits to the zero-based array slot; values outside the range give null instead of an
    // array index.
    return limit >= AE_LIMIT_1 && limit < AE_MAX_LIMITS ? m_limits[size_t(limit)].get() : nullptr;
}

bool CLimitConfiguration::isLimitConfigurationAvailable(AELimits limit) const {
    return getLimitConfigurationByAssignment(limit) != nullptr;
}

CSingleLimitConfiguration* CLimitConfiguration::getLimitConfigurationByAssignment(AELimits limit) const {
    CSingleLimitConfiguration* wrapper = getLimitConfiguration(limit);
    // Null both for an out-of-range limit and for one whose wrapper reports itself configured.
    return wrapper && !wrapper->getIsConfigured() ? wrapper : nullptr;
}

CLimitConfiguration::TSupervisionType CLimitConfiguration::getSupervisionType() const {
    // spvInvalid is the fallback handed to toLocalEnum.
    return qx::toLocalEnum(int(m_impl->getSupervisionType()), spvInvalid);
}

void CLimitConfiguration::updateLimitConfiguration(CSingleLimitConfiguration* limit) {
    if (!limit) {
        QX_ASSERT_WARN("CLimitConfiguration::updateLimitConfiguration: no limit");
        return;
    }
    // Limit 4 gives "limitConfiguration4", the property declared by QX_LIMIT_IN_LIST_PROP(4).
    const QByteArray name = "limitConfiguration" + QByteArray::number(limit->getIndex());
    const int index = metaObject()->indexOfProperty(name.constData());
    // A missing property only warns; the signal still goes out, with the index -1 that
    // indexOfProperty returns.
    if (index < 0)
        QX_ASSERT_WARN("CLimitConfiguration::updateLimitConfiguration: no property %s", name.constData());
    Q_EMIT limitConfigurationChanged(this, index);
}

} // namespace common_messages::monitoring
