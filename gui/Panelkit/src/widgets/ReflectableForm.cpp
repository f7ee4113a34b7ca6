/*
 * Builds a form from an object's meta-object: one row per property declared below QObject, with
 * the editor chosen by writability, enum type and value type. Limits and choices come from calling
 * optional invokable companion methods of each property. A child object gets a nested form inside
 * a group box, and the parent rechecks its own validity whenever the child's changes. load()
 * copies values from the object into the editors and apply() writes them back. Text fields are
 * checked against UTF-8 byte limits as they are edited, and the cached validity is signalled only
 * when it changes.
 */
#include "widgets/ReflectableForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QSpinBox>
#include <QVBoxLayout>

#include <climits>

namespace quorix::Panelkit {

namespace {

// "rotationSpeedTolerance" -> "Rotation speed tolerance", "settingsPlane1" -> "Settings plane 1".
QString labelOf(const char* name) {
    const QString text = QString::fromLatin1(name);
    QString label;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool wordStart = i > 0 && (c.isUpper() || (c.isDigit() && !text.at(i - 1).isDigit()));
        if (wordStart)
            label += QLatin1Char(' ');
        label += i == 0 ? c.toUpper() : wordStart ? c.toLower() : c;
    }
    return label;
}

// Builds the middle of a companion method name, for example "speed" becomes "Speed" in
// "getSpeedMinValue()".
QByteArray capitalised(const char* name) {
    QByteArray text(name);
    if (!text.isEmpty())
        text[0] = char(QChar::toUpper(uchar(text[0])));
    return text;
}

bool isInteger(int typeId) {
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Clamps through double so out-of-range values saturate: 5e9 gives INT_MAX, and an invalid variant
// gives the fallback.
int toIntRange(const QVariant& value, int fallback) {
    if (!value.isValid())
        return fallback;
    return int(qBound<double>(INT_MIN, value.toDouble(), INT_MAX));
}

} // namespace

ReflectableForm::ReflectableForm(QObject* object, QWidget* parent)
    : QWidget(parent)
    , m_object(object) {
    auto* outer = new QVBoxLayout(this);
    auto* layout = new QFormLayout;
    outer->addLayout(layout);
    m_errorLabel = new QLabel(this);
    m_errorLabel->setObjectName(QStringLiteral("formError"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->hide();
    outer->addWidget(m_errorLabel);
    if (!object)
        return;
    const QMetaObject* meta = object->metaObject();
    // Starts after QObject's own properties, so objectName gets no row.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
        addProperty(layout, meta->property(i));
    // Fills every editor and sets the initial validity.
    load();
}

QVariant ReflectableForm::metadata(const QMetaProperty& property, const char* prefix,
                                   const char* suffix) const {
    // For property "speed" with "get" and "MinValue" this becomes "getSpeedMinValue()". Only
    // methods known to the meta-object, such as invokables and slots, are found.
    const QByteArray signature = prefix + capitalised(property.name()) + suffix + "()";
    const QMetaObject* meta = m_object->metaObject();
    const int index = meta->indexOfMethod(signature.constData());
    if (index < 0)
        return {};
    const QMetaMethod method = meta->method(index);
    // A void or unknown return type gives an invalid variant, which is treated the same as a
    // missing method.
    QVariant result(method.returnMetaType(), nullptr);
    if (!result.isValid() || !method.invoke(m_object, Qt::DirectConnection,
                                            QGenericReturnArgument(method.typeName(), result.data())))
        return {};
    return result;
}

ReflectableForm::Kind ReflectableForm::kindOf(const QMetaProperty& property) const {
    // Checked first, so a read-only enum or number is shown as a label rather than an editor.
    if (!property.isWritable())
        return Label;
    // Checked before the integer types, so an enum property gets a combo box of its keys.
    if (property.isEnumType())
        return Choice;
    const int type = property.metaType().id();
    if (type == QMetaType::Bool)
        return Check;
    if (type == QMetaType::Double || type == QMetaType::Float)
        return Real;
    if (type == QMetaType::QString)
        return Text;
    return isInteger(type) ? Integer : Label;
}

void ReflectableForm::addProperty(QFormLayout* layout, const QMetaProperty& property) {
    const QVariant available = metadata(property, "is", "Available");
    // A missing availability method counts as available; only an explicit false hides the row.
    if (available.isValid() && !available.toBool())
        return;
    // An id chosen by its index in a list of names is edited through the index alone.
    if (m_object->metaObject()->indexOfProperty(QByteArray(property.name()) + "Index") >= 0)
        return;
    // A null child object gets no row at all.
    if (property.metaType().flags() & QMetaType::PointerToQObject) {
        if (QObject* child = property.read(m_object).value<QObject*>())
            addChild(layout, property, child);
        return;
    }
    const Kind kind = kindOf(property);
    // By default a text field has no byte limits: 0 to INT_MAX.
    Field field{property, kind, makeEditor(property, kind), 0, INT_MAX};
    if (kind == Text) {
        field.minBytes = toIntRange(metadata(property, "get", "MinLengthInBytes"), 0);
        field.maxBytes = toIntRange(metadata(property, "get", "MaxLengthInBytes"), INT_MAX);
    }
    // The editor carries the property name, so it can be found by name in the widget tree.
    field.editor->setObjectName(QString::fromLatin1(property.name()));
    layout->addRow(labelOf(property.name()), field.editor);
    m_fields.append(field);
}

void ReflectableForm::addChild(QFormLayout* layout, const QMetaProperty& property, QObject* child) {
    // An object that leads back to one being shown would nest without end.
    for (QWidget* widget = this; widget; widget = widget->parentWidget()) {
        const auto* form = qobject_cast<ReflectableForm*>(widget);
        if (form && form->m_object == child)
            return;
    }
    auto* group = new QGroupBox(labelOf(property.name()), this);
    // editor() resolves the "child." part of a path through this object name.
    group->setObjectName(QString::fromLatin1(property.name()));
    auto* groupLayout = new QVBoxLayout(group);
    auto* form = new ReflectableForm(child, group);
    groupLayout->addWidget(form);
    layout->addRow(group);
    m_children.append(form);
    // A change in the child's validity makes this form recompute its own, so validity reaches the
    // top form.
    connect(form, &ReflectableForm::validityChanged, this, &ReflectableForm::checkValidity);
}

QWidget* ReflectableForm::makeEditor(const QMetaProperty& property, Kind kind) {
    switch (kind) {
    case Check: {
        auto* box = new QCheckBox(this);
        // Text fields and checkboxes recheck validity on each change; fieldError only ever finds
        // errors in text fields.
        connect(box, &QCheckBox::toggled, this, &ReflectableForm::checkValidity);
        return box;
    }
    case Integer: {
        auto* box = new QSpinBox(this);
        // Type names such as "uint", "ushort" and "uchar" start with 'u', while "quint16" needs
        // its own test. Either way the default minimum becomes 0 instead of INT_MIN.
        const bool isUnsigned = QByteArray(property.typeName()).startsWith('u') ||
                                QByteArray(property.typeName()).startsWith("quint");
        box->setRange(toIntRange(metadata(property, "get", "MinValue"), isUnsigned ? 0 : INT_MIN),
                      toIntRange(metadata(property, "get", "MaxValue"), INT_MAX));
        // A missing or non-positive step falls back to at least 1.
        box->setSingleStep(qMax(1, toIntRange(metadata(property, "get", "MinStepSize"), 1)));
        return box;
    }
    case Real: {
        auto* box = new QDoubleSpinBox(this);
        const QVariant decimals = metadata(property, "get", "Decimals");
        // Without companions the box shows 3 decimals, a range of ±1e9 and a step of 1.0; a given
        // number of decimals is held to 0..10.
        box->setDecimals(decimals.isValid() ? qBound(0, decimals.toInt(), 10) : 3);
        const QVariant min = metadata(property, "get", "MinValue");
        const QVariant max = metadata(property, "get", "MaxValue");
        box->setRange(min.isValid() ? min.toDouble() : -1e9, max.isValid() ? max.toDouble() : 1e9);
        const QVariant step = metadata(property, "get", "MinStepSize");
        box->setSingleStep(step.isValid() && step.toDouble() > 0 ? step.toDouble() : 1.0);
        return box;
    }
    case Text: {
        auto* edit = new QLineEdit(this);
        connect(edit, &QLineEdit::textChanged, this, &ReflectableForm::checkValidity);
        return edit;
    }
    case Choice: {
        auto* box = new QComboBox(this);
        const QVariant names = metadata(property, "get", "Names");
        if (names.isValid()) {
            const QStringList list = names.toStringList();
            // With a names list the item data is the list index, which suits the <name>Index
            // properties.
            for (int i = 0; i < list.size(); ++i)
                box->addItem(list.at(i), i);
        } else {
            const QMetaEnum keys = property.enumerator();
            for (int i = 0; i < keys.keyCount(); ++i) {
                // Enum keys that alias an already-listed value are skipped, so each value maps to
                // one item (the first key).
                if (box->findData(keys.value(i)) < 0)
                    box->addItem(QString::fromLatin1(keys.key(i)), keys.value(i));
            }
        }
        return box;
    }
    case Label:
        break;
    }
    return new QLabel(this);
}

void ReflectableForm::load() {
    if (!m_object)
        return;
    for (const Field& field : m_fields)
        loadField(field);
    // Children load before this form's check, so their cached validity is current when the check
    // reads it.
    for (ReflectableForm* child : m_children)
        child->load();
    checkValidity();
}

void ReflectableForm::loadField(const Field& field) {
    const QVariant value = field.property.read(m_object);
    switch (field.kind) {
    case Check:
        static_cast<QCheckBox*>(field.editor)->setChecked(value.toBool());
        break;
    case Integer:
        // Out-of-range values saturate to the spin box's int range, and a failed read shows 0.
        static_cast<QSpinBox*>(field.editor)->setValue(toIntRange(value, 0));
        break;
    case Real:
        static_cast<QDoubleSpinBox*>(field.editor)->setValue(value.toDouble());
        break;
    case Text:
        static_cast<QLineEdit*>(field.editor)->setText(value.toString());
        break;
    case Choice: {
        auto* box = static_cast<QComboBox*>(field.editor);
        // A value with no listed item gives index -1, so nothing is selected; apply() then skips
        // that field because currentData() is invalid.
        box->setCurrentIndex(box->findData(value.toInt()));
        break;
    }
    case Label: {
        const QString text = field.property.isEnumType()
                                 ? QString::fromLatin1(field.property.enumerator().valueToKey(value.toInt()))
                                 : value.toString();
        static_cast<QLabel*>(field.editor)->setText(text);
        break;
    }
    }
}

QString ReflectableForm::fieldError(const Field& field) const {
    if (field.kind != Text)
        return {};
    // Counts UTF-8 bytes, not characters: "Größe" is 5 characters but 7 bytes.
    const int bytes =
        int(qMin<qsizetype>(static_cast<QLineEdit*>(field.editor)->text().toUtf8().size(), INT_MAX));
    // The maximum is tested first, so a field outside both bounds reports only the maximum.
    if (bytes > field.maxBytes)
        return tr("%1 takes at most %2 bytes (%3 now).")
            .arg(labelOf(field.property.name()))
            .arg(field.maxBytes)
            .arg(bytes);
    if (bytes < field.minBytes)
        return tr("%1 needs at least %2 bytes.").arg(labelOf(field.property.name())).arg(field.minBytes);
    return {};
}

QStringList ReflectableForm::ownErrors() const {
    QStringList errors;
    for (const Field& field : m_fields) {
        const QString error = fieldError(field);
        if (!error.isEmpty())
            errors << error;
    }
    return errors;
}

QString ReflectableForm::errorString() const {
    QStringList errors = ownErrors();
    for (const ReflectableForm* child : m_children) {
        // Recurses, so nested failures appear after this form's own lines.
        if (!child->isValid())
            errors << child->errorString();
    }
    return errors.join(QLatin1Char('\n'));
}

bool ReflectableForm::isValid() const {
    return m_valid;
}

void ReflectableForm::checkValidity() {
    const QStringList errors = ownErrors();
    // The label shows only this form's own errors; a child shows its errors in its own label.
    m_errorLabel->setText(errors.join(QLatin1Char('\n')));
    m_errorLabel->setVisible(!errors.isEmpty());
    bool valid = errors.isEmpty();
    for (const ReflectableForm* child : m_children)
        valid = valid && child->isValid();
    // m_valid starts true, so a form that is valid from the start never emits.
    if (valid == m_valid)
        return;
    m_valid = valid;
    Q_EMIT validityChanged(valid);
}

bool ReflectableForm::apply() {
    // Refuses before any write while this form or any child is invalid.
    if (!m_object || !isValid())
        return false;
    for (const Field& field : m_fields) {
        QVariant value;
        switch (field.kind) {
        case Check:
            value = static_cast<QCheckBox*>(field.editor)->isChecked();
            break;
        case Integer:
            value = static_cast<QSpinBox*>(field.editor)->value();
            break;
        case Real:
            value = static_cast<QDoubleSpinBox*>(field.editor)->value();
            break;
        case Text:
            value = static_cast<QLineEdit*>(field.editor)->text();
            break;
        case Choice:
            value = static_cast<QComboBox*>(field.editor)->currentData();
            break;
        case Label:
            continue;
        }
        // Stops at the first failed write, and the writes before it stay. An invalid value, such
        // as a combo box with nothing selected, is left unwritten.
        if (value.isValid() && !field.property.write(m_object, value))
            return false;
    }
    // Children are applied after this form's own fields, in the order they were added.
    for (ReflectableForm* child : m_children) {
        if (!child->apply())
            return false;
    }
    return true;
}

QWidget* ReflectableForm::editor(const QString& path) const {
    // Splits at the first dot: "settingsPlane1.speed" selects the group named "settingsPlane1" and
    // looks up "speed" in it. Further dots recurse.
    const int dot = path.indexOf(QLatin1Char('.'));
    const QString head = dot < 0 ? path : path.left(dot);
    if (dot < 0) {
        for (const Field& field : m_fields) {
            if (QLatin1String(field.property.name()) == head)
                return field.editor;
        }
        return nullptr;
    }
    for (ReflectableForm* child : m_children) {
        if (child->parentWidget() && child->parentWidget()->objectName() == head)
            return child->editor(path.mid(dot + 1));
    }
    return nullptr;
}

} // namespace quorix::Panelkit
