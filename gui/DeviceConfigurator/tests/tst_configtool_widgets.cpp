/*
 * Tests three widgets with Qt Test: ProgressPushButton's animation frames, limits, frozen
 * properties and tick-thread lifetime; QtWaitingSpinner's timer interval, size, placement and line
 * colours; and IPv4AddressWidget's parsing, change signals and typed entry. Progress tests use
 * RecordingButton, a subclass that logs each composed frame and counts frames built off the GUI
 * thread. It also keeps the sender of the last automatic tick and offers a public tick() that
 * drives tickProgress by hand, so frame order is checked without waiting. A long default delay
 * lets the background tick fire once and then sleep, so only hand ticks advance the cycle. Thread
 * counts read from /proc/self/task check that a running animation adds one thread and that it goes
 * away afterwards.
 */
#include "utils/IPv4AddressWidget.h"
#include "utils/ProgressPushButton.h"
#include "utils/QtWaitingSpinner.h"

#include "testsupport/ScreenshotArtefacts.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <memory>

using quorix::DeviceConfigurator::utils::IPv4AddressWidget;
using quorix::DeviceConfigurator::utils::ProgressPushButton;
using quorix::DeviceConfigurator::utils::QtWaitingSpinner;
using quorix::testsupport::ScreenshotArtefacts;

namespace {

// Passed as the test name to every ScreenshotArtefacts::save call below.
const QString testName = QStringLiteral("tst_configtool_widgets");
// 600000 ms is ten minutes, far beyond any test here, so after the immediate first tick no
// automatic tick arrives and frame counts depend only on tick() calls.
constexpr unsigned long longDelayMs = 600000;

// The threads of this process. A thread that Qt has seen finish leaves the list a moment later.
int liveThreadCount() {
    // Linux procfs lists one subdirectory per thread under /proc/self/task; the "." and ".."
    // entries are excluded so the size equals the thread count.
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The count once threads ended by earlier steps have left.
int settledThreadCount() {
    // Polls at most 50 times at 10 ms (about half a second) and stops once two readings agree,
    // e.g. readings 5, 4, 4 return 4 after two sleeps.
    int count = liveThreadCount();
    for (int i = 0; i < 50; ++i) {
        QThread::msleep(10);
        const int now = liveThreadCount();
        if (now == count)
            break;
        count = now;
    }
    return count;
}

// Records every frame it shows; tick() ticks by hand.
class RecordingButton : public ProgressPushButton {
public:
    using ProgressPushButton::ProgressPushButton;

    // tickProgress reports through its out flag whether the animation goes on; the tests see true
    // while animating, also after switchToError, and false once endProgress has run.
    bool tick() {
        bool goOn = false;
        tickProgress(goOn);
        return goOn;
    }

    // One entry per updateProgressText call, in order; tests compare its size to count ticks or
    // clear it to start a fresh count.
    QStringList frames;
    // The tick thread that ticked last.
    QPointer<QObject> tickThread;
    // Frames composed off the button's own thread.
    int foreignThreadFrames = 0;

protected:
    // The base runs first so text() already holds the new frame; sender() is non-null only when
    // the call comes through a signal, as the tick thread's ticks do, while direct tick() calls
    // have none and leave tickThread unchanged.
    void updateProgressText() override {
        ProgressPushButton::updateProgressText();
        frames << text();
        if (sender() != nullptr)
            tickThread = sender();
        if (QThread::currentThread() != thread())
            ++foreignThreadFrames;
    }
};

// Manual start, resting text "Search" and animation text "Searching"; the unique_ptr lets the
// deletion test destroy the button at a chosen moment with reset().
std::unique_ptr<RecordingButton> searchButton(ProgressPushButton::ProgressType type,
                                              unsigned long delayMs = longDelayMs) {
    auto button = std::make_unique<RecordingButton>(nullptr, type, ProgressPushButton::MANUAL_START, delayMs);
    button->setText(QStringLiteral("Search"));
    button->setProgressDisplayText(QStringLiteral("Searching"));
    return button;
}

// The four dash frames in tick-counter order; the frame shown by the first tick after
// startProgress is index 1, as startTwiceGivesOneAnimation checks.
const QStringList dashFrames{QStringLiteral("--  Searching  --"), QStringLiteral("/  Searching  \\"),
                             QStringLiteral("|  Searching  |"), QStringLiteral("\\  Searching  /")};

// Byte n runs from 1 to 4, left to right; findChild gives null for any other n, and callers
// dereference the result directly.
QSpinBox* byteField(IPv4AddressWidget& widget, int n) {
    return widget.findChild<QSpinBox*>(QStringLiteral("ipByte%1").arg(n));
}

} // namespace

// Qt Test runs the private slots in the order listed, each _data slot supplying the rows for the
// test after it.
class tst_ConfigtoolWidgets : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void frames_data();
    void frames();
    void realDelayShowsEveryDashFrame();
    void startTwiceGivesOneAnimation();
    void switchToErrorFreezes_data();
    void switchToErrorFreezes();
    void delaysAndDotsAreLimited();
    void styleSheetSetsProperties();
    void autostartFollowsEnabled();
    void restartTicksAtTheSingleRate();
    void endWithoutStartKeepsTheText();
    void deletedButtonLeavesNoThread_data();
    void deletedButtonLeavesNoThread();
    void spinnerInterval_data();
    void spinnerInterval();
    void spinnerSize();
    void spinnerStartsCentredAndStopHides();
    void spinnerLineColours_data();
    void spinnerLineColours();
    void addressRoundTrip();
    void addressChangedOnEveryNumber();
    void addressIgnoresOtherTexts_data();
    void addressIgnoresOtherTexts();
    void addressTypedWithDots();
};

