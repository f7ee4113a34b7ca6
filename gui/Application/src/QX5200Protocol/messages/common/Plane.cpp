/*
 * Implements the Plane value class, which holds one index and is built only through factory
 * functions. These read 1-based numbers, indices, enum texts, record planes or variants, and each
 * turns what it cannot read into Invalid. The four static constants are what every factory
 * returns. Conversions back go to record planes, 1-based numbers, texts and variants. Unknown
 * record planes are reported through a rate limiter shared by all threads.
 */
#include "QX5200Protocol/messages/common/Plane.h"

#include "logtap/LogRateLimiter.h"
#include "logtap/QtAssert.h"

#include <QMutex>

namespace quorix::Application {

namespace {

// Record planes come from the network, so the assertion line for an unknown one is limited. Any thread
// may convert; the limiter lives on until exit so that no line is logged after logging has shut down.
bool admitUnknownPlaneLine() {
    // QBasicMutex needs no dynamic initialisation, so it is usable from the first call on any
    // thread.
    static QBasicMutex mutex;
    static auto* const limiter = new log4cxx::helpers::LogRateLimiter("unknown record planes");
    const QMutexLocker locker(&mutex);
    // The lock keeps the limiter's counting consistent when several threads report at once.
    return limiter->admit(log4cxx::getQtAssertLogger(), log4cxx::Level::getWarn());
}

} // namespace

const Plane Plane::Invalid(Plane::eInvalid);
const Plane Plane::Plane1(Plane::ePlane1);
const Plane Plane::Plane2(Plane::ePlane2);
const Plane Plane::Unknown(Plane::eUnknown);

Plane Plane::fromNumber(int number) {
    // Counts from 1: 1 gives Plane1 and 2 gives Plane2, while 0, 3 and every other number give
    // Invalid, so Unknown cannot be reached this way.
    switch (number) {
    case 1:
        return Plane1;
    case 2:
        return Plane2;
    default:
        return Invalid;
    }
}

Plane Plane::fromIndex(int index) {
    switch (index) {
    case ePlane1:
        return Plane1;
    case ePlane2:
        return Plane2;
    case eUnknown:
        return Unknown;
    default:
        return Invalid;
    }
}

Plane Plane::fromEnum(Index index) {
    return fromIndex(index);
}

Plane Plane::fromEnumString(const QString& text) {
    // Adds the PLANE_UNKNOWN key to what fromString reads, so every text toEnumString produces
    // reads back, with PLANE_INVALID turning into Invalid.
    if (text.toUpper() == QLatin1String("PLANE_UNKNOWN"))
        return Unknown;
    return fromString(text);
}

Plane Plane::fromString(const QString& text) {
    // Only the two assigned planes are read, in any case: "plane2" and toString's "Plane2" give
    // Plane2, while "Unknown" gives Invalid.
    const QString upper = text.toUpper();
    if (upper == QLatin1String("PLANE1"))
        return Plane1;
    if (upper == QLatin1String("PLANE2"))
        return Plane2;
    return Invalid;
}

Plane Plane::fromTypes(quorix::types::Plane plane) {
    switch (plane) {
    case quorix::types::PLANE_1:
        return Plane1;
    case quorix::types::PLANE_2:
        return Plane2;
    case quorix::types::PLANE_UNKNOWN:
        return Unknown;
    }
    // Reached only by a value outside the three record planes; it is still returned as Invalid
    // when the warning is withheld.
    if (admitUnknownPlaneLine())
        QX_ASSERT_WARN("Plane::fromTypes: unknown plane %d", int(plane));
    return Invalid;
}

Plane Plane::fromVariant(const QVariant& variant) {
    if (!variant.isValid())
        return Invalid;
    if (variant.metaType() == QMetaType::fromType<Plane>())
        return variant.value<Plane>();
    // Integers are checked by range and never tried as text; those outside ePlane1 to eUnknown
    // give Invalid.
    switch (variant.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qlonglong index = variant.toLongLong(&ok);
        return ok && index >= ePlane1 && index <= eUnknown ? fromIndex(int(index)) : Invalid;
    }
    default:
        break;
    }
    // Any other convertible type is read as enum text, so QVariant(1.0) becomes "1" and gives
    // Invalid.
    if (variant.canConvert<QString>())
        return fromEnumString(variant.toString());
    return Invalid;
}

quorix::types::Plane Plane::toTypes() const {
    switch (m_index) {
    case ePlane1:
        return quorix::types::PLANE_1;
    case ePlane2:
        return quorix::types::PLANE_2;
    case eUnknown:
        return quorix::types::PLANE_UNKNOWN;
    // Invalid is sent as PLANE_UNKNOWN after a warning.
    default:
        QX_ASSERT_WARN("Plane::toTypes: plane index %d has no record value", m_index);
        return quorix::types::PLANE_UNKNOWN;
    }
}

int Plane::toNumber() const {
    // The inverse of fromNumber; Unknown and Invalid both give -1.
    switch (m_index) {
    case ePlane1:
        return 1;
    case ePlane2:
        return 2;
    default:
        return -1;
    }
}

Plane::Index Plane::toIndex() const {
    return Index(m_index);
}

int Plane::toValue() const {
    return m_index;
}

int Plane::operator()() const {
    return m_index;
}

QString Plane::toEnumString() const {
    switch (m_index) {
    case ePlane1:
        return QStringLiteral("PLANE1");
    case ePlane2:
        return QStringLiteral("PLANE2");
    case eUnknown:
        return QStringLiteral("PLANE_UNKNOWN");
    default:
        return QStringLiteral("PLANE_INVALID");
    }
}

QString Plane::toString() const {
    switch (m_index) {
    case ePlane1:
        return QStringLiteral("Plane1");
    case ePlane2:
        return QStringLiteral("Plane2");
    case eUnknown:
        return QStringLiteral("Unknown");
    default:
        return QStringLiteral("Invalid");
    }
}

QVariant Plane::toVariant() const {
    // Holds the bare index as an integer, which fromVariant reads back through its integer range
    // check.
    return QVariant(m_index);
}

Plane Plane::toggled() const {
    switch (m_index) {
    case ePlane1:
        return Plane2;
    case ePlane2:
        return Plane1;
    default:
        // Unknown and Invalid have no other plane and come back unchanged.
        return *this;
    }
}

bool Plane::isPlane1() const {
    return m_index == ePlane1;
}

bool Plane::isPlane2() const {
    return m_index == ePlane2;
}

bool Plane::isUnknown() const {
    return m_index == eUnknown;
}

bool Plane::isInvalid() const {
    return m_index == eInvalid;
}

// Unknown counts as valid; isAssigned is the test for a real plane.
bool Plane::isValid() const {
    return m_index != eInvalid;
}

bool Plane::isAssigned() const {
    return m_index == ePlane1 || m_index == ePlane2;
}

bool Plane::operator==(const Plane& other) const {
    return m_index == other.m_index;
}

bool Plane::operator!=(const Plane& other) const {
    return !(*this == other);
}

} // namespace quorix::Application
