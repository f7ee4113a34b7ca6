#ifndef BRIDGE_BRIDGEPROGRAM_H
#define BRIDGE_BRIDGEPROGRAM_H

#include "bridge/bridge_export.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace quorix::Bridge {

class Bridge;

// What the program quorix-bridge and the subcommand "quorix bridge" share: the options, the answers to
// --help and --version, the error lines and exit codes, logging, and the bridge's start and stop.
class BRIDGE_EXPORT BridgeProgram {
public:
    // start() while the bridge runs.
    static constexpr int RUNNING = -1;
    static constexpr int FAILURE_EXIT_CODE = 1;

    // usage: the program as the help and --version name it ("quorix-bridge", "quorix bridge");
    // errorPrefix: what each error line starts with ("quorix-bridge", "quorix: bridge").
    BridgeProgram(QString usage, QString errorPrefix);
    ~BridgeProgram();
    BridgeProgram(const BridgeProgram&) = delete;
    BridgeProgram& operator=(const BridgeProgram&) = delete;

    // Reads the options (arguments[0] is the program), answers --help and --version on stdout, configures
    // logging and starts the bridge: RUNNING while it runs, otherwise the exit code after one error line
    // on stderr (usage and configuration 2, a bridge that cannot start 1).
    int start(const QStringList& arguments);
    // SIGTERM or SIGINT: the bridge says "stopped" and disconnects cleanly; the exit code, 0.
    int stop();

private:
    int failure(const QString& reason, int exitCode) const;

    const QString m_usage;
    const QString m_errorPrefix;
    std::unique_ptr<Bridge> m_bridge;
};

} // namespace quorix::Bridge

#endif
