#ifndef DEVICECONFIGURATOR_UTILS_QTWAITINGSPINNER_H
#define DEVICECONFIGURATOR_UTILS_QTWAITINGSPINNER_H

#include <QColor>
#include <QWidget>

class QTimer;

namespace quorix::DeviceConfigurator::utils {

// A circle of fading lines that turns while the program waits. Hidden until start(). At least one line;
// with revolutions per second of 0 or less it stands still.
class QtWaitingSpinner : public QWidget {
    Q_OBJECT

public:
    explicit QtWaitingSpinner(QWidget* parent = nullptr);
    ~QtWaitingSpinner() override;

    void setColor(const QColor& color);
    // Percent, limited to 0 to 100.
    void setRoundness(qreal roundness);
    void setMinimumTrailOpacity(qreal percent);
    void setTrailFadePercentage(qreal percent);
    void setRevolutionsPerSecond(qreal revolutionsPerSecond);
    void setNumberOfLines(int lines);
    void setLineLength(int length);
    void setLineWidth(int width);
    void setInnerRadius(int radius);
    void setCenterOnParent(bool centerOnParent);
    // The small spinner beside a job form's status line: 12 rounded lines of 5 × 2 around a radius of 5.
    void setStatusLineStyle();

    QColor color() const { return m_color; }
    qreal roundness() const { return m_roundness; }
    qreal minimumTrailOpacity() const { return m_minimumTrailOpacity; }
    qreal trailFadePercentage() const { return m_trailFadePercentage; }
    qreal revolutionsPerSecond() const { return m_revolutionsPerSecond; }
    int numberOfLines() const { return m_numberOfLines; }
    int lineLength() const { return m_lineLength; }
    int lineWidth() const { return m_lineWidth; }
    int innerRadius() const { return m_innerRadius; }
    bool isSpinning() const { return m_spinning; }

    // The colour of the line that is distance steps behind the leading one.
    static QColor lineColor(int distance, int lines, qreal trailFadePercentage, qreal minimumTrailOpacity,
                            const QColor& color);

public Q_SLOTS:
    void start();
    void stop();

protected:
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void rotate();

private:
    void updateSize();
    void updateTimer();

    QColor m_color = Qt::black;
    qreal m_roundness = 70.0;
    qreal m_minimumTrailOpacity = 15.0;
    qreal m_trailFadePercentage = 70.0;
    qreal m_revolutionsPerSecond = 1.0;
    int m_numberOfLines = 12;
    int m_lineLength = 15;
    int m_lineWidth = 5;
    int m_innerRadius = 10;
    bool m_centerOnParent = false;
    int m_currentCounter = 0;
    bool m_spinning = false;
    QTimer* m_timer;
};

} // namespace quorix::DeviceConfigurator::utils

#endif
