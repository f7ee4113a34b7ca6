/*
 * Declares a read-only reflected message over a balancing additional-identification record. Each
 * property from QX_READ_INT_PROP and QX_LATIN1_TEXT_READ_PROP is paired with an
 * is<Name>Available() invokable from the local QX_PLANE_AVAILABLE macro, which returns the
 * record's plane-1 or plane-2 info flag. Encoders 1 and 2 follow plane 1, and encoders 3 and 4
 * follow plane 2. The macro opens with public:, which leaves the declarations after it public. It
 * is undefined at the end of the header so it does not reach includers.
 */
#ifndef QX5200PROTOCOL_MESSAGES_BALANCING_CBALADDITIONALIDENTIFICATION_H
#define QX5200PROTOCOL_MESSAGES_BALANCING_CBALADDITIONALIDENTIFICATION_H

#include "QX5200Protocol/CProtocolMessage.h"
#include "QX5200Protocol/messages/common/RecordHolder.h"
#include "QX5200Protocol/messages/common/ReflectProperties.h"
#include "QX5200Protocol/messages/common/Reflectable.h"
#include "application/application_export.h"

#include "common_types/balancing/BalancingAdditionalIdentificationData.h"

// The plane-1 or plane-2 availability of a property.
#define QX_PLANE_AVAILABLE(Name, plane)                                                                      \
public:                                                                                                      \
    Q_INVOKABLE bool is##Name##Available() const {                                                           \
        return m_impl->get##plane##InfoAvailable();                                                          \
    }

namespace common_messages::balancing {

// Identification of the balancing head's electronics, read-only. Plane-1 items are available when the
// record has plane-1 information, plane-2 items likewise; otherwise the plane shows "not available".
class APPLICATION_EXPORT CBalAdditionalIdentification
    : public Reflectable,
      public quorix::QX5200Protocol::CProtocolMessage,
      public qx::RecordHolder<common_types::balancing::BalancingAdditionalIdentificationData> {
    Q_OBJECT
    Q_PROPERTY(QString plane1NotAvailableInfo READ getPlane1NotAvailableInfo)
    Q_PROPERTY(QString plane2NotAvailableInfo READ getPlane2NotAvailableInfo)
    QX_READ_INT_PROP(softwareVersionAbsolutePositionEncoder1, SoftwareVersionAbsolutePositionEncoder1)
    QX_PLANE_AVAILABLE(SoftwareVersionAbsolutePositionEncoder1, Plane1)
    QX_READ_INT_PROP(softwareVersionAbsolutePositionEncoder2, SoftwareVersionAbsolutePositionEncoder2)
    QX_PLANE_AVAILABLE(SoftwareVersionAbsolutePositionEncoder2, Plane1)
    QX_READ_INT_PROP(softwareVersionAbsolutePositionEncoder3, SoftwareVersionAbsolutePositionEncoder3)
    QX_PLANE_AVAILABLE(SoftwareVersionAbsolutePositionEncoder3, Plane2)
    QX_READ_INT_PROP(softwareVersionAbsolutePositionEncoder4, SoftwareVersionAbsolutePositionEncoder4)
    QX_PLANE_AVAILABLE(SoftwareVersionAbsolutePositionEncoder4, Plane2)
    QX_LATIN1_TEXT_READ_PROP(articleNumberWBHeadPlane1, ArticleNumberWBHeadPlane1)
    QX_PLANE_AVAILABLE(ArticleNumberWBHeadPlane1, Plane1)
    QX_LATIN1_TEXT_READ_PROP(articleNumberWBHeadPlane2, ArticleNumberWBHeadPlane2)
    QX_PLANE_AVAILABLE(ArticleNumberWBHeadPlane2, Plane2)
    QX_LATIN1_TEXT_READ_PROP(serialNumberWBHeadPlane1, SerialNumberWBHeadPlane1)
    QX_PLANE_AVAILABLE(SerialNumberWBHeadPlane1, Plane1)
    QX_LATIN1_TEXT_READ_PROP(serialNumberWBHeadPlane2, SerialNumberWBHeadPlane2)
    QX_PLANE_AVAILABLE(SerialNumberWBHeadPlane2, Plane2)
    QX_READ_INT_PROP(softwareVersionWBHeadPlane1, SoftwareVersionWBHeadPlane1)
    QX_PLANE_AVAILABLE(SoftwareVersionWBHeadPlane1, Plane1)
    QX_READ_INT_PROP(softwareVersionWBHeadPlane2, SoftwareVersionWBHeadPlane2)
    QX_PLANE_AVAILABLE(SoftwareVersionWBHeadPlane2, Plane2)

public:
    using RecordHolder::impl;
    using RecordHolder::ownsImpl;

    explicit CBalAdditionalIdentification(QObject* parent = nullptr);
    // Shows record, which the caller keeps alive for the wrapper's life; copies own their record.
    explicit CBalAdditionalIdentification(Record* record, QObject* parent = nullptr);
    // Shows record without copying it; record must outlive the wrapper.
    CBalAdditionalIdentification(Record* record, qx::AdoptRecord, QObject* parent = nullptr);
    // A copy carries other's message base and record; its QObject side gets copyParent(other) as
    // parent.
    CBalAdditionalIdentification(const CBalAdditionalIdentification& other);
    // Assignment keeps this object's parent and object name; only the record and the message base
    // change.
    CBalAdditionalIdentification& operator=(const CBalAdditionalIdentification& other);

    QString getPlane1NotAvailableInfo() const;
    // The inverse of the plane-1 flag, named in the is<Name>Available pattern so the notice
    // property pairs like the others. Example: with the flag false, every plane-1 item reports
    // false and this reports true, so the notice is shown in their place.
    Q_INVOKABLE bool isPlane1NotAvailableInfoAvailable() const { return !m_impl->getPlane1InfoAvailable(); }
    QString getPlane2NotAvailableInfo() const;
    // The same rule applied to the plane-2 flag.
    Q_INVOKABLE bool isPlane2NotAvailableInfoAvailable() const { return !m_impl->getPlane2InfoAvailable(); }

    // Virtual, so a call through a base pointer reaches a subclass's override.
    virtual void log() const;

    // Compares only the records; the message base and QObject state play no part.
    bool operator==(const CBalAdditionalIdentification& other) const { return *m_impl == *other.m_impl; }
    bool operator!=(const CBalAdditionalIdentification& other) const { return !(*this == other); }
};

} // namespace common_messages::balancing

#undef QX_PLANE_AVAILABLE

#endif
