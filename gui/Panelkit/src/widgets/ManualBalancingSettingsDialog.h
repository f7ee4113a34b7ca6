#ifndef PANELKIT_WIDGETS_MANUALBALANCINGSETTINGSDIALOG_H
#define PANELKIT_WIDGETS_MANUALBALANCINGSETTINGSDIALOG_H

#include "panelkit/panelkit_export.h"

#include "manual_balancing/CycleResults.h"
#include "manual_balancing/Settings.h"
#include "manual_balancing/storage/StorageListMetaData.h"

#include <QDialog>

#include <memory>

class QPushButton;

namespace manual_balancing {
class CSettings;
}

namespace quorix::Panelkit {

class ReflectableForm;

// Edits a copy of the current manual-balancing settings in a form built from their properties; the lists
// a plane may use come from the meta data. It deletes itself when closed.
class PANELKIT_EXPORT ManualBalancingSettingsDialog : public QDialog {
    Q_OBJECT

public:
    ManualBalancingSettingsDialog(const manual_balancing::Settings& settings,
                                  const manual_balancing::CycleResults& results,
                                  const manual_balancing::storage::StorageListMetaData& screwLists,
                                  const manual_balancing::storage::StorageListMetaData& deltaLists,
                                  QWidget* parent);
    ~ManualBalancingSettingsDialog() override;

    ReflectableForm* form() const { return m_form; }

Q_SIGNALS:
    // OK with valid entries: the edited settings.
    void settingsAccepted(const manual_balancing::Settings& settings);

protected:
    void changeEvent(QEvent* event) override;

private:
    void acceptEntries();
    void retranslateUi();

    // The record the edits are written over: what the form does not show stays as it was.
    const manual_balancing::Settings m_original;
    std::unique_ptr<manual_balancing::CSettings> m_settings;
    ReflectableForm* m_form;
    QPushButton* m_okButton;
};

} // namespace quorix::Panelkit

#endif
