#ifndef MANUALBALANCING_SETTINGS_CPLANESETTINGS_H
#define MANUALBALANCING_SETTINGS_CPLANESETTINGS_H

#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"
#include "manualbalancing/settings/CScrewCompensationSettings.h"
#include "manualbalancing/settings/CWeightCompensationSettings.h"

#include "manual_balancing/PlaneSettings.h"

namespace manual_balancing {

// One balancing plane's settings as the GUI edits them: the target unbalance and the compensation part
// of its method. Both parts are members; the getter of the one not in use gives null.
class APPLICATION_EXPORT CPlaneSettings : public common_messages::Reflectable {
    Q_OBJECT
    Q_PROPERTY(CompensationMethod compensationMethod READ getCompensationMethod WRITE setCompensationMethod)
    Q_PROPERTY(quint32 targetUnbalance READ getTargetUnbalance WRITE setTargetUnbalance)
    Q_PROPERTY(manual_balancing::CWeightCompensationSettings* weightCompensationSettings READ
                   getWeightCompensationSettings)
    Q_PROPERTY(manual_balancing::CScrewCompensationSettings* screwCompensationSettings READ
                   getScrewCompensationSettings)

public:
    enum CompensationMethod : int {
        eWeightCompensation = manual_balancing::eWeightCompensation,
        eScrewCompensation = manual_balancing::eScrewCompensation,
        eDrillCompensation = manual_balancing::eDrillCompensation,
        eUnknownCompensation = manual_balancing::eUnknownCompensation,
    };
    Q_ENUM(CompensationMethod)

    explicit CPlaneSettings(QObject* parent = nullptr);
    CPlaneSettings(const CPlaneSettings& other);
    CPlaneSettings& operator=(const CPlaneSettings& other);

    CompensationMethod getCompensationMethod() const { return m_compensationMethod; }
    // Stores weights (0) or screws (1) only; any other number changes nothing.
    void setCompensationMethod(CompensationMethod method);
    quint32 getTargetUnbalance() const { return m_targetUnbalance; }
    void setTargetUnbalance(quint32 target) { m_targetUnbalance = target; }
    CWeightCompensationSettings* getWeightCompensationSettings();
    CScrewCompensationSettings* getScrewCompensationSettings();

    Q_INVOKABLE quint32 getTargetUnbalanceMinValue() const { return 1; }
    Q_INVOKABLE quint32 getTargetUnbalanceMaxValue() const { return 100; }

    // The list tables the parts receive when loading.
    void setScrewCompensationSettingsIdsArray(ListIdTable::Entries entries) {
        m_screwLists = std::move(entries);
    }
    void setWeightCompensationSettingsIdsArray(ListIdTable::Entries entries) {
        m_weightLists = std::move(entries);
    }

    const QStringList& displayTexts() const { return m_displayTexts; }

    // Loads the values from record; null loads a default record.
    void setImpl(const PlaneSettings* record);
    void internalSetImpl(const PlaneSettings* record) { setImpl(record); }
    void fillImpl(PlaneSettings& record) const;

    bool operator==(const CPlaneSettings& other) const;
    bool operator!=(const CPlaneSettings& other) const { return !(*this == other); }

private:
    CompensationMethod m_compensationMethod = eUnknownCompensation;
    quint32 m_targetUnbalance = 10;
    CWeightCompensationSettings m_weight;
    CScrewCompensationSettings m_screw;
    ListIdTable::Entries m_screwLists;
    ListIdTable::Entries m_weightLists;
    QStringList m_displayTexts;
};

} // namespace manual_balancing

#endif
