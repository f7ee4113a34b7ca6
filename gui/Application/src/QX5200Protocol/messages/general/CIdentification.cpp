#include "QX5200Protocol/messages/general/CIdentification.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

#include <utility>

namespace common_messages::general {

namespace {

// Copies part into child's own record; null when the record lacks the part.
template <class Child, class Part>
Child* showCopy(std::optional<Child>& child, const Part* part) {
    if (!part)
        return nullptr;
    if (!child)
        child.emplace();
    *child->impl() = *part;
    return &*child;
}

} // namespace

CIdentification::CIdentification(QObject* parent)
    : Reflectable(parent) {
    setObjectName(QStringLiteral("CIdentification"));
}

CIdentification::CIdentification(const Record* record, QObject* parent)
    : Reflectable(parent)
    , RecordHolder(record, qx::copyRecord) {}

CIdentification::CIdentification(Record* record, qx::AdoptRecord, QObject* parent)
    : Reflectable(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CIdentification::CIdentification(const CIdentification& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {
    takeAdditionalInfo(other);
}

CIdentification& CIdentification::operator=(const CIdentification& other) {
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    // children handed out earlier show the new record; the balancing child already shows it
    if (m_deviceInfo)
        getDeviceInfo();
    if (m_aeInfo)
        getAEInfo();
    takeAdditionalInfo(other);
    return *this;
}

// The additional information lives beside the record, in the balancing child.
void CIdentification::takeAdditionalInfo(const CIdentification& other) {
    const balancing::CBalAdditionalIdentification* info =
        other.m_balancingInfo ? other.m_balancingInfo->getAdditionalInfo() : nullptr;
    balancing::CBalIdentification* child = info ? getBalancingInfo() : nullptr;
    if (child)
        child->setAdditionalInfo(*info);
    else if (m_balancingInfo)
        m_balancingInfo->clearAdditionalInfo();
}

CModuleIdentification* CIdentification::getDeviceInfo() {
    return showCopy(m_deviceInfo, m_impl->getDeviceInfo());
}

balancing::CBalIdentification* CIdentification::getBalancingInfo() {
    return const_cast<balancing::CBalIdentification*>(std::as_const(*this).getBalancingInfo());
}

// The record keeps the part at one address for its whole life, so the child may show it directly.
const balancing::CBalIdentification* CIdentification::getBalancingInfo() const {
    common_types::balancing::BalIdentification* const part = m_impl->getBalancingInfo();
    if (!part)
        return nullptr;
    if (!m_balancingInfo)
        m_balancingInfo.emplace();
    m_balancingInfo->adoptImpl(part);
    return &*m_balancingInfo;
}

monitoring::ae::CAEIdentification* CIdentification::getAEInfo() {
    return showCopy(m_aeInfo, m_impl->getAEInfo());
}

} // namespace common_messages::general
