// The panel's main widget on a real root without units: pages by level, the drop to page 1, function keys,
// saved view state, the rights dialog and the settings banner.
#include "PanelTestRoot.h"
#include "testsupport/ScreenshotArtefacts.h"

#include "core/OverlayDialogs.h"
#include "models/UnitLogModel.h"
#include "pages/PanelPage.h"
#include "widgets/RightsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using quorix::Application::RightsManager;
using quorix::Panelkit::ORVAWidget;
using quorix::Panelkit::RightsDialog;

class tst_ORVAWidget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void switchPageByLevel_data();
    void switchPageByLevel();
    void levelChangeDropsToPageOne();
    void functionKeys();
    void footerAndDetach();
    void saveActualPageWritesViewState();
    void rightsDialog_data();
    void rightsDialog();
    void bannerForUnreadableSettings();
    void germanTexts();
    void emptyUnitList();

private:
    QPushButton* pageButton(int page) const {
        return m_root->widget->findChild<QPushButton*>(QStringLiteral("pageButton%1").arg(page));
    }

    QTemporaryDir m_native;
    std::unique_ptr<PanelTestRoot> m_root;
};

void tst_ORVAWidget::initTestCase() {
    QVERIFY(m_native.isValid());
    QVERIFY(PanelTestRoot::prepareProcess(m_native.path()));
}

void tst_ORVAWidget::init() {
    m_root = std::make_unique<PanelTestRoot>();
}

void tst_ORVAWidget::cleanup() {
    quorix::Panelkit::useQX5WOverlayDialogs(false);
    m_root.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_ORVAWidget::switchPageByLevel_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("shown");
    QTest::newRow("observer units") << int(RightsManager::OBSERVER) << 1 << true;
    QTest::newRow("observer balancing") << int(RightsManager::OBSERVER) << 2 << true;
    QTest::newRow("observer unit log") << int(RightsManager::OBSERVER) << 4 << false;
    QTest::newRow("observer access level") << int(RightsManager::OBSERVER) << 5 << true;
    QTest::newRow("operator unit log") << int(RightsManager::OPERATOR) << 4 << true;
    QTest::newRow("administrator page 0") << int(RightsManager::ADMINISTRATOR) << 0 << false;
    QTest::newRow("observer manual balancing") << int(RightsManager::OBSERVER) << 6 << true;
    QTest::newRow("administrator page 7") << int(RightsManager::ADMINISTRATOR) << 7 << false;
}

void tst_ORVAWidget::switchPageByLevel() {
    QFETCH(int, level);
    QFETCH(int, page);
    QFETCH(bool, shown);
    QVERIFY(m_root->start());
    m_root->rights()->setAccessLevel(RightsManager::AccessLevel(level));
    QCOMPARE(m_root->widget->currentPage(), 1);
    QCOMPARE(m_root->widget->switchPage(page), shown);
    QCOMPARE(m_root->widget->currentPage(), shown ? page : 1);
    QCOMPARE(pageButton(4)->isEnabled(), level >= RightsManager::OPERATOR);
}

void tst_ORVAWidget::levelChangeDropsToPageOne() {
    QVERIFY(m_root->start());
    ORVAWidget& widget = *m_root->widget;
    QVERIFY(widget.switchPage(4));
    m_root->rights()->setAccessLevel(RightsManager::EXPERT);
    QCOMPARE(widget.currentPage(), 4);
    m_root->rights()->setAccessLevel(RightsManager::OBSERVER);
    QCOMPARE(widget.currentPage(), 1);
    quorix::testsupport::ScreenshotArtefacts::save(&widget, QStringLiteral("tst_orvawidget"),
                                                   QStringLiteral("observer"));

    // A page the new level still allows stays.
    QVERIFY(widget.switchPage(3));
    m_root->rights()->setAccessLevel(RightsManager::OPERATOR);
    QCOMPARE(widget.currentPage(), 3);

    // loadPage shows without a check; a page that does not exist gives page 1.
    m_root->rights()->setAccessLevel(RightsManager::OBSERVER);
    widget.loadPage(4);
    QCOMPARE(widget.currentPage(), 4);
    widget.loadPage(9);
    QCOMPARE(widget.currentPage(), 1);
}

