/*
 * Runs the plant bridge inside the CLI process. The help comes from the bridge's options, start()
 * hands the arguments to a BridgeProgram, and an interrupt ends it through the program's stop().
 */
#include "BridgeCommand.h"

#include "bridge/BridgeOptions.h"
#include "bridge/BridgeProgram.h"

namespace quorix::Cli {

using Bridge::BridgeProgram;

namespace {

const QString USAGE = QStringLiteral("quorix bridge");

} // namespace

BridgeCommand::BridgeCommand(QObject* parent)
    : Command(parent) {}

BridgeCommand::~BridgeCommand() = default;

QString BridgeCommand::summary() const {
    return QStringLiteral("Publish the units' state and values to an MQTT broker");
}

QString BridgeCommand::arguments() const {
    return QStringLiteral("--broker HOST --plant ID [options]");
}

QString BridgeCommand::description() const {
    return QStringLiteral(
        "The plant bridge, as the program quorix-bridge runs it: the same options, help and exit "
        "codes.");
}

QStringList BridgeCommand::examples() const {
    return {QStringLiteral("quorix bridge --broker 127.0.0.1 --plant demo")};
}

QString BridgeCommand::helpText() const {
    return Bridge::BridgeOptions::helpText(USAGE);
}

void BridgeCommand::start(const QStringList& positional, const QCommandLineParser& /*parser*/) {
    m_program = std::make_unique<BridgeProgram>(USAGE, QStringLiteral("quorix: bridge"));
    // USAGE stands in the first slot, where the program expects its own name, so only the
    // positional words are parsed as options.
    const int started = m_program->start(QStringList{USAGE} + positional);
    // Anything but RUNNING is already the exit code.
    if (started != BridgeProgram::RUNNING)
        finish(started);
}

void BridgeCommand::interrupt(int /*signalNumber*/) {
    // Without a program there is nothing to stop, and the exit is 0.
    finish(m_program ? m_program->stop() : Success);
}

} // namespace quorix::Cli
