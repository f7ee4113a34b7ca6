/*
 * Wraps a module identification record for reflection, and always passes the record it is given
 * with qx::adoptRecord. Copy and assignment go through RecordHolder. The year getter turns the
 * record's raw year, an offset from 2000, into a full year, and the availability checks compare
 * the raw fields with fixed markers.
 */
#include "QX5200Protocol/messages/general/CModuleIdentification.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::general {

namespace {

constexpr int yearNotAvailable = 255;
constexpr int lastWeek = 52;

} // namespace

CModuleIdentification::CModuleIdentification(QObject* parent)
    : Reflectable(parent) {
    setObjectName(QStringLiteral("CModuleIdentification"));
}

CModuleIdentification::CModuleIdentification(Record* record, QObject* parent)
    : Reflectable(parent)
    , RecordHolder(record, qx::adoptRecord) {}

CModuleIdentification::CModuleIdentification(const CModuleIdentification& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

CModuleIdentification& CModuleIdentification::operator=(const CModuleIdentification& other) {
    RecordHolder::operator=(other);
    return *this;
}

// A raw 255 is passed through unchanged rather than becoming 2255, so callers check
// isProductionYearAvailable first.
int CModuleIdentification::getProductionYear() const {
    const int year = m_impl->getProductionYear();
    return year == yearNotAvailable ? year : 2000 + year;
}

bool CModuleIdentification::isProductionYearAvailable() const {
    return m_impl->getProductionYear() != yearNotAvailable;
}

// Any raw week above 52 reads as unavailable; no lower bound is checked.
bool CModuleIdentification::isProductionWeekAvailable() const {
    return m_impl->getProductionWeek() <= lastWeek;
}

void CModuleIdentification::log() const {
    m_impl->log();
}

} // namespace common_messages::general
