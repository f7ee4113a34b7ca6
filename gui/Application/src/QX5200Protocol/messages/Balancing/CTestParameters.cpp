#include "QX5200Protocol/messages/Balancing/CTestParameters.h"

namespace common_messages::balancing {

CTestParameters::CTestParameters(QObject* parent)
    : QObject(parent) {}

CTestParameters::CTestParameters(const Record& record, QObject* parent)
    : QObject(parent)
    , RecordHolder(&record, qx::copyRecord) {}

CTestParameters::CTestParameters(const CTestParameters& other)
    : QObject(other.parent())
    , RecordHolder(other) {}

CTestParameters& CTestParameters::operator=(const CTestParameters& other) {
    RecordHolder::operator=(other);
    return *this;
}

CTestParameters& CTestParameters::operator=(Record* record) {
    setImpl(record);
    return *this;
}

} // namespace common_messages::balancing
