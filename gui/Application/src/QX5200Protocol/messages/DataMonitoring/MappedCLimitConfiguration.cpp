#include "QX5200Protocol/messages/DataMonitoring/MappedCLimitConfiguration.h"

#include "logtap/QtAssert.h"

namespace common_messages::monitoring {

MappedCLimitConfiguration::MappedCLimitConfiguration(CLimitConfiguration* limits, int signalSource,
                                                     QObject* parent)
    : Reflectable(parent)
    , m_signalSource(signalSource) {
    setObjectName(QStringLiteral("MappedCLimitConfiguration"));
    for (int position = 0; position < CLimitConfiguration::AE_MAX_LIMITS; ++position) {
        auto view = std::make_unique<AssignedCSingleLimitConfiguration>(
            limits->getLimitConfiguration(CLimitConfiguration::AELimits(position)));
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
}

MappedCLimitConfiguration::~MappedCLimitConfiguration() = default;

bool MappedCLimitConfiguration::isShownInChannel(int position) const {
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
    Q_EMIT assignedLimitUnselected();
}

} // namespace common_messages::monitoring
