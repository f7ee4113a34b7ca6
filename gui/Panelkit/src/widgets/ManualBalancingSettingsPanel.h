#ifndef PANELKIT_WIDGETS_MANUALBALANCINGSETTINGSPANEL_H
#define PANELKIT_WIDGETS_MANUALBALANCINGSETTINGSPANEL_H

#include "panelkit/panelkit_export.h"

#include "manual_balancing/CycleResults.h"
#include "manual_balancing/Settings.h"
#include "manual_balancing/storage/StorageListMetaData.h"

#include <QGroupBox>

class QLabel;
class QPushButton;
class QSpinBox;

namespace quorix::Panelkit {

// The unit's current manual-balancing settings in short, their calibration, and the commands to switch
// to other stored settings or to edit the current ones.
class PANELKIT_EXPORT ManualBalancingSettingsPanel : public QGroupBox {
    Q_OBJECT

public:
    explicit ManualBalancingSettingsPanel(QWidget* parent = nullptr);

    // The screw lists' and test-unbalance delta lists' meta data name the lists in use.
    void setValues(const manual_balancing::Settings& settings, const manual_balancing::CycleResults& results,
                   const manual_balancing::storage::StorageListMetaData& screwLists,
                   const manual_balancing::storage::StorageListMetaData& deltaLists);
    // Shows no values.
    void clearValues();
    void setSwitchEnabled(bool enabled);
    void setEditEnabled(bool enabled);

    QString summary() const;
    QString calibration() const;

    // The name of a list in the meta data; the id alone when it is not there.
    static QString listName(const manual_balancing::storage::StorageListMetaData& metaData, int id);

Q_SIGNALS:
    void switchRequested(int id);
    void editRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showValues();
    void retranslateUi();

    bool m_hasValues = false;
    manual_balancing::Settings m_settings;
    manual_balancing::CycleResults m_results;
    manual_balancing::storage::StorageListMetaData m_screwLists;
    manual_balancing::storage::StorageListMetaData m_deltaLists;
    QLabel* m_summary;
    QLabel* m_calibration;
    QSpinBox* m_idSpin;
    QPushButton* m_switchButton;
    QPushButton* m_editButton;
};

} // namespace quorix::Panelkit

#endif
