/*
 * Turns the simulator's command-line arguments into one checked UnitProfile per simulated unit and
 * one AdapterProfile per adapter, plus settings shared by the whole run such as the failure mode,
 * role, broadcast listeners and verbosity. The constructor declares every option with its help
 * text and default, and builds the description from the failure-mode and run-error names.
 * process() then parses the arguments and checks each value against its range. It stops the
 * program through fail() at the first bad value, so every stored value has passed its check. The
 * allowed networks go into m_policy before any address is tested against it, and unit profiles are
 * built before adapters, whose addresses continue the units' sequence.
 */
#include "SimulatorCommandLine.h"

#include "unitsim/RunError.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quorix::Simulator {

namespace {

// Builds the failure-mode block of the help text with one line per entry of failureModeInfos():
// two spaces, then the name in a 16-character field, then its description. The negative width pads
// on the right, so the descriptions line up; "normal", for example, gets ten trailing spaces. A
// name of 16 characters or more is not cut and pushes its description right.
QString failureModeHelp() {
    QStringList lines;
    for (const FailureModeInfo& info : failureModeInfos())
        lines.append(QStringLiteral("  %1 %2")
                         .arg(QLatin1String(info.name), -16)
                         .arg(QLatin1String(info.description)));
    // The lines are joined with newlines and carry no trailing one, because the description
    // template puts its own line breaks after the placeholder.
    return lines.join(QLatin1Char('\n'));
}

// Gives the adapter failure mode names as one comma-separated list, in the order
// adapterFailureModeInfos() yields them, for the --adapter-failure help line.
QString adapterFailureModeNames() {
    QStringList names;
    for (const AdapterFailureModeInfo& info : adapterFailureModeInfos())
        names.append(QLatin1String(info.name));
    return names.join(QStringLiteral(", "));
}

} // namespace

