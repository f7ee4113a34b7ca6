#ifndef PANELKIT_CHARTS_MANUALBALANCINGPOLARVIEW_H
#define PANELKIT_CHARTS_MANUALBALANCINGPOLARVIEW_H

#include "panelkit/panelkit_export.h"

#include "guiabstraction/balancing/cbalxy.h"

#include "manual_balancing/PlaneWeightPositions.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

namespace quorix::Panelkit {

class PolarPlot;

// One balanced plane: its measured vibration (a PolarPlot of that plane only) in the inner disc, and
// around it the rotor: the 0 mark at the top, the scaling direction, numbered holes, markers at the
// fitted positions and the compensation as an arrow against the capacity circle.
class PANELKIT_EXPORT ManualBalancingPolarView : public QWidget {
    Q_OBJECT

public:
    // The arrow from the centre: up to usedEnd the capacity within the maximum, then in red the
    // missing part (cut at the ring's outer edge).
    struct Arrow {
        bool visible = false;
        QPointF usedEnd;
        QPointF missingEnd;
    };

    explicit ManualBalancingPolarView(int plane, QWidget* parent = nullptr);

    int plane() const { return m_plane; }
    const PolarPlot* plot() const { return m_plot; }

    // The measured values, in counts, passed on to the inner plot.
    void addPoint(const quorix::Application::CXY& point);
    void setTarget(double radius);
    void setMarker(const QPointF& point);
    void setUnit(const QString& unit, double unitsPerCount);

    // Holes 0 for a weight plane; angles and holes count in the direction.
    void setRotor(int holes, manual_balancing::Rotation direction);
    int holes() const { return m_holeLabels.size(); }
    manual_balancing::Rotation direction() const { return m_direction; }
    void setPositions(const manual_balancing::PlaneWeightPositions& positions);
    const manual_balancing::PlaneWeightPositions& positions() const { return m_positions; }
    // Angle in degrees on the rotor, capacity relative to the maximum; values that are not finite, or a
    // capacity not above 0, hide the arrow.
    void setCompensation(double angle, double requiredCapacity);
    void clearCompensation();
    void clear();

    QString caption() const { return m_caption; }

    // Geometry of the current size.
    QPointF centre() const;
    qreal outerRadius() const;
    qreal innerRadius() const;
    qreal capacityRadius() const { return innerRadius(); }
    QRect innerDisc() const;
    // The point at angle degrees (counted from the 0 mark in the direction) and radius from the centre.
    QPointF rotorPoint(double angle, qreal radius) const;
    // Hole 1..holes(); 0 mark for the first.
    QPointF holeCentre(int hole) const;
    // Where a position's marker sits; the centre for a position the rotor does not have.
    QPointF positionCentre(const manual_balancing::WeightPosition& position) const;
    Arrow compensationArrow() const;

    // Paints the whole view at its current size.
    void paintFrame(QPainter& painter) const;

    QSize sizeHint() const override { return {360, 390}; }
    QSize minimumSizeHint() const override { return {160, 180}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void retranslateUi();
    qreal captionHeight() const;
    qreal ringRadius() const { return (outerRadius() + innerRadius()) / 2; }
    // Everything but the plot, the markers and the arrow, with the inner disc left transparent; drawn
    // again only when size, rotor, palette, font or language change.
    const QImage& staticLayer(qreal devicePixelRatio) const;
    void paintStaticLayer(QPainter& painter) const;
    void paintRing(QPainter& painter) const;
    void paintPositions(QPainter& painter) const;
    void paintArrow(QPainter& painter) const;

    int m_plane;
    PolarPlot* m_plot;
    manual_balancing::Rotation m_direction = manual_balancing::eClockwise;
    // "1".."N", kept so that painting does not build them.
    QStringList m_holeLabels;
    manual_balancing::PlaneWeightPositions m_positions;
    double m_compensationAngle = 0;
    double m_requiredCapacity = 0;
    bool m_hasCompensation = false;
    QString m_caption;
    mutable QImage m_staticLayer;
};

} // namespace quorix::Panelkit

#endif
