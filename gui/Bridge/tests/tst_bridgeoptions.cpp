/*
 * Tests BridgeOptions::parse against command lines built by arguments(), which puts a program name
 * first, and against files that initTestCase writes into one temporary folder. Each test checks
 * the Outcome that parse returns, then either the parsed fields or errorString(). refusals runs
 * once for each row of refusals_data. initTestCase must run first, because later rows point at the
 * password, key and config files it writes with chosen permissions. It also clears the password
 * variable so that no inherited value reaches a test that expects none.
 */
#include "bridge/BridgeOptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using quorix::Bridge::BridgeOptions;

class tst_BridgeOptions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Cleared so that a value set outside the test cannot supply a password where none is
        // expected. password() sets the variable itself and unsets it again right away.
        qunsetenv(BridgeOptions::PASSWORD_VARIABLE);
        // The two password files have the same content and differ only in their mode. The 0644
        // copy is readable by group and others, and the refusal rows expect it to be rejected with
        // "chmod 600".
        QVERIFY(write("password", "secret\n", 0600));
        QVERIFY(write("open-password", "secret\n", 0644));
        // These are three keys: 32 bytes at 0600 is accepted, 31 bytes is refused with "at least
        // 32", and 32 bytes at 0640 is refused because the group can read it.
        QVERIFY(write("key", QByteArray(32, 'k'), 0600));
        QVERIFY(write("short-key", QByteArray(31, 'k'), 0600));
        QVERIFY(write("open-key", QByteArray(32, 'k'), 0640));
        // Config lines have the form "name = value", and a line starting with "#" is a comment.
        // command-key-file takes the absolute path of the key above, so it resolves wherever the
        // temporary folder lands.
        QVERIFY(write("bridge.conf",
                      "# the plant bus\n"
                      "broker = 10.0.0.5\n"
                      "plant = hall-2\n"
                      "values-rate = 5\n"
                      "commands = yes\n"
                      "command-key-file = " +
                          path("key").toUtf8() + "\n",
                      0644));
        // The "=" between name and value is missing. The refusal row expects the error to name the
        // file and its first line as "bad.conf:1".
        QVERIFY(write("bad.conf", "broker 10.0.0.5\n", 0644));
    }

    void defaults() {
        // Only broker, plant and bridge id are given, so everything else must be a default. The
        // client id is "quorix-bridge-" plus the bridge id, the protocol is not 3.1.1, and the
        // buffers hold 10000 messages or 16 MiB.
        BridgeOptions options;
        QCOMPARE(options.parse(arguments({"--broker", "127.0.0.1", "--plant", "demo", "--bridge-id", "pc1"})),
                 BridgeOptions::Outcome::Run);
        QCOMPARE(options.mqtt.host, QStringLiteral("127.0.0.1"));
        QCOMPARE(options.mqtt.port, 1883);
        QCOMPARE(options.mqtt.clientId, QStringLiteral("quorix-bridge-pc1"));
        QCOMPARE(options.topicPrefix, QStringLiteral("quorix/v1"));
        QVERIFY(!options.mqtt.mqtt311);
        QCOMPARE(options.rates.values, 1.0);
        QCOMPARE(options.rates.state, 2.0);
        QCOMPARE(options.rates.events, 10.0);
        QCOMPARE(options.gatherMs, 20);
        QCOMPARE(options.mqtt.maxUnwritten, 1000);
        QCOMPARE(options.mqtt.bufferMessages, qsizetype(10000));
        QCOMPARE(options.mqtt.bufferBytes, qsizetype(16 * 1024 * 1024));
        QVERIFY(!options.commands);
        QVERIFY(options.mqtt.password.isEmpty());

        // This checks that the "--name=value" form works like a separate value. It also checks
        // that without --bridge-id, parse still fills bridgeId with something non-empty.
        BridgeOptions host;
        QCOMPARE(host.parse(arguments({"--broker=b", "--plant=p"})), BridgeOptions::Outcome::Run);
        QVERIFY(!host.bridgeId.isEmpty());
    }

    // The file gives what the command line does not; the command line wins.
    void configFile() {
        // The file gives values-rate 5 and the command line gives 0.5, and 0.5 must win. The other
        // options come only from the file.
        BridgeOptions options;
        QCOMPARE(
            options.parse(arguments({"--config", path("bridge.conf"), "--values-rate", "0.5", "--bridge-id",
                                     "b", "--cafile", "/etc/ssl/ca.pem", "--mqtt-version", "3.1.1"})),
            BridgeOptions::Outcome::Run);
        QCOMPARE(options.mqtt.host, QStringLiteral("10.0.0.5"));
        QCOMPARE(options.plant, QStringLiteral("hall-2"));
        QCOMPARE(options.rates.values, 0.5);
        QVERIFY(options.commands);
        QCOMPARE(options.commandKey, QByteArray(32, 'k'));
        // No --port is given, but --cafile is, and the expected port is 8883 rather than the 1883
        // that defaults() expects.
        QCOMPARE(options.mqtt.port, 8883);
        QVERIFY(options.mqtt.mqtt311);
    }

    void password() {
        // The file holds "secret\n", and the trailing newline must not end up in the password.
        BridgeOptions fromFile;
        QCOMPARE(fromFile.parse(arguments({"--broker", "b", "--plant", "p", "--username", "u",
                                           "--password-file", path("password")})),
                 BridgeOptions::Outcome::Run);
        QCOMPARE(fromFile.mqtt.username, QStringLiteral("u"));
        QCOMPARE(fromFile.mqtt.password, QByteArray("secret"));

        // With no --password-file given, the password comes from this variable. It is unset before
        // any QCOMPARE, because a failing compare returns from the slot and would leave the
        // variable set for the tests that follow.
        qputenv(BridgeOptions::PASSWORD_VARIABLE, "from-env");
        BridgeOptions fromEnvironment;
        const auto outcome = fromEnvironment.parse(arguments({"--broker", "b", "--plant", "p"}));
        qunsetenv(BridgeOptions::PASSWORD_VARIABLE);
        QCOMPARE(outcome, BridgeOptions::Outcome::Run);
        QCOMPARE(fromEnvironment.mqtt.password, QByteArray("from-env"));
    }

    void helpAndVersion() {
        BridgeOptions options;
        // Help and Version are returned even when required options are missing: "-h" comes with no
        // broker or plant, and --version comes after --broker alone.
        QCOMPARE(options.parse(arguments({"-h"})), BridgeOptions::Outcome::Help);
        QCOMPARE(options.parse(arguments({"--broker", "b", "--version"})), BridgeOptions::Outcome::Version);
        // The help text is only checked for containing these fragments, so wording around them may
        // change freely.
        const QString help = BridgeOptions::helpText();
        for (const char* option : {"--broker HOST", "--plant ID", "--password-file FILE", "--commands",
                                   "--command-key-file FILE", "--values-rate N", "Exit codes"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
    }

    // Each refusal is one line naming the fault.
    void refusals_data() {
        // given is the argument list after the program name. error is a fragment that
        // errorString() must contain.
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QString>("error");

        // base supplies both required options, so each row that extends it tests exactly one
        // fault.
        const QStringList base = {QStringLiteral("--broker"), QStringLiteral("b"), QStringLiteral("--plant"),
                                  QStringLiteral("p")};
        QTest::newRow("no broker") << QStringList{"--plant", "p"} << "--broker is required";
        QTest::newRow("no plant") << QStringList{"--broker", "b"} << "--plant is required";
        // Both "/" and "#" make a plant value unusable. The expected fragment is just "plant".
        QTest::newRow("plant with a level") << QStringList{"--broker", "b", "--plant", "a/b"} << "plant";
        QTest::newRow("plant wildcard") << QStringList{"--broker", "b", "--plant", "#"} << "plant";
        QTest::newRow("bridge id wildcard") << base + QStringList{"--bridge-id", "+"} << "bridge";
        // --password is refused whatever its value, so a password can come only from a file or the
        // environment.
        QTest::newRow("password on the command line")
            << base + QStringList{"--password", "x"} << "no password on the command line";
        QTest::newRow("readable password file")
            << base + QStringList{"--password-file", path("open-password")} << "chmod 600";
        QTest::newRow("missing password file")
            << base + QStringList{"--password-file", path("none")} << "no readable file";
        QTest::newRow("commands without key") << base + QStringList{"--commands"} << "--command-key-file";
        QTest::newRow("short key") << base +
                                          QStringList{"--commands", "--command-key-file", path("short-key")}
                                   << "at least 32";
        QTest::newRow("readable key")
            << base + QStringList{"--commands", "--command-key-file", path("open-key")} << "chmod 600";
        // 51 is above the allowed range, and "1,5" is not accepted as a number.
        QTest::newRow("values rate too high") << base + QStringList{"--values-rate", "51"} << "--values-rate";
        QTest::newRow("values rate not a number")
            << base + QStringList{"--values-rate", "1,5"} << "--values-rate";
        QTest::newRow("port") << base + QStringList{"--port", "0"} << "--port";
        QTest::newRow("mqtt version") << base + QStringList{"--mqtt-version", "4"} << "--mqtt-version";
        // Unknown options are refused rather than ignored.
        QTest::newRow("unknown option") << base + QStringList{"--insecure"} << "unknown option --insecure";
        // Here a value-taking option is the last argument, so it has nothing to consume.
        QTest::newRow("missing value") << QStringList{"--plant", "p", "--broker"} << "--broker needs a value";
        QTest::newRow("positional") << base + QStringList{"extra"} << "unexpected argument";
        QTest::newRow("bad config line") << QStringList{"--config", path("bad.conf")} << "bad.conf:1";
        QTest::newRow("missing config") << QStringList{"--config", path("none.conf")} << "cannot read";
        QTest::newRow("cert without key")
            << base + QStringList{"--cafile", "ca", "--cert", "c"} << "--cert and --key go together";
    }
    void refusals() {
        QFETCH(QStringList, given);
        QFETCH(QString, error);

        BridgeOptions options;
        QCOMPARE(options.parse(QStringList{QStringLiteral("quorix-bridge")} + given),
                 BridgeOptions::Outcome::Error);
        QVERIFY2(options.errorString().contains(error), qPrintable(options.errorString()));
        // Every refusal must fit on one line.
        QVERIFY(!options.errorString().contains(QLatin1Char('\n')));
    }

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Returns false if the file cannot be opened or the write comes up short. Otherwise it sets
    // the octal mode on the file.
    bool write(const QString& name, const QByteArray& content, int mode) {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return false;
        file.close();
        // Only four bits of mode are mapped: owner read/write, group read and other read. So 0600
        // gives ReadOwner|WriteOwner, 0644 adds ReadGroup|ReadOther, and 0640 adds only ReadGroup.
        return QFile::setPermissions(path(name),
                                     QFileDevice::Permissions((mode & 0400 ? QFileDevice::ReadOwner : 0) |
                                                              (mode & 0200 ? QFileDevice::WriteOwner : 0) |
                                                              (mode & 0040 ? QFileDevice::ReadGroup : 0) |
                                                              (mode & 0004 ? QFileDevice::ReadOther : 0)));
    }
    static QStringList arguments(const QStringList& given) {
        return QStringList{QStringLiteral("quorix-bridge")} + given;
    }

    // This folder holds every file that initTestCase writes. QTemporaryDir removes it when the
    // test object is destroyed.
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(tst_BridgeOptions)
#include "tst_bridgeoptions.moc"
