#ifndef TESTSUPPORT_PSEUDOTERMINAL_H
#define TESTSUPPORT_PSEUDOTERMINAL_H

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace quorix::testsupport {

// A pseudo-terminal for tests: its device path for a program's stdin, or a whole program run on it (stdin,
// stdout and stderr on the terminal, which is its controlling terminal) with what it printed read back.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    QString terminalPath() const { return m_terminalPath; }
    // Bytes typed on the terminal.
    bool write(const QByteArray& bytes);

    // Starts the program in a session of its own on the terminal; environment entries ("NAME=value") are
    // added to the test's environment.
    bool start(const QString& program, const QStringList& arguments, const QStringList& environment = {});
    // Keeps reading the terminal until the program ended; false after the limit.
    bool waitForFinished(int timeoutMs);
    int exitCode() const { return m_process.exitCode(); }
    QProcess& process() { return m_process; }
    // Everything the program wrote so far (the terminal turns "\n" into "\r\n").
    QByteArray output();

private:
    void readAvailable();

    int m_master;
    QString m_terminalPath;
    QProcess m_process;
    QByteArray m_output;
};

} // namespace quorix::testsupport

#endif
