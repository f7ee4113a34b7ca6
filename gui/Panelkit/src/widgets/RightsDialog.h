#ifndef PANELKIT_WIDGETS_RIGHTSDIALOG_H
#define PANELKIT_WIDGETS_RIGHTSDIALOG_H

#include "panelkit/panelkit_export.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;

namespace quorix::Panelkit {

class GuiController;

// Sets the access level with a password: an overlay inside its parent when overlay dialogs are in use,
// else a window-modal dialog. It deletes itself when closed.
class PANELKIT_EXPORT RightsDialog : public QDialog {
    Q_OBJECT

public:
    RightsDialog(GuiController* controller, QWidget* parent);
    ~RightsDialog() override;

    // Shows the dialog in the form overlayDialogsInUse() chooses.
    void present();

protected:
    void changeEvent(QEvent* event) override;

private:
    void tryLevel();
    void retranslateUi();

    QPointer<GuiController> m_controller;
    QComboBox* m_levelChooser;
    QLineEdit* m_password;
    QLabel* m_result;
};

} // namespace quorix::Panelkit

#endif
