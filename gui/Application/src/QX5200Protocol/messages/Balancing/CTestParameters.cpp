/*
 * Builds CTestParameters wrappers. Copies and assignments go through RecordHolder, and the QObject
 * side is never copied, because QObject has no copy constructor.
 */
#include "QX5200Protocol/messages/Balancing/CTestParameters.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CTestParameters::CTestParameters(QObject* parent)
    : QObject(parent) {}

CTestParameters::CTestParameters(const Record& record, QObject* parent)
    : QObject(parent)
    , RecordHolder(&record, qx::copyRecord) {}

CTestParameters::CTestParameters(const CTestParameters& other)
    : QObject(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

// Only the record is assigned. This object's QObject parent and identity stay as they were.
CTestParameters& CTestParameters::operator=(const CTestParameters& other) {
    RecordHolder::operator=(other);
    return *this;
}

CTestParameters& CTestParameters::operator=(Record* record) {
    setImpl(record);
    return *this;
}

} // namespace common_messages::balancing
