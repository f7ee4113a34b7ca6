#ifndef QX5200SIM_SIMULATORCOMMANDLINE_H
#define QX5200SIM_SIMULATORCOMMANDLINE_H

#include "unitsim/AdapterFailureMode.h"
#include "unitsim/AdapterProfile.h"
#include "unitsim/FailureMode.h"
#include "unitsim/NetworkPolicy.h"
#include "unitsim/UnitProfile.h"
#include "unitsim/UnitRole.h"

#include <QCommandLineParser>
#include <QList>

namespace quorix::Simulator {

// The options of qx5200-sim and the unit profiles they describe.
class SimulatorCommandLine {
public:
    SimulatorCommandLine();

    static constexpr int MAX_UNITS = 50000;
    static constexpr int MAX_ADAPTERS = 1000;
    // The search response carries at most 32 bytes of bundle text.
    static constexpr int MAX_BUNDLE_BYTES = 32;

    // Exits the program for --help, --version and for invalid options (with the reason in one line).
    void process(const QStringList& arguments);

    const QList<UnitProfile>& profiles() const { return m_profiles; }
    // XPort adapters of older-family units, on the addresses after the units'.
    const QList<AdapterProfile>& adapterProfiles() const { return m_adapterProfiles; }
    AdapterFailureMode adapterFailureMode() const { return m_adapterFailureMode; }
    FailureMode failureMode() const { return m_failureMode; }
    quint16 faultSubType() const { return m_faultSubType; }
    int searchDelayMs() const { return m_searchDelayMs; }
    int configDelayMs() const { return m_configDelayMs; }
    UnitRole role() const { return m_role; }
    // The unit's state file; empty without --state-file.
    QString stateFile() const { return m_parser.value(m_stateFile); }
    // The IP assignment wire value of fetch answers; -1 without --config-assignment.
    int configAssignment() const { return m_configAssignment; }
    // The broadcast addresses every unit also answers searches on; empty without --listen-broadcast.
    const QList<QHostAddress>& broadcastListeners() const { return m_broadcastListeners; }
    const NetworkPolicy& networkPolicy() const { return m_policy; }
    bool answersLoopbackSearch() const { return m_answersLoopbackSearch; }
    bool isVerbose() const { return m_verbose; }
    // Commands on stdin: with --commands, never with --no-commands, else when stdin is a terminal.
    bool readsCommands(bool stdinIsTerminal) const;

private:
    [[noreturn]] static void fail(const QString& reason);
    int number(const QCommandLineOption& option, int minimum, int maximum);
    double real(const QCommandLineOption& option, double minimum, double maximum);
    BalancingFaults balancingFaults();
    ManualBalancingFaults manualBalancingFaults();
    void adapterProfiles(const QHostAddress& first, int units);
    QString bundleVersion();
    qint64 clockStart();
    // 1 to 4294967295; 0 when the option is not given.
    quint32 positiveOption(const QCommandLineOption& option);

    QCommandLineParser m_parser;
    QCommandLineOption m_units;
    QCommandLineOption m_address;
    QCommandLineOption m_prefix;
    QCommandLineOption m_name;
    QCommandLineOption m_article;
    QCommandLineOption m_bundle;
    QCommandLineOption m_time;
    QCommandLineOption m_locked;
    QCommandLineOption m_logInterval;
    QCommandLineOption m_failure;
    QCommandLineOption m_faultSubTypeOption;
    QCommandLineOption m_searchDelay;
    QCommandLineOption m_configDelay;
    QCommandLineOption m_configAssignmentOption;
    QCommandLineOption m_applyNetworkConfiguration;
    QCommandLineOption m_roleOption;
    QCommandLineOption m_stateFile;
    QCommandLineOption m_listenBroadcast;
    QCommandLineOption m_dataInterval;
    QCommandLineOption m_withoutBalancing;
    QCommandLineOption m_rpm;
    QCommandLineOption m_ramp;
    QCommandLineOption m_planes;
    QCommandLineOption m_unbalance;
    QCommandLineOption m_noise;
    QCommandLineOption m_drift;
    QCommandLineOption m_seed;
    QCommandLineOption m_timeScale;
    QCommandLineOption m_manualControlDelay;
    QCommandLineOption m_balancingFault;
    QCommandLineOption m_withoutAdditionalIdentification;
    QCommandLineOption m_mbWeight;
    QCommandLineOption m_mbInfluence;
    QCommandLineOption m_mbFitting;
    QCommandLineOption m_mbFault;
    QCommandLineOption m_monitoringModules;
    QCommandLineOption m_monitoringInterval;
    QCommandLineOption m_sequenceStep;
    QCommandLineOption m_monitoringSeed;
    QCommandLineOption m_monitoringEvents;
    QCommandLineOption m_supervise;
    QCommandLineOption m_sparseSets;
    QCommandLineOption m_oldFirmware;
    QCommandLineOption m_allowNetwork;
    QCommandLineOption m_noDiscovery;
    QCommandLineOption m_adapters;
    QCommandLineOption m_adapterFailure;
    QCommandLineOption m_verboseOption;
    QCommandLineOption m_commands;
    QCommandLineOption m_noCommands;
    QCommandLineOption m_help;
    QCommandLineOption m_version;
    QList<UnitProfile> m_profiles;
    QList<AdapterProfile> m_adapterProfiles;
    AdapterFailureMode m_adapterFailureMode = AdapterFailureMode::Normal;
    FailureMode m_failureMode = FailureMode::Normal;
    quint16 m_faultSubType = 0;
    int m_searchDelayMs = 0;
    int m_configDelayMs = 0;
    int m_configAssignment = -1;
    UnitRole m_role = UnitRole::All;
    QList<QHostAddress> m_broadcastListeners;
    NetworkPolicy m_policy;
    bool m_answersLoopbackSearch = true;
    bool m_verbose = false;
};

} // namespace quorix::Simulator

#endif
