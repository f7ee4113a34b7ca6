/*
 * Checks that the configtool translation catalogues are complete and that the running window shows
 * the chosen language. cataloguesAreComplete copies each catalogue to a temporary directory and
 * refreshes it with lupdate against the current sources. It then parses the copy with
 * catalogueProblems, which lists entries a user would not see translated. windowInLanguage
 * installs a language through ConfigtoolTranslations and opens MainWindow. It follows the search
 * button from its idle text through the animated search frames and back, then compares texts from
 * the window, the address rules and Qt's own catalogue. initTestCase registers the configtool
 * resources before the other tests run.
 */
#include "ConfigtoolTranslations.h"
#include "MainWindow.h"
#include "utils/ProgressPushButton.h"

#include "testsupport/MemoryAppender.h"
#include "testsupport/ScreenshotArtefacts.h"

#include <configlet/NetworkAddressRules.h>

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using quorix::Configlet::DeviceConfigurator;
using quorix::Configlet::NetworkAddressRules;
using quorix::DeviceConfigurator::ConfigtoolTranslations;
using quorix::DeviceConfigurator::MainWindow;
using quorix::DeviceConfigurator::utils::ProgressPushButton;
using quorix::testsupport::ScreenshotArtefacts;

namespace {

// Name under which this test's screenshots are saved through ScreenshotArtefacts.
const QString testName = QStringLiteral("tst_configtool_translations");

// Entries of a catalogue that a user would see in English or not at all: unfinished, vanished or obsolete
// ones and empty translations, each as "context: source (reason)".
QStringList catalogueProblems(const QString& path, int& messages, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return {};
    }
    QStringList problems;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A context's name comes before its messages, and a message's source comes before its
        // translation, so context and source hold the current values whenever a translation is
        // reached.
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            ++messages;
            // lupdate marks unfinished, vanished and obsolete entries through the type attribute.
            // Any value there counts as a problem and is shown as the reason.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // IncludeChildElements also collects text held in child elements, such as plural
            // forms, instead of stopping at them.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // For example, an entry typed unfinished is listed as "context: source (unfinished)",
            // and a finished but blank one as "context: source (empty)".
            if (!type.isEmpty() || text.trimmed().isEmpty())
                problems << QStringLiteral("%1: %2 (%3)")
                                .arg(context, source, type.isEmpty() ? QStringLiteral("empty") : type);
        }
    }
    // A parse error is reported through error, alongside the problems found before it.
    if (xml.hasError())
        error = xml.errorString();
    return problems;
}

} // namespace

class tst_ConfigtoolTranslations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cataloguesAreComplete_data();
    void cataloguesAreComplete();
    void windowInLanguage_data();
    void windowInLanguage();
};

void tst_ConfigtoolTranslations::initTestCase() {
    Q_INIT_RESOURCE(configtool);
    quorix::testsupport::configureQuietLogging();
}

void tst_ConfigtoolTranslations::cataloguesAreComplete_data() {
    QTest::addColumn<QString>("id");
    QTest::newRow("German") << "de_de";
    QTest::newRow("Italian") << "it_it";
    QTest::newRow("Chinese") << "zh_cn";
}

