/*
 * Shows progress on a file descriptor in one of three modes fixed at construction. transfer, step
 * and state each build a label, a key and a line and pass them to show. Lines mode prints whenever
 * the key changes. Bar mode redraws one line in place and holds back updates that come too fast,
 * while Silent prints nothing. finish, also run by the destructor, draws what waits and ends the
 * bar's line.
 */
#include "TerminalProgress.h"

#include "TerminalStyle.h"

#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>

namespace quorix::Cli {

namespace {

// The bar keeps at least this many cells even on a narrow terminal, where draw then cuts the line
// at the width.
constexpr int MIN_BAR_CELLS = 10;
constexpr double MIB = 1024.0 * 1024.0;

// quiet wins over everything; the bar needs a terminal on fd and no --no-progress.
TerminalProgress::Mode modeFor(bool quiet, bool noProgress, int fd) {
    if (quiet)
        return TerminalProgress::Mode::Silent;
    return !noProgress && TerminalStyle::isTerminal(fd) ? TerminalProgress::Mode::Bar
                                                        : TerminalProgress::Mode::Lines;
}

QString mebibytes(qint64 bytes) {
    return QString::number(double(bytes) / MIB, 'f', 1);
}

} // namespace

TerminalProgress::TerminalProgress(bool quiet, bool noProgress, int fd)
    : m_mode(modeFor(quiet, noProgress, fd))
    , m_fd(fd) {}

TerminalProgress::~TerminalProgress() {
    finish();
}

int TerminalProgress::terminalWidth(int fd) {
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return DEFAULT_WIDTH;
}

void TerminalProgress::transfer(const QString& label, qint64 done, qint64 total, Quantity quantity) {
    // The rate clock restarts with each new label, so MiB/s covers only the current transfer.
    if (label != m_label || !m_sinceLabel.isValid())
        m_sinceLabel.start();
    if (m_mode == Mode::Lines) {
        const QString amount = quantity == Quantity::Bytes
                                   ? mebibytes(total) + QLatin1String(" MiB")
                                   : QString::number(total) + QLatin1String(" samples");
        // The key is the label alone, so plain mode prints one line per transfer with its total,
        // not one line per update.
        show(label, label, QStringLiteral("%1 %2").arg(label, amount), true);
        return;
    }
    show(label, label, label + QLatin1Char(' ') + transferLine(label, done, total, quantity),
         total > 0 && done >= total);
}

void TerminalProgress::step(const QString& label, int step, int totalSteps, const QString& description) {
    QString line = QStringLiteral("%1 step %2/%3").arg(label).arg(step).arg(totalSteps);
    if (!description.isEmpty())
        line += QLatin1Char(' ') + description;
    // The key holds the step number, so plain mode prints each step once.
    show(label, line, line, true);
}

void TerminalProgress::state(const QString& text) {
    show(text, text, text, true);
}

void TerminalProgress::finish() {
    if (m_mode == Mode::Bar)
        endLine();
    // Clearing label and key makes the next call a new state, so plain mode prints it even if it
    // repeats the last one.
    m_label.clear();
    m_stateKey.clear();
}

void TerminalProgress::endLine() {
    if (!m_pending.isEmpty())
        draw(std::exchange(m_pending, QString()));
    if (m_lineOpen) {
        write("\n");
        m_lineOpen = false;
    }
}

QString TerminalProgress::transferLine(const QString& label, qint64 done, qint64 total,
                                       Quantity quantity) const {
    const qint64 clamped = total > 0 ? std::clamp<qint64>(done, 0, total) : 0;
    const int percent = total > 0 ? int(clamped * 100 / total) : 0;
    QString figures;
    if (quantity == Quantity::Bytes) {
        const double seconds = double(m_sinceLabel.elapsed()) / 1000.0;
        figures = QStringLiteral("%1/%2 MiB").arg(mebibytes(clamped), mebibytes(total));
        if (seconds > 0.0)
            figures += QStringLiteral(" %1 MiB/s").arg(double(clamped) / MIB / seconds, 0, 'f', 1);
    } else {
        figures = QStringLiteral("%1/%2 samples").arg(clamped).arg(total);
    }
    const QString head = QStringLiteral("%1% ").arg(percent);
    // The bar takes what the terminal leaves after the label, the figures and the last column.
    const int used = int(label.size() + 1 + head.size() + 3 + figures.size());
    // Worked example: label uploading, 45 of 100 done, figures 23 characters, terminal 80. That
    // gives used 9+1+4+3+23=40 and cells 80-1-40=39.
    const int cells = std::max(MIN_BAR_CELLS, terminalWidth(m_fd) - 1 - used);
    // Adding total/2 rounds to the nearest cell: (45*39+50)/100 gives 18.
    const int filled = total > 0 ? int((clamped * cells + total / 2) / total) : 0;
    return head + QLatin1Char('[') + QString(filled, QLatin1Char('#')) +
           QString(cells - filled, QLatin1Char('.')) + QLatin1String("] ") + figures;
}

void TerminalProgress::show(const QString& label, const QString& key, const QString& line, bool force) {
    // A new state keeps the last line of the one before.
    const bool newState = label != m_label;
    m_label = label;
    switch (m_mode) {
    case Mode::Silent:
        return;
    case Mode::Lines:
        if (key != m_stateKey) {
            m_stateKey = key;
            write((line + QLatin1Char('\n')).toUtf8());
        }
        return;
    case Mode::Bar:
        if (newState)
            endLine();
        // A line is drawn at once when forced, when the key changed, on the first draw or after
        // the interval. Otherwise only the newest line waits in m_pending until endLine or a later
        // draw.
        if (force || key != m_stateKey || !m_sinceDraw.isValid() ||
            m_sinceDraw.elapsed() >= REDRAW_INTERVAL_MS) {
            m_stateKey = key;
            m_pending.clear();
            draw(line);
        } else {
            m_pending = line;
        }
        return;
    }
}

void TerminalProgress::draw(const QString& line) {
    m_sinceDraw.start();
    m_lineOpen = true;
    // The carriage return goes back to the line's start, and the cut one short of the width keeps
    // the cursor from wrapping. ESC[K erases what a longer earlier line left.
    write("\r" + line.left(terminalWidth(m_fd) - 1).toUtf8() + "\x1b[K");
}

void TerminalProgress::write(const QByteArray& bytes) const {
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        left -= written;
    }
}

} // namespace quorix::Cli
