#include "QX5200Protocol/messages/Balancing/CTwoPlaneMinimizationParameters.h"

namespace common_messages::balancing {

CTwoPlaneMinimizationParameters::CTwoPlaneMinimizationParameters(QObject* parent)
    : Reflectable(parent) {}

CTwoPlaneMinimizationParameters::CTwoPlaneMinimizationParameters(const CTwoPlaneMinimizationParameters& other)
    : Reflectable(other.parent())
    , RecordHolder(other) {}

CTwoPlaneMinimizationParameters&
CTwoPlaneMinimizationParameters::operator=(const CTwoPlaneMinimizationParameters& other) {
    RecordHolder::operator=(other);
    return *this;
}

} // namespace common_messages::balancing
