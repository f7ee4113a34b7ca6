// The control in process, made through the library's factory: result codes, path and scope, the build
// properties with and without a root, keys, input while disabled, the slide-in panel, and two controls.
#include "OrvaOcx.h"
#include "OrvaOcxFactory.h"

#include "core/Application.h"
#include "rights/RightsManager.h"
#include "widgets/ORVAWidget.h"

#include "testsupport/MemoryAppender.h"
#include "testsupport/ScreenshotArtefacts.h"
#include "testsupport/TemporaryApplicationRoot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <xcb/xcb.h>

using quorix::Application::Application;
using quorix::Application::RightsManager;
using quorix::Panelkit::ORVAWidget;
using quorix::testsupport::TemporaryApplicationRoot;

namespace {

// This is the upper bound for each QTRY wait on slide animations, on window exposure and on
// activation.
constexpr int waitMs = 5000;

// Screenshots go under the "orvaocx" prefix with one step name per test. Every test QVERIFYs the
// result, so a failed save fails the test.
bool saveArtefact(QWidget* widget, const QString& step) {
    return quorix::testsupport::ScreenshotArtefacts::save(widget, QStringLiteral("orvaocx"), step);
}

} // namespace

class tst_OrvaOcx : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void factory();
    void showPage_data();
    void showPage();
    void showPageLevelNotTaken();
    void pathAndScope();
    void buildProperties();
    void withoutRoot();
    void keys_data();
    void keys();
    void passwordFieldTakesItsKeys();
    void inputOnlyWhileEnabled();
    void slideInInterruptedByDisable();
    void twoControls();
    void fitsSmallScreen_data();
    void fitsSmallScreen();
    void pressActivatesTheControlsWindow();

private:
    OrvaOcx* makeControl(QWidget* parent = nullptr);
    // findChild returns the first matching descendant, or null if there is none. withoutRoot
    // relies on this after it deletes the root.
    Application* root(QWidget* control) const { return control->findChild<Application*>(); }
    ORVAWidget* panel(QWidget* control) const { return control->findChild<ORVAWidget*>(); }
    // Each overload returns -99 when invokeMethod finds no slot with that name and signature. The
    // control's own codes run from -6 to 1, so -99 cannot be mistaken for an answer from the
    // control.
    int call(QWidget* control, const char* slot, int a, int b);
    int call(QWidget* control, const char* slot, int a);
    int call(QWidget* control, const char* slot, const QString& a);
    bool sendKey(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                 const QString& text = QString());

    std::unique_ptr<TemporaryApplicationRoot> m_root;
    std::unique_ptr<QObject> m_factory;
    std::unique_ptr<QWidget> m_control;
    QByteArray m_savedRootVariable;
};

// The factory is made once and outlives every test, so the meta types it registers stay valid for
// all controls. The root variable is saved so that cleanup can restore it.
void tst_OrvaOcx::initTestCase() {
    m_savedRootVariable = qgetenv("QUORIX_ORVA_ROOT_DIR");
    m_factory.reset(orva_create_factory());
    QVERIFY(m_factory);
}

// Each test gets a fresh copy of the staged root, so settings written by one test never reach the
// next.
void tst_OrvaOcx::init() {
    m_root = std::make_unique<TemporaryApplicationRoot>(QStringLiteral(QUORIX_STAGED_ROOT));
    QVERIFY(m_root->isValid());
    // The control takes its root from here instead of its own library's directory.
    qputenv("QUORIX_ORVA_ROOT_DIR", m_root->path().toUtf8());
}

// The control is disabled before deletion so it can save its settings while the root still exists.
// Flushing DeferredDelete removes objects queued by deleteLater, so counters such as liveControls
// start from zero in the next test. The root directory is removed last.
void tst_OrvaOcx::cleanup() {
    if (m_control)
        call(m_control.get(), "EnableActiveX", 0);
    m_control.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    qputenv("QUORIX_ORVA_ROOT_DIR", m_savedRootVariable);
    m_root.reset();
}

