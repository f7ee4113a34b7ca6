/*
 * Moves the calling thread into the named test namespace for the lifetime of the object, and moves
 * it back when the object is destroyed. The constructor keeps a descriptor of the thread's
 * previous namespace only when entering succeeded; the destructor returns through it or aborts the
 * process.
 */
#include "testsupport/NetworkNamespaceScope.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace quorix::testsupport {

NetworkNamespaceScope::NetworkNamespaceScope(const QString& name) {
    if (!name.startsWith(QLatin1String("qxt-"))) {
        m_errorString = QStringLiteral("refusing namespace %1: not a test namespace (qxt-*)").arg(name);
        return;
    }
    // thread-self is used because setns() changes only the calling thread, so the namespace to
    // return to is this thread's own.
    const int origin = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const QByteArray path = QByteArrayLiteral("/var/run/netns/") + name.toLocal8Bit();
    const int target = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (origin < 0 || target < 0) {
        m_errorString =
            QStringLiteral("cannot open %1: %2")
                .arg(QString::fromLocal8Bit(origin < 0 ? "/proc/thread-self/ns/net" : path.constData()),
                     QString::fromLocal8Bit(std::strerror(errno)));
    } else if (::setns(target, CLONE_NEWNET) != 0) {
        m_errorString =
            QStringLiteral("cannot enter %1: %2").arg(name, QString::fromLocal8Bit(std::strerror(errno)));
    } else {
        // Only a successful setns() hands origin over; in every other case it is closed below, and
        // the destructor then does nothing.
        m_originFd = origin;
    }
    if (target >= 0)
        ::close(target);
    if (m_originFd < 0 && origin >= 0)
        ::close(origin);
}

NetworkNamespaceScope::~NetworkNamespaceScope() {
    if (m_originFd < 0)
        return;
    // Staying in the unit's namespace would send the test's next packets from there.
    if (::setns(m_originFd, CLONE_NEWNET) != 0)
        std::abort();
    ::close(m_originFd);
}

} // namespace quorix::testsupport
