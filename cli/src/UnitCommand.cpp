/*
 * Takes a unit subcommand from a UNIT text to a live connection. openUnit() reads
 * --connect-timeout and starts a UnitResolver. On its resolved signal, onResolved() drops the
 * resolver and opens a ConnectedUnit, whose connected signal calls the subclass's unitConnected().
 * Resolver failures and a connect timeout end the command through fail(), while later connection
 * changes are only reported. stop() closes the unit and releases a resolver that is still
 * searching.
 */
#include "UnitCommand.h"

#include "ConnectedUnit.h"
#include "Output.h"
#include "UnitResolver.h"

#include <QCommandLineParser>

namespace quorix::Cli {

QList<QCommandLineOption> UnitCommand::options() const {
    return {QCommandLineOption(QStringLiteral("connect-timeout"),
                               QStringLiteral("Seconds to wait for the connection (default 10)."),
                               QStringLiteral("S"))};
}

void UnitCommand::openUnit(const QString& unit, const QCommandLineParser& parser) {
    // The timeout must lie between 1 and 3600 seconds; when the option is rejected, nothing is
    // searched.
    if (!numberOption(parser, QStringLiteral("connect-timeout"), 1, 3600, &m_connectTimeoutS))
        return;
    m_resolver = new UnitResolver(this);
    if (!m_resolver->init()) {
        fail(NotPossible, QStringLiteral("cannot search"), QStringLiteral("discovery does not start"));
        return;
    }
    connect(m_resolver, &UnitResolver::resolved, this, &UnitCommand::onResolved);
    connect(m_resolver, &UnitResolver::failed, this,
            [this](int exitCode, const QString& what) { fail(exitCode, what); });
    m_resolver->resolve(unit, globalOptions().timeoutMs);
}

void UnitCommand::onResolved(const Scanlet::DeviceInfoPtr& info) {
    // exchange() clears the member as the resolver is released, so stop() cannot release it a
    // second time.
    std::exchange(m_resolver, nullptr)->deleteLater();
    m_unit = new ConnectedUnit(this);
    connect(m_unit, &ConnectedUnit::connected, this, &UnitCommand::unitConnected);
    connect(m_unit, &ConnectedUnit::connectTimedOut, this, [this] {
        fail(NoAnswer,
             QStringLiteral("no connection to %1 within %2 s").arg(m_unit->label()).arg(m_connectTimeoutS));
    });
    connect(m_unit, &ConnectedUnit::connectionChanged, this, [this](bool connected) {
        if (connected)
            output().notice(
                QStringLiteral("quorix: %1: connection to %2 is back").arg(name(), m_unit->label()));
        else
            output().warning(name(),
                             QStringLiteral("connection to %1 lost - reconnecting").arg(m_unit->label()));
    });
    // The timeout is kept in seconds and passed in milliseconds, so the default 10 becomes 10000.
    m_unit->open(info, int(m_connectTimeoutS * 1000));
}

void UnitCommand::stop() {
    if (m_unit)
        m_unit->close();
    if (m_resolver)
        m_resolver->deleteLater();
    m_resolver = nullptr;
}

} // namespace quorix::Cli
