/*
 * Drives the configurator's forms and the device configurator update dialog through their named
 * child widgets and by emitting the configurator's signals directly, then checks labels, bars,
 * spinners, buttons, signals and log lines. No unit is contacted: units come from the helper
 * functions below, and modal dialogs are answered by ModalDialogDriver. Its expectation is queued
 * before the action that opens the dialog, since a modal dialog blocks inside that action.
 * Data-driven cases pair a _data function with its test through QFETCH columns, and most shown
 * states save a screenshot artefact.
 */
#include "BackupRestoreForm.h"
#include "ChangeConfigletForm.h"
#include "DetailsWidget.h"
#include "FirmwareUpdateForm.h"
#include "NetworkConfigurationForm.h"
#include "UpdateDeviceConfiguratorDialog.h"
#include "utils/IPv4AddressWidget.h"
#include "utils/QtWaitingSpinner.h"

#include <configlet/ssh/HostKeyStore.h>

#include "testsupport/LoopbackBlock.h"
#include "testsupport/MemoryAppender.h"
#include "testsupport/ModalDialogDriver.h"
#include "testsupport/ScreenshotArtefacts.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using quorix::Configlet::BackupCreator;
using quorix::Configlet::BackupRestorer;
using quorix::Configlet::DeviceConfigurator;
using quorix::Configlet::DeviceConfiguratorUpdater;
using quorix::Configlet::FirmwareUpdater;
using quorix::Configlet::HostKeyStore;
using quorix::DeviceConfigurator::BackupRestoreForm;
using quorix::DeviceConfigurator::ChangeConfigletForm;
using quorix::DeviceConfigurator::DetailsWidget;
using quorix::DeviceConfigurator::FirmwareUpdateForm;
using quorix::DeviceConfigurator::NetworkConfigurationForm;
using quorix::DeviceConfigurator::UpdateDeviceConfiguratorDialog;
using quorix::DeviceConfigurator::utils::IPv4AddressWidget;
using quorix::Scanlet::DeviceInfo;
using quorix::Scanlet::DeviceInfoPtr;
using quorix::Scanlet::NetworkAddressInfo;
using quorix::Scanlet::SearchResponseInfo;
using quorix::Scanlet::SocketAddress;
using quorix::testsupport::LoopbackBlock;
using quorix::testsupport::ModalDialogDriver;
using quorix::testsupport::ScreenshotArtefacts;

// Lets QTest carry IpAssignment in a data column and fetch it with QFETCH;
// assignmentVisibility_data needs it for its list and result columns.
Q_DECLARE_METATYPE(DeviceConfigurator::IpAssignment)

namespace {

const QString testName = QStringLiteral("tst_configtool_forms");

// Looks a child up by object name and aborts the whole run with qFatal when none is found. QVERIFY
// only returns from void functions, so it could not stop a test from a function that returns a
// pointer; a renamed widget therefore fails here with its name.
template <typename T>
T* child(QWidget& form, const char* name) {
    auto* widget = form.findChild<T*>(QLatin1String(name));
    if (widget == nullptr)
        qFatal("no child %s", name);
    return widget;
}

// The prefix label holds rich text, a link whose text is /N or invalid, so tests compare its whole
// markup rather than the visible text.
QString linkText(NetworkConfigurationForm& form) {
    return child<QLabel>(form, "subnetMaskPrefixLabel")->text();
}

// Calls the form's private slot by name, as a subnet menu entry would, with a stack QAction whose
// text is the entry; the action only has to live for this direct call. A failing QVERIFY here
// returns from this helper only, and the calling test goes on with the failure recorded.
void applyEntry(NetworkConfigurationForm& form, const QString& entry) {
    QAction action(entry);
    QVERIFY(
        QMetaObject::invokeMethod(&form, "applySubnetFromLocalNetworkInterface", Q_ARG(QAction*, &action)));
}

// A unit record without any path: the configurator can name it but never binds a socket for it.
DeviceInfoPtr pathlessUnit() {
    DeviceInfoPtr unit(new DeviceInfo);
    unit->setDeviceFamily(DeviceInfo::FamilyQX5200);
    unit->setDeviceIP(LoopbackBlock::forThisTest().address(20));
    unit->setSerialNumber(QStringLiteral("S20"));
    unit->setMacAddress(QStringLiteral("00:1b:2c:3d:4e:20"));
    return unit;
}

// A unit that answered through 127.0.0.1, so that the configurator offers jobs on it (its socket is bound,
// nothing is sent).
DeviceInfoPtr loopbackUnit(const QString& serialNumber) {
    // Starts from the pathless unit so family, address and MAC stay the same, and only the serial
    // number and the network path differ.
    DeviceInfoPtr unit = pathlessUnit();
    unit->setSerialNumber(serialNumber);
    unit->setNetworkPrefixLength(8);
    QNetworkAddressEntry entry;
    entry.setIp(QHostAddress(QHostAddress::LocalHost));
    entry.setPrefixLength(8);
    unit->appendSearchResponseInfo(SearchResponseInfo(
        NetworkAddressInfo(QNetworkInterface::interfaceFromName(QStringLiteral("lo")), entry),
        SocketAddress(QHostAddress(QHostAddress::LocalHost), 0),
        SocketAddress(unit->getDeviceIP(), DeviceConfigurator::configurationPort)));
    return unit;
}

// Creates or truncates path with size bytes of 'b'; false when the file cannot be opened or is
// written short. The sizes matter: 4321 and 2500 come back as bar maxima in the progress tests.
bool writeFile(const QString& path, qsizetype size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(size, 'b')) == size;
}

// What the firmware form shows of a running update.
struct FirmwareProgress {
    QString status;
    // True only when the spinner both turns and is not hidden, so a hidden spinner that still
    // turns counts as stopped.
    bool spinning;
    bool barShown;
    int minimum;
    int maximum;
    // -1 means no value since the bar was created or reset, because QProgressBar then reports its
    // minimum minus one.
    int value;
    bool progressShown;
    // False while a job runs in the rows of firmwareProgress_data, true again once it has ended.
    bool formEnabled;
};

// Bar and containers are read with isHidden, the widget's own flag, so the result does not depend
// on whether an ancestor is shown.
FirmwareProgress progressOf(FirmwareUpdateForm& form) {
    auto* bar = child<QProgressBar>(form, "progressBar");
    auto* spinner = child<quorix::DeviceConfigurator::utils::QtWaitingSpinner>(form, "spinner");
    return {child<QLabel>(form, "statusLabel")->text(),
            spinner->isSpinning() && !spinner->isHidden(),
            !bar->isHidden(),
            bar->minimum(),
            bar->maximum(),
            bar->value(),
            !child<QWidget>(form, "progressContainer")->isHidden(),
            child<QWidget>(form, "formContainer")->isEnabled()};
}

} // namespace

// Needed for the FirmwareProgress column of firmwareProgress_data. It stands outside the anonymous
// namespace because the macro specialises a template in the global namespace.
Q_DECLARE_METATYPE(FirmwareProgress)

class tst_ConfigtoolForms : public QObject {
    Q_OBJECT

    quorix::testsupport::MemoryAppenderPtr m_log;
    // Qt's file dialog remembers the folder last visited in the user's settings, shared with every other
    // Qt program; the dialogs here start where the test runs.
    QTemporaryDir m_configHome;

private Q_SLOTS:
    void initTestCase();
    void moduleSettingsFields();
    void moduleNameFitsTheUnitsField_data();
    void moduleNameFitsTheUnitsField();
    void prefixLink_data();
    void prefixLink();
    void prefixDialog();
    void applySubnet_data();
    void applySubnet();
    void applySubnetMenuListsLoopback();
    void assignmentVisibility_data();
    void assignmentVisibility();
    void firmwareRunButton_data();
    void firmwareRunButton();
    void firmwareBundleFromFileDialog();
    void firmwareRefusedStart();
    void firmwareProgress_data();
    void firmwareProgress();
    void firmwareEnd_data();
    void firmwareEnd();
    void backupRefused_data();
    void backupRefused();
    void backupFileName_data();
    void backupFileName();
    void backupProgress_data();
    void backupProgress();
    void backupEnd_data();
    void backupEnd();
    void detailsJobForms();
    void hostKeyQuestion_data();
    void hostKeyQuestion();
    void updateDialogButton_data();
    void updateDialogButton();
    void updateDialogProgress();
    void updateDialogRunWithoutLibrary();
    void updateDialogHostKeyQuestion_data();
    void updateDialogHostKeyQuestion();
};

// Order matters. XDG_CONFIG_HOME is set before anything reads Qt settings, and the attribute is
// set before any dialog is built, so file dialogs and message boxes open as Qt widgets rather than
// platform windows. The memory appender from configureQuietLogging is what the log counts in
// backupRefused and backupFileName read.
void tst_ConfigtoolForms::initTestCase() {
    QVERIFY(m_configHome.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome.path()));
    Q_INIT_RESOURCE(configtool);
    m_log = quorix::testsupport::configureQuietLogging();
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

