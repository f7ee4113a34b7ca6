/*
 * Turns one field table into a record's members by expanding the table once per concern: each
 * generator macro takes a field's kind as its first argument and pastes it onto its own name to
 * pick the per-kind form, so FIELDS(QX_RECORD_STORAGE) yields the data members and
 * FIELDS(QX_RECORD_VALID) a chain of && terms. QX_RECORD_MEMBERS gathers these expansions into one
 * class body, and the four QX_RECORD variants add operator==, satisfiesRules() or isConsistent()
 * around it. The templates in common_types::detail do the per-field work the macros cannot do
 * inline: range and length checks, filling arrays, and storing and comparing char buffers.
 */
#ifndef COMMON_TYPES_RECORDFIELDS_H
#define COMMON_TYPES_RECORDFIELDS_H

#include "common_types/ChoiceRecord.h"
#include "common_types/OptionalRecord.h"

#include <log4cxx/logger.h>

#include <array>
#include <complex>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

// Field tables for records. A record lists its fields once, in wire order, as
//
//   #define QX_FOO_FIELDS(F)
//       F(NUMBER, uint16_t, port, Port, 1, 65535, 42001)
//       F(TEXT, name, Name, 0, 32)
//
// and puts QX_RECORD(Foo, QX_FOO_FIELDS) into its class. The table gives the storage, the accessors,
// isValid(), operator==, log() and visitFields(), which the codec and the log use.
//
// Kinds and their arguments:
//   NUMBER   (type, name, Name, min, max, init)  integer: get/set, Min/MaxValue, isValid; set returns
//                                                0 inside [min, max], 1 outside (the value is stored)
//   CHECKED  (type, name, Name, min, max, init)  integer whose set refuses a value outside [min, max]:
//                                                returns -1 and stores nothing
//   VALUE    (type, name, Name, init)            bool, double, complex, enumeration with a fixed
//                                                underlying type: get/set without a range
//   TEXT     (name, Name, minLength, maxLength)  std::string of bytes, u16 length on the wire
//   CHARS    (name, Name, size)                  zero-terminated char[size], at most size - 1 bytes
//   RECORD   (type, name, Name)                  sub-record, always there: Foo* getFoo()
//   OPTIONAL (type, name, Name)                  sub-record at a stable address: hasFoo, getFoo (null
//                                                when absent), setFoo, addFoo, removeFoo
//   ARRAY    (type, count, name, Name, min, max, init)  fixed array of integers, no prefix on the wire
//   SLOTS    (type, count, name, Name)           fixed array of sub-records at stable addresses:
//                                                Foo* getFoo(index), null outside the array
//   LIST     (type, maxCount, name, Name, insert)       bounded list; decoding rebuilds it through the
//                                                record's own bool insert(const type&), so a refused
//                                                element rejects the body
//   CHOICE   (type, name, Name)                  a ChoiceRecord<...> (one of several sub-records or
//                                                none): Choice& getFoo(); on the wire a kind byte, then
//                                                the chosen record; a kind beyond the alternatives
//                                                rejects the body
//
// QX_RECORD_WITH_RULES(Foo, FIELDS) does the same for a record whose validity also depends on rules
// between fields: it declares bool satisfiesRules() const, which the record defines. Like a number out
// of its range, a record that breaks its rules is still carried.
//
// QX_RECORD_WITH_EQUALITY(Foo, FIELDS) declares operator==, which the record defines (fieldsEqual()
// compares every field exactly).
//
// QX_RECORD_WITH_CHECK(Foo, FIELDS) declares bool isConsistent() const instead, which the record
// defines: a condition between fields that the codec enforces. Decoding rejects a body whose record
// fails it, and encoding refuses such a record, so it never reaches the wire. Every other record is
// consistent.
//
// A range's min and max are evaluated inside member functions, so they may depend on other fields.
//
// Field names must not be macros (Qt's signals, slots and emit among them).
// A visitor passed to visitFields() offers value(), text(), chars(), record(), optional(), array(),
// list() and choice(); the record passes each field in table order.

