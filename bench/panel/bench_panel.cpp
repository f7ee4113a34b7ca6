// The panel's charts: appending to the trend buffer (no allocation), a full trend chart frame against a
// plain polyline of the same decimated points, and a polar plot frame. ManualBalancingPage/xyStream1kHz
// feeds the manual-balancing page of a connected in-process unit on 127.94.0.2 X/Y values at 1 kHz and
// counts its refreshes and each polar view's paints per second (at most 20 each).
// EventJournal/sustained10k records 10,000 events per second from the GUI thread's timer for 3 s and
// reports the longest gap between ticks (the stall), the longest record() call, commits per second,
// allocations per event, and whether every event reached the file; /timerOnly is the same timer without
// a journal, the baseline of the stall. UnitsPage/* list 1,000 units of a device manager on the shown units
// page: sorting on the address column, filtering on a name and back, and one connection-state change of a
// unit (100 a second is the plant's rate), counting model resets. Run in a Release build.
#include "AllocationCounter.h"

#include "charts/ManualBalancingPolarView.h"
#include "charts/PolarPlot.h"
#include "charts/TrendChart.h"
#include "core/GuiController.h"
#include "models/UnitListModel.h"
#include "pages/ManualBalancingPage.h"
#include "pages/UnitsPage.h"

#include "balancing/BalancingApplication.h"
#include "core/Application.h"
#include "device/Device.h"
#include "device/DeviceManager.h"
#include "journal/EventJournal.h"
#include "manualbalancing/ManualBalancingApplication.h"
#include "manualbalancing/ManualBalancingStorage.h"
#include "unitsim/UnitSimulator.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <log4cxx/logger.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

using quorix::Application::CXY;
using quorix::Panelkit::LimitLine;
using quorix::Panelkit::ManualBalancingPolarView;
using quorix::Panelkit::PolarPlot;
using quorix::Panelkit::TrendBuffer;
using quorix::Panelkit::TrendChart;

