/*
 * Draws one plane of a manual balancing job. A hidden PolarPlot child renders the measured
 * vibration into the inner disc, and a cached image holds the ring, hole numbers, 0 mark,
 * direction mark and caption around it. Setters store state and call update(). Whatever changes
 * the ring (setRotor, retranslateUi, and palette, font, style or size changes) also nulls
 * m_staticLayer, so staticLayer() rebuilds it on the next paint. paintFrame draws the plot first,
 * then the cached layer with its transparent hole over the disc, then the position markers and the
 * compensation arrow on top.
 */
#include "charts/ManualBalancingPolarView.h"

#include "charts/PolarPlot.h"

#include <QEvent>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace quorix::Panelkit {

using manual_balancing::PlaneWeightPositions;
using manual_balancing::Rotation;
using manual_balancing::WeightPosition;

namespace {

// Pixels of space around the ring, also added below the two caption lines.
constexpr qreal Margin = 4;
// The ring is never thinner than this; innerRadius() takes the larger of it and 14% of the outer
// radius.
constexpr qreal MinimumRingWidth = 22;
constexpr qreal DegreesToRadians = M_PI / 180;

const QColor& ringColour() {
    static const QColor colour(0xd8, 0xd8, 0xd0);
    return colour;
}

const QColor& positionColour() {
    static const QColor colour(0x20, 0x20, 0x20);
    return colour;
}

const QColor& arrowColour() {
    static const QColor colour(0x1f, 0x5f, 0xbf);
    return colour;
}

const QColor& missingColour() {
    static const QColor colour(0xd0, 0x20, 0x20);
    return colour;
}

// Fills a triangle 10 px long and 10 px wide with its point at tip, aimed along from→tip. When
// from and tip are less than a pixel apart no direction can be taken, so nothing is drawn.
void drawArrowHead(QPainter& painter, const QPointF& from, const QPointF& tip) {
    const QPointF direction = tip - from;
    const qreal length = std::hypot(direction.x(), direction.y());
    if (length < 1)
        return;
    const QPointF unit = direction / length;
    const QPointF normal(-unit.y(), unit.x());
    const QPointF head[3] = {tip, tip - unit * 10 + normal * 5, tip - unit * 10 - normal * 5};
    painter.drawPolygon(head, 3);
}

} // namespace

ManualBalancingPolarView::ManualBalancingPolarView(int plane, QWidget* parent)
    : QWidget(parent)
    , m_plane(plane)
    , m_plot(new PolarPlot(this)) {
    // The plot only renders: paintFrame draws it through render() into innerDisc(), so it never
    // appears as a child widget.
    m_plot->hide();
    // With plane 0 or 1 the plot draws and scales for this plane only; setPlaneValid ignores a
    // plane out of range.
    m_plot->setPlaneValid(plane, true);
    m_plot->setPlaneValid(1 - plane, false);
    // Sets the caption before the first paint.
    retranslateUi();
}

void ManualBalancingPolarView::addPoint(const quorix::Application::CXY& point) {
    m_plot->addPoint(m_plane, point);
    update();
}

void ManualBalancingPolarView::setTarget(double radius) {
    m_plot->setTargetCircle(m_plane, radius);
    update();
}

void ManualBalancingPolarView::setMarker(const QPointF& point) {
    m_plot->setMarker(m_plane, point);
    update();
}

void ManualBalancingPolarView::setUnit(const QString& unit, double unitsPerCount) {
    m_plot->setUnit(unit, unitsPerCount);
    update();
}

// A new hole count changes the ring, so the cached layer is dropped. Labels are built here once so
// painting only reads them, and a count of 0 or below leaves no holes.
void ManualBalancingPolarView::setRotor(int holes, Rotation direction) {
    m_direction = direction;
    m_holeLabels.clear();
    for (int hole = 1; hole <= holes; ++hole)
        m_holeLabels << QString::number(hole);
    m_staticLayer = QImage();
    update();
}

void ManualBalancingPolarView::setPositions(const PlaneWeightPositions& positions) {
    m_positions = positions;
    update();
}

