/*
 * Checks, through Qt's meta-object system, how the protocol message wrappers look to the front
 * end. It covers each property's type, writability and metadata invokables, each class's full list
 * of own properties and its object name, and each enumeration's keys and values. It also checks
 * what the setters do with values at the range ends, beyond the range and malformed. Three static
 * tables drive it: wrapperClasses maps a class name to its meta-object, a factory and an optional
 * populate step, propertyTable holds one PropertyRow per property, and enumTable holds the
 * expected keys. Each data function expands a table into tagged QTest rows, and property, classes
 * and behaviour create a fresh wrapper for every row. The behaviour pass clears a shared in-memory
 * log first and at the end requires every QT_ASSERT event in it to be matched by an assertion
 * reason.
 */
#include "QX5200Protocol/messages/Balancing/BalancingParameters.h"
#include "QX5200Protocol/messages/Balancing/CAngleSensorPositionsStat.h"
#include "QX5200Protocol/messages/Balancing/CAutomaticBalancingParameters.h"
#include "QX5200Protocol/messages/Balancing/CBalAdditionalIdentification.h"
#include "QX5200Protocol/messages/Balancing/CBalIdentification.h"
#include "QX5200Protocol/messages/Balancing/CCompensatoryWeightStat.h"
#include "QX5200Protocol/messages/Balancing/CDiagnosisValues.h"
#include "QX5200Protocol/messages/Balancing/CFinalizeReasonStat.h"
#include "QX5200Protocol/messages/Balancing/CInProcessStat.h"
#include "QX5200Protocol/messages/Balancing/CManualControlParameters.h"
#include "QX5200Protocol/messages/Balancing/CModuleParameters.h"
#include "QX5200Protocol/messages/Balancing/CModuleState.h"
#include "QX5200Protocol/messages/Balancing/CRotationSpeed.h"
#include "QX5200Protocol/messages/Balancing/CSenderDiagnosisParameters.h"
#include "QX5200Protocol/messages/Balancing/CSet.h"
#include "QX5200Protocol/messages/Balancing/CSettingsStat.h"
#include "QX5200Protocol/messages/Balancing/CStatus.h"
#include "QX5200Protocol/messages/Balancing/CStrategyStat.h"
#include "QX5200Protocol/messages/Balancing/CTestParameters.h"
#include "QX5200Protocol/messages/Balancing/CUnbalance.h"
#include "QX5200Protocol/messages/Balancing/CXYValues.h"
#include "QX5200Protocol/messages/Balancing/StatusItem.h"
#include "QX5200Protocol/messages/DataMonitoring/AssignedCSingleLimitConfiguration.h"
#include "QX5200Protocol/messages/DataMonitoring/CAEIdentification.h"
#include "QX5200Protocol/messages/DataMonitoring/CAEParameters.h"
#include "QX5200Protocol/messages/DataMonitoring/CErrorStatus.h"
#include "QX5200Protocol/messages/DataMonitoring/CLimitConfiguration.h"
#include "QX5200Protocol/messages/DataMonitoring/CMonitoringSet.h"
#include "QX5200Protocol/messages/DataMonitoring/MappedCLimitConfiguration.h"
#include "QX5200Protocol/messages/configlet/CIPConfiguration.h"
#include "QX5200Protocol/messages/general/CAliveType.h"
#include "QX5200Protocol/messages/general/CIdentification.h"
#include "QX5200Protocol/messages/general/CLockHMI.h"
#include "QX5200Protocol/messages/general/CModuleIdentification.h"
#include "QX5200Protocol/messages/general/CSystemTime.h"
#include "QX5200Protocol/messages/general/ClientConfiguration.h"
#include "QX5200Protocol/messages/logging/CLogMessage.h"

#include "manualbalancing/settings/CSettings.h"
#include "testsupport/AssertionReasons.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

using namespace common_messages;
using quorix::Application::types::BalancingParameters;
using quorix::Application::types::ModuleChannelParameters;
using quorix::Application::types::ModuleSensorParameters;

