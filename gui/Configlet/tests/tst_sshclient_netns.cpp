// The SSH client against a real OpenSSH sshd playing a unit, inside network namespaces that
// tools/netns-run creates for this test.
#include "configlet/ssh/HostKeyStore.h"
#include "configlet/ssh/SshClient.h"

#include "FileContents.h"

#include "testsupport/MemoryAppender.h"
#include "testsupport/NetnsTopology.h"
#include "testsupport/NetworkNamespaceScope.h"
#include "testsupport/UnitSshFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <thread>

using quorix::Configlet::HostKeyStore;
using quorix::Configlet::SshClient;
using quorix::testsupport::NetnsTopology;
using quorix::testsupport::NetworkNamespaceScope;
using quorix::testsupport::UnitSshFixture;

namespace {

const QHostAddress unitAddress(QStringLiteral("10.231.7.2"));
const QHostAddress publicKeyOnlyAddress(QStringLiteral("10.231.7.3"));
const QHostAddress noMethodsAddress(QStringLiteral("10.231.7.4"));
// On the unit's link, but nothing listens there on port 22.
const QHostAddress silentAddress(QStringLiteral("10.231.7.5"));
const QString password = QString::fromLatin1(UnitSshFixture::defaultRootPassword);
const QString user = QStringLiteral("root");

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray randomBytes(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7919 + (i >> 8)) & 0xff);
    return bytes;
}

} // namespace

class tst_SshClientNetns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void commands_data();
    void commands();
    void collectedOutputKeepsItsEnd();
    void authentication_data();
    void authentication();
    void upload();
    void download();
    void transferFailures();
    void brokenDownloadKeepsTheOlderFile();
    void silentPeerTimesOut();
    void silentCommandIsAbandoned();
    void abortEndsABlockedCommand();
    void hostKeys();

private:
    // A client connected to the unit with the test's host key store; null on failure.
    std::unique_ptr<SshClient> connectedClient();
    bool loggedPassword() const;

    quorix::testsupport::MemoryAppenderPtr m_log;
    std::unique_ptr<NetnsTopology> m_topology;
    std::unique_ptr<UnitSshFixture> m_unit;
    QTemporaryDir m_dir;
    QSharedPointer<HostKeyStore> m_keys;
};

void tst_SshClientNetns::initTestCase() {
    QString reason;
    QVERIFY2(NetnsTopology::verifyIsolated(&reason), qPrintable(reason));
    m_log = quorix::testsupport::configureQuietLogging();
    m_topology = std::make_unique<NetnsTopology>();
    const QString unitNs = m_topology->unitNamespaces().value(0);
    QVERIFY2(m_topology->link(1, unitNs, QStringLiteral("10.231.7.1/24"), QStringLiteral("10.231.7.2/24")),
             qPrintable(m_topology->errorString()));
    for (const QHostAddress& extra : {publicKeyOnlyAddress, noMethodsAddress, silentAddress}) {
        QVERIFY2(m_topology->ip(unitNs, {"addr", "add", extra.toString() + "/24", "dev", "qxu1"}),
                 qPrintable(m_topology->errorString()));
    }
    m_unit = std::make_unique<UnitSshFixture>(
        unitNs, UnitSshFixture::Addresses{unitAddress, publicKeyOnlyAddress, noMethodsAddress});
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
    QVERIFY2(m_dir.isValid(), qPrintable(m_dir.errorString()));
    m_keys = QSharedPointer<HostKeyStore>::create(m_dir.filePath(QStringLiteral("unit-host-keys")));
    SshClient::setDefaultTimeouts(10000, 2000);
}

void tst_SshClientNetns::cleanupTestCase() {
    QVERIFY2(!loggedPassword(), "a log event carries the password");
    m_unit.reset();
    m_topology.reset();
}

void tst_SshClientNetns::init() {
    m_log->clear();
}

bool tst_SshClientNetns::loggedPassword() const {
    for (const auto& event : m_log->events()) {
        if (QString::fromStdString(event.message).contains(password))
            return true;
    }
    return false;
}

std::unique_ptr<SshClient> tst_SshClientNetns::connectedClient() {
    auto client = std::make_unique<SshClient>();
    client->setHostKeyCheck(m_keys, QStringLiteral("mac:00:1b:2c:3d:4e:5f"));
    if (!client->init() || !client->connectToHost(unitAddress, user, password)) {
        qWarning("%s", qPrintable(client->errorString()));
        return nullptr;
    }
    return client;
}

