#ifndef PANELKIT_CHARTS_TRENDCHART_H
#define PANELKIT_CHARTS_TRENDCHART_H

#include "charts/TrendBuffer.h"
#include "panelkit/panelkit_export.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QStaticText>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

namespace quorix::Panelkit {

// A horizontal line at a threshold of one trace. The chart compares every sample with it: exceeded is
// true while a sample of the trace's newest message lies above the threshold, and crossings counts each
// rise above it once the trace had fallen TrendChart::CrossingHysteresis below it again.
struct PANELKIT_EXPORT LimitLine {
    QString name;
    int threshold = 0;
    int trace = 0;
    bool exceeded = false;
    int crossings = 0;

    bool operator==(const LimitLine& other) const {
        return name == other.name && threshold == other.threshold && trace == other.trace &&
               exceeded == other.exceeded && crossings == other.crossings;
    }
};

// Traces scrolling over the last seconds. Samples and thresholds are in twentieths of a percent of full
// scale. A frame draws one minimum/maximum pair per pixel column, so its cost grows with neither the
// sample rate nor the span, beyond the pixels of the ranges drawn (a longer span shows more spikes), and
// new samples repaint at most RepaintIntervalMs apart. Paused, the view stays put while samples keep
// arriving, and the wheel or the arrow keys scroll it through the history. A cursor under the mouse
// reads each shown trace's nearest sample and its clock time.
class PANELKIT_EXPORT TrendChart : public QWidget {
    Q_OBJECT

public:
    static constexpr int FullScale = 2000;
    static constexpr int DefaultSpanSeconds = 60;
    // Enough for a 60 s span at 500 samples per second.
    static constexpr int DefaultCapacity = 30000;
    static constexpr int RepaintIntervalMs = 50;
    // Auto-scale picks the smallest of these tops (in the chart's unit) that holds the shown samples.
    static constexpr int ScaleTops[] = {50, 100, 200, 400, 1000, FullScale};
    // A limit line counts a new crossing once its trace fell this far below the threshold (1 %).
    static constexpr int CrossingHysteresis = 20;
    // One wheel step or arrow key scrolls this fraction of the span.
    static constexpr int ScrollStepsPerSpan = 10;

    // The lowest and highest sample of one pixel column; empty columns have count 0.
    struct Column {
        int min = 0;
        int max = 0;
        int count = 0;
    };

    explicit TrendChart(QWidget* parent = nullptr, int maxTraces = 2, int capacityPerTrace = DefaultCapacity);

    static qreal percentOfFullScale(int value);

    int spanSeconds() const { return m_spanSeconds; }
    void setSpanSeconds(int seconds);

    // The top of the value axis in the chart's unit; 0 scales it to the shown samples.
    int valueTop() const { return m_valueTop; }
    void setValueTop(int top);
    // The top the last frame used.
    int shownValueTop() const { return m_shownTop; }

    bool isPaused() const { return m_paused; }
    void setPaused(bool paused);
    // The time at the right edge: "now" while running.
    qint64 viewEndMs() const { return m_paused ? m_viewEndMs : m_nowMs; }
    // Moves a paused view by deltaMs (negative: back in time), within the held history.
    void scrollBy(qint64 deltaMs);

    // Milliseconds since the epoch at the chart's time 0, for clock times.
    void setClockOrigin(qint64 epochMs);
    QDateTime clockTime(qint64 timeMs) const;

    // The cursor's time, or -1 without a cursor.
    qint64 cursorMs() const { return m_cursorMs; }
    void setCursorMs(qint64 timeMs);
    // The clock time and each shown trace's sample nearest to the cursor.
    QString cursorText() const;

    // The index of the new trace, or -1 when the chart holds maxTraces already. A value is shown as
    // value / FullScale * fullScale in unit.
    int addTrace(const QString& name, const QColor& colour, double fullScale = 100.0,
                 const QString& unit = QStringLiteral("%"));
    int traceCount() const { return m_traces.size(); }
    QString traceName(int trace) const { return m_traces.at(trace).name; }
    void setTraceName(int trace, const QString& name);
    // The value FullScale stands for, in the trace's unit.
    void setTraceScale(int trace, double fullScale);
    QColor traceColour(int trace) const { return m_traces.at(trace).colour; }
    bool isTraceVisible(int trace) const { return m_traces.at(trace).visible; }
    void setTraceVisible(int trace, bool visible);
    // A sample in the trace's unit, as text with its unit.
    QString valueText(int trace, int value) const;
    // The value axis and the limit labels in this trace's unit; -1 (the default) in percent of full scale.
    void setValueAxisTrace(int trace);

