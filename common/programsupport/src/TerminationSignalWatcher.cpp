/*
 * Forwards SIGINT and SIGTERM to the event loop. The handler only writes the signal number as one
 * byte into a pipe. A socket notifier on the read end then emits terminationRequested for each
 * byte.
 */
#include "programsupport/TerminationSignalWatcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace quorix::ProgramSupport {

// Static because the handler is a plain function with no object; -1 marks that no pipe is open.
int TerminationSignalWatcher::s_pipe[2] = {-1, -1};

TerminationSignalWatcher::TerminationSignalWatcher(QObject* parent)
    : QObject(parent) {
    // If the pipe cannot be created, no handler is installed and isWatching() stays false.
    if (::pipe2(s_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = &TerminationSignalWatcher::handleSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    m_notifier = new QSocketNotifier(s_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignalWatcher::onSignalPipeReadable);
}

TerminationSignalWatcher::~TerminationSignalWatcher() {
    if (!m_notifier)
        return;
    // The default handlers come back before the pipe is closed, so no signal reaches a handler
    // whose descriptor is gone.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
}

void TerminationSignalWatcher::onSignalPipeReadable() {
    unsigned char signalNumber = 0;
    // The read end is non-blocking, so the loop drains every pending byte and stops once the pipe
    // is empty.
    while (::read(s_pipe[0], &signalNumber, 1) == 1)
        Q_EMIT terminationRequested(signalNumber);
}

void TerminationSignalWatcher::handleSignal(int signalNumber) {
    // Only write() is called here, as it may be used in a signal handler; SIGINT and SIGTERM fit
    // in one byte.
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
}

} // namespace quorix::ProgramSupport
