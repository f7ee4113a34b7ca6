#ifndef PANELKIT_MODELS_UNITLISTMODEL_H
#define PANELKIT_MODELS_UNITLISTMODEL_H

#include "panelkit/panelkit_export.h"

#include "device/Device.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSharedPointer>

namespace quorix::Application {
class DeviceManager;
}

namespace quorix::Panelkit {

// The units the device manager knows, one row each, with their identification and connection state.
class PANELKIT_EXPORT UnitListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        Name,
        Address,
        TypeLabel,
        SerialNumber,
        BundleVersion,
        State,
        Alive,
        PanelLock,
        InUse,
        ColumnCount
    };
    enum Role {
        // What a column sorts by: the address as a number, else the shown text.
        SortRole = Qt::UserRole,
        // Name, address, type and serial number in one text, on every column.
        FilterRole
    };

    explicit UnitListModel(QObject* parent = nullptr);
    ~UnitListModel() override;

    // Null empties the list.
    void setDeviceManager(Application::DeviceManager* manager);
    QSharedPointer<Application::Device> deviceAt(int row) const;
    int rowOf(Scanlet::DeviceIdentification id) const;

    static QString stateText(Application::Device::CONNECT_STATE state);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Re-reads the texts after a language change.
    void retranslate();

private:
    QVariant displayText(const Application::Device& device, int column) const;
    static QString filterText(const Application::Device& device);

    void reload();
    void refreshRow(int row);

    QPointer<Application::DeviceManager> m_manager;
    QList<QSharedPointer<Application::Device>> m_devices;
    QHash<Scanlet::DeviceIdentification, int> m_rows;
};

} // namespace quorix::Panelkit

#endif
