/*
 * Qt Test suite that drives a WeightPositionsEditor through its own named child widgets and checks
 * the per-plane result codes, the error texts, validity and the edited flag. Helpers build the
 * editor's settings from a short kind name, parse compact position strings into plane positions,
 * assemble an editable Context and replay edit scripts on spin boxes, combo boxes and buttons.
 * Each case sets the context first and then the positions, applies the edits and compares the
 * outcome. A screenshot is saved for every case. Static error texts and plane enabling and
 * visibility are checked separately.
 */
#include "testsupport/ScreenshotArtefacts.h"

#include "widgets/WeightPositionsEditor.h"

#include "manual_balancing/ManualBalancingState.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

using namespace manual_balancing;
using quorix::Panelkit::WeightPositionsEditor;

namespace {

// Any kind other than "two weights" falls through to single-plane defaults, so "single weights"
// needs no branch of its own.
Settings settingsOfKind(const QString& kind) {
    if (kind == QLatin1String("two weights"))
        return defaultSettings(eTwoPlaneBalancing);
    Settings settings = defaultSettings(eSinglePlaneBalancing);
    // Plane 1 gets a 12-hole screw ring, which the "hole beyond the ring" case relies on when it
    // uses hole 13.
    if (kind == QLatin1String("single screws"))
        settings.getPlane1()->getScrewCompensationSettings()->setNumberOfHoles(12);
    return settings;
}

// "w:10,200" weights at 10° and 200°, "s:3@0.54,7@0.61" screws, "" nothing.
PlaneWeightPositions positionsOf(const QString& text) {
    PlaneWeightPositions positions;
    if (text.isEmpty())
        return positions;
    const CompensationMethod method =
        text.startsWith(QLatin1Char('s')) ? eScrewCompensation : eWeightCompensation;
    for (const QString& item : text.mid(2).split(QLatin1Char(','))) {
        const QStringList parts = item.split(QLatin1Char('@'));
        // An item without '@' gets weight 0.0, and a number that doesn't parse gives position 0
        // through toUInt.
        positions.addPosition(
            WeightPosition(method, parts.at(0).toUInt(), parts.size() > 1 ? parts.at(1).toDouble() : 0.0));
    }
    return positions;
}

WeightPositionsEditor::Context contextOf(const QString& kind, int state, int activePlane,
                                         const WeightPositions& stored) {
    WeightPositionsEditor::Context context;
    context.settings = settingsOfKind(kind);
    // Both planes get the default fixed-weight list and are editable. planesAndPositions overrides
    // editable afterwards to lock plane 2.
    context.fixedWeights = {FixedWeightsList::defaultList(), FixedWeightsList::defaultList()};
    context.state = state;
    context.activePlane = activePlane;
    context.stored = stored;
    context.editable = {true, true};
    return context;
}

// "name=value" sets a spin box's value or a combo box's index, "name" clicks a button; ";" between edits.
void applyEdits(WeightPositionsEditor& editor, const QString& edits) {
    // SkipEmptyParts lets an empty script apply nothing. Edits run left to right, so
    // "plane1Remove1;plane1Add" removes a weight before adding one.
    for (const QString& edit : edits.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = edit.split(QLatin1Char('='));
        QWidget* widget = editor.findChild<QWidget*>(parts.at(0));
        // QVERIFY2 returns only from this helper, so callers check QTest::currentTestFailed()
        // afterwards.
        QVERIFY2(widget, qPrintable(parts.at(0)));
        // setValue clamps to the spin box's range, so an out-of-range value can't reach the editor
        // through this path.
        if (auto* spin = qobject_cast<QSpinBox*>(widget))
            spin->setValue(parts.at(1).toInt());
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            combo->setCurrentIndex(parts.at(1).toInt());
        else
            QTest::mouseClick(qobject_cast<QPushButton*>(widget), Qt::LeftButton);
    }
}

} // namespace

