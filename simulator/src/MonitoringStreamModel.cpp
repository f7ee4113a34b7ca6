/*
 * Sends monitoring sample messages to clients at a fixed pace while the model's status has
 * supervision or setup running. A `QTimer` tick compares elapsed time with the number of messages
 * already paced, and catches up on at most `MAX_CATCH_UP` messages. Any older backlog is skipped
 * by advancing sequence numbers and model samples. Each message takes a block from the model,
 * encodes it as a data or setup-data message, sends it to the configured sessions and stores it in
 * a short history. The failure injector can step the sequence back, drop, oversize or repeat every
 * `FAULT_PERIOD`-th supervision message.
 */
#include "unitsim/MonitoringStreamModel.h"

#include "unitsim/ByteArrayConversion.h"
#include "unitsim/ClientSession.h"
#include "unitsim/FailureInjector.h"
#include "unitsim/MonitoringModel.h"
#include "unitsim/UnitChannel.h"

#include "communication/DataMonitoring/DataMessage.h"
#include "communication/DataMonitoring/SetupDataMessage.h"

#include <algorithm>

namespace quorix::Simulator {

namespace {

template <class Message>
QByteArray encodedBlock(quint32 sequenceNumber, const MonitoringSampleBlock& block) {
    Message message;
    message.setupCommonHeader(1, communication::INDICATION, 0, 0);
    auto& record = message.getData();
    record.setSequenceNumber(sequenceNumber);
    record.setSampleCount(block.count);
    record.setSamplesPerMessage(MonitoringStreamModel::SAMPLES_PER_MESSAGE);
    block.copyTo(*record.getOutData());
    return toByteArray(message.encode());
}

} // namespace

MonitoringStreamModel::MonitoringStreamModel(MonitoringModel& model, const FailureInjector& failures,
                                             int intervalMs, UnitChannel& channel, QObject* parent,
                                             quint32 sequenceStep)
    : QObject(parent)
    , m_model(model)
    , m_failures(failures)
    , m_channel(channel)
    , m_intervalMs(std::max(intervalMs, 0))
    , m_sequenceStep(sequenceStep) {
    m_timer.setInterval(m_intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &MonitoringStreamModel::onTick);
    connect(&m_model, &MonitoringModel::statusChanged, this, &MonitoringStreamModel::followStatus);
}

void MonitoringStreamModel::start() {
    m_running = true;
    // Needed so streaming begins at once if the model is already in a streaming status, since no
    // `statusChanged` signal would arrive for it.
    followStatus();
}

void MonitoringStreamModel::stop() {
    m_running = false;
    // Resetting to `None` makes the next `followStatus` treat the current status as a change and
    // restart pacing.
    m_stream = Stream::None;
    m_timer.stop();
}

MonitoringStreamModel::Stream MonitoringStreamModel::activeStream() const {
    if (!m_running)
        return Stream::None;
    const common_types::monitoring::MonitoringStatus status = m_model.status();
    // Supervision wins when both supervision and setup are started.
    if (status.isSupervisionForAnyModuleStarted())
        return Stream::Supervision;
    if (status.isSetupStarted())
        return Stream::Setup;
    return Stream::None;
}

void MonitoringStreamModel::followStatus() {
    const Stream stream = activeStream();
    if (stream == m_stream)
        return;
    m_stream = stream;
    if (m_stream == Stream::None || m_intervalMs == 0) {
        m_timer.stop();
        return;
    }
    // Pacing restarts from zero on each stream change. Sequence numbers are kept for each stream
    // and are not reset.
    m_clock.start();
    m_pacedMessages = 0;
    m_timer.start();
}

void MonitoringStreamModel::onTick() {
    // Messages due are the whole intervals elapsed minus those already paced. For example, with a
    // 10 ms interval, 95 ms elapsed and 6 paced, 3 are due.
    qint64 due = m_clock.elapsed() / m_intervalMs - m_pacedMessages;
    if (due <= 0)
        return;
    // The backlog past the limit is skipped, not sent. For example, with `MAX_CATCH_UP` 5 and 12
    // due, 7 are skipped and 5 are sent. Sequence numbers and signal time still advance as if all
    // 12 were sent.
    if (due > MAX_CATCH_UP) {
        skipMessages(int(due - MAX_CATCH_UP));
        m_pacedMessages += due - MAX_CATCH_UP;
        due = MAX_CATCH_UP;
    }
    m_pacedMessages += due;
    emitMessages(int(due));
}

void MonitoringStreamModel::skipMessages(int n) {
    sequenceOf(m_stream) += quint32(n) * stepOf(m_stream);
    m_model.skipSamples(qint64(n) * SAMPLES_PER_MESSAGE);
}

void MonitoringStreamModel::injectGap(quint32 n) {
    // Unlike `skipMessages`, this adds `n` directly without the step and skips no samples, so
    // receivers see a gap in numbering only.
    sequenceOf(m_stream) += n;
}

int MonitoringStreamModel::emitMessages(int n) {
    if (m_stream == Stream::None)
        return 0;
    for (int i = 0; i < n; ++i)
        sendMessage();
    // Returns the count requested, with negative values as 0, even though a negative `n` sends
    // nothing.
    return std::max(n, 0);
}

void MonitoringStreamModel::sendMessage() {
    const bool supervision = m_stream == Stream::Supervision;
    const FailureMode mode = m_failures.mode();
    // Only supervision messages are counted, so every `FAULT_PERIOD`-th one is faulty. Setup
    // messages never are.
    const bool faultDue = supervision && ++m_dataMessages % FAULT_PERIOD == 0;
    quint32& sequence = sequenceOf(m_stream);
    if (faultDue && mode == FailureMode::DataStepBack)
        sequence -= STEP_BACK;
    const quint32 sequenceNumber = sequence;
    sequence += stepOf(m_stream);
    // The block is produced before a dropped message returns, so its samples and sequence number
    // are used up and receivers see a real gap.
    m_model.produceBlock(SAMPLES_PER_MESSAGE, &m_block);
    if (faultDue && mode == FailureMode::DataGap)
        return;
    QByteArray message =
        supervision ? encodedBlock<communication::DataMonitoring::DataMessage>(sequenceNumber, m_block)
                    : encodedBlock<communication::DataMonitoring::SetupDataMessage>(sequenceNumber, m_block);
    if (supervision && mode == FailureMode::DataOversize) {
        // the sample count follows the 4-byte sequence number; the codec refuses to write it
        const int offset = int(communication::MessageHeader::SIZE) + 4;
        message[offset] = char(OVERSIZE_COUNT >> 8);
        message[offset + 1] = char(OVERSIZE_COUNT & 0xFF);
    }
    // Keeps only the last `KEPT_MESSAGES` messages. Dropped messages are not recorded, repeated
    // ones are recorded once, and oversize ones are recorded with their real block.
    if (m_sent.size() == KEPT_MESSAGES)
        m_sent.pop_front();
    m_sent.push_back(
        {quint16(supervision ? communication::MONITORING_DATA : communication::MONITORING_SETUP_DATA),
         sequenceNumber, m_block});
    sendToConfiguredClients(message);
    if (faultDue && mode == FailureMode::DataRepeat)
        sendToConfiguredClients(message);
}

void MonitoringStreamModel::sendToConfiguredClients(const QByteArray& message) {
    for (ClientSession* session : m_channel.sessions()) {
        // Sessions not yet configured get nothing. The others receive the message at their
        // supervision port.
        if (session->isConfigured())
            m_channel.sendEncodedDatagram(message, session->peerAddress(), session->supervisionPort());
    }
}

// Returns an empty list for an out-of-range module. Otherwise each stored message gives one entry
// of AE and crash pairs for its first `count` samples.
QList<MonitoringStreamModel::SentSamples> MonitoringStreamModel::sentSamples(int module) const {
    QList<SentSamples> result;
    if (module < 0 || module >= MonitoringSignalGenerator::MODULE_COUNT)
        return result;
    for (const SentBlock& sent : m_sent) {
        SentSamples samples;
        samples.subType = sent.subType;
        samples.sequenceNumber = sent.sequenceNumber;
        const auto& ae = sent.block.samples[size_t(MonitoringSampleBlock::AE_1 + module)];
        const auto& crash = sent.block.samples[size_t(MonitoringSampleBlock::CRASH_1 + module)];
        for (uint16_t i = 0; i < sent.block.count; ++i)
            samples.samples.append({ae[i], crash[i]});
        result.append(samples);
    }
    return result;
}

} // namespace quorix::Simulator