// The control is created the way a host would create it, by invoking createObject by name.
// qobject_cast yields null if the factory returned anything other than an OrvaOcx.
OrvaOcx* tst_OrvaOcx::makeControl(QWidget* parent) {
    QWidget* made = nullptr;
    QMetaObject::invokeMethod(m_factory.get(), "createObject", Q_RETURN_ARG(QWidget*, made),
                              Q_ARG(QString, QStringLiteral("OrvaOcx")), Q_ARG(QWidget*, parent));
    return qobject_cast<OrvaOcx*>(made);
}

int tst_OrvaOcx::call(QWidget* control, const char* slot, int a, int b) {
    int result = -100;
    if (!QMetaObject::invokeMethod(control, slot, Q_RETURN_ARG(int, result), Q_ARG(int, a), Q_ARG(int, b)))
        return -99;
    return result;
}

int tst_OrvaOcx::call(QWidget* control, const char* slot, int a) {
    int result = -100;
    if (!QMetaObject::invokeMethod(control, slot, Q_RETURN_ARG(int, result), Q_ARG(int, a)))
        return -99;
    return result;
}

int tst_OrvaOcx::call(QWidget* control, const char* slot, const QString& a) {
    int result = -100;
    if (!QMetaObject::invokeMethod(control, slot, Q_RETURN_ARG(int, result), Q_ARG(QString, a)))
        return -99;
    return result;
}

