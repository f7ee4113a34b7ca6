#ifndef TESTSUPPORT_UNITSSHFIXTURE_H
#define TESTSUPPORT_UNITSSHFIXTURE_H

#include <QHostAddress>
#include <QMap>
#include <QProcess>
#include <QString>

#include <memory>

namespace quorix::testsupport {

class NetnsTopology;

// One unit's SSH side: OpenSSH's sshd as the unit's root user, in mount and PID namespaces of its own
// inside the unit's network namespace, so that its passwd, shadow, home, tmp and root are the fixture's
// and the system's are never touched. The unit's folder lives under /dev/shm (else TMPDIR).
// Listens on port 22 of three addresses: unit (password login), publicKeyOnly (public keys only) and
// noMethods (no method at all); an empty address is left out.
// The unit's programs: the simulator (firmware role) and the maintenance program
// /home/qx5200_deviceconfigurator, run on the unit address while the knob "autostart" exists. They share
// /home/.sim/unit-state; the knob "sim-options" holds their address options (by default the unit address,
// its prefix and its network).
class UnitSshFixture {
public:
    struct Addresses {
        QHostAddress unit;
        QHostAddress publicKeyOnly;
        QHostAddress noMethods;
        // of the unit's network
        int prefixLength = 24;
    };

    static const char* const defaultRootPassword;

    UnitSshFixture(QString unitNamespace, Addresses addresses);
    ~UnitSshFixture();
    UnitSshFixture(const UnitSshFixture&) = delete;
    UnitSshFixture& operator=(const UnitSshFixture&) = delete;

    // Returns when sshd listens on every address, and with autostart the unit's programs on their ports
    // (at most 5 s); false with the reason otherwise.
    bool start();
    void stop();
    QString errorString() const { return m_errorString; }
    QString directory() const { return m_directory; }

    // As ssh-keygen -l prints it: "SHA256:...".
    QString hostKeyFingerprint() const;
    // A new host key, the unit restarted with its state kept.
    bool replaceHostKey();
    // A power loss: the unit is killed, its namespace recreated by topology after downMs (no packet
    // leaves it), and the unit started again from its folder, which keeps its state as flash would;
    // /tmp starts empty.
    bool powerCycle(NetnsTopology& topology, int downMs);
    bool setRootPassword(const QString& password);
    // Writes home/.sim/<name>, the switches of the unit's programs; a null value removes the knob. Knobs
    // set before start() are written when the unit's folder is made.
    bool setKnob(const QString& name, const QString& value);
    // Runs a shell command inside the unit's namespaces.
    bool runOnUnit(const QString& command, QString* output = nullptr);
    // SIGSTOP, SIGCONT and SIGKILL to the unit's processes whose command line matches pattern (an
    // extended regular expression; libssh2 runs "scp -pf <file>" and "scp -t <file>").
    bool freezeRemote(const QString& pattern);
    bool thawRemote(const QString& pattern);
    bool killRemote(const QString& pattern);
    QString sshdLog() const;
    QString clientKeyPath() const;
    QString knownHostsPath() const;

private:
    bool prepare();
    bool installPrograms();
    bool writeKnob(const QString& name, const QString& value);
    bool autostarts() const;
    bool writeFile(const QString& relativePath, const QByteArray& contents, int mode = 0600);
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr,
             const QByteArray& input = QByteArray());
    bool launch();
    bool signalRemote(const char* signalName, const QString& pattern);
    bool waitUntilListening();
    qint64 unitInitPid() const;
    QString sshdConfig() const;

    QString m_namespace;
    Addresses m_addresses;
    QString m_directory;
    QMap<QString, QString> m_knobs;
    std::unique_ptr<QProcess> m_unit;
    QString m_errorString;
};

} // namespace quorix::testsupport

#endif
