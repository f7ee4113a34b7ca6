/*
 * Shows a read-only summary of the current manual-balancing settings and their calibration, with a
 * spin box and buttons that emit switchRequested with the chosen settings id and editRequested.
 * setValues caches the settings, results and both list tables, and redraws only when one of them
 * differs; clearValues shows the no-value text instead. Both buttons start disabled until
 * setSwitchEnabled and setEditEnabled enable them. retranslateUi redraws the summary, so texts
 * follow a language change.
 */
#include "widgets/ManualBalancingSettingsPanel.h"

#include "pages/UnitPageStack.h"

#include "manualbalancing/settings/CSettings.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>

namespace quorix::Panelkit {

using namespace manual_balancing;

ManualBalancingSettingsPanel::ManualBalancingSettingsPanel(QWidget* parent)
    : QGroupBox(parent)
    , m_summary(new QLabel(this))
    , m_calibration(new QLabel(this))
    , m_idSpin(new QSpinBox(this))
    , m_switchButton(new QPushButton(this))
    , m_editButton(new QPushButton(this)) {
    m_summary->setObjectName(QStringLiteral("mbSettingsSummary"));
    m_summary->setWordWrap(true);
    m_calibration->setObjectName(QStringLiteral("mbCalibration"));
    m_calibration->setWordWrap(true);
    m_idSpin->setObjectName(QStringLiteral("mbSettingsId"));
    // The spin box is limited to the range of a SettingsId, so switchRequested only carries ids in
    // that range.
    m_idSpin->setRange(SettingsId::MIN_ID, SettingsId::MAX_ID);
    m_switchButton->setObjectName(QStringLiteral("mbSwitchSettings"));
    m_editButton->setObjectName(QStringLiteral("mbEditSettings"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(m_summary, 0, 0, 1, 3);
    layout->addWidget(m_calibration, 1, 0, 1, 3);
    layout->addWidget(m_idSpin, 2, 0);
    layout->addWidget(m_switchButton, 2, 1);
    layout->addWidget(m_editButton, 2, 2);

    // The id is read from the spin box when the button is clicked, not when the values were set.
    connect(m_switchButton, &QPushButton::clicked, this,
            [this] { Q_EMIT switchRequested(m_idSpin->value()); });
    connect(m_editButton, &QPushButton::clicked, this, &ManualBalancingSettingsPanel::editRequested);
    setSwitchEnabled(false);
    setEditEnabled(false);
    retranslateUi();
}

void ManualBalancingSettingsPanel::setValues(const Settings& settings, const CycleResults& results,
                                             const storage::StorageListMetaData& screwLists,
                                             const storage::StorageListMetaData& deltaLists) {
    // Identical values return early, so repeated updates neither redraw the labels nor touch the
    // spin box.
    if (m_hasValues && settings == m_settings && results == m_results && screwLists == m_screwLists &&
        deltaLists == m_deltaLists)
        return;
    // The spin box moves only when the settings id changes. For example, with current id 3 and the
    // user having dialled 5, an update that keeps id 3 but has new results leaves the spin box at
    // 5.
    const bool idChanged = !m_hasValues || settings.getId()->getId() != m_settings.getId()->getId();
    m_hasValues = true;
    m_settings = settings;
    m_results = results;
    m_screwLists = screwLists;
    m_deltaLists = deltaLists;
    if (idChanged)
        m_idSpin->setValue(settings.getId()->getId());
    showValues();
}

void ManualBalancingSettingsPanel::clearValues() {
    m_hasValues = false;
    showValues();
}

void ManualBalancingSettingsPanel::setSwitchEnabled(bool enabled) {
    m_idSpin->setEnabled(enabled);
    m_switchButton->setEnabled(enabled);
}

void ManualBalancingSettingsPanel::setEditEnabled(bool enabled) {
    m_editButton->setEnabled(enabled);
}

QString ManualBalancingSettingsPanel::summary() const {
    return m_summary->text();
}

QString ManualBalancingSettingsPanel::calibration() const {
    return m_calibration->text();
}

// This is a linear search by id that falls back to the number itself, so id 12 with no matching
// entry shows "12".
QString ManualBalancingSettingsPanel::listName(const storage::StorageListMetaData& metaData, int id) {
    for (const storage::StorageListMetaDataEntry& entry : metaData.getEntries()) {
        if (entry.getId()->getId() == id)
            return QString::fromStdString(entry.getName());
    }
    return QString::number(id);
}

void ManualBalancingSettingsPanel::showValues() {
    if (!m_hasValues) {
        m_summary->setText(UnitPageStack::noValueText());
        m_calibration->setText(UnitPageStack::noValueText());
        return;
    }
    QStringList lines;
    lines << tr("Settings %1 \"%2\" - %3")
                 .arg(m_settings.getId()->getId())
                 .arg(QString::fromStdString(m_settings.getName()),
                      m_settings.isTwoPlane() ? tr("two-plane balancing") : tr("single-plane balancing"));
    // The second slot stays null without a second plane, and planeCount keeps the loop from
    // dereferencing it.
    const PlaneSettings* planes[] = {m_settings.getPlane1(),
                                     m_settings.hasPlane2() ? m_settings.getPlane2() : nullptr};
    // Two planes are listed only when the settings are two-plane and a second plane exists;
    // otherwise only plane 1 is shown.
    const int planeCount = m_settings.isTwoPlane() && planes[1] ? 2 : 1;
    for (int plane = 0; plane < planeCount; ++plane) {
        const PlaneSettings& settings = *planes[plane];
        // The stored target is scaled by 0.01 and shown with two decimals in the locale's format,
        // so 250 reads "2.50".
        const QString target = QLocale().toString(settings.getTargetUnbalance() * 0.01, 'f', 2);
        // Screw compensation takes precedence over weight compensation, and a plane with neither
        // gets no line.
        if (const ScrewCompensationSettings* screws = settings.getScrewCompensationSettings())
            lines << tr("Plane %1: screws in %2 holes, target %3 µm, screw list \"%4\"")
                         .arg(plane + 1)
                         .arg(screws->getNumberOfHoles())
                         .arg(target, listName(m_screwLists, screws->getScrewListId()));
        else if (const WeightCompensationSettings* weights = settings.getWeightCompensationSettings())
            lines << tr("Plane %1: two weights, target %2 µm, test weight list \"%3\"")
                         .arg(plane + 1)
                         .arg(target, listName(m_deltaLists, weights->getTestUnbalanceDeltaListId()));
    }
    m_summary->setText(lines.join(QLatin1Char('\n')));

    // A separate CSettings is built only to read the calibration date, time and speed out of the
    // cached cycle results.
    CSettings calibrated;
    calibrated.setCycleResults(&m_results);
    m_calibration->setText(calibrated.isCalibrationDateAvailable()
                               ? tr("Calibrated on %1 at %2, %3 rpm")
                                     .arg(calibrated.getCalibrationDate(), calibrated.getCalibrationTime(),
                                          calibrated.getCalibratedRotationSpeed())
                               : tr("Not calibrated"));
}

void ManualBalancingSettingsPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QGroupBox::changeEvent(event);
}

void ManualBalancingSettingsPanel::retranslateUi() {
    setTitle(tr("Settings"));
    m_switchButton->setText(tr("Switch"));
    m_editButton->setText(tr("Edit…"));
    // The summary texts come from tr, so they are rebuilt after a language change.
    showValues();
}

} // namespace quorix::Panelkit