void tst_ConfigtoolWidgets::frames_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("maxDots");
    QTest::addColumn<QStringList>("cycle"); // from tick counter 0 on

    const QStringList dots{QStringLiteral(" Searching "), QStringLiteral(". Searching ."),
                           QStringLiteral(".. Searching .."), QStringLiteral("... Searching ...")};
    QTest::newRow("dash") << int(ProgressPushButton::DASH_PROGRESS) << 10 << dashFrames;
    QTest::newRow("dot-3") << int(ProgressPushButton::DOT_PROGRESS) << 3 << dots;
    // Setting 2 dots is raised to the minimum of 3, so this row expects the same four frames as
    // dot-3.
    QTest::newRow("dot-2-becomes-3") << int(ProgressPushButton::DOT_PROGRESS) << 2 << dots;
    // The star animation alternates between just two frames.
    QTest::newRow("star") << int(ProgressPushButton::STAR_PROGRESS) << 10
                          << QStringList{QStringLiteral("* Searching *"), QStringLiteral(" Searching ")};
    QTest::newRow("none") << int(ProgressPushButton::NO_PROGRESS) << 10
                          << QStringList{QStringLiteral("Searching")};
    // User-defined progress shows the plain text "Search" on every tick instead of the progress
    // text.
    QTest::newRow("user-defined") << int(ProgressPushButton::USER_DEFINED_PROGRESS) << 10
                                  << QStringList{QStringLiteral("Search")};
}

void tst_ConfigtoolWidgets::frames() {
    QFETCH(int, type);
    QFETCH(int, maxDots);
    QFETCH(QStringList, cycle);

    auto button = searchButton(ProgressPushButton::ProgressType(type));
    button->setMaxDotsToProgress(maxDots);
    button->startProgress();
    // The thread's first tick comes at once; the next one only after the long delay.
    QTRY_COMPARE(button->frames.size(), 1);
    // Two full cycles check that the counter wraps, and each hand tick must report the animation
    // still running.
    for (int i = 0; i < 2 * int(cycle.size()); ++i)
        QVERIFY(button->tick());
    // For dash: 4 frames in the cycle, so 8 hand ticks plus the thread's first tick give 9
    // entries.
    QCOMPARE(button->frames.size(), 1 + 2 * cycle.size());
    // The index is shifted by one because the first tick already moved past counter 0; e.g. entry
    // 8 of dash is cycle[(8 + 1) % 4] = cycle[1].
    for (int i = 0; i < button->frames.size(); ++i)
        QCOMPARE(button->frames.at(i), cycle.at((i + 1) % cycle.size()));
    QVERIFY(ScreenshotArtefacts::save(button.get(), testName,
                                      QStringLiteral("frame-%1").arg(QTest::currentDataTag())));
    // Ending restores the resting text and stops the animation, so a further hand tick reports
    // false.
    button->endProgress();
    QCOMPARE(button->text(), QStringLiteral("Search"));
    QVERIFY(!button->tick());
}

