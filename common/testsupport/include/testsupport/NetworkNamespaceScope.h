#ifndef TESTSUPPORT_NETWORKNAMESPACESCOPE_H
#define TESTSUPPORT_NETWORKNAMESPACESCOPE_H

#include <QString>

namespace quorix::testsupport {

// Moves the calling thread into a named network namespace (ip netns) for its lifetime and back
// afterwards. A socket keeps the namespace it was created in, so objects that bind inside the scope
// stay in that namespace while the test drives them on its own event loop.
class NetworkNamespaceScope {
public:
    // Refuses any namespace whose name does not start with "qxt-".
    explicit NetworkNamespaceScope(const QString& name);
    ~NetworkNamespaceScope();
    NetworkNamespaceScope(const NetworkNamespaceScope&) = delete;
    NetworkNamespaceScope& operator=(const NetworkNamespaceScope&) = delete;

    bool isActive() const { return m_originFd >= 0; }
    QString errorString() const { return m_errorString; }

private:
    int m_originFd = -1;
    QString m_errorString;
};

} // namespace quorix::testsupport

#endif
