/*
 * Reads a settings file with QXmlStreamReader, building keys from the names of the elements below
 * the root, joined by '/'. Each element's text is gathered until its first child starts, and
 * non-blank text is decoded by XmlSettingsFormat::decodeElement into the map. Nesting past 64
 * elements or a key longer than 1024 characters raises a reader error, which stops the loop and
 * leaves readable false. sameSettings compares two such maps, treating two NaN doubles as equal.
 */
#ifndef APPLICATION_TESTS_REFERENCESETTINGSREADER_H
#define APPLICATION_TESTS_REFERENCESETTINGSREADER_H

#include "settings/XmlSettingsFormat.h"

#include <QMap>
#include <QStringList>
#include <QVariant>
#include <QXmlStreamReader>

#include <cmath>

// Reads a settings file with Qt's XML stream reader, as the settings store once did: the reference the
// store's own reader is held to. Values are decoded by the store.
struct ReferenceSettings {
    bool readable = false;
    QMap<QString, QVariant> map;
    QString version;
};

inline ReferenceSettings readReferenceSettings(const QByteArray& bytes) {
    using quorix::Application::settings::XmlSettingsFormat;
    struct Element {
        QString type;
        QString enumerator;
        bool overflow = false;
        bool invalid = false;
        QString text;
        // Set once a child starts, so <a>1<b>2</b>3</a> gives a = "1" and a/b = "2", and the 3 is
        // dropped.
        bool textEnded = false;
        // Length of the key before this element's name was added; EndElement cuts the key back to
        // it.
        qsizetype parentKeyLength = 0;
    };
    ReferenceSettings result;
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    QList<Element> stack;
    QString key;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QXmlStreamAttributes attributes = reader.attributes();
            // The root element is not pushed and its name never enters a key; version is read only
            // when it is named Settings, but any root name is accepted.
            if (depth == 1) {
                if (reader.name() == QLatin1String("Settings"))
                    result.version = attributes.value(QLatin1String("version")).toString();
                break;
            }
            if (stack.size() == 64) {
                // A raised error makes atEnd true, so the loop ends and readable comes out false.
                reader.raiseError(QStringLiteral("too deep"));
                break;
            }
            if (!stack.isEmpty())
                stack.last().textEnded = true;
            stack.append({attributes.value(QLatin1String("type")).toString(),
                          attributes.value(QLatin1String("enumerator")).toString(),
                          attributes.hasAttribute(QLatin1String("overflow")),
                          attributes.hasAttribute(QLatin1String("invalid")), QString(), false, key.size()});
            if (!key.isEmpty())
                key.append(QLatin1Char('/'));
            key.append(reader.name());
            // The element is already pushed, so the error ends reading with the stack still
            // holding it.
            if (key.size() > 1024)
                reader.raiseError(QStringLiteral("key too long"));
            break;
        }
        case QXmlStreamReader::Characters:
            if (!stack.isEmpty() && !stack.last().textEnded)
                stack.last().text.append(reader.text());
            break;
        case QXmlStreamReader::EndElement:
            // The root's end element has no stack entry, so only deeper ones pop.
            if (depth > 1 && !stack.isEmpty()) {
                const Element& element = stack.last();
                // Whitespace-only text adds no entry, so an element that holds only children gets
                // no key of its own.
                if (!element.text.trimmed().isEmpty())
                    result.map.insert(key, XmlSettingsFormat::decodeElement(element.type, element.enumerator,
                                                                            element.overflow, element.invalid,
                                                                            element.text));
                key.truncate(element.parentKeyLength);
                stack.removeLast();
            }
            --depth;
            break;
        default:
            break;
        }
    }
    result.readable = !reader.hasError();
    return result;
}

// Equal maps, where a value that is not a number equals another one of its type.
inline bool sameSettings(const QMap<QString, QVariant>& a, const QMap<QString, QVariant>& b) {
    // With equal sizes both sorted maps can be walked in step, pairing entries by position.
    if (a.size() != b.size())
        return false;
    for (auto x = a.cbegin(), y = b.cbegin(); x != a.cend(); ++x, ++y) {
        if (x.key() != y.key() || x.value().metaType() != y.value().metaType())
            return false;
        // NaN never equals NaN under QVariant comparison, so two NaN doubles are let through here;
        // this holds for doubles only.
        const bool bothNan = x.value().metaType() == QMetaType::fromType<double>() &&
                             std::isnan(x.value().toDouble()) && std::isnan(y.value().toDouble());
        if (!bothNan && x.value() != y.value())
            return false;
    }
    return true;
}

#endif
