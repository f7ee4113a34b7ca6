/*
 * Declares, inside a wrapper's class body, the Q_PROPERTY entries through which moc exposes record
 * fields to Qt's property system, along with the accessors those entries name. A property called
 * name reads through getName and writes through setName. In most macros Name is also pasted into
 * the record's accessor names, so the record must offer the matching getName, setName and metadata
 * getters. The Q_INVOKABLE extras (limits, validity, step, decimals, availability) are registered
 * with the meta-object, so a caller holding only the property's name can call them by string.
 * Bodies written here reach the record through m_impl; any other declaration without its
 * definition fails at link time.
 */
#ifndef QX5200PROTOCOL_MESSAGES_COMMON_REFLECTPROPERTIES_H
#define QX5200PROTOCOL_MESSAGES_COMMON_REFLECTPROPERTIES_H

// One line per plain property of a wrapper that derives from qx::RecordHolder: the property and its
// metadata invokables. Each macro ends in "public:"; put them at the top of the class body, before any
// private members. The wrapper's source file defines the members with the QX_DEFINE_ macro of the same
// name and arguments, the class first (ReflectMacros.h); the macros without one are complete here.
#define QX_INT_PROP(name, Name)                                                                              \
    Q_PROPERTY(int name READ get##Name WRITE set##Name)                                                      \
public:                                                                                                      \
    int get##Name() const;                                                                                   \
    void set##Name(int value);                                                                               \
    Q_INVOKABLE int get##Name##MinValue() const;                                                             \
    Q_INVOKABLE int get##Name##MaxValue() const;                                                             \
    Q_INVOKABLE bool is##Name##Valid() const;

// The double is the field's raw integer divided by 20, as qx::Percent<20> does in the definition,
// so the value and its limits share that unit. Raw limits 0 and 2000, for example, show as 0.0 and
// 100.0, and the setter truncates toward zero.
#define QX_PERCENT_PROP(name, Name)                                                                          \
    Q_PROPERTY(double name READ get##Name WRITE set##Name)                                                   \
public:                                                                                                      \
    double get##Name() const;                                                                                \
    void set##Name(double value);                                                                            \
    Q_INVOKABLE double get##Name##MinValue() const;                                                          \
    Q_INVOKABLE double get##Name##MaxValue() const;                                                          \
    Q_INVOKABLE bool is##Name##Valid() const;

// The limits are byte counts of the UTF-8 form and come from the record, not from this macro. No
// validity invokable is declared for text.
#define QX_TEXT_PROP(name, Name)                                                                             \
    Q_PROPERTY(QString name READ get##Name WRITE set##Name)                                                  \
public:                                                                                                      \
    QString get##Name() const;                                                                               \
    void set##Name(const QString& text);                                                                     \
    Q_INVOKABLE int get##Name##MinLengthInBytes() const;                                                     \
    Q_INVOKABLE int get##Name##MaxLengthInBytes() const;

// step is pasted into the inline body as an expression of type, so the getter returns the same
// constant for every object. QX_STEP_INT_PROP and QX_SCALED_PROP use this macro, and it opens with
// public: so it can follow any of them.
#define QX_MIN_STEP(Name, type, step)                                                                        \
public:                                                                                                      \
    Q_INVOKABLE type get##Name##MinStepSize() const {                                                        \
        return step;                                                                                         \
    }

// Like QX_MIN_STEP, this pastes one constant per property into an inline getter; QX_SCALED_PROP
// declares it alongside the step.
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
    int get##Name() const;                                                                                   \
    void set##Name(int value);

// Read-only: it has no WRITE, setter or metadata, and it is complete here, so there is no
// QX_DEFINE_ counterpart. The int() cast converts whatever type the record's getter returns.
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
    int get##Name() const;                                                                                   \
    bool set##Name(int value);                                                                               \
    Q_INVOKABLE int get##Name##MinValue() const;                                                             \
    Q_INVOKABLE int get##Name##MaxValue() const;                                                             \
    Q_INVOKABLE bool is##Name##Valid() const;

// Complete here: it passes the bool straight to the record and returns no result, which is why
// setNarrow rejects bool field types.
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
    Enum get##Name() const;                                                                                  \
    void set##Name(Enum value);

// The validity invokable follows the public: that QX_ENUM_FIELD_PROP opens, so it is public too.
// It asks the record about field Name, since here the field shares the property's name.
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
    Type* get##Name() const;                                                                                 \
    Q_INVOKABLE bool is##Name##Available() const {                                                           \
        return m_impl->has##Field();                                                                         \
    }

// The same with a setter the class writes by hand.
#define QX_WRITABLE_CHILD_PROP(Type, name, Name, Field)                                                      \
    Q_PROPERTY(Type* name READ get##Name WRITE set##Name)                                                    \
public:                                                                                                      \
    Type* get##Name() const;                                                                                 \
    Q_INVOKABLE bool is##Name##Available() const {                                                           \
        return m_impl->has##Field();                                                                         \
    }

// A child wrapper over a sub-record the record always has.
#define QX_PART_PROP(Type, name, Name, Field)                                                                \
    Q_PROPERTY(Type* name READ get##Name)                                                                    \
public:                                                                                                      \
    Type* get##Name() const;

// A double property over an integer record field scaled by Scale (qx::HalfSteps, qx::Milliseconds).
// The setter refuses a value without a field form on the class's getLogger().
#define QX_SCALED_PROP(Scale, name, Name, Field, step, decimals)                                             \
    Q_PROPERTY(double name READ get##Name WRITE set##Name)                                                   \
public:                                                                                                      \
    double get##Name() const;                                                                                \
    void set##Name(double value);                                                                            \
    Q_INVOKABLE double get##Name##MinValue() const;                                                          \
    Q_INVOKABLE double get##Name##MaxValue() const;                                                          \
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