// The event starts out unaccepted, and sendEvent delivers it synchronously. The returned flag
// therefore tells whether the control accepted the key.
bool tst_OrvaOcx::sendKey(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                          const QString& text) {
    QKeyEvent event(type, key, modifiers, text);
    event.setAccepted(false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

// An unknown key must give null. Both meta types must already be registered by the factory's
// constructor. The class info is read back from the made control.
void tst_OrvaOcx::factory() {
    QWidget* other = nullptr;
    QVERIFY(QMetaObject::invokeMethod(m_factory.get(), "createObject", Q_RETURN_ARG(QWidget*, other),
                                      Q_ARG(QString, QStringLiteral("Other")), Q_ARG(QWidget*, nullptr)));
    QVERIFY(!other);
    QStringList features;
    QVERIFY(QMetaObject::invokeMethod(m_factory.get(), "featureList", Q_RETURN_ARG(QStringList, features)));
    QCOMPARE(features, QStringList{QStringLiteral("OrvaOcx")});
    QVERIFY(QMetaType::fromName("OrvaOcx*").isValid());
    QVERIFY(QMetaType::fromName("quorix::Application::RightsManager::AccessLevel").isValid());

    m_control.reset(makeControl());
    QVERIFY(m_control);
    const QMetaObject* meta = m_control->metaObject();
    QCOMPARE(meta->classInfo(meta->indexOfClassInfo("ToSuperClass")).value(), "OrvaOcx");
    QCOMPARE(meta->classInfo(meta->indexOfClassInfo("Insertable")).value(), "yes");
    QVERIFY(QByteArray(meta->classInfo(meta->indexOfClassInfo("ClassID")).value()).startsWith('{'));
}

// shownFirst is a page shown as Operator before the checked call, or 0 for none. shownPage and
// levelAfter are what remain after the checked call. In "unit log shown, Observer", page 4 is
// first shown as Operator; asking for it again at level 0 answers -6, leaves page 1 showing and
// keeps the level at Operator.
void tst_OrvaOcx::showPage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("shownFirst");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("shownPage");
    QTest::addColumn<int>("levelAfter");
    const int admin = RightsManager::ADMINISTRATOR;
    QTest::newRow("page 0") << 0 << 1 << 0 << -3 << 1 << admin;
    QTest::newRow("page 21") << 21 << 1 << 0 << -3 << 1 << admin;
    QTest::newRow("level 4") << 1 << 4 << 0 << -4 << 1 << admin;
    QTest::newRow("level -1") << 1 << -1 << 0 << -4 << 1 << admin;
    QTest::newRow("page 7 does not exist") << 7 << 1 << 0 << -6 << 1 << admin;
    QTest::newRow("manual balancing as Observer") << 6 << 0 << 0 << 1 << 6 << int(RightsManager::OBSERVER);
    QTest::newRow("Observer lacks the unit log") << 4 << 0 << 0 << -6 << 1 << admin;
    QTest::newRow("unit log shown, Observer") << 4 << 0 << 4 << -6 << 1 << int(RightsManager::OPERATOR);
    QTest::newRow("balancing as Operator") << 2 << 1 << 0 << 1 << 2 << int(RightsManager::OPERATOR);
}

// The first call checks that ShowPage answers -1 before the control is enabled. The rows expect
// page 1 to be showing whenever a call is refused.
void tst_OrvaOcx::showPage() {
    QFETCH(int, page);
    QFETCH(int, level);
    QFETCH(int, shownFirst);
    QFETCH(int, result);
    QFETCH(int, shownPage);
    QFETCH(int, levelAfter);
    m_control.reset(makeControl());
    QCOMPARE(call(m_control.get(), "ShowPage", page, level), -1);
    QCOMPARE(call(m_control.get(), "EnableActiveX", 1), 1);
    // A fresh store starts at Administrator.
    RightsManager* rights = root(m_control.get())->rightsManager();
    QCOMPARE(rights->accessLevel(), RightsManager::ADMINISTRATOR);
    if (shownFirst != 0)
        QCOMPARE(call(m_control.get(), "ShowPage", shownFirst, RightsManager::OPERATOR), 1);

    QCOMPARE(call(m_control.get(), "ShowPage", page, level), result);
    QCOMPARE(panel(m_control.get())->currentPage(), shownPage);
    QCOMPARE(int(rights->accessLevel()), levelAfter);
    // The artefact name comes from the data tag with spaces turned into hyphens; for example,
    // "page 0" becomes "showpage-page-0".
    QVERIFY(saveArtefact(m_control.get(), QStringLiteral("showpage-%1")
                                              .arg(QTest::currentDataTag())
                                              .replace(QLatin1Char(' '), QLatin1Char('-'))));
}

// The lambda runs synchronously inside setAccessLevel, because both sides live on the same thread.
// By the time ShowPage checks the level, Expert has replaced Operator, so the call answers -5.
void tst_OrvaOcx::showPageLevelNotTaken() {
    m_control.reset(makeControl());
    QCOMPARE(call(m_control.get(), "EnableActiveX", 1), 1);
    RightsManager* rights = root(m_control.get())->rightsManager();
    // Something else insists on Expert whenever Operator is set.
    connect(rights, &RightsManager::accessLevelChanged, this, [rights] {
        if (rights->accessLevel() == RightsManager::OPERATOR)
            rights->setAccessLevel(RightsManager::EXPERT);
    });
    QCOMPARE(call(m_control.get(), "ShowPage", 2, int(RightsManager::OPERATOR)), -5);
    QCOMPARE(rights->accessLevel(), RightsManager::EXPERT);
}

// Path and scope can change only while the control is disabled. After the root refuses a path, the
// earlier root stays in place.
void tst_OrvaOcx::pathAndScope() {
    m_control.reset(makeControl());
    QWidget* control = m_control.get();
    const QString library = QStringLiteral(QUORIX_STAGED_ROOT "/libORVA.so");
    QString path;

    // Giving the library file's path stores its directory, and cleanPath normalises the expected
    // directory before the comparison.
    QCOMPARE(call(control, "setOrvaOcxPath", library), 1);
    QVERIFY(QMetaObject::invokeMethod(control, "orvaOcxPath", Q_RETURN_ARG(QString, path)));
    QCOMPARE(path, QDir::cleanPath(QStringLiteral(QUORIX_STAGED_ROOT)));
    QCOMPARE(call(control, "setOrvaOcxPath", m_root->filePath(QStringLiteral("missing"))), 0);
    QVERIFY(QMetaObject::invokeMethod(control, "orvaOcxPath", Q_RETURN_ARG(QString, path)));
    QCOMPARE(path, QDir::cleanPath(QStringLiteral(QUORIX_STAGED_ROOT)));
    // An empty path falls back to the root given by QUORIX_ORVA_ROOT_DIR, which init set to the
    // temporary root.
    QCOMPARE(call(control, "setOrvaOcxPath", QString()), 1);
    QVERIFY(QMetaObject::invokeMethod(control, "orvaOcxPath", Q_RETURN_ARG(QString, path)));
    QCOMPARE(path, m_root->path());

    QCOMPARE(call(control, "SelectLanguage", QStringLiteral("en_us")), -1);
    QCOMPARE(call(control, "setOrvaOcxPath", m_root->path()), 1);
    // A scope the root would refuse is refused here, and the one set before stays.
    QCOMPARE(call(control, "setApplicationScope", QStringLiteral("line2")), 1);
    // The refused scopes contain a slash, start with a dot, or are 65 characters long.
    for (const QString& refused :
         {QStringLiteral("line/2"), QStringLiteral(".hidden"), QString(65, QLatin1Char('x'))})
        QCOMPARE(call(control, "setApplicationScope", refused), 0);
    QCOMPARE(call(control, "EnableActiveX", 1), 1);
    QCOMPARE(call(control, "setOrvaOcxPath", QString()), -1);
    QCOMPARE(call(control, "setApplicationScope", QStringLiteral("line3")), -1);
    QString scope;
    QVERIFY(QMetaObject::invokeMethod(control, "applicationScope", Q_RETURN_ARG(QString, scope)));
    QCOMPARE(scope, QStringLiteral("line2"));
    QVERIFY(QMetaObject::invokeMethod(control, "orvaOcxPath", Q_RETURN_ARG(QString, path)));
    QCOMPARE(path, m_root->path());
    // A locale that is not available answers 0 and leaves the current translator as it was; en_us
    // then answers 1 and becomes the current translator.
    QCOMPARE(call(control, "SelectLanguage", QStringLiteral("fr_fr")), 0);
    QCOMPARE(call(control, "SelectLanguage", QStringLiteral("en_us")), 1);
    QCOMPARE(root(control)->currentTranslatorId(), QStringLiteral("en_us"));

    // Disabling saves the settings of the scope in the root.
    QCOMPARE(call(control, "EnableActiveX", 0), 1);
    // The settings file name is built from the scope set earlier, line2.
    QVERIFY(QFile::exists(m_root->filePath(QStringLiteral("settings/ORVA_line2.xml"))));

    // A root that refuses the path leaves the control disabled and says so.
    const QString gone = m_root->filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkpath(gone));
    // The path is accepted while the directory still exists. The directory is removed only
    // afterwards, so the refusal happens at enable time.
    QCOMPARE(call(control, "setOrvaOcxPath", gone), 1);
    QVERIFY(QDir(gone).removeRecursively());
    QCOMPARE(call(control, "EnableActiveX", 1), 0);
    QCOMPARE(call(control, "ShowPage", 1, 0) < 0, true);
    QCOMPARE(root(control)->applicationRootDir(), m_root->path());
}

