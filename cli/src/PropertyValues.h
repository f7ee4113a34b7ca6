#ifndef CLI_PROPERTYVALUES_H
#define CLI_PROPERTYVALUES_H

#include <QList>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

class QJsonObject;

namespace quorix::Cli {

// A received value's fields as name/value pairs in a fixed order, nested names joined with "."
// ("plane1.x"). Enumerations read as their keys: the application's registered types through
// Enums::variantToString, any other Q_ENUM through its meta-enum.
class PropertyValues {
public:
    using Pair = std::pair<QString, QVariant>;

    PropertyValues(std::initializer_list<Pair> pairs = {});

    void add(const QString& name, const QVariant& value);
    const QList<Pair>& pairs() const { return m_pairs; }

    // "plane1=1498 plane2=0": lists joined with ",", texts with blanks, quotes or nothing in them quoted,
    // control characters escaped.
    QString toText() const;
    // Numbers and booleans as JSON numbers and booleans, lists as arrays, everything else as text.
    QJsonObject toJson() const;

private:
    static QVariant plain(const QVariant& value);
    static QString textOf(const QVariant& value);

    QList<Pair> m_pairs;
};

} // namespace quorix::Cli

#endif