namespace common_types::detail {

// Inclusive at both ends and written with < alone, so the type needs no other comparison: for min
// 1 and max 10, 0 fails the first test, 11 the second, and 1 and 10 both pass.
template <class T>
bool inRange(T value, T min, T max) {
    return !(value < min) && !(max < value);
}

// True for a zero-length array; stops at the first element outside [min, max].
template <class T, size_t N>
bool allInRange(const std::array<T, N>& values, T min, T max) {
    for (const T& value : values) {
        if (!inRange(value, min, max))
            return false;
    }
    return true;
}

// Counts bytes, not characters, so a multi-byte UTF-8 character uses several of maxLength.
inline bool lengthInRange(const std::string& text, size_t minLength, size_t maxLength) {
    return text.size() >= minLength && text.size() <= maxLength;
}

// Lets isScalar recognise std::complex of any element type, which std::is_arithmetic_v does not
// cover.
template <class T>
struct IsComplex : std::false_type {};
template <class T>
struct IsComplex<std::complex<T>> : std::true_type {};

// Scalars are bool, integers, enumerations, floating point and complex numbers; anything else is a
// record. An enumeration travels as its underlying type and may hold any number of it.
template <class T>
constexpr bool isScalar = std::is_arithmetic_v<T> || std::is_enum_v<T> || IsComplex<T>::value;

// Scalars carry no validity of their own here; a range, if any, is checked by the field that holds
// them, so a list of integers is valid whatever its values.
template <class T>
bool elementValid(const T& element) {
    if constexpr (isScalar<T>)
        return true;
    else
        return element.isValid();
}

// Works on std::array and std::vector alike; an empty container is valid.
template <class Container>
bool allValid(const Container& elements) {
    for (const auto& element : elements) {
        if (!elementValid(element))
            return false;
    }
    return true;
}

// Builds the initial value of an ARRAY member so every element starts at the table's init rather
// than at zero.
template <class T, size_t N>
std::array<T, N> filled(T value) {
    std::array<T, N> values;
    values.fill(value);
    return values;
}

// Copies at most size - 1 bytes and terminates; returns 0 when the whole text fitted, 1 when cut.
template <size_t N>
int storeChars(char (&target)[N], const std::string& text) {
    // Trace for char[8] and a 10-byte text: length is 7, bytes 0 to 6 are copied, byte 7 is
    // zeroed, and 1 is returned since 7 differs from 10; a 3-byte text copies 3 bytes and zeroes
    // the remaining 5.
    const size_t length = text.size() < N - 1 ? text.size() : N - 1;
    // A text with a zero byte inside is copied whole, but anything reading the buffer as a C
    // string stops at that byte.
    std::memcpy(target, text.data(), length);
    // Zeroes the whole tail, not just one terminator, so no bytes of a longer earlier value linger
    // after it.
    std::memset(target + length, 0, N - length);
    return length == text.size() ? 0 : 1;
}

// strncmp stops at the first terminator, so bytes after it never affect equality, and N bounds the
// comparison even if a buffer has no terminator.
template <size_t N>
bool charsEqual(const char (&first)[N], const char (&second)[N]) {
    return std::strncmp(first, second, N) == 0;
}

} // namespace common_types::detail

// Accessors.
#define QX_RECORD_ACCESSORS(kind, ...) QX_RECORD_ACCESSORS_##kind(__VA_ARGS__)
// Getter, range and validity of NUMBER and CHECKED, which differ in their setter only.
#define QX_RECORD_RANGED_NUMBER(type, name, Name, min, max)                                                  \
    type get##Name() const {                                                                                 \
        return m_##name;                                                                                     \
    }                                                                                                        \
    type get##Name##MinValue() const {                                                                       \
        return type(min);                                                                                    \
    }                                                                                                        \
    type get##Name##MaxValue() const {                                                                       \
        return type(max);                                                                                    \
    }                                                                                                        \
    bool is##Name##Valid() const {                                                                           \
        return ::common_types::detail::inRange(m_##name, get##Name##MinValue(), get##Name##MaxValue());      \
    }
