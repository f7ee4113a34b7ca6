#ifndef QX5200PROTOCOL_BALANCINGVALUESRECEIVER_H
#define QX5200PROTOCOL_BALANCINGVALUESRECEIVER_H

#include "application/application_export.h"

#include "QX5200Protocol/messages/Balancing/CRotationSpeed.h"
#include "QX5200Protocol/messages/Balancing/CStatus.h"
#include "QX5200Protocol/messages/Balancing/CUnbalance.h"
#include "QX5200Protocol/messages/Balancing/CXYValues.h"

namespace quorix::QX5200Protocol {

// Takes the measured values that come with nearly every datagram straight from the balancing protocol,
// before its signals go out: a call costs a fraction of a signal's delivery.
class APPLICATION_EXPORT BalancingValuesReceiver {
public:
    virtual ~BalancingValuesReceiver();

    virtual void receiveRotationSpeed(const common_messages::balancing::CRotationSpeed& value) = 0;
    virtual void receiveXYValues(const common_messages::balancing::CXYValues& value) = 0;
    virtual void receiveStatus(const common_messages::balancing::CStatus& value) = 0;
    virtual void receiveUnbalance(const common_messages::balancing::CUnbalance& value) = 0;
};

} // namespace quorix::QX5200Protocol

#endif
