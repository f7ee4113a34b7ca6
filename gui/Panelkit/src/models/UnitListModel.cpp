/*
 * Mirrors the device manager's device list as a table with one row per unit, giving identification
 * and connection state in nine columns. reload() compares the manager's list with the rows,
 * removes the units that went and appends the new ones, and m_rows maps each device id to its
 * current row. Signals from the manager and from each device only mark one row changed, found
 * through rowOf when the signal arrives. Until setDeviceManager gets a manager, the table is
 * empty.
 */
#include "models/UnitListModel.h"

#include "core/UnitLinkState.h"

#include "device/DeviceManager.h"

#include <QSet>

namespace quorix::Panelkit {

using Application::Device;
using Application::DeviceManager;

UnitListModel::UnitListModel(QObject* parent)
    : QAbstractTableModel(parent) {}

UnitListModel::~UnitListModel() = default;

// Cuts every connection from the previous manager to this model before switching. The reload() at
// the end replaces the rows with the new manager's units, or removes them all for null.
void UnitListModel::setDeviceManager(DeviceManager* manager) {
    if (manager == m_manager)
        return;
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = manager;
    if (m_manager) {
        connect(m_manager, &DeviceManager::devicesChanged, this, &UnitListModel::reload);
        connect(m_manager, &DeviceManager::deviceConnectionStateChanged, this,
                [this](Device::CONNECT_STATE, Scanlet::DeviceIdentification id) { refreshRow(rowOf(id)); });
        // A root that starts again makes a new device manager; the old one's units go with it.
        connect(m_manager, &QObject::destroyed, this, &UnitListModel::reload);
    }
    reload();
}

QSharedPointer<Device> UnitListModel::deviceAt(int row) const {
    // An out-of-range row yields a null pointer, which makes data() return an empty QVariant.
    return row >= 0 && row < m_devices.size() ? m_devices.at(row) : QSharedPointer<Device>();
}

int UnitListModel::rowOf(Scanlet::DeviceIdentification id) const {
    // -1 for an unknown id; refreshRow ignores it.
    return m_rows.value(id, -1);
}

QString UnitListModel::stateText(Device::CONNECT_STATE state) {
    switch (state) {
    case Device::eDisconnected_initial:
        return tr("not connected");
    case Device::eDisconnected_manual:
        return tr("disconnected");
    case Device::eDisconnected_broken:
        return tr("connection lost - reconnecting");
    case Device::eConnecting:
        return tr("connecting");
    case Device::eConnected:
        return tr("connected");
    }
    // Reached only for a value the switch does not list, giving empty text.
    return QString();
}

int UnitListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_devices.size());
}

int UnitListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant UnitListModel::data(const QModelIndex& index, int role) const {
    const QSharedPointer<Device> device = deviceAt(index.row());
    if (!device)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return displayText(*device, index.column());
    case SortRole:
        if (index.column() == Address && device->deviceInfo())
            return device->deviceInfo()->getDeviceIP().toIPv4Address();
        return displayText(*device, index.column());
    case FilterRole:
        return filterText(*device);
    case Qt::DecorationRole:
        // Icon and colour are given only on the State column, both derived from UnitLinkState::of.
        if (index.column() == State)
            return UnitLinkState::icon(UnitLinkState::of(*device));
        return QVariant();
    case Qt::ForegroundRole:
        if (index.column() == State)
            return UnitLinkState::colour(UnitLinkState::of(*device));
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant UnitListModel::displayText(const Device& device, int column) const {
    // Device info may be null; the identification columns then show empty text.
    const Scanlet::DeviceInfoPtr info = device.deviceInfo();
    const auto yesNo = [](bool value) { return value ? tr("yes") : tr("no"); };
    switch (column) {
    case Name:
        return device.deviceName();
    case Address:
        return info ? info->getDeviceIP().toString() : QString();
    case TypeLabel:
        return info ? info->getTypeLabel() : QString();
    case SerialNumber:
        return info ? info->getSerialNumber() : QString();
    case BundleVersion:
        return info ? info->getBundleVersionString() : QString();
    case State:
        // a connected unit that sends nothing is not shown as fine
        if (UnitLinkState::of(device) == UnitLinkState::NoData)
            return tr("no data");
        return stateText(device.getConnectState());
    case Alive:
        // the keep-alive's last verdict means nothing once the connection is down
        if (device.getConnectState() == Device::eDisconnected_initial)
            return QStringLiteral("\u2014");
        // For every other state the cell reads yes only while connected and the keep-alive reports
        // alive, so a manual or broken disconnection reads no.
        return yesNo(device.isConnected() && device.isConnectionAlive());
    case PanelLock:
        // The lock state is read only while connected; otherwise a dash.
        return device.isConnected() ? yesNo(device.isHMILocked()) : QStringLiteral("\u2014");
    case InUse:
        return yesNo(device.isInUse());
    default:
        return QVariant();
    }
}

QString UnitListModel::filterText(const Device& device) {
    const Scanlet::DeviceInfoPtr info = device.deviceInfo();
    if (!info)
        return device.deviceName();
    // The fields are joined by newlines, so a search text without a newline can only match inside
    // one field, not across the end of one and the start of the next.
    return device.deviceName() + QLatin1Char('\n') + info->getDeviceIP().toString() + QLatin1Char('\n') +
           info->getTypeLabel() + QLatin1Char('\n') + info->getSerialNumber();
}

QVariant UnitListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case Name:
        return tr("Name");
    case Address:
        return tr("IP address");
    case TypeLabel:
        return tr("Type");
    case SerialNumber:
        return tr("Serial number");
    case BundleVersion:
        return tr("Bundle version");
    case State:
        return tr("State");
    case Alive:
        return tr("Alive");
    case PanelLock:
        return tr("Panel lock");
    case InUse:
        return tr("In use");
    default:
        return QVariant();
    }
}

void UnitListModel::retranslate() {
    // All cells are marked changed as well, because the State, Alive, Panel lock and In use texts
    // go through tr().
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (!m_devices.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_devices.size()) - 1, ColumnCount - 1));
}

void UnitListModel::reload() {
    // Units that went are found by Device pointer, new ones by device id. Example: rows A, B, C
    // and a manager now holding A, C, D: B's row 1 is removed, A and C keep rows 0 and 1, and D is
    // appended as row 2.
    const QList<QSharedPointer<Device>> current =
        m_manager ? m_manager->deviceList() : QList<QSharedPointer<Device>>();
    QSet<const Device*> present;
    present.reserve(current.size());
    for (const QSharedPointer<Device>& device : current)
        present.insert(device.data());
    // Rows of units that went, from the end, then new units at the end: selection and scroll position
    // of the units that stay survive.
    for (int row = int(m_devices.size()) - 1; row >= 0; --row) {
        if (present.contains(m_devices.at(row).data()))
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        // The removed device's signals to this model are cut, so its refresh lambdas stop firing.
        disconnect(m_devices.at(row).data(), nullptr, this, nullptr);
        m_devices.removeAt(row);
        endRemoveRows();
    }
    // Rebuilt after the removals because each removal moves the rows below it up by one.
    m_rows.clear();
    for (int row = 0; row < m_devices.size(); ++row)
        m_rows.insert(m_devices.at(row)->deviceId(), row);
    for (const QSharedPointer<Device>& device : current) {
        if (m_rows.contains(device->deviceId()))
            continue;
        const int row = int(m_devices.size());
        beginInsertRows(QModelIndex(), row, row);
        m_devices.append(device);
        m_rows.insert(device->deviceId(), row);
        const Scanlet::DeviceIdentification id = device->deviceId();
        // Keeps the id, not the row, and looks the row up when the signal arrives, since rows
        // shift as earlier units are removed.
        const auto refresh = [this, id] { refreshRow(rowOf(id)); };
        connect(device.data(), &Device::aliveConnectionStateChanged, this, refresh);
        connect(device.data(), &Device::lockHMIStateChanged, this, refresh);
        connect(device.data(), &Device::identificationChanged, this, refresh);
        connect(device.data(), &Device::deviceNameChanged, this, refresh);
        endInsertRows();
    }
}

void UnitListModel::refreshRow(int row) {
    // The whole row is marked changed, because one device signal can alter several columns, such
    // as the State and Alive texts together.
    if (row >= 0 && row < m_devices.size())
        Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

} // namespace quorix::Panelkit
