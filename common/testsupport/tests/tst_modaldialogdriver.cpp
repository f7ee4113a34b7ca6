/*
 * Exercises ModalDialogDriver, which is given a queue of expected dialogs before the code under
 * test opens them modally. Each test queues expectations, makes the real QMessageBox, QFileDialog
 * or QInputDialog calls, and then calls waitUntilDone(), which fails with an errorString() when a
 * dialog was unexpected, different or never came. Expectations are answered in the order they were
 * queued, as the pendingCount() of one after the first answer shows.
 */
#include "testsupport/ModalDialogDriver.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using quorix::testsupport::ModalDialogDriver;

class tst_ModalDialogDriver : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pressesTheExpectedButton();
    void waitsForALateDialog();
    void unexpectedDialogFailsAndIsClosed();
    void differentDialogFailsAndIsClosed();
    void missingDialogFails();
    void answersFileAndInputDialogs();
};

void tst_ModalDialogDriver::initTestCase() {
    // Forces widget-based file dialogs and similar dialogs instead of platform-native ones for the
    // whole run, so every dialog shown here is an ordinary Qt modal widget.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void tst_ModalDialogDriver::pressesTheExpectedButton() {
    ModalDialogDriver driver;
    driver.expectMessageBox(QStringLiteral("Delete"), QStringLiteral("Delete <b>it</b>?"), QMessageBox::No);
    driver.expectMessageBox(QStringLiteral("Delete"), QStringLiteral("Really?"), QMessageBox::Yes);
    // The modal call returns only after the driver has pressed No, so the comparison sees the
    // button it was told to press.
    QCOMPARE(QMessageBox::question(nullptr, QStringLiteral("Delete"), QStringLiteral("Delete <b>it</b>?")),
             QMessageBox::No);
    QCOMPARE(driver.pendingCount(), 1);
    QCOMPARE(QMessageBox::question(nullptr, QStringLiteral("Delete"), QStringLiteral("Really?")),
             QMessageBox::Yes);
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
}

void tst_ModalDialogDriver::waitsForALateDialog() {
    ModalDialogDriver driver;
    driver.expectMessageBox(QStringLiteral("Information"), QStringLiteral("Done."));
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    // The dialog opens 300 ms later from the event loop, so waitUntilDone() must keep events
    // running while it waits, and its default timeout must be longer than that.
    QTimer::singleShot(300, this, [&answer] {
        answer = QMessageBox::information(nullptr, QStringLiteral("Information"), QStringLiteral("Done."));
    });
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
    QTRY_COMPARE(answer, QMessageBox::Ok);
}

void tst_ModalDialogDriver::unexpectedDialogFailsAndIsClosed() {
    ModalDialogDriver driver(500);
    QMessageBox::warning(nullptr, QStringLiteral("Warning"), QStringLiteral("Surprise!"));
    // The driver closed the surprise box itself, otherwise this modal call would not have returned
    // and a modal widget would remain.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(!driver.waitUntilDone());
    QCOMPARE(driver.errorString(), QStringLiteral("unexpected message box \"Warning\": \"Surprise!\""));
}

void tst_ModalDialogDriver::differentDialogFailsAndIsClosed() {
    ModalDialogDriver driver(500);
    driver.expectMessageBox(QStringLiteral("Warning"), QStringLiteral("Expected text."));
    driver.expectMessageBox(QStringLiteral("Backup"), QStringLiteral("Done."));
    const QMessageBox::StandardButton answer =
        QMessageBox::warning(nullptr, QStringLiteral("Warning"), QStringLiteral("Other text."),
                             QMessageBox::Ok | QMessageBox::Cancel);
    // Closed, not answered with the expected button.
    QCOMPARE(answer, QMessageBox::Cancel);
    // A mismatch does not stop the queue: the next expectation, Backup, is still compared, and
    // both failures are joined with a newline in errorString().
    QMessageBox::information(nullptr, QStringLiteral("Restore"), QStringLiteral("Done."));
    QVERIFY(!driver.waitUntilDone());
    QCOMPARE(
        driver.errorString(),
        QStringLiteral("expected \"Warning\", got message box \"Warning\": \"Other text.\" (expected text "
                       "\"Expected text.\" and its button)\n"
                       "expected \"Backup\", got message box \"Restore\": \"Done.\""));
}

void tst_ModalDialogDriver::missingDialogFails() {
    ModalDialogDriver driver(300);
    driver.expectMessageBox(QStringLiteral("Warning"), QStringLiteral("Never shown."));
    QVERIFY(!driver.waitUntilDone());
    // The timeout given to the constructor appears in the message, and the expired expectation is
    // removed from the queue.
    QCOMPARE(driver.errorString(), QStringLiteral("expected dialog \"Warning\" did not come within 300 ms"));
    QCOMPARE(driver.pendingCount(), 0);
}

void tst_ModalDialogDriver::answersFileAndInputDialogs() {
    QTemporaryDir dir;
    QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
    const QString chosen = dir.filePath(QStringLiteral("chosen.txt"));
    ModalDialogDriver driver;
    driver.expectFileDialog(QStringLiteral("Save as"), chosen, QStringLiteral("proposed.txt"));
    // An empty answer makes getOpenFileName return an empty string, as a cancelled dialog would.
    driver.expectFileDialog(QStringLiteral("Open"), QString());
    driver.expectIntInputDialog(QStringLiteral("Subnet Mask"), QStringLiteral("Enter subnet mask prefix:"),
                                24, 20);
    // std::nullopt cancels the input dialog and leaves ok false below, while the answer 20 above
    // is accepted and sets ok.
    driver.expectIntInputDialog(QStringLiteral("Subnet Mask"), QStringLiteral("Enter subnet mask prefix:"),
                                24, std::nullopt);

    QCOMPARE(QFileDialog::getSaveFileName(nullptr, QStringLiteral("Save as"),
                                          dir.filePath(QStringLiteral("proposed.txt"))),
             chosen);
    QCOMPARE(QFileDialog::getOpenFileName(nullptr, QStringLiteral("Open"), dir.path()), QString());
    bool ok = false;
    QCOMPARE(QInputDialog::getInt(nullptr, QStringLiteral("Subnet Mask"),
                                  QStringLiteral("Enter subnet mask prefix:"), 24, 1, 32, 1, &ok),
             20);
    QVERIFY(ok);
    QInputDialog::getInt(nullptr, QStringLiteral("Subnet Mask"), QStringLiteral("Enter subnet mask prefix:"),
                         24, 1, 32, 1, &ok);
    QVERIFY(!ok);
    QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString()));
}

QTEST_MAIN(tst_ModalDialogDriver)
#include "tst_modaldialogdriver.moc"