// Each value option takes a name, its help text, the value name shown in the help and, where
// given, a default that value() returns when the option is absent. Options built from a name and
// help only are flags, read with isSet(). Value options without a default (--name, --article,
// --time, --seed, --config-assignment, ...) give an empty value when absent, and process() treats
// that as "not given". The fault option texts list the valid fault names at construction time.
SimulatorCommandLine::SimulatorCommandLine()
    : m_units(QStringLiteral("units"),
              QStringLiteral("Number of simulated units, each on its own address (default 1)."),
              QStringLiteral("count"), QStringLiteral("1"))
    , m_address(
          QStringLiteral("ip"),
          QStringLiteral("Address of the first unit (default 127.0.0.2); further units take the following "
                         "addresses, skipping host parts .0 and .255 (127.0.0.254 is followed by 127.0.1.1). "
                         "Only 127.0.0.0/8 unless --allow-network permits more."),
          QStringLiteral("address"), QStringLiteral("127.0.0.2"))
    , m_prefix(QStringLiteral("prefix"),
               QStringLiteral("Prefix length of the units' network, 1 to 30 (default 8)."),
               QStringLiteral("length"), QStringLiteral("8"))
    , m_name(
          QStringLiteral("name"),
          QStringLiteral("Module name (default SIM1, SIM2, ...); with several units \"-<n>\" is appended."),
          QStringLiteral("name"))
    , m_article(
          QStringLiteral("article"),
          QStringLiteral(
              "Article number of every unit: R512T330711 (KA4410) or R512T330701 (K4410, no balancing); "
              "default alternates between them."),
          QStringLiteral("number"))
    , m_bundle(QStringLiteral("bundle"),
               QStringLiteral("Software bundle version, major.minor.patch[-pre-release][+build] (default "
                              "6.1.0; 6.0.9 and older get no time synchronisation from the PC). Any text up "
                              "to 32 bytes is sent, so an empty or unparseable version can be played."),
               QStringLiteral("version"), QStringLiteral("6.1.0"))
    , m_time(QStringLiteral("time"),
             QStringLiteral(
                 "Start of the unit clock in seconds since 1970 UTC, not negative (default: the host's "
                 "time; below 1533081600 the PC sets the clock)."),
             QStringLiteral("seconds"))
    , m_locked(QStringLiteral("locked"), QStringLiteral("Start with the unit's panel locked."))
    , m_logInterval(QStringLiteral("log-interval"),
                    QStringLiteral("Send one of the unit's everyday log lines to every configured client "
                                   "every SECONDS seconds, 0 to 3600 (default 0: none)."),
                    QStringLiteral("SECONDS"), QStringLiteral("0"))
    , m_failure(QStringLiteral("failure"),
                QStringLiteral("Failure mode at start (default normal), one of the modes listed above."),
                QStringLiteral("mode"), QStringLiteral("normal"))
    , m_faultSubTypeOption(QStringLiteral("fault-subtype"),
                           QStringLiteral("Sub type for error-response and no-answer, e.g. 0x0807."),
                           QStringLiteral("subtype"), QStringLiteral("0x0807"))
    , m_searchDelay(
          QStringLiteral("search-delay"),
          QStringLiteral("Delay of the search answers in the search-late failure mode (default 2500)."),
          QStringLiteral("ms"), QStringLiteral("2500"))
    , m_configDelay(QStringLiteral("config-delay"),
                    QStringLiteral("Delay of the configuration answers in the config-late failure mode "
                                   "(default 3500)."),
                    QStringLiteral("ms"), QStringLiteral("3500"))
    , m_configAssignmentOption(
          QStringLiteral("config-assignment"),
          QStringLiteral(
              "IP assignment wire value (0 to 255) reported in network configuration fetch answers."),
          QStringLiteral("n"))
    , m_applyNetworkConfiguration(
          QStringLiteral("apply-network-configuration"),
          QStringLiteral("Take a static address from a network configuration change (inside the allowed "
                         "networks) 200 ms after the answer; otherwise the address stays."))
    , m_roleOption(QStringLiteral("role"),
                   QStringLiteral("Which program of the unit to play: all (default), firmware (TCP and UDP "
                                  "42001) or maintenance (UDP 42000)."),
                   QStringLiteral("role"), QStringLiteral("all"))
    , m_stateFile(
          QStringLiteral("state-file"),
          QStringLiteral("The unit's settings in key=value lines, read at start over the options; the "
                         "configuration port writes its changes there, the firmware role follows it "
                         "(one unit only)."),
          QStringLiteral("path"))
    , m_listenBroadcast(
          QStringLiteral("listen-broadcast"),
          QStringLiteral("Also answer searches sent to this broadcast address: 127.255.255.255 or the "
                         "broadcast address of an allowed network (repeatable)."),
          QStringLiteral("address"))
    , m_dataInterval(
          QStringLiteral("data-interval"),
          QStringLiteral("Interval of the periodic datagrams to a configured client (default 200)."),
          QStringLiteral("ms"), QStringLiteral("200"))
    , m_withoutBalancing(QStringLiteral("without-balancing-info"),
                         QStringLiteral("Identify without balancing card information."))
    , m_rpm(QStringLiteral("rpm"), QStringLiteral("Spindle speed in rpm, 1 to 60000 (default 3000)."),
            QStringLiteral("rpm"), QStringLiteral("3000"))
    , m_ramp(QStringLiteral("ramp"),
             QStringLiteral("Seconds the spindle takes to run up to --rpm from standstill at start and to a "
                            "new speed later, 0 to 3600 (default 10; 0: at once)."),
             QStringLiteral("seconds"), QStringLiteral("10"))
    , m_planes(QStringLiteral("planes"), QStringLiteral("Balancing planes, 1 or 2 (default 2)."),
               QStringLiteral("count"), QStringLiteral("2"))
    , m_unbalance(QStringLiteral("unbalance"),
                  QStringLiteral("Rotor unbalance of plane 1 in 0.01 um, 0 to 30000 (default 400); plane 2 "
                                 "starts at 60 % of it."),
                  QStringLiteral("value"), QStringLiteral("400"))
    , m_noise(
          QStringLiteral("noise"),
          QStringLiteral("Measurement noise in percent, 0 to 100 (default 2, at least 2 units while not 0)."),
          QStringLiteral("percent"), QStringLiteral("2"))
    , m_drift(
          QStringLiteral("drift"),
          QStringLiteral("Random walk of the rotor unbalance in 0.01 um per minute, and a fifteenth of it in "
                         "degrees, 0 to 1000 (default 30). --noise 0 --drift 0 makes values exact."),
          QStringLiteral("value"), QStringLiteral("30"))
    , m_seed(QStringLiteral("seed"),
             QStringLiteral("Seed of the random generator, 1 to 4294967295 (default: the unit id, its IPv4 "
                            "number); with several units the unit's index is added."),
             QStringLiteral("number"))
    , m_timeScale(QStringLiteral("time-scale"),
                  QStringLiteral("Run the balancing physics this many times faster than real time, 0.01 to "
                                 "1000 (default 1)."),
                  QStringLiteral("factor"), QStringLiteral("1"))
    , m_manualControlDelay(
          QStringLiteral("manual-control-delay"),
          QStringLiteral("Acknowledge a command to manual control at once and enter it after "
                         "this many ms, 0 to 60000 (default 0: at once)."),
          QStringLiteral("ms"), QStringLiteral("0"))
    , m_balancingFault(QStringLiteral("balancing-fault"),
                       QStringLiteral("Start with a balancing fault (repeatable): %1.")
                           .arg(balancingFaultNames().join(QStringLiteral(", "))),
                       QStringLiteral("name"))
    , m_withoutAdditionalIdentification(
          QStringLiteral("without-additional-identification"),
          QStringLiteral(
              "Do not follow identification answers with the additional balancing identification."))
    , m_mbWeight(QStringLiteral("mb-weight"),
                 QStringLiteral("Manual balancing: grams of one balancing weight, 0.01 to 1000 (default 2)."),
                 QStringLiteral("grams"), QStringLiteral("2"))
    , m_mbInfluence(QStringLiteral("mb-influence"),
                    QStringLiteral("Manual balancing: unbalance in 0.01 um that one gram causes on plane 1, "
                                   "0.01 to 100000 (default 200)."),
                    QStringLiteral("units"), QStringLiteral("200"))
    , m_mbFitting(
          QStringLiteral("mb-fitting"),
          QStringLiteral(
              "Manual balancing: proposed (the unit's proposals are fitted when the operator "
              "goes on) or explicit (nothing is fitted unless a test program fits it) (default proposed)."),
          QStringLiteral("mode"), QStringLiteral("proposed"))
    , m_mbFault(QStringLiteral("mb-fault"),
                QStringLiteral("Start with a manual-balancing fault (repeatable): %1.")
                    .arg(manualBalancingFaultNames().join(QStringLiteral(", "))),
                QStringLiteral("name"))
    , m_monitoringModules(QStringLiteral("monitoring-modules"),
                          QStringLiteral("Monitoring modules, 0 to 2 (default 2)."), QStringLiteral("count"),
                          QStringLiteral("2"))
    , m_monitoringInterval(QStringLiteral("monitoring-interval"),
                           QStringLiteral("Interval of the monitoring data messages, 32 samples each, 1 to "
                                          "10000 (default 32)."),
                           QStringLiteral("ms"), QStringLiteral("32"))
    , m_sequenceStep(QStringLiteral("sequence-step"),
                     QStringLiteral("Advance of the supervision data's sequence number per message, 1 to "
                                    "4294967295 (default 1)."),
                     QStringLiteral("n"), QStringLiteral("1"))
    , m_monitoringSeed(
          QStringLiteral("monitoring-seed"),
          QStringLiteral("Seed of the monitoring signals, 1 to 4294967295 (default: from the unit "
                         "id); with several units the unit's index is added."),
          QStringLiteral("number"))
    , m_monitoringEvents(
          QStringLiteral("monitoring-events"),
          QStringLiteral("auto: each module runs the air, contact, gap cycle with a crash every "
                         "fifth cycle; manual: events only on command (default auto)."),
          QStringLiteral("mode"), QStringLiteral("auto"))
    , m_supervise(QStringLiteral("supervise"),
                  QStringLiteral("Start supervision of every monitoring module."))
    , m_sparseSets(
          QStringLiteral("sparse-sets"),
          QStringLiteral("Store the balancing and monitoring sets 1, 2 and 5 only (default 1 to 4)."))
    , m_oldFirmware(QStringLiteral("old-firmware"),
                    QStringLiteral("Play units of older firmware: refuse the stored-set requests "
                                   "(0x090F, 0x0889) with an error answer."))
    , m_allowNetwork(
          QStringLiteral("allow-network"),
          QStringLiteral("Also bind to and answer this IPv4 network (repeatable), e.g. 10.99.0.0/24."),
          QStringLiteral("network"))
    , m_noDiscovery(QStringLiteral("no-discovery"),
                    QStringLiteral("Do not answer the loopback searches on 127.0.0.1:42001 and 42000."))
    , m_adapters(
          QStringLiteral("adapters"),
          QStringLiteral("Number of XPort adapters of older-family units on UDP 30718 (types X7, X8 and "
                         "DX in turn), on the addresses after the units' (default 0)."),
          QStringLiteral("count"), QStringLiteral("0"))
    , m_adapterFailure(
          QStringLiteral("adapter-failure"),
          QStringLiteral("Failure mode of the adapters: %1 (default normal).").arg(adapterFailureModeNames()),
          QStringLiteral("mode"), QStringLiteral("normal"))
    , m_verboseOption(QStringLiteral("verbose"),
                      QStringLiteral("Log every message received and sent, the periodic datagrams and "
                                     "keep-alive traffic, and refused search texts."))
    , m_commands(QStringLiteral("commands"),
                 QStringLiteral("Read commands from stdin even when it is no terminal (default: only from a "
                                "terminal)."))
    , m_noCommands(QStringLiteral("no-commands"),
                   QStringLiteral("Never read stdin, e.g. when running in the background."))
    , m_help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit."))
    , m_version({QStringLiteral("v"), QStringLiteral("version")},
                QStringLiteral("Show the version and exit.")) {
    // Both placeholders are filled by a single arg() call with two strings, so a % sign inside a
    // mode description or run error name is inserted as text and is not taken for a further
    // placeholder.
    m_parser.setApplicationDescription(
        QStringLiteral(
            "Simulated QX5200 units on loopback addresses: TCP 42001 (control), UDP 42001 (data, search)\n"
            "and UDP 42000 (configuration, search) per unit; 127.0.0.1:42001 and 127.0.0.1:42000 answer\n"
            "the loopback search for all of them. Logs its units and clients (--verbose: every message); "
            "stops on Ctrl-C or SIGTERM.\n\n"
            "Failure modes (--failure, or a line on stdin at run time):\n%1\n\n"
            "Other commands on stdin: lock, unlock, time-indication, log <text> (e.g. log [WARNG] hot),\n"
            "drop-once (close the connections once), balance (start automatic balancing), rpm <n>,\n"
            "unbalance <plane> <value>, set <n> (switch the active set from the unit's panel),\n"
            "fault <name> (a balancing fault), clear-faults, balancing error <reason> (the run, or the\n"
            "next one, ends in ERROR with that reason: %2).\n"
            "Manual balancing: mb-fault <name>, mb-clear-faults, mb-misplace <plane> <degrees> (turns the\n"
            "plane's next fitting), mb-status (each unit's state, status and residuals).\n"
            "Monitoring: monitoring start|stop [1|2], monitoring state supervision|setup|calibration,\n"
            "monitoring event contact|gap|crash [1|2], monitoring gap <n> (skip n sequence numbers),\n"
            "monitoring fault ae1|ae2|shorted1|shorted2|voltage1..4|control1|control2 on|off,\n"
            "monitoring push <limit> [1|2] (one second of samples above that limit of the active set),\n"
            "monitoring crash [1|2] (one sample above the crash limit inside the next message).\n"
            "Commands apply to all units; they are read when stdin is a terminal or with --commands.")
            .arg(failureModeHelp(), runErrorNames().join(QStringLiteral(", "))));
    // The help lists the options in the order they are added here, which is why the adapter
    // options appear right after --fault-subtype. The parser keeps its own copies, and the members
    // stay the keys that isSet(), value() and values() look up afterwards.
    for (const QCommandLineOption* option : {&m_units,
                                             &m_address,
                                             &m_prefix,
                                             &m_name,
                                             &m_article,
                                             &m_bundle,
                                             &m_time,
                                             &m_locked,
                                             &m_logInterval,
                                             &m_failure,
                                             &m_faultSubTypeOption,
                                             &m_adapters,
                                             &m_adapterFailure,
                                             &m_searchDelay,
                                             &m_configDelay,
                                             &m_configAssignmentOption,
                                             &m_applyNetworkConfiguration,
                                             &m_roleOption,
                                             &m_stateFile,
                                             &m_listenBroadcast,
                                             &m_dataInterval,
                                             &m_withoutBalancing,
                                             &m_rpm,
                                             &m_ramp,
                                             &m_planes,
                                             &m_unbalance,
                                             &m_noise,
                                             &m_drift,
                                             &m_seed,
                                             &m_timeScale,
                                             &m_manualControlDelay,
                                             &m_balancingFault,
                                             &m_withoutAdditionalIdentification,
                                             &m_mbWeight,
                                             &m_mbInfluence,
                                             &m_mbFitting,
                                             &m_mbFault,
                                             &m_monitoringModules,
                                             &m_monitoringInterval,
                                             &m_sequenceStep,
                                             &m_monitoringSeed,
                                             &m_monitoringEvents,
                                             &m_supervise,
                                             &m_sparseSets,
                                             &m_oldFirmware,
                                             &m_allowNetwork,
                                             &m_noDiscovery,
                                             &m_verboseOption,
                                             &m_commands,
                                             &m_noCommands,
                                             &m_help,
                                             &m_version})
        m_parser.addOption(*option);
}

