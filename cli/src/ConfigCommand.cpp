/*
 * Implements the config subcommand. start checks the arguments, then a UnitResolver finds the unit
 * and onResolved hands it to a DeviceConfigurator. For get, the module settings from the search
 * record and the network configuration fetched from the unit are printed as lines or as one JSON
 * object. For set, the given keys are checked up front and merged over the unit's current values;
 * a network change is confirmed first. The changes go out as at most two requests, module settings
 * first, each started when the configurator reports ready again, with m_phase carrying progress
 * between its signals. Afterwards, searches by MAC address report where the unit answers.
 */
#include "ConfigCommand.h"

#include "Confirmation.h"
#include "Output.h"
#include "UnitResolver.h"

#include "configlet/NetworkAddressRules.h"
#include "logtap/EscapedText.h"

#include <QCommandLineParser>
#include <QJsonObject>

namespace quorix::Cli {

using Configlet::DeviceConfigurator;
using Configlet::NetworkAddressRules;

namespace {

// Both limits must hold because QString::size counts UTF-16 units, not bytes. For example, 16 ×
// 'ä' is 16 characters and 32 bytes and passes, while 17 × 'ä' is 34 bytes and is refused.
constexpr int MAX_NAME_CHARACTERS = 20;
constexpr int MAX_NAME_BYTES = 32;
// After a set, at most 3 searches of 3000 ms each look for the unit, so about 9 s in the worst
// case.
constexpr int VERIFY_SEARCHES = 3;
constexpr int VERIFY_SEARCH_MS = 3000;

// These keys go into the module settings request; every other key of keys() belongs to the network
// change.
const QStringList MODULE_KEYS{QStringLiteral("name"), QStringLiteral("address"), QStringLiteral("profibus")};

bool parseIPv4(const QString& text, QHostAddress* address) {
    const QHostAddress parsed(text);
    if (parsed.protocol() != QAbstractSocket::IPv4Protocol || text.count(QLatin1Char('.')) != 3)
        return false;
    *address = parsed;
    return true;
}

} // namespace

QString ConfigCommand::summary() const {
    return QStringLiteral("Read or change a unit's module settings and network configuration");
}

QString ConfigCommand::description() const {
    return QStringLiteral(
        "get prints the unit's module settings (name, address, profibus: from its search answer) and its\n"
        "network configuration (addressing, ip, netmask, prefix, gateway: asked on the configuration\n"
        "port), as \"key value\" lines in that order, or one JSON object with --json. KEYs pick some of\n"
        "them. Exit 4 when the unit does not answer, 1 when it refuses.\n\n"
        "set checks every KEY=VALUE before anything is sent (exit 2 on a refusal): name at most 20\n"
        "characters and 32 bytes of UTF-8, address 1 to 65535, profibus 1 to 125 (only for a unit with a\n"
        "PROFIBUS address), addressing static or dhcp, and a static address and mask as configtool checks\n"
        "them. Module keys become one module settings change; network keys one network change, after\n"
        "confirmation (on a terminal a question, otherwise --yes); keys not given keep their values. Then "
        "up\n"
        "to three searches report where the unit's MAC address answers now (--no-verify skips them).");
}

QStringList ConfigCommand::examples() const {
    return {QStringLiteral("quorix config SIM1 get"), QStringLiteral("quorix config 10.0.0.5 get ip gateway"),
            QStringLiteral("quorix config SIM1 set name=PRESS-4 address=7"),
            QStringLiteral("quorix config SIM1 set ip=10.0.0.9 prefix=24 gateway=10.0.0.1 --yes")};
}

QList<QCommandLineOption> ConfigCommand::options() const {
    return {QCommandLineOption(
        QStringLiteral("no-verify"),
        QStringLiteral("After set, do not search for the unit to report where it answers."))};
}

// This order is also the order of the values in print(), which finds a value by its index in this
// list, and the order get uses when no KEY is given.
const QStringList& ConfigCommand::keys() {
    static const QStringList keys{QStringLiteral("name"),     QStringLiteral("address"),
                                  QStringLiteral("profibus"), QStringLiteral("addressing"),
                                  QStringLiteral("ip"),       QStringLiteral("netmask"),
                                  QStringLiteral("prefix"),   QStringLiteral("gateway")};
    return keys;
}

// positional[0] is UNIT and positional[1] the action. Every check that needs no unit runs before
// the resolver starts, so a usage error exits without any search.
void ConfigCommand::start(const QStringList& positional, const QCommandLineParser& parser) {
    if (positional.isEmpty()) {
        usageError(QStringLiteral("UNIT missing"));
        return;
    }
    if (positional.size() < 2) {
        usageError(QStringLiteral("get or set missing"));
        return;
    }
    const QString action = positional.at(1);
    m_set = action == QLatin1String("set");
    if (!m_set && action != QLatin1String("get")) {
        usageError(QStringLiteral("unknown action '%1' (get or set)").arg(action));
        return;
    }
    m_verify = !parser.isSet(QStringLiteral("no-verify"));
    if (m_set) {
        if (!parseChanges(positional.mid(2)))
            return;
    } else {
        // get keeps keys in the order given, so "get ip gateway" prints ip then gateway. A key
        // named twice prints twice as lines but once in JSON, where the object holds one entry per
        // key.
        m_keys = positional.mid(2);
        for (const QString& key : std::as_const(m_keys)) {
            if (!keys().contains(key)) {
                usageError(
                    QStringLiteral("unknown key '%1' (%2)").arg(key, keys().join(QLatin1String(", "))));
                return;
            }
        }
        if (m_keys.isEmpty())
            m_keys = keys();
    }
    // The resolver is a child of this command; onResolved and stop release it with deleteLater.
    m_resolver = new UnitResolver(this);
    if (!m_resolver->init()) {
        fail(NotPossible, QStringLiteral("cannot search"), QStringLiteral("discovery does not start"));
        return;
    }
    connect(m_resolver, &UnitResolver::resolved, this, &ConfigCommand::onResolved);
    connect(m_resolver, &UnitResolver::failed, this,
            [this](int exitCode, const QString& what) { fail(exitCode, what); });
    // Resolution ends in resolved, handled by onResolved, or in failed, whose exit code is passed
    // straight to fail.
    m_resolver->resolve(positional.constFirst(), globalOptions().timeoutMs);
}

// Each pair is split at its first '=', so "name=A=B" gives key name and value "A=B". The key is
// checked first: a bare "ip" reports a missing value, while "foo" reports an unknown key. Parsing
// stops at the first bad pair.
bool ConfigCommand::parseChanges(const QStringList& pairs) {
    if (pairs.isEmpty()) {
        usageError(QStringLiteral("KEY=VALUE missing"));
        return false;
    }
    for (const QString& pair : pairs) {
        const QString key = pair.section(QLatin1Char('='), 0, 0);
        const QString value = pair.section(QLatin1Char('='), 1);
        if (!keys().contains(key)) {
            usageError(QStringLiteral("unknown key '%1' (%2)").arg(key, keys().join(QLatin1String(", "))));
            return false;
        }
        if (!pair.contains(QLatin1Char('=')) || value.isEmpty()) {
            usageError(QStringLiteral("%1= needs a value").arg(key));
            return false;
        }
        if (m_moduleKeys.contains(key) || m_networkKeys.contains(key) ||
            (key == QLatin1String("prefix") && m_networkKeys.contains(QStringLiteral("netmask"))) ||
            (key == QLatin1String("netmask") && m_networkKeys.contains(QStringLiteral("prefix")))) {
            usageError(QStringLiteral("%1 given twice").arg(key));
            return false;
        }
        bool ok = true;
        // ok is false for text that is not an unsigned integer. Each numeric branch checks ok; the
        // other branches ignore number.
        const uint number = value.toUInt(&ok);
        QString refusal;
        if (key == QLatin1String("name")) {
            if (value.size() > MAX_NAME_CHARACTERS || value.toUtf8().size() > MAX_NAME_BYTES)
                refusal = QStringLiteral("a name has at most %1 characters and %2 bytes of UTF-8")
                              .arg(MAX_NAME_CHARACTERS)
                              .arg(MAX_NAME_BYTES);
            m_module.moduleName = value;
        } else if (key == QLatin1String("address")) {
            if (!ok || number < 1 || number > 65535)
                refusal = QStringLiteral("address takes 1 to 65535");
            m_module.moduleAddress = quint16(number);
        } else if (key == QLatin1String("profibus")) {
            if (!ok || number < 1 || number > 125)
                refusal = QStringLiteral("profibus takes 1 to 125");
            m_module.profibusAddress = quint16(number);
        } else if (key == QLatin1String("addressing")) {
            if (value != QLatin1String("static") && value != QLatin1String("dhcp"))
                refusal = QStringLiteral("addressing takes static or dhcp");
            m_network.ipAssignment = value == QLatin1String("dhcp") ? DeviceConfigurator::DHCP_ASSIGNMENT
                                                                    : DeviceConfigurator::STATIC_ASSIGNMENT;
        } else if (key == QLatin1String("prefix")) {
            if (!ok || number > 32)
                refusal = QStringLiteral("prefix takes 0 to 32");
            m_network.subnetMask = NetworkAddressRules::subnetMaskFromPrefixLength(int(number));
        } else {
            QHostAddress address;
            if (!parseIPv4(value, &address))
                refusal = QStringLiteral("%1 takes an IPv4 address").arg(key);
            (key == QLatin1String("ip")        ? m_network.ipAddress
             : key == QLatin1String("netmask") ? m_network.subnetMask
                                               : m_network.gateway) = address;
        }
        if (!refusal.isEmpty()) {
            // The value is echoed with its control characters escaped, so they appear as text in
            // the message.
            usageError(QStringLiteral("%1, not '%2'").arg(refusal, format::escapeControlCharacters(value)));
            return false;
        }
        (MODULE_KEYS.contains(key) ? m_moduleKeys : m_networkKeys) << key;
    }
    return true;
}

// std::exchange nulls each pointer before release, so a repeated stop does nothing.
void ConfigCommand::stop() {
    if (m_resolver)
        std::exchange(m_resolver, nullptr)->deleteLater();
    if (m_configurator) {
        // It may still be inside one of its signals, and emit more before it goes.
        m_configurator->disconnect(this);
        std::exchange(m_configurator, nullptr)->deleteLater();
    }
}

// Reads m_unit, so it is usable only from onResolved onward.
QString ConfigCommand::unitLabel() const {
    return format::escapeControlCharacters(m_unit->getDeviceName());
}

// This runs inside the resolver's own signal, hence deleteLater. The profibus check needs the
// search record, so it happens here rather than in parseChanges: a record with PROFIBUS address 0
// refuses profibus= with a usage exit. Module fields not given are filled from the record so the
// request rewrites them unchanged; "set name=PRESS-4" also sends the unit's current address and
// profibus values.
void ConfigCommand::onResolved(const Scanlet::DeviceInfoPtr& info) {
    std::exchange(m_resolver, nullptr)->deleteLater();
    m_unit = info;
    if (m_moduleKeys.contains(QStringLiteral("profibus")) && info->getProfibusAddress() == 0) {
        fail(Usage, QStringLiteral("%1 has no PROFIBUS address to set").arg(unitLabel()));
        return;
    }
    if (!m_moduleKeys.contains(QStringLiteral("name")))
        m_module.moduleName = info->getDeviceName();
    if (!m_moduleKeys.contains(QStringLiteral("address")))
        m_module.moduleAddress = info->getDeviceAddress();
    if (!m_moduleKeys.contains(QStringLiteral("profibus")))
        m_module.profibusAddress = info->getProfibusAddress();
    m_configurator = new DeviceConfigurator(this);
    m_configurator->setCurrentDevice(info);
    connect(m_configurator, &DeviceConfigurator::networkConfigurationReceived, this,
            &ConfigCommand::onNetworkConfiguration);
    connect(m_configurator, &DeviceConfigurator::fetchingNetworkConfigurationFailed, this,
            [this] { requestFailed(QStringLiteral("no network configuration from %1").arg(unitLabel())); });
    connect(m_configurator, &DeviceConfigurator::moduleSettingsChanged, this,
            [this] { m_phase = Phase::AfterModule; });
    connect(m_configurator, &DeviceConfigurator::moduleSettingsChangeFailed, this,
            [this] { requestFailed(QStringLiteral("module settings of %1 not changed").arg(unitLabel())); });
    connect(m_configurator, &DeviceConfigurator::networkConfigurationChanged, this, &ConfigCommand::verify);
    connect(m_configurator, &DeviceConfigurator::networkConfigurationChangeFailed, this, [this] {
        requestFailed(QStringLiteral("network configuration of %1 not changed").arg(unitLabel()));
    });
    // One request at a time: the next waits until the configurator is ready again (after a module change
    // it refreshes the unit's record first).
    connect(m_configurator, qOverload<>(&DeviceConfigurator::stateChanged), this, [this] {
        if (!m_configurator->isReady())
            return;
        // In Confirmed, the user accepted the network change, so startChanges begins with the
        // module request, or with the network request if no module key was given. In AfterModule,
        // the module request succeeded, so either the network change follows or, without network
        // keys, verification starts. Readiness in any other phase is ignored.
        if (m_phase == Phase::Confirmed)
            startChanges();
        else if (m_phase == Phase::AfterModule && m_networkKeys.isEmpty())
            verify();
        else if (m_phase == Phase::AfterModule)
            changeNetwork();
    });
    // A set with only module keys needs no network configuration, so it skips both the fetch and
    // the confirmation and sends the module request at once.
    if (m_set && m_networkKeys.isEmpty()) {
        startChanges();
        return;
    }
    // get and any set with network keys fetch first. get prints the answer; set merges the given
    // keys over it.
    m_phase = Phase::Fetching;
    if (!m_configurator->fetchNetworkConfiguration())
        fail(Failed, QStringLiteral("cannot ask %1 for its network configuration").arg(unitLabel()));
}

// A failed configurator request maps to exit NoAnswer when it timed out, and to Failed otherwise.
void ConfigCommand::requestFailed(const QString& what) {
    if (m_configurator->lastRequestTimedOut())
        fail(NoAnswer, what, QStringLiteral("no answer"));
    else
        fail(Failed, what, QStringLiteral("refused by the unit"));
}

void ConfigCommand::onNetworkConfiguration(const DeviceConfigurator::NetworkConfiguration& configuration) {
    if (!m_set) {
        print(configuration);
        return;
    }
    const DeviceConfigurator::NetworkConfiguration given = m_network;
    m_network = configuration;
    if (m_networkKeys.contains(QStringLiteral("addressing")))
        m_network.ipAssignment = given.ipAssignment;
    if (m_networkKeys.contains(QStringLiteral("ip")))
        m_network.ipAddress = given.ipAddress;
    // netmask and prefix both land in subnetMask, so either key keeps the given mask.
    if (m_networkKeys.contains(QStringLiteral("netmask")) || m_networkKeys.contains(QStringLiteral("prefix")))
        m_network.subnetMask = given.subnetMask;
    if (m_networkKeys.contains(QStringLiteral("gateway")))
        m_network.gateway = given.gateway;
    const bool isStatic = m_network.ipAssignment == DeviceConfigurator::STATIC_ASSIGNMENT;
    // Only a static result is checked, and the check uses the merged values rather than the given
    // ones alone. A DHCP change sends the fetched address fields as they are.
    if (isStatic) {
        const NetworkAddressRules::Verdict verdict = NetworkAddressRules::checkStaticConfiguration(m_network);
        if (verdict != NetworkAddressRules::Accepted) {
            fail(Usage, NetworkAddressRules::message(verdict, m_network.ipAddress));
            return;
        }
    }
    const QString change = isStatic ? QStringLiteral("static %1/%2 gateway %3")
                                          .arg(m_network.ipAddress.toString())
                                          .arg(NetworkAddressRules::prefixLength(m_network.subnetMask))
                                          .arg(m_network.gateway.toString())
                                    : QStringLiteral("dhcp");
    switch (Confirmation::ask(
        QStringLiteral("Change the network configuration of %1 to %2?").arg(unitLabel(), change),
        globalOptions().yes)) {
    case Confirmation::Answer::Yes:
        // Nothing is sent yet: the change starts when the configurator next reports ready, through
        // the stateChanged handler.
        m_phase = Phase::Confirmed;
        return;
    case Confirmation::Answer::No:
        fail(Failed, QStringLiteral("aborted"));
        return;
    case Confirmation::Answer::NeedsYes:
        fail(Usage, QStringLiteral("a network change needs confirmation"),
             QStringLiteral("no terminal to ask on: repeat with --yes"));
        return;
    }
}

// Module settings go first when any module key was given. The network change then follows from the
// stateChanged handler in the AfterModule phase.
void ConfigCommand::startChanges() {
    if (m_moduleKeys.isEmpty()) {
        changeNetwork();
        return;
    }
    m_phase = Phase::ChangingModule;
    if (!m_configurator->changeModuleSettings(m_module))
        fail(Failed, QStringLiteral("cannot send the module settings to %1").arg(unitLabel()));
}

// Success arrives through networkConfigurationChanged, which is connected to verify.
void ConfigCommand::changeNetwork() {
    m_phase = Phase::ChangingNetwork;
    if (!m_configurator->changeNetworkConfiguration(m_network))
        fail(Failed, QStringLiteral("cannot send the network configuration to %1").arg(unitLabel()));
}

// Every exit from here is Success because the change was already accepted; a search that cannot
// start or finds nothing only adds a warning.
void ConfigCommand::verify() {
    m_phase = Phase::Verifying;
    if (!m_verify) {
        finish(Success);
        return;
    }
    m_resolver = new UnitResolver(this);
    connect(m_resolver, &UnitResolver::searchFinished, this, &ConfigCommand::onVerifySearch);
    if (!m_resolver->init()) {
        output().warning(name(), QStringLiteral("changed, but cannot search for %1").arg(unitLabel()));
        finish(Success);
        return;
    }
    // Each searchFinished leads to onVerifySearch, which either finishes or starts the next
    // search.
    m_resolver->search(VERIFY_SEARCH_MS);
}

void ConfigCommand::onVerifySearch(const Scanlet::DeviceInfoPtrList& units) {
    // Both sides are compared in UnitResolver::normalisedMac form.
    const QString mac = UnitResolver::normalisedMac(m_unit->getMacAddress());
    // A unit answers a change before it takes its new static address: an answer from elsewhere is early.
    const bool movesTo =
        !m_networkKeys.isEmpty() && m_network.ipAssignment == DeviceConfigurator::STATIC_ASSIGNMENT;
    for (const Scanlet::DeviceInfoPtr& unit : units) {
        if (UnitResolver::normalisedMac(unit->getMacAddress()) != mac)
            continue;
        m_seen = unit;
        if (movesTo && unit->getDeviceIP() != m_network.ipAddress)
            continue;
        if (!globalOptions().quiet)
            output().notice(QStringLiteral("quorix: config: %1 answers at %2 as %3")
                                .arg(m_unit->getMacAddress(), unit->getDeviceIP().toString(),
                                     format::escapeControlCharacters(unit->getDeviceName())));
        finish(Success);
        return;
    }
    // m_searches counts completed searches without an accepted answer; the third one ends the
    // verification.
    if (++m_searches < VERIFY_SEARCHES) {
        m_resolver->search(VERIFY_SEARCH_MS);
        return;
    }
    if (m_seen)
        output().warning(name(), QStringLiteral("changed, but %1 still answers at %2")
                                     .arg(m_unit->getMacAddress(), m_seen->getDeviceIP().toString()));
    else
        output().warning(name(), QStringLiteral("changed, but %1 did not answer %2 searches")
                                     .arg(m_unit->getMacAddress())
                                     .arg(VERIFY_SEARCHES));
    finish(Success);
}

void ConfigCommand::print(const DeviceConfigurator::NetworkConfiguration& configuration) {
    const bool isStatic = configuration.ipAssignment == DeviceConfigurator::STATIC_ASSIGNMENT;
    const QList<QVariant> values{
        m_unit->getDeviceName(),
        m_unit->getDeviceAddress(),
        m_unit->getProfibusAddress(),
        isStatic ? QStringLiteral("static") : QStringLiteral("dhcp"),
        configuration.ipAddress.toString(),
        configuration.subnetMask.toString(),
        qPopulationCount(configuration.subnetMask.toIPv4Address()),
        configuration.gateway.toString(),
    };
    QJsonObject object;
    for (const QString& key : std::as_const(m_keys)) {
        const QVariant& value = values.at(keys().indexOf(key));
        if (globalOptions().json)
            object.insert(key, QJsonValue::fromVariant(value));
        else
            output().line(
                QStringLiteral("%1 %2").arg(key, format::escapeControlCharacters(value.toString())));
    }
    // In JSON mode, the whole selection goes out as one object after the loop.
    if (globalOptions().json)
        output().jsonLine(object);
    finish(Success);
}

} // namespace quorix::Cli
