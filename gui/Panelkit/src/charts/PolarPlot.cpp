#include "charts/PolarPlot.h"

#include <QPainter>

#include <cmath>
#include <limits>

namespace quorix::Panelkit {

using quorix::Application::CXY;

namespace {

constexpr int Margin = 24;

const QColor& planeColour(int plane) {
    static const QColor colours[PolarPlot::PlaneCount] = {QColor(0x1f, 0x5f, 0xbf), QColor(0x2a, 0x9d, 0x3a)};
    return colours[plane];
}

// The smallest of 1, 2 and 5 times a power of ten that is at least value (at least 1).
qint64 niceCeiling(double value) {
    qint64 power = 1;
    while (true) {
        for (qint64 factor : {1, 2, 5})
            if (double(factor * power) >= value)
                return factor * power;
        power *= 10;
    }
}

} // namespace

PolarPlot::PolarPlot(QWidget* parent)
    : QWidget(parent)
    , m_unit(QStringLiteral("µm")) {
    m_trailPoints.reserve(TrailLength);
    m_screenPoints.reserve(TrailLength);
}

void PolarPlot::addPoint(int plane, const CXY& point) {
    if (plane < 0 || plane >= PlaneCount)
        return;
    m_planes[plane].trail.addValue(point);
    rescale();
    update();
}

void PolarPlot::setPlaneValid(int plane, bool valid) {
    if (plane < 0 || plane >= PlaneCount || m_planes[plane].valid == valid)
        return;
    m_planes[plane].valid = valid;
    rescale();
    update();
}

bool PolarPlot::isPlaneValid(int plane) const {
    return plane >= 0 && plane < PlaneCount && m_planes[plane].valid;
}

QVector<CXY> PolarPlot::trail(int plane) const {
    QVector<CXY> points;
    if (plane >= 0 && plane < PlaneCount)
        m_planes[plane].trail.getAllValues(points);
    return points;
}

void PolarPlot::clear() {
    for (Plane& plane : m_planes) {
        plane.trail.reset();
        plane.valid = false;
        plane.target = qQNaN();
        plane.marker = QPointF(qQNaN(), qQNaN());
    }
    rescale();
    update();
}

void PolarPlot::setTargetCircle(int plane, double radius) {
    if (plane < 0 || plane >= PlaneCount)
        return;
    m_planes[plane].target = std::isfinite(radius) && radius > 0 ? radius : qQNaN();
    rescale();
    update();
}

double PolarPlot::targetCircle(int plane) const {
    return plane >= 0 && plane < PlaneCount ? m_planes[plane].target : qQNaN();
}

void PolarPlot::setMarker(int plane, const QPointF& point) {
    if (plane < 0 || plane >= PlaneCount)
        return;
    const bool finite = std::isfinite(point.x()) && std::isfinite(point.y());
    m_planes[plane].marker = finite ? point : QPointF(qQNaN(), qQNaN());
    rescale();
    update();
}

QPointF PolarPlot::marker(int plane) const {
    return plane >= 0 && plane < PlaneCount ? m_planes[plane].marker : QPointF(qQNaN(), qQNaN());
}

bool PolarPlot::showsTargetCircle(int plane) const {
    return isPlaneValid(plane) && !std::isnan(m_planes[plane].target);
}

bool PolarPlot::showsMarker(int plane) const {
    return isPlaneValid(plane) && !std::isnan(m_planes[plane].marker.x());
}

void PolarPlot::setUnit(const QString& unit, double unitsPerCount) {
    m_unit = unit;
    m_unitsPerCount = unitsPerCount;
    update();
}

void PolarPlot::rescale() {
    double largest = 0;
    for (const Plane& plane : m_planes) {
        if (!plane.valid)
            continue;
        plane.trail.getAllValues(m_trailPoints);
        for (const CXY& point : m_trailPoints)
            largest = qMax(largest, std::hypot(double(point.x()), double(point.y())));
        if (!std::isnan(plane.target))
            largest = qMax(largest, plane.target);
        if (!std::isnan(plane.marker.x()))
            largest = qMax(largest, std::hypot(plane.marker.x(), plane.marker.y()));
    }
    // Beyond this the ring step would overflow; such values are drawn outside the grid.
    largest = qMin(largest, double(std::numeric_limits<int>::max()));
    const qint64 step = niceCeiling(largest / MaxRings);
    m_ringStep = int(qMin<qint64>(step, std::numeric_limits<int>::max() / MaxRings));
    m_ringCount = qBound(1, int(std::ceil(largest / m_ringStep)), MaxRings);
}

QString PolarPlot::ringLabel(int ring) const {
    return QStringLiteral("%1 %2").arg(ring * m_ringStep * m_unitsPerCount, 0, 'g', 4).arg(m_unit);
}

void PolarPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    render(painter, rect());
}

