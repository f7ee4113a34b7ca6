/*
 * Answers the modal dialogs a test expects, in the order they were expected. A timer polls the
 * application's active modal widget every 20 ms, and it also fires inside the event loop a
 * dialog's exec() runs. Each new dialog is checked against the front of the queue and is either
 * answered or failed. Wrong, unexpected or stuck dialogs are recorded as errors and closed.
 * waitUntilDone() keeps the event loop going until the queue is empty or no dialog came within the
 * limit, then reports whether any error was recorded.
 */
#include "testsupport/ModalDialogDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace quorix::testsupport {

namespace {

constexpr int pollIntervalMs = 20;

// Builds text for error messages: title and text for a message box, title and label for an input
// dialog, else the class name and title, e.g. QFileDialog "Open".
QString describe(QWidget* dialog) {
    if (auto* box = qobject_cast<QMessageBox*>(dialog))
        return QStringLiteral("message box \"%1\": \"%2\"").arg(box->windowTitle(), box->text());
    if (auto* input = qobject_cast<QInputDialog*>(dialog))
        return QStringLiteral("input dialog \"%1\": \"%2\"").arg(input->windowTitle(), input->labelText());
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle());
}

} // namespace

ModalDialogDriver::ModalDialogDriver(int limitMs, QObject* parent)
    : QObject(parent)
    , m_limitMs(limitMs)
    , m_timer(new QTimer(this)) {
    // Polling starts at once, so a dialog that opens before any expect() is reported as unexpected
    // and closed.
    connect(m_timer, &QTimer::timeout, this, &ModalDialogDriver::poll);
    m_timer->start(pollIntervalMs);
}

ModalDialogDriver::~ModalDialogDriver() = default;

void ModalDialogDriver::expectMessageBox(const QString& title, const QString& text,
                                         QMessageBox::StandardButton button) {
    expect({Kind::MessageBox, title, text, QString(), button, 0, std::nullopt});
}

void ModalDialogDriver::expectFileDialog(const QString& title, const QString& path,
                                         const QString& startName) {
    // A file dialog's expected start name travels in the text field and the file to choose in
    // path.
    expect({Kind::FileDialog, title, startName, path, QMessageBox::Ok, 0, std::nullopt});
}

void ModalDialogDriver::expectIntInputDialog(const QString& title, const QString& label, int startValue,
                                             std::optional<int> answer) {
    expect({Kind::IntInputDialog, title, label, QString(), QMessageBox::Ok, startValue, answer});
}

void ModalDialogDriver::expect(Expectation expectation) {
    // The limit counts from the first expectation added to an empty queue, and answer() restarts
    // it, so each dialog gets m_limitMs after the one before.
    if (m_expected.empty())
        m_due.start();
    m_expected.push_back(std::move(expectation));
}

bool ModalDialogDriver::waitUntilDone() {
    while (!m_expected.empty()) {
        if (m_due.hasExpired(m_limitMs)) {
            for (const Expectation& expectation : m_expected)
                m_errors << QStringLiteral("expected dialog \"%1\" did not come within %2 ms")
                                .arg(expectation.title)
                                .arg(m_limitMs);
            // Leftover expectations are dropped, so a later dialog is reported as unexpected
            // instead of being matched to them.
            m_expected.clear();
            break;
        }
        QTest::qWait(pollIntervalMs);
    }
    // A dialog opened just now is still answered (and, unexpected, reported).
    poll();
    return m_errors.isEmpty();
}

void ModalDialogDriver::poll() {
    // A dialog hidden since its answer is forgotten. One that is still the visible active modal
    // widget at the next poll, 20 ms later, did not close on its answer.
    if (m_lastAnswered && !m_lastAnswered->isVisible())
        m_lastAnswered = nullptr;
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || !dialog->isVisible())
        return;
    if (dialog == m_lastAnswered) {
        m_lastAnswered = nullptr;
        fail(dialog, QStringLiteral("%1 stayed open after its answer").arg(describe(dialog)));
        return;
    }
    // Remembered before it is answered, so that the next poll can tell whether the answer closed
    // it.
    m_lastAnswered = dialog;
    if (m_expected.empty()) {
        fail(dialog, QStringLiteral("unexpected %1").arg(describe(dialog)));
        return;
    }
    answer(dialog);
}

void ModalDialogDriver::answer(QWidget* dialog) {
    // The expectation is used up even when the dialog fails its checks, so the next dialog is
    // checked against the next expectation.
    const Expectation expected = m_expected.front();
    m_expected.pop_front();
    m_due.start();
    const QString wanted = QStringLiteral("expected \"%1\", got %2").arg(expected.title, describe(dialog));
    if (dialog->windowTitle() != expected.title) {
        fail(dialog, wanted);
        return;
    }
    switch (expected.kind) {
    case Kind::MessageBox: {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        // If the box does not show the expected button, button() returns null, which fails like a
        // wrong text.
        QAbstractButton* button =
            box != nullptr ? box->button(QMessageBox::StandardButton(expected.button)) : nullptr;
        if (box == nullptr || box->text() != expected.text || button == nullptr) {
            fail(dialog,
                 QStringLiteral("%1 (expected text \"%2\" and its button)").arg(wanted, expected.text));
            return;
        }
        button->click();
        return;
    }
    case Kind::FileDialog: {
        auto* fileDialog = qobject_cast<QFileDialog*>(dialog);
        if (fileDialog == nullptr) {
            fail(dialog, wanted);
            return;
        }
        // The name the dialog opened with, taken from its first selected file; with no selection
        // the name is empty.
        const QString startName = QFileInfo(fileDialog->selectedFiles().value(0)).fileName();
        // An empty expected start name is not checked.
        if (!expected.text.isEmpty() && startName != expected.text) {
            fail(dialog, QStringLiteral("file dialog \"%1\" opened at \"%2\", expected \"%3\"")
                             .arg(expected.title, startName, expected.text));
            return;
        }
        // An empty path cancels the dialog instead of choosing a file.
        if (expected.path.isEmpty()) {
            fileDialog->reject();
            return;
        }
        fileDialog->selectFile(expected.path);
        // selectFile leaves the name field alone while the field has the focus, which it gets once the
        // window system activates the dialog: the field is given the name itself.
        if (auto* nameField = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            nameField->setText(expected.path);
        static_cast<QDialog*>(fileDialog)->accept();
        return;
    }
    case Kind::IntInputDialog: {
        auto* input = qobject_cast<QInputDialog*>(dialog);
        // Fails when the dialog opened at a value other than startValue; the -1 in the message
        // stands for a dialog that is not an input dialog.
        if (input == nullptr || input->labelText() != expected.text ||
            input->intValue() != expected.startValue) {
            fail(dialog, QStringLiteral("%1 (expected label \"%2\" at %3, it opened at %4)")
                             .arg(wanted, expected.text)
                             .arg(expected.startValue)
                             .arg(input != nullptr ? input->intValue() : -1));
            return;
        }
        if (!expected.answer) {
            input->reject();
            return;
        }
        input->setIntValue(*expected.answer);
        input->accept();
        return;
    }
    }
}

void ModalDialogDriver::fail(QWidget* dialog, const QString& reason) {
    m_errors << reason;
    // Closed as a user would with Escape (a message box's escape button), else rejected.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key at once. If the dialog is still visible afterwards, reject() or
    // close() shuts it.
    QApplication::sendEvent(dialog, &escape);
    if (!dialog->isVisible())
        return;
    if (auto* modal = qobject_cast<QDialog*>(dialog))
        modal->reject();
    else
        dialog->close();
}

} // namespace quorix::testsupport
