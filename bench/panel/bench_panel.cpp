// The panel's charts: appending to the trend buffer (no allocation), a full trend chart frame against a
// plain polyline of the same decimated points, and a polar plot frame. Run in a Release build.
#include "AllocationCounter.h"

#include "charts/ManualBalancingPolarView.h"
#include "charts/PolarPlot.h"
#include "charts/TrendChart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

using quorix::Application::CXY;
using quorix::Panelkit::LimitLine;
using quorix::Panelkit::ManualBalancingPolarView;
using quorix::Panelkit::PolarPlot;
using quorix::Panelkit::TrendBuffer;
using quorix::Panelkit::TrendChart;

namespace {

constexpr int kSamplesPerMessage = 32;
constexpr int kMessageIntervalMs = 100; // 320 samples per second
constexpr int kSpanSeconds = 60;
constexpr qint64 kNowMs = kSpanSeconds * 1000;
const QSize kChartSize(900, 400);

// Noise on a slow swell, like an AE channel, and a flat crash channel with spikes.
std::array<quint16, kSamplesPerMessage> messageOf(int trace, int message) {
    std::array<quint16, kSamplesPerMessage> values{};
    for (int i = 0; i < kSamplesPerMessage; ++i) {
        const int n = message * kSamplesPerMessage + i;
        const double swell = 600 + 400 * std::sin(n / 2000.0);
        const int noise = int((n * 2654435761u) >> 24) % 200;
        values[size_t(i)] = quint16(trace == 0 ? swell + noise : (n % 997 == 0 ? 1900 : 150 + noise / 4));
    }
    return values;
}

void reportAllocations(benchmark::State& state, size_t allocations, double units, const char* name) {
    if (AllocationCounter::available())
        state.counters[name] = double(allocations) / units;
}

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

// A chart holding a full window of two traces at 320 samples per second, with ten limit lines.
struct FullChart {
    TrendChart chart;
    QImage image{kChartSize, QImage::Format_ARGB32_Premultiplied};

    FullChart() {
        chart.resize(kChartSize);
        chart.setSpanSeconds(kSpanSeconds);
        chart.addTrace(QStringLiteral("AE"), QColor(0x1f, 0x5f, 0xbf));
        chart.addTrace(QStringLiteral("Crash"), QColor(0x9d, 0x2a, 0x8a));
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

void BM_TrendChartFrame(benchmark::State& state) {
    FullChart full;
    AllocationCounter::start();
    for (auto _ : state) {
        QPainter painter(&full.image);
        full.chart.render(painter, full.image.rect(), kNowMs);
    }
    reportAllocations(state, AllocationCounter::stop(), double(state.iterations()), "allocs/frame");
}
BENCHMARK(BM_TrendChartFrame)->Unit(benchmark::kMicrosecond);

// The baseline: the same decimated points as one plain polyline per trace into the same image.
void BM_TrendChartBaseline(benchmark::State& state) {
    FullChart full;
    const QRect plot = full.chart.plotRect(kChartSize);
    std::array<QVector<QPointF>, 2> polylines;
    QVector<TrendChart::Column> columns;
    for (int trace = 0; trace < 2; ++trace) {
        full.chart.decimate(trace, kNowMs, columns, plot.width());
        for (int x = 0; x < columns.size(); ++x) {
            if (columns.at(x).count == 0)
                continue;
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
    state.counters["points"] = double(polylines[0].size() + polylines[1].size());
}
BENCHMARK(BM_TrendChartBaseline)->Unit(benchmark::kMicrosecond);

void BM_PolarPlotFrame(benchmark::State& state) {
    PolarPlot plot;
    plot.resize(320, 320);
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

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