// When the arrow is hidden, both stored values are zeroed so compensationArrow() never works with
// stale numbers; clearCompensation() relies on this by passing 0, 0.
void ManualBalancingPolarView::setCompensation(double angle, double requiredCapacity) {
    m_hasCompensation = std::isfinite(angle) && std::isfinite(requiredCapacity) && requiredCapacity > 0;
    m_compensationAngle = m_hasCompensation ? angle : 0;
    m_requiredCapacity = m_hasCompensation ? requiredCapacity : 0;
    update();
}

void ManualBalancingPolarView::clearCompensation() {
    setCompensation(0, 0);
}

// plot->clear() makes every plane invalid, so this view's plane is made valid again while the
// other stays invalid.
void ManualBalancingPolarView::clear() {
    m_plot->clear();
    m_plot->setPlaneValid(m_plane, true);
    m_positions.clear();
    clearCompensation();
}

void ManualBalancingPolarView::retranslateUi() {
    m_caption = tr("Inside: the measured vibration of plane %1. Ring: the rotor, 0 mark at the top.")
                    .arg(m_plane + 1);
    // The caption is painted into the cached layer, so the layer must be rebuilt.
    m_staticLayer = QImage();
}

// Room for two lines of wrapped caption text below the ring, plus Margin.
qreal ManualBalancingPolarView::captionHeight() const {
    return fontMetrics().height() * 2 + Margin;
}

QPointF ManualBalancingPolarView::centre() const {
    // The ring sits in a square whose side is the smaller of the width and the height above the
    // caption, centred horizontally at the top. For example, a 360×390 widget with 16 px lines has
    // captionHeight 36, so side = min(360, 354) = 354 and the centre is (180, 177). A negative
    // side puts the centre at y 0.
    const qreal side = qMin(qreal(width()), height() - captionHeight());
    return {width() / 2.0, qMax(side, 0.0) / 2};
}

qreal ManualBalancingPolarView::outerRadius() const {
    const qreal side = qMin(qreal(width()), height() - captionHeight());
    // Never below MinimumRingWidth + 1, so innerRadius() stays at least 1 px in a tiny widget.
    // Continuing the 354 example, outer is 173 and inner is 173 − max(22, 24.2) ≈ 148.8.
    return qMax(side / 2 - Margin, MinimumRingWidth + 1);
}

qreal ManualBalancingPolarView::innerRadius() const {
    return outerRadius() - qMax(MinimumRingWidth, outerRadius() * 0.14);
}

QRect ManualBalancingPolarView::innerDisc() const {
    const qreal r = innerRadius();
    // toAlignedRect rounds outward to whole pixels, so the plot covers the whole transparent hole
    // in the cached layer.
    return QRectF(centre() - QPointF(r, r), QSizeF(2 * r, 2 * r)).toAlignedRect();
}

QPointF ManualBalancingPolarView::rotorPoint(double angle, qreal radius) const {
    // Angle 0 points straight up. Clockwise uses x = sin, counter-clockwise flips its sign, and y
    // is negated because screen y grows downwards. So 90° at radius 10 lands 10 px right of the
    // centre for clockwise and 10 px left otherwise.
    const double radians = angle * DegreesToRadians;
    const double sign = m_direction == manual_balancing::eCounterClockwise ? -1 : 1;
    return centre() + QPointF(sign * std::sin(radians), -std::cos(radians)) * radius;
}

QPointF ManualBalancingPolarView::holeCentre(int hole) const {
    // A hole outside 1..holes() maps to the centre, which paintPositions reads as not on the
    // rotor.
    if (hole < 1 || hole > holes())
        return centre();
    // Holes are spaced evenly from the 0 mark: with 4 holes, hole 3 sits at 180°.
    return rotorPoint(360.0 * (hole - 1) / holes(), ringRadius());
}

QPointF ManualBalancingPolarView::positionCentre(const WeightPosition& position) const {
    switch (position.getCompensationMethod()) {
    case manual_balancing::eWeightCompensation:
        // A weight angle of 360 or more counts as not on the rotor.
        return position.getPosition() < 360 ? rotorPoint(position.getPosition(), ringRadius()) : centre();
    case manual_balancing::eScrewCompensation:
        // The unsigned hole number is clamped before the int cast, so a large value stays positive
        // and falls out of range.
        return holeCentre(int(qMin<uint32_t>(position.getPosition(), INT_MAX)));
    default:
        return centre();
    }
}