// The value is stored before the check, so an out-of-range value is kept and the caller still
// learns it was outside: with a range of 1 to 65535, setting 0 leaves 0 stored, returns 1 and
// makes isValid() false.
#define QX_RECORD_ACCESSORS_NUMBER(type, name, Name, min, max, init)                                         \
    QX_RECORD_RANGED_NUMBER(type, name, Name, min, max)                                                      \
    int set##Name(type value) {                                                                              \
        m_##name = value;                                                                                    \
        return is##Name##Valid() ? 0 : 1;                                                                    \
    }
// The range is read through the getters, so a min or max written in terms of other fields is
// evaluated at the moment of the call; a refused value leaves the old one and isValid() untouched.
#define QX_RECORD_ACCESSORS_CHECKED(type, name, Name, min, max, init)                                        \
    QX_RECORD_RANGED_NUMBER(type, name, Name, min, max)                                                      \
    int set##Name(type value) {                                                                              \
        if (!::common_types::detail::inRange(value, get##Name##MinValue(), get##Name##MaxValue()))           \
            return -1;                                                                                       \
        m_##name = value;                                                                                    \
        return 0;                                                                                            \
    }
// No range at all, so set always returns 0 and isValid() gets no term for the field.
#define QX_RECORD_ACCESSORS_VALUE(type, name, Name, init)                                                    \
    type get##Name() const {                                                                                 \
        return m_##name;                                                                                     \
    }                                                                                                        \
    int set##Name(type value) {                                                                              \
        m_##name = value;                                                                                    \
        return 0;                                                                                            \
    }
// set accepts any length and returns 0; the byte limits are checked only by isValid() and handed
// to the visitor, so a too-long text stays in the record until something validates it.
#define QX_RECORD_ACCESSORS_TEXT(name, Name, minLength, maxLength)                                           \
    const std::string& get##Name() const {                                                                   \
        return m_##name;                                                                                     \
    }                                                                                                        \
    int set##Name(const std::string& value) {                                                                \
        m_##name = value;                                                                                    \
        return 0;                                                                                            \
    }                                                                                                        \
    size_t get##Name##MinLengthInBytes() const {                                                             \
        return minLength;                                                                                    \
    }                                                                                                        \
    size_t get##Name##MaxLengthInBytes() const {                                                             \
        return maxLength;                                                                                    \
    }
// set returns the storeChars result, 1 when the text was cut to size - 1 bytes; the getter points
// into the record's own buffer, so its contents change with the next set.
#define QX_RECORD_ACCESSORS_CHARS(name, Name, size)                                                          \
    const char* get##Name() const {                                                                          \
        return m_##name;                                                                                     \
    }                                                                                                        \
    int set##Name(const std::string& value) {                                                                \
        return ::common_types::detail::storeChars(m_##name, value);                                          \
    }                                                                                                        \
    size_t get##Name##MaxLengthInBytes() const {                                                             \
        return size - 1;                                                                                     \
    }
// The getter hands out the member's address, so a caller edits the sub-record in place; the setter
// replaces its contents by assignment.
#define QX_RECORD_ACCESSORS_RECORD(type, name, Name)                                                         \
    type* get##Name() {                                                                                      \
        return &m_##name;                                                                                    \
    }                                                                                                        \
    const type* get##Name() const {                                                                          \
        return &m_##name;                                                                                    \
    }                                                                                                        \
    void set##Name(const type& value) {                                                                      \
        m_##name = value;                                                                                    \
    }
// Thin wrappers over the OptionalRecord member: has, get, set, add and remove map one to one onto
// isPresent, get, set, emplace and clear.
#define QX_RECORD_ACCESSORS_OPTIONAL(type, name, Name)                                                       \
    bool has##Name() const {                                                                                 \
        return m_##name.isPresent();                                                                         \
    }                                                                                                        \
    type* get##Name() {                                                                                      \
        return m_##name.get();                                                                               \
    }                                                                                                        \
    const type* get##Name() const {                                                                          \
        return m_##name.get();                                                                               \
    }                                                                                                        \
    void set##Name(const type& value) {                                                                      \
        m_##name.set(value);                                                                                 \
    }                                                                                                        \
    type* add##Name() {                                                                                      \
        return m_##name.emplace();                                                                           \
    }                                                                                                        \
    void remove##Name() {                                                                                    \
        m_##name.clear();                                                                                    \
    }
