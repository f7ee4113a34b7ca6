// The panel's main widget on a real root without units: pages by level, the drop to page 1, function keys,
// saved view state, the rights dialog and the settings banner.
#include "PanelTestRoot.h"
#include "testsupport/ScreenshotArtefacts.h"

#include "core/OverlayDialogs.h"
#include "models/UnitLogModel.h"
#include "pages/PanelPage.h"
#include "settings/SettingsLocation.h"
#include "widgets/RightsDialog.h"

#include "testsupport/MemoryAppender.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <memory>
#include <vector>

using quorix::Application::RightsManager;
using quorix::Application::settings::SettingsLocation;
using quorix::Panelkit::ORVAWidget;
using quorix::Panelkit::RightsDialog;

namespace {

// A folder in which no user can create files, root included (for whom permission bits do not count, but
// the immutable flag does), until destroyed.
class LockedFolder {
public:
    // Strips every write bit, keeping read and execute for owner, group and others; for root the
    // immutable flag is set as well, since root ignores permission bits.
    explicit LockedFolder(const QString& path)
        : m_path(path) {
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                        QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                        QFileDevice::ExeOther);
        if (geteuid() == 0)
            setImmutable(true);
    }
    // Clears the immutable flag before touching the permissions, because Linux refuses mode
    // changes on an immutable folder; only the owner's write bit is given back.
    ~LockedFolder() {
        if (geteuid() == 0)
            setImmutable(false);
        QFile::setPermissions(m_path, QFile::permissions(m_path) | QFileDevice::WriteOwner);
    }
    // Locked means SettingsLocation::acceptsNewFiles reports false for the folder;
    // settingsFallback skips when that does not hold.
    bool isLocked() const { return !SettingsLocation::acceptsNewFiles(m_path); }

private:
    // Opens the folder read-only, reads its flags with FS_IOC_GETFLAGS, toggles FS_IMMUTABLE_FL
    // and writes them back; if open or the read fails the folder is left as it was, which isLocked
    // then shows.
    void setImmutable(bool on) {
        const int folder = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY);
        if (folder < 0)
            return;
        int flags = 0;
        if (::ioctl(folder, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ::ioctl(folder, FS_IOC_SETFLAGS, &flags);
        }
        ::close(folder);
    }

    QString m_path;
};

} // namespace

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
    void settingsFallback_data();
    void settingsFallback();
    void settingsInTheHostsRootForTheUser();
    void germanTexts();
    void emptyUnitList();

private:
    // Page buttons are found by the object name pageButtonN; the result is null for a page without
    // a button, such as 7.
    QPushButton* pageButton(int page) const {
        return m_root->widget->findChild<QPushButton*>(QStringLiteral("pageButton%1").arg(page));
    }

    QTemporaryDir m_native;
    // The user's data location.
    QTemporaryDir m_userData;
    // A new root for each test, made in init and dropped in cleanup.
    std::unique_ptr<PanelTestRoot> m_root;
    // Folders locked by the current test; their destructors give write access back.
    std::vector<std::unique_ptr<LockedFolder>> m_locked;
};

void tst_ORVAWidget::initTestCase() {
    QVERIFY(m_native.isValid());
    QVERIFY(m_userData.isValid());
    // Points the standard user data location into m_userData, so settings that fall back to the
    // user's side end up in a temporary folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_userData.path()));
    QVERIFY(PanelTestRoot::prepareProcess(m_native.path()));
}

void tst_ORVAWidget::init() {
    m_root = std::make_unique<PanelTestRoot>();
}

void tst_ORVAWidget::cleanup() {
    // Overlay dialogs are switched off again, so the mode chosen in rightsDialog does not carry
    // into later tests.
    quorix::Panelkit::useQX5WOverlayDialogs(false);
    // Unlocking comes first: the recursive removal below needs write access to the user's folder
    // again.
    m_locked.clear();
    m_root.reset();
    // Removing the user's own directory keeps settings moved there by one test from seeding the
    // next.
    QDir(SettingsLocation::usersOwnDirectory()).removeRecursively();
    // Runs pending deleteLater calls so objects of the dropped root are gone before the next init.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_ORVAWidget::switchPageByLevel_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("shown");
    QTest::newRow("observer units") << int(RightsManager::OBSERVER) << 1 << true;
    QTest::newRow("observer balancing") << int(RightsManager::OBSERVER) << 2 << true;
    // The unit log, page 4, needs at least OPERATOR; pages 0 and 7 do not exist at any level.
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
    // switchPage returns whether the page was shown; a refused page leaves page 1 current.
    QCOMPARE(m_root->widget->switchPage(page), shown);
    QCOMPARE(m_root->widget->currentPage(), shown ? page : 1);
    // Button 4 is enabled only from OPERATOR upwards, which relies on the levels comparing in rank
    // order.
    QCOMPARE(pageButton(4)->isEnabled(), level >= RightsManager::OPERATOR);
}

