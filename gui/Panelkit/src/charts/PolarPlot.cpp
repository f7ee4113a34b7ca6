/*
 * Draws up to two planes' unbalance vectors on a ring grid, either as a widget or through render()
 * into any painter and rectangle. Each plane holds a trail buffer, a validity flag and optional
 * target, marker and tolerance radii in counts, with NaN meaning absent. Every setter that changes
 * the drawn extent calls rescale() and then update(). rescale() picks a round ring step from the
 * largest radius among valid planes, and render() derives pixels per count from it, so the outer
 * ring encloses everything measured up to the int limit. Two scratch vectors are reused by rescale
 * and render.
 */
#include "charts/PolarPlot.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <limits>

namespace quorix::Panelkit {

using quorix::Application::CXY;

namespace {

// Pixels between the outermost ring and the plot rectangle's edge, holding the angle labels and
// the rotation arrow.
constexpr int Margin = 34;
// The arc of the rotation arrow outside the grid, in degrees counter-clockwise from the X axis.
constexpr int RotationArcStart = 30;
constexpr int RotationArcSpan = 30;

// The smallest of 1, 2 and 5 times a power of ten that is at least value (at least 1).
qint64 niceCeiling(double value) {
    // For example, 0.4 gives 1, 7 gives 10, 130 gives 200 and 4000 gives 5000. A value of 0 or
    // below returns 1 on the first test.
    qint64 power = 1;
    while (true) {
        for (qint64 factor : {1, 2, 5})
            if (double(factor * power) >= value)
                return factor * power;
        power *= 10;
    }
}

} // namespace

QColor PolarPlot::planeColour(int plane) {
    // The index is clamped, so any plane number yields one of the two colours.
    static const QColor colours[PlaneCount] = {QColor(0x1f, 0x5f, 0xbf), QColor(0x2a, 0x9d, 0x3a)};
    return colours[qBound(0, plane, PlaneCount - 1)];
}

PolarPlot::PolarPlot(QWidget* parent)
    : QWidget(parent)
    , m_unit(QStringLiteral("µm")) {
    // Both scratch vectors are sized for a full trail up front.
    m_trailPoints.reserve(TrailLength);
    m_screenPoints.reserve(TrailLength);
}

void PolarPlot::addPoint(int plane, const CXY& point) {
    if (plane < 0 || plane >= PlaneCount)
        return;
    // The grid is rescaled on every point, so it grows and shrinks with the trail.
    m_planes[plane].trail.addValue(point);
    rescale();
    update();
}

void PolarPlot::setPlaneValid(int plane, bool valid) {
    // Setting the same state again returns early, skipping the rescale and repaint.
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
        // Every plane ends invalid, so a caller that keeps showing a plane must make it valid
        // again.
        plane.valid = false;
        plane.target = qQNaN();
        plane.marker = QPointF(qQNaN(), qQNaN());
        plane.limits = {qQNaN(), qQNaN()};
    }
    rescale();
    update();
}

void PolarPlot::setTargetCircle(int plane, double radius) {
    if (plane < 0 || plane >= PlaneCount)
        return;
    // NaN is the "none" value throughout; every later check uses std::isnan.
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
    // Both this check and showsMarker need a valid plane, so an invalid plane's stored target or
    // marker is kept but neither drawn nor scaled for.
    return isPlaneValid(plane) && !std::isnan(m_planes[plane].target);
}

bool PolarPlot::showsMarker(int plane) const {
    return isPlaneValid(plane) && !std::isnan(m_planes[plane].marker.x());
}

void PolarPlot::setUnit(const QString& unit, double unitsPerCount) {
    // The grid works in counts and only the labels and readout use the unit, so no rescale is
    // needed.
    m_unit = unit;
    m_unitsPerCount = unitsPerCount;
    update();
}

