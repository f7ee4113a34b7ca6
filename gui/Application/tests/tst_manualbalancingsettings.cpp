/*
 * Tests the manual-balancing settings wrappers against their records: setImpl loads a Settings
 * record into CSettings and its plane, screw and weight parts, and fillImpl writes them back. The
 * list-id tables turn an index into an id, falling back to the first entry. Setters keep the old
 * value and log when input is out of range, and some fills leave the record's own field in place.
 * Names are cut to whole UTF-8 characters, and calibration texts follow the application's
 * currentLanguageId property, which cleanup clears after each test so a German locale does not
 * reach later tests.
 */
#include "manualbalancing/settings/CSettings.h"
#include "testsupport/AssertionReasons.h"
#include "testsupport/MemoryAppender.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

using namespace manual_balancing;

// Lets QTest data columns carry the table type.
Q_DECLARE_METATYPE(ListIdTable::Entries)

namespace {

// The first id varies so that rows can have id 1 either listed or not; ids 7 and 9 sit at indexes
// 1 and 2.
ListIdTable::Entries threeLists(int firstId) {
    return {qMakePair(firstId, QStringLiteral("a")), qMakePair(7, QStringLiteral("b")),
            qMakePair(9, QStringLiteral("c"))};
}

// Plane 1 uses weights and plane 2 screws. The list ids 7 and 9 are both in threeLists, and the
// measurement time is in milliseconds, read back as 2.3 s.
Settings twoPlanesMixed() {
    Settings settings = defaultSettings(eTwoPlaneBalancing);
    settings.getId()->setId(4);
    // The name is written as UTF-8 byte escapes, and loadAndFill expects it decoded into the
    // QString.
    settings.setName("Gr\xc3\xbc\xc3\x9f"
                     "e");
    settings.setMeasurementTime(2300);
    settings.getPlane1()->getWeightCompensationSettings()->setTestUnbalanceDeltaListId(7);
    ScrewCompensationSettings* screws = settings.getPlane2()->getScrewCompensationSettings();
    screws->setNumberOfHoles(24);
    screws->setNumberOfScrews(3);
    screws->setScrewListId(9);
    screws->setScalingDirection(eCounterClockwise);
    return settings;
}

} // namespace

