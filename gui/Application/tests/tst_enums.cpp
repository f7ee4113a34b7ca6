/*
 * Checks the Enums helpers for the Plane, Direction and MonitoringModule enumerations: key text
 * and numbers in both directions, checked against Qt's meta-enum data, the mappings to and from
 * the record types, and meta-type registration by fully scoped name with text conversion of
 * variants. Conversions that fall back to a default report a reason into an in-memory log, and the
 * tests compare those reasons through assertionReasons. The log is replaced before every test
 * function, so each one sees only its own reports. QtTest runs the slots in declaration order, and
 * several tests depend on it: unregisteredNames must run before registerMetaTypes, and everything
 * after registerMetaTypes relies on the process-wide registration it made.
 */
#include "QX5200Protocol/messages/common/Enums.h"
#include "QX5200Protocol/messages/common/Plane.h"

#include "testsupport/AssertionReasons.h"

#include <QRegularExpression>
#include <QTest>

#include <functional>

using quorix::Application::Enums;
using quorix::Application::Plane;

namespace {

// These are the fully scoped names the registration looks types up by; planeClassName names the
// separate Plane class, while planeEnumName names the enumeration inside Enums.
const QString planeEnumName = QStringLiteral("quorix::Application::Enums::Plane");
const QString planeClassName = QStringLiteral("quorix::Application::Plane");
const QString directionName = QStringLiteral("quorix::Application::Enums::Direction");
const QString moduleName = QStringLiteral("quorix::Application::Enums::MonitoringModule");

} // namespace

