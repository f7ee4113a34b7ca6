/*
 * QtTest cases for the static decoders of three fixed-length binary records: the adapter setup
 * record (network settings plus two channel records), a channel record on its own, and the adapter
 * information record. Each test builds the bytes by hand, passes a pointer and length to decode(),
 * and compares the decoded fields. Warnings, printed output and assertion reasons go to the
 * in-memory appender that init() installs before each test, so the tests count them. Length tests
 * check that decode() returns false and leaves its output object unchanged.
 */
#include "scanlet/qx4200/AdapterInformation.h"
#include "scanlet/qx4200/ChannelParameters.h"
#include "scanlet/qx4200/XPortConfiguration.h"

#include "testsupport/AssertionReasons.h"
#include "testsupport/MemoryAppender.h"

#include <QTest>

using quorix::Scanlet::AdapterInformation;
using quorix::Scanlet::ChannelParameters;
using quorix::Scanlet::XPortConfiguration;

namespace {

// Logger that the setup record decoder and its print() write to; channel fields are printed under
// a separate ChannelParameters logger.
const std::string SETUP_LOGGER = "quorix.Scanlet.XPortConfiguration";
// Warning text the tests count when a setup record of the wrong length is refused.
const std::string DECODE_FAILED = "CXPortConfiguration::Decode failed";

// A setup record as an adapter sends it: 10.231.1.10/24, gateway 10.231.1.254, channel 1 on TCP 10001
// (0x2711, low byte first) talking to 10.231.1.1:20002 at 9600 baud with hardware flow control.
QByteArray setupRecord(qsizetype size = XPortConfiguration::RECORD_SIZE) {
    // The array starts all zero, so every byte the put() calls below skip decodes as zero.
    QByteArray record(size, '\0');
    // Writes the listed values to consecutive bytes from offset onward, truncating each to a char.
    auto put = [&record](qsizetype offset, std::initializer_list<int> bytes) {
        for (int byte : bytes)
            record[offset++] = char(byte);
    };
    put(0, {10, 231, 1, 10});
    // Byte 6 holds the number of host bits: 8 gives the /24 mask 255.255.255.0.
    put(6, {8});
    put(12, {10, 231, 1, 254});
    // Channel 1 starts at offset 16: mode, speed code, flow code, a zero byte, own port, remote
    // port, remote IP, then the connect, disconnect, timeout, send-character, flush and pack bytes
    // that setupRecordDecodes checks in this order.
    put(16, {0x4C, 0x02, 0x02, 0x00, 0x11, 0x27, 0x22, 0x4E, 10,   231,
             1,    1,    0xC0, 1,    2,    30,   0x0D, 0x0A, 0x80, 0x10});
    // Terminal name at offset 32 inside channel 1; its leading QRXF sets the Quorix marker.
    put(16 + 32, {'Q', 'R', 'X', 'F', '-', '4', '2', '0', '0'});
    // Offset 64 falls in channel 2: the test expects mode 0 to be unset, speed byte 0x2B to be
    // unknown and flow byte 3 to be no flow control.
    put(64, {0x00, 0x2B, 0x03});
    return record.left(size);
}

QByteArray channelRecord(int byte1, int byte2, const QByteArray& name = QByteArray()) {
    QByteArray record(ChannelParameters::RECORD_SIZE, '\0');
    record[1] = char(byte1);
    record[2] = char(byte2);
    // replace() writes the whole name, so a name longer than the room after TERMINAL_NAME_OFFSET
    // grows the array; left() trims it back to RECORD_SIZE, and the name field then has no zero
    // byte.
    record.replace(ChannelParameters::TERMINAL_NAME_OFFSET, name.size(), name);
    return record.left(ChannelParameters::RECORD_SIZE);
}

// Only reinterprets the array's storage, so the pointer stays valid only while that QByteArray is
// alive and unmodified.
const quint8* bytes(const QByteArray& data) {
    return reinterpret_cast<const quint8*>(data.constData());
}

} // namespace

