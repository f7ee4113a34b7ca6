/*
 * Writes JSON straight into a reused byte buffer without building a tree. begin opens the root
 * object, the named and unnamed writers append members or array elements, and finish closes
 * whatever is still open and trims the buffer to the written size. A stack of open brackets and a
 * flag saying whether the current container already has a member decide comma placement: key and
 * separate write the comma, open clears the flag and close sets it. Text is escaped and written as
 * UTF-8, and non-finite doubles become null.
 */
#include "bridge/PayloadWriter.h"

#include <QtGlobal>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace quorix::Bridge {

namespace {

constexpr char32_t REPLACEMENT = 0xfffd;
constexpr int MAX_DECIMALS = 9;

// The code point at utf8[*i] and the index after it; U+FFFD and one byte on a bad sequence.
char32_t decodeUtf8(std::string_view utf8, size_t* i) {
    const auto lead = uchar(utf8[*i]);
    int length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++*i;
        return lead;
    } else if ((lead & 0xe0) == 0xc0) {
        length = 2, codePoint = lead & 0x1f, minimum = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3, codePoint = lead & 0x0f, minimum = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4, codePoint = lead & 0x07, minimum = 0x10000;
    } else {
        ++*i;
        return REPLACEMENT;
    }
    // Too few bytes remain for the length the lead byte announces, so only the lead is consumed
    // and the rest are decoded on their own.
    if (utf8.size() - *i < size_t(length)) {
        ++*i;
        return REPLACEMENT;
    }
    for (int k = 1; k < length; ++k) {
        const auto next = uchar(utf8[*i + size_t(k)]);
        if ((next & 0xc0) != 0x80) {
            ++*i;
            return REPLACEMENT;
        }
        codePoint = (codePoint << 6) | (next & 0x3f);
    }
    // Rejects overlong forms, values past U+10FFFF and surrogate halves; e.g. C0 80 decodes to 0,
    // which is below the minimum 0x80. Only the lead byte is consumed, so a valid sequence after
    // it is kept.
    if (codePoint < minimum || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
        ++*i;
        return REPLACEMENT;
    }
    *i += size_t(length);
    return codePoint;
}

} // namespace

void PayloadWriter::begin() {
    m_size = 0;
    m_depth = 0;
    open('{');
}

// Closes every still-open container, so the brackets balance even if writing stopped part-way.
const QByteArray& PayloadWriter::finish() {
    while (m_depth > 0)
        close();
    // Within the capacity: no allocation unless a copy of the last payload is still held.
    m_buffer.resize(m_size);
    return m_buffer;
}

// Resizes to at least size, and never below the current capacity, so the whole allocation can be
// written.
void PayloadWriter::makeRoom(qsizetype size) {
    m_buffer.resize(std::max(size, m_buffer.capacity()));
}

void PayloadWriter::beginObject(const char* name) {
    key(name);
    open('{');
}

void PayloadWriter::beginObject() {
    separate();
    open('{');
}

void PayloadWriter::endObject() {
    Q_ASSERT(m_depth > 0 && m_open[size_t(m_depth - 1)] == '{');
    close();
}

void PayloadWriter::beginArray(const char* name) {
    key(name);
    open('[');
}

void PayloadWriter::beginArray() {
    separate();
    open('[');
}

void PayloadWriter::endArray() {
    Q_ASSERT(m_depth > 0 && m_open[size_t(m_depth - 1)] == '[');
    close();
}

void PayloadWriter::value(const char* name, qint64 value) {
    key(name);
    number(value);
}

void PayloadWriter::value(const char* name, double value) {
    key(name);
    number(value, -1);
}

void PayloadWriter::value(const char* name, double value, int decimals) {
    key(name);
    // Decimals are clamped to 0..9; e.g. 12 writes nine decimals, and -1 writes none rather than
    // the shortest form.
    number(value, qBound(0, decimals, MAX_DECIMALS));
}

void PayloadWriter::value(const char* name, bool flag) {
    key(name);
    flag ? put("true", 4) : put("false", 5);
}

void PayloadWriter::value(const char* name, QStringView text) {
    key(name);
    string(text);
}

void PayloadWriter::value(const char* name, std::string_view utf8) {
    key(name);
    string(utf8);
}

// scaled is the value times 10^decimals; e.g. fixed("t", 12345, 2) writes "t":123.45.
void PayloadWriter::fixed(const char* name, qint64 scaled, int decimals) {
    key(name);
    fixedNumber(scaled, qBound(0, decimals, MAX_DECIMALS));
}

void PayloadWriter::null(const char* name) {
    key(name);
    put("null", 4);
}

void PayloadWriter::value(qint64 value) {
    separate();
    number(value);
}

void PayloadWriter::value(double value) {
    separate();
    number(value, -1);
}

void PayloadWriter::value(double value, int decimals) {
    separate();
    number(value, qBound(0, decimals, MAX_DECIMALS));
}

void PayloadWriter::value(bool flag) {
    separate();
    flag ? put("true", 4) : put("false", 5);
}

void PayloadWriter::value(QStringView text) {
    separate();
    string(text);
}

void PayloadWriter::value(std::string_view utf8) {
    separate();
    string(utf8);
}

void PayloadWriter::fixed(qint64 scaled, int decimals) {
    separate();
    fixedNumber(scaled, qBound(0, decimals, MAX_DECIMALS));
}

void PayloadWriter::null() {
    separate();
    put("null", 4);
}

// Writes a comma before every element except the first in the current container.
void PayloadWriter::separate() {
    if (m_hasMember)
        put(',');
    m_hasMember = true;
}

