/*
 * Runs a child process with a pseudo terminal as its controlling terminal and stdin, stdout and
 * stderr, and collects what the child writes by reading the non-blocking master side. write()
 * feeds the child, output() and waitForFinished() drain the master into m_output, and the
 * destructor kills a child that is still running.
 */
#include "testsupport/PseudoTerminal.h"

#include <QProcessEnvironment>
#include <QTest>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace quorix::testsupport {

// The master is non-blocking so readAvailable() stops when nothing is left instead of hanging. If
// any setup step fails, m_terminalPath stays empty and start() refuses.
PseudoTerminal::PseudoTerminal()
    : m_master(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK)) {
    if (m_master >= 0 && ::grantpt(m_master) == 0 && ::unlockpt(m_master) == 0)
        m_terminalPath = QString::fromLocal8Bit(::ptsname(m_master));
}

PseudoTerminal::~PseudoTerminal() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    if (m_master >= 0)
        ::close(m_master);
}

bool PseudoTerminal::write(const QByteArray& bytes) {
    // A partial write counts as a failure.
    return ::write(m_master, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

// Each environment entry is split at its first '=', so "A=b=c" sets A to "b=c". The entries are
// added on top of the test's own environment.
bool PseudoTerminal::start(const QString& program, const QStringList& arguments,
                           const QStringList& environment) {
    if (m_terminalPath.isEmpty())
        return false;
    QProcessEnvironment processEnvironment = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment)
        processEnvironment.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    m_process.setProcessEnvironment(processEnvironment);
    const QByteArray path = m_terminalPath.toLocal8Bit();
    // Runs in the child before exec: a new session, then opening the slave, which TIOCSCTTY makes
    // the controlling terminal. Exit code 127 tells that the terminal could not be opened.
    m_process.setChildProcessModifier([path] {
        ::setsid();
        const int terminal = ::open(path.constData(), O_RDWR);
        if (terminal < 0)
            ::_exit(127);
        ::ioctl(terminal, TIOCSCTTY, 0);
        for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
            ::dup2(terminal, fd);
        if (terminal > STDERR_FILENO)
            ::close(terminal);
    });
    m_process.start(program, arguments);
    return m_process.waitForStarted(10000);
}

// Drains output on every poll and once more after the child ends, so nothing written right before
// the exit is lost.
bool PseudoTerminal::waitForFinished(int timeoutMs) {
    const bool finished = QTest::qWaitFor(
        [this] {
            readAvailable();
            return m_process.state() == QProcess::NotRunning;
        },
        timeoutMs);
    readAvailable();
    return finished;
}

QByteArray PseudoTerminal::output() {
    readAvailable();
    return m_output;
}

// Reads in 4096-byte pieces until read() returns 0 or -1, which the non-blocking master does once
// it is empty.
void PseudoTerminal::readAvailable() {
    char buffer[4096];
    ssize_t bytes = 0;
    while ((bytes = ::read(m_master, buffer, sizeof buffer)) > 0)
        m_output.append(buffer, bytes);
}

} // namespace quorix::testsupport