namespace {

// Each message carries 32 samples per trace, one message every kMessageIntervalMs.
constexpr int kSamplesPerMessage = 32;
constexpr int kMessageIntervalMs = 100; // 320 samples per second
constexpr int kSpanSeconds = 60;
// The chart holds ten minutes, its longest span.
constexpr int kHistorySeconds = 600;
// 600000 ms: the timestamp of the last message appended and the "now" of every frame.
constexpr qint64 kNowMs = kHistorySeconds * 1000;
const QSize kChartSize(900, 400);

// Noise on a slow swell, like an AE channel, and a flat crash channel with spikes.
std::array<quint16, kSamplesPerMessage> messageOf(int trace, int message) {
    // n is the sample's index over the whole run; the swell spans 200 to 1000, and noise is the
    // top byte of a 32-bit product taken modulo 200, so 0 to 199. At n = 0, trace 0 is 600 and
    // trace 1 is 1900, because 0 is a multiple of 997.
    std::array<quint16, kSamplesPerMessage> values{};
    for (int i = 0; i < kSamplesPerMessage; ++i) {
        const int n = message * kSamplesPerMessage + i;
        const double swell = 600 + 400 * std::sin(n / 2000.0);
        const int noise = int((n * 2654435761u) >> 24) % 200;
        values[size_t(i)] = quint16(trace == 0 ? swell + noise : (n % 997 == 0 ? 1900 : 150 + noise / 4));
    }
    return values;
}

// Divides by the benchmark's own unit (samples, frames or events), named by name.
void reportAllocations(benchmark::State& state, size_t allocations, double units, const char* name) {
    if (AllocationCounter::available())
        state.counters[name] = double(allocations) / units;
}

// The prefill appends DefaultCapacity / 32 + 1 messages, so the buffer is already full and every
// timed append replaces old samples; only the timed loop is counted for allocations.
void BM_TrendBufferAppend(benchmark::State& state) {
    TrendBuffer buffer(2, TrendChart::DefaultCapacity);
    const auto values = messageOf(0, 0);
    qint64 nowMs = 0;
    for (int i = 0; i < TrendChart::DefaultCapacity / kSamplesPerMessage + 1; ++i)
        buffer.appendMessage(0, values.data(), kSamplesPerMessage, nowMs += kMessageIntervalMs);
    AllocationCounter::start();
    for (auto _ : state)
        buffer.appendMessage(0, values.data(), kSamplesPerMessage, nowMs += kMessageIntervalMs);
    const double samples = double(state.iterations()) * kSamplesPerMessage;
    reportAllocations(state, AllocationCounter::stop(), samples, "allocs/sample");
    state.counters["ns/sample"] =
        benchmark::Counter(samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrendBufferAppend);

// A chart holding ten minutes of two traces at 320 samples per second, with ten limit lines, showing the
// last spanSeconds.
struct FullChart {
    // Capacity is 600 * 1000 / 100 * 32 = 192000 samples per trace, exactly ten minutes at 320
    // samples per second.
    TrendChart chart{nullptr, 2, kHistorySeconds * 1000 / kMessageIntervalMs* kSamplesPerMessage};
    // The frame's render target, reused by every iteration.
    QImage image{kChartSize, QImage::Format_ARGB32_Premultiplied};

    explicit FullChart(int spanSeconds = kSpanSeconds) {
        chart.resize(kChartSize);
        chart.setSpanSeconds(spanSeconds);
        chart.addTrace(QStringLiteral("AE"), QColor(0x1f, 0x5f, 0xbf));
        chart.addTrace(QStringLiteral("Crash"), QColor(0x9d, 0x2a, 0x8a));
        // Messages 0 to 6000 inclusive (message * 100 <= 600000), so 6001 messages or 192032
        // samples per trace; the first message no longer fits the 192000 capacity.
        for (int message = 0; message * kMessageIntervalMs <= kNowMs; ++message)
            for (int trace = 0; trace < 2; ++trace)
                chart.appendSamples(trace, messageOf(trace, message).data(), kSamplesPerMessage,
                                    message * kMessageIntervalMs);
        QList<LimitLine> lines;
        for (int i = 0; i < 10; ++i)
            lines.append({QStringLiteral("Limit %1").arg(i + 1), 150 + 180 * i, i % 2, false});
        chart.setLimitLines(lines);
    }
};

// A frame of the last state.range(0) seconds; a 10-minute frame should cost about what a 60 s one does.
void BM_TrendChartFrame(benchmark::State& state) {
    FullChart full(int(state.range(0)));
    AllocationCounter::start();
    for (auto _ : state) {
        // A new painter per iteration on the same image, so painter setup is part of each frame's
        // cost.
        QPainter painter(&full.image);
        full.chart.render(painter, full.image.rect(), kNowMs);
    }
    reportAllocations(state, AllocationCounter::stop(), double(state.iterations()), "allocs/frame");
}
BENCHMARK(BM_TrendChartFrame)->Arg(kSpanSeconds)->Arg(kHistorySeconds)->Unit(benchmark::kMicrosecond);

// The decimation part of a frame: both traces' columns over the last state.range(0) seconds.
void BM_TrendChartDecimate(benchmark::State& state) {
    FullChart full(int(state.range(0)));
    // One column per pixel of the plot area inside the chart's 900x400 frame.
    const int columnCount = full.chart.plotRect(kChartSize).width();
    // Sized once outside the loop, so any allocation counted belongs to decimate itself.
    QVector<TrendChart::Column> columns(columnCount);
    AllocationCounter::start();
    for (auto _ : state) {
        for (int trace = 0; trace < 2; ++trace)
            full.chart.decimate(trace, kNowMs, columns, columnCount);
        benchmark::DoNotOptimize(columns.data());
    }
    reportAllocations(state, AllocationCounter::stop(), double(state.iterations()), "allocs/frame");
}
BENCHMARK(BM_TrendChartDecimate)->Arg(kSpanSeconds)->Arg(kHistorySeconds)->Unit(benchmark::kMicrosecond);

// The baseline: the same decimated points as one plain polyline per trace into the same image.
void BM_TrendChartBaseline(benchmark::State& state) {
    // Default 60 s span, which matches the first argument of the frame benchmarks.
    FullChart full;
    const QRect plot = full.chart.plotRect(kChartSize);
    std::array<QVector<QPointF>, 2> polylines;
    QVector<TrendChart::Column> columns;
    for (int trace = 0; trace < 2; ++trace) {
        full.chart.decimate(trace, kNowMs, columns, plot.width());
        for (int x = 0; x < columns.size(); ++x) {
            // Columns with no samples contribute no point.
            if (columns.at(x).count == 0)
                continue;
            // Each column gives two points at the pixel's centre, max then min, so the line draws
            // a vertical stroke per column plus a joint to the next; with plot.left() 50, column 0
            // sits at x = 50.5.
            polylines[size_t(trace)].append(
                {plot.left() + x + 0.5, TrendChart::yOf(columns.at(x).max, plot)});
            polylines[size_t(trace)].append(
                {plot.left() + x + 0.5, TrendChart::yOf(columns.at(x).min, plot)});
        }
    }
    for (auto _ : state) {
        QPainter painter(&full.image);
        for (const QVector<QPointF>& points : polylines)
            painter.drawPolyline(points.constData(), int(points.size()));
    }
    // Number of vertices drawn per frame for both traces together.
    state.counters["points"] = double(polylines[0].size() + polylines[1].size());
}
BENCHMARK(BM_TrendChartBaseline)->Unit(benchmark::kMicrosecond);

void BM_PolarPlotFrame(benchmark::State& state) {
    PolarPlot plot;
    plot.resize(320, 320);
    // Each plane is marked valid and gets a full trail on an ellipse of radii 400 and 300, shifted
    // by one radian per plane so the trails do not overlap.
    for (int plane = 0; plane < PolarPlot::PlaneCount; ++plane) {
        plot.setPlaneValid(plane, true);
        for (int i = 0; i < PolarPlot::TrailLength; ++i)
            plot.addPoint(plane,
                          CXY(int(400 * std::cos(i / 5.0 + plane)), int(300 * std::sin(i / 5.0 + plane))));
    }
    QImage image(plot.size(), QImage::Format_ARGB32_Premultiplied);
    AllocationCounter::start();
    for (auto _ : state) {
        QPainter painter(&image);
        plot.render(painter, image.rect());
    }
    reportAllocations(state, AllocationCounter::stop(), double(state.iterations()), "allocs/frame");
}
BENCHMARK(BM_PolarPlotFrame)->Unit(benchmark::kMicrosecond);

// Against BM_PolarPlotFrame: one plane's plot in the rotor ring with 36 holes, target, marker, three
// screws and a compensation arrow beyond the capacity.
void BM_ManualBalancingPolarViewFrame(benchmark::State& state) {
    ManualBalancingPolarView view(0);
    view.resize(320, 350);
    view.setRotor(36, manual_balancing::eClockwise);
    manual_balancing::PlaneWeightPositions screws;
    for (uint32_t hole : {3u, 11u, 30u})
        screws.addPosition(
            manual_balancing::WeightPosition(manual_balancing::eScrewCompensation, hole, 0.54));
    view.setPositions(screws);
    for (int i = 0; i < PolarPlot::TrailLength; ++i)
        view.addPoint(CXY(int(400 * std::cos(i / 5.0)), int(300 * std::sin(i / 5.0))));
    view.setTarget(150);
    view.setMarker(QPointF(-120, 90));
    view.setCompensation(120, 1.3);
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    AllocationCounter::start();
    for (auto _ : state) {
        QPainter painter(&image);
        view.paintFrame(painter);
    }
    reportAllocations(state, AllocationCounter::stop(), double(state.iterations()), "allocs/frame");
}
BENCHMARK(BM_ManualBalancingPolarViewFrame)->Unit(benchmark::kMicrosecond);

// Runs the event loop until done() or the time-out; false on the time-out.
bool spinUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    // Checks done before the time-out, so a predicate already true returns true without processing
    // events; each processEvents call is limited to about 5 ms, which bounds the overshoot past
    // timeoutMs.
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Counts the paint events of the widgets it is installed on.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    // Returns the base class's answer, which lets the paint event still reach the widget after it
    // is counted.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The manual-balancing page shown on a connected unit in manual balancing, in an application root of its
// own that logs nothing.
class ShownPage {
public:
    // Steps run in order and the first failure stops setup with m_error set: log configuration,
    // simulated unit, application start, device discovery, connection, then the switch to manual
    // balancing. The paint counters are installed even after the last two waits fail.
    ShownPage() {
        // Short-circuit order creates the settings directory before config is opened, so the open
        // cannot fail for a missing folder.
        QFile config(QDir(m_root.path()).filePath(QStringLiteral("settings/QuorixLogConfig.xml")));
        if (!m_root.isValid() || !QDir(m_root.path()).mkpath(QStringLiteral("settings")) ||
            !config.open(QIODevice::WriteOnly) ||
            config.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<log4j:configuration xmlns:log4j=\"http://jakarta.apache.org/log4j/\">\n"
                         "  <root><priority value=\"OFF\"/></root>\n"
                         "</log4j:configuration>\n") < 0) {
            m_error = "no application root";
            return;
        }
        config.close();
        // Profile 0 with its address replaced and noise and drift set to zero, so the unit sends
        // steady values.
        quorix::Simulator::UnitProfile profile = quorix::Simulator::UnitProfile::forUnit(0);
        profile.address = QHostAddress(QStringLiteral("127.94.0.2"));
        profile.noisePercent = 0;
        profile.drift = 0;
        m_unit = std::make_unique<quorix::Simulator::UnitSimulator>(profile);
        if (!m_unit->start()) {
            m_error = m_unit->errorString().toStdString();
            return;
        }
        if (!m_app.init(m_root.path(), QString())) {
            m_error = "the application did not start";
            return;
        }
        const auto info = quorix::Scanlet::DeviceInfoPtr::create();
        info->setDeviceIP(profile.address);
        info->setDeviceName(QStringLiteral("bench unit"));
        info->setMacAddress(profile.macAddress);
        info->setArticleNumber(profile.articleNumber);
        // Reports the unit as found; the device is created asynchronously, so the following step
        // waits for getDevice to return it.
        m_app.deviceManager()->onFoundDevicesChanged({info}, {});
        // The IPv4 address as an unsigned integer serves as the device id for getDevice and
        // setCurrentDevice.
        const unsigned id = profile.address.toIPv4Address();
        if (!spinUntil([&] { return !m_app.getDevice(id).isNull(); })) {
            m_error = "the device was not created";
            return;
        }
        m_controller.setCurrentDevice(id);
        m_page.resize(1100, 760);
        m_page.show();
        m_page.setController(&m_controller);
        m_device = m_controller.currentDevice();
        m_device->activateDeviceConnection();
        // Waits both for the connection and for the balancing module to exist, because
        // application() and the state switch below dereference balancing().
        if (!spinUntil([this] { return m_device->isConnected() && m_device->balancing(); })) {
            m_error = "the unit did not connect";
            return;
        }
        common_types::balancing::ModuleState state;
        state.setState(common_types::balancing::ModuleState::MANUAL_BALANCING);
        m_device->balancing()->switchModuleState(common_messages::balancing::CModuleState(&state));
        // The page's manual-balancing state is checked only after the storage has initialized.
        if (!spinUntil([this] { return application()->storage()->isInitialized(); }))
            m_error = "the storage did not initialize";
        else if (!spinUntil([this] { return m_page.shownState() >= 0; }))
            m_error = "the page did not show manual balancing";
        // Counts the views so the paint rate can be given per view.
        for (auto* view : m_page.findChildren<ManualBalancingPolarView*>()) {
            view->installEventFilter(&m_paints);
            ++m_views;
        }
    }

    // Detaches the page before releasing the device and the application; the final call deletes
    // objects queued with deleteLater while the remaining members still exist.
    ~ShownPage() {
        m_page.setController(nullptr);
        m_device.reset();
        m_controller.setCurrentDevice(0);
        m_app.done();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Dereferences the device and its balancing module; valid only when error() is empty.
    quorix::Application::ManualBalancingApplication* application() const {
        return m_device->balancing()->manualBalancing();
    }
    const quorix::Panelkit::ManualBalancingPage& page() const { return m_page; }
    int paints() const { return m_paints.paints; }
    int views() const { return m_views; }
    // Empty while usable.
    const std::string& error() const { return m_error; }

private:
    QTemporaryDir m_root;
    std::unique_ptr<quorix::Simulator::UnitSimulator> m_unit;
    quorix::Application::Application m_app;
    quorix::Panelkit::GuiController m_controller{&m_app};
    quorix::Panelkit::ManualBalancingPage m_page;
    QSharedPointer<quorix::Application::Device> m_device;
    PaintCounter m_paints;
    int m_views = 0;
    std::string m_error;
};

// Each iteration streams one second of X/Y values, one per millisecond, into the page.
void BM_ManualBalancingPageStream(benchmark::State& state) {
    ShownPage shown;
    if (!shown.error().empty()) {
        state.SkipWithError(shown.error().c_str());
        return;
    }
    quorix::Application::ManualBalancingApplication* application = shown.application();
    // lets what the page shows from before the stream settle
    spinUntil([] { return false; }, 500);
    // Counts from the settling period are subtracted, so only the stream's refreshes and paints
    // are reported.
    const int refreshesBefore = shown.page().refreshCount();
    const int paintsBefore = shown.paints();
    manual_balancing::XYValues xy;
    qint64 streamedNs = 0;
    qint64 values = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (int ms = 0; ms < 1000; ++ms) {
            // The angle advances 0.02 rad per value, so both ellipses are traced once every 314
            // values or so.
            const double angle = double(values++) / 50.0;
            xy.setX1(400 * std::cos(angle));
            xy.setY1(300 * std::sin(angle));
            xy.setX2(200 * std::cos(angle));
            xy.setY2(100 * std::sin(angle));
            Q_EMIT application->xyValuesChanged(xy);
            // Keeps processing events until millisecond ms + 1 of the second has passed, so there
            // is one value per millisecond and the page's own timers run between values.
            while (clock.nsecsElapsed() < (ms + 1) * 1000000LL)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
        }
        // Only the streaming time is summed, so the rates exclude setup and settling.
        streamedNs += clock.nsecsElapsed();
    }
    const double seconds = double(streamedNs) * 1e-9;
    state.counters["values/s"] = double(values) / seconds;
    state.counters["refreshes/s"] = double(shown.page().refreshCount() - refreshesBefore) / seconds;
    state.counters["paints/s/view"] = double(shown.paints() - paintsBefore) / seconds / shown.views();
}
BENCHMARK(BM_ManualBalancingPageStream)
    ->Name("ManualBalancingPage/xyStream1kHz")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void BM_JournalSustained(benchmark::State& state) {
    using quorix::Application::EventJournal;
    using quorix::Application::JournalEvent;
    using quorix::Application::JournalQuery;
    constexpr int kEventsPerSecond = 10000;
    constexpr int kSeconds = 3;
    const QString unit = QStringLiteral("QX5200-000123");
    // Argument 0 runs the same timer and event construction without opening or recording into a
    // journal, which is the stall baseline.
    const bool withJournal = state.range(0) != 0;
    for (auto _ : state) {
        // A fresh directory and journal per iteration, so no events from a previous run are
        // counted.
        QTemporaryDir directory;
        EventJournal journal;
        if (withJournal && !journal.open(directory.filePath(QString::fromLatin1(EventJournal::FILE_NAME)))) {
            state.SkipWithError(qPrintable(journal.errorString()));
            return;
        }
        QEventLoop loop;
        QTimer ticks;
        // A precise timer, so the 1 ms interval is not coarsened and gaps reflect real stalls.
        ticks.setTimerType(Qt::PreciseTimer);
        QElapsedTimer clock;
        qint64 recorded = 0;
        qint64 lastTick = 0;
        qint64 longestGapNs = 0;
        qint64 longestRecordNs = 0;
        size_t allocations = 0;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            // The first gap is measured from clock start, because lastTick begins at zero.
            const qint64 tick = clock.nsecsElapsed();
            longestGapNs = std::max(longestGapNs, tick - lastTick);
            lastTick = tick;
            // Catch up to the rate, whatever the timer's jitter.
            const qint64 due = std::min<qint64>(tick / 1000 * kEventsPerSecond / 1000000,
                                                qint64(kEventsPerSecond) * kSeconds);
            // Allocation counting covers only the catch-up loop of each tick, and the counts are
            // summed over all ticks.
            AllocationCounter::start();
            while (recorded < due) {
                JournalEvent event;
                event.unit = unit;
                event.kind = JournalEvent::Kind::AlarmRaised;
                event.severity = JournalEvent::Severity::Warning;
                event.text = QStringLiteral("limit exceeded");
                event.value = double(recorded);
                // Only the record call is timed, not the building of the event.
                const qint64 before = clock.nsecsElapsed();
                if (withJournal)
                    journal.record(std::move(event));
                longestRecordNs = std::max(longestRecordNs, clock.nsecsElapsed() - before);
                ++recorded;
            }
            allocations += AllocationCounter::stop();
            // Quits the loop once all 30000 events are recorded; this ends the iteration.
            if (recorded >= qint64(kEventsPerSecond) * kSeconds)
                loop.quit();
        });
        // Commits are counted as a difference, so commits made while opening are excluded.
        const quint64 commitsBefore = journal.commitCount();
        clock.start();
        ticks.start(1);
        loop.exec();
        ticks.stop();
        // Read after the loop ends, so the rate's denominator spans the whole run up to the last
        // tick.
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        const quint64 commits = journal.commitCount() - commitsBefore;
        // Flushed before the query, so the newest stored event reflects everything recorded.
        journal.flush();
        std::vector<JournalEvent> newest;
        JournalQuery last;
        last.limit = 1;
        journal.query(last, newest);
        state.counters["stall_ms"] = double(longestGapNs) / 1e6;
        if (!withJournal)
            continue;
        state.counters["events/s"] = double(recorded) / seconds;
        state.counters["commits/s"] = double(commits) / seconds;
        state.counters["record_max_us"] = double(longestRecordNs) / 1e3;
        // Counts as all written when the newest stored event's id equals the number recorded.
        state.counters["all_written"] = !newest.empty() && newest.front().id == recorded ? 1 : 0;
        reportAllocations(state, allocations, double(recorded), "allocs/event");
    }
}
BENCHMARK(BM_JournalSustained)
    ->Name("EventJournal/timerOnly")
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// Same function; only the argument and the name differ from the timer-only run.
BENCHMARK(BM_JournalSustained)
    ->Name("EventJournal/sustained10k")
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The units page, shown, listing kUnitCount units that nobody connects.
constexpr int kUnitCount = 1000;

