/*
 * Bridges a wrapper class's Qt properties to the fields of the record it holds. The qx helpers
 * each check and convert one value: integers are narrowed to the field's type, and fixed-point and
 * scaled doubles are turned into integers. Text is measured in UTF-8 bytes, enum numbers are
 * matched against Q_ENUM keys, and child wrappers are pointed at sub-records. The QX_DEFINE_
 * macros expand into out-of-line definitions for the members that ReflectProperties.h declares;
 * they need the class to have m_impl pointing at the record, the type name Record and, for scaled
 * properties, getLogger(). A setter call goes from the property through a helper into the record's
 * own setter, whose result the helper passes back, and getters read the record and convert the
 * other way.
 */
#ifndef QX5200PROTOCOL_MESSAGES_COMMON_REFLECTMACROS_H
#define QX5200PROTOCOL_MESSAGES_COMMON_REFLECTMACROS_H

#include "QX5200Protocol/messages/common/LazyChild.h"
#include "QX5200Protocol/messages/common/ReflectProperties.h"

#include "logtap/QtAssert.h"

#include <log4cxx/logger.h>

#include <QMetaEnum>
#include <QMetaObject>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace qx {

// True when value lies within the range of T, so the cast that follows cannot change it. With T =
// uint8_t, 255 fits but 256 and -1 do not; with T = int8_t the range is -128..127.
template <class T>
constexpr bool fitsIn(long long value) {
    // The branch is chosen at compile time. For unsigned T the sign is tested first, so the
    // conversion to unsigned long long never turns a negative value into a large positive one.
    if constexpr (std::is_signed_v<T>)
        return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
    else
        return value >= 0 && static_cast<unsigned long long>(value) <= std::numeric_limits<T>::max();
}

// Narrows value to the width of the record field. A value that does not fit is refused: the field
// stays unchanged and one assertion line is logged. Otherwise returns the record setter's answer
// (0 in range, 1 stored although out of range, -1 refused by the record).
template <class Rec, class T>
int setNarrow(Rec& record, int (Rec::*set)(T), int value, const char* field) {
    using Field = std::decay_t<T>;
    // Only integer field types other than bool compile here; bool fields are set directly by
    // QX_BOOL_PROP.
    static_assert(std::is_integral_v<Field> && !std::is_same_v<Field, bool>, "integer record field expected");
    // The check comes before the cast, because static_cast to a narrower unsigned type wraps: 300
    // into a uint8_t field would become 44.
    if (!fitsIn<Field>(value)) {
        QX_ASSERT_WARN("value %d does not fit the record field %s", value, field);
        return -1;
    }
    // Calls the record's setter through the member pointer and hands its result back; several
    // generated setters discard it.
    return (record.*set)(static_cast<Field>(value));
}

// Fixed-point field: raw / Scale shown as double, stored truncated toward zero.
template <int Scale>
struct Percent {
    static_assert(Scale > 0, "positive scale expected");

    // With Scale 20, as the percent macros use it, raw 31 reads as 1.55 and raw -3 reads as -0.15.
    static double toDouble(long long raw) { return double(raw) / Scale; }

    // False when the scaled value has no int form (not finite or out of range).
    static bool toRaw(double value, int& raw) {
        // Example with Scale 20: 1.57 gives about 31.4, which is stored as 31, and -0.07 gives
        // about -1.4, which is stored as -1; both are truncated toward zero.
        const double scaled = value * Scale;
        // The bounds lie one past the int range because truncation maps anything strictly between
        // INT_MIN - 1 and INT_MAX + 1 to a valid int. NaN and infinities fail isfinite. The cast
        // below is only defined inside this range.
        if (!std::isfinite(scaled) || scaled <= double(std::numeric_limits<int>::min()) - 1.0 ||
            scaled >= double(std::numeric_limits<int>::max()) + 1.0)
            return false;
        // raw is written only on success, so on failure it keeps whatever the caller put there.
        raw = static_cast<int>(scaled);
        return true;
    }
};