// An index at or past count reads as init and makes set return -1 without storing; inside the
// array set stores first and then returns 0 or 1 like NUMBER. For count 4, setting index 4 returns
// -1 and reading index 4 gives init. All elements share one range.
#define QX_RECORD_ACCESSORS_ARRAY(type, count, name, Name, min, max, init)                                   \
    size_t get##Name##Count() const {                                                                        \
        return count;                                                                                        \
    }                                                                                                        \
    type get##Name(size_t index) const {                                                                     \
        return index < count ? m_##name[index] : type(init);                                                 \
    }                                                                                                        \
    int set##Name(size_t index, type value) {                                                                \
        if (index >= count)                                                                                  \
            return -1;                                                                                       \
        m_##name[index] = value;                                                                             \
        return is##Name##Valid(index) ? 0 : 1;                                                               \
    }                                                                                                        \
    type get##Name##MinValue() const {                                                                       \
        return type(min);                                                                                    \
    }                                                                                                        \
    type get##Name##MaxValue() const {                                                                       \
        return type(max);                                                                                    \
    }                                                                                                        \
    bool is##Name##Valid(size_t index) const {                                                               \
        return index < count && ::common_types::detail::inRange(m_##name[index], get##Name##MinValue(),      \
                                                                get##Name##MaxValue());                      \
    }
// No setter: callers change a slot through the returned pointer, which points into the std::array
// member itself.
#define QX_RECORD_ACCESSORS_SLOTS(type, count, name, Name)                                                   \
    size_t get##Name##Count() const {                                                                        \
        return count;                                                                                        \
    }                                                                                                        \
    type* get##Name(size_t index) {                                                                          \
        return index < count ? &m_##name[index] : nullptr;                                                   \
    }                                                                                                        \
    const type* get##Name(size_t index) const {                                                              \
        return index < count ? &m_##name[index] : nullptr;                                                   \
    }
// Only reading and clearing are offered; elements are added through the record's own insert
// function named in the table. Nothing here stops the vector growing past maxCount; isValid()
// reports that.
#define QX_RECORD_ACCESSORS_LIST(type, maxCount, name, Name, insert)                                         \
    const std::vector<type>& get##Name() const {                                                             \
        return m_##name;                                                                                     \
    }                                                                                                        \
    size_t get##Name##MaxCount() const {                                                                     \
        return maxCount;                                                                                     \
    }                                                                                                        \
    void clear##Name() {                                                                                     \
        m_##name.clear();                                                                                    \
    }
// Returns a reference rather than a pointer because the ChoiceRecord member is always there;
// choosing and filling an alternative go through it.
#define QX_RECORD_ACCESSORS_CHOICE(type, name, Name)                                                         \
    type& get##Name() {                                                                                      \
        return m_##name;                                                                                     \
    }                                                                                                        \
    const type& get##Name() const {                                                                          \
        return m_##name;                                                                                     \
    }

// Storage.
#define QX_RECORD_STORAGE(kind, ...) QX_RECORD_STORAGE_##kind(__VA_ARGS__)
// Integer and value members start at type(init), so a fresh record holds the table's defaults.
#define QX_RECORD_STORAGE_NUMBER(type, name, Name, min, max, init) type m_##name = type(init);
// CHECKED starts at init without passing through its setter, so an init outside [min, max] is
// stored and isValid() reports it.
#define QX_RECORD_STORAGE_CHECKED(type, name, Name, min, max, init) type m_##name = type(init);
#define QX_RECORD_STORAGE_VALUE(type, name, Name, init) type m_##name = type(init);
// TEXT starts empty even when minLength is above zero, so a fresh record with such a field is not
// valid.
#define QX_RECORD_STORAGE_TEXT(name, Name, minLength, maxLength) std::string m_##name;
// Zero-filled, so a fresh CHARS field reads as an empty string.
#define QX_RECORD_STORAGE_CHARS(name, Name, size) char m_##name[size] = {};
// The sub-record is a plain member, so its address is fixed for the owner's lifetime.
#define QX_RECORD_STORAGE_RECORD(type, name, Name) type m_##name;
#define QX_RECORD_STORAGE_OPTIONAL(type, name, Name) ::common_types::OptionalRecord<type> m_##name;
// A braced default would zero the elements; filled() gives each one init instead.
#define QX_RECORD_STORAGE_ARRAY(type, count, name, Name, min, max, init)                                     \
    std::array<type, count> m_##name = ::common_types::detail::filled<type, count>(type(init));