void PolarPlot::setToleranceCircles(int plane, double limit1, double limit2) {
    if (plane < 0 || plane >= PlaneCount)
        return;
    // Each limit is checked on its own, so one can be removed while the other stays.
    const auto radius = [](double value) { return std::isfinite(value) && value > 0 ? value : qQNaN(); };
    m_planes[plane].limits = {radius(limit1), radius(limit2)};
    rescale();
    update();
}

bool PolarPlot::hasPoint(int plane) const {
    return isPlaneValid(plane) && m_planes[plane].trail.size() > 0;
}

PolarPlot::Zone PolarPlot::zone(int plane) const {
    if (!hasPoint(plane))
        return Zone::None;
    // Both limits are needed to form a zone. With limits 4 and 8, a newest point at radius 4 is
    // WithinLimit1, at 5 it is WithinLimit2, and at 9 it is BeyondLimit2.
    const std::array<double, 2>& limits = m_planes[plane].limits;
    if (std::isnan(limits[0]) || std::isnan(limits[1]))
        return Zone::None;
    const CXY& point = m_planes[plane].trail.getLastValue();
    const double amplitude = std::hypot(double(point.x()), double(point.y()));
    if (amplitude <= limits[0])
        return Zone::WithinLimit1;
    return amplitude <= limits[1] ? Zone::WithinLimit2 : Zone::BeyondLimit2;
}

// None gives an invalid QColor, which render tests with isValid() to fall back to the plane
// colour.
QColor PolarPlot::zoneColour(Zone zone) {
    switch (zone) {
    case Zone::WithinLimit1:
        return QColor(0x2a, 0x9d, 0x3a);
    case Zone::WithinLimit2:
        return QColor(0xe0, 0x9a, 0x00);
    case Zone::BeyondLimit2:
        return QColor(0xd6, 0x27, 0x28);
    case Zone::None:
        break;
    }
    return QColor();
}

void PolarPlot::setRotation(Rotation rotation) {
    if (m_rotation == rotation)
        return;
    m_rotation = rotation;
    update();
}

double PolarPlot::angleOf(double x, double y) {
    // atan2 returns −180..180; negative results are shifted by 360, so angles run from 0 to 360
    // counter-clockwise from +X.
    const double degrees = std::atan2(y, x) * 180 / M_PI;
    return degrees < 0 ? degrees + 360 : degrees;
}

QString PolarPlot::amplitudeText(int plane) const {
    if (!hasPoint(plane))
        return QString();
    const CXY& point = m_planes[plane].trail.getLastValue();
    // Counts are converted to the unit only for the text; zone() and rescale() work in counts.
    const double amplitude = std::hypot(double(point.x()), double(point.y())) * m_unitsPerCount;
    return QStringLiteral("%1 %2").arg(QLocale().toString(amplitude, 'f', 2), m_unit);
}

QString PolarPlot::angleText(int plane) const {
    if (!hasPoint(plane))
        return QString();
    const CXY& point = m_planes[plane].trail.getLastValue();
    // 359.96° reads as 0.0°, not 360.0°
    const double angle = std::fmod(std::round(angleOf(point.x(), point.y()) * 10) / 10, 360.0);
    return QStringLiteral("%1°").arg(QLocale().toString(angle, 'f', 1));
}

QString PolarPlot::readoutText(int plane) const {
    if (!hasPoint(plane))
        return QString();
    return tr("Plane %1: %2 at %3").arg(plane + 1).arg(amplitudeText(plane), angleText(plane));
}

