#ifndef UNITSIM_MONITORINGSTREAMMODEL_H
#define UNITSIM_MONITORINGSTREAMMODEL_H

#include "unitsim/MonitoringSignalGenerator.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTimer>

#include <array>
#include <deque>

namespace quorix::Simulator {

class FailureInjector;
class MonitoringModel;
class UnitChannel;

// The monitoring streams: supervision data (0x0886) while the state is supervision and a module is
// started, setup data (0x0887) while setup is started. Each message carries 32 samples per channel and
// goes unframed to every configured client's supervision port. One message is due every interval of
// elapsed time; after a stall at most MAX_CATCH_UP go out at once and the rest are skipped with their
// sequence numbers. Each stream counts its own sequence numbers. Interval 0 sends only on emitMessages().
class MonitoringStreamModel : public QObject {
    Q_OBJECT
public:
    enum class Stream { None, Supervision, Setup };

    static constexpr int MAX_CATCH_UP = 32;
    static constexpr uint16_t SAMPLES_PER_MESSAGE = common_types::monitoring::MONITORING_SAMPLE_CAPACITY;
    // The sent messages kept for sentSamples(); older ones are dropped.
    static constexpr int KEPT_MESSAGES = 1000;
    // The data failure modes act on every FAULT_PERIOD-th supervision data message.
    static constexpr int FAULT_PERIOD = 100;
    static constexpr uint32_t STEP_BACK = 5;
    static constexpr uint16_t OVERSIZE_COUNT = 40;

    // A sent message: its sequence number and the (AE, crash) samples of one module.
    struct SentSamples {
        quint16 subType = 0;
        quint32 sequenceNumber = 0;
        QList<QPair<quint16, quint16>> samples;
    };

    // sequenceStep: how far the supervision stream's sequence number advances per message.
    MonitoringStreamModel(MonitoringModel& model, const FailureInjector& failures, int intervalMs,
                          UnitChannel& channel, QObject* parent = nullptr, quint32 sequenceStep = 1);

    // The streams run between start() and stop(), following the model's status.
    void start();
    void stop();
    int intervalMs() const { return m_intervalMs; }
    Stream stream() const { return m_stream; }
    // The next sequence number of the active stream (supervision while none is) jumps by n + 1.
    void injectGap(quint32 n);
    // Sends n messages of the active stream now; the number sent (0 without an active stream).
    int emitMessages(int n);
    QList<SentSamples> sentSamples(int module) const;
    void clearSentSamples() { m_sent.clear(); }

private Q_SLOTS:
    void onTick();
    void followStatus();

private:
    struct SentBlock {
        quint16 subType;
        quint32 sequenceNumber;
        MonitoringSampleBlock block;
    };

    Stream activeStream() const;
    quint32& sequenceOf(Stream stream) { return m_sequence[stream == Stream::Setup ? 1 : 0]; }
    quint32 stepOf(Stream stream) const { return stream == Stream::Supervision ? m_sequenceStep : 1; }
    void skipMessages(int n);
    void sendMessage();
    QByteArray encodeBlock(quint32 sequenceNumber) const;
    void sendToConfiguredClients(const QByteArray& message);

    MonitoringModel& m_model;
    const FailureInjector& m_failures;
    UnitChannel& m_channel;
    int m_intervalMs;
    quint32 m_sequenceStep;
    bool m_running = false;
    Stream m_stream = Stream::None;
    QTimer m_timer;
    QElapsedTimer m_clock;
    // Messages sent or skipped on the clock since the stream started.
    qint64 m_pacedMessages = 0;
    // Supervision, setup.
    std::array<quint32, 2> m_sequence = {0, 0};
    qint64 m_dataMessages = 0;
    MonitoringSampleBlock m_block;
    std::deque<SentBlock> m_sent;
};

} // namespace quorix::Simulator

#endif