void tst_ORVAWidget::functionKeys() {
    QVERIFY(m_root->start());
    ORVAWidget& widget = *m_root->widget;
    widget.pressFunctionKey(Qt::Key_F4, false);
    QCOMPARE(widget.currentPage(), 4);
    QVERIFY(pageButton(4)->isDown());
    widget.releaseFunctionKey(Qt::Key_F4, false);
    QVERIFY(!pageButton(4)->isDown());

    widget.pressFunctionKey(Qt::Key_F2, true);
    QCOMPARE(widget.currentPage(), 4);
    widget.pressFunctionKey(Qt::Key_F5, false);
    QCOMPARE(widget.currentPage(), 5);
    widget.releaseFunctionKey(Qt::Key_F5, false);
    // F6 searches rather than showing page 6.
    widget.pressFunctionKey(Qt::Key_F6, false);
    QCOMPARE(widget.currentPage(), 5);
    QVERIFY(!pageButton(6)->isDown());
    widget.releaseFunctionKey(Qt::Key_F6, false);

    m_root->rights()->setAccessLevel(RightsManager::OBSERVER);
    widget.pressFunctionKey(Qt::Key_F4, false);
    QCOMPARE(widget.currentPage(), 5);
    // No unit: the unit keys change nothing.
    widget.pressFunctionKey(Qt::Key_F8, false);
    widget.pressFunctionKey(Qt::Key_F7, false);
    QVERIFY(!m_root->controller->currentDevice());
}

void tst_ORVAWidget::footerAndDetach() {
    QVERIFY(m_root->start());
    ORVAWidget& widget = *m_root->widget;
    QCOMPARE(pageButton(1)->text(), QStringLiteral("F1 Units"));
    QCOMPARE(pageButton(4)->text(), QStringLiteral("F4 Unit log"));
    QCOMPARE(pageButton(5)->text(), QStringLiteral("F5 Access level"));
    // Page 6 has a button without a function key.
    QCOMPARE(pageButton(6)->text(), QStringLiteral("Manual balancing"));
    QVERIFY(!widget.findChild<QPushButton*>(QStringLiteral("pageButton7")));
    QTest::mouseClick(pageButton(4), Qt::LeftButton);
    QCOMPARE(widget.currentPage(), 4);
    QVERIFY(pageButton(4)->isChecked());

    m_root->controller->requestPage(2);
    QCOMPARE(widget.currentPage(), 2);

    widget.setGuiController(nullptr);
    for (int page = 1; page <= 6; ++page)
        QCOMPARE(widget.page(page)->controller(), nullptr);
    QVERIFY(!widget.switchPage(1));
    widget.setGuiController(m_root->controller.get());
    QCOMPARE(widget.page(3)->controller(), m_root->controller.get());
}

void tst_ORVAWidget::saveActualPageWritesViewState() {
    QVERIFY(m_root->start());
    ORVAWidget& widget = *m_root->widget;
    const QString group = QStringLiteral("Page4/View1");
    const QString key = QStringLiteral("MinimumLevel");
    auto* filter = widget.page(4)->findChild<QComboBox*>(QStringLiteral("levelFilter"));
    QVERIFY(filter);
    filter->setCurrentIndex(filter->findText(QStringLiteral("WARN")));

    widget.saveActualPage(false);
    QVERIFY(!m_root->app->getSettings()->value(group, key).isValid());
    widget.saveActualPage(true);
    QCOMPARE(m_root->app->getSettings()->value(group, key).toString(), QStringLiteral("WARN"));

    filter->setCurrentIndex(filter->findText(QStringLiteral("ERROR")));
    QVERIFY(widget.switchPage(4));
    widget.saveActualPage(false);
    QCOMPARE(m_root->app->getSettings()->value(group, key).toString(), QStringLiteral("ERROR"));

    // A panel attached later starts with the saved filter.
    ORVAWidget second;
    second.init();
    second.setGuiController(m_root->controller.get());
    QCOMPARE(second.page(4)->findChild<QComboBox*>(QStringLiteral("levelFilter"))->currentText(),
             QStringLiteral("ERROR"));
    second.setGuiController(nullptr);
}

void tst_ORVAWidget::rightsDialog_data() {
    QTest::addColumn<bool>("overlay");
    QTest::newRow("window-modal") << false;
    QTest::newRow("overlay") << true;
}

void tst_ORVAWidget::rightsDialog() {
    QFETCH(bool, overlay);
    quorix::Panelkit::useQX5WOverlayDialogs(overlay);
    QVERIFY(m_root->start());
    QVERIFY(m_root->rights()->changePassword(RightsManager::EXPERT, QString(), QStringLiteral("expert-pw")));
    m_root->widget->show();
    m_root->widget->handleRightsDialogRequest();
    auto* dialog = m_root->widget->findChild<RightsDialog*>(QStringLiteral("rightsDialog"));
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->isWindow(), !overlay);
    QCOMPARE(dialog->isModal() || dialog->windowModality() == Qt::WindowModal, !overlay);

    auto* level = dialog->findChild<QComboBox*>(QStringLiteral("levelChooser"));
    auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("passwordField"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    level->setCurrentIndex(level->findData(int(RightsManager::EXPERT)));
    password->setText(QStringLiteral("wrong"));
    buttons->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("result"))->text(), QStringLiteral("Wrong password"));
    QCOMPARE(password->text(), QString());
    QCOMPARE(m_root->rights()->accessLevel(), RightsManager::ADMINISTRATOR);
    quorix::testsupport::ScreenshotArtefacts::save(m_root->widget.get(), QStringLiteral("tst_orvawidget"),
                                                   QStringLiteral("rights-dialog-") +
                                                       QLatin1String(QTest::currentDataTag()));

    password->setText(QStringLiteral("expert-pw"));
    buttons->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(m_root->rights()->accessLevel(), RightsManager::EXPERT);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_root->widget->findChild<RightsDialog*>());
}

