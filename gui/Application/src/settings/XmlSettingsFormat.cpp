/*
 * Reads and writes settings maps as XML, one element per key part, with each value's text in the
 * innermost element and its type in a "type" attribute. Writing encodes each QVariant through the
 * type table and a switch on its kind, then nests elements by keeping open the leading key parts
 * shared with the previous key in the map's sorted order, building the whole file in memory before
 * a single device write. Reading runs the own XmlSettingsReader first and, when it reports a file
 * it does not support, restores the map and reads the same bytes again with QXmlStreamReader
 * through an adapter of the same shape. A process-wide state holds the comment written at the top,
 * the version of the last file read and the two type registries; Font and Color values, and user
 * types not known to Enums, need the matching registry set first.
 */
#include "settings/XmlSettingsFormat.h"
#include "settings/XmlSettingsReader.h"
#include "settings/XmlSettingsWriter.h"

#include "QX5200Protocol/messages/common/Enums.h"
#include "core/BuildInfo.h"

#include <QBuffer>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVarLengthArray>
#include <QXmlStreamReader>

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>
#include <limits>
#include <utility>

namespace quorix::Application::settings {

namespace {

// The branch encode and decode take for a row; Bool, the integer kinds and Double have no case of
// their own and go through each switch's default branch, as does Char when written.
enum class Kind {
    Invalid,
    Bool,
    Int,
    UInt,
    LongLong,
    ULongLong,
    Double,
    Char,
    List,
    String,
    StringList,
    ByteArray,
    Rect,
    Size,
    Point,
    Font,
    Color,
    UserType
};

struct TypeRow {
    int typeId;
    // UTF-16, so that writing a type name allocates nothing.
    QStringView name;
    Kind kind;
};

// The type names in the file and the Qt types behind them; core ids keep their old numbers.
const TypeRow typeTable[] = {
    {QMetaType::UnknownType, u"Invalid", Kind::Invalid},
    {QMetaType::Bool, u"Bool", Kind::Bool},
    {QMetaType::Int, u"Int", Kind::Int},
    {QMetaType::UInt, u"UInt", Kind::UInt},
    {QMetaType::LongLong, u"LongLong", Kind::LongLong},
    {QMetaType::ULongLong, u"ULongLong", Kind::ULongLong},
    {QMetaType::Double, u"Double", Kind::Double},
    {QMetaType::QChar, u"Char", Kind::Char},
    {QMetaType::QVariantList, u"List", Kind::List},
    {QMetaType::QString, u"String", Kind::String},
    {QMetaType::QStringList, u"StringList", Kind::StringList},
    {QMetaType::QByteArray, u"ByteArray", Kind::ByteArray},
    {QMetaType::QRect, u"Rect", Kind::Rect},
    {QMetaType::QSize, u"Size", Kind::Size},
    {QMetaType::QPoint, u"Point", Kind::Point},
    {QMetaType::QFont, u"Font", Kind::Font},
    {QMetaType::QColor, u"Color", Kind::Color},
    {QMetaType::User, u"UserType", Kind::UserType},
};

// Written as the type of a value whose type has no row; on reading it matches no row, so such a
// value comes back as an invalid QVariant.
const QStringView unknownTypeName(u"Unknown");
// Separates the items of List and StringList values in an element's text.
const QLatin1String listJoiner("/$\\");
// Written for a string that is empty or only white space, whose element would otherwise hold no
// text and be dropped by the blank check on reading.
const QLatin1String emptyString("$EMPTY$");
const QStringView documentElement(u"Settings");
// Added to each byte of a ByteArray value on writing and subtracted on reading, so every byte
// 0..255 becomes a UTF-16 unit from byteOffset to 255 + byteOffset, all of which isXmlChar
// accepts.
const int byteOffset = 33;
// Limits of a key path, so that a small file cannot make huge keys (a key per nesting level).
const qsizetype maxKeyParts = 64;
const qsizetype maxKeyLength = 1024;

// Linear lookup of the row for a metatype id; every id at or above QMetaType::User, such as a
// registered enum's, maps to the UserType row, and an id without a row gives nullptr.
const TypeRow* rowOfType(int typeId) {
    if (typeId >= QMetaType::User)
        typeId = QMetaType::User;
    for (const TypeRow& row : typeTable) {
        if (row.typeId == typeId)
            return &row;
    }
    return nullptr;
}

// Matches the "type" attribute exactly and case-sensitively against the rows' names; an absent or
// unknown name gives nullptr, which decode reports as unrecognized.
const TypeRow* rowOfName(QAnyStringView name) {
    for (const TypeRow& row : typeTable) {
        if (QAnyStringView::equal(name, row.name))
            return &row;
    }
    return nullptr;
}

// Shared by every read and write in the process: the comment put at the top of written files, the
// version of the last file read whose document element is Settings, and the registries for user
// enum types and for Font and Color values.
struct FormatState {
    QString writeComment;
    int readMajor = 0;
    int readMinor = 0;
    UserTypeRegistry registry;
    UserTypeRegistry guiRegistry;
};

// A function-local static, so the state is constructed on first use rather than in static
// initialization order.
FormatState& state() {
    static FormatState instance;
    return instance;
}

// The NameStartChar ranges of XML 1.0 as code points; isNameChar adds the further NameChar ranges.
bool isNameStart(char32_t c) {
    return (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c) {
    return isNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// The XML 1.0 Char production for single UTF-16 units; surrogates fall outside it, so callers must
// accept valid pairs themselves.
bool isXmlChar(char16_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
}

// Encoded text of a value and the attributes besides "type".
struct EncodedValue {
    // Points into typeTable or at unknownTypeName, both static, so the view outlives the encoded
    // value.
    QStringView typeName;
    QString text;
    QString enumerator;
    // Set when a user type could not be written by name; writeValue then adds invalid="invalid",
    // and decodeUserType gives an invalid QVariant for it.
    bool invalid = false;
};

// Each item is written by its toString(); on reading every item becomes a QString, so a list [1,
// "a"] is read back as ["1", "a"].
QString joined(const QVariantList& items) {
    QString text;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            text.append(listJoiner);
        text.append(items.at(i).toString());
    }
    return text;
}

// Decimal integers separated by '|', built in one piece.
QString joinedNumbers(std::initializer_list<qint64> numbers) {
    // Room for four numbers of up to 20 characters each, a qint64's widest with its sign, plus
    // three separators; Rect, the longest caller, passes four.
    std::array<char, 4 * 21> buffer{};
    char* end = buffer.data();
    for (const qint64 number : numbers) {
        if (end != buffer.data())
            *end++ = '|';
        // to_chars returns the end of what it wrote, which becomes the next write position.
        end = std::to_chars(end, buffer.data() + buffer.size(), number).ptr;
    }
    return QString::fromLatin1(buffer.data(), end - buffer.data());
}

// Looks the type up first among Enums by its metatype name, then in the user registry by id; the
// enumerator name and the text must both be non-empty, otherwise the value is marked invalid and
// written by toString().
void encodeUserType(const QVariant& value, EncodedValue& encoded) {
    const QString typeName = QString::fromLatin1(value.metaType().name());
    QString name;
    QString text;
    if (Enums::isTypeRegistered(typeName)) {
        name = typeName;
        text = Enums::variantToString(typeName, value);
    } else if (const UserTypeRegistry& registry = state().registry;
               registry.isTypeRegistered && registry.isTypeRegistered(value.userType())) {
        name = registry.typeName(value.userType());
        text = registry.variantToString(value.userType(), value);
    }
    if (!name.isEmpty() && !text.isEmpty()) {
        encoded.enumerator = name;
        encoded.text = text;
    } else {
        encoded.invalid = true;
        encoded.text = value.toString();
    }
}

bool isGuiTypeRegistered(int typeId) {
    const UserTypeRegistry& registry = state().guiRegistry;
    return registry.isTypeRegistered && registry.isTypeRegistered(typeId);
}

// Finds the row for the variant's type and fills the text and attributes by its kind; an Invalid
// variant gets the type attribute only and no text.
EncodedValue encode(const QVariant& value) {
    const TypeRow* row = rowOfType(value.userType());
    if (!row) {
        qWarning("%s",
                 qPrintable(QStringLiteral("Writing unrecognized QVariant::Type %1").arg(value.userType())));
        return {unknownTypeName, QString(), QString(), false};
    }
    EncodedValue encoded{row->name, QString(), QString(), false};
    switch (row->kind) {
    case Kind::Invalid:
        break;
    case Kind::String:
        // Leading and trailing white space is not written; an empty result gets emptyString so
        // that the element is not taken for blank on reading.
        encoded.text = value.toString().trimmed();
        if (encoded.text.isEmpty())
            encoded.text = emptyString;
        break;
    case Kind::List:
        encoded.text = joined(value.toList());
        break;
    case Kind::StringList:
        encoded.text = value.toStringList().join(listJoiner);
        break;
    case Kind::ByteArray: {
        const QByteArray bytes = value.toByteArray();
        encoded.text.reserve(bytes.size());
        for (const char byte : bytes)
            encoded.text.append(QChar(char16_t(quint8(byte) + byteOffset)));
        break;
    }
    case Kind::Rect: {
        const QRect rect = value.toRect();
        // Width and height come from the inclusive corners in 64 bits: QRect(10, 20, 30, 40) has
        // right 39, giving 39 - 10 + 1 = 30, and is written as "10|20|30|40".
        encoded.text = joinedNumbers({rect.left(), rect.top(), qint64(rect.right()) - rect.left() + 1,
                                      qint64(rect.bottom()) - rect.top() + 1});
        break;
    }
    case Kind::Size: {
        const QSize size = value.toSize();
        encoded.text = joinedNumbers({size.width(), size.height()});
        break;
    }
    case Kind::Point: {
        const QPoint point = value.toPoint();
        encoded.text = joinedNumbers({point.x(), point.y()});
        break;
    }
    // Without the GUI registry the element keeps only its type attribute, and reading then drops
    // it as blank.
    case Kind::Font:
    case Kind::Color:
        if (isGuiTypeRegistered(row->typeId))
            encoded.text = state().guiRegistry.variantToString(row->typeId, value);
        else
            qWarning("Writing %s settings value needs the GUI types registered",
                     qPrintable(row->name.toString()));
        break;
    case Kind::UserType:
        encodeUserType(value, encoded);
        break;
    default:
        encoded.text = value.toString();
        break;
    }
    return encoded;
}

// The attributes of an element being read and its text so far (entities split character data).
struct ElementRecord {
    // Stays nullptr when the type attribute is missing or names no row; decode then warns and
    // gives an invalid QVariant.
    const TypeRow* row = nullptr;
    // Set by an "overflow" attribute; a ByteArray element carrying it reads as an invalid
    // QVariant.
    bool overflow = false;
    bool invalid = false;
    QString enumerator;
    QString text;
    // A value's text ends where the first child element starts; what follows the children is the
    // writer's indentation.
    bool textEnded = false;
    // The length of the parent's key path.
    qsizetype parentKeyLength = 0;
    // Leading white space not yet copied into text, as UTF-8 in the file (own reader only).
    QByteArrayView blank;
};

// The numbers of a text of count integers separated by '|'; false when it is not such a text.
bool integers(QStringView text, std::array<int, 4>& numbers, qsizetype count) {
    // Each part but the last must end at a '|' and the last must run to the end: "3|4" with count
    // 2 gives 3 and 4, while "3|4|5" and "3" fail; toInt also fails on an empty or non-numeric
    // part.
    qsizetype start = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype bar = text.indexOf(u'|', start);
        if ((bar < 0) != (i == count - 1))
            return false;
        bool ok = false;
        numbers[i] = text.sliced(start, (bar < 0 ? text.size() : bar) - start).toInt(&ok);
        if (!ok)
            return false;
        start = bar + 1;
    }
    return true;
}

bool fitsInt(qint64 number) {
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// Reads left, top, width and height as encode writes them: "10|20|30|40" gives right 39 and bottom
// 59, while a malformed text or a corner beyond int range gives an empty QRect.
QVariant decodeRect(const QString& text) {
    std::array<int, 4> numbers{};
    if (!integers(text, numbers, 4))
        return QRect();
    // The rectangle keeps its corners; both must be representable.
    if (!fitsInt(qint64(numbers[0]) + numbers[2] - 1) || !fitsInt(qint64(numbers[1]) + numbers[3] - 1))
        return QRect();
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

// An element marked invalid or without an enumerator gives an invalid QVariant; otherwise Enums is
// asked by name first, then the user registry, whose registeredType must give an id above zero.
QVariant decodeUserType(const ElementRecord& record, const QString& text) {
    if (record.invalid || record.enumerator.isEmpty())
        return QVariant();
    if (Enums::isTypeRegistered(record.enumerator))
        return Enums::stringToVariant(record.enumerator, text);
    const UserTypeRegistry& registry = state().registry;
    if (registry.registeredType) {
        const int typeId = registry.registeredType(record.enumerator);
        if (typeId > 0)
            return registry.stringToVariant(typeId, text);
    }
    return QVariant();
}

// Lets QVariant convert the string to the row's type; used for Bool, the integer kinds and Double.
QVariant converted(const QString& text, int typeId) {
    QVariant value(text);
    value.convert(QMetaType(typeId));
    return value;
}

QVariant decode(const ElementRecord& record, const QString& text) {
    if (!record.row) {
        qWarning("%s", qPrintable(QStringLiteral("Reading unrecognized QVariant::Type %1").arg(-1)));
        return QVariant();
    }
    switch (record.row->kind) {
    case Kind::Invalid:
        return QVariant();
    case Kind::Char:
        // Only the first character is kept; readElements calls decode only with non-blank text.
        return QVariant(text.at(0));
    case Kind::String:
        if (text == emptyString)
            return QString();
        // A string reading true or false in any case comes back as bool, so a QString "TRUE" is
        // read back as the bool true.
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
        return text;
    case Kind::List: {
        QVariantList items;
        // Every item comes back as a QString, whatever type it had when written.
        for (const QString& item : text.split(listJoiner))
            items.append(item);
        return items;
    }
    case Kind::StringList:
        return text.split(listJoiner);
    case Kind::ByteArray: {
        if (record.overflow)
            return QVariant();
        QByteArray bytes;
        bytes.reserve(text.size());
        // Reverses the byteOffset shift of encode, one UTF-16 unit per byte.
        for (const QChar character : text)
            bytes.append(char(quint8(character.unicode() - byteOffset)));
        return bytes;
    }
    case Kind::Rect:
        return decodeRect(text);
    case Kind::Size: {
        std::array<int, 4> numbers{};
        return integers(text, numbers, 2) ? QSize(numbers[0], numbers[1]) : QSize();
    }
    case Kind::Point: {
        std::array<int, 4> numbers{};
        return integers(text, numbers, 2) ? QPoint(numbers[0], numbers[1]) : QPoint();
    }
    case Kind::Font:
    case Kind::Color:
        if (isGuiTypeRegistered(record.row->typeId))
            return state().guiRegistry.stringToVariant(record.row->typeId, text);
        qWarning("Reading %s settings value needs a GUI application",
                 qPrintable(record.row->name.toString()));
        return QVariant();
    case Kind::UserType:
        return decodeUserType(record, text);
    default:
        return converted(text, record.row->typeId);
    }
}

// Empty text counts as blank too, so elements holding only children or indentation add no key.
bool isBlank(const QString& text) {
    for (const QChar character : text) {
        if (!character.isSpace())
            return false;
    }
    return true;
}

// The first two of the version's parts separated by dots.
void readVersion(QAnyStringView version) {
    // Missing parts read as 0: "1.0" gives 1 and 0, "2" gives 2 and 0, and an absent attribute
    // gives 0 and 0; toInt also gives 0 for a part that is not a number.
    const QString text = version.toString();
    int* const numbers[] = {&state().readMajor, &state().readMinor};
    QStringView rest(text);
    for (int* number : numbers) {
        const qsizetype dot = rest.indexOf(u'.');
        *number = rest.first(dot < 0 ? rest.size() : dot).toInt();
        rest = dot < 0 ? QStringView() : rest.sliced(dot + 1);
    }
}

bool isElementName(QStringView name) {
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const bool first = i == 0;
        char32_t c = name.at(i).unicode();
        // A high surrogate followed by a low one is read as one code point and both units are
        // consumed.
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(name.at(i), name.at(i + 1));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            // As QString::toUcs4() reads a lone surrogate.
            c = QChar::ReplacementCharacter;
        }
        // Examples: "2nd" fails on its first character, "a b" on the space, and "a.b-c" passes.
        if (first ? !isNameStart(c) : !isNameChar(c))
            return false;
    }
    return true;
}

// The parts of a key, as views into it.
struct KeyParts {
    // A fixed array, so splitting a key needs no allocation.
    std::array<QStringView, maxKeyParts> views;
    qsizetype size = 0;
};

// Splits a key at its slashes; false when it is too long or has too many parts.
bool splitKey(QStringView key, KeyParts& parts) {
    // "a/b" gives the parts a and b; "" gives one empty part and "a//b" an empty middle part, both
    // later refused by isElementName. The count is checked before each part is added, so a key of
    // exactly maxKeyParts parts passes.
    parts.size = 0;
    if (key.size() > maxKeyLength)
        return false;
    qsizetype start = 0;
    for (;;) {
        if (parts.size == maxKeyParts)
            return false;
        const qsizetype slash = key.indexOf(u'/', start);
        parts.views[parts.size++] = key.sliced(start, (slash < 0 ? key.size() : slash) - start);
        if (slash < 0)
            return true;
        start = slash + 1;
    }
}

void writeValue(XmlSettingsWriter& writer, const QString& key, const QVariant& value) {
    // Fills the element that write() has just opened for the key's last part: its attributes, then
    // its text, after removing any characters XML cannot hold and warning with the key.
    EncodedValue encoded = encode(value);
    writer.writeAttribute(QLatin1String("type"), encoded.typeName);
    if (!encoded.enumerator.isEmpty())
        writer.writeAttribute(QLatin1String("enumerator"), encoded.enumerator);
    if (encoded.invalid)
        writer.writeAttribute(QLatin1String("invalid"), u"invalid");
    if (XmlSettingsFormat::removeNonXmlCharacters(encoded.text)) {
        qWarning(
            "%s",
            qPrintable(
                QStringLiteral("Writing settings key %1: removed characters not allowed in XML").arg(key)));
    }
    if (!encoded.text.isEmpty())
        writer.writeCharacters(encoded.text);
}

// Qt's stream reader in the shape of the own reader, for the files that need it.
class QtElementReader {
public:
    explicit QtElementReader(const QByteArray& bytes)
        : m_reader(bytes) {
        m_reader.setNamespaceProcessing(false);
    }