class TestWeightPositionsEditor : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With the C locale, texts such as "0.50 g" use a decimal point on every machine.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Edits through the editor's own widgets, checked against the settings: each code with its text.
    void codes_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("activePlane");
        QTest::addColumn<QString>("plane1");
        QTest::addColumn<QString>("plane2");
        QTest::addColumn<QString>("edits");
        QTest::addColumn<int>("code1");
        QTest::addColumn<int>("code2");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("edited");

        const QString two = QStringLiteral("two weights");
        const QString screws = QStringLiteral("single screws");
        const int init = InitialPosition;
        const int customize = TestUnbalance_CustomizeWeightPositions;
        // The lambda returns the row so that code1, code2, text and edited can be streamed after
        // it. The order must match the addColumn calls above.
        auto row = [](const char* tag, const QString& settings, int state, int activePlane,
                      const char* plane1, const char* plane2, const char* edits) -> QTestData& {
            return QTest::newRow(tag) << settings << state << activePlane << QString::fromUtf8(plane1)
                                      << QString::fromUtf8(plane2) << QString::fromUtf8(edits);
        };

        row("as proposed", two, init, 0, "w:10,200", "w:0,180", "") << 0 << 0 << QString() << false;
        row("weight moved", two, init, 0, "w:10,200", "w:0,180", "plane1Position1=15")
            << 0 << 0 << QString() << true;
        // Moving weight 2 from 200° to 25° leaves 10° and 25°, which are 15° apart and below the
        // 20° limit, so plane 1 gets code 2.
        row("code 2 overlap", two, init, 0, "w:10,200", "w:0,180", "plane1Position2=25")
            << 2 << 0 << QStringLiteral("The weights on plane 1 overlap (less than 20° apart)") << true;
        // 0° and 350° are only 10° apart across zero, so the overlap check must wrap around the
        // circle.
        row("code 2 across 0", two, init, 0, "w:10,200", "w:0,180", "plane2Position2=350")
            << 0 << 2 << QStringLiteral("The weights on plane 2 overlap (less than 20° apart)") << true;
        row("code 4 weight removed", two, init, 0, "w:10,200", "w:0,180", "plane1Remove1")
            << 4 << 0 << QStringLiteral("Plane 1 needs exactly two weights") << true;
        row("weight added again", two, init, 0, "w:10,200", "w:0,180", "plane1Remove1;plane1Add")
            << 0 << 0 << QString() << true;
        // In the customize state with active plane 0, editing plane 2 marks plane 2 with code 3,
        // while plane 1 stays 0.
        row("code 3 inactive plane 2", two, customize, 0, "w:10,200", "w:0,180", "plane2Position1=5")
            << 0 << 3 << QStringLiteral("Only the test weights of plane 1 may be changed now") << true;
        row("active plane 2 moved", two, customize, 1, "w:10,200", "w:0,180", "plane2Position1=5")
            << 0 << 0 << QString() << true;
        row("code 3 inactive plane 1", two, customize, 1, "w:10,200", "w:0,180", "plane1Position1=15")
            << 3 << 0 << QStringLiteral("Only the test weights of plane 2 may be changed now") << true;
        // Moving screw 2 into hole 3, which screw 1 already uses, makes position 2 invalid.
        row("code 1 second screw in a hole", screws, init, 0, "s:3@0.54,7@0.61", "", "plane1Position2=3")
            << 1 << 0 << QStringLiteral("Position 2 on plane 1 is not valid") << true;
        // Hole 13 lies outside the 12-hole ring. No edits are made, so edited stays false even
        // though the code is 1.
        row("code 1 hole beyond the ring", screws, init, 0, "s:3@0.54,13@0.61", "", "")
            << 1 << 0 << QStringLiteral("Position 2 on plane 1 is not valid") << false;
        row("code 9 screw weight", screws, init, 0, "s:3@0.5", "", "")
            << 9 << 0 << QStringLiteral("A 0.50 g screw is not in the screw list of plane 1") << false;
        // Picking index 0 in the weight combo replaces the 0.5 g screw with a listed one and
        // clears code 9.
        row("code 9 mended by choosing", screws, init, 0, "s:3@0.5", "", "plane1Weight1=0")
            << 0 << 0 << QString() << true;
        row("screw added", screws, init, 0, "s:3@0.54", "", "plane1Add") << 0 << 0 << QString() << true;
        row("code 6 screws on a weight plane", two, init, 0, "s:3@0.54,5@0.54", "w:0,180", "")
            << 6 << 0 << QStringLiteral("Wrong kind of position for plane 1") << false;
        // Single-plane settings leave plane 2 unchecked, so its lone weight at 1° still gives code
        // 0.
        row("single plane leaves plane 2 alone", QStringLiteral("single weights"), init, 0, "w:10,200", "w:1",
            "")
            << 0 << 0 << QString() << false;
    }

    void codes() {
        QFETCH(QString, settings);
        QFETCH(int, state);
        QFETCH(int, activePlane);
        QFETCH(QString, plane1);
        QFETCH(QString, plane2);
        QFETCH(QString, edits);
        QFETCH(int, code1);
        QFETCH(int, code2);
        QFETCH(QString, text);

        WeightPositions start;
        start.setPlane1(positionsOf(plane1));
        start.setPlane2(positionsOf(plane2));
        WeightPositionsEditor editor;
        editor.setContext(contextOf(settings, state, activePlane, start));
        editor.setPositions(start);
        // The spy is attached after setContext and setPositions, so only signals caused by the
        // edits are recorded.
        QSignalSpy validity(&editor, &WeightPositionsEditor::validityChanged);
        const bool validBefore = editor.isValid();
        applyEdits(editor, edits);
        // Stops here when applyEdits failed to find a widget, instead of comparing against an
        // unedited editor.
        if (QTest::currentTestFailed())
            return;

        QCOMPARE(editor.result().getCode(ePlane1), code1);
        QCOMPARE(editor.result().getCode(ePlane2), code2);
        QCOMPARE(editor.isValid(), code1 == 0 && code2 == 0);
        QCOMPARE(editor.errorTexts().join(QLatin1Char('\n')), text);
        QCOMPARE(editor.findChild<QLabel*>(QStringLiteral("positionsError"))->text(), text);
        QTEST(editor.isEdited(), "edited");
        // With no signal emitted, validity must not have changed. Otherwise the last emitted value
        // must equal the final state.
        if (validity.isEmpty())
            QCOMPARE(validBefore, editor.isValid());
        else
            QCOMPARE(validity.last().at(0).toBool(), editor.isValid());
        // The data tag becomes the file name with dashes, for example "code 2 overlap" becomes
        // "code-2-overlap". A failed save fails the case.
        QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(
            &editor, QStringLiteral("weightpositionseditor"),
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
    }

    // The texts of the codes the editor's widgets cannot produce.
    void codeTexts_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("plane");
        QTest::addColumn<QString>("text");

        // The plane argument counts from 0 while the text counts from 1, so plane 1 reads "plane
        // 2".
        QTest::newRow("5") << 5 << 1 << QStringLiteral("Wrong kind of position for plane 2");
        // Even with no positions, code 1 names position 1.
        QTest::newRow("1 without positions")
            << 1 << 0 << QStringLiteral("Position 1 on plane 1 is not valid");
        // A code without its own message gets the generic text with the number appended.
        QTest::newRow("unknown code")
            << 7 << 1 << QStringLiteral("The positions on plane 2 are not valid (code 7)");
    }

    void codeTexts() {
        QFETCH(int, code);
        QFETCH(int, plane);
        const WeightPositionsEditor::Context context =
            contextOf(QStringLiteral("two weights"), InitialPosition, 0, WeightPositions());
        // codeText is called statically with empty plane positions, so no editor widgets are
        // involved.
        QTEST(WeightPositionsEditor::codeText(code, plane, context, PlaneWeightPositions()), "text");
    }

    // Plane 2 shows for two-plane settings only; a plane that may not be edited is disabled; the edited
    // positions are what the widgets show.
    void planesAndPositions() {
        WeightPositions start;
        start.setPlane1(positionsOf(QStringLiteral("w:10,200")));
        start.setPlane2(positionsOf(QStringLiteral("w:0,180")));
        WeightPositionsEditor::Context context =
            contextOf(QStringLiteral("two weights"), TestUnbalance_CustomizeWeightPositions, 0, start);
        // Plane 2 is locked while plane 1 stays editable.
        context.editable = {true, false};
        WeightPositionsEditor editor;
        editor.setContext(context);
        editor.setPositions(start);

        auto* plane2 = editor.findChild<QSpinBox*>(QStringLiteral("plane2Position1"));
        QVERIFY(plane2);
        // isEnabledTo is used because the editor is never shown, and plain isEnabled would ignore
        // the parent chain.
        QVERIFY(!plane2->isEnabledTo(&editor));
        QVERIFY(editor.findChild<QSpinBox*>(QStringLiteral("plane1Position1"))->isEnabledTo(&editor));
        // Plane 1 already has the two weights that two-weight settings require, and its Add button
        // must be disabled.
        QVERIFY(!editor.findChild<QPushButton*>(QStringLiteral("plane1Add"))->isEnabled());

        applyEdits(editor, QStringLiteral("plane1Position2=300"));
        // positions() must reflect the edited spin box, so the second plane 1 weight now sits at
        // 300°.
        QCOMPARE(editor.positions().getPlane1()->getPositions().at(1).getPosition(), 300u);
        // The locked plane keeps exactly its starting positions.
        QCOMPARE(*editor.positions().getPlane2(), *start.getPlane2());

        context.settings = settingsOfKind(QStringLiteral("single weights"));
        editor.setContext(context);
        // After a switch to single-plane settings, the plane 2 group is hidden even though
        // positions for it remain.
        QVERIFY(!editor.findChild<QGroupBox*>(QStringLiteral("plane2"))->isVisibleTo(&editor));
        editor.setPositions(start);
        // Calling setPositions again clears the edited flag that the earlier plane 1 edit had set.
        QVERIFY(!editor.isEdited());
    }
};

// QTEST_MAIN provides main(). The class declares Q_OBJECT inside this .cpp file, so the generated
// moc file is included below.
QTEST_MAIN(TestWeightPositionsEditor)
#include "tst_weightpositionseditor.moc"
