/*
 * Unit tests for the monitoring wrapper classes. Each test builds a raw types:: record or a
 * default wrapper, wraps it, and checks that the wrapper's getters, conversions and signals read
 * and write that record. Data-driven slots pair a *_data table with a slot that fetches its
 * columns by name, so the names in QFETCH and QTEST must match those given to addColumn. Before
 * every test, init() installs quiet logging and keeps the returned memory appender in m_log. Tests
 * read assertion reasons from m_log to see whether a wrapper reported a clamp or stayed silent.
 */
#include "QX5200Protocol/messages/DataMonitoring/CAEParameters.h"
#include "QX5200Protocol/messages/DataMonitoring/CErrorStatus.h"
#include "QX5200Protocol/messages/DataMonitoring/CMeasurementData.h"
#include "QX5200Protocol/messages/DataMonitoring/CMonitoringStatus.h"
#include "QX5200Protocol/messages/DataMonitoring/CSetupData.h"
#include "QX5200Protocol/messages/DataMonitoring/CSingleLimitConfiguration.h"
#include "testsupport/AssertionReasons.h"
#include "testsupport/MemoryAppender.h"

#include <QSignalSpy>
#include <QTest>

using quorix::Application::Enums;
using namespace common_messages::monitoring;
using common_messages::monitoring::ae::CAEParameters;
namespace types = common_types::monitoring;

