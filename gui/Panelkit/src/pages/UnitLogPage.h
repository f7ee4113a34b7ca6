#ifndef PANELKIT_PAGES_UNITLOGPAGE_H
#define PANELKIT_PAGES_UNITLOGPAGE_H

#include "pages/PanelPage.h"

#include "scanlet/DeviceInfo.h"

#include <QHash>
#include <QPointer>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTabWidget;

namespace quorix::Application {
class Device;
}

namespace quorix::Panelkit {

class JournalView;
class UnitLogModel;

// Page 4: the log lines of the current unit, kept for every unit while the panel runs, and the event
// journal.
class PANELKIT_EXPORT UnitLogPage : public PanelPage {
    Q_OBJECT

public:
    static constexpr int Number = 4;

    explicit UnitLogPage(QWidget* parent = nullptr);
    ~UnitLogPage() override;

    QString title() const override;
    UnitLogModel* model() const { return m_model; }
    JournalView* journalView() const { return m_journal; }

    void saveViewState(Application::settings::QuorixSettings& settings) const override;
    void restoreViewState(const Application::settings::QuorixSettings& settings) override;
    void clearPage() override;

protected:
    void attach() override;
    void detach() override;
    void currentDeviceChanged() override;
    void retranslateUi() override;

private:
    // Listens to the log lines of every unit the device manager knows.
    void followDevices();
    void showUnit(Scanlet::DeviceIdentification unit);

    UnitLogModel* m_model;
    QLabel* m_noUnitText;
    QComboBox* m_levelFilter;
    QPushButton* m_clearButton;
    QTableView* m_table;
    JournalView* m_journal;
    QTabWidget* m_views;
    QHash<Scanlet::DeviceIdentification, QPointer<Application::Device>> m_followed;
};

} // namespace quorix::Panelkit

#endif