// Checks the options in a fixed order and stops at the first invalid one through fail(), which
// does not return. On success, one profile per unit has been appended to m_profiles and one per
// adapter to m_adapterProfiles.
void SimulatorCommandLine::process(const QStringList& arguments) {
    // A parse error, such as an unknown option or a value option given without its value, goes
    // through fail() and ends the process with failure status.
    if (!m_parser.parse(arguments))
        fail(m_parser.errorText());
    // showHelp() and showVersion() print and end the process, so --help and --version win over
    // every other option, even over values that later checks would refuse.
    if (m_parser.isSet(m_help))
        m_parser.showHelp(EXIT_SUCCESS);
    if (m_parser.isSet(m_version))
        m_parser.showVersion();
    // Only the first surplus argument is named in the message; all real input arrives as options.
    if (!m_parser.positionalArguments().isEmpty())
        fail(QStringLiteral("unexpected argument %1").arg(m_parser.positionalArguments().first()));
    // The allowed networks are registered before anything else is checked, since the broadcast,
    // unit and adapter address checks below all ask m_policy and would otherwise refuse addresses
    // that --allow-network is meant to permit.
    for (const QString& network : m_parser.values(m_allowNetwork)) {
        if (!m_policy.allowNetwork(network))
            fail(QStringLiteral("%1 is no IPv4 network").arg(network));
    }
    // A name that failureModeFromName() does not know ends the process with that name in the
    // message.
    if (!failureModeFromName(m_parser.value(m_failure), &m_failureMode))
        fail(QStringLiteral("unknown failure mode %1").arg(m_parser.value(m_failure)));
    bool ok = false;
    // Base 0 accepts C-style notation: "0x0807" reads as 2055, plain digits as decimal and a
    // leading 0 as octal. Values above 0x0FFE (4094) and unparseable text are refused, so the cast
    // to quint16 below never truncates.
    const uint subType = m_parser.value(m_faultSubTypeOption).toUInt(&ok, 0);
    if (!ok || subType > 0x0FFE)
        fail(QStringLiteral("invalid sub type %1").arg(m_parser.value(m_faultSubTypeOption)));
    m_faultSubType = quint16(subType);
    // Both answer delays may be 0 to 3600000 ms, that is up to one hour, whatever failure mode is
    // active.
    m_searchDelayMs = number(m_searchDelay, 0, 3600000);
    m_configDelayMs = number(m_configDelay, 0, 3600000);
    // The assignment value is replaced only when the option is given; otherwise m_configAssignment
    // keeps the value it already had. The range 0 to 255 fits one byte.
    if (m_parser.isSet(m_configAssignmentOption))
        m_configAssignment = number(m_configAssignmentOption, 0, 255);
    // Each --listen-broadcast value is parsed as an address and kept only if m_policy accepts it
    // as a broadcast; text that is no address yields a null QHostAddress, which is handed to the
    // same check.
    for (const QString& text : m_parser.values(m_listenBroadcast)) {
        const QHostAddress broadcast(text);
        if (!m_policy.isAllowedBroadcast(broadcast))
            fail(QStringLiteral("%1 is not 127.255.255.255 or the broadcast address of an allowed network")
                     .arg(text));
        // Accepted broadcasts are kept in the order given, and a repeated one is kept twice.
        m_broadcastListeners.append(broadcast);
    }
    // Role names are compared exactly and case-sensitively against this table, so "Firmware" is
    // refused with the list of valid names.
    static const QList<QPair<QString, UnitRole>> roles = {
        {QStringLiteral("all"), UnitRole::All},
        {QStringLiteral("firmware"), UnitRole::Firmware},
        {QStringLiteral("maintenance"), UnitRole::Maintenance}};
    const auto role =
        std::find_if(roles.cbegin(), roles.cend(), [this](const QPair<QString, UnitRole>& known) {
            return known.first == m_parser.value(m_roleOption);
        });
    // fail() does not return, so role is dereferenced below only when it points into the table.
    if (role == roles.cend())
        fail(QStringLiteral("unknown role %1: all, firmware or maintenance")
                 .arg(m_parser.value(m_roleOption)));
    m_role = role->second;
    // The loopback search is answered unless --no-discovery is set.
    m_answersLoopbackSearch = !m_parser.isSet(m_noDiscovery);
    m_verbose = m_parser.isSet(m_verboseOption);
    // Both flags at once are refused outright instead of letting one of them silently win.
    if (m_parser.isSet(m_commands) && m_parser.isSet(m_noCommands))
        fail(QStringLiteral("--commands and --no-commands exclude each other"));

    // The unit count is read first because the state-file check and the address loop below depend
    // on it.
    const int units = number(m_units, 1, MAX_UNITS);
    // A state file describes one unit, so any other count is refused here; the file itself is not
    // opened in this code.
    if (m_parser.isSet(m_stateFile) && units != 1)
        fail(QStringLiteral("--state-file describes one unit: use it with --units 1"));
    // The first address must be IPv4. Text that is no address, such as "localhost" or an empty
    // value, yields a null QHostAddress without IPv4 protocol and fails here.
    const QHostAddress first(m_parser.value(m_address));
    if (first.protocol() != QAbstractSocket::IPv4Protocol)
        fail(QStringLiteral("%1 is no IPv4 address").arg(m_parser.value(m_address)));
    if (!UnitProfile::isUnitAddress(first))
        fail(QStringLiteral("%1 is no unit address: the last byte must be 1 to 254").arg(first.toString()));
    // The range 1 to 30 keeps the shift used for the subnet mask below between 2 and 31 bits; a
    // shift of a 32-bit value by 32 would be undefined.
    const int prefixLength = number(m_prefix, 1, 30);
    // bundleVersion() and clockStart() may end the process themselves; their results are computed
    // once and shared by every unit.
    const QString bundle = bundleVersion();
    const qint64 clock = clockStart();
    // An empty article means none was given, and each unit keeps the one UnitProfile::forUnit()
    // chose. A given article must be in articleNumbers() and then applies to all units.
    const QString article = m_parser.value(m_article);
    if (!article.isEmpty() && !UnitProfile::articleNumbers().contains(article))
        fail(QStringLiteral("unknown article number %1").arg(article));
    const int dataInterval = number(m_dataInterval, 1, 3600000);
    // The log interval is given in seconds with fractions and stored in whole milliseconds,
    // rounded to the nearest: 2.5 gives 2500, 3600 gives 3600000, and 0.0004 gives 0, which the
    // help text reads as no log lines.
    const int logIntervalMs = int(std::lround(real(m_logInterval, 0, 3600) * 1000));
    const int rpm = number(m_rpm, 1, 60000);
    const double ramp = real(m_ramp, 0, 3600);
    const int planes = number(m_planes, 1, 2);
    const double unbalance = real(m_unbalance, 0, 30000);
    const double noise = real(m_noise, 0, 100);
    const double drift = real(m_drift, 0, 1000);
    const double timeScale = real(m_timeScale, 0.01, 1000);
    const int manualControlDelay = number(m_manualControlDelay, 0, 60000);
    // Each fault option is read once here, and the same flags go to every unit.
    const BalancingFaults faults = balancingFaults();
    const double mbWeight = real(m_mbWeight, 0.01, 1000);
    const double mbInfluence = real(m_mbInfluence, 0.01, 100000);
    const QString fitting = m_parser.value(m_mbFitting);
    // The fitting mode must be one of two exact words; it becomes the boolean mbExplicitFitting in
    // each profile.
    if (fitting != QLatin1String("proposed") && fitting != QLatin1String("explicit"))
        fail(QStringLiteral("--mb-fitting is proposed or explicit, not %1").arg(fitting));
    const ManualBalancingFaults mbFaults = manualBalancingFaults();
    // positiveOption() gives 0 when the option is absent, and that 0 is passed on so the unit
    // falls back to its own default seed.
    const quint32 seed = positiveOption(m_seed);
    // Zero monitoring modules are allowed, unlike the unit count.
    const int monitoringModules = number(m_monitoringModules, 0, 2);
    const int monitoringInterval = number(m_monitoringInterval, 1, 10000);
    const quint32 monitoringSeed = positiveOption(m_monitoringSeed);
    // An absent --sequence-step gives 0 from positiveOption(), and std::max turns it into the
    // default step of 1; a given value is at least 1 already.
    const quint32 sequenceStep = std::max(positiveOption(m_sequenceStep), 1u);
    const QString events = m_parser.value(m_monitoringEvents);
    // Like the fitting mode, the events mode must be one of two exact words and is stored as the
    // boolean monitoringAutomaticEvents.
    if (events != QLatin1String("auto") && events != QLatin1String("manual"))
        fail(QStringLiteral("--monitoring-events is auto or manual, not %1").arg(events));
    // Every unit starts from UnitProfile::forUnit(index) and then takes the shared option values;
    // of what is set here, only the address, the name and the two seeds depend on the index.
    for (int index = 0; index < units; ++index) {
        UnitProfile profile = UnitProfile::forUnit(index);
        // Later units take the addresses after the first, so each one is checked against the
        // policy on its own: a long run of units can leave an allowed network that holds the
        // first.
        profile.address = UnitProfile::unitAddress(first, index);
        profile.prefixLength = quint16(prefixLength);
        profile.subnetMask = QHostAddress(~quint32(0) << (32 - prefixLength)).toString();
        if (!m_policy.isAllowed(profile.address))
            fail(QStringLiteral("%1 is outside the allowed networks (see --allow-network)")
                     .arg(profile.address.toString()));
        // With several units the 1-based index is appended, so --name rig --units 3 gives rig-1,
        // rig-2 and rig-3; without --name the profile keeps the name forUnit() gave it.
        if (m_parser.isSet(m_name))
            profile.name = units == 1 ? m_parser.value(m_name)
                                      : QStringLiteral("%1-%2").arg(m_parser.value(m_name)).arg(index + 1);
        if (!article.isEmpty())
            profile.articleNumber = article;
        profile.bundleVersion = bundle;
        // clockStart() returns -1 without --time, so the unit then keeps the clock start forUnit()
        // set.
        if (clock >= 0)
            profile.clockStart = clock;
        profile.dataIntervalMs = dataInterval;
        profile.locked = m_parser.isSet(m_locked);
        profile.applyNetworkConfiguration = m_parser.isSet(m_applyNetworkConfiguration);
        profile.logIntervalMs = logIntervalMs;
        profile.withBalancingInfo = !m_parser.isSet(m_withoutBalancing);
        profile.rpm = rpm;
        profile.rampSeconds = ramp;
        profile.planes = planes;
        profile.unbalance = unbalance;
        profile.noisePercent = noise;
        profile.drift = drift;
        // 0 means "not given" and is passed on unchanged. A given seed is offset by the index so
        // the units draw different random sequences: --seed 7 gives 7, 8 and 9 for three units.
        // The addition is unsigned 32-bit arithmetic.
        profile.seed = seed == 0 ? 0 : seed + quint32(index);
        profile.timeScale = timeScale;
        profile.balancingFaults = faults;
        profile.manualControlDelayMs = manualControlDelay;
        profile.withAdditionalIdentification = !m_parser.isSet(m_withoutAdditionalIdentification);
        profile.mbWeight = mbWeight;
        profile.mbInfluence = mbInfluence;
        profile.mbExplicitFitting = fitting == QLatin1String("explicit");
        profile.mbFaults = mbFaults;
        profile.monitoringModules = monitoringModules;
        profile.monitoringIntervalMs = monitoringInterval;
        profile.sequenceStep = sequenceStep;
        // The monitoring seed follows the same rule as the seed above, with its own base value.
        profile.monitoringSeed = monitoringSeed == 0 ? 0 : monitoringSeed + quint32(index);
        profile.monitoringAutomaticEvents = events == QLatin1String("auto");
        profile.superviseAtStart = m_parser.isSet(m_supervise);
        profile.sparseSets = m_parser.isSet(m_sparseSets);
        profile.oldFirmware = m_parser.isSet(m_oldFirmware);
        // Profiles are appended in unit order, so entry n of m_profiles belongs to the n-th
        // address after the first.
        m_profiles.append(profile);
    }
    // Adapters are handled only after all units, because their addresses continue where the units'
    // addresses end.
    adapterProfiles(first, units);
}

