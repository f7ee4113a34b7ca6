#ifndef DEVICECONFIGURATOR_BACKUPRESTOREFORM_H
#define DEVICECONFIGURATOR_BACKUPRESTOREFORM_H

#include <configlet/DeviceConfigurator.h>

#include <log4cxx/logger.h>

#include <QPointer>
#include <QWidget>

#include <memory>

namespace Ui {
class BackupRestoreForm;
}

namespace quorix::DeviceConfigurator {

// Creates a backup of the configurator's current unit into a file, or restores one from a file, and
// follows the job through the configurator's signals in a status and a details line.
class BackupRestoreForm : public QWidget {
    Q_OBJECT

public:
    explicit BackupRestoreForm(QWidget* parent = nullptr);
    ~BackupRestoreForm() override;

    // Not owned; the jobs run through it.
    void setDeviceConfigurator(Configlet::DeviceConfigurator* configurator);

Q_SIGNALS:
    void backupRestoreFinished();
    void backupRestoreFailed();
    void backupRestoreCancelled();

private Q_SLOTS:
    void createBackup();
    void restoreBackup();
    void cancel();
    void backupStateChanged(quorix::Configlet::BackupCreator::State state);
    void restoreStateChanged(quorix::Configlet::BackupRestorer::State state);
    void onFileTransferProgress(int bytesTransfered, int totalBytesTransfered, int totalSize);
    void onCommandProgress(int step, int totalSteps, const QString& description);
    void onError(int error, const QString& errorString);
    void onFinish();
    void hostKeyChanged(const QString& identity, const QString& knownFingerprint,
                        const QString& offeredFingerprint);

private:
    // The lines for a job's state; an empty status leaves the lines as they are.
    void showState(int state, const QString& status);
    void clearLabels();
    QString currentDeviceIp() const;
    static const log4cxx::LoggerPtr& getLogger();

    std::unique_ptr<Ui::BackupRestoreForm> m_ui;
    QPointer<Configlet::DeviceConfigurator> m_configurator;
    bool m_restoring = false;
    // From this form's job starting until it ends.
    bool m_jobRunning = false;
    // The user was asked about a changed host key in this attempt: its errors need no further box.
    bool m_hostKeyAsked = false;
};

} // namespace quorix::DeviceConfigurator

#endif
