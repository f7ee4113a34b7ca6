/*
 * Writes both planes' weight positions to the trace log, a heading and then two indented lines,
 * under the category quorix.mbrecords.WeightPositions.
 */
#include "manual_balancing/WeightPositions.h"

#include "manual_balancing/TextForm.h"

#include <logtap/Log4CxxPrintWrapper.h>
#include <logtap/ScopedBlockIndentation.h>

namespace manual_balancing {

const log4cxx::LoggerPtr& WeightPositions::getLogger() {
    // The logger is looked up once, on first use, and kept in a function-local static.
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.mbrecords.WeightPositions");
    return logger;
}

void WeightPositions::log() const {
    const log4cxx::LoggerPtr& logger = getLogger();
    // Returning early means the text forms are not built when tracing is off.
    if (!logger->isTraceEnabled())
        return;
    log4cxx::Log4CxxPrintWrapper::print(logger, log4cxx::Level::getTrace(), "WeightPositions");
    // Indents the plane lines under the heading until this method returns.
    log4cxx::helpers::ScopedBlockIndentation indentation;
    log4cxx::Log4CxxPrintWrapper::print(logger, log4cxx::Level::getTrace(), "Plane1: %s",
                                        toText(m_plane1).c_str());
    log4cxx::Log4CxxPrintWrapper::print(logger, log4cxx::Level::getTrace(), "Plane2: %s",
                                        toText(m_plane2).c_str());
}

} // namespace manual_balancing
