#include "QX5200Protocol/messages/Balancing/CTwoPlaneMinimization.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CTwoPlaneMinimization::CTwoPlaneMinimization(QObject* parent)
    : Reflectable(parent) {}

CTwoPlaneMinimization::CTwoPlaneMinimization(const CTwoPlaneMinimization& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

CTwoPlaneMinimization& CTwoPlaneMinimization::operator=(const CTwoPlaneMinimization& other) {
    RecordHolder::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
