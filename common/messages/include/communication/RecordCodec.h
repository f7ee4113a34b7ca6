#ifndef COMMUNICATION_RECORDCODEC_H
#define COMMUNICATION_RECORDCODEC_H

#include "communication/WireReader.h"
#include "communication/WireWriter.h"

#include <common_types/RecordFields.h>

#include <cstring>

namespace communication {

// Body encoding of the records' field tables (see common_types/RecordFields.h):
// scalars big-endian, bool as one byte 0/1, double as its IEEE-754 bits, complex as real then imag;
// texts as u16 length + bytes; optional sub-records as a presence byte 0/1 + the record; fixed arrays
// without prefix; lists as u16 count + elements; a choice as its kind byte + the chosen record.
// A record that fails its consistency check is neither encoded nor accepted from a body.
template <class T>
void encodeField(WireWriter& writer, const T& field);
template <class T>
void decodeField(WireReader& reader, T& field);

class EncodeVisitor {
public:
    explicit EncodeVisitor(WireWriter& writer)
        : m_writer(writer) {}

    template <class T>
    void value(const char*, const T& field) {
        m_writer.write(field);
    }
    void text(const char*, const std::string& field, size_t maxLength) {
        m_writer.writeText(field, maxLength);
    }
    template <size_t N>
    void chars(const char*, const char (&field)[N]) {
        m_writer.writeText(field, strnlen(field, N), N - 1);
    }
    template <class R>
    void record(const char*, const R& field) {
        encodeField(m_writer, field);
    }
    template <class R>
    void optional(const char*, const common_types::OptionalRecord<R>& field) {
        m_writer.write(field.isPresent());
        if (field.isPresent())
            encodeField(m_writer, *field.get());
    }
    template <class T, size_t N>
    void array(const char*, const std::array<T, N>& field) {
        for (const T& element : field)
            encodeField(m_writer, element);
    }
    template <class T, class Owner, class Insert>
    void list(const char*, const std::vector<T>& field, size_t maxCount, const Owner&, Insert) {
        m_writer.writeCount(field.size(), maxCount);
        for (const T& element : field)
            encodeField(m_writer, element);
    }
    template <class... Alternatives>
    void choice(const char*, const common_types::ChoiceRecord<Alternatives...>& field) {
        m_writer.write(field.kind());
        field.visitChosen([this](const auto& chosen) { encodeField(m_writer, chosen); });
    }

private:
    WireWriter& m_writer;
};

// Decodes into the record in place; every field is written, so earlier contents do not show through.
class DecodeVisitor {
public:
    explicit DecodeVisitor(WireReader& reader)
        : m_reader(reader) {}

    template <class T>
    void value(const char*, T& field) {
        m_reader.read(field);
    }
    void text(const char*, std::string& field, size_t maxLength) { m_reader.readText(field, maxLength); }
    // The terminator ends the stored text, so a zero byte inside it is refused; bytes after the
    // terminator are no part of the text and stay as they are.
    template <size_t N>
    void chars(const char*, char (&field)[N]) {
        size_t length = 0;
        const char* const text = m_reader.readTextBytes(N - 1, length);
        if (length != 0 && std::memchr(text, '\0', length))
            m_reader.fail();
        if (!m_reader.ok())
            length = 0;
        if (length != 0)
            std::memcpy(field, text, length);
        field[length] = '\0';
    }
    template <class R>
    void record(const char*, R& field) {
        decodeField(m_reader, field);
    }
    template <class R>
    void optional(const char*, common_types::OptionalRecord<R>& field) {
        bool present = false;
        m_reader.read(present);
        if (present && m_reader.ok())
            decodeField(m_reader, *field.emplace());
        else
            field.clear();
    }
    template <class T, size_t N>
    void array(const char*, std::array<T, N>& field) {
        for (T& element : field)
            decodeField(m_reader, element);
    }
    // Elements go through the owner's insert; a refused element rejects the body.
    template <class T, class Owner>
    void list(const char*, std::vector<T>& field, size_t maxCount, Owner& owner,
              bool (Owner::*insert)(const T&)) {
        field.clear();
        const size_t count = m_reader.readCount(maxCount);
        // the count is checked against the list's cap: one allocation per list
        field.reserve(count);
        for (size_t i = 0; i < count && m_reader.ok(); ++i) {
            T element{};
            decodeField(m_reader, element);
            if (m_reader.ok() && !(owner.*insert)(element))
                m_reader.fail();
        }
    }
    // A kind beyond the alternatives rejects the body.
    template <class... Alternatives>
    void choice(const char*, common_types::ChoiceRecord<Alternatives...>& field) {
        uint8_t kind = 0;
        m_reader.read(kind);
        if (!m_reader.ok())
            return;
        if (!field.select(kind)) {
            m_reader.fail();
            return;
        }
        field.visitChosen([this](auto& chosen) { decodeField(m_reader, chosen); });
    }

private:
    WireReader& m_reader;
};

template <class T>
void encodeField(WireWriter& writer, const T& field) {
    if constexpr (common_types::detail::isScalar<T>) {
        writer.write(field);
    } else {
        if (!field.isConsistent()) {
            writer.refuseInconsistent(T::getRecordName());
            return;
        }
        EncodeVisitor visitor(writer);
        field.visitFields(visitor);
    }
}

template <class T>
void decodeField(WireReader& reader, T& field) {
    if constexpr (common_types::detail::isScalar<T>) {
        reader.read(field);
    } else {
        DecodeVisitor visitor(reader);
        field.visitFields(visitor);
        if (reader.ok() && !field.isConsistent())
            reader.fail();
    }
}

// Decodes the reader's remaining bytes straight into record; unless every byte was used without
// failure, record returns to its defaults.
template <class R>
bool decodeRecord(WireReader& reader, R& record) {
    decodeField(reader, record);
    if (reader.atEnd())
        return true;
    record = R();
    return false;
}

} // namespace communication

#endif
