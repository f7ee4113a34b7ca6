#ifndef QX5200PROTOCOL_MESSAGES_DATAMONITORING_CSINGLELIMITCONFIGURATION_H
#define QX5200PROTOCOL_MESSAGES_DATAMONITORING_CSINGLELIMITCONFIGURATION_H

#include "QX5200Protocol/messages/DataMonitoring/MonitoringShared.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/monitoring/SingleLimitConfiguration.h"

namespace common_messages::monitoring {

// One limit of a monitoring set. Changing its signal source assigns it to a channel (or releases it)
// and is announced in four steps: signalSourceUpdated, configuredChanged, signalSourceChangeFinalized and,
// on release, reflectableSelected.
class APPLICATION_EXPORT CSingleLimitConfiguration
    : public Reflectable,
      public qx::RecordHolder<common_types::monitoring::SingleLimitConfiguration> {
    Q_OBJECT
    QX_MONITORING_LIMIT_CONSTANTS
    QX_MONITORING_SCALE_CONSTANTS
    QX_MONITORING_ENUM_TSIGNALSOURCE
    QX_MONITORING_ENUM_TFASTLIMIT
    QX_MONITORING_ENUM_TMODULEASSIGNMENT
    QX_MONITORING_ENUM_TSINGLEACTIVESENSORSUPPLYSTATE
    QX_MONITORING_SHARED_FUNCTIONS
    Q_PROPERTY(QString name READ getName WRITE setName)
    Q_PROPERTY(double threshold READ getThreshold)
    Q_PROPERTY(TSignalSource signalSource READ getSignalSource WRITE setSignalSource)
    Q_PROPERTY(TFastLimit fastLimit READ getFastLimit)

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CSingleLimitConfiguration(QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CSingleLimitConfiguration(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    // A record of its own with the other's contents; it belongs to no limit list.
    CSingleLimitConfiguration(const CSingleLimitConfiguration& other);
    // Copies the record's contents without announcing them.
    CSingleLimitConfiguration& operator=(const CSingleLimitConfiguration& other);

    QString getName() const { return QString::fromStdString(m_impl->getName()); }
    // A name of 0 to 20 UTF-8 bytes is stored and announced; others are ignored.
    void setName(const QString& name);
    Q_INVOKABLE int getNameMinLengthInBytes() const { return int(m_impl->getNameMinLengthInBytes()); }
    Q_INVOKABLE int getNameMaxLengthInBytes() const { return int(m_impl->getNameMaxLengthInBytes()); }

    // In percent of full scale.
    double getThreshold() const;
    // Clamps into the range, stores the value truncated to twentieths and announces it.
    void setThreshold(double threshold);
    Q_INVOKABLE double getThresholdMinValue() const { return 0.0; }
    Q_INVOKABLE double getThresholdMaxValue() const;
    Q_INVOKABLE double getThresholdMinStepSize() const { return 0.1; }
    Q_INVOKABLE int getThresholdDecimals() const { return 1; }
    int getThresholdPercentMultiplier() const { return 20; }

    TSignalSource getSignalSource() const;
    void setSignalSource(TSignalSource source);
    TFastLimit getFastLimit() const;
    void setFastLimit(TFastLimit fastLimit);

    int getIndex() const { return m_impl->getIndex(); }
    // 1 to 10; other values are ignored.
    void setIndex(int index);
    int getIndexMinValue() const { return 1; }
    int getIndexMaxValue() const { return 10; }
    bool getIsConfigured() const { return m_impl->getIsConfigured(); }
    void setIsConfigured(bool configured);
    int getAppliedOutputFunctionality() const { return m_impl->getAppliedOutputFunctionality(); }
    void setAppliedOutputFunctionality(int outputs) {
        m_impl->setAppliedOutputFunctionality(uint8_t(outputs));
    }

    // Asks the set for the choices; false when nobody filled them.
    Q_INVOKABLE bool enumSignalSourceFillerFunction(common_messages::ReflectableEnumSequence& sequence,
                                                    QStringList& invalidKeys, QVariantList& restrictedValues);
    // The set's choices with every source but this limit's own and sourceInvalid restricted.
    bool fillAssignedEnumSignalSource(common_messages::ReflectableEnumSequence& sequence,
                                      QStringList& invalidKeys, QVariantList& restrictedValues);

    bool operator==(const CSingleLimitConfiguration& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CSingleLimitConfiguration& other) const { return !(*this == other); }

Q_SIGNALS:
    void propertyUpdated(const char* name);
    void signalSourceUpdated();
    void configuredChanged(common_messages::monitoring::CSingleLimitConfiguration* limit);
    void enumSignalSourceFill(common_messages::ReflectableEnumSequence& sequence, QStringList& invalidKeys,
                              QVariantList& restrictedValues, bool& filled);
    void signalSourceChangeFinalized();
    void reflectableSelected(const QObject* dataObject, int dataInt);
    void reflectableChanged(const QObject* dataObject, int dataInt);

private Q_SLOTS:
    // A channel view connects its own announcements here.
    friend class AssignedCSingleLimitConfiguration;
    void updateProperty(const char* name);
    void finalizeSignalSourceChange();

private:
    void connectOwnSignals();
};

} // namespace common_messages::monitoring

#endif
