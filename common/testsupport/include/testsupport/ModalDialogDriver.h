#ifndef TESTSUPPORT_MODALDIALOGDRIVER_H
#define TESTSUPPORT_MODALDIALOGDRIVER_H

#include <QElapsedTimer>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

class QTimer;

namespace quorix::testsupport {

// Answers the modal dialogs a test provokes, as a user would, from a timer that polls
// QApplication::activeModalWidget(). The expected dialogs come in the order they were queued; each must
// come within the limit after the one before it was answered (or after it was queued). A dialog that was
// not expected, or that differs from the one expected, is recorded with its title and text and closed, so
// that nothing hangs; so is a dialog that stays open after its answer. Tests end with
// QVERIFY2(driver.waitUntilDone(), qPrintable(driver.errorString())). Needs Qt's own dialogs
// (Qt::AA_DontUseNativeDialogs).
class ModalDialogDriver : public QObject {
    Q_OBJECT

public:
    explicit ModalDialogDriver(int limitMs = 10000, QObject* parent = nullptr);
    ~ModalDialogDriver() override;

    // A QMessageBox with exactly this title and text; button is pressed.
    void expectMessageBox(const QString& title, const QString& text,
                          QMessageBox::StandardButton button = QMessageBox::Ok);
    // A QFileDialog with this title: path is selected and the dialog accepted; an empty path rejects it.
    // startName, when given, is the file name the dialog must offer when it opens.
    void expectFileDialog(const QString& title, const QString& path, const QString& startName = QString());
    // A QInputDialog for an integer with this title and label, opening at startValue: answer is entered and
    // accepted; without an answer the dialog is cancelled.
    void expectIntInputDialog(const QString& title, const QString& label, int startValue,
                              std::optional<int> answer);

    // Waits until every expected dialog has been answered, or until the one due has not come within the
    // limit. True when every dialog came as expected and no other came.
    bool waitUntilDone();
    // What went wrong, one line per fault.
    QString errorString() const { return m_errors.join(QLatin1Char('\n')); }
    int pendingCount() const { return int(m_expected.size()); }

private:
    enum class Kind { MessageBox, FileDialog, IntInputDialog };
    struct Expectation {
        Kind kind;
        QString title;
        QString text; // message text, input label, or the file dialog's start name
        QString path;
        int button = QMessageBox::Ok;
        int startValue = 0;
        std::optional<int> answer;
    };

    void poll();
    void answer(QWidget* dialog);
    void fail(QWidget* dialog, const QString& reason);
    void expect(Expectation expectation);

    const int m_limitMs;
    QTimer* m_timer;
    std::deque<Expectation> m_expected;
    QPointer<QWidget> m_lastAnswered;
    QStringList m_errors;
    // Since the dialog due was queued, or the one before it answered.
    QElapsedTimer m_due;
};

} // namespace quorix::testsupport

#endif
