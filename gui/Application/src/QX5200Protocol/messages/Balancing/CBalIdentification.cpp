/*
 * Implements the balancing identification wrapper, which holds a record plus an optional
 * additional-identification message marked present by m_hasAdditionalInfo. Copying, assignment and
 * equality all carry the flag together with the message.
 */
#include "QX5200Protocol/messages/Balancing/CBalIdentification.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CBalIdentification::CBalIdentification(QObject* parent)
    : Reflectable(parent) {
    setObjectName(QStringLiteral("CBalIdentification"));
}

CBalIdentification::CBalIdentification(const CBalIdentification& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other)
    , m_additionalInfo(other.m_additionalInfo)
    , m_hasAdditionalInfo(other.m_hasAdditionalInfo) {}

CBalIdentification& CBalIdentification::operator=(const CBalIdentification& other) {
    RecordHolder::operator=(other);
    m_additionalInfo = other.m_additionalInfo;
    m_hasAdditionalInfo = other.m_hasAdditionalInfo;
    return *this;
}

void CBalIdentification::setImpl(const Record* record) {
    // A null record is reported and ignored, leaving the held record as it was.
    if (!record) {
        QX_ASSERT_WARN("CBalIdentification::setImpl: null record");
        return;
    }
    // Copies the contents into the held record rather than taking the pointer, so the caller keeps
    // ownership; the guard skips copying the record onto itself.
    if (record != m_impl)
        *m_impl = *record;
}

void CBalIdentification::setAdditionalInfo(const CBalAdditionalIdentification& info) {
    m_additionalInfo = info;
    m_hasAdditionalInfo = true;
}

QString CBalIdentification::getLoadAdditionalInfo() const {
    return tr("not loaded yet");
}

void CBalIdentification::log() const {
    m_impl->log();
}

bool CBalIdentification::operator==(const CBalIdentification& other) const {
    // Additional info counts only when both sides have it: false against false compares the
    // records alone, while true against false is unequal whatever the records hold.
    return *m_impl == *other.m_impl && m_hasAdditionalInfo == other.m_hasAdditionalInfo &&
           (!m_hasAdditionalInfo || m_additionalInfo == other.m_additionalInfo);
}

} // namespace common_messages::balancing
