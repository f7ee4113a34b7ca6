/*
 * Defines the two-plane deterministic strategy wrapper. Copies take the record from RecordHolder
 * and a parent from copyParent, and assignment replaces only the record. The class logger is
 * defined here. The deterministic block's members are defined for the plane-1 rotation direction
 * and the two-plane minimization child.
 */
#include "QX5200Protocol/messages/Balancing/CTwoPlaneDeterministic.h"

#include "QX5200Protocol/messages/Balancing/StrategyBlockDefinitions.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CTwoPlaneDeterministic::CTwoPlaneDeterministic(QObject* parent)
    : Reflectable(parent) {}

CTwoPlaneDeterministic::CTwoPlaneDeterministic(const CTwoPlaneDeterministic& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

CTwoPlaneDeterministic& CTwoPlaneDeterministic::operator=(const CTwoPlaneDeterministic& other) {
    RecordHolder::operator=(other);
    return *this;
}

// The function-local static is built once, on the first call, and the same logger is returned
// afterwards. The deterministic block macro requires the class to provide this function.
const log4cxx::LoggerPtr& CTwoPlaneDeterministic::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.QX5200Protocol.balancing.CTwoPlaneDeterministic");
    return logger;
}

QX_DEFINE_DETERMINISTIC_BLOCK(CTwoPlaneDeterministic, rotationDirectionPlane1, RotationDirectionPlane1,
                              common_messages::balancing::CTwoPlaneMinimizationParameters)

} // namespace common_messages::balancing