void PolarPlot::rescale() {
    double largest = 0;
    for (const Plane& plane : m_planes) {
        if (!plane.valid)
            continue;
        // m_trailPoints is reused as scratch, and only valid planes contribute.
        plane.trail.getAllValues(m_trailPoints);
        for (const CXY& point : m_trailPoints)
            largest = qMax(largest, std::hypot(double(point.x()), double(point.y())));
        if (!std::isnan(plane.target))
            largest = qMax(largest, plane.target);
        if (!std::isnan(plane.marker.x()))
            largest = qMax(largest, std::hypot(plane.marker.x(), plane.marker.y()));
        for (double limit : plane.limits) {
            if (!std::isnan(limit))
                largest = qMax(largest, limit);
        }
    }
    // Beyond this the ring step would overflow; such values are drawn outside the grid.
    largest = qMin(largest, double(std::numeric_limits<int>::max()));
    // A round step is chosen so that MaxRings rings cover the largest value. For 730 counts, 730/5
    // = 146 gives step 200, and ceil(730/200) = 4 rings reach 800. With nothing to show, largest
    // is 0, giving step 1 and one ring.
    const qint64 step = niceCeiling(largest / MaxRings);
    // The step is capped so that step × MaxRings still fits an int.
    m_ringStep = int(qMin<qint64>(step, std::numeric_limits<int>::max() / MaxRings));
    // The count is at least one ring, and at most MaxRings even when the step cap leaves the
    // largest value beyond the grid.
    m_ringCount = qBound(1, int(std::ceil(largest / m_ringStep)), MaxRings);
}

QString PolarPlot::ringLabel(int ring) const {
    // Uses 'g' with 4 significant digits: with step 200 and 0.01 units per count, ring 2 reads "4
    // µm".
    return QStringLiteral("%1 %2").arg(ring * m_ringStep * m_unitsPerCount, 0, 'g', 4).arg(m_unit);
}

void PolarPlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The widget paints through the same render() that ManualBalancingPolarView calls for its
    // inner disc.
    render(painter, rect());
}

void PolarPlot::render(QPainter& painter, const QRect& rect) const {
    painter.save();
    painter.fillRect(rect, palette().base());
    painter.setRenderHint(QPainter::Antialiasing);
    // the readout lines of both planes stay above the grid
    const QRectF grid = QRectF(rect).adjusted(0, PlaneCount * painter.fontMetrics().height(), 0, 0);
    const QPointF centre = grid.center();
    // The grid radius leaves Margin on each side for the labels and is never below 1 px.
    const qreal radius = qMax(1.0, qMin(grid.width(), grid.height()) / 2 - Margin);
    // One scale serves both planes and all circles: the outermost ring, at ringStep × ringCount
    // counts, maps to radius.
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
        // Ring labels sit just up and to the right of where each ring crosses the 45° diagonal.
        painter.drawText(QPointF(centre.x() + r * M_SQRT1_2 + 2, centre.y() - r * M_SQRT1_2 - 2),
                         ringLabel(ring));
    }
    paintAngleScale(painter, centre, radius);
    const qreal textHeight = painter.fontMetrics().height();

    for (int plane = 0; plane < PlaneCount; ++plane) {
        if (!m_planes[plane].valid)
            continue;
        // Tolerance circles are drawn only for valid planes: limit 1 in the WithinLimit1 colour
        // and limit 2 in the BeyondLimit2 colour.
        for (int limit = 0; limit < 2; ++limit) {
            const double r = m_planes[plane].limits[size_t(limit)];
            if (std::isnan(r))
                continue;
            painter.setPen(
                QPen(zoneColour(limit == 0 ? Zone::WithinLimit1 : Zone::BeyondLimit2), 1.5, Qt::DotLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, r * pixelsPerCount, r * pixelsPerCount);
        }
    }

    // Per plane the order is target, marker, trail, newest point and readout, so the newest point
    // lies above its own trail.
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
            // Y is negated because screen y grows downwards; counts map to pixels with the shared
            // scale.
            painter.drawEllipse(centre + QPointF(point.x(), -point.y()) * pixelsPerCount, 7, 7);
        }
        // The target and marker are drawn even without a point; only the trail, the newest point
        // and the readout need one.
        if (!m_planes[plane].valid || m_planes[plane].trail.size() == 0)
            continue;
        m_planes[plane].trail.getAllValues(m_trailPoints);
        m_screenPoints.clear();
        for (const CXY& point : m_trailPoints)
            m_screenPoints.append(centre + QPointF(point.x(), -point.y()) * pixelsPerCount);
        QColor trailColour = planeColour(plane);
        // The trail is translucent so the newest point stands out.
        trailColour.setAlpha(110);
        painter.setPen(QPen(trailColour, 1.5));
        painter.drawPolyline(m_screenPoints.constData(), int(m_screenPoints.size()));
        const QColor zoned = zoneColour(zone(plane));
        painter.setPen(QPen(planeColour(plane), 1.5));
        painter.setBrush(zoned.isValid() ? zoned : planeColour(plane));
        painter.drawEllipse(m_screenPoints.last(), 5.5, 5.5);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(planeColour(plane));
        // Readout lines stack from the top of rect, plane 1 on the first line, inside the band
        // reserved above the grid.
        painter.drawText(QPointF(rect.left() + 6, rect.top() + 4 + (plane + 1) * textHeight),
                         readoutText(plane));
    }
    painter.restore();
}

