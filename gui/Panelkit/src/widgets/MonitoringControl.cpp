/*
 * Lets the operator switch a monitoring module's active set and start or stop its supervision, and
 * follows each command until the unit answers, refuses, or the answer timer runs out. At most one
 * command is pending at a time, held in m_pending; begin records it, disables the controls and
 * starts the timer, and finish clears it, stops the timer, reports the outcome in the message bar
 * and re-enables the controls. The unit's answers come in through module and application signals
 * and are matched against m_pending and m_pendingSet. setModule rebuilds these connections under
 * one parent object, so dropping that object cuts every link to the previous module at once.
 */
#include "widgets/MonitoringControl.h"

#include "widgets/MessageBar.h"
#include "widgets/SetNumberSpinBox.h"

#include "datamonitoring/DataMonitoringApplication.h"
#include "datamonitoring/DataMonitoringModule.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>

namespace quorix::Panelkit {

using Application::DataMonitoringApplication;
using Application::DataMonitoringModule;
using common_messages::monitoring::CMonitoringStatus;

MonitoringControl::MonitoringControl(QWidget* parent)
    : QGroupBox(parent)
    , m_setSpin(new SetNumberSpinBox(this))
    , m_switchButton(new QPushButton(this))
    , m_supervisionButton(new QPushButton(this))
    , m_bar(new MessageBar(this)) {
    setObjectName(QStringLiteral("monitoringControl"));
    m_setSpin->setObjectName(QStringLiteral("monitoringSetSpin"));
    m_switchButton->setObjectName(QStringLiteral("switchMonitoringSetButton"));
    m_supervisionButton->setObjectName(QStringLiteral("supervisionButton"));
    m_bar->setObjectName(QStringLiteral("monitoringMessageBar"));
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_setSpin, 0, 0);
    layout->addWidget(m_switchButton, 0, 1);
    layout->addWidget(m_supervisionButton, 1, 0, 1, 2);
    layout->addWidget(m_bar, 2, 0, 1, 2);
    m_answerTimer.setSingleShot(true);
    m_answerTimer.setInterval(AnswerTimeoutMs);
    // finish clears m_pending, so an answer that arrives after the timeout finds nothing pending
    // and is ignored.
    connect(&m_answerTimer, &QTimer::timeout, this, [this] { finish(false, tr("No answer from the unit")); });
    connect(m_switchButton, &QPushButton::clicked, this, &MonitoringControl::switchSet);
    connect(m_supervisionButton, &QPushButton::clicked, this, &MonitoringControl::toggleSupervision);
    retranslateUi();
}

MonitoringControl::~MonitoringControl() = default;

void MonitoringControl::setModule(DataMonitoringModule* module, const QString& unitName) {
    // For the same module only the controls are refreshed; a pending command and its connections
    // stay in place.
    if (module == m_module) {
        updateControls();
        return;
    }
    // Resetting m_moduleLinks drops every connection to the old module before new ones are made,
    // and any pending command is given up, because its answer would come from the old module.
    m_moduleLinks.reset();
    m_answerTimer.stop();
    m_pending = Pending::None;
    m_bar->clearMessage();
    m_module = module;
    m_unitName = unitName;
    if (m_module) {
        m_moduleLinks = std::make_unique<QObject>();
        QObject* links = m_moduleLinks.get();
        DataMonitoringApplication* application = m_module->monitoringApplication();
        // activeSetChanged does not say which set was chosen; setAnswered compares the cached set
        // with the requested one.
        connect(m_module, &DataMonitoringModule::activeSetChanged, links, [this] { setAnswered(); });
        connect(application, &DataMonitoringApplication::activeSetSwitchRefused, links, [this] {
            if (m_pending == Pending::SetSwitch)
                finish(false, tr("The unit refused the switch to set %1").arg(m_pendingSet));
        });
        connect(application, &DataMonitoringApplication::statusReceived, links,
                [this](const CMonitoringStatus& status) {
                    const communication::MessageHeader* header = status.headerData();
                    // A status without a header counts as an answer that was not refused.
                    statusAnswered(header && header->isErrorResponse());
                });
        connect(application, &DataMonitoringApplication::statusChanged, links, [this] { updateControls(); });
        connect(m_module, &DataMonitoringModule::storedSetsChanged, links,
                [this] { m_setSpin->setNumbers(m_module->storedSets()); });
    }
    // Without a module the spin box gets an empty list of numbers.
    m_setSpin->setNumbers(m_module ? m_module->storedSets() : QList<int>());
    updateControls();
}

