/*
 * Tests the XML settings format that QuorixSettings writes and reads. It covers a round trip of
 * each QVariant type through the value codec, decoding of malformed value texts, key names and
 * nesting limits, and the exact layout of the document. Helper functions write a map to bytes in
 * memory and read bytes back, and elementK and rewrittenByQt inspect or re-emit the produced XML
 * with Qt's stream classes. Two tests tie the format to Qt. The written bytes must equal their
 * re-emission by an auto-formatting QXmlStreamWriter, and the reader must agree with
 * readReferenceSettings on acceptance, values and version. initTestCase registers the enum
 * metatypes and a user type registry, which the UserType rows rely on.
 */
#include "QX5200Protocol/messages/common/Enums.h"
#include "ReferenceSettingsReader.h"
#include "settings/QuorixSettings.h"
#include "settings/XmlSettingsFormat.h"

#include <QBuffer>
#include <QDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <QtTest>

using quorix::Application::Enums;
using quorix::Application::settings::QuorixSettings;
using quorix::Application::settings::UserTypeRegistry;
using quorix::Application::settings::XmlSettingsFormat;

using SettingsMap = QMap<QString, QVariant>;

// Stands in for an enum type whose owner registers it with the settings (as the rights manager does).
class RegisteredLevel : public QObject {
    Q_OBJECT
public:
    // The registry below writes these values under their key names, so HIGH becomes the text
    // "HIGH".
    enum Level : int { LOW = 0, HIGH = 1 };
    Q_ENUM(Level)
};

namespace {

// initTestCase registers the type under this name, and the writer puts it into the enumerator
// attribute.
const char registeredLevelName[] = "tst::RegisteredLevel::Level";

int registeredLevelType() {
    // The id is looked up on every call, so it reflects the registration made in initTestCase.
    return QMetaType::fromType<RegisteredLevel::Level>().id();
}

// The five callbacks, in order, do these jobs. They check whether a type id is handled, give the
// name for a type id, and give the type id for a name (-1 if unknown). They turn a value into its
// enum key, and turn a key back into a value, which is an invalid QVariant for an unknown key.
const UserTypeRegistry levelRegistry{
    [](int typeId) { return typeId == registeredLevelType(); },
    [](int typeId) {
        return typeId == registeredLevelType() ? QString::fromLatin1(registeredLevelName) : QString();
    },
    [](const QString& name) {
        return name == QLatin1String(registeredLevelName) ? registeredLevelType() : -1;
    },
    [](int, const QVariant& value) {
        return QString::fromLatin1(QMetaEnum::fromType<RegisteredLevel::Level>().valueToKey(value.toInt()));
    },
    [](int, const QString& text) {
        bool ok = false;
        const int value = QMetaEnum::fromType<RegisteredLevel::Level>().keyToValue(text.toLatin1(), &ok);
        return ok ? QVariant::fromValue(RegisteredLevel::Level(value)) : QVariant();
    }};

// Writes into an in-memory buffer. An empty result means writeXmlSettings failed, and the tests
// assert against that.
QByteArray written(const SettingsMap& map) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QuorixSettings::writeXmlSettings(buffer, map))
        return QByteArray();
    return bytes;
}

// The bytes are taken by value because QBuffer needs a non-const array to point at.
bool readInto(QByteArray bytes, SettingsMap& map) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return QuorixSettings::readXmlSettings(buffer, map);
}

// Attributes and text of the element "k" below the document element.
struct Element {
    QXmlStreamAttributes attributes;
    QString text;
};

// readNextStartElement descends from Settings into its children, so this returns the first element
// named k in document order. If there is none, it returns an Element with no attributes and empty
// text.
Element elementK(const QByteArray& bytes) {
    QXmlStreamReader reader(bytes);
    while (reader.readNextStartElement()) {
        if (reader.name() == QLatin1String("k")) {
            Element element{reader.attributes(), QString()};
            // readElementText moves the reader up to the matching end tag, so the attributes must
            // be copied before this call.
            element.text = reader.readElementText();
            return element;
        }
    }
    return {};
}

