#ifndef TESTSUPPORT_SEARCHPORT_H
#define TESTSUPPORT_SEARCHPORT_H

#include <QString>

namespace quorix::testsupport {

// The loopback search port 127.0.0.1:42001. A simulator run by hand (the README's demo) holds it; a test
// that answers or counts the searches there skips then, with the reason.
constexpr quint16 SEARCH_PORT = 42001;

// Empty when 127.0.0.1:42001 can be bound, else why the test cannot use it.
QString searchPortBusyReason();

} // namespace quorix::testsupport

// Skips the calling test function while another process holds 127.0.0.1:42001.
#define QUORIX_SKIP_IF_SEARCH_PORT_BUSY()                                                                    \
    do {                                                                                                     \
        const QString searchPortBusy = ::quorix::testsupport::searchPortBusyReason();                        \
        if (!searchPortBusy.isEmpty())                                                                       \
            QSKIP(qPrintable(searchPortBusy));                                                               \
    } while (false)

#endif
