#include "utils/TickParentThread.h"

#include <QDeadlineTimer>
#include <QMetaMethod>

namespace quorix::DeviceConfigurator::utils {

TickParentThread::TickParentThread(QObject* receiver, unsigned long intervalMs, const char* slot)
    : m_intervalMs(intervalMs) {
    if (intervalMs == 0 || receiver == nullptr || slot == nullptr)
        return;
    const QMetaObject* metaObject = receiver->metaObject();
    const int index = metaObject->indexOfSlot(QMetaObject::normalizedSignature(slot).constData());
    if (index < 0)
        return;
    // Blocking: the slot runs on the receiver's thread and its answer is there before this thread sleeps.
    const bool ticks = bool(connect(this, QMetaMethod::fromSignal(&TickParentThread::ticked), receiver,
                                    metaObject->method(index), Qt::BlockingQueuedConnection));
    m_valid = ticks && connect(this, &QThread::finished, this, &QObject::deleteLater);
}

TickParentThread::~TickParentThread() = default;

void TickParentThread::stop() {
    const QMutexLocker lock(&m_mutex);
    m_stopRequested = true;
    m_wake.wakeAll();
}

void TickParentThread::run() {
    if (!m_valid)
        return;
    for (;;) {
        bool goOn = false;
        Q_EMIT ticked(goOn);
        QMutexLocker lock(&m_mutex);
        if (!goOn || m_stopRequested)
            return;
        const QDeadlineTimer deadline{qint64(m_intervalMs)};
        while (!m_stopRequested && m_wake.wait(&m_mutex, deadline)) {
        }
        if (m_stopRequested)
            return;
    }
}

} // namespace quorix::DeviceConfigurator::utils