// 0°, 90°, 180° and 270° around the grid, and an arrow outside it in the direction of rotation.
void PolarPlot::paintAngleScale(QPainter& painter, const QPointF& centre, qreal radius) const {
    painter.setPen(palette().color(QPalette::Text));
    const qreal textHeight = painter.fontMetrics().height();
    // Angle labels are centred halfway into the margin: 0° at the right and 90° at the top,
    // counter-clockwise as angleOf counts.
    const qreal labelRadius = radius + Margin / 2.0;
    for (int quarter = 0; quarter < 4; ++quarter) {
        const qreal radians = quarter * M_PI / 2;
        const QPointF at = centre + QPointF(std::cos(radians), -std::sin(radians)) * labelRadius;
        painter.drawText(QRectF(at.x() - Margin, at.y() - textHeight / 2, 2 * Margin, textHeight),
                         Qt::AlignCenter, QStringLiteral("%1°").arg(quarter * 90));
    }
    // Without a known rotation, no arrow is drawn.
    if (m_rotation == Rotation::Unknown)
        return;
    const qreal arcRadius = radius + 4;
    const QRectF arc(centre.x() - arcRadius, centre.y() - arcRadius, 2 * arcRadius, 2 * arcRadius);
    const bool counterClockwise = m_rotation == Rotation::CounterClockwise;
    QPainterPath path;
    // arcTo angles are in degrees counter-clockwise. A clockwise arrow starts at 60° and sweeps
    // −30° to end at 30°; a counter-clockwise arrow sweeps from 30° to 60°.
    path.arcMoveTo(arc, counterClockwise ? RotationArcStart : RotationArcStart + RotationArcSpan);
    path.arcTo(arc, counterClockwise ? RotationArcStart : RotationArcStart + RotationArcSpan,
               counterClockwise ? RotationArcSpan : -RotationArcSpan);
    painter.setPen(QPen(palette().color(QPalette::Text), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    // the head at the arc's end, along its tangent
    const qreal end = (counterClockwise ? RotationArcStart + RotationArcSpan : RotationArcStart) * M_PI / 180;
    const QPointF tip = centre + QPointF(std::cos(end), -std::sin(end)) * arcRadius;
    // ahead is the tangent in screen coordinates, pointing along the sweep. For counter-clockwise
    // it is the derivative of (cos, −sin), (−sin, −cos); for clockwise it is the opposite.
    const QPointF ahead =
        counterClockwise ? QPointF(-std::sin(end), -std::cos(end)) : QPointF(std::sin(end), std::cos(end));
    const QPointF side(-ahead.y(), ahead.x());
    // A triangle 8 px long and 8 px wide, with its point 6 px beyond the arc's end.
    const QPointF head[3] = {tip + ahead * 6, tip - ahead * 2 + side * 4, tip - ahead * 2 - side * 4};
    painter.setBrush(palette().color(QPalette::Text));
    painter.drawPolygon(head, 3);
    // render draws the target circle without setting a brush, so the brush is left empty here.
    painter.setBrush(Qt::NoBrush);
}

} // namespace quorix::Panelkit