void tst_ConfigtoolWidgets::realDelayShowsEveryDashFrame() {
    // With a 20 ms delay the thread ticks on its own; eight frames make two cycles, so each dash
    // frame must appear, within a 10 s cap for slow machines.
    auto button = searchButton(ProgressPushButton::DASH_PROGRESS, 20);
    button->startProgress();
    QTRY_VERIFY_WITH_TIMEOUT(button->frames.size() >= 8, 10000);
    for (const QString& frame : dashFrames)
        QVERIFY2(button->frames.contains(frame), qPrintable(frame));
    // Every tick reached the button on its own thread.
    QCOMPARE(button->foreignThreadFrames, 0);
    button->endProgress();
    QCOMPARE(button->text(), QStringLiteral("Search"));
}

void tst_ConfigtoolWidgets::startTwiceGivesOneAnimation() {
    // Taken after threads from earlier tests have left, so the +1 below can only be this button's
    // tick thread.
    const int threads = settledThreadCount();
    auto button = searchButton(ProgressPushButton::DASH_PROGRESS);
    button->startProgress();
    // A second start must not add a thread; the count is read at once, without settling, so the
    // thread already exists when startProgress returns.
    button->startProgress();
    QCOMPARE(liveThreadCount(), threads + 1);
    QTRY_COMPARE(button->frames.size(), 1);
    QCOMPARE(button->text(), dashFrames.at(1));

    // Properties are fixed while the animation runs.
    button->setProgressType(ProgressPushButton::DOT_PROGRESS);
    button->setProgressStartType(ProgressPushButton::AUTOSTART_WHEN_DISABLED);
    button->setDelayInMilliseconds(50);
    button->setMaxDotsToProgress(5);
    button->setProgressDisplayText(QStringLiteral("Other"));
    button->setErrorDisplayText(QStringLiteral("Error"));
    // The getters still report the values from construction and searchButton, and the error text
    // stays empty.
    QCOMPARE(button->progressType(), ProgressPushButton::DASH_PROGRESS);
    QCOMPARE(button->progressStartType(), ProgressPushButton::MANUAL_START);
    QCOMPARE(button->delayInMilliseconds(), longDelayMs);
    QCOMPARE(button->maxDotsToProgress(), 10);
    QCOMPARE(button->progressDisplayText(), QStringLiteral("Searching"));
    QCOMPARE(button->errorDisplayText(), QString());
    // A hand tick still advances the dash cycle to frame 2, so neither the type nor the text
    // setter took effect.
    button->tick();
    QCOMPARE(button->text(), dashFrames.at(2));

    button->endProgress();
    // QTRY because a finished thread leaves /proc a moment after it ends.
    QTRY_COMPARE(liveThreadCount(), threads);
}

void tst_ConfigtoolWidgets::switchToErrorFreezes_data() {
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<QString>("shown");

    // Without an error text the display freezes on the progress text itself rather than on the
    // current dash frame.
    QTest::newRow("without error text") << QString() << QStringLiteral("Searching");
    QTest::newRow("with error text") << QStringLiteral("Failed") << QStringLiteral("Failed");
}

void tst_ConfigtoolWidgets::switchToErrorFreezes() {
    QFETCH(QString, errorText);
    QFETCH(QString, shown);

    auto button = searchButton(ProgressPushButton::DASH_PROGRESS);
    button->setErrorDisplayText(errorText);
    button->startProgress();
    QTRY_COMPARE(button->frames.size(), 1);
    // From here ticks still report a running animation, but the text no longer changes.
    button->switchToError();
    QCOMPARE(button->text(), shown);
    QVERIFY(button->tick());
    QVERIFY(button->tick());
    QCOMPARE(button->text(), shown);
    button->endProgress();
    QCOMPARE(button->text(), QStringLiteral("Search"));
    // The next animation runs again.
    button->startProgress();
    // The restarted animation's first tick brings the log to four entries, and its text is again a
    // dash frame.
    QTRY_COMPARE(button->frames.size(), 4);
    QVERIFY(dashFrames.contains(button->text()));
}