class ThousandUnits {
public:
    ThousandUnits() {
        // Logging is off for the whole process from the first construction on, not just for this
        // object.
        log4cxx::Logger::getRootLogger()->setLevel(log4cxx::Level::getOff());
        quorix::Scanlet::DeviceInfoPtrList found;
        for (int index = 0; index < kUnitCount; ++index) {
            const auto profile = quorix::Simulator::UnitProfile::forUnit(index);
            const auto info = quorix::Scanlet::DeviceInfoPtr::create();
            // Each unit gets its own address derived from the base and its index, and the name,
            // MAC, article and serial of its profile.
            info->setDeviceIP(quorix::Simulator::UnitProfile::unitAddress(
                QHostAddress(QStringLiteral("127.96.0.1")), index));
            info->setDeviceName(profile.name);
            info->setMacAddress(profile.macAddress);
            info->setArticleNumber(profile.articleNumber);
            info->setSerialNumber(profile.serialNumber);
            found.append(info);
        }
        m_manager.onFoundDevicesChanged(found, {});
        // Device creation is asynchronous, so it waits up to 20 s for all 1000.
        if (!spinUntil([this] { return m_manager.numberOfDevices() == kUnitCount; }, 20000)) {
            m_error = "the devices were not created";
            return;
        }
        m_page.model()->setDeviceManager(&m_manager);
        m_page.resize(1000, 700);
        m_page.show();
        // Lets the shown page lay out and fill its table before the row count is checked.
        QCoreApplication::processEvents();
        if (table()->model()->rowCount() != kUnitCount)
            m_error = "the page does not list every unit";
    }

