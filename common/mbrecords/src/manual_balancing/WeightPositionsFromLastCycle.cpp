/*
 * Traces the settings and positions saved from the last cycle. Its own logger writes three lines.
 * The nested positions then log through WeightPositions' logger, one level deeper.
 */
#include "manual_balancing/WeightPositionsFromLastCycle.h"

#include "manual_balancing/TextForm.h"

#include <logtap/Log4CxxPrintWrapper.h>
#include <logtap/ScopedBlockIndentation.h>

namespace manual_balancing {

const log4cxx::LoggerPtr& WeightPositionsFromLastCycle::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.mbrecords.WeightPositionsFromLastCycle");
    return logger;
}

void WeightPositionsFromLastCycle::log() const {
    const log4cxx::LoggerPtr& logger = getLogger();
    if (!logger->isTraceEnabled())
        return;
    log4cxx::Log4CxxPrintWrapper::print(logger, log4cxx::Level::getTrace(), "WeightPositionsFromLastCycle");
    log4cxx::helpers::ScopedBlockIndentation indentation;
    log4cxx::Log4CxxPrintWrapper::print(logger, log4cxx::Level::getTrace(), "settings: %s",
                                        toText(m_settings).c_str());
    log4cxx::Log4CxxPrintWrapper::print(logger, log4cxx::Level::getTrace(), "positions:");
    // A second indentation guard nests inside the first, so m_positions.log prints its heading two
    // levels in and its planes three levels in.
    log4cxx::helpers::ScopedBlockIndentation deeper;
    m_positions.log();
}

} // namespace manual_balancing
