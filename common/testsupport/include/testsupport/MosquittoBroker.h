#ifndef TESTSUPPORT_MOSQUITTOBROKER_H
#define TESTSUPPORT_MOSQUITTOBROKER_H

#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace quorix::testsupport {

// A mosquitto broker of the test's own: /usr/sbin/mosquitto -c <file> with a configuration written into
// a temporary folder, listening on a free port of one loopback address (the test's LoopbackBlock), no
// persistence, everything logged to a file there. Optionally a password file, an ACL file and a TLS
// listener with a server certificate (SAN: an IP address, by default the listener's) signed by a CA made
// with openssl in the same folder. Set everything up before start().
class MosquittoBroker {
public:
    explicit MosquittoBroker(QHostAddress address);
    ~MosquittoBroker();
    MosquittoBroker(const MosquittoBroker&) = delete;
    MosquittoBroker& operator=(const MosquittoBroker&) = delete;

    // With users, anonymous clients are refused.
    void addUser(const QString& name, const QString& password);
    // The text of mosquitto's acl_file.
    void setAcl(const QString& acl);
    // A second listener with TLS; the server certificate names certificateAddress (null: the listener's).
    void enableTls(const QHostAddress& certificateAddress = QHostAddress());

    // Returns once the broker accepts connections on every listener (at most 10 s); false with the
    // reason otherwise. The ports are chosen at the first start and kept by restart().
    bool start();
    // SIGTERM, and the broker's end waited for.
    void stop();
    // SIGKILL: the clients' connections break without a goodbye.
    void kill();
    bool restart();
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    qint64 processId() const { return m_process.processId(); }

    QHostAddress address() const { return m_address; }
    quint16 port() const { return m_port; }
    quint16 tlsPort() const { return m_tlsPort; }
    // The CA that signed the server certificate, and another one that did not.
    QString caFile() const;
    QString otherCaFile() const;
    QString directory() const { return m_directory.path(); }
    // The broker's log so far.
    QStringList logLines() const;
    QString errorString() const { return m_errorString; }

private:
    bool prepare();
    bool makeCertificates();
    bool run(const QString& program, const QStringList& arguments);
    bool waitForListener(quint16 port);
    QString path(const QString& name) const { return m_directory.filePath(name); }

    QHostAddress m_address;
    QHostAddress m_certificateAddress;
    QList<QPair<QString, QString>> m_users;
    QString m_acl;
    bool m_tls = false;
    bool m_prepared = false;
    quint16 m_port = 0;
    quint16 m_tlsPort = 0;
    QTemporaryDir m_directory;
    QProcess m_process;
    QString m_errorString;
};

} // namespace quorix::testsupport

#endif
