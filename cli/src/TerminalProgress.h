#ifndef CLI_TERMINALPROGRESS_H
#define CLI_TERMINALPROGRESS_H

#include <QElapsedTimer>
#include <QString>

#include <unistd.h>

namespace quorix::Cli {

// Progress on stderr. On a terminal a bar: one line redrawn with "\r" and erase-to-end, at most ten times
// a second, as wide as the terminal, its last state kept when it ends. Elsewhere, or with --no-progress,
// one plain line per state change; quiet shows nothing.
class TerminalProgress {
public:
    enum class Mode { Bar, Lines, Silent };
    enum class Quantity { Bytes, Samples };

    static constexpr qint64 REDRAW_INTERVAL_MS = 100;
    static constexpr int DEFAULT_WIDTH = 80;

    TerminalProgress(bool quiet, bool noProgress, int fd = STDERR_FILENO);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    Mode mode() const { return m_mode; }

    // "uploading 45% [#####.....] 12.1/27.0 MiB 3.2 MiB/s"; a new label starts a new state (and rate).
    void transfer(const QString& label, qint64 done, qint64 total, Quantity quantity = Quantity::Bytes);
    // "installing step 3/8 Copying files"
    void step(const QString& label, int step, int totalSteps, const QString& description);
    // A state without figures, such as "connecting".
    void state(const QString& text);
    // Draws the last state and ends its line; call before anything else is written to the stream.
    void finish();

    // The terminal's width (TIOCGWINSZ), else DEFAULT_WIDTH.
    static int terminalWidth(int fd);

private:
    // label: the state, whose change ends the bar's line; key: what the plain mode prints once.
    void show(const QString& label, const QString& key, const QString& line, bool force);
    // Draws what waits and ends the bar's line.
    void endLine();
    void draw(const QString& line);
    QString transferLine(const QString& label, qint64 done, qint64 total, Quantity quantity) const;
    void write(const QByteArray& bytes) const;

    const Mode m_mode;
    const int m_fd;
    QString m_label;
    // What was printed last, so that the plain mode prints a state once.
    QString m_stateKey;
    QString m_pending;
    bool m_lineOpen = false;
    QElapsedTimer m_sinceDraw;
    QElapsedTimer m_sinceLabel;
};

} // namespace quorix::Cli

#endif
