#ifndef CONFIGLET_JOBS_DEVICECONFIGURATORUPDATER_H
#define CONFIGLET_JOBS_DEVICECONFIGURATORUPDATER_H

#include "configlet/configlet_export.h"
#include "configlet/jobs/SshJob.h"

#include <QSharedPointer>
#include <QString>

namespace quorix::Configlet {

class HostKeyStore;

// Replaces a unit's maintenance program with a local file: takes the running program out of the unit's
// automatic start, uploads the file over the old one and puts it back. An SshJob: see the job contract
// there. abort() takes effect before connecting and during the check whether the program runs; from
// "-t off" on (or from the upload on, when the program was not running) the job runs to its end.
//
// A failed upload after "-t off" would leave the unit without its maintenance program after the next
// restart: when nothing was written, the job runs "-t on" again; when the file was written in part, it
// logs an error asking to upload the program again. The reported error is the upload's.
class CONFIGLET_EXPORT DeviceConfiguratorUpdater : public SshJob {
    Q_OBJECT

public:
    enum State {
        STATE_UNINITIALIZED = 0,
        STATE_INITIALIZED = 1,
        STATE_CONNECTING = 2,
        STATE_PREPARING_UPDATE = 3,
        STATE_UPLOADING = 4,
        STATE_INSTALLING = 5,
        STATE_UPDATE_FINISHED = 6,
        STATE_CLEANING_UP = 7
    };
    Q_ENUM(State)

    explicit DeviceConfiguratorUpdater(QObject* parent = nullptr);

    State state() const { return m_state; }
    // The store the unit's host key is pinned in, under "ip:" and its address; by default the shared one.
    void setHostKeyStore(const QSharedPointer<HostKeyStore>& store);

public Q_SLOTS:
    // The entry slot: runs the whole job on the calling thread.
    void runUpdate(const QString& ipAddress, const QString& filename);

Q_SIGNALS:
    void stateChanged(quorix::Configlet::DeviceConfiguratorUpdater::State state);
    void uploadProgressed(int bytesWritten, int totalBytesWritten, int totalSize);

protected:
    void onTransferProgressed(int bytesWritten, int totalBytesWritten, int totalSize) override;
    void setStateValue(int state) override;

private:
    bool update(const QString& ipAddress, const QString& filename);
    bool runUpdateActionRemoveDeviceConfiguratorFromAutoStart();
    bool runUpdateActionUploadDeviceConfigurator(const QString& ipAddress, const QString& filename,
                                                 bool deactivated);
    bool runUpdateActionAddDeviceConfiguratorToAutoStart();
    void setState(State state);

    State m_state = STATE_UNINITIALIZED;
    bool m_uploadWritten = false;
    QSharedPointer<HostKeyStore> m_hostKeyStore;
};

} // namespace quorix::Configlet

#endif
