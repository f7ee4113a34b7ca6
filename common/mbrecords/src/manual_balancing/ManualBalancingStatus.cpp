/*
 * Defines the error check and trace logging of ManualBalancingStatus. hasErrors is true when
 * out-of-lock is active or either plane's test unbalance or weights are too light. Other flags,
 * such as measurement validity or target reached, do not count as errors. log writes a header,
 * then one "name: value" line per field, with each value printed as an int.
 */
#include "manual_balancing/ManualBalancingStatus.h"

#include <logtap/Log4CxxPrintWrapper.h>
#include <logtap/ScopedBlockIndentation.h>

namespace manual_balancing {

const log4cxx::LoggerPtr& ManualBalancingStatus::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.mbrecords.ManualBalancingStatus");
    return logger;
}

bool ManualBalancingStatus::hasErrors() const {
    return m_outOfLockActive || m_plane1TestUnbalanceTooLight || m_plane2TestUnbalanceTooLight ||
           m_plane1WeightsTooLight || m_plane2WeightsTooLight;
}

void ManualBalancingStatus::log() const {
    const log4cxx::LoggerPtr& logger = getLogger();
    // Returns before the table is built when trace is off, so hasErrors and the conversions cost
    // nothing then.
    if (!logger->isTraceEnabled())
        return;
    const log4cxx::LevelPtr& trace = log4cxx::Level::getTrace();
    log4cxx::Log4CxxPrintWrapper::print(logger, trace, "ManualBalancingStatus");
    // Scoped object, living until log returns.
    log4cxx::helpers::ScopedBlockIndentation indentation;
    const struct {
        const char* name;
        // A single int type lets flags, the active plane and the target speed share one %d format.
        int value;
    } lines[] = {
        {"hasErrors()", hasErrors()},
        {"m_unbalanceMeasurementValid", m_unbalanceMeasurementValid},
        {"m_outOfLockActive", m_outOfLockActive},
        {"m_rotationSpeedValid", m_rotationSpeedValid},
        {"m_plane1TestUnbalanceTooLight", m_plane1TestUnbalanceTooLight},
        {"m_plane2TestUnbalanceTooLight", m_plane2TestUnbalanceTooLight},
        {"m_plane1WeightsTooLight", m_plane1WeightsTooLight},
        {"m_plane2WeightsTooLight", m_plane2WeightsTooLight},
        {"m_targetUnbalanceReached", m_targetUnbalanceReached},
        {"m_activePlane", m_activePlane},
        {"m_targetRotationSpeed", m_targetRotationSpeed},
        {"m_canReBalance", m_canReBalance},
        {"m_canApplyPositionsFromLastCycle", m_canApplyPositionsFromLastCycle},
    };
    for (const auto& line : lines)
        log4cxx::Log4CxxPrintWrapper::print(logger, trace, "%s: %d", line.name, line.value);
}

} // namespace manual_balancing
