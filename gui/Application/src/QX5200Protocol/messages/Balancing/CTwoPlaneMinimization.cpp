#include "QX5200Protocol/messages/Balancing/CTwoPlaneMinimization.h"

namespace common_messages::balancing {

CTwoPlaneMinimization::CTwoPlaneMinimization(QObject* parent)
    : Reflectable(parent) {}

CTwoPlaneMinimization::CTwoPlaneMinimization(const CTwoPlaneMinimization& other)
    : Reflectable(other.parent())
    , RecordHolder(other) {}

CTwoPlaneMinimization& CTwoPlaneMinimization::operator=(const CTwoPlaneMinimization& other) {
    RecordHolder::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
