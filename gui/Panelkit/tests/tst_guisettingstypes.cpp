// Font and Color settings values, registered by the panel: written as before the registration moved
// to the GUI side, and read back.
#include "core/GuiSettingsTypes.h"
#include "settings/QuorixSettings.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QtTest>

using quorix::Application::settings::QuorixSettings;
using quorix::Panelkit::GuiSettingsTypes;

using SettingsMap = QMap<QString, QVariant>;

class tst_GuiSettingsTypes : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void codec_data();
    void codec();
};

void tst_GuiSettingsTypes::initTestCase() {
    // Must run before any row is written or read, since the Font and Color codecs exist only after
    // this registration.
    GuiSettingsTypes::registerWithSettings();
}

void tst_GuiSettingsTypes::codec_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QVariant>("readBack");
    const QFont font(QStringLiteral("Sans"), 11, QFont::Bold);
    // The expected element text is QFont::toString, so it follows the platform's description of
    // the font.
    QTest::newRow("Font") << QVariant(font) << "<k type=\"Font\">" + font.toString().toUtf8() + "</k>"
                          << QVariant(font);
    QTest::newRow("Color") << QVariant(QColor(0x10, 0x20, 0x30))
                           << QByteArray("<k type=\"Color\">#ff102030</k>")
                           << QVariant(QColor(0x10, 0x20, 0x30));
    QTest::newRow("Color transparent")
        << QVariant(QColor::fromRgba(0x00000001)) << QByteArray("<k type=\"Color\">#00000001</k>")
        << QVariant(QColor::fromRgba(0x00000001));
    // A read-only row: the invalid value skips the write half, and the decimal text must read back
    // as the same colour as the "Color" row.
    QTest::newRow("Color decimal") << QVariant() << QByteArray("<k type=\"Color\">4279246896</k>")
                                   << QVariant(QColor(0x10, 0x20, 0x30));
}

void tst_GuiSettingsTypes::codec() {
    QFETCH(QVariant, value);
    QFETCH(QByteArray, element);
    QFETCH(QVariant, readBack);
    if (value.isValid()) {
        QByteArray bytes;
        QBuffer out(&bytes);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(QuorixSettings::writeXmlSettings(out, {{QStringLiteral("k"), value}}));
        // The written element must stand on its own line, indented by four spaces.
        QVERIFY2(bytes.contains("\n    " + element + "\n"), bytes.constData());
    }
    // Wraps the element in a Settings root, version 1.0, for the read half.
    QByteArray document = "<Settings version=\"1.0\">" + element + "</Settings>";
    QBuffer in(&document);
    QVERIFY(in.open(QIODevice::ReadOnly));
    SettingsMap map;
    QVERIFY(QuorixSettings::readXmlSettings(in, map));
    // The types are compared first, so a value read back as another type fails even if QVariant's
    // comparison would find it equal.
    QCOMPARE(map.value(QStringLiteral("k")).metaType(), readBack.metaType());
    QCOMPARE(map.value(QStringLiteral("k")), readBack);
}

QTEST_MAIN(tst_GuiSettingsTypes)
#include "tst_guisettingstypes.moc"