// Converts the double with Percent<Scale>::toRaw and then narrows the int to the field with
// setNarrow. A value is refused either when it has no int form or when that int does not fit the
// field. Each refusal logs one assertion line and returns -1 without touching the record.
template <int Scale, class Rec, class T>
int setScaled(Rec& record, int (Rec::*set)(T), double value, const char* field) {
    // Starts at zero because toRaw leaves it unchanged on failure.
    int raw = 0;
    if (!Percent<Scale>::toRaw(value, raw)) {
        QX_ASSERT_WARN("value %g does not fit the record field %s", value, field);
        return -1;
    }
    // Example with Scale 20 and a uint8_t field: 12.0 gives raw 240 and is stored, while 13.0
    // gives 260 and is refused here, and the log line names the field.
    return setNarrow(record, set, raw, field);
}

// Stores the text's UTF-8 bytes when their count lies in [minBytes, maxBytes]; otherwise the field
// stays unchanged and -1 is returned.
template <class Rec, class T>
int setTextBytes(Rec& record, int (Rec::*set)(T), const QString& text, long long minBytes,
                 long long maxBytes) {
    // toStdString yields UTF-8, so the limits count bytes, not characters: "é" is one character
    // but two bytes.
    const std::string bytes = text.toStdString();
    const long long length = static_cast<long long>(bytes.size());
    // Unlike setNarrow, this refusal logs nothing. An empty text has length 0 and passes only when
    // minBytes is 0 or less.
    if (length < minBytes || length > maxBytes)
        return -1;
    return (record.*set)(bytes);
}

// The enumerator of a Q_ENUM for a raw record number; any number without key gives invalid.
template <class E>
E toLocalEnum(int raw, E invalid) {
    // fromType needs E to be registered with Q_ENUM. valueToKey returns null for a number that has
    // no enumerator.
    const QMetaEnum metaEnum = QMetaEnum::fromType<E>();
    // When raw equals the invalid number, invalid is returned without a key lookup, so an unknown
    // number and the invalid number give the same result. E(raw) is built only after a key was
    // found.
    return raw != int(invalid) && metaEnum.valueToKey(raw) ? E(raw) : invalid;
}

// A double property over an integer record field: toRaw scales and rounds, toDouble scales back.
// Half-steps: the value times two, truncated toward zero.
struct HalfSteps {
    // Raw 5 reads as 2.5, and raw -3 reads as -1.5.
    static double toDouble(long long raw) { return double(raw) * 0.5; }
    // Example: 2.7 becomes about 5.4 and then 5, which reads back as 2.5; -2.7 becomes -5. The
    // result stays a double so that setScaledField can range-check it before the cast.
    static double toRaw(double value) { return std::trunc(value * 2.0); }
};

// Milliseconds shown as seconds: rounded to the nearest millisecond, halves upward (qRound's rounding).
struct Milliseconds {
    // Raw 1500 reads as 1.5 seconds.
    static double toDouble(long long raw) { return double(raw) / 1000.0; }
    // Example: 1.2344 gives about 1234.4 + 0.5, which is floored to 1234; -1.5 gives
    // floor(-1499.5) = -1500.
    static double toRaw(double value) { return std::floor(value * 1000.0 + 0.5); }
};

