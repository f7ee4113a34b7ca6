#include "QX5200Protocol/messages/Balancing/CTwoPlaneMinimizationParameters.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CTwoPlaneMinimizationParameters::CTwoPlaneMinimizationParameters(QObject* parent)
    : Reflectable(parent) {}

CTwoPlaneMinimizationParameters::CTwoPlaneMinimizationParameters(const CTwoPlaneMinimizationParameters& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

CTwoPlaneMinimizationParameters&
CTwoPlaneMinimizationParameters::operator=(const CTwoPlaneMinimizationParameters& other) {
    RecordHolder::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