void tst_ORVAWidget::levelChangeDropsToPageOne() {
    QVERIFY(m_root->start());
    ORVAWidget& widget = *m_root->widget;
    QVERIFY(widget.switchPage(4));
    // Raising the level keeps page 4, while dropping to OBSERVER, which may not see it, goes back
    // to page 1.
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
    // A pressed function key holds its page button down until the key is released.
    QVERIFY(pageButton(4)->isDown());
    widget.releaseFunctionKey(Qt::Key_F4, false);
    QVERIFY(!pageButton(4)->isDown());

    // With true as the second argument F2 does not change the page, which stays at 4.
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
    // At OBSERVER level F4 is refused like switchPage, so page 5 stays.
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
    // The footer has buttons for pages 1 to 6 only.
    QVERIFY(!widget.findChild<QPushButton*>(QStringLiteral("pageButton7")));
    QTest::mouseClick(pageButton(4), Qt::LeftButton);
    QCOMPARE(widget.currentPage(), 4);
    QVERIFY(pageButton(4)->isChecked());

    // A page request coming through the controller switches the widget's page.
    m_root->controller->requestPage(2);
    QCOMPARE(widget.currentPage(), 2);

    // Detaching hands each page a null controller, and switchPage then refuses even page 1;
    // attaching again gives the controller back.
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
    // The unit log page keeps its filter under group Page4/View1, key MinimumLevel.
    const QString group = QStringLiteral("Page4/View1");
    const QString key = QStringLiteral("MinimumLevel");
    auto* filter = widget.page(4)->findChild<QComboBox*>(QStringLiteral("levelFilter"));
    QVERIFY(filter);
    filter->setCurrentIndex(filter->findText(QStringLiteral("WARN")));

    // With page 1 shown, false writes nothing for page 4, while true writes page 4's filter.
    widget.saveActualPage(false);
    QVERIFY(!m_root->app->getSettings()->value(group, key).isValid());
    widget.saveActualPage(true);
    QCOMPARE(m_root->app->getSettings()->value(group, key).toString(), QStringLiteral("WARN"));

    filter->setCurrentIndex(filter->findText(QStringLiteral("ERROR")));
    // Once page 4 is current, false does write its filter.
    QVERIFY(widget.switchPage(4));
    widget.saveActualPage(false);
    QCOMPARE(m_root->app->getSettings()->value(group, key).toString(), QStringLiteral("ERROR"));

    // A panel attached later starts with the saved filter.
    ORVAWidget second;
    // A second widget, attached to the same controller, reads the saved filter back.
    second.init();
    second.setGuiController(m_root->controller.get());
    QCOMPARE(second.page(4)->findChild<QComboBox*>(QStringLiteral("levelFilter"))->currentText(),
             QStringLiteral("ERROR"));
    // Detached before it goes out of scope, leaving the controller with the first widget only.
    second.setGuiController(nullptr);
}

void tst_ORVAWidget::rightsDialog_data() {
    QTest::addColumn<bool>("overlay");
    QTest::newRow("window-modal") << false;
    QTest::newRow("overlay") << true;
}