// Stores Scale::toRaw(value) when it is finite and fits the record field; otherwise the field stays
// unchanged, one WARN line goes to logger and -1 is returned.
template <class Scale, class Rec, class T>
int setScaledField(Rec& record, int (Rec::*set)(T), double value, const char* field,
                   const log4cxx::LoggerPtr& logger) {
    using Field = std::decay_t<T>;
    // Both Scale types return whole numbers, so the cast below drops no fraction. The check uses
    // Field's own limits, so narrow fields are covered without setNarrow.
    const double raw = Scale::toRaw(value);
    // NaN and infinities fail isfinite before any comparison. Example with a uint8_t field and
    // HalfSteps: 200.0 gives raw 400 and is refused; -0.2 gives trunc(-0.4), which is -0.0, not
    // below 0, so it is stored as 0.
    if (!std::isfinite(raw) || raw < double(std::numeric_limits<Field>::min()) ||
        raw > double(std::numeric_limits<Field>::max())) {
        // The refusal goes to the class's logger at WARN, not through QX_ASSERT_WARN as in
        // setNarrow.
        QX_LOG_LOCATED(logger, log4cxx::Level::getWarn(), "value %g does not fit the record field %s", value,
                       field);
        return -1;
    }
    // Returns the record setter's result; the generated property setter discards it.
    return (record.*set)(static_cast<Field>(raw));
}

// Stores an enumerated value: a value without key stores the invalid number.
template <class Rec, class T, class E>
int setLocalEnum(Rec& record, int (Rec::*set)(T), E value, E invalid, const char* field) {
    // The enumerator is checked against its Q_ENUM keys and replaced by invalid when it has none.
    // Then setNarrow narrows it to the field, so a field too narrow for the number still refuses
    // it and logs a line.
    return setNarrow(record, set, int(toLocalEnum(int(value), invalid)), field);
}

// The key of an enumerated value; a value without key gives the invalid key.
template <class E>
QString keyOf(E value, E invalid) {
    // The value goes through toLocalEnum first, so a value without a key is looked up under the
    // invalid number instead.
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(toLocalEnum(int(value), invalid))));
}

// Points child at part (adopting) and returns it; null when the record lacks the part.
template <class Child, class Part>
Child* showPart(Child& child, Part* part) {
    // When the part is missing, the child is left pointing where it was and null is returned; this
    // is how an absent optional sub-record shows as a null property.
    if (!part)
        return nullptr;
    // The child is re-pointed on every read, so after the record replaces a sub-record the same
    // child object shows the new one. Callers get the address of the member child, the same object
    // on each read.
    child.setImpl(part);
    return &child;
}

// The same for a child built on demand.
template <class Child, class Part>
Child* showPart(LazyChild<Child>& child, Part* part) {
    // The child is built only when the part exists, so a missing part never builds one.
    return part ? showPart(child.make(), part) : nullptr;
}

// Points a child that was built already at part; builds none.
template <class Child, class Part>
void refreshPart(LazyChild<Child>& child, Part* part) {
    // Lets an existing child follow a changed sub-record without creating wrappers that were never
    // read. A null part leaves the built child as it was.
    if (child.get())
        showPart(*child.get(), part);
}

} // namespace qx

// The members declared by the macros of ReflectProperties.h, for the wrapper's source file: the class,
// then the arguments of the declaring macro.
#define QX_DEFINE_INT_PROP(Class, name, Name)                                                                \
    int Class::get##Name() const {                                                                           \
        return int(m_impl->get##Name());                                                                     \
    }                                                                                                        \
    void Class::set##Name(int value) {                                                                       \
        qx::setNarrow(*m_impl, &Record::set##Name, value, #name);                                            \
    }                                                                                                        \
    int Class::get##Name##MinValue() const {                                                                 \
        return int(m_impl->get##Name##MinValue());                                                           \
    }                                                                                                        \
    int Class::get##Name##MaxValue() const {                                                                 \
        return int(m_impl->get##Name##MaxValue());                                                           \
    }                                                                                                        \
    bool Class::is##Name##Valid() const {                                                                    \
        return m_impl->is##Name##Valid();                                                                    \
    }

