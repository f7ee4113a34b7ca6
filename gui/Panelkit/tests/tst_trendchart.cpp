/*
 * Tests TrendChart, a widget that stores timed samples for a fixed number of traces and shows a
 * time window ending at viewEndMs. For drawing, it reduces samples to per-column minimum, maximum
 * and count (decimate), on a scale where 2000 is full scale. It also checks limit lines against
 * every incoming sample and can export the shown view as an image and a CSV file. Tests append
 * samples with explicit times, drive the chart through key, wheel and mouse events or direct
 * calls, and then check the view position, the columns, the rendered pixels, the cursor readout
 * and the exported files.
 */
#include "testsupport/ScreenshotArtefacts.h"

#include "charts/TrendChart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <cmath>

using quorix::Panelkit::LimitLine;
using quorix::Panelkit::TrendChart;

namespace {

using Columns = QVector<TrendChart::Column>;
using Samples = QList<QPair<qint64, int>>;

// The exceeded flags of all limit lines, in the order they were set.
QList<bool> exceededOf(const TrendChart& chart) {
    QList<bool> flags;
    for (const LimitLine& line : chart.limitLines())
        flags.append(line.exceeded);
    return flags;
}

// Sends a one-sample message, so the sample gets exactly the time nowMs.
void appendOne(TrendChart& chart, int trace, quint16 value, qint64 nowMs) {
    chart.appendSamples(trace, &value, 1, nowMs);
}

// A clock origin at 10:00:00.000 local time.
qint64 tenOClock() {
    // After setClockOrigin, chart time 0 is shown as this clock time, so 33000 ms reads as
    // 10:00:33.
    return QDateTime(QDate(2026, 3, 2), QTime(10, 0)).toMSecsSinceEpoch();
}

// Eleven minutes of AE at ten samples a second, the value counting the seconds; a crash trace of zeros.
void fillElevenMinutes(TrendChart& chart) {
    // 6600 samples per trace at 100 to 660000 ms; AE holds the whole seconds, so value 300 fills
    // 300000 to 300900 with ten samples.
    for (qint64 timeMs = 100; timeMs <= 660000; timeMs += 100) {
        appendOne(chart, 0, quint16(timeMs / 1000), timeMs);
        appendOne(chart, 1, 0, timeMs);
    }
}

// Sends a vertical wheel event at the widget's centre, synchronously; 120 is one wheel notch in
// Qt's units.
void sendWheel(QWidget* widget, int angle) {
    const QPointF position(widget->width() / 2.0, widget->height() / 2.0);
    QWheelEvent event(position, widget->mapToGlobal(position), QPoint(), QPoint(0, angle), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// Returns an empty list if the file cannot be opened; empty lines, such as the one after a final
// newline, are dropped.
QStringList linesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

namespace quorix::Panelkit {
// Lets QCOMPARE print a Column when it differs; it is declared in the chart's namespace so that
// the lookup finds it.
char* toString(const TrendChart::Column& column) {
    return QTest::toString(
        QStringLiteral("{min %1, max %2, count %3}").arg(column.min).arg(column.max).arg(column.count));
}
// Compares only min, max and count.
bool operator==(const TrendChart::Column& a, const TrendChart::Column& b) {
    return a.min == b.min && a.max == b.max && a.count == b.count;
}
} // namespace quorix::Panelkit

class TestTrendChart : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Fixes the default locale so that decimal points are predictable; cursorReadsTheSamples
    // changes it and sets it back.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Paused, the view stays where it was while samples arrive; five minutes back shows the samples of
    // then, whether reached with the wheel or the arrow keys, and the history bounds the scrolling.
    void pauseThenScrollBack_data() {
        QTest::addColumn<bool>("wheel");
        QTest::newRow("wheel") << true;
        QTest::newRow("arrow keys") << false;
    }

    void pauseThenScrollBack() {
        QFETCH(bool, wheel);
        // 2 traces with 7000 samples each: at ten samples a second that is 700 s, so the 6600
        // samples of fillElevenMinutes fit without wrapping.
        TrendChart chart(nullptr, 2, 7000);
        chart.resize(900, 400);
        chart.setClockOrigin(tenOClock());
        chart.addTrace(QStringLiteral("AE"), Qt::blue);
        chart.addTrace(QStringLiteral("Crash"), Qt::darkMagenta);
        fillElevenMinutes(chart);

        // Running, the wheel does not scroll.
        sendWheel(&chart, 120);
        // The view still ends at the newest sample, 660000.
        QCOMPARE(chart.viewEndMs(), qint64(660000));
        QSignalSpy paused(&chart, &TrendChart::pausedChanged);
        // Space toggles pause and sends exactly one pausedChanged.
        QTest::keyClick(&chart, Qt::Key_Space);
        QCOMPARE(paused.size(), 1);
        QVERIFY(chart.isPaused());
        // While paused, a new sample at 661000 does not move the view.
        appendOne(chart, 0, 1999, 661000);
        QCOMPARE(chart.viewEndMs(), qint64(660000));

        // A step is a tenth of the 60 s span: 50 steps are five minutes.
        for (int step = 0; step < 50; ++step) {
            if (wheel)
                sendWheel(&chart, 120);
            else
                QTest::keyClick(&chart, Qt::Key_Left);
        }
        // 660000 - 50 × 6000 = 360000.
        QCOMPARE(chart.viewEndMs(), qint64(360000));
        Columns columns;
        // 60 columns over the 60 s ending at 360000 are one second each, so column 0 covers 300000
        // to 300999 and holds ten samples of 300.
        chart.decimate(0, chart.viewEndMs(), columns, 60);
        QCOMPARE(columns.first(), (TrendChart::Column{300, 300, 10}));
        QCOMPARE(columns.at(30), (TrendChart::Column{330, 330, 10}));
        // The right edge's sample belongs to the last column.
        QCOMPARE(columns.last(), (TrendChart::Column{359, 360, 11}));
        QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(
            &chart, QStringLiteral("trendchart-scrollback"), QLatin1String(QTest::currentDataTag())));

        // The ring holds 700 s: the view's left edge stops at the oldest sample.
        for (int step = 0; step < 200; ++step)
            QTest::keyClick(&chart, Qt::Key_PageUp);
        // After far more PageUp presses than needed, the view is clamped so that its 60 s window
        // starts at the oldest stored sample.
        QCOMPARE(chart.viewEndMs(), chart.buffer().at(0, 0).timeMs + 60000);
        QTest::keyClick(&chart, Qt::Key_Space);
        QVERIFY(!chart.isPaused());
        // Resuming jumps to the newest sample, including the one that arrived while paused.
        QCOMPARE(chart.viewEndMs(), qint64(661000));
    }

    // The readout names the cursor's clock time and each shown trace's nearest sample in its unit.
    void cursorReadsTheSamples_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");

        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringLiteral("10:00:33.xxx\nAE: 33.00 %\nVoltage 1: 4.50 V");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany)
                                << QStringLiteral("10:00:33.xxx\nAE: 33,00 %\nVoltage 1: 4,50 V");
    }

    void cursorReadsTheSamples() {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        QLocale::setDefault(locale);
        // A chart with three traces.
        TrendChart chart(nullptr, 3);
        chart.resize(900, 400);
        chart.setClockOrigin(tenOClock());
        chart.addTrace(QStringLiteral("AE"), Qt::blue);
        chart.addTrace(QStringLiteral("Crash"), Qt::darkMagenta);
        chart.addTrace(QStringLiteral("Voltage 1"), Qt::darkGreen, 10.0, QStringLiteral("V"));
        // The hidden Crash trace is left out of the readout.
        chart.setTraceVisible(1, false);
        // One sample a second; AE counts 1 % a second, the voltage channel stays at 4.5 V.
        for (qint64 timeMs = 1000; timeMs <= 60000; timeMs += 1000) {
            // AE is s × 20, which is s percent in twentieths of a percent. With the 10.0 given to
            // addTrace, 900 of 2000 reads as 4.50 V.
            appendOne(chart, 0, quint16(timeMs / 1000 * 20), timeMs);
            appendOne(chart, 1, 1999, timeMs);
            appendOne(chart, 2, 900, timeMs);
        }
        chart.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chart));

        const QRect plot = chart.plotRect(chart.size());
        // From elsewhere, so that the move is not swallowed when the pointer is already there.
        QTest::mouseMove(&chart, plot.topLeft() + QPoint(2, 2));
        // 33/60 of the plot width into the 60 s span that ends at 60000 is about 33000 ms.
        QTest::mouseMove(&chart, QPoint(plot.left() + 33 * plot.width() / 60, plot.center().y()));
        // The cursor is updated through the event loop, so the test waits until cursorMs() is no
        // longer negative.
        QTRY_VERIFY(chart.cursorMs() >= 0);
        // Pixel rounding allows an error of up to half a second.
        QVERIFY2(qAbs(chart.cursorMs() - 33000) < 500, qPrintable(QString::number(chart.cursorMs())));
        QString text = chart.cursorText();
        // The milliseconds at characters 9 to 11 depend on the exact pixel, so they are masked
        // before comparing.
        text.replace(9, 3, QStringLiteral("xxx"));
        QCOMPARE(text, expected);
        QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(&chart, QStringLiteral("trendchart-cursor"),
                                                               QLatin1String(QTest::currentDataTag())));
        // Sets back the default locale that the other tests expect.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // The picture is the chart as shown; the CSV holds the shown traces' samples of the shown span.
    void exportView() {
        TrendChart chart(nullptr, 2, 7000);
        chart.resize(900, 400);
        chart.setClockOrigin(tenOClock());
        chart.addTrace(QStringLiteral("AE"), Qt::blue);
        chart.addTrace(QStringLiteral("Crash"), Qt::darkMagenta);
        fillElevenMinutes(chart);
        chart.setTraceVisible(1, false);
        chart.setSpanSeconds(10);
        chart.setPaused(true);
        // A 10 s span, paused, then moved back 300 s: the view covers 350000 to 360000.
        chart.scrollBy(-300000);

        QTemporaryDir dir;
        QVERIFY2(dir.isValid(), qPrintable(dir.errorString()));
        const QString image = dir.filePath(QStringLiteral("view.png"));
        const QString csv = dir.filePath(QStringLiteral("view.csv"));
        QVERIFY2(chart.exportView(image, csv), qPrintable(chart.errorString()));
        QCOMPARE(QImage(image).size(), QSize(900, 400));
        const QStringList lines = linesOf(csv);
        // The header plus the AE samples from 350000 to 360000 inclusive, 100 ms apart, gives 101
        // rows; the hidden Crash trace writes none.
        QCOMPARE(lines.size(), 1 + 101);
        QCOMPARE(lines.first(), QStringLiteral("time,trace,value,unit"));
        const QString firstTime =
            QDateTime::fromMSecsSinceEpoch(tenOClock() + 350000).toString(Qt::ISODateWithMs);
        // Value 350 in twentieths of a percent is 17.50 %; the last row, 360, is 18.00 %.
        QCOMPARE(lines.at(1), firstTime + QStringLiteral(",AE,17.50,%"));
        QVERIFY2(lines.last().endsWith(QStringLiteral(",AE,18.00,%")), qPrintable(lines.last()));

        // The image's directory does not exist: the export fails, the error names the path, and
        // the CSV is not written either.
        const QString missing = dir.filePath(QStringLiteral("missing/view.png"));
        QVERIFY(!chart.exportView(missing, csv + QStringLiteral("2")));
        QVERIFY2(chart.errorString().contains(missing), qPrintable(chart.errorString()));
        QVERIFY(!QFile::exists(csv + QStringLiteral("2")));
    }

    // A 4 s span over 4 columns: each column is one second, the last one ends at "now".
    void decimationPerColumn_data() {
        QTest::addColumn<Samples>("samples");
        QTest::addColumn<Columns>("expected");

        // A 4 s span ending at 4000 gives one-second columns. -1 and 4500 lie outside it, 4000
        // falls into the last column, 1999 into the second column, and the third column is empty,
        // so it equals a default Column.
        QTest::newRow("min and max per column and bounds")
            << Samples{{-1, 50},  {0, 10},   {900, 30}, {1000, 20},
                       {1999, 5}, {3999, 7}, {4000, 9}, {4500, 1998}}
            << Columns{{10, 30, 2}, {5, 20, 2}, {}, {7, 9, 2}};
        // 2500 falls into the third column, 2000 to 2999.
        QTest::newRow("single sample") << Samples{{2500, 1234}} << Columns{{}, {}, {1234, 1234, 1}, {}};
        QTest::newRow("nothing in the span") << Samples{{-5000, 3}} << Columns{{}, {}, {}, {}};
    }

    void decimationPerColumn() {
        QFETCH(Samples, samples);
        QFETCH(Columns, expected);

        TrendChart chart;
        chart.setSpanSeconds(4);
        // The first trace gets index 0.
        QCOMPARE(chart.addTrace(QStringLiteral("AE"), Qt::blue), 0);
        for (const auto& [timeMs, value] : samples)
            appendOne(chart, 0, quint16(value), timeMs);

        Columns columns;
        chart.decimate(0, 4000, columns, 4);
        QCOMPARE(columns, expected);
        QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(
            &chart, QStringLiteral("trendchart"),
            QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
    }

    // A square wave gives every column its full swing, whatever the sample rate: the chart draws the same
    // picture from 32 or 3200 samples per second.
    void decimationDoesNotDependOnTheRate_data() {
        QTest::addColumn<int>("samplesPerMessage");
        QTest::newRow("32/s") << 3;
        QTest::newRow("320/s") << 32;
        QTest::newRow("3200/s") << 320;
    }

    void decimationDoesNotDependOnTheRate() {
        QFETCH(int, samplesPerMessage);
        TrendChart chart;
        chart.setSpanSeconds(5);
        chart.addTrace(QStringLiteral("AE"), Qt::blue);
        QVector<quint16> message(samplesPerMessage);
        for (int i = 0; i < samplesPerMessage; ++i)
            message[i] = i % 2 == 0 ? 100 : 1900;
        // 51 messages, one every 100 ms, from 0 to 5000.
        for (qint64 nowMs = 0; nowMs <= 5000; nowMs += 100)
            chart.appendSamples(0, message.constData(), samplesPerMessage, nowMs);

        Columns columns;
        chart.decimate(0, 5000, columns, 50);
        // 50 columns over 5 s are 100 ms each, the same as the interval between messages.
        QCOMPARE(columns.size(), 50);
        for (const TrendChart::Column& column : columns) {
            QCOMPARE(column.min, 100);
            QCOMPARE(column.max, 1900);
        }
        // Inner columns get one message's worth: the samples are spread evenly.
        QCOMPARE(columns.at(25).count, samplesPerMessage);
    }

    // Samples and thresholds share one scale, twentieths of a percent, mapped onto the plot area.
    void valueScale_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<qreal>("percent");
        QTest::addColumn<qreal>("fractionFromBottom");

        // percent = value / 20; the fraction says how far up the plot's height the value is drawn.
        QTest::newRow("zero") << 0 << 0.0 << 0.0;
        QTest::newRow("half") << 1000 << 50.0 << 0.5;
        QTest::newRow("highest sample") << 1998 << 99.9 << 0.999;
        QTest::newRow("full scale") << 2000 << 100.0 << 1.0;
    }

    void valueScale() {
        QFETCH(int, value);
        QFETCH(qreal, percent);
        QFETCH(qreal, fractionFromBottom);

        TrendChart chart;
        const QRect plot = chart.plotRect(QSize(900, 400));
        QVERIFY(QRect(0, 0, 900, 400).contains(plot));
        QCOMPARE(TrendChart::percentOfFullScale(value), percent);
        // y = bottom + 1 - fraction × height: 0 lies just under the bottom row, and 2000 gives
        // bottom + 1 - height, which is the plot's top.
        QCOMPARE(TrendChart::yOf(value, plot), plot.bottom() + 1 - fractionFromBottom * plot.height());
    }

    void limitLinesFollowTheNewestSample() {
        TrendChart chart;
        chart.resize(900, 400);
        const int ae = chart.addTrace(QStringLiteral("AE"), Qt::blue);
        const int crash = chart.addTrace(QStringLiteral("Crash"), Qt::darkMagenta);
        // The default chart holds two traces, so a third is refused with -1.
        QCOMPARE(chart.addTrace(QStringLiteral("third"), Qt::black), -1);
        QSignalSpy changed(&chart, &TrendChart::limitStateChanged);

        chart.setLimitLines({{QStringLiteral("Gap"), 500, ae, true},
                             {QStringLiteral("Contact"), 1500, ae, false},
                             {QStringLiteral("Crash limit"), 1800, crash, false}});
        QCOMPARE(exceededOf(chart), (QList<bool>{false, false, false}));
        QCOMPARE(chart.limitLines().at(1).name, QStringLiteral("Contact"));
        QCOMPARE(chart.limitLines().at(1).threshold, 1500);

        // 500 only equals Gap's threshold and does not exceed it, so no signal is sent. 1000
        // exceeds Gap, 1999 on Crash exceeds Crash limit, 1600 exceeds Contact, and 400 clears
        // both AE lines while Crash stays over. Each change sends one signal.
        const QList<QPair<int, quint16>> steps = {
            {ae, 500}, {ae, 1000}, {crash, 1999}, {ae, 1600}, {ae, 400}};
        const QList<QList<bool>> expected = {{false, false, false},
                                             {true, false, false},
                                             {true, false, true},
                                             {true, true, true},
                                             {false, false, true}};
        const QList<int> expectedSignals = {0, 1, 1, 1, 1};
        for (int step = 0; step < steps.size(); ++step) {
            changed.clear();
            // Samples are 100 ms apart from 1000 ms onward.
            appendOne(chart, steps.at(step).first, steps.at(step).second, 1000 + step * 100);
            QCOMPARE(exceededOf(chart), expected.at(step));
            QCOMPARE(chart.anyLimitExceeded(), expected.at(step).contains(true));
            QCOMPARE(changed.size(), expectedSignals.at(step));
            QVERIFY(quorix::testsupport::ScreenshotArtefacts::save(
                &chart, QStringLiteral("trendchart-limits"), QString::number(step)));
        }

        // clear() drops the samples and the limit lines but keeps the traces.
        chart.clear();
        QVERIFY(chart.limitLines().isEmpty());
        QCOMPARE(chart.buffer().size(ae), 0);
        QCOMPARE(chart.traceCount(), 2);
    }

    void everySampleIsCompared_data() {
        QTest::addColumn<QList<int>>("spikes");
        QTest::addColumn<QList<bool>>("exceeded");
        QTest::addColumn<QList<int>>("crossings");
        // one 32-sample message per entry: the index of a sample at 1900 in a floor of 100, -1 for none
        QTest::newRow("spike in the middle")
            << QList<int>{16, -1} << QList<bool>{true, false} << QList<int>{1, 1};
        // The spike in the first sample is caught even though the newest sample is back at 100;
        // the spike in a later message counts a second crossing, and a quiet message resets
        // exceeded without lowering the count.
        QTest::newRow("first and newest sample")
            << QList<int>{0, 31, -1} << QList<bool>{true, true, false} << QList<int>{1, 2, 2};
        QTest::newRow("no spike") << QList<int>{-1} << QList<bool>{false} << QList<int>{0};
    }

    // A crash spike between two newest samples is reported and counted once per message it rises in.
    void everySampleIsCompared() {
        QFETCH(QList<int>, spikes);
        QFETCH(QList<bool>, exceeded);
        QFETCH(QList<int>, crossings);
        TrendChart chart;
        const int crash = chart.addTrace(QStringLiteral("Crash"), Qt::darkMagenta);
        chart.setLimitLines({{QStringLiteral("Crash limit"), 1600, crash}});
        for (int message = 0; message < spikes.size(); ++message) {
            std::array<quint16, 32> samples;
            samples.fill(100);
            if (spikes.at(message) >= 0)
                samples[size_t(spikes.at(message))] = 1900;
            // Each 32-sample message is sent 32 ms after the one before.
            chart.appendSamples(crash, samples.data(), int(samples.size()), 1000 + message * 32);
            QCOMPARE(chart.limitLines().constFirst().exceeded, exceeded.at(message));
            QCOMPARE(chart.limitLines().constFirst().crossings, crossings.at(message));
        }
        // set again, the line keeps its count; a line of another threshold starts at 0
        chart.setLimitLines(
            {{QStringLiteral("Crash limit"), 1600, crash}, {QStringLiteral("Crash limit"), 1700, crash}});
        QCOMPARE(chart.limitLines().at(0).crossings, crossings.constLast());
        QCOMPARE(chart.limitLines().at(1).crossings, 0);
    }

    // Spikes of one sample in a 10-minute frame still span their column from the floor to their top, as
    // many device columns wide as the device pixel ratio; a translucent trace is blended over what lies
    // beneath it.
    void spikesAreDrawnAtFullHeight_data() {
        QTest::addColumn<qreal>("devicePixelRatio");
        QTest::addColumn<int>("alpha");
        QTest::newRow("1x") << 1.0 << 255;
        QTest::newRow("2x") << 2.0 << 255;
        QTest::newRow("translucent") << 1.0 << 128;
    }

    void spikesAreDrawnAtFullHeight() {
        QFETCH(qreal, devicePixelRatio);
        QFETCH(int, alpha);
        const QColor crashColour(0x9d, 0x2a, 0x8a, alpha);
        constexpr qint64 EndMs = 600000;
        // 6000 samples per trace at 100 ms hold exactly the 600 s span.
        TrendChart chart(nullptr, 2, int(EndMs / 100));
        chart.resize(900, 400);
        chart.setSpanSeconds(int(EndMs / 1000));
        chart.addTrace(QStringLiteral("AE"), QColor(0x1f, 0x5f, 0xbf));
        const int crash = chart.addTrace(QStringLiteral("Crash"), crashColour);
        for (qint64 timeMs = 100; timeMs <= EndMs; timeMs += 100) {
            // Noise in 0 to 199 is scrambled from the time, on top of a sine between 200 and 1000.
            const int noise = int((quint32(timeMs) * 2654435761u) >> 24) % 200;
            appendOne(chart, 0, quint16(600 + 400 * std::sin(timeMs / 20000.0) + noise), timeMs);
            // The Crash trace rests at 150 with a spike of 1900 every 9700 ms: 600000 / 9700 gives
            // 61 spikes.
            appendOne(chart, crash, timeMs % 9700 == 0 ? 1900 : 150, timeMs);
        }
        // Renders into an image scaled by the device pixel ratio, with the view ending at EndMs.
        const auto renderChart = [&] {
            QImage image(chart.size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(devicePixelRatio);
            QPainter painter(&image);
            chart.render(painter, chart.rect(), EndMs);
            return image;
        };
        const QImage image = renderChart();
        // A second picture without the Crash trace gives the pixels that lie beneath each spike,
        // for the blending check.
        chart.setTraceVisible(crash, false);
        const QImage beneath = renderChart();

        const QRect plot = chart.plotRect(chart.size());
        Columns columns;
        chart.decimate(crash, EndMs, columns, plot.width());
        // The top is rounded down the plot and the bottom up it, so only rows wholly inside the
        // spike are checked.
        const int top = int(std::ceil(TrendChart::yOf(1900, plot) * devicePixelRatio));
        const int bottom = int(std::floor(TrendChart::yOf(150, plot) * devicePixelRatio));
        const int deviceColumns = int(devicePixelRatio);
        // Blends one channel of the spike colour over the pixel beneath, using the spike's alpha.
        const auto over = [&](int channel, int under) {
            return (channel * alpha + under * (255 - alpha)) / 255.0;
        };
        int spikes = 0;
        for (int x = 0; x < columns.size(); ++x) {
            if (columns.at(x).max != 1900)
                continue;
            ++spikes;
            for (int y = top; y < bottom; ++y) {
                for (int dx = 0; dx < deviceColumns; ++dx) {
                    // Each plot column covers devicePixelRatio device columns.
                    const QPoint at((plot.left() + x) * deviceColumns + dx, y);
                    const QRgb shown = image.pixel(at);
                    const QRgb under = beneath.pixel(at);
                    const bool blended =
                        qAbs(qRed(shown) - over(crashColour.red(), qRed(under))) <= 1 &&
                        qAbs(qGreen(shown) - over(crashColour.green(), qGreen(under))) <= 1 &&
                        qAbs(qBlue(shown) - over(crashColour.blue(), qBlue(under))) <= 1;
                    QVERIFY2(blended, qPrintable(QStringLiteral("column %1, device row %2: %3 over %4")
                                                     .arg(x)
                                                     .arg(y)
                                                     .arg(shown, 8, 16)
                                                     .arg(under, 8, 16)));
                }
            }
        }
        // Each spike must have had a column whose maximum reached 1900.
        QCOMPARE(spikes, int(EndMs / 9700));
        const QDir artefacts(
            quorix::testsupport::ScreenshotArtefacts::directory(QStringLiteral(QUORIX_ARTEFACT_AREA)));
        QVERIFY(artefacts.mkpath(QStringLiteral(".")));
        // Saves the rendered image itself into the artefact directory, which is created first.
        QVERIFY(image.save(
            artefacts.filePath(QStringLiteral("trendchart-spikes-%1.png").arg(QTest::currentDataTag()))));
    }

    void samplesOfAnUnknownTraceAreIgnored() {
        TrendChart chart;
        chart.addTrace(QStringLiteral("AE"), Qt::blue);
        // Only trace 0 exists: samples for traces 1 and -1 are dropped and do not move "now"
        // either.
        appendOne(chart, 1, 100, 1000);
        appendOne(chart, -1, 100, 1000);
        QCOMPARE(chart.buffer().size(0), 0);
        QCOMPARE(chart.nowMs(), qint64(0));
    }

    // The chart scrolls on without samples, and an older message never moves "now" back.
    void nowOnlyMovesForward() {
        TrendChart chart;
        chart.addTrace(QStringLiteral("AE"), Qt::blue);
        appendOne(chart, 0, 100, 5000);
        // advanceTo moves "now" forward without any samples.
        chart.advanceTo(9000);
        QCOMPARE(chart.nowMs(), qint64(9000));
        // The older sample is still stored (size 2), but neither it nor advanceTo(8000) moves
        // "now" back.
        appendOne(chart, 0, 200, 7000);
        chart.advanceTo(8000);
        QCOMPARE(chart.nowMs(), qint64(9000));
        QCOMPARE(chart.buffer().size(0), 2);
    }
};

// QTEST_MAIN creates the application object that the widgets need.
QTEST_MAIN(TestTrendChart)
#include "tst_trendchart.moc"