void tst_SshClientNetns::commands_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("warning");

    QTest::newRow("exit code, error output merged")
        << "echo out; sleep 0.1; echo err >&2; exit 3" << 3 << QByteArray("out\nerr\n") << QString();
    QTest::newRow("percent sign") << "printf '50%% done\\n'" << 0 << QByteArray("50% done\n") << QString();
    QTest::newRow("killed") << "kill -9 $$" << 137 << QByteArray() << "Got signal from process: KILL";
    QTest::newRow("200 KiB") << "head -c 204800 /dev/zero | tr '\\0' a" << 0 << QByteArray(204800, 'a')
                             << QString();
}

void tst_SshClientNetns::commands() {
    QFETCH(QString, command);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    QFETCH(QString, warning);
    const std::unique_ptr<SshClient> client = connectedClient();
    QVERIFY(client);
    QSignalSpy finished(client.get(), &SshClient::executeShellCommandFinished);
    QByteArray streamed;
    connect(client.get(), &SshClient::outputReceived, this,
            [&](const QByteArray& bytes) { streamed += bytes; });
    QString collected;
    QCOMPARE(client->executeShellCommand(command, collected), exitCode);
    QCOMPARE(collected.toUtf8(), output);
    QCOMPARE(streamed, output);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), exitCode);
    if (!warning.isEmpty())
        QVERIFY(m_log->contains("WARN", "quorix.Configlet.SshClientImpl", warning.toStdString()));
    // The session serves the next command too.
    QString again;
    QCOMPARE(client->executeShellCommand(QStringLiteral("echo again"), again), 0);
    QCOMPARE(again, QStringLiteral("again\n"));
    client->disconnectFromHost();
    client->cleanup();
}

// All of it streams, but only the last MiB is collected, behind a note of what was dropped.
void tst_SshClientNetns::collectedOutputKeepsItsEnd() {
    const std::unique_ptr<SshClient> client = connectedClient();
    QVERIFY(client);
    qint64 streamed = 0;
    connect(client.get(), &SshClient::outputReceived, this,
            [&streamed](const QByteArray& bytes) { streamed += bytes.size(); });
    QString collected;
    QCOMPARE(client->executeShellCommand(QStringLiteral("head -c 100000 /dev/zero | tr '\\0' a; "
                                                        "head -c 1048576 /dev/zero | tr '\\0' b"),
                                         collected),
             0);
    QCOMPARE(streamed, qint64(100000 + 1048576));
    QCOMPARE(collected,
             QStringLiteral("[100000 bytes of earlier output dropped]\n") + QString(1048576, u'b'));
    client->disconnectFromHost();
    client->cleanup();
}

void tst_SshClientNetns::authentication_data() {
    QTest::addColumn<QHostAddress>("address");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("errorString");
    QTest::addColumn<QString>("warning");

    QTest::newRow("right password") << unitAddress << password << 0 << QString() << QString();
    QTest::newRow("wrong password") << unitAddress << "wrong" << 4 << "authentication by password failed"
                                    << "Authentication by password failed.";
    QTest::newRow("public keys only")
        << publicKeyOnlyAddress << password << 4 << "authentication methods are not supported"
        << "Authentication methods not supported (publickey).";
    QTest::newRow("no methods") << noMethodsAddress << password << 4
                                << "authentication methods are not supported" << QString();
    QTest::newRow("nothing listening")
        << silentAddress << password << 2
        << "unable to connect socket to 10.231.7.5 (reason: Connection refused)" << QString();
}

void tst_SshClientNetns::authentication() {
    QFETCH(QHostAddress, address);
    QFETCH(QString, password);
    QFETCH(int, error);
    QFETCH(QString, errorString);
    QFETCH(QString, warning);
    SshClient client;
    client.setHostKeyCheck(m_keys, HostKeyStore::ipIdentity(address.toString()));
    QSignalSpy connected(&client, &SshClient::connected);
    QVERIFY(client.init());
    QCOMPARE(client.connectToHost(address, user, password), error == 0);
    QCOMPARE(client.error(), error);
    QCOMPARE(client.errorString(), errorString);
    QCOMPARE(connected.size(), error == 0 ? 1 : 0);
    QCOMPARE(client.isConnected(), error == 0);
    if (!warning.isEmpty())
        QVERIFY2(m_log->contains("WARN", "quorix.Configlet.SshClientImpl", warning.toStdString()),
                 m_log->dump().c_str());
    client.cleanup();
}

