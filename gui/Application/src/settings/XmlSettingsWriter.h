#ifndef APPLICATION_SETTINGS_XMLSETTINGSWRITER_H
#define APPLICATION_SETTINGS_XMLSETTINGSWRITER_H

#include <QByteArray>
#include <QStringView>
#include <QVarLengthArray>

namespace quorix::Application::settings {

// Writes the settings file into one UTF-8 buffer, byte for byte as QXmlStreamWriter with auto-formatting
// does, without its per-call encoding and device writes. Element names are written as given (the caller
// checks them); text and attribute values are escaped, and a character XML cannot carry makes hasError()
// true.
class XmlSettingsWriter {
public:
    explicit XmlSettingsWriter(QByteArray& output);

    void writeStartDocument();
    void writeComment(QStringView text);
    void writeStartElement(QStringView name);
    void writeAttribute(QLatin1String name, QStringView value);
    void writeCharacters(QStringView text);
    void writeEndElement();
    void writeEndDocument();

    bool hasError() const { return m_error; }

private:
    // Closes an open start tag; true when the element already had content.
    bool finishStartElement(bool contents);
    void indent(qsizetype level);
    void writeEscaped(QStringView text, bool inAttribute);
    void writeUtf8(QStringView text);

    QByteArray& m_output;
    QVarLengthArray<QStringView, 16> m_tags;
    bool m_inStartElement = false;
    bool m_lastWasStartElement = false;
    bool m_wroteSomething = false;
    bool m_error = false;
};

} // namespace quorix::Application::settings

#endif
