/*
 * Edits manual-balancing settings through a CSettings object shown in a ReflectableForm, then
 * writes the edits over a copy of the original Settings. CSettings receives the list id tables,
 * the settings and the cycle results before the form is built on it. The form's validity drives
 * the OK button. On OK, acceptEntries applies the form, fills a copy of m_original, emits
 * settingsAccepted and closes the dialog.
 */
#include "widgets/ManualBalancingSettingsDialog.h"

#include "widgets/ReflectableForm.h"

#include "manualbalancing/settings/CSettings.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quorix::Panelkit {

using namespace manual_balancing;

namespace {

// Each meta data entry becomes a pair of its integer id and its name, kept in the meta data's
// order.
ListIdTable::Entries entriesOf(const storage::StorageListMetaData& metaData) {
    ListIdTable::Entries entries;
    for (const storage::StorageListMetaDataEntry& entry : metaData.getEntries())
        entries.append(qMakePair(int(entry.getId()->getId()), QString::fromStdString(entry.getName())));
    return entries;
}

} // namespace

ManualBalancingSettingsDialog::ManualBalancingSettingsDialog(const Settings& settings,
                                                             const CycleResults& results,
                                                             const storage::StorageListMetaData& screwLists,
                                                             const storage::StorageListMetaData& deltaLists,
                                                             QWidget* parent)
    : QDialog(parent)
    , m_original(settings)
    , m_settings(std::make_unique<CSettings>()) {
    setObjectName(QStringLiteral("mbSettingsDialog"));
    // The dialog deletes itself when closed, so a caller must not keep its pointer after accept or
    // reject.
    setAttribute(Qt::WA_DeleteOnClose);
    m_settings->setScrewListIdsArray(entriesOf(screwLists));
    m_settings->setTestUnbalanceDeltaListIdsArray(entriesOf(deltaLists));
    // CSettings receives the address of the caller's settings and results, not of m_original.
    m_settings->setImpl(&settings);
    m_settings->setCycleResults(&results);

    m_form = new ReflectableForm(m_settings.get());
    m_form->setObjectName(QStringLiteral("mbSettingsForm"));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_okButton = buttons->button(QDialogButtonBox::Ok);
    m_okButton->setObjectName(QStringLiteral("mbSettingsOk"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    resize(480, 560);

    connect(buttons, &QDialogButtonBox::accepted, this, &ManualBalancingSettingsDialog::acceptEntries);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_form, &ReflectableForm::validityChanged, m_okButton, &QPushButton::setEnabled);
    // The OK button starts from the form's current validity, since the connection above only
    // follows later changes.
    m_okButton->setEnabled(m_form->isValid());
    retranslateUi();
}

ManualBalancingSettingsDialog::~ManualBalancingSettingsDialog() = default;

void ManualBalancingSettingsDialog::acceptEntries() {
    // When the form's entries cannot be applied, the dialog stays open and nothing is emitted.
    if (!m_form->apply())
        return;
    // The edits are filled into a copy of m_original, so fields the form does not cover keep their
    // original values.
    Settings edited = m_original;
    m_settings->fillImpl(edited);
    Q_EMIT settingsAccepted(edited);
    accept();
}

void ManualBalancingSettingsDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void ManualBalancingSettingsDialog::retranslateUi() {
    setWindowTitle(tr("Manual-balancing settings"));
}

} // namespace quorix::Panelkit