// The document as Qt's stream writer with auto-formatting writes it: every element, attribute, comment
// and value text of the given file, re-emitted.
QByteArray rewrittenByQt(const QByteArray& bytes) {
    QByteArray output;
    QBuffer buffer(&output);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter writer(&buffer);
    writer.setAutoFormatting(true);
    QXmlStreamReader reader(bytes);
    // Blank text is a value where it is an element's whole content or does not start a new line.
    QString blank;
    // Only StartElement and Characters skip the reset at the bottom of the loop. So afterStart
    // stays true for the text tokens that directly follow a start tag, and is false after anything
    // else.
    bool afterStart = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            writer.writeStartDocument();
            break;
        case QXmlStreamReader::Comment:
            writer.writeComment(reader.text().toString());
            break;
        case QXmlStreamReader::StartElement:
            writer.writeStartElement(reader.name().toString());
            writer.writeAttributes(reader.attributes());
            afterStart = true;
            blank.clear();
            continue;
        case QXmlStreamReader::Characters:
            // Text that is not blank is always kept. Blank text right after a start tag is kept
            // when it does not begin with a newline: "<c> </c>" keeps its space, while the
            // indentation in "<a>\n    <b>" is dropped.
            if (!reader.isWhitespace() || (afterStart && !reader.text().startsWith(u'\n')))
                writer.writeCharacters(reader.text().toString());
            else if (afterStart)
                blank = reader.text().toString();
            continue;
        case QXmlStreamReader::EndElement:
            if (afterStart && !blank.isEmpty())
                writer.writeCharacters(blank);
            writer.writeEndElement();
            break;
        case QXmlStreamReader::EndDocument:
            writer.writeEndDocument();
            break;
        default:
            break;
        }
        afterStart = false;
    }
    // Any read or write error gives an empty result, which makes the comparison in
    // writtenAsQtWrites fail.
    return reader.hasError() || writer.hasError() ? QByteArray() : output;
}

} // namespace

class tst_SettingsFormat : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void codec_data();
    void codec();
    void decodingOfMalformedTexts_data();
    void decodingOfMalformedTexts();
    void unknownTypes();
    void shape();
    void nestedSettingsElementKeepsItsPlace();
    void valueWithChildrenKeepsItsText();
    void invalidKeysAndCharactersLeaveAReadableFile();
    void xmlNames_data();
    void xmlNames();
    void malformedDocumentFails();
    void keyLimits_data();
    void keyLimits();
    void writtenAsQtWrites_data();
    void writtenAsQtWrites();
    void readAsQtReads_data();
    void readAsQtReads();
    void readsTheRestOfADevice();
};

void tst_SettingsFormat::initTestCase() {
    // This must run before every test, because the UserType rows and the level entry in
    // writtenAsQtWrites need the enum names and the registry.
    QVERIFY(Enums::registerMetaTypes());
    qRegisterMetaType<RegisteredLevel::Level>(registeredLevelName);
    QuorixSettings::setUserTypeRegistry(levelRegistry);
}

// Each row holds the value written under key k, the expected type attribute, the element text and
// the enumerator attribute. It also holds the value read back, which may differ from the written
// one in type or content.
void tst_SettingsFormat::codec_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("enumerator");
    QTest::addColumn<QVariant>("readBack");

    QTest::newRow("Bool") << QVariant(true) << "Bool"
                          << "true"
                          << "" << QVariant(true);
    QTest::newRow("Int") << QVariant(-5) << "Int"
                         << "-5"
                         << "" << QVariant(-5);
    QTest::newRow("UInt") << QVariant(4000000000u) << "UInt"
                          << "4000000000"
                          << "" << QVariant(4000000000u);
    QTest::newRow("LongLong") << QVariant(qlonglong(-9000000000)) << "LongLong"
                              << "-9000000000"
                              << "" << QVariant(qlonglong(-9000000000));
    QTest::newRow("ULongLong") << QVariant(qulonglong(18446744073709551615ull)) << "ULongLong"
                               << "18446744073709551615"
                               << "" << QVariant(qulonglong(18446744073709551615ull));
    QTest::newRow("Double") << QVariant(0.1) << "Double"
                            << "0.1"
                            << "" << QVariant(0.1);
    QTest::newRow("Char") << QVariant(QChar(u'x')) << "Char"
                          << "x"
                          << "" << QVariant(QChar(u'x'));
    // Strings are trimmed on writing, so " abc " comes back as "abc".
    QTest::newRow("String trimmed") << QVariant(QStringLiteral(" abc ")) << "String"
                                    << "abc"
                                    << "" << QVariant(QStringLiteral("abc"));
    // An empty string is written as the marker $EMPTY$ and read back as an empty QString.
    QTest::newRow("String empty") << QVariant(QString()) << "String"
                                  << "$EMPTY$"
                                  << "" << QVariant(QString());
    // A string that reads as "TRUE" comes back as a Bool, so not every string keeps its type
    // through a round trip.
    QTest::newRow("String TRUE") << QVariant(QStringLiteral("TRUE")) << "String"
                                 << "TRUE"
                                 << "" << QVariant(true);
    QTest::newRow("String with entities") << QVariant(QStringLiteral("a<b&c>\"d'")) << "String"
                                          << "a<b&c>\"d'"
                                          << "" << QVariant(QStringLiteral("a<b&c>\"d'"));
    // List items are joined with the separator "/$\" and read back as strings, so the integer 2
    // returns as "2".
    QTest::newRow("List") << QVariant(QVariantList{QStringLiteral("a"), 2}) << "List"
                          << "a/$\\2"
                          << "" << QVariant(QVariantList{QStringLiteral("a"), QStringLiteral("2")});
    QTest::newRow("StringList") << QVariant(QStringList{"a", "b c"}) << "StringList"
                                << "a/$\\b c"
                                << "" << QVariant(QStringList{"a", "b c"});
    // These texts pin the byte array encoding for a single zero byte, and for a high byte followed
    // by plain characters.
    QTest::newRow("ByteArray 0") << QVariant(QByteArray(1, '\0')) << "ByteArray"
                                 << "!"
                                 << "" << QVariant(QByteArray(1, '\0'));
    QTest::newRow("ByteArray 255") << QVariant(QByteArray("\xff A", 3)) << "ByteArray"
                                   << QString(QChar(288)) + QStringLiteral("Ab") << ""
                                   << QVariant(QByteArray("\xff A", 3));
    // Rect, Size and Point are written as their integer fields joined by "|". For Rect the order
    // is x, y, width, height.
    QTest::newRow("Rect") << QVariant(QRect(1, -2, 30, 40)) << "Rect"
                          << "1|-2|30|40"
                          << "" << QVariant(QRect(1, -2, 30, 40));
    QTest::newRow("Size") << QVariant(QSize(3, 4)) << "Size"
                          << "3|4"
                          << "" << QVariant(QSize(3, 4));
    QTest::newRow("Point") << QVariant(QPoint(-1, 7)) << "Point"
                           << "-1|7"
                           << "" << QVariant(QPoint(-1, 7));
    // An enum is written as its key with type UserType and its qualified enum name in the
    // enumerator attribute. For the registered type, the registry supplies both the key and the
    // name.
    QTest::newRow("Enums type") << QVariant::fromValue(Enums::DIRECTION_BACKWARD) << "UserType"
                                << "DIRECTION_BACKWARD"
                                << "quorix::Application::Enums::Direction"
                                << QVariant::fromValue(Enums::DIRECTION_BACKWARD);
    QTest::newRow("registered type") << QVariant::fromValue(RegisteredLevel::HIGH) << "UserType"
                                     << "HIGH" << registeredLevelName
                                     << QVariant::fromValue(RegisteredLevel::HIGH);
}

