/*
 * Implements the single-plane minimization strategy wrapper. Copying takes the parent from
 * copyParent and the record through the holder, and assignment replaces only the record. The
 * logger is built once on first use. The two macros define maxBalancingTime, with the same third
 * argument 10 as the header, and the minimization-plane block shared with
 * CSinglePlaneMinimizationParameters.
 */
#include "QX5200Protocol/messages/Balancing/CSinglePlaneMinimization.h"

#include "QX5200Protocol/messages/Balancing/StrategyBlockDefinitions.h"

#include "QX5200Protocol/messages/common/ReflectMacros.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CSinglePlaneMinimization::CSinglePlaneMinimization(QObject* parent)
    : Reflectable(parent) {}

CSinglePlaneMinimization::CSinglePlaneMinimization(const CSinglePlaneMinimization& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

CSinglePlaneMinimization& CSinglePlaneMinimization::operator=(const CSinglePlaneMinimization& other) {
    RecordHolder::operator=(other);
    return *this;
}

const log4cxx::LoggerPtr& CSinglePlaneMinimization::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.QX5200Protocol.balancing.CSinglePlaneMinimization");
    return logger;
}

QX_DEFINE_STEP_INT_PROP(CSinglePlaneMinimization, maxBalancingTime, MaxBalancingTime, 10)

QX_DEFINE_MINIMIZATION_PLANE_BLOCK(CSinglePlaneMinimization)

} // namespace common_messages::balancing