void tst_SshClientNetns::upload() {
    const std::unique_ptr<SshClient> client = connectedClient();
    QVERIFY(client);
    const QString local = m_dir.filePath(QStringLiteral("upload.bin"));
    const QByteArray bytes = randomBytes(70000);
    QVERIFY(writeBytes(local, bytes));
    QSignalSpy progress(client.get(), &SshClient::transferProgressed);
    QSignalSpy finished(client.get(), &SshClient::transferFinished);
    QVERIFY2(client->sendFileToHost(local, QStringLiteral("/tmp/upload.bin"), 0644),
             qPrintable(client->errorString()));
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.constLast().at(1).toInt(), 70000);
    QCOMPARE(progress.constLast().at(2).toInt(), 70000);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(fileContents(m_unit->directory() + QStringLiteral("/tmp/upload.bin")), bytes);
    client->cleanup();
}

void tst_SshClientNetns::download() {
    const QByteArray bytes = randomBytes(2500);
    QVERIFY(writeBytes(m_unit->directory() + QStringLiteral("/tmp/download.bin"), bytes));
    const std::unique_ptr<SshClient> client = connectedClient();
    QVERIFY(client);
    QSignalSpy progress(client.get(), &SshClient::transferProgressed);
    const QString local = m_dir.filePath(QStringLiteral("download.bin"));
    QVERIFY2(client->receiveFileFromHost(QStringLiteral("/tmp/download.bin"), local),
             qPrintable(client->errorString()));
    QCOMPARE(progress.size(), 3);
    QCOMPARE(progress.at(0).at(0).toInt(), 1024);
    QCOMPARE(progress.constLast().at(1).toInt(), 2500);
    QCOMPARE(fileContents(local), bytes);
    client->cleanup();
}

// Failures that must name themselves and leave files alone.
void tst_SshClientNetns::transferFailures() {
    const std::unique_ptr<SshClient> client = connectedClient();
    QVERIFY(client);
    const QString local = m_dir.filePath(QStringLiteral("missing-remote.bin"));
    QVERIFY(!client->receiveFileFromHost(QStringLiteral("/tmp/no-such-file"), local));
    QCOMPARE(client->error(), int(SshClient::ChannelError));
    QVERIFY(!QFile::exists(local));

    QVERIFY(writeBytes(m_unit->directory() + QStringLiteral("/tmp/small.bin"), "abc"));
    QVERIFY(!client->receiveFileFromHost(QStringLiteral("/tmp/small.bin"), m_dir.path()));
    QCOMPARE(client->error(), int(SshClient::FileTransferError));
    QCOMPARE(
        client->errorString(),
        QStringLiteral("could not create backup file at \"%1\" => check access rights!").arg(m_dir.path()));

    // A local file that cannot be read opens no channel: the unit's file stays as it is.
    const QString remoteTarget = m_unit->directory() + QStringLiteral("/tmp/target.bin");
    QVERIFY(writeBytes(remoteTarget, "keep me"));
    QVERIFY(!client->sendFileToHost(m_dir.filePath(QStringLiteral("no-such-local")),
                                    QStringLiteral("/tmp/target.bin"), 0644));
    QCOMPARE(client->error(), int(SshClient::FileTransferError));
    QCOMPARE(fileContents(remoteTarget), QByteArray("keep me"));
    // The session is still good.
    QString output;
    QCOMPARE(client->executeShellCommand(QStringLiteral("cat /tmp/target.bin"), output), 0);
    QCOMPARE(output, QStringLiteral("keep me"));
    client->cleanup();
}

// A download that breaks off leaves an older file byte for byte, and no file where there was none.
void tst_SshClientNetns::brokenDownloadKeepsTheOlderFile() {
    QVERIFY2(m_unit->runOnUnit(QStringLiteral("head -c 20971520 /dev/urandom > /tmp/big.bin")),
             qPrintable(m_unit->errorString()));
    const QString older = m_dir.filePath(QStringLiteral("older.bin"));
    QVERIFY(writeBytes(older, "an older backup"));
    for (const QString& local : {older, m_dir.filePath(QStringLiteral("fresh.bin"))}) {
        const std::unique_ptr<SshClient> client = connectedClient();
        QVERIFY(client);
        bool killed = false;
        connect(client.get(), &SshClient::transferProgressed, this, [&](int, int total, int) {
            if (!killed && total > 1024 * 1024)
                killed = m_unit->killRemote(QStringLiteral("scp -pf"));
        });
        QVERIFY(!client->receiveFileFromHost(QStringLiteral("/tmp/big.bin"), local));
        QVERIFY(killed);
        QCOMPARE(client->error(), int(SshClient::FileTransferError));
        client->cleanup();
    }
    QCOMPARE(fileContents(older), QByteArray("an older backup"));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("fresh.bin"))));
}

