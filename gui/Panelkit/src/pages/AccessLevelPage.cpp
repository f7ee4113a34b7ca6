/*
 * Builds the access level page and passes its actions to the rights manager, reached through the
 * controller. Each widget is created in the initializer list with an object name and a parent
 * group, then laid out in the constructor body. Each handler first checks for a controller and a
 * rights manager, so without them the page disables its groups and does nothing. updateState()
 * refreshes the level choosers, the current level and the start-up options on attach, after a
 * language change or a password change, and when the controller reports a new access level.
 */
#include "pages/AccessLevelPage.h"

#include "core/GuiController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quorix::Panelkit {

using Application::RightsManager;

namespace {

QLineEdit* passwordField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setEchoMode(QLineEdit::Password);
    return field;
}

template <typename Widget>
Widget* named(QWidget* parent, const char* name) {
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

RightsManager::AccessLevel chosenLevel(const QComboBox* chooser) {
    // The item data is the integer access level that fillLevels stored with each entry.
    return RightsManager::AccessLevel(chooser->currentData().toInt());
}

} // namespace

// Members are initialized in declaration order, which puts each group box before the widgets
// parented to it. Declaring a group below its children would hand them a parent not yet built.
AccessLevelPage::AccessLevelPage(QWidget* parent)
    : PanelPage(Number, parent)
    , m_currentLevel(named<QLabel>(this, "currentLevel"))
    , m_loginGroup(named<QGroupBox>(this, "loginGroup"))
    , m_levelChooser(named<QComboBox>(m_loginGroup, "levelChooser"))
    , m_password(passwordField(m_loginGroup, "passwordField"))
    , m_loginButton(named<QPushButton>(m_loginGroup, "loginButton"))
    , m_loginResult(named<QLabel>(m_loginGroup, "loginResult"))
    , m_serviceGroup(named<QGroupBox>(this, "serviceGroup"))
    , m_servicePassword(passwordField(m_serviceGroup, "servicePasswordField"))
    , m_serviceLoginButton(named<QPushButton>(m_serviceGroup, "serviceLoginButton"))
    , m_leaveServiceButton(named<QPushButton>(m_serviceGroup, "leaveServiceButton"))
    , m_changeGroup(named<QGroupBox>(this, "changePasswordGroup"))
    , m_changeLevelChooser(named<QComboBox>(m_changeGroup, "changeLevelChooser"))
    , m_oldPassword(passwordField(m_changeGroup, "oldPasswordField"))
    , m_newPassword(passwordField(m_changeGroup, "newPasswordField"))
    , m_repeatPassword(passwordField(m_changeGroup, "repeatPasswordField"))
    , m_changeButton(named<QPushButton>(m_changeGroup, "changePasswordButton"))
    , m_changeResult(named<QLabel>(m_changeGroup, "changePasswordResult"))
    , m_optionsGroup(named<QGroupBox>(this, "accessOptionsGroup"))
    , m_startUpLevel(named<QComboBox>(m_optionsGroup, "startUpLevelChooser"))
    , m_askForPassword(named<QCheckBox>(m_optionsGroup, "askForPasswordCheck"))
    , m_startUpHint(named<QLabel>(m_optionsGroup, "startUpHint"))
    , m_startAsOperator(named<QPushButton>(m_optionsGroup, "startAsOperatorButton")) {
    setObjectName(QStringLiteral("accessLevelPage"));

    auto* login = new QFormLayout(m_loginGroup);
    // A row with one widget spans the whole width of the form.
    login->addRow(m_levelChooser);
    login->addRow(m_password);
    login->addRow(m_loginButton, m_loginResult);
    auto* service = new QFormLayout(m_serviceGroup);
    service->addRow(m_servicePassword);
    service->addRow(m_serviceLoginButton, m_leaveServiceButton);
    auto* change = new QFormLayout(m_changeGroup);
    for (QWidget* widget : {static_cast<QWidget*>(m_changeLevelChooser), static_cast<QWidget*>(m_oldPassword),
                            static_cast<QWidget*>(m_newPassword), static_cast<QWidget*>(m_repeatPassword)})
        change->addRow(widget);
    change->addRow(m_changeButton, m_changeResult);
    auto* options = new QFormLayout(m_optionsGroup);
    options->addRow(m_startUpLevel);
    options->addRow(m_askForPassword);
    m_startUpHint->setWordWrap(true);
    options->addRow(m_startUpHint);
    options->addRow(m_startAsOperator);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_currentLevel);
    for (QGroupBox* group : {m_loginGroup, m_serviceGroup, m_changeGroup, m_optionsGroup})
        layout->addWidget(group);
    layout->addStretch();

    connect(m_loginButton, &QPushButton::clicked, this, &AccessLevelPage::logIn);
    connect(m_password, &QLineEdit::returnPressed, this, &AccessLevelPage::logIn);
    connect(m_serviceLoginButton, &QPushButton::clicked, this, &AccessLevelPage::logInAsService);
    connect(m_servicePassword, &QLineEdit::returnPressed, this, &AccessLevelPage::logInAsService);
    connect(m_leaveServiceButton, &QPushButton::clicked, this, &AccessLevelPage::leaveServiceMode);
    connect(m_changeButton, &QPushButton::clicked, this, &AccessLevelPage::changePassword);
    // activated fires only on a user's choice, so setting the index in updateState does not write
    // the start-up level back.
    connect(m_startUpLevel, &QComboBox::activated, this, [this] {
        if (controller() && controller()->rightsManager())
            controller()->rightsManager()->setOptionStartUpAccessLevel(chosenLevel(m_startUpLevel));
    });
    connect(m_startAsOperator, &QPushButton::clicked, this, [this] {
        if (controller() && controller()->rightsManager()) {
            controller()->rightsManager()->setOptionStartUpAccessLevel(RightsManager::OPERATOR);
            // Refreshed at once so the hint and this button reflect the new start-up level.
            updateState();
        }
    });
    // toggled also fires on setChecked, which is why updateState blocks this box's signals.
    connect(m_askForPassword, &QCheckBox::toggled, this, [this](bool ask) {
        if (controller() && controller()->rightsManager())
            controller()->rightsManager()->setOptionAskForPasswordAfterStartup(ask);
    });
    // Sets the texts and runs updateState, which disables the groups while no rights manager is
    // reachable.
    retranslateUi();
}

