/*
 * Runs a mosquitto broker as a child process on one address, on ports picked when it first starts.
 * On the first start() call, prepare() writes everything into a temporary folder: the
 * configuration, a password file made with mosquitto_passwd when users were added, an ACL file,
 * and, with TLS, two CAs and a server certificate made with openssl. addUser(), setAcl() and
 * enableTls() therefore take effect only before the first start; later starts and restart() reuse
 * the same folder, ports and configuration. start() returns only once a TCP connection to each
 * listener succeeds.
 */
#include "testsupport/MosquittoBroker.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace quorix::testsupport {

namespace {

const QString MOSQUITTO = QStringLiteral("/usr/sbin/mosquitto");
const QString MOSQUITTO_PASSWD = QStringLiteral("/usr/bin/mosquitto_passwd");
// The limit applies to each listener in waitForListener(); each probe there takes up to about 220
// ms.
constexpr int START_TIMEOUT_MS = 10000;

// Listening on port 0 makes the kernel pick a free port. The server closes on return so that
// mosquitto can bind that port; 0 means no port could be had.
quint16 freePort(const QHostAddress& address) {
    QTcpServer server;
    return server.listen(address, 0) ? server.serverPort() : 0;
}

// True only when the file opened and every byte was written.
bool writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

MosquittoBroker::MosquittoBroker(QHostAddress address)
    : m_address(std::move(address)) {
    // Merged so that readAll() in waitForListener() returns stderr together with stdout.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

MosquittoBroker::~MosquittoBroker() {
    stop();
}

void MosquittoBroker::addUser(const QString& name, const QString& password) {
    m_users.append({name, password});
}

void MosquittoBroker::setAcl(const QString& acl) {
    m_acl = acl;
}

void MosquittoBroker::enableTls(const QHostAddress& certificateAddress) {
    m_tls = true;
    // A null address means the certificate names the broker's own address.
    m_certificateAddress = certificateAddress.isNull() ? m_address : certificateAddress;
}

bool MosquittoBroker::start() {
    if (isRunning()) {
        m_errorString = QStringLiteral("the broker runs already");
        return false;
    }
    if (!m_prepared && !prepare())
        return false;
    m_process.start(MOSQUITTO, {QStringLiteral("-c"), path(QStringLiteral("mosquitto.conf"))});
    if (!m_process.waitForStarted()) {
        m_errorString = QStringLiteral("%1: %2").arg(MOSQUITTO, m_process.errorString());
        return false;
    }
    // A broker that starts but never listens, or that ends, is stopped again; start() then fails
    // with the reason set by waitForListener().
    if (!waitForListener(m_port) || (m_tls && !waitForListener(m_tlsPort))) {
        stop();
        return false;
    }
    return true;
}

void MosquittoBroker::stop() {
    if (!isRunning())
        return;
    // terminate() sends SIGTERM so the broker can shut down; after 5 s it is killed.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

void MosquittoBroker::kill() {
    if (!isRunning())
        return;
    // No SIGTERM comes first, so the broker gets no chance to shut down.
    m_process.kill();
    m_process.waitForFinished();
}

bool MosquittoBroker::restart() {
    // Because m_prepared stays true, the broker comes back on the same ports with the same
    // configuration.
    stop();
    return start();
}

QString MosquittoBroker::caFile() const {
    return path(QStringLiteral("ca.crt"));
}

QString MosquittoBroker::otherCaFile() const {
    return path(QStringLiteral("other-ca.crt"));
}

QStringList MosquittoBroker::logLines() const {
    QFile log(path(QStringLiteral("mosquitto.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

bool MosquittoBroker::prepare() {
    if (!m_directory.isValid()) {
        m_errorString = QStringLiteral("no temporary folder: %1").arg(m_directory.errorString());
        return false;
    }
    // Both ports are chosen before any file is written, so a missing port fails before the
    // configuration exists.
    m_port = freePort(m_address);
    m_tlsPort = m_tls ? freePort(m_address) : 0;
    if (m_port == 0 || (m_tls && m_tlsPort == 0)) {
        m_errorString = QStringLiteral("no free port on %1").arg(m_address.toString());
        return false;
    }
    const QByteArray address = m_address.toString().toLatin1();
    // Run as root, the broker would switch to the user mosquitto and lose this folder.
    QByteArray config = "user root\npersistence false\nlog_dest file " +
                        path(QStringLiteral("mosquitto.log")).toUtf8() +
                        "\nlog_type all\nlog_timestamp_format %H:%M:%S\nper_listener_settings false\n";
    // Because per_listener_settings is false, the password and ACL settings written below apply to
    // both listeners.
    config += "listener " + QByteArray::number(m_port) + ' ' + address + '\n';
    if (m_tls) {
        if (!makeCertificates())
            return false;
        // The TLS listener uses the same address and gets the CA, certificate and key made by
        // makeCertificates().
        config += "listener " + QByteArray::number(m_tlsPort) + ' ' + address + "\ncafile " +
                  caFile().toUtf8() + "\ncertfile " + path(QStringLiteral("server.crt")).toUtf8() +
                  "\nkeyfile " + path(QStringLiteral("server.key")).toUtf8() + '\n';
    }
    // Anonymous clients are refused as soon as one user exists; without users, any client may
    // connect.
    if (m_users.isEmpty()) {
        config += "allow_anonymous true\n";
    } else {
        const QString passwords = path(QStringLiteral("passwords"));
        // With -b, mosquitto_passwd takes the password from the command line. The -c flag, given
        // only for the first user, creates the file anew, and later calls add to it.
        for (qsizetype i = 0; i < m_users.size(); ++i) {
            QStringList arguments{QStringLiteral("-b"), passwords, m_users[i].first, m_users[i].second};
            if (i == 0)
                arguments.prepend(QStringLiteral("-c"));
            if (!run(MOSQUITTO_PASSWD, arguments))
                return false;
        }
        config += "allow_anonymous false\npassword_file " + passwords.toUtf8() + '\n';
    }
    if (!m_acl.isEmpty()) {
        if (!writeFile(path(QStringLiteral("acl")), m_acl.toUtf8())) {
            m_errorString = QStringLiteral("cannot write the ACL file");
            return false;
        }
        config += "acl_file " + path(QStringLiteral("acl")).toUtf8() + '\n';
    }
    if (!writeFile(path(QStringLiteral("mosquitto.conf")), config)) {
        m_errorString = QStringLiteral("cannot write the broker's configuration");
        return false;
    }
    m_prepared = true;
    return true;
}

// Two CAs and a server certificate signed by the first, with small EC keys.
bool MosquittoBroker::makeCertificates() {
    const QString openssl = QStringLiteral("openssl");
    const QStringList ecKey{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // Each CA is self-signed for 2 days with an unencrypted key (-nodes). other-ca signs no
    // certificate here; otherCaFile() hands it out.
    for (const QString& ca : {QStringLiteral("ca"), QStringLiteral("other-ca")}) {
        if (!run(openssl,
                 QStringList{QStringLiteral("req"), QStringLiteral("-x509")}
                     << ecKey
                     << QStringList{QStringLiteral("-keyout"), path(ca + QStringLiteral(".key")),
                                    QStringLiteral("-out"), path(ca + QStringLiteral(".crt")),
                                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                                    QStringLiteral("/CN=quorix test ") + ca}))
            return false;
    }
    const QString extensions = path(QStringLiteral("server.ext"));
    if (!writeFile(extensions, "subjectAltName=IP:" + m_certificateAddress.toString().toLatin1() + '\n')) {
        m_errorString = QStringLiteral("cannot write the certificate extensions");
        return false;
    }
    // Makes a server key and request, then signs the request with ca together with the extension
    // file; -CAcreateserial creates the serial file that this signing needs.
    return run(openssl,
               QStringList{QStringLiteral("req")}
                   << ecKey
                   << QStringList{QStringLiteral("-keyout"), path(QStringLiteral("server.key")),
                                  QStringLiteral("-out"), path(QStringLiteral("server.csr")),
                                  QStringLiteral("-subj"), QStringLiteral("/CN=quorix test broker")}) &&
           run(openssl,
               {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                path(QStringLiteral("server.csr")), QStringLiteral("-CA"), caFile(), QStringLiteral("-CAkey"),
                path(QStringLiteral("ca.key")), QStringLiteral("-CAcreateserial"), QStringLiteral("-out"),
                path(QStringLiteral("server.crt")), QStringLiteral("-days"), QStringLiteral("2"),
                QStringLiteral("-extfile"), extensions});
}

bool MosquittoBroker::run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A program that does not end within 30 s, crashes or exits with a non-zero code fails, and
    // its merged output goes into the reason.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        m_errorString = QStringLiteral("%1 %2 failed: %3 %4")
                            .arg(program, arguments.join(u' '), process.errorString(),
                                 QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

bool MosquittoBroker::waitForListener(quint16 port) {
    const QDeadlineTimer deadline(START_TIMEOUT_MS);
    while (!deadline.hasExpired()) {
        // A broker that ended, e.g. on a bad configuration, is reported with its own output and
        // its log file instead of waiting out the limit.
        if (m_process.state() == QProcess::NotRunning) {
            m_errorString = QStringLiteral("the broker ended: %1 %2")
                                .arg(QString::fromLocal8Bit(m_process.readAll()), logLines().join(u'\n'));
            return false;
        }
        QTcpSocket probe;
        probe.connectToHost(m_address, port);
        // Each probe waits up to 200 ms for the connection, and 20 ms pass before the next one.
        if (probe.waitForConnected(200))
            return true;
        QThread::msleep(20);
    }
    m_errorString = QStringLiteral("the broker does not listen on %1:%2 after %3 ms")
                        .arg(m_address.toString())
                        .arg(port)
                        .arg(START_TIMEOUT_MS);
    return false;
}

} // namespace quorix::testsupport
