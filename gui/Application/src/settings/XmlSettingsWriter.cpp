/*
 * Builds the settings XML in the caller's buffer, one element per call pair: writeStartElement()
 * leaves the start tag open for writeAttribute(), and the next call closes it. writeEndElement()
 * writes "/>" for an element with no content. finishStartElement() reports whether text was
 * written last, and a line break and indentation are added only when it was not. Example: a with
 * child b holding "text" gives the declaration, "\n<a>\n    <b>text</b>\n</a>" and a final line
 * break.
 */
#include "settings/XmlSettingsWriter.h"

namespace quorix::Application::settings {

namespace {

const char indentUnit[] = "    ";

void appendUtf8(QByteArray& output, char32_t c) {
    if (c < 0x80) {
        output.append(char(c));
    } else if (c < 0x800) {
        output.append(char(0xC0 | (c >> 6)));
        output.append(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        output.append(char(0xE0 | (c >> 12)));
        output.append(char(0x80 | ((c >> 6) & 0x3F)));
        output.append(char(0x80 | (c & 0x3F)));
    } else {
        output.append(char(0xF0 | (c >> 18)));
        output.append(char(0x80 | ((c >> 12) & 0x3F)));
        output.append(char(0x80 | ((c >> 6) & 0x3F)));
        output.append(char(0x80 | (c & 0x3F)));
    }
}

} // namespace

XmlSettingsWriter::XmlSettingsWriter(QByteArray& output)
    : m_output(output) {}

void XmlSettingsWriter::writeStartDocument() {
    // The flags are reset, and the declaration is written without a line break; the first element
    // adds it.
    finishStartElement(false);
    m_output.append("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
}

void XmlSettingsWriter::writeComment(QStringView text) {
    // No line break after text, so character content stays exactly as written.
    if (!finishStartElement(false))
        indent(m_tags.size());
    m_output.append("<!--");
    writeUtf8(text);
    m_output.append("-->");
    m_inStartElement = m_lastWasStartElement = false;
}

void XmlSettingsWriter::writeStartElement(QStringView name) {
    if (!finishStartElement(false))
        indent(m_tags.size());
    // m_tags keeps views, so every name must stay alive until its element is ended.
    m_tags.append(name);
    m_output.append('<');
    writeUtf8(name);
    m_inStartElement = m_lastWasStartElement = true;
}

// Valid only directly after writeStartElement(), while the tag is open; the name is copied
// unescaped.
void XmlSettingsWriter::writeAttribute(QLatin1String name, QStringView value) {
    m_output.append(' ');
    m_output.append(name.data(), name.size());
    m_output.append("=\"");
    writeEscaped(value, true);
    m_output.append('"');
}

void XmlSettingsWriter::writeCharacters(QStringView text) {
    finishStartElement(true);
    writeEscaped(text, false);
}

void XmlSettingsWriter::writeEndElement() {
    // Ending with no element open writes nothing.
    if (m_tags.isEmpty())
        return;
    // No content since the start tag, so it is closed as an empty element.
    if (m_inStartElement) {
        m_output.append("/>");
        m_inStartElement = m_lastWasStartElement = false;
        m_tags.removeLast();
        return;
    }
    // The end tag goes on its own line, at the parent's depth, unless text was written just before
    // it.
    if (!finishStartElement(false) && !m_lastWasStartElement)
        indent(m_tags.size() - 1);
    m_lastWasStartElement = false;
    m_output.append("</");
    writeUtf8(m_tags.last());
    m_output.append('>');
    m_tags.removeLast();
}

void XmlSettingsWriter::writeEndDocument() {
    while (!m_tags.isEmpty())
        writeEndElement();
    m_output.append('\n');
}

bool XmlSettingsWriter::finishStartElement(bool contents) {
    // Returns whether the previous write was text and records whether this one is.
    const bool hadContents = m_wroteSomething;
    m_wroteSomething = contents;
    if (m_inStartElement) {
        m_output.append('>');
        m_inStartElement = false;
    }
    return hadContents;
}

void XmlSettingsWriter::indent(qsizetype level) {
    m_output.append('\n');
    for (qsizetype i = 0; i < level; ++i)
        m_output.append(indentUnit, sizeof indentUnit - 1);
}

void XmlSettingsWriter::writeEscaped(QStringView text, bool inAttribute) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        switch (unit) {
        case u'<':
            m_output.append("&lt;");
            continue;
        case u'>':
            m_output.append("&gt;");
            continue;
        case u'&':
            m_output.append("&amp;");
            continue;
        case u'"':
            m_output.append("&quot;");
            continue;
        case u'\t':
            // Tab, line feed and carriage return become references in attribute values, so reading
            // them back keeps them unchanged.
            inAttribute ? m_output.append("&#9;") : m_output.append('\t');
            continue;
        case u'\n':
            inAttribute ? m_output.append("&#10;") : m_output.append('\n');
            continue;
        case u'\r':
            inAttribute ? m_output.append("&#13;") : m_output.append('\r');
            continue;
        default:
            break;
        }
        // Characters XML cannot carry are dropped and flagged through hasError().
        if (unit < 0x20 || unit == 0xFFFE || unit == 0xFFFF) {
            m_error = true;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
                   QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            appendUtf8(m_output, QChar::surrogateToUcs4(unit, text.at(i + 1).unicode()));
            ++i;
        } else if (QChar::isSurrogate(unit)) {
            m_error = true;
        } else {
            appendUtf8(m_output, unit);
        }
    }
}

void XmlSettingsWriter::writeUtf8(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            appendUtf8(m_output, QChar::surrogateToUcs4(unit, text.at(i + 1).unicode()));
            ++i;
        } else {
            // Used for names and comments, which are not escaped; an unpaired surrogate becomes
            // U+FFFD without setting the error.
            appendUtf8(m_output, QChar::isSurrogate(unit) ? char32_t(QChar::ReplacementCharacter) : unit);
        }
    }
}

} // namespace quorix::Application::settings
