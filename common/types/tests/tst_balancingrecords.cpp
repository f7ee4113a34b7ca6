/*
 * Qt tests pin down the behaviour of the balancing records: set strategy rules, sensor range
 * conversions, diagnosis byte limits, sender command packing and names, the module state choice,
 * status flag bits and module parameter rules. Logging goes to a memory appender that is cleared
 * before each test, so a test can count the QT_ASSERT warnings its own calls raised.
 */
#include "common_types/balancing/DiagnosisValues.h"
#include "common_types/balancing/ModuleParameters.h"
#include "common_types/balancing/ModuleState.h"
#include "common_types/balancing/SenderParameters.h"
#include "common_types/balancing/Set.h"
#include "common_types/balancing/Status.h"
#include "common_types/balancing/UnbalanceSensor.h"
#include "testsupport/MemoryAppender.h"

#include <QTest>

using namespace common_types::balancing;

class tst_BalancingRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Configured once; the same appender serves every test.
    void initTestCase() { m_appender = quorix::testsupport::configureQuietLogging(); }
    // Clearing here keeps warning counts from one data row out of the next.
    void init() { m_appender->clear(); }

    // A set is valid only with the strategy sub-record its mode and strategy select.
    void setNeedsTheSelectedStrategy_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("strategy");
        QTest::addColumn<QString>("present");
        QTest::addColumn<bool>("valid");
        // In these rows, mode 0 is dependent and mode 1 independent; strategy 0 is deterministic
        // and strategy 1 is minimization.
        QTest::newRow("dependent, deterministic") << 0 << 0 << "twoPlaneDeterministic" << true;
        QTest::newRow("independent, deterministic") << 1 << 0 << "singlePlaneDeterministic" << true;
        QTest::newRow("dependent, minimization") << 0 << 1 << "twoPlaneMinimization" << true;
        QTest::newRow("independent, minimization") << 1 << 1 << "singlePlaneMinimization" << true;
        QTest::newRow("dependent, deterministic, wrong one") << 0 << 0 << "singlePlaneDeterministic" << false;
        QTest::newRow("independent, minimization, none") << 1 << 1 << "" << false;
        // Mode 2 is not dependent, so satisfiesRules wants the single-plane deterministic record.
        // It is absent here, so validity fails.
        QTest::newRow("mode out of range") << 2 << 0 << "twoPlaneDeterministic" << false;
    }
    void setNeedsTheSelectedStrategy() {
        QFETCH(int, mode);
        QFETCH(int, strategy);
        QFETCH(QString, present);
        QFETCH(bool, valid);
        Set set;
        set.setBalancingMode(uint8_t(mode));
        set.setBalancingStrategy(uint8_t(strategy));
        // An empty present string adds no sub-record.
        if (present == "twoPlaneDeterministic")
            set.addTwoPlaneDeterministic();
        else if (present == "singlePlaneDeterministic")
            set.addSinglePlaneDeterministic();
        else if (present == "twoPlaneMinimization")
            set.addTwoPlaneMinimization();
        else if (present == "singlePlaneMinimization")
            set.addSinglePlaneMinimization();
        QCOMPARE(set.isValid(), valid);
    }

    void setChangedFlagIsLocal() {
        Set first;
        Set second;
        second.setChanged(true);
        QVERIFY(second.isChanged());
        // The changed flag is set on one object only, yet the two still compare equal, so equality
        // ignores that flag.
        QVERIFY(first == second);
    }

    void sensorRangeConversions_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("range");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("factor");
        QTest::addColumn<bool>("asserts");
        // number is the 32-bit input; range is the value the byte conversion should give.
        QTest::newRow("DIV1") << 0 << 0 << "DIV1" << 1 << false;
        QTest::newRow("DIV6") << 5 << 5 << "DIV6" << 6 << false;
        QTest::newRow("DIV10") << 6 << 6 << "DIV10" << 10 << false;
        QTest::newRow("DIV20") << 7 << 7 << "DIV20" << 20 << false;
        // 8 is SENSOR_RANGE_INVALID itself: it is accepted without a warning but named as invalid,
        // with factor 1.
        QTest::newRow("invalid") << 8 << 8 << "SENSOR_RANGE_INVALID" << 1 << false;
        // 9 and -1 fall outside 0–8, so the conversion warns once and yields 8.
        QTest::newRow("above") << 9 << 8 << "SENSOR_RANGE_INVALID" << 1 << true;
        QTest::newRow("negative") << -1 << 8 << "SENSOR_RANGE_INVALID" << 1 << true;
    }
    void sensorRangeConversions() {
        QFETCH(int, number);
        QFETCH(int, range);
        QFETCH(QString, text);
        QFETCH(int, factor);
        QFETCH(bool, asserts);
        const uint8_t converted = UnbalanceSensor::sensorRangeFromSDWORD(number);
        QCOMPARE(int(converted), range);
        QCOMPARE(QString::fromLatin1(UnbalanceSensor::sensorRangeToString(converted)), text);
        QCOMPARE(UnbalanceSensor::sensorRangeToFactor(converted), factor);
        // Counts only this row's warnings, because init cleared the appender.
        QCOMPARE(m_appender->countOn("QT_ASSERT"), asserts ? 1 : 0);
        // Converting back never warns here, because converted is always within 0–8.
        QCOMPARE(UnbalanceSensor::sensorRangeToSDWORD(converted), range);
    }

    // The samples of all channels fit maxNumberOfBytes, two bytes each.
    void diagnosisRefusesSamplesBeyondTheLimit() {
        DiagnosisValues values;
        // Room for five samples at two bytes each.
        values.setMaxNumberOfBytes(10);
        TChannelData channel;
        for (int16_t sample : {1, 2, 3})
            QVERIFY(channel.insertSample(sample));
        // 3 samples use 6 bytes.
        QVERIFY(values.insertChannelData(channel));
        // 6 + 6 = 12 exceeds 10, so the channel is refused and the total stays at 6 bytes.
        QVERIFY(!values.insertChannelData(channel)); // 12 bytes
        TChannelData two;
        QVERIFY(two.insertSample(4));
        QVERIFY(two.insertSample(5));
        // 6 + 4 = 10 equals the limit, and the check uses >, so this channel fits.
        QVERIFY(values.insertChannelData(two)); // exactly 10
        QCOMPARE(values.getSampleBytes(), size_t(10));
        // channel already holds 3 samples. Another 61 bring it to 64, and every insert from i = 61
        // on is refused.
        for (int i = 0; i < 64; ++i)
            QVERIFY(channel.insertSample(int16_t(i)) == (i < 61));
    }

    // Directions travel as signed 16-bit numbers in the upper half of a parameter.
    void senderCommandPacking() {
        SenderParameters parameters;
        // PLANE_2 lands in parameter 1 as the value 1.
        parameters.setMoveMotorsToAngleCommand(quorix::types::PLANE_2, 35999, -1, 18000, 2);
        QCOMPARE(int(parameters.getSenderCommand()), int(SenderParameters::MOVE_MOTORS_TO_ANGLE));
        QCOMPARE(parameters.getParameter1(), 1u);
        // Direction -1 becomes 0xFFFF in the upper half, while angle 35999 stays in the lower
        // half.
        QCOMPARE(parameters.getParameter2(), 0xFFFF0000u | 35999u);
        QCOMPARE(int(parameters.getAngleMotor1()), 35999);
        // The getters read the direction back as signed, so -1 survives the round trip.
        QCOMPARE(int(parameters.getMotor1Direction()), -1);
        QCOMPARE(int(parameters.getAngleMotor2()), 18000);
        QCOMPARE(int(parameters.getMotor2Direction()), 2);
        // The new command rewrites every parameter, so the angles from the move are gone.
        parameters.setMotorsTimeMovementCommand(quorix::types::PLANE_1, 1500, 1, 2);
        QCOMPARE(int(parameters.getTime()), 1500);
        // Direction 2 sits in the upper half of parameter 2, just as it did for the angle move.
        QCOMPARE(int(parameters.getMotor2Direction()), 2);
        parameters.setSenderTest(0xBEEF);
        QCOMPARE(int(parameters.getSenderCommand()), int(SenderParameters::TEST));
        // Parameter 5 carries the test value unchanged.
        QCOMPARE(parameters.getParameter5(), 0xBEEFu);
        // TEST is in the command table, so the record is valid.
        QVERIFY(parameters.isValid());
    }

    void enumerationTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        const auto command = [](int value) {
            return QString::fromLatin1(SenderParameters::senderCommandToString(uint8_t(value)));
        };
        QTest::newRow("command 3") << command(3) << "POWER_AMPLIFIER_OFF";
        // 4 falls in the gap between table entries, so it has no name.
        QTest::newRow("command 4") << command(4) << "UNKNOWN";
        QTest::newRow("command 13") << command(13) << "QUERY_MOTOR2_POSITION";
        // Command numbers are not contiguous: TEST is 104.
        QTest::newRow("command 104") << command(104) << "TEST";
        QTest::newRow("command 105") << command(105) << "UNKNOWN";
        QTest::newRow("state 0") << QString::fromLatin1(ModuleState::stateToString(0)) << "IDLE";
        QTest::newRow("state 7") << QString::fromLatin1(ModuleState::stateToString(7)) << "INITIAL";
        // 8 is one past the end of kStates, so it gives UNKNOWN.
        QTest::newRow("state 8") << QString::fromLatin1(ModuleState::stateToString(8)) << "UNKNOWN";
        QTest::newRow("finalize 3") << QString::fromLatin1(ModuleState::finalizeReasonToString(3)) << "ERROR";
        QTest::newRow("finalize 4") << QString::fromLatin1(ModuleState::finalizeReasonToString(4))
                                    << "UNKNOWN";
    }
    void enumerationTexts() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    void senderCommandValidity() {
        SenderParameters parameters;
        // Walks every byte value; only values in the command table make the record valid.
        for (int command = 0; command <= 255; ++command) {
            parameters.setSenderCommand(uint8_t(command));
            const bool known =
                command <= 3 || (command >= 9 && command <= 13) || (command >= 100 && command <= 104);
            QVERIFY2(parameters.isValid() == known, qPrintable(QString::number(command)));
        }
    }

    void moduleStateChoice() {
        ModuleState state;
        // A new state reports kind 0 before any sub-record is chosen.
        QCOMPARE(int(state.getSubParameters().kind()), 0);
        // emplace switches the choice and returns the new sub-record so it can be filled in.
        AutomaticBalancingParameters* automatic =
            state.getSubParameters().emplace<AutomaticBalancingParameters>();
        automatic->setStartFlag(true);
        // Automatic balancing parameters report kind 3.
        QCOMPARE(int(state.getSubParameters().kind()), 3);
        // Only the chosen kind can be fetched; asking for another type gives nullptr.
        QVERIFY(state.getSubParameters().get<ManualControlParameters>() == nullptr);
        ModuleState other;
        // Equality covers the chosen sub-record and its contents, so other matches only after the
        // same emplace and the same start flag.
        QVERIFY(state != other);
        other.getSubParameters().emplace<AutomaticBalancingParameters>()->setStartFlag(true);
        QVERIFY(state == other);
        // an invalid sender command in the chosen sub-record makes the state invalid
        state.getSubParameters().emplace<ManualControlParameters>()->getSenderParameters()->setSenderCommand(
            4);
        // Validity reaches into the sender parameters of the chosen sub-record.
        QVERIFY(!state.isValid());
        // select refuses kind 5 and keeps the current choice, manual control, which is kind 1.
        QVERIFY(!state.getSubParameters().select(5));
        QCOMPARE(int(state.getSubParameters().kind()), 1);
    }

    void statusFlagsAddressBits() {
        Status status;
        // Sets the flag on plane index 1 only.
        status.setPlaneFlag(1, Status::SYSTEM_CONTROL_BAD, true);
        // SYSTEM_CONTROL_BAD is bit 19.
        QCOMPARE(status.getPlaneFlags(1), 1u << 19);
        QVERIFY(status.getPlaneFlag(1, Status::SYSTEM_CONTROL_BAD));
        QVERIFY(!status.getPlaneFlag(0, Status::SYSTEM_CONTROL_BAD));
        // The planes below and above stay clear.
        QVERIFY(!status.getPlaneFlag(2, Status::SYSTEM_CONTROL_BAD));
        status.setPlaneFlag(1, Status::SYSTEM_CONTROL_BAD, false);
        // Clearing the flag leaves the word at zero, because no other bit was set.
        QCOMPARE(status.getPlaneFlags(1), 0u);
    }

    void moduleParameterRules() {
        ModuleParameters parameters;
        // 21 is out of range: the setter returns -1 and keeps the default of 5.
        QCOMPARE(parameters.setFanComCardTemperatureHysterese(21), -1);
        QCOMPARE(int(parameters.getFanComCardTemperatureHysterese()), 5);
        // A newly built record has no channel B.
        QVERIFY(!parameters.hasChannelB());
        ModuleSensorParameters sensor;
        for (int type = 0; type <= 7; ++type) {
            sensor.setUnbalanceSensorType(uint16_t(type));
            // Types 4 and 7 are invalid. Type 4 fails through satisfiesRules, and type 7 through a
            // check outside it.
            QCOMPARE(sensor.isValid(), type != 4 && type != 7);
            // Only types 5 and 6 count as active sensors.
            QCOMPARE(sensor.isSensorActive(), type == 5 || type == 6);
        }
    }

private:
    // Shared by all tests; it holds the captured log lines.
    quorix::testsupport::MemoryAppenderPtr m_appender;
};

// Runs the tests with a QCoreApplication rather than a GUI application.
QTEST_GUILESS_MAIN(tst_BalancingRecords)
#include "tst_balancingrecords.moc"