// The form limits what it is given: device address 0 comes back as 1 and 65535 is kept, profibus
// address 200 comes back as 125 and 7 is kept. Profibus 0 is a separate case, checked below.
void tst_ConfigtoolForms::moduleSettingsFields() {
    ChangeConfigletForm form;
    form.setDeviceName(QStringLiteral("Spindle 3"));
    form.setDeviceAddress(0);
    QCOMPARE(form.deviceAddress(), quint16(1));
    form.setDeviceAddress(65535);
    QCOMPARE(form.deviceAddress(), quint16(65535));
    form.setProfibusAddress(200);
    QCOMPARE(form.profibusAddress(), quint16(125));
    form.setProfibusAddress(7);
    QCOMPARE(form.profibusAddress(), quint16(7));
    QVERIFY(!child<QSpinBox>(form, "profibusAddressSpinBox")->isHidden());
    QVERIFY(!child<QLabel>(form, "profibusAddressLabel")->isHidden());
    form.show();
    QVERIFY(ScreenshotArtefacts::save(&form, testName, QStringLiteral("module-settings")));

    // A unit without profibus: neither field nor label, and 0 whatever the field held.
    form.setProfibusAddress(0);
    QVERIFY(child<QSpinBox>(form, "profibusAddressSpinBox")->isHidden());
    QVERIFY(child<QLabel>(form, "profibusAddressLabel")->isHidden());
    QCOMPARE(form.profibusAddress(), quint16(0));
    QVERIFY(ScreenshotArtefacts::save(&form, testName, QStringLiteral("module-settings-no-profibus")));
    // A nonzero address after 0 shows the field again, and the name set first survives the hiding
    // and showing.
    form.setProfibusAddress(9);
    QCOMPARE(form.profibusAddress(), quint16(9));
    QCOMPARE(form.deviceName(), QStringLiteral("Spindle 3"));

    // Both spies exist before the clicks; each button must emit its own signal exactly once and
    // never the other one.
    QSignalSpy saved(&form, &ChangeConfigletForm::saveClicked);
    QSignalSpy aborted(&form, &ChangeConfigletForm::abortClicked);
    QTest::mouseClick(child<QPushButton>(form, "submitButton"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(form, "cancelButton"), Qt::LeftButton);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(aborted.size(), 1);
}

// The expected names show two limits at once: at most 20 characters and at most 32 UTF-8 bytes.
// ASCII stops at 20 characters and 20 bytes. An ä takes 2 bytes, so 16 fill 32. A CJK character
// takes 3, so 10 give 30 and an 11th would make 33. Three ASCII letters plus 9 CJK characters also
// make 30.
void tst_ConfigtoolForms::moduleNameFitsTheUnitsField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");

    QTest::newRow("ASCII: 20 characters") << QString(25, QLatin1Char('x')) << QString(20, QLatin1Char('x'));
    QTest::newRow("umlauts: 32 bytes") << QString(20, QChar(0xE4)) << QString(16, QChar(0xE4));
    QTest::newRow("CJK: 30 bytes") << QString(12, QChar(0x4EEA)) << QString(10, QChar(0x4EEA));
    QTest::newRow("mixed") << QStringLiteral("abc") + QString(10, QChar(0x4EEA))
                           << QStringLiteral("abc") + QString(9, QChar(0x4EEA));
    // Each emoji is 4 UTF-8 bytes and two UTF-16 units, so 8 of them fill 32 bytes. left(16)
    // counts UTF-16 units and keeps exactly those 8 whole pairs.
    QString emoji;
    for (int i = 0; i < 10; ++i)
        emoji += QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("emoji: 32 bytes") << emoji << emoji.left(16);
}

void tst_ConfigtoolForms::moduleNameFitsTheUnitsField() {
    QFETCH(QString, typed);
    QFETCH(QString, name);

    ChangeConfigletForm form;
    auto* edit = child<QLineEdit>(form, "nameLineEdit");
    // Typed one character at a time, as a user (or an input method) enters them.
    for (const uint codePoint : typed.toUcs4())
        edit->insert(QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoint), 1));
    // The exact name covers each row; the byte bound below holds whatever the typed text was.
    QCOMPARE(form.deviceName(), name);
    QVERIFY(form.deviceName().toUtf8().size() <= 32);
}

void tst_ConfigtoolForms::prefixLink_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("link");

    QTest::newRow("/24") << "255.255.255.0"
                         << "<a href='#'>/24</a>";
    QTest::newRow("/32") << "255.255.255.255"
                         << "<a href='#'>/32</a>";
    QTest::newRow("/1") << "128.0.0.0"
                        << "<a href='#'>/1</a>";
    QTest::newRow("255.0.255.0") << "255.0.255.0"
                                 << "<a href='#'>invalid</a>";
    QTest::newRow("0.0.0.0") << "0.0.0.0"
                             << "<a href='#'>invalid</a>";
}

// Each mask is checked twice: once set through setSubnetMask, and once typed field by field after
// the form was moved to /16. The link must follow the spin boxes as well as the setter.
void tst_ConfigtoolForms::prefixLink() {
    QFETCH(QString, mask);
    QFETCH(QString, link);

    NetworkConfigurationForm form;
    form.setSubnetMask(QHostAddress(mask));
    QCOMPARE(linkText(form), link);
    // The link follows the mask's fields as the user changes them, too.
    form.setSubnetMask(QHostAddress(QStringLiteral("255.255.0.0")));
    QCOMPARE(linkText(form), QStringLiteral("<a href='#'>/16</a>"));
    auto* maskEdit = child<QWidget>(form, "subnetMaskEdit");
    const quint32 value = QHostAddress(mask).toIPv4Address();
    for (int n = 1; n <= 4; ++n)
        child<QSpinBox>(*maskEdit, QStringLiteral("ipByte%1").arg(n).toLatin1().constData())
            ->setValue(int(value >> (8 * (4 - n)) & 0xFF));
    QCOMPARE(linkText(form), link);
}

// Activating the link opens an integer input dialog titled Subnet Mask. The driver checks the
// proposed value and gives its answer: 24 is proposed for an invalid mask, otherwise the current
// prefix.
void tst_ConfigtoolForms::prefixDialog() {
    NetworkConfigurationForm form;
    form.show();
    auto* link = child<QLabel>(form, "subnetMaskPrefixLabel");
    const QString title = QStringLiteral("Subnet Mask");
    const QString label = QStringLiteral("Enter subnet mask prefix:");
    ModalDialogDriver driver;

    form.setSubnetMask(QHostAddress(QStringLiteral("255.0.255.0")));
    // With no answer given (nullopt), the mask still ends at the proposed /24, as the comparisons
    // below expect.
    driver.expectIntInputDialog(title, label, 24, std::nullopt);
    // Emitting linkActivated does what a click on the link does; the input dialog opens modally
    // inside this emit, so the expectation had to come first.
    Q_EMIT link->linkActivated(QStringLiteral("#"));
    QCOMPARE(form.subnetMask(), QHostAddress(QStringLiteral("255.255.255.0")));
    QCOMPARE(linkText(form), QStringLiteral("<a href='#'>/24</a>"));

    // A prefix of 20 is 8 + 8 + 4 ones, so the third byte is 11110000, which is 240:
    // 255.255.240.0.
    driver.expectIntInputDialog(title, label, 24, 20);
    Q_EMIT link->linkActivated(QStringLiteral("#"));
    QCOMPARE(form.subnetMask(), QHostAddress(QStringLiteral("255.255.240.0")));
    QCOMPARE(linkText(form), QStringLiteral("<a href='#'>/20</a>"));

    // The proposal now follows the mask left by the previous answer (20); 32 ones give
    // 255.255.255.255.
    driver.expectIntInputDialog(title, label, 20, 32);
    Q_EMIT link->linkActivated(QStringLiteral("#"));
    QCOMPARE(form.subnetMask(), QHostAddress(QStringLiteral("255.255.255.255")));
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QVERIFY(ScreenshotArtefacts::save(&form, testName, QStringLiteral("network-prefix-32")));
}