    // Skips the token kinds the settings do not use, such as comments, processing instructions and
    // the document start, and copies a start element's attributes so that attribute() still
    // answers after the reader has moved on to the text.
    XmlSettingsReader::Token readNext() {
        for (;;) {
            switch (m_reader.readNext()) {
            case QXmlStreamReader::StartElement:
                m_attributes = m_reader.attributes();
                return XmlSettingsReader::StartElement;
            case QXmlStreamReader::Characters:
                return XmlSettingsReader::Characters;
            case QXmlStreamReader::EndElement:
                return XmlSettingsReader::EndElement;
            case QXmlStreamReader::EndDocument:
                return XmlSettingsReader::EndDocument;
            case QXmlStreamReader::Invalid:
                return XmlSettingsReader::Malformed;
            default:
                break;
            }
        }
    }

    QStringView name() const { return m_reader.name(); }
    QStringView text() const { return m_reader.text(); }
    // The storage argument is unused here; value views m_attributes, which stays unchanged until
    // the next start element.
    bool attribute(QLatin1String name, QAnyStringView& value, QString&) const {
        if (!m_attributes.hasAttribute(name))
            return false;
        value = m_attributes.value(name);
        return true;
    }
    bool hasAttribute(QLatin1String name) const { return m_attributes.hasAttribute(name); }
    QString errorString() const { return m_reader.errorString(); }

private:
    QXmlStreamReader m_reader;
    QXmlStreamAttributes m_attributes;
};

template <typename Reader>
ElementRecord recordOf(const Reader& reader) {
    ElementRecord record;
    QAnyStringView value;
    QString storage;
    if (reader.attribute(QLatin1String("type"), value, storage))
        record.row = rowOfName(value);
    record.overflow = reader.hasAttribute(QLatin1String("overflow"));
    record.invalid = reader.hasAttribute(QLatin1String("invalid"));
    if (reader.attribute(QLatin1String("enumerator"), value, storage))
        record.enumerator = value.toString();
    return record;
}

// Keeps leading white space as a view until text follows, so that elements holding only children and
// indentation copy nothing.
void appendText(ElementRecord& record, const XmlSettingsReader& reader) {
    // The first white-space chunk is held only as a view; if nothing but white space follows, text
    // stays empty and the element is dropped as blank, otherwise the held chunk is copied in ahead
    // of the new text.
    if (record.text.isEmpty() && record.blank.isEmpty() && reader.isWhitespace()) {
        record.blank = reader.text();
        return;
    }
    if (!record.blank.isEmpty()) {
        record.text = QString::fromUtf8(record.blank);
        record.blank = QByteArrayView();
    }
    if (record.text.isEmpty())
        record.text = QString::fromUtf8(reader.text());
    else
        record.text.append(QString::fromUtf8(reader.text()));
}

void appendText(ElementRecord& record, const QtElementReader& reader) {
    // Qt's reader gives UTF-16 text directly, so no view is deferred.
    record.text.append(reader.text());
}

// Unsupported comes only from the own reader and makes read() start over with Qt's reader.
enum class Outcome { Read, Refused, Unsupported };

// Reads the values of a file: one key per element below the document element.
template <typename Reader>
Outcome readElements(Reader& reader, QMap<QString, QVariant>& map) {
    // One record per open element below the document element; the maxKeyParts check below keeps
    // the stack within its inline capacity.
    QVarLengthArray<ElementRecord, maxKeyParts> stack;
    QString key;
    int depth = 0;
    for (;;) {
        switch (reader.readNext()) {
        case XmlSettingsReader::StartElement:
            ++depth;
            // The document element adds no key part; its version is read only when it is named
            // Settings, so any other root leaves the last read version unchanged.
            if (depth == 1) {
                QAnyStringView version;
                QString storage;
                if (reader.name() == documentElement) {
                    reader.attribute(QLatin1String("version"), version, storage);
                    readVersion(version);
                }
                break;
            }
            if (stack.size() == maxKeyParts) {
                qWarning("Settings nested deeper than %d levels", int(maxKeyParts));
                return Outcome::Refused;
            }
            // A child ends its parent's value text, so the indentation after the child is ignored;
            // for keys "a" and "a/b", a's value is its text before b starts.
            if (!stack.isEmpty())
                stack.last().textEnded = true;
            stack.append(recordOf(reader));
            // Recorded before the name is appended, so the end tag can cut the key back, e.g. from
            // "a/b" to "a".
            stack.last().parentKeyLength = key.size();
            if (!key.isEmpty())
                key.append(QLatin1Char('/'));
            key.append(reader.name());
            if (key.size() > maxKeyLength) {
                qWarning("Settings key longer than %d characters", int(maxKeyLength));
                return Outcome::Refused;
            }
            break;
        case XmlSettingsReader::Characters:
            if (!stack.isEmpty() && !stack.last().textEnded)
                appendText(stack.last(), reader);
            break;
        case XmlSettingsReader::EndElement:
            // depth > 1 leaves the document element's end tag without a record to pop.
            if (depth > 1 && !stack.isEmpty()) {
                const ElementRecord& record = stack.last();
                // Blank values add no key, so an element that only holds children contributes just
                // its children's keys.
                if (!isBlank(record.text))
                    map.insert(QString(key), decode(record, record.text));
                key.truncate(record.parentKeyLength);
                stack.removeLast();
            }
            --depth;
            break;
        case XmlSettingsReader::EndDocument:
            return Outcome::Read;
        case XmlSettingsReader::Malformed:
            qWarning("%s", qPrintable(reader.errorString()));
            return Outcome::Refused;
        case XmlSettingsReader::Unsupported:
            return Outcome::Unsupported;
        }
    }
}

// All bytes of a device at once, for parsing from memory; a buffer's without copying them.
QByteArray contents(QIODevice& device) {
    // A buffer is taken whole only when nothing has been read from it yet and it is in binary
    // mode; it is then moved to its end, as readAll would leave it.
    auto* buffer = qobject_cast<QBuffer*>(&device);
    if (!buffer || !buffer->isReadable() || buffer->isTextModeEnabled() || buffer->pos() != 0 ||
        buffer->bytesAvailable() != buffer->size())
        return device.readAll();
    const QByteArray bytes = buffer->data();
    buffer->seek(bytes.size());
    return bytes;
}

} // namespace

bool XmlSettingsFormat::read(QIODevice& device, QMap<QString, QVariant>& map) {
    const QByteArray bytes = contents(device);
    // The copy lets the fallback start from the caller's own entries, without whatever the own
    // reader inserted before giving up.
    const QMap<QString, QVariant> before = map;
    XmlSettingsReader reader(bytes);
    const Outcome outcome = readElements(reader, map);
    if (outcome != Outcome::Unsupported)
        return outcome == Outcome::Read;
    // What the own reader leaves, Qt's reads from the start.
    map = before;
    QtElementReader fullReader(bytes);
    return readElements(fullReader, map) == Outcome::Read;
}

bool XmlSettingsFormat::write(QIODevice& device, const QMap<QString, QVariant>& map) {
    // The file is built in memory and written at once.
    QByteArray output;
    output.reserve(256 + 64 * map.size());
    XmlSettingsWriter writer(output);
    writer.writeStartDocument();
    if (!state().writeComment.isEmpty())
        writer.writeComment(state().writeComment);
    writer.writeStartElement(documentElement);
    writer.writeAttribute(QLatin1String("version"), u"1.0");
    // Views into the map's keys, which stay while it is written.
    KeyParts first;
    KeyParts second;
    KeyParts* previous = &first;
    KeyParts* parts = &second;
    // The map iterates keys in sorted order, so keys sharing leading parts are adjacent and their
    // common elements stay open between them.
    for (auto entry = map.cbegin(); entry != map.cend(); ++entry) {
        qsizetype common = 0;
        bool valid = splitKey(entry.key(), *parts);
        if (valid) {
            // The parts shared with the previous key are open elements already, and valid; the last part
            // always gets an element of its own.
            const qsizetype limit = qMin(previous->size, parts->size - 1);
            // Example: after "General/size", the key "General/window/pos" shares General; size is
            // closed, then window and pos are opened.
            while (common < limit && previous->views[common] == parts->views[common])
                ++common;
            valid = std::all_of(parts->views.cbegin() + common, parts->views.cbegin() + parts->size,
                                isElementName);
        }
        if (!valid) {
            qWarning("%s", qPrintable(QStringLiteral("Writing invalid settings key %1").arg(entry.key())));
            // No swap happens for a skipped key, so previous still describes the elements left
            // open by the last written key.
            continue;
        }
        for (qsizetype i = common; i < previous->size; ++i)
            writer.writeEndElement();
        for (qsizetype i = common; i < parts->size; ++i)
            writer.writeStartElement(parts->views[i]);
        writeValue(writer, entry.key(), entry.value());
        // Swapping pointers reuses both arrays, so the current parts become the previous ones
        // without copying.
        std::swap(previous, parts);
    }
    writer.writeEndDocument();
    // A writer error or a short write returns false; a short write may already have put part of
    // the file on the device.
    if (writer.hasError() || device.write(output) != output.size()) {
        qWarning("Error writing settings");
        return false;
    }
    return true;
}

void XmlSettingsFormat::setWriteComment(const QString& comment) {
    state().writeComment = comment;
}

void XmlSettingsFormat::setWriteCommentFromBuildInfo(const QString& application) {
    BuildInfo buildInfo;
    // A build info that cannot be parsed clears the comment, so later files are written without
    // one.
    if (!buildInfo.parse()) {
        state().writeComment.clear();
        return;
    }
    // The spaces at both ends keep the text apart from the comment's delimiters.
    state().writeComment = QStringLiteral(" %1: Version = %2 / Build number = %3 / Build date = %4 ")
                               .arg(application, buildInfo.version())
                               .arg(buildInfo.buildNumber())
                               .arg(buildInfo.buildDate());
}

void XmlSettingsFormat::lastReadVersion(int& major, int& minor) {
    // Gives the version of the last file read whose document element is Settings, or 0 and 0
    // before any such read or after resetLastReadVersion.
    major = state().readMajor;
    minor = state().readMinor;
}

void XmlSettingsFormat::resetLastReadVersion() {
    state().readMajor = 0;
    state().readMinor = 0;
}

void XmlSettingsFormat::setUserTypeRegistry(const UserTypeRegistry& registry) {
    // The function pointers are copied into the shared state and used by every later read and
    // write.
    state().registry = registry;
}

void XmlSettingsFormat::setGuiTypeRegistry(const UserTypeRegistry& registry) {
    state().guiRegistry = registry;
}

QVariant XmlSettingsFormat::decodeElement(QStringView type, const QString& enumerator, bool overflow,
                                          bool invalid, const QString& text) {
    // Builds the same record readElements builds from an element's attributes, so a value given as
    // strings decodes by the same rules.
    ElementRecord record;
    record.row = rowOfName(type);
    record.overflow = overflow;
    record.invalid = invalid;
    record.enumerator = enumerator;
    return decode(record, text);
}

bool XmlSettingsFormat::isXmlName(const QString& name) {
    return isElementName(name);
}

bool XmlSettingsFormat::removeNonXmlCharacters(QString& text) {
    QString kept;
    bool removed = false;
    // The kept copy starts only at the first removed unit: for "a\x01b", i = 1 sets kept to "a",
    // and i = 2 appends b to give "ab". Text without such units is never copied.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        // A high surrogate followed by a low one is kept as a pair; a lone surrogate fails
        // isXmlChar and is removed.
        const bool pair = QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
                          QChar::isLowSurrogate(text.at(i + 1).unicode());
        if (pair || isXmlChar(unit)) {
            if (removed)
                kept.append(text.at(i));
            if (pair) {
                ++i;
                if (removed)
                    kept.append(text.at(i));
            }
            continue;
        }
        if (!removed) {
            kept = text.left(i);
            removed = true;
        }
    }
    if (removed)
        text = kept;
    return removed;
}

} // namespace quorix::Application::settings