class tst_ManualBalancingSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A fresh quiet log per test, so event counts and assertion reasons start from empty.
    void init() { m_log = quorix::testsupport::configureQuietLogging(); }
    void cleanup() { qApp->setProperty("currentLanguageId", QVariant()); }

    void listIdIndex_data() {
        QTest::addColumn<ListIdTable::Entries>("table");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expectedId");
        QTest::addColumn<int>("expectedIndex");
        // Out-of-range or negative indexes fall back to index 0 and the first entry's id, 1 or 3
        // here; an empty table reads as id 1 with one name, like a new object's single default
        // entry.
        QTest::newRow("empty table") << ListIdTable::Entries() << 0 << 1 << 0;
        QTest::newRow("index inside") << threeLists(1) << 2 << 9 << 2;
        QTest::newRow("index 5 of 3, id 1 listed") << threeLists(1) << 5 << 1 << 0;
        QTest::newRow("index 5 of 3, id 1 not listed") << threeLists(3) << 5 << 3 << 0;
        QTest::newRow("negative index") << threeLists(3) << -1 << 3 << 0;
    }

    // The screw part and the weight part follow one rule.
    void listIdIndex() {
        QFETCH(ListIdTable::Entries, table);
        QFETCH(int, index);
        QFETCH(int, expectedId);
        QFETCH(int, expectedIndex);

        CScrewCompensationSettings screws;
        screws.setScrewListIdArray(table);
        screws.setScrewListIdIndex(CScrewCompensationSettings::ScrewListIdIndex(index));
        QCOMPARE(int(screws.getScrewListId()), expectedId);
        QCOMPARE(int(screws.getScrewListIdIndex()), expectedIndex);
        QCOMPARE(screws.getScrewListIdIndexNames().size(), table.isEmpty() ? 1 : table.size());

        CWeightCompensationSettings weights;
        weights.setTestUnbalanceDeltaListIdArray(table);
        weights.setTestUnbalanceDeltaListIdIndex(
            CWeightCompensationSettings::TestUnbalanceDeltaListIdIndex(index));
        QCOMPARE(int(weights.getTestUnbalanceDeltaListId()), expectedId);
        QCOMPARE(int(weights.getTestUnbalanceDeltaListIdIndex()), expectedIndex);
    }

    void newObjects() {
        CScrewCompensationSettings screws;
        QCOMPARE(screws.getScrewListIdArray(),
                 (ListIdTable::Entries{qMakePair(1, QStringLiteral("default"))}));
        QCOMPARE(int(screws.getScrewListIdIndex()), 0);
        QCOMPARE(screws.getCompensationMethod(), CScrewCompensationSettings::eScrewCompensation);
        QCOMPARE(int(screws.getNumberOfHoles()), 12);
        CWeightCompensationSettings weights;
        weights.setTestUnbalanceDeltaListId(42); // not listed: the first entry's id
        QCOMPARE(int(weights.getTestUnbalanceDeltaListId()), 1);
        QCOMPARE(weights.getScalingDirection(), CWeightCompensationSettings::eClockwise);
        // eLeft's value is reported under the key eCounterClockwise.
        QCOMPARE(QMetaEnum::fromType<CSettings::Rotation>().valueToKey(CSettings::eLeft),
                 "eCounterClockwise");

        const CSettings settings;
        QCOMPARE(settings.objectName(), QStringLiteral("Settings"));
        QVERIFY(settings.getIsPlane2Available());
        QCOMPARE(settings.getBalancingMethod(), CSettings::eUnknownBalancing);
        QVERIFY(settings.getCalibrationDate().isNull());
        QVERIFY(settings.getCalibratedRotationSpeed().isNull());
        QVERIFY(settings.displayTexts().contains("Parameter"));
    }

    // Weights (0) and screws (1) only: drilling, unknown and negative numbers change nothing.
    void planeCompensationMethod_data() {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("stored");
        QTest::newRow("screws") << 1 << 1;
        QTest::newRow("weights") << 0 << 0;
        // Drilling is not taken, so it stores 3 like the unknown, negative and too-large inputs.
        QTest::newRow("drilling") << 2 << 3;
        QTest::newRow("unknown") << 3 << 3;
        QTest::newRow("-1") << -1 << 3;
        QTest::newRow("beyond") << 200 << 3;
    }

    void planeCompensationMethod() {
        QFETCH(int, method);
        QFETCH(int, stored);
        CPlaneSettings plane;
        QCOMPARE(plane.getCompensationMethod(), CPlaneSettings::eUnknownCompensation);
        // setProperty returns true as long as the property exists, even when the setter refuses
        // the value.
        QVERIFY(plane.setProperty("compensationMethod", method));
        QCOMPARE(int(plane.getCompensationMethod()), stored);
        // Only the weights method creates the weight sub-object, and only screws creates the screw
        // one.
        QCOMPARE(plane.getWeightCompensationSettings() != nullptr, stored == 0);
        QCOMPARE(plane.getScrewCompensationSettings() != nullptr, stored == 1);
        PlaneSettings record;
        record.setTargetUnbalance(77);
        plane.fillImpl(record);
        // fillImpl copies the stored method, including 3, into the record.
        QCOMPARE(int(record.getCompensationMethod()), stored);
    }

    void measurementTime_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("read");
        QTest::addColumn<int>("warnings");
        // 2.345 s reads as 2.3, 20 is held to 15 and 1 is raised to 1.5; the invalid rows keep 4.2
        // s with one warning.
        QTest::newRow("2.345") << 2.345 << 2.3 << 0;
        QTest::newRow("20") << 20.0 << 15.0 << 0;
        QTest::newRow("1") << 1.0 << 1.5 << 0;
        // what was there before stays: 4.2 s
        QTest::newRow("-1") << -1.0 << 4.2 << 1;
        QTest::newRow("NaN") << std::nan("") << 4.2 << 1;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 4.2 << 1;
        QTest::newRow("50 days") << 50.0 * 86400 << 4.2 << 1;
    }

    void measurementTime() {
        QFETCH(double, seconds);
        QFETCH(double, read);
        QFETCH(int, warnings);
        CSettings settings;
        settings.setMeasurementTime(4.2);
        m_log->clear();
        QVERIFY(settings.setProperty("measurementTime", seconds));
        QCOMPARE(settings.getMeasurementTime(), read);
        QCOMPARE(int(m_log->events().size()), warnings);
        if (warnings)
            QCOMPARE(m_log->events().front().level, std::string("WARN"));
        Settings record;
        settings.fillImpl(record);
        // For the refused rows the record keeps 4.2 s as 4200 ms.
        QCOMPARE(record.getMeasurementTime(), warnings ? 4200u : quint32(std::trunc(seconds * 1000)));
    }

    void loadAndFill() {
        const Settings mixed = twoPlanesMixed();
        CSettings settings;
        // The tables are set before setImpl so that the screw list id 9 resolves to index 2.
        settings.setScrewListIdsArray(threeLists(1));
        settings.setTestUnbalanceDeltaListIdsArray(threeLists(1));
        settings.setImpl(&mixed);
        QCOMPARE(settings.getId(), 4);
        QCOMPARE(settings.getName(), QStringLiteral("Grüße"));
        QCOMPARE(settings.getMeasurementTime(), 2.3);
        QCOMPARE(int(settings.getSettingsPlane2()->getScrewCompensationSettings()->getScrewListIdIndex()), 2);
        QCOMPARE(settings.getSettingsPlane1()->getScrewCompensationSettings(), nullptr);
        Settings filled;
        settings.fillImpl(filled);
        // A full round trip reproduces the record, checked both by operator== and by fieldsEqual.
        QVERIFY(filled == mixed);
        QVERIFY(filled.fieldsEqual(mixed));

        // without plane 2 the record's plane 2 stays as it is
        const Settings single = defaultSettings(eSinglePlaneBalancing);
        settings.setImpl(&single);
        QVERIFY(settings.getSettingsPlane2() == nullptr);
        Settings target = mixed;
        settings.fillImpl(target);
        QVERIFY(*target.getPlane2() == *mixed.getPlane2());
        QCOMPARE(target.getBalancingMethod(), eSinglePlaneBalancing);

        // Copy construction and assignment compare equal, and changing one field is enough to make
        // them differ.
        CSettings copy(settings);
        QVERIFY(copy == settings);
        copy.setRotationSpeedTolerance(55);
        QVERIFY(copy != settings);
        settings = copy;
        QVERIFY(copy == settings);
    }

    // An id the setter took but no record can carry: the record keeps its own.
    void fillKeepsTheRecordsIdForAnIdOutsideItsRange() {
        CSettings settings;
        // The setter takes 0, but fillImpl leaves id 6 in the record and logs the reason; 15 is at
        // the top of the range and is written.
        settings.setId(0);
        Settings record;
        record.getId()->setId(6);
        settings.fillImpl(record);
        QCOMPARE(int(record.getId()->getId()), 6);
        QVERIFY(record.getId()->isConsistent());
        QCOMPARE(assertionReasons(*m_log),
                 QStringList{"CSettings::fillImpl: id 0 is outside 1..15, the record keeps id 6"});
        settings.setId(15);
        settings.fillImpl(record);
        QCOMPARE(int(record.getId()->getId()), 15);
    }

    void nameIsCutAtAWholeCharacter_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("stored");
        const QString nineteen(19, QLatin1Char('a'));
        // The record holds at most 20 bytes of UTF-8, and a character that would cross that limit
        // is dropped whole: 19 + 2 bytes keeps 19, 18 + 3 keeps 18, ten two-byte characters fill
        // 20 exactly, and an eleventh is dropped.
        QTest::newRow("20 bytes") << QString(20, QLatin1Char('a')) << QByteArray(20, 'a');
        QTest::newRow("two-byte character at byte 20") << nineteen + QChar(0xe4) << QByteArray(19, 'a');
        QTest::newRow("three-byte character at byte 19")
            << QString(18, QLatin1Char('a')) + QChar(0x4e2d) << QByteArray(18, 'a');
        QTest::newRow("ten two-byte characters")
            << QString(10, QChar(0xe4)) << QString(10, QChar(0xe4)).toUtf8();
        QTest::newRow("eleven two-byte characters")
            << QString(11, QChar(0xe4)) << QString(10, QChar(0xe4)).toUtf8();
    }

    void nameIsCutAtAWholeCharacter() {
        QFETCH(QString, name);
        QFETCH(QByteArray, stored);
        CSettings settings;
        settings.setName(name);
        Settings record;
        settings.fillImpl(record);
        QCOMPARE(QByteArray::fromStdString(record.getName()), stored);
    }

    void calibration() {
        CSettings settings;
        CycleResults results;
        // The timestamp is in seconds; without a language the date reads as ISO and the time as
        // hours:minutes in UTC.
        results.setCalibrationTimestamp(1700000000); // 2023-11-14 22:13:20 UTC
        results.setCalibratedRotationSpeed(3000);
        settings.setCycleResults(&results);
        QVERIFY(settings.isCalibrationDateAvailable());
        QCOMPARE(settings.getCalibrationDate(), QStringLiteral("2023-11-14"));
        QCOMPARE(settings.getCalibrationTime(), QStringLiteral("22:13"));
        QCOMPARE(settings.getCalibratedRotationSpeed(), QStringLiteral("3000"));

        // With the language property set to de_DE, the texts use that locale's long date and short
        // time formats.
        qApp->setProperty("currentLanguageId", QStringLiteral("de_DE"));
        const QLocale german(QStringLiteral("de_DE"));
        QCOMPARE(settings.getCalibrationDate(), german.toString(QDate(2023, 11, 14), QLocale::LongFormat));
        QCOMPARE(settings.getCalibrationTime(), german.toString(QTime(22, 13, 20), QLocale::ShortFormat));

        // Without cycle results the availability checks turn false and the texts are null.
        settings.setCycleResults(nullptr);
        QVERIFY(!settings.isCalibratedRotationSpeedAvailable());
        QVERIFY(settings.getCalibrationTime().isNull());
    }

    void planeSettersCopyIntoTheMembers() {
        CSettings settings;
        CPlaneSettings* const plane1 = settings.getSettingsPlane1();
        CPlaneSettings other;
        other.setTargetUnbalance(33);
        // The setter copies the other plane into the existing member, so the pointer stays the
        // same and only its values change.
        QVERIFY(settings.setProperty("settingsPlane1", QVariant::fromValue(&other)));
        QCOMPARE(settings.getSettingsPlane1(), plane1);
        QCOMPARE(plane1->getTargetUnbalance(), 33u);
        // A null plane changes nothing and logs an assertion reason.
        settings.setSettingsPlane2(nullptr);
        QCOMPARE(assertionReasons(*m_log),
                 QStringList{"CSettings::setSettingsPlane2: null plane, nothing changed"});
    }

private:
    quorix::testsupport::MemoryAppenderPtr m_log;
};

QTEST_GUILESS_MAIN(tst_ManualBalancingSettings)
#include "tst_manualbalancingsettings.moc"
