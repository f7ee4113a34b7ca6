/*
 * Declares the per-channel view of a single limit: a Reflectable whose properties read and write a
 * shared CSingleLimitConfiguration, so several views of one limit show the same data. Most getters
 * delegate straight to the limit. The name, threshold and fast-limit setters, defined in the
 * source file, check their input or announce the change. Copying yields another view of the same
 * limit with its own connections, and equality compares the limits' contents. The private slots
 * receive the limit's signals and turn them into the signals declared here.
 */
#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_ASSIGNEDCSINGLELIMITCONFIGURATION_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_ASSIGNEDCSINGLELIMITCONFIGURATION_H

#include "QX5200Protocol/messages/DataMonitoring/CSingleLimitConfiguration.h"
#include "QX5200Protocol/messages/DataMonitoring/MonitoringShared.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include <array>

namespace common_messages::monitoring {

// A channel's view of one limit of its set. It edits the limit's record; an edit through either view
// makes the other announce reflectableChanged for the same property.
class APPLICATION_EXPORT AssignedCSingleLimitConfiguration : public Reflectable {
    Q_OBJECT
    QX_MONITORING_LIMIT_CONSTANTS
    QX_MONITORING_SCALE_CONSTANTS
    QX_MONITORING_ENUM_TSIGNALSOURCE
    QX_MONITORING_ENUM_TFASTLIMIT
    QX_MONITORING_ENUM_TMODULEASSIGNMENT
    QX_MONITORING_ENUM_TSINGLEACTIVESENSORSUPPLYSTATE
    QX_MONITORING_SHARED_FUNCTIONS
    QX_MONITORING_ENUM_AELIMITS
    Q_PROPERTY(QString name READ getName WRITE setName)
    Q_PROPERTY(double threshold READ getThreshold WRITE setThreshold)
    Q_PROPERTY(TSignalSource signalSource READ getSignalSource WRITE setSignalSource)
    Q_PROPERTY(TFastLimit fastLimit READ getFastLimit WRITE setFastLimit)

public:
    // limit belongs to the same set and outlives the view.
    AssignedCSingleLimitConfiguration(CSingleLimitConfiguration* limit, QObject* parent = nullptr);
    // Another view of the other's limit.
    AssignedCSingleLimitConfiguration(const AssignedCSingleLimitConfiguration& other);
    // Turns this view to the other's limit.
    AssignedCSingleLimitConfiguration& operator=(const AssignedCSingleLimitConfiguration& other);

    // Returns the shared limit itself; after an assignment it is the other view's limit.
    CSingleLimitConfiguration* limit() const { return m_limit; }

    QString getName() const { return m_limit->getName(); }
    void setName(const QString& name);
    // Bounds are in bytes, not characters, and setName passes the same bounds to setTextBytes.
    Q_INVOKABLE int getNameMinLengthInBytes() const { return m_limit->getNameMinLengthInBytes(); }
    Q_INVOKABLE int getNameMaxLengthInBytes() const { return m_limit->getNameMaxLengthInBytes(); }

    double getThreshold() const { return m_limit->getThreshold(); }
    // Refuses a value outside the range with an assertion line; the limit itself would clamp it.
    void setThreshold(double threshold);
    // setThreshold refuses values outside these bounds.
    Q_INVOKABLE double getThresholdMinValue() const { return m_limit->getThresholdMinValue(); }
    Q_INVOKABLE double getThresholdMaxValue() const { return m_limit->getThresholdMaxValue(); }
    // Step and decimals are fixed here rather than taken from the limit: steps of 0.1 shown with
    // one decimal.
    Q_INVOKABLE double getThresholdMinStepSize() const { return 0.1; }
    Q_INVOKABLE int getThresholdDecimals() const { return 1; }

    // Converts between the limit's enum and this class's enum by number, so it relies on both
    // using the same numbering.
    TSignalSource getSignalSource() const { return TSignalSource(m_limit->getSignalSource()); }
    // Emits no propertyUpdated itself; the limit's signalSourceUpdated reaches updateSignalSource
    // through the connection instead.
    void setSignalSource(TSignalSource source) {
        m_limit->setSignalSource(CSingleLimitConfiguration::TSignalSource(source));
    }
    TFastLimit getFastLimit() const { return TFastLimit(m_limit->getFastLimit()); }
    void setFastLimit(TFastLimit fastLimit);

    // Index and the configured flag are not properties, so changing them sends no
    // reflectableChanged from this view.
    int getIndex() const { return m_limit->getIndex(); }
    void setIndex(int index) { m_limit->setIndex(index); }
    bool getIsConfigured() const { return m_limit->getIsConfigured(); }
    void setIsConfigured(bool configured) { m_limit->setIsConfigured(configured); }

    // Only this limit's own source and sourceInvalid are left choosable.
    Q_INVOKABLE bool enumSignalSourceFillerFunction(common_messages::ReflectableEnumSequence& sequence,
                                                    QStringList& invalidKeys, QVariantList& restrictedValues);

    // Views of different limit objects are equal when those limits' contents are equal. Both
    // m_limit pointers are dereferenced.
    bool operator==(const AssignedCSingleLimitConfiguration& other) const {
        return *m_limit == *other.m_limit;
    }
    bool operator!=(const AssignedCSingleLimitConfiguration& other) const { return !(*this == other); }

Q_SIGNALS:
    // Carries the property name; it is connected to the limit's updateProperty.
    void propertyUpdated(const char* name);
    void modifiedChanged(common_messages::monitoring::AssignedCSingleLimitConfiguration* view);
    void limitConfigurationSelected(common_messages::monitoring::AssignedCSingleLimitConfiguration* view);
    void limitConfigurationUnselected(common_messages::monitoring::AssignedCSingleLimitConfiguration* view);
    // dataInt is the property index that updateProperty looks up in this class's meta-object.
    void reflectableChanged(const QObject* dataObject, int dataInt);

private Q_SLOTS:
    // These slots are connected only to the limit's signals, by connectLimit.
    void updateProperty(const char* name);
    void updateSignalSource();
    void finalizeSignalSourceChange();

private:
    // connectLimit fills m_limitConnections; disconnectLimit cuts exactly what it stored.
    void connectLimit();
    void disconnectLimit();

    // Null only while the copy constructor runs, before its assignment.
    CSingleLimitConfiguration* m_limit = nullptr;
    // Handles in the order connectLimit creates them.
    std::array<QMetaObject::Connection, 4> m_limitConnections;
    // Written by fillAssignedEnumSignalSource and copied out to the caller on success.
    ReflectableEnumSequence m_sources;
    QStringList m_invalidKeys;
    QVariantList m_restricted;
};

} // namespace common_messages::monitoring

#endif
