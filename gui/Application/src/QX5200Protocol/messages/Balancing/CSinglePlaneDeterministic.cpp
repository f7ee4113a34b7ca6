/*
 * Implements the single-plane deterministic strategy wrapper. Construction and copying go through
 * the reflectable base and the record holder. Assignment replaces only the record. The logger is
 * created once, on first use, as a function-local static. The closing macro defines what the
 * header's QX_DETERMINISTIC_BLOCK declares for rotationDirection and the
 * CSinglePlaneMinimizationParameters child.
 */
#include "QX5200Protocol/messages/Balancing/CSinglePlaneDeterministic.h"

#include "QX5200Protocol/messages/Balancing/StrategyBlockDefinitions.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CSinglePlaneDeterministic::CSinglePlaneDeterministic(QObject* parent)
    : Reflectable(parent) {}

CSinglePlaneDeterministic::CSinglePlaneDeterministic(const CSinglePlaneDeterministic& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

CSinglePlaneDeterministic& CSinglePlaneDeterministic::operator=(const CSinglePlaneDeterministic& other) {
    RecordHolder::operator=(other);
    return *this;
}

// The logger name sets the log4cxx category under which this class's messages are filtered.
const log4cxx::LoggerPtr& CSinglePlaneDeterministic::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.QX5200Protocol.balancing.CSinglePlaneDeterministic");
    return logger;
}

QX_DEFINE_DETERMINISTIC_BLOCK(CSinglePlaneDeterministic, rotationDirection, RotationDirection,
                              common_messages::balancing::CSinglePlaneMinimizationParameters)

} // namespace common_messages::balancing
