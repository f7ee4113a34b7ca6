/*
 * Constructors and assignment for the run-course wrapper; the part-taking constructor adopts
 * instead of copying, and copies get their parent from copyParent.
 */
#include "QX5200Protocol/messages/Balancing/CInProcessStat.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CInProcessStat::CInProcessStat(QObject* parent)
    : QObject(parent) {}

CInProcessStat::CInProcessStat(Record* part, QObject* parent)
    : QObject(parent)
    , RecordHolder(part, qx::adoptRecord) {}

CInProcessStat::CInProcessStat(const CInProcessStat& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

// Keeps the QObject parent; assigns the record part only.
CInProcessStat& CInProcessStat::operator=(const CInProcessStat& other) {
    RecordHolder::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