// Has the same shape as QX_DEFINE_INT_PROP, but every value passes through Percent<20>, so raw
// field units are twentieths. Raw 10 reads as 0.5, setting 0.52 gives about 10.4 and stores 10,
// and the min and max are converted the same way.
#define QX_DEFINE_PERCENT_PROP(Class, name, Name)                                                            \
    double Class::get##Name() const {                                                                        \
        return qx::Percent<20>::toDouble(m_impl->get##Name());                                               \
    }                                                                                                        \
    void Class::set##Name(double value) {                                                                    \
        qx::setScaled<20>(*m_impl, &Record::set##Name, value, #name);                                        \
    }                                                                                                        \
    double Class::get##Name##MinValue() const {                                                              \
        return qx::Percent<20>::toDouble(m_impl->get##Name##MinValue());                                     \
    }                                                                                                        \
    double Class::get##Name##MaxValue() const {                                                              \
        return qx::Percent<20>::toDouble(m_impl->get##Name##MaxValue());                                     \
    }                                                                                                        \
    bool Class::is##Name##Valid() const {                                                                    \
        return m_impl->is##Name##Valid();                                                                    \
    }

// The byte limits are read from the record on each call, and the getter decodes the stored bytes
// as UTF-8 with fromStdString. A refused text is dropped without a log line.
#define QX_DEFINE_TEXT_PROP(Class, name, Name)                                                               \
    QString Class::get##Name() const {                                                                       \
        return QString::fromStdString(m_impl->get##Name());                                                  \
    }                                                                                                        \
    void Class::set##Name(const QString& text) {                                                             \
        qx::setTextBytes(*m_impl, &Record::set##Name, text, m_impl->get##Name##MinLengthInBytes(),           \
                         m_impl->get##Name##MaxLengthInBytes());                                             \
    }                                                                                                        \
    int Class::get##Name##MinLengthInBytes() const {                                                         \
        return int(m_impl->get##Name##MinLengthInBytes());                                                   \
    }                                                                                                        \
    int Class::get##Name##MaxLengthInBytes() const {                                                         \
        return int(m_impl->get##Name##MaxLengthInBytes());                                                   \
    }

// step is not used here; the step getter of QX_STEP_INT_PROP is defined inline in the header
// through QX_MIN_STEP.
#define QX_DEFINE_STEP_INT_PROP(Class, name, Name, step) QX_DEFINE_INT_PROP(Class, name, Name)

// Defines only the getter and setter, matching QX_PLAIN_INT_PROP, which declares no metadata
// invokables.
#define QX_DEFINE_PLAIN_INT_PROP(Class, name, Name)                                                          \
    int Class::get##Name() const {                                                                           \
        return int(m_impl->get##Name());                                                                     \
    }                                                                                                        \
    void Class::set##Name(int value) {                                                                       \
        qx::setNarrow(*m_impl, &Record::set##Name, value, #name);                                            \
    }

// The setter returns true only when setNarrow gives 0. A value refused for width (-1), refused by
// the record (-1) or stored although out of range (1) all give false, so false does not mean the
// field is unchanged.
#define QX_DEFINE_CHECKED_INT_PROP(Class, name, Name)                                                        \
    int Class::get##Name() const {                                                                           \
        return int(m_impl->get##Name());                                                                     \
    }                                                                                                        \
    bool Class::set##Name(int value) {                                                                       \
        return qx::setNarrow(*m_impl, &Record::set##Name, value, #name) == 0;                                \
    }                                                                                                        \
    int Class::get##Name##MinValue() const {                                                                 \
        return int(m_impl->get##Name##MinValue());                                                           \
    }                                                                                                        \
    int Class::get##Name##MaxValue() const {                                                                 \
        return int(m_impl->get##Name##MaxValue());                                                           \
    }                                                                                                        \
    bool Class::is##Name##Valid() const {                                                                    \
        return m_impl->is##Name##Valid();                                                                    \
    }

