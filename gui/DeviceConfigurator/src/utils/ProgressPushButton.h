#ifndef DEVICECONFIGURATOR_UTILS_PROGRESSPUSHBUTTON_H
#define DEVICECONFIGURATOR_UTILS_PROGRESSPUSHBUTTON_H

#include <QPointer>
#include <QPushButton>

#include <vector>

namespace quorix::DeviceConfigurator::utils {

class TickParentThread;

// A push button that animates its text while a long operation runs. The animation is ticked by a
// TickParentThread of its own; every property can be set from a style sheet (qproperty-progressType:
// DASH_PROGRESS), and a setter called while the animation runs has no effect.
class ProgressPushButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(unsigned long delayInMilliseconds READ delayInMilliseconds WRITE setDelayInMilliseconds)
    Q_PROPERTY(ProgressType progressType READ progressType WRITE setProgressType)
    Q_PROPERTY(ProgressStartType progressStartType READ progressStartType WRITE setProgressStartType)
    Q_PROPERTY(int maxDotsToProgress READ maxDotsToProgress WRITE setMaxDotsToProgress)
    Q_PROPERTY(QString progressDisplayText READ progressDisplayText WRITE setProgressDisplayText)
    Q_PROPERTY(QString errorDisplayText READ errorDisplayText WRITE setErrorDisplayText)

public:
    enum ProgressType {
        NO_PROGRESS = 0,
        DASH_PROGRESS = 1,
        DOT_PROGRESS = 2,
        STAR_PROGRESS = 3,
        USER_DEFINED_PROGRESS = 4
    };
    Q_ENUM(ProgressType)

    enum ProgressStartType { MANUAL_START = 0, AUTOSTART_WHEN_DISABLED = 1 };
    Q_ENUM(ProgressStartType)

    // A delay below 10 ms becomes 166 ms.
    explicit ProgressPushButton(QWidget* parent = nullptr, ProgressType progressType = NO_PROGRESS,
                                ProgressStartType progressStartType = MANUAL_START,
                                unsigned long delayInMilliseconds = 166);
    // Stops the tick thread and waits for it.
    ~ProgressPushButton() override;

    unsigned long delayInMilliseconds() const { return m_delayInMilliseconds; }
    // Values of 10 or less become 10.
    void setDelayInMilliseconds(unsigned long delayInMilliseconds);
    ProgressType progressType() const { return m_progressType; }
    void setProgressType(ProgressType progressType);
    ProgressStartType progressStartType() const { return m_progressStartType; }
    void setProgressStartType(ProgressStartType progressStartType);
    int maxDotsToProgress() const { return m_maxDotsToProgress; }
    // Values of 3 or less become 3.
    void setMaxDotsToProgress(int maxDotsToProgress);
    QString progressDisplayText() const { return m_progressDisplayText; }
    void setProgressDisplayText(const QString& text);
    QString errorDisplayText() const { return m_errorDisplayText; }
    void setErrorDisplayText(const QString& text);

public Q_SLOTS:
    void startProgress();
    // Restores the text the button had before the animation; without a running animation, nothing.
    void endProgress();
    // Freezes the running animation on the error text, or on the display text when there is none.
    void switchToError();

protected Q_SLOTS:
    // One tick: goOn tells the tick thread whether to go on. Ticks of a thread that is no longer this
    // button's current one are refused.
    void tickProgress(bool& goOn);

protected:
    // Sets the button text for the current tick.
    virtual void updateProgressText();
    int tickCounter() const { return m_tickCounter; }
    QString displayText() const { return m_displayText; }
    void changeEvent(QEvent* event) override;

private:
    void stopTickThread();

    unsigned long m_delayInMilliseconds;
    ProgressType m_progressType;
    ProgressStartType m_progressStartType;
    int m_maxDotsToProgress = 10;
    QString m_progressDisplayText;
    QString m_errorDisplayText;
    bool m_running = false;
    bool m_errorShown = false;
    int m_tickCounter = 0;
    QString m_savedText;
    QString m_displayText;
    QPointer<TickParentThread> m_tickThread;
    // Threads told to stop that have not deleted themselves yet.
    std::vector<QPointer<TickParentThread>> m_endingThreads;
};

} // namespace quorix::DeviceConfigurator::utils

#endif
