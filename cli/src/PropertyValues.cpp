/*
 * Collects name/value pairs in insertion order, turning enumeration values into their key names on
 * the way in through plain. toText renders the pairs as a space-separated name=value line through
 * textOf, and toJson renders them as a JSON object.
 */
#include "PropertyValues.h"

#include "QX5200Protocol/messages/common/Enums.h"
#include "logtap/EscapedText.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaEnum>

namespace quorix::Cli {

using Application::Enums;

PropertyValues::PropertyValues(std::initializer_list<Pair> pairs) {
    m_pairs.reserve(qsizetype(pairs.size()));
    for (const Pair& pair : pairs)
        add(pair.first, pair.second);
}

void PropertyValues::add(const QString& name, const QVariant& value) {
    m_pairs.append({name, plain(value)});
}

QVariant PropertyValues::plain(const QVariant& value) {
    const QMetaType type = value.metaType();
    const QString typeName = QString::fromLatin1(type.name());
    // Types registered with Enums take precedence over Qt's meta-enum lookup.
    if (Enums::isTypeRegistered(typeName))
        return Enums::variantToString(typeName, value);
    if (type.flags().testFlag(QMetaType::IsEnumeration)) {
        if (const QMetaObject* scope = type.metaObject()) {
            // The meta-enum is looked up by the last part of the type name, Mode for Scope::Mode.
            // An unknown name falls back to the plain integer.
            const QByteArray name = QByteArray(type.name()).split(':').constLast();
            const int index = scope->indexOfEnumerator(name.constData());
            if (index >= 0)
                return QString::fromLatin1(scope->enumerator(index).valueToKey(value.toInt()));
        }
        return value.toInt();
    }
    return value;
}

QString PropertyValues::textOf(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    if (value.metaType().id() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 10);
    if (value.metaType().id() != QMetaType::QString)
        return value.toString();
    const QString text = format::escapeControlCharacters(value.toString());
    // Empty texts and texts with a blank or a quote are quoted, with inner quotes
    // backslash-escaped: an empty text prints as "" and a b prints as "a b".
    if (!text.isEmpty() && !text.contains(QLatin1Char(' ')) && !text.contains(QLatin1Char('"')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QLatin1String("\\\"")) +
           QLatin1Char('"');
}

QString PropertyValues::toText() const {
    QString text;
    for (const Pair& pair : m_pairs) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += pair.first + QLatin1Char('=') + textOf(pair.second);
    }
    return text;
}

QJsonObject PropertyValues::toJson() const {
    QJsonObject object;
    for (const Pair& pair : m_pairs)
        object.insert(pair.first, QJsonValue::fromVariant(pair.second));
    return object;
}

} // namespace quorix::Cli
