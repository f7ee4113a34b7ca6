/*
 * Draws a scrolling chart of the traces kept in a TrendBuffer, one min/max column per logical
 * pixel. appendSamples stores a message and counts limit crossings; unless paused, it starts a
 * single-shot timer that coalesces repaints. render decimates the visible traces and picks the
 * value top. It reuses a cached background of grid and legend, turns columns into device-row spans
 * and composes them over that background into m_frame, then draws gap lines, limit lines and the
 * cursor; each step reads caches the step before filled. Pausing freezes the view end for
 * scrolling, and exportView writes the same view as a PNG and a CSV.
 */
#include "charts/TrendChart.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QSaveFile>
#include <QTextStream>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace quorix::Panelkit {

namespace {

constexpr int LeftMargin = 48;
constexpr int RightMargin = 8;
constexpr int TopMargin = 8;
constexpr int BottomMargin = 22;
constexpr int GridLines = 5;
constexpr int LabelWidth = 60;
// One wheel notch in angleDelta units.
constexpr int WheelStep = 120;
// The frame is composed in bands of this many rows.
constexpr int FillBand = 16;
// A limit line over its threshold; apart from every trace colour.
const QColor ExceededColour(0xff, 0x3b, 0x00);

int timeStepSeconds(int spanSeconds) {
    // Picks the smallest step leaving at most six intervals: a 60 s span gets 10 s (5 s would give
    // 12), while a 3600 s span falls through to 600.
    for (int step : {1, 2, 5, 10, 15, 30, 60, 120, 300})
        if (spanSeconds / step <= 6)
            return step;
    return 600;
}

// A premultiplied pixel with each channel scaled by alpha / 255.
QRgb scaled(QRgb pixel, uint alpha) {
    // Red and blue are multiplied in one word, alpha and green in another; adding t >> 8 and 0x80
    // before the final shift divides each channel by 255 with rounding.
    quint32 redBlue = (pixel & 0xff00ff) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    quint32 alphaGreen = ((pixel >> 8) & 0xff00ff) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return redBlue | alphaGreen;
}

// Writes a premultiplied colour over the pixels of count columns in their rows [tops, bottoms) that lie
// in the band of rows [bandTop, bandBottom).
void fillBand(QRgb* pixels, qsizetype stride, const int* tops, const int* bottoms, int count, int bandTop,
              int bandBottom, QRgb colour) {
    // Source-over for premultiplied colours: the colour plus the pixel scaled by 255 − alpha; an
    // opaque colour simply replaces the pixel.
    const uint inverseAlpha = 255 - qAlpha(colour);
    for (int i = 0; i < count; ++i) {
        const int bottom = qMin(bandBottom, bottoms[i]);
        // A column whose top and bottom are both 0 writes nothing, as this loop is then empty.
        for (int y = qMax(bandTop, tops[i]); y < bottom; ++y) {
            QRgb& pixel = pixels[y * stride + i];
            pixel = inverseAlpha == 0 ? colour : colour + scaled(pixel, inverseAlpha);
        }
    }
}

} // namespace