void tst_SettingsFormat::codec() {
    QFETCH(QVariant, value);
    QFETCH(QVariant, readBack);
    // A one-entry map makes the element named k the only value element, so elementK finds it.
    const QByteArray bytes = written({{QStringLiteral("k"), value}});
    QVERIFY(!bytes.isEmpty());
    const Element element = elementK(bytes);
    QTEST(element.attributes.value(QLatin1String("type")).toString(), "type");
    QTEST(element.text, "text");
    QTEST(element.attributes.value(QLatin1String("enumerator")).toString(), "enumerator");
    // No valid value may produce an element marked invalid.
    QVERIFY(!element.attributes.hasAttribute(QLatin1String("invalid")));

    SettingsMap map;
    QVERIFY(readInto(bytes, map));
    QCOMPARE(map.keys(), QStringList{QStringLiteral("k")});
    // The metatype is checked separately, so a value that reads back with another type is reported
    // as a type mismatch.
    QCOMPARE(map.value(QStringLiteral("k")).metaType(), readBack.metaType());
    QCOMPARE(map.value(QStringLiteral("k")), readBack);
}

// Hand-written elements that the writer never produces, each paired with the value the reader must
// make of them. Wrong part counts or values beyond int give a default QRect, QSize or QPoint, and
// a longer Char text keeps its first character. Entities and comments join split text. Invalid,
// unknown-enumerator and overflow markers give an invalid QVariant.
void tst_SettingsFormat::decodingOfMalformedTexts_data() {
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("Rect of three parts") << QByteArray("<k type=\"Rect\">1|2|3</k>") << QVariant(QRect());
    // An x of 2147483647 with width 2 puts the right edge beyond the int range, so the Rect
    // decodes as empty.
    QTest::newRow("Rect beyond int") << QByteArray("<k type=\"Rect\">2147483647|0|2|2</k>")
                                     << QVariant(QRect());
    QTest::newRow("Size of one part") << QByteArray("<k type=\"Size\">5</k>") << QVariant(QSize());
    QTest::newRow("Point not numbers") << QByteArray("<k type=\"Point\">a|b</k>") << QVariant(QPoint());
    QTest::newRow("Char of a longer text") << QByteArray("<k type=\"Char\">xyz</k>") << QVariant(QChar(u'x'));
    QTest::newRow("text split by entities")
        << QByteArray("<k type=\"String\">a&amp;b&#x41;<!-- c -->d</k>") << QVariant(QStringLiteral("a&bAd"));
    QTest::newRow("UserType marked invalid")
        << QByteArray("<k type=\"UserType\" invalid=\"invalid\">HIGH</k>") << QVariant();
    QTest::newRow("UserType of an unknown enumerator")
        << QByteArray("<k type=\"UserType\" enumerator=\"x::Y\">HIGH</k>") << QVariant();
    QTest::newRow("ByteArray overflow")
        << QByteArray("<k type=\"ByteArray\" overflow=\"overflow\">!!</k>") << QVariant();
}