// The expected values are build-time macros of the test, so any drift from the embedded build
// record fails here.
void tst_OrvaOcx::buildProperties() {
    m_control.reset(makeControl());
    QCOMPARE(m_control->property("Version").toString(), QStringLiteral(QUORIX_TEST_BUILD_VERSION));
    QCOMPARE(m_control->property("BuildNumber").toInt(), QUORIX_TEST_BUILD_NUMBER);
    QCOMPARE(m_control->property("BuildDate").toString(), QStringLiteral(QUORIX_TEST_BUILD_DATE));
    QCOMPARE(m_control->property("ApiVersion").toInt(), QUORIX_TEST_API_VERSION);
}

// The root is deleted while the control is enabled. The properties must then fall back to -1 and
// empty strings, SelectLanguage and ShowPage must fail, and disabling must still succeed.
void tst_OrvaOcx::withoutRoot() {
    m_control.reset(makeControl());
    QCOMPARE(call(m_control.get(), "EnableActiveX", 1), 1);
    delete root(m_control.get());
    QCOMPARE(m_control->property("ApiVersion").toInt(), -1);
    QCOMPARE(m_control->property("BuildDate").toString(), QString());
    QCOMPARE(m_control->property("BuildNumber").toInt(), -1);
    QCOMPARE(m_control->property("Version").toString(), QString());
    QCOMPARE(call(m_control.get(), "SelectLanguage", QStringLiteral("en_us")), 0);
    QVERIFY(call(m_control.get(), "ShowPage", 2, 1) < 0);
    QCOMPARE(call(m_control.get(), "EnableActiveX", 0), 1);
}