class tst_QX4200Records : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() before every test function and every data row, so the exact counts below
    // cover only the current case.
    void init() { m_log = quorix::testsupport::configureQuietLogging(); }

    void setupRecordDecodes() {
        XPortConfiguration configuration;
        const QByteArray record = setupRecord();
        QVERIFY(XPortConfiguration::decode(bytes(record), record.size(), &configuration));
        QCOMPARE(configuration.ModuleIP, QHostAddress(QStringLiteral("10.231.1.10")));
        QCOMPARE(configuration.SubnetMask, QHostAddress(QStringLiteral("255.255.255.0")));
        QCOMPARE(configuration.GatewayIP, QHostAddress(QStringLiteral("10.231.1.254")));
        // With the password bytes all zero, decode raises no assertion and the password stays
        // empty.
        QVERIFY(configuration.TelnetConfigurationPassword.isEmpty());

        const ChannelParameters& channel = configuration.Channel1;
        QCOMPARE(channel.InterfaceMode, ChannelParameters::e8N1);
        QCOMPARE(channel.LineSpeed, ChannelParameters::eSpeed9600);
        QCOMPARE(channel.FlowControl, ChannelParameters::eHardwareRTS_CTS);
        // Ports are stored low byte first: 0x11,0x27 gives 0x2711 = 10001, and 0x22,0x4E below
        // gives 0x4E22 = 20002.
        QCOMPARE(channel.OwnTCPPort, quint16(10001));
        QCOMPARE(channel.RemoteTCPPort, quint16(20002));
        QCOMPARE(channel.RemoteIP, QHostAddress(QStringLiteral("10.231.1.1")));
        QCOMPARE(channel.ConnectMode, quint8(0xC0));
        QCOMPARE(channel.DisconnectMode, quint8(1));
        QCOMPARE(channel.DisconnectInacticityTimeoutMinutes, quint8(2));
        QCOMPARE(channel.DisconnectInacticityTimeoutSeconds, quint8(30));
        QCOMPARE(channel.SendChar1, quint8(0x0D));
        QCOMPARE(channel.SendChar2, quint8(0x0A));
        QCOMPARE(channel.FlushMode, quint8(0x80));
        QCOMPARE(channel.PackControl, quint8(0x10));
        QCOMPARE(channel.TerminalName, QStringLiteral("QRXF-4200"));
        QVERIFY(configuration.hasQuorixMarker());

        QCOMPARE(configuration.Channel2.InterfaceMode, ChannelParameters::eNotSetOrUnknown);
        QCOMPARE(configuration.Channel2.LineSpeed, ChannelParameters::eSpeedUnknown);
        QCOMPARE(configuration.Channel2.FlowControl, ChannelParameters::eNoFlowControl);
        // A well-formed record logs nothing at all on the setup logger.
        QCOMPARE(m_log->countOn(SETUP_LOGGER), 0);
        // On failure the whole captured log is shown as the message.
        QVERIFY2(assertionReasons(*m_log).isEmpty(), m_log->dump().c_str());
    }

    void setupRecordOfWrongLengthIsRefused_data() {
        QTest::addColumn<int>("size");
        QTest::newRow("119 bytes") << 119;
        QTest::newRow("121 bytes") << 121;
        QTest::newRow("empty") << 0;
    }

    void setupRecordOfWrongLengthIsRefused() {
        QFETCH(int, size);
        QByteArray record = setupRecord(XPortConfiguration::RECORD_SIZE);
        // resize() shortens the array or pads it with zero bytes, so only the length is wrong.
        record.resize(size, '\0');
        XPortConfiguration configuration;
        // Preset value that must still be there after the refused decode.
        configuration.ModuleIP = QHostAddress(QStringLiteral("192.168.50.5"));
        QVERIFY(!XPortConfiguration::decode(bytes(record), record.size(), &configuration));
        QCOMPARE(m_log->count("WARN", SETUP_LOGGER, DECODE_FAILED), 1);
        QCOMPARE(configuration.ModuleIP, QHostAddress(QStringLiteral("192.168.50.5")));
    }

    void subnetMaskFromHostBits_data() {
        QTest::addColumn<int>("hostBits");
        QTest::addColumn<QString>("mask");
        QTest::newRow("8") << 8 << "255.255.255.0";
        QTest::newRow("0") << 0 << "255.255.255.255";
        QTest::newRow("16") << 16 << "255.255.0.0";
        QTest::newRow("31") << 31 << "128.0.0.0";
        // A count of 32 or more leaves SubnetMask untouched, and the expected default here is
        // 255.255.255.0.
        QTest::newRow("32 keeps the default") << 32 << "255.255.255.0";
        QTest::newRow("255 keeps the default") << 255 << "255.255.255.0";
    }

    void subnetMaskFromHostBits() {
        QFETCH(int, hostBits);
        QFETCH(QString, mask);
        QByteArray record = setupRecord();
        record[6] = char(hostBits);
        XPortConfiguration configuration;
        QVERIFY(XPortConfiguration::decode(bytes(record), record.size(), &configuration));
        QCOMPARE(configuration.SubnetMask, QHostAddress(mask));
    }

    void flagsAndPasswordAreReported() {
        QByteArray record = setupRecord();
        // Byte 5 holds flags; any nonzero value is logged as a warning with its number, and decode
        // still succeeds.
        record[5] = char(3);
        // A nonzero byte 9 adds one assertion reason but keeps the password empty and the decode
        // result true.
        record[9] = char(0x41);
        XPortConfiguration configuration;
        QVERIFY(XPortConfiguration::decode(bytes(record), record.size(), &configuration));
        QCOMPARE(m_log->count("WARN", SETUP_LOGGER, "CXPortConfiguration Flags: 3"), 1);
        QCOMPARE(assertionReasons(*m_log), QStringList{QStringLiteral("decode password not implemented")});
        QVERIFY(configuration.TelnetConfigurationPassword.isEmpty());
    }

    void channelSpeedAndFlowControl_data() {
        QTest::addColumn<int>("byte1");
        QTest::addColumn<int>("byte2");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("flowControl");
        // Cases from the test data: a speed byte of 0x2B or a flow byte of 3 or 0xFF decode as
        // unknown speed and no flow control.
        QTest::newRow("low bits 11 are unknown")
            << 0x2B << 3 << int(ChannelParameters::eSpeedUnknown) << int(ChannelParameters::eNoFlowControl);
        // 0xE8 shows that bits above the speed field do not change the decoded speed.
        QTest::newRow("high bits ignored") << 0xE8 << 5 << int(ChannelParameters::eSpeed115200)
                                           << int(ChannelParameters::eXOnXOffPassCharacters);
        QTest::newRow("230400, XON/XOFF") << 0x0A << 1 << int(ChannelParameters::eSpeed230400)
                                          << int(ChannelParameters::eXOnXOffFlowControl);
        QTest::newRow("38400, flow 0xFF")
            << 0x00 << 0xFF << int(ChannelParameters::eSpeed38400) << int(ChannelParameters::eNoFlowControl);
    }

    void channelSpeedAndFlowControl() {
        QFETCH(int, byte1);
        QFETCH(int, byte2);
        QFETCH(int, speed);
        QFETCH(int, flowControl);
        const QByteArray record = channelRecord(byte1, byte2);
        ChannelParameters channel;
        QVERIFY(ChannelParameters::decode(bytes(record), record.size(), &channel));
        QCOMPARE(int(channel.LineSpeed), speed);
        QCOMPARE(int(channel.FlowControl), flowControl);
    }

    void terminalNameAndMarker_data() {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("terminalName");
        QTest::addColumn<bool>("quorix");
        // The marker is true only when the terminal name starts with QRXF.
        QTest::newRow("maker") << QByteArray("QRXF0042") << "QRXF0042" << true;
        QTest::newRow("foreign") << QByteArray("LAB-PLC-3") << "LAB-PLC-3" << false;
        QTest::newRow("marker not at the start") << QByteArray("X-QRXF") << "X-QRXF" << false;
        // A name that fills all 16 bytes with no zero byte is cut at 16 characters.
        QTest::newRow("no zero byte is cut at 16")
            << QByteArray("QRXF0123456789ABCDEF") << "QRXF0123456789AB" << true;
        QTest::newRow("empty") << QByteArray() << "" << false;
    }

    void terminalNameAndMarker() {
        QFETCH(QByteArray, name);
        QFETCH(QString, terminalName);
        QFETCH(bool, quorix);
        // The record's end is the end of the buffer, so a read past the 16 bytes shows under ASan.
        const QByteArray channel = channelRecord(0x02, 0, name);
        QByteArray record = setupRecord();
        // Overwrites channel 1 in place, so the setup record keeps its length.
        record.replace(16, ChannelParameters::RECORD_SIZE, channel);
        XPortConfiguration configuration;
        QVERIFY(XPortConfiguration::decode(bytes(record), record.size(), &configuration));
        QCOMPARE(configuration.Channel1.TerminalName, terminalName);
        QCOMPARE(configuration.hasQuorixMarker(), quorix);

        // A heap copy of exactly RECORD_SIZE bytes decodes the channel record alone and must give
        // the same name.
        const std::unique_ptr<quint8[]> exact(new quint8[ChannelParameters::RECORD_SIZE]);
        std::copy(channel.cbegin(), channel.cend(), exact.get());
        ChannelParameters parameters;
        QVERIFY(ChannelParameters::decode(exact.get(), ChannelParameters::RECORD_SIZE, &parameters));
        QCOMPARE(parameters.TerminalName, terminalName);
    }

    void channelOfWrongLengthIsRefused() {
        // One zero byte past RECORD_SIZE; the calls below pass one byte too many and one too few.
        const QByteArray record = channelRecord(0x02, 0, "QRXF") + '\0';
        ChannelParameters channel;
        channel.TerminalName = QStringLiteral("kept");
        QVERIFY(!ChannelParameters::decode(bytes(record), record.size(), &channel));
        QVERIFY(!ChannelParameters::decode(bytes(record), record.size() - 2, &channel));
        // Both refused decodes left the output object as it was.
        QCOMPARE(channel.TerminalName, QStringLiteral("kept"));
    }

    void printers() {
        QCOMPARE(ChannelParameters::lineSpeedName(ChannelParameters::eSpeed115200), "eSpeed115200");
        QCOMPARE(ChannelParameters::lineSpeedName(ChannelParameters::eSpeedUnknown), "eSpeedUnknown");
        QCOMPARE(ChannelParameters::flowControlName(ChannelParameters::eHardwareRTS_CTS), "eHardwareRTS_CTS");
        QCOMPARE(ChannelParameters::interfaceModeName(ChannelParameters::e8N1), "e8N1");
        QVERIFY(assertionReasons(*m_log).isEmpty());

        // Values outside the enums print fixed fallback names and each adds one assertion reason,
        // in call order.
        QCOMPARE(ChannelParameters::lineSpeedName(ChannelParameters::ELineSpeed(11)), "UnknownSpeed");
        QCOMPARE(ChannelParameters::flowControlName(ChannelParameters::EFlowControl(3)),
                 "UndefinedFlowControl");
        QCOMPARE(assertionReasons(*m_log),
                 (QStringList{QStringLiteral("unknown speed"), QStringLiteral("undefined flow control")}));
    }

    void printedRecordsNameTheirFields() {
        XPortConfiguration configuration;
        const QByteArray record = setupRecord();
        QVERIFY(XPortConfiguration::decode(bytes(record), record.size(), &configuration));
        configuration.print(log4cxx::Level::getInfo());
        // print() writes a header line, then each field indented by two spaces; channel fields are
        // indented by four.
        QVERIFY(m_log->contains("INFO", SETUP_LOGGER, "LantronixConfiguration"));
        QVERIFY(m_log->contains("INFO", SETUP_LOGGER, "  ModuleIP: 10.231.1.10"));
        QVERIFY(m_log->contains("INFO", "quorix.Scanlet.ChannelParameters", "    TerminalName: QRXF-4200"));
        // Channel 1 prints eSpeed9600, so this line comes from channel 2 and shows that both
        // channels are printed.
        QVERIFY(m_log->contains("INFO", "quorix.Scanlet.ChannelParameters", "    LineSpeed: eSpeedUnknown"));
    }

    void encoderIsNotAvailable() {
        XPortConfiguration configuration;
        QByteArray datagram;
        QVERIFY(!configuration.encode(&datagram));
        QVERIFY(datagram.isEmpty());
        QCOMPARE(assertionReasons(*m_log), QStringList{QStringLiteral("not implemented")});
    }

    void adapterRecord_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<int>("proxyPort");
        QTest::addColumn<bool>("known");
        QTest::addColumn<bool>("unit");
        QTest::newRow("X7") << QByteArray("X7") << 0 << true << true;
        QTest::newRow("X8") << QByteArray("X8") << 0 << true << true;
        QTest::newRow("DX is a proxy") << QByteArray("DX") << 0x1F90 << true << false;
        QTest::newRow("unknown") << QByteArray("ZZ") << 0 << false << false;
    }

    void adapterRecord() {
        QFETCH(QByteArray, type);
        QFETCH(int, proxyPort);
        QFETCH(bool, known);
        QFETCH(bool, unit);
        QByteArray record(AdapterInformation::RECORD_SIZE, '\0');
        // This byte is set to 0xF7 in every row and stays the same.
        record[3] = char(0xF7);
        // Bytes 8 and 9 carry the two-character software type that decides the known and unit
        // checks.
        record.replace(8, 2, type);
        // Proxy port low byte first: 0x90,0x1F gives 0x1F90 = 8080, but only the DX row expects it
        // to be reported; the others expect 0.
        record[10] = char(0x90);
        record[11] = char(0x1F);
        const QByteArray mac = QByteArray::fromHex("00204A8C12F3");
        // MAC address in bytes 24 to 29.
        record.replace(24, 6, mac);
        record = record.left(AdapterInformation::RECORD_SIZE);
        const QHostAddress sender(QStringLiteral("10.231.1.10"));

        AdapterInformation adapter;
        // The adapter address comes from the sender argument, not from the record bytes.
        QVERIFY(AdapterInformation::decode(bytes(record), record.size(), sender, &adapter));
        QCOMPARE(adapter.AdapterIP, sender);
        QCOMPARE(adapter.SoftwareType, QString::fromLatin1(type));
        QCOMPARE(int(adapter.ProxyPort), proxyPort);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(adapter.MACAddress.data()), 6), mac);
        QCOMPARE(adapter.isKnownType(), known);
        QCOMPARE(adapter.isUnitAdapter(), unit);

        adapter.print(log4cxx::Level::getInfo());
        // The MAC prints as 0x-prefixed uppercase hex pairs joined by dashes.
        QVERIFY2(m_log->contains("INFO", "quorix.Scanlet.AdapterInformation",
                                 "  MACAddress: 0x00-0x20-0x4A-0x8C-0x12-0xF3"),
                 m_log->dump().c_str());

        AdapterInformation untouched;
        QVERIFY(!AdapterInformation::decode(bytes(record), record.size() - 1, sender, &untouched));
        // The temporary array lives until the end of the full expression, so the pointer stays
        // valid during decode.
        QVERIFY(!AdapterInformation::decode(bytes(record + '\0'), record.size() + 1, sender, &untouched));
        // Neither refused decode wrote into the output, so its address is still null.
        QVERIFY(untouched.AdapterIP.isNull());
    }

private:
    // Appender returned by init(); the tests query counts, contents and assertion reasons from it.
    quorix::testsupport::MemoryAppenderPtr m_log;
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(tst_QX4200Records)
#include "tst_qx4200records.moc"