void tst_SettingsFormat::decodingOfMalformedTexts() {
    QFETCH(QByteArray, element);
    QFETCH(QVariant, value);
    SettingsMap map;
    // Each fragment is wrapped in the same Settings document element, so only the value decoding
    // differs between rows.
    QVERIFY(readInto("<Settings version=\"1.0\">" + element + "</Settings>", map));
    QCOMPARE(map.value(QStringLiteral("k")).metaType(), value.metaType());
    QCOMPARE(map.value(QStringLiteral("k")), value);
}

void tst_SettingsFormat::unknownTypes() {
    // QDate has no encoding here. It is written as type Unknown with a warning naming type id 14,
    // and a missing value is written as type Invalid. Neither is read back, which leaves only z.
    QTest::ignoreMessage(QtWarningMsg, "Writing unrecognized QVariant::Type 14");
    const QByteArray bytes = written({{QStringLiteral("date"), QDate(2020, 1, 2)},
                                      {QStringLiteral("missing"), QVariant()},
                                      {QStringLiteral("z"), 1}});
    QVERIFY(bytes.contains("<date type=\"Unknown\"/>"));
    QVERIFY(bytes.contains("<missing type=\"Invalid\"/>"));
    SettingsMap map;
    QVERIFY(readInto(bytes, map));
    QCOMPARE(map.keys(), QStringList{QStringLiteral("z")});

    // One warning is for the Date type attribute and one for b, which has none. Both keys still
    // end up in the map, and a holds an invalid QVariant.
    QTest::ignoreMessage(QtWarningMsg, "Reading unrecognized QVariant::Type -1");
    QTest::ignoreMessage(QtWarningMsg, "Reading unrecognized QVariant::Type -1");
    map.clear();
    QVERIFY(readInto("<Settings><a type=\"Date\">2020</a><b>text</b></Settings>", map));
    QCOMPARE(map.keys(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QVERIFY(!map.value(QStringLiteral("a")).isValid());
}

void tst_SettingsFormat::shape() {
    // The build-info comment is set for this write only and cleared right after. The setting
    // outlives the call and would otherwise appear in later documents.
    XmlSettingsFormat::setWriteCommentFromBuildInfo(QStringLiteral("ORVA"));
    const QByteArray bytes = written(
        {{QStringLiteral("B"), QStringLiteral("b")}, {QStringLiteral("A/y"), 2}, {QStringLiteral("A/x"), 1}});
    XmlSettingsFormat::setWriteComment(QString());
    // The "/" in A/x and A/y splits them into child elements x and y of an element A. A holds no
    // value, so it gets no type attribute. Each level is indented by four more spaces.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!-- ORVA: Version = " QUORIX_TEST_BUILD_VERSION " / Build number = " QUORIX_TEST_BUILD_NUMBER
        " / Build date = " QUORIX_TEST_BUILD_DATE " -->\n"
        "<Settings version=\"1.0\">\n"
        "    <A>\n"
        "        <x type=\"Int\">1</x>\n"
        "        <y type=\"Int\">2</y>\n"
        "    </A>\n"
        "    <B type=\"String\">b</B>\n"
        "</Settings>\n";
    QCOMPARE(bytes, expected);
}

// Keys named Settings must not be mistaken for the document element on reading, whether they sit
// at the top, under a group or under another Settings.
void tst_SettingsFormat::nestedSettingsElementKeepsItsPlace() {
    const SettingsMap map{{QStringLiteral("Page1/Settings/x"), 1},
                          {QStringLiteral("Settings"), 2},
                          {QStringLiteral("Settings/Settings"), 3}};
    SettingsMap back;
    QVERIFY(readInto(written(map), back));
    QCOMPARE(back, map);
}

void tst_SettingsFormat::valueWithChildrenKeepsItsText() {
    // The indentation written after the children is no part of the value, so writing is stable.
    const SettingsMap map{{QStringLiteral("View/bytes"), QByteArray("ab ")},
                          {QStringLiteral("View/bytes/big"), 7},
                          {QStringLiteral("View/bytes/big/deeper"), QStringLiteral("x")}};
    SettingsMap back;
    // The second write is compared byte for byte with the first. The trailing blank of "ab " must
    // survive the round trip, while the indentation before the closing tag of bytes must not end
    // up in the value.
    const QByteArray first = written(map);
    QVERIFY(readInto(first, back));
    QCOMPARE(back, map);
    QCOMPARE(written(back), first);
}

// Keys that are not XML names, or that have empty parts, are dropped with a warning. Characters
// that XML forbids are removed from values with a warning. The remaining entries must still form a
// file that reads back.
void tst_SettingsFormat::invalidKeysAndCharactersLeaveAReadableFile() {
    const SettingsMap map{{QStringLiteral("Page3/2"), 1},
                          {QStringLiteral("a b"), 2},
                          {QStringLiteral("ns:key"), 3},
                          {QStringLiteral("Group//key"), 4},
                          {QStringLiteral("ok/value"), 5},
                          {QStringLiteral("text"), QStringLiteral("a\x01"
                                                                  "b\uFFFEc") +
                                                       QChar(0xD800) + "d\U0001F600"},
                          {QStringLiteral("list"), QStringList{"x\x02", "y"}}};
    QTest::ignoreMessage(QtWarningMsg, "Writing invalid settings key Page3/2");
    QTest::ignoreMessage(QtWarningMsg, "Writing invalid settings key a b");
    QTest::ignoreMessage(QtWarningMsg, "Writing invalid settings key ns:key");
    QTest::ignoreMessage(QtWarningMsg, "Writing invalid settings key Group//key");
    QTest::ignoreMessage(QtWarningMsg, "Writing settings key text: removed characters not allowed in XML");
    QTest::ignoreMessage(QtWarningMsg, "Writing settings key list: removed characters not allowed in XML");
    const QByteArray bytes = written(map);
    QVERIFY(!bytes.isEmpty());
    SettingsMap back;
    QVERIFY(readInto(bytes, back));
    const SettingsMap expected{{QStringLiteral("ok/value"), 5},
                               {QStringLiteral("text"), QStringLiteral("abcd\U0001F600")},
                               {QStringLiteral("list"), QStringList{"x", "y"}}};
    QCOMPARE(back, expected);
}

void tst_SettingsFormat::xmlNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("letters") << "Page1" << true;
    QTest::newRow("underscore, dot, hyphen") << "_a.b-c" << true;
    QTest::newRow("non-ASCII letters") << QStringLiteral("Größe") << true;
    QTest::newRow("letter beyond the BMP first") << QStringLiteral("\U00010000a") << true;
    // Characters beyond the BMP are judged as whole code points: U+10000 passes even as the first
    // character, while U+F0000 fails even in last place.
    QTest::newRow("symbol beyond the BMP last") << QStringLiteral("a\U000F0000") << false;
    QTest::newRow("digit first") << "2" << false;
    QTest::newRow("hyphen first") << "-a" << false;
    QTest::newRow("blank") << "a b" << false;
    QTest::newRow("colon") << "a:b" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_SettingsFormat::xmlNames() {
    QFETCH(QString, name);
    QTEST(XmlSettingsFormat::isXmlName(name), "valid");
}

void tst_SettingsFormat::malformedDocumentFails() {
    SettingsMap map;
    // Any warning text is accepted, because only the failure of the read matters here.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(".+")));
    // The document ends inside b, so the whole read fails even though a was complete.
    QVERIFY(!readInto("<Settings version=\"1.0\"><a type=\"Int\">1</a><b type=\"Int\">2", map));
}

// The limits are 64 levels and 1,024 characters. The 1,025-character row splits its key into 511
// and 513 characters, so the key exceeds 1,024 only once the two parts are joined with "/" (511 +
// 1 + 513).
void tst_SettingsFormat::keyLimits_data() {
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<bool>("readable");
    QTest::newRow("64 levels") << QStringList(64, QStringLiteral("a")) << true;
    QTest::newRow("65 levels") << QStringList(65, QStringLiteral("a")) << false;
    QTest::newRow("10,000 levels") << QStringList(10000, QStringLiteral("a")) << false;
    QTest::newRow("key of 1,024 characters") << QStringList{QString(1024, u'k')} << true;
    QTest::newRow("key of 1,025 characters") << QStringList{QString(511, u'k'), QString(513, u'k')} << false;
}

// Every level holds a value, so the keys' total length grows with the square of the depth.
void tst_SettingsFormat::keyLimits() {
    QFETCH(QStringList, parts);
    QFETCH(bool, readable);
    // Builds nested elements that each hold the text x. For parts a, a this gives <a
    // type="String">x<a type="String">x</a></a> inside Settings.
    QByteArray document = "<Settings version=\"1.0\">";
    for (const QString& part : parts)
        document += "<" + part.toLatin1() + " type=\"String\">x";
    for (auto part = parts.crbegin(); part != parts.crend(); ++part)
        document += "</" + part->toLatin1() + ">";
    document += "</Settings>";
    const QString key = parts.join(QLatin1Char('/'));
    SettingsMap map;
    if (!readable) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Settings (nested|key)")));
        // An unreadable document fails the whole read, with a warning that begins with "Settings
        // nested" or "Settings key".
        QVERIFY(!readInto(document, map));
        // What cannot be read back is never written.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Writing invalid settings key ") + key));
        // z keeps the written document non-empty. The last part's name must appear nowhere in it,
        // so the over-limit key is not written at all, not even in part.
        QVERIFY(!written({{key, 1}, {QStringLiteral("z"), 2}}).contains(parts.last().toLatin1()));
        return;
    }
    QVERIFY(readInto(document, map));
    // Every level carries a value, so n levels read as n keys.
    QCOMPARE(map.size(), parts.size());
    QCOMPARE(map.value(key), QVariant(QStringLiteral("x")));
    SettingsMap back;
    QVERIFY(readInto(written(map), back));
    QCOMPARE(back, map);
}

// Rows come from every seed file the reader accepts, the default settings file, hand-made values
// with characters XML must escape or cannot hold directly, and an empty map. Some rows also write
// a comment so that its escaping is covered.
void tst_SettingsFormat::writtenAsQtWrites_data() {
    QTest::addColumn<SettingsMap>("map");
    QTest::addColumn<QString>("comment");
    const QDir seeds(QStringLiteral(QUORIX_TEST_SETTINGS_SEEDS));
    const QStringList files = seeds.entryList(QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString& file : files) {
        QFile input(seeds.filePath(file));
        QVERIFY(input.open(QIODevice::ReadOnly));
        SettingsMap map;
        // Seeds of files the reader refuses have nothing to write.
        if (!readInto(input.readAll(), map))
            continue;
        QTest::newRow(qPrintable(file)) << map << QStringLiteral(" seed ");
    }
    QFile defaults(QStringLiteral(QUORIX_TEST_DEFAULT_SETTINGS));
    QVERIFY(defaults.open(QIODevice::ReadOnly));
    SettingsMap defaultMap;
    QVERIFY(readInto(defaults.readAll(), defaultMap));
    QTest::newRow("default settings") << defaultMap << QString();
    QTest::newRow("escaped and wide characters")
        << SettingsMap{{QStringLiteral("a"), QStringLiteral("<&>\"' tab\tline\n\u00e4\u20ac\U0001F600")},
                       {QStringLiteral("a/b"), QChar(u' ')},
                       {QStringLiteral("a/b/c"), QByteArray("\x00\x7f\xff<&", 5)},
                       {QStringLiteral("a/d"), QVariant()},
                       {QStringLiteral("\u00e4k/\u4e2d"), QStringList{QStringLiteral("x\"y"), QString()}},
                       {QStringLiteral("level"), QVariant::fromValue(RegisteredLevel::HIGH)},
                       {QStringLiteral("z"), QString()}}
        << QStringLiteral(" <comment> & \u00e4 ");
    QTest::newRow("empty") << SettingsMap() << QString();
}

void tst_SettingsFormat::writtenAsQtWrites() {
    QFETCH(SettingsMap, map);
    QFETCH(QString, comment);
    // The comment is reset before any check, so a failing check, which returns early, cannot leave
    // it set for later rows.
    XmlSettingsFormat::setWriteComment(comment);
    const QByteArray bytes = written(map);
    XmlSettingsFormat::setWriteComment(QString());
    QVERIFY(!bytes.isEmpty());
    // Qt's re-emission must give back the same bytes. So escaping, indentation, the empty-element
    // form and the declaration all have to match an auto-formatting QXmlStreamWriter.
    QCOMPARE(bytes, rewrittenByQt(bytes));
}

// Seed files and the default settings sit alongside hand-made documents. These cover comments,
// processing instructions, CDATA and references, DOCTYPE, encodings and byte order marks, and
// declaration forms. They also cover white space in tags, bad UTF-8, forbidden characters, broken
// structure and the depth limit.
void tst_SettingsFormat::readAsQtReads_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QDir seeds(QStringLiteral(QUORIX_TEST_SETTINGS_SEEDS));
    for (const QString& file : seeds.entryList(QDir::Files, QDir::Name)) {
        QFile input(seeds.filePath(file));
        QVERIFY(input.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(file)) << input.readAll();
    }
    QFile defaults(QStringLiteral(QUORIX_TEST_DEFAULT_SETTINGS));
    QVERIFY(defaults.open(QIODevice::ReadOnly));
    QTest::newRow("default settings") << defaults.readAll();

    const QByteArray declaration = R"(<?xml version="1.0" encoding="UTF-8"?>)";
    const auto wrapped = [&declaration](const QByteArray& values) {
        return declaration + "\n<Settings version=\"1.2\">\n" + values + "\n</Settings>\n";
    };
    const QString text = QStringLiteral("<Settings><a type=\"String\">\u00e4\u20ac</a></Settings>");
    // The raw UTF-16 code units of text in host byte order, used both with and without a byte
    // order mark.
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QTest::newRow("comments everywhere")
        << declaration +
               "<!-- a --><Settings><!--b--><a type=\"Int\"><!-- c -->4<!---->2</a><!-- e --></Settings>"
               "<!-- f -->\n";
    QTest::newRow("double hyphen in a comment") << wrapped("<!-- a -- b -->");
    QTest::newRow("processing instructions") << wrapped("<?pi data?><a type=\"String\">x<?pi?>y</a>");
    QTest::newRow("CDATA") << wrapped("<a type=\"String\"><![CDATA[<b>&amp;]]>x</a><b><![CDATA[]]></b>");
    QTest::newRow("CDATA end in text") << wrapped("<a type=\"String\">x]]>y</a>");
    QTest::newRow("references") << wrapped(
        "<a type=\"String\">&#65;&#x42;&#x1F600;&#0067;&lt;&gt;&amp;&quot;&apos;</a>"
        "<b type=\"String\">&#13;x&#10;</b><c type=\"String\">&#32;&#xA0;</c>");
    QTest::newRow("reference to no character") << wrapped("<a type=\"String\">&#0;</a>");
    QTest::newRow("reference to a surrogate") << wrapped("<a type=\"String\">&#xD800;</a>");
    QTest::newRow("reference beyond Unicode") << wrapped("<a type=\"String\">&#x110000;</a>");
    QTest::newRow("reference with capital X") << wrapped("<a type=\"String\">&#X41;</a>");
    QTest::newRow("undeclared entity") << wrapped("<a type=\"String\">&nbsp;</a>");
    QTest::newRow("bare ampersand") << wrapped("<a type=\"String\">a & b</a>");
    QTest::newRow("DOCTYPE") << QByteArray("<!DOCTYPE Settings><Settings><a type=\"Int\">1</a></Settings>");
    QTest::newRow("DOCTYPE with an entity") << QByteArray(
        "<!DOCTYPE Settings [<!ENTITY e \"ent\">]><Settings><a type=\"String\">&e;</a></Settings>");
    QTest::newRow("UTF-8 byte order mark")
        << QByteArray("\xEF\xBB\xBF" + wrapped("<a type=\"String\">\xC3\xA4</a>"));
    QTest::newRow("UTF-16 with byte order mark") << QByteArray("\xFF\xFE" + utf16);
    QTest::newRow("UTF-16 without byte order mark") << utf16;
    QTest::newRow("Latin-1 declared") << QByteArray(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><Settings><a type=\"String\">\xE4</a></Settings>");
    QTest::newRow("unknown encoding declared") << QByteArray(
        "<?xml version=\"1.0\" encoding=\"nonsense\"?><Settings><a type=\"Int\">1</a></Settings>");
    QTest::newRow("declaration after white space") << QByteArray(" " + wrapped("<a type=\"Int\">1</a>"));
    QTest::newRow("declaration of version 1.1")
        << QByteArray("<?xml version=\"1.1\"?><Settings><a type=\"Int\">1</a></Settings>");
    QTest::newRow("declaration with standalone and spaces") << QByteArray(
        "<?xml  version = '1.0'  standalone='yes' ?><Settings><a type=\"Int\">1</a></Settings>");
    QTest::newRow("single quotes") << QByteArray(
        "<Settings version='1.3'><a type='UserType' enumerator='x\"y'>v</a></Settings>");
    QTest::newRow("white space in tags") << QByteArray(
        "<Settings  version = \"2.5\" ><a\ttype\n=\r\n\"Int\"\n>7</a\n><b type=\"Int\" /></Settings\t>");
    QTest::newRow("line ends in text") << wrapped("<a type=\"String\">x\r\ny\rz</a>");
    QTest::newRow("tab and newline in an attribute") << wrapped(
        "<a type=\"UserType\" enumerator=\"a\tb\nc\">v</a><b type=\"UserType\" enumerator=\"a&#9;b\">w</b>");
    QTest::newRow("references in attributes")
        << wrapped("<a type=\"&#83;tring\">x</a><b type=\"UserType\" enumerator=\"&lt;&#x41;&amp;z\">v</b>");
    QTest::newRow("names beyond ASCII")
        << wrapped("<\xC3\xA4 type=\"Int\">1</\xC3\xA4><a:b type=\"Int\">2</a:b>");
    QTest::newRow("namespace attributes") << wrapped(
        "<a xmlns=\"urn:x\" type=\"Int\">1</a><b xmlns:p=\"urn:y\" p:type=\"Int\" type=\"Int\">2</b>");
    QTest::newRow("odd attribute names") << wrapped("<a $x=\"1\" y\x01=\"2\" type=\"Int\">1</a>");
    QTest::newRow("many attributes") << wrapped(
        "<a a1=\"\" a2=\"\" a3=\"\" a4=\"\" a5=\"\" a6=\"\" a7=\"\" a8=\"\" a9=\"\" type=\"Int\">1</a>");
    QTest::newRow("values around children")
        << wrapped("<a type=\"String\"> x <b type=\"Int\">1</b> y </a><c type=\"String\"> \n\t</c>");
    QTest::newRow("self-closing elements") << wrapped("<a/><b type=\"Int\"/><c><d type=\"Int\">3</d></c>");
    QTest::newRow("invalid UTF-8") << wrapped("<a type=\"Int\">1</a><b type=\"String\">\xC3\x28</b>");
    QTest::newRow("overlong UTF-8") << wrapped("<a type=\"Int\">1</a><b type=\"String\">\xC0\x80</b>");
    QTest::newRow("surrogate in UTF-8")
        << wrapped("<a type=\"Int\">1</a><b type=\"String\">\xED\xA0\x80</b>");
    QTest::newRow("noncharacter") << wrapped("<a type=\"Int\">1</a><b type=\"String\">\xEF\xBF\xBF</b>");
    QTest::newRow("UTF-8 cut short after the document") << wrapped("<a type=\"Int\">1</a>") + "\xC3";
    const QByteArray zero(1, '\0');
    QTest::newRow("zero byte after a closing bracket") << wrapped("<a type=\"String\">x ]" + zero + "y</a>");
    QTest::newRow("zero byte in text")
        << wrapped("<a type=\"Int\">1</a><b type=\"String\">x " + zero + "y</b><c type=\"Int\">3</c>");
    QTest::newRow("control character") << wrapped("<a type=\"Int\">1</a><b type=\"String\">\x01</b>");
    QTest::newRow("end tag not matching") << wrapped("<a type=\"Int\">1</a><b type=\"Int\">2</c>");
    QTest::newRow("document cut short")
        << QByteArray("<Settings><a type=\"Int\">1</a><b type=\"Int\">2</b><c>");
    QTest::newRow("second document element")
        << QByteArray("<Settings><a type=\"Int\">1</a></Settings><Settings/>");
    QTest::newRow("text after the document") << QByteArray("<Settings><a type=\"Int\">1</a></Settings>x");
    QTest::newRow("text before the document") << QByteArray("x<Settings><a type=\"Int\">1</a></Settings>");
    QTest::newRow("attribute given twice") << wrapped("<a type=\"Int\" type=\"Int\">1</a>");
    QTest::newRow("attribute without quotes") << wrapped("<a type=Int>1</a>");
    QTest::newRow("'<' in an attribute") << wrapped("<a type=\"In<t\">1</a>");
    QTest::newRow("attributes without space") << wrapped("<a type=\"Int\"x=\"1\">1</a>");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("white space only") << QByteArray(" \n");
    // One level more than the 64 that keyLimits accepts.
    QTest::newRow("65 levels") << QByteArray("<Settings>" + QByteArray("<a type=\"Int\">1").repeated(65) +
                                             QByteArray("</a>").repeated(65) + "</Settings>");
}