void MonitoringControl::setAllowed(bool allowed) {
    m_allowed = allowed;
    updateControls();
}

void MonitoringControl::updateControls() {
    // Every control is disabled while a command is pending, so a second command cannot start
    // before the first one has finished.
    const bool usable = m_allowed && m_module && m_pending == Pending::None;
    m_setSpin->setEnabled(usable);
    m_switchButton->setEnabled(usable);
    m_supervisionButton->setEnabled(usable);
    const bool started = m_module && m_module->isSupervisionStarted();
    m_supervisionButton->setText(started ? tr("Stop supervision") : tr("Start supervision"));
}

void MonitoringControl::switchSet() {
    if (!m_module || !m_allowed)
        return;
    const int wanted = m_setSpin->value();
    // The module number shown to the operator is 2 for MODULE2 and 1 for every other id.
    const int module = m_module->moduleId() == Application::Enums::MODULE2 ? 2 : 1;
    QMessageBox confirm(
        QMessageBox::Question, tr("Switch set"),
        tr("Switch the monitoring of %1, module %2, to set %3?").arg(m_unitName).arg(module).arg(wanted),
        QMessageBox::Yes | QMessageBox::No, this);
    confirm.setTextFormat(Qt::PlainText);
    confirm.setDefaultButton(QMessageBox::No);
    // exec runs a nested event loop; the module can go away while the question is open, and the
    // QPointer then reads null, hence the second check.
    if (confirm.exec() != QMessageBox::Yes || !m_module)
        return;
    // Stored before the send, so the refusal message and setAnswered can compare against the
    // requested number; begin runs only once the send has gone out.
    m_pendingSet = wanted;
    if (!m_module->switchActiveSet(quint8(wanted))) {
        finish(false, tr("Switch to set %1 not sent: the unit is not connected").arg(wanted));
        return;
    }
    begin(Pending::SetSwitch, tr("Switching to set %1 ...").arg(wanted));
}

void MonitoringControl::toggleSupervision() {
    if (!m_module || !m_allowed)
        return;
    const bool start = !m_module->isSupervisionStarted();
    // Starts from the cached status so that only this module's started flag changes and every
    // other field is sent back as last known.
    CMonitoringStatus status = m_module->monitoringApplication()->getCachedStatus();
    status.setStarted(m_module->moduleId(), start);
    if (!m_module->monitoringApplication()->sendStatus(status)) {
        finish(false, start ? tr("Start of supervision not sent: the unit is not connected")
                            : tr("Stop of supervision not sent: the unit is not connected"));
        return;
    }
    begin(start ? Pending::Start : Pending::Stop,
          start ? tr("Starting supervision ...") : tr("Stopping supervision ..."));
}

void MonitoringControl::begin(Pending pending, const QString& text) {
    m_pending = pending;
    m_bar->showMessage(MessageBar::Kind::Progress, text);
    m_answerTimer.start();
    updateControls();
}

void MonitoringControl::finish(bool succeeded, const QString& text) {
    m_answerTimer.stop();
    m_pending = Pending::None;
    m_bar->showMessage(succeeded ? MessageBar::Kind::Success : MessageBar::Kind::Failure, text);
    updateControls();
}

// Example: a switch to set 3 is pending and the unit reports set 2 in use; nothing finishes, and
// the command keeps waiting for set 3 or for the timeout.
void MonitoringControl::setAnswered() {
    if (m_pending == Pending::SetSwitch && m_module &&
        m_module->getCachedActiveSet().getSetNumber() == m_pendingSet)
        finish(true, tr("Set %1 is in use").arg(m_pendingSet));
}

// A status that is an error response ends the command as refused; a status whose started flag does
// not yet match the request leaves it pending until a later status or the timeout.
void MonitoringControl::statusAnswered(bool refused) {
    if (m_pending != Pending::Start && m_pending != Pending::Stop)
        return;
    const bool start = m_pending == Pending::Start;
    if (refused)
        finish(false, start ? tr("The unit refused to start supervision")
                            : tr("The unit refused to stop supervision"));
    else if (m_module && m_module->isSupervisionStarted() == start)
        finish(true, start ? tr("Supervision started") : tr("Supervision stopped"));
}

// updateControls also sets the supervision button's text, which depends on whether supervision is
// started.
void MonitoringControl::retranslateUi() {
    setTitle(tr("Supervision control"));
    m_switchButton->setText(tr("Switch set"));
    updateControls();
}

} // namespace quorix::Panelkit