TrendChart::TrendChart(QWidget* parent, int maxTraces, int capacityPerTrace)
    : QWidget(parent)
    , m_buffer(maxTraces, capacityPerTrace)
    , m_maxTraces(maxTraces)
    , m_columns(qMax(0, maxTraces))
    , m_gapLines(qMax(0, maxTraces)) {
    // Appends start the timer only when it is idle, so a burst of messages within
    // RepaintIntervalMs yields one update.
    m_repaintTimer.setSingleShot(true);
    m_repaintTimer.setInterval(RepaintIntervalMs);
    connect(&m_repaintTimer, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    // render covers every pixel of the widget with the frame, so nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Delivers moves without a button held, for the cursor.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

qreal TrendChart::percentOfFullScale(int value) {
    return value * 100.0 / FullScale;
}

void TrendChart::setSpanSeconds(int seconds) {
    m_spanSeconds = qMax(1, seconds);
    // Re-clamps a paused view end against the new span; does nothing while live.
    scrollBy(0);
    invalidateLabels();
}

void TrendChart::setValueTop(int top) {
    m_valueTop = qBound(0, top, int(FullScale));
    // update alone is enough: the background cache compares m_shownTop and redraws its labels when
    // the top changes.
    update();
}

void TrendChart::setPaused(bool paused) {
    if (paused == m_paused)
        return;
    m_paused = paused;
    // The view end snaps to the newest time both on pausing and on resuming.
    m_viewEndMs = m_nowMs;
    invalidateLabels();
    Q_EMIT pausedChanged(paused);
}

qint64 TrendChart::oldestMs() const {
    // With no samples at all, the oldest time is the current one.
    qint64 oldest = m_nowMs;
    for (int trace = 0; trace < m_traces.size(); ++trace)
        if (m_buffer.size(trace) > 0)
            oldest = qMin(oldest, m_buffer.at(trace, 0).timeMs);
    return oldest;
}

void TrendChart::scrollBy(qint64 deltaMs) {
    if (!m_paused)
        return;
    // The end may go back no further than the oldest sample plus a span, nor past now: oldest 10
    // 000, span 30 s, now 100 000 allows 40 000 to 100 000; data shorter than a span pins it to
    // now.
    const qint64 earliest = qMin(oldestMs() + qint64(m_spanSeconds) * 1000, m_nowMs);
    const qint64 end = qBound(earliest, m_viewEndMs + deltaMs, m_nowMs);
    // An unchanged end skips invalidating the background.
    if (end == m_viewEndMs)
        return;
    m_viewEndMs = end;
    invalidateLabels();
}

void TrendChart::setClockOrigin(qint64 epochMs) {
    m_clockOriginMs = epochMs;
    invalidateLabels();
}

QDateTime TrendChart::clockTime(qint64 timeMs) const {
    return QDateTime::fromMSecsSinceEpoch(m_clockOriginMs + timeMs);
}

void TrendChart::setCursorMs(qint64 timeMs) {
    m_cursorMs = timeMs;
    update();
}

QString TrendChart::cursorText() const {
    if (m_cursorMs < 0)
        return QString();
    // The clock time first, then each visible trace's sample nearest the cursor, which may lie
    // outside the view.
    QStringList lines{QLocale().toString(clockTime(m_cursorMs).time(), QStringLiteral("HH:mm:ss.zzz"))};
    for (int trace = 0; trace < m_traces.size(); ++trace) {
        const int index = m_buffer.nearestIndex(trace, m_cursorMs);
        if (m_traces.at(trace).visible && index >= 0)
            lines.append(
                tr("%1: %2").arg(m_traces.at(trace).name, valueText(trace, m_buffer.at(trace, index).value)));
    }
    return lines.join(QLatin1Char('\n'));
}

int TrendChart::addTrace(const QString& name, const QColor& colour, double fullScale, const QString& unit) {
    // Returns -1 once maxTraces traces exist, otherwise the new trace's index.
    if (m_traces.size() >= m_maxTraces)
        return -1;
    m_traces.append({name, colour, fullScale, unit, true});
    invalidateLabels();
    return m_traces.size() - 1;
}

void TrendChart::setTraceVisible(int trace, bool visible) {
    if (trace < 0 || trace >= m_traces.size() || m_traces.at(trace).visible == visible)
        return;
    m_traces[trace].visible = visible;
    invalidateLabels();
}

void TrendChart::setValueAxisTrace(int trace) {
    // An index out of range selects -1, which labels the value axis in percent of full scale.
    m_axisTrace = trace >= 0 && trace < m_traces.size() ? trace : -1;
    invalidateLabels();
}

void TrendChart::setTraceName(int trace, const QString& name) {
    if (trace < 0 || trace >= m_traces.size() || m_traces.at(trace).name == name)
        return;
    m_traces[trace].name = name;
    invalidateLabels();
}

void TrendChart::setTraceScale(int trace, double fullScale) {
    if (trace < 0 || trace >= m_traces.size() || m_traces.at(trace).fullScale == fullScale)
        return;
    m_traces[trace].fullScale = fullScale;
    invalidateLabels();
}

QString TrendChart::valueText(int trace, int value) const {
    const Trace& t = m_traces.at(trace);
    // The raw value is converted to the trace's unit in proportion to fullScale, to two decimals.
    return QStringLiteral("%1 %2").arg(QLocale().toString(value * t.fullScale / FullScale, 'f', 2), t.unit);
}

void TrendChart::appendSamples(int trace, const quint16* values, int count, qint64 nowMs) {
    // Unknown traces and empty messages never reach the buffer.
    if (trace < 0 || trace >= m_traces.size() || count <= 0)
        return;
    m_buffer.appendMessage(trace, values, count, nowMs);
    if (checkLimits(trace, values, count))
        Q_EMIT limitStateChanged();
    // Called last, so a repaint it schedules sees the stored samples and updated limit states.
    advanceTo(nowMs);
}

void TrendChart::advanceTo(qint64 nowMs) {
    // m_nowMs never goes back; while paused nothing is repainted, so the view stays frozen.
    m_nowMs = qMax(m_nowMs, nowMs);
    if (!m_paused)
        scheduleRepaint();
}

void TrendChart::setLimitLines(const QList<LimitLine>& lines) {
    QList<LimitLine> kept = lines;
    // A line equal in name, threshold and trace to a present one keeps its counted crossings;
    // others keep what the new list gives.
    for (LimitLine& line : kept) {
        for (const LimitLine& present : std::as_const(m_limitLines)) {
            if (present.name == line.name && present.threshold == line.threshold &&
                present.trace == line.trace)
                line.crossings = present.crossings;
        }
    }
    m_limitLines = std::move(kept);
    m_limitArmed.resize(m_limitLines.size());
    // m_limitArmed has one entry per line before updateExceeded indexes it.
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
    // The traces stay; their samples, the limit lines and the times go.
    m_limitLines.clear();
    m_limitArmed.clear();
    m_nowMs = 0;
    m_viewEndMs = 0;
    invalidateLabels();
}

// Lines set anew start from the newest sample; one above the threshold is no new crossing.
void TrendChart::updateExceeded() {
    for (int index = 0; index < m_limitLines.size(); ++index) {
        LimitLine& line = m_limitLines[index];
        // A line on an unknown trace, or on one without samples, is not exceeded.
        const bool hasSamples =
            line.trace >= 0 && line.trace < m_buffer.traceCount() && m_buffer.size(line.trace) > 0;
        line.exceeded =
            hasSamples && m_buffer.at(line.trace, m_buffer.size(line.trace) - 1).value > line.threshold;
        m_limitArmed[index] = !line.exceeded;
    }
}

// Every sample of the message against each of the trace's lines, so that a spike between two newest
// samples is seen too; the number of lines is bounded, so the cost per sample is constant.
bool TrendChart::checkLimits(int trace, const quint16* values, int count) {
    bool changed = false;
    for (int index = 0; index < m_limitLines.size(); ++index) {
        LimitLine& line = m_limitLines[index];
        if (line.trace != trace)
            continue;
        // While armed, a sample above the threshold counts one crossing and disarms; only a sample
        // at least CrossingHysteresis below re-arms, so noise at the threshold counts once.
        bool armed = m_limitArmed.at(index);
        bool exceeded = false;
        for (int i = 0; i < count; ++i) {
            const int value = values[i];
            if (value > line.threshold) {
                exceeded = true;
                if (armed) {
                    armed = false;
                    ++line.crossings;
                    changed = true;
                }
            } else if (value + CrossingHysteresis <= line.threshold) {
                armed = true;
            }
        }
        m_limitArmed[index] = armed;
        // exceeded becomes whether any sample of this message was above the threshold, not only
        // the last.
        changed = changed || exceeded != line.exceeded;
        line.exceeded = exceeded;
    }
    return changed;
}

void TrendChart::invalidateLabels() {
    // The next render rebuilds both with the current traces, axis, palette and font.
    m_background = QImage();
    m_limitLabels.clear();
    update();
}

void TrendChart::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::LanguageChange:
        // Each changes colours, metrics or translated text baked into the cached background and
        // labels.
        invalidateLabels();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void TrendChart::wheelEvent(QWheelEvent* event) {
    if (!m_paused) {
        // Ignored while live, so the event propagates to the parent.
        event->ignore();
        return;
    }
    // Turning the wheel away from the user, or to the left, goes back in time.
    const QPoint delta = event->angleDelta();
    // The vertical delta wins and is negated, since a positive y delta means turning away from the
    // user.
    const int steps = delta.y() != 0 ? -delta.y() : delta.x();
    // One notch of 120 moves span / ScrollStepsPerSpan, as an arrow key does; finer
    // high-resolution deltas move proportionally less.
    scrollBy(qint64(m_spanSeconds) * 1000 * steps / (WheelStep * ScrollStepsPerSpan));
    event->accept();
}

void TrendChart::keyPressEvent(QKeyEvent* event) {
    const qint64 stepMs = qint64(m_spanSeconds) * 1000 / ScrollStepsPerSpan;
    switch (event->key()) {
    case Qt::Key_Space:
        setPaused(!m_paused);
        break;
    case Qt::Key_Left:
        scrollBy(-stepMs);
        break;
    case Qt::Key_Right:
        scrollBy(stepMs);
        break;
    case Qt::Key_PageUp:
        // ScrollStepsPerSpan steps, about one span; the integer step may fall a few milliseconds
        // short.
        scrollBy(-stepMs * ScrollStepsPerSpan);
        break;
    case Qt::Key_PageDown:
        scrollBy(stepMs * ScrollStepsPerSpan);
        break;
    default:
        // Unhandled keys go to QWidget, and returning skips accept.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

qint64 TrendChart::timeAtX(int x) const {
    const QRect plot = plotRect(size());
    const qint64 spanMs = qint64(m_spanSeconds) * 1000;
    // Time at the centre of the pixel column: with width 600 and a 60 s span, x at plot.left()
    // gives 50 ms after the view's start.
    return viewEndMs() - spanMs + (qint64(x - plot.left()) * 2 + 1) * spanMs / (2 * qMax(1, plot.width()));
}

void TrendChart::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    // Clamped at 0, because -1 means no cursor.
    setCursorMs(plotRect(size()).contains(position) ? qMax<qint64>(0, timeAtX(position.x())) : -1);
}

void TrendChart::leaveEvent(QEvent* event) {
    setCursorMs(-1);
    QWidget::leaveEvent(event);
}

void TrendChart::scheduleRepaint() {
    if (!m_repaintTimer.isActive())
        m_repaintTimer.start();
}

QRect TrendChart::plotRect(const QSize& size) const {
    // The plot is the widget less its margins: width − 56 by height − 30.
    return QRect(QPoint(LeftMargin, TopMargin), size)
        .adjusted(0, 0, -LeftMargin - RightMargin, -TopMargin - BottomMargin);
}

qreal TrendChart::yOf(int value, const QRect& plot, int top) {
    // Value 0 maps to plot.bottom() + 1 and value top to plot.top(); qMax keeps a top of 0 from
    // dividing by zero.
    return plot.bottom() + 1 - qreal(value) / qMax(1, top) * plot.height();
}

void TrendChart::decimate(int trace, qint64 endMs, QVector<Column>& columns, int columnCount) const {
    // Every column starts at count 0, which placeTrace and autoTop read as empty.
    columns.fill(Column{}, qMax(0, columnCount));
    if (columnCount <= 0)
        return;
    const qint64 spanMs = qint64(m_spanSeconds) * 1000;
    // One bucket per logical pixel column over [endMs − span, endMs]; a bucket's ranges are merged
    // rather than assigned.
    m_buffer.summarise(trace, endMs - spanMs, spanMs, columnCount,
                       [&](int index, int min, int max, int count) {
                           Column& column = columns[index];
                           column.min = column.count == 0 ? min : qMin(column.min, min);
                           column.max = column.count == 0 ? max : qMax(column.max, max);
                           column.count += count;
                       });
}

void TrendChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    render(painter, rect(), viewEndMs());
}

const QImage& TrendChart::background(const QSize& size, qreal devicePixelRatio, qint64 endMs) const {
    // The right edge is labelled "now" while it is, otherwise with its clock time.
    const qint64 labelEndMs = endMs >= m_nowMs ? -1 : endMs;
    if (m_background.deviceIndependentSize().toSize() == size &&
        m_background.devicePixelRatio() == devicePixelRatio && m_backgroundTop == m_shownTop &&
        m_backgroundEndMs == labelEndMs)
        return m_background;
    // Allocated in device pixels with the ratio set, so painting stays in logical coordinates.
    m_background = QImage(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    m_background.setDevicePixelRatio(devicePixelRatio);
    m_backgroundTop = m_shownTop;
    m_backgroundEndMs = labelEndMs;
    QPainter painter(&m_background);
    painter.setFont(font());
    painter.fillRect(QRect(QPoint(0, 0), size), palette().base());
    const QRect plot = plotRect(size);
    if (plot.width() > 0 && plot.height() > 0) {
        paintGrid(painter, plot, labelEndMs);
        paintLegend(painter, plot);
    }
    return m_background;
}

int TrendChart::autoTop() const {
    int highest = 0;
    for (int trace = 0; trace < m_traces.size(); ++trace) {
        if (!m_traces.at(trace).visible)
            continue;
        for (const Column& column : m_columns.at(trace))
            if (column.count > 0)
                highest = qMax(highest, column.max);
    }
    for (const LimitLine& line : m_limitLines)
        if (line.trace >= 0 && line.trace < m_traces.size() && m_traces.at(line.trace).visible)
            highest = qMax(highest, line.threshold);
    // Takes the first ScaleTops entry above the highest visible column maximum or threshold, else
    // the last entry; the columns come from render's latest decimation.
    return *std::find_if(std::begin(ScaleTops), std::end(ScaleTops) - 1,
                         [highest](int top) { return highest < top; });
}

void TrendChart::render(QPainter& painter, const QRect& rect, qint64 endMs) const {
    painter.save();
    painter.translate(rect.topLeft());
    const QRect plot = plotRect(rect.size());
    const bool hasPlot = plot.width() > 0 && plot.height() > 0;
    // Decimation comes first because autoTop reads these columns; hidden traces keep old columns
    // that nothing reads while hidden.
    for (int trace = 0; trace < m_traces.size(); ++trace)
        if (hasPlot && m_traces.at(trace).visible)
            decimate(trace, endMs, m_columns[trace], plot.width());
    // Set before background, whose cache key and labels use it, and before placeTrace, whose rows
    // depend on it.
    m_shownTop = m_valueTop > 0 ? m_valueTop : autoTop();
    const QImage& shown = background(rect.size(), painter.device()->devicePixelRatioF(), endMs);
    const qreal ratio = shown.devicePixelRatio();
    // Sizes the frame and the per-slot arrays placeTrace writes into.
    prepareFrame(shown, plot);
    int placed = 0;
    for (int trace = 0; trace < m_traces.size(); ++trace) {
        if (hasPlot && m_traces.at(trace).visible) {
            placeTrace(plot, ratio, trace, placed);
            // Slots count visible traces only, so composeFrame fills slots 0 to placed − 1.
            m_traceColours[placed++] = qPremultiply(m_traces.at(trace).colour.rgba());
        }
    }
    composeFrame(shown, plot, placed);
    painter.drawImage(QPoint(0, 0), m_frame);
    if (hasPlot) {
        // The clip reaches one pixel beyond the plot, as value 0 lands on the row under
        // plot.bottom().
        painter.setClipRect(plot.adjusted(0, -1, 1, 1));
        for (int trace = 0; trace < m_traces.size(); ++trace) {
            const QVector<QLineF>& lines = m_gapLines.at(trace);
            if (m_traces.at(trace).visible && !lines.isEmpty()) {
                painter.setPen(QPen(m_traces.at(trace).colour, 1));
                painter.drawLines(lines.constData(), int(lines.size()));
            }
        }
        paintLimitLines(painter, plot);
        painter.setClipping(false);
        paintCursor(painter, plot, endMs);
    }
    painter.restore();
}

void TrendChart::prepareFrame(const QImage& background, const QRect& plot) const {
    // An opaque frame is copied onto the device without blending.
    const QImage::Format format = palette().base().isOpaque() ? QImage::Format_RGB32 : background.format();
    if (m_frame.size() != background.size() || m_frame.format() != format)
        m_frame = QImage(background.size(), format);
    m_frame.setDevicePixelRatio(background.devicePixelRatio());
    const qreal ratio = background.devicePixelRatio();
    // Device columns run from floor(left × ratio) to floor((right + 1) × ratio), clamped to the
    // frame; at ratio 1.5 and left 48 they start at 72.
    const int firstColumn = int(std::floor(plot.left() * ratio));
    m_deviceColumns =
        qMax(0, qMin(m_frame.width(), int(std::floor((plot.right() + 1) * ratio))) - firstColumn);
    const qsizetype columns = qsizetype(m_traces.size()) * m_deviceColumns;
    // One row of columns per trace, enough for any number of visible traces.
    m_deviceTops.resize(columns);
    m_deviceBottoms.resize(columns);
    m_traceColours.resize(m_traces.size());
}

void TrendChart::paintGrid(QPainter& painter, const QRect& plot, qint64 labelEndMs) const {
    const QColor gridColour = palette().color(QPalette::Mid);
    const QColor textColour = palette().color(QPalette::Text);
    const int textHeight = painter.fontMetrics().height();
    const QLocale locale;
    const Trace* axis = m_axisTrace >= 0 ? &m_traces.at(m_axisTrace) : nullptr;
    const qreal top = axis ? m_shownTop * axis->fullScale / FullScale : percentOfFullScale(m_shownTop);
    for (int line = 0; line <= GridLines; ++line) {
        // Tops under 10 get one decimal: top 5 labels 0.0 to 5.0, top 100 labels 0 to 100 in steps
        // of 20.
        const QString value = locale.toString(top * line / GridLines, 'f', top < GridLines * 2 ? 1 : 0);
        const int y = qRound(yOf(m_shownTop * line / GridLines, plot, m_shownTop));
        painter.setPen(gridColour);
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(textColour);
        painter.drawText(QRect(0, y - textHeight / 2, LeftMargin - 4, textHeight),
                         Qt::AlignRight | Qt::AlignVCenter,
                         axis ? QStringLiteral("%1 %2").arg(value, axis->unit) : tr("%1 %").arg(value));
    }
    const int step = timeStepSeconds(m_spanSeconds);
    for (int seconds = 0; seconds <= m_spanSeconds; seconds += step) {
        // Lines run back from now at the right edge; the width − 1 puts seconds equal to the span
        // on plot.left().
        const int x = plot.right() - int(qint64(seconds) * (plot.width() - 1) / m_spanSeconds);
        painter.setPen(gridColour);
        painter.drawLine(x, plot.top(), x, plot.bottom());
        painter.setPen(textColour);
        // Labels stay between the value labels and the chart's right edge, aligned to the nearer end.
        const int centredLeft = x - LabelWidth / 2;
        // plot.right() + RightMargin + 1 is the widget's width, so labels stop at its right edge.
        const int labelLeft = qBound(plot.left(), centredLeft, plot.right() + RightMargin + 1 - LabelWidth);
        // A label pushed right of centre aligns left, toward its line; one pushed left aligns
        // right.
        const Qt::Alignment horizontal = labelLeft > centredLeft   ? Qt::AlignLeft
                                         : labelLeft < centredLeft ? Qt::AlignRight
                                                                   : Qt::AlignHCenter;
        const QString label = seconds > 0 ? tr("-%1 s").arg(seconds)
                              : labelEndMs < 0
                                  ? tr("now")
                                  : locale.toString(clockTime(labelEndMs).time(), QStringLiteral("HH:mm:ss"));
        painter.drawText(QRect(labelLeft, plot.bottom() + 2, LabelWidth, BottomMargin - 2),
                         horizontal | Qt::AlignTop, label);
    }
}

void TrendChart::placeTrace(const QRect& plot, qreal ratio, int trace, int slot) const {
    // Each column's range from its maximum to its minimum, in the device rows a line of the pen's width
    // would cover. Neighbouring columns whose ranges do not overlap each reach half way to the other's
    // nearer end, as a line joining those ends would. Columns with empty ones between them are joined by
    // lines drawn over the frame.
    const auto device = [ratio](qreal logical) { return int(std::floor(logical * ratio)); };
    const QVector<Column>& columns = m_columns.at(trace);
    QVector<QLineF>& gaps = m_gapLines[trace];
    gaps.clear();
    // Indexed by logical column; only non-empty columns are written and read, so entries left from
    // another trace are never used.
    m_rows.resize(columns.size());
    int previousX = -1;
    for (int x = 0; x < columns.size(); ++x) {
        const Column& column = columns.at(x);
        if (column.count == 0)
            continue;
        const qreal top = yOf(column.max, plot, m_shownTop);
        const qreal bottom = yOf(column.min, plot, m_shownTop);
        // At an integer y, a flat column covers row y alone at ratio 1, and rows 2y − 1 and 2y at
        // ratio 2.
        QPair<int, int>& rows = m_rows[x];
        // A pen one logical pixel wide reaches half of it beyond either end.
        rows = {int(std::floor(top * ratio - (ratio - 1) / 2)),
                int(std::floor(bottom * ratio + (ratio + 1) / 2))};
        if (previousX >= 0) {
            const Column& previous = columns.at(previousX);
            QPair<int, int>& previousRows = m_rows[previousX];
            // With empty columns between, the join runs from the previous minimum to this maximum,
            // drawn later over the frame.
            if (x - previousX > 1) {
                gaps.append(QLineF(plot.left() + previousX + 0.5, yOf(previous.min, plot, m_shownTop),
                                   plot.left() + x + 0.5, top));
            } else if (previous.min > column.max) {
                const int middle = device((yOf(previous.min, plot, m_shownTop) + top) / 2);
                previousRows.second = qMax(previousRows.second, middle);
                rows.first = qMin(rows.first, middle);
            } else if (previous.max < column.min) {
                const int middle = device((yOf(previous.max, plot, m_shownTop) + bottom) / 2);
                previousRows.first = qMin(previousRows.first, middle);
                rows.second = qMax(rows.second, middle);
            }
        }
        previousX = x;
    }

    // The same per device column of the plot, clipped.
    const int clipTop = qMax(0, device(plot.top() - 1));
    const int clipBottom = qMin(m_frame.height(), device(plot.bottom() + 2));
    const int firstColumn = device(plot.left());
    const int columnCount = m_deviceColumns;
    int* const tops = m_deviceTops.data() + qsizetype(slot) * columnCount;
    int* const bottoms = m_deviceBottoms.data() + qsizetype(slot) * columnCount;
    // Zeroed, so columns without samples get top equal to bottom and fillBand writes nothing
    // there.
    std::fill_n(tops, columnCount, 0);
    std::fill_n(bottoms, columnCount, 0);
    for (int x = 0; x < columns.size(); ++x) {
        if (columns.at(x).count == 0)
            continue;
        const int top = qMax(clipTop, m_rows.at(x).first);
        const int bottom = qMin(clipBottom, m_rows.at(x).second);
        // Logical column x covers device columns floor((left + x) × ratio) to floor((left + x + 1)
        // × ratio); at ratio 1.5 and left 48, column 0 gets one and column 1 two.
        const int right = qMin(columnCount, device(plot.left() + x + 1) - firstColumn);
        for (int column = device(plot.left() + x) - firstColumn; column < right; ++column) {
            tops[column] = top;
            bottoms[column] = bottom;
        }
    }
}

void TrendChart::composeFrame(const QImage& background, const QRect& plot, int traceCount) const {
    // A band of rows at a time: the background's rows, then each trace's columns in them, so that the
    // pixels are written while their rows are in the cache, however tall the columns.
    const int firstColumn = int(std::floor(plot.left() * background.devicePixelRatio()));
    const int columnCount = m_deviceColumns;
    const qsizetype stride = m_frame.bytesPerLine() / qsizetype(sizeof(QRgb));
    QRgb* const pixels = reinterpret_cast<QRgb*>(m_frame.bits());
    const QRgb* const source = reinterpret_cast<const QRgb*>(background.constBits());
    for (int bandTop = 0; bandTop < m_frame.height(); bandTop += FillBand) {
        const int bandBottom = qMin(m_frame.height(), bandTop + FillBand);
        // Frame and background share size and pixel width, so each band's rows copy at once.
        std::memcpy(pixels + bandTop * stride, source + bandTop * stride,
                    size_t(bandBottom - bandTop) * size_t(m_frame.bytesPerLine()));
        // Slots fill in order, so a later visible trace covers an earlier one.
        for (int slot = 0; slot < traceCount; ++slot) {
            const qsizetype offset = qsizetype(slot) * columnCount;
            fillBand(pixels + firstColumn, stride, m_deviceTops.constData() + offset,
                     m_deviceBottoms.constData() + offset, columnCount, bandTop, bandBottom,
                     m_traceColours.at(slot));
        }
    }
}

void TrendChart::paintLimitLines(QPainter& painter, const QRect& plot) const {
    // Rebuilt after invalidateLabels or a change in line count, and prepared once for repeated
    // drawing.
    if (m_limitLabels.size() != m_limitLines.size()) {
        m_limitLabels.clear();
        for (const LimitLine& line : m_limitLines) {
            // In the trace's unit only while some trace sets the value axis; otherwise in percent
            // of full scale.
            const bool inUnit = m_axisTrace >= 0 && line.trace >= 0 && line.trace < m_traces.size();
            m_limitLabels.append(QStaticText(
                inUnit
                    ? QStringLiteral("%1 (%2)").arg(line.name, valueText(line.trace, line.threshold))
                    : tr("%1 (%2 %)")
                          .arg(line.name, QLocale().toString(percentOfFullScale(line.threshold), 'f', 1))));
            m_limitLabels.last().prepare(QTransform(), font());
        }
    }
    // Labels sit at the oldest end, away from the newest samples, below the legend.
    const int legendBottom = plot.top() + 4 + painter.fontMetrics().height();
    for (int i = 0; i < m_limitLines.size(); ++i) {
        const LimitLine& line = m_limitLines.at(i);
        const bool hasTrace = line.trace >= 0 && line.trace < m_traces.size();
        // Lines of hidden traces are skipped; a line without a valid trace always shows, in the
        // text colour.
        if (hasTrace && !m_traces.at(line.trace).visible)
            continue;
        const QColor normal =
            hasTrace ? m_traces.at(line.trace).colour.darker(150) : palette().color(QPalette::Text);
        const QColor colour = line.exceeded ? ExceededColour : normal;
        const int y = qRound(yOf(line.threshold, plot, m_shownTop));
        painter.setPen(QPen(colour, line.exceeded ? 2 : 1, line.exceeded ? Qt::SolidLine : Qt::DashLine));
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(colour);
        const QSizeF labelSize = m_limitLabels.at(i).size();
        const qreal above = y - labelSize.height();
        // A label that would reach into the legend row goes below its line.
        painter.drawStaticText(QPointF(plot.left() + 4, above < legendBottom ? y + 2 : above),
                               m_limitLabels.at(i));
    }
}

void TrendChart::paintLegend(QPainter& painter, const QRect& plot) const {
    const QFontMetrics metrics = painter.fontMetrics();
    int x = plot.left() + 6;
    for (const Trace& trace : m_traces) {
        if (!trace.visible)
            continue;
        // A 12 × 3 swatch at the text's mid height, then the name, then 12 pixels before the next.
        painter.fillRect(QRect(x, plot.top() + 4 + metrics.ascent() / 2 - 1, 12, 3), trace.colour);
        x += 16;
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QPoint(x, plot.top() + 4 + metrics.ascent()), trace.name);
        x += metrics.horizontalAdvance(trace.name) + 12;
    }
}

void TrendChart::paintCursor(QPainter& painter, const QRect& plot, qint64 endMs) const {
    const qint64 spanMs = qint64(m_spanSeconds) * 1000;
    // Drawn only while the cursor time lies inside the shown window.
    if (m_cursorMs < 0 || m_cursorMs < endMs - spanMs || m_cursorMs > endMs)
        return;
    const int x = plot.left() + int((m_cursorMs - (endMs - spanMs)) * plot.width() / spanMs);
    painter.setPen(QPen(palette().color(QPalette::Text), 1, Qt::DotLine));
    painter.drawLine(x, plot.top(), x, plot.bottom());
    const QString text = cursorText();
    QRect box =
        painter.fontMetrics().boundingRect(plot, Qt::AlignLeft | Qt::AlignTop, text).adjusted(-4, -2, 4, 2);
    box.moveTopLeft(QPoint(x + 6, plot.top() + 4));
    // The box flips to the cursor's left when it would pass the plot's right edge.
    if (box.right() > plot.right())
        box.moveRight(x - 6);
    painter.fillRect(box, palette().color(QPalette::ToolTipBase));
    painter.setPen(palette().color(QPalette::ToolTipText));
    painter.drawText(box.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignTop, text);
}

bool TrendChart::exportView(const QString& imagePath, const QString& csvPath) {
    // A new QImage has a pixel ratio of 1, so the export is the widget's logical size in pixels.
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&image);
        render(painter, image.rect(), viewEndMs());
    }
    QSaveFile imageFile(imagePath);
    // QSaveFile replaces the target only on commit; if the image fails, no CSV is written.
    if (!imageFile.open(QIODevice::WriteOnly) || !image.save(&imageFile, "PNG") || !imageFile.commit()) {
        m_errorString = tr("Could not write %1: %2").arg(imagePath, imageFile.errorString());
        return false;
    }
    return writeCsv(csvPath);
}

bool TrendChart::writeCsv(const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        m_errorString = tr("Could not write %1: %2").arg(path, file.errorString());
        return false;
    }
    QTextStream out(&file);
    out << "time,trace,value,unit\n";
    const qint64 endMs = viewEndMs();
    for (int trace = 0; trace < m_traces.size(); ++trace) {
        const Trace& t = m_traces.at(trace);
        if (!t.visible)
            continue;
        m_buffer.forEachSince(
            trace, endMs - qint64(m_spanSeconds) * 1000, [&](const TrendBuffer::Sample& sample) {
                // forEachSince has no upper bound, so later samples are filtered here;
                // QString::number writes a '.' decimal point whatever the locale.
                if (sample.timeMs <= endMs)
                    out << clockTime(sample.timeMs).toString(Qt::ISODateWithMs) << ',' << t.name << ','
                        << QString::number(sample.value * t.fullScale / FullScale, 'f', 2) << ',' << t.unit
                        << '\n';
            });
    }
    // Flushed before the status check so that write errors show; without commit, QSaveFile
    // discards the file when destroyed.
    out.flush();
    if (out.status() != QTextStream::Ok || !file.commit()) {
        m_errorString = tr("Could not write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace quorix::Panelkit