// Checks the adapter failure mode and appends one AdapterProfile per adapter; process() passes the
// first unit address and the unit count so that the adapters follow the units.
void SimulatorCommandLine::adapterProfiles(const QHostAddress& first, int units) {
    if (!adapterFailureModeFromName(m_parser.value(m_adapterFailure), &m_adapterFailureMode))
        fail(QStringLiteral("unknown adapter failure mode %1").arg(m_parser.value(m_adapterFailure)));
    // With the default count of 0 the loop below does not run, but an unknown --adapter-failure
    // has already been refused.
    const int adapters = number(m_adapters, 0, MAX_ADAPTERS);
    for (int index = 0; index < adapters; ++index) {
        // Adapter n takes the address at position units + n counted from the first unit address:
        // with 2 units and 3 adapters, the adapters sit at positions 2, 3 and 4, and in that
        // example the other addresses take positions 5, 6 and 7.
        AdapterProfile profile =
            AdapterProfile::numbered(index, UnitProfile::unitAddress(first, units + index));
        // Other addresses follow the adapters'.
        if (m_adapterFailureMode == AdapterFailureMode::AnswerFromOtherAddress)
            profile.otherAddress = UnitProfile::unitAddress(first, units + adapters + index);
        // Both addresses must lie in the allowed networks; a null address is not checked, so an
        // otherAddress that was never set passes.
        for (const QHostAddress& address : {profile.address, profile.otherAddress}) {
            if (!address.isNull() && !m_policy.isAllowed(address))
                fail(QStringLiteral("%1 is outside the allowed networks (see --allow-network)")
                         .arg(address.toString()));
        }
        // A profile is stored only after both of its addresses have passed.
        m_adapterProfiles.append(profile);
    }
}

