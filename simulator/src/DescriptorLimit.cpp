/*
 * Raises the process's soft limit on open file descriptors to its hard limit. It records the limit
 * before the call in m_previous and the limit in force after it in m_current. On a failed
 * getrlimit or setrlimit it returns false and stores a message with the errno text in
 * m_errorString.
 */
#include "unitsim/DescriptorLimit.h"

#include <cerrno>
#include <cstring>
#include <sys/resource.h>

namespace quorix::Simulator {

bool DescriptorLimit::raiseToHardLimit() {
    struct rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        m_errorString = QStringLiteral("cannot read the descriptor limit: %1")
                            .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // Both values start at the soft limit, so after a failed setrlimit m_current still equals
    // m_previous.
    m_previous = m_current = limit.rlim_cur;
    // A soft limit already at the hard limit means nothing needs raising, and the call counts as a
    // success.
    if (limit.rlim_cur == limit.rlim_max)
        return true;
    limit.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        m_errorString = QStringLiteral("cannot raise the descriptor limit from %1 to %2: %3")
                            .arg(m_previous)
                            .arg(quint64(limit.rlim_max))
                            .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_current = limit.rlim_cur;
    return true;
}

} // namespace quorix::Simulator
