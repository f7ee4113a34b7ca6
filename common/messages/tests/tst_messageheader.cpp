/*
 * Exercises the message header: the sub-type name table must be strictly ascending, capped and
 * free of duplicate names, and lookups map listed values to their names and unlisted ones to
 * UNKNOWN. Further cases check that the message type is the base type OR'd with the sub type, and
 * that setupCommonHeader leaves a sub type already in the header alone. The last case checks that
 * decode accepts a hand-built header carrying the largest body.
 */
#include "communication/MessageHeader.h"
#include "communication/MessageSubType.h"
#include "communication/general/SystemTimeMessage.h"

#include <QTest>

#include <set>

using namespace communication;

class tst_MessageHeader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void subTypeTableIsComplete();
    void names_data();
    void names();
    void baseTypePredicates_data();
    void baseTypePredicates();
    void setupCommonHeaderKeepsSubType();
    void largestBodyAccepted();
};

void tst_MessageHeader::subTypeTableIsComplete() {
    // The expected count of 51 pins the table size, so adding or removing an entry means updating
    // this number.
    QCOMPARE(MESSAGE_SUB_TYPE_NAMES.size(), size_t(51));
    std::set<std::string> names;
    uint16_t previous = 0;
    for (const MessageSubTypeName& entry : MESSAGE_SUB_TYPE_NAMES) {
        QVERIFY2(entry.value > previous, entry.name); // ascending, so unique
        QVERIFY(entry.value <= MessageHeader::MAX_SUB_TYPE);
        // set::insert returns false for a name already seen, which catches two values sharing one
        // name.
        QVERIFY(names.insert(entry.name).second);
        previous = entry.value;
    }
}

void tst_MessageHeader::names_data() {
    QTest::addColumn<int>("subType");
    QTest::addColumn<QString>("name");

    QTest::newRow("first") << 0x0500 << "IP_CONFIGURATION";
    QTest::newRow("identification") << 0x0800 << "IDENTIFICATION";
    // Values missing from the table, such as 0x0803, 0x09D1 and 0x0FFF, must resolve to UNKNOWN
    // and be reported as not known.
    QTest::newRow("reserved 0x0803") << 0x0803 << "UNKNOWN";
    QTest::newRow("screw list change") << 0x09C8 << "MANUAL_BALANCING_SCREW_LIST_CHANGE";
    QTest::newRow("reserved 0x09d1") << 0x09D1 << "UNKNOWN";
    QTest::newRow("log") << 0x0FFE << "LOG_MESSAGE";
    QTest::newRow("keep own sub type") << 0x0FFF << "UNKNOWN";
}

void tst_MessageHeader::names() {
    QFETCH(int, subType);
    QFETCH(QString, name);

    const MessageHeader header{uint16_t(subType)};
    QCOMPARE(QString(header.getMessageSubTypeAsString()), name);
    QCOMPARE(isKnownMessageSubType(uint16_t(subType)), name != "UNKNOWN");
}

void tst_MessageHeader::baseTypePredicates_data() {
    QTest::addColumn<int>("baseType");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("indication");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("error");

    QTest::newRow("command") << int(COMMAND) << "COMMAND" << false << false << false;
    QTest::newRow("request") << int(REQUEST) << "REQUEST" << false << false << false;
    QTest::newRow("success") << int(SUCCESS_RESPONSE) << "SUCCESS_RESPONSE" << false << true << false;
    QTest::newRow("error") << int(ERROR_RESPONSE) << "ERROR_RESPONSE" << false << false << true;
    QTest::newRow("indication") << int(INDICATION) << "INDICATION" << true << false << false;
}

void tst_MessageHeader::baseTypePredicates() {
    QFETCH(int, baseType);
    QFETCH(QString, name);
    QFETCH(bool, indication);
    QFETCH(bool, success);
    QFETCH(bool, error);

    MessageHeader header(IP_CONFIGURATION);
    header.setMessageBaseType(TMessageBaseType(baseType));
    QCOMPARE(QString(header.getMessageBaseTypeAsString()), name);
    // IP_CONFIGURATION is 0x0500, so for each base type the full message type is that base value
    // OR'd with 0x0500.
    QCOMPARE(int(header.getMessageType()), baseType | 0x0500);
    QCOMPARE(header.isIndication(), indication);
    QCOMPARE(header.isSuccessResponse(), success);
    QCOMPARE(header.isErrorResponse(), error);
    QCOMPARE(header.isIndicationOrSuccessResponse(), indication || success);
    // The name lookup must fall back to UNKNOWN for 0x3000, a value that none of the rows above
    // use.
    QCOMPARE(QString(getMessageBaseTypeName(0x3000)), QString("UNKNOWN"));
}

void tst_MessageHeader::setupCommonHeaderKeepsSubType() {
    general::SystemTimeMessage message;
    message.getHeaderPointer()->setMessageSubType(0x0123);
    // The sub type 0x0123 set just before must survive this call, while getOwnSubType still
    // reports SYSTEM_TIME; the third argument becomes the transaction ID.
    message.setupCommonHeader(1, ERROR_RESPONSE, 5, 0);
    QCOMPARE(int(message.getHeaderPointer()->getMessageSubType()), 0x0123);
    QCOMPARE(int(message.getOwnSubType()), int(SYSTEM_TIME));
    QCOMPARE(int(message.getHeaderPointer()->getTransactionID()), 5);
    QVERIFY(message.getHeaderPointer()->hasRecord());

    const MessageHeader copy(*message.getHeaderPointer());
    // 0x4123 is ERROR_RESPONSE's bits over sub type 0x0123, so the copy keeps the combined type.
    QCOMPARE(int(copy.getMessageType()), 0x4123);
}

void tst_MessageHeader::largestBodyAccepted() {
    // Ten header bytes, then 1013 body bytes: big-endian 0x8000 at bytes 0–1, sub type 0x0FFE at
    // bytes 2–3 and body length 1013 at bytes 6–7 (0x03, 0xF5); bytes 8 and 9 are set to 1.
    std::vector<uint8_t> bytes(10 + 1013);
    bytes[0] = 0x80;
    bytes[2] = 0x0F;
    bytes[3] = 0xFE;
    bytes[6] = 1013 >> 8;
    bytes[7] = 1013 & 0xFF;
    bytes[8] = 1;
    bytes[9] = 1;
    MessageHeader header;
    QVERIFY(header.decode(bytes.data(), bytes.size()));
    QCOMPARE(int(header.getBodyLength()), 1013);
    QCOMPARE(int(header.getMessageType()), 0x8FFE);
}

QTEST_GUILESS_MAIN(tst_MessageHeader)
#include "tst_messageheader.moc"
