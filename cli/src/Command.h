#ifndef CLI_COMMAND_H
#define CLI_COMMAND_H

#include <QCommandLineOption>
#include <QList>
#include <QObject>
#include <QStringList>

class QCommandLineParser;

namespace quorix::Cli {

class Output;

// The options that hold for every subcommand.
struct GlobalOptions {
    int timeoutMs = 2000;
    bool json = false;
    bool quiet = false;
    bool noProgress = false;
    bool yes = false;
    int verbosity = 0;
};

// One subcommand: its help, its options, and the run that ends with finished(exitCode).
class Command : public QObject {
    Q_OBJECT
public:
    enum ExitCode { Success = 0, Failed = 1, Usage = 2, NotFound = 3, NoAnswer = 4, NotPossible = 5 };

    explicit Command(QObject* parent = nullptr);
    ~Command() override;

    virtual QString name() const = 0;
    virtual QString summary() const = 0;
    // The arguments after "quorix <name>", as the usage line shows them.
    virtual QString arguments() const = 0;
    virtual QString description() const = 0;
    virtual QStringList examples() const = 0;
    virtual QList<QCommandLineOption> options() const;

    // "Usage: ...", the description, the options and the examples.
    virtual QString helpText() const;
    // True for a subcommand that reads every argument after its name itself (the global options go before
    // the name); start() gets them as positional, with a parser of the global options.
    virtual bool parsesOwnArguments() const { return false; }
    // One help line per option: its names and value, padded to width, then its description.
    static QString optionLines(const QList<QCommandLineOption>& options, int width);

    void setContext(const GlobalOptions* options, Output* output);
    // positional: the arguments after the subcommand's name.
    virtual void start(const QStringList& positional, const QCommandLineParser& parser) = 0;
    // SIGINT or SIGTERM: ends with 128 + the signal's number after stop().
    virtual void interrupt(int signalNumber);

Q_SIGNALS:
    void finished(int exitCode);

protected:
    // Releases what the run holds (connections, sockets); called once before the end.
    virtual void stop();

    const GlobalOptions& globalOptions() const { return *m_options; }
    Output& output() const { return *m_output; }
    bool isFinished() const { return m_finished; }

    void finish(int exitCode);
    // The end with exitCode after stop() and one error line.
    void fail(int exitCode, const QString& what, const QString& why = {});
    // "<what> - see 'quorix <name> --help'", exit 2.
    void usageError(const QString& what);
    // The option's value as a number in [minimum, maximum]; a usage error otherwise.
    bool numberOption(const QCommandLineParser& parser, const QString& option, qint64 minimum, qint64 maximum,
                      qint64* value);
    // Exactly count positional arguments (names used in the usage error); a usage error otherwise.
    bool expectArguments(const QStringList& positional, const QStringList& names);

private:
    const GlobalOptions* m_options = nullptr;
    Output* m_output = nullptr;
    bool m_finished = false;
};

} // namespace quorix::Cli

#endif
