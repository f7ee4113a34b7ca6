#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CINPROCESSSTAT_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CINPROCESSSTAT_H

#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "application/application_export.h"

#include "auto_balancing/InProcessStat.h"

#include <QObject>
#include <QString>

namespace common_messages::balancing {

// The course of a balancing run; all ones (-1) where unknown. A view into a statistics record, or of a part
// of its own.
class APPLICATION_EXPORT CInProcessStat : public QObject,
                                          public qx::RecordHolder<auto_balancing::InProcessStat> {
    Q_OBJECT

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;
    using RecordHolder::setImpl;

    explicit CInProcessStat(QObject* parent = nullptr);
    // Shows part, which the caller keeps alive for the view's life.
    explicit CInProcessStat(Record* part, QObject* parent = nullptr);
    CInProcessStat(const CInProcessStat& other);
    CInProcessStat& operator=(const CInProcessStat& other);

    quint32 getBalancingTime() const { return m_impl->getBalancingTime(); }
    void setBalancingTime(quint32 value) { m_impl->setBalancingTime(value); }
    qint32 getNumberOfCalculations() const { return m_impl->getNumberOfCalculations(); }
    void setNumberOfCalculations(qint32 value) { m_impl->setNumberOfCalculations(value); }
    qint32 getNumberOfPlaneChanges() const { return m_impl->getNumberOfPlaneChanges(); }
    void setNumberOfPlaneChanges(qint32 value) { m_impl->setNumberOfPlaneChanges(value); }
    qint32 getNumberOfBalancingPulses() const { return m_impl->getNumberOfBalancingPulses(); }
    void setNumberOfBalancingPulses(qint32 value) { m_impl->setNumberOfBalancingPulses(value); }
};

} // namespace common_messages::balancing

#endif
