/*
 * Runs a loop on its own thread that calls a receiver's slot, found by name, and waits for its
 * bool answer. It then sleeps for the interval, or until stop() wakes it. The constructor resolves
 * the slot and connects the signal as a blocking queued call. A mutex-guarded stop flag is checked
 * after each answer and by the timed wait.
 */
#include "utils/TickParentThread.h"

#include <QMetaMethod>

#include <chrono>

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
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopRequested = true;
    }
    m_wake.notify_all();
}

void TickParentThread::run() {
    if (!m_valid)
        return;
    for (;;) {
        // goOn starts false, so a slot that never sets it ends the loop after a single tick.
        bool goOn = false;
        Q_EMIT ticked(goOn);
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!goOn || m_stopRequested)
            return;
        if (m_wake.wait_for(lock, std::chrono::milliseconds(m_intervalMs),
                            [this] { return m_stopRequested; }))
            return;
    }
}

} // namespace quorix::DeviceConfigurator::utils
