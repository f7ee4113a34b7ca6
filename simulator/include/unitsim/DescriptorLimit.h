#ifndef UNITSIM_DESCRIPTORLIMIT_H
#define UNITSIM_DESCRIPTORLIMIT_H

#include <QString>

namespace quorix::Simulator {

// The process's limit of open file descriptors (RLIMIT_NOFILE).
class DescriptorLimit {
public:
    // Raises the soft limit to the hard limit; false (the reason in errorString()) when that fails.
    bool raiseToHardLimit();
    quint64 previous() const { return m_previous; }
    quint64 current() const { return m_current; }
    QString errorString() const { return m_errorString; }

private:
    quint64 m_previous = 0;
    quint64 m_current = 0;
    QString m_errorString;
};

} // namespace quorix::Simulator

#endif
