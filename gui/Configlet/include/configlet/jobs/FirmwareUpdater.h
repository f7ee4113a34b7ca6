#ifndef CONFIGLET_JOBS_FIRMWAREUPDATER_H
#define CONFIGLET_JOBS_FIRMWAREUPDATER_H

#include "configlet/configlet_export.h"
#include "configlet/jobs/RemoteTaskRunner.h"

#include <QString>

namespace quorix::Configlet {

// Uploads a firmware bundle (a .tar.gz file) to a unit and has its maintenance program install it, then
// restarts the maintenance program. A RemoteTaskRunner job: see the contract there.
class CONFIGLET_EXPORT FirmwareUpdater : public RemoteTaskRunner {
    Q_OBJECT

public:
    enum State {
        STATE_UNINITIALIZED = 0,
        STATE_INITIALIZED = 1,
        STATE_CONNECTING = 2,
        STATE_PREPARING_UPDATE = 3,
        STATE_UPLOADING = 4,
        STATE_INSTALLING = 5,
        STATE_RESTARTING_CONFIGURATOR = 6,
        STATE_UPDATE_FINISHED = 7,
        STATE_CLEANING_UP = 8
    };
    Q_ENUM(State)

    explicit FirmwareUpdater(QObject* parent = nullptr);

    State state() const { return m_state; }

public Q_SLOTS:
    // The entry slot: runs the whole job on the calling thread.
    void runUpdate(const QString& ipAddress, const QString& filename);

Q_SIGNALS:
    void stateChanged(quorix::Configlet::FirmwareUpdater::State state);

protected:
    void setStateValue(int state) override;

private:
    bool update(const QString& ipAddress, const QString& path);
    void setState(State state);

    State m_state = STATE_UNINITIALIZED;
};

} // namespace quorix::Configlet

#endif
