/*
 * Tests TerminalProgress on a pseudo-terminal and on a pipe. feed() drives one upload and two
 * install steps, then calls finish(). On a 72-column terminal the test expects Mode::Bar, with
 * each state redrawn after "\r" and padded to a fixed width. Elsewhere, or with noProgress, it
 * expects one plain line per state, and quiet expects no output at all. Each progress object lives
 * in an inner scope that closes before the descriptor is closed and read, so anything written on
 * destruction is captured too.
 */
#include "TerminalProgress.h"

#include "testsupport/PseudoTerminal.h"

#include <QTest>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

using quorix::Cli::TerminalProgress;
using quorix::testsupport::PseudoTerminal;

namespace {

// 27 MiB, which is why the last bar reads "27.0/27.0 MiB" and the plain line reads "27.0 MiB".
constexpr qint64 BUNDLE_BYTES = 27 * 1024 * 1024;

// An upload, then two install steps.
void feed(TerminalProgress& progress) {
    progress.transfer(QStringLiteral("uploading"), 0, BUNDLE_BYTES);
    progress.transfer(QStringLiteral("uploading"), BUNDLE_BYTES / 3, BUNDLE_BYTES);
    progress.transfer(QStringLiteral("uploading"), BUNDLE_BYTES / 2, BUNDLE_BYTES);
    progress.transfer(QStringLiteral("uploading"), BUNDLE_BYTES, BUNDLE_BYTES);
    progress.step(QStringLiteral("installing"), 1, 8, QStringLiteral("Checking"));
    progress.step(QStringLiteral("installing"), 3, 8, QStringLiteral("Copying files"));
    progress.finish();
}

} // namespace

// The job progress of quorix: a bar on a terminal, plain lines elsewhere.
class tst_TerminalProgress : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void barOnTerminal();
    void plainLines_data();
    void plainLines();
};

// One line per state, redrawn with "\r" and erase-to-end as wide as the terminal; each state's last line
// stays.
void tst_TerminalProgress::barOnTerminal() {
    PseudoTerminal terminal;
    const int fd = ::open(qPrintable(terminal.terminalPath()), O_RDWR | O_NOCTTY);
    QVERIFY(fd >= 0);
    winsize size{};
    // With 72 columns, each drawn state is expected to be 71 characters plus the 3-byte "\x1b[K".
    size.ws_col = 72;
    QVERIFY(::ioctl(fd, TIOCSWINSZ, &size) == 0);
    {
        // Neither quiet nor noProgress is set, and fd is a terminal, so bar mode is expected.
        TerminalProgress progress(false, false, fd);
        QCOMPARE(progress.mode(), TerminalProgress::Mode::Bar);
        feed(progress);
    }
    ::close(fd);

    const QByteArray output = terminal.output();
    const QList<QByteArray> lines = output.split('\n');
    // Exactly two newlines are expected, one closing the upload bar and one closing the install
    // line, so the final split piece is empty.
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.last().isEmpty());
    // Splitting on "\r" gives an empty piece before the first "\r", one piece per drawn state, and
    // an empty piece after the closing "\r", which is why mid(1, size - 2) keeps only the drawn
    // states.
    const QList<QByteArray> upload = lines.at(0).split('\r');
    QVERIFY2(upload.size() >= 3, output.constData()); // "", the first state, ..., the last, ""
    for (const QByteArray& drawn : upload.mid(1, upload.size() - 2)) {
        QVERIFY2(drawn.startsWith("uploading ") && drawn.endsWith("\x1b[K"), drawn.constData());
        QCOMPARE(drawn.size(), 71 + 3);
    }
    const QByteArray last = upload.at(upload.size() - 2);
    // The rate follows the figures once time has passed.
    QVERIFY2(last.startsWith("uploading 100% [####") && last.contains("#] 27.0/27.0 MiB"), last.constData());
    // Steps are redrawn the same way but without a bar, and the line ends with "\r" before its
    // newline.
    QCOMPARE(lines.at(1), QByteArray("\rinstalling step 1/8 Checking\x1b[K\rinstalling step 3/8 Copying "
                                     "files\x1b[K\r"));
}

void tst_TerminalProgress::plainLines_data() {
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<bool>("noProgress");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray lines =
        "uploading 27.0 MiB\ninstalling step 1/8 Checking\ninstalling step 3/8 Copying files\n";
    QTest::newRow("pipe") << false << false << false << lines;
    // Here the terminal's own output processing turns each "\n" into "\r\n".
    QTest::newRow("--no-progress") << true << false << true << QByteArray(lines).replace("\n", "\r\n");
    QTest::newRow("-q on a terminal") << true << true << false << QByteArray();
    QTest::newRow("-q on a pipe") << false << true << false << QByteArray();
}

// Without a terminal or with --no-progress one plain line per state; quiet prints nothing.
void tst_TerminalProgress::plainLines() {
    QFETCH(bool, terminal);
    QFETCH(bool, quiet);
    QFETCH(bool, noProgress);
    QFETCH(QByteArray, expected);
    PseudoTerminal pseudoTerminal;
    int fds[2] = {-1, -1};
    if (terminal) {
        fds[1] = ::open(qPrintable(pseudoTerminal.terminalPath()), O_RDWR | O_NOCTTY);
    } else {
        // With O_NONBLOCK, a write into a full pipe returns instead of hanging the test. Once the
        // write end is closed, the read loop ends when read returns 0.
        QVERIFY(::pipe2(fds, O_NONBLOCK) == 0);
    }
    QVERIFY(fds[1] >= 0);
    {
        TerminalProgress progress(quiet, noProgress, fds[1]);
        feed(progress);
    }
    ::close(fds[1]);
    QByteArray output;
    if (terminal) {
        output = pseudoTerminal.output();
    } else {
        char buffer[4096];
        ssize_t bytes = 0;
        while ((bytes = ::read(fds[0], buffer, sizeof buffer)) > 0)
            output.append(buffer, bytes);
        ::close(fds[0]);
    }
    QCOMPARE(output, expected);
}

QTEST_GUILESS_MAIN(tst_TerminalProgress)
#include "tst_terminalprogress.moc"
