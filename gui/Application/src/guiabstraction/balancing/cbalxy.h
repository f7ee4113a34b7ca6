#ifndef APPLICATION_GUIABSTRACTION_BALANCING_CBALXY_H
#define APPLICATION_GUIABSTRACTION_BALANCING_CBALXY_H

#include "application/application_export.h"
#include "guiabstraction/balancing/cxy.h"

#include <QString>
#include <QVector>

#include <log4cxx/logger.h>

namespace quorix::Application {

// A ring of the last maxSize points, for history plots. Copies share their points until one side writes,
// so the reference getLastValue() returns is valid until the next write to this ring.
class APPLICATION_EXPORT CBalXY {
public:
    // A ring of maxSize 0 or less stores nothing.
    explicit CBalXY(int maxSize);

    void reset();
    void addValue(const CXY& point);
    // Clears points, then appends the stored points from the oldest to the newest.
    void getAllValues(QVector<CXY>& points) const;
    // The newest point; (0, 0) while the ring is empty.
    const CXY& getLastValue() const;
    int getLastXValue() const { return getLastValue().x(); }
    int getLastYValue() const { return getLastValue().y(); }
    int size() const { return m_size; }
    int maxSize() const { return m_maxSize; }
    // "m: <maxSize>, n: <size>, r: <oldest>, w: <next>, d: <next - oldest>"
    QString debugInfo() const;

private:
    static const log4cxx::LoggerPtr& getLogger();

    QVector<CXY> m_items;
    CXY m_emptyValue;
    int m_maxSize;
    int m_size = 0;
    int m_oldest = 0;
    int m_next = 0;
};

} // namespace quorix::Application

#endif
