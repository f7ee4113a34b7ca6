/*
 * Qt test cases pin down how the monitoring record types behave: limit slots, channel flags,
 * ranges that depend on other fields, status bits, error keys and sample buffers. Each test builds
 * a fresh record, drives its setters and checks getters, validity and consistency against expected
 * values. QTest runs each _data function first to supply the rows for the test slot of the same
 * name. initTestCase installs quiet logging once and init empties the captured events before every
 * test. std::vector<int> is registered as a metatype so that rows can carry lists of error keys.
 */
#include "common_types/monitoring/Data.h"
#include "common_types/monitoring/ErrorStatus.h"
#include "common_types/monitoring/LimitConfiguration.h"
#include "common_types/monitoring/MonitoringSet.h"
#include "common_types/monitoring/MonitoringStatus.h"
#include "common_types/monitoring/SetupData.h"
#include "common_types/monitoring/ae/AEChannelSettings.h"
#include "common_types/monitoring/ae/AEParameters.h"
#include "common_types/monitoring/voltage/VoltageSettings.h"
#include "testsupport/MemoryAppender.h"

#include <QTest>

using namespace common_types::monitoring;

// Lets QTest store std::vector<int> in a test column; errorKeys_data needs this for its expected
// key lists.
Q_DECLARE_METATYPE(std::vector<int>)

