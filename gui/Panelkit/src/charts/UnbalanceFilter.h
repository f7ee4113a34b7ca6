#ifndef PANELKIT_CHARTS_UNBALANCEFILTER_H
#define PANELKIT_CHARTS_UNBALANCEFILTER_H

#include "panelkit/panelkit_export.h"

#include <QPointF>

namespace quorix::Panelkit {

// The first-order low pass the unit applies to the unbalance (time constant 1 s), on an X/Y vector and
// over the points' arrival times, so that a trail shows the unbalance rather than the measurement noise.
// The first point after a reset passes unchanged.
class PANELKIT_EXPORT UnbalanceFilter {
public:
    static constexpr double TimeConstantMs = 1000;

    // The filtered vector after raw arrived at timeMs (a steady clock); time never runs back.
    QPointF add(const QPointF& raw, qint64 timeMs);
    QPointF value() const { return m_value; }
    void reset();

private:
    QPointF m_value;
    qint64 m_lastMs = -1;
};

} // namespace quorix::Panelkit

#endif