// --no-commands always wins; otherwise stdin is read when it is a terminal or when --commands
// forces it. The answer comes from the parsed flags, so it is meaningful only after process() has
// run.
bool SimulatorCommandLine::readsCommands(bool stdinIsTerminal) const {
    if (m_parser.isSet(m_noCommands))
        return false;
    return stdinIsTerminal || m_parser.isSet(m_commands);
}

// Prints "<application name>: <reason> (see --help)" to stderr and ends the process with
// EXIT_FAILURE. It never returns, which is why each caller goes straight on with the checked value
// after the test. std::exit does not run the destructors of local objects on the stack.
void SimulatorCommandLine::fail(const QString& reason) {
    std::fprintf(stderr, "%s: %s (see --help)\n", qPrintable(QCoreApplication::applicationName()),
                 qPrintable(reason));
    std::exit(EXIT_FAILURE);
}

QString SimulatorCommandLine::bundleVersion() {
    const QString version = m_parser.value(m_bundle);
    // The limit counts UTF-8 bytes, not characters: a version containing "é" spends two bytes on
    // it. An empty or unparseable version passes, as the help text promises.
    if (version.toUtf8().size() > MAX_BUNDLE_BYTES)
        fail(QStringLiteral("bundle version %1 is longer than %2 bytes").arg(version).arg(MAX_BUNDLE_BYTES));
    return version;
}

