#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CCOMPENSATORYWEIGHTSTAT_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CCOMPENSATORYWEIGHTSTAT_H

#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "auto_balancing/CompensatoryWeightStat.h"

#include <QObject>
#include <QString>

namespace common_messages::balancing {

// The compensating weight of a plane; -1 where unknown. A view into a statistics record, or of a part of its
// own.
class APPLICATION_EXPORT CCompensatoryWeightStat
    : public QObject,
      public qx::RecordHolder<auto_balancing::CompensatoryWeightStat> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CCompensatoryWeightStat(QObject* parent = nullptr);
    // Shows part, which the caller keeps alive for the view's life.
    explicit CCompensatoryWeightStat(Record* part, QObject* parent = nullptr);
    CCompensatoryWeightStat(const CCompensatoryWeightStat& other);
    CCompensatoryWeightStat& operator=(const CCompensatoryWeightStat& other);

    qint32 getCentralAngle() const { return m_impl->getCentralAngle(); }
    void setCentralAngle(qint32 value) { m_impl->setCentralAngle(value); }
    qint32 getNormedAbsoluteValue() const { return m_impl->getNormedAbsoluteValue(); }
    void setNormedAbsoluteValue(qint32 value) { m_impl->setNormedAbsoluteValue(value); }

    static constexpr qint32 INVALID_VALUE = -1;

    void setData(qint32 centralAngle, qint32 normedAbsoluteValue) {
        setCentralAngle(centralAngle);
        setNormedAbsoluteValue(normedAbsoluteValue);
    }
    // Both values at least 0.
    bool hasValidData() const { return getCentralAngle() >= 0 && getNormedAbsoluteValue() >= 0; }
};

} // namespace common_messages::balancing

#endif