    const std::string& error() const { return m_error; }
    quorix::Application::DeviceManager& manager() { return m_manager; }
    quorix::Panelkit::UnitsPage& page() { return m_page; }
    // Looked up by object name; a null pointer results if the page has no child by that name.
    QTableView* table() const { return m_page.findChild<QTableView*>(QStringLiteral("unitTable")); }
    QLineEdit* filter() const { return m_page.findChild<QLineEdit*>(QStringLiteral("unitFilter")); }

private:
    quorix::Application::DeviceManager m_manager;
    quorix::Panelkit::UnitsPage m_page;
    std::string m_error;
};

void BM_UnitsPageSort(benchmark::State& state) {
    ThousandUnits units;
    if (!units.error().empty()) {
        state.SkipWithError(units.error().c_str());
        return;
    }
    bool descending = false;
    for (auto _ : state) {
        // Alternating direction makes every iteration a real reorder of all 1000 rows, not a sort
        // of rows already in order.
        descending = !descending;
        units.table()->sortByColumn(quorix::Panelkit::UnitListModel::Address,
                                    descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_UnitsPageSort)->Name("UnitsPage/sort1000")->Unit(benchmark::kMillisecond);

void BM_UnitsPageFilter(benchmark::State& state) {
    ThousandUnits units;
    if (!units.error().empty()) {
        state.SkipWithError(units.error().c_str());
        return;
    }
    bool filtered = false;
    for (auto _ : state) {
        // Odd iterations narrow the list to "SIM50" and even ones clear it, so the filter and its
        // removal are timed alike.
        filtered = !filtered;
        units.filter()->setText(filtered ? QStringLiteral("SIM50") : QString());
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_UnitsPageFilter)->Name("UnitsPage/filter1000")->Unit(benchmark::kMillisecond);

void BM_UnitsPageStateChange(benchmark::State& state) {
    ThousandUnits units;
    if (!units.error().empty()) {
        state.SkipWithError(units.error().c_str());
        return;
    }
    const QList<QSharedPointer<quorix::Application::Device>> devices = units.manager().deviceList();
    int resets = 0;
    // Counts model resets, to show whether one unit's state change rebuilds the whole model.
    QObject::connect(units.page().model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    // Sorted by state first, so a change can move the unit's row within the sorted view.
    units.table()->sortByColumn(quorix::Panelkit::UnitListModel::State, Qt::AscendingOrder);
    int next = 0;
    for (auto _ : state) {
        const auto& device = devices.at(next);
        // A stride of 37 shares no factor with 1000, so all units are visited before any repeats:
        // 0, 37, ..., 999, then 36.
        next = (next + 37) % int(devices.size());
        Q_EMIT units.manager().deviceConnectionStateChanged(quorix::Application::Device::eConnecting,
                                                            device->deviceId());
        QCoreApplication::processEvents();
    }
    state.counters["resets"] = resets;
}
BENCHMARK(BM_UnitsPageStateChange)->Name("UnitsPage/stateChange1000")->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Uses the offscreen platform when none is set, so the widgets show without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // the page's unit is on loopback: the search stays there too
    qputenv("QUORIX_DISCOVERY_INTERFACES", "lo");
    // QApplication rather than QCoreApplication, since pages and views are widgets.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
