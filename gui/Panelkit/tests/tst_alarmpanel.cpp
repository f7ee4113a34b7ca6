// The panel's alarms against a simulated unit: the header's indicator, the alarm list with its privilege,
// and the journal beside the settings.
#include "PanelTestRoot.h"

#include "alarms/AlarmCenter.h"
#include "journal/EventJournal.h"
#include "pages/UnitLogPage.h"
#include "widgets/AlarmIndicator.h"
#include "widgets/AlarmListDialog.h"
#include "widgets/JournalView.h"

#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "testsupport/ScreenshotArtefacts.h"
#include "testsupport/SearchPort.h"

#include "unitsim/DiscoveryResponder.h"
#include "unitsim/MonitoringModel.h"
#include "unitsim/UnitSimulator.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using quorix::Application::EventJournal;
using quorix::Application::JournalEvent;
using quorix::Application::JournalQuery;
using quorix::Application::RightsManager;
using quorix::Panelkit::AlarmIndicator;
using quorix::Panelkit::AlarmListDialog;
using quorix::Panelkit::JournalView;
using quorix::Panelkit::UnitLogPage;
using quorix::Simulator::DiscoveryResponder;
using quorix::Simulator::MonitoringSignalGenerator;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;
using quorix::testsupport::ScreenshotArtefacts;

namespace {
// Upper bound in milliseconds for each wait that depends on the simulated unit reaching the panel
// over loopback: the connection, the indicator after the crash, and the indicator after each
// acknowledgement.
constexpr int networkTimeoutMs = 10000;
// Shared base name for the three screenshots this test saves; the parts "indicator",
// "list-observer" and "events" tell them apart.
const QString artefactName = QStringLiteral("tst_alarmpanel");
} // namespace

// One simulated unit and its discovery responder are set up once in initTestCase; the single test
// function then starts its own PanelTestRoot, which finds and connects to that unit.
class tst_AlarmPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void crashIsRaisedListedAcknowledgedAndJournaled();

private:
    // Handed to PanelTestRoot::prepareProcess; it stays valid only while the test object lives, so
    // it is a member and not a local of initTestCase.
    QTemporaryDir m_native;
    // Given pointers into m_unit's profile and failures in initTestCase, so it answers discovery
    // for exactly that unit.
    DiscoveryResponder m_responder;
    std::unique_ptr<UnitSimulator> m_unit;
};

void tst_AlarmPanel::initTestCase() {
    // The whole test assumes discovery runs only on the loopback interface; this is checked before
    // any socket is opened.
    QCOMPARE(qEnvironmentVariable("QUORIX_DISCOVERY_INTERFACES"), QStringLiteral("lo"));
    QUORIX_SKIP_IF_SEARCH_PORT_BUSY();
    quorix::testsupport::configureQuietLogging(log4cxx::Level::getInfo());
    QVERIFY(m_native.isValid());
    QVERIFY(PanelTestRoot::prepareProcess(m_native.path()));
    UnitProfile profile = UnitProfile::forUnit(0);
    // The unit takes address 1 of the loopback block that belongs to this test.
    profile.address = LoopbackBlock::forThisTest().address(1);
    profile.logIntervalMs = 0;
    profile.superviseAtStart = true;
    // With automatic events off, only the crash triggered in the test function raises alarms, so
    // the "No alarms" checks before it hold.
    profile.monitoringAutomaticEvents = false;
    // Module 2's contact limit lies below its resting signal.
    profile.monitoringModules = 1;
    m_unit = std::make_unique<UnitSimulator>(profile);
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
    // Registered only after the unit has started, so discovery never reports a unit that failed to
    // start.
    m_responder.addProfile(&m_unit->profile(), &m_unit->failures());
    QVERIFY2(m_responder.start(), qPrintable(m_responder.errorString()));
}