namespace {

// One testable class: how to reach its meta-object, how to make an instance, and what that
// instance must report as its object name. Entries are looked up by class name, which must equal
// the className used in propertyTable.
struct WrapperClass {
    // Static meta-object of the class; property and classes read property declarations and method
    // signatures from it without needing an instance.
    const QMetaObject* metaObject;
    // Factory for a fresh default instance; each test row calls it once, so no row sees writes
    // another row made to the object itself.
    std::function<std::unique_ptr<QObject>()> create;
    // Expected objectName() of a freshly created instance, before any populate step; an empty
    // string for classes that set none.
    QString objectName;
    // Gives the record every optional part; null for classes without one.
    std::function<void(QObject&)> populate;
};

// Builds a WrapperClass for a default-constructible Wrapper and adapts a populate step typed on
// Wrapper to the QObject& signature the table stores.
template <class Wrapper>
WrapperClass wrapperClass(const char* objectName, std::function<void(Wrapper&)> populate = nullptr) {
    // The factory captures nothing and default-constructs the wrapper; populate starts null and is
    // set below only when a step was given.
    WrapperClass wrapper{&Wrapper::staticMetaObject, [] { return std::make_unique<Wrapper>(); },
                         QString::fromLatin1(objectName), nullptr};
    // A null step leaves WrapperClass::populate empty, and the Child/Part branch of behaviour
    // checks for that before calling it, so such classes run their second pass on the unchanged
    // object.
    if (populate)
        wrapper.populate = [populate](QObject& object) { populate(static_cast<Wrapper&>(object)); };
    return wrapper;
}

// Populate step for the deterministic wrappers: the record gains its minimization parameters, so
// the Child property minimizationParameters must read non-null in the second pass of behaviour.
template <class Deterministic>
void addMinimization(Deterministic& wrapper) {
    wrapper.impl()->addMinimizationParameters();
}

// Populate step for CSet: gives the underlying record every optional part that a Child row of CSet
// names, so each of those rows must read non-null afterwards.
void populateSet(balancing::CSet& set) {
    // Works on the record behind the wrapper through impl(), so these calls do not go through the
    // wrapper property setters that the behaviour pass is testing.
    auto* record = set.impl();
    // One add call per parameter Child of CSet: two-plane and single-plane, deterministic and
    // minimization.
    record->addTwoPlaneDeterministic();
    record->addSinglePlaneDeterministic();
    record->addTwoPlaneMinimization();
    record->addSinglePlaneMinimization();
    // The sensor parts back the remaining Child rows: rotationSpeedSensor, unbalanceSensor1 and
    // unbalanceSensor2.
    record->addRotationSpeedSensor();
    record->addUnbalanceSensor1();
    record->addUnbalanceSensor2();
    // In enumTable's BalancingMode keys, 1 is MODE_TWO_PLANE_INDEPENDENT.
    record->setBalancingMode(1);
    // In enumTable's SpeedInput keys, 2 is SPEED_INPUT_INTERNAL. The rotation speed sensor was
    // added a few lines above, so getRotationSpeedSensor() has a part to return at this point.
    record->getRotationSpeedSensor()->setRotationSpeedInput(2);
}

// Every channel configured, and limits.
void populateMonitoringSet(monitoring::CMonitoringSet& set) {
    // Builds a fresh record instead of editing the wrapper's own one, and rebinds the wrapper to
    // it below.
    common_types::monitoring::MonitoringSet record;
    // Two AE channels, matching the Child rows aEChannel1 and aEChannel2.
    for (size_t n = 0; n < 2; ++n)
        record.setAEChannelConfigured(n, true);
    // Four voltage channels, matching the Child rows voltageChannel1 to voltageChannel4.
    for (size_t n = 0; n < 4; ++n)
        record.setVoltageChannelConfigured(n, true);
    // Adds the limit configuration that backs the limits property.
    record.addLimits();
    // Assigns into the caller's object, so behaviour keeps testing the same instance it has just
    // checked unpopulated. The qx::adoptRecord tag selects the constructor that takes the record
    // pointer.
    set = monitoring::CMonitoringSet(&record, qx::adoptRecord);
}

// The limits the channel-view classes show; they outlive every view.
monitoring::CLimitConfiguration& sharedLimits() {
    // A function-local static: it is built by the first create of either limit view and kept until
    // program exit, so every view made by any row refers to this same object.
    static monitoring::CLimitConfiguration limits;
    return limits;
}

// Entry for the single-limit view, which has no default construction here: its factory binds each
// new view to the first limit of the shared configuration.
WrapperClass assignedLimitClass() {
    return {&monitoring::AssignedCSingleLimitConfiguration::staticMetaObject,
            [] {
                return std::make_unique<monitoring::AssignedCSingleLimitConfiguration>(
                    sharedLimits().getLimitConfiguration1());
            },
            QStringLiteral("AssignedSingleLimitConfiguration"), nullptr};
}

// Entry for the mapped view over all limits. Its factory passes the shared configuration and the
// signal source sourceAECh1, which has value 0 in enumTable's TSignalSource keys.
WrapperClass mappedLimitsClass() {
    return {&monitoring::MappedCLimitConfiguration::staticMetaObject,
            [] {
                return std::make_unique<monitoring::MappedCLimitConfiguration>(
                    &sharedLimits(), monitoring::CSingleLimitConfiguration::sourceAECh1);
            },
            QStringLiteral("MappedCLimitConfiguration"), nullptr};
}

// Every class under test, keyed by the name that the property rows use. Classes without rows in
// propertyTable are listed as well, so classes() proves they declare no properties of their own. A
// key missing here yields a default WrapperClass with no metaObject or create, so every className
// in propertyTable needs an entry.
const QMap<QByteArray, WrapperClass>& wrapperClasses() {
    // Built once, on the first call. Besides the helper functions, the populate steps set rotation
    // speed input 2 on CRotationSpeedSensor, enable channel B on CModuleParameters for its
    // channelB Child, and add sensors to ModuleChannelParameters.
    static const QMap<QByteArray, WrapperClass> classes{
        {"CIdentification", wrapperClass<general::CIdentification>("CIdentification")},
        {"CModuleIdentification", wrapperClass<general::CModuleIdentification>("CModuleIdentification")},
        {"CBalIdentification", wrapperClass<balancing::CBalIdentification>("CBalIdentification")},
        {"CAEIdentification", wrapperClass<monitoring::ae::CAEIdentification>("CAEIdentification")},
        {"CAEParameters", wrapperClass<monitoring::ae::CAEParameters>("AEParameters")},
        {"CLimitConfiguration", wrapperClass<monitoring::CLimitConfiguration>("LimitConfiguration")},
        {"CMonitoringSet", wrapperClass<monitoring::CMonitoringSet>("MonitoringSet", populateMonitoringSet)},
        {"CAEChannelSettings", wrapperClass<monitoring::ae::CAEChannelSettings>("AEChannelSettings")},
        {"AssignedCSingleLimitConfiguration", assignedLimitClass()},
        {"MappedCLimitConfiguration", mappedLimitsClass()},
        {"CVoltageSettings", wrapperClass<monitoring::voltage::CVoltageSettings>("VoltageSettings")},
        {"CSingleLimitConfiguration",
         wrapperClass<monitoring::CSingleLimitConfiguration>("SingleLimitConfiguration")},
        {"CAliveType", wrapperClass<general::CAliveType>("")},
        {"CLockHMI", wrapperClass<general::CLockHMI>("")},
        {"CSystemTime", wrapperClass<general::CSystemTime>("")},
        {"ClientConfiguration", wrapperClass<general::ClientConfiguration>("")},
        {"CLogMessage", wrapperClass<logging::CLogMessage>("")},
        {"CIPConfiguration", wrapperClass<configlet::CIPConfiguration>("")},

        {"CSet", wrapperClass<balancing::CSet>("Set", populateSet)},
        {"CUnbalanceSensor", wrapperClass<balancing::CUnbalanceSensor>("")},
        {"CRotationSpeedSensor",
         wrapperClass<balancing::CRotationSpeedSensor>(
             "", [](balancing::CRotationSpeedSensor& sensor) { sensor.impl()->setRotationSpeedInput(2); })},
        {"CSinglePlaneDeterministic", wrapperClass<balancing::CSinglePlaneDeterministic>(
                                          "", addMinimization<balancing::CSinglePlaneDeterministic>)},
        {"CTwoPlaneDeterministic", wrapperClass<balancing::CTwoPlaneDeterministic>(
                                       "", addMinimization<balancing::CTwoPlaneDeterministic>)},
        {"CSinglePlaneMinimization", wrapperClass<balancing::CSinglePlaneMinimization>("")},
        {"CTwoPlaneMinimization", wrapperClass<balancing::CTwoPlaneMinimization>("")},
        {"CSinglePlaneMinimizationParameters",
         wrapperClass<balancing::CSinglePlaneMinimizationParameters>("")},
        {"CTwoPlaneMinimizationParameters", wrapperClass<balancing::CTwoPlaneMinimizationParameters>("")},
        {"CModuleParameters",
         wrapperClass<balancing::CModuleParameters>(
             "SystemConfiguration",
             [](balancing::CModuleParameters& parameters) { parameters.setHasChannelB(true); })},
        {"ModuleChannelParameters",
         wrapperClass<ModuleChannelParameters>("ModuleChannelParameters",
                                               [](ModuleChannelParameters& channel) {
                                                   // The Child rows channel2 to channel4 need sensors 2
                                                   // to 4 to appear in the populated pass; channel1 is
                                                   // a Part and is expected without any step.
                                                   channel.impl()->addSensor2();
                                                   channel.impl()->addSensor3();
                                                   channel.impl()->addSensor4();
                                               })},
        {"ModuleSensorParameters", wrapperClass<ModuleSensorParameters>("")},
        {"BalancingParameters", wrapperClass<BalancingParameters>("")},
        {"CModuleState", wrapperClass<balancing::CModuleState>("")},
        {"CManualControlParameters", wrapperClass<balancing::CManualControlParameters>("")},
        {"CSenderDiagnosisParameters", wrapperClass<balancing::CSenderDiagnosisParameters>("")},
        {"CAutomaticBalancingParameters", wrapperClass<balancing::CAutomaticBalancingParameters>("")},
        {"CTestParameters", wrapperClass<balancing::CTestParameters>("")},
        {"SenderParameters", wrapperClass<balancing::SenderParameters>("")},
        {"CRotationSpeed", wrapperClass<balancing::CRotationSpeed>("")},
        {"CUnbalance", wrapperClass<balancing::CUnbalance>("")},
        {"CXYValues", wrapperClass<balancing::CXYValues>("")},
        {"CDiagnosisValues", wrapperClass<balancing::CDiagnosisValues>("")},
        {"CStatus", wrapperClass<balancing::CStatus>("")},
        {"StatusItem", wrapperClass<balancing::StatusItem>("")},
        {"CBalAdditionalIdentification",
         wrapperClass<balancing::CBalAdditionalIdentification>("CBalAdditionalIdentification")},
        {"CStrategyStat", wrapperClass<balancing::CStrategyStat>("")},
        {"CSettingsStat", wrapperClass<balancing::CSettingsStat>("")},
        {"CFinalizeReasonStat", wrapperClass<balancing::CFinalizeReasonStat>("")},
        {"CInProcessStat", wrapperClass<balancing::CInProcessStat>("")},
        {"CAngleSensorPositionsStat", wrapperClass<balancing::CAngleSensorPositionsStat>("")},
        {"CCompensatoryWeightStat", wrapperClass<balancing::CCompensatoryWeightStat>("")},

        {"CSettings", wrapperClass<manual_balancing::CSettings>("Settings")},
        {"CPlaneSettings", wrapperClass<manual_balancing::CPlaneSettings>("")},
        {"CWeightCompensationSettings", wrapperClass<manual_balancing::CWeightCompensationSettings>("")},
        {"CScrewCompensationSettings", wrapperClass<manual_balancing::CScrewCompensationSettings>("")},
    };
    return classes;
}

// How the behaviour pass exercises a property: integers by the width of their record field, enumerations
// by their keys (Selection: derived, its invalid key changes nothing), Scaled doubles over an integer
// field, Child sub-objects that may be absent, Part sub-objects that are always there.
enum class Kind { Other, Int8, Int16, Int32, Bool, Text, Enum, Selection, Scaled, Child, Part };

// Expected shape of one wrapper property, and how the behaviour pass exercises it. className,
// name, type and writable are compared against the QMetaProperty, and metadata lists suffixes that
// metadataSignature turns into invokables that must exist.
struct PropertyRow {
    // Must equal a wrapperClasses key, since property and behaviour find the class by it.
    const char* className;
    const char* name;
    // Must equal QMetaProperty::typeName() exactly, including the full namespace for enumeration
    // and pointer types.
    const char* type;
    // Compared with QMetaProperty::isWritable(); the behaviour pass also skips its value checks
    // for read-only Int, Text, Enum and Selection rows.
    bool writable;
    // Suffixes such as MinValue, Valid or Names. Valid and Available map to is...() getters, and
    // every other suffix maps to a get...() getter.
    QByteArrayList metadata;
    // Rows that omit a kind default to Other, which the behaviour pass leaves alone apart from the
    // final log check.
    Kind kind = Kind::Other;
    // The range (of values, or of the length in bytes for texts), the editor step and the decimals.
    double min = 0;
    double max = 0;
    double step = 0;
    // -1 stands for no Decimals; a row's decimals are compared only when its metadata lists
    // Decimals.
    int decimals = -1;
};

// Every property of the wrappers, with the metadata invokables the front end looks for.
const QList<PropertyRow>& propertyTable() {
    // Holds one row per property, grouped by class, and within each class in the order the class
    // declares them, because classes() compares the two lists element by element. For Int rows,
    // min and max must be the ends of the range the setter accepts. For Int8 and Int16 rows, max
    // must also stay below beyondWidth, so the beyond value is a real overflow. For Text rows, max
    // counts bytes, not characters.
    static const QList<PropertyRow> rows{
        {"CIdentification",
         "deviceInfo",
         "common_messages::general::CModuleIdentification*",
         false,
         {"Available"}},
        {"CIdentification",
         "balancingInfo",
         "common_messages::balancing::CBalIdentification*",
         false,
         {"Available"}},
        {"CIdentification",
         "AEInfo",
         "common_messages::monitoring::ae::CAEIdentification*",
         false,
         {"Available"}},

        {"CModuleIdentification", "operationalHours", "int", false, {}},
        {"CModuleIdentification", "productionYear", "int", false, {"Available"}},
        {"CModuleIdentification", "productionWeek", "int", false, {"Available"}},
        {"CModuleIdentification", "bundleVersion", "QString", false, {}},
        {"CModuleIdentification", "articleNumber", "QString", false, {}},
        {"CModuleIdentification", "serialNumber", "QString", false, {}},
        {"CModuleIdentification", "moduleName", "QString", false, {}},
        {"CModuleIdentification", "moduleAddress", "int", false, {}},
        {"CModuleIdentification", "profiBusAddress", "int", false, {}},

        {"CBalIdentification", "hardwareRevisionBalancingCard1", "int", false, {}},
        {"CBalIdentification", "hardwareRevisionBalancingCard2", "int", false, {}},
        {"CBalIdentification", "softwareVersion", "QString", false, {}},
        {"CBalIdentification", "buildNumber", "int", false, {}},
        {"CBalIdentification", "temperature", "int", false, {}},
        {"CBalIdentification", "maxTemperature", "int", false, {}},
        {"CBalIdentification", "balancingCardSerialNumber", "int", false, {"Available"}},
        {"CBalIdentification", "operationalHours", "int", false, {}},
        {"CBalIdentification", "senderSoftwareVersion", "int", false, {}},
        {"CBalIdentification",
         "additionalInfo",
         "common_messages::balancing::CBalAdditionalIdentification*",
         false,
         {"Available"},
         Kind::Child},
        {"CBalIdentification", "loadAdditionalInfo", "QString", false, {"Available"}},

        {"CAEIdentification", "hardwareRevision", "int", false, {}},
        {"CAEIdentification", "softwareVersion", "QString", false, {}},
        {"CAEIdentification", "serialNumber", "int", false, {"Available"}},
        {"CAEIdentification", "operationalHours", "int", false, {}},

        {"CAEParameters",
         "typeAESensor1",
         "common_messages::monitoring::ae::CAEParameters::TSensorType",
         true,
         {},
         Kind::Enum},
        {"CAEParameters",
         "typeAESensor2",
         "common_messages::monitoring::ae::CAEParameters::TSensorType",
         true,
         {},
         Kind::Enum},
        {"CAEParameters",
         "typeAESensor3",
         "common_messages::monitoring::ae::CAEParameters::TSensorType",
         true,
         {},
         Kind::Enum},
        {"CAEParameters",
         "typeAESensor4",
         "common_messages::monitoring::ae::CAEParameters::TSensorType",
         true,
         {},
         Kind::Enum},
        {"CAEParameters", "positiveHoldEnabled", "bool", true, {}, Kind::Bool},
        {"CAEParameters", "negativeHoldEnabled", "bool", true, {}, Kind::Bool},
        {"CAEParameters",
         "holdTimeInMs",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid", "MinStepSize"},
         Kind::Int16,
         10,
         2000,
         10},

        {"CLimitConfiguration", "configuredLimitCount", "int", false, {}},
        {"CLimitConfiguration",
         "limitConfiguration1",
         "common_messages::monitoring::CSingleLimitConfiguration*",
         false,
         {"Available"}},
        {"CLimitConfiguration",
         "limitConfiguration2",
         "common_messages::monitoring::CSingleLimitConfiguration*",
         false,
         {"Available"}},
        {"CLimitConfiguration",
         "limitConfiguration3",
         "common_messages::monitoring::CSingleLimitConfiguration*",
         false,
         {"Available"}},
        {"CLimitConfiguration",
         "limitConfiguration4",
         "common_messages::monitoring::CSingleLimitConfiguration*",
         false,
         {"Available"}},
        {"CLimitConfiguration",
         "limitConfiguration5",
         "common_messages::monitoring::CSingleLimitConfiguration*",
         false,
         {"Available"}},
        {"CLimitConfiguration",
         "limitConfiguration6",
         "common_messages::monitoring::CSingleLimitConfiguration*",
         false,
         {"Available"}},
        {"CLimitConfiguration",
         "limitConfiguration7",
         "common_messages::monitoring::CSingleLimitConfiguration*",
         false,
         {"Available"}},
        {"CLimitConfiguration",
         "limitConfiguration8",
         "common_messages::monitoring::CSingleLimitConfiguration*",
         false,
         {"Available"}},
        {"CLimitConfiguration",
         "limitConfiguration9",
         "common_messages::monitoring::CSingleLimitConfiguration*",
         false,
         {"Available"}},
        {"CLimitConfiguration",
         "limitConfiguration10",
         "common_messages::monitoring::CSingleLimitConfiguration*",
         false,
         {"Available"}},

        {"CMonitoringSet", "setNumber", "int", true, {"MinValue", "MaxValue"}, Kind::Other, 1, 255},
        {"CMonitoringSet",
         "setName",
         "QString",
         true,
         {"MinLengthInBytes", "MaxLengthInBytes"},
         Kind::Text,
         0,
         20},
        {"CMonitoringSet", "activeMonitoringModule", "QString", false, {}},
        {"CMonitoringSet", "assignedAEChannelCount", "int", false, {}},
        {"CMonitoringSet", "assignedVoltageChannelCount", "int", false, {}},
        {"CMonitoringSet",
         "viewTimeSpanInSeconds",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid"},
         Kind::Int16,
         1,
         600},
        {"CMonitoringSet",
         "aEChannel1",
         "common_messages::monitoring::ae::CAEChannelSettings*",
         false,
         {"Available"},
         Kind::Child},
        {"CMonitoringSet",
         "aEChannel2",
         "common_messages::monitoring::ae::CAEChannelSettings*",
         false,
         {"Available"},
         Kind::Child},
        {"CMonitoringSet",
         "voltageChannel1",
         "common_messages::monitoring::voltage::CVoltageSettings*",
         false,
         {"Available"},
         Kind::Child},
        {"CMonitoringSet",
         "voltageChannel2",
         "common_messages::monitoring::voltage::CVoltageSettings*",
         false,
         {"Available"},
         Kind::Child},
        {"CMonitoringSet",
         "voltageChannel3",
         "common_messages::monitoring::voltage::CVoltageSettings*",
         false,
         {"Available"},
         Kind::Child},
        {"CMonitoringSet",
         "voltageChannel4",
         "common_messages::monitoring::voltage::CVoltageSettings*",
         false,
         {"Available"},
         Kind::Child},
        {"CMonitoringSet",
         "limits",
         "common_messages::monitoring::CLimitConfiguration*",
         false,
         {"Available"}},

        {"CAEChannelSettings",
         "channelAssignment",
         "common_messages::monitoring::ae::CAEChannelSettings::TChannelSelection",
         false,
         {},
         Kind::Enum},
        {"CAEChannelSettings",
         "sensorSelection",
         "common_messages::monitoring::ae::CAEChannelSettings::TAESensorSelection",
         true,
         {"Valid"},
         Kind::Enum},
        {"CAEChannelSettings",
         "dampingSelection",
         "common_messages::monitoring::ae::CAEChannelSettings::TAEDampingSelection",
         true,
         {"Valid"},
         Kind::Enum},
        {"CAEChannelSettings",
         "aELowPass",
         "common_messages::monitoring::ae::CAEChannelSettings::TAELowPassSelection",
         true,
         {"Valid"},
         Kind::Enum},
        {"CAEChannelSettings",
         "aEBandPass",
         "common_messages::monitoring::ae::CAEChannelSettings::TAEBandPassSelection",
         true,
         {},
         Kind::Enum},
        {"CAEChannelSettings",
         "aEAmplification",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid"},
         Kind::Int16,
         0,
         60},
        {"CAEChannelSettings",
         "aeOffsetRange",
         "common_messages::monitoring::ae::CAEChannelSettings::TMonitoringOffsetRange",
         true,
         {"Valid"},
         Kind::Enum},
        {"CAEChannelSettings",
         "aEOffset",
         "double",
         true,
         {"MinValue", "MaxValue", "MinStepSize", "Decimals"},
         Kind::Other,
         0.0,
         50.0,
         0.1,
         1},
        {"CAEChannelSettings", "aeAutoOffset", "bool", true, {}, Kind::Bool},
        {"CAEChannelSettings",
         "crashFrequencyRange",
         "common_messages::monitoring::ae::CAEChannelSettings::TCrashFrequencyRange",
         true,
         {"Valid"},
         Kind::Enum},
        {"CAEChannelSettings",
         "crashAmplification",
         "common_messages::monitoring::ae::CAEChannelSettings::TCrashAmplification",
         true,
         {"Valid"},
         Kind::Enum},
        {"CAEChannelSettings",
         "crashOffset",
         "double",
         true,
         {"MinValue", "MaxValue", "MinStepSize", "Decimals"},
         Kind::Other,
         0.0,
         100.0,
         0.1,
         1},
        {"CAEChannelSettings",
         "crashLimitThreshold",
         "double",
         true,
         {"MinValue", "MaxValue", "MinStepSize", "Decimals"},
         Kind::Other,
         0.0,
         99.9,
         0.1,
         1},
        {"CAEChannelSettings",
         "crashLimitIsFastLimit",
         "common_messages::monitoring::ae::CAEChannelSettings::TFastLimit",
         false,
         {},
         Kind::Enum},
        {"CAEChannelSettings",
         "analogOutputFrequencyRange",
         "common_messages::monitoring::ae::CAEChannelSettings::TFrequencyRange",
         true,
         {"Valid"},
         Kind::Enum},
        {"CAEChannelSettings",
         "viproFrequencyRange",
         "common_messages::monitoring::ae::CAEChannelSettings::TFrequencyRange",
         true,
         {"Valid"},
         Kind::Enum},
        {"CAEChannelSettings",
         "mappedLimits",
         "common_messages::monitoring::MappedCLimitConfiguration*",
         false,
         {}},

        {"CVoltageSettings", "version", "int", false, {}},
        {"CVoltageSettings",
         "voltageChannelAssignment",
         "common_messages::monitoring::voltage::CVoltageSettings::TVoltageChannelSelection",
         false,
         {},
         Kind::Enum},
        {"CVoltageSettings",
         "voltageAmplification",
         "common_messages::monitoring::voltage::CVoltageSettings::TVoltageAmplification",
         true,
         {"Valid"},
         Kind::Enum},
        {"CVoltageSettings",
         "mappedLimits",
         "common_messages::monitoring::MappedCLimitConfiguration*",
         false,
         {}},

        {"AssignedCSingleLimitConfiguration",
         "name",
         "QString",
         true,
         {"MinLengthInBytes", "MaxLengthInBytes"},
         Kind::Text,
         0,
         20},
        {"AssignedCSingleLimitConfiguration",
         "threshold",
         "double",
         true,
         {"MinValue", "MaxValue", "MinStepSize", "Decimals"},
         Kind::Other,
         0.0,
         99.9,
         0.1,
         1},
        {"AssignedCSingleLimitConfiguration",
         "signalSource",
         "common_messages::monitoring::AssignedCSingleLimitConfiguration::TSignalSource",
         true,
         {},
         Kind::Enum},
        {"AssignedCSingleLimitConfiguration",
         "fastLimit",
         "common_messages::monitoring::AssignedCSingleLimitConfiguration::TFastLimit",
         true,
         {},
         Kind::Enum},
        {"MappedCLimitConfiguration",
         "limitConfiguration1",
         "common_messages::monitoring::AssignedCSingleLimitConfiguration*",
         false,
         {"Available"}},
        {"MappedCLimitConfiguration",
         "limitConfiguration2",
         "common_messages::monitoring::AssignedCSingleLimitConfiguration*",
         false,
         {"Available"}},
        {"MappedCLimitConfiguration",
         "limitConfiguration3",
         "common_messages::monitoring::AssignedCSingleLimitConfiguration*",
         false,
         {"Available"}},
        {"MappedCLimitConfiguration",
         "limitConfiguration4",
         "common_messages::monitoring::AssignedCSingleLimitConfiguration*",
         false,
         {"Available"}},
        {"MappedCLimitConfiguration",
         "limitConfiguration5",
         "common_messages::monitoring::AssignedCSingleLimitConfiguration*",
         false,
         {"Available"}},
        {"MappedCLimitConfiguration",
         "limitConfiguration6",
         "common_messages::monitoring::AssignedCSingleLimitConfiguration*",
         false,
         {"Available"}},
        {"MappedCLimitConfiguration",
         "limitConfiguration7",
         "common_messages::monitoring::AssignedCSingleLimitConfiguration*",
         false,
         {"Available"}},
        {"MappedCLimitConfiguration",
         "limitConfiguration8",
         "common_messages::monitoring::AssignedCSingleLimitConfiguration*",
         false,
         {"Available"}},
        {"MappedCLimitConfiguration",
         "limitConfiguration9",
         "common_messages::monitoring::AssignedCSingleLimitConfiguration*",
         false,
         {"Available"}},
        {"MappedCLimitConfiguration",
         "limitConfiguration10",
         "common_messages::monitoring::AssignedCSingleLimitConfiguration*",
         false,
         {"Available"}},

        {"CSingleLimitConfiguration",
         "name",
         "QString",
         true,
         {"MinLengthInBytes", "MaxLengthInBytes"},
         Kind::Text,
         0,
         20},
        {"CSingleLimitConfiguration",
         "threshold",
         "double",
         false,
         {"MinValue", "MaxValue", "MinStepSize", "Decimals"},
         Kind::Other,
         0.0,
         99.9,
         0.1,
         1},
        {"CSingleLimitConfiguration",
         "signalSource",
         "common_messages::monitoring::CSingleLimitConfiguration::TSignalSource",
         true,
         {},
         Kind::Enum},
        {"CSingleLimitConfiguration",
         "fastLimit",
         "common_messages::monitoring::CSingleLimitConfiguration::TFastLimit",
         false,
         {},
         Kind::Enum},

        {"CSet", "setNumber", "int", true, {"MinValue", "MaxValue", "Valid"}, Kind::Int16, 1, 255},
        {"CSet", "setName", "QString", true, {"MinLengthInBytes", "MaxLengthInBytes"}, Kind::Text, 0, 20},
        {"CSet",
         "balancingMode",
         "common_messages::balancing::CSet::BalancingMode",
         true,
         {"Valid"},
         Kind::Enum},
        {"CSet",
         "independentPlanesMode",
         "common_messages::balancing::CSet::IndependentPlanesMode",
         true,
         {"Valid", "Available"},
         Kind::Enum},
        {"CSet",
         "balancingStrategy",
         "common_messages::balancing::CSet::BalancingStrategy",
         true,
         {"Valid"},
         Kind::Enum},
        {"CSet",
         "twoPlaneDeterministicParameters",
         "common_messages::balancing::CTwoPlaneDeterministic*",
         true,
         {"Available"},
         Kind::Child},
        {"CSet",
         "singlePlaneDeterministicParameters",
         "common_messages::balancing::CSinglePlaneDeterministic*",
         true,
         {"Available"},
         Kind::Child},
        {"CSet",
         "twoPlaneMinimizationParameters",
         "common_messages::balancing::CTwoPlaneMinimization*",
         true,
         {"Available"},
         Kind::Child},
        {"CSet",
         "singlePlaneMinimizationParameters",
         "common_messages::balancing::CSinglePlaneMinimization*",
         true,
         {"Available"},
         Kind::Child},
        {"CSet",
         "unbalanceSensor1",
         "common_messages::balancing::CUnbalanceSensor*",
         false,
         {"Available"},
         Kind::Child},
        {"CSet",
         "unbalanceSensor2",
         "common_messages::balancing::CUnbalanceSensor*",
         false,
         {"Available"},
         Kind::Child},
        {"CSet",
         "rotationSpeedSensor",
         "common_messages::balancing::CRotationSpeedSensor*",
         false,
         {"Available"},
         Kind::Child},

        {"CUnbalanceSensor",
         "sensorRange",
         "common_messages::balancing::CUnbalanceSensor::SensorRange",
         true,
         {"Valid"},
         Kind::Enum},
        {"CUnbalanceSensor",
         "turnOffThreshold",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid"},
         Kind::Int16,
         0,
         9999},
        {"CUnbalanceSensor", "offset", "int", true, {"MinValue", "MaxValue", "Valid"}, Kind::Int16, 0, 9999},
        {"CUnbalanceSensor", "limit1", "int", true, {"MinValue", "MaxValue", "Valid"}, Kind::Int16, 0, 9999},
        {"CUnbalanceSensor", "limit2", "int", true, {"MinValue", "MaxValue", "Valid"}, Kind::Int16, 0, 9999},

        {"CRotationSpeedSensor",
         "scalingOfAnalogOutput",
         "common_messages::balancing::CRotationSpeedSensor::ScalingAnalogRotationSpeed",
         true,
         {"Valid"},
         Kind::Enum},
        {"CRotationSpeedSensor",
         "limit1",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid"},
         Kind::Int32,
         0,
         60000},
        {"CRotationSpeedSensor",
         "limit2",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid"},
         Kind::Int32,
         0,
         60000},
        {"CRotationSpeedSensor",
         "rotationSpeedInput",
         "common_messages::balancing::CRotationSpeedSensor::SpeedInput",
         true,
         {"Valid"},
         Kind::Enum},
        {"CRotationSpeedSensor",
         "internalRotationSpeed",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid", "Available"},
         Kind::Int32,
         100,
         60000},

        {"CSinglePlaneDeterministic",
         "maxBalancingTime",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid", "MinStepSize"},
         Kind::Int16,
         10,
         990,
         10},
        {"CSinglePlaneDeterministic",
         "settlingTime",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid", "MinStepSize"},
         Kind::Int16,
         0,
         990,
         10},
        {"CSinglePlaneDeterministic",
         "measurementTimeInSeconds",
         "double",
         true,
         {"MinValue", "MaxValue", "Valid", "MinStepSize", "Decimals"},
         Kind::Scaled,
         0.5,
         20,
         0.1,
         1},
        {"CSinglePlaneDeterministic",
         "acceptedUnbalanceEnlargement",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid", "MinStepSize"},
         Kind::Int16,
         0,
         500,
         10},
        {"CSinglePlaneDeterministic",
         "rotationDirection",
         "common_messages::balancing::CSinglePlaneDeterministic::RotationDirection",
         true,
         {"Valid"},
         Kind::Enum},
        {"CSinglePlaneDeterministic",
         "scalingOfBalancingHead",
         "common_messages::balancing::CSinglePlaneDeterministic::RotationDirection",
         true,
         {"Valid"},
         Kind::Enum},
        {"CSinglePlaneDeterministic",
         "testUnbalanceSelection",
         "common_messages::balancing::CSinglePlaneDeterministic::TestUnbalanceSelection",
         true,
         {},
         Kind::Selection},
        {"CSinglePlaneDeterministic",
         "testUnbalance",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid"},
         Kind::Int16,
         1,
         20},
        {"CSinglePlaneDeterministic",
         "debugParameter",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid"},
         Kind::Int32,
         0,
         2147483647},
        {"CSinglePlaneDeterministic", "switchToMinimization", "bool", true, {}, Kind::Bool},
        {"CSinglePlaneDeterministic",
         "minimizationParameters",
         "common_messages::balancing::CSinglePlaneMinimizationParameters*",
         true,
         {"Available"},
         Kind::Child},

        {"CTwoPlaneDeterministic",
         "maxBalancingTime",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid", "MinStepSize"},
         Kind::Int16,
         10,
         990,
         10},
        {"CTwoPlaneDeterministic",
         "settlingTime",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid", "MinStepSize"},
         Kind::Int16,
         0,
         990,
         10},
        {"CTwoPlaneDeterministic",
         "measurementTimeInSeconds",
         "double",
         true,
         {"MinValue", "MaxValue", "Valid", "MinStepSize", "Decimals"},
         Kind::Scaled,
         0.5,
         20,
         0.1,
         1},
        {"CTwoPlaneDeterministic",
         "acceptedUnbalanceEnlargement",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid", "MinStepSize"},
         Kind::Int16,
         0,
         500,
         10},
        {"CTwoPlaneDeterministic",
         "rotationDirectionPlane1",
         "common_messages::balancing::CTwoPlaneDeterministic::RotationDirection",
         true,
         {"Valid"},
         Kind::Enum},
        {"CTwoPlaneDeterministic",
         "scalingOfBalancingHead",
         "common_messages::balancing::CTwoPlaneDeterministic::RotationDirection",
         true,
         {"Valid"},
         Kind::Enum},
        {"CTwoPlaneDeterministic",
         "testUnbalanceSelection",
         "common_messages::balancing::CTwoPlaneDeterministic::TestUnbalanceSelection",
         true,
         {},
         Kind::Selection},
        {"CTwoPlaneDeterministic",
         "testUnbalance",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid"},
         Kind::Int16,
         1,
         20},
        {"CTwoPlaneDeterministic",
         "debugParameter",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid"},
         Kind::Int32,
         0,
         2147483647},
        {"CTwoPlaneDeterministic", "switchToMinimization", "bool", true, {}, Kind::Bool},
        {"CTwoPlaneDeterministic",
         "minimizationParameters",
         "common_messages::balancing::CTwoPlaneMinimizationParameters*",
         true,
         {"Available"},
         Kind::Child},

        {"CSinglePlaneMinimization",
         "maxBalancingTime",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid", "MinStepSize"},
         Kind::Int16,
         10,
         990,
         10},
        {"CSinglePlaneMinimization",
         "measurementTime",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid", "MinStepSize"},
         Kind::Int16,
         1,
         60,
         1},
        {"CSinglePlaneMinimization",
         "motorSpeedMultiplier",
         "double",
         true,
         {"MinValue", "MaxValue", "Valid", "MinStepSize", "Decimals"},
         Kind::Scaled,
         0.5,
         10,
         0.5,
         1},
        {"CSinglePlaneMinimization",
         "sampleAndHold",
         "common_messages::balancing::CSinglePlaneMinimization::SampleAndHold",
         true,
         {"Valid"},
         Kind::Enum},
        {"CSinglePlaneMinimization",
         "minimizationStrategy",
         "common_messages::balancing::CSinglePlaneMinimization::MinimizationStrategy",
         true,
         {"Valid"},
         Kind::Enum},

        {"CSinglePlaneMinimizationParameters",
         "measurementTime",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid", "MinStepSize"},
         Kind::Int16,
         1,
         60,
         1},
        {"CSinglePlaneMinimizationParameters",
         "motorSpeedMultiplier",
         "double",
         true,
         {"MinValue", "MaxValue", "Valid", "MinStepSize", "Decimals"},
         Kind::Scaled,
         0.5,
         10,
         0.5,
         1},
        {"CSinglePlaneMinimizationParameters",
         "sampleAndHold",
         "common_messages::balancing::CSinglePlaneMinimizationParameters::SampleAndHold",
         true,
         {"Valid"},
         Kind::Enum},
        {"CSinglePlaneMinimizationParameters",
         "minimizationStrategy",
         "common_messages::balancing::CSinglePlaneMinimizationParameters::MinimizationStrategy",
         true,
         {"Valid"},
         Kind::Enum},

        {"CTwoPlaneMinimization",
         "maxBalancingTime",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid", "MinStepSize"},
         Kind::Int16,
         10,
         990,
         10},
        {"CTwoPlaneMinimization",
         "switchingDifference",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid", "MinStepSize"},
         Kind::Int16,
         0,
         1000,
         10},
        {"CTwoPlaneMinimization",
         "minimizationParametersPlane1",
         "common_messages::balancing::CSinglePlaneMinimizationParameters*",
         false,
         {},
         Kind::Part},
        {"CTwoPlaneMinimization",
         "minimizationParametersPlane2",
         "common_messages::balancing::CSinglePlaneMinimizationParameters*",
         false,
         {},
         Kind::Part},

        {"CTwoPlaneMinimizationParameters",
         "switchingDifference",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid", "MinStepSize"},
         Kind::Int16,
         0,
         1000,
         10},
        {"CTwoPlaneMinimizationParameters",
         "minimizationParametersPlane1",
         "common_messages::balancing::CSinglePlaneMinimizationParameters*",
         false,
         {},
         Kind::Part},
        {"CTwoPlaneMinimizationParameters",
         "minimizationParametersPlane2",
         "common_messages::balancing::CSinglePlaneMinimizationParameters*",
         false,
         {},
         Kind::Part},

        {"CModuleParameters",
         "channelA",
         "quorix::Application::types::ModuleChannelParameters*",
         false,
         {},
         Kind::Part},
        {"CModuleParameters",
         "channelB",
         "quorix::Application::types::ModuleChannelParameters*",
         false,
         {"Available"},
         Kind::Child},
        {"CModuleParameters",
         "fanBalancingCardTemperatureThreshold",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid"},
         Kind::Int8,
         20,
         80},
        {"CModuleParameters",
         "fanComCardTemperatureThreshold",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid"},
         Kind::Int8,
         20,
         80},
        {"CModuleParameters",
         "fanComCardTemperatureHysterese",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid"},
         Kind::Int8,
         1,
         20},
        {"CModuleParameters", "testflags", "int", true, {}, Kind::Int8, 0, 255},
        {"CModuleParameters", "datarateXY", "int", true, {}, Kind::Int8, 0, 50},
        {"CModuleParameters", "datarateUnbalance", "int", true, {}, Kind::Int8, 0, 50},
        {"CModuleParameters", "datarateRotationSpeed", "int", true, {}, Kind::Int8, 0, 50},
        {"CModuleParameters", "datarateDiagnosis", "int", true, {}, Kind::Int8, 0, 50},
        {"CModuleParameters", "configurationXY", "int", true, {}, Kind::Int8, 0, 255},
        {"CModuleParameters", "configurationUnbalance", "int", true, {}, Kind::Int8, 0, 255},
        {"CModuleParameters", "configurationRotationSpeed", "int", true, {}, Kind::Int8, 0, 255},
        {"CModuleParameters", "configurationDiagnosis", "int", true, {}, Kind::Int8, 0, 255},

        {"ModuleChannelParameters", "isXYUnfiltered", "bool", true, {}, Kind::Bool},
        {"ModuleChannelParameters",
         "channel1",
         "quorix::Application::types::ModuleSensorParameters*",
         false,
         {},
         Kind::Part},
        {"ModuleChannelParameters",
         "channel2",
         "quorix::Application::types::ModuleSensorParameters*",
         false,
         {"Available"},
         Kind::Child},
        {"ModuleChannelParameters",
         "channel3",
         "quorix::Application::types::ModuleSensorParameters*",
         false,
         {"Available"},
         Kind::Child},
        {"ModuleChannelParameters",
         "channel4",
         "quorix::Application::types::ModuleSensorParameters*",
         false,
         {"Available"},
         Kind::Child},

        {"ModuleSensorParameters",
         "unbalanceSensorType",
         "quorix::Application::types::ModuleSensorParameters::UnbalanceSensorType",
         true,
         {},
         Kind::Enum},
        {"ModuleSensorParameters",
         "unbalanceSensorSensitiveness",
         "int",
         true,
         {"MinValue", "MaxValue", "Valid"},
         Kind::Int16,
         1,
         10000},
        {"ModuleSensorParameters",
         "rotationSpeedSensorType",
         "quorix::Application::types::ModuleSensorParameters::RPMType",
         true,
         {"Valid"},
         Kind::Enum},
        {"ModuleSensorParameters",
         "rotationSpeedDivider",
         "quorix::Application::types::ModuleSensorParameters::RPM_Divider",
         true,
         {"Valid"},
         Kind::Enum},

        {"BalancingParameters",
         "type",
         "quorix::Application::types::BalancingParameters::BalancingParametersType",
         false,
         {},
         Kind::Enum},

        {"CBalAdditionalIdentification", "plane1NotAvailableInfo", "QString", false, {"Available"}},
        {"CBalAdditionalIdentification", "plane2NotAvailableInfo", "QString", false, {"Available"}},
        {"CBalAdditionalIdentification",
         "softwareVersionAbsolutePositionEncoder1",
         "int",
         false,
         {"Available"},
         Kind::Int8},
        {"CBalAdditionalIdentification",
         "softwareVersionAbsolutePositionEncoder2",
         "int",
         false,
         {"Available"},
         Kind::Int8},
        {"CBalAdditionalIdentification",
         "softwareVersionAbsolutePositionEncoder3",
         "int",
         false,
         {"Available"},
         Kind::Int8},
        {"CBalAdditionalIdentification",
         "softwareVersionAbsolutePositionEncoder4",
         "int",
         false,
         {"Available"},
         Kind::Int8},
        {"CBalAdditionalIdentification",
         "articleNumberWBHeadPlane1",
         "QString",
         false,
         {"Available"},
         Kind::Text},
        {"CBalAdditionalIdentification",
         "articleNumberWBHeadPlane2",
         "QString",
         false,
         {"Available"},
         Kind::Text},
        {"CBalAdditionalIdentification",
         "serialNumberWBHeadPlane1",
         "QString",
         false,
         {"Available"},
         Kind::Text},
        {"CBalAdditionalIdentification",
         "serialNumberWBHeadPlane2",
         "QString",
         false,
         {"Available"},
         Kind::Text},
        {"CBalAdditionalIdentification",
         "softwareVersionWBHeadPlane1",
         "int",
         false,
         {"Available"},
         Kind::Int8},
        {"CBalAdditionalIdentification",
         "softwareVersionWBHeadPlane2",
         "int",
         false,
         {"Available"},
         Kind::Int8},

        // The manual-balancing settings hold their own values; the setters store what they are given
        // and the limits travel as metadata.
        {"CSettings", "id", "int", true, {"MinValue", "MaxValue"}, Kind::Other, 1, 15},
        {"CSettings", "name", "QString", true, {"MinLengthInBytes", "MaxLengthInBytes"}, Kind::Other, 0, 20},
        {"CSettings", "balancingMethod", "manual_balancing::CSettings::BalancingMethod", false, {}},
        {"CSettings", "calibrationDate", "QString", false, {"Available"}},
        {"CSettings", "calibrationTime", "QString", false, {"Available"}},
        {"CSettings", "calibratedRotationSpeed", "QString", false, {"Available"}},
        {"CSettings", "rotationDirection", "manual_balancing::CSettings::Rotation", true, {}},
        {"CSettings", "rotationSpeedTolerance", "uint", true, {"MinValue", "MaxValue"}, Kind::Other, 1, 100},
        {"CSettings",
         "measurementTime",
         "double",
         true,
         {"MinValue", "MaxValue", "MinStepSize", "Decimals"},
         Kind::Scaled,
         1.5,
         15,
         0.1,
         1},
        {"CSettings", "settingsPlane1", "manual_balancing::CPlaneSettings*", true, {}, Kind::Part},
        {"CSettings", "settingsPlane2", "manual_balancing::CPlaneSettings*", true, {}},

        {"CPlaneSettings",
         "compensationMethod",
         "manual_balancing::CPlaneSettings::CompensationMethod",
         true,
         {}},
        {"CPlaneSettings", "targetUnbalance", "uint", true, {"MinValue", "MaxValue"}, Kind::Other, 1, 100},
        {"CPlaneSettings",
         "weightCompensationSettings",
         "manual_balancing::CWeightCompensationSettings*",
         false,
         {}},
        {"CPlaneSettings",
         "screwCompensationSettings",
         "manual_balancing::CScrewCompensationSettings*",
         false,
         {}},

        {"CWeightCompensationSettings",
         "compensationMethod",
         "manual_balancing::CWeightCompensationSettings::CompensationMethod",
         false,
         {}},
        {"CWeightCompensationSettings",
         "angleCoveredByWeight",
         "uint",
         true,
         {"MinValue", "MaxValue"},
         Kind::Other,
         0,
         180},
        {"CWeightCompensationSettings",
         "scalingDirection",
         "manual_balancing::CWeightCompensationSettings::Rotation",
         true,
         {}},
        {"CWeightCompensationSettings",
         "testUnbalanceDeltaListId",
         "ushort",
         true,
         {"MinValue"},
         Kind::Other,
         1},
        {"CWeightCompensationSettings",
         "testUnbalanceDeltaListIdIndex",
         "manual_balancing::CWeightCompensationSettings::TestUnbalanceDeltaListIdIndex",
         true,
         {"Names"}},

        {"CScrewCompensationSettings",
         "compensationMethod",
         "manual_balancing::CScrewCompensationSettings::CompensationMethod",
         false,
         {}},
        {"CScrewCompensationSettings",
         "numberOfHoles",
         "ushort",
         true,
         {"MinValue", "MaxValue"},
         Kind::Other,
         3,
         36},
        {"CScrewCompensationSettings",
         "numberOfScrews",
         "ushort",
         true,
         {"MinValue", "MaxValue"},
         Kind::Other,
         2,
         3},
        {"CScrewCompensationSettings",
         "scalingDirection",
         "manual_balancing::CScrewCompensationSettings::Rotation",
         true,
         {}},
        {"CScrewCompensationSettings", "screwListId", "ushort", false, {}},
        {"CScrewCompensationSettings",
         "screwListIdIndex",
         "manual_balancing::CScrewCompensationSettings::ScrewListIdIndex",
         true,
         {"Names"}},
    };
    return rows;
}

// Uppercases only the first byte, so aEOffset becomes AEOffset; an empty name stays empty.
QByteArray capitalized(const QByteArray& name) {
    return name.left(1).toUpper() + name.mid(1);
}

// Builds the normalized, argument-less signature of a metadata invokable. For example,
// (holdTimeInMs, MinStepSize) gives getHoldTimeInMsMinStepSize() and (additionalInfo, Available)
// gives isAdditionalInfoAvailable().
QByteArray metadataSignature(const QByteArray& property, const QByteArray& kind) {
    if (kind == "Valid" || kind == "Available")
        return "is" + capitalized(property) + kind + "()";
    return "get" + capitalized(property) + kind + "()";
}

// Calls a no-argument invokable by its signature on object and returns the result, or an invalid
// QVariant when the call fails.
QVariant invoke(QObject& object, const QByteArray& signature) {
    const QMetaObject* mo = object.metaObject();
    // For an unknown signature indexOfMethod gives -1, and method(-1) is an invalid QMetaMethod
    // whose invoke returns false, so that case also ends in an invalid QVariant.
    const QMetaMethod method = mo->method(mo->indexOfMethod(signature.constData()));
    // Creates a default value of the method's return type, so result.data() points at storage of
    // the right type for the call to write into.
    QVariant result(method.returnMetaType());
    // With Qt::DirectConnection the method runs synchronously in this thread, so result is filled
    // by the time invoke returns.
    if (!method.invoke(&object, Qt::DirectConnection,
                       QGenericReturnArgument(method.typeName(), result.data())))
        return QVariant();
    return result;
}

// Linear lookup of the table row for a class and property name; if a pair appeared twice, the
// first row would win. An unknown pair returns a static empty row, whose kind Other and empty
// metadata give behaviour nothing to exercise.
const PropertyRow& rowOf(const QByteArray& className, const QByteArray& name) {
    for (const PropertyRow& row : propertyTable()) {
        if (className == row.className && name == row.name)
            return row;
    }
    // Static, so the returned reference stays valid after the function returns.
    static const PropertyRow none{"", "", "", false, {}};
    return none;
}

// The smallest number beyond the width of the record field behind an int property.
int beyondWidth(Kind kind) {
    // Int8 fields hold 0 to 255, so 256 is the first value that cannot fit; Int16 fields hold 0 to
    // 65535, so the first is 65536. Int32 and every other kind fall to -1.
    switch (kind) {
    case Kind::Int8:
        return 256;
    case Kind::Int16:
        return 65536;
    default:
        return -1;
    }
}

// Builds a string of exactly bytes bytes when each 0xe4 character counts as two: bytes / 2 of
// them, plus one 'e' when bytes is odd. For example, 20 gives ten 0xe4 characters and 21 gives the
// same ten followed by an 'e'.
QString bytesOfTwoByteCharacters(int bytes) {
    return QString(bytes / 2, QChar(0xe4)) + (bytes % 2 ? QStringLiteral("e") : QString());
}

// An enumeration with its keys, and the classes that declare it.
struct EnumRow {
    // Each class that must declare an enumeration of this name; enumerations_data makes one test
    // row per class.
    QList<const QMetaObject*> metaObjects;
    // Enumeration name as QMetaObject::indexOfEnumerator finds it.
    const char* name;
    // Key names with their values, in declaration order. For writable rows, the behaviour pass
    // relies on the last key being the invalid one.
    QList<QPair<QByteArray, int>> keys;
};

// Every wrapper enumeration with its keys and values, spelled as the front end knows them.
const QList<EnumRow>& enumTable() {
    // An enumeration shared by several classes lists all of them, so one key list is checked
    // against every class that declares it. Values are spelled out, including gaps such as
    // UnbalanceSensorType skipping 4, so a renumbering fails even when the key order stays the
    // same.
    static const QList<EnumRow> rows{
        {{&monitoring::CSingleLimitConfiguration::staticMetaObject,
          &monitoring::CMonitoringSet::staticMetaObject,
          &monitoring::AssignedCSingleLimitConfiguration::staticMetaObject},
         "TSignalSource",
         {{"sourceAECh1", 0},
          {"sourceAECh2", 1},
          {"sourceViproCh1", 2},
          {"sourceViproCh2", 3},
          {"sourceVoltage1", 4},
          {"sourceVoltage2", 5},
          {"sourceVoltage3", 6},
          {"sourceVoltage4", 7},
          {"sourceCrashCh1", 8},
          {"sourceCrashCh2", 9},
          {"sourceInvalid", 10}}},
        {{&monitoring::CSingleLimitConfiguration::staticMetaObject,
          &monitoring::AssignedCSingleLimitConfiguration::staticMetaObject,
          &monitoring::ae::CAEChannelSettings::staticMetaObject},
         "TFastLimit",
         {{"NOFASTLIMIT", 0},
          {"DIGITAL_0_OUT", 1},
          {"DIGITAL_1_OUT", 2},
          {"DIGITAL_2_OUT", 3},
          {"DIGITAL_3_OUT", 4},
          {"FASTLIMITINVALID", 5}}},
        {{&monitoring::CLimitConfiguration::staticMetaObject,
          &monitoring::AssignedCSingleLimitConfiguration::staticMetaObject},
         "AELimits",
         {{"AE_LIMIT_1", 0},
          {"AE_LIMIT_2", 1},
          {"AE_LIMIT_3", 2},
          {"AE_LIMIT_4", 3},
          {"AE_LIMIT_5", 4},
          {"AE_LIMIT_6", 5},
          {"AE_LIMIT_7", 6},
          {"AE_LIMIT_8", 7},
          {"AE_LIMIT_9", 8},
          {"AE_LIMIT_10", 9},
          {"AE_MAX_LIMITS", 10}}},
        {{&monitoring::CLimitConfiguration::staticMetaObject},
         "TSupervisionType",
         {{"spvLimit", 0}, {"spvEnvelope", 1}, {"spvInvalid", 2}}},
        {{&monitoring::CErrorStatus::staticMetaObject, &monitoring::CMonitoringSet::staticMetaObject,
          &monitoring::ae::CAEChannelSettings::staticMetaObject},
         "TChannelSelection",
         {{"chsAECH1", 0}, {"chsAECH2", 1}, {"chsAEInvalid", 2}}},
        {{&monitoring::CErrorStatus::staticMetaObject, &monitoring::CMonitoringSet::staticMetaObject,
          &monitoring::voltage::CVoltageSettings::staticMetaObject},
         "TVoltageChannelSelection",
         {{"vchsCH1", 0},
          {"vchsCH2", 1},
          {"vchsCH3", 2},
          {"vchsCH4", 3},
          {"vchsInvalid", 4},
          {"vchsAll", 5}}},
        {{&monitoring::ae::CAEChannelSettings::staticMetaObject},
         "TAESensorSelection",
         {{"aessSensor1", 0}, {"aessSensor2", 1}, {"aessInvalid", 2}}},
        {{&monitoring::ae::CAEChannelSettings::staticMetaObject},
         "TAEDampingSelection",
         {{"dsDisabled", 0}, {"dsMinus20dB", 1}, {"dsInvalid", 2}}},
        {{&monitoring::ae::CAEChannelSettings::staticMetaObject},
         "TAELowPassSelection",
         {{"lps3Hz", 0}, {"lps10Hz", 1}, {"lps30Hz", 2}, {"lps100Hz", 3}, {"lpsInvalid", 4}}},
        {{&monitoring::ae::CAEChannelSettings::staticMetaObject},
         "TAEBandPassSelection",
         {{"bpsLow", 0},
          {"bpsMidLow", 1},
          {"bpsMid", 2},
          {"bpsMidHigh", 3},
          {"bpsHigh", 4},
          {"bpsInvalid", 5}}},
        {{&monitoring::ae::CAEChannelSettings::staticMetaObject},
         "TMonitoringOffsetRange",
         {{"of0perCent", 0},
          {"of25perCent", 1},
          {"of50perCent", 2},
          {"of100perCent", 3},
          {"of150perCent", 4},
          {"of200perCent", 5},
          {"of400perCent", 6},
          {"ofperCentInvalid", 7}}},
        {{&monitoring::ae::CAEChannelSettings::staticMetaObject},
         "TCrashFrequencyRange",
         {{"cfrqLow", 0}, {"cfrqHigh", 1}, {"cfrqInvalid", 2}}},
        {{&monitoring::ae::CAEChannelSettings::staticMetaObject},
         "TCrashAmplification",
         {{"ca35DB", 0},
          {"ca30DB", 1},
          {"ca25DB", 2},
          {"ca20DB", 3},
          {"ca15DB", 4},
          {"ca10DB", 5},
          {"ca5DB", 6},
          {"ca0DB", 7},
          {"caInvalid", 8}}},
        {{&monitoring::ae::CAEChannelSettings::staticMetaObject},
         "TFrequencyRange",
         {{"frqLow", 0},
          {"frqMediumLow", 1},
          {"frqMedium", 2},
          {"frqMediumHigh", 3},
          {"frqHigh", 4},
          {"frqOtherChannel", 5},
          {"frqInvalid", 6}}},
        {{&monitoring::voltage::CVoltageSettings::staticMetaObject},
         "TVoltageAmplification",
         {{"va0dB", 0}, {"va6dB", 1}, {"va14dB", 2}, {"va20dB", 3}, {"vaInvalid", 4}}},
        {{&monitoring::CSingleLimitConfiguration::staticMetaObject,
          &monitoring::AssignedCSingleLimitConfiguration::staticMetaObject,
          &monitoring::ae::CAEChannelSettings::staticMetaObject,
          &monitoring::voltage::CVoltageSettings::staticMetaObject,
          &monitoring::ae::CAEParameters::staticMetaObject},
         "TModuleAssignment",
         {{"maModule1", 0}, {"maModule2", 1}, {"maInvalid", 2}}},
        {{&monitoring::CSingleLimitConfiguration::staticMetaObject,
          &monitoring::AssignedCSingleLimitConfiguration::staticMetaObject,
          &monitoring::ae::CAEChannelSettings::staticMetaObject,
          &monitoring::voltage::CVoltageSettings::staticMetaObject,
          &monitoring::ae::CAEParameters::staticMetaObject},
         "TSingleActiveSensorSupplyState",
         {{"sssShorted", 0}, {"sssOK", 1}, {"sssNotConnected", 2}, {"sssInvalid", 3}}},
        {{&monitoring::ae::CAEParameters::staticMetaObject},
         "TSensorType",
         {{"stpPassive", 0}, {"stpActive", 1}, {"stpInvalid", 2}}},
        {{&monitoring::ae::CAEParameters::staticMetaObject},
         "AESensors",
         {{"AE_SENSOR_1", 0},
          {"AE_SENSOR_2", 1},
          {"AE_SENSOR_3", 2},
          {"AE_SENSOR_4", 3},
          {"AE_MAX_SENSORS", 4}}},
        {{&balancing::CSet::staticMetaObject},
         "BalancingMode",
         {{"MODE_TWO_PLANE_DEPENDENT", 0}, {"MODE_TWO_PLANE_INDEPENDENT", 1}, {"MODE_INVALID", 2}}},
        {{&balancing::CSet::staticMetaObject},
         "IndependentPlanesMode",
         {{"PLANES_MODE_PLANE1", 0},
          {"PLANES_MODE_PLANE2", 1},
          {"PLANES_MODE_PLANE1_AND_PLANE2", 2},
          {"PLANES_MODE_INVALID", 3}}},
        {{&balancing::CSet::staticMetaObject},
         "BalancingStrategy",
         {{"STRATEGY_DETERMINISTIC", 0}, {"STRATEGY_MINIMIZATION", 1}, {"STRATEGY_INVALID", 2}}},
        {{&balancing::CUnbalanceSensor::staticMetaObject},
         "SensorRange",
         {{"DIV1", 0},
          {"DIV2", 1},
          {"DIV3", 2},
          {"DIV4", 3},
          {"DIV5", 4},
          {"DIV6", 5},
          {"DIV10", 6},
          {"DIV20", 7},
          {"SENSOR_RANGE_INVALID", 8}}},
        {{&balancing::CRotationSpeedSensor::staticMetaObject},
         "ScalingAnalogRotationSpeed",
         {{"U_MIN_V_1000", 0},
          {"U_MIN_V_2000", 1},
          {"U_MIN_V_3000", 2},
          {"SCALING_ANALOG_ROTATION_SPEED_INVALID", 3}}},
        {{&balancing::CRotationSpeedSensor::staticMetaObject},
         "SpeedInput",
         {{"SPEED_INPUT_CHANNEL1", 0},
          {"SPEED_INPUT_CHANNEL2", 1},
          {"SPEED_INPUT_INTERNAL", 2},
          {"SPEED_INPUT_INVALID", 3}}},
        {{&balancing::CSinglePlaneDeterministic::staticMetaObject,
          &balancing::CTwoPlaneDeterministic::staticMetaObject},
         "RotationDirection",
         {{"DIRECTION_CLOCKWISE", 0}, {"DIRECTION_COUNTER_CLOCKWISE", 1}, {"DIRECTION_INVALID", 2}}},
        {{&balancing::CSinglePlaneDeterministic::staticMetaObject,
          &balancing::CTwoPlaneDeterministic::staticMetaObject},
         "TestUnbalanceSelection",
         {{"TEST_UNBALANCE_SMALL", 0},
          {"TEST_UNBALANCE_MEDIUM", 1},
          {"TEST_UNBALANCE_WIDE", 2},
          {"TEST_UNBALANCE_INVALID", 3}}},
        {{&balancing::CSinglePlaneMinimizationParameters::staticMetaObject,
          &balancing::CSinglePlaneMinimization::staticMetaObject},
         "SampleAndHold",
         {{"SAMPLE_HOLD_FINE", 0},
          {"SAMPLE_HOLD_MEDIUM", 1},
          {"SAMPLE_HOLD_ROUGH", 2},
          {"SAMPLE_HOLD_INVALID", 3}}},
        {{&balancing::CSinglePlaneMinimizationParameters::staticMetaObject,
          &balancing::CSinglePlaneMinimization::staticMetaObject},
         "MinimizationStrategy",
         {{"MINIMIZATION_STRATEGY_NORMAL", 0},
          {"MINIMIZATION_STRATEGY_ADAPTIV1", 1},
          {"MINIMIZATION_STRATEGY_ADAPTIV2", 2},
          {"MINIMIZATION_STRATEGY_INVALID", 3}}},
        {{&ModuleSensorParameters::staticMetaObject},
         "UnbalanceSensorType",
         {{"eKV330", 0},
          {"eKV720", 1},
          {"eKV710", 2},
          {"eUserDefinedPassive", 3},
          {"eKVsActive", 5},
          {"eUserDefinedActive", 6},
          {"eInvalidSensorType", 7}}},
        {{&ModuleSensorParameters::staticMetaObject},
         "RPMType",
         {{"eNPN", 0}, {"ePNP", 1}, {"eInvalidRPMType", 2}}},
        {{&ModuleSensorParameters::staticMetaObject},
         "RPM_Divider",
         {{"DIV_1", 0}, {"DIV_2", 1}, {"DIV_4", 2}, {"RPM_Divider_INVALID", 3}}},
        {{&BalancingParameters::staticMetaObject},
         "BalancingParametersType",
         {{"eUnknonwn", 0}, {"eManual", 1}, {"eDiagnosis", 2}, {"eAuto", 3}}},
        {{&balancing::SenderParameters::staticMetaObject},
         "SenderCommand",
         {{"NONE", 0},
          {"INIT", 1},
          {"RESET", 2},
          {"POWER_AMPLIFIER_OFF", 3},
          {"PERMANENT_MOVEMENT", 9},
          {"TIME_MOVEMENT", 10},
          {"MOVE_MOTORS_TO_ANGLE", 11},
          {"QUERY_MOTOR1_POSITION", 12},
          {"QUERY_MOTOR2_POSITION", 13},
          {"OPERATING_BACKWARDFORWARD", 100},
          {"OPERATING_FORWARDBACKWARD", 101},
          {"OPERATING_FORWARDFORWARD", 102},
          {"OPERATING_BACKWARDBACKWARD", 103},
          {"TEST", 104}}},
        {{&balancing::CModuleState::staticMetaObject},
         "State",
         {{"IDLE", 0},
          {"AUTOMATIC_BALANCING", 1},
          {"MANUAL_CONTROL", 2},
          {"SENDER_DIAGNOSIS", 3},
          {"MANUAL_BALANCING", 4},
          {"TEST", 5},
          {"RESERVED", 6},
          {"INITIAL", 7},
          {"UNKNOWN", 8}}},
        {{&balancing::StatusItem::staticMetaObject},
         "Group",
         {{"GROUP_NONE", 0},
          {"GROUP_UNBALANCE", 1},
          {"GROUP_ROTATION_SPEED", 2},
          {"GROUP_BALANCING_HEAD", 3},
          {"GROUP_BALANCING", 4}}},
    };
    return rows;
}

} // namespace