// Plain L or R, and Ctrl+Alt+L, are consumed with no effect. Ctrl+L, with or without Shift,
// switches the language. Ctrl+R opens a dialog. Plain F3 shows page 3. Shift+F3, or F3 carrying
// text, is not consumed.
void tst_OrvaOcx::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("consumed");
    QTest::addColumn<bool>("languageSwitched");
    QTest::addColumn<bool>("dialogOpened");
    QTest::addColumn<int>("page");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("L") << int(Qt::Key_L) << 0 << "l" << true << false << false << 1;
    QTest::newRow("R") << int(Qt::Key_R) << 0 << "r" << true << false << false << 1;
    QTest::newRow("Ctrl+Alt+L") << int(Qt::Key_L) << int(ctrl | Qt::AltModifier) << "" << true << false
                                << false << 1;
    QTest::newRow("Ctrl+L") << int(Qt::Key_L) << ctrl << "" << true << true << false << 1;
    QTest::newRow("Ctrl+Shift+L") << int(Qt::Key_L) << int(ctrl | Qt::ShiftModifier) << "" << true << true
                                  << false << 1;
    QTest::newRow("Ctrl+R") << int(Qt::Key_R) << ctrl << "" << true << false << true << 1;
    QTest::newRow("F3") << int(Qt::Key_F3) << 0 << "" << true << false << false << 3;
    QTest::newRow("Shift+F3") << int(Qt::Key_F3) << int(Qt::ShiftModifier) << "" << false << false << false
                              << 1;
    QTest::newRow("F3 with text") << int(Qt::Key_F3) << 0 << "x" << false << false << false << 1;
}

void tst_OrvaOcx::keys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, consumed);
    QFETCH(bool, languageSwitched);
    QFETCH(bool, dialogOpened);
    QFETCH(int, page);
    m_control.reset(makeControl());
    QCOMPARE(call(m_control.get(), "EnableActiveX", 1), 1);
    // The language is captured before the key is sent, so a switch is detected as a change from
    // this value rather than as a particular locale.
    const QString language = root(m_control.get())->currentTranslatorId();

    QCOMPARE(sendKey(m_control.get(), QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text),
             consumed);
    QCOMPARE(root(m_control.get())->currentTranslatorId() != language, languageSwitched);
    QCOMPARE(panel(m_control.get())->currentPage(), page);
    QDialog* dialog = nullptr;
    // The dialog may be a top-level window or a child of the control, so both places are searched.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* candidate = qobject_cast<QDialog*>(widget); candidate && candidate->isVisible())
            dialog = candidate;
    }
    if (!dialog)
        dialog = m_control->findChild<QDialog*>();
    QCOMPARE(dialog && dialog->isVisible(), dialogOpened);
    if (dialog) {
        QVERIFY(saveArtefact(m_control.get(), QStringLiteral("rights-dialog")));
        // The dialog is rejected so that it does not stay open into cleanup or into the next row.
        dialog->reject();
    }
    // After a consumed plain F3 press, the matching release must be accepted as well.
    if (key == Qt::Key_F3 && modifiers == 0)
        QVERIFY(sendKey(m_control.get(), QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// On page 5 a visible password field has focus for typing. A plain L, which the control consumes
// by itself, must reach the field as text.
void tst_OrvaOcx::passwordFieldTakesItsKeys() {
    m_control.reset(makeControl());
    QCOMPARE(call(m_control.get(), "EnableActiveX", 1), 1);
    QCOMPARE(call(m_control.get(), "ShowPage", 5, int(RightsManager::ADMINISTRATOR)), 1);
    m_control->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_control.get()));
    QLineEdit* password = nullptr;
    for (QLineEdit* field : panel(m_control.get())->findChildren<QLineEdit*>()) {
        if (field->echoMode() == QLineEdit::Password && field->isVisible()) {
            password = field;
            break;
        }
    }
    QVERIFY(password);
    QTest::keyClicks(password, QStringLiteral("L"));
    QCOMPARE(password->text(), QStringLiteral("L"));
}

