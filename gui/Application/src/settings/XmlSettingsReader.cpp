/*
 * Tokenises settings-file XML straight from the input bytes: readNext() runs readProlog() once,
 * then sends each '<' to the tag, comment or CDATA reader and anything else to text or reference
 * reading, returning one token per call. Each reader advances m_pos and reports trouble through
 * fail(), which records Malformed, or stop(), which records Unsupported. Either token is kept in
 * m_stop, so every later call returns it again. m_part tracks prolog, document element and epilog,
 * m_open holds the open element names, and names, attributes and text are views into the input,
 * which must outlive the reader.
 */
#include "settings/XmlSettingsReader.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace quorix::Application::settings {

namespace {

// White space between markup; a carriage return in text or attribute values is left to the full reader.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool isNameChar(char c) {
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Bytes a full XML reader may take into a name besides the ASCII name characters: colons, characters
// beyond ASCII, and (in attribute names) controls and some punctuation.
bool mayContinueName(char c) {
    const auto byte = quint8(c);
    return byte < 0x20 || byte >= 0x7F || (byte != 0 && std::strchr(":$@\\^`{}~", c));
}

// The XML 1.0 character range: surrogates, U+FFFE, U+FFFF and every control but tab, line feed and
// carriage return are excluded.
bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The length of the well-formed UTF-8 sequence of an XML character at data, 0 if there is none.
qsizetype utf8Length(const char* data, qsizetype available) {
    // Example: E2 82 AC gives length 3 and c = 0x2, then 0x82, then 0x20AC. That is at least 0x800
    // and an XML character, so the result is 3.
    const auto lead = quint8(data[0]);
    qsizetype length = 0;
    char32_t c = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of input counts as no character here, unlike in
    // decodesAsUtf8().
    if (available < length)
        return 0;
    for (qsizetype i = 1; i < length; ++i) {
        const auto byte = quint8(data[i]);
        if ((byte & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (byte & 0x3F);
    }
    // Indexed by length: the smallest code point each length may carry, so overlong forms such as
    // C0 80 or E0 80 80 give 0.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    return c >= least[length] && isXmlChar(c) ? length : 0;
}

// Whether bytes decode as UTF-8 without error, as a stream decoder sees them: a sequence cut short by
// the end is still pending, no error.
bool decodesAsUtf8(const char* data, qsizetype size) {
    // Checks the whole input before any element is read. It refuses overlong forms, surrogates and
    // code points past U+10FFFF, but accepts U+FFFE and U+FFFF, which scanChar() later reports
    // through utf8Length().
    for (qsizetype i = 0; i < size;) {
        // Eight ASCII bytes at a time.
        quint64 word = 0;
        if (size - i >= qsizetype(sizeof word)) {
            std::memcpy(&word, data + i, sizeof word);
            if ((word & 0x8080808080808080u) == 0) {
                i += sizeof word;
                continue;
            }
        }
        const auto lead = quint8(data[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        qsizetype length = 0;
        quint8 low = 0x80;
        quint8 high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // The second byte's range does the checking: after E0 it must be A0 or above (no
            // overlong), and after ED at most 9F (no surrogates).
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            // After F0 the second byte must be 90 or above (no overlong), and after F4 at most 8F
            // (nothing past U+10FFFF).
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        for (qsizetype k = 1; k < length; ++k) {
            // A truncated last sequence passes here; scanChar() then finds it short and fails with
            // "not an XML character in UTF-8".
            if (i + k == size)
                return true;
            const auto byte = quint8(data[i + k]);
            if (byte < (k == 1 ? low : 0x80) || byte > (k == 1 ? high : 0xBF))
                return false;
        }
        i += length;
    }
    return true;
}

// Callers pass only code points that isXmlChar() accepted, so at most four bytes are written, the
// size of m_reference.
qsizetype toUtf8(char32_t c, char* out) {
    if (c < 0x80) {
        out[0] = char(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = char(0xC0 | (c >> 6));
        out[1] = char(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = char(0xE0 | (c >> 12));
        out[1] = char(0x80 | ((c >> 6) & 0x3F));
        out[2] = char(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = char(0xF0 | (c >> 18));
    out[1] = char(0x80 | ((c >> 12) & 0x3F));
    out[2] = char(0x80 | ((c >> 6) & 0x3F));
    out[3] = char(0x80 | (c & 0x3F));
    return 4;
}

struct Predefined {
    QByteArrayView name;
    char c;
};

// The only entities accepted by name; any other name fails as undeclared.
const Predefined predefined[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};

// The declaration as settings files have it; any other goes to the full reader.
const QByteArrayView declarations[] = {
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
    "<?xml version=\"1.0\"?>",
    "<?xml version='1.0' encoding='UTF-8'?>",
    "<?xml version='1.0'?>",
};

} // namespace

XmlSettingsReader::XmlSettingsReader(QByteArrayView input)
    : m_data(input.data())
    , m_size(input.size()) {}

// Records the reason and position for errorString() and makes Malformed sticky through m_stop.
XmlSettingsReader::Token XmlSettingsReader::fail(const char* reason) {
    m_error = reason;
    m_errorPos = m_pos;
    m_stop = Malformed;
    return Malformed;
}

XmlSettingsReader::Token XmlSettingsReader::premature() {
    // Moving to the end makes errorString() report the end of input as the position.
    m_pos = m_size;
    return fail("premature end of document");
}

XmlSettingsReader::Token XmlSettingsReader::readNext() {
    // Once reading has stopped, the same Malformed or Unsupported token is returned on every call.
    if (m_stop != EndDocument)
        return m_stop;
    // A self-closing tag "<a/>" returned StartElement on the previous call; its EndElement comes
    // now, without reading input.
    if (m_closePending) {
        m_closePending = false;
        closeElement();
        return EndElement;
    }
    // Only the first call can find m_pos at 0, because every token returned without stopping has
    // consumed at least one byte.
    if (m_pos == 0 && !readProlog())
        return m_stop;
    for (;;) {
        // End of input is a proper end only after the document element closed; inside it or before
        // it the document is incomplete.
        if (m_pos == m_size)
            return m_part == Part::Epilog ? EndDocument : premature();
        const char c = m_data[m_pos];
        if (c == '<') {
            const Token token = readMarkup();
            if (token != EndDocument)
                return token;
            // Comments produce no token, so reading goes on after them.
            continue;
        }
        if (m_part == Part::Root)
            return c == '&' ? readReference() : readCharacters();
        // Outside the document element: white space only (the full reader takes some bytes after it).
        if (isSpace(c))
            ++m_pos;
        else if (m_part == Part::Epilog && quint8(c) >= 0x80)
            return stop(Unsupported);
        else
            return fail(m_part == Part::Prolog ? "start tag expected" : "content after the document element");
    }
}

bool XmlSettingsReader::readProlog() {
    // A byte order mark or another encoding is for the full reader to detect, and so are zero bytes
    // (UTF-16 has them; Qt's reader drops some in UTF-8 text and refuses others).
    if (m_size > 0 && ((m_data[0] != '<' && !isSpace(m_data[0])) || std::memchr(m_data, 0, size_t(m_size))))
        return stop(Unsupported), false;
    if (QByteArrayView(m_data, m_size).startsWith("<?")) {
        // Only the exact declaration forms listed are taken; any other "<?" start, such as another
        // encoding or a standalone attribute, stops with Unsupported.
        const auto* declaration =
            std::find_if(std::cbegin(declarations), std::cend(declarations), [this](QByteArrayView form) {
                return QByteArrayView(m_data, m_size).startsWith(form);
            });
        if (declaration == std::cend(declarations))
            return stop(Unsupported), false;
        // Reading resumes after the declaration; the white space that follows it is skipped by
        // readNext() as prolog.
        m_pos = declaration->size();
    }
    // Bytes that do not decode are refused before any element, wherever they are.
    if (!decodesAsUtf8(m_data, m_size))
        return fail("not UTF-8"), false;
    return true;
}

// Reads the markup at '<'; EndDocument stands for a comment, which has no token.
XmlSettingsReader::Token XmlSettingsReader::readMarkup() {
    // A '<' as the last byte cannot start any markup.
    if (m_pos + 1 == m_size)
        return premature();
    const char next = m_data[m_pos + 1];
    if (next == '/')
        return readEndTag();
    if (isNameStart(next))
        return readStartTag();
    const QByteArrayView rest(m_data + m_pos, m_size - m_pos);
    if (rest.startsWith("<!--"))
        return readComment();
    if (m_part == Part::Root && rest.startsWith("<![CDATA["))
        return readCData();
    // Processing instructions, DOCTYPE, names beyond ASCII; a partial keyword is cut short anyway.
    if (next == '?' || quint8(next) >= 0x80 || (next == '!' && m_part == Part::Prolog) ||
        QByteArrayView("<![CDATA[").startsWith(rest))
        return stop(Unsupported);
    // Reached, for example, by "<!" inside the document element that starts neither a comment nor
    // a CDATA section.
    return fail("invalid markup");
}

XmlSettingsReader::Token XmlSettingsReader::readComment() {
    // Skips "<!--".
    m_pos += 4;
    for (;;) {
        if (m_pos == m_size)
            return premature();
        // XML forbids "--" inside a comment, so the first "--" must be followed by '>'. A '-' as
        // the last byte goes to scanChar() and then to premature().
        if (m_data[m_pos] == '-' && m_pos + 1 < m_size && m_data[m_pos + 1] == '-') {
            if (m_pos + 2 == m_size)
                return premature();
            if (m_data[m_pos + 2] != '>')
                return fail("'--' in a comment");
            m_pos += 3;
            // EndDocument signals to readNext() that no token was produced.
            return EndDocument;
        }
        if (!scanChar())
            return m_stop;
    }
}

XmlSettingsReader::Token XmlSettingsReader::readCData() {
    // Skips the nine bytes of "<![CDATA[".
    m_pos += 9;
    const qsizetype start = m_pos;
    for (;;) {
        if (m_pos == m_size)
            return premature();
        if (m_data[m_pos] == ']' && QByteArrayView(m_data + m_pos, m_size - m_pos).startsWith("]]>"))
            break;
        if (!scanChar())
            return m_stop;
    }
    // The section's bytes are returned unchanged; references in it are not decoded.
    m_text = QByteArrayView(m_data + start, m_pos - start);
    m_pos += 3;
    return Characters;
}

XmlSettingsReader::Token XmlSettingsReader::readStartTag() {
    // A second document element is refused.
    if (m_part == Part::Epilog)
        return fail("content after the document element");
    ++m_pos;
    const QByteArrayView name = scanName();
    m_attributes.clear();
    for (;;) {
        const qsizetype before = m_pos;
        skipSpace();
        if (m_pos == m_size)
            return premature();
        const char c = m_data[m_pos];
        if (c == '>' || c == '/')
            break;
        // An attribute must be separated from the name or the previous value by white space.
        // Example: in <a b="1"c="2"> the 'c' is found with m_pos == before.
        if (m_pos == before || !isNameStart(c))
            return unexpected(c);
        if (!readAttribute())
            return m_stop;
    }
    if (m_data[m_pos] == '/') {
        if (++m_pos == m_size)
            return premature();
        if (m_data[m_pos] != '>')
            return fail("'/' not closing the start tag");
        // The next readNext() returns the matching EndElement.
        m_closePending = true;
    }
    ++m_pos;
    m_part = Part::Root;
    // The name stays a view into the input; readEndTag() compares against it.
    m_open.append(name);
    m_name = QLatin1String(name.data(), name.size());
    return StartElement;
}

bool XmlSettingsReader::readAttribute() {
    // references stays false unless a '&' is met in the value. attribute() reads it to decide
    // whether the value must be decoded.
    Attribute attribute{scanName(), QByteArrayView(), false};
    skipSpace();
    if (m_pos == m_size)
        return premature(), false;
    if (m_data[m_pos] != '=')
        return unexpected(m_data[m_pos]), false;
    ++m_pos;
    skipSpace();
    if (m_pos == m_size)
        return premature(), false;
    const char quote = m_data[m_pos];
    if (quote != '"' && quote != '\'')
        return fail("attribute value without quotes"), false;
    // The value is kept as raw bytes between the quotes. References are only checked here and
    // decoded later, in attribute().
    const qsizetype start = ++m_pos;
    for (;;) {
        if (m_pos == m_size)
            return premature(), false;
        const char c = m_data[m_pos];
        if (c == quote)
            break;
        if (c == '<')
            return fail("'<' in an attribute value"), false;
        if (c == '&') {
            char32_t referenced = 0;
            if (!scanReference(referenced))
                return false;
            attribute.references = true;
        } else if (c == '\t' || c == '\n') {
            // Attribute value normalisation is left to the full reader.
            return stop(Unsupported), false;
        } else if (!scanChar()) {
            return false;
        }
    }
    attribute.value = QByteArrayView(m_data + start, m_pos - start);
    ++m_pos;
    // Duplicates are tested before capacity, so a repeated name is Malformed even in a tag with
    // eight attributes.
    for (const Attribute& other : m_attributes) {
        if (other.name == attribute.name)
            return fail("attribute given twice"), false;
    }
    // A ninth attribute would make m_attributes allocate, so a full reader takes such a tag
    // instead.
    if (m_attributes.size() == m_attributes.capacity())
        return stop(Unsupported), false;
    m_attributes.append(attribute);
    return true;
}

XmlSettingsReader::Token XmlSettingsReader::readEndTag() {
    m_pos += 2;
    const QByteArrayView name = scanName();
    if (m_pos == m_size)
        return premature();
    // The name must be followed by white space or '>'. Example: "</>" and "</a/>" go to
    // unexpected(), which fails for them, while "</a:b>" stops with Unsupported.
    if (name.isEmpty() || !isSpace(m_data[m_pos])) {
        if (name.isEmpty() || m_data[m_pos] != '>')
            return unexpected(m_data[m_pos]);
    }
    skipSpace();
    if (m_pos == m_size)
        return premature();
    if (m_data[m_pos] != '>')
        return fail("end tag not closed");
    // m_open is non-empty whenever m_part is Root, and the Root test comes first, so last() is
    // never called on an empty list.
    if (m_part != Part::Root || name != m_open.last())
        return fail("end tag not matching the open element");
    ++m_pos;
    closeElement();
    m_name = QLatin1String(name.data(), name.size());
    return EndElement;
}

// Closing the last open element moves to the epilog, where only white space and comments may
// follow.
void XmlSettingsReader::closeElement() {
    m_open.removeLast();
    if (m_open.isEmpty())
        m_part = Part::Epilog;
}

XmlSettingsReader::Token XmlSettingsReader::readCharacters() {
    const qsizetype start = m_pos;
    while (m_pos < m_size) {
        const char c = m_data[m_pos];
        if (c == '<' || c == '&')
            break;
        // "]]>" may not appear in text. Only the current run of text is checked, so the two ']'
        // must precede the '>' within it.
        if (c == '>' && m_pos - start >= 2 && m_data[m_pos - 1] == ']' && m_data[m_pos - 2] == ']')
            return fail("']]>' in text");
        if (!scanChar())
            return m_stop;
    }
    // The view covers the text up to the next '<' or '&' or the end of input. Text around a
    // reference therefore comes as separate Characters tokens.
    m_text = QByteArrayView(m_data + start, m_pos - start);
    return Characters;
}

XmlSettingsReader::Token XmlSettingsReader::readReference() {
    char32_t c = 0;
    if (!scanReference(c))
        return m_stop;
    // Some readers normalise a referenced carriage return, some keep it.
    if (c == '\r')
        return stop(Unsupported);
    // Each reference is its own Characters token, held in m_reference. The view is valid only
    // until the next readNext(), which may overwrite that buffer.
    m_text = QByteArrayView(m_reference, toUtf8(c, m_reference));
    return Characters;
}

bool XmlSettingsReader::scanReference(char32_t& c) {
    // The reference runs from the '&' at m_pos to the first ';' after it. With no ';' left in the
    // input, the document is cut short.
    const char* end = static_cast<const char*>(std::memchr(m_data + m_pos, ';', size_t(m_size - m_pos)));
    if (!end)
        return premature(), false;
    const QByteArrayView body(m_data + m_pos + 1, end - m_data - m_pos - 1);
    if (body.startsWith('#')) {
        // Only a lowercase "x" marks hex, so "&#X41;" fails on the digit 'X'.
        const bool hex = body.startsWith("#x");
        const QByteArrayView digits = body.sliced(hex ? 2 : 1);
        c = 0;
        for (const char digit : digits) {
            int value = -1;
            if (digit >= '0' && digit <= '9')
                value = digit - '0';
            else if (hex && digit >= 'a' && digit <= 'f')
                value = digit - 'a' + 10;
            else if (hex && digit >= 'A' && digit <= 'F')
                value = digit - 'A' + 10;
            // Testing c before each multiplication bounds it: at most 0x10FFFF * 16 + 15, well
            // within char32_t. Example: "&#x41;" gives 4, then 0x41.
            if (value < 0 || c > 0x10FFFF)
                return fail("invalid character reference"), false;
            c = c * (hex ? 16 : 10) + char32_t(value);
        }
        // "&#;" and "&#x;" have no digits; code points such as 0 or 0xD800 are not XML characters.
        if (digits.isEmpty() || !isXmlChar(c))
            return fail("invalid character reference"), false;
    } else {
        const Predefined* found = nullptr;
        for (const Predefined& entity : predefined) {
            if (body == entity.name)
                found = &entity;
        }
        // Without a document type, no other entity is declared.
        if (!found)
            return fail("undeclared entity"), false;
        c = char32_t(found->c);
    }
    // Steps past the ';'.
    m_pos = end - m_data + 1;
    return true;
}

bool XmlSettingsReader::scanChar() {
    const auto c = quint8(m_data[m_pos]);
    // Printable ASCII, DEL included, which XML allows.
    if (c >= 0x20 && c < 0x80) {
        ++m_pos;
        return true;
    }
    if (c == '\t' || c == '\n') {
        ++m_pos;
        return true;
    }
    // Line ends are normalised by the full reader.
    if (c == '\r')
        return stop(Unsupported), false;
    // Other control bytes give length 0 and fail; bytes from 0x80 up must form a complete XML
    // character in UTF-8.
    const qsizetype length = c >= 0x80 ? utf8Length(m_data + m_pos, m_size - m_pos) : 0;
    if (length == 0)
        return fail("not an XML character in UTF-8"), false;
    m_pos += length;
    return true;
}

XmlSettingsReader::Token XmlSettingsReader::unexpected(char c) {
    // Example: ':' in "<a:b>" stops with Unsupported, while '=' in "<a=b>" fails as Malformed.
    return mayContinueName(c) ? stop(Unsupported) : fail("unexpected character in a tag");
}

XmlSettingsReader::Token XmlSettingsReader::stop(Token token) {
    m_stop = token;
    return token;
}

QByteArrayView XmlSettingsReader::scanName() {
    const qsizetype start = m_pos;
    if (m_pos < m_size && isNameStart(m_data[m_pos])) {
        ++m_pos;
        while (m_pos < m_size && isNameChar(m_data[m_pos]))
            ++m_pos;
    }
    return QByteArrayView(m_data + start, m_pos - start);
}

void XmlSettingsReader::skipSpace() {
    while (m_pos < m_size && isSpace(m_data[m_pos]))
        ++m_pos;
}

// Empty text counts as white space.
bool XmlSettingsReader::isWhitespace() const {
    for (const char c : m_text) {
        if (!isSpace(c))
            return false;
    }
    return true;
}

const XmlSettingsReader::Attribute* XmlSettingsReader::find(QLatin1String name) const {
    for (const Attribute& attribute : m_attributes) {
        if (attribute.name == QByteArrayView(name.data(), name.size()))
            return &attribute;
    }
    return nullptr;
}

bool XmlSettingsReader::hasAttribute(QLatin1String name) const {
    return find(name) != nullptr;
}

bool XmlSettingsReader::attribute(QLatin1String name, QAnyStringView& value, QString& storage) const {
    const Attribute* attribute = find(name);
    if (!attribute)
        return false;
    if (!attribute->references) {
        // The view points into the input, so it lives as long as the input does.
        value = QUtf8StringView(attribute->value.data(), attribute->value.size());
        return true;
    }
    // Rare: decoded reference by reference.
    XmlSettingsReader decoder(attribute->value);
    storage.clear();
    while (decoder.m_pos < decoder.m_size) {
        const qsizetype start = decoder.m_pos;
        char32_t c = 0;
        if (decoder.m_data[start] == '&' && decoder.scanReference(c)) {
            storage.append(QString::fromUcs4(&c, 1));
        } else {
            // Text between references is copied unchanged up to the next '&' or the end of the
            // value.
            const auto* next = static_cast<const char*>(
                std::memchr(decoder.m_data + start + 1, '&', size_t(decoder.m_size - start - 1)));
            decoder.m_pos = next ? next - decoder.m_data : decoder.m_size;
            storage.append(QString::fromUtf8(decoder.m_data + start, decoder.m_pos - start));
        }
    }
    // The value now views storage, which the caller must keep unchanged for as long as it uses the
    // value.
    value = storage;
    return true;
}

QString XmlSettingsReader::errorString() const {
    return QStringLiteral("Settings file is not well-formed XML: %1 at byte %2")
        .arg(QLatin1String(m_error ? m_error : "no error"))
        .arg(m_errorPos);
}

} // namespace quorix::Application::settings
