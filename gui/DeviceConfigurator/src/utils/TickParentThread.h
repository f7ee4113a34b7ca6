#ifndef DEVICECONFIGURATOR_UTILS_TICKPARENTTHREAD_H
#define DEVICECONFIGURATOR_UTILS_TICKPARENTTHREAD_H

#include <QThread>

#include <condition_variable>
#include <mutex>

namespace quorix::DeviceConfigurator::utils {

// Ticks a receiver every interval: each tick is a blocking call into the receiver's thread, whose slot
// answers through goOn whether to tick again. The first tick comes at once. The thread deletes itself
// once it has ended. It has no parent object; whoever starts it must stop and wait for it before the
// receiver goes.
class TickParentThread : public QThread {
    Q_OBJECT

public:
    // slot: the receiver's slot with the signature "name(bool&)".
    TickParentThread(QObject* receiver, unsigned long intervalMs, const char* slot);
    ~TickParentThread() override;

    // Whether the interval is not zero and the receiver has that slot.
    bool isValid() const { return m_valid; }
    // Ends the thread before its next tick, also when it is sleeping.
    void stop();

Q_SIGNALS:
    void ticked(bool& goOn);

protected:
    void run() override;

private:
    const unsigned long m_intervalMs;
    bool m_valid = false;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopRequested = false;
};

} // namespace quorix::DeviceConfigurator::utils

#endif
