/*
 * Implements the ring on a vector of m_maxSize slots. m_next is the slot for the next write, and
 * m_oldest is the first stored point. While the ring fills, m_oldest stays 0; once it is full,
 * m_oldest and m_next move together.
 */
#include "guiabstraction/balancing/cbalxy.h"

#include "logtap/Log4CxxPrintWrapper.h"
#include "logtap/QtAssert.h"

namespace quorix::Application {

CBalXY::CBalXY(int maxSize)
    : m_maxSize(maxSize) {
    if (maxSize <= 0)
        log4cxx::Log4CxxPrintWrapper::print(getLogger(), log4cxx::Level::getWarn(),
                                            "maximum size %d - no point will be stored", maxSize);
    reset();
}

const log4cxx::LoggerPtr& CBalXY::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Application.CBalXY");
    return logger;
}

void CBalXY::reset() {
    m_size = 0;
    m_oldest = 0;
    m_next = 0;
    // A maxSize of 0 or less leaves an empty vector, and addValue() then refuses every point.
    m_items.fill(CXY(), qMax(0, m_maxSize));
}

void CBalXY::addValue(const CXY& point) {
    if (m_maxSize <= 0) {
        QX_ASSERT_WARN("CBalXY::addValue: ring of maximum size %d", m_maxSize);
        return;
    }
    // With maxSize 3, the third add makes the size 3 and wraps m_next back to 0, where it meets
    // m_oldest.
    if (m_size < m_maxSize) {
        m_items[m_next] = point;
        ++m_size;
        ++m_next;
        if (m_size == m_maxSize)
            m_next = 0;
        return;
    }
    // In a full ring each write overwrites the oldest point, so both indexes advance and wrap
    // together.
    if (m_oldest != m_next)
        QX_ASSERT_WARN("CBalXY::addValue: full ring with oldest %d and next %d", m_oldest, m_next);
    m_items[m_next] = point;
    ++m_next;
    ++m_oldest;
    if (m_next >= m_maxSize) {
        m_next = 0;
        m_oldest = 0;
    }
}

void CBalXY::getAllValues(QVector<CXY>& points) const {
    points.clear();
    points.reserve(m_size);
    // With maxSize 3, oldest 1 and size 3, this reads slots 1, 2 and 0 in turn.
    for (int i = 0; i < m_size; ++i)
        points.append(m_items.at((m_oldest + i) % m_maxSize));
}

const CXY& CBalXY::getLastValue() const {
    if (m_size == 0)
        return m_emptyValue;
    // The newest point sits in the slot just before m_next, wrapping to the last slot when m_next
    // is 0.
    return m_items.at(m_next == 0 ? m_maxSize - 1 : m_next - 1);
}

QString CBalXY::debugInfo() const {
    return QStringLiteral("m: %1, n: %2, r: %3, w: %4, d: %5")
        .arg(m_maxSize)
        .arg(m_size)
        .arg(m_oldest)
        .arg(m_next)
        .arg(m_next - m_oldest);
}

} // namespace quorix::Application
