#ifndef QX5200PROTOCOL_MESSAGES_COMMON_REFLECTMACROS_H
#define QX5200PROTOCOL_MESSAGES_COMMON_REFLECTMACROS_H

#include "logtap/QtAssert.h"

#include <log4cxx/logger.h>

#include <QMetaEnum>
#include <QMetaObject>
#include <QString>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace qx {

template <class T>
constexpr bool fitsIn(long long value) {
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
    static_assert(std::is_integral_v<Field> && !std::is_same_v<Field, bool>, "integer record field expected");
    if (!fitsIn<Field>(value)) {
        QX_ASSERT_WARN("value %d does not fit the record field %s", value, field);
        return -1;
    }
    return (record.*set)(static_cast<Field>(value));
}

// Fixed-point field: raw / Scale shown as double, stored truncated toward zero.
template <int Scale>
struct Percent {
    static_assert(Scale > 0, "positive scale expected");

    static double toDouble(long long raw) { return double(raw) / Scale; }

    // False when the scaled value has no int form (not finite or out of range).
    static bool toRaw(double value, int& raw) {
        const double scaled = value * Scale;
        if (!std::isfinite(scaled) || scaled <= double(std::numeric_limits<int>::min()) - 1.0 ||
            scaled >= double(std::numeric_limits<int>::max()) + 1.0)
            return false;
        raw = static_cast<int>(scaled);
        return true;
    }
};

template <int Scale, class Rec, class T>
int setScaled(Rec& record, int (Rec::*set)(T), double value, const char* field) {
    int raw = 0;
    if (!Percent<Scale>::toRaw(value, raw)) {
        QX_ASSERT_WARN("value %g does not fit the record field %s", value, field);
        return -1;
    }
    return setNarrow(record, set, raw, field);
}

// Stores the text's UTF-8 bytes when their count lies in [minBytes, maxBytes]; otherwise the field
// stays unchanged and -1 is returned.
template <class Rec, class T>
int setTextBytes(Rec& record, int (Rec::*set)(T), const QString& text, long long minBytes,
                 long long maxBytes) {
    const std::string bytes = text.toStdString();
    const long long length = static_cast<long long>(bytes.size());
    if (length < minBytes || length > maxBytes)
        return -1;
    return (record.*set)(bytes);
}

// The enumerator of a Q_ENUM for a raw record number; any number without key gives invalid.
template <class E>
E toLocalEnum(int raw, E invalid) {
    const QMetaEnum metaEnum = QMetaEnum::fromType<E>();
    return raw != int(invalid) && metaEnum.valueToKey(raw) ? E(raw) : invalid;
}

// A double property over an integer record field: toRaw scales and rounds, toDouble scales back.
// Half-steps: the value times two, truncated toward zero.
struct HalfSteps {
    static double toDouble(long long raw) { return double(raw) * 0.5; }
    static double toRaw(double value) { return std::trunc(value * 2.0); }
};

// Milliseconds shown as seconds: rounded to the nearest millisecond, halves upward (qRound's rounding).
struct Milliseconds {
    static double toDouble(long long raw) { return double(raw) / 1000.0; }
    static double toRaw(double value) { return std::floor(value * 1000.0 + 0.5); }
};

// Stores Scale::toRaw(value) when it is finite and fits the record field; otherwise the field stays
// unchanged, one WARN line goes to logger and -1 is returned.
template <class Scale, class Rec, class T>
int setScaledField(Rec& record, int (Rec::*set)(T), double value, const char* field,
                   const log4cxx::LoggerPtr& logger) {
    using Field = std::decay_t<T>;
    const double raw = Scale::toRaw(value);
    if (!std::isfinite(raw) || raw < double(std::numeric_limits<Field>::min()) ||
        raw > double(std::numeric_limits<Field>::max())) {
        QX_LOG_LOCATED(logger, log4cxx::Level::getWarn(), "value %g does not fit the record field %s", value,
                       field);
        return -1;
    }
    return (record.*set)(static_cast<Field>(raw));
}

// Stores an enumerated value: a value without key stores the invalid number.
template <class Rec, class T, class E>
int setLocalEnum(Rec& record, int (Rec::*set)(T), E value, E invalid, const char* field) {
    return setNarrow(record, set, int(toLocalEnum(int(value), invalid)), field);
}

// The key of an enumerated value; a value without key gives the invalid key.
template <class E>
QString keyOf(E value, E invalid) {
    return QString::fromLatin1(QMetaEnum::fromType<E>().valueToKey(int(toLocalEnum(int(value), invalid))));
}

// Points child at part (adopting) and returns it; null when the record lacks the part.
template <class Child, class Part>
Child* showPart(Child& child, Part* part) {
    if (!part)
        return nullptr;
    child.setImpl(part);
    return &child;
}

} // namespace qx