void tst_ConfigtoolForms::applySubnet_data() {
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("mask");

    const QString c24 = QStringLiteral("255.255.255.0");
    QTest::newRow("host kept") << "10.0.0.57"
                               << "192.168.10.7/24"
                               << "192.168.10.57" << c24;
    QTest::newRow("host limited") << "10.1.2.3"
                                  << "192.168.10.7/24"
                                  << "192.168.10.254" << c24;
    QTest::newRow("host zero") << "10.0.0.0"
                               << "192.168.10.7/24"
                               << "192.168.10.1" << c24;
    QTest::newRow("/30") << "10.0.0.57"
                         << "192.168.10.7/30"
                         << "192.168.10.6"
                         << "255.255.255.252";
    // /31 and /32 keep no broadcast address. Host 0 under /31 is kept and gives the network's
    // first address .6, and /32 keeps the entry's own address .7.
    QTest::newRow("/31") << "10.0.0.0"
                         << "192.168.10.7/31"
                         << "192.168.10.6"
                         << "255.255.255.254";
    QTest::newRow("/32") << "10.0.0.57"
                         << "192.168.10.7/32"
                         << "192.168.10.7"
                         << "255.255.255.255";
    // Entries that are not an IPv4 address with a prefix, such as an interface name or an IPv6
    // subnet, leave both address and mask as they were.
    QTest::newRow("not a subnet") << "10.0.0.57"
                                  << "lo"
                                  << "10.0.0.57"
                                  << "255.0.0.0";
    QTest::newRow("IPv6") << "10.0.0.57"
                          << "fe80::1/64"
                          << "10.0.0.57"
                          << "255.0.0.0";
}

// The gateway is set outside every subnet of the data and must come back unchanged: applying a
// subnet touches only address and mask.
void tst_ConfigtoolForms::applySubnet() {
    QFETCH(QString, ip);
    QFETCH(QString, entry);
    QFETCH(QString, result);
    QFETCH(QString, mask);

    NetworkConfigurationForm form;
    form.setIpAddress(QHostAddress(ip));
    form.setSubnetMask(QHostAddress(QStringLiteral("255.0.0.0")));
    form.setGateway(QHostAddress(QStringLiteral("10.0.0.254")));
    applyEntry(form, entry);
    QCOMPARE(form.ipAddress(), QHostAddress(result));
    QCOMPARE(form.subnetMask(), QHostAddress(mask));
    QCOMPARE(form.gateway(), QHostAddress(QStringLiteral("10.0.0.254")));
}

void tst_ConfigtoolForms::applySubnetMenuListsLoopback() {
    NetworkConfigurationForm form;
    form.setIpAddress(QHostAddress(QStringLiteral("10.0.0.57")));
    form.setSubnetMask(QHostAddress(QStringLiteral("255.255.255.0")));
    auto* button = child<QToolButton>(form, "subnetToolButton");
    QCOMPARE(button->popupMode(), QToolButton::InstantPopup);
    QVERIFY(!button->icon().isNull());
    QVERIFY(button->menu() != nullptr);
    // The tool button's menu holds a single Apply subnet action, and the interfaces live in that
    // action's submenu.
    const QList<QAction*> top = button->menu()->actions();
    QCOMPARE(top.size(), 1);
    QCOMPARE(top.first()->text(), QStringLiteral("Apply subnet"));
    QMenu* menu = top.first()->menu();
    QVERIFY(menu != nullptr);

    const QList<QAction*> entries = menu->actions();
    // Keeps the last match; -1 after the loop means lo was not listed.
    qsizetype lo = -1;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i)->text() == QLatin1String("lo"))
            lo = i;
    }
    QVERIFY(lo >= 0);
    QVERIFY(!entries.at(lo)->isEnabled());
    QVERIFY(lo == 0 || entries.at(lo - 1)->isSeparator());
    QVERIFY(lo + 1 < entries.size());
    QAction* loopback = entries.at(lo + 1);
    QCOMPARE(loopback->text(), QStringLiteral("127.0.0.1/8"));
    QVERIFY(loopback->isEnabled());

    loopback->trigger();
    QCOMPARE(form.ipAddress(), QHostAddress(QStringLiteral("127.0.0.57")));
    QCOMPARE(form.subnetMask(), QHostAddress(QStringLiteral("255.0.0.0")));
    QCOMPARE(linkText(form), QStringLiteral("<a href='#'>/8</a>"));
}

// Rows list the assignments to set in order, then an optional click on the static radio button. A
// fresh form offers the choice and the address fields, with static chosen. DHCP hides the
// addresses, and clicking static shows them again. Setting static last hides the choice itself,
// and DHCP last brings it back.
void tst_ConfigtoolForms::assignmentVisibility_data() {
    QTest::addColumn<QList<DeviceConfigurator::IpAssignment>>("assignments");
    QTest::addColumn<bool>("clickStatic");
    QTest::addColumn<bool>("choiceShown");
    QTest::addColumn<bool>("addressesShown");
    QTest::addColumn<DeviceConfigurator::IpAssignment>("result");

    using List = QList<DeviceConfigurator::IpAssignment>;
    const auto dhcp = DeviceConfigurator::DHCP_ASSIGNMENT;
    const auto fixed = DeviceConfigurator::STATIC_ASSIGNMENT;
    QTest::newRow("at-start") << List{} << false << true << true << fixed;
    QTest::newRow("dhcp") << List{dhcp} << false << true << false << dhcp;
    QTest::newRow("dhcp-static-chosen") << List{dhcp} << true << true << true << fixed;
    QTest::newRow("static") << List{fixed} << false << false << true << fixed;
    QTest::newRow("dhcp-then-static") << List{dhcp, fixed} << false << false << true << fixed;
    QTest::newRow("static-then-dhcp") << List{fixed, dhcp} << false << true << false << dhcp;
}

void tst_ConfigtoolForms::assignmentVisibility() {
    QFETCH(QList<DeviceConfigurator::IpAssignment>, assignments);
    QFETCH(bool, clickStatic);
    QFETCH(bool, choiceShown);
    QFETCH(bool, addressesShown);
    QFETCH(DeviceConfigurator::IpAssignment, result);

    NetworkConfigurationForm form;
    form.show();
    // setIpAssignment is called once per entry, so the last one decides, as the dhcp-then-static
    // and static-then-dhcp rows check.
    for (const DeviceConfigurator::IpAssignment assignment : assignments)
        form.setIpAssignment(assignment);
    if (clickStatic)
        QTest::mouseClick(child<QRadioButton>(form, "ipAssignmentStaticRadioButton"), Qt::LeftButton);
    // isVisible is used here because the form is shown: a widget inside a hidden container must
    // count as hidden too.
    for (const char* name :
         {"ipAssignmentLabel", "ipAssignmentDhcpRadioButton", "ipAssignmentStaticRadioButton"})
        QVERIFY2(child<QWidget>(form, name)->isVisible() == choiceShown, name);
    for (const char* name : {"ipAddressLabel", "ipAddressEdit", "subnetMaskLabel", "subnetMaskEdit",
                             "subnetMaskPrefixLabel", "subnetToolButton", "gatewayLabel", "gatewayEdit"})
        QVERIFY2(child<QWidget>(form, name)->isVisible() == addressesShown, name);
    QCOMPARE(form.ipAssignment(), result);
    QVERIFY(ScreenshotArtefacts::save(&form, testName,
                                      QStringLiteral("network-%1").arg(QTest::currentDataTag())));
}

// The run button needs both a configurator and a path to an existing regular file. An empty path,
// a missing file and a directory (the temporary directory itself, through ".") all leave it
// disabled.
void tst_ConfigtoolForms::firmwareRunButton_data() {
    QTest::addColumn<bool>("withConfigurator");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("bundle") << true << "bundle.tar.gz" << true;
    QTest::newRow("no-configurator") << false << "bundle.tar.gz" << false;
    QTest::newRow("empty-path") << true << "" << false;
    QTest::newRow("missing-file") << true << "missing.tar.gz" << false;
    QTest::newRow("directory") << true << "." << false;
}

void tst_ConfigtoolForms::firmwareRunButton() {
    QFETCH(bool, withConfigurator);
    QFETCH(QString, path);
    QFETCH(bool, enabled);

    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(QStringLiteral("bundle.tar.gz")), 10));
    DeviceConfigurator configurator;
    FirmwareUpdateForm form;
    auto* run = child<QPushButton>(form, "submitButton");
    QVERIFY(!run->isEnabled());
    // An empty path is set as it is; the others are made absolute inside the temporary directory,
    // where only bundle.tar.gz exists.
    child<QLineEdit>(form, "sourceFileEdit")->setText(path.isEmpty() ? path : dir.filePath(path));
    // The configurator comes after the path, so the button must be re-evaluated when a
    // configurator is set, not only when the text changes.
    if (withConfigurator)
        form.setDeviceConfigurator(&configurator);
    QCOMPARE(run->isEnabled(), enabled);
    // Without its configurator the form offers nothing, whatever the path.
    form.setDeviceConfigurator(nullptr);
    QVERIFY(!run->isEnabled());
}

