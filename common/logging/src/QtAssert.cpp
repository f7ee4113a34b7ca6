#include "logtap/QtAssert.h"

namespace log4cxx {

LoggerPtr getQtAssertLogger() {
    // The static is initialised once, on the first call.
    static const LoggerPtr logger = Logger::getLogger("QT_ASSERT");
    return logger;
}

} // namespace log4cxx
