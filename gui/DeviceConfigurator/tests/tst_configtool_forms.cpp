#include "ChangeConfigletForm.h"
#include "NetworkConfigurationForm.h"

#include "testsupport/ModalDialogDriver.h"
#include "testsupport/ScreenshotArtefacts.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using quorix::Configlet::DeviceConfigurator;
using quorix::DeviceConfigurator::ChangeConfigletForm;
using quorix::DeviceConfigurator::NetworkConfigurationForm;
using quorix::testsupport::ModalDialogDriver;
using quorix::testsupport::ScreenshotArtefacts;

Q_DECLARE_METATYPE(DeviceConfigurator::IpAssignment)

namespace {

const QString testName = QStringLiteral("tst_configtool_forms");

template <typename T>
T* child(QWidget& form, const char* name) {
    auto* widget = form.findChild<T*>(QLatin1String(name));
    if (widget == nullptr)
        qFatal("no child %s", name);
    return widget;
}

QString linkText(NetworkConfigurationForm& form) {
    return child<QLabel>(form, "subnetMaskPrefixLabel")->text();
}

void applyEntry(NetworkConfigurationForm& form, const QString& entry) {
    QAction action(entry);
    QVERIFY(
        QMetaObject::invokeMethod(&form, "applySubnetFromLocalNetworkInterface", Q_ARG(QAction*, &action)));
}

} // namespace

class tst_ConfigtoolForms : public QObject {
    Q_OBJECT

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
};

void tst_ConfigtoolForms::initTestCase() {
    Q_INIT_RESOURCE(configtool);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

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
    form.setProfibusAddress(9);
    QCOMPARE(form.profibusAddress(), quint16(9));
    QCOMPARE(form.deviceName(), QStringLiteral("Spindle 3"));

    QSignalSpy saved(&form, &ChangeConfigletForm::saveClicked);
    QSignalSpy aborted(&form, &ChangeConfigletForm::abortClicked);
    QTest::mouseClick(child<QPushButton>(form, "submitButton"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(form, "cancelButton"), Qt::LeftButton);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(aborted.size(), 1);
}

void tst_ConfigtoolForms::moduleNameFitsTheUnitsField_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");

    QTest::newRow("ASCII: 20 characters") << QString(25, QLatin1Char('x')) << QString(20, QLatin1Char('x'));
    QTest::newRow("umlauts: 32 bytes") << QString(20, QChar(0xE4)) << QString(16, QChar(0xE4));
    QTest::newRow("CJK: 30 bytes") << QString(12, QChar(0x4EEA)) << QString(10, QChar(0x4EEA));
    QTest::newRow("mixed") << QStringLiteral("abc") + QString(10, QChar(0x4EEA))
                           << QStringLiteral("abc") + QString(9, QChar(0x4EEA));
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

void tst_ConfigtoolForms::prefixDialog() {
    NetworkConfigurationForm form;
    form.show();
    auto* link = child<QLabel>(form, "subnetMaskPrefixLabel");
    const QString title = QStringLiteral("Subnet Mask");
    const QString label = QStringLiteral("Enter subnet mask prefix:");
    ModalDialogDriver driver;

    form.setSubnetMask(QHostAddress(QStringLiteral("255.0.255.0")));
    driver.expectIntInputDialog(title, label, 24, std::nullopt);
    Q_EMIT link->linkActivated(QStringLiteral("#"));
    QCOMPARE(form.subnetMask(), QHostAddress(QStringLiteral("255.255.255.0")));
    QCOMPARE(linkText(form), QStringLiteral("<a href='#'>/24</a>"));

    driver.expectIntInputDialog(title, label, 24, 20);
    Q_EMIT link->linkActivated(QStringLiteral("#"));
    QCOMPARE(form.subnetMask(), QHostAddress(QStringLiteral("255.255.240.0")));
    QCOMPARE(linkText(form), QStringLiteral("<a href='#'>/20</a>"));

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
    QTest::newRow("/31") << "10.0.0.0"
                         << "192.168.10.7/31"
                         << "192.168.10.6"
                         << "255.255.255.254";
    QTest::newRow("/32") << "10.0.0.57"
                         << "192.168.10.7/32"
                         << "192.168.10.7"
                         << "255.255.255.255";
    QTest::newRow("not a subnet") << "10.0.0.57"
                                  << "lo"
                                  << "10.0.0.57"
                                  << "255.0.0.0";
    QTest::newRow("IPv6") << "10.0.0.57"
                          << "fe80::1/64"
                          << "10.0.0.57"
                          << "255.0.0.0";
}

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
    const QList<QAction*> top = button->menu()->actions();
    QCOMPARE(top.size(), 1);
    QCOMPARE(top.first()->text(), QStringLiteral("Apply subnet"));
    QMenu* menu = top.first()->menu();
    QVERIFY(menu != nullptr);

    const QList<QAction*> entries = menu->actions();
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
    for (const DeviceConfigurator::IpAssignment assignment : assignments)
        form.setIpAssignment(assignment);
    if (clickStatic)
        QTest::mouseClick(child<QRadioButton>(form, "ipAssignmentStaticRadioButton"), Qt::LeftButton);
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

QTEST_MAIN(tst_ConfigtoolForms)
#include "tst_configtool_forms.moc"
