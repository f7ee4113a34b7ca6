#ifndef PANELKIT_WIDGETS_REFLECTABLEFORM_H
#define PANELKIT_WIDGETS_REFLECTABLEFORM_H

#include "panelkit/panelkit_export.h"

#include <QMetaProperty>
#include <QPointer>
#include <QVector>
#include <QWidget>

class QFormLayout;
class QLabel;

namespace quorix::Panelkit {

// Editors for the Qt properties of an object, with their limits found by the naming convention of the
// reflectable wrappers: get<Name>MinValue/MaxValue/MinStepSize/Decimals, get<Name>Min/MaxLengthInBytes,
// get<Name>Names for index enumerations, is<Name>Available. Enumerations choose from their keys, child
// objects get a group of their own, read-only properties a label; a property <name> that has a
// <name>Index beside it is edited through the index. Nothing is written until apply().
class PANELKIT_EXPORT ReflectableForm : public QWidget {
    Q_OBJECT

public:
    explicit ReflectableForm(QObject* object, QWidget* parent = nullptr);

    QObject* object() const { return m_object; }
    // The editor of a property; child objects' properties as "child.property".
    QWidget* editor(const QString& path) const;

    // Shows the object's current values again.
    void load();
    // Writes every editor into its object; false, and nothing written, while an entry is not valid.
    bool apply();
    bool isValid() const;
    QString errorString() const;

Q_SIGNALS:
    void validityChanged(bool valid);

private:
    enum Kind { Label, Check, Integer, Real, Text, Choice };

    struct Field {
        QMetaProperty property;
        Kind kind;
        QWidget* editor;
        int minBytes;
        int maxBytes;
    };

    void addProperty(QFormLayout* layout, const QMetaProperty& property);
    void addChild(QFormLayout* layout, const QMetaProperty& property, QObject* child);
    QWidget* makeEditor(const QMetaProperty& property, Kind kind);
    Kind kindOf(const QMetaProperty& property) const;
    // The invokable get<Name><suffix>() or is<Name><suffix>(); invalid when absent.
    QVariant metadata(const QMetaProperty& property, const char* prefix, const char* suffix) const;
    void loadField(const Field& field);
    QString fieldError(const Field& field) const;
    QStringList ownErrors() const;
    void checkValidity();

    QPointer<QObject> m_object;
    QVector<Field> m_fields;
    QVector<ReflectableForm*> m_children;
    QLabel* m_errorLabel;
    bool m_valid = true;
};

} // namespace quorix::Panelkit

#endif