// The store's reader accepts and refuses as Qt's stream reader does, and reads the same values.
void tst_SettingsFormat::readAsQtReads() {
    QFETCH(QByteArray, bytes);
    SettingsMap map;
    // Reset first, because a Settings element without a version attribute must report 0 and 0,
    // just as an empty reference version splits to 0 and 0.
    XmlSettingsFormat::resetLastReadVersion();
    const bool readable = readInto(bytes, map);
    const ReferenceSettings reference = readReferenceSettings(bytes);
    QCOMPARE(readable, reference.readable);
    // The message reports both map sizes, since sameSettings only says whether the maps agree.
    QVERIFY2(sameSettings(map, reference.map),
             qPrintable(QStringLiteral("%1 values, Qt %2").arg(map.size()).arg(reference.map.size())));
    if (readable) {
        int major = 0;
        int minor = 0;
        XmlSettingsFormat::lastReadVersion(major, minor);
        // A reference version such as "1.2" splits into major 1 and minor 2, and a missing part
        // reads as 0.
        const QStringList version = reference.version.split(QLatin1Char('.'));
        QCOMPARE(major, version.value(0).toInt());
        QCOMPARE(minor, version.value(1).toInt());
    }
}

// A device is read from where it stands, also a buffer, which is read in place otherwise.
void tst_SettingsFormat::readsTheRestOfADevice() {
    QByteArray bytes = "junk<Settings><a type=\"String\">x\ny</a></Settings>";
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // The seek skips the four bytes of "junk" that come before the document element.
    QVERIFY(buffer.seek(4));
    SettingsMap map;
    QVERIFY(XmlSettingsFormat::read(buffer, map));
    // The read consumes the device up to its end.
    QVERIFY(buffer.atEnd());
    // The newline inside the value survives the read unchanged.
    QCOMPARE(map, SettingsMap({{QStringLiteral("a"), QStringLiteral("x\ny")}}));
}

QTEST_GUILESS_MAIN(tst_SettingsFormat)
#include "tst_settingsformat.moc"
