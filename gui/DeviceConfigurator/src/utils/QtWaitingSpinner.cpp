/*
 * Draws a ring of rounded lines around a centre, one fully coloured and the ones behind it fading.
 * Each timer tick moves the coloured line one step. The widget's fixed size follows the inner
 * radius and line length. The timer interval follows the line count and revolutions per second,
 * and the timer runs only between start() and stop().
 */
#include "utils/QtWaitingSpinner.h"

#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorix::DeviceConfigurator::utils {

QtWaitingSpinner::QtWaitingSpinner(QWidget* parent)
    : QWidget(parent)
    , m_timer(new QTimer(this)) {
    connect(m_timer, &QTimer::timeout, this, &QtWaitingSpinner::rotate);
    updateSize();
    updateTimer();
    // The spinner stays hidden until start().
    hide();
}

QtWaitingSpinner::~QtWaitingSpinner() = default;

void QtWaitingSpinner::setColor(const QColor& color) {
    m_color = color;
    update();
}

void QtWaitingSpinner::setRoundness(qreal roundness) {
    // The value serves as the percentage radius of drawRoundedRect with Qt::RelativeSize, so it is
    // kept within 0 to 100.
    m_roundness = std::clamp(roundness, 0.0, 100.0);
    update();
}

void QtWaitingSpinner::setMinimumTrailOpacity(qreal percent) {
    m_minimumTrailOpacity = percent;
    update();
}

void QtWaitingSpinner::setTrailFadePercentage(qreal percent) {
    m_trailFadePercentage = percent;
    update();
}

void QtWaitingSpinner::setRevolutionsPerSecond(qreal revolutionsPerSecond) {
    m_revolutionsPerSecond = revolutionsPerSecond;
    updateTimer();
}

void QtWaitingSpinner::setNumberOfLines(int lines) {
    // At least one line is kept because the paint and timer code divide by the count. The counter
    // restarts so it stays below the count.
    m_numberOfLines = std::max(lines, 1);
    m_currentCounter = 0;
    updateTimer();
    update();
}

void QtWaitingSpinner::setLineLength(int length) {
    m_lineLength = length;
    updateSize();
}

void QtWaitingSpinner::setLineWidth(int width) {
    m_lineWidth = width;
    update();
}

void QtWaitingSpinner::setInnerRadius(int radius) {
    m_innerRadius = radius;
    updateSize();
}

void QtWaitingSpinner::setCenterOnParent(bool centerOnParent) {
    // Takes effect at the next start().
    m_centerOnParent = centerOnParent;
}

// Gives a 20-pixel square spinner: 2 * (5 + 5).
void QtWaitingSpinner::setStatusLineStyle() {
    setRoundness(30);
    setNumberOfLines(12);
    setLineLength(5);
    setLineWidth(2);
    setInnerRadius(5);
}

void QtWaitingSpinner::start() {
    if (m_centerOnParent && parentWidget() != nullptr) {
        const QRect frame = parentWidget()->rect();
        move(frame.center().x() - width() / 2, frame.center().y() - height() / 2);
    }
    m_spinning = true;
    show();
    m_currentCounter = 0;
    // The timer starts only now that m_spinning is set.
    updateTimer();
}

void QtWaitingSpinner::stop() {
    m_spinning = false;
    hide();
    m_timer->stop();
    m_currentCounter = 0;
}

void QtWaitingSpinner::rotate() {
    if (++m_currentCounter >= m_numberOfLines)
        m_currentCounter = 0;
    update();
}

QColor QtWaitingSpinner::lineColor(int distance, int lines, qreal trailFadePercentage,
                                   qreal minimumTrailOpacity, const QColor& color) {
    if (distance == 0)
        return color;
    const qreal minimumAlpha = minimumTrailOpacity / 100.0;
    // Example: 12 lines at 80 percent give a threshold of ceil(8.8) = 9. With full opacity and a
    // minimum of 15 percent, distance 3 gets 1 - 3 * 0.85 / 10 = 0.745, and distances above 9 get
    // 0.15.
    const int threshold = int(std::ceil((lines - 1) * trailFadePercentage / 100.0));
    QColor result = color;
    if (distance > threshold) {
        result.setAlphaF(float(std::clamp(minimumAlpha, 0.0, 1.0)));
        return result;
    }
    const qreal alpha = color.alphaF();
    const qreal faded = alpha - distance * (alpha - minimumAlpha) / (threshold + 1);
    result.setAlphaF(float(std::clamp(faded, 0.0, 1.0)));
    return result;
}

void QtWaitingSpinner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::transparent);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const int centre = m_innerRadius + m_lineLength;
    for (int i = 0; i < m_numberOfLines; ++i) {
        painter.save();
        painter.translate(centre, centre);
        painter.rotate(360.0 * i / m_numberOfLines);
        // Each line starts m_innerRadius out from the centre and points outwards along its angle.
        painter.translate(m_innerRadius, 0);
        const int distance = ((m_currentCounter - i) % m_numberOfLines + m_numberOfLines) % m_numberOfLines;
        painter.setBrush(
            lineColor(distance, m_numberOfLines, m_trailFadePercentage, m_minimumTrailOpacity, m_color));
        painter.drawRoundedRect(QRect(0, -m_lineWidth / 2, m_lineLength, m_lineWidth), m_roundness,
                                m_roundness, Qt::RelativeSize);
        painter.restore();
    }
}

void QtWaitingSpinner::updateSize() {
    const int size = 2 * (m_innerRadius + m_lineLength);
    setFixedSize(size, size);
}

void QtWaitingSpinner::updateTimer() {
    // Writing the test as !(x > 0) makes NaN stop the timer, as zero and negative values do.
    if (!(m_revolutionsPerSecond > 0)) {
        m_timer->stop();
        return;
    }
    // Example: 12 lines at 1 revolution per second tick every 83 ms; the clamp keeps the interval
    // at 1 ms or more.
    const qreal interval = 1000 / (m_numberOfLines * m_revolutionsPerSecond);
    m_timer->setInterval(int(std::clamp(interval, 1.0, qreal(std::numeric_limits<int>::max()))));
    if (m_spinning && !m_timer->isActive())
        m_timer->start();
}

} // namespace quorix::DeviceConfigurator::utils