// -1 without --time.
qint64 SimulatorCommandLine::clockStart() {
    // The -1 sentinel is what process() tests with clock >= 0, which is why a given negative time
    // is refused below instead of being passed on.
    if (!m_parser.isSet(m_time))
        return -1;
    bool ok = false;
    // toLongLong() reads decimal digits only here, so "1.5e9" or a hex value fails with the same
    // message as other bad text.
    const qint64 seconds = m_parser.value(m_time).toLongLong(&ok);
    if (!ok || seconds < 0)
        fail(QStringLiteral("invalid time %1: seconds since 1970, not negative").arg(m_parser.value(m_time)));
    return seconds;
}

// Returns 0 for an absent option and a value from 1 to 4294967295 otherwise, so callers can treat
// 0 as "not given"; an explicit 0 is refused for that reason.
quint32 SimulatorCommandLine::positiveOption(const QCommandLineOption& option) {
    if (!m_parser.isSet(option))
        return 0;
    bool ok = false;
    // toUInt() fails on a value that does not fit 32 bits, so 4294967296 is refused like any
    // unparseable text.
    const quint32 seed = m_parser.value(option).toUInt(&ok);
    if (!ok || seed == 0)
        fail(QStringLiteral("--%1 needs a number from 1 to 4294967295").arg(option.names().constFirst()));
    return seed;
}

