// The German panel on a connected simulated unit: every text a page shows comes from the catalogues, and
// numbers use German formats.
#include "PanelTestRoot.h"
#include "testsupport/ScreenshotArtefacts.h"

#include "models/UnitLogModel.h"
#include "pages/UnitLogPage.h"
#include "widgets/ORVAWidget.h"

#include "testsupport/LoopbackBlock.h"
#include "testsupport/SearchPort.h"
#include "unitsim/DiscoveryResponder.h"
#include "unitsim/LogMessageModel.h"
#include "unitsim/UnitSimulator.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

using quorix::Application::RightsManager;
using quorix::Panelkit::UnitLogPage;
using quorix::Simulator::DiscoveryResponder;
using quorix::Simulator::UnitProfile;
using quorix::Simulator::UnitSimulator;
using quorix::testsupport::LoopbackBlock;

namespace {

// Every wait on the simulated unit: the connection and each language switch.
constexpr int networkTimeoutMs = 10000;
// Only the first 20 rows of each item view are compared.
constexpr int itemViewRows = 20;

// Where a text stands (widget and part) and the text.
using Texts = QMap<QString, QString>;

// Builds the key for a text from class name, object name, part and the widget's address in hex. A
// key matches across the two languages only if the same widget object still exists, because the
// address is part of it; for example, "QLabel \"title\" text @55d0a3c0".
QString place(const QWidget* widget, const QString& part) {
    return QStringLiteral("%1 \"%2\" %3 @%4")
        .arg(QLatin1String(widget->metaObject()->className()), widget->objectName(), part)
        .arg(quintptr(widget), 0, 16);
}

// Adds one entry per visible column header, if the horizontal header is shown, and one per cell of
// the first itemViewRows rows of each visible column.
void collectModel(const QAbstractItemView* view, Texts& texts) {
    const QAbstractItemModel* model = view->model();
    // A view without a model contributes nothing.
    if (!model)
        return;
    // For list views the cast yields null, so no column is skipped and no header is read.
    const auto* table = qobject_cast<const QTableView*>(view);
    const bool headerShown = table && table->horizontalHeader()->isVisible();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (table && table->isColumnHidden(column))
            continue;
        if (headerShown)
            texts.insert(place(view, QStringLiteral("header %1").arg(column)),
                         model->headerData(column, Qt::Horizontal).toString());
        for (int row = 0; row < qMin(model->rowCount(), itemViewRows); ++row)
            texts.insert(place(view, QStringLiteral("cell %1,%2").arg(row).arg(column)),
                         model->index(row, column).data().toString());
    }
}

// Every text a visible widget shows: labels, buttons, group boxes, tabs, combo box items, placeholders,
// and the headers and first rows of tables and lists.
Texts collectTexts(const QWidget* top) {
    Texts texts;
    // findChildren searches every descendant, not only direct children; hidden widgets, such as
    // those on other pages, are skipped, so only the current page counts.
    for (const QWidget* widget : top->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        // Each widget contributes through the first kind it matches; QAbstractButton covers push
        // buttons, tool buttons, check boxes and radio buttons.
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            texts.insert(place(widget, QStringLiteral("text")), label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            texts.insert(place(widget, QStringLiteral("text")), button->text());
        } else if (const auto* box = qobject_cast<const QComboBox*>(widget)) {
            for (int index = 0; index < box->count(); ++index)
                texts.insert(place(widget, QStringLiteral("item %1").arg(index)), box->itemText(index));
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int index = 0; index < tabs->count(); ++index)
                texts.insert(place(widget, QStringLiteral("tab %1").arg(index)), tabs->tabText(index));
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
            texts.insert(place(widget, QStringLiteral("placeholder")), edit->placeholderText());
        } else if (const auto* view = qobject_cast<const QAbstractItemView*>(widget);
                   view && !qobject_cast<const QHeaderView*>(widget)) {
            collectModel(view, texts);
        }
        // Kept outside the else-if chain, so a group box's title is read in any case.
        if (const auto* group = qobject_cast<const QGroupBox*>(widget))
            texts.insert(place(widget, QStringLiteral("title")), group->title());
    }
    return texts;
}

} // namespace

// One PanelTestRoot lives for the whole run in m_root, so both languages are collected from the
// same widgets and their address keys match.
class tst_GermanPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyTextIsTranslated();