class tst_Enums : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init before every test function, so each function gets a fresh log and
    // assertionReasons sees only the reports that function caused.
    void init() { m_log = quorix::testsupport::configureQuietLogging(); }

    // One row per key and its number; -1 is the invalid key in all three enumerations, and the
    // remaining keys count up from 0, e.g. PLANE2 is 1.
    void keys_data() {
        QTest::addColumn<QString>("enumeration");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");

        // The row name joins the enumeration and the key, e.g. "Direction DIRECTION_STOP", so a
        // failing row is named in the test output.
        const auto row = [](const char* enumeration, const char* key, int value) {
            QTest::addRow("%s %s", enumeration, key)
                << QString::fromLatin1(enumeration) << QString::fromLatin1(key) << value;
        };
        row("Plane", "PLANE_INVALID", -1);
        row("Plane", "PLANE1", 0);
        row("Plane", "PLANE2", 1);
        row("Plane", "PLANE_UNKNOWN", 2);
        row("Direction", "DIRECTION_INVALID", -1);
        row("Direction", "DIRECTION_STOP", 0);
        row("Direction", "DIRECTION_FORWARD", 1);
        row("Direction", "DIRECTION_BACKWARD", 2);
        row("MonitoringModule", "MODULE_INVALID", -1);
        row("MonitoringModule", "MODULE1", 0);
        row("MonitoringModule", "MODULE2", 1);
    }

    // Key text <-> value, checked against the meta-enum as well.
    void keys() {
        QFETCH(QString, enumeration);
        QFETCH(QString, key);
        QFETCH(int, value);

        const QMetaObject& mo = Enums::staticMetaObject;
        // The enumerator is looked up by its short name in Enums' meta object; an unknown name
        // gives index -1 and an invalid QMetaEnum, which the next check catches.
        const QMetaEnum metaEnum = mo.enumerator(mo.indexOfEnumerator(enumeration.toLatin1().constData()));
        QVERIFY(metaEnum.isValid());
        QCOMPARE(metaEnum.keyToValue(key.toLatin1().constData()), value);

        // Each enumeration has its own overloads, so the row picks them here; any name other than
        // Plane or Direction falls into the MonitoringModule branch, so data rows must use exactly
        // these three names.
        if (enumeration == "Plane") {
            QCOMPARE(int(Enums::toPlane(key)), value);
            QCOMPARE(Enums::toString(Enums::Plane(value)), key);
            QCOMPARE(Enums::toNumber(Enums::Plane(value)), value);
        } else if (enumeration == "Direction") {
            QCOMPARE(int(Enums::toDirection(key)), value);
            QCOMPARE(Enums::toString(Enums::Direction(value)), key);
            QCOMPARE(Enums::toNumber(Enums::Direction(value)), value);
        } else {
            QCOMPARE(int(Enums::toMonitoringModule(key)), value);
            QCOMPARE(Enums::toString(Enums::MonitoringModule(value)), key);
            QCOMPARE(Enums::toNumber(Enums::MonitoringModule(value)), value);
        }
    }

    // Pins the key sets; the numbers test below depends on these counts (4, 4 and 3) for its range
    // check.
    void keyCounts() {
        QCOMPARE(QMetaEnum::fromType<Enums::Plane>().keyCount(), 4);
        QCOMPARE(QMetaEnum::fromType<Enums::Direction>().keyCount(), 4);
        QCOMPARE(QMetaEnum::fromType<Enums::MonitoringModule>().keyCount(), 3);
    }

    // Only the exact key spelling is accepted: other case, a scope prefix, leading blanks and
    // empty text all give -1.
    void textsThatAreNoKeys_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("lower case") << "plane2";
        QTest::newRow("fully scoped") << "quorix::Application::Enums::PLANE2";
        QTest::newRow("class scoped") << "Enums::PLANE2";
        QTest::newRow("padded") << " PLANE2";
        QTest::newRow("empty") << "";
    }

    void textsThatAreNoKeys() {
        QFETCH(QString, text);
        QCOMPARE(int(Enums::toPlane(text)), -1);
        QCOMPARE(int(Enums::toDirection(text)), -1);
        QCOMPARE(int(Enums::toMonitoringModule(text)), -1);
    }

    // Values with no key: Plane 3 is one past PLANE_UNKNOWN, Direction -2 is below
    // DIRECTION_INVALID, and MonitoringModule 2 is one past MODULE2; each gives a null string.
    void valuesWithoutKey() {
        QCOMPARE(Enums::toString(Enums::Plane(3)), QString());
        QCOMPARE(Enums::toString(Enums::Direction(-2)), QString());
        QCOMPARE(Enums::toString(Enums::MonitoringModule(2)), QString());
    }

    // The assertion column holds the expected reported reason, and empty means none. Plane has 4
    // keys, so 4 passes without a report even though no key has that value, while 5 is reported;
    // negative numbers are not checked, so -5 passes.
    void numbers_data() {
        QTest::addColumn<QString>("enumeration");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("assertion");

        QTest::newRow("Plane 2") << "Plane" << 2 << QString();
        QTest::newRow("Plane 4 is the key count") << "Plane" << 4 << QString();
        QTest::newRow("Plane 5") << "Plane" << 5 << "Enums: number 5 is out of range for Plane";
        QTest::newRow("Plane -5 passes") << "Plane" << -5 << QString();
        QTest::newRow("Direction 4") << "Direction" << 4 << QString();
        QTest::newRow("Direction 9") << "Direction" << 9 << "Enums: number 9 is out of range for Direction";
        QTest::newRow("MonitoringModule 3") << "MonitoringModule" << 3 << QString();
        QTest::newRow("MonitoringModule 4")
            << "MonitoringModule" << 4 << "Enums: number 4 is out of range for MonitoringModule";
    }

    // The number comes back unchanged; only numbers above the key count are reported.
    void numbers() {
        QFETCH(QString, enumeration);
        QFETCH(int, number);
        QFETCH(QString, assertion);

        // Maps the enumeration column to that enumeration's int overload, so rows must name one of
        // these three.
        const QHash<QString, std::function<int(int)>> conversions{
            {"Plane", [](int n) { return int(Enums::toPlane(n)); }},
            {"Direction", [](int n) { return int(Enums::toDirection(n)); }},
            {"MonitoringModule", [](int n) { return int(Enums::toMonitoringModule(n)); }},
        };
        // Even a reported number comes back unchanged, since the conversion only casts.
        QCOMPARE(conversions.value(enumeration)(number), number);
        // At most one reason is expected per row; a row with no assertion must leave the log
        // without reasons.
        QCOMPARE(assertionReasons(*m_log), assertion.isEmpty() ? QStringList() : QStringList{assertion});
    }

    // Mapping rows: local values with no record value go to record value 2 and are reported,
    // unknown record planes become PLANE_UNKNOWN and unknown module assignments become
    // MODULE_INVALID, both reported.
    void typesMappings_data() {
        QTest::addColumn<QString>("mapping");
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("output");
        QTest::addColumn<QString>("assertion");

        // The empty default means the row expects no reported reason.
        const auto row = [](const char* mapping, int input, int output,
                            const QString& assertion = QString()) {
            QTest::addRow("%s %d", mapping, input)
                << QString::fromLatin1(mapping) << input << output << assertion;
        };
        row("plane to types", Enums::PLANE1, 0);
        row("plane to types", Enums::PLANE2, 1);
        row("plane to types", Enums::PLANE_UNKNOWN, 2);
        // PLANE_INVALID maps to 2 like PLANE_UNKNOWN, but unlike it, this is reported.
        row("plane to types", Enums::PLANE_INVALID, 2,
            "Enums::mapFromLocalToTypes: plane -1 has no record value");
        row("plane to types", 3, 2, "Enums::mapFromLocalToTypes: plane 3 has no record value");
        row("plane from types", 0, Enums::PLANE1);
        row("plane from types", 1, Enums::PLANE2);
        row("plane from types", 2, Enums::PLANE_UNKNOWN);
        row("plane from types", 3, Enums::PLANE_UNKNOWN,
            "Enums::mapFromTypesToLocal: unknown record plane 3");
        row("module from types", 0, Enums::MODULE1);
        row("module from types", 1, Enums::MODULE2);
        // Record module 2 becomes MODULE_INVALID quietly, while 200 is reported; in the other
        // direction, MODULE_INVALID goes to 2 quietly, but a local 2 is reported.
        row("module from types", 2, Enums::MODULE_INVALID);
        row("module from types", 200, Enums::MODULE_INVALID,
            "Enums::mapFromTypesToLocal: unknown module assignment 200");
        row("module to types", Enums::MODULE_INVALID, 2);
        row("module to types", Enums::MODULE1, 0);
        row("module to types", Enums::MODULE2, 1);
        row("module to types", 2, 2, "Enums::mapFromLocalToTypes: module 2 has no record value");
    }

    void typesMappings() {
        QFETCH(QString, mapping);
        QFETCH(int, input);
        QFETCH(QString, assertion);

        // Each lambda casts the int to the source type so that the mapping name selects the
        // overload; inputs such as 3 or 200 are values outside the named keys.
        const QHash<QString, std::function<int(int)>> mappings{
            {"plane to types", [](int v) { return int(Enums::mapFromLocalToTypes(Enums::Plane(v))); }},
            {"plane from types",
             [](int v) { return int(Enums::mapFromTypesToLocal(quorix::types::Plane(v))); }},
            {"module from types",
             [](int v) {
                 return int(Enums::mapFromTypesToLocal(common_types::monitoring::TModuleAssignment(v)));
             }},
            {"module to types",
             [](int v) { return int(Enums::mapFromLocalToTypes(Enums::MonitoringModule(v))); }},
        };
        // Catches a data row whose mapping name matches no entry here before it is called.
        QVERIFY(mappings.contains(mapping));
        // QTEST compares the result with the "output" column of the current row.
        QTEST(mappings.value(mapping)(input), "output");
        QCOMPARE(assertionReasons(*m_log), assertion.isEmpty() ? QStringList() : QStringList{assertion});
    }

    // MODULE_INVALID is not a valid value; the list keeps MODULE1 before MODULE2.
    void validMonitoringModules() {
        QCOMPARE(Enums::validMonitoringModuleEnumValues(),
                 (QList<Enums::MonitoringModule>{Enums::MODULE1, Enums::MODULE2}));
    }

    // Runs before registerMetaTypes: no name is known yet.
    void unregisteredNames() {
        // Before registration, none of the four names is known: writing gives a null string and
        // reading gives an invalid variant, even for a real key such as PLANE1.
        for (const QString& name : {planeEnumName, planeClassName, directionName, moduleName}) {
            QVERIFY(!Enums::isTypeRegistered(name));
            QCOMPARE(Enums::variantToString(name, QVariant::fromValue(Plane::Plane1)), QString());
            QVERIFY(!Enums::stringToVariant(name, "PLANE1").isValid());
        }
    }

    void registerMetaTypes() {
        // Any warning from either registration call fails the test.
        QTest::failOnWarning(QRegularExpression(".*"));
        QVERIFY(Enums::registerMetaTypes());
        // A second call also returns true, so registering twice is allowed.
        QVERIFY(Enums::registerMetaTypes());

        const QList<std::pair<QString, QMetaType>> types{
            {planeEnumName, QMetaType::fromType<Enums::Plane>()},
            {planeClassName, QMetaType::fromType<Plane>()},
            {directionName, QMetaType::fromType<Enums::Direction>()},
            {moduleName, QMetaType::fromType<Enums::MonitoringModule>()},
        };
        // Each name resolves through QMetaType::fromName to the same type, and the id is at or
        // above QMetaType::User, so it is a custom type.
        for (const auto& [name, type] : types) {
            QVERIFY2(Enums::isTypeRegistered(name), qPrintable(name));
            QCOMPARE(QMetaType::fromName(name.toLatin1()), type);
            QVERIFY(type.id() >= QMetaType::User);
        }
        // Default-constructed variants: the enumerations hold 0, which is PLANE1 and
        // DIRECTION_STOP, while the Plane class defaults to Plane::Invalid.
        QCOMPARE(QVariant(QMetaType::fromType<Enums::Plane>()).value<Enums::Plane>(), Enums::PLANE1);
        QCOMPARE(QVariant(QMetaType::fromType<Plane>()).value<Plane>(), Plane::Invalid);
        QCOMPARE(QVariant(QMetaType::fromType<Enums::Direction>()).value<Enums::Direction>(),
                 Enums::DIRECTION_STOP);
        // Only the four listed names count as registered, not other names in the Enums scope.
        QVERIFY(!Enums::isTypeRegistered("quorix::Application::Enums::Other"));
        // the records of the manual-balancing signals, the measurement values under both spellings
        for (const char* name :
             {"manual_balancing::Settings", "manual_balancing::SettingsId",
              "manual_balancing::storage::ScrewList", "manual_balancing::ManualBalancingState",
              "manual_balancing::XYValues", "manual_balancing::balancing::XYValues",
              "manual_balancing::RotationSpeed", "manual_balancing::Unbalance"})
            QVERIFY2(QMetaType::fromName(name).isValid(), name);
    }

    void unregisterKeepsTheNames() {
        // Unregistering removes nothing: it logs one debug line with the number of types (4), and
        // all four names stay registered.
        Enums::unregisterMetaTypes();
        QCOMPARE(m_log->count("DEBUG", "quorix.Application.Enums",
                              "meta types stay registered until the process ends (4 types)"),
                 1);
        QCOMPARE(m_log->countOn(""), 1);
        for (const QString& name : {planeEnumName, planeClassName, directionName, moduleName})
            QVERIFY(Enums::isTypeRegistered(name));
    }

    // Each row parses text under a type name, expects the variant's meta type, and expects the
    // text written back. Both plane names produce a Plane class variant; plane text is matched
    // regardless of case ("plane2" is written as PLANE2), and text with no key becomes the invalid
    // key.
    void textRoundTrip_data() {
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QMetaType>("variantType");
        QTest::addColumn<QString>("written");

        // The same four keys are valid under the enumeration name and under the class name.
        const QStringList planeKeys{"PLANE1", "PLANE2", "PLANE_UNKNOWN", "PLANE_INVALID"};
        for (const QString& name : {planeEnumName, planeClassName}) {
            for (const QString& key : planeKeys)
                QTest::addRow("%s %s", qPrintable(name), qPrintable(key))
                    << name << key << QMetaType::fromType<Plane>() << key;
            QTest::addRow("%s lower case", qPrintable(name))
                << name << "plane2" << QMetaType::fromType<Plane>() << "PLANE2";
            QTest::addRow("%s no key", qPrintable(name))
                << name << "PLANE3" << QMetaType::fromType<Plane>() << "PLANE_INVALID";
        }
        for (const char* key :
             {"DIRECTION_INVALID", "DIRECTION_STOP", "DIRECTION_FORWARD", "DIRECTION_BACKWARD"})
            QTest::addRow("Direction %s", key)
                << directionName << key << QMetaType::fromType<Enums::Direction>() << key;
        QTest::addRow("Direction no key")
            << directionName << "sideways" << QMetaType::fromType<Enums::Direction>() << "DIRECTION_INVALID";
        for (const char* key : {"MODULE_INVALID", "MODULE1", "MODULE2"})
            QTest::addRow("MonitoringModule %s", key)
                << moduleName << key << QMetaType::fromType<Enums::MonitoringModule>() << key;
    }

    void textRoundTrip() {
        QFETCH(QString, typeName);
        QFETCH(QString, text);
        QFETCH(QMetaType, variantType);

        // The variant type is checked before writing back, so every plane round trip goes through
        // the Plane class under either name.
        const QVariant variant = Enums::stringToVariant(typeName, text);
        QCOMPARE(variant.metaType(), variantType);
        QTEST(Enums::variantToString(typeName, variant), "written");
    }

    // A registered name given a variant of another type falls back: planes to PLANE_INVALID,
    // directions to DIRECTION_STOP, and modules to MODULE1. An unregistered or built-in name gives
    // a null string.
    void variantToString_data() {
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");

        QTest::newRow("Enums::Plane value under its own name")
            << planeEnumName << QVariant::fromValue(Enums::PLANE2) << "PLANE2";
        QTest::newRow("Enums::Plane unknown under its own name")
            << planeEnumName << QVariant::fromValue(Enums::PLANE_UNKNOWN) << "PLANE_UNKNOWN";
        // The two plane types are interchangeable here: a Plane class value under the enumeration
        // name and an Enums::Plane value under the class name are both written.
        QTest::newRow("Plane value under the enumeration name")
            << planeEnumName << QVariant::fromValue(Plane::Plane1) << "PLANE1";
        QTest::newRow("Enums::Plane value under the class name")
            << planeClassName << QVariant::fromValue(Enums::PLANE1) << "PLANE1";
        QTest::newRow("plane text is another type")
            << planeClassName << QVariant("PLANE2") << "PLANE_INVALID";
        // A plain int is not read as a plane number, even though 1 is PLANE2's value.
        QTest::newRow("plane index is another type") << planeEnumName << QVariant(1) << "PLANE_INVALID";
        QTest::newRow("invalid plane variant") << planeClassName << QVariant() << "PLANE_INVALID";
        QTest::newRow("direction value")
            << directionName << QVariant::fromValue(Enums::DIRECTION_BACKWARD) << "DIRECTION_BACKWARD";
        QTest::newRow("direction text is another type")
            << directionName << QVariant("DIRECTION_FORWARD") << "DIRECTION_STOP";
        QTest::newRow("direction number is another type") << directionName << QVariant(2) << "DIRECTION_STOP";
        QTest::newRow("module value") << moduleName << QVariant::fromValue(Enums::MODULE2) << "MODULE2";
        QTest::newRow("module of another enumeration")
            << moduleName << QVariant::fromValue(Enums::DIRECTION_FORWARD) << "MODULE1";
        QTest::newRow("unregistered name")
            << "quorix::Application::Enums::Other" << QVariant::fromValue(Enums::MODULE2) << QString();
        QTest::newRow("built-in type name") << "int" << QVariant(1) << QString();
    }

    void variantToString() {
        QFETCH(QString, typeName);
        QFETCH(QVariant, value);
        QTEST(Enums::variantToString(typeName, value), "text");
    }

    void unregisteredNameGivesAnInvalidVariant() {
        // Names that are not registered give an invalid variant whatever the text is, including
        // built-in type names.
        QVERIFY(!Enums::stringToVariant("quorix::Application::Enums::Other", "MODULE1").isValid());
        QVERIFY(!Enums::stringToVariant("int", "1").isValid());
    }

    // Callers that read the other plane type from a settings value get the same plane.
    void planeTypesConvertIntoEachOther_data() {
        // Each row pairs a Plane class value with the Enums::Plane value it must match.
        QTest::addColumn<Plane>("plane");
        QTest::addColumn<Enums::Plane>("planeEnum");
        QTest::newRow("plane 1") << Plane::Plane1 << Enums::PLANE1;
        QTest::newRow("plane 2") << Plane::Plane2 << Enums::PLANE2;
        QTest::newRow("unknown") << Plane::Unknown << Enums::PLANE_UNKNOWN;
        QTest::newRow("invalid") << Plane::Invalid << Enums::PLANE_INVALID;
    }

    void planeTypesConvertIntoEachOther() {
        QFETCH(Plane, plane);
        QFETCH(Enums::Plane, planeEnum);
        // Class to enumeration goes through text: the class's enum string is parsed under the
        // enumeration name. The reverse goes through a QVariant conversion.
        const QVariant stored = Enums::stringToVariant(planeEnumName, plane.toEnumString());
        QCOMPARE(stored.value<Enums::Plane>(), planeEnum);
        QCOMPARE(QVariant::fromValue(planeEnum).value<Plane>(), plane);
    }

private:
    // Replaced by init before every test function.
    quorix::testsupport::MemoryAppenderPtr m_log;
};

// Runs the test with a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(tst_Enums)
#include "tst_enums.moc"
