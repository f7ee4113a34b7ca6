/*
 * Constructs and assigns the automatic-balancing wrapper, choosing per path whether the record is
 * copied with copyRecord, copied by RecordHolder's own rules, or taken as a pointer through
 * setImpl().
 */
#include "QX5200Protocol/messages/Balancing/CAutomaticBalancingParameters.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CAutomaticBalancingParameters::CAutomaticBalancingParameters(QObject* parent)
    : QObject(parent) {}

CAutomaticBalancingParameters::CAutomaticBalancingParameters(const Record& record, QObject* parent)
    : QObject(parent)
    , RecordHolder(&record, qx::copyRecord) {}

CAutomaticBalancingParameters::CAutomaticBalancingParameters(const CAutomaticBalancingParameters& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

CAutomaticBalancingParameters&
CAutomaticBalancingParameters::operator=(const CAutomaticBalancingParameters& other) {
    // QObject is not copyable, so assignment changes only the record and keeps the parent and
    // object name.
    RecordHolder::operator=(other);
    return *this;
}

CAutomaticBalancingParameters& CAutomaticBalancingParameters::operator=(Record* record) {
    setImpl(record);
    return *this;
}

} // namespace common_messages::balancing