void tst_ConfigtoolWidgets::delaysAndDotsAreLimited() {
    // Delays below 10 ms at construction fall back to 166 ms: both 0 and 9 give 166.
    QCOMPARE(
        ProgressPushButton(nullptr, ProgressPushButton::DASH_PROGRESS, ProgressPushButton::MANUAL_START, 0)
            .delayInMilliseconds(),
        166UL);
    QCOMPARE(
        ProgressPushButton(nullptr, ProgressPushButton::DASH_PROGRESS, ProgressPushButton::MANUAL_START, 9)
            .delayInMilliseconds(),
        166UL);
    ProgressPushButton button(nullptr, ProgressPushButton::DASH_PROGRESS, ProgressPushButton::MANUAL_START,
                              10);
    QCOMPARE(button.delayInMilliseconds(), 10UL);
    // A setter value below the minimum is ignored and the previous 10 kept, unlike the
    // constructor's fallback to 166.
    button.setDelayInMilliseconds(5);
    QCOMPARE(button.delayInMilliseconds(), 10UL);
    button.setDelayInMilliseconds(11);
    QCOMPARE(button.delayInMilliseconds(), 11UL);
    // The default maximum is 10; any value below 3, negatives included, becomes 3.
    QCOMPARE(button.maxDotsToProgress(), 10);
    button.setMaxDotsToProgress(2);
    QCOMPARE(button.maxDotsToProgress(), 3);
    button.setMaxDotsToProgress(-7);
    QCOMPARE(button.maxDotsToProgress(), 3);
}

void tst_ConfigtoolWidgets::styleSheetSetsProperties() {
    ProgressPushButton button;
    button.setText(QStringLiteral("Search"));
    // The qproperty- entries reach the button's Qt properties when it is polished, with enum
    // values given by name; ensurePolished applies them without showing the widget.
    button.setStyleSheet(QStringLiteral("qproperty-progressType: DASH_PROGRESS;"
                                        " qproperty-progressStartType: AUTOSTART_WHEN_DISABLED;"
                                        " qproperty-progressDisplayText: \"Searching\";"
                                        " qproperty-maxDotsToProgress: 4;"));
    button.ensurePolished();
    QCOMPARE(button.progressType(), ProgressPushButton::DASH_PROGRESS);
    QCOMPARE(button.progressStartType(), ProgressPushButton::AUTOSTART_WHEN_DISABLED);
    QCOMPARE(button.progressDisplayText(), QStringLiteral("Searching"));
    QCOMPARE(button.maxDotsToProgress(), 4);
    // Setting the progress text through the style sheet leaves the shown text alone.
    QCOMPARE(button.text(), QStringLiteral("Search"));
}

// With AUTOSTART_WHEN_DISABLED, disabling starts an animation (one extra thread, first frame at
// once) and enabling ends it, restores the text and lets the thread exit.
void tst_ConfigtoolWidgets::autostartFollowsEnabled() {
    const int threads = settledThreadCount();
    RecordingButton button(nullptr, ProgressPushButton::DASH_PROGRESS,
                           ProgressPushButton::AUTOSTART_WHEN_DISABLED, longDelayMs);
    button.setText(QStringLiteral("Search"));
    button.setProgressDisplayText(QStringLiteral("Searching"));
    button.setEnabled(false);
    QCOMPARE(liveThreadCount(), threads + 1);
    QTRY_COMPARE(button.text(), dashFrames.at(1));
    QVERIFY(ScreenshotArtefacts::save(&button, testName, QStringLiteral("autostart-disabled")));
    button.setEnabled(true);
    QCOMPARE(button.text(), QStringLiteral("Search"));
    QTRY_COMPARE(liveThreadCount(), threads);
}

void tst_ConfigtoolWidgets::restartTicksAtTheSingleRate() {
    constexpr unsigned long delayMs = 50;
    constexpr int windowMs = 1000;
    const int threads = settledThreadCount();
    auto button = searchButton(ProgressPushButton::DASH_PROGRESS, delayMs);
    button->startProgress();
    QTRY_VERIFY(!button->frames.isEmpty());
    button->endProgress();
    button->startProgress();
    // Cleared right after the restart, so the count below also includes the new thread's first
    // tick and any ticks before the old thread leaves.
    button->frames.clear();
    // The old thread ends; only the new one ticks.
    QTRY_COMPARE(liveThreadCount(), threads + 1);
    QTest::qWait(windowMs);
    const int ticks = int(button->frames.size());
    button->endProgress();
    // One thread gives at most windowMs / delayMs + 1 ticks (a loaded machine gives fewer), two about twice.
    QVERIFY2(ticks >= 2 && ticks <= int(windowMs / delayMs) + 5, qPrintable(QString::number(ticks)));
    QTRY_COMPARE(liveThreadCount(), threads);
}