// Each private slot is one test case; QTest calls init() before each of them on this same object.
class tst_MonitoringWrappers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // m_log is replaced before every test, so assertionReasons() reads the appender returned for
    // the current test.
    void init() { m_log = quorix::testsupport::configureQuietLogging(); }

    // The state column is the raw state byte and startedMask is the raw started bit mask; the rows
    // use 1 for module 1, 2 for module 2 and 3 for both. In state 0 supervision stays possible
    // with either mask. In states 1 and 2 it is possible only with an empty mask. In state 3 it is
    // not possible even with an empty mask.
    void supervisionPossible_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("startedMask");
        QTest::addColumn<bool>("possible");
        QTest::newRow("supervision, none started") << 0 << 0 << true;
        QTest::newRow("supervision, both started") << 0 << 3 << true;
        QTest::newRow("setup, none started") << 1 << 0 << true;
        QTest::newRow("setup, module 2 started") << 1 << 2 << false;
        QTest::newRow("calibration, none started") << 2 << 0 << true;
        QTest::newRow("calibration, module 1 started") << 2 << 1 << false;
        QTest::newRow("blocked, none started") << 3 << 0 << false;
    }

    // A new wrapper is built over the stack record for the check, so the answer comes straight
    // from the two raw bytes set here.
    void supervisionPossible() {
        QFETCH(int, state);
        QFETCH(int, startedMask);
        types::MonitoringStatus record;
        record.setState(uint8_t(state));
        record.setStartedMask(uint8_t(startedMask));
        QTEST(CMonitoringStatus(&record).isSupervisionPossible(), "possible");
    }

    // Modules are mapped to the record's; MODULE_INVALID changes nothing.
    void statusForwardsByModule() {
        // A default-built wrapper; impl() gives access to the record it uses, which the mask
        // checks below read.
        CMonitoringStatus status;
        status.setState(MonitoringState::eSetup);
        // Starting supervision for module 2 from setup returns true and moves the state to
        // supervision, as the next check confirms.
        QVERIFY(status.setSupervisionStarted(Enums::MODULE2));
        QCOMPARE(status.getState(), MonitoringState::eSupervision);
        QVERIFY(status.isSupervisionStarted(Enums::MODULE2));
        QVERIFY(!status.isSupervisionStarted(Enums::MODULE1));
        // Module 2 shows up as the value 2 in the started mask.
        QCOMPARE(int(status.impl()->getStartedMask()), 2);
        // An invalid module is refused with false and leaves the mask at 2, as the next line
        // confirms.
        QVERIFY(!status.setStarted(Enums::MODULE_INVALID, true));
        QCOMPARE(int(status.impl()->getStartedMask()), 2);
        QVERIFY(!status.setSupervisionStarted(Enums::MODULE_INVALID));
        QVERIFY(status.isSupervisionForAnyModuleStarted());
        // Going back to setup while module 2 is still marked started: isSetupStarted reads true
        // and the state text becomes "Setup".
        status.setState(MonitoringState::eSetup);
        QVERIFY(status.isSetupStarted());
        QCOMPARE(status.getStateAsString(), QStringLiteral("Setup"));
        // startAll and stopAll are checked as a pair: after startAll every module reads started,
        // and after stopAll none does.
        status.startAll();
        QVERIFY(status.areAllStarted());
        status.stopAll();
        QVERIFY(!status.isAnyStarted());
    }

    // The local column is the free function's text and the record column is the wrapper's. They
    // agree for 0 to 2. For 3 and 4 the free function gives "INVALID", while the wrapper tells 3
    // ("Blocked") from 4 ("Invalid").
    void stateTexts_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("record");
        QTest::newRow("0") << 0 << "Supervision"
                           << "Supervision";
        QTest::newRow("1") << 1 << "Setup"
                           << "Setup";
        QTest::newRow("2") << 2 << "Calibration"
                           << "Calibration";
        QTest::newRow("3") << 3 << "INVALID"
                           << "Blocked";
        QTest::newRow("4") << 4 << "INVALID"
                           << "Invalid";
    }

    void stateTexts() {
        QFETCH(int, state);
        // The int is cast straight into MonitoringState::Value, so values 3 and 4 reach the
        // function unchanged.
        QTEST(monitoringStateToString(MonitoringState::Value(state)), "local");
        types::MonitoringStatus record;
        record.setState(uint8_t(state));
        QTEST(CMonitoringStatus(&record).getStateAsString(), "record");
    }

    // mask1 goes into record mask 0 and mask2 into mask 1. In the module-1 row, 0x0109 has three
    // set bits and yields three keys; the bit in mask2 adds nothing to module 1. In the module-2
    // row, 0x0022 has two set bits and yields two keys. In the reserved row, bits 9 to 15 are set
    // and yield no key. An invalid module yields nothing even with every bit set.
    void errorKeysPerModule_data() {
        QTest::addColumn<quint16>("mask1");
        QTest::addColumn<quint16>("mask2");
        QTest::addColumn<int>("module");
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("none") << quint16(0) << quint16(0) << int(Enums::MODULE1) << QList<int>();
        QTest::newRow("module 1, ascending")
            << quint16(0x0109) << quint16(0x0001) << int(Enums::MODULE1)
            << QList<int>{ErrorKey::SYSTEM_CONTROL_BAD_M1, ErrorKey::AE_CHANNEL1_SHORTED_M1,
                          ErrorKey::VOLTAGE4_BAD_M1};
        QTest::newRow("module 2") << quint16(0x0001) << quint16(0x0022) << int(Enums::MODULE2)
                                  << QList<int>{ErrorKey::AE_CHANNEL1_SENSOR_ERROR_M2,
                                                ErrorKey::VOLTAGE1_BAD_M2};
        QTest::newRow("reserved bits have no key")
            << quint16(0) << quint16(0xFE00) << int(Enums::MODULE2) << QList<int>();
        QTest::newRow("invalid module")
            << quint16(0xFFFF) << quint16(0xFFFF) << int(Enums::MODULE_INVALID) << QList<int>();
    }

    // The keys in ascending order, INVALID beyond the last; each belongs to its module only.
    void errorKeysPerModule() {
        QFETCH(quint16, mask1);
        QFETCH(quint16, mask2);
        QFETCH(int, module);
        QFETCH(QList<int>, keys);
        types::ErrorStatus record;
        record.setErrorMask(0, mask1);
        record.setErrorMask(1, mask2);
        const CErrorStatus status(&record);
        const auto localModule = Enums::MonitoringModule(module);
        // The key count for the module must equal the number of expected keys before positions are
        // read.
        QCOMPARE(int(status.getNumberOfErrorKeysForModule(localModule)), keys.size());
        QList<int> found;
        // The loop bound calls getNumberOfErrorKeysForModule again on each pass; each position
        // from 0 up to that count gives one key.
        for (quint16 position = 0; position < status.getNumberOfErrorKeysForModule(localModule); ++position)
            found << status.getErrorKey(localModule, position);
        QCOMPARE(found, keys);
        // Asking for the position one past the last key must give ErrorKey::INVALID, not a key of
        // the other module.
        QCOMPARE(status.getErrorKey(localModule, quint16(keys.size())), ErrorKey::INVALID);
        // The opposite module, used below to check that no key is claimed by both modules.
        const auto other = localModule == Enums::MODULE1 ? Enums::MODULE2 : Enums::MODULE1;
        for (const int key : keys) {
            // Every key listed for the module must also read as a set error through getError.
            QVERIFY(status.getError(ErrorKey::Value(key)));
            QVERIFY(status.doesStatusKeyBelongToModule(ErrorKey::Value(key), localModule));
            QVERIFY(!status.doesStatusKeyBelongToModule(ErrorKey::Value(key), other));
        }
    }

    // The channel tests look at both modules; system control per module.
    void errorChannelTests() {
        // Three errors spread over both modules: an AE short on module 2, a voltage fault on
        // module 1 and a system-control fault on module 2.
        types::ErrorStatus record;
        record.setError(types::ErrorStatus::AE_CHANNEL2_SHORTED_M2, true);
        record.setError(types::ErrorStatus::VOLTAGE3_BAD_M1, true);
        record.setError(types::ErrorStatus::SYSTEM_CONTROL_BAD_M2, true);
        const CErrorStatus status(&record);
        QVERIFY(status.isChannelSensorShorted(CErrorStatus::chsAECH2));
        QVERIFY(!status.isChannelSensorShorted(CErrorStatus::chsAECH1));
        // A shorted channel does not also count as a sensor error on that channel.
        QVERIFY(!status.isChannelSensorError(CErrorStatus::chsAECH2));
        QVERIFY(status.isVoltageError(CErrorStatus::vchsCH3));
        QVERIFY(!status.isVoltageError(CErrorStatus::vchsCH1));
        // vchsAll reads true even though only channel 3 is bad.
        QVERIFY(status.isVoltageError(CErrorStatus::vchsAll));
        QVERIFY(status.isSystemControlBad(Enums::MODULE2));
        QVERIFY(!status.isSystemControlBad(Enums::MODULE1));
        QVERIFY(status.isAnySystemControlBad());
        // Two wrappers of the same record compare equal, while a default-built wrapper compares
        // unequal to this one.
        QVERIFY(status == CErrorStatus(&record));
        QVERIFY(status != CErrorStatus());
    }

    // In these rows, values 0 and 1 are the two modules. moduleFromInt maps 4, 5 and -1 to 2, and
    // swapModule exchanges 0 and 1 but leaves 2 alone. fastLimitFromInt keeps 0 to 5 and maps -1
    // to 5. The supply text is "Invalid" for 4, 5 and -1.
    void sharedConversions_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("module");
        QTest::addColumn<int>("fromInt");
        QTest::addColumn<int>("swapped");
        QTest::addColumn<int>("fastLimit");
        QTest::addColumn<QString>("supply");
        QTest::newRow("0") << 0 << "Module1" << 0 << 1 << 0 << "Shorted";
        QTest::newRow("1") << 1 << "Module2" << 1 << 0 << 1 << "OK";
        QTest::newRow("2") << 2 << "Module invalid" << 2 << 2 << 2 << "NotConnected";
        QTest::newRow("4") << 4 << "Module invalid" << 2 << 2 << 4 << "Invalid";
        QTest::newRow("5") << 5 << "Module invalid" << 2 << 2 << 5 << "Invalid";
        QTest::newRow("-1") << -1 << "Module invalid" << 2 << 2 << 5 << "Invalid";
    }

    void sharedConversions() {
        QFETCH(int, value);
        using Limit = CSingleLimitConfiguration;
        // Out-of-range ints are cast straight into the enum types, so each conversion must handle
        // values outside its named constants.
        QTEST(Limit::moduleToString(Limit::TModuleAssignment(value)), "module");
        QTEST(int(Limit::moduleFromInt(value)), "fromInt");
        QTEST(int(Limit::swapModule(Limit::TModuleAssignment(value))), "swapped");
        QTEST(int(Limit::fastLimitFromInt(value)), "fastLimit");
        QTEST(Limit::singleSensorSuppyStateToString(Limit::TSingleActiveSensorSupplyState(value)), "supply");
    }

    // A default CMeasurementData starts fresh with all counters at zero. fillData(nullptr) returns
    // false and leaves fresh set.
    void measurementDataStartsFresh() {
        CMeasurementData data;
        QVERIFY(data.fresh);
        QCOMPARE(data.sampleCount, quint16(0));
        QCOMPARE(data.samplesPerMessage, quint16(0));
        QCOMPARE(data.sequenceNumber, 0u);
        QVERIFY(!data.fillData(nullptr));
        QVERIFY(data.fresh);
    }

    // The count and samples-per-message come from the record; clear() keeps samples-per-message.
    void measurementDataFromRecord() {
        // The record claims 12 samples of 32 per message and holds 1500 at AE module 1 index 11.
        types::Data record;
        record.setSequenceNumber(41);
        record.setSampleCount(12);
        record.setSamplesPerMessage(32);
        record.getOutData()->setAEModule1(11, 1500);
        CMeasurementData data;
        // fillData copies the sequence number, both counts and the sample arrays, and clears
        // fresh.
        QVERIFY(data.fillData(&record));
        QVERIFY(!data.fresh);
        QCOMPARE(data.sequenceNumber, 41u);
        QCOMPARE(int(data.sampleCount), 12);
        QCOMPARE(int(data.samplesPerMessage), 32);
        QCOMPARE(int(data.samples.getAEModule1(11)), 1500);
        // clear() zeroes the count, the sequence number and the samples but keeps
        // samplesPerMessage at 32.
        data.clear();
        QCOMPARE(int(data.samplesPerMessage), 32);
        QCOMPARE(int(data.sampleCount), 0);
        QCOMPARE(data.sequenceNumber, 0u);
        QCOMPARE(int(data.samples.getAEModule1(11)), 0);
        // A count of 12 fits in 32, so no assertion reason may be logged.
        QVERIFY(assertionReasons(*m_log).isEmpty());
    }

    // A locally built record may claim more samples than the arrays hold.
    void sampleCountIsClamped() {
        // A count of 40 against arrays of 32 samples.
        types::SetupData record;
        record.setSampleCount(40);
        CSetupData data;
        QVERIFY(data.fillData(&record));
        // fillData still succeeds; the count is clamped to 32 and exactly one reason names both
        // numbers.
        QCOMPARE(int(data.sampleCount), 32);
        QCOMPARE(assertionReasons(*m_log), QStringList{"sample count 40 exceeds 32, clamped"});
    }

    // A default wrapper has the object name "AEParameters" and no active sensor.
    // closeImplChangeEditor(0) returns false.
    void aeParametersDefaults() {
        CAEParameters plain;
        QCOMPARE(plain.objectName(), QStringLiteral("AEParameters"));
        QVERIFY(!plain.getIsAnyActiveSensorEnabled());
        QVERIFY(!plain.closeImplChangeEditor(0));
        // staticAEParameters returns the same object on every call. That object has sensor 1
        // active and sensor 4 passive, so any-active reads true.
        const CAEParameters& shared = CAEParameters::staticAEParameters();
        QCOMPARE(&shared, &CAEParameters::staticAEParameters());
        QCOMPARE(shared.getTypeAESensor1(), CAEParameters::stpActive);
        QCOMPARE(shared.getTypeAESensor4(), CAEParameters::stpPassive);
        QVERIFY(shared.getIsAnyActiveSensorEnabled());
        // The two differently named minimum getters must agree. The limits checked are a 2000 ms
        // maximum hold time, a 10 ms step and 4 sensors.
        QCOMPARE(plain.getHoldTimeMinValueInMs(), plain.getHoldTimeInMsMinValue());
        QCOMPARE(plain.getHoldTimeMaxValueInMs(), 2000);
        QCOMPARE(plain.getHoldTimeInMsMinStepSize(), 10);
        QCOMPARE(plain.getSensorCount(), 4);
    }

    // The signal fires only when "any active sensor" flips, and carries -1 as the index.
    void aeSensorChangeSignal() {
        // The emission count only rises when the any-active flag flips. Sensor 2 active flips it
        // on (count 1). Sensor 3 active and then sensor 2 passive leave it on. Sensor 3 passive
        // flips it off (count 2).
        CAEParameters parameters;
        QSignalSpy spy(&parameters, &CAEParameters::aEParametersSensorsChanged);
        parameters.setTypeAESensor2(CAEParameters::stpActive);
        parameters.setTypeAESensor3(CAEParameters::stpActive);
        parameters.setTypeAESensor2(CAEParameters::stpPassive);
        QCOMPARE(spy.count(), 1);
        parameters.setTypeAESensor3(CAEParameters::stpPassive);
        QCOMPARE(spy.count(), 2);
        // The signal's first argument is the emitting object itself.
        QCOMPARE(spy.at(1).at(0).value<const QObject*>(), &parameters);
        QCOMPARE(spy.at(1).at(1).toInt(), -1);
        // The setter is reached through the Qt property system with a plain int. The record then
        // holds 1 for sensor index 3, and the flag flips on again (count 3).
        QVERIFY(parameters.setProperty("typeAESensor4", int(CAEParameters::stpActive)));
        QCOMPARE(int(parameters.impl()->getSensorType(3)), 1);
        QCOMPARE(spy.count(), 3);
    }

    // A raw number without a key reads as stpInvalid; a copy has its own record and shares the header.
    void aeParametersRecordAndCopy() {
        // 7 is stored as the raw type of sensor 0.
        types::ae::AEParameters record;
        record.setSensorType(0, 7);
        // With adoptRecord the wrapper writes into this record: the hold time set on the wrapper
        // appears in the record.
        CAEParameters adopted(&record, qx::adoptRecord);
        QCOMPARE(adopted.getTypeAESensor1(), CAEParameters::stpInvalid);
        adopted.setHoldTimeInMs(500);
        QCOMPARE(int(record.getHoldTimeInMs()), 500);
        // The copy compares equal to the original but has its own impl(), and it keeps the object
        // name.
        const CAEParameters copy(adopted);
        QVERIFY(copy == adopted);
        QVERIFY(copy.impl() != adopted.impl());
        QCOMPARE(copy.objectName(), QStringLiteral("AEParameters"));
    }

private:
    // Appender installed by init(); tests read assertion reasons from it.
    quorix::testsupport::MemoryAppenderPtr m_log;
};

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no GUI objects are needed.
QTEST_GUILESS_MAIN(tst_MonitoringWrappers)
#include "tst_monitoringwrappers.moc"