// The QTest fixture: each data function expands a table into tagged rows, and the matching slot
// checks one row. The slots do not call each other, but all of them share m_log through this
// object.
class tst_WrapperShape : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // These columns are shared with behaviour_data. property compares type and writable through
    // QTEST and reads metadata through QFETCH.
    void property_data() {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<QByteArrayList>("metadata");

        // Tags each row Class::property, so a failure names the property it concerns.
        for (const PropertyRow& row : propertyTable())
            QTest::addRow("%s::%s", row.className, row.name)
                << QByteArray(row.className) << QByteArray(row.name) << QByteArray(row.type) << row.writable
                << row.metadata;
    }

    // Checks one property against its row. The meta-property must exist with the expected type
    // name and writability, every listed metadata invokable must exist with the right return type,
    // and the limit invokables must return the row's min, max, step and decimals.
    void property() {
        QFETCH(QByteArray, className);
        QFETCH(QByteArray, name);
        QFETCH(QByteArrayList, metadata);

        // The same row the data came from; it supplies the numeric limits, which are not data
        // columns.
        const PropertyRow& row = rowOf(className, name);
        // Uses the static meta-object, so the declaration checks need no instance.
        const QMetaObject& mo = *wrapperClasses().value(className).metaObject;
        const QMetaProperty metaProperty = mo.property(mo.indexOfProperty(name.constData()));
        // Stops the row before an invalid property's type is read; the failure message is the
        // property name.
        QVERIFY2(metaProperty.isValid(), name.constData());
        // QTEST compares against the type column of the current data row.
        QTEST(QByteArray(metaProperty.typeName()), "type");
        QTEST(metaProperty.isWritable(), "writable");
        // An instance is needed only to call the metadata invokables. It is not populated, so the
        // limits must hold without any optional part present.
        const std::unique_ptr<QObject> object = wrapperClasses().value(className).create();
        for (const QByteArray& kind : metadata) {
            // For example, name aEOffset with kind Decimals gives getAEOffsetDecimals().
            const QByteArray signature = metadataSignature(name, kind);
            const int index = mo.indexOfMethod(signature.constData());
            // Fails with the missing signature as its message, which also keeps invoke below from
            // running on an absent method.
            QVERIFY2(index >= 0, signature.constData());
            const QMetaType returned = mo.method(index).returnMetaType();
            // Return types by suffix: bool for Valid and Available, int for Decimals and both
            // byte-length bounds, QStringList for Names, and the property's own type for MinValue,
            // MaxValue and MinStepSize. So an int property needs int limits and a double property
            // needs double limits.
            if (kind == "Valid" || kind == "Available")
                QCOMPARE(returned, QMetaType::fromType<bool>());
            else if (kind == "Decimals" || kind.contains("Length"))
                QCOMPARE(returned, QMetaType::fromType<int>());
            else if (kind == "Names")
                QCOMPARE(returned, QMetaType::fromType<QStringList>());
            else
                QCOMPARE(returned, metaProperty.metaType());
            // Results for Valid, Available and Names are only type-checked above; no branch below
            // compares their values.
            const QVariant answer = invoke(*object, signature);
            // qFuzzyCompare cannot compare against zero, so both sides are shifted by one: a
            // minimum of 0 compares 1 with 1, while a wrong 0.1 would compare 1.1 with 1 and fail.
            // The step needs no shift, because every row that lists MinStepSize has a non-zero
            // step.
            if (kind == "MinValue" || kind == "MinLengthInBytes")
                QVERIFY2(qFuzzyCompare(answer.toDouble() + 1, row.min + 1), signature.constData());
            else if (kind == "MaxValue" || kind == "MaxLengthInBytes")
                QVERIFY2(qFuzzyCompare(answer.toDouble() + 1, row.max + 1), signature.constData());
            else if (kind == "MinStepSize")
                QVERIFY2(qFuzzyCompare(answer.toDouble(), row.step), signature.constData());
            else if (kind == "Decimals")
                QCOMPARE(answer.toInt(), row.decimals);
        }
    }

    // No class has a property beyond the table, and each has its object name.
    void classes_data() {
        // One row per wrapperClasses key, in QMap's sorted key order.
        QTest::addColumn<QByteArray>("className");
        for (const QByteArray& name : wrapperClasses().keys())
            QTest::newRow(name.constData()) << name;
    }

    // Builds the expected property list from propertyTable and requires the class's own declared
    // properties to match it in content and in order.
    void classes() {
        QFETCH(QByteArray, className);

        // Binds a const reference to the copy that value() returns; the temporary lives until the
        // end of the function.
        const WrapperClass& wrapper = wrapperClasses().value(className);
        // Collected in table order, so a class without rows expects an empty list.
        QByteArrayList expected;
        for (const PropertyRow& row : propertyTable()) {
            if (row.className == className)
                expected << row.name;
        }
        QByteArrayList actual;
        const QMetaObject& mo = *wrapper.metaObject;
        // Starting at propertyOffset skips properties inherited from base classes, such as
        // QObject's objectName, so only the class's own declarations are compared.
        for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
            actual << mo.property(i).name();
        // A property missing from the table, an extra row or a swapped order all fail here.
        QCOMPARE(actual, expected);
        // The temporary from create is destroyed at the end of this statement, so only the name
        // set during construction is compared.
        QCOMPARE(wrapper.create()->objectName(), wrapper.objectName);
    }

    // One row per enumeration and declaring class, tagged Class::Enum, carrying the index into
    // enumTable and the meta-object to search.
    void enumerations_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<const QMetaObject*>("metaObject");
        for (int i = 0; i < enumTable().size(); ++i) {
            for (const QMetaObject* metaObject : enumTable()[i].metaObjects)
                QTest::addRow("%s::%s", metaObject->className(), enumTable()[i].name) << i << metaObject;
        }
    }

    // Requires the named enumeration to exist on the class, with keys and values equal to the
    // table's list in order.
    void enumerations() {
        QFETCH(int, row);
        QFETCH(const QMetaObject*, metaObject);

        const EnumRow& expected = enumTable()[row];
        // indexOfEnumerator gives -1 for a missing name, and enumerator(-1) is an invalid
        // QMetaEnum, which the next check reports under the enumeration name.
        const QMetaEnum metaEnum = metaObject->enumerator(metaObject->indexOfEnumerator(expected.name));
        QVERIFY2(metaEnum.isValid(), expected.name);
        QList<QPair<QByteArray, int>> actual;
        // Keys are read in declaration order, so a reordering or a renumbering fails the
        // comparison just as a rename does.
        for (int i = 0; i < metaEnum.keyCount(); ++i)
            actual << qMakePair(QByteArray(metaEnum.key(i)), metaEnum.value(i));
        QCOMPARE(actual, expected.keys);
    }

    // One pass over the rows by kind: what a property does with its values.
    void behaviour_data() { property_data(); }

    // Exercises a property's setter and getter according to the row's kind, on a fresh unpopulated
    // instance. Read-only numeric, text and enumeration rows are skipped, and Other rows check
    // only the final log rule.
    void behaviour() {
        QFETCH(QByteArray, className);
        QFETCH(QByteArray, name);

        const PropertyRow& row = rowOf(className, name);
        const WrapperClass& wrapper = wrapperClasses().value(className);
        // A fresh instance per row, so values left by earlier rows cannot satisfy the checks; only
        // objects outside the instance, such as sharedLimits, carry over.
        const std::unique_ptr<QObject> object = wrapper.create();
        // Looked up on the static meta-object; for Enum and Selection rows, its enumerator
        // supplies the keys.
        const QMetaProperty metaProperty =
            wrapper.metaObject->property(wrapper.metaObject->indexOfProperty(name.constData()));
        // The signature is built for every row but invoked only when the row lists Available.
        const QByteArray available = metadataSignature(name, "Available");
        const bool hasAvailable = row.metadata.contains("Available");
        // m_log lives as long as the fixture, so it is cleared here to count only what this row
        // logs.
        m_log->clear();

        switch (row.kind) {
        case Kind::Int8:
        case Kind::Int16:
        case Kind::Int32: {
            // Read-only integers, such as the encoder versions of CBalAdditionalIdentification,
            // have no setter to exercise.
            if (!row.writable)
                break;
            // Both ends of the range must be accepted and read back unchanged, and the loop leaves
            // max stored.
            for (const int value : {int(row.min), int(row.max)}) {
                QVERIFY(object->setProperty(name.constData(), value));
                QCOMPARE(object->property(name.constData()).toInt(), value);
            }
            // The out-of-range write: for an Int8 row such as testflags (0 to 255) it sets 256.
            // The write must be refused, leaving the max stored by the loop.
            const int beyond = beyondWidth(row.kind);
            object->setProperty(name.constData(), beyond);
            QCOMPARE(object->property(name.constData()).toInt(), int(row.max));
            // assertionReasons must return this one message and no other, for example value 256
            // does not fit the record field testflags.
            QCOMPARE(assertionReasons(*m_log),
                     QStringList{QStringLiteral("value %1 does not fit the record field %2")
                                     .arg(beyond)
                                     .arg(QString::fromLatin1(name))});
            break;
        }
        // Every Scaled row is writable, so this case has no writability guard.
        case Kind::Scaled:
            // The scaled double must round-trip at both ends of its range, for example 0.5 and 20
            // for measurementTimeInSeconds; the loop leaves max stored.
            for (const double value : {row.min, row.max}) {
                object->setProperty(name.constData(), value);
                QCOMPARE(object->property(name.constData()).toDouble(), value);
            }
            // NaN cannot be stored in the integer field behind the property: the stored max must
            // remain, and exactly one log event must appear, at level WARN.
            object->setProperty(name.constData(), std::nan(""));
            QCOMPARE(object->property(name.constData()).toDouble(), row.max);
            QCOMPARE(m_log->events().size(), size_t(1));
            QCOMPARE(QString::fromStdString(m_log->events().front().level), QStringLiteral("WARN"));
            break;
        case Kind::Bool:
            // Writes true, false, true, so each value is set from the other and read back; a
            // getter stuck at false or a setter that ignores one value fails.
            for (const bool value : {true, false, true}) {
                object->setProperty(name.constData(), value);
                QCOMPARE(object->property(name.constData()).toBool(), value);
            }
            break;
        case Kind::Text: {
            // Read-only texts, such as the head article and serial numbers of
            // CBalAdditionalIdentification, are skipped.
            if (!row.writable)
                break;
            // The longest text that fits, for example ten two-byte characters for a max of 20: 20
            // bytes, accepted and read back exactly.
            const QString longest = bytesOfTwoByteCharacters(int(row.max));
            QVERIFY(object->setProperty(name.constData(), longest));
            QCOMPARE(object->property(name.constData()).toString(), longest);
            // fewer characters than the limit, more bytes
            object->setProperty(name.constData(), QString(int(row.max) / 2 + 1, QChar(0xe4)));
            // For a max of 20 the rejected text has 11 characters but 22 bytes, so a setter
            // counting characters would accept it; the stored text must still be the longest one.
            QCOMPARE(object->property(name.constData()).toString(), longest);
            // One byte over the limit: for a max of 20 this is ten two-byte characters and an 'e',
            // 21 bytes, which must also be refused.
            object->setProperty(name.constData(), bytesOfTwoByteCharacters(int(row.max) + 1));
            QCOMPARE(object->property(name.constData()).toString(), longest);
            break;
        }
        case Kind::Enum:
        case Kind::Selection: {
            // Read-only enumerations, such as channelAssignment or the type of
            // BalancingParameters, are skipped.
            if (!row.writable)
                break;
            // The enumerator of the property's own type; its keys come in declaration order, which
            // enumerations() pins down.
            const QMetaEnum metaEnum = metaProperty.enumerator();
            // The last key is taken as the invalid one, for example stpInvalid with value 2 for
            // TSensorType.
            const int invalid = metaEnum.value(metaEnum.keyCount() - 1);
            // Every key except the last is a valid value and must be stored as given; the loop
            // leaves the second-to-last key stored.
            for (int i = 0; i + 1 < metaEnum.keyCount(); ++i) {
                QVERIFY(object->setProperty(name.constData(), metaEnum.value(i)));
                QCOMPARE(object->property(name.constData()).toInt(), metaEnum.value(i));
            }
            // 200 is beyond every value of the writable rows' enumerations. An Enum property must
            // then read its invalid value, while a Selection must keep the last valid value from
            // the loop, for example TEST_UNBALANCE_WIDE (2) for TestUnbalanceSelection.
            object->setProperty(name.constData(), 200);
            const int expected = row.kind == Kind::Enum ? invalid : metaEnum.value(metaEnum.keyCount() - 2);
            QCOMPARE(object->property(name.constData()).toInt(), expected);
            break;
        }
        case Kind::Child:
        case Kind::Part:
            // The first pass runs on the unpopulated instance and the second after populate, on
            // the same instance, so the step adds to the state just checked.
            for (const bool populated : {false, true}) {
                if (populated && wrapper.populate)
                    wrapper.populate(*object);
                // A sub-object counts as present when the property returns a non-null QObject*.
                const bool present = object->property(name.constData()).value<QObject*>() != nullptr;
                // With an Available getter, the pointer and the getter must agree in both passes.
                // Without one, the sub-object must exist even unpopulated, as every Part row
                // requires.
                if (hasAvailable)
                    QCOMPARE(present, invoke(*object, available).toBool());
                else
                    QVERIFY(present);
                // After a populate step every Child must exist; classes without a populate step
                // skip this check.
                if (populated && row.kind == Kind::Child && wrapper.populate)
                    QVERIFY2(present, "a populated record shows every child");
            }
            break;
        // Other rows are declared only; their values are not exercised.
        case Kind::Other:
            break;
        }
        // Every QT_ASSERT event the row produced must have a matching assertion reason; on a
        // mismatch the failure message is the whole log dump.
        QVERIFY2(m_log->countOn("QT_ASSERT") == assertionReasons(*m_log).size(), m_log->dump().c_str());
    }

private:
    // Quiet logging that captures into memory is set up when the fixture is constructed, and every
    // slot of this object logs into the same appender.
    quorix::testsupport::MemoryAppenderPtr m_log = quorix::testsupport::configureQuietLogging();
};

// Runs the fixture with a QCoreApplication and no GUI; the moc include below compiles the Q_OBJECT
// class declared in this file.
QTEST_GUILESS_MAIN(tst_WrapperShape)
#include "tst_wrappershape.moc"
