#ifndef PANELKIT_CONFIGURATION_DEVICESETTINGSWIDGET_H
#define PANELKIT_CONFIGURATION_DEVICESETTINGSWIDGET_H

#include "panelkit/panelkit_export.h"

#include <QPointer>
#include <QWidget>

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

private:
    QPointer<GuiController> m_controller;
};

} // namespace quorix::Panelkit::configuration

#endif
