/*
 * Folds each point into the filtered vector, weighted by the time since the previous point.
 */
#include "charts/UnbalanceFilter.h"

#include <cmath>

namespace quorix::Panelkit {

QPointF UnbalanceFilter::add(const QPointF& raw, qint64 timeMs) {
    if (m_lastMs < 0) {
        m_value = raw;
    } else {
        const qint64 elapsed = std::max<qint64>(timeMs - m_lastMs, 0);
        // An elapsed time of 1000 ms gives a factor of about 0.63. An elapsed time of 0 ms leaves
        // the value unchanged.
        const double factor = 1 - std::exp(-double(elapsed) / TimeConstantMs);
        m_value += (raw - m_value) * factor;
    }
    m_lastMs = std::max(m_lastMs, timeMs);
    return m_value;
}

void UnbalanceFilter::reset() {
    m_value = QPointF();
    m_lastMs = -1;
}

} // namespace quorix::Panelkit