// The source button opens a file dialog titled Open. The driver answers first with the bundle's
// path, then with an empty string, which the form takes as a cancel.
void tst_ConfigtoolForms::firmwareBundleFromFileDialog() {
    QTemporaryDir dir;
    const QString bundle = dir.filePath(QStringLiteral("bundle.tar.gz"));
    QVERIFY(writeFile(bundle, 10));
    DeviceConfigurator configurator;
    FirmwareUpdateForm form;
    form.setDeviceConfigurator(&configurator);
    form.show();
    auto* edit = child<QLineEdit>(form, "sourceFileEdit");
    auto* run = child<QPushButton>(form, "submitButton");

    ModalDialogDriver driver;
    driver.expectFileDialog(QStringLiteral("Open"), bundle);
    QTest::mouseClick(child<QToolButton>(form, "sourceFileButton"), Qt::LeftButton);
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QCOMPARE(edit->text(), bundle);
    QVERIFY(run->isEnabled());
    QVERIFY(ScreenshotArtefacts::save(&form, testName, QStringLiteral("firmware-chosen")));

    // Cancelling the dialog empties the field.
    driver.expectFileDialog(QStringLiteral("Open"), QString());
    QTest::mouseClick(child<QToolButton>(form, "sourceFileButton"), Qt::LeftButton);
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QVERIFY(edit->text().isEmpty());
    QVERIFY(!run->isEnabled());
}

// Path and configurator are set but the configurator has no current unit, so the start is refused.
// The form reports this in a message box, the configurator stays READY, and no progress is shown.
void tst_ConfigtoolForms::firmwareRefusedStart() {
    QTemporaryDir dir;
    const QString bundle = dir.filePath(QStringLiteral("bundle.tar.gz"));
    QVERIFY(writeFile(bundle, 10));
    DeviceConfigurator configurator;
    FirmwareUpdateForm form;
    form.setDeviceConfigurator(&configurator);
    form.show();
    child<QLineEdit>(form, "sourceFileEdit")->setText(bundle);

    // No current unit: nothing to send to.
    ModalDialogDriver driver;
    driver.expectMessageBox(QStringLiteral("Send firmware update file"),
                            QStringLiteral("There is no send files functionality available."));
    QTest::mouseClick(child<QPushButton>(form, "submitButton"), Qt::LeftButton);
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QCOMPARE(configurator.state(), DeviceConfigurator::READY);
    QVERIFY(child<QWidget>(form, "progressContainer")->isHidden());

    // Back still works after a refused start and emits updateCancelled once.
    QSignalSpy cancelled(&form, &FirmwareUpdateForm::updateCancelled);
    QTest::mouseClick(child<QPushButton>(form, "backButton"), Qt::LeftButton);
    QCOMPARE(cancelled.size(), 1);
}

// Each row lists steps fed to the form in order. state N emits firmwareUpdateStateChanged with
// State(N), upload N reports N of 4321 bytes, and install a b text reports installation step a of
// b. The row tag names the stage reached, and the expected snapshot is what the form shows after
// the last step.
void tst_ConfigtoolForms::firmwareProgress_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<FirmwareProgress>("shown");

    // The connecting status names the unit's address, the same one pathlessUnit() gives the
    // configurator in the test.
    const QString connecting =
        QStringLiteral("Status: connecting to %1 ...").arg(pathlessUnit()->getDeviceIP().toString());
    const QStringList upload{QStringLiteral("state 1"), QStringLiteral("state 2"), QStringLiteral("state 3"),
                             QStringLiteral("state 4")};
    const QStringList install = upload + QStringList{QStringLiteral("state 5")};
    const QString running = QStringLiteral("Status: running update ...");

    // After the first state the status is the bare word Status: nothing turns, no bar is shown,
    // and the form is disabled while the progress area is shown.
    QTest::newRow("initialized") << QStringList{QStringLiteral("state 1")}
                                 << FirmwareProgress{"Status", false, false, 0, 0, -1, true, false};
    QTest::newRow("connecting") << upload.mid(0, 2)
                                << FirmwareProgress{connecting, true, false, 0, 0, -1, true, false};
    QTest::newRow("preparing") << upload.mid(0, 3)
                               << FirmwareProgress{
                                      "Status: preparing update ...", true, false, 0, 0, -1, true, false};
    // Uploading shows the bar with maximum 4321, the bundle's size as written by the test, and no
    // value yet (-1).
    QTest::newRow("uploading") << upload
                               << FirmwareProgress{
                                      "Status: uploading file ...", true, true, 0, 4321, -1, true, false};
    QTest::newRow("uploaded") << upload + QStringList{QStringLiteral("upload 4321")}
                              << FirmwareProgress{
                                     "Status: uploading file ...", true, true, 0, 4321, 4321, true, false};
    // Installing switches the bar to 0 to 100 and clears it; the first installation step then sets
    // its own maximum.
    QTest::newRow("installing") << install << FirmwareProgress{running, true, true, 0, 100, -1, true, false};
    // Step a of b shows as value a − 1 with maximum b: step 1 of 8 gives 0, step 3 of 8 gives 2
    // and step 8 of 8 gives 7. The step's text goes into the status.
    QTest::newRow("first-step")
        << install + QStringList{QStringLiteral("install 1 8 Unpacking")}
        << FirmwareProgress{"Status: running update (Unpacking) ...", true, true, 0, 8, 0, true, false};
    QTest::newRow("third-step")
        << install + QStringList{QStringLiteral("install 3 8 Copying")}
        << FirmwareProgress{"Status: running update (Copying) ...", true, true, 0, 8, 2, true, false};
    // A further state after a step leaves everything visible as it was.
    QTest::newRow("restarting")
        << install + QStringList{QStringLiteral("install 3 8 Copying"), QStringLiteral("state 6")}
        << FirmwareProgress{"Status: running update (Copying) ...", true, true, 0, 8, 2, true, false};
    // The last state ends the run: spinner stopped, bar and progress area hidden, form enabled
    // again, while the last status text stays.
    QTest::newRow("finished") << install + QStringList{QStringLiteral("install 8 8 Done"),
                                                       QStringLiteral("state 7")}
                              << FirmwareProgress{
                                     "Status: running update (Done) ...", false, false, 0, 8, 7, false, true};
}

// Signals are emitted on the configurator directly and the form only listens, so no update ever
// starts. Install steps always have four words in the data, so words.at(3) exists wherever it is
// read.
void tst_ConfigtoolForms::firmwareProgress() {
    QFETCH(QStringList, steps);
    QFETCH(FirmwareProgress, shown);

    QTemporaryDir dir;
    const QString bundle = dir.filePath(QStringLiteral("bundle.tar.gz"));
    QVERIFY(writeFile(bundle, 4321));
    DeviceConfigurator configurator;
    configurator.setCurrentDevice(pathlessUnit());
    FirmwareUpdateForm form;
    form.setDeviceConfigurator(&configurator);
    child<QLineEdit>(form, "sourceFileEdit")->setText(bundle);
    form.show();
    for (const QString& step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words.first() == QLatin1String("state"))
            Q_EMIT configurator.firmwareUpdateStateChanged(FirmwareUpdater::State(words.at(1).toInt()));
        else if (words.first() == QLatin1String("upload"))
            Q_EMIT configurator.firmwareUpdateUploadProgressed(1000, words.at(1).toInt(), 4321);
        else
            Q_EMIT configurator.firmwareUpdateInstallationProgressed(words.at(1).toInt(), words.at(2).toInt(),
                                                                     words.at(3));
    }
    // Each field is compared on its own, so a failure names the field that differs.
    const FirmwareProgress actual = progressOf(form);
    QCOMPARE(actual.status, shown.status);
    QCOMPARE(actual.spinning, shown.spinning);
    QCOMPARE(actual.barShown, shown.barShown);
    QCOMPARE(actual.minimum, shown.minimum);
    QCOMPARE(actual.maximum, shown.maximum);
    QCOMPARE(actual.value, shown.value);
    QCOMPARE(actual.progressShown, shown.progressShown);
    QCOMPARE(actual.formEnabled, shown.formEnabled);
    QVERIFY(ScreenshotArtefacts::save(&form, testName,
                                      QStringLiteral("firmware-%1").arg(QTest::currentDataTag())));
}

// A failure shows "Error code: text" with the code in decimal, and markup in the text must appear
// as typed. A timeout has its own text and no code.
void tst_ConfigtoolForms::firmwareEnd_data() {
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("failed");

    const QString failedTitle = QStringLiteral("Firmware Update Failed");
    QTest::newRow("failed") << "failed" << failedTitle << "Error 12289: installation of update failed (3)"
                            << true;
    QTest::newRow("failed-markup") << "markup" << failedTitle << "Error 7: <b>unit</b> refused" << true;
    QTest::newRow("timed-out") << "timeout" << failedTitle << "Firmware update seems to be timed out."
                               << true;
    QTest::newRow("finished") << "finished"
                              << "Firmware Update"
                              << "Firmware has been updated successfully." << false;
}