// While the control is disabled, a click on a page button emits nothing; the clicked count stays
// at 1 until the control is enabled again.
void tst_OrvaOcx::inputOnlyWhileEnabled() {
    m_control.reset(makeControl());
    QCOMPARE(call(m_control.get(), "EnableActiveX", 1), 1);
    m_control->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_control.get()));
    auto* button = m_control->findChild<QAbstractButton*>(QStringLiteral("pageButton3"));
    QVERIFY(button);
    QSignalSpy clicked(button, &QAbstractButton::clicked);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(panel(m_control.get())->currentPage(), 3);

    QCOMPARE(call(m_control.get(), "EnableActiveX", 0), 1);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);

    QCOMPARE(call(m_control.get(), "EnableActiveX", 1), 1);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.size(), 2);

    // The strip at the left edge opens the view selection panel.
    QWidget* strip = m_control->findChild<QWidget*>(QStringLiteral("CAreaWidget"));
    QVERIFY(strip && strip->isVisible());
    QTest::mouseClick(strip, Qt::LeftButton);
    QWidget* selection = nullptr;
    for (QWidget* child : m_control->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (QByteArray(child->metaObject()->className()).endsWith("ViewSelectionWidget"))
            selection = child;
    }
    QVERIFY(selection);
    // Open, the panel spans 260 pixels at the control's full height. QTRY is used because the
    // panel gets there through an animation.
    QTRY_COMPARE_WITH_TIMEOUT(selection->geometry(), QRect(0, 0, 260, m_control->height()), waitMs);
    QVERIFY(saveArtefact(m_control.get(), QStringLiteral("view-selection")));
    // A choice there slides it back and hides it.
    auto* choice = selection->findChild<QAbstractButton*>();
    QVERIFY(choice);
    QTest::mouseClick(choice, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(selection->isHidden(), waitMs);
    // Once the panel is hidden it is back on the 10-pixel strip, and the finished animations are
    // deleted.
    QCOMPARE(selection->geometry(), QRect(0, 0, 10, m_control->height()));
    QTRY_VERIFY_WITH_TIMEOUT(m_control->findChildren<QPropertyAnimation*>().isEmpty(), waitMs);

    // A click outside the open panel closes it and does not reach the page below; so does Escape.
    QTest::mouseClick(strip, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(selection->geometry(), QRect(0, 0, 260, m_control->height()), waitMs);
    // The point is the page button's centre in control coordinates. childAt must find the scrim
    // there, because the scrim lies above the page.
    const QPoint outside = button->mapTo(m_control.get(), button->rect().center());
    QWidget* below = m_control->childAt(outside);
    QVERIFY(below && below->objectName() == QStringLiteral("slideInScrim"));
    // The press goes to the scrim at that same point, converted to the scrim's own coordinates.
    QTest::mouseClick(below, Qt::LeftButton, {}, below->mapFrom(m_control.get(), outside));
    QTRY_VERIFY_WITH_TIMEOUT(selection->isHidden(), waitMs);
    // A count still at 2 shows that the press did not reach the button underneath.
    QCOMPARE(clicked.size(), 2);
    QVERIFY(below->isHidden());
    QTest::mouseClick(strip, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(selection->geometry(), QRect(0, 0, 260, m_control->height()), waitMs);
    QTest::keyClick(selection, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(selection->isHidden(), waitMs);
    // With the panels closed and the scrim hidden, the button is reachable again.
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicked.size(), 3);
}

// Disabling 100 ms into the opening slide, then enabling again, must leave no animation once
// deferred deletes are flushed. The final wait gives a stale animation or timer time to act if one
// survived.
void tst_OrvaOcx::slideInInterruptedByDisable() {
    m_control.reset(makeControl());
    QCOMPARE(call(m_control.get(), "EnableActiveX", 1), 1);
    m_control->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_control.get()));
    QWidget* strip = m_control->findChild<QWidget*>(QStringLiteral("CAreaWidget"));
    QVERIFY(strip);
    QTest::mouseClick(strip, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_control->findChildren<QPropertyAnimation*>().isEmpty(), waitMs);
    QTest::qWait(100);
    QCOMPARE(call(m_control.get(), "EnableActiveX", 0), 1);
    QCOMPARE(call(m_control.get(), "EnableActiveX", 1), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_control->findChildren<QPropertyAnimation*>().isEmpty());
    QTest::qWait(400);
}

