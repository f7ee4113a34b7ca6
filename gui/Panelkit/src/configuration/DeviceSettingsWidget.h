/*
 * Declares the unit settings panel. It takes a controller that may be null and emits selectionDone
 * when the user presses Close.
 */
#ifndef PANELKIT_CONFIGURATION_DEVICESETTINGSWIDGET_H
#define PANELKIT_CONFIGURATION_DEVICESETTINGSWIDGET_H

#include "panelkit/panelkit_export.h"

#include <QPointer>
#include <QWidget>

class QFormLayout;
class QPushButton;

namespace quorix::Panelkit {
class GuiController;
}

namespace quorix::Panelkit::configuration {

// The current unit's identification with Connect and Disconnect.
class PANELKIT_EXPORT DeviceSettingsWidget : public QWidget {
    Q_OBJECT

public:
    DeviceSettingsWidget(QWidget* parent, GuiController* controller);
    ~DeviceSettingsWidget() override;

Q_SIGNALS:
    void selectionDone();

protected:
    void changeEvent(QEvent* event) override;

private:
    // Rebuilds the rows, texts and enabled states.
    void refresh();

    // A QPointer, so it reads null once the controller is destroyed; every use checks for that.
    QPointer<GuiController> m_controller;
    QFormLayout* m_fields;
    QPushButton* m_connectButton;
    QPushButton* m_disconnectButton;
    QPushButton* m_closeButton;
};

} // namespace quorix::Panelkit::configuration

#endif
