#ifndef CONFIGLET_JOBS_BACKUPRESTORER_H
#define CONFIGLET_JOBS_BACKUPRESTORER_H

#include "configlet/configlet_export.h"
#include "configlet/jobs/RemoteTaskRunner.h"

#include <QString>

namespace quorix::Configlet {

// Uploads a backup file to a unit and has its maintenance program restore it. A RemoteTaskRunner job:
// see the contract there.
class CONFIGLET_EXPORT BackupRestorer : public RemoteTaskRunner {
    Q_OBJECT

public:
    enum State {
        STATE_UNINITIALIZED = 0,
        STATE_INITIALIZED = 1,
        STATE_CONNECTING = 2,
        STATE_UPLOADING = 3,
        STATE_RESTORING = 4,
        STATE_FINISHED = 5,
        STATE_CLEANING_UP = 6
    };
    Q_ENUM(State)

    explicit BackupRestorer(QObject* parent = nullptr);

    State state() const { return m_state; }

public Q_SLOTS:
    // The entry slot: runs the whole job on the calling thread.
    void restoreBackup(const QString& ipAddress, const QString& pathToBackup);

Q_SIGNALS:
    void stateChanged(quorix::Configlet::BackupRestorer::State state);

protected:
    void setStateValue(int state) override;

private:
    bool restore(const QString& ipAddress, const QString& path);
    void setState(State state);

    State m_state = STATE_UNINITIALIZED;
};

} // namespace quorix::Configlet

#endif