AccessLevelPage::~AccessLevelPage() = default;

QString AccessLevelPage::title() const {
    return tr("Access level");
}

void AccessLevelPage::attach() {
    // Connected here and cut in detach, so a page that is not attached ignores level changes;
    // updateState then catches up with the current level.
    connect(controller(), &GuiController::accessLevelChanged, this, &AccessLevelPage::updateState);
    updateState();
}

void AccessLevelPage::detach() {
    disconnect(controller(), &GuiController::accessLevelChanged, this, &AccessLevelPage::updateState);
}

void AccessLevelPage::retranslateUi() {
    m_loginGroup->setTitle(tr("Change access level"));
    m_password->setPlaceholderText(tr("Password"));
    m_loginButton->setText(tr("Log in"));
    m_serviceGroup->setTitle(tr("Service"));
    m_servicePassword->setPlaceholderText(tr("Service password"));
    m_serviceLoginButton->setText(tr("Service login"));
    m_leaveServiceButton->setText(tr("Leave service mode"));
    m_changeGroup->setTitle(tr("Change password"));
    m_oldPassword->setPlaceholderText(tr("Old password"));
    m_newPassword->setPlaceholderText(tr("New password"));
    m_repeatPassword->setPlaceholderText(tr("Repeat new password"));
    m_changeButton->setText(tr("Change password"));
    m_optionsGroup->setTitle(tr("Start-up"));
    m_askForPassword->setText(tr("Ask for password after start-up"));
    m_startUpHint->setText(tr("Passwords are set, but the panel still starts at Administrator, so anyone "
                              "who starts it may change everything."));
    m_startAsOperator->setText(tr("Start at Operator"));
    // Old result messages are cleared rather than left in the previous language.
    m_loginResult->clear();
    m_changeResult->clear();
    updateState();
}

void AccessLevelPage::logIn() {
    RightsManager* rights = controller() ? controller()->rightsManager() : nullptr;
    // Without a rights manager the login counts as rejected. The password field is emptied
    // whatever the result.
    const bool accepted = rights && rights->setAccessLevel(chosenLevel(m_levelChooser), m_password->text());
    m_password->clear();
    m_loginResult->setText(accepted ? QString() : tr("Wrong password"));
}