private:
    // Returns false if the application refuses the language or if the page button does not show
    // the expected text within the network timeout.
    bool setLanguage(const QString& language, const QString& unitsButton);
    // Texts that read the same in both languages: numbers with their units, the unit's own names.
    bool isExempt(const QString& text) const;

    QTemporaryDir m_native;
    DiscoveryResponder m_responder;
    std::unique_ptr<UnitSimulator> m_unit;
    // Created after the unit and responder are running; it is reset in cleanupTestCase.
    std::unique_ptr<PanelTestRoot> m_root;
};

void tst_GermanPanel::initTestCase() {
    QCOMPARE(qEnvironmentVariable("QUORIX_DISCOVERY_INTERFACES"), QStringLiteral("lo"));
    QUORIX_SKIP_IF_SEARCH_PORT_BUSY();
    QVERIFY(m_native.isValid());
    QVERIFY(PanelTestRoot::prepareProcess(m_native.path()));
    UnitProfile profile = UnitProfile::forUnit(0);
    profile.address = LoopbackBlock::forThisTest().address(1);
    profile.superviseAtStart = true;
    m_unit = std::make_unique<UnitSimulator>(profile);
    QVERIFY(m_unit->profile().hasBalancing());
    QVERIFY2(m_unit->start(), qPrintable(m_unit->errorString()));
    m_responder.addProfile(&m_unit->profile(), &m_unit->failures());
    QVERIFY2(m_responder.start(), qPrintable(m_responder.errorString()));
    m_root = std::make_unique<PanelTestRoot>();
    QVERIFY(m_root->start());
    m_root->widget->resize(1280, 900);
    m_root->widget->show();
    QTRY_VERIFY_WITH_TIMEOUT(m_root->controller->currentDevice() &&
                                 m_root->controller->currentDevice()->isConnected(),
                             networkTimeoutMs);
    // Set once; every page is collected at this access level.
    m_root->rights()->setAccessLevel(RightsManager::ADMINISTRATOR);
}

void tst_GermanPanel::cleanupTestCase() {
    // Tears down the panel at the end of the run, before the simulator and responder members go.
    m_root.reset();
}

bool tst_GermanPanel::setLanguage(const QString& language, const QString& unitsButton) {
    // A language the application rejects fails at once, without waiting.
    if (!m_root->app->setTranslationLanguage(language))
        return false;
    // The change reaches the widgets as a posted event; values refresh with the next data.
    auto* button = m_root->widget->findChild<QPushButton*>(QStringLiteral("pageButton1"));
    // qWaitFor keeps processing events while it polls.
    const bool changed = QTest::qWaitFor([&] { return button->text() == unitsButton; }, networkTimeoutMs);
    // A further 1.5 s so that values refreshed with the next data are in the new language too.
    QTest::qWait(1500);
    return changed;
}

bool tst_GermanPanel::isExempt(const QString& text) const {
    // numbers, times and dates, with or without their units
    static const QRegularExpression figures(QStringLiteral(R"([\d\s\p{P}\p{S}])"));
    static const QStringList units = {
        QString(),           QStringLiteral("V"),  QStringLiteral("dB"), QStringLiteral("µm"),
        QStringLiteral("s"), QStringLiteral("min")};
    // German words equal to their English source, translated so in the catalogues.
    static const QStringList same = {
        QStringLiteral("OK"),      QStringLiteral("AE"),        QStringLiteral("Crash"),
        QStringLiteral("Auto"),    QStringLiteral("Name"),      QStringLiteral("Status"),
        QStringLiteral("Service"), QStringLiteral("Amplitude"), QStringLiteral("Administrator"),
        QStringLiteral("Export"),  QStringLiteral("Text"),      QStringLiteral("Detail")};
    // A copy is made because remove changes the string it is called on.
    if (units.contains(QString(text).remove(figures)) || same.contains(text))
        return true;
    // what the unit calls itself, its sets, limits and log lines
    const UnitProfile& unit = m_unit->profile();
    // Taken partly from the running simulator's profile, so they follow whatever unit 0's profile
    // holds.
    const QStringList names = {unit.name,
                               unit.serialNumber,
                               QStringLiteral("KA4410"),
                               QStringLiteral("Standard"),
                               QStringLiteral("Roughing M1"),
                               QStringLiteral("power"),
                               QStringLiteral("contact"),
                               QStringLiteral("spindle hot")};
    // the address with or without the unit's name
    return names.contains(text) || text.contains(unit.address.toString());
}