// Every text of today's sources and forms, as the refresh of the catalogues finds them, has a finished
// translation, and no entry is left from a text that is gone.
void tst_ConfigtoolTranslations::cataloguesAreComplete() {
    QFETCH(QString, id);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString name = QStringLiteral("configtool_%1.ts").arg(id);
    const QString catalogue = directory.filePath(name);
    // Refreshing a copy leaves the catalogue in the source tree unchanged.
    QVERIFY(QFile::copy(QStringLiteral(QUORIX_CONFIGTOOL_TRANSLATIONS "/") + name, catalogue));
    // The copy may keep read-only permissions from its source, and lupdate must be able to write
    // it.
    QVERIFY(QFile::setPermissions(catalogue, QFile::ReadOwner | QFile::WriteOwner));

    QStringList arguments{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none")};
    // QUORIX_CONFIGTOOL_TRANSLATION_SOURCES is a list joined with |, split here into separate
    // arguments. -locations none leaves source references out of the catalogue.
    arguments << QStringLiteral(QUORIX_CONFIGTOOL_TRANSLATION_SOURCES).split(u'|')
              << QStringLiteral("-I" QUORIX_CONFIGTOOL_SOURCES) << QStringLiteral("-ts") << catalogue;
    QProcess lupdate;
    lupdate.start(QStringLiteral(QUORIX_LUPDATE), arguments);
    QVERIFY2(lupdate.waitForFinished(60000), qPrintable(lupdate.errorString()));
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             lupdate.readAllStandardError().constData());

    int messages = 0;
    QString error;
    const QStringList problems = catalogueProblems(catalogue, messages, error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
    // More than a hundred translations rules out a refresh that found no sources and left the
    // catalogue nearly empty.
    QVERIFY(messages > 100);
}

void tst_ConfigtoolTranslations::windowInLanguage_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("searching");
    QTest::addColumn<QString>("networkButton");
    QTest::addColumn<QString>("maskMessage");
    QTest::addColumn<QString>("qtCancel");

    QTest::newRow("de_de") << "de_de"
                           << "Einheiten-Konfigurator"
                           << "Suchen"
                           << "Suche"
                           << "Netzwerkkonfiguration"
                           << "Ungültige Subnetzmaske angegeben!"
                           << "Abbrechen";
    QTest::newRow("it_it") << "it_it"
                           << "Configuratore unità"
                           << "Cerca"
                           << "Ricerca"
                           << "Configurazione di rete"
                           << "Maschera di sottorete non valida!"
                           << "Annulla";
    QTest::newRow("zh_cn") << "zh_cn"
                           << "单元配置器"
                           << "搜索"
                           << "正在搜索"
                           << "网络配置"
                           << "提供的子网掩码无效！"
                           << "取消";
    QTest::newRow("en_us") << "en_us"
                           << "Device Configurator"
                           << "Search"
                           << "Searching"
                           << "Network Configuration"
                           << "Invalid subnet mask provided!"
                           << "Cancel";
}

// The window, its forms, the address rules and Qt's own dialogs speak the chosen language; so does the
// search button's animation, whose text the style sheet gives in English.
void tst_ConfigtoolTranslations::windowInLanguage() {
    QFETCH(QString, id);
    QObject owner;
    ConfigtoolTranslations translations;
    QVERIFY2(translations.install(&owner, id), qPrintable(translations.errorString()));
    MainWindow window;
    window.show();
    QTEST(window.windowTitle(), "title");
    auto* search = window.findChild<ProgressPushButton*>(QStringLiteral("searchButton"));
    QVERIFY(search);
    QTEST(search->text(), "search");
    QTEST(search->progressDisplayText(), "searching");

    // The window starts a search on its own; the test allows a second for the state to become
    // SEARCHING.
    QTRY_COMPARE_WITH_TIMEOUT(window.configurator().state(), DeviceConfigurator::SEARCHING, 1000);
    QFETCH(QString, searching);
    // A frame is the searching text with two spaces and a spinner mark on each side, each mark
    // being one of --, /, | or \, as in "|  Ricerca  |".
    const QRegularExpression frame(
        QStringLiteral(R"(^(--|/|\||\\)  %1  (--|/|\||\\)$)").arg(QRegularExpression::escape(searching)));
    // Retries until the animation shows such a frame, proving the translated text reached the
    // animation and not the English one from the style sheet.
    QTRY_VERIFY2(frame.match(search->text()).hasMatch(), qPrintable(search->text()));
    ScreenshotArtefacts::save(&window, testName, id + QStringLiteral("-searching"));
    // Waits the full search duration plus two seconds for the configurator to be ready, after
    // which the button must show its idle text again.
    QTRY_VERIFY_WITH_TIMEOUT(window.configurator().isReady(), DeviceConfigurator::searchDurationMs + 2000);
    QTEST(search->text(), "search");

    QTEST(window.findChild<QPushButton*>(QStringLiteral("networkConfigurationButton"))->text(),
          "networkButton");
    QTEST(NetworkAddressRules::message(NetworkAddressRules::InvalidSubnetMask, QHostAddress()),
          "maskMessage");
    // The Cancel text from the QPlatformTheme context shows that Qt's own catalogue was installed
    // as well.
    QTEST(QCoreApplication::translate("QPlatformTheme", "Cancel"), "qtCancel");
}

// QTEST_MAIN provides a full application, which MainWindow needs to be shown in this process.
QTEST_MAIN(tst_ConfigtoolTranslations)
#include "tst_configtool_translations.moc"