double SimulatorCommandLine::real(const QCommandLineOption& option, double minimum, double maximum) {
    bool ok = false;
    const double value = m_parser.value(option).toDouble(&ok);
    // The range test is negated as a whole so that NaN, for which every comparison is false, is
    // refused as well. For example, --noise 150 ends with "--noise needs a number from 0 to 100".
    if (!ok || !(value >= minimum && value <= maximum))
        fail(QStringLiteral("--%1 needs a number from %2 to %3")
                 .arg(option.names().constLast())
                 .arg(minimum)
                 .arg(maximum));
    return value;
}

// Each --balancing-fault name is OR-ed into the flags, so repeating a name changes nothing and
// giving no option leaves 0. The first unknown name ends the process with the list of valid names.
BalancingFaults SimulatorCommandLine::balancingFaults() {
    BalancingFaults faults = 0;
    for (const QString& name : m_parser.values(m_balancingFault)) {
        BalancingFault fault = BalancingFault::None;
        if (!balancingFaultFromName(name, &fault))
            fail(QStringLiteral("unknown balancing fault %1; valid are %2")
                     .arg(name, balancingFaultNames().join(QStringLiteral(", "))));
        faults = faults | fault;
    }
    return faults;
}

// Collects --mb-fault names the same way: OR-ed flags, 0 without the option, and the first unknown
// name ends the process with the valid ones listed.
ManualBalancingFaults SimulatorCommandLine::manualBalancingFaults() {
    ManualBalancingFaults faults = 0;
    for (const QString& name : m_parser.values(m_mbFault)) {
        ManualBalancingFault fault = ManualBalancingFault::None;
        if (!manualBalancingFaultFromName(name, &fault))
            fail(QStringLiteral("unknown manual-balancing fault %1; valid are %2")
                     .arg(name, manualBalancingFaultNames().join(QStringLiteral(", "))));
        faults = faults | fault;
    }
    return faults;
}

// Integer options must parse as a decimal int and lie in the inclusive range [minimum, maximum];
// for example, --planes 3 ends with "--planes needs a number from 1 to 2".
int SimulatorCommandLine::number(const QCommandLineOption& option, int minimum, int maximum) {
    bool ok = false;
    // toInt() fails on fractions and exponents, so "2.0" or "1e3" is refused for an integer
    // option, while real() would accept them.
    const int value = m_parser.value(option).toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        fail(QStringLiteral("--%1 needs a number from %2 to %3")
                 .arg(option.names().constLast())
                 .arg(minimum)
                 .arg(maximum));
    return value;
}

} // namespace quorix::Simulator
