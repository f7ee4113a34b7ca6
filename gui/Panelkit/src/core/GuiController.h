#ifndef PANELKIT_CORE_GUICONTROLLER_H
#define PANELKIT_CORE_GUICONTROLLER_H

#include "panelkit/panelkit_export.h"

#include "core/Application.h"
#include "device/Device.h"
#include "rights/RightsManager.h"

#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <memory>

namespace quorix::Application {
class AlarmCenter;
class EventJournal;
} // namespace quorix::Application

namespace quorix::Panelkit {

// The panel's link to the application root: access level and privileges, the current unit, and page
// requests from the panel's own widgets. A root that goes away leaves it answering as without a root.
class PANELKIT_EXPORT GuiController : public QObject {
    Q_OBJECT

public:
    using AccessLevel = Application::RightsManager::AccessLevel;
    using Privilege = Application::RightsManager::Privilege;

    static constexpr quint32 SearchTimeoutMs = 2000;

    GuiController(Application::Application* app, QObject* parent = nullptr);
    ~GuiController() override;

    // Connects to the root and searches at once. reset forgets the remembered state, otherwise it is
    // restored from the settings group "Panelkit".
    bool init(bool reset);
    // Saves the remembered state and lets go of the root's signals.
    bool done();

    Application::Application* application() const { return m_app; }
    Application::DeviceInterface* deviceInterface() const;
    Application::ApplicationInterface* applicationInterface() const;
    Application::RightsManager* rightsManager() const;

    bool can(Privilege privilege) const;

    // The alarms of every listed unit, recorded in the journal beside the settings file while running.
    Application::AlarmCenter* alarmCenter() const { return m_alarms.get(); }
    // Open while running when the settings file has a folder; may be read-only (a newer program's file).
    Application::EventJournal* journal() const { return m_journal.get(); }
    // SERVICE or DEVELOPER in the service modes, else the user's level; INVALID_LEVEL without a root.
    AccessLevel currentAccessLevel() const;

    QSharedPointer<Application::Device> currentDevice() const { return m_currentDevice; }
    // Makes the unit with this id current (a null id or an unknown one clears it).
    void setCurrentDevice(unsigned id);
    // The unit before (step -1) or after (step 1) the current one in the device list, cyclic.
    void selectAdjacentDevice(int step);
    void searchNow();
    // Asks the panel to show a page.
    void requestPage(int page);

Q_SIGNALS:
    void accessLevelChanged();
    void currentDeviceChanged();
    void pageRequested(int page);

private:
    void onDevicesChanged();
    void makeCurrent(const QSharedPointer<Application::Device>& device);
    void rememberCurrentDevice();
    void openJournal();

    QPointer<Application::Application> m_app;
    QPointer<Application::DeviceManager> m_deviceManager;
    QSharedPointer<Application::Device> m_currentDevice;
    // MAC address of the unit the panel sits at, kept across starts.
    QString m_rememberedMac;
    bool m_running = false;
    const std::unique_ptr<Application::EventJournal> m_journal;
    const std::unique_ptr<Application::AlarmCenter> m_alarms;
};

} // namespace quorix::Panelkit

#endif