// Writes the optional comma, quoted name and colon through a single grow call: 3 bytes plus the
// name, or 4 with the comma. The name is copied without escaping, so it must not contain quotes,
// backslashes or control characters.
void PayloadWriter::key(const char* name) {
    const size_t length = std::strlen(name);
    const bool comma = m_hasMember;
    m_hasMember = true;
    char* at = grow(qsizetype(length) + (comma ? 4 : 3));
    if (comma)
        *at++ = ',';
    *at++ = '"';
    std::memcpy(at, name, length);
    at += length;
    *at++ = '"';
    *at = ':';
}

// A bracket beyond MAX_DEPTH is neither written nor recorded. Clearing the flag keeps a comma off
// the first member.
void PayloadWriter::open(char bracket) {
    Q_ASSERT(m_depth < MAX_DEPTH);
    if (m_depth == MAX_DEPTH)
        return;
    m_open[size_t(m_depth++)] = bracket;
    put(bracket);
    m_hasMember = false;
}

void PayloadWriter::close() {
    if (m_depth == 0)
        return;
    put(m_open[size_t(--m_depth)] == '{' ? '}' : ']');
    // The closed container is itself a member of its parent, so the next sibling gets a comma.
    m_hasMember = true;
}

void PayloadWriter::number(qint64 value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    put(digits, result.ptr - digits);
}

void PayloadWriter::fixedNumber(qint64 value, int decimals) {
    // The digits of |value|, at least decimals + 1 of them, then the point before the last decimals.
    char digits[24];
    // Negating in unsigned arithmetic gives the minimum qint64 a magnitude as well.
    const quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    qsizetype count = end - digits;
    // E.g. value -5 with 3 decimals: count 1, width 4, zeros 3, integral 1, giving -0.005. With 0
    // decimals, integral equals width, so no point is written.
    const qsizetype width = std::max<qsizetype>(count, decimals + 1);
    char* at = grow(width + (value < 0 ? 1 : 0) + (decimals > 0 ? 1 : 0));
    if (value < 0)
        *at++ = '-';
    const qsizetype zeros = width - count;
    const qsizetype integral = width - decimals;
    for (qsizetype i = 0; i < width; ++i) {
        if (i == integral)
            *at++ = '.';
        *at++ = i < zeros ? '0' : digits[i - zeros];
    }
}

// decimals < 0: the shortest text that reads back as the same double.
void PayloadWriter::number(double value, int decimals) {
    // NaN and the infinities have no JSON form, so they become null, as does any conversion that
    // does not fit in 64 bytes.
    if (!std::isfinite(value)) {
        put("null", 4);
        return;
    }
    char digits[64];
    const auto result = decimals < 0 ? std::to_chars(digits, digits + sizeof digits, value)
                                     : std::to_chars(digits, digits + sizeof digits, value,
                                                     std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) {
        put("null", 4);
        return;
    }
    put(digits, result.ptr - digits);
}

void PayloadWriter::string(QStringView text) {
    put('"');
    // A high surrogate followed by a low one forms one code point; a lone or reversed surrogate
    // becomes U+FFFD.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        char32_t codePoint = unit;
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            codePoint = QChar::surrogateToUcs4(unit, text[++i].unicode());
        } else if (QChar::isSurrogate(unit)) {
            codePoint = REPLACEMENT;
        }
        escapedCodePoint(codePoint);
    }
    put('"');
}

void PayloadWriter::string(std::string_view utf8) {
    put('"');
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t start = i;
        // A bad sequence yields REPLACEMENT and must go through escapedCodePoint, so the UTF-8
        // bytes of U+FFFD are written in place of the invalid input bytes.
        const char32_t codePoint = decodeUtf8(utf8, &i);
        // Valid sequences other than those to escape go as they are.
        if (codePoint >= 0x20 && codePoint != '"' && codePoint != '\\' && codePoint != REPLACEMENT)
            put(utf8.data() + start, qsizetype(i - start));
        else
            escapedCodePoint(codePoint);
    }
    put('"');
}

void PayloadWriter::escapedCodePoint(char32_t codePoint) {
    switch (codePoint) {
    case '"':
        put("\\\"", 2);
        return;
    case '\\':
        put("\\\\", 2);
        return;
    case '\n':
        put("\\n", 2);
        return;
    case '\r':
        put("\\r", 2);
        return;
    case '\t':
        put("\\t", 2);
        return;
    default:
        break;
    }
    if (codePoint < 0x20) {
        static constexpr char HEX[] = "0123456789abcdef";
        const char escape[] = {'\\', 'u', '0', '0', HEX[codePoint >> 4], HEX[codePoint & 0xf]};
        put(escape, sizeof escape);
    } else if (codePoint < 0x80) {
        put(char(codePoint));
    } else if (codePoint < 0x800) {
        const char bytes[] = {char(0xc0 | (codePoint >> 6)), char(0x80 | (codePoint & 0x3f))};
        put(bytes, sizeof bytes);
    } else if (codePoint < 0x10000) {
        const char bytes[] = {char(0xe0 | (codePoint >> 12)), char(0x80 | ((codePoint >> 6) & 0x3f)),
                              char(0x80 | (codePoint & 0x3f))};
        put(bytes, sizeof bytes);
    } else {
        const char bytes[] = {char(0xf0 | (codePoint >> 18)), char(0x80 | ((codePoint >> 12) & 0x3f)),
                              char(0x80 | ((codePoint >> 6) & 0x3f)), char(0x80 | (codePoint & 0x3f))};
        put(bytes, sizeof bytes);
    }
}

} // namespace quorix::Bridge
