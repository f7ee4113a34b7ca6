/*
 * Checks the balancing message wrappers against the raw records they wrap. The areas covered are
 * status keys, strategy statistics, set and module configuration setters, child wrappers kept
 * across copy and assignment, measurement values, equality rules and additional identification.
 * Each test reads an in-memory log that init installs, and counts its warnings, errors and
 * assertion reasons to prove that a refused or out-of-range input was reported. The
 * anonymous-namespace helpers map every status key number to one spot in a raw status record, so
 * data-driven tests can set exactly one key and check how CStatus reads it back.
 */
#include "testsupport/AssertionReasons.h"

#include "QX5200Protocol/messages/Balancing/CBalAdditionalIdentification.h"
#include "QX5200Protocol/messages/Balancing/CBalIdentification.h"
#include "QX5200Protocol/messages/Balancing/CBalancingHeadPositions.h"
#include "QX5200Protocol/messages/Balancing/CDiagnosisValues.h"
#include "QX5200Protocol/messages/Balancing/CModuleParameters.h"
#include "QX5200Protocol/messages/Balancing/CModuleState.h"
#include "QX5200Protocol/messages/Balancing/CRotationSpeed.h"
#include "QX5200Protocol/messages/Balancing/CSenderState.h"
#include "QX5200Protocol/messages/Balancing/CSet.h"
#include "QX5200Protocol/messages/Balancing/CStatus.h"
#include "QX5200Protocol/messages/Balancing/CStrategyStat.h"
#include "QX5200Protocol/messages/Balancing/CUnbalance.h"
#include "QX5200Protocol/messages/Balancing/CXYValues.h"
#include "QX5200Protocol/messages/Balancing/StatusItem.h"
#include "QX5200Protocol/messages/general/CIdentification.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

using namespace common_messages::balancing;
using quorix::Application::Enums;
using quorix::Application::Plane;
using quorix::Application::types::ModuleChannelParameters;
using quorix::Application::types::ModuleSensorParameters;
using StatusRecord = common_types::balancing::Status;

namespace {

// The three parts of a status record a key can land in: a flag of one plane, the single head
// status number, or a bit of the shared domain error word.
enum class Where { Flag, Head, Domain };

// Where each status key lives in the record, in key order.
struct KeyPlace {
    Where where;
    // Plane index 0 or 1 for flags; head and domain entries use 0, and place ignores it for them.
    int plane;
    // Holds the PlaneFlag value for flags, the head status number for head entries, or the bit
    // mask OR-ed into the domain error word.
    unsigned what;
};

// Built once on first call and indexed by key number, so its order must follow the CStatus key
// enumeration. Each flag adds a plane 1 entry and then a plane 2 entry, so paired keys alternate
// planes (even = plane 1, odd = plane 2). The first eleven flags fill keys 0 to 21 and head
// statuses 0 to 19 fill keys 22 to 41. The list ends at 72 entries, which statusKeyAlone_data
// compares with KEY_COUNT.
const QList<KeyPlace>& keyPlaces() {
    using R = StatusRecord;
    static const QList<KeyPlace> places = [] {
        QList<KeyPlace> list;
        // Appends two entries per flag, plane index 0 then 1, matching the PLANE1/PLANE2 key
        // pairs.
        const auto flags = [&list](std::initializer_list<R::PlaneFlag> flagList) {
            for (R::PlaneFlag flag : flagList) {
                list << KeyPlace{Where::Flag, 0, unsigned(flag)} << KeyPlace{Where::Flag, 1, unsigned(flag)};
            }
        };
        // Domain bits are listed in key order, and consecutive pairs act as the plane 1 and plane
        // 2 bits. For example, 64 and 128 become keys 48 and 49, so planeFilteredDataMirrors sends
        // them to different records.
        const auto domain = [&list](std::initializer_list<unsigned> bits) {
            for (unsigned bit : bits)
                list << KeyPlace{Where::Domain, 0, bit};
        };
        flags({R::UNBALANCE_SENSOR_FAILURE, R::ACTIVE_SENSOR_SHORTED, R::SHORT_TIME_SENSOR_OVERDRIVE,
               R::LONG_TIME_SENSOR_OVERDRIVE, R::UNBALANCE_LIMIT1_EXCEEDED, R::UNBALANCE_LIMIT2_EXCEEDED,
               R::ROTATION_SPEED_SENSOR_FAILURE, R::SHORT_TIME_OUT_OF_LOCK, R::SYNC_MARKER_PASSED,
               R::ROTATION_SPEED_LIMIT1_EXCEEDED, R::ROTATION_SPEED_LIMIT2_EXCEEDED});
        // Head statuses 0 to 19 inclusive give 20 keys, 22 to 41. Status 0 is
        // BALANCING_HEAD__NO_ERROR, status 5 is key 27, as statusToString expects.
        for (unsigned head = 0; head <= 19; ++head)
            list << KeyPlace{Where::Head, 0, head};
        flags({R::BALANCING_STRATEGY_NOT_SUPPORTED, R::ROTATION_SPEED_UNSTABLE, R::BALANCING_TIME_EXCEEDED});
        domain({64, 128, 256, 512});
        flags({R::LONG_TIME_OUT_OF_LOCK});
        domain({16, 32, 1, 2, 4, 8});
        flags({R::TURN_OFF_THRESHOLD_REACHED, R::ROTATION_SPEED_TOO_HIGH,
               R::INTERNAL_ROTATION_SPEED_NOT_ALLOWED, R::ROTATION_SPEED_DIVIDER_INVALID});
        // The last domain group makes key 68 the bit 4096, which statusDomainBitRoundTrip expects
        // for BALANCING__PLANE1__INTERNAL_TIME_LIMIT_EXCEEDED.
        domain({4096, 8192, 1024, 2048});
        return list;
    }();
    return places;
}

// The head keys form one contiguous block in the enumeration, so a range check finds them. These
// keys are mutually exclusive because they share one head status number.
bool isHeadKey(int key) {
    return key >= CStatus::BALANCING_HEAD__NO_ERROR &&
           key <= CStatus::BALANCING_HEAD__PLANE2__NEUTRAL_POSITION_CLASSIC_NOT_REACHED_IN_TIME;
}

// Sets one key into the record. Flags are set true and domain bits are OR-ed in, so repeated calls
// accumulate, but a head entry overwrites the one head number.
void place(StatusRecord& record, const KeyPlace& where) {
    switch (where.where) {
    case Where::Flag:
        record.setPlaneFlag(size_t(where.plane), StatusRecord::PlaneFlag(where.what), true);
        break;
    case Where::Head:
        record.setHeadStatus(quint8(where.what));
        break;
    case Where::Domain:
        // The OR promotes to unsigned, so the result is narrowed back to the 16-bit field.
        record.setDomainErrors(quint16(record.getDomainErrors() | where.what));
        break;
    }
}

// Collects the messages of WARN events from exactly one logger name, so a test can count warnings
// per wrapper class without seeing other loggers.
QStringList warnLines(const quorix::testsupport::MemoryAppender& log, const std::string& logger) {
    QStringList lines;
    for (const auto& event : log.events()) {
        if (event.logger == logger && event.level == "WARN")
            lines << QString::fromStdString(event.message);
    }
    return lines;
}

} // namespace

