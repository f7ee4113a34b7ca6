#include "rights/RightsManager.h"

#include <QCoreApplication>
#include <QTranslator>
#include <QtTest>

using quorix::Application::RightsManager;

// The catalogues the root loads for each language: the staged Application_ and Panelkit_ files and
// the embedded Qt catalogue, found by the language id through the lower-case resource aliases.
class tst_Translations : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void catalogues_data();
    void catalogues();
};

void tst_Translations::catalogues_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QString>("qtCancel");
    QTest::newRow("de_de") << "de_de"
                           << "Bediener"
                           << "Abbrechen";
    QTest::newRow("en_us") << "en_us"
                           << "Operator"
                           << "Cancel";
    QTest::newRow("it_it") << "it_it"
                           << "Operatore"
                           << "Annulla";
    QTest::newRow("zh_cn") << "zh_cn"
                           << "操作员"
                           << "取消";
}

void tst_Translations::catalogues() {
    QFETCH(QString, id);
    QFETCH(QString, operatorName);
    QFETCH(QString, qtCancel);
    const QString languages = QStringLiteral(QUORIX_STAGED_ROOT "/languages/");

    QTranslator application;
    QVERIFY2(application.load(languages + "Application_" + id), qPrintable(languages + "Application_" + id));
    QTranslator panelkit;
    QVERIFY2(panelkit.load(languages + "Panelkit_" + id), qPrintable(languages + "Panelkit_" + id));
    QTranslator qt;
    QVERIFY2(qt.load(":/qm/qt_" + id), qPrintable(":/qm/qt_" + id));
    // An empty catalogue (en_us, the panel's for now) loads, but installing it reports false.
    for (QTranslator* translator : {&application, &panelkit, &qt})
        QCOMPARE(QCoreApplication::installTranslator(translator), !translator->isEmpty());

    QCOMPARE(RightsManager().accessLevelName(RightsManager::OPERATOR), operatorName);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), qtCancel);
}

QTEST_GUILESS_MAIN(tst_Translations)
#include "tst_translations.moc"