ManualBalancingPolarView::Arrow ManualBalancingPolarView::compensationArrow() const {
    Arrow arrow;
    if (!m_hasCompensation)
        return arrow;
    arrow.visible = true;
    // used is the part the plane's maximum covers, at most the capacity circle; shown is the whole
    // requirement, cut at the outer edge. With capacityRadius 100 and outer 120, a requirement of
    // 0.5 puts both ends at 50. A requirement of 1.5 gives used 100 and shown 120, so the red part
    // runs from 100 to 120.
    const qreal used = qMin(m_requiredCapacity, 1.0) * capacityRadius();
    const qreal shown = qMin(m_requiredCapacity * capacityRadius(), outerRadius());
    arrow.usedEnd = rotorPoint(m_compensationAngle, used);
    arrow.missingEnd = rotorPoint(m_compensationAngle, shown);
    return arrow;
}

void ManualBalancingPolarView::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::PaletteChange:
        // The hidden plot is handed the new palette explicitly. The cached layer uses window, text
        // and mid colours, so it is dropped as well.
        m_plot->setPalette(palette());
        m_staticLayer = QImage();
        break;
    case QEvent::LanguageChange:
        retranslateUi();
        break;
    case QEvent::FontChange:
    case QEvent::StyleChange:
        m_staticLayer = QImage();
        break;
    default:
        break;
    }
    // Passed on so that QWidget's own handling still runs.
    QWidget::changeEvent(event);
}

void ManualBalancingPolarView::resizeEvent(QResizeEvent* event) {
    m_staticLayer = QImage();
    QWidget::resizeEvent(event);
}

void ManualBalancingPolarView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintFrame(painter);
}

void ManualBalancingPolarView::paintFrame(QPainter& painter) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    m_plot->render(painter, innerDisc());
    // A painter without a device falls back to ratio 1; otherwise the cached layer is built at the
    // device's pixel density.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The layer covers everything outside the inner disc, and its hole lets the plot drawn just
    // before show through.
    painter.drawImage(QPointF(0, 0), staticLayer(ratio));
    paintPositions(painter);
    paintArrow(painter);
    painter.restore();
}

const QImage& ManualBalancingPolarView::staticLayer(qreal devicePixelRatio) const {
    // The layer is rebuilt when it was reset or when the ratio or widget size differs from the
    // ones it was drawn for. m_staticLayer is mutable because this method and paintFrame are
    // const.
    if (m_staticLayer.isNull() || m_staticLayer.devicePixelRatio() != devicePixelRatio ||
        m_staticLayer.deviceIndependentSize() != QSizeF(size())) {
        // The image holds size() × ratio device pixels; with the ratio set on it, painter
        // coordinates stay in widget pixels.
        m_staticLayer = QImage(size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
        m_staticLayer.setDevicePixelRatio(devicePixelRatio);
        m_staticLayer.fill(Qt::transparent);
        QPainter painter(&m_staticLayer);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font());
        paintStaticLayer(painter);
    }
    return m_staticLayer;
}

void ManualBalancingPolarView::paintStaticLayer(QPainter& painter) const {
    const QPointF c = centre();
    const qreal inner = innerRadius();
    QPainterPath surround;
    // Odd-even filling of the rectangle plus the inner circle fills everything except the disc,
    // which stays transparent for the plot.
    surround.setFillRule(Qt::OddEvenFill);
    surround.addRect(rect());
    surround.addEllipse(c, inner, inner);
    painter.fillPath(surround, palette().window());

    paintRing(painter);

    painter.setPen(palette().color(QPalette::WindowText));
    const QRectF captionRect(0, height() - captionHeight(), width(), captionHeight());
    painter.drawText(captionRect, Qt::AlignCenter | Qt::TextWordWrap, m_caption);
}