// Each private slot is a test function, and a slot with a _data suffix supplies the rows for the
// test of the same name.
class tst_BalancingWrappers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs init before every test function and every data row. The counts read later assume
    // that the log it returns holds only that run's events.
    void init() { m_log = quorix::testsupport::configureQuietLogging(); }

    // --- status ---

    void statusKeyAlone_data() {
        // One int column, with one row per key, named by the key's text.
        QTest::addColumn<int>("key");
        // Checks that the key table and the enumeration have the same length, so a key added to
        // one but not the other fails here instead of indexing past the list.
        QCOMPARE(keyPlaces().size(), CStatus::KEY_COUNT);
        for (int key = 0; key < CStatus::KEY_COUNT; ++key)
            QTest::addRow("%s", qPrintable(CStatus::keyIndexToString(CStatus::KeyIndex(key)))) << key;
    }

    // A key placed alone in the record reads true alone; the head keys exclude each other, so head
    // status 0 (key 22) stays true beside any key outside the head block.
    void statusKeyAlone() {
        // Key number from the current row, both the one placed into the record and the one later
        // written through setValue.
        QFETCH(int, key);

        StatusRecord record;
        place(record, keyPlaces()[key]);
        const CStatus status(&record);
        for (int other = 0; other < CStatus::KEY_COUNT; ++other) {
            // Head status stays 0 unless a head key was placed, so NO_ERROR (key 22) also reads
            // true. For example, key 5 gives true for keys 5 and 22 only, while key 27 (head
            // status 5) gives true for key 27 alone.
            const bool expected =
                other == key || (other == CStatus::BALANCING_HEAD__NO_ERROR && !isHeadKey(key));
            QVERIFY2(status.value(CStatus::KeyIndex(other)) == expected,
                     qPrintable(CStatus::keyIndexToString(CStatus::KeyIndex(other))));
        }
        // Indices just past either end of the enumeration read false rather than touching the
        // record.
        QVERIFY(!status.value(CStatus::KeyIndex(CStatus::KEY_COUNT)));
        QVERIFY(!status.value(CStatus::KeyIndex(-1)));

        // writing the key into a fresh status gives the same record
        CStatus written;
        // setValue on a default status must map the key to the same record spot as place did,
        // including a head key setting the head number.
        written.setValue(CStatus::KeyIndex(key), true);
        // Compared through a negated operator!=, the comparison these tests use for CStatus.
        QVERIFY(!(written != status));
    }

    void statusToString() {
        StatusRecord record;
        record.setHeadStatus(5);
        // toString gives one "NAME: 0|1" line per key, joined by newlines in key order, with no
        // trailing empty line.
        const QStringList lines = CStatus(&record).toString().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), CStatus::KEY_COUNT);
        QCOMPARE(lines.first(), QStringLiteral("UNBALANCE__PLANE1__SENSOR_FAILURE: 0"));
        // Head status 5 sits at key 22 + 5 = 27, which reads 1, while NO_ERROR at 22 reads 0.
        QCOMPARE(lines[27], QStringLiteral("BALANCING_HEAD__PLANE2__NO_COMMUNICATION_TO_RECEIVER_BOARD: 1"));
        QCOMPARE(lines[22], QStringLiteral("BALANCING_HEAD__NO_ERROR: 0"));
    }

    void statusSetValue_data() {
        QTest::addColumn<int>("headStatus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<bool>("emitted");
        QTest::addColumn<int>("headAfter");
        QTest::addColumn<int>("domainAfter");

        // NO_ERROR is already true on head status 0, so writing true changes nothing and emits no
        // signal.
        QTest::newRow("same value is silent")
            << 0 << int(CStatus::BALANCING_HEAD__NO_ERROR) << true << false << 0 << 0;
        // Writing false to NO_ERROR emits valueChanged, yet the head number stays 0, as the
        // columns expect.
        QTest::newRow("head key 22 false on head status 0")
            << 0 << int(CStatus::BALANCING_HEAD__NO_ERROR) << false << true << 0 << 0;
        // A head key set true stores its position in the head block.
        // NO_COMMUNICATION_TO_SENDER_PIC is the second head key, so the head status becomes 1.
        QTest::newRow("head key true sets its number")
            << 0 << int(CStatus::BALANCING_HEAD__NO_COMMUNICATION_TO_SENDER_PIC) << true << true << 1 << 0;
        // WEIGHTS_TOO_LIGHT of plane 2 is domain bit 32, which lands alone in an empty domain
        // word.
        QTest::newRow("domain bit set")
            << 0 << int(CStatus::BALANCING__PLANE2__WEIGHTS_TOO_LIGHT) << true << true << 0 << 32;
        // A key past the enumeration is ignored, with no signal and no change to the record.
        QTest::newRow("key beyond the enumeration") << 0 << CStatus::KEY_COUNT << true << false << 0 << 0;
    }

    void statusSetValue() {
        QFETCH(int, headStatus);
        QFETCH(int, key);
        QFETCH(bool, flag);
        QFETCH(bool, emitted);

        StatusRecord record;
        record.setHeadStatus(quint8(headStatus));
        CStatus status(&record);
        // Records each valueChanged emission with its key and new value, so the test can check
        // both the count and the arguments.
        QSignalSpy spy(&status, &CStatus::valueChanged);
        status.setValue(CStatus::KeyIndex(key), flag);
        QCOMPARE(spy.size(), emitted ? 1 : 0);
        if (emitted) {
            // Reading the key back from the QVariant requires KeyIndex to be a registered meta
            // type.
            QCOMPARE(spy.first().at(0).value<CStatus::KeyIndex>(), CStatus::KeyIndex(key));
            QCOMPARE(spy.first().at(1).toBool(), flag);
        }
        // QTEST compares against the column of that name in the current row.
        QTEST(int(status.getImpl().getHeadStatus()), "headAfter");
        QTEST(int(status.getImpl().getDomainErrors()), "domainAfter");
    }

    void statusDomainBitRoundTrip() {
        CStatus status;
        status.setValue(CStatus::BALANCING__PLANE1__INTERNAL_TIME_LIMIT_EXCEEDED, true);
        QCOMPARE(int(status.getImpl().getDomainErrors()), 4096);
        // Clearing the same key removes only its bit, bringing the word back from 4096 to 0.
        status.setValue(CStatus::BALANCING__PLANE1__INTERNAL_TIME_LIMIT_EXCEEDED, false);
        QCOMPARE(int(status.getImpl().getDomainErrors()), 0);
    }

    // The flags of plane 2 read from the plane-2 keys mirror those of plane 1.
    void planeFilteredDataMirrors() {
        StatusRecord plane1Record;
        StatusRecord plane2Record;
        // Head keys are skipped because one head number cannot hold both planes. Every other key
        // goes by parity: even keys (plane 1) into plane1Record, odd keys (plane 2) into
        // plane2Record.
        for (int key = 0; key < CStatus::KEY_COUNT; ++key) {
            if (isHeadKey(key))
                continue;
            place(key % 2 == 0 ? plane1Record : plane2Record, keyPlaces()[key]);
        }
        for (StatusRecord* record : {&plane1Record, &plane2Record}) {
            // SYSTEM_CONTROL_BAD has no key in keyPlaces, so it is set directly on each record's
            // own plane.
            record->setPlaneFlag(record == &plane1Record ? 0 : 1, StatusRecord::SYSTEM_CONTROL_BAD, true);
            // Head status 1 is shared by both planes, so it shows in either filtered view as
            // noCommunicationToSenderPic.
            record->setHeadStatus(1);
        }
        const CStatus::Status plane1 = CStatus(&plane1Record).planeFilteredData(Plane::Plane1);
        const CStatus::Status plane2 = CStatus(&plane2Record).planeFilteredData(Plane::Plane2);
        // Each record filtered by its own plane must give the same Status, which proves that the
        // plane 2 keys map to the same fields as the plane 1 keys.
        QVERIFY(plane1 == plane2);
        QVERIFY(plane1.unbalanceSensorFailure && plane1.tooManyTriesForMinimization &&
                plane1.weightsTooLight);
        QVERIFY(plane1.testUnbalanceIsNullRepeated && plane1.systemControlBad &&
                plane1.noCommunicationToSenderPic);
        // The reserved fields have no key behind them and must stay false.
        QVERIFY(!plane1.rotationSpeedReserved1 && !plane1.balancingReserved && !plane1.unbalanceReserved);

        CStatus::Status onlyShared;
        onlyShared.noCommunicationToSenderPic = true;
        // The plane 1 record seen as plane 2 shows only the shared head status, because all its
        // flags and bits belong to plane 1.
        QVERIFY(CStatus(&plane1Record).planeFilteredData(Plane::Plane2) == onlyShared);
        // Counts events on every logger, so the filtering must log nothing for valid planes.
        QCOMPARE(m_log->countOn(""), 0);
    }

    void planeFilteredDataOfUnknownPlane() {
        // Plane::Unknown is not a real plane, so planeFilteredData reports system control bad and
        // every group error, and logs one ERROR.
        const CStatus::Status status = CStatus().planeFilteredData(Plane::Unknown);
        CStatus::Status expected;
        expected.systemControlBad = expected.rotationSpeedGroupError = expected.unbalanceGroupError = true;
        expected.balancingHeadGroupError = expected.balancingDomainGroupError = true;
        QVERIFY(status == expected);
        QCOMPARE(
            m_log->count("ERROR", "quorix.QX5200Protocol.messages.balancing.CStatus", "2 plane not possible"),
            1);
    }

    void systemControl() {
        StatusRecord record;
        record.setPlaneFlag(1, StatusRecord::SYSTEM_CONTROL_BAD, true);
        record.setPlaneFlag(0, StatusRecord::BALANCING_HEAD_GROUP_ERROR, true);
        const CStatus status(&record);
        // Each flag is read only on the plane index it was set on, 1 for Plane2 and 0 for Plane1.
        QVERIFY(!status.isSystemControlBad(Plane::Plane1));
        QVERIFY(status.isSystemControlBad(Plane::Plane2));
        QVERIFY(status.hasBalancingHeadGroupErrors(Plane::Plane1));
        QVERIFY(!status.hasBalancingHeadGroupErrors(Plane::Plane2));
        // Plane::Invalid reports an unbalance group error even though no flag was set.
        QVERIFY(status.hasUnbalanceGroupErrors(Plane::Invalid));
        // The SYSTEM_CONTROL_BAD flag of plane 2 differs from an empty status, so a change is
        // reported.
        QVERIFY(status.hasAnySystemControlStatusChanged(CStatus()));
        StatusRecord groupsOnly;
        groupsOnly.setPlaneFlag(0, StatusRecord::UNBALANCE_GROUP_ERROR, true);
        // A difference in UNBALANCE_GROUP_ERROR alone does not count as a system control change.
        QVERIFY(!CStatus().hasAnySystemControlStatusChanged(CStatus(&groupsOnly)));
    }

    void statusItem_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("groupText");
        QTest::addColumn<Plane>("plane");
        QTest::addColumn<QString>("planeText");
        QTest::addColumn<QString>("description");

        // NO_ERROR belongs to no plane, so its item gets Plane::Invalid and an empty plane text.
        QTest::newRow("no error") << int(CStatus::BALANCING_HEAD__NO_ERROR)
                                  << int(StatusItem::GROUP_BALANCING_HEAD) << "balancing head"
                                  << Plane::Invalid << ""
                                  << "no error";
        QTest::newRow("plane 2 out of lock")
            << int(CStatus::ROTATION_SPEED__PLANE2__SHORT_TIME_OUT_OF_LOCK)
            << int(StatusItem::GROUP_ROTATION_SPEED) << "rotation speed" << Plane::Plane2 << "plane2"
            << "short time out of lock";
    }

    void statusItem() {
        QFETCH(int, key);

        // createFromKeyIndex returns a new item without a parent, so the unique_ptr owns it and
        // deletes it at the end.
        const std::unique_ptr<StatusItem> item(StatusItem::createFromKeyIndex(CStatus::KeyIndex(key)));
        QCOMPARE(item->parent(), nullptr);
        QCOMPARE(item->keyIndex, CStatus::KeyIndex(key));
        // keyText must match keyIndexToString, the same text that names the statusKeyAlone rows.
        QCOMPARE(item->keyText, CStatus::keyIndexToString(CStatus::KeyIndex(key)));
        QTEST(int(item->group), "group");
        QTEST(item->groupText, "groupText");
        QTEST(item->plane, "plane");
        QTEST(item->planeText, "planeText");
        QTEST(item->descriptionText, "description");
    }

    // --- statistics ---

    void statisticsInitialValues() {
        // A default CStrategyStat starts with most fields at -1 (or 255 for the matrix flag), and
        // with the strategy, rotation speed and age at 0.
        const CStrategyStat stat;
        QCOMPARE(int(stat.getStrategy()), 0);
        QCOMPARE(stat.getSettingsStat().getControlFlags(), -1);
        QCOMPARE(int(stat.getSettingsStat().getMatrixAvailable()), 255);
        QCOMPARE(int(stat.getSettingsStat().getTestUnbalancePlane2()), -1);
        QVERIFY(!stat.getFinalizeReason().isTurnOffTresholdReached());
        QCOMPARE(int(stat.getFinalizeReason().getErrorOutOfLockPlane2()), -1);
        // Read as signed 32 bits so that the default compares as -1.
        QCOMPARE(qint32(stat.getInProcessStat().getBalancingTime()), -1);
        QCOMPARE(stat.getRotationSpeed(), 0);
        QCOMPARE(stat.getFinalUnbalanceAbsoluteValuePlane2(), -1);
        QCOMPARE(stat.getFinalPositionsAngleSensorPlane2().getMotor2Position(), -1);
        // The default compensatory weight counts as not valid, because its fields start at -1.
        QVERIFY(!stat.getCompensatoryWeightPlane1().hasValidData());
        QCOMPARE(stat.getAgeInSeconds(), 0);
        // a view of its own starts from the same values
        QCOMPARE(CSettingsStat().getOffsetPlane1(), qint16(-1));
    }

    void finalizeTexts_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("external");
        QTest::addColumn<QString>("strategy");

        // A leading space marks an error text, and finalizeTexts uses it to decide whether an
        // ERROR log entry is expected.
        const QString wrong = QStringLiteral(" ERROR: Wrong type!");
        // Each row feeds one value to both converters. External texts exist for -1 to 2 and
        // strategy texts for -1 to 8, so every other value gives the error text.
        QTest::newRow("-1") << -1 << "UNUSED"
                            << "UNUSED";
        QTest::newRow("0") << 0 << "SYSTEM"
                           << "RESOLUTION_LIMIT_REACHED";
        QTest::newRow("1") << 1 << "HMI"
                           << "MAX_LIMIT_REACHED";
        QTest::newRow("2") << 2 << "INTERNAL_ROTATION_SPEED_INSTABLE"
                           << "THREE_SUCCESSIVE_ATTEMPTS";
        QTest::newRow("3") << 3 << wrong << "WEIGHTS_TOO_LIGHT";
        QTest::newRow("4") << 4 << wrong << "TEST_WEIGHTS_EQ0";
        QTest::newRow("5") << 5 << wrong << "DETERMINANTE_EQ0";
        QTest::newRow("6") << 6 << wrong << "TURN_OFF_THRESHOLD_REACHED";
        QTest::newRow("7") << 7 << wrong << "SINGLE_CALCULATION";
        QTest::newRow("8") << 8 << wrong << "CALCULATION_COUNT_REACHED";
        QTest::newRow("9") << 9 << wrong << wrong;
        QTest::newRow("-2") << -2 << wrong << wrong;
        // The lowest int must also fall to the error text rather than match a table entry.
        QTest::newRow("int min") << std::numeric_limits<int>::min() << wrong << wrong;
    }

    void finalizeTexts() {
        QFETCH(int, value);
        QFETCH(QString, external);
        QFETCH(QString, strategy);

        CFinalizeReasonStat reason;
        reason.setExternalTermination(value);
        reason.setTerminationFromBalancingStrategy(value);
        QCOMPARE(reason.getExternalTerminationAsString(), external);
        QCOMPARE(reason.getTerminationFromBalancingStrategyAsString(), strategy);
        const std::string logger = "balancingApp";
        // Exactly one ERROR per converter that produced the error text, on the "balancingApp"
        // logger, and none for a valid value.
        QCOMPARE(m_log->count("ERROR", logger, "FinalizeReasonStat::externalTerminationToString invalid"),
                 external.startsWith(QLatin1Char(' ')) ? 1 : 0);
        QCOMPARE(m_log->count("ERROR", logger,
                              "FinalizeReasonStat::terminationFromBalancingStrategyToString invalid"),
                 strategy.startsWith(QLatin1Char(' ')) ? 1 : 0);
    }

    void compensatoryWeight_data() {
        QTest::addColumn<int>("angle");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("valid");
        QTest::newRow("both set") << 0 << 12 << true;
        // A weight is valid only when neither the angle nor the value is -1; angle 0 with value 12
        // counts as set.
        QTest::newRow("angle -1") << -1 << 12 << false;
        QTest::newRow("value -1") << 9000 << -1 << false;
    }

    void compensatoryWeight() {
        QFETCH(int, angle);
        QFETCH(int, value);
        CCompensatoryWeightStat weight;
        weight.setData(angle, value);
        QTEST(weight.hasValidData(), "valid");
    }

    // The age is second minus first time stamp; a unit clock set back gives 0 instead of an age of about
    // 136 years.
    void statisticsAge_data() {
        QTest::addColumn<uint>("first");
        QTest::addColumn<uint>("second");
        QTest::addColumn<qint64>("age");
        QTest::addColumn<qint64>("backwards");
        QTest::newRow("one hour") << 1000u << 4600u << qint64(3600) << qint64(0);
        // The whole unsigned 32-bit range gives an age of 4294967295 seconds, so the difference is
        // taken without wrapping into a negative age.
        QTest::newRow("full width") << 0u << 4294967295u << qint64(4294967295) << qint64(0);
        // First stamp 5000 and second 4000 give age 0, and timestampsBackwardsBy reports the 1000
        // seconds the clock went back.
        QTest::newRow("clock set back") << 5000u << 4000u << qint64(0) << qint64(1000);
    }

    void statisticsAge() {
        QFETCH(uint, first);
        QFETCH(uint, second);
        QFETCH(qint64, age);

        auto_balancing::StrategyStat record;
        record.setTimestamp1(first);
        record.setTimestamp2(second);
        // Bracketing the construction tolerates time passing. For the one-hour row, the creation
        // stamp must lie between before − 3600 s and after − 3600 s.
        const QDateTime before = QDateTime::currentDateTime();
        // The creation stamp is taken from the local clock at construction, minus the age the two
        // record stamps give.
        const CStrategyStat stat(&record);
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(stat.creationTimestamp() >= before.addSecs(-age));
        QVERIFY(stat.creationTimestamp() <= after.addSecs(-age));
        // The backwards amount is 0 unless the second stamp lies before the first.
        QTEST(stat.timestampsBackwardsBy(), "backwards");
    }

    void statisticsCopies() {
        auto_balancing::StrategyStat record;
        record.setTimestamp2(7200);
        record.getSettings()->setOffsetPlane1(42);
        auto source = std::make_unique<CStrategyStat>(&record);
        // Copy construction and assignment must keep the source's creation stamp rather than read
        // the clock again.
        const CStrategyStat copy(*source);
        CStrategyStat assigned;
        assigned = *source;
        QCOMPARE(copy.creationTimestamp(), source->creationTimestamp());
        QCOMPARE(assigned.creationTimestamp(), source->creationTimestamp());
        QVERIFY(copy == *source);
        QVERIFY(assigned == *source);
        // Destroying the source shows whether the copies' child views point into the source's
        // record or into their own.
        source.reset();
        // the views show each object's own record
        QCOMPARE(copy.getSettingsStat().getOffsetPlane1(), qint16(42));
        // The settings view of the copy wraps the copy's own settings sub-record.
        QCOMPARE(copy.getSettingsStat().impl(), copy.impl()->getSettings());
        QCOMPARE(assigned.getSettingsStat().getOffsetPlane1(), qint16(42));
        QCOMPARE(assigned.getCompensatoryWeightPlane2().impl(),
                 assigned.impl()->getCompensatoryWeightPlane2());
    }

    // --- set and module configuration ---

    void measurementTimeInSeconds_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("milliseconds");
        QTest::addColumn<int>("warnings");
        // Seconds become milliseconds in a 16-bit field, rounded to nearest with halves up: 1.25
        // gives 1250, 0.0004 gives 0, and 0.0005 gives 1.
        QTest::newRow("1.25") << 1.25 << 1250 << 0;
        QTest::newRow("0.0004 rounds to 0") << 0.0004 << 0 << 0;
        QTest::newRow("0.0005 rounds up") << 0.0005 << 1 << 0;
        // 65.535 s is 65535 ms, the largest value a 16-bit field holds.
        QTest::newRow("65.535 is the widest") << 65.535 << 65535 << 0;
        // Values that do not fit (too large, NaN, infinite or negative) end at 2000 ms, and each
        // class logs one WARN.
        QTest::newRow("70 s does not fit 16 bits") << 70.0 << 2000 << 1;
        QTest::newRow("1e12") << 1e12 << 2000 << 1;
        QTest::newRow("not a number") << std::nan("") << 2000 << 1;
        QTest::newRow("infinity") << HUGE_VAL << 2000 << 1;
        QTest::newRow("negative") << -1.0 << 2000 << 1;
    }

    void measurementTimeInSeconds() {
        QFETCH(double, seconds);
        QFETCH(int, milliseconds);

        CSinglePlaneDeterministic single;
        single.setMeasurementTimeInSeconds(seconds);
        QCOMPARE(int(single.impl()->getMeasurementTime()), milliseconds);
        // The getter divides the stored milliseconds by 1000.
        QCOMPARE(single.getMeasurementTimeInSeconds(), milliseconds / 1000.0);
        CTwoPlaneDeterministic two;
        two.setMeasurementTimeInSeconds(seconds);
        QCOMPARE(two.getMeasurementTime(), milliseconds);
        // Both deterministic classes are checked, each on its own logger, for the same number of
        // warnings.
        QTEST(int(warnLines(*m_log, "quorix.QX5200Protocol.balancing.CSinglePlaneDeterministic").size()),
              "warnings");
        QTEST(int(warnLines(*m_log, "quorix.QX5200Protocol.balancing.CTwoPlaneDeterministic").size()),
              "warnings");
    }

    void motorSpeedMultiplier_data() {
        QTest::addColumn<double>("multiplier");
        QTest::addColumn<int>("halfSteps");
        QTest::addColumn<int>("warnings");
        // The multiplier is stored as a count of halves, truncated: 2.7 × 2 = 5.4 gives 5, and 2.5
        // gives 5.
        QTest::newRow("2.7 truncates to 5") << 2.7 << 5 << 0;
        QTest::newRow("2.5") << 2.5 << 5 << 0;
        // 32767.5 × 2 = 65535, the largest value a 16-bit field holds.
        QTest::newRow("widest") << 32767.5 << 65535 << 0;
        // Too large or NaN values end at 2 (a multiplier of 1.0) with one WARN per class.
        QTest::newRow("beyond 16 bits") << 40000.0 << 2 << 1;
        QTest::newRow("1e12") << 1e12 << 2 << 1;
        QTest::newRow("not a number") << std::nan("") << 2 << 1;
        // −0.4 × 2 = −0.8 truncates toward zero to 0, so no warning is logged.
        QTest::newRow("-0.4 truncates to 0") << -0.4 << 0 << 0;
    }

    void motorSpeedMultiplier() {
        QFETCH(double, multiplier);
        QFETCH(int, halfSteps);

        CSinglePlaneMinimizationParameters parameters;
        parameters.setMotorSpeedMultiplier(multiplier);
        QCOMPARE(int(parameters.impl()->getMotorSpeedMultiplier()), halfSteps);
        // The getter converts halves back: 5 halves read as 2.5.
        QCOMPARE(parameters.getMotorSpeedMultiplier(), halfSteps * 0.5);
        CSinglePlaneMinimization minimization;
        minimization.setMotorSpeedMultiplier(multiplier);
        QCOMPARE(int(minimization.impl()->getMotorSpeedMultiplier()), halfSteps);
        QTEST(int(warnLines(*m_log, "quorix.QX5200Protocol.balancing.CSinglePlaneMinimizationParameters")
                      .size()),
              "warnings");
        QTEST(int(warnLines(*m_log, "quorix.QX5200Protocol.balancing.CSinglePlaneMinimization").size()),
              "warnings");
    }

    void testUnbalanceSelection_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("selection");
        QTest::addColumn<int>("after");
        using D = CSinglePlaneDeterministic;
        // Raw values 2, 6 and 12 map to small, medium and wide, and the reverse mapping stores
        // them again.
        QTest::newRow("6 reads medium, small stores 2")
            << 6 << int(D::TEST_UNBALANCE_MEDIUM) << int(D::TEST_UNBALANCE_SMALL) << 2;
        QTest::newRow("2 reads small, wide stores 12")
            << 2 << int(D::TEST_UNBALANCE_SMALL) << int(D::TEST_UNBALANCE_WIDE) << 12;
        QTest::newRow("12 reads wide, medium stores 6")
            << 12 << int(D::TEST_UNBALANCE_WIDE) << int(D::TEST_UNBALANCE_MEDIUM) << 6;
        // Any other raw value reads as invalid, and selecting invalid leaves the stored 7
        // unchanged.
        QTest::newRow("7 reads invalid, invalid keeps 7")
            << 7 << int(D::TEST_UNBALANCE_INVALID) << int(D::TEST_UNBALANCE_INVALID) << 7;
    }

    void testUnbalanceSelection() {
        QFETCH(int, stored);
        QFETCH(int, selection);

        CTwoPlaneDeterministic deterministic;
        // The raw value is written into the record directly, bypassing the selection setter, to
        // test how the getter decodes it.
        deterministic.impl()->setTestUnbalance(quint16(stored));
        QTEST(int(deterministic.getTestUnbalanceSelection()), "selected");
        deterministic.setTestUnbalanceSelection(CTwoPlaneDeterministic::TestUnbalanceSelection(selection));
        QTEST(int(deterministic.impl()->getTestUnbalance()), "after");
    }

    void setRules() {
        CSet set;
        set.setBalancingMode(CSet::MODE_TWO_PLANE_DEPENDENT);
        // Independent-planes mode is available only in MODE_TWO_PLANE_INDEPENDENT, not in the
        // dependent two-plane mode.
        QVERIFY(!set.isIndependentPlanesModeAvailable());
        set.setBalancingMode(CSet::MODE_TWO_PLANE_INDEPENDENT);
        QVERIFY(set.isIndependentPlanesModeAvailable());

        set.setSetName(QString(20, QLatin1Char('a')));
        // A 21-character name is refused and the earlier 20-character name stays, so 20 is the
        // longest name accepted.
        set.setSetName(QString(21, QLatin1Char('b')));
        QCOMPARE(set.getSetName(), QString(20, QLatin1Char('a')));

        QCOMPARE(CUnbalanceSensor::sensorRangeToFactor(CUnbalanceSensor::DIV10), 10);
        // An invalid range gives factor 1 rather than 0, so scaling by it cannot zero a value.
        QCOMPARE(CUnbalanceSensor::sensorRangeToFactor(CUnbalanceSensor::SENSOR_RANGE_INVALID), 1);
        QCOMPARE(CUnbalanceSensor::sensorRangeToString(CUnbalanceSensor::DIV20), QStringLiteral("DIV20"));
        QCOMPARE(CUnbalanceSensor::sensorRangeFromSDWORD(9), CUnbalanceSensor::SENSOR_RANGE_INVALID);
        // Across the set and sensor range calls above, exactly one assertion reason is logged.
        QCOMPARE(assertionReasons(*m_log).size(), 1);

        const ModuleSensorParameters sensor;
        // Sensor type 4 maps to eKVsActive, and an unknown number maps to eInvalidSensorType
        // rather than being cast.
        QCOMPARE(sensor.intToSensorType(4), ModuleSensorParameters::eKVsActive);
        QCOMPARE(sensor.intToSensorType(9), ModuleSensorParameters::eInvalidSensorType);
        QCOMPARE(sensor.sensorTypeToString(ModuleSensorParameters::eUserDefinedPassive),
                 QStringLiteral("UserDefinedPassive"));
        QCOMPARE(sensor.RPM_DividerToString(ModuleSensorParameters::RPM_Divider(7)),
                 QStringLiteral("RPM_Divider_INVALID"));
    }

    // A strategy setter writes into this set's own record, also on a fresh copy whose source is gone.
    void strategySetterOnFreshCopy() {
        // Both sub-records are added to the source before copying, so the copy has somewhere to
        // write.
        auto source = std::make_unique<CSet>();
        source->impl()->addTwoPlaneDeterministic();
        source->impl()->addSinglePlaneMinimization();
        QVERIFY(source->getTwoPlaneDeterministicParameters());
        QVERIFY(source->getSinglePlaneMinimizationParameters());
        CSet copy(*source);
        // With the source gone, any setter still writing into the source's record would fail the
        // reads below.
        source.reset();

        CTwoPlaneDeterministic parameters;
        parameters.setMaxBalancingTime(300);
        // The setter copies the parameter values into the set's existing sub-record; the read goes
        // through impl to show the record itself changed.
        copy.setTwoPlaneDeterministicParameters(&parameters);
        QCOMPARE(int(copy.impl()->getTwoPlaneDeterministic()->getMaxBalancingTime()), 300);
        QCOMPARE(copy.getTwoPlaneDeterministicParameters()->getMaxBalancingTime(), 300);

        CSinglePlaneMinimization minimization;
        minimization.setSampleAndHold(CSinglePlaneMinimization::SAMPLE_HOLD_ROUGH);
        copy.setSinglePlaneMinimizationParameters(&minimization);
        // SAMPLE_HOLD_ROUGH is stored as 2 in the record.
        QCOMPARE(int(copy.impl()->getSinglePlaneMinimization()->getSampleAndHold()), 2);
        QCOMPARE(m_log->countOn(""), 0);

        // nothing to write into, or nothing to write
        const common_types::balancing::Set before = *copy.impl();
        CSinglePlaneDeterministic single;
        // The copy has no single-plane deterministic sub-record, so the setter refuses rather than
        // create one.
        copy.setSinglePlaneDeterministicParameters(&single);
        copy.setTwoPlaneDeterministicParameters(nullptr);
        QVERIFY(*copy.impl() == before);
        // One assertion reason per refused call, in call order.
        QCOMPARE(assertionReasons(*m_log),
                 QStringList({"CSet::setSinglePlaneDeterministicParameters: no sub-record",
                              "CSet::setTwoPlaneDeterministicParameters: null parameters"}));
    }

    void minimizationSetterOnFreshCopy() {
        auto source = std::make_unique<CTwoPlaneDeterministic>();
        // The nested minimization sub-record must exist before copying, so that the copy's setter
        // has a target.
        source->impl()->addMinimizationParameters();
        QVERIFY(source->getMinimizationParameters());
        CTwoPlaneDeterministic copy(*source);
        source.reset();

        CTwoPlaneMinimizationParameters parameters;
        parameters.setSwitchingDifference(250);
        copy.setMinimizationParameters(&parameters);
        QCOMPARE(int(copy.impl()->getMinimizationParameters()->getSwitchingDifference()), 250);

        CSinglePlaneDeterministic without;
        CSinglePlaneMinimizationParameters single;
        // Without a minimization sub-record the setter adds none, and logs a WARN instead of an
        // assertion reason.
        without.setMinimizationParameters(&single);
        QVERIFY(!without.impl()->hasMinimizationParameters());
        QCOMPARE(warnLines(*m_log, "quorix.QX5200Protocol.balancing.CSinglePlaneDeterministic").size(), 1);
    }

    // The fan setters report the record's answer; a value beyond 8 bits is refused instead of wrapping.
    void fanSetter_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("assertions"); // per setter
        QTest::newRow("in range") << 50 << true << 50 << 0;
        // 81 is within 8 bits but the record refuses it, so the default 45 stays and no assertion
        // is logged.
        QTest::newRow("above the range") << 81 << false << 45 << 0;
        // 300 and -1 do not fit 8 bits, so they are refused before reaching the record and each
        // logs an assertion reason; 300 would otherwise wrap to 300 − 256 = 44.
        QTest::newRow("300 would wrap to 44") << 300 << false << 45 << 1;
        QTest::newRow("negative") << -1 << false << 45 << 1;
    }

    void fanSetter() {
        QFETCH(int, value);
        QFETCH(bool, accepted);

        CModuleParameters parameters;
        QCOMPARE(parameters.setFanBalancingCardTemperatureThreshold(value), accepted);
        QTEST(parameters.getFanBalancingCardTemperatureThreshold(), "stored");
        QCOMPARE(parameters.setFanComCardTemperatureThreshold(value), accepted);
        QTEST(parameters.getFanComCardTemperatureThreshold(), "stored");
        // Both setters run with the same value, so the total of assertion reasons is halved to get
        // the count per setter.
        QTEST(int(assertionReasons(*m_log).size()) / 2, "assertions");
    }

    void moduleChannels() {
        CModuleParameters parameters;
        // The channel B wrapper exists only after setHasChannelB(true) creates its sub-record.
        QVERIFY(!parameters.getChannelB());
        parameters.setHasChannelB(true);
        auto* channelB = parameters.getChannelB();
        QVERIFY(channelB);
        QCOMPARE(channelB->impl(), parameters.impl()->getChannelB());
        // Sensor wrappers carry object names by slot, and a slot without a sensor (channel 4 here)
        // gives null.
        QCOMPARE(channelB->getChannel1()->objectName(), QStringLiteral("channel1"));
        QVERIFY(!channelB->getChannel4());
        channelB->setIsXYUnfiltered(true);
        // setIsXYUnfiltered(true) clears the record's xyFiltered flag, the inverse sense.
        QVERIFY(!parameters.impl()->getChannelB()->getXyFiltered());
        QVERIFY(!channelB->getIsXYFiltered());

        const CModuleParameters copy(parameters);
        QVERIFY(copy == parameters);
        // The copy compares equal but wraps a channel B record of its own, not the original's.
        QVERIFY(copy.getConstChannelB()->impl() != channelB->impl());
    }

    // Child wrappers are built when first read. One built before an assignment keeps its address and
    // shows the assigned record; one built after it shows the assigned values too.
    void childrenAfterAssignment() {
        CSet received;
        received.impl()->addTwoPlaneDeterministic();
        received.impl()->addUnbalanceSensor1();
        received.getTwoPlaneDeterministicParameters()->setMaxBalancingTime(300);
        CSet cache;
        cache.impl()->addTwoPlaneDeterministic();
        // This child wrapper is built before the assignment, and its address is checked
        // afterwards.
        CTwoPlaneDeterministic* early = cache.getTwoPlaneDeterministicParameters();
        // The cache has no sensor 1 sub-record yet, so the wrapper is null before the assignment.
        QVERIFY(!cache.getUnbalanceSensor1());
        cache = received;
        QCOMPARE(cache.getTwoPlaneDeterministicParameters(), early);
        // The early wrapper must now wrap the assigned record's sub-record and show the 300 set on
        // the received set.
        QCOMPARE(early->impl(), cache.impl()->getTwoPlaneDeterministic());
        QCOMPARE(early->getMaxBalancingTime(), 300);
        // The sensor sub-record arrived with the assignment, so its wrapper is built on this first
        // read.
        QVERIFY(cache.getUnbalanceSensor1());
        QCOMPARE(cache.getUnbalanceSensor1()->impl(), cache.impl()->getUnbalanceSensor1());

        CModuleParameters parameters;
        parameters.setHasChannelB(true);
        ModuleChannelParameters* channelB = parameters.getChannelB();
        ModuleSensorParameters* sensor1 = channelB->getChannel1();
        CModuleParameters source;
        source.setHasChannelB(true);
        // Sensor 2 exists only in the source, so channel 2 of the target appears only after the
        // assignment.
        source.impl()->getChannelB()->addSensor2();
        parameters = source;
        QCOMPARE(parameters.getChannelB(), channelB);
        QCOMPARE(channelB->getChannel1(), sensor1);
        // Nested wrappers two levels down keep their addresses and rewrap the assigned
        // sub-records.
        QCOMPARE(sensor1->impl(), parameters.impl()->getChannelB()->getSensor1());
        QVERIFY(channelB->getChannel2());
        QCOMPARE(channelB->getChannel2()->objectName(), QStringLiteral("channel2"));
        QCOMPARE(channelB->getChannel2()->impl(), parameters.impl()->getChannelB()->getSensor2());
        // Channel 3 has a sub-record in neither object, so it stays null.
        QVERIFY(!channelB->getChannel3());
    }

    void senderParametersPrecedence() {
        CModuleState idle;
        // With no sub-parameters, neither sender nor manual control parameters exist.
        QVERIFY(!idle.getSenderParameters());
        QVERIFY(!idle.getManualControlParameters());

        common_types::balancing::ModuleState record;
        record.setState(common_types::balancing::ModuleState::SENDER_DIAGNOSIS);
        // emplace puts SenderDiagnosisParameters into the sub-parameters and returns a pointer to
        // them, through which the init command is set.
        record.getSubParameters()
            .emplace<common_types::balancing::SenderDiagnosisParameters>()
            ->getSenderParameters()
            ->setInitCommand();
        CModuleState diagnosis(&record);
        // In sender diagnosis the sub-parameters hold the diagnosis variant, so no manual control
        // parameters are offered.
        QVERIFY(!diagnosis.getManualControlParameters());
        SenderParameters* sender = diagnosis.getSenderParameters();
        QVERIFY(sender);
        QCOMPARE(sender->getSenderCommandAsString(), QStringLiteral("INIT"));
        QCOMPARE(sender->impl(), diagnosis.impl()
                                     ->getSubParameters()
                                     .get<common_types::balancing::SenderDiagnosisParameters>()
                                     ->getSenderParameters());

        // The motor command goes through the diagnosis wrapper; the values show in the earlier
        // sender wrapper because both wrap the same record.
        diagnosis.getSenderDiagnosisParameters()->setMoveMotorsToAngleCommand(
            Plane::Plane2, 12000, Enums::DIRECTION_FORWARD, 30000, Enums::DIRECTION_BACKWARD);
        QCOMPARE(sender->getPlane(), Plane::Plane2);
        QCOMPARE(sender->getAngleMotor2(), quint16(30000));
        QCOMPARE(sender->getMotor2Direction(), Enums::DIRECTION_BACKWARD);
        QCOMPARE(diagnosis.getModuleState(), CModuleState::SENDER_DIAGNOSIS);
        // An unknown raw state number reads as UNKNOWN, and its text is "UNKNOWN" too.
        diagnosis.impl()->setState(9);
        QCOMPARE(diagnosis.getModuleState(), CModuleState::UNKNOWN);
        QCOMPARE(CModuleState::moduleStateToString(9), QStringLiteral("UNKNOWN"));
    }

    // Assignment from a record pointer adopts it by setImpl's rules: its own record is kept, null too.
    void subParameterAssignmentFromRecord() {
        CManualControlParameters parameters;
        common_types::balancing::ManualControlParameters* own = parameters.impl();
        // Assigning the wrapper its own record keeps that record rather than dropping it.
        parameters = own;
        QCOMPARE(parameters.impl(), own);
        // A change through the raw pointer is visible through the wrapper, because the wrapper
        // shares the record.
        own->getSenderParameters()->setSenderCommand(3);
        QCOMPARE(parameters.getSenderParameters()->getSenderCommand(), quint8(3));

        // A null record pointer is refused with one assertion reason, and the wrapper keeps a
        // record.
        parameters = static_cast<common_types::balancing::ManualControlParameters*>(nullptr);
        QVERIFY(parameters.impl());
        QCOMPARE(assertionReasons(*m_log).size(), 1);

        common_types::balancing::ManualControlParameters outside;
        parameters = &outside;
        QCOMPARE(parameters.impl(), &outside);
        // A record from outside is adopted without ownership, so it must outlive its use through
        // the wrapper.
        QVERIFY(!parameters.ownsImpl());
        CAutomaticBalancingParameters automatic;
        common_types::balancing::AutomaticBalancingParameters automaticRecord;
        automaticRecord.setStartFlag(true);
        // Assignment from a record pointer works the same way for CAutomaticBalancingParameters,
        // and the start flag reads through.
        automatic = &automaticRecord;
        QVERIFY(automatic.isStartFlagSet());
    }

    // --- measurement values ---

    void senderState_data() {
        QTest::addColumn<int>("motor1");
        QTest::addColumn<int>("motor2");
        QTest::addColumn<bool>("stop");
        QTest::addColumn<bool>("moving");
        // Motor direction codes 0, 1 and 2 read as stop, forward and backward; the rows give the
        // stop and moving answers for each pair.
        QTest::newRow("stop and forward") << 0 << 1 << true << true;
        QTest::newRow("both stopped") << 0 << 0 << true << false;
        QTest::newRow("backward and forward") << 2 << 1 << false << true;
        // Codes above 2 make the state neither stopped nor moving.
        QTest::newRow("unknown numbers") << 5 << 7 << false << false;
    }

    void senderState() {
        QFETCH(int, motor1);
        QFETCH(int, motor2);

        common_types::balancing::SenderState record;
        record.setMotorDirection(0, quint8(motor1));
        record.setMotorDirection(1, quint8(motor2));
        const CSenderState state(&record);
        QTEST(state.isStop(), "stop");
        QTEST(state.isMoving(), "moving");
        QCOMPARE(state.getMotorDirection(0),
                 motor1 <= 2 ? Enums::Direction(motor1) : Enums::DIRECTION_INVALID);
        QCOMPARE(state.getMotorDirection(5), Enums::DIRECTION_INVALID);
        QCOMPARE(state.getMotorDirection(-1), Enums::DIRECTION_INVALID);
        // Only motor indices 0 and 1 exist, so 2, 5 and -1 all read as invalid.
        QCOMPARE(state.getMotorDirection(2), Enums::DIRECTION_INVALID);
    }

    void planesOfSenderStateAndPositions() {
        CSenderState state;
        QVERIFY(state.setActivePlane(Plane::Plane2));
        // Unknown is refused and the active plane stays Plane2.
        QVERIFY(!state.setActivePlane(Plane::Unknown));
        QCOMPARE(state.getActivePlane(), Plane::Plane2);

        common_types::balancing::BalancingheadPositions record;
        record.setMotor1Position(12345);
        record.setMotor2Position(35999);
        CBalancingHeadPositions positions(&record);
        // Raw positions are divided by 100: 12345 gives 123.45 and 35999 gives 359.99.
        QCOMPARE(positions.getWeight1Position(), 123.45);
        QCOMPARE(positions.getWeight2Position(), 359.99);
        QVERIFY(positions.isValid());
        // invalidate resets the plane to Unknown, after which isValid is false.
        positions.invalidate();
        QCOMPARE(positions.getPlane(), Plane::Unknown);
        QVERIFY(!positions.isValid());
        QVERIFY(!positions.setPlane(Plane::Invalid));
        QVERIFY(positions.setPlane(Plane::Plane2));
        // A raw plane number outside the known ones reads as Plane::Invalid.
        positions.impl()->setPlane(3);
        QCOMPARE(positions.getPlane(), Plane::Invalid);
    }

    void diagnosisValues() {
        common_types::balancing::DiagnosisValues record;
        record.setMaxNumberOfBytes(130);
        CDiagnosisValues diagnosis(&record);
        common_types::balancing::TChannelData channel;
        // 64 samples of 16 bits give 128 bytes in one channel.
        for (int i = 0; i < 64; ++i)
            QVERIFY(channel.insertSample(qint16(i)));
        QVERIFY(diagnosis.insertChannelData(channel));
        // A second channel would need 256 bytes, beyond the 130-byte limit, so it is refused and
        // the count stays 1.
        QVERIFY(!diagnosis.insertChannelData(channel));
        QCOMPARE(diagnosis.getNumberOfData(), 1);
        // The getter points at the record's own channel list rather than a copy.
        QCOMPARE(diagnosis.getChannelData(), &record.getChannelData());
        QCOMPARE(diagnosis.getMaxNumberOfBytes(), quint16(130));
    }

    // Equality as the wrappers define it: identity, contents, or only inequality.
    void equality() {
        const CRotationSpeed speed;
        // CRotationSpeed compares by identity: a copy is unequal, and only the object itself is
        // equal.
        QVERIFY(CRotationSpeed(speed) != speed);
        QVERIFY(speed == speed);
        const CXYValues xy;
        // CXYValues compares by contents, so a copy is equal and changed plane 2 values are not.
        QVERIFY(CXYValues(xy) == xy);
        CXYValues other;
        other.setPlane2Values(-3, 4);
        QVERIFY(other != xy);
        CUnbalance unbalance;
        // CUnbalance is checked only through operator!=, which a copy must not trigger.
        QVERIFY(!(CUnbalance(unbalance) != unbalance));
        unbalance.impl()->setRawUnbalancePlane2(7);
        QVERIFY(CUnbalance() != unbalance);
        const CStatus status;
        QVERIFY(!(CStatus(status) != status));
        // CSenderState and CBalancingHeadPositions compare by contents, since fresh objects are
        // equal.
        QVERIFY(CSenderState(CSenderState()) == CSenderState());
        QVERIFY(CBalancingHeadPositions() == CBalancingHeadPositions());
        // statistics compare by record, not by the local time stamp
        CStrategyStat stat;
        QVERIFY(CStrategyStat(stat) == stat);
        CStrategyStat later(stat);
        later.updateLocalCreationTimestamp();
        // A new local creation stamp does not break equality.
        QVERIFY(later == stat);
        stat.setRotationSpeed(3000);
        // The rotation speed lives in the record, so changing it makes the objects unequal.
        QVERIFY(CStrategyStat() != stat);
    }

    // --- additional identification ---

    void additionalInfo() {
        CBalIdentification identification;
        // A fresh identification has no additional info, yet reports that loading it is available.
        QVERIFY(!identification.isAdditionalInfoAvailable());
        QVERIFY(!identification.getAdditionalInfo());
        QVERIFY(identification.isLoadAdditionalInfoAvailable());

        common_types::balancing::BalancingAdditionalIdentificationData record;
        record.setPlane1InfoAvailable(true);
        // The literal is split so that the hex escape stops after b5 instead of swallowing the 4
        // and 2 as more hex digits. The expected text shows the byte read as U+00B5.
        record.setSerialNumberWBHeadPlane1("SN\xb5"
                                           "42");
        const CBalAdditionalIdentification info(&record);
        QCOMPARE(info.getSerialNumberWBHeadPlane1(), QStringLiteral("SN\u00b542"));
        QVERIFY(info.isSerialNumberWBHeadPlane1Available());
        QVERIFY(!info.isSerialNumberWBHeadPlane2Available());
        // Plane 2 info is not marked available, so the not-available text exists and reads "not
        // available".
        QVERIFY(info.isPlane2NotAvailableInfoAvailable());
        QCOMPARE(info.getPlane2NotAvailableInfo(), QStringLiteral("not available"));

        // Copied before the additional info is set, to compare against afterwards.
        const CBalIdentification without(identification);
        // The identification keeps the info's values; the read below compares them through the
        // identification.
        identification.setAdditionalInfo(info);
        QVERIFY(identification.getAdditionalInfo());
        QCOMPARE(identification.getAdditionalInfo()->getSerialNumberWBHeadPlane1(),
                 info.getSerialNumberWBHeadPlane1());
        // Additional info takes part in equality, so the copy without it now differs.
        QVERIFY(identification != without);
        const CBalIdentification copy(identification);
        QVERIFY(copy == identification);
        CBalIdentification otherInfo(identification);
        CBalAdditionalIdentification changed(info);
        changed.impl()->setSoftwareVersionWBHeadPlane1(9);
        otherInfo.setAdditionalInfo(changed);
        // A different software version inside the additional info alone makes the identifications
        // unequal.
        QVERIFY(otherInfo != identification);
    }

    // The device keeps the identification as copy, setAdditionalInfo, assign: the information survives.
    void additionalInfoThroughIdentification() {
        common_types::general::Identification record;
        record.addBalancingInfo();
        common_messages::general::CIdentification received(&record);
        // A received identification with balancing info but no additional data reports none
        // available.
        QVERIFY(!received.getBalancingInfo()->isAdditionalInfoAvailable());

        common_messages::general::CIdentification copy(received);
        common_types::balancing::BalancingAdditionalIdentificationData data;
        data.setArticleNumberWBHeadPlane2("A-2");
        // The info is set on the copy, and the received object stays without it.
        copy.getBalancingInfo()->setAdditionalInfo(CBalAdditionalIdentification(&data));

        common_messages::general::CIdentification cache;
        // Assignment must carry the additional info along with the balancing info.
        cache = copy;
        QVERIFY(cache.getBalancingInfo()->isAdditionalInfoAvailable());
        QCOMPARE(cache.getBalancingInfo()->getAdditionalInfo()->getArticleNumberWBHeadPlane2(),
                 QStringLiteral("A-2"));
        const common_messages::general::CIdentification copyOfCache(cache);
        // Copy construction from the cache keeps the info as well.
        QVERIFY(copyOfCache.getBalancingInfo()->isAdditionalInfoAvailable());

        // a newly received identification clears it again
        cache = received;
        QVERIFY(!cache.getBalancingInfo()->isAdditionalInfoAvailable());
    }

private:
    // Set by init before every test function and data row, and read for log counts.
    quorix::testsupport::MemoryAppenderPtr m_log;
};

// Creates a core application without GUI and runs every private slot in order; the moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(tst_BalancingWrappers)
#include "tst_balancingwrappers.moc"