void tst_ConfigtoolWidgets::endWithoutStartKeepsTheText() {
    auto button = searchButton(ProgressPushButton::DASH_PROGRESS);
    // Ending with no animation running must not touch the text, and neither must switchToError.
    button->endProgress();
    QCOMPARE(button->text(), QStringLiteral("Search"));
    button->switchToError();
    button->endProgress();
    QCOMPARE(button->text(), QStringLiteral("Search"));

    button->startProgress();
    QTRY_COMPARE(button->frames.size(), 1);
    button->endProgress();
    // After an animation has ended, a second endProgress must not put the old resting text back
    // over one set in between.
    button->setText(QStringLiteral("Search again"));
    button->endProgress();
    QCOMPARE(button->text(), QStringLiteral("Search again"));
}

void tst_ConfigtoolWidgets::deletedButtonLeavesNoThread_data() {
    QTest::addColumn<bool>("blockTick");
    QTest::addColumn<bool>("endFirst");

    QTest::newRow("animating") << false << false;
    QTest::newRow("tick waiting for the button") << true << false;
    QTest::newRow("just ended and restarted") << true << true;
}

// Rows cover deleting the button while it animates, while a tick is held up by the busy GUI
// thread, and right after a restart.
void tst_ConfigtoolWidgets::deletedButtonLeavesNoThread() {
    QFETCH(bool, blockTick);
    QFETCH(bool, endFirst);

    const int threads = settledThreadCount();
    auto button = searchButton(ProgressPushButton::DASH_PROGRESS, 10);
    button->startProgress();
    QTRY_VERIFY(!button->frames.isEmpty());
    if (endFirst) {
        button->endProgress();
        button->startProgress();
    }
    // The GUI thread stays busy beyond the next tick, which then waits for the button.
    if (blockTick)
        QThread::msleep(50);
    // The QPointer turns null when the tick object is destroyed; the check right after reset()
    // requires that destroying the button destroys it at once.
    const QPointer<QObject> thread = button->tickThread;
    QVERIFY(thread);
    button.reset();
    QVERIFY(thread.isNull());
    // The thread itself must also leave the process.
    QTRY_COMPARE(liveThreadCount(), threads);
}

void tst_ConfigtoolWidgets::spinnerInterval_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<qreal>("revolutions");
    QTest::addColumn<int>("shownLines");
    QTest::addColumn<int>("intervalMs"); // -1: the spinner stands still

    // Interval = 1000 / (lines × revolutions) truncated: 1000 / 12 = 83.3 gives 83, and 1000 / 48
    // = 20.8 gives 20.
    QTest::newRow("12 lines, 1/s") << 12 << 1.0 << 12 << 83;
    QTest::newRow("24 lines, 2/s") << 24 << 2.0 << 24 << 20;
    // Line counts below 1 become 1, so one revolution a second steps every 1000 ms.
    QTest::newRow("0 lines") << 0 << 1.0 << 1 << 1000;
    QTest::newRow("-3 lines") << -3 << 1.0 << 1 << 1000;
    // Zero, negative or NaN speeds leave the timer stopped while the spinner still counts as
    // spinning.
    QTest::newRow("0/s") << 12 << 0.0 << 12 << -1;
    QTest::newRow("-1/s") << 12 << -1.0 << 12 << -1;
    QTest::newRow("NaN/s") << 12 << std::numeric_limits<qreal>::quiet_NaN() << 12 << -1;
    QTest::newRow("0 lines, 0/s") << 0 << 0.0 << 1 << -1;
    // 1000 / 1000000 = 0.001 ms is raised to the smallest interval of 1 ms.
    QTest::newRow("fast") << 1000 << 1000.0 << 1000 << 1;
}

