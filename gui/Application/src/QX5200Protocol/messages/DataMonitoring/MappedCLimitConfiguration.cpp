/*
 * Gives one channel ten views, one per limit of a limit list, and forwards the views' signals
 * under the channel's own property indices. Position p holds the view of limit p + 1, and
 * propertyIndexOf relies on this to turn a view back into its property limitConfigurationN. Views
 * are created in the constructor or on the first assignment, and later assignments reuse them.
 */
#include "QX5200Protocol/messages/DataMonitoring/MappedCLimitConfiguration.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include "logtap/QtAssert.h"

namespace common_messages::monitoring {

namespace {
const QString kObjectName = QStringLiteral("MappedCLimitConfiguration");
} // namespace

MappedCLimitConfiguration::MappedCLimitConfiguration(CLimitConfiguration* limits, int signalSource,
                                                     QObject* parent)
    : Reflectable(parent)
    , m_signalSource(signalSource)
    , m_readyForDelete(true) {
    setObjectName(kObjectName);
    // limits must be non-null. Position 0 takes AE_LIMIT_1, and so on up to position 9.
    for (int position = 0; position < CLimitConfiguration::AE_MAX_LIMITS; ++position)
        takeView(position, std::make_unique<AssignedCSingleLimitConfiguration>(
                               limits->getLimitConfiguration(CLimitConfiguration::AELimits(position))));
}

MappedCLimitConfiguration::MappedCLimitConfiguration(const MappedCLimitConfiguration& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , m_signalSource(CSingleLimitConfiguration::sourceInvalid)
    , m_readyForDelete(false) {
    // The views start empty, so the assignment below creates every view by copying the other's.
    setObjectName(kObjectName);
    *this = other;
}

MappedCLimitConfiguration& MappedCLimitConfiguration::operator=(const MappedCLimitConfiguration& other) {
    if (&other == this)
        return *this;
    m_signalSource = other.m_signalSource;
    // Every view of other must exist, which holds for objects built by either constructor.
    // Self-assignment returns early.
    for (size_t position = 0; position < m_views.size(); ++position) {
        const AssignedCSingleLimitConfiguration& source = *other.m_views[position];
        if (m_views[position])
            *m_views[position] = source;
        else
            takeView(int(position), std::make_unique<AssignedCSingleLimitConfiguration>(source));
    }
    return *this;
}

MappedCLimitConfiguration::~MappedCLimitConfiguration() = default;

void MappedCLimitConfiguration::takeView(int position,
                                         std::unique_ptr<AssignedCSingleLimitConfiguration> view) {
    // Connected once per view, when it is taken. Assignment onto an existing view keeps these
    // connections.
    connect(view.get(), &AssignedCSingleLimitConfiguration::modifiedChanged, this,
            &MappedCLimitConfiguration::changeModified);
    connect(view.get(), &AssignedCSingleLimitConfiguration::limitConfigurationSelected, this,
            &MappedCLimitConfiguration::selectLimitConfiguration);
    connect(view.get(), &AssignedCSingleLimitConfiguration::limitConfigurationUnselected, this,
            &MappedCLimitConfiguration::unselectLimitConfiguration);
    connect(view.get(), &AssignedCSingleLimitConfiguration::reflectableChanged, this,
            &MappedCLimitConfiguration::reflectableChanged);
    m_views[size_t(position)] = std::move(view);
}

bool MappedCLimitConfiguration::isShownInChannel(int position) const {
    // A limit shows in this channel only while its source, compared as an int, equals the
    // channel's.
    return int(m_views[size_t(position)]->getSignalSource()) == m_signalSource;
}

bool MappedCLimitConfiguration::operator==(const MappedCLimitConfiguration& other) const {
    if (m_signalSource != other.m_signalSource)
        return false;
    for (size_t position = 0; position < m_views.size(); ++position) {
        if (*m_views[position] != *other.m_views[position])
            return false;
    }
    return true;
}

int MappedCLimitConfiguration::propertyIndexOf(const AssignedCSingleLimitConfiguration* view) const {
    const int number = view->getIndex();
    // Example: a view with index 3 must sit at position 2 and maps to property
    // limitConfiguration3. A failed check only warns. An index outside 1..10 names no property and
    // yields -1, and the short-circuit keeps m_views from being read out of range.
    if (number < 1 || number > CLimitConfiguration::AE_MAX_LIMITS ||
        m_views[size_t(number - 1)].get() != view)
        QX_ASSERT_WARN("MappedCLimitConfiguration: view of limit %d not in its place", number);
    const QByteArray name = "limitConfiguration" + QByteArray::number(number);
    return metaObject()->indexOfProperty(name.constData());
}

void MappedCLimitConfiguration::changeModified(AssignedCSingleLimitConfiguration* view) {
    Q_EMIT modifiedUpdated(this, propertyIndexOf(view));
}

void MappedCLimitConfiguration::selectLimitConfiguration(AssignedCSingleLimitConfiguration* view) {
    Q_EMIT reflectableSelected(this, propertyIndexOf(view));
}

void MappedCLimitConfiguration::unselectLimitConfiguration(AssignedCSingleLimitConfiguration*) {
    // Which view was unselected is not passed on.
    Q_EMIT assignedLimitUnselected();
}

void ChannelViewDeleter::operator()(MappedCLimitConfiguration* view) const {
    if (!view->readyForDelete())
        QX_ASSERT_WARN("MappedCLimitConfiguration: deleting a view that is not ready for deletion");
    // Cutting every connection of the view first means no receiver hears from it during deletion,
    // its destroyed signal included.
    QObject::disconnect(view, nullptr, nullptr, nullptr);
    delete view;
}

} // namespace common_messages::monitoring