void tst_GermanPanel::everyTextIsTranslated() {
    // A few lines in the unit log, so that its level column has rows.
    auto* logPage = static_cast<UnitLogPage*>(m_root->widget->page(UnitLogPage::Number));
    const auto* logModel = logPage->model();
    // At most 20 attempts, each sending one warning line and waiting 500 ms, so about 10 s before
    // the check below fails.
    for (int attempt = 0; attempt < 20 && logModel->rowCount() < 2; ++attempt) {
        m_unit->logMessages().send(QStringLiteral("[WARNG] spindle hot"));
        if (QTest::qWaitFor([logModel] { return logModel->rowCount() >= 2; }, 500))
            break;
    }
    QVERIFY(logModel->rowCount() >= 2);

    // Matches a digit, a dot and a digit, as in "2.5".
    static const QRegularExpression decimalPoint(QStringLiteral(R"(\d\.\d)"));
    // Dotted groups of three or four numbers (addresses, versions such as "1.2.3") and time stamps
    // such as "12:00:05.250" are removed before the decimal-point check.
    static const QRegularExpression addressVersionOrTime(
        QStringLiteral(R"((\d+\.){2,3}\d+|\d\d:\d\d:\d\d\.\d\d\d)"));
    QStringList untranslated;
    QStringList points;
    bool decimalComma = false;
    // Each page, the unit log page with both of its views.
    struct View {
        int page;
        int logView;
    };
    // Pages 1, 2, 3, 5 and 6 once each, and the unit log page once for each of its two views.
    const View views[] = {{1, -1}, {2, -1}, {3, -1}, {UnitLogPage::Number, 0}, {UnitLogPage::Number, 1},
                          {5, -1}, {6, -1}};
    for (const View& view : views) {
        QVERIFY(m_root->widget->switchPage(view.page));
        if (view.logView >= 0)
            logPage->findChild<QTabWidget*>(QStringLiteral("logViews"))->setCurrentIndex(view.logView);
        // Names the screenshot, such as "page2" or "page4-view1" when the log page is number 4.
        const QString name = view.logView < 0
                                 ? QStringLiteral("page%1").arg(view.page)
                                 : QStringLiteral("page%1-view%2").arg(view.page).arg(view.logView);
        // English is collected first and German second on each page, so both collections see the
        // same page and the same widgets.
        QVERIFY(setLanguage(QStringLiteral("en_us"), QStringLiteral("F1 Units")));
        const Texts english = collectTexts(m_root->widget.get());
        QVERIFY(setLanguage(QStringLiteral("de_de"), QStringLiteral("F1 Einheiten")));
        const Texts german = collectTexts(m_root->widget.get());
        QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(m_root->widget.get(),
                                                               QStringLiteral("tst_germanpanel"), name));
        for (auto it = german.cbegin(); it != german.cend(); ++it) {
            const QString& text = it.value();
            // A key missing from the English collection compares against an empty string, so it is
            // reported only if its German text is empty as well, and empty texts are exempt.
            if (english.value(it.key()) == text && !isExempt(text))
                untranslated << QStringLiteral("%1: %2: \"%3\"").arg(name, it.key(), text);
            // addresses, versions and the log's time stamps aside
            if (decimalPoint.match(QString(text).remove(addressVersionOrTime)).hasMatch())
                points << QStringLiteral("%1: %2: \"%3\"").arg(name, it.key(), text);
            // Set once any German text shows a decimal comma before " V" or " %", such as "12,5
            // V".
            decimalComma =
                decimalComma || text.contains(QRegularExpression(QStringLiteral(R"(\d,\d+ (V|%))")));
        }
    }
    // one line each: a failure message is cut short
    for (const QString& line : untranslated + points)
        qWarning("%s", qPrintable(line));
    QVERIFY2(untranslated.isEmpty(),
             qPrintable(QStringLiteral("%1 texts untranslated").arg(untranslated.size())));
    QVERIFY2(points.isEmpty(),
             qPrintable(QStringLiteral("%1 numbers with a decimal point").arg(points.size())));
    // the monitoring page's voltages and limits
    QVERIFY(decimalComma);
}

QTEST_MAIN(tst_GermanPanel)
#include "tst_germanpanel.moc"