// Property Name is stored in record field Field. A read maps a record number without a key to
// Invalid, and a write goes through setLocalEnum, so an enumerator without a key is stored as
// Invalid's number.
#define QX_DEFINE_ENUM_FIELD_PROP(Class, Enum, name, Name, Field, Invalid)                                   \
    auto Class::get##Name() const->Enum {                                                                    \
        return qx::toLocalEnum(int(m_impl->get##Field()), Invalid);                                          \
    }                                                                                                        \
    void Class::set##Name(Enum value) {                                                                      \
        qx::setLocalEnum(*m_impl, &Record::set##Field, value, Invalid, #name);                               \
    }

// Property and field share one name; is##Name##Valid is defined inline by QX_ENUM_PROP.
#define QX_DEFINE_ENUM_PROP(Class, Enum, name, Name, Invalid)                                                \
    QX_DEFINE_ENUM_FIELD_PROP(Class, Enum, name, Name, Name, Invalid)

// The getter is const but passes m_##name to showPart, which re-points it, so the member must be
// mutable. Through the two showPart overloads it works with either a plain child or a LazyChild
// member.
#define QX_DEFINE_CHILD_PROP(Class, Type, name, Name, Field)                                                 \
    auto Class::get##Name() const->Type* {                                                                   \
        return qx::showPart(m_##name, m_impl->get##Field());                                                 \
    }

// The getter is the one of QX_DEFINE_CHILD_PROP; the class's source file writes the setter by
// hand.
#define QX_DEFINE_WRITABLE_CHILD_PROP(Class, Type, name, Name, Field)                                        \
    QX_DEFINE_CHILD_PROP(Class, Type, name, Name, Field)

// Uses the child getter unchanged, so showPart's null check still applies to parts that are always
// present.
#define QX_DEFINE_PART_PROP(Class, Type, name, Name, Field)                                                  \
    QX_DEFINE_CHILD_PROP(Class, Type, name, Name, Field)

// step and decimals go unused here because QX_SCALED_PROP defines their getters inline. The setter
// logs through the class's getLogger(). Field may differ from Name, so a seconds property can sit
// over a millisecond field with qx::Milliseconds.
#define QX_DEFINE_SCALED_PROP(Class, Scale, name, Name, Field, step, decimals)                               \
    double Class::get##Name() const {                                                                        \
        return Scale::toDouble(m_impl->get##Field());                                                        \
    }                                                                                                        \
    void Class::set##Name(double value) {                                                                    \
        qx::setScaledField<Scale>(*m_impl, &Record::set##Field, value, #name, getLogger());                  \
    }                                                                                                        \
    double Class::get##Name##MinValue() const {                                                              \
        return Scale::toDouble(m_impl->get##Field##MinValue());                                              \
    }                                                                                                        \
    double Class::get##Name##MaxValue() const {                                                              \
        return Scale::toDouble(m_impl->get##Field##MaxValue());                                              \
    }

// Defines only the reading side, the value and its limits in Percent<20> units, with no setter and
// no validity check; QX_DEFINE_CLAMPED_PERCENT_PROP builds on it.
#define QX_DEFINE_PERCENT_METADATA(Class, Name)                                                              \
    double Class::get##Name() const {                                                                        \
        return qx::Percent<20>::toDouble(m_impl->get##Name());                                               \
    }                                                                                                        \
    double Class::get##Name##MinValue() const {                                                              \
        return qx::Percent<20>::toDouble(m_impl->get##Name##MinValue());                                     \
    }                                                                                                        \
    double Class::get##Name##MaxValue() const {                                                              \
        return qx::Percent<20>::toDouble(m_impl->get##Name##MaxValue());                                     \
    }

// Clamps into the record's limits before converting, so an out-of-range value is stored as the
// nearest limit instead of being refused. Example: with raw limits 0..40, read as 0.0..2.0,
// setting 3.0 stores 40. std::clamp requires min not above max. NaN passes clamp unchanged and is
// then refused by toRaw.
#define QX_DEFINE_CLAMPED_PERCENT_PROP(Class, name, Name)                                                    \
    QX_DEFINE_PERCENT_METADATA(Class, Name)                                                                  \
    void Class::set##Name(double value) {                                                                    \
        qx::setScaled<20>(*m_impl, &Record::set##Name,                                                       \
                          std::clamp(value, get##Name##MinValue(), get##Name##MaxValue()), #name);           \
    }

#endif