void tst_ORVAWidget::rightsDialog() {
    QFETCH(bool, overlay);
    // Overlay mode is chosen before start, so the dialog is made in that mode.
    quorix::Panelkit::useQX5WOverlayDialogs(overlay);
    QVERIFY(m_root->start());
    // The expert password is set from an empty old one, so the dialog can check against it.
    QVERIFY(m_root->rights()->changePassword(RightsManager::EXPERT, QString(), QStringLiteral("expert-pw")));
    m_root->widget->show();
    m_root->widget->handleRightsDialogRequest();
    auto* dialog = m_root->widget->findChild<RightsDialog*>(QStringLiteral("rightsDialog"));
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // As an overlay the dialog is a child widget rather than a window; otherwise it is a modal or
    // window-modal window.
    QCOMPARE(dialog->isWindow(), !overlay);
    QCOMPARE(dialog->isModal() || dialog->windowModality() == Qt::WindowModal, !overlay);

    auto* level = dialog->findChild<QComboBox*>(QStringLiteral("levelChooser"));
    auto* password = dialog->findChild<QLineEdit*>(QStringLiteral("passwordField"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    level->setCurrentIndex(level->findData(int(RightsManager::EXPERT)));
    password->setText(QStringLiteral("wrong"));
    buttons->button(QDialogButtonBox::Ok)->click();
    // A wrong password shows the message, empties the field and keeps the level the root started
    // with, ADMINISTRATOR.
    QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("result"))->text(), QStringLiteral("Wrong password"));
    QCOMPARE(password->text(), QString());
    QCOMPARE(m_root->rights()->accessLevel(), RightsManager::ADMINISTRATOR);
    quorix::testsupport::ScreenshotArtefacts::save(m_root->widget.get(), QStringLiteral("tst_orvawidget"),
                                                   QStringLiteral("rights-dialog-") +
                                                       QLatin1String(QTest::currentDataTag()));

    password->setText(QStringLiteral("expert-pw"));
    buttons->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(m_root->rights()->accessLevel(), RightsManager::EXPERT);
    // After a right password the dialog is deleted with deleteLater, so pending deletions are run
    // before checking it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!m_root->widget->findChild<RightsDialog*>());
}