// A peer that accepts the connection and never speaks SSH holds no call beyond its limit.
void tst_SshClientNetns::silentPeerTimesOut() {
    QTcpServer silent;
    {
        NetworkNamespaceScope scope(m_topology->unitNamespaces().value(0));
        QVERIFY2(scope.isActive(), qPrintable(scope.errorString()));
        QVERIFY(silent.listen(silentAddress, 22));
    }
    SshClient::setDefaultTimeouts(500, 1000);
    SshClient client;
    SshClient::setDefaultTimeouts(10000, 2000);
    client.setHostKeyCheck(m_keys, QStringLiteral("ip:10.231.7.5"));
    QVERIFY(client.init());
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!client.connectToHost(silentAddress, user, password));
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(client.error(), int(SshClient::SessionError));
    QCOMPARE(client.errorString(),
             QStringLiteral("no answer from the unit within 0.5 s during the session handshake"));
    // A good connection right after (with a limit that a loaded machine keeps).
    const std::unique_ptr<SshClient> good = connectedClient();
    QVERIFY(good);
    good->cleanup();
}

void tst_SshClientNetns::silentCommandIsAbandoned() {
    SshClient::setDefaultTimeouts(10000, 1000);
    const std::unique_ptr<SshClient> client = connectedClient();
    SshClient::setDefaultTimeouts(10000, 2000);
    QVERIFY(client);
    QString output;
    QCOMPARE(client->executeShellCommand(QStringLiteral("sleep 3"), output), -1);
    QCOMPARE(client->error(), int(SshClient::ChannelError));
    QCOMPARE(client->errorString(), QStringLiteral("no output from the unit for 1 s - command abandoned"));
    QCOMPARE(client->executeShellCommand(QStringLiteral("echo fine"), output), 0);
    client->cleanup();
}

void tst_SshClientNetns::abortEndsABlockedCommand() {
    const std::unique_ptr<SshClient> client = connectedClient();
    QVERIFY(client);
    int exitCode = 0;
    QElapsedTimer clock;
    std::thread worker([&] {
        QString output;
        exitCode = client->executeShellCommand(QStringLiteral("sleep 30"), output);
    });
    QTest::qWait(500);
    clock.start();
    client->abort();
    worker.join();
    QVERIFY2(clock.elapsed() < 200, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(exitCode, -1);
    QCOMPARE(client->errorString(), QStringLiteral("connection aborted"));
    client->cleanup();
}

// Trust on first use: a changed key is refused before the password leaves; the operator can accept it.
void tst_SshClientNetns::hostKeys() {
    const auto store = QSharedPointer<HostKeyStore>::create(m_dir.filePath(QStringLiteral("pinned-keys")));
    const QString identity = QStringLiteral("mac:00:1b:2c:3d:4e:99");
    const QString first = m_unit->hostKeyFingerprint();
    QVERIFY(first.startsWith(QLatin1String("SHA256:")));
    for (int round = 0; round < 2; ++round) {
        SshClient client;
        client.setHostKeyCheck(store, identity);
        QVERIFY(client.init());
        QVERIFY2(client.connectToHost(unitAddress, user, password), qPrintable(client.errorString()));
        client.cleanup();
    }
    QCOMPARE(store->knownFingerprint(identity), first);
    QVERIFY(m_log->contains("DEBUG", "quorix.Configlet.HostKeyStore",
                            ("host key of " + identity + " verified: " + first).toStdString()));

    QVERIFY2(m_unit->replaceHostKey(), qPrintable(m_unit->errorString()));
    const QString second = m_unit->hostKeyFingerprint();
    const qsizetype logBefore = m_unit->sshdLog().size();
    SshClient client;
    client.setHostKeyCheck(store, identity);
    QSignalSpy mismatch(&client, &SshClient::hostKeyMismatch);
    QVERIFY(client.init());
    QVERIFY(!client.connectToHost(unitAddress, user, password));
    QCOMPARE(client.error(), int(SshClient::HostKeyError));
    QCOMPARE(mismatch.size(), 1);
    QCOMPARE(mismatch.at(0), (QVariantList{identity, first, second}));
    QTest::qWait(200);
    QVERIFY2(!m_unit->sshdLog().mid(logBefore).contains(QLatin1String("password")),
             qPrintable(m_unit->sshdLog().mid(logBefore)));

    QVERIFY(store->accept(identity, second));
    QVERIFY(client.init());
    QVERIFY2(client.connectToHost(unitAddress, user, password), qPrintable(client.errorString()));
    client.cleanup();
}

QTEST_GUILESS_MAIN(tst_SshClientNetns)
#include "tst_sshclient_netns.moc"