// At 1024 x 768 (less the window frame) every page's buttons and the footer lie inside the control.
void tst_OrvaOcx::fitsSmallScreen_data() {
    QTest::addColumn<QString>("language");
    for (const char* language : {"en_us", "de_de", "it_it", "zh_cn"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// Every language is checked on every page from 1 to 6 at Administrator, so all buttons exist.
void tst_OrvaOcx::fitsSmallScreen() {
    QFETCH(QString, language);
    m_control.reset(makeControl());
    QCOMPARE(call(m_control.get(), "EnableActiveX", 1), 1);
    QCOMPARE(call(m_control.get(), "SelectLanguage", language), 1);
    m_control->resize(1024, 740);
    m_control->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_control.get()));
    for (int page = 1; page <= 6; ++page) {
        QCOMPARE(call(m_control.get(), "ShowPage", page, int(RightsManager::ADMINISTRATOR)), 1);
        QCoreApplication::processEvents();
        const QRect inside = m_control->rect();
        // isVisibleTo skips buttons on pages that are not showing. A visible button must lie
        // entirely within the control's rectangle.
        for (const QAbstractButton* button : m_control->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(m_control.get()))
                continue;
            const QRect shown(button->mapTo(m_control.get(), QPoint(0, 0)), button->size());
            QVERIFY2(inside.contains(shown), qPrintable(QStringLiteral("page %1: %2 \"%3\" at %4,%5 %6x%7")
                                                            .arg(page)
                                                            .arg(button->objectName(), button->text())
                                                            .arg(shown.x())
                                                            .arg(shown.y())
                                                            .arg(shown.width())
                                                            .arg(shown.height())));
        }
        // Labels that wrap or are empty are skipped. A label narrower than its minimum size hint
        // would show cut-off text.
        for (const QLabel* label : m_control->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(m_control.get()) || label->wordWrap() || label->text().isEmpty())
                continue;
            QVERIFY2(label->width() >= label->minimumSizeHint().width(),
                     qPrintable(QStringLiteral("page %1: label \"%2\" cut").arg(page).arg(label->text())));
        }
        QVERIFY(saveArtefact(m_control.get(), QStringLiteral("fit-%1-page%2").arg(language).arg(page)));
    }
}

