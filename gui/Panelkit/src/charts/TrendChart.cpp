#include "charts/TrendChart.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace quorix::Panelkit {

namespace {

constexpr int LeftMargin = 48;
constexpr int RightMargin = 8;
constexpr int TopMargin = 8;
constexpr int BottomMargin = 22;
constexpr int PercentStep = 20;
constexpr int LabelWidth = 60;

int timeStepSeconds(int spanSeconds) {
    for (int step : {1, 2, 5, 10, 15, 30, 60, 120, 300})
        if (spanSeconds / step <= 6)
            return step;
    return 600;
}

} // namespace

TrendChart::TrendChart(QWidget* parent, int maxTraces, int capacityPerTrace)
    : QWidget(parent)
    , m_buffer(maxTraces, capacityPerTrace)
    , m_maxTraces(maxTraces) {
    m_repaintTimer.setSingleShot(true);
    m_repaintTimer.setInterval(RepaintIntervalMs);
    connect(&m_repaintTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

qreal TrendChart::percentOfFullScale(int value) {
    return value * 100.0 / FullScale;
}

void TrendChart::setSpanSeconds(int seconds) {
    m_spanSeconds = qMax(1, seconds);
    invalidateLabels();
}

int TrendChart::addTrace(const QString& name, const QColor& colour) {
    if (m_traces.size() >= m_maxTraces)
        return -1;
    m_traces.append({name, colour});
    invalidateLabels();
    return m_traces.size() - 1;
}

void TrendChart::appendSamples(int trace, const quint16* values, int count, qint64 nowMs) {
    if (trace < 0 || trace >= m_traces.size() || count <= 0)
        return;
    m_buffer.appendMessage(trace, values, count, nowMs);
    if (updateExceeded())
        Q_EMIT limitStateChanged();
    advanceTo(nowMs);
}

void TrendChart::advanceTo(qint64 nowMs) {
    m_nowMs = qMax(m_nowMs, nowMs);
    scheduleRepaint();
}

void TrendChart::setLimitLines(const QList<LimitLine>& lines) {
    m_limitLines = lines;
    updateExceeded();
    invalidateLabels();
    Q_EMIT limitStateChanged();
}

bool TrendChart::anyLimitExceeded() const {
    return std::any_of(m_limitLines.cbegin(), m_limitLines.cend(),
                       [](const LimitLine& line) { return line.exceeded; });
}

void TrendChart::clear() {
    m_buffer.clear();
    m_limitLines.clear();
    m_nowMs = 0;
    invalidateLabels();
}

bool TrendChart::updateExceeded() {
    bool changed = false;
    for (LimitLine& line : m_limitLines) {
        const bool hasSamples =
            line.trace >= 0 && line.trace < m_buffer.traceCount() && m_buffer.size(line.trace) > 0;
        const bool exceeded =
            hasSamples && m_buffer.at(line.trace, m_buffer.size(line.trace) - 1).value > line.threshold;
        changed = changed || exceeded != line.exceeded;
        line.exceeded = exceeded;
    }
    return changed;
}

void TrendChart::invalidateLabels() {
    m_background = QImage();
    m_limitLabels.clear();
    update();
}

void TrendChart::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::LanguageChange:
        invalidateLabels();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void TrendChart::scheduleRepaint() {
    if (!m_repaintTimer.isActive())
        m_repaintTimer.start();
}

QRect TrendChart::plotRect(const QSize& size) const {
    return QRect(QPoint(LeftMargin, TopMargin), size)
        .adjusted(0, 0, -LeftMargin - RightMargin, -TopMargin - BottomMargin);
}

qreal TrendChart::yOf(int value, const QRect& plot) {
    return plot.bottom() + 1 - percentOfFullScale(value) / 100.0 * plot.height();
}

void TrendChart::decimate(int trace, qint64 nowMs, QVector<Column>& columns, int columnCount) const {
    columns.fill(Column{}, qMax(0, columnCount));
    if (columnCount <= 0)
        return;
    const qint64 spanMs = qint64(m_spanSeconds) * 1000;
    const qint64 startMs = nowMs - spanMs;
    m_buffer.forEachSince(trace, startMs, [&](const TrendBuffer::Sample& sample) {
        if (sample.timeMs > nowMs)
            return;
        const int index =
            int(qMin<qint64>((sample.timeMs - startMs) * columnCount / spanMs, columnCount - 1));
        Column& column = columns[index];
        column.min = column.count == 0 ? sample.value : qMin(column.min, sample.value);
        column.max = column.count == 0 ? sample.value : qMax(column.max, sample.value);
        ++column.count;
    });
}

void TrendChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    render(painter, rect(), m_nowMs);
}

const QImage& TrendChart::background(const QSize& size, qreal devicePixelRatio) const {
    if (m_background.deviceIndependentSize().toSize() == size &&
        m_background.devicePixelRatio() == devicePixelRatio)
        return m_background;
    m_background = QImage(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    m_background.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&m_background);
    painter.setFont(font());
    painter.fillRect(QRect(QPoint(0, 0), size), palette().base());
    const QRect plot = plotRect(size);
    if (plot.width() > 0 && plot.height() > 0) {
        paintGrid(painter, plot);
        paintLegend(painter, plot);
    }
    return m_background;
}

void TrendChart::render(QPainter& painter, const QRect& rect, qint64 nowMs) const {
    painter.save();
    painter.translate(rect.topLeft());
    painter.drawImage(QPoint(0, 0), background(rect.size(), painter.device()->devicePixelRatioF()));
    const QRect plot = plotRect(rect.size());
    if (plot.width() > 0 && plot.height() > 0) {
        painter.setClipRect(plot.adjusted(0, -1, 1, 1));
        for (int trace = 0; trace < m_traces.size(); ++trace)
            paintTrace(painter, plot, trace, nowMs);
        painter.setClipping(false);
        paintLimitLines(painter, plot);
    }
    painter.restore();
}

void TrendChart::paintGrid(QPainter& painter, const QRect& plot) const {
    const QColor gridColour = palette().color(QPalette::Mid);
    const QColor textColour = palette().color(QPalette::Text);
    const int textHeight = painter.fontMetrics().height();
    for (int percent = 0; percent <= 100; percent += PercentStep) {
        const int y = qRound(yOf(percent * FullScale / 100, plot));
        painter.setPen(gridColour);
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(textColour);
        painter.drawText(QRect(0, y - textHeight / 2, LeftMargin - 4, textHeight),
                         Qt::AlignRight | Qt::AlignVCenter, tr("%1 %").arg(percent));
    }
    const int step = timeStepSeconds(m_spanSeconds);
    for (int seconds = 0; seconds <= m_spanSeconds; seconds += step) {
        const int x = plot.right() - int(qint64(seconds) * (plot.width() - 1) / m_spanSeconds);
        painter.setPen(gridColour);
        painter.drawLine(x, plot.top(), x, plot.bottom());
        painter.setPen(textColour);
        // Labels at the ends stay inside the chart, aligned to its edge.
        const int centredLeft = x - LabelWidth / 2;
        const int labelLeft = qBound(0, centredLeft, plot.right() + RightMargin + 1 - LabelWidth);
        const Qt::Alignment horizontal = labelLeft > centredLeft   ? Qt::AlignLeft
                                         : labelLeft < centredLeft ? Qt::AlignRight
                                                                   : Qt::AlignHCenter;
        painter.drawText(QRect(labelLeft, plot.bottom() + 2, LabelWidth, BottomMargin - 2),
                         horizontal | Qt::AlignTop, seconds == 0 ? tr("now") : tr("-%1 s").arg(seconds));
    }
}

void TrendChart::paintTrace(QPainter& painter, const QRect& plot, int trace, qint64 nowMs) const {
    decimate(trace, nowMs, m_columns, plot.width());
    m_points.clear();
    for (int x = 0; x < m_columns.size(); ++x) {
        const Column& column = m_columns.at(x);
        if (column.count == 0)
            continue;
        const qreal px = plot.left() + x + 0.5;
        m_points.append(QPointF(px, yOf(column.max, plot)));
        if (column.min != column.max)
            m_points.append(QPointF(px, yOf(column.min, plot)));
    }
    painter.setPen(QPen(m_traces.at(trace).colour, 1));
    if (m_points.size() == 1)
        painter.drawPoint(m_points.first());
    else
        painter.drawPolyline(m_points.constData(), int(m_points.size()));
}

void TrendChart::paintLimitLines(QPainter& painter, const QRect& plot) const {
    if (m_limitLabels.size() != m_limitLines.size()) {
        m_limitLabels.clear();
        for (const LimitLine& line : m_limitLines) {
            m_limitLabels.append(QStaticText(
                tr("%1 (%2 %)").arg(line.name).arg(percentOfFullScale(line.threshold), 0, 'f', 1)));
            m_limitLabels.last().prepare(QTransform(), font());
        }
    }
    for (int i = 0; i < m_limitLines.size(); ++i) {
        const LimitLine& line = m_limitLines.at(i);
        const QColor normal = line.trace >= 0 && line.trace < m_traces.size()
                                  ? m_traces.at(line.trace).colour.darker(150)
                                  : palette().color(QPalette::Text);
        const QColor colour = line.exceeded ? QColor(Qt::red) : normal;
        const int y = qRound(yOf(line.threshold, plot));
        painter.setPen(QPen(colour, line.exceeded ? 2 : 1, line.exceeded ? Qt::SolidLine : Qt::DashLine));
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(colour);
        const QSizeF labelSize = m_limitLabels.at(i).size();
        painter.drawStaticText(QPointF(plot.right() - 4 - labelSize.width(), y - labelSize.height()),
                               m_limitLabels.at(i));
    }
}

void TrendChart::paintLegend(QPainter& painter, const QRect& plot) const {
    const QFontMetrics metrics = painter.fontMetrics();
    int x = plot.left() + 6;
    for (const Trace& trace : m_traces) {
        painter.fillRect(QRect(x, plot.top() + 4 + metrics.ascent() / 2 - 1, 12, 3), trace.colour);
        x += 16;
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QPoint(x, plot.top() + 4 + metrics.ascent()), trace.name);
        x += metrics.horizontalAdvance(trace.name) + 12;
    }
}

} // namespace quorix::Panelkit