void tst_ConfigtoolWidgets::spinnerInterval() {
    QFETCH(int, lines);
    QFETCH(qreal, revolutions);
    QFETCH(int, shownLines);
    QFETCH(int, intervalMs);

    QWidget parent;
    parent.resize(100, 100);
    parent.show();
    auto* spinner = new QtWaitingSpinner(&parent);
    spinner->setNumberOfLines(lines);
    spinner->setRevolutionsPerSecond(revolutions);
    spinner->start();
    QCOMPARE(spinner->numberOfLines(), shownLines);
    // The spinner's own timer, found as a child QTimer.
    auto* timer = spinner->findChild<QTimer*>();
    QVERIFY(timer != nullptr);
    QCOMPARE(timer->isActive(), intervalMs > 0);
    if (intervalMs > 0)
        QCOMPARE(timer->interval(), intervalMs);
    QVERIFY(spinner->isSpinning());
    // Painting and turning divide by neither.
    QVERIFY(!spinner->grab().isNull());
    // 30 ms gives the 20 ms and 1 ms rows turning steps before the second paint.
    QTest::qWait(30);
    QVERIFY(!spinner->grab().isNull());
}

void tst_ConfigtoolWidgets::spinnerSize() {
    QtWaitingSpinner spinner;
    // The default is 50 × 50; changing the geometry resizes the widget and fixes its minimum and
    // maximum to the same 20 × 20.
    QCOMPARE(spinner.size(), QSize(50, 50));
    spinner.setInnerRadius(5);
    spinner.setLineLength(5);
    QCOMPARE(spinner.size(), QSize(20, 20));
    QCOMPARE(spinner.minimumSize(), QSize(20, 20));
    QCOMPARE(spinner.maximumSize(), QSize(20, 20));
}

void tst_ConfigtoolWidgets::spinnerStartsCentredAndStopHides() {
    QWidget parent;
    parent.setFixedSize(200, 100);
    auto* layout = new QVBoxLayout(&parent);
    auto* label = new QLabel(QStringLiteral("Status: connecting to 192.168.149.1 ..."), &parent);
    layout->addWidget(label, 0, Qt::AlignBottom);
    parent.show();
    auto* spinner = new QtWaitingSpinner(&parent);
    spinner->setRoundness(30);
    spinner->setLineLength(5);
    spinner->setLineWidth(2);
    spinner->setInnerRadius(5);
    spinner->setCenterOnParent(true);
    // The spinner stays hidden until start() shows it.
    QVERIFY(spinner->isHidden());
    auto* timer = spinner->findChild<QTimer*>();

    spinner->start();
    QVERIFY(spinner->isVisible());
    QVERIFY(timer->isActive());
    // Centred on the parent: the 200 × 100 rect's centre is (99, 49), minus half of the 20 × 20
    // size gives (89, 39).
    QCOMPARE(spinner->pos(), parent.rect().center() - QPoint(10, 10));
    // Three intervals let the screenshot show a spinner that has turned.
    QTest::qWait(3 * timer->interval());
    QVERIFY(ScreenshotArtefacts::save(&parent, testName, QStringLiteral("spinner")));

    spinner->stop();
    QVERIFY(spinner->isHidden());
    QVERIFY(!spinner->isSpinning());
    QVERIFY(!timer->isActive());
}

void tst_ConfigtoolWidgets::spinnerLineColours_data() {
    QTest::addColumn<int>("distance");
    QTest::addColumn<qreal>("alpha");

    // 12 lines at 70 %: threshold ceil(11 * 0.7) = 8; from the colour's alpha 1 down to 0.15 in 9 steps.
    QTest::newRow("leading") << 0 << 1.0;
    // Up to the threshold, alpha = 1 - d × 0.85 / 9; e.g. d = 4 gives 1 - 3.4 / 9 ≈ 0.622.
    QTest::newRow("1") << 1 << 1.0 - 0.85 / 9;
    QTest::newRow("4") << 4 << 1.0 - 4 * 0.85 / 9;
    QTest::newRow("8, the threshold") << 8 << 1.0 - 8 * 0.85 / 9;
    // Past the threshold every line stays at the 15 % minimum.
    QTest::newRow("9") << 9 << 0.15;
    QTest::newRow("11") << 11 << 0.15;
}

void tst_ConfigtoolWidgets::spinnerLineColours() {
    QFETCH(int, distance);
    QFETCH(qreal, alpha);

    // lineColor is static, taking the distance, the line count 12, the 70 and 15 percentages and
    // the base colour, so no widget is needed.
    const QColor colour = QtWaitingSpinner::lineColor(distance, 12, 70.0, 15.0, QColor(Qt::black));
    QVERIFY2(std::abs(colour.alphaF() - alpha) < 1e-3, qPrintable(QString::number(colour.alphaF())));
    // Only alpha varies; the RGB part stays the base colour's.
    QCOMPARE(colour.rgb(), QColor(Qt::black).rgb());
}

