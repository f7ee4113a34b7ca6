#include "configlet/jobs/JobControl.h"

#include "configlet/ssh/SshClient.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QMutexLocker>

namespace quorix::Configlet {

JobControl::JobControl(log4cxx::LoggerPtr logger)
    : m_logger(std::move(logger)) {}

void JobControl::abort() {
    QMutexLocker locker(&m_mutex);
    if (m_ended)
        return;
    if (!m_abortable) {
        log4cxx::Log4CxxPrintWrapper::print(
            m_logger, log4cxx::Level::getInfo(),
            "abort requested while the unit is busy - the job runs to its end");
        return;
    }
    m_abortTookEffect.storeRelease(1);
    if (m_client)
        m_client->abort();
}

void JobControl::setLogger(const log4cxx::LoggerPtr& logger) {
    QMutexLocker locker(&m_mutex);
    m_logger = logger;
}

void JobControl::setAbortable(bool abortable) {
    QMutexLocker locker(&m_mutex);
    m_abortable = abortable;
}

void JobControl::setClient(SshClient* client) {
    QMutexLocker locker(&m_mutex);
    m_client = client;
}

void JobControl::end() {
    QMutexLocker locker(&m_mutex);
    m_ended = true;
    m_client = nullptr;
}

} // namespace quorix::Configlet