void tst_AlarmPanel::crashIsRaisedListedAcknowledgedAndJournaled() {
    PanelTestRoot root;
    QVERIFY(root.start());
    root.widget->show();
    auto* indicator = root.widget->findChild<AlarmIndicator*>(QStringLiteral("alarmIndicator"));
    QVERIFY(indicator);
    // The indicator reads "No alarms" even before any unit is connected.
    QCOMPARE(indicator->text(), QStringLiteral("No alarms"));
    // The journal is already open before the unit connects, so the connection event is recorded;
    // the kind filter near the end expects a "connected" row.
    QVERIFY(root.controller->journal()->isOpen());
    QTRY_VERIFY_WITH_TIMEOUT(root.controller->currentDevice() &&
                                 root.controller->currentDevice()->isConnected(),
                             networkTimeoutMs);
    // the active set is known before the burst
    QTest::qWait(500);
    // A second check after the wait, so "No alarms" reflects the unit's known alarm set and not a
    // list that has not been loaded yet.
    QCOMPARE(indicator->text(), QStringLiteral("No alarms"));

    // Triggers a crash on module 0; triggerEvent returns false if the simulator rejects it.
    QVERIFY(m_unit->monitoring().triggerEvent(MonitoringSignalGenerator::Event::Crash, 0));
    // The crash limit and the collision limit behind it.
    QTRY_COMPARE_WITH_TIMEOUT(indicator->text(), QStringLiteral("Alarms: 2"), networkTimeoutMs);
    // Colour and blinking follow the unacknowledged alarms; both are reset only after everything
    // is acknowledged.
    QCOMPARE(indicator->stateColour(), AlarmIndicator::AlarmColour);
    QVERIFY(indicator->isBlinking());
    ScreenshotArtefacts::save(root.widget.get(), artefactName, QStringLiteral("indicator"));

    // An observer may open the list but not acknowledge, which the checks after the table contents
    // confirm.
    root.rights()->setAccessLevel(RightsManager::OBSERVER);
    QTest::mouseClick(indicator, Qt::LeftButton);
    // Takes the first AlarmListDialog under the panel, which the click on the indicator has
    // created or shown.
    auto* list = root.widget->findChild<AlarmListDialog*>();
    QVERIFY(list);
    QTRY_VERIFY(list->isVisible());
    auto* table = list->findChild<QTableWidget*>(QStringLiteral("alarmTable"));
    auto* acknowledge = list->findChild<QPushButton*>(QStringLiteral("acknowledgeButton"));
    auto* acknowledgeAll = list->findChild<QPushButton*>(QStringLiteral("acknowledgeAllButton"));
    QVERIFY(table && acknowledge && acknowledgeAll);
    // One row per alarm counted by the indicator.
    QCOMPARE(table->rowCount(), 2);
    QStringList texts;
    for (int row = 0; row < table->rowCount(); ++row) {
        // Each row's unit column must equal the identifier string of the connected device.
        QCOMPARE(table->item(row, AlarmListDialog::Unit)->text(),
                 root.controller->currentDevice()->deviceInfo()->getIdentifierString());
        QVERIFY2(table->item(row, AlarmListDialog::Value)->text().endsWith(QStringLiteral(" %")),
                 qPrintable(table->item(row, AlarmListDialog::Value)->text()));
        // Both alarms are already cleared when the list opens, but they stay listed because nobody
        // has acknowledged them.
        QCOMPARE(table->item(row, AlarmListDialog::State)->text(), QStringLiteral("cleared, unacknowledged"));
        texts.append(table->item(row, AlarmListDialog::Text)->text());
    }
    // Sorted because the test does not depend on the order of the rows.
    texts.sort();
    QCOMPARE(texts, QStringList({"Crash limit exceeded", "Limit exceeded (collision)"}));
    table->selectRow(0);
    QVERIFY(!acknowledge->isEnabled());
    QVERIFY(!acknowledgeAll->isEnabled());
    // The programmatic path refuses too, not only the disabled buttons.
    QVERIFY(!list->acknowledgeSelected());
    ScreenshotArtefacts::save(list, artefactName, QStringLiteral("list-observer"));

    root.rights()->setAccessLevel(RightsManager::OPERATOR);
    // The buttons follow the new access level, so this waits for them to become enabled.
    QTRY_VERIFY(acknowledge->isEnabled() && acknowledgeAll->isEnabled());
    // A cleared alarm goes from the list once acknowledged.
    QTest::mouseClick(acknowledge, Qt::LeftButton);
    // The table loses the row at once, while the indicator count arrives later and is awaited with
    // the network timeout.
    QCOMPARE(table->rowCount(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(indicator->text(), QStringLiteral("Alarms: 1"), networkTimeoutMs);
    QTest::mouseClick(acknowledgeAll, Qt::LeftButton);
    QCOMPARE(table->rowCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(indicator->text(), QStringLiteral("No alarms"), networkTimeoutMs);
    QVERIFY(!indicator->isBlinking());
    // With an empty table, "acknowledge all" is disabled again.
    QVERIFY(!acknowledgeAll->isEnabled());

    EventJournal* journal = root.controller->journal();
    // Flushed first, so buffered events are in the journal before it is queried.
    journal->flush();
    std::vector<JournalEvent> events;
    JournalQuery alarms;
    // Warning severity and above, at most 100 events, which covers raised and cleared events of
    // both alarms.
    alarms.minimumSeverity = JournalEvent::Severity::Warning;
    alarms.limit = 100;
    QVERIFY2(journal->query(alarms, events), qPrintable(journal->errorString()));
    int raised = 0;
    int cleared = 0;
    for (const JournalEvent& event : events) {
        // Each comparison adds 1 when true and 0 when false.
        raised += event.kind == JournalEvent::Kind::AlarmRaised;
        cleared += event.kind == JournalEvent::Kind::AlarmCleared;
    }
    // One raised and one cleared event for each of the two alarms.
    QCOMPARE(raised, 2);
    QCOMPARE(cleared, 2);
    JournalQuery acknowledged;
    acknowledged.kind = JournalEvent::Kind::AlarmAcknowledged;
    QVERIFY(journal->query(acknowledged, events));
    QCOMPARE(events.size(), size_t(2));
    // The detail of an acknowledgement holds the access level that acknowledged it.
    QCOMPARE(events.front().detail, QStringLiteral("OPERATOR"));
    // The journal file lies in the same directory as the settings; "settings/x" is used only for
    // its directory.
    QCOMPARE(QFileInfo(journal->fileName()).absolutePath(),
             QFileInfo(root.filePath(QStringLiteral("settings/x"))).absolutePath());

    // The unit log page's second view: the journal of the current unit, filtered by kind.
    list->close();
    QVERIFY(root.widget->switchPage(UnitLogPage::Number));
    // The cast relies on the page at UnitLogPage::Number being a UnitLogPage.
    auto* page = static_cast<UnitLogPage*>(root.widget->page(UnitLogPage::Number));
    // Index 1 selects the journal view.
    page->findChild<QTabWidget*>(QStringLiteral("logViews"))->setCurrentIndex(1);
    JournalView* view = page->journalView();
    QTRY_VERIFY(view->isVisible());
    auto* rows = view->findChild<QTableWidget*>(QStringLiteral("journalTable"));
    QStringList shown;
    // Walks from the last row up; the expected raised, cleared, acknowledged order means the table
    // shows newer events above older ones.
    for (int row = rows->rowCount() - 1; row >= 0; --row) {
        if (rows->item(row, JournalView::Text)->text() == QLatin1String("Crash limit exceeded"))
            shown.append(rows->item(row, JournalView::Kind)->text());
    }
    QCOMPARE(shown, QStringList({"Alarm raised", "Alarm cleared", "Alarm acknowledged"}));
    view->findChild<QComboBox*>(QStringLiteral("journalKind"))
        ->setCurrentIndex(int(JournalEvent::Kind::Connection) + 1);
    QVERIFY(rows->rowCount() >= 2);
    // After filtering, the top row is the unit's connection.
    QCOMPARE(rows->item(0, JournalView::Text)->text(), QStringLiteral("connected"));
    ScreenshotArtefacts::save(root.widget.get(), artefactName, QStringLiteral("events"));

    auto* exportButton = view->findChild<QPushButton*>(QStringLiteral("journalExport"));
    const QString csv = root.filePath(QStringLiteral("events.csv"));
    // At OPERATOR level, export is refused both through the button and through exportTo.
    QVERIFY(!exportButton->isEnabled());
    QVERIFY(!view->exportTo(csv));
    root.rights()->setAccessLevel(RightsManager::EXPERT);
    // The button follows the access level asynchronously, so this waits for it.
    QTRY_VERIFY(exportButton->isEnabled());
    QVERIFY2(view->exportTo(csv), qPrintable(journal->errorString()));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.first(), QByteArray("time,unit,kind,severity,text,detail,value"));
    // The line count minus the header and the empty element left after the final newline equals
    // the filtered table's rows, so the export holds exactly what is shown.
    QCOMPARE(lines.size() - 2, rows->rowCount());
    // The first data row is a connection event of severity info with text "connected", in the
    // columns named by the header.
    QVERIFY2(lines.at(1).contains(",connection,info,connected,"), lines.at(1).constData());
}

QTEST_MAIN(tst_AlarmPanel)
#include "tst_alarmpanel.moc"