void tst_ORVAWidget::bannerForUnreadableSettings() {
    QFile file(m_root->filePath(QStringLiteral("settings/ORVA.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><Settings><Page1><x type=\"Int\">1</x>");
    file.close();
    QVERIFY(m_root->start());
    const QString backup = m_root->app->getSettings()->recoveredFileName();
    QVERIFY(!backup.isEmpty());
    m_root->widget->show();
    auto* banner = m_root->widget->findChild<QFrame*>(QStringLiteral("settingsBanner"));
    QVERIFY(banner->isVisible());
    QCOMPARE(
        banner->findChild<QLabel*>(QStringLiteral("settingsBannerText"))->text(),
        QStringLiteral("The settings file could not be read. It was kept as %1; default settings are in use.")
            .arg(backup));
    quorix::testsupport::ScreenshotArtefacts::save(m_root->widget.get(), QStringLiteral("tst_orvawidget"),
                                                   QStringLiteral("banner"));
    QTest::mouseClick(banner->findChild<QPushButton*>(QStringLiteral("settingsBannerClose")), Qt::LeftButton);
    QVERIFY(!banner->isVisible());
    // It stays closed when the panel is attached again.
    m_root->widget->setGuiController(nullptr);
    m_root->widget->setGuiController(m_root->controller.get());
    QVERIFY(!banner->isVisible());
}

void tst_ORVAWidget::germanTexts() {
    QVERIFY(m_root->start());
    QVERIFY(m_root->app->setTranslationLanguage(QStringLiteral("de_de")));
    // The language change reaches the widgets as a posted event.
    QTRY_COMPARE(pageButton(1)->text(), QStringLiteral("F1 Einheiten"));
    QCOMPARE(pageButton(5)->text(), QStringLiteral("F5 Zugriffsebene"));
    QCOMPARE(m_root->widget->findChild<QPushButton*>(QStringLiteral("languageButton"))->text(),
             QStringLiteral("Deutsch"));
    const QWidget* unitsPage = m_root->widget->page(1);
    QCOMPARE(unitsPage->findChild<QPushButton*>(QStringLiteral("searchButton"))->text(),
             QStringLiteral("Jetzt suchen"));
    QCOMPARE(unitsPage->findChild<QLabel*>(QStringLiteral("emptyText"))->text(),
             QStringLiteral("Suche nach Einheiten\u2026"));
    QVERIFY(m_root->app->setTranslationLanguage(QStringLiteral("en_us")));
    QTRY_COMPARE(pageButton(1)->text(), QStringLiteral("F1 Units"));
    QCOMPARE(m_root->widget->findChild<QPushButton*>(QStringLiteral("languageButton"))->text(),
             QStringLiteral("English"));
}

void tst_ORVAWidget::emptyUnitList() {
    QVERIFY(m_root->start());
    m_root->widget->show();
    const QWidget* unitsPage = m_root->widget->page(1);
    auto* emptyText = unitsPage->findChild<QLabel*>(QStringLiteral("emptyText"));
    QVERIFY(emptyText->isVisible());
    QCOMPARE(emptyText->text(), QStringLiteral("Searching for units\u2026"));
    QTRY_COMPARE_WITH_TIMEOUT(emptyText->text(),
                              QStringLiteral("No units found - check the network or press Search now"), 5000);
    quorix::testsupport::ScreenshotArtefacts::save(m_root->widget.get(), QStringLiteral("tst_orvawidget"),
                                                   QStringLiteral("no-units"));
    unitsPage->findChild<QPushButton*>(QStringLiteral("searchButton"))->click();
    QCOMPARE(emptyText->text(), QStringLiteral("Searching for units\u2026"));

    // Pages that need a unit say so (a unit another program simulates on loopback may have been found).
    m_root->controller->setCurrentDevice(0);
    QVERIFY(m_root->widget->switchPage(4));
    auto* noUnit = m_root->widget->page(4)->findChild<QLabel*>(QStringLiteral("noUnitText"));
    QVERIFY(noUnit->isVisible());
    QCOMPARE(noUnit->text(), QStringLiteral("No unit selected - choose one on the Units page"));
}

QTEST_MAIN(tst_ORVAWidget)
#include "tst_orvawidget.moc"