void tst_ConfigtoolForms::firmwareEnd() {
    QFETCH(QString, end);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, failed);

    DeviceConfigurator configurator;
    configurator.setCurrentDevice(pathlessUnit());
    FirmwareUpdateForm form;
    form.setDeviceConfigurator(&configurator);
    form.show();
    QSignalSpy failures(&form, &FirmwareUpdateForm::updateFailed);
    QSignalSpy finishes(&form, &FirmwareUpdateForm::updateFinished);
    // The first three states of the progress rows are emitted so the form is in a running job when
    // the end signal arrives.
    for (const int state : {1, 2, 3})
        Q_EMIT configurator.firmwareUpdateStateChanged(FirmwareUpdater::State(state));

    ModalDialogDriver driver;
    // The end's message box opens modally inside the emit below, so the expectation is queued
    // first.
    driver.expectMessageBox(title, text);
    if (end == QLatin1String("failed"))
        Q_EMIT configurator.firmwareUpdateFailed(12289, QStringLiteral("installation of update failed (3)"));
    else if (end == QLatin1String("markup"))
        Q_EMIT configurator.firmwareUpdateFailed(7, QStringLiteral("<b>unit</b> refused"));
    else if (end == QLatin1String("timeout"))
        Q_EMIT configurator.firmwareUpdateTimedOut();
    else
        Q_EMIT configurator.firmwareUpdateFinished();
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));

    QCOMPARE(failures.size(), failed ? 1 : 0);
    QCOMPARE(finishes.size(), failed ? 0 : 1);
    const FirmwareProgress shown = progressOf(form);
    QVERIFY(!shown.progressShown);
    QVERIFY(shown.formEnabled);
    // On failure the status label keeps the error text as plain text, so the markup row shows its
    // tags literally, and the spinner stops.
    if (failed) {
        QCOMPARE(shown.status, text);
        QCOMPARE(child<QLabel>(form, "statusLabel")->textFormat(), Qt::PlainText);
        QVERIFY(!shown.spinning);
    }
}

void tst_ConfigtoolForms::backupRefused_data() {
    QTest::addColumn<bool>("restore");
    QTest::addColumn<bool>("withConfigurator");

    QTest::newRow("create-no-configurator") << false << false;
    QTest::newRow("restore-no-configurator") << true << false;
    QTest::newRow("create-no-unit") << false << true;
    QTest::newRow("restore-no-unit") << true << true;
}

// Without a configurator the form only logs a warning and opens no box. With a configurator but no
// current unit, the refusal is reported in a box titled after the mode. Either way nothing starts
// and the configurator stays READY.
void tst_ConfigtoolForms::backupRefused() {
    QFETCH(bool, restore);
    QFETCH(bool, withConfigurator);

    DeviceConfigurator configurator;
    BackupRestoreForm form;
    if (withConfigurator)
        form.setDeviceConfigurator(&configurator);
    form.show();
    // Cleared after show, so only lines caused by the click are counted.
    m_log->clear();
    ModalDialogDriver driver;
    if (withConfigurator)
        driver.expectMessageBox(restore ? QStringLiteral("QX5200 - Restore Backup")
                                        : QStringLiteral("QX5200 - Create Backup"),
                                QStringLiteral("There is no send file transfer functionality available."));
    QTest::mouseClick(child<QPushButton>(form, restore ? "restoreBackupButton" : "createBackupButton"),
                      Qt::LeftButton);
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    const std::string line = restore ? "could not restore backup - no device configurator present"
                                     : "could not create backup - no device configurator present";
    QCOMPARE(m_log->count("WARN", "quorix.DeviceConfigurator.BackupRestoreForm", line),
             withConfigurator ? 0 : 1);
    QCOMPARE(configurator.state(), DeviceConfigurator::READY);

    // Cancel still works after a refusal and emits backupRestoreCancelled once.
    QSignalSpy cancelled(&form, &BackupRestoreForm::backupRestoreCancelled);
    QTest::mouseClick(child<QPushButton>(form, "cancelButton"), Qt::LeftButton);
    QCOMPARE(cancelled.size(), 1);
}

// The backup extension is appended once. A name already ending in it, even twice over, is cut back
// to a single one. A lower-case variant is not recognised and gets the extension on top.
void tst_ConfigtoolForms::backupFileName_data() {
    QTest::addColumn<QString>("serialNumber");
    QTest::addColumn<QString>("proposedSerial");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");

    const QString file = QStringLiteral("x.QX5200.ibn");
    QTest::newRow("extension appended") << "S20"
                                        << "S20"
                                        << "x" << file;
    QTest::newRow("extension twice") << "S20"
                                     << "S20"
                                     << "x.QX5200.ibn.QX5200.ibn" << file;
    QTest::newRow("other case kept") << "S20"
                                     << "S20"
                                     << "x.qx5200.ibn"
                                     << "x.qx5200.ibn.QX5200.ibn";
    // A serial number from the network never leads the dialog out of its directory.
    QTest::newRow("serial with parent directories") << "../../x"
                                                    << "_._.._x"
                                                    << "x" << file;
}

