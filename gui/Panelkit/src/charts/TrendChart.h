#ifndef PANELKIT_CHARTS_TRENDCHART_H
#define PANELKIT_CHARTS_TRENDCHART_H

#include "charts/TrendBuffer.h"
#include "panelkit/panelkit_export.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QStaticText>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QWidget>

namespace quorix::Panelkit {

// A horizontal line at a threshold of one trace. The chart keeps exceeded up to date: true while the
// trace's newest sample lies above the threshold.
struct PANELKIT_EXPORT LimitLine {
    QString name;
    int threshold = 0;
    int trace = 0;
    bool exceeded = false;

    bool operator==(const LimitLine& other) const {
        return name == other.name && threshold == other.threshold && trace == other.trace &&
               exceeded == other.exceeded;
    }
};

// Traces scrolling over the last seconds. Samples and thresholds are in twentieths of a percent of full
// scale. A frame draws one minimum/maximum pair per pixel column, so its cost does not grow with the
// sample rate, and new samples repaint at most RepaintIntervalMs apart.
class PANELKIT_EXPORT TrendChart : public QWidget {
    Q_OBJECT

public:
    static constexpr int FullScale = 2000;
    static constexpr int DefaultSpanSeconds = 60;
    // Enough for a 60 s span at 500 samples per second.
    static constexpr int DefaultCapacity = 30000;
    static constexpr int RepaintIntervalMs = 50;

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

    // The index of the new trace, or -1 when the chart holds maxTraces already.
    int addTrace(const QString& name, const QColor& colour);
    int traceCount() const { return m_traces.size(); }
    QString traceName(int trace) const { return m_traces.at(trace).name; }

    // Appends one message's samples of a trace at nowMs (milliseconds of any steady clock), which also
    // becomes the chart's "now".
    void appendSamples(int trace, const quint16* values, int count, qint64 nowMs);
    const TrendBuffer& buffer() const { return m_buffer; }
    qint64 nowMs() const { return m_nowMs; }
    // Scrolls the chart on to nowMs while no samples arrive; "now" never goes back.
    void advanceTo(qint64 nowMs);

    void setLimitLines(const QList<LimitLine>& lines);
    const QList<LimitLine>& limitLines() const { return m_limitLines; }
    bool anyLimitExceeded() const;

    // Forgets every sample and limit line; the traces stay.
    void clear();

    // The area inside the axes for a chart of the given size.
    QRect plotRect(const QSize& size) const;
    // The vertical position of a value in plotRect.
    static qreal yOf(int value, const QRect& plot);
    // Fills columns (resized to columnCount) with the minimum and maximum of the trace's samples per
    // column of the span ending at nowMs; the rightmost column ends at nowMs.
    void decimate(int trace, qint64 nowMs, QVector<Column>& columns, int columnCount) const;

    // Paints the chart as it stands at nowMs into rect; paintEvent and offscreen rendering share it.
    void render(QPainter& painter, const QRect& rect, qint64 nowMs) const;

    QSize sizeHint() const override { return {600, 300}; }
    QSize minimumSizeHint() const override { return {200, 120}; }

Q_SIGNALS:
    // New limit lines were set, or a line's exceeded state changed.
    void limitStateChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Trace {
        QString name;
        QColor colour;
    };

    void scheduleRepaint();
    void invalidateLabels();
    const QImage& background(const QSize& size, qreal devicePixelRatio) const;
    bool updateExceeded();
    void paintGrid(QPainter& painter, const QRect& plot) const;
    void paintTrace(QPainter& painter, const QRect& plot, int trace, qint64 nowMs) const;
    void paintLimitLines(QPainter& painter, const QRect& plot) const;
    void paintLegend(QPainter& painter, const QRect& plot) const;

    TrendBuffer m_buffer;
    int m_maxTraces;
    QVector<Trace> m_traces;
    QList<LimitLine> m_limitLines;
    int m_spanSeconds = DefaultSpanSeconds;
    qint64 m_nowMs = 0;
    QTimer m_repaintTimer;
    // The grid, axis labels and legend, drawn again only when they change.
    mutable QImage m_background;
    mutable QVector<QStaticText> m_limitLabels;
    // Per-frame scratch space, kept so that painting does not allocate.
    mutable QVector<Column> m_columns;
    mutable QVector<QPointF> m_points;
};

} // namespace quorix::Panelkit

#endif