#define QX_RECORD_STORAGE_SLOTS(type, count, name, Name) std::array<type, count> m_##name;
#define QX_RECORD_STORAGE_LIST(type, maxCount, name, Name, insert) std::vector<type> m_##name;
// A fresh ChoiceRecord has kind 0, so no alternative is chosen until one is set.
#define QX_RECORD_STORAGE_CHOICE(type, name, Name) type m_##name;

// Validity: numbers in range, texts within their lengths, sub-records and list elements valid.
#define QX_RECORD_VALID(kind, ...) QX_RECORD_VALID_##kind(__VA_ARGS__)
// Each VALID form begins with &&, so FIELDS(QX_RECORD_VALID) after the rules expression forms one
// chain in isValid(): a NUMBER port and a TEXT name expand to (rules) && isPortValid() &&
// lengthInRange(m_name, ...).
#define QX_RECORD_VALID_NUMBER(type, name, Name, min, max, init) &&is##Name##Valid()
#define QX_RECORD_VALID_CHECKED(type, name, Name, min, max, init) &&is##Name##Valid()
// VALUE and CHARS add no term: they have no range, and a CHARS buffer cannot hold more than its
// size.
#define QX_RECORD_VALID_VALUE(type, name, Name, init)
#define QX_RECORD_VALID_TEXT(name, Name, minLength, maxLength)                                               \
    &&::common_types::detail::lengthInRange(m_##name, minLength, maxLength)
#define QX_RECORD_VALID_CHARS(name, Name, size)
// A RECORD field adds the sub-record's whole isValid(), so validity nests through every level of
// tables.
#define QX_RECORD_VALID_RECORD(type, name, Name) &&m_##name.isValid()
#define QX_RECORD_VALID_OPTIONAL(type, name, Name) &&(!m_##name.isPresent() || m_##name.get()->isValid())
#define QX_RECORD_VALID_ARRAY(type, count, name, Name, min, max, init)                                       \
    &&::common_types::detail::allInRange(m_##name, get##Name##MinValue(), get##Name##MaxValue())
// Every slot counts, whether or not it was ever filled.
#define QX_RECORD_VALID_SLOTS(type, count, name, Name) &&::common_types::detail::allValid(m_##name)
// The size test comes first, so an overlong list is invalid without its elements being checked.
#define QX_RECORD_VALID_LIST(type, maxCount, name, Name, insert)                                             \
    &&m_##name.size() <= size_t(maxCount) && ::common_types::detail::allValid(m_##name)
// With no alternative chosen the choice is valid; otherwise only the chosen alternative's
// isValid() counts.
#define QX_RECORD_VALID_CHOICE(type, name, Name) &&m_##name.isValid()

// Equality over every listed field.
#define QX_RECORD_EQUAL(kind, ...) QX_RECORD_EQUAL_##kind(__VA_ARGS__)
// Each EQUAL form also starts with &&, chained after true in fieldsEqual(); container,
// OptionalRecord and ChoiceRecord members compare through their own operator==, so sub-record
// types need one too.
#define QX_RECORD_EQUAL_NUMBER(type, name, Name, min, max, init) &&m_##name == other.m_##name
#define QX_RECORD_EQUAL_CHECKED(type, name, Name, min, max, init) &&m_##name == other.m_##name
// Exact comparison, so a double field holding NaN never equals itself and such a record is not
// equal to its own copy.
#define QX_RECORD_EQUAL_VALUE(type, name, Name, init) &&m_##name == other.m_##name
#define QX_RECORD_EQUAL_TEXT(name, Name, minLength, maxLength) &&m_##name == other.m_##name
// Compares only up to the terminator, unlike the other fields, which compare every byte or
// element.
#define QX_RECORD_EQUAL_CHARS(name, Name, size) &&::common_types::detail::charsEqual(m_##name, other.m_##name)
#define QX_RECORD_EQUAL_RECORD(type, name, Name) &&m_##name == other.m_##name
#define QX_RECORD_EQUAL_OPTIONAL(type, name, Name) &&m_##name == other.m_##name
#define QX_RECORD_EQUAL_ARRAY(type, count, name, Name, min, max, init) &&m_##name == other.m_##name
#define QX_RECORD_EQUAL_SLOTS(type, count, name, Name) &&m_##name == other.m_##name
#define QX_RECORD_EQUAL_LIST(type, maxCount, name, Name, insert) &&m_##name == other.m_##name
// ChoiceRecord equality needs the same kind and then compares only the chosen alternative, so
// contents left in unchosen alternatives are ignored.
#define QX_RECORD_EQUAL_CHOICE(type, name, Name) &&m_##name == other.m_##name

// Visiting, in table order.
#define QX_RECORD_VISIT(kind, ...) QX_RECORD_VISIT_##kind(__VA_ARGS__)
// Each field goes to the visitor as its name in a string literal and a reference to the member;
// self is const in the const visitFields, so one visitor interface serves both reading and writing
// the fields.
#define QX_RECORD_VISIT_NUMBER(type, name, Name, min, max, init) visitor.value(#name, self.m_##name);
#define QX_RECORD_VISIT_CHECKED(type, name, Name, min, max, init) visitor.value(#name, self.m_##name);
#define QX_RECORD_VISIT_VALUE(type, name, Name, init) visitor.value(#name, self.m_##name);
// The visitor receives maxLength as size_t beside the string; minLength is not passed.
#define QX_RECORD_VISIT_TEXT(name, Name, minLength, maxLength)                                               \
    visitor.text(#name, self.m_##name, size_t(maxLength));
// The buffer is passed as a char array reference, so the visitor sees its size in the type.
#define QX_RECORD_VISIT_CHARS(name, Name, size) visitor.chars(#name, self.m_##name);
#define QX_RECORD_VISIT_RECORD(type, name, Name) visitor.record(#name, self.m_##name);
// Passing the OptionalRecord itself rather than a pointer lets the visitor see and change
// presence.
#define QX_RECORD_VISIT_OPTIONAL(type, name, Name) visitor.optional(#name, self.m_##name);
// The array goes by reference with its count in its type; min and max are not passed, so range
// checks stay with isValid().
#define QX_RECORD_VISIT_ARRAY(type, count, name, Name, min, max, init) visitor.array(#name, self.m_##name);
// SLOTS reuse array(), so the visitor's array() receives both fixed integer arrays and fixed
// arrays of sub-records and must handle both.
#define QX_RECORD_VISIT_SLOTS(type, count, name, Name) visitor.array(#name, self.m_##name);
// Besides the vector and maxCount the visitor gets the record and a pointer to its insert member,
// which it can call on self for each element; RecordType is the alias QX_RECORD_MEMBERS declares.
#define QX_RECORD_VISIT_LIST(type, maxCount, name, Name, insert)                                             \
    visitor.list(#name, self.m_##name, size_t(maxCount), self, &RecordType::insert);
// The visitor gets the whole ChoiceRecord, whose select() returns false for a kind above
// KIND_COUNT and leaves the choice unchanged.
#define QX_RECORD_VISIT_CHOICE(type, name, Name) visitor.choice(#name, self.m_##name);

// The members every record gets from its table; rules is an expression over the record that isValid()
// requires besides the fields. log() is defined in the record's source file with QX_RECORD_DEFINE_LOG.
#define QX_RECORD_MEMBERS(Record, FIELDS, rules)                                                             \
public:                                                                                                      \
    using RecordType = Record;                                                                               \
    static const char* getRecordName() {                                                                     \
        return #Record;                                                                                      \
    }                                                                                                        \
    FIELDS(QX_RECORD_ACCESSORS)                                                                              \
    bool isValid() const {                                                                                   \
        return (rules)FIELDS(QX_RECORD_VALID);                                                               \
    }                                                                                                        \
    bool fieldsEqual([[maybe_unused]] const Record& other) const {                                           \
        return true FIELDS(QX_RECORD_EQUAL);                                                                 \
    }                                                                                                        \
    bool operator!=(const Record& other) const {                                                             \
        return !(*this == other);                                                                            \
    }                                                                                                        \
    void log() const;                                                                                        \
    template <class Visitor>                                                                                 \
    void visitFields(Visitor& visitor) {                                                                     \
        visitFieldsOf(*this, visitor);                                                                       \
    }                                                                                                        \
    template <class Visitor>                                                                                 \
    void visitFields(Visitor& visitor) const {                                                               \
        visitFieldsOf(*this, visitor);                                                                       \
    }                                                                                                        \
                                                                                                             \
private:                                                                                                     \
    static const log4cxx::LoggerPtr& getLogger();                                                            \
    template <class Self, class Visitor>                                                                     \
    static void visitFieldsOf(Self& self, Visitor& visitor) {                                                \
        (void)self;                                                                                          \
        (void)visitor;                                                                                       \
        FIELDS(QX_RECORD_VISIT)                                                                              \
    }                                                                                                        \
    FIELDS(QX_RECORD_STORAGE)                                                                                \
public:

// Records that declare no check get an isConsistent() that accepts everything, so callers need no
// special case.
#define QX_RECORD_ALWAYS_CONSISTENT                                                                          \
    bool isConsistent() const {                                                                              \
        return true;                                                                                         \
    }

// The default operator== compares the table's fields and nothing else; members declared outside
// the table, such as a LocalChangeMarker, take no part.
#define QX_RECORD_FIELD_EQUALITY(Record)                                                                     \
    bool operator==(const Record& other) const {                                                             \
        return fieldsEqual(other);                                                                           \
    }

// Plain record: the rules expression is the literal true, so isValid() depends on the fields
// alone.
#define QX_RECORD(Record, FIELDS)                                                                            \
    QX_RECORD_MEMBERS(Record, FIELDS, true) QX_RECORD_FIELD_EQUALITY(Record) QX_RECORD_ALWAYS_CONSISTENT

// operator== is only declared, so the record's source file must define it; it can call
// fieldsEqual() and compare more or less than the table.
#define QX_RECORD_WITH_EQUALITY(Record, FIELDS)                                                              \
    QX_RECORD_MEMBERS(Record, FIELDS, true)                                                                  \
    bool operator==(const Record& other) const;                                                              \
    QX_RECORD_ALWAYS_CONSISTENT

// satisfiesRules() is evaluated first in isValid(), ahead of every field term, and cuts the chain
// short when it fails, so it must cope with fields that are themselves out of range.
#define QX_RECORD_WITH_RULES(Record, FIELDS)                                                                 \
    QX_RECORD_MEMBERS(Record, FIELDS, satisfiesRules())                                                      \
    QX_RECORD_FIELD_EQUALITY(Record)                                                                         \
    bool satisfiesRules() const;                                                                             \
    QX_RECORD_ALWAYS_CONSISTENT

// isConsistent() doubles as the rules term in isValid(), so a record that fails it is also
// invalid; QX_RECORD_ALWAYS_CONSISTENT is left out, since its definition would clash with this
// declaration.
#define QX_RECORD_WITH_CHECK(Record, FIELDS)                                                                 \
    QX_RECORD_MEMBERS(Record, FIELDS, isConsistent())                                                        \
    QX_RECORD_FIELD_EQUALITY(Record)                                                                         \
    bool isConsistent() const;

#endif