void tst_ConfigtoolForms::backupFileName() {
    QFETCH(QString, serialNumber);
    QFETCH(QString, proposedSerial);
    QFETCH(QString, typed);
    QFETCH(QString, sent);

    // The loopback unit gives the configurator a path to the unit, so the backup job can be
    // offered at all.
    DeviceConfigurator configurator;
    configurator.setCurrentDevice(loopbackUnit(serialNumber));
    if (!configurator.canCreateOrRestoreBackup())
        QSKIP("the SSH library cannot be loaded here, so no job is offered");
    BackupRestoreForm form;
    form.setDeviceConfigurator(&configurator);
    form.show();

    // The name is typed into a directory that does not exist, below the one the dialog starts in: the
    // configurator refuses the path it was given, which its log line names, and nothing goes to the unit.
    const QString missing = QStringLiteral("no-such-directory");
    QVERIFY(!QFileInfo::exists(missing));
    // The proposed name carries the current minute. Near a minute's end the form could build its
    // proposal in the next minute, so the test first waits 3 seconds into the new one.
    if (QTime::currentTime().second() >= 58)
        QTest::qWait(3000);
    // The same name the form is expected to propose, with proposedSerial as the serial after path
    // characters have been replaced.
    const QString proposed =
        QStringLiteral("backup_%1_%2")
            .arg(proposedSerial, QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm")));
    m_log->clear();
    ModalDialogDriver driver;
    driver.expectFileDialog(QStringLiteral("Choose name of backup file"), missing + QLatin1Char('/') + typed,
                            proposed);
    driver.expectMessageBox(QStringLiteral("QX5200 - Create Backup"),
                            QStringLiteral("Starting backup failed."));
    QTest::mouseClick(child<QPushButton>(form, "createBackupButton"), Qt::LeftButton);
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    // The configurator logs the absolute path it was given, under the current directory because
    // the file dialog starts there; sent is the name after the extension rule.
    const std::string line =
        "could not create backup because destination directory does not exist (" +
        QDir::current().absoluteFilePath(missing + QLatin1Char('/') + sent).toStdString() + ")";
    // dump() prints the whole captured log when the count is wrong.
    QVERIFY2(m_log->count("ERROR", "quorix.Configlet.DeviceConfigurator", line) == 1, m_log->dump().c_str());
    QCOMPARE(configurator.state(), DeviceConfigurator::READY);
}

// A row's steps emit creation or restoration signals depending on restore. state N sets the state,
// transfer N reports N of 2500 bytes, and step a b text reports a job step. Status and details are
// the label texts expected after the last step.
void tst_ConfigtoolForms::backupProgress_data() {
    QTest::addColumn<bool>("restore");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("details");

    const QString connecting =
        QStringLiteral("Status: connecting to %1 ...").arg(pathlessUnit()->getDeviceIP().toString());
    const QString transfer = QStringLiteral("File transfer status: 2500 of 2500 bytes have been transfered");
    const QStringList created{"state 1", "state 2", "state 3"};
    const QStringList uploaded{"state 1", "state 2", "state 3", "transfer 2500"};

    // After the first state both labels are shown, but still empty.
    QTest::newRow("initialized") << false << QStringList{"state 1"} << ""
                                 << "";
    QTest::newRow("create-connecting") << false << QStringList{"state 1", "state 2"} << connecting << "";
    QTest::newRow("creating") << false << created << "Status: creating backup ..."
                              << "";
    QTest::newRow("create-step") << false << created + QStringList{"step 1 4 Packing"}
                                 << "Status: creating backup ..."
                                 << "Step (1/4): Packing";
    QTest::newRow("downloading") << false
                                 << created + QStringList{"step 4 4 Done", "state 4", "transfer 2500"}
                                 << "Status: downloading file ..." << transfer;
    // After the final state the details are cleared and the status reports success; a further
    // state after a restore keeps that text.
    QTest::newRow("created") << false << created + QStringList{"state 4", "transfer 2500", "state 5"}
                             << "Status: Backup was successfully created."
                             << "";
    QTest::newRow("restore-connecting") << true << QStringList{"state 1", "state 2"} << connecting << "";
    QTest::newRow("uploading") << true << uploaded << "Status: uploading file ..." << transfer;
    QTest::newRow("restoring") << true << uploaded + QStringList{"state 4", "step 2 3 Unpacking"}
                               << "Status: restoring backup ..."
                               << "Step (2/3): Unpacking";
    QTest::newRow("restored") << true << uploaded + QStringList{"state 4", "state 5"}
                              << "Status: Backup was successfully restored."
                              << "";
    QTest::newRow("cleaning-up") << true << uploaded + QStringList{"state 4", "state 5", "state 6"}
                                 << "Status: Backup was successfully restored."
                                 << "";
}

void tst_ConfigtoolForms::backupProgress() {
    QFETCH(bool, restore);
    QFETCH(QStringList, steps);
    QFETCH(QString, status);
    QFETCH(QString, details);

    DeviceConfigurator configurator;
    configurator.setCurrentDevice(pathlessUnit());
    BackupRestoreForm form;
    form.setDeviceConfigurator(&configurator);
    form.show();
    auto* statusLabel = child<QLabel>(form, "statusLabel");
    auto* detailsLabel = child<QLabel>(form, "detailsLabel");
    // Both labels are hidden until the first signal arrives.
    QVERIFY(statusLabel->isHidden());
    QVERIFY(detailsLabel->isHidden());
    for (const QString& step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        // The number is read from the second word for every kind of step; only job steps also use
        // the third and fourth.
        const int number = words.at(1).toInt();
        if (words.first() == QLatin1String("state") && restore)
            Q_EMIT configurator.backupRestorationStateChanged(BackupRestorer::State(number));
        else if (words.first() == QLatin1String("state"))
            Q_EMIT configurator.backupCreationStateChanged(BackupCreator::State(number));
        else if (words.first() == QLatin1String("transfer") && restore)
            Q_EMIT configurator.backupRestorationUploadProgressed(500, number, 2500);
        else if (words.first() == QLatin1String("transfer"))
            Q_EMIT configurator.backupCreationDownloadProgressed(500, number, 2500);
        else if (restore)
            Q_EMIT configurator.backupRestorationProgressed(number, words.at(2).toInt(), words.at(3));
        else
            Q_EMIT configurator.backupCreationProgressed(number, words.at(2).toInt(), words.at(3));
    }
    QVERIFY(!statusLabel->isHidden());
    QVERIFY(!detailsLabel->isHidden());
    QCOMPARE(statusLabel->text(), status);
    QCOMPARE(detailsLabel->text(), details);
    QVERIFY(
        ScreenshotArtefacts::save(&form, testName, QStringLiteral("backup-%1").arg(QTest::currentDataTag())));
}

// Each end opens a box with a fixed text; on failure the code and message go to the details label
// instead.
void tst_ConfigtoolForms::backupEnd_data() {
    QTest::addColumn<bool>("restore");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("create-failed") << false << true << "Backup Failed"
                                   << "Could not create backup.";
    QTest::newRow("create-finished") << false << false << "Backup"
                                     << "Backup has been created successfully.";
    QTest::newRow("restore-failed") << true << true << "Restore Failed"
                                    << "Could not restore backup.";
    QTest::newRow("restore-finished") << true << false << "Restore"
                                      << "Backup has been restored successfully.";
}

void tst_ConfigtoolForms::backupEnd() {
    QFETCH(bool, restore);
    QFETCH(bool, failed);
    QFETCH(QString, title);
    QFETCH(QString, text);

    DeviceConfigurator configurator;
    configurator.setCurrentDevice(loopbackUnit(QStringLiteral("S20")));
    if (!configurator.canCreateOrRestoreBackup())
        QSKIP("the SSH library cannot be loaded here, so no job is offered");
    BackupRestoreForm form;
    form.setDeviceConfigurator(&configurator);
    form.show();
    QSignalSpy failures(&form, &BackupRestoreForm::backupRestoreFailed);
    QSignalSpy finishes(&form, &BackupRestoreForm::backupRestoreFinished);

    // The mode follows the button pressed last, even when its dialog was cancelled.
    ModalDialogDriver driver;
    // An empty answer cancels the file dialog, so no job starts and the configurator stays READY.
    // The form still takes the mode of the button pressed.
    driver.expectFileDialog(restore ? QStringLiteral("Choose backup file")
                                    : QStringLiteral("Choose name of backup file"),
                            QString());
    QTest::mouseClick(child<QPushButton>(form, restore ? "restoreBackupButton" : "createBackupButton"),
                      Qt::LeftButton);
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QCOMPARE(configurator.state(), DeviceConfigurator::READY);

    driver.expectMessageBox(title, text);
    if (failed && restore)
        Q_EMIT configurator.backupRestorationFailed(12290, QStringLiteral("<i>restore</i> failed"));
    else if (failed)
        Q_EMIT configurator.backupCreationFailed(12290, QStringLiteral("<i>backup</i> failed"));
    else if (restore)
        Q_EMIT configurator.backupRestorationFinished();
    else
        Q_EMIT configurator.backupCreationFinished();
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QCOMPARE(failures.size(), failed ? 1 : 0);
    QCOMPARE(finishes.size(), failed ? 0 : 1);
    // The details keep the message's markup as text: under PlainText, "Error 12290:" and the <i>
    // tags are shown verbatim.
    if (failed) {
        auto* details = child<QLabel>(form, "detailsLabel");
        QCOMPARE(details->text(), restore ? QStringLiteral("Error 12290: <i>restore</i> failed")
                                          : QStringLiteral("Error 12290: <i>backup</i> failed"));
        QCOMPARE(details->textFormat(), Qt::PlainText);
    }
}

// Uses a loopback unit so both job buttons start enabled, then swaps each job form in and out of
// the details view.
void tst_ConfigtoolForms::detailsJobForms() {
    DeviceConfigurator configurator;
    const DeviceInfoPtr unit = loopbackUnit(QStringLiteral("S20"));
    configurator.setCurrentDevice(unit);
    if (!configurator.canUpdateFirmware())
        QSKIP("the SSH library cannot be loaded here, so no job is offered");
    DetailsWidget details;
    details.setDeviceConfigurator(&configurator);
    details.setDeviceInfo(unit);
    details.show();
    auto* update = child<QPushButton>(details, "updateFirmwareButton");
    auto* backup = child<QPushButton>(details, "backupRestoreButton");
    auto* actions = child<QWidget>(details, "actionButtonsWidget");
    QVERIFY(update->isEnabled());
    QVERIFY(backup->isEnabled());

    // Each job form takes the place of the action buttons until it is cancelled.
    QTest::mouseClick(update, Qt::LeftButton);
    // The firmware form exists after the first click and is found by type; the later click on
    // update is expected to show this same object again.
    auto* firmware = details.findChild<FirmwareUpdateForm*>();
    QVERIFY(firmware != nullptr);
    QVERIFY(firmware->isVisible());
    QVERIFY(!actions->isVisible());
    QVERIFY(ScreenshotArtefacts::save(&details, testName, QStringLiteral("details-firmware")));
    QTest::mouseClick(child<QPushButton>(*firmware, "backButton"), Qt::LeftButton);
    QVERIFY(!firmware->isVisible());
    QVERIFY(actions->isVisible());

    QTest::mouseClick(backup, Qt::LeftButton);
    auto* backupForm = details.findChild<BackupRestoreForm*>();
    QVERIFY(backupForm != nullptr);
    QVERIFY(backupForm->isVisible());
    QVERIFY(!actions->isVisible());
    QVERIFY(ScreenshotArtefacts::save(&details, testName, QStringLiteral("details-backup")));
    QTest::mouseClick(child<QPushButton>(*backupForm, "cancelButton"), Qt::LeftButton);
    QVERIFY(!backupForm->isVisible());

    // A failed update keeps its form; a finished one closes it.
    ModalDialogDriver driver;
    // Clicking update again brings back the form kept from the first click.
    QTest::mouseClick(update, Qt::LeftButton);
    driver.expectMessageBox(QStringLiteral("Firmware Update Failed"),
                            QStringLiteral("Firmware update seems to be timed out."));
    // The timeout opens the failure box, and the form stays in place afterwards.
    Q_EMIT configurator.firmwareUpdateTimedOut();
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QVERIFY(firmware->isVisible());
    driver.expectMessageBox(QStringLiteral("Firmware Update"),
                            QStringLiteral("Firmware has been updated successfully."));
    Q_EMIT configurator.firmwareUpdateFinished();
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QVERIFY(!firmware->isVisible());
    QVERIFY(actions->isVisible());

    // The jobs' availability can change without a change of state; the buttons follow the notice.
    configurator.setCurrentDevice(pathlessUnit());
    QVERIFY(!configurator.canUpdateFirmware());
    // A pathless unit makes the configurator refuse the job, but the button keeps its old state
    // until jobAvailabilityChanged is emitted.
    QVERIFY(update->isEnabled());
    Q_EMIT configurator.jobAvailabilityChanged();
    QVERIFY(!update->isEnabled());
    QVERIFY(!backup->isEnabled());
    // The configuration button does not depend on the job availability and stays enabled.
    QVERIFY(child<QPushButton>(details, "deviceConfigurationButton")->isEnabled());
}

// With ownJob false neither form has started a job, so neither is expected to ask.
void tst_ConfigtoolForms::hostKeyQuestion_data() {
    QTest::addColumn<bool>("backup");
    QTest::addColumn<bool>("ownJob");
    QTest::addColumn<bool>("accept");

    QTest::newRow("firmware-accept") << false << true << true;
    QTest::newRow("firmware-cancel") << false << true << false;
    QTest::newRow("backup-accept") << true << true << true;
    QTest::newRow("backup-cancel") << true << true << false;
    QTest::newRow("firmware-other-job") << false << false << false;
    QTest::newRow("backup-other-job") << true << false << false;
}

// Both forms share the configurator and both receive hostKeyChanged; the row decides which one is
// shown and watched. The key store lives in a temporary directory.
void tst_ConfigtoolForms::hostKeyQuestion() {
    QFETCH(bool, backup);
    QFETCH(bool, ownJob);
    QFETCH(bool, accept);

    QTemporaryDir dir;
    const QString storePath = dir.filePath(QStringLiteral("known_units"));
    DeviceConfigurator configurator;
    configurator.setHostKeyStore(QSharedPointer<HostKeyStore>::create(storePath));
    configurator.setCurrentDevice(pathlessUnit());
    FirmwareUpdateForm firmwareForm;
    BackupRestoreForm backupForm;
    QWidget* const form = backup ? static_cast<QWidget*>(&backupForm) : &firmwareForm;
    firmwareForm.setDeviceConfigurator(&configurator);
    backupForm.setDeviceConfigurator(&configurator);
    form->show();
    // The string-based SIGNAL form is used because form is a plain QWidget pointer whose class
    // depends on the row.
    QSignalSpy failures(form, backup ? SIGNAL(backupRestoreFailed()) : SIGNAL(updateFailed()));

    // Only the form whose job met the key asks, once for the attempt, and its errors need no further box.
    if (ownJob && backup)
        Q_EMIT configurator.backupCreationStateChanged(BackupCreator::STATE_INITIALIZED);
    else if (ownJob)
        Q_EMIT configurator.firmwareUpdateStateChanged(FirmwareUpdater::STATE_INITIALIZED);
    // The identity is built from the same MAC that pathlessUnit() gives the configurator's unit.
    const QString identity = HostKeyStore::macIdentity(pathlessUnit()->getMacAddress());
    const QString known = QStringLiteral("SHA256:knownknownknown");
    // The offered fingerprint holds markup, so the box text is compared with its tags literal.
    const QString offered = QStringLiteral("SHA256:<b>offered</b>");
    ModalDialogDriver driver;
    if (ownJob)
        driver.expectMessageBox(
            QStringLiteral("Host Key Changed"),
            QStringLiteral("The unit %1 offered another host key than the one known for it.\n\n"
                           "Known key: %2\nOffered key: %3\n\nKnown keys are kept in %4.")
                .arg(identity, known, offered, storePath),
            accept ? QMessageBox::Yes : QMessageBox::Cancel);
    // Emitted twice for one attempt while a single box is expected, so the second emission must
    // ask nothing.
    Q_EMIT configurator.hostKeyChanged(identity, known, offered);
    Q_EMIT configurator.hostKeyChanged(identity, known, offered);
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    // Accepting stores the offered fingerprint; cancelling stores nothing and does not even create
    // the file.
    QCOMPARE(HostKeyStore(storePath).knownFingerprint(identity), accept ? offered : QString());
    if (!accept)
        QVERIFY(!QFileInfo::exists(storePath));
    if (!ownJob)
        return;

    const QString error = QStringLiteral("host key of the unit has changed");
    // The job's key failure is emitted twice: both reach the form's failure signal, and the label
    // shows "Error 8:" with the message, with no box queued for them.
    for (int i = 0; i < 2; ++i) {
        if (backup)
            Q_EMIT configurator.backupCreationFailed(8, error);
        else
            Q_EMIT configurator.firmwareUpdateFailed(8, error);
    }
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QCOMPARE(failures.size(), 2);
    QCOMPARE(child<QLabel>(*form, backup ? "detailsLabel" : "statusLabel")->text(),
             QStringLiteral("Error 8: ") + error);
}

void tst_ConfigtoolForms::updateDialogButton_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<bool>("libraryFound");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("preset") << QString() << true << true << true;
    QTest::newRow("no file") << QString() << false << true << false;
    // 0.0.0.0 and loopback reach this PC's own SSH server.
    QTest::newRow("0.0.0.0") << "0.0.0.0" << true << true << false;
    QTest::newRow("127.0.0.5") << "127.0.0.5" << true << true << false;
    QTest::newRow("224.0.0.1") << "224.0.0.1" << true << true << false;
    QTest::newRow("255.255.255.255") << "255.255.255.255" << true << true << false;
    QTest::newRow("10.0.0.1") << "10.0.0.1" << true << true << true;
    QTest::newRow("libssh2 missing") << QString() << true << false << false;
}

