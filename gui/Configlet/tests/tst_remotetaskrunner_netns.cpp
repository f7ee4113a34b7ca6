// The remote task runner's actions against a real sshd as the unit, inside network namespaces that
// tools/netns-run creates for this test.
#include "configlet/jobs/RemoteTaskRunner.h"
#include "configlet/ssh/HostKeyStore.h"
#include "configlet/ssh/SshClient.h"

#include "testsupport/MemoryAppender.h"
#include "testsupport/NetnsTopology.h"
#include "testsupport/UnitSshFixture.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using quorix::Configlet::HostKeyStore;
using quorix::Configlet::RemoteTaskRunner;
using quorix::Configlet::SshClient;
using quorix::testsupport::NetnsTopology;
using quorix::testsupport::UnitSshFixture;

namespace {

const QString unitAddress = QStringLiteral("10.231.8.2");
const char* const runnerLogger = "quorix.Configlet.RemoteTaskRunner";

// Exposes the runner's actions as a job would use them.
class TestRunner : public RemoteTaskRunner {
public:
    using RemoteTaskRunner::client;
    using RemoteTaskRunner::parser;
    using RemoteTaskRunner::runActionCleanup;
    using RemoteTaskRunner::runActionConnectToHost;
    using RemoteTaskRunner::runActionDisconnectFromHost;
    using RemoteTaskRunner::runActionInit;
    using RemoteTaskRunner::runRemoteCommand;
};

QStringList errorsOf(const QSignalSpy& spy) {
    QStringList errors;
    for (const QList<QVariant>& arguments : spy)
        errors << QStringLiteral("%1 %2").arg(QString::number(arguments.at(0).toInt(), 16),
                                              arguments.at(1).toString());
    return errors;
}

} // namespace

class tst_RemoteTaskRunnerNetns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void wrongPassword();
    void changedHostKey();
    void initFailure();
    void stepProgress();
    void failingCommand();

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
    std::unique_ptr<NetnsTopology> m_topology;
    std::unique_ptr<UnitSshFixture> m_unit;
    QTemporaryDir m_dir;
    QSharedPointer<HostKeyStore> m_keys;
};

void tst_RemoteTaskRunnerNetns::initTestCase() {
    QString reason;
    QVERIFY2(NetnsTopology::verifyIsolated(&reason), qPrintable(reason));
    m_log = quorix::testsupport::configureQuietLogging();
    m_topology = std::make_unique<NetnsTopology>();
    const QString unitNs = m_topology->unitNamespaces().value(0);
    QVERIFY2(
        m_topology->link(1, unitNs, QStringLiteral("10.231.8.1/24"), unitAddress + QStringLiteral("/24")),
        qPrintable(m_topology->errorString()));
    m_unit = std::make_unique<UnitSshFixture>(unitNs,
                                              UnitSshFixture::Addresses{QHostAddress(unitAddress), {}, {}});
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
    QVERIFY2(m_dir.isValid(), qPrintable(m_dir.errorString()));
    m_keys = QSharedPointer<HostKeyStore>::create(m_dir.filePath(QStringLiteral("unit-host-keys")));
    SshClient::setDefaultTimeouts(10000, 5000);
}

void tst_RemoteTaskRunnerNetns::cleanupTestCase() {
    for (const auto& event : m_log->events())
        QVERIFY2(event.message.find(UnitSshFixture::defaultRootPassword) == std::string::npos,
                 event.message.c_str());
    m_unit.reset();
    m_topology.reset();
}

void tst_RemoteTaskRunnerNetns::init() {
    m_log->clear();
}

void tst_RemoteTaskRunnerNetns::wrongPassword() {
    QVERIFY(m_unit->setRootPassword(QStringLiteral("another one")));
    TestRunner runner;
    runner.setHostKeyCheck(m_keys, QStringLiteral("mac:00:1b:2c:3d:4e:01"));
    QSignalSpy errors(&runner, &RemoteTaskRunner::error);
    QVERIFY(runner.runActionInit());
    QVERIFY(!runner.runActionConnectToHost(unitAddress));
    QVERIFY(m_unit->setRootPassword(QString::fromLatin1(UnitSshFixture::defaultRootPassword)));
    QCOMPARE(errorsOf(errors),
             (QStringList{"1004 authentication by password failed", "1001 connecting to host failed"}));
    QVERIFY(!runner.client());
    QVERIFY(m_log->contains("WARN", runnerLogger, "could not connect to " + unitAddress.toStdString()));
    // Without a client, an action only reports that it cannot run.
    QVERIFY(!runner.runActionDisconnectFromHost());
}

