/*
 * Tests the SSH client's loading of the ssh library and the DisplayTextDispatch helper. Tests that
 * point QUORIX_LIBSSH2_PATH at a file rely on cleanup() removing it again, so the next test loads
 * the library the system provides. The log appender is set up once and emptied before each test,
 * so log counts belong to one test only. The counting test reads counters that the stub library
 * named by STUB_COUNTING exports, while clients on eight threads start and end it.
 */
#include "configlet/ssh/SshClient.h"
#include "configlet/utils/DisplayTextDispatch.h"

#include "testsupport/MemoryAppender.h"

#include <QLibrary>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

using quorix::Configlet::SshClient;
using quorix::Configlet::utils::DisplayTextDispatch;

class tst_SshLibrary : public QObject {
    Q_OBJECT

public Q_SLOTS:
    // Records each call as "<code> <text>", e.g. (3, "Unpacking") gives "3 Unpacking", so
    // displayTextDispatch can compare what arrived.
    void showText(int code, const QString& text) { m_shown << QStringLiteral("%1 %2").arg(code).arg(text); }

private Q_SLOTS:
    void initTestCase() { m_log = quorix::testsupport::configureQuietLogging(); }
    void init() { m_log->clear(); }
    // Removing the variable after every test keeps a stub path from reaching systemLibraryLoads,
    // which must load the real library.
    void cleanup() { qunsetenv("QUORIX_LIBSSH2_PATH"); }

    // Each row names a file the client must refuse: one that does not exist and two stubs, each
    // built without one function the client needs.
    void libraryThatCannotBeUsed_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing file") << QStringLiteral("/nonexistent/libssh2.so.1");
        QTest::newRow("no command start") << QStringLiteral(STUB_WITHOUT_PROCESS_STARTUP);
        QTest::newRow("no time-outs") << QStringLiteral(STUB_WITHOUT_SET_TIMEOUT);
    }

    // Only the named file is tried, and a library that lacks a function counts as none.
    void libraryThatCannotBeUsed() {
        QFETCH(QString, path);
        qputenv("QUORIX_LIBSSH2_PATH", path.toLocal8Bit());
        SshClient client;
        QSignalSpy errors(&client, qOverload<int, const QString&>(&SshClient::error));
        // A refused library must give exactly one error signal, one event on the wrapper's logger
        // and a warning; rfind(prefix, 0) == 0 is a starts-with test.
        QVERIFY(!client.init());
        QCOMPARE(client.error(), int(SshClient::LibraryInitError));
        QCOMPARE(client.errorString(), QStringLiteral("could not load ssh library"));
        QCOMPARE(errors.size(), 1);
        QCOMPARE(m_log->countOn("quorix.Configlet.SshWrapper"), 1);
        bool warned = false;
        for (const auto& event : m_log->events())
            warned = warned || (event.level == "WARN" &&
                                event.message.rfind("could not load libssh2 library (reason=\"", 0) == 0);
        QVERIFY2(warned, m_log->dump().c_str());
        QString output;
        // After a failed init, running a command still returns -1 rather than reaching the
        // library.
        QCOMPARE(client.executeShellCommand(QStringLiteral("true"), output), -1);
    }

    void systemLibraryLoads() {
        SshClient client;
        QVERIFY2(client.init(), qPrintable(client.errorString()));
        QVERIFY(client.init()); // again: still initialised
        QString output;
        // With the library loaded but no connection, running a command fails with
        // MissingConnectionError.
        QCOMPARE(client.executeShellCommand(QStringLiteral("true"), output), -1);
        QCOMPARE(client.error(), int(SshClient::MissingConnectionError));
        QCOMPARE(client.errorString(), QStringLiteral("connection has not been established"));
        client.cleanup();
    }

    // Clients on several threads start and end the library at once: it is started once for the first
    // client, ended once after the last, and started while any client holds it.
    void libraryCountedAcrossThreads() {
        qputenv("QUORIX_LIBSSH2_PATH", STUB_COUNTING);
        QLibrary stub(QStringLiteral(STUB_COUNTING));
        // Both counters come from the stub file itself; the test stops here if either symbol is
        // missing.
        const auto started = reinterpret_cast<int (*)()>(stub.resolve("stub_libssh2_started"));
        const auto misuses = reinterpret_cast<int (*)()>(stub.resolve("stub_libssh2_misuses"));
        QVERIFY2(started && misuses, qPrintable(stub.errorString()));
        constexpr int threadCount = 8;
        constexpr int rounds = 100;
        std::atomic<int> failures{0};
        std::vector<std::thread> threads;
        for (int thread = 0; thread < threadCount; ++thread) {
            threads.emplace_back([&] {
                for (int round = 0; round < rounds; ++round) {
                    SshClient client;
                    // While this client holds the library, started() must read 1 whatever the
                    // other threads do; any other value counts as a failure, and the counter is
                    // atomic because all threads increment it.
                    if (!client.init() || started() != 1)
                        ++failures;
                    client.cleanup();
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        QCOMPARE(failures.load(), 0);
        QCOMPARE(misuses(), 0);
        // Once every client has called cleanup(), the stub must report that it is no longer
        // started.
        QCOMPARE(started(), 0);
    }

    void displayTextDispatch() {
        DisplayTextDispatch valid(this, SLOT(showText(int, QString)));
        QVERIFY(valid.isConnected());
        valid.dispatch(3, QStringLiteral("Unpacking"));
        QCOMPARE(m_shown, QStringList{"3 Unpacking"});
        // A slot that does not exist leaves the dispatcher unconnected, and dispatching through it
        // adds nothing, so m_shown keeps its single entry.
        DisplayTextDispatch invalid(this, SLOT(noSuchSlot(int, QString)));
        QVERIFY(!invalid.isConnected());
        invalid.dispatch(4, QStringLiteral("lost"));
        QCOMPARE(m_shown.size(), 1);
    }

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
    QStringList m_shown;
};

QTEST_GUILESS_MAIN(tst_SshLibrary)
#include "tst_sshlibrary.moc"