class tst_MonitoringRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests and keeps the returned appender so that init can reset it.
    void initTestCase() { m_appender = quorix::testsupport::configureQuietLogging(); }
    // Runs before every test function and every data row, so captured events never carry over from
    // one to the next.
    void init() { m_appender->clear(); }

    // Slot n - 1 holds limit n; adding and removing toggle the flag of a limit that keeps its address
    // and its other fields, as the channel views rely on.
    void limitsKeepTheirSlots() {
        // A fresh configuration already holds every slot. Only the configured flags start cleared,
        // which is why getLimitCount is 0 here while every slot reports its index.
        LimitConfiguration limits;
        // Limit numbers run from 1 to LIMIT_COUNT inclusive because the accessors take 1-based
        // numbers.
        for (uint8_t n = 1; n <= LimitConfiguration::LIMIT_COUNT; ++n)
            QCOMPARE(int(limits.getLimitConfiguration(n)->getIndex()), int(n));
        QVERIFY(limits.isConsistent());
        QCOMPARE(limits.getLimitCount(), uint16_t(0));

        // The pointer is kept across add, remove and assignment to prove that the same slot object
        // is reused each time.
        SingleLimitConfiguration* const third = limits.getLimitConfiguration(3);
        third->setName("contact");
        third->setThreshold(500);
        // Adding hands back the slot that already exists, so the name and threshold set before
        // adding survive.
        QCOMPARE(limits.addLimitConfigurationWithReference(3), third);
        QVERIFY(limits.isLimitConfigured(3));
        QCOMPARE(third->getName(), std::string("contact"));
        QCOMPARE(int(third->getThreshold()), 500);
        // Removing clears only the configured flag; the name stays in the slot, as the next checks
        // show.
        QVERIFY(limits.removeLimitConfiguration(3));
        QVERIFY(!limits.isLimitConfigured(3));
        QCOMPARE(third->getName(), std::string("contact"));

        LimitConfiguration other;
        other.addLimitConfigurationWithReference(10)->setName("power");
        // Assignment writes other's values into the existing slots. Slot 3 keeps its address, and
        // the count becomes 1 from other's limit 10.
        limits = other;
        QCOMPARE(limits.getLimitConfiguration(3), third);
        QCOMPARE(limits.getLimitCount(), uint16_t(1));
        QCOMPARE(limits.getLimitConfiguration(10)->getName(), std::string("power"));

        // Giving slot 7 the index 8 breaks the rule that slot n - 1 holds limit n. Both
        // isConsistent and isValid report it.
        limits.getLimitConfiguration(7)->setIndex(8);
        QVERIFY(!limits.isConsistent());
        QVERIFY(!limits.isValid());
    }

    // The rows probe just below the 1 to 10 range, just above it, and the top of uint8_t.
    void limitNumbersOutsideOneToTen_data() {
        QTest::addColumn<int>("n");
        QTest::newRow("0") << 0;
        QTest::newRow("11") << 11;
        QTest::newRow("255") << 255;
    }
    void limitNumbersOutsideOneToTen() {
        QFETCH(int, n);
        LimitConfiguration limits;
        const LimitConfiguration fresh;
        // Each accessor rejects an out-of-range number with nullptr or false. The final comparison
        // with a fresh configuration shows that no slot was touched.
        QCOMPARE(limits.getLimitConfiguration(uint8_t(n)), nullptr);
        QCOMPARE(limits.addLimitConfigurationWithReference(uint8_t(n)), nullptr);
        QVERIFY(!limits.removeLimitConfiguration(uint8_t(n)));
        QVERIFY(!limits.isLimitConfigured(uint8_t(n)));
        QVERIFY(limits == fresh);
    }

    // The channel accessors count from 0 and the counts see configured channels only.
    void setChannels() {
        MonitoringSet set;
        // Index 1 is the second AE channel and index 3 the fourth voltage signal. Indices 2 and 4
        // are one past the end and give nullptr.
        QCOMPARE(int(set.getAEChannel(1)->getChannelAssignment()), int(chsAECH2));
        QCOMPARE(int(set.getVoltageSignal(3)->getVoltageChannelAssignment()), int(vchsCH4));
        QCOMPARE(set.getAEChannel(2), nullptr);
        QCOMPARE(set.getVoltageSignal(4), nullptr);
        QVERIFY(!set.isAEChannelConfigured(2));
        QVERIFY(!set.isVoltageChannelConfigured(4));
        // After configuring AE 1 and voltage 0 and 2, the counts are 1 and 2. They count set
        // flags, not available slots.
        set.setAEChannelConfigured(1, true);
        set.setVoltageChannelConfigured(0, true);
        set.setVoltageChannelConfigured(2, true);
        QCOMPARE(set.getAEChannelCount(), uint16_t(1));
        QCOMPARE(set.getVoltageChannelCount(), uint16_t(2));
        QVERIFY(set.isAEChannelConfigured(1) && !set.isAEChannelConfigured(0));
        // A new set has no limits record and is still valid without one.
        QCOMPARE(set.getLimits(), nullptr);
        QVERIFY(set.isValid());
    }

    // The AE offset's maximum follows the offset range; the voltage assignment skips its invalid value.
    void rangesBetweenFields_data() {
        // Each row pairs an offset range code with the largest offset that range allows. For
        // example, code 3 allows 2000 and code 6 allows 8000, while the invalid code 7 yields 0.
        QTest::addColumn<int>("offsetRange");
        QTest::addColumn<int>("maximum");
        QTest::newRow("0 %") << 0 << 0;
        QTest::newRow("25 %") << 1 << 500;
        QTest::newRow("50 %") << 2 << 1000;
        QTest::newRow("100 %") << 3 << 2000;
        QTest::newRow("150 %") << 4 << 3000;
        QTest::newRow("200 %") << 5 << 4000;
        QTest::newRow("400 %") << 6 << 8000;
        QTest::newRow("invalid range") << 7 << 0;
    }
    void rangesBetweenFields() {
        QFETCH(int, offsetRange);
        QFETCH(int, maximum);
        ae::AEChannelSettings channel;
        // Setting the range first makes getAEOffsetMaxValue report that range's cap.
        channel.setAEOffsetRange(uint8_t(offsetRange));
        QCOMPARE(int(channel.getAEOffsetMaxValue()), maximum);
        // setAEOffset returns 0 at or below the cap and 1 above it. The value is stored in both
        // cases, so isValid turns false after the second call.
        QCOMPARE(channel.setAEOffset(uint16_t(maximum)), 0);
        // At the cap, only the invalid range code makes the channel invalid.
        QCOMPARE(channel.isValid(), offsetRange != ae::ofperCentInvalid);
        QCOMPARE(channel.setAEOffset(uint16_t(maximum + 1)), 1);
        QVERIFY(!channel.isValid());
        // the maximum is read when asked: a narrower range makes the stored offset invalid
        channel.setAEOffset(uint16_t(maximum));
        // The cap is read at check time, not when the offset is set. of0perCent has a cap of 0, so
        // only rows whose maximum is 0 keep a valid offset; in the 25 % row, 500 becomes invalid.
        channel.setAEOffsetRange(ae::of0perCent);
        QCOMPARE(channel.isAEOffsetValid(), maximum == 0);
    }

    void voltageAssignment_data() {
        // Codes 0 to 3 select single channels, 4 is the invalid marker and 5 means all channels; 6
        // lies past the enumeration.
        QTest::addColumn<int>("assignment");
        QTest::addColumn<bool>("valid");
        QTest::newRow("channel 1") << 0 << true;
        QTest::newRow("channel 4") << 3 << true;
        QTest::newRow("invalid") << 4 << false;
        QTest::newRow("all") << 5 << true;
        QTest::newRow("beyond all") << 6 << false;
    }
    void voltageAssignment() {
        QFETCH(int, assignment);
        QFETCH(bool, valid);
        voltage::VoltageSettings settings;
        settings.setVoltageChannelAssignment(uint8_t(assignment));
        QCOMPARE(settings.isValid(), valid);
    }

    void monitoringStatus_data() {
        // In startedMask, bit 0 is module 1 and bit 1 is module 2. Supervision counts as started
        // only in state 0, and setup only in state 1 with mask 1. State 4 reads as Invalid and
        // fails isValid.
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("startedMask");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("supervisionModule1");
        QTest::addColumn<bool>("supervisionModule2");
        QTest::addColumn<bool>("setupStarted");
        QTest::newRow("supervision, module 2") << 0 << 2 << "Supervision" << false << true << false;
        QTest::newRow("supervision, both") << 0 << 3 << "Supervision" << true << true << false;
        QTest::newRow("supervision, none") << 0 << 0 << "Supervision" << false << false << false;
        QTest::newRow("setup, module 1") << 1 << 1 << "Setup" << false << false << true;
        QTest::newRow("setup, none") << 1 << 0 << "Setup" << false << false << false;
        QTest::newRow("calibration, both") << 2 << 3 << "Calibration" << false << false << false;
        QTest::newRow("blocked, both") << 3 << 3 << "Blocked" << false << false << false;
        QTest::newRow("state 4") << 4 << 1 << "Invalid" << false << false << false;
    }
    void monitoringStatus() {
        QFETCH(int, state);
        QFETCH(int, startedMask);
        QFETCH(QString, text);
        QFETCH(bool, supervisionModule1);
        QFETCH(bool, supervisionModule2);
        QFETCH(bool, setupStarted);
        MonitoringStatus status;
        status.setState(uint8_t(state));
        status.setStartedMask(uint8_t(startedMask));
        // getStateAsString returns a C string, so it is wrapped in a QString before comparing.
        QCOMPARE(QString::fromLatin1(status.getStateAsString()), text);
        QCOMPARE(status.isSupervisionStarted(MODULE_1), supervisionModule1);
        QCOMPARE(status.isSupervisionStarted(MODULE_2), supervisionModule2);
        QCOMPARE(status.isSupervisionForAnyModuleStarted(), supervisionModule1 || supervisionModule2);
        QCOMPARE(status.isSetupStarted(), setupStarted);
        // isAnyStarted and areAllStarted read only the mask, whatever the state; mask 3 means both
        // modules.
        QCOMPARE(status.isAnyStarted(), startedMask != 0);
        QCOMPARE(status.areAllStarted(), startedMask == 3);
        QCOMPARE(status.isValid(), state <= 3);
    }

    // Starting and the auto offset address one bit per module; "no module" changes nothing.
    void monitoringStatusModules() {
        // setStarted returns true for a real module. It returns false for MODULE_NONE and then
        // leaves the mask at 2, module 2's bit.
        MonitoringStatus status;
        QVERIFY(status.setStarted(MODULE_2, true));
        QCOMPARE(int(status.getStartedMask()), 2);
        QVERIFY(!status.setStarted(MODULE_NONE, true));
        QVERIFY(!status.isStarted(MODULE_NONE));
        QCOMPARE(int(status.getStartedMask()), 2);
        // startAll sets both bits, giving mask 3; clearing module 1 leaves 2.
        status.startAll();
        QVERIFY(status.setStarted(MODULE_1, false));
        QCOMPARE(int(status.getStartedMask()), 2);
        status.stopAll();
        QVERIFY(!status.isAnyStarted());
        // The auto offset mask is kept apart from the started mask. Setting it for module 1 gives
        // 1, even though stopAll has just cleared the started bits.
        QVERIFY(status.setAutoOffsetStarted(MODULE_1, true));
        QVERIFY(!status.setAutoOffsetStarted(MODULE_NONE, true));
        QVERIFY(status.isAutoOffsetStarted(MODULE_1) && !status.isAutoOffsetStarted(MODULE_2));
        QCOMPARE(int(status.getAutoOffsetStartedMask()), 1);
    }

    // Keys are 16 × module + bit, listed per module in ascending order; reserved bits have none.
    void errorKeys_data() {
        // Example: 0x0101 on module 1 sets bits 0 and 8, giving keys 0 and 8. 0x0006 on module 2
        // sets bits 1 and 2, giving 16 + 1 and 16 + 2, that is 17 and 18. Bits 9 to 15 give no
        // keys, so 0xFE00 and 0x8000 produce none and 0xFFFF gives nine keys per module.
        QTest::addColumn<int>("module1");
        QTest::addColumn<int>("module2");
        QTest::addColumn<std::vector<int>>("keys1");
        QTest::addColumn<std::vector<int>>("keys2");
        QTest::newRow("none") << 0 << 0 << std::vector<int>() << std::vector<int>();
        QTest::newRow("system control, voltage 4 of module 1")
            << 0x0101 << 0 << std::vector<int>{0, 8} << std::vector<int>();
        QTest::newRow("AE sensor errors of module 2")
            << 0 << 0x0006 << std::vector<int>() << std::vector<int>{17, 18};
        QTest::newRow("every bit") << 0xFFFF << 0xFFFF << std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}
                                   << std::vector<int>{16, 17, 18, 19, 20, 21, 22, 23, 24};
        QTest::newRow("reserved bits only") << 0xFE00 << 0x8000 << std::vector<int>() << std::vector<int>();
    }
    void errorKeys() {
        QFETCH(int, module1);
        QFETCH(int, module2);
        QFETCH(std::vector<int>, keys1);
        QFETCH(std::vector<int>, keys2);
        ErrorStatus status;
        // Word 0 is read as MODULE_1 and word 1 as MODULE_2, as module 2's keys starting at 16
        // show.
        status.setErrorMask(0, uint16_t(module1));
        status.setErrorMask(1, uint16_t(module2));
        for (uint8_t module : {MODULE_1, MODULE_2}) {
            const std::vector<int>& keys = module == MODULE_1 ? keys1 : keys2;
            QCOMPARE(int(status.getNumberOfErrorKeysForModule(module)), int(keys.size()));
            for (size_t position = 0; position < keys.size(); ++position) {
                // Keys are fetched by their position in the module's list. Each key must be set,
                // must belong to its own module, and must not belong to the other one, which 1 -
                // module picks.
                const uint16_t key = status.getErrorKey(module, uint16_t(position));
                QCOMPARE(int(key), keys[position]);
                QVERIFY(status.getError(key));
                QVERIFY(status.doesStatusKeyBelongToModule(key, module));
                QVERIFY(!status.doesStatusKeyBelongToModule(key, uint8_t(1 - module)));
            }
            // Asking one position past the last key returns ErrorStatus::INVALID.
            QCOMPARE(status.getErrorKey(module, uint16_t(keys.size())), uint16_t(ErrorStatus::INVALID));
        }
        // MODULE_NONE has no keys, and INVALID is neither set nor owned by any module.
        QCOMPARE(status.getNumberOfErrorKeysForModule(MODULE_NONE), uint16_t(0));
        QCOMPARE(status.getErrorKey(MODULE_NONE, 0), uint16_t(ErrorStatus::INVALID));
        QVERIFY(!status.getError(ErrorStatus::INVALID));
        QVERIFY(!status.doesStatusKeyBelongToModule(ErrorStatus::INVALID, MODULE_2));
    }

    // The channel tests look at both modules' words.
    void errorChannels() {
        ErrorStatus status;
        // setError takes a key and returns false for 9, a bit with no key, and for INVALID; in
        // both cases the masks stay unchanged.
        QVERIFY(status.setError(ErrorStatus::AE_CHANNEL2_SENSOR_ERROR_M2, true));
        QVERIFY(status.setError(ErrorStatus::AE_CHANNEL1_SHORTED_M1, true));
        QVERIFY(status.setError(ErrorStatus::VOLTAGE3_BAD_M2, true));
        QVERIFY(status.setError(ErrorStatus::SYSTEM_CONTROL_BAD_M2, true));
        QVERIFY(!status.setError(9, true));
        QVERIFY(!status.setError(ErrorStatus::INVALID, true));
        // Module 1's word holds only the shorted flag, 0x0008. Module 2's word, 0x0085, combines
        // its sensor error, voltage 3 and system control bits.
        QCOMPARE(status.getErrorMask(0), uint16_t(0x0008));
        QCOMPARE(status.getErrorMask(1), uint16_t(0x0085));

        // Channel 2's sensor error was set through an _M2 key and channel 1's short through an _M1
        // key, yet each is found by channel alone. chsAEInvalid reports false.
        QVERIFY(status.isChannelSensorError(chsAECH2) && !status.isChannelSensorError(chsAECH1));
        QVERIFY(status.isChannelSensorShorted(chsAECH1) && !status.isChannelSensorShorted(chsAECH2));
        QVERIFY(!status.isChannelSensorError(chsAEInvalid));
        QVERIFY(status.isVoltageBad(vchsCH3) && !status.isVoltageBad(vchsCH1));
        // vchsAll is true while any voltage flag is set; clearing voltage 3 turns it false again,
        // as the end of the test shows.
        QVERIFY(status.isVoltageBad(vchsAll) && !status.isVoltageBad(vchsInvalid));
        // isAnySystemControlBad is true from module 2's flag alone.
        QVERIFY(status.isSystemControlBad(MODULE_2) && !status.isSystemControlBad(MODULE_1));
        QVERIFY(!status.isSystemControlBad(MODULE_NONE));
        QVERIFY(status.isAnySystemControlBad());
        QVERIFY(status.setError(ErrorStatus::VOLTAGE3_BAD_M2, false));
        QVERIFY(!status.isVoltageBad(vchsAll));
    }

    // getData hands out the samples per message carried on the wire; the count is checked by the codec.
    void dataHandsOutItsSamples() {
        // A count of 32 with 24 per message is consistent. getData fills the caller's OutData and
        // returns the count. It writes samplesPerMessage only when given a pointer and also
        // accepts nullptr.
        Data data;
        data.setSampleCount(32);
        data.setSamplesPerMessage(24);
        data.getOutData()->setCrashModule2(31, 1999);
        OutData samples;
        uint16_t samplesPerMessage = 0;
        QCOMPARE(data.getData(samples, &samplesPerMessage), uint16_t(32));
        QCOMPARE(samplesPerMessage, uint16_t(24));
        QCOMPARE(samples.getCrashModule2(31), uint16_t(1999));
        QCOMPARE(data.getData(samples, nullptr), uint16_t(32));
        QVERIFY(data.isConsistent());
        // A count of 33 breaks consistency, yet getData still returns the stored 33.
        data.setSampleCount(33);
        QVERIFY(!data.isConsistent());
        QVERIFY(!data.isValid());
        QCOMPARE(data.getData(samples, nullptr), uint16_t(33));
        // SetupData likewise reports a count of 33 as inconsistent.
        SetupData setup;
        setup.setSampleCount(33);
        QVERIFY(!setup.isConsistent());
    }

    void aEParameters() {
        // A fresh parameters record has no active sensor. setSensorType returns 0 on success and 1
        // for stpInvalid; the invalid type is kept anyway, since the record then fails isValid.
        ae::AEParameters parameters;
        QVERIFY(!parameters.isAnyActiveSensorEnabled());
        QCOMPARE(parameters.setSensorType(3, ae::stpActive), 0);
        QVERIFY(parameters.isAnyActiveSensorEnabled());
        QCOMPARE(parameters.setSensorType(0, ae::stpInvalid), 1);
        QVERIFY(!parameters.isValid());
        // The hold time bounds are fixed at 10 and 2000 ms.
        QCOMPARE(parameters.getHoldTimeMinValueInMs(), uint16_t(10));
        QCOMPARE(parameters.getHoldTimeMaxValueInMs(), uint16_t(2000));
    }

private:
    // Memory appender from the quiet logging setup; init clears it before each test.
    quorix::testsupport::MemoryAppenderPtr m_appender;
};

// Generates main with a non-GUI application object, since these tests use no widgets.
QTEST_GUILESS_MAIN(tst_MonitoringRecords)
#include "tst_monitoringrecords.moc"
