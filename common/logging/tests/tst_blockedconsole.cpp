// The shipped log configuration against a host that never reads the program's output: logging goes on,
// and the event loop keeps turning.
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <unistd.h>

class tst_BlockedConsole : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void unreadStdoutDoesNotStallTheLoop() {
        int pipeEnds[2];
        QVERIFY(::pipe(pipeEnds) == 0);
        const int readEnd = pipeEnds[0];
        const int writeEnd = pipeEnds[1];
        QProcess peer;
        // stdout is a pipe nobody reads: once its 64 KiB are full a synchronous console would block.
        peer.setChildProcessModifier([writeEnd, readEnd] {
            ::dup2(writeEnd, STDOUT_FILENO);
            ::close(readEnd);
        });
        peer.start(qEnvironmentVariable("LOGTAP_FLOOD_PEER"),
                   {qEnvironmentVariable("QUORIX_LOG_CONFIG"), QStringLiteral("3")});
        ::close(writeEnd);
        const bool finished = peer.waitForFinished(30000);
        if (!finished)
            peer.kill();
        ::close(readEnd);
        const QString err = QString::fromUtf8(peer.readAllStandardError());
        QVERIFY2(finished, "the flooding program blocked on its output");
        QCOMPARE(peer.exitCode(), 0);
        const QRegularExpressionMatch stall =
            QRegularExpression(QStringLiteral("longest stall: (\\d+) ms")).match(err);
        QVERIFY2(stall.hasMatch(), qPrintable(err));
        // A 10 ms timer; generous for sanitizer builds on a loaded machine.
        QVERIFY2(stall.captured(1).toInt() < 250, qPrintable(err));
    }
};

QTEST_GUILESS_MAIN(tst_BlockedConsole)
#include "tst_blockedconsole.moc"
