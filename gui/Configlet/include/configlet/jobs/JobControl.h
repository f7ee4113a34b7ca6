#ifndef CONFIGLET_JOBS_JOBCONTROL_H
#define CONFIGLET_JOBS_JOBCONTROL_H

#include "configlet/configlet_export.h"

#include <log4cxx/logger.h>

#include <QAtomicInt>
#include <QMutex>

namespace quorix::Configlet {

class SshClient;

// The abort switch of one job run, shared between the job and whoever may stop it from another thread.
// It outlives the job (hold it in a QSharedPointer), so an abort that comes after the job has ended and
// deleted itself does nothing.
class CONFIGLET_EXPORT JobControl {
public:
    explicit JobControl(log4cxx::LoggerPtr logger);

    // From any thread: takes effect while the job allows it (the transfer of the current client is cut
    // at once), else it is logged and ignored. Nothing once the job has ended.
    void abort();
    bool abortTookEffect() const { return m_abortTookEffect.loadAcquire() != 0; }

    // The job's side.
    void setLogger(const log4cxx::LoggerPtr& logger);
    void setAbortable(bool abortable);
    // The client abort() cuts; set before the previous one is deleted.
    void setClient(SshClient* client);
    void end();

private:
    QMutex m_mutex;
    log4cxx::LoggerPtr m_logger;
    SshClient* m_client = nullptr;
    bool m_abortable = true;
    bool m_ended = false;
    QAtomicInt m_abortTookEffect;
};

} // namespace quorix::Configlet

#endif