// One line per plain property of a wrapper that derives from qx::RecordHolder. Each macro ends in
// "public:"; put them at the top of the class body, before any private members.
#define QX_INT_PROP(name, Name)                                                                              \
    Q_PROPERTY(int name READ get##Name WRITE set##Name)                                                      \
public:                                                                                                      \
    int get##Name() const {                                                                                  \
        return int(m_impl->get##Name());                                                                     \
    }                                                                                                        \
    void set##Name(int value) {                                                                              \
        qx::setNarrow(*m_impl, &Record::set##Name, value, #name);                                            \
    }                                                                                                        \
    Q_INVOKABLE int get##Name##MinValue() const {                                                            \
        return int(m_impl->get##Name##MinValue());                                                           \
    }                                                                                                        \
    Q_INVOKABLE int get##Name##MaxValue() const {                                                            \
        return int(m_impl->get##Name##MaxValue());                                                           \
    }                                                                                                        \
    Q_INVOKABLE bool is##Name##Valid() const {                                                               \
        return m_impl->is##Name##Valid();                                                                    \
    }

#define QX_PERCENT_PROP(name, Name)                                                                          \
    Q_PROPERTY(double name READ get##Name WRITE set##Name)                                                   \
public:                                                                                                      \
    double get##Name() const {                                                                               \
        return qx::Percent<20>::toDouble(m_impl->get##Name());                                               \
    }                                                                                                        \
    void set##Name(double value) {                                                                           \
        qx::setScaled<20>(*m_impl, &Record::set##Name, value, #name);                                        \
    }                                                                                                        \
    Q_INVOKABLE double get##Name##MinValue() const {                                                         \
        return qx::Percent<20>::toDouble(m_impl->get##Name##MinValue());                                     \
    }                                                                                                        \
    Q_INVOKABLE double get##Name##MaxValue() const {                                                         \
        return qx::Percent<20>::toDouble(m_impl->get##Name##MaxValue());                                     \
    }                                                                                                        \
    Q_INVOKABLE bool is##Name##Valid() const {                                                               \
        return m_impl->is##Name##Valid();                                                                    \
    }

#define QX_TEXT_PROP(name, Name)                                                                             \
    Q_PROPERTY(QString name READ get##Name WRITE set##Name)                                                  \
public:                                                                                                      \
    QString get##Name() const {                                                                              \
        return QString::fromStdString(m_impl->get##Name());                                                  \
    }                                                                                                        \
    void set##Name(const QString& text) {                                                                    \
        qx::setTextBytes(*m_impl, &Record::set##Name, text, m_impl->get##Name##MinLengthInBytes(),           \
                         m_impl->get##Name##MaxLengthInBytes());                                             \
    }                                                                                                        \
    Q_INVOKABLE int get##Name##MinLengthInBytes() const {                                                    \
        return int(m_impl->get##Name##MinLengthInBytes());                                                   \
    }                                                                                                        \
    Q_INVOKABLE int get##Name##MaxLengthInBytes() const {                                                    \
        return int(m_impl->get##Name##MaxLengthInBytes());                                                   \
    }

#define QX_MIN_STEP(Name, type, step)                                                                        \
public:                                                                                                      \
    Q_INVOKABLE type get##Name##MinStepSize() const {                                                        \
        return step;                                                                                         \
    }

#define QX_DECIMALS(Name, decimals)                                                                          \
public:                                                                                                      \
    Q_INVOKABLE int get##Name##Decimals() const {                                                            \
        return decimals;                                                                                     \
    }

// An int property with its editor step.
#define QX_STEP_INT_PROP(name, Name, step)                                                                   \
    QX_INT_PROP(name, Name)                                                                                  \
    QX_MIN_STEP(Name, int, step)

