#ifndef CONFIGLET_JOBS_BACKUPCREATOR_H
#define CONFIGLET_JOBS_BACKUPCREATOR_H

#include "configlet/configlet_export.h"
#include "configlet/jobs/RemoteTaskRunner.h"

#include <QString>

namespace quorix::Configlet {

// Has a unit's maintenance program write a backup and downloads it. A RemoteTaskRunner job: see the
// contract there.
class CONFIGLET_EXPORT BackupCreator : public RemoteTaskRunner {
    Q_OBJECT

public:
    enum State {
        STATE_UNINITIALIZED = 0,
        STATE_INITIALIZED = 1,
        STATE_CONNECTING = 2,
        STATE_CREATING = 3,
        STATE_DOWNLOADING = 4,
        STATE_FINISHED = 5,
        STATE_CLEANING_UP = 6
    };
    Q_ENUM(State)

    explicit BackupCreator(QObject* parent = nullptr);

    State state() const { return m_state; }

public Q_SLOTS:
    // The entry slot: runs the whole job on the calling thread.
    void createBackup(const QString& ipAddress, const QString& destinationPath);

Q_SIGNALS:
    void stateChanged(quorix::Configlet::BackupCreator::State state);

protected:
    void setStateValue(int state) override;

private:
    bool create(const QString& ipAddress, const QString& path);
    void setState(State state);

    State m_state = STATE_UNINITIALIZED;
};

} // namespace quorix::Configlet

#endif
