#ifndef BRIDGE_PAYLOADWRITER_H
#define BRIDGE_PAYLOADWRITER_H

#include "bridge/bridge_export.h"

#include <QByteArray>
#include <QStringView>

#include <array>
#include <cstring>
#include <string_view>

namespace quorix::Bridge {

// Writes one compact JSON object into a buffer it keeps between payloads, so that after the first few
// payloads no call allocates. Numbers are written in the C locale whatever the process's locale; a number
// that is not finite is written as null. Strings are escaped; text that is not valid UTF-8 (or UTF-16)
// is written with U+FFFD in place of each bad sequence. Keys are the caller's ASCII literals.
//
//     writer.begin();
//     writer.value("schema", 1);
//     writer.beginArray("planes");
//     writer.value(12.5);
//     writer.endArray();
//     const QByteArray& json = writer.finish(); // {"schema":1,"planes":[12.5]}
class BRIDGE_EXPORT PayloadWriter {
public:
    static constexpr int MAX_DEPTH = 8;

    // Starts a new top-level object, dropping what was written before.
    void begin();
    // Closes the open objects and arrays; the result stays valid until the next begin().
    const QByteArray& finish();

    void beginObject(const char* key);
    void beginObject();
    void endObject();
    void beginArray(const char* key);
    void beginArray();
    void endArray();

    // Members of an object.
    void value(const char* key, qint64 number);
    void value(const char* key, int number) { value(key, qint64(number)); }
    void value(const char* key, double number);
    // Fixed notation with that many decimals (0 to 9), e.g. 12.50.
    void value(const char* key, double number, int decimals);
    void value(const char* key, bool flag);
    void value(const char* key, QStringView text);
    void value(const char* key, std::string_view utf8);
    void value(const char* key, const char* utf8) { value(key, std::string_view(utf8)); }
    void null(const char* key);
    // scaled / 10^decimals, exactly and without a double: fixed("unbalance", 412, 2) writes 4.12.
    void fixed(const char* key, qint64 scaled, int decimals);

    // Elements of an array.
    void value(qint64 number);
    void value(int number) { value(qint64(number)); }
    void value(double number);
    void value(double number, int decimals);
    void value(bool flag);
    void value(QStringView text);
    void value(std::string_view utf8);
    void value(const char* utf8) { value(std::string_view(utf8)); }
    void null();
    void fixed(qint64 scaled, int decimals);

private:
    // Room for that many bytes after what is written, which the caller fills.
    char* grow(qsizetype bytes) {
        const qsizetype size = m_size + bytes;
        if (size > m_buffer.size())
            makeRoom(size);
        char* at = m_buffer.data() + m_size;
        m_size = size;
        return at;
    }
    void makeRoom(qsizetype size);
    void put(const char* bytes, qsizetype size) { std::memcpy(grow(size), bytes, size_t(size)); }
    void put(char byte) { *grow(1) = byte; }
    void separate();
    void key(const char* key);
    void open(char bracket);
    void close();
    void number(qint64 number);
    void number(double number, int decimals);
    void fixedNumber(qint64 scaled, int decimals);
    void string(QStringView text);
    void string(std::string_view utf8);
    void escapedCodePoint(char32_t codePoint);

    // Its size is the room written into; m_size bytes of it are the payload.
    QByteArray m_buffer;
    qsizetype m_size = 0;
    // The open brackets, and whether the innermost one has a member yet.
    std::array<char, MAX_DEPTH> m_open = {};
    int m_depth = 0;
    bool m_hasMember = false;
};

} // namespace quorix::Bridge

#endif
