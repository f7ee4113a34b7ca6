#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CDIAGNOSISVALUES_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CDIAGNOSISVALUES_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "common_types/balancing/DiagnosisValues.h"

#include <QObject>

namespace common_messages::balancing {

// Diagnosis samples of the sender signal per channel. No equality.
class APPLICATION_EXPORT CDiagnosisValues
    : public QObject,
      public quorix::QX5200Protocol::CProtocolMessage,
      public qx::RecordHolder<common_types::balancing::DiagnosisValues> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    explicit CDiagnosisValues(QObject* parent = nullptr);
    // Shows record, which the caller keeps alive for the wrapper's life; copies own their record.
    explicit CDiagnosisValues(Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CDiagnosisValues(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    CDiagnosisValues(const CDiagnosisValues& other);
    CDiagnosisValues& operator=(const CDiagnosisValues& other);

    // The record's acceptance: refused when the list is full or the samples would exceed the byte limit.
    bool insertChannelData(const common_types::balancing::TChannelData& channel) {
        return m_impl->insertChannelData(channel);
    }
    int getNumberOfData() const { return int(m_impl->getChannelData().size()); }
    quint16 getMaxNumberOfBytes() const { return m_impl->getMaxNumberOfBytes(); }
    const std::vector<common_types::balancing::TChannelData>* getChannelData() const {
        return &m_impl->getChannelData();
    }

    void log() const { m_impl->log(); }
};

} // namespace common_messages::balancing

#endif
