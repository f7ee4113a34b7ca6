/*
 * Prints a unit's live values, one line per received value. kinds() is a fixed table of named
 * kinds, each with a monitoring flag and a function that hooks one signal of the device's
 * balancing or data-monitoring application through follow(). The converters in the anonymous
 * namespace turn each message into PropertyValues. start() checks the options, builds m_kinds from
 * the kinds list and opens the unit. unitConnected() drops balancing kinds on units without that
 * function, resets the per-kind timestamps and the clock, wires the kinds and arms the duration
 * timer. Each value then passes admit() for the interval and print() for output and the count
 * limit.
 */
#include "WatchCommand.h"

#include "ConnectedUnit.h"
#include "Output.h"
#include "PropertyValues.h"

#include "balancing/BalancingApplication.h"
#include "datamonitoring/DataMonitoringApplication.h"
#include "device/Device.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QJsonObject>
#include <QMetaEnum>

#include <algorithm>
#include <utility>

namespace quorix::Cli {

using Application::BalancingApplication;
using Application::DataMonitoringApplication;
using Application::Device;
using Application::Enums;
using Application::Plane;
namespace bal = common_messages::balancing;
namespace mon = common_messages::monitoring;

namespace {

// The two monitoring modules in the order their fields are printed.
constexpr Enums::MonitoringModule MODULES[] = {Enums::MODULE1, Enums::MODULE2};

// The module number is Enums::toNumber() plus one, so a module numbered 0 yields keys such as
// "module1.ae".
QString moduleKey(Enums::MonitoringModule module, const char* field) {
    return QStringLiteral("module%1.%2").arg(Enums::toNumber(module) + 1).arg(QLatin1String(field));
}

// For example, planeKey(2, "unbalanceErrors") gives "plane2.unbalanceErrors".
QString planeKey(int plane, const char* field) {
    return QStringLiteral("plane%1.%2").arg(plane).arg(QLatin1String(field));
}

PropertyValues statusValues(const bal::CStatus& status) {
    PropertyValues values;
    // Planes 1 and 2 each get five group flags; "flags" then lists by name every status key that
    // is set, in key order.
    for (int number = 1; number <= 2; ++number) {
        const Plane plane = Plane::fromNumber(number);
        values.add(planeKey(number, "systemControlBad"), status.isSystemControlBad(plane));
        values.add(planeKey(number, "rotationSpeedErrors"), status.hasRotationSpeedGroupErrors(plane));
        values.add(planeKey(number, "unbalanceErrors"), status.hasUnbalanceGroupErrors(plane));
        values.add(planeKey(number, "balancingHeadErrors"), status.hasBalancingHeadGroupErrors(plane));
        values.add(planeKey(number, "balancingErrors"), status.hasBalancingDomainGroupErrors(plane));
    }
    QStringList flags;
    // Walks every KeyIndex from 0 to KEY_COUNT - 1, so a status with no key set prints an empty
    // list.
    for (int key = 0; key < bal::CStatus::KEY_COUNT; ++key) {
        if (status.value(bal::CStatus::KeyIndex(key)))
            flags << bal::CStatus::keyIndexToString(bal::CStatus::KeyIndex(key));
    }
    values.add(QStringLiteral("flags"), flags);
    return values;
}

PropertyValues monitoringStatusValues(const mon::CMonitoringStatus& status) {
    PropertyValues values{{QStringLiteral("state"), mon::monitoringStateToString(status.getState())},
                          {QStringLiteral("setup"), status.isSetupStarted()}};
    for (Enums::MonitoringModule module : MODULES) {
        values.add(moduleKey(module, "started"), status.isStarted(module));
        values.add(moduleKey(module, "supervision"), status.isSupervisionStarted(module));
        values.add(moduleKey(module, "autoOffset"), status.isAutoOffsetStarted(module));
    }
    return values;
}

PropertyValues errorStatusValues(const mon::CErrorStatus& status) {
    PropertyValues values;
    const QMetaEnum keys = QMetaEnum::fromType<mon::ErrorKey::Value>();
    for (Enums::MonitoringModule module : MODULES) {
        QStringList errors;
        // The status says how many error keys each module holds; each position holds one key,
        // printed by its enumerator name.
        for (quint16 position = 0; position < status.getNumberOfErrorKeysForModule(module); ++position)
            errors << QString::fromLatin1(keys.valueToKey(status.getErrorKey(module, position)));
        values.add(moduleKey(module, "errors"), errors);
    }
    return values;
}

// Minimum, maximum and last sample of one channel in % of full scale.
template <quint16 (common_types::monitoring::OutData::*sample)(size_t) const>
void addChannel(PropertyValues& values, const mon::CMeasurementData& data, Enums::MonitoringModule module,
                const char* channel) {
    // Minimum starts at the largest quint16 and maximum at 0, so the first sample sets both. The
    // caller runs this only when sampleCount is above 0, which keeps the read at sampleCount - 1
    // in range.
    quint16 minimum = 0xFFFF;
    quint16 maximum = 0;
    for (size_t i = 0; i < data.sampleCount; ++i) {
        minimum = std::min(minimum, (data.samples.*sample)(i));
        maximum = std::max(maximum, (data.samples.*sample)(i));
    }
    // Raw values are divided by 20, so raw 2000 prints as 100 and raw 1 as 0.05.
    const auto percent = [](quint16 raw) { return double(raw) / 20.0; };
    const QString prefix = moduleKey(module, channel);
    values.add(prefix + QLatin1String(".min"), percent(minimum));
    values.add(prefix + QLatin1String(".max"), percent(maximum));
    values.add(prefix + QLatin1String(".last"), percent((data.samples.*sample)(data.sampleCount - 1)));
}

PropertyValues measurementValues(const mon::CMeasurementData& data) {
    using common_types::monitoring::OutData;
    PropertyValues values{{QStringLiteral("sequenceNumber"), data.sequenceNumber},
                          {QStringLiteral("samples"), data.sampleCount}};
    // With no samples, only the sequence number and the count are printed, and no channel
    // statistics are read.
    if (data.sampleCount == 0)
        return values;
    addChannel<&OutData::getAEModule1>(values, data, Enums::MODULE1, "ae");
    addChannel<&OutData::getCrashModule1>(values, data, Enums::MODULE1, "crash");
    addChannel<&OutData::getAEModule2>(values, data, Enums::MODULE2, "ae");
    addChannel<&OutData::getCrashModule2>(values, data, Enums::MODULE2, "crash");
    return values;
}

} // namespace

// Built once on first use. The table's order fixes each kind's index, which is stored in m_kinds
// and used into m_lastPrinted. The flag marks kinds sent by dataMonitoring(); only these are kept
// for a unit without balancing function. Each entry's function receives its own index and passes
// it to follow(), so its values are rate-limited and printed under that kind.
const std::array<WatchCommand::Kind, WatchCommand::KIND_COUNT>& WatchCommand::kinds() {
    static const std::array<Kind, KIND_COUNT> table{{
        {"rotationSpeed", false,
         [](WatchCommand& command, int kind, Device& device) {
             command.follow(kind, device.balancing(), &BalancingApplication::rotationSpeedValueReceived,
                            [](const bal::CRotationSpeed& value) {
                                return PropertyValues{
                                    {QStringLiteral("plane1"), value.getRotationSpeedPlane1()},
                                    {QStringLiteral("plane2"), value.getRotationSpeedPlane2()}};
                            });
         }},
        {"unbalance", false,
         [](WatchCommand& command, int kind, Device& device) {
             command.follow(kind, device.balancing(), &BalancingApplication::unbalanceValueReceived,
                            [](const bal::CUnbalance& value) {
                                return PropertyValues{{QStringLiteral("plane1"), value.getUnbalancePlane1()},
                                                      {QStringLiteral("plane2"), value.getUnbalancePlane2()}};
                            });
         }},
        {"xy", false,
         [](WatchCommand& command, int kind, Device& device) {
             command.follow(kind, device.balancing(), &BalancingApplication::XYValueReceived,
                            [](const bal::CXYValues& value) {
                                return PropertyValues{
                                    {QStringLiteral("plane1.x"), value.getPlane1XValue()},
                                    {QStringLiteral("plane1.y"), value.getPlane1YValue()},
                                    {QStringLiteral("plane1.valid"), value.isPlane1Valid()},
                                    {QStringLiteral("plane2.x"), value.getPlane2XValue()},
                                    {QStringLiteral("plane2.y"), value.getPlane2YValue()},
                                    {QStringLiteral("plane2.valid"), value.isPlane2Valid()}};
                            });
         }},
        {"balancingStatus", false,
         [](WatchCommand& command, int kind, Device& device) {
             command.follow(kind, device.balancing(), &BalancingApplication::statusValueReceived,
                            statusValues);
         }},
        {"moduleState", false,
         [](WatchCommand& command, int kind, Device& device) {
             command.follow(
                 kind, device.balancing(), &BalancingApplication::moduleStateReceived,
                 [](const bal::CModuleState& value) {
                     return PropertyValues{
                         {QStringLiteral("state"), QVariant::fromValue(value.getModuleState())},
                         {QStringLiteral("activePlane"), QVariant::fromValue(value.getActivePlane())},
                         {QStringLiteral("finalizeReason"), value.getFinalizeReason()}};
                 });
         }},
        {"set", false,
         [](WatchCommand& command, int kind, Device& device) {
             command.follow(kind, device.balancing(), &BalancingApplication::setValueReceived,
                            [](const bal::CSet& value) {
                                return PropertyValues{
                                    {QStringLiteral("number"), value.getSetNumber()},
                                    {QStringLiteral("name"), value.getSetName()},
                                    {QStringLiteral("mode"), QVariant::fromValue(value.getBalancingMode())}};
                            });
         }},
        {"senderState", false,
         [](WatchCommand& command, int kind, Device& device) {
             // This signal also carries the plane, so the converter takes it as a second argument;
             // follow() forwards every signal argument.
             command.follow(
                 kind, device.balancing(), &BalancingApplication::senderStateValueReceived,
                 [](const bal::CSenderState& value, const Plane& plane) {
                     return PropertyValues{
                         {QStringLiteral("plane"), QVariant::fromValue(plane)},
                         {QStringLiteral("mode"), value.getMode()},
                         {QStringLiteral("moving"), value.isMoving()},
                         {QStringLiteral("motor1"), QVariant::fromValue(value.getMotorDirection(0))},
                         {QStringLiteral("motor2"), QVariant::fromValue(value.getMotorDirection(1))}};
                 });
         }},
        {"monitoringStatus", true,
         [](WatchCommand& command, int kind, Device& device) {
             command.follow(kind, device.dataMonitoring(), &DataMonitoringApplication::statusReceived,
                            monitoringStatusValues);
         }},
        {"errorStatus", true,
         [](WatchCommand& command, int kind, Device& device) {
             command.follow(kind, device.dataMonitoring(), &DataMonitoringApplication::errorStatusReceived,
                            errorStatusValues);
         }},
        {"activeSet", true,
         [](WatchCommand& command, int kind, Device& device) {
             // This signal carries the module, which is printed as its number plus one.
             command.follow(kind, device.dataMonitoring(), &DataMonitoringApplication::activeSetReceived,
                            [](const mon::CMonitoringSet& value, Enums::MonitoringModule module) {
                                return PropertyValues{{QStringLiteral("module"), Enums::toNumber(module) + 1},
                                                      {QStringLiteral("number"), value.getSetNumber()},
                                                      {QStringLiteral("name"), value.getSetName()}};
                            });
         }},
        {"measurement", true,
         [](WatchCommand& command, int kind, Device& device) {
             command.follow(kind, device.dataMonitoring(),
                            &DataMonitoringApplication::measurementDataReceived, measurementValues);
         }},
    }};
    return table;
}

// All lists every kind, Balancing those whose flag is false and Monitoring those whose flag is
// true; comparing with (family == Monitoring) covers both. Names are listed in table order and
// joined with commas.
QString WatchCommand::kindNames(Family family) {
    QStringList names;
    for (const Kind& kind : kinds()) {
        if (family == Family::All || kind.monitoring == (family == Family::Monitoring))
            names << QLatin1String(kind.name);
    }
    return names.join(QLatin1String(", "));
}

QString WatchCommand::summary() const {
    return QStringLiteral("Print a unit's live values");
}

QString WatchCommand::arguments() const {
    return QStringLiteral("UNIT [--kinds LIST] [--interval MS] [--count N] [--duration S]");
}

QString WatchCommand::description() const {
    return QStringLiteral(
               "Connects to the unit and prints one line per value received: the time received, the unit,\n"
               "the kind and the value's fields as name=value. The kinds (default all):\n"
               "  balancing   %1\n"
               "  monitoring  %2\n"
               "A unit without balancing function (K4410) sends the monitoring kinds only, as a note says.\n"
               "Ends after --count lines, after --duration, on Ctrl-C or when stdout is closed.\n"
               "With --json: one object per line with time (UTC), unit, kind and values.\n"
               "The unit gets one more client while this runs; a unit that keeps only one data client\n"
               "stops sending to the panel meanwhile.\n"
               "UNIT is an IPv4 address, a MAC address, a serial number or a module name.")
        .arg(kindNames(Family::Balancing), kindNames(Family::Monitoring));
}

QStringList WatchCommand::examples() const {
    return {QStringLiteral("quorix watch SIM1 --kinds rotationSpeed,unbalance"),
            QStringLiteral("quorix watch 10.0.0.5 --json --interval 1000 --duration 60")};
}

QList<QCommandLineOption> WatchCommand::options() const {
    return QList<QCommandLineOption>{
               {QStringLiteral("kinds"), QStringLiteral("The kinds printed, comma-separated (default all)."),
                QStringLiteral("LIST")},
               {QStringLiteral("interval"),
                QStringLiteral("Print each kind at most once per MS milliseconds (default 0: every value)."),
                QStringLiteral("MS")},
               {QStringLiteral("count"), QStringLiteral("End after N lines."), QStringLiteral("N")},
               {QStringLiteral("duration"), QStringLiteral("End after S seconds."), QStringLiteral("S")},
           } +
           UnitCommand::options();
}

void WatchCommand::start(const QStringList& positional, const QCommandLineParser& parser) {
    if (!expectArguments(positional, {QStringLiteral("UNIT")}))
        return;
    // Ranges: interval 0 to one day in milliseconds, count from 1, duration 1 to 366 days in
    // seconds. A 0 left in these members switches the limit off in admit(), print() and
    // unitConnected().
    if (!numberOption(parser, QStringLiteral("interval"), 0, 24 * 3600 * 1000, &m_intervalMs) ||
        !numberOption(parser, QStringLiteral("count"), 1, std::numeric_limits<int>::max(), &m_count) ||
        !numberOption(parser, QStringLiteral("duration"), 1, 366 * 24 * 3600, &m_durationS))
        return;
    // Indices into kinds(), in the order given, without duplicates: "xy, rotationSpeed,xy" gives
    // 2, 0. Names are trimmed, so spaces after commas are allowed; an empty entry, as after a
    // trailing comma, matches no kind and is a usage error.
    m_kinds.clear();
    if (parser.isSet(QStringLiteral("kinds"))) {
        for (const QString& name : parser.value(QStringLiteral("kinds")).split(QLatin1Char(','))) {
            const auto found = std::find_if(kinds().begin(), kinds().end(), [&name](const Kind& kind) {
                return name.trimmed() == QLatin1String(kind.name);
            });
            if (found == kinds().end()) {
                usageError(QStringLiteral("unknown kind '%1' (kinds: %2)").arg(name, kindNames(Family::All)));
                return;
            }
            const int index = int(found - kinds().begin());
            if (!m_kinds.contains(index))
                m_kinds << index;
        }
    } else {
        // Without --kinds, every kind is watched in table order.
        for (int index = 0; index < KIND_COUNT; ++index)
            m_kinds << index;
    }
    Enums::registerMetaTypes();
    openUnit(positional.constFirst(), parser);
}

void WatchCommand::unitConnected() {
    Device& device = *unit()->device();
    // A unit without balancing function keeps only the monitoring kinds. It fails with NotPossible
    // when only balancing kinds were asked for, and adds a notice when some kinds were dropped.
    // For example, "--kinds xy,measurement" drops xy, prints the notice and watches measurement.
    if (!device.hasBalancingFunction()) {
        const qsizetype before = m_kinds.size();
        m_kinds.removeIf([](int kind) { return !kinds().at(size_t(kind)).monitoring; });
        if (m_kinds.isEmpty()) {
            fail(NotPossible,
                 QStringLiteral("%1 has no balancing function (a K4410 sends monitoring values only)")
                     .arg(unit()->label()));
            return;
        }
        if (m_kinds.size() < before && !globalOptions().quiet)
            output().notice(
                QStringLiteral("quorix: watch: %1 has no balancing function: monitoring values only")
                    .arg(unit()->label()));
    }
    // -1 marks a kind as never printed, so admit() lets its first value through at once. The clock
    // starts here, so intervals count from the connection.
    m_lastPrinted.fill(-1);
    m_clock.start();
    for (int kind : std::as_const(m_kinds))
        kinds().at(size_t(kind)).follow(*this, kind, device);
    // Armed only once connected, so the time spent finding and connecting the unit does not count
    // against --duration.
    if (m_durationS > 0) {
        m_duration.setSingleShot(true);
        connect(&m_duration, &QTimer::timeout, this, [this] { finish(Success); });
        m_duration.start(int(m_durationS * 1000));
    }
}

// Stops the duration timer first; the base class then closes the unit and releases any resolver.
void WatchCommand::stop() {
    m_duration.stop();
    UnitCommand::stop();
}

// Args comes from the signal, so the converter receives exactly the signal's arguments. The lambda
// copies kind and the converter, and has this as its context, so Qt drops the connection when the
// command is destroyed.
template <class Sender, class... Args, class Values>
void WatchCommand::follow(int kind, Sender* sender, void (Sender::*signal)(Args...), Values values) {
    connect(sender, signal, this, [this, kind, values](Args... arguments) {
        if (admit(kind))
            print(kind, values(arguments...));
    });
}

bool WatchCommand::admit(int kind) {
    // Signals stay connected after finish(), so values arriving later are dropped here.
    if (isFinished())
        return false;
    if (m_intervalMs == 0)
        return true;
    // Each kind has its own timestamp. With --interval 1000, a value at 0 ms prints, one at 400 ms
    // is dropped, and one at 1000 ms prints and moves the timestamp to 1000.
    qint64& last = m_lastPrinted.at(size_t(kind));
    const qint64 now = m_clock.elapsed();
    if (last >= 0 && now - last < m_intervalMs)
        return false;
    last = now;
    return true;
}

void WatchCommand::print(int kind, const PropertyValues& values) {
    // Text lines show local time as HH:mm:ss.zzz, while JSON lines carry UTC in ISO form with
    // milliseconds.
    const QDateTime now = QDateTime::currentDateTime();
    const QLatin1String kindName(kinds().at(size_t(kind)).name);
    bool written = false;
    if (globalOptions().json)
        written = output().jsonLine(QJsonObject{
            {QStringLiteral("time"), now.toUTC().toString(Qt::ISODateWithMs)},
            {QStringLiteral("unit"), unit()->label()},
            {QStringLiteral("kind"), kindName},
            {QStringLiteral("values"), values.toJson()},
        });
    else
        written = output().line(QStringLiteral("%1 %2 %3 %4")
                                    .arg(now.toString(QStringLiteral("HH:mm:ss.zzz")), unit()->label(),
                                         kindName, values.toText()));
    // A failed write, as when stdout is closed, ends the command with Success. m_printed counts
    // only written lines (short-circuit), so with --count 3 the third written line finishes.
    if (!written || (m_count > 0 && ++m_printed >= m_count))
        finish(Success);
}

} // namespace quorix::Cli
