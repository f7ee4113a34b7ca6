#ifndef PANELKIT_PAGES_UNITSPAGE_H
#define PANELKIT_PAGES_UNITSPAGE_H

#include "pages/PanelPage.h"

#include <QSharedPointer>
#include <QTimer>

class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;

namespace quorix::Application {
class Device;
}

namespace quorix::Panelkit {

class UnitListModel;

// Page 1: the units found on the network with their connection state, sorted and filtered as the operator
// chooses; connects, disconnects, shows one, connects all shown.
class PANELKIT_EXPORT UnitsPage : public PanelPage {
    Q_OBJECT

public:
    static constexpr int Number = 1;

    explicit UnitsPage(QWidget* parent = nullptr);
    ~UnitsPage() override;

    QString title() const override;
    UnitListModel* model() const { return m_model; }
    // The table's row of a unit of the model, after sorting and filtering; -1 when filtered out.
    int tableRowOf(int modelRow) const;
    void clearPage() override;

protected:
    void attach() override;
    void detach() override;
    void currentDeviceChanged() override;
    void retranslateUi() override;

private:
    // The selected unit, else the current one.
    QSharedPointer<Application::Device> chosenDevice() const;
    QSharedPointer<Application::Device> deviceAtTableRow(int row) const;
    void searchNow();
    void connectAllShown();
    void openUnit(const QModelIndex& tableIndex);
    void updateEmptyText();
    void updateButtons();

    UnitListModel* m_model;
    QSortFilterProxyModel* m_sortedModel;
    QLineEdit* m_filterEdit;
    QTableView* m_table;
    QLabel* m_emptyText;
    QPushButton* m_connectButton;
    QPushButton* m_disconnectButton;
    QPushButton* m_connectAllButton;
    QPushButton* m_showButton;
    QPushButton* m_searchButton;
    // Runs while a search may still bring units.
    QTimer m_searchTimer;
};

} // namespace quorix::Panelkit

#endif