void tst_ConfigtoolWidgets::addressRoundTrip() {
    IPv4AddressWidget widget;
    QCOMPARE(widget.ipAddress(), QHostAddress(QStringLiteral("0.0.0.0")));
    QVERIFY(!widget.ipAddress().isNull());
    for (const char* text : {"192.168.10.57", "255.255.255.255", "1.2.3.4", "0.0.0.0"}) {
        const QHostAddress address(QString::fromLatin1(text));
        widget.setIpAddress(address);
        QCOMPARE(widget.ipAddress(), address);
    }
    // The QString overload fills the four fields in order, e.g. 10, 20, 30, 40.
    widget.setIpAddress(QStringLiteral("10.20.30.40"));
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(byteField(widget, n)->value(), 10 * n);
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(widget.findChild<QLabel*>(QStringLiteral("dot%1").arg(n))->text(), QStringLiteral("."));
    widget.show();
    QVERIFY(ScreenshotArtefacts::save(&widget, testName, QStringLiteral("address")));
}

void tst_ConfigtoolWidgets::addressChangedOnEveryNumber() {
    IPv4AddressWidget widget;
    QSignalSpy changed(&widget, &IPv4AddressWidget::ipAddressChanged);
    widget.setIpAddress(QHostAddress(QStringLiteral("1.2.3.4")));
    QCOMPARE(changed.size(), 4);
    widget.setIpAddress(QHostAddress(QStringLiteral("1.2.3.5")));
    QCOMPARE(changed.size(), 5);
    widget.setIpAddress(QHostAddress(QStringLiteral("1.2.3.5")));
    QCOMPARE(changed.size(), 5);
    // Editing a field directly also emits and updates ipAddress().
    byteField(widget, 2)->setValue(200);
    QCOMPARE(changed.size(), 6);
    QCOMPARE(widget.ipAddress(), QHostAddress(QStringLiteral("1.200.3.5")));
}

void tst_ConfigtoolWidgets::addressIgnoresOtherTexts_data() {
    QTest::addColumn<QString>("text");

    // Each row is a text the widget must refuse: wrong part counts, empty parts, out-of-range or
    // signed numbers, hex, four-digit parts, non-ASCII digits, IPv6, a prefix suffix or blanks.
    for (const char* text :
         {"", "abc", "300.1.2.3", "1.2.3", "1.2.3.4.5", "0x7f.0.0.1", "1.2.3.-4", "1.2.3.+4", "1.2.3.0004",
          "1..2.3", "١.٢.٣.٤", "::1", "fe80::1", "10.0.0.1/24", " "})
        QTest::newRow(text) << QString::fromUtf8(text);
}

void tst_ConfigtoolWidgets::addressIgnoresOtherTexts() {
    QFETCH(QString, text);

    IPv4AddressWidget widget;
    widget.setIpAddress(QStringLiteral("10.0.0.1"));
    // The spy is created after the valid address is set, so only the refused text's effect is
    // counted.
    QSignalSpy changed(&widget, &IPv4AddressWidget::ipAddressChanged);
    widget.setIpAddress(text);
    QCOMPARE(widget.ipAddress(), QHostAddress(QStringLiteral("10.0.0.1")));
    QCOMPARE(changed.size(), 0);
}

void tst_ConfigtoolWidgets::addressTypedWithDots() {
    IPv4AddressWidget widget;
    widget.show();
    // The window must be active for focus to move between fields.
    QVERIFY(QTest::qWaitForWindowActive(&widget));
    byteField(widget, 1)->setFocus();
    byteField(widget, 1)->selectAll();
    // Typing "." in a byte field moves focus to the next field, so later keys go to whichever
    // field now has focus.
    QTest::keyClicks(byteField(widget, 1), QStringLiteral("192."));
    QVERIFY(byteField(widget, 2)->hasFocus());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("168."));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1."));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    QCOMPARE(widget.ipAddress(), QHostAddress(QStringLiteral("192.168.1.7")));
}

// QTEST_MAIN creates the QApplication and runs the slots; the moc include is needed because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(tst_ConfigtoolWidgets)
#include "tst_configtool_widgets.moc"
