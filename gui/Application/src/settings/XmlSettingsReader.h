#ifndef APPLICATION_SETTINGS_XMLSETTINGSREADER_H
#define APPLICATION_SETTINGS_XMLSETTINGSREADER_H

#include <QAnyStringView>
#include <QByteArrayView>
#include <QString>
#include <QVarLengthArray>

namespace quorix::Application::settings {

// Reads the XML that settings files are made of straight from UTF-8 bytes, without allocating: a
// declaration of version 1.0 in UTF-8, comments, elements with ASCII names and up to eight attributes,
// text with CDATA sections and the predefined and character references. Whatever lies beyond (a byte
// order mark, another encoding, DOCTYPE, processing instructions, carriage returns in text, attribute
// values to normalise, other names) stops it with Unsupported, and a full XML reader decides; Malformed
// is reported only for faults that Qt's XML stream reader refuses as well.
class XmlSettingsReader {
public:
    enum Token { StartElement, Characters, EndElement, EndDocument, Malformed, Unsupported };

    explicit XmlSettingsReader(QByteArrayView input);

    Token readNext();

    // The current element's name (StartElement, EndElement).
    QLatin1String name() const { return m_name; }
    // The current start tag's attribute: its UTF-8 bytes, or its text decoded into storage where it
    // holds references; false when the element has none of that name.
    bool attribute(QLatin1String name, QAnyStringView& value, QString& storage) const;
    bool hasAttribute(QLatin1String name) const;
    // The current character data as UTF-8 (Characters), and whether it is nothing but XML white space.
    QByteArrayView text() const { return m_text; }
    bool isWhitespace() const;
    // Why the input was judged Malformed, and where.
    QString errorString() const;

private:
    struct Attribute {
        QByteArrayView name;
        QByteArrayView value;
        bool references;
    };

    Token fail(const char* reason);
    Token premature();
    Token stop(Token token);
    // A byte where a tag goes on: unsupported where a full reader may read it as part of a name.
    Token unexpected(char c);
    const Attribute* find(QLatin1String name) const;
    bool readProlog();
    Token readMarkup();
    Token readComment();
    Token readCData();
    Token readStartTag();
    bool readAttribute();
    Token readEndTag();
    void closeElement();
    Token readCharacters();
    Token readReference();
    // Scans a name of ASCII name characters at m_pos; empty when there is none.
    QByteArrayView scanName();
    void skipSpace();
    // Steps over the character at m_pos as one of text; false (and stopped) when it cannot be one.
    bool scanChar();
    // Decodes the reference at m_pos ('&' included) and steps over it; false (and stopped) when it is
    // none.
    bool scanReference(char32_t& c);

    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    enum class Part { Prolog, Root, Epilog } m_part = Part::Prolog;
    QVarLengthArray<QByteArrayView, 80> m_open;
    QVarLengthArray<Attribute, 8> m_attributes;
    QLatin1String m_name;
    QByteArrayView m_text;
    char m_reference[4] = {};
    bool m_closePending = false;
    // Malformed or Unsupported once reading stopped; EndDocument while it goes on.
    Token m_stop = EndDocument;
    const char* m_error = nullptr;
    qsizetype m_errorPos = 0;
};

} // namespace quorix::Application::settings

#endif
