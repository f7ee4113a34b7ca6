/*
 * Declares the record of one local path on which a unit answered a search: the local interface
 * entry plus the search and device socket addresses. DeviceInfo keeps a list of these records, and
 * DeviceInfoUpdater gathers them over one collection window.
 */
#ifndef SCANLET_SEARCHRESPONSEINFO_H
#define SCANLET_SEARCHRESPONSEINFO_H

#include "scanlet/NetworkAddressInfo.h"
#include "scanlet/SocketAddress.h"
#include "scanlet/scanlet_export.h"

#include <QString>

namespace quorix::Scanlet {

// One local path on which a unit answered a search: interface, search socket and the unit's socket.
class SCANLET_EXPORT SearchResponseInfo {
public:
    // With this constructor declared there is no default constructor, so a record always needs all
    // three parts.
    SearchResponseInfo(const NetworkAddressInfo& networkAddressInfo, const SocketAddress& searchSocket,
                       const SocketAddress& deviceSocket);

    // Each accessor returns a copy, so changing a returned value leaves the record as it was.
    NetworkAddressInfo networkAddressInfo() const { return m_networkAddressInfo; }
    SocketAddress searchSocket() const { return m_searchSocket; }
    SocketAddress deviceSocket() const { return m_deviceSocket; }

    bool operator==(const SearchResponseInfo& other) const;
    bool operator!=(const SearchResponseInfo& other) const;

    QString toString() const;

private:
    NetworkAddressInfo m_networkAddressInfo;
    SocketAddress m_searchSocket;
    SocketAddress m_deviceSocket;
};

} // namespace quorix::Scanlet

#endif
