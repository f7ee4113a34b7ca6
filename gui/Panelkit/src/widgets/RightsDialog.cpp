/*
 * Lets the user choose an access level and enter a password, then asks the controller's rights
 * manager to switch to that level. OK runs tryLevel instead of accepting directly, so a wrong
 * password keeps the dialog open with an error. The level names are filled in by retranslateUi,
 * both at construction and on every language change.
 */
#include "widgets/RightsDialog.h"

#include "core/GuiController.h"
#include "core/OverlayDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorix::Panelkit {

using Application::RightsManager;

RightsDialog::RightsDialog(GuiController* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller)
    , m_levelChooser(new QComboBox(this))
    , m_password(new QLineEdit(this))
    , m_result(new QLabel(this)) {
    setObjectName(QStringLiteral("rightsDialog"));
    // Every close deletes the dialog, so holders should keep it behind a guarded pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    m_levelChooser->setObjectName(QStringLiteral("levelChooser"));
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_password->setEchoMode(QLineEdit::Password);
    m_result->setObjectName(QStringLiteral("result"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_levelChooser);
    layout->addWidget(m_password);
    layout->addWidget(m_result);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &RightsDialog::tryLevel);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    const RightsManager* rights = m_controller ? m_controller->rightsManager() : nullptr;
    for (int level = RightsManager::OBSERVER; level <= RightsManager::ADMINISTRATOR; ++level)
        m_levelChooser->addItem(QString(), level);
    if (rights)
        m_levelChooser->setCurrentIndex(m_levelChooser->findData(int(rights->userLevel())));
    retranslateUi();
}

RightsDialog::~RightsDialog() = default;

void RightsDialog::present() {
    presentDialog(this);
    // Focus is set after presenting, so typing can start at once.
    m_password->setFocus();
}

void RightsDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void RightsDialog::tryLevel() {
    RightsManager* rights = m_controller ? m_controller->rightsManager() : nullptr;
    const auto level = RightsManager::AccessLevel(m_levelChooser->currentData().toInt());
    // Without a rights manager every attempt is refused.
    const bool accepted = rights && rights->setAccessLevel(level, m_password->text());
    // Cleared after each attempt, right or wrong.
    m_password->clear();
    if (accepted)
        accept();
    else
        m_result->setText(tr("Wrong password"));
}

void RightsDialog::retranslateUi() {
    setWindowTitle(tr("Access level"));
    m_password->setPlaceholderText(tr("Password"));
    const RightsManager* rights = m_controller ? m_controller->rightsManager() : nullptr;
    for (int index = 0; index < m_levelChooser->count(); ++index) {
        const auto level = RightsManager::AccessLevel(m_levelChooser->itemData(index).toInt());
        m_levelChooser->setItemText(index,
                                    rights ? rights->accessLevelName(level) : RightsManager::toString(level));
    }
    // Sets the error text again only when one is shown, so it follows the new language without
    // appearing unasked.
    if (!m_result->text().isEmpty())
        m_result->setText(tr("Wrong password"));
}

} // namespace quorix::Panelkit