void tst_ORVAWidget::bannerForUnreadableSettings() {
    QFile file(m_root->filePath(QStringLiteral("settings/ORVA.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The XML is cut off without its closing tags, so start has to recover and keep the file under
    // recoveredFileName.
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

void tst_ORVAWidget::settingsFallback_data() {
    QTest::addColumn<bool>("rootWritable");
    QTest::addColumn<bool>("userDataWritable");
    QTest::newRow("writable root") << true << true;
    QTest::newRow("read-only root") << false << true;
    QTest::newRow("nothing writable") << false << false;
}

// Settings stay in a root that can be written; otherwise they go to the user's data location, seeded
// with the root's files, and a banner says where. A write that fails all the same shows in the banner.
void tst_ORVAWidget::settingsFallback() {
    QFETCH(bool, rootWritable);
    QFETCH(bool, userDataWritable);
    // The root's settings file is written before any locking, so it exists even in a folder that
    // takes no new files.
    const QString rootFolder = m_root->filePath(SettingsLocation::Folder);
    const QString userFolder = SettingsLocation::usersOwnDirectory() + QStringLiteral("/settings");
    QFile rootSettings(rootFolder + QStringLiteral("/ORVA.xml"));
    QVERIFY(rootSettings.open(QIODevice::WriteOnly));
    rootSettings.write("<?xml version=\"1.0\"?><Settings version=\"1.0\"><Panelkit><IdleLogoutMinutes "
                       "type=\"Int\">7</IdleLogoutMinutes></Panelkit></Settings>");
    rootSettings.close();
    if (!rootWritable)
        m_locked.push_back(std::make_unique<LockedFolder>(rootFolder));
    if (!userDataWritable) {
        // The user's directory has to exist before it can be locked.
        QVERIFY(QDir().mkpath(SettingsLocation::usersOwnDirectory()));
        m_locked.push_back(std::make_unique<LockedFolder>(SettingsLocation::usersOwnDirectory()));
    }
    // Without the immutable flag root could still write, so the test skips rather than failing.
    for (const auto& folder : m_locked) {
        if (!folder->isLocked())
            QSKIP("folders cannot be made read-only here");
    }
    QVERIFY(m_root->start());
    // Logging is captured from here on, after start, so the RightsManager error below is counted;
    // start-time lines are read with logLines instead.
    const quorix::testsupport::MemoryAppenderPtr log = quorix::testsupport::configureQuietLogging();
    m_root->widget->show();
    auto* banner = m_root->widget->findChild<QFrame*>(QStringLiteral("settingsBanner"));
    auto* bannerText = banner->findChild<QLabel*>(QStringLiteral("settingsBannerText"));
    // Settings move only when the root is locked and the user's location can still be written.
    const bool moved = !rootWritable && userDataWritable;
    const QString settingsFile = (moved ? userFolder : rootFolder) + QStringLiteral("/ORVA.xml");
    QCOMPARE(m_root->app->getSettings()->fileName(), settingsFile);
    QCOMPARE(m_root->app->usersSettingsFolder(), moved ? userFolder : QString());
    const QString movedText =
        QStringLiteral(
            "The settings folder of the installation cannot be written; your settings are kept in %1.")
            .arg(userFolder);
    // Expected log line: INFO when moved, none when the root is writable, ERROR when neither place
    // can be written.
    const QString locationLine =
        moved ? QStringLiteral("INFO settings kept in \"%1\" - \"%2\" cannot be written")
                    .arg(userFolder, rootFolder)
        : userDataWritable ? QString()
                           : QStringLiteral("ERROR settings can be written neither to \"%1\" nor to \"%2\"")
                                 .arg(rootFolder, userFolder);
    const QStringList lines = m_root->logLines(QStringLiteral("quorix.Application.Application"));
    if (!locationLine.isEmpty())
        QVERIFY2(lines.contains(locationLine), qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(banner->isVisible(), moved);
    QCOMPARE(bannerText->text(), moved ? movedText : QString());
    // the root's settings are where the user's start
    QCOMPARE(
        m_root->app->getSettings()->value(QStringLiteral("Panelkit"), QStringLiteral("IdleLogoutMinutes")),
        QVariant(7));

    const auto content = [&settingsFile] {
        QFile file(settingsFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = content();
    // Changing the startup access level makes RightsManager write the settings; comparing the
    // file's bytes before and after shows whether the write reached it.
    m_root->rights()->setOptionStartUpAccessLevel(RightsManager::OPERATOR);
    const bool written = rootWritable || userDataWritable;
    QCOMPARE(content() != before, written);
    // When nothing is writable the write error is logged once with status 1, otherwise never.
    QCOMPARE(log->count("ERROR", "quorix.Application.RightsManager",
                        "could not write access rights to the settings (status 1)"),
             written ? 0 : 1);
    const QString failedText =
        QStringLiteral("The settings could not be written to %1; changes are lost when the panel closes.")
            .arg(settingsFile);
    // The banner shows whenever the root is locked: the moved text, or the failure text when the
    // write also failed.
    QCOMPARE(banner->isVisible(), !rootWritable);
    QCOMPARE(bannerText->text(), moved ? movedText : written ? QString() : failedText);
    if (!rootWritable)
        quorix::testsupport::ScreenshotArtefacts::save(m_root->widget.get(), QStringLiteral("tst_orvawidget"),
                                                       QStringLiteral("settings-%1")
                                                           .arg(QTest::currentDataTag())
                                                           .replace(QLatin1Char(' '), QLatin1Char('-')));
}

// A host that runs a read-only installation from a root of the user's own says so, and the banner and the
// log say where the settings are.
void tst_ORVAWidget::settingsInTheHostsRootForTheUser() {
    QTemporaryDir installed;
    QVERIFY(installed.isValid());
    // A separate empty installed root is announced; the test root is then the user's own, holds
    // the settings and is reported as the user's settings folder.
    qputenv(SettingsLocation::InstalledRootVariable, QFile::encodeName(installed.path()));
    // The scope guard unsets the variable on every exit, so later tests see no installed root.
    const auto unset = qScopeGuard([] { qunsetenv(SettingsLocation::InstalledRootVariable); });
    QVERIFY(m_root->start());
    m_root->widget->show();
    const QString rootFolder = m_root->filePath(SettingsLocation::Folder);
    QCOMPARE(m_root->app->getSettings()->fileName(), rootFolder + QStringLiteral("/ORVA.xml"));
    QCOMPARE(m_root->app->usersSettingsFolder(), rootFolder);
    const QStringList lines = m_root->logLines(QStringLiteral("quorix.Application.Application"));
    const QString line = QStringLiteral("INFO settings kept in \"%1\" - \"%2/settings\" cannot be written")
                             .arg(rootFolder, installed.path());
    QVERIFY2(lines.contains(line), qPrintable(lines.join(QLatin1Char('\n'))));
    auto* banner = m_root->widget->findChild<QFrame*>(QStringLiteral("settingsBanner"));
    QVERIFY(banner->isVisible());
    QCOMPARE(banner->findChild<QLabel*>(QStringLiteral("settingsBannerText"))->text(),
             QStringLiteral(
                 "The settings folder of the installation cannot be written; your settings are kept in %1.")
                 .arg(rootFolder));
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
    // With no units around the search ends within five seconds and the label changes to the hint.
    QTRY_COMPARE_WITH_TIMEOUT(emptyText->text(),
                              QStringLiteral("No units found - check the network or press Search now"), 5000);
    quorix::testsupport::ScreenshotArtefacts::save(m_root->widget.get(), QStringLiteral("tst_orvawidget"),
                                                   QStringLiteral("no-units"));
    // Pressing Search now shows the searching text again straight away.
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
