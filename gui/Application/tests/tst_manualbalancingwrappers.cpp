/*
 * Unit tests for the manual-balancing message wrappers, run with Qt Test against an in-memory log
 * appender that init() installs before every test. Each slot builds a wrapper from a record or a
 * value. It then checks either the wrapper's value semantics (defaults, copy, assignment,
 * equality, null input) or the exact text that log() or toString() produces, matched by level,
 * logger name and message. Null-argument handling is observed through the assertion reasons the
 * wrappers write to that same log, so every test reads what its own init() call installed.
 */
#include "QX5200Protocol/messages/Balancing/CManualBalancingCompensationResults.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingCycleResults.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingSettings.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingSmoothedXYValues.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingState.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingStatus.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingSwitchSettings.h"
#include "QX5200Protocol/messages/Balancing/CManualBalancingWeightPositions.h"
#include "testsupport/AssertionReasons.h"
#include "testsupport/MemoryAppender.h"

#include "manual_balancing/TextForm.h"

#include <QTest>

using namespace common_messages::balancing;
namespace mb = manual_balancing;

class tst_ManualBalancingWrappers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test slot; the returned appender is the only way the tests query logged
    // events and assertion reasons.
    void init() { m_log = quorix::testsupport::configureQuietLogging(); }

    // Each row pairs a raw state number with its expected TRACE line: known numbers print their
    // name in brackets, and 30 is expected to print "Unknown state".
    void stateLog_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("line");
        QTest::newRow("5") << 5 << "state: 5 (Idle)";
        QTest::newRow("21") << 21 << "state: 21 (ReBalancing_Idle)";
        QTest::newRow("30") << 30 << "state: 30 (Unknown state)";
    }

    void stateLog() {
        QFETCH(int, state);
        QFETCH(QString, line);
        // The int is cast to the enum unchecked, so a value such as 30 reaches log() as it is; the
        // line is expected at TRACE on the class's own logger.
        CManualBalancingState(mb::ManualBalancingState(state)).log();
        // On failure the whole log dump becomes the message, showing what was logged instead.
        QVERIFY2(
            m_log->contains("TRACE", "common_messages.balancing.CManualBalancingState", line.toStdString()),
            m_log->dump().c_str());
    }

    // The value holders compare and copy their value; the decoded record is only read.
    void valueHolders() {
        // A default state is Idle and a default switch setting carries id 1.
        QCOMPARE(CManualBalancingState().state(), mb::Idle);
        QCOMPARE(int(CManualBalancingSwitchSettings().getId().getId()), 1);
        const mb::SettingsId three(3);
        // Equality compares the ids held, not the pointer passed in: two wrappers built from the
        // same id are equal, and id 3 differs from the default id 1.
        QVERIFY(CManualBalancingSwitchSettings(&three) == CManualBalancingSwitchSettings(&three));
        QVERIFY(CManualBalancingSwitchSettings(&three) != CManualBalancingSwitchSettings());

        mb::ManualBalancingStateRecord received;
        received.setState(mb::Compensation);
        // With adoptRecord the state is expected to be read at construction: setting received back
        // to Idle afterwards leaves the wrapper at Compensation.
        CManualBalancingState state(&received, qx::adoptRecord);
        received.setState(mb::Idle);
        QCOMPARE(state.state(), mb::Compensation);
        // The copy holds its own value: changing it to ErrorState makes it differ from state, and
        // the assignment then carries the new value back.
        CManualBalancingState copy(state);
        QVERIFY(copy == state);
        copy.setState(mb::ErrorState);
        QVERIFY(copy != state);
        state = copy;
        QCOMPARE(state.state(), mb::ErrorState);
    }

    void nullArguments() {
        // The casts select the pointer overloads; each null input is expected to yield the default
        // value (Idle, id 1, a default Settings) instead of failing.
        const CManualBalancingState state(static_cast<const mb::ManualBalancingState*>(nullptr));
        QCOMPARE(state.state(), mb::Idle);
        const CManualBalancingSwitchSettings switchSettings(static_cast<const mb::SettingsId*>(nullptr));
        QCOMPARE(int(switchSettings.getId().getId()), 1);
        const CManualBalancingSettings settings(static_cast<const mb::Settings*>(nullptr));
        QVERIFY(*settings.impl() == mb::Settings());
        // Each null input leaves one assertion reason, in construction order; the settings wrapper
        // reports through RecordHolder rather than under its own name.
        QCOMPARE(assertionReasons(*m_log),
                 (QStringList{"CManualBalancingState: null state, using Idle",
                              "CManualBalancingSwitchSettings: null id, using id 1",
                              "RecordHolder: null record to copy, using a default record"}));
    }

    // Plane 2 of X = 3, Y = 4 shows the value 5 and the angle 53.1, one level below the title.
    void smoothedXYLog() {
        mb::XYValues values;
        values.setX2(3);
        values.setY2(4);
        CManualBalancingSmoothedXYValues(&values).log();
        const char* logger = "common_messages.balancing.CManualBalancingSmoothedXYValues";
        // The title line shares the DEBUG logger with the plane lines, which is why countOn below
        // expects exactly three events: title, plane 1, plane 2.
        QVERIFY(m_log->contains("DEBUG", logger, "CManualBalancingSmoothedXYValues"));
        // 5.0 is the length of (3, 4) and 53.1 its angle in degrees, atan2(4, 3) ≈ 53.13, each
        // printed to one decimal in a field six wide.
        QVERIFY2(
            m_log->contains("DEBUG", logger,
                            "  Plane 2: XY(   3.0,    4.0)     Unbalance(value=   5.0, angleDeg=  53.1)   "),
            m_log->dump().c_str());
        // Plane 1 was never set, so its zero vector prints value 0.0 and angle 0.0.
        QVERIFY(
            m_log->contains("DEBUG", logger,
                            "  Plane 1: XY(   0.0,    0.0)     Unbalance(value=   0.0, angleDeg=   0.0)   "));
        QCOMPARE(m_log->countOn(logger), 3);
    }

    void compensationResultsText() {
        mb::CompensationResults results;
        mb::PlaneCompensationResult* plane1 = results.getPlane1();
        plane1->setCompensationVectorAngle(45.5);
        plane1->setCompensationVectorRadius(1.25);
        plane1->setWeightsVectorAngle(40);
        plane1->setWeightsVectorRadius(2);
        // The values go in as 200 then 20, but the text is expected to list w1=20, w2=200, that is
        // ascending rather than in insertion order.
        plane1->getPositions()->addPosition(mb::WeightPosition(mb::eWeightCompensation, 200));
        plane1->getPositions()->addPosition(mb::WeightPosition(mb::eWeightCompensation, 20));
        plane1->setRequiredCapacity(0.75);
        // A screw position prints as Screw(pos=3, weight=0.5) instead of the wN=value form; plane
        // 2's unset vectors print as zeros.
        results.getPlane2()->getPositions()->addPosition(mb::WeightPosition(mb::eScrewCompensation, 3, 0.5));
        // Required capacity splits into used, at most 1, and missing, the rest: 0.75 gives used
        // 0.75 and missing 0, while 1.5 gives used 1.0 and missing 0.5.
        results.getPlane2()->setRequiredCapacity(1.5);
        QCOMPARE(CManualBalancingCompensationResults(&results).toString(),
                 QStringLiteral("CManualBalancingCompensationResults\n"
                                "  plane1\n"
                                "    compensation vector: (angle=45.500000, radius=1.250000)\n"
                                "    weights vector: (angle=40.000000, radius=2.000000)\n"
                                "    weight positions: w1=20, w2=200\n"
                                "    requiredCapacityInRelationToMaxCapacity: 0.750000 (missing=0.000000, "
                                "used=0.750000)\n"
                                "  plane2\n"
                                "    compensation vector: (angle=0.000000, radius=0.000000)\n"
                                "    weights vector: (angle=0.000000, radius=0.000000)\n"
                                "    weight positions: Screw(pos=3, weight=0.5)\n"
                                "    requiredCapacityInRelationToMaxCapacity: 1.500000 (missing=0.500000, "
                                "used=1.000000)"));
    }

    void warnLogs() {
        const mb::Settings settings = mb::defaultSettings(mb::eSinglePlaneBalancing);
        // These three wrappers each log at WARN, prefixed with class and method and followed by
        // the TextForm text of their record; for the switch settings that text is just the id.
        CManualBalancingSettings(&settings).log();
        QVERIFY(m_log->contains("WARN", "common_messages.balancing.CManualBalancingSettings",
                                "CManualBalancingSettings::log(): " + mb::toText(settings)));
        const mb::SettingsId id(12);
        CManualBalancingSwitchSettings(&id).log();
        QVERIFY(m_log->contains("WARN", "common_messages.balancing.CManualBalancingSwitchSettings",
                                "CManualBalancingSwitchSettings::log(): 12"));
        mb::CycleResults results;
        results.setCalibrationTimestamp(7);
        CManualBalancingCycleResults(&results).log();
        QVERIFY(m_log->contains("WARN", "common_messages.balancing.CManualBalancingCycleResults",
                                "CManualBalancingCycleResults::log(): " + mb::toText(results)));
    }

    // Copies share the header and hold their own record; equality goes by the records.
    void copies() {
        mb::WeightPositions positions;
        positions.getPlane2()->addPosition(mb::WeightPosition(mb::eWeightCompensation, 90));
        // received refers to positions through adoptRecord; the later change to positions relies
        // on this to make received differ from its copy.
        CManualBalancingWeightPositions received(&positions, qx::adoptRecord);
        communication::MessageHeader header(0x09C3);
        header.setTransactionID(17);
        // The header is set on received only; the copy below is expected to carry the same header
        // data pointer and so the same transaction id.
        received.setHeader(&header);

        const CManualBalancingWeightPositions copy(received);
        QCOMPARE(copy.header().data(), received.header().data());
        QCOMPARE(int(copy.headerData()->getTransactionID()), 17);
        // The records are distinct objects, yet the wrappers are equal, because equality compares
        // record contents.
        QVERIFY(copy.impl() != received.impl());
        QVERIFY(copy == received);
        // Changing positions changes only received; the copy holds its own record and so no longer
        // compares equal.
        positions.getPlane1()->addPosition(mb::WeightPosition(mb::eWeightCompensation, 10));
        QVERIFY(copy != received);

        CManualBalancingStatus status;
        mb::ManualBalancingStatus flags;
        flags.setCanReBalance(true);
        const CManualBalancingStatus other(&flags);
        // The default status differs from other, whose canReBalance flag is set; the assignment
        // copies the flags across.
        QVERIFY(status != other);
        status = other;
        QVERIFY(status == other);
        QVERIFY(status.impl()->getCanReBalance());
    }

private:
    // Replaced in each init(); the tests read logged events and assertion reasons from it.
    quorix::testsupport::MemoryAppenderPtr m_log;
};

// Generates main() with a QCoreApplication and no GUI, and runs the private slots in declaration
// order, with init() before each slot and every *_data slot feeding its test.
QTEST_GUILESS_MAIN(tst_ManualBalancingWrappers)
#include "tst_manualbalancingwrappers.moc"
