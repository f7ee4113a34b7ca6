#ifndef PANELKIT_CHARTS_POLARPLOT_H
#define PANELKIT_CHARTS_POLARPLOT_H

#include "guiabstraction/balancing/cbalxy.h"
#include "panelkit/panelkit_export.h"

#include <QColor>
#include <QPointF>
#include <QVector>
#include <QWidget>

#include <array>

namespace quorix::Panelkit {

// The unbalance vector of each plane as an X/Y point with a trail of its last TrailLength points, on a ring
// grid scaled to the largest point shown, with the angle scale, the direction of rotation and a readout of
// each plane's amplitude and angle. With tolerance circles the point takes the colour of the circle it
// lies in.
class PANELKIT_EXPORT PolarPlot : public QWidget {
    Q_OBJECT

public:
    static constexpr int PlaneCount = 2;
    static constexpr int TrailLength = 30;
    // The most rings the grid draws.
    static constexpr int MaxRings = 5;

    enum class Rotation { Unknown, Clockwise, CounterClockwise };
    // Where a plane's newest point lies against its tolerance circles.
    enum class Zone { None, WithinLimit1, WithinLimit2, BeyondLimit2 };

    explicit PolarPlot(QWidget* parent = nullptr);

    static QColor planeColour(int plane);

    // Appends a point (in counts) to the plane's trail; a plane out of range is ignored.
    void addPoint(int plane, const quorix::Application::CXY& point);
    // An invalid plane keeps its trail but is neither drawn nor scaled for.
    void setPlaneValid(int plane, bool valid);
    bool isPlaneValid(int plane) const;
    QVector<quorix::Application::CXY> trail(int plane) const;
    // Empties the trails, removes targets and markers and makes every plane invalid.
    void clear();

    // A dashed circle (radius in counts) around the centre; a radius that is not a finite number above 0
    // removes it. A plane out of range is ignored.
    void setTargetCircle(int plane, double radius);
    double targetCircle(int plane) const;
    // A bold point (in counts); a point that is not finite removes it.
    void setMarker(int plane, const QPointF& point);
    QPointF marker(int plane) const;
    // What render() draws and scales for: a valid plane's finite target or marker.
    bool showsTargetCircle(int plane) const;
    bool showsMarker(int plane) const;

    // Labels of the rings: a count times unitsPerCount, followed by unit (default 0.01 µm per count).
    void setUnit(const QString& unit, double unitsPerCount);

    // Circles for limit 1 and limit 2 (in counts); a radius that is not a finite number above 0 removes it.
    void setToleranceCircles(int plane, double limit1, double limit2);
    Zone zone(int plane) const;
    static QColor zoneColour(Zone zone);

    Rotation rotation() const { return m_rotation; }
    void setRotation(Rotation rotation);

    // A valid plane's newest point as amplitude (in the plot's unit, two decimals) and angle (0° to 360°,
    // counter-clockwise from the X axis, one decimal); empty without a point.
    QString amplitudeText(int plane) const;
    QString angleText(int plane) const;
    // "Plane 1: 4.00 µm at 30.0°", as the plot shows it.
    QString readoutText(int plane) const;
    static double angleOf(double x, double y);

    // The grid: ringCount rings, ringStep counts apart, the outermost at ringCount * ringStep.
    int ringStep() const { return m_ringStep; }
    int ringCount() const { return m_ringCount; }

    void render(QPainter& painter, const QRect& rect) const;

    QSize sizeHint() const override { return {320, 320}; }
    QSize minimumSizeHint() const override { return {120, 120}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Plane {
        quorix::Application::CBalXY trail{TrailLength};
        bool valid = false;
        double target = qQNaN();
        QPointF marker{qQNaN(), qQNaN()};
        std::array<double, 2> limits{qQNaN(), qQNaN()};
    };

    void rescale();
    QString ringLabel(int ring) const;
    bool hasPoint(int plane) const;
    void paintAngleScale(QPainter& painter, const QPointF& centre, qreal radius) const;

    std::array<Plane, PlaneCount> m_planes;
    int m_ringStep = 1;
    int m_ringCount = 1;
    QString m_unit;
    double m_unitsPerCount = 0.01;
    Rotation m_rotation = Rotation::Unknown;
    // Per-frame scratch space, kept so that painting does not allocate.
    mutable QVector<quorix::Application::CXY> m_trailPoints;
    mutable QVector<QPointF> m_screenPoints;
};

} // namespace quorix::Panelkit

#endif
