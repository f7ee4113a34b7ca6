#ifndef CLI_BRIDGECOMMAND_H
#define CLI_BRIDGECOMMAND_H

#include "Command.h"

#include <memory>

namespace quorix::Bridge {
class BridgeProgram;
}

namespace quorix::Cli {

// quorix bridge: the plant bridge in this process, as the program quorix-bridge runs it, with the same
// options, help and exit codes.
class BridgeCommand : public Command {
    Q_OBJECT
public:
    explicit BridgeCommand(QObject* parent = nullptr);
    ~BridgeCommand() override;

    QString name() const override { return QStringLiteral("bridge"); }
    QString summary() const override;
    QString arguments() const override;
    QString description() const override;
    QStringList examples() const override;
    QString helpText() const override;
    bool parsesOwnArguments() const override { return true; }
    void start(const QStringList& positional, const QCommandLineParser& parser) override;
    // SIGTERM or SIGINT: offline with "stopped", a clean disconnect and exit 0, as quorix-bridge does.
    void interrupt(int signalNumber) override;

private:
    std::unique_ptr<Bridge::BridgeProgram> m_program;
};

} // namespace quorix::Cli

#endif