// The update needs a file, an address a unit can have and a loadable libssh2.
void tst_ConfigtoolForms::updateDialogButton() {
    QFETCH(QString, address);
    QFETCH(bool, fileExists);
    QFETCH(bool, libraryFound);
    QFETCH(bool, enabled);

    // A path that cannot exist makes loading the library fail. The scope guard unsets the variable
    // on every exit, including a failed QVERIFY, so later tests load the real library again.
    if (!libraryFound)
        qputenv("QUORIX_LIBSSH2_PATH", "/nonexistent/libssh2.so.1");
    const auto restore = qScopeGuard([] { qunsetenv("QUORIX_LIBSSH2_PATH"); });
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("qx5200_deviceconfigurator"));
    if (fileExists)
        QVERIFY(writeFile(program, 100));
    UpdateDeviceConfiguratorDialog dialog;
    dialog.show();
    auto* ip = child<IPv4AddressWidget>(dialog, "ipAddressEdit");
    auto* button = child<QPushButton>(dialog, "updateButton");
    auto* status = child<QLabel>(dialog, "statusLabel");
    // A new dialog targets the default address, and its button stays disabled until a file is
    // chosen.
    QCOMPARE(ip->ipAddress(), QHostAddress(QStringLiteral("192.168.149.1")));
    QVERIFY(!button->isEnabled());

    child<QLineEdit>(dialog, "selectedFileLineEdit")->setText(program);
    if (!address.isEmpty())
        ip->setIpAddress(address);
    QCOMPARE(button->isEnabled(), enabled);
    // The status label appears only when the library is missing, and then explains why the button
    // stays off.
    QCOMPARE(status->isVisible(), !libraryFound);
    if (!libraryFound)
        QCOMPARE(status->text(), QStringLiteral("Device Configurator installation seems to be incomplete."));
    // Choosing a file stays possible in every row.
    QVERIFY(child<QWidget>(dialog, "chooseFileButton")->isEnabled());
    QVERIFY(ScreenshotArtefacts::save(&dialog, testName,
                                      QStringLiteral("update-dialog-") + QTest::currentDataTag()));
}

