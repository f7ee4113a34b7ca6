/*
 * Animates a push button's text from ticks delivered by a TickParentThread. startProgress() saves
 * the text and starts a thread built with the delay and the tick slot's signature. Each tick
 * advances a counter, and updateProgressText() rewrites the text; endProgress() stops the thread
 * and restores the saved text. Stopped threads stay in m_endingThreads until they delete
 * themselves or the destructor waits for them. With AUTOSTART_WHEN_DISABLED, disabling the button
 * starts the animation and enabling it ends it.
 */
#include "utils/ProgressPushButton.h"

#include "utils/TickParentThread.h"

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <array>

namespace quorix::DeviceConfigurator::utils {

namespace {

constexpr unsigned long defaultDelayMs = 166;
constexpr unsigned long minimumDelayMs = 10;
constexpr int minimumMaxDots = 3;

// The two bars of the dash animation turn in opposite directions.
constexpr std::array<const char*, 4> leftDashFrames{"--", "/", "|", "\\"};
constexpr std::array<const char*, 4> rightDashFrames{"--", "\\", "|", "/"};

} // namespace

ProgressPushButton::ProgressPushButton(QWidget* parent, ProgressType progressType,
                                       ProgressStartType progressStartType, unsigned long delayInMilliseconds)
    : QPushButton(parent)
    , m_delayInMilliseconds(delayInMilliseconds < minimumDelayMs ? defaultDelayMs : delayInMilliseconds)
    , m_progressType(progressType)
    , m_progressStartType(progressStartType) {}

ProgressPushButton::~ProgressPushButton() {
    if (m_tickThread)
        m_endingThreads.push_back(m_tickThread);
    std::vector<TickParentThread*> threads;
    for (const QPointer<TickParentThread>& thread : m_endingThreads) {
        if (!thread)
            continue;
        disconnect(thread, nullptr, this, nullptr);
        thread->stop();
        threads.push_back(thread);
    }
    // A tick waiting for this thread is a posted call: removing it releases the tick thread.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    // Only threads still alive are waited for and deleted here.
    for (TickParentThread* thread : threads) {
        thread->wait();
        delete thread;
    }
}

void ProgressPushButton::setDelayInMilliseconds(unsigned long delayInMilliseconds) {
    // A new delay is ignored while running, so the thread keeps the delay it was built with.
    if (!m_running)
        m_delayInMilliseconds = std::max(delayInMilliseconds, minimumDelayMs);
}

void ProgressPushButton::setProgressType(ProgressType progressType) {
    if (!m_running)
        m_progressType = progressType;
}

void ProgressPushButton::setProgressStartType(ProgressStartType progressStartType) {
    if (!m_running)
        m_progressStartType = progressStartType;
}

void ProgressPushButton::setMaxDotsToProgress(int maxDotsToProgress) {
    if (!m_running)
        m_maxDotsToProgress = std::max(maxDotsToProgress, minimumMaxDots);
}

void ProgressPushButton::setProgressDisplayText(const QString& text) {
    if (!m_running)
        m_progressDisplayText = text;
}

void ProgressPushButton::setErrorDisplayText(const QString& text) {
    if (!m_running)
        m_errorDisplayText = text;
}

void ProgressPushButton::startProgress() {
    if (m_running)
        return;
    auto* thread = new TickParentThread(this, m_delayInMilliseconds, "tickProgress(bool&)");
    // If the thread cannot be set up, the button stays idle with its text unchanged.
    if (!thread->isValid()) {
        delete thread;
        return;
    }
    // Entries whose threads have already deleted themselves compare equal to nullptr and are
    // pruned here.
    m_endingThreads.erase(std::remove(m_endingThreads.begin(), m_endingThreads.end(), nullptr),
                          m_endingThreads.end());
    m_tickThread = thread;
    m_savedText = text();
    // Without a progress text, the animation wraps the button's own text.
    m_displayText = m_progressDisplayText.isEmpty() ? m_savedText : m_progressDisplayText;
    m_running = true;
    thread->start();
}

void ProgressPushButton::endProgress() {
    if (!m_running)
        return;
    stopTickThread();
    m_displayText.clear();
    m_running = false;
    // Clearing m_errorShown lets the next run animate again.
    m_errorShown = false;
    setText(m_savedText);
    update();
}

void ProgressPushButton::switchToError() {
    if (!m_running || m_errorShown)
        return;
    m_errorShown = true;
    if (!m_errorDisplayText.isEmpty())
        m_displayText = m_errorDisplayText;
    // With no error text set, the display text stays and the animation simply freezes on it.
    if (m_displayText != text())
        setText(m_displayText);
}

void ProgressPushButton::tickProgress(bool& goOn) {
    const QObject* source = sender();
    // A direct call has no sender and is accepted.
    if (source != nullptr && source != m_tickThread) {
        goOn = false;
        return;
    }
    // Once endProgress() has run, goOn becomes false and the thread is told to stop.
    goOn = m_running;
    if (!m_running)
        return;
    ++m_tickCounter;
    updateProgressText();
    update();
}

void ProgressPushButton::updateProgressText() {
    const int t = m_tickCounter;
    const QString& d = m_displayText;
    // After switchToError(), the text stays frozen; setText is skipped when nothing changes.
    if (m_errorShown || m_progressType == NO_PROGRESS) {
        if (text() != d)
            setText(d);
        return;
    }
    switch (m_progressType) {
    case DASH_PROGRESS: {
        // Example: tick 5 uses frame 1, giving "/  Text  \".
        const std::size_t frame = std::size_t(t % 4);
        setText(QStringLiteral("%1  %2  %3")
                    .arg(QLatin1String(leftDashFrames[frame]), d, QLatin1String(rightDashFrames[frame])));
        break;
    }
    case DOT_PROGRESS: {
        // With the default of 10, the dot count cycles from 0 to 10; tick 3 gives "... Text ...".
        const QString dots(t % (m_maxDotsToProgress + 1), QLatin1Char('.'));
        setText(QStringLiteral("%1 %2 %1").arg(dots, d));
        break;
    }
    case STAR_PROGRESS: {
        // Alternates between "* Text *" and " Text ".
        const QString star = t % 2 == 0 ? QStringLiteral("*") : QString();
        setText(QStringLiteral("%1 %2 %1").arg(star, d));
        break;
    }
    case NO_PROGRESS:
    // These types are left to subclasses that override updateProgressText().
    case USER_DEFINED_PROGRESS:
        break;
    }
}

void ProgressPushButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    // Only enable changes matter, and only for AUTOSTART_WHEN_DISABLED.
    if (event->type() != QEvent::EnabledChange || m_progressStartType != AUTOSTART_WHEN_DISABLED)
        return;
    if (isEnabled())
        endProgress();
    else
        startProgress();
}

void ProgressPushButton::stopTickThread() {
    if (!m_tickThread)
        return;
    // The thread is kept as ending so the destructor can still wait for it if it has not ended by
    // then.
    m_tickThread->stop();
    m_endingThreads.push_back(m_tickThread);
    m_tickThread = nullptr;
}

} // namespace quorix::DeviceConfigurator::utils
