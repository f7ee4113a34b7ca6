#ifndef PANELKIT_PAGES_PANELPAGE_H
#define PANELKIT_PAGES_PANELPAGE_H

#include "panelkit/panelkit_export.h"

#include <QPointer>
#include <QWidget>

namespace quorix::Application::settings {
class QuorixSettings;
}

namespace quorix::Panelkit {

class GuiController;

// One page of the panel. It follows the controller's current unit while attached and keeps its view
// state (span, module, filter) in the settings group "Page<n>/View1".
class PANELKIT_EXPORT PanelPage : public QWidget {
    Q_OBJECT

public:
    PanelPage(int pageNumber, QWidget* parent = nullptr);
    ~PanelPage() override;

    int pageNumber() const { return m_pageNumber; }
    GuiController* controller() const;
    // Null detaches the page from the controller and its unit.
    void setController(GuiController* controller);

    QString viewStateGroup() const;
    virtual void saveViewState(Application::settings::QuorixSettings& settings) const;
    virtual void restoreViewState(const Application::settings::QuorixSettings& settings);
    // Lets go of the unit and shows nothing until the controller's unit changes again.
    virtual void clearPage();

    // The page's name on its footer button.
    virtual QString title() const = 0;

protected:
    // The controller was set (attach) or is about to go (detach).
    virtual void attach() {}
    virtual void detach() {}
    // The controller's current unit changed; also called after attach.
    virtual void currentDeviceChanged() {}
    virtual void retranslateUi() = 0;

    // What pages that need a unit say while none is current.
    static QString noUnitText();

    void changeEvent(QEvent* event) override;

private:
    const int m_pageNumber;
    QPointer<GuiController> m_controller;
    QMetaObject::Connection m_deviceConnection;
};

} // namespace quorix::Panelkit

#endif