// The run's states, its status dots, the upload bar and the errors in the log.
void tst_ConfigtoolForms::updateDialogProgress() {
    // The dialog's private slots are invoked by name, so states, progress and errors come in
    // without any real run.
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("qx5200_deviceconfigurator"));
    QVERIFY(writeFile(program, 2500));
    UpdateDeviceConfiguratorDialog dialog;
    dialog.show();
    child<QLineEdit>(dialog, "selectedFileLineEdit")->setText(program);
    auto* status = child<QLabel>(dialog, "statusLabel");
    auto* bar = child<QProgressBar>(dialog, "progressBar");
    auto* spinner = child<quorix::DeviceConfigurator::utils::QtWaitingSpinner>(dialog, "spinner");
    auto* log = child<QPlainTextEdit>(dialog, "log");
    // QVERIFY inside these lambdas returns from the lambda only; the failure is still recorded for
    // the test.
    const auto state = [&](DeviceConfiguratorUpdater::State value) {
        QVERIFY(QMetaObject::invokeMethod(&dialog, "onStateChange",
                                          Q_ARG(quorix::Configlet::DeviceConfiguratorUpdater::State, value)));
    };
    const auto fail = [&](int code, const QString& text) {
        QVERIFY(QMetaObject::invokeMethod(&dialog, "onError", Q_ARG(int, code), Q_ARG(QString, text)));
    };
    const auto tick = [&] { QVERIFY(QMetaObject::invokeMethod(&dialog, "onStatusLabelTimeout")); };
    QVERIFY(!status->isVisible());
    QVERIFY(!log->isVisible());

    const QString connecting = QStringLiteral("Status: connecting to 192.168.149.1 ...");
    // Connecting starts the status timer; QTRY_COMPARE polls until its first tick has added a
    // fourth dot.
    state(DeviceConfiguratorUpdater::STATE_CONNECTING);
    QVERIFY(status->isVisible());
    QVERIFY(spinner->isVisible());
    // The status timer adds the dots.
    QTRY_COMPARE(status->text(), connecting + u'.');

    state(DeviceConfiguratorUpdater::STATE_UPLOADING);
    QCOMPARE(status->text(), QStringLiteral("Status: uploading file ..."));
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->minimum(), 0);
    // The maximum is the file's size, 2500 bytes, from writeFile above.
    QCOMPARE(bar->maximum(), 2500);
    QCOMPARE(bar->value(), 0);
    QVERIFY(QMetaObject::invokeMethod(&dialog, "onUploadProgress", Q_ARG(int, 500), Q_ARG(int, 2500),
                                      Q_ARG(int, 2500)));
    // After 2500 of 2500 bytes the bar is full.
    QCOMPARE(bar->value(), 2500);
    QVERIFY(ScreenshotArtefacts::save(&dialog, testName, QStringLiteral("update-dialog-uploading")));
    state(DeviceConfiguratorUpdater::STATE_INSTALLING);
    QCOMPARE(status->text(), QStringLiteral("Status: running update ..."));
    QVERIFY(!bar->isVisible());

    // An error stops the dots and goes into the log, where the next one is added below it.
    fail(0x3001, QStringLiteral("<b>command failed</b>"));
    // 0x3001 is 12289 in decimal, which is how the code is shown; the markup stays literal under
    // PlainText.
    QCOMPARE(status->text(), QStringLiteral("Error 12289: <b>command failed</b>"));
    QCOMPARE(status->textFormat(), Qt::PlainText);
    QVERIFY(!spinner->isVisible());
    QVERIFY(log->isVisible());
    fail(1, QStringLiteral("second"));
    QCOMPARE(log->toPlainText(), QStringLiteral("Error 12289: <b>command failed</b>\nError 1: second"));
    QVERIFY(ScreenshotArtefacts::save(&dialog, testName, QStringLiteral("update-dialog-errors")));

    // The dots run 3, 4, 5, 1, 2, 3.
    state(DeviceConfiguratorUpdater::STATE_PREPARING_UPDATE);
    QStringList dots;
    for (int i = 0; i < 6; ++i) {
        // section(' ', -1) takes the last space-separated word, which is the run of dots.
        dots << status->text().section(u' ', -1);
        // Calls the timer's slot directly, so each step is one tick with no waiting.
        tick();
    }
    QCOMPARE(dots, (QStringList{"...", "....", ".....", ".", "..", "..."}));

    // Connecting first restarts the dots, so the finished state has a running timer to stop.
    state(DeviceConfiguratorUpdater::STATE_CONNECTING);
    state(DeviceConfiguratorUpdater::STATE_UPDATE_FINISHED);
    QCOMPARE(status->text(), QStringLiteral("Status: Device Configurator successfully updated. \u2713"));
    QVERIFY(!spinner->isVisible());
    // Two intervals later the text must be unchanged: no dots are added after finishing.
    QTest::qWait(2 * UpdateDeviceConfiguratorDialog::statusIntervalMs);
    QCOMPARE(status->text(), QStringLiteral("Status: Device Configurator successfully updated. \u2713"));
    QVERIFY(ScreenshotArtefacts::save(&dialog, testName, QStringLiteral("update-dialog-finished")));
}

// A real run on the dialog's thread that ends at once (no libssh2): the error is shown, the inputs stay
// disabled until reset(), and the thread ends with the dialog.
void tst_ConfigtoolForms::updateDialogRunWithoutLibrary() {
    qputenv("QUORIX_LIBSSH2_PATH", "/nonexistent/libssh2.so.1");
    const auto restore = qScopeGuard([] { qunsetenv("QUORIX_LIBSSH2_PATH"); });
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("qx5200_deviceconfigurator"));
    QVERIFY(writeFile(program, 100));
    auto dialog = std::make_unique<UpdateDeviceConfiguratorDialog>();
    dialog->show();
    child<QLineEdit>(*dialog, "selectedFileLineEdit")->setText(program);
    ModalDialogDriver driver;
    // runUpdate starts a real run; isRunning is true at once, before the failure arrives.
    QVERIFY(QMetaObject::invokeMethod(dialog.get(), "runUpdate"));
    QVERIFY(dialog->isRunning());
    auto* log = child<QPlainTextEdit>(*dialog, "log");
    // Waits for the run to end; its only error is that the SSH client could not be set up.
    QTRY_VERIFY(!dialog->isRunning());
    QCOMPARE(log->toPlainText(), QStringLiteral("Error 1: could not initialize ssh client"));
    QVERIFY(log->isVisible());
    // After the failure every input is disabled until reset().
    const QStringList inputs{"chooseFileButton", "selectedFileLineEdit", "ipAddressEdit", "updateButton"};
    for (const QString& input : inputs)
        QVERIFY2(!child<QWidget>(*dialog, qPrintable(input))->isEnabled(), qPrintable(input));
    QVERIFY(ScreenshotArtefacts::save(dialog.get(), testName, QStringLiteral("update-dialog-run-failed")));

    // The dialog's own reset: the first three inputs come back, the log hides, and the update
    // button stays disabled. dialog.reset() below is the unique_ptr's and destroys the dialog.
    dialog->reset();
    for (const QString& input : inputs.mid(0, 3))
        QVERIFY2(child<QWidget>(*dialog, qPrintable(input))->isEnabled(), qPrintable(input));
    QVERIFY(!log->isVisible());
    QVERIFY(!child<QPushButton>(*dialog, "updateButton")->isEnabled());
    dialog.reset();
    // The driver held no expectation and is checked only after the dialog and its run are gone.
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
}

void tst_ConfigtoolForms::updateDialogHostKeyQuestion_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("accept") << true;
    QTest::newRow("cancel") << false;
}

// The dialog's updater met another host key: one question per run, answered into the dialog's store.
void tst_ConfigtoolForms::updateDialogHostKeyQuestion() {
    QFETCH(bool, accept);
    QTemporaryDir dir;
    const QString storePath = dir.filePath(QStringLiteral("known_units"));
    UpdateDeviceConfiguratorDialog dialog;
    dialog.setHostKeyStore(QSharedPointer<HostKeyStore>::create(storePath));
    dialog.show();
    const QString identity = HostKeyStore::ipIdentity(QStringLiteral("192.168.149.1"));
    const QString known = QStringLiteral("SHA256:knownknownknown");
    const QString offered = QStringLiteral("SHA256:<b>offered</b>");
    ModalDialogDriver driver;
    driver.expectMessageBox(
        QStringLiteral("Host Key Changed"),
        QStringLiteral("The unit %1 offered another host key than the one known for it.\n\n"
                       "Known key: %2\nOffered key: %3\n\nKnown keys are kept in %4.")
            .arg(identity, known, offered, storePath),
        accept ? QMessageBox::Yes : QMessageBox::Cancel);
    // Queued, so both calls are posted before either runs; the question opens while the driver
    // waits.
    for (int i = 0; i < 2; ++i)
        QVERIFY(QMetaObject::invokeMethod(&dialog, "onHostKeyMismatch", Qt::QueuedConnection,
                                          Q_ARG(QString, identity), Q_ARG(QString, known),
                                          Q_ARG(QString, offered)));
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    // Both calls were posted before the question opened: none is left to ask again.
    QCoreApplication::processEvents();
    // A second wait confirms that flushing the queue opened no further question.
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    // As with the forms, accepting stores the offered key and cancelling leaves no store file.
    QCOMPARE(HostKeyStore(storePath).knownFingerprint(identity), accept ? offered : QString());
    if (!accept)
        QVERIFY(!QFileInfo::exists(storePath));
}

// QTEST_MAIN creates a QApplication here, since every test builds widgets.
QTEST_MAIN(tst_ConfigtoolForms)
#include "tst_configtool_forms.moc"
