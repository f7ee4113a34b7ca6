/*
 * Logs a ChangeState at trace level as its event number and its name. The logger is looked up
 * once, on first use.
 */
#include "manual_balancing/ChangeState.h"

#include <logtap/Log4CxxPrintWrapper.h>

namespace manual_balancing {

const log4cxx::LoggerPtr& ChangeState::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.mbrecords.ChangeState");
    return logger;
}

void ChangeState::log() const {
    log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getTrace(), "ChangeState: event=%d (%s)",
                                        int(m_event), manualBalancingStateEventName(m_event));
}

} // namespace manual_balancing
