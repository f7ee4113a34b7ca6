/*
 * Constructs, copies and assigns the additional-identification message and supplies its translated
 * "not available" texts. Each constructor sets the same object name, because QObject does not copy
 * it.
 */
#include "QX5200Protocol/messages/Balancing/CBalAdditionalIdentification.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CBalAdditionalIdentification::CBalAdditionalIdentification(QObject* parent)
    : Reflectable(parent) {
    setObjectName(QStringLiteral("CBalAdditionalIdentification"));
}

CBalAdditionalIdentification::CBalAdditionalIdentification(Record* record, QObject* parent)
    : Reflectable(parent)
    , RecordHolder(record, qx::adoptRecord) {
    setObjectName(QStringLiteral("CBalAdditionalIdentification"));
}

// The tag form only forwards to the two-argument constructor, which already adopts the record.
CBalAdditionalIdentification::CBalAdditionalIdentification(Record* record, qx::AdoptRecord, QObject* parent)
    : CBalAdditionalIdentification(record, parent) {}

CBalAdditionalIdentification::CBalAdditionalIdentification(const CBalAdditionalIdentification& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , CProtocolMessage(other)
    , RecordHolder(other) {
    setObjectName(QStringLiteral("CBalAdditionalIdentification"));
}

CBalAdditionalIdentification&
CBalAdditionalIdentification::operator=(const CBalAdditionalIdentification& other) {
    // The record is assigned before the message base; the QObject parent and name of this object
    // are kept.
    RecordHolder::operator=(other);
    CProtocolMessage::operator=(other);
    return *this;
}

QString CBalAdditionalIdentification::getPlane1NotAvailableInfo() const {
    // tr() translates at each call, so the text follows the language in force when the property is
    // read.
    return tr("not available");
}

QString CBalAdditionalIdentification::getPlane2NotAvailableInfo() const {
    return tr("not available");
}

void CBalAdditionalIdentification::log() const {
    m_impl->log();
}

} // namespace common_messages::balancing