void AccessLevelPage::logInAsService() {
    RightsManager* rights = controller() ? controller()->rightsManager() : nullptr;
    const bool accepted = rights && rights->loginAsServiceOrDeveloper(m_servicePassword->text());
    m_servicePassword->clear();
    m_loginResult->setText(accepted ? QString() : tr("Wrong password"));
}

void AccessLevelPage::leaveServiceMode() {
    if (controller() && controller()->rightsManager())
        controller()->rightsManager()->resetToLastUserAccessLevel();
}

void AccessLevelPage::changePassword() {
    RightsManager* rights = controller() ? controller()->rightsManager() : nullptr;
    const bool match = m_newPassword->text() == m_repeatPassword->text();
    // The rights manager is asked only when both new passwords match. The message then tells apart
    // mismatch, rejection (also with no rights manager) and success.
    const bool changed = rights && match &&
                         rights->changePassword(chosenLevel(m_changeLevelChooser), m_oldPassword->text(),
                                                m_newPassword->text());
    // All three fields are emptied whatever the result.
    for (QLineEdit* field : {m_oldPassword, m_newPassword, m_repeatPassword})
        field->clear();
    m_changeResult->setText(changed ? tr("Password changed")
                                    : (match ? tr("Wrong password") : tr("The new passwords do not match")));
    // A first password may now be set, which can show the start-up hint.
    if (changed)
        updateState();
}

void AccessLevelPage::updateState() {
    const RightsManager* rights = controller() ? controller()->rightsManager() : nullptr;
    // The choosers are refilled each time, so their names follow the language and the rights
    // manager's level names.
    for (QComboBox* chooser : {m_levelChooser, m_changeLevelChooser, m_startUpLevel})
        fillLevels(chooser);
    const bool attached = rights != nullptr;
    for (QGroupBox* group : {m_loginGroup, m_serviceGroup, m_changeGroup})
        group->setEnabled(attached);
    m_currentLevel->setText(
        tr("Access level: %1")
            .arg(attached ? rights->accessLevelName(controller()->currentAccessLevel()) : QString()));
    // rights is dereferenced only behind attached, here and in the next line.
    m_leaveServiceButton->setEnabled(attached && rights->serviceModeOrAbove());
    m_optionsGroup->setVisible(attached && controller()->can(RightsManager::EditAccessOptions));
    // Without a rights manager the start-up widgets keep their last values.
    if (!attached)
        return;
    // Blocked so that setting the chooser and the box from the rights manager is not written back
    // to it through their signals.
    const QSignalBlocker blockLevel(m_startUpLevel);
    const QSignalBlocker blockAsk(m_askForPassword);
    // findData gives -1 for a level not in the list, which leaves the chooser without a selection.
    m_startUpLevel->setCurrentIndex(m_startUpLevel->findData(int(rights->startUpAccessLevel())));
    m_askForPassword->setChecked(rights->optionAskForPasswordAfterStartup());
    // Passwords exist, but the panel starts at Administrator anyway, so they protect nothing at
    // start-up.
    const bool startsUnprotected =
        rights->startUpAccessLevel() == RightsManager::ADMINISTRATOR && rights->anyPasswordSet();
    m_startUpHint->setVisible(startsUnprotected);
    m_startAsOperator->setVisible(startsUnprotected);
}

void AccessLevelPage::fillLevels(QComboBox* chooser) const {
    const RightsManager* rights = controller() ? controller()->rightsManager() : nullptr;
    // The selection is kept by position, which holds because the loop adds the same levels in the
    // same order. The -1 of an empty chooser becomes 0, the first level.
    const int chosen = chooser->currentIndex();
    // Silences the index changes that clear() and addItem() emit.
    const QSignalBlocker blocker(chooser);
    chooser->clear();
    for (int level = RightsManager::OBSERVER; level <= RightsManager::ADMINISTRATOR; ++level) {
        const auto accessLevel = RightsManager::AccessLevel(level);
        // Names come from the rights manager when one is reachable, else from
        // RightsManager::toString.
        chooser->addItem(rights ? rights->accessLevelName(accessLevel) : RightsManager::toString(accessLevel),
                         level);
    }
    chooser->setCurrentIndex(qMax(chosen, 0));
}

} // namespace quorix::Panelkit