// The counters are static and shared by every control. The native filter must survive the first
// control's destruction and go away only with the second.
void tst_OrvaOcx::twoControls() {
    QCOMPARE(OrvaOcx::liveControls(), 0);
    QVERIFY(!OrvaOcx::nativeFilterInstalled());
    std::unique_ptr<QWidget> first(makeControl());
    std::unique_ptr<QWidget> second(makeControl());
    QCOMPARE(OrvaOcx::liveControls(), 2);
    QVERIFY(OrvaOcx::nativeFilterInstalled());
    QCOMPARE(call(first.get(), "EnableActiveX", 1), 1);
    QCOMPARE(call(second.get(), "EnableActiveX", 1), 1);
    // Logging is captured only from here on, so the DEBUG line checked below can only come from
    // the ShowPage call on the second control.
    const quorix::testsupport::MemoryAppenderPtr log = quorix::testsupport::configureQuietLogging();

    call(first.get(), "EnableActiveX", 0);
    first.reset();
    QCOMPARE(OrvaOcx::liveControls(), 1);
    QVERIFY(OrvaOcx::nativeFilterInstalled());
    QCOMPARE(call(second.get(), "ShowPage", 2, 1), 1);
    QVERIFY2(log->contains("DEBUG", "OrvaOcx", "ShowPage(page=2, accessLevel=1) called"),
             log->dump().c_str());

    call(second.get(), "EnableActiveX", 0);
    second.reset();
    QCOMPARE(OrvaOcx::liveControls(), 0);
    QVERIFY(!OrvaOcx::nativeFilterInstalled());
}

// The events go straight through the X server and bypass Qt's own delivery. This exercises the
// control's own handling of native input.
void tst_OrvaOcx::pressActivatesTheControlsWindow() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (the ctest entry tst_orvaocx_xvfb runs it under Xvfb)");
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    QVERIFY(x11 && x11->connection());
    m_control.reset(makeControl());
    QCOMPARE(call(m_control.get(), "EnableActiveX", 1), 1);
    m_control->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_control.get()));
    QWidget other;
    other.resize(200, 200);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    other.activateWindow();
    // Another window is made active first, so that any activation afterwards can only come from
    // the press.
    QTRY_VERIFY_WITH_TIMEOUT(other.isActiveWindow(), waitMs);

    // A button press through the X server, as a pointer would make it; no window manager is running.
    xcb_button_press_event_t press{};
    press.response_type = XCB_BUTTON_PRESS;
    press.detail = 1;
    press.event = xcb_window_t(m_control->winId());
    // The root window is taken from the first screen in the connection's setup.
    press.root = xcb_setup_roots_iterator(xcb_get_setup(x11->connection())).data->root;
    press.event_x = 100;
    press.event_y = 100;
    press.same_screen = 1;
    // With propagate set to 0, the event goes only to the control's own window, for clients
    // listening with that mask.
    xcb_send_event(x11->connection(), 0, press.event, XCB_EVENT_MASK_BUTTON_PRESS,
                   reinterpret_cast<const char*>(&press));
    xcb_flush(x11->connection());
    QTRY_VERIFY_WITH_TIMEOUT(m_control->isActiveWindow(), waitMs);

    // F2 through the X server too (keycode 68 in the server's default keymap); it reaches the control.
    for (const quint8 type : {quint8(XCB_KEY_PRESS), quint8(XCB_KEY_RELEASE)}) {
        xcb_key_press_event_t key{};
        key.response_type = type;
        key.detail = 68;
        key.event = press.event;
        key.root = press.root;
        key.same_screen = 1;
        xcb_send_event(x11->connection(), 0, key.event,
                       type == XCB_KEY_PRESS ? XCB_EVENT_MASK_KEY_PRESS : XCB_EVENT_MASK_KEY_RELEASE,
                       reinterpret_cast<const char*>(&key));
    }
    xcb_flush(x11->connection());
    // Reaching page 2 shows that the key was handled by the control, not merely delivered to its
    // window.
    QTRY_COMPARE_WITH_TIMEOUT(panel(m_control.get())->currentPage(), 2, waitMs);
    QVERIFY(saveArtefact(m_control.get(), QStringLiteral("xvfb-page2")));
}

// QTEST_MAIN sets up the application object that the widgets need, then runs every private slot of
// the class as a test.
QTEST_MAIN(tst_OrvaOcx)
#include "tst_orvaocx.moc"