void ManualBalancingPolarView::paintRing(QPainter& painter) const {
    const QPointF c = centre();
    const qreal outer = outerRadius();
    const qreal inner = innerRadius();
    const QColor textColour = palette().color(QPalette::Text);

    // Two concentric ellipses in one path: under the path's default odd-even fill, the brush
    // covers only the band between them.
    QPainterPath ring;
    ring.addEllipse(c, outer, outer);
    ring.addEllipse(c, inner, inner);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.setBrush(ringColour());
    painter.drawPath(ring);

    // The 0 mark, and the scaling direction as a short arrow beside it.
    painter.setPen(QPen(textColour, 2.5));
    painter.drawLine(rotorPoint(0, inner), rotorPoint(0, outer));
    painter.setPen(QPen(textColour, 1.5));
    // The direction mark is a polyline just inside the outer edge from 4° to 24° in 4° steps, with
    // its head from 20° to 26°. rotorPoint mirrors it for a counter-clockwise rotor.
    const qreal arcRadius = outer - 4;
    QPointF previous = rotorPoint(4, arcRadius);
    for (double angle = 8; angle <= 24; angle += 4) {
        const QPointF point = rotorPoint(angle, arcRadius);
        painter.drawLine(previous, point);
        previous = point;
    }
    painter.setBrush(textColour);
    drawArrowHead(painter, rotorPoint(20, arcRadius), rotorPoint(26, arcRadius));

    // Holes shrink as they become more numerous: at most 6 px, otherwise 0.6 of half the arc
    // between neighbours. qMax keeps the division valid with no holes.
    const qreal holeRadius = qMin(6.0, M_PI * ringRadius() / qMax(holes(), 1) * 0.6);
    QFont small = painter.font();
    // Hole numbers use a font at 70% of the current size, but not below 5 points.
    small.setPointSizeF(qMax(5.0, small.pointSizeF() * 0.7));
    painter.setFont(small);
    for (int hole = 1; hole <= holes(); ++hole) {
        const QPointF centreOfHole = holeCentre(hole);
        painter.setPen(QPen(textColour, 1));
        painter.setBrush(palette().base());
        painter.drawEllipse(centreOfHole, holeRadius, holeRadius);
        // Each label sits 9 px inside the ring at its hole's angle, centred in a 24×14 box.
        const QPointF label = rotorPoint(360.0 * (hole - 1) / holes(), inner - 9);
        painter.drawText(QRectF(label - QPointF(12, 7), QSizeF(24, 14)), Qt::AlignCenter,
                         m_holeLabels.at(hole - 1));
    }
}

void ManualBalancingPolarView::paintPositions(QPainter& painter) const {
    painter.setPen(Qt::NoPen);
    painter.setBrush(positionColour());
    for (const WeightPosition& position : m_positions.getPositions()) {
        const QPointF point = positionCentre(position);
        // Positions that positionCentre maps to the centre are not on this rotor and get no
        // marker.
        if (point != centre())
            painter.drawEllipse(point, 5.5, 5.5);
    }
}

void ManualBalancingPolarView::paintArrow(QPainter& painter) const {
    const Arrow arrow = compensationArrow();
    if (!arrow.visible)
        return;
    const QPointF c = centre();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1, Qt::DotLine));
    // The dotted circle marks the plane's full capacity at capacityRadius; the blue line is the
    // part within it.
    painter.drawEllipse(c, capacityRadius(), capacityRadius());
    painter.setPen(QPen(arrowColour(), 3));
    painter.drawLine(c, arrow.usedEnd);
    QPointF tipFrom = c;
    // When the capacity suffices, both ends coincide and a single blue arrow is drawn. Otherwise
    // the excess is drawn in red and the head is aimed along that red part.
    if (arrow.missingEnd != arrow.usedEnd) {
        painter.setPen(QPen(missingColour(), 3));
        painter.drawLine(arrow.usedEnd, arrow.missingEnd);
        painter.setBrush(missingColour());
        tipFrom = arrow.usedEnd;
    } else {
        painter.setBrush(arrowColour());
    }
    drawArrowHead(painter, tipFrom, arrow.missingEnd);
}

} // namespace quorix::Panelkit
