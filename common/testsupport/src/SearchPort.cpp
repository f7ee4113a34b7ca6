/*
 * Checks whether the search port on localhost can be taken exclusively.
 */
#include "testsupport/SearchPort.h"

#include <QHostAddress>
#include <QNetworkProxy>
#include <QUdpSocket>

namespace quorix::testsupport {

QString searchPortBusyReason() {
    QUdpSocket probe;
    probe.setProxy(QNetworkProxy::NoProxy);
    // An empty string means the port was free; the socket is closed on return, which frees it
    // again.
    if (probe.bind(QHostAddress::LocalHost, SEARCH_PORT, QAbstractSocket::DontShareAddress))
        return QString();
    return QStringLiteral("127.0.0.1:%1 is in use by another process (%2)")
        .arg(SEARCH_PORT)
        .arg(probe.errorString());
}

} // namespace quorix::testsupport
