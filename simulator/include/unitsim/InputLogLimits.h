#ifndef UNITSIM_INPUTLOGLIMITS_H
#define UNITSIM_INPUTLOGLIMITS_H

#include <logtap/LogRateLimiter.h>

namespace quorix::Simulator {

// The rate limits of the log lines that one input (a control connection or a unit socket) can trigger.
struct InputLogLimits {
    log4cxx::helpers::LogRateLimiter undecodable{"undecodable messages"};
    log4cxx::helpers::LogRateLimiter unanswered{"unanswered messages"};
    log4cxx::helpers::LogRateLimiter unframed{"unframed datagrams"};
    log4cxx::helpers::LogRateLimiter searchRequests{"search requests"};
    log4cxx::helpers::LogRateLimiter refusedSearchTexts{"refused search texts"};
    log4cxx::helpers::LogRateLimiter refusedPeers{"refused peers"};
    log4cxx::helpers::LogRateLimiter refusedCommands{"refused balancing messages"};
    log4cxx::helpers::LogRateLimiter refusedMonitoringMessages{"refused monitoring messages"};
};

} // namespace quorix::Simulator

#endif
