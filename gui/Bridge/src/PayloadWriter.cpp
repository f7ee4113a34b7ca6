#include "bridge/PayloadWriter.h"

#include <QtGlobal>

#include <charconv>
#include <cmath>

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
    if (codePoint < minimum || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff)) {
        ++*i;
        return REPLACEMENT;
    }
    *i += size_t(length);
    return codePoint;
}

} // namespace

void PayloadWriter::begin() {
    // Keeps the capacity (clear() would free it).
    m_buffer.resize(0);
    m_depth = 0;
    open('{');
}

const QByteArray& PayloadWriter::finish() {
    while (m_depth > 0)
        close();
    return m_buffer;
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
    number(value, qBound(0, decimals, MAX_DECIMALS));
}

void PayloadWriter::value(const char* name, bool flag) {
    key(name);
    m_buffer.append(flag ? "true" : "false");
}

void PayloadWriter::value(const char* name, QStringView text) {
    key(name);
    string(text);
}

void PayloadWriter::value(const char* name, std::string_view utf8) {
    key(name);
    string(utf8);
}

void PayloadWriter::null(const char* name) {
    key(name);
    m_buffer.append("null");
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
    m_buffer.append(flag ? "true" : "false");
}

void PayloadWriter::value(QStringView text) {
    separate();
    string(text);
}

void PayloadWriter::value(std::string_view utf8) {
    separate();
    string(utf8);
}

void PayloadWriter::null() {
    separate();
    m_buffer.append("null");
}

void PayloadWriter::separate() {
    if (m_hasMember)
        m_buffer.append(',');
    m_hasMember = true;
}

void PayloadWriter::key(const char* name) {
    separate();
    m_buffer.append('"').append(name).append("\":");
}

void PayloadWriter::open(char bracket) {
    Q_ASSERT(m_depth < MAX_DEPTH);
    if (m_depth == MAX_DEPTH)
        return;
    m_open[size_t(m_depth++)] = bracket;
    m_buffer.append(bracket);
    m_hasMember = false;
}

void PayloadWriter::close() {
    if (m_depth == 0)
        return;
    m_buffer.append(m_open[size_t(--m_depth)] == '{' ? '}' : ']');
    m_hasMember = true;
}

void PayloadWriter::number(qint64 value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    m_buffer.append(digits, result.ptr - digits);
}

// decimals < 0: the shortest text that reads back as the same double.
void PayloadWriter::number(double value, int decimals) {
    if (!std::isfinite(value)) {
        m_buffer.append("null");
        return;
    }
    char digits[64];
    const auto result = decimals < 0 ? std::to_chars(digits, digits + sizeof digits, value)
                                     : std::to_chars(digits, digits + sizeof digits, value,
                                                     std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) {
        m_buffer.append("null");
        return;
    }
    m_buffer.append(digits, result.ptr - digits);
}

void PayloadWriter::string(QStringView text) {
    m_buffer.append('"');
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
    m_buffer.append('"');
}

void PayloadWriter::string(std::string_view utf8) {
    m_buffer.append('"');
    size_t i = 0;
    while (i < utf8.size()) {
        const size_t start = i;
        const char32_t codePoint = decodeUtf8(utf8, &i);
        // Valid sequences other than those to escape go as they are.
        if (codePoint >= 0x20 && codePoint != '"' && codePoint != '\\' && codePoint != REPLACEMENT)
            m_buffer.append(utf8.data() + start, qsizetype(i - start));
        else
            escapedCodePoint(codePoint);
    }
    m_buffer.append('"');
}

void PayloadWriter::escapedCodePoint(char32_t codePoint) {
    switch (codePoint) {
    case '"':
        m_buffer.append("\\\"");
        return;
    case '\\':
        m_buffer.append("\\\\");
        return;
    case '\n':
        m_buffer.append("\\n");
        return;
    case '\r':
        m_buffer.append("\\r");
        return;
    case '\t':
        m_buffer.append("\\t");
        return;
    default:
        break;
    }
    if (codePoint < 0x20) {
        static constexpr char HEX[] = "0123456789abcdef";
        const char escape[] = {'\\', 'u', '0', '0', HEX[codePoint >> 4], HEX[codePoint & 0xf]};
        m_buffer.append(escape, sizeof escape);
    } else if (codePoint < 0x80) {
        m_buffer.append(char(codePoint));
    } else if (codePoint < 0x800) {
        const char bytes[] = {char(0xc0 | (codePoint >> 6)), char(0x80 | (codePoint & 0x3f))};
        m_buffer.append(bytes, sizeof bytes);
    } else if (codePoint < 0x10000) {
        const char bytes[] = {char(0xe0 | (codePoint >> 12)), char(0x80 | ((codePoint >> 6) & 0x3f)),
                              char(0x80 | (codePoint & 0x3f))};
        m_buffer.append(bytes, sizeof bytes);
    } else {
        const char bytes[] = {char(0xf0 | (codePoint >> 18)), char(0x80 | ((codePoint >> 12) & 0x3f)),
                              char(0x80 | ((codePoint >> 6) & 0x3f)), char(0x80 | (codePoint & 0x3f))};
        m_buffer.append(bytes, sizeof bytes);
    }
}

} // namespace quorix::Bridge
