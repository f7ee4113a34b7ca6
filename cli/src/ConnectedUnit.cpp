/*
 * Wraps one Device. open starts the connection and a single-shot timer, and onStateChanged turns
 * device states into connected or connectionChanged. The timer raises connectTimedOut if the first
 * connection comes too late, and close tears everything down.
 */
#include "ConnectedUnit.h"

#include "logtap/EscapedText.h"

namespace quorix::Cli {

using Application::Device;

ConnectedUnit::ConnectedUnit(QObject* parent)
    : QObject(parent) {
    m_connectTimer.setSingleShot(true);
    connect(&m_connectTimer, &QTimer::timeout, this, &ConnectedUnit::connectTimedOut);
}

ConnectedUnit::~ConnectedUnit() {
    close();
}

void ConnectedUnit::open(const Scanlet::DeviceInfoPtr& info, int connectTimeoutMs) {
    // The custom deleter releases the device through deleteLater rather than delete.
    m_device = QSharedPointer<Device>(new Device, &QObject::deleteLater);
    m_device->init(info, nullptr);
    connect(m_device.data(), &Device::onConnectionStateChanged, this, &ConnectedUnit::onStateChanged);
    m_connectTimer.start(connectTimeoutMs);
    m_device->activateDeviceConnection();
}

void ConnectedUnit::close() {
    m_connectTimer.stop();
    if (!m_device)
        return;
    // Signals are cut first, so the disconnect below emits nothing to this object.
    disconnect(m_device.data(), nullptr, this, nullptr);
    m_device->disconnectDevice(true);
    m_device->done();
    m_device.reset();
}

QString ConnectedUnit::label() const {
    if (!m_device)
        return {};
    const QString name = m_device->deviceName();
    return name.isEmpty() ? m_device->deviceInfo()->getDeviceIP().toString()
                          : format::escapeControlCharacters(name);
}

void ConnectedUnit::onStateChanged(Device::CONNECT_STATE state) {
    // Before the first connection only eConnected counts, and it stops the timer. Afterwards only
    // eConnected and eDisconnected_broken are forwarded; other states are ignored.
    if (!m_wasConnected) {
        if (state == Device::eConnected) {
            m_wasConnected = true;
            m_connectTimer.stop();
            Q_EMIT connected();
        }
        return;
    }
    if (state == Device::eConnected || state == Device::eDisconnected_broken)
        Q_EMIT connectionChanged(state == Device::eConnected);
}

} // namespace quorix::Cli