// An int property without metadata.
#define QX_PLAIN_INT_PROP(name, Name)                                                                        \
    Q_PROPERTY(int name READ get##Name WRITE set##Name)                                                      \
public:                                                                                                      \
    int get##Name() const {                                                                                  \
        return int(m_impl->get##Name());                                                                     \
    }                                                                                                        \
    void set##Name(int value) {                                                                              \
        qx::setNarrow(*m_impl, &Record::set##Name, value, #name);                                            \
    }

#define QX_READ_INT_PROP(name, Name)                                                                         \
    Q_PROPERTY(int name READ get##Name)                                                                      \
public:                                                                                                      \
    int get##Name() const {                                                                                  \
        return int(m_impl->get##Name());                                                                     \
    }

// An int property over a refusing record field: the setter returns the record's acceptance.
#define QX_CHECKED_INT_PROP(name, Name)                                                                      \
    Q_PROPERTY(int name READ get##Name WRITE set##Name)                                                      \
public:                                                                                                      \
    int get##Name() const {                                                                                  \
        return int(m_impl->get##Name());                                                                     \
    }                                                                                                        \
    bool set##Name(int value) {                                                                              \
        return qx::setNarrow(*m_impl, &Record::set##Name, value, #name) == 0;                                \
    }                                                                                                        \
    Q_INVOKABLE int get##Name##MinValue() const {                                                            \
        return int(m_impl->get##Name##MinValue());                                                           \
    }                                                                                                        \
    Q_INVOKABLE int get##Name##MaxValue() const {                                                            \
        return int(m_impl->get##Name##MaxValue());                                                           \
    }                                                                                                        \
    Q_INVOKABLE bool is##Name##Valid() const {                                                               \
        return m_impl->is##Name##Valid();                                                                    \
    }

#define QX_BOOL_PROP(name, Name)                                                                             \
    Q_PROPERTY(bool name READ get##Name WRITE set##Name)                                                     \
public:                                                                                                      \
    bool get##Name() const {                                                                                 \
        return m_impl->get##Name();                                                                          \
    }                                                                                                        \
    void set##Name(bool value) {                                                                             \
        m_impl->set##Name(value);                                                                            \
    }

// An enumerated property over the record field Field; a number without key reads as Invalid.
#define QX_ENUM_FIELD_PROP(Enum, name, Name, Field, Invalid)                                                 \
    Q_PROPERTY(Enum name READ get##Name WRITE set##Name)                                                     \
public:                                                                                                      \
    Enum get##Name() const {                                                                                 \
        return qx::toLocalEnum(int(m_impl->get##Field()), Invalid);                                          \
    }                                                                                                        \
    void set##Name(Enum value) {                                                                             \
        qx::setLocalEnum(*m_impl, &Record::set##Field, value, Invalid, #name);                               \
    }

#define QX_ENUM_PROP(Enum, name, Name, Invalid)                                                              \
    QX_ENUM_FIELD_PROP(Enum, name, Name, Name, Invalid)                                                      \
    Q_INVOKABLE bool is##Name##Valid() const {                                                               \
        return m_impl->is##Name##Valid();                                                                    \
    }

// A child wrapper over the optional sub-record Field: null exactly when the record lacks it. The class
// declares the member child m_##name (mutable).
#define QX_CHILD_PROP(Type, name, Name, Field)                                                               \
    Q_PROPERTY(Type* name READ get##Name)                                                                    \
public:                                                                                                      \
    Type* get##Name() const {                                                                                \
        return qx::showPart(m_##name, m_impl->get##Field());                                                 \
    }                                                                                                        \
    Q_INVOKABLE bool is##Name##Available() const {                                                           \
        return m_impl->has##Field();                                                                         \
    }

// The same with a setter the class writes by hand.
#define QX_WRITABLE_CHILD_PROP(Type, name, Name, Field)                                                      \
    Q_PROPERTY(Type* name READ get##Name WRITE set##Name)                                                    \
public:                                                                                                      \
    Type* get##Name() const {                                                                                \
        return qx::showPart(m_##name, m_impl->get##Field());                                                 \
    }                                                                                                        \
    Q_INVOKABLE bool is##Name##Available() const {                                                           \
        return m_impl->has##Field();                                                                         \
    }

// A child wrapper over a sub-record the record always has.
#define QX_PART_PROP(Type, name, Name, Field)                                                                \
    Q_PROPERTY(Type* name READ get##Name)                                                                    \
public:                                                                                                      \
    Type* get##Name() const {                                                                                \
        return qx::showPart(m_##name, m_impl->get##Field());                                                 \
    }

// A double property over an integer record field scaled by Scale (qx::HalfSteps, qx::Milliseconds).
// The setter refuses a value without a field form on the class's getLogger().
#define QX_SCALED_PROP(Scale, name, Name, Field, step, decimals)                                             \
    Q_PROPERTY(double name READ get##Name WRITE set##Name)                                                   \
public:                                                                                                      \
    double get##Name() const {                                                                               \
        return Scale::toDouble(m_impl->get##Field());                                                        \
    }                                                                                                        \
    void set##Name(double value) {                                                                           \
        qx::setScaledField<Scale>(*m_impl, &Record::set##Field, value, #name, getLogger());                  \
    }                                                                                                        \
    Q_INVOKABLE double get##Name##MinValue() const {                                                         \
        return Scale::toDouble(m_impl->get##Field##MinValue());                                              \
    }                                                                                                        \
    Q_INVOKABLE double get##Name##MaxValue() const {                                                         \
        return Scale::toDouble(m_impl->get##Field##MaxValue());                                              \
    }                                                                                                        \
    Q_INVOKABLE bool is##Name##Valid() const {                                                               \
        return m_impl->is##Field##Valid();                                                                   \
    }                                                                                                        \
    QX_MIN_STEP(Name, double, step)                                                                          \
    QX_DECIMALS(Name, decimals)

// A read-only text the record keeps as Latin-1 bytes.
#define QX_LATIN1_TEXT_READ_PROP(name, Name)                                                                 \
    Q_PROPERTY(QString name READ get##Name)                                                                  \
public:                                                                                                      \
    QString get##Name() const {                                                                              \
        const std::string& bytes = m_impl->get##Name();                                                      \
        return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));                                   \
    }

#endif