void tst_RemoteTaskRunnerNetns::changedHostKey() {
    const auto store = QSharedPointer<HostKeyStore>::create(m_dir.filePath(QStringLiteral("changed-keys")));
    const QString identity = QStringLiteral("mac:00:1b:2c:3d:4e:02");
    QVERIFY(store->accept(identity, QStringLiteral("SHA256:notthekeythisunitofferswhateveritisxxxxxxxx")));
    TestRunner runner;
    runner.setHostKeyCheck(store, identity);
    QSignalSpy errors(&runner, &RemoteTaskRunner::error);
    QSignalSpy mismatch(&runner, &RemoteTaskRunner::hostKeyMismatch);
    QVERIFY(runner.runActionInit());
    QVERIFY(!runner.runActionConnectToHost(unitAddress));
    QCOMPARE(mismatch.size(), 1);
    QCOMPARE(errors.size(), 2);
    QCOMPARE(errors.at(0).at(0).toInt(), 0x1008);
    QCOMPARE(errors.at(1).at(0).toInt(), 0x1001);
}

void tst_RemoteTaskRunnerNetns::initFailure() {
    qputenv("QUORIX_LIBSSH2_PATH", "/nonexistent/libssh2.so.1");
    TestRunner runner;
    QSignalSpy errors(&runner, &RemoteTaskRunner::error);
    QVERIFY(!runner.runActionInit());
    qunsetenv("QUORIX_LIBSSH2_PATH");
    QCOMPARE(errorsOf(errors), QStringList{"1 could not initialize ssh client"});
    QVERIFY(m_log->contains("WARN", runnerLogger, "init failed"));
    QVERIFY(!runner.client());
}

// Step lines that come while the command runs are lines and progress at once; unit text with a percent sign
// is logged as it is; nothing of an earlier command comes back.
void tst_RemoteTaskRunnerNetns::stepProgress() {
    TestRunner runner;
    runner.setHostKeyCheck(m_keys, QStringLiteral("mac:00:1b:2c:3d:4e:03"));
    QVERIFY(runner.runActionInit());
    QVERIFY(runner.runActionConnectToHost(unitAddress));
    QVERIFY(runner.runRemoteCommand(QStringLiteral("printf 'Step 1 of'"), "first failed: %d",
                                    QStringLiteral("first failed (%1)")));
    QSignalSpy lines(&runner, &RemoteTaskRunner::lineReceived);
    QSignalSpy progress(&runner, &RemoteTaskRunner::commandProgressed);
    QVERIFY(runner.runRemoteCommand(QStringLiteral("echo 'Step 1 of 3: Unpacking'; sleep 0.3; "
                                                   "echo 'Step 2 of 3: Installing 50%'; sleep 0.3; "
                                                   "echo 'Step 3 of 3: Done'"),
                                    "install failed: %d", QStringLiteral("install failed (%1)")));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0).at(0).toString(), QStringLiteral("Step 1 of 3: Unpacking\n"));
    QCOMPARE(progress.size(), 3);
    QCOMPARE(progress.at(0), (QVariantList{1, 3, QStringLiteral("Unpacking")}));
    QCOMPARE(progress.at(2), (QVariantList{3, 3, QStringLiteral("Done")}));
    // Indented under "remote command finished" and "output:".
    QVERIFY(m_log->contains("DEBUG", runnerLogger, "    Step 2 of 3: Installing 50%"));
    QVERIFY(m_log->contains("TRACE", runnerLogger, "command output: Step 2 of 3: Installing 50%"));
    QVERIFY(m_log->contains("DEBUG", runnerLogger, "installation progressed: step 1/3 (Unpacking)"));
    QVERIFY(m_log->contains("DEBUG", runnerLogger, "  exit code: 0"));
    QVERIFY(runner.runActionDisconnectFromHost());
    QVERIFY(runner.runActionCleanup());
}

void tst_RemoteTaskRunnerNetns::failingCommand() {
    TestRunner runner;
    runner.setHostKeyCheck(m_keys, QStringLiteral("mac:00:1b:2c:3d:4e:04"));
    QSignalSpy errors(&runner, &RemoteTaskRunner::error);
    QVERIFY(runner.runActionInit());
    QVERIFY(runner.runActionConnectToHost(unitAddress));
    QVERIFY(!runner.runRemoteCommand(QStringLiteral("echo broken; exit 2"), "install failed: %d",
                                     QStringLiteral("install failed (%1)")));
    QCOMPARE(errorsOf(errors), QStringList{"3001 install failed (2)"});
    QVERIFY(m_log->contains("WARN", runnerLogger, "install failed: 2"));
    QVERIFY(!runner.client());
    QVERIFY(m_log->contains("TRACE", runnerLogger, "    output: broken\n"));
}

QTEST_GUILESS_MAIN(tst_RemoteTaskRunnerNetns)
#include "tst_remotetaskrunner_netns.moc"
