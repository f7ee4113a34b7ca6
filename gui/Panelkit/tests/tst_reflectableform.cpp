/*
 * Tests ReflectableForm, which builds one editor per property of a QObject (spin boxes with the
 * property's limits, line edits, combo boxes for enums and lists, labels for read-only values) and
 * a group box for each child object. editor() finds an editor by a dotted path through those child
 * objects. Each test builds a CSettings filled by loadTwoPlane, wraps it in a form, changes the
 * widgets, and then calls apply() to write to the object or load() to read from it. Loop builds
 * objects that refer back to each other, to check that building the form stops. Some tests save
 * screenshots of the form as artefacts.
 */
#include "testsupport/ScreenshotArtefacts.h"

#include "widgets/ReflectableForm.h"

#include "manualbalancing/settings/CSettings.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using manual_balancing::CSettings;
using quorix::Panelkit::ReflectableForm;

namespace {

// Fills settings with a two-plane default record named "Spindle A" and two test unbalance delta
// lists, with ids 1 and 4; index 1 of the list combo box therefore stands for id 4.
void loadTwoPlane(CSettings& settings) {
    manual_balancing::Settings record =
        manual_balancing::defaultSettings(manual_balancing::eTwoPlaneBalancing);
    record.setName("Spindle A");
    settings.setTestUnbalanceDeltaListIdsArray(
        {{1, QStringLiteral("Standard")}, {4, QStringLiteral("Heavy")}});
    settings.setImpl(&record);
}

// Refers to itself and to a child that refers back to it.
class Loop : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* self READ self)
    Q_PROPERTY(QObject* child READ child)
    Q_PROPERTY(int value READ value WRITE setValue)

public:
    // An owner, when given, is also the QObject parent, so the child created by child() is deleted
    // together with the root.
    explicit Loop(Loop* owner = nullptr)
        : QObject(owner)
        , m_owner(owner) {}

    // Returning this gives the form the shortest possible cycle: a property that leads back to its
    // own object.
    QObject* self() { return this; }
    // On the child, child() returns the owner and so closes the loop; on the root, it creates the
    // child on the first read and returns that same child on later reads.
    QObject* child() {
        if (m_owner)
            return m_owner;
        if (!m_child)
            m_child = new Loop(this);
        return m_child;
    }
    // value is the one writable plain property, so each Loop that the form visits gets exactly one
    // editor, at "value" or "child.value".
    int value() const { return m_value; }
    void setValue(int value) { m_value = value; }

private:
    // nullptr on the root; it is set only on the child.
    Loop* m_owner;
    Loop* m_child = nullptr;
    int m_value = 0;
};

} // namespace

class TestReflectableForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Limits, decimals and steps come from the object's metadata; read-only properties are labels,
    // child objects groups, properties that are not available are left out.
    void editorsFromMetadata() {
        CSettings settings;
        loadTwoPlane(settings);
        ReflectableForm form(&settings);

        // The limits 1 to 15 come from the property's metadata, not from the widget's defaults.
        auto* id = qobject_cast<QSpinBox*>(form.editor(QStringLiteral("id")));
        QVERIFY(id);
        QCOMPARE(id->minimum(), 1);
        QCOMPARE(id->maximum(), 15);
        auto* tolerance = qobject_cast<QSpinBox*>(form.editor(QStringLiteral("rotationSpeedTolerance")));
        QVERIFY(tolerance);
        QCOMPARE(tolerance->minimum(), 1);
        QCOMPARE(tolerance->maximum(), 100);
        QCOMPARE(tolerance->value(), 10);
        // measurementTime is edited in units where 2.5 is written to the record as 2500 (see
        // applyWritesEveryKind), with the limits 1.5 to 15.0 and a step of 0.1.
        auto* time = qobject_cast<QDoubleSpinBox*>(form.editor(QStringLiteral("measurementTime")));
        QVERIFY(time);
        QCOMPARE(time->minimum(), 1.5);
        QCOMPARE(time->maximum(), 15.0);
        QCOMPARE(time->decimals(), 1);
        QCOMPARE(time->singleStep(), 0.1);
        auto* name = qobject_cast<QLineEdit*>(form.editor(QStringLiteral("name")));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("Spindle A"));
        // A read-only enum property becomes a label that shows the enum key's name.
        auto* method = qobject_cast<QLabel*>(form.editor(QStringLiteral("balancingMethod")));
        QVERIFY(method);
        QCOMPARE(method->text(), QStringLiteral("eTwoPlaneBalancing"));
        // calibrationDate is not available for this record, so the form has no editor for it.
        QVERIFY(!form.editor(QStringLiteral("calibrationDate")));

        // An enum property becomes a combo box with one item per key, in key order.
        auto* direction = qobject_cast<QComboBox*>(form.editor(QStringLiteral("rotationDirection")));
        QVERIFY(direction);
        QCOMPARE(direction->count(), 2);
        QCOMPARE(direction->itemText(1), QStringLiteral("eCounterClockwise"));

        // Each child object gets a group box whose object name is the property's name, and its
        // editors are found at "property.child".
        QVERIFY(form.findChild<QGroupBox*>(QStringLiteral("settingsPlane2")));
        auto* target = qobject_cast<QSpinBox*>(form.editor(QStringLiteral("settingsPlane2.targetUnbalance")));
        QVERIFY(target);
        QCOMPARE(target->maximum(), 100);
        auto* angle = qobject_cast<QSpinBox*>(
            form.editor(QStringLiteral("settingsPlane1.weightCompensationSettings.angleCoveredByWeight")));
        QVERIFY(angle);
        QCOMPARE(angle->minimum(), 0);
        QCOMPARE(angle->maximum(), 180);
        // The screw compensation settings are not available in this two-plane default, so nothing
        // under them gets an editor.
        QVERIFY(!form.editor(QStringLiteral("settingsPlane1.screwCompensationSettings.numberOfHoles")));
        // The index property is shown as a combo box filled with the list names loaded by
        // loadTwoPlane, and the raw id property beside it gets no editor (checked below).
        auto* lists = qobject_cast<QComboBox*>(form.editor(
            QStringLiteral("settingsPlane1.weightCompensationSettings.testUnbalanceDeltaListIdIndex")));
        QVERIFY(lists);
        QCOMPARE(lists->count(), 2);
        QCOMPARE(lists->itemText(1), QStringLiteral("Heavy"));
        QVERIFY(!form.editor(
            QStringLiteral("settingsPlane1.weightCompensationSettings.testUnbalanceDeltaListId")));
        // save returns false on failure, which fails the test.
        QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(&form, QStringLiteral("reflectableform"),
                                                               QStringLiteral("two-plane")));

        // A single-plane record has no second plane, so only the settingsPlane1 group may appear.
        CSettings single;
        manual_balancing::Settings record =
            manual_balancing::defaultSettings(manual_balancing::eSinglePlaneBalancing);
        single.setImpl(&record);
        ReflectableForm singleForm(&single);
        QVERIFY(singleForm.findChild<QGroupBox*>(QStringLiteral("settingsPlane1")));
        QVERIFY(!singleForm.findChild<QGroupBox*>(QStringLiteral("settingsPlane2")));
    }

    // The name's limit is in UTF-8 bytes; a longer name is refused and nothing is written.
    void nameLength_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("valid");

        // The limit is 20 UTF-8 bytes: 20 ASCII letters are accepted and 21 are refused.
        QTest::newRow("20 bytes") << QStringLiteral("ABCDEFGHIJKLMNOPQRST") << true;
        QTest::newRow("21 bytes") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTU") << false;
        // Each ä takes two bytes in UTF-8, so ten of them are 20 bytes and are accepted, while
        // eleven are 22 bytes and are refused, even though both are shorter than 20 characters.
        QTest::newRow("ten umlauts, 20 bytes") << QStringLiteral("ääääääääää") << true;
        QTest::newRow("eleven umlauts, 22 bytes") << QStringLiteral("äääääääääää") << false;
        // An empty name is accepted.
        QTest::newRow("empty") << QString() << true;
    }

    void nameLength() {
        QFETCH(QString, name);
        QFETCH(bool, valid);

        CSettings settings;
        loadTwoPlane(settings);
        ReflectableForm form(&settings);
        QSignalSpy validity(&form, &ReflectableForm::validityChanged);
        auto* tolerance = qobject_cast<QSpinBox*>(form.editor(QStringLiteral("rotationSpeedTolerance")));
        // The tolerance is changed first, so that a refused name can be shown to block every
        // write, not only the name's: the check below expects 10 to remain.
        tolerance->setValue(25);
        qobject_cast<QLineEdit*>(form.editor(QStringLiteral("name")))->setText(name);

        QCOMPARE(form.isValid(), valid);
        QCOMPARE(form.errorString().isEmpty(), valid);
        // validityChanged fires once, when a bad name makes the form invalid; a valid name leaves
        // the form valid, so no signal is sent.
        QCOMPARE(validity.count(), valid ? 0 : 1);
        // isVisibleTo is used because the form is never shown; the error label counts as visible
        // only while the form is invalid.
        QCOMPARE(form.findChild<QLabel*>(QStringLiteral("formError"))->isVisibleTo(&form), !valid);
        // apply() returns the form's validity; when it fails, both the name and the tolerance keep
        // their loaded values.
        QCOMPARE(form.apply(), valid);
        QCOMPARE(settings.getName(), valid ? name : QStringLiteral("Spindle A"));
        QCOMPARE(settings.getRotationSpeedTolerance(), valid ? 25u : 10u);
        if (!valid)
            QVERIFY2(form.errorString().contains(QLatin1String("20 bytes")), qPrintable(form.errorString()));
    }

    // Every kind of editor writes into its object, child objects included.
    void applyWritesEveryKind() {
        CSettings settings;
        loadTwoPlane(settings);
        ReflectableForm form(&settings);

        // Each line drives a different kind of editor, including the editors of both child planes.
        qobject_cast<QSpinBox*>(form.editor(QStringLiteral("id")))->setValue(3);
        qobject_cast<QDoubleSpinBox*>(form.editor(QStringLiteral("measurementTime")))->setValue(2.5);
        qobject_cast<QComboBox*>(form.editor(QStringLiteral("rotationDirection")))->setCurrentIndex(1);
        qobject_cast<QSpinBox*>(form.editor(QStringLiteral("settingsPlane1.targetUnbalance")))->setValue(15);
        // Index 1 in this combo box is the "Heavy" list, so apply() writes id 4, which is checked
        // below.
        qobject_cast<QComboBox*>(
            form.editor(
                QStringLiteral("settingsPlane2.weightCompensationSettings.testUnbalanceDeltaListIdIndex")))
            ->setCurrentIndex(1);
        QVERIFY2(form.apply(), qPrintable(form.errorString()));

        // fillImpl copies the object back into a plain record, so that the written values can be
        // read through the record's getters.
        manual_balancing::Settings record;
        settings.fillImpl(record);
        QCOMPARE(int(record.getId()->getId()), 3);
        QCOMPARE(record.getMeasurementTime(), 2500u);
        QCOMPARE(record.getRotationDirection(), manual_balancing::eCounterClockwise);
        QCOMPARE(record.getPlane1()->getTargetUnbalance(), 15u);
        QCOMPARE(int(record.getPlane2()->getWeightCompensationSettings()->getTestUnbalanceDeltaListId()), 4);
        // The name editor was not touched, and apply() left the name unchanged.
        QCOMPARE(record.getName(), std::string("Spindle A"));

        // The object is changed outside the form, and load() must bring the editor up to date.
        settings.setName(QStringLiteral("Other"));
        form.load();
        QCOMPARE(qobject_cast<QLineEdit*>(form.editor(QStringLiteral("name")))->text(),
                 QStringLiteral("Other"));
    }

    // self leads straight back to the root and gets no group. child gets a group with its value
    // editor. child.child leads back to the root, so nothing is built under it and the recursion
    // stops there.
    void objectsLeadingBack() {
        Loop loop;
        ReflectableForm form(&loop);
        QVERIFY(!form.findChild<QGroupBox*>(QStringLiteral("self")));
        QVERIFY(form.findChild<QGroupBox*>(QStringLiteral("child")));
        QVERIFY(form.editor(QStringLiteral("child.value")));
        QVERIFY(!form.editor(QStringLiteral("child.child.value")));
    }

    // Without an object, apply() fails and no editors exist.
    void withoutObject() {
        ReflectableForm form(nullptr);
        QVERIFY(!form.apply());
        QVERIFY(!form.editor(QStringLiteral("name")));
    }
};

// QTEST_MAIN creates an application object, which the widgets need.
QTEST_MAIN(TestReflectableForm)
#include "tst_reflectableform.moc"