void PolarPlot::render(QPainter& painter, const QRect& rect) const {
    painter.save();
    painter.fillRect(rect, palette().base());
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect).center();
    const qreal radius = qMax(1, qMin(rect.width(), rect.height()) / 2 - Margin);
    const qreal pixelsPerCount = radius / (qreal(m_ringStep) * m_ringCount);
    const QColor gridColour = palette().color(QPalette::Mid);
    const QColor textColour = palette().color(QPalette::Text);

    painter.setPen(gridColour);
    painter.drawLine(QPointF(centre.x() - radius, centre.y()), QPointF(centre.x() + radius, centre.y()));
    painter.drawLine(QPointF(centre.x(), centre.y() - radius), QPointF(centre.x(), centre.y() + radius));
    for (int ring = 1; ring <= m_ringCount; ++ring) {
        const qreal r = radius * ring / m_ringCount;
        painter.setPen(gridColour);
        painter.drawEllipse(centre, r, r);
        painter.setPen(textColour);
        painter.drawText(QPointF(centre.x() + r * M_SQRT1_2 + 2, centre.y() - r * M_SQRT1_2 - 2),
                         ringLabel(ring));
    }
    painter.setPen(textColour);
    const qreal textHeight = painter.fontMetrics().height();
    painter.drawText(QRectF(centre.x() + radius + 2, centre.y() - textHeight / 2, Margin, textHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, tr("0°"));
    painter.drawText(
        QRectF(centre.x() - Margin, centre.y() - radius - textHeight - 2, 2 * Margin, textHeight),
        Qt::AlignCenter, tr("90°"));

    for (int plane = 0; plane < PlaneCount; ++plane) {
        if (showsTargetCircle(plane)) {
            QPen pen(planeColour(plane), 1.5, Qt::DashLine);
            painter.setPen(pen);
            const qreal r = m_planes[plane].target * pixelsPerCount;
            painter.drawEllipse(centre, r, r);
        }
        if (showsMarker(plane)) {
            const QPointF& point = m_planes[plane].marker;
            painter.setPen(QPen(planeColour(plane).darker(150), 3));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre + QPointF(point.x(), -point.y()) * pixelsPerCount, 7, 7);
        }
        if (!m_planes[plane].valid || m_planes[plane].trail.size() == 0)
            continue;
        m_planes[plane].trail.getAllValues(m_trailPoints);
        m_screenPoints.clear();
        for (const CXY& point : m_trailPoints)
            m_screenPoints.append(centre + QPointF(point.x(), -point.y()) * pixelsPerCount);
        QColor trailColour = planeColour(plane);
        trailColour.setAlpha(110);
        painter.setPen(QPen(trailColour, 1.5));
        painter.drawPolyline(m_screenPoints.constData(), int(m_screenPoints.size()));
        painter.setPen(Qt::NoPen);
        painter.setBrush(planeColour(plane));
        painter.drawEllipse(m_screenPoints.last(), 4.5, 4.5);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(planeColour(plane));
        painter.drawText(QPointF(rect.left() + 6, rect.top() + 4 + (plane + 1) * textHeight),
                         tr("Plane %1").arg(plane + 1));
    }
    painter.restore();
}

} // namespace quorix::Panelkit
