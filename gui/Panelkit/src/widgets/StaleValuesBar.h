#ifndef PANELKIT_WIDGETS_STALEVALUESBAR_H
#define PANELKIT_WIDGETS_STALEVALUESBAR_H

#include "panelkit/panelkit_export.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QTimer>

namespace quorix::Application {
class Device;
}

namespace quorix::Panelkit {

// A line over a page's values. While no data comes from the page's unit (keep-alive broken, connection
// lost and until it is back), it says for how long, and the values the page registered are drawn faded:
// they are the last ones received. Once data flows again it hides and the values look as before. The age
// counts once a second while the line is on screen.
class PANELKIT_EXPORT StaleValuesBar : public QLabel {
    Q_OBJECT

public:
    // How visible a stale value stays.
    static constexpr qreal StaleOpacity = 0.35;

    explicit StaleValuesBar(QWidget* parent = nullptr);
    ~StaleValuesBar() override;

    // A widget that shows a value the page keeps from the unit.
    void addValue(QWidget* value);
    // Follows this unit's link; null for none.
    void setDevice(Application::Device* device);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Whole seconds since the unit's last data while stale, else 0.
    int ageSeconds() const;
    void followLink();
    void fade(bool faded);
    void showAge();

    QPointer<Application::Device> m_device;
    QMetaObject::Connection m_aliveConnection;
    QMetaObject::Connection m_stateConnection;
    QList<QPointer<QWidget>> m_values;
    bool m_stale = false;
    // Runs since the data stopped, less the silence the unit had then.
    QElapsedTimer m_since;
    qint64 m_silentBeforeMs = 0;
    QTimer m_ticker;
};

} // namespace quorix::Panelkit

#endif