    // Writes the chart as it is shown to a PNG file and the shown traces' samples of the shown span to a
    // CSV file (clock time, trace, value); false with errorString() when either fails.
    bool exportView(const QString& imagePath, const QString& csvPath);
    QString errorString() const { return m_errorString; }

    // Appends one message's samples of a trace at nowMs (milliseconds of any steady clock), which also
    // becomes the chart's "now".
    void appendSamples(int trace, const quint16* values, int count, qint64 nowMs);
    const TrendBuffer& buffer() const { return m_buffer; }
    qint64 nowMs() const { return m_nowMs; }
    // Scrolls the chart on to nowMs while no samples arrive; "now" never goes back.
    void advanceTo(qint64 nowMs);

    // A line equal in name, threshold and trace to a present one keeps its crossing count.
    void setLimitLines(const QList<LimitLine>& lines);
    const QList<LimitLine>& limitLines() const { return m_limitLines; }
    bool anyLimitExceeded() const;

    // Forgets every sample and limit line; the traces stay.
    void clear();

    // The area inside the axes for a chart of the given size.
    QRect plotRect(const QSize& size) const;
    // The vertical position of a value in plotRect.
    static qreal yOf(int value, const QRect& plot, int top = FullScale);
    // Fills columns (resized to columnCount) with the minimum and maximum of the trace's samples per
    // column of the span ending at endMs; the rightmost column ends at endMs.
    void decimate(int trace, qint64 endMs, QVector<Column>& columns, int columnCount) const;

    // Paints the chart with its right edge at endMs into rect; paintEvent and offscreen rendering share it.
    void render(QPainter& painter, const QRect& rect, qint64 endMs) const;

    QSize sizeHint() const override { return {600, 300}; }
    QSize minimumSizeHint() const override { return {200, 120}; }

Q_SIGNALS:
    // New limit lines were set, or a line's exceeded state changed.
    void limitStateChanged();
    void pausedChanged(bool paused);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    struct Trace {
        QString name;
        QColor colour;
        double fullScale = 100.0;
        QString unit;
        bool visible = true;
    };

    void scheduleRepaint();
    void invalidateLabels();
    const QImage& background(const QSize& size, qreal devicePixelRatio, qint64 endMs) const;
    void prepareFrame(const QImage& background, const QRect& plot) const;
    void composeFrame(const QImage& background, const QRect& plot, int traceCount) const;
    void updateExceeded();
    bool checkLimits(int trace, const quint16* values, int count);
    void paintGrid(QPainter& painter, const QRect& plot, qint64 endMs) const;
    void placeTrace(const QRect& plot, qreal ratio, int trace, int slot) const;
    void paintLimitLines(QPainter& painter, const QRect& plot) const;
    void paintLegend(QPainter& painter, const QRect& plot) const;
    void paintCursor(QPainter& painter, const QRect& plot, qint64 endMs) const;
    int autoTop() const;
    qint64 oldestMs() const;
    qint64 timeAtX(int x) const;
    bool writeCsv(const QString& path);

    TrendBuffer m_buffer;
    int m_maxTraces;
    int m_axisTrace = -1;
    QVector<Trace> m_traces;
    QList<LimitLine> m_limitLines;
    // Per limit line: whether the next rise above the threshold counts as a crossing.
    QVector<bool> m_limitArmed;
    int m_spanSeconds = DefaultSpanSeconds;
    int m_valueTop = FullScale;
    mutable int m_shownTop = FullScale;
    qint64 m_nowMs = 0;
    bool m_paused = false;
    qint64 m_viewEndMs = 0;
    qint64 m_clockOriginMs = 0;
    qint64 m_cursorMs = -1;
    QString m_errorString;
    QTimer m_repaintTimer;
    // The grid, axis labels and legend, drawn again only when they change.
    mutable QImage m_background;
    // The right-edge time and value top the background's axis labels show.
    mutable qint64 m_backgroundEndMs = -1;
    mutable int m_backgroundTop = -1;
    mutable QVector<QStaticText> m_limitLabels;
    // The background with the traces' columns written into it.
    mutable QImage m_frame;
    // Per-frame scratch space, kept so that painting does not allocate.
    mutable QVector<QVector<Column>> m_columns;
    // One trace's device rows [top, bottom) per column.
    mutable QVector<QPair<int, int>> m_rows;
    // Per shown trace: the same per device column of the plot, clipped, and the premultiplied colour.
    mutable int m_deviceColumns = 0;
    mutable QVector<int> m_deviceTops;
    mutable QVector<int> m_deviceBottoms;
    mutable QVector<QRgb> m_traceColours;
    // Per trace: lines joining columns across empty ones, drawn over the frame.
    mutable QVector<QVector<QLineF>> m_gapLines;
};

} // namespace quorix::Panelkit

#endif
