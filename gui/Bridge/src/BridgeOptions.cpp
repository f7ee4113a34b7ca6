/*
 * Turns the command line, and any config files it names, into the bridge's options. OPTIONS drives
 * both the help text and the check of option names. parse() first splits the arguments into
 * name/value pairs, answers --help or --version before anything is applied, then applies the
 * config files' entries followed by the command line's, so a later value overwrites an earlier
 * one. Last it checks the required and paired options and reads the secrets from files whose mode
 * gives no rights to group or others. Every failure leaves its reason in m_errorString through
 * fail().
 */
#include "bridge/BridgeOptions.h"

#include "bridge/TopicScheme.h"

#include <QFile>
#include <QHostInfo>

#include <sys/stat.h>

namespace quorix::Bridge {

namespace {

// name is without the leading dashes; valueName is also shown in the help after the name.
struct Option {
    const char* name;
    // Null for a switch.
    const char* valueName;
    const char* help;
};

// The help lists the options in this order.
constexpr Option OPTIONS[] = {
    {"config", "FILE", "Read options from FILE, one \"name = value\" per line; the command line wins."},
    {"broker", "HOST", "The broker's address or name (required; an address avoids a blocking look-up)."},
    {"port", "PORT", "The broker's port (default 1883, 8883 with TLS)."},
    {"plant", "ID", "The plant's id in the topics, 1 to 64 of A-Z a-z 0-9 . _ - (required)."},
    {"bridge-id", "ID", "This bridge's id, as the plant's (default: the host name)."},
    {"topic-prefix", "PREFIX", "The topics' first levels (default quorix/v1)."},
    {"mqtt-version", "VERSION", "5 (default) or 3.1.1 for older brokers."},
    {"cafile", "FILE", "TLS: the CA certificates that verify the broker."},
    {"capath", "DIR", "TLS: a folder of CA certificates."},
    {"cert", "FILE", "TLS: this bridge's client certificate."},
    {"key", "FILE", "TLS: the client certificate's key."},
    {"tls-version", "VERSION", "TLS: tlsv1.2 (default) or tlsv1.3."},
    {"username", "NAME", "The user name at the broker."},
    {"password-file", "FILE", "The password, from a file of mode 0600 (or QUORIX_BRIDGE_PASSWORD)."},
    {"state-rate", "N", "State documents per unit and second at most (default 2)."},
    {"values-rate", "N", "Value messages per unit and second at most, 0.1 to 50 (default 1)."},
    {"monitoring-rate", "N", "Monitoring summaries per module and second at most (default 1)."},
    {"event-rate", "N", "Events per unit and second at most (default 10)."},
    {"gather-ms", "MS", "Wait after the first change for the rest of the moment, 0 to 1000 (default 20)."},
    {"max-unwritten", "N", "Messages handed to the connection before the buffer takes them (default 1000)."},
    {"buffer-messages", "N", "Messages buffered while the broker is away (default 10000)."},
    {"buffer-bytes", "N", "Bytes buffered while the broker is away (default 16777216)."},
    {"commands", nullptr, "Accept authorised commands on <prefix>/<plant>/<unit>/command."},
    {"command-key-file", "FILE", "The commands' HMAC key, at least 32 bytes, mode 0600."},
    {"log-config", "FILE", "A log4cxx configuration instead of warnings to stderr."},
    {"verbose", nullptr, "Log at INFO (-v)."},
    {"help", nullptr, "Show this help (-h)."},
    {"version", nullptr, "Show the version."},
};

// Exact, case-sensitive comparison; null for a name not in the table.
const Option* findOption(const QString& name) {
    for (const Option& option : OPTIONS) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

// Case-insensitive: "Yes" gives true with *ok true, "off" gives false with *ok false, and the
// caller turns the latter into an error.
bool isTrue(const QString& value, bool* ok) {
    const QString lower = value.toLower();
    *ok = true;
    if (lower == QLatin1String("true") || lower == QLatin1String("yes") || lower == QLatin1String("1"))
        return true;
    *ok = lower == QLatin1String("false") || lower == QLatin1String("no") || lower == QLatin1String("0");
    return false;
}

} // namespace

QString BridgeOptions::helpText(const QString& program) {
    QString text =
        QStringLiteral("Usage: %1 --broker HOST --plant ID [options]\n"
                       "Publishes the units found on the local networks to an MQTT broker.\n\nOptions:\n")
            .arg(program);
    // The left column is padded to 28 characters, left-aligned ("  --broker HOST" plus spaces); a
    // longer one is not cut and pushes its help to the right.
    for (const Option& option : OPTIONS) {
        const QString left =
            QStringLiteral("  --%1%2")
                .arg(QLatin1String(option.name),
                     option.valueName ? QLatin1Char(' ') + QLatin1String(option.valueName) : QString());
        text += QStringLiteral("%1 %2\n").arg(left, -28).arg(QLatin1String(option.help));
    }
    text += QStringLiteral("\nExit codes: 0 stopped by SIGTERM or SIGINT, 1 failure at run time, 2 usage or "
                           "configuration error.\n");
    return text;
}

// Returns false so that callers can return fail(...) directly.
bool BridgeOptions::fail(const QString& reason) {
    m_errorString = reason;
    return false;
}

BridgeOptions::Outcome BridgeOptions::parse(const QStringList& arguments) {
    QList<QPair<QString, QString>> given;
    // Index 0 is the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        if (argument == QLatin1String("-v"))
            argument = QStringLiteral("--verbose");
        else if (argument == QLatin1String("-h"))
            argument = QStringLiteral("--help");
        if (!argument.startsWith(QLatin1String("--"))) {
            fail(QStringLiteral("unexpected argument \"%1\"").arg(argument));
            return Outcome::Error;
        }
        QString name = argument.mid(2);
        QString value;
        // Split at the first '=': "--port=1884" gives name port and value 1884, and "--broker="
        // gives an empty value.
        const qsizetype equals = name.indexOf(QLatin1Char('='));
        if (equals >= 0) {
            value = name.mid(equals + 1);
            name.truncate(equals);
        }
        // Refused by name, with or without a value, before the table is consulted.
        if (name == QLatin1String("password")) {
            fail(QStringLiteral("no password on the command line: use --password-file or %1")
                     .arg(QLatin1String(PASSWORD_VARIABLE)));
            return Outcome::Error;
        }
        const Option* option = findOption(name);
        if (!option) {
            fail(QStringLiteral("unknown option --%1").arg(name));
            return Outcome::Error;
        }
        // A value option without '=' takes the next argument whatever it is, so "--broker --plant"
        // sets the broker to "--plant". A switch without a value counts as "true"; "--verbose=no"
        // keeps "no" for isTrue().
        if (option->valueName && equals < 0) {
            if (++i >= arguments.size()) {
                fail(QStringLiteral("--%1 needs a value").arg(name));
                return Outcome::Error;
            }
            value = arguments[i];
        } else if (!option->valueName && equals < 0) {
            value = QStringLiteral("true");
        }
        given.append({name, value});
    }
    // Checked only after every argument is split, so a bad argument anywhere fails even beside
    // --help; the first of help and version given wins.
    for (const auto& [name, value] : given) {
        if (name == QLatin1String("help"))
            return Outcome::Help;
        if (name == QLatin1String("version"))
            return Outcome::Version;
    }

    QList<QPair<QString, QString>> entries;
    // Several config files are read in the order given, each appending its entries; the command
    // line's pairs go after them, so the loop below applies the command line last and it wins.
    // config itself is not applied, since apply() knows no such name.
    for (const auto& [name, value] : given) {
        if (name == QLatin1String("config") && !readConfig(value, &entries))
            return Outcome::Error;
    }
    entries.append(given);
    for (const auto& [name, value] : entries) {
        if (name != QLatin1String("config") && !apply(name, value))
            return Outcome::Error;
    }

    // Checked after every source is applied, as either a file or the command line may give them.
    if (mqtt.host.isEmpty()) {
        fail(QStringLiteral("--broker is required"));
        return Outcome::Error;
    }
    if (plant.isEmpty()) {
        fail(QStringLiteral("--plant is required"));
        return Outcome::Error;
    }
    // The host name as default must pass the same id rules as a given id, which configure() checks
    // together with the prefix and plant.
    if (bridgeId.isEmpty())
        bridgeId = QHostInfo::localHostName();
    TopicScheme scheme;
    if (!scheme.configure(topicPrefix, plant, bridgeId)) {
        fail(scheme.errorString());
        return Outcome::Error;
    }
    mqtt.clientId = QStringLiteral("quorix-bridge-") + bridgeId;
    // The TLS port becomes the default only when no port was given, from a file or the command
    // line.
    if (!m_portSet && mqtt.usesTls())
        mqtt.port = 8883;
    // Fails when exactly one of the two is given; both or neither pass.
    if (!mqtt.certFile.isEmpty() != !mqtt.keyFile.isEmpty()) {
        fail(QStringLiteral("--cert and --key go together"));
        return Outcome::Error;
    }
    if (!mqtt.usesTls() && !mqtt.certFile.isEmpty()) {
        fail(QStringLiteral("--cert needs --cafile or --capath"));
        return Outcome::Error;
    }
    // A password file wins over the environment variable; only trailing CR and LF are cut, so
    // "secret\r\n" becomes "secret", while the variable's value is taken as it is.
    if (!m_passwordFile.isEmpty()) {
        if (!readSecret(m_passwordFile, "password file", &mqtt.password))
            return Outcome::Error;
        while (mqtt.password.endsWith('\n') || mqtt.password.endsWith('\r'))
            mqtt.password.chop(1);
    } else if (qEnvironmentVariableIsSet(PASSWORD_VARIABLE)) {
        mqtt.password = qgetenv(PASSWORD_VARIABLE);
    }
    if (commands && m_commandKeyFile.isEmpty()) {
        fail(QStringLiteral("--commands needs --command-key-file"));
        return Outcome::Error;
    }
    // The key is read whenever a key file is given, with or without --commands, and kept as bytes
    // without trimming, so a trailing newline counts toward its size.
    if (!m_commandKeyFile.isEmpty()) {
        if (!readSecret(m_commandKeyFile, "command key file", &commandKey))
            return Outcome::Error;
        if (commandKey.size() < MIN_COMMAND_KEY_BYTES) {
            fail(QStringLiteral("the command key file %1 holds %2 bytes, at least %3 are needed")
                     .arg(m_commandKeyFile)
                     .arg(commandKey.size())
                     .arg(MIN_COMMAND_KEY_BYTES));
            return Outcome::Error;
        }
    }
    return Outcome::Run;
}

// One branch per name writes its field; numbers go through number(), switches through isTrue().
bool BridgeOptions::apply(const QString& name, const QString& value) {
    double numeric = 0;
    bool ok = true;
    if (name == QLatin1String("broker")) {
        mqtt.host = value;
    } else if (name == QLatin1String("port")) {
        if (!number(name, value, 1, 65535, &numeric))
            return false;
        mqtt.port = int(numeric);
        m_portSet = true;
    } else if (name == QLatin1String("plant")) {
        plant = value;
    } else if (name == QLatin1String("bridge-id")) {
        bridgeId = value;
    } else if (name == QLatin1String("topic-prefix")) {
        topicPrefix = value;
    } else if (name == QLatin1String("mqtt-version")) {
        if (value != QLatin1String("5") && value != QLatin1String("3.1.1"))
            return fail(QStringLiteral("--mqtt-version is 5 or 3.1.1, not \"%1\"").arg(value));
        mqtt.mqtt311 = value == QLatin1String("3.1.1");
    } else if (name == QLatin1String("cafile")) {
        mqtt.caFile = value;
    } else if (name == QLatin1String("capath")) {
        mqtt.caPath = value;
    } else if (name == QLatin1String("cert")) {
        mqtt.certFile = value;
    } else if (name == QLatin1String("key")) {
        mqtt.keyFile = value;
    } else if (name == QLatin1String("tls-version")) {
        if (value != QLatin1String("tlsv1.2") && value != QLatin1String("tlsv1.3"))
            return fail(QStringLiteral("--tls-version is tlsv1.2 or tlsv1.3, not \"%1\"").arg(value));
        mqtt.tlsVersion = value;
    } else if (name == QLatin1String("username")) {
        mqtt.username = value;
    } else if (name == QLatin1String("password-file")) {
        m_passwordFile = value;
    } else if (name == QLatin1String("state-rate")) {
        // number() writes the field only on success, leaving the default otherwise.
        ok = number(name, value, 0.1, 50, &rates.state);
    } else if (name == QLatin1String("values-rate")) {
        ok = number(name, value, 0.1, 50, &rates.values);
    } else if (name == QLatin1String("monitoring-rate")) {
        ok = number(name, value, 0.1, 50, &rates.monitoring);
    } else if (name == QLatin1String("event-rate")) {
        ok = number(name, value, 1, 1000, &rates.events);
    } else if (name == QLatin1String("gather-ms")) {
        ok = number(name, value, 0, 1000, &numeric);
        gatherMs = int(numeric);
    } else if (name == QLatin1String("max-unwritten")) {
        ok = number(name, value, 1, 1e6, &numeric);
        mqtt.maxUnwritten = int(numeric);
    } else if (name == QLatin1String("buffer-messages")) {
        ok = number(name, value, 1, 1e7, &numeric);
        mqtt.bufferMessages = qsizetype(numeric);
    } else if (name == QLatin1String("buffer-bytes")) {
        ok = number(name, value, 1024, 1e10, &numeric);
        mqtt.bufferBytes = qsizetype(numeric);
    } else if (name == QLatin1String("commands")) {
        commands = isTrue(value, &ok);
    } else if (name == QLatin1String("command-key-file")) {
        m_commandKeyFile = value;
    } else if (name == QLatin1String("log-config")) {
        logConfig = value;
    } else if (name == QLatin1String("verbose")) {
        verbose = isTrue(value, &ok);
    } else {
        return fail(QStringLiteral("unknown option \"%1\"").arg(name));
    }
    // Only isTrue() fails without a reason; number() and the branches that call fail() have stored
    // one already, which this keeps.
    if (!ok && m_errorString.isEmpty())
        return fail(QStringLiteral("--%1: \"%2\" is neither true nor false").arg(name, value));
    return ok;
}

// Bounds are inclusive and the text may have a fraction or exponent: "--port 1883.7" passes and
// becomes 1883 by int(), "--max-unwritten 1e3" gives 1000, and "--values-rate 0.05" fails below
// 0.1.
bool BridgeOptions::number(const QString& name, const QString& value, double minimum, double maximum,
                           double* result) {
    bool ok = false;
    const double parsed = value.toDouble(&ok);
    if (!ok || parsed < minimum || parsed > maximum)
        return fail(QStringLiteral("--%1 takes a number from %2 to %3, not \"%4\"")
                        .arg(name)
                        .arg(minimum)
                        .arg(maximum)
                        .arg(value));
    *result = parsed;
    return true;
}

bool BridgeOptions::readConfig(const QString& path, QList<QPair<QString, QString>>* entries) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    // Every line is counted, skipped ones too, so an error names the line as it stands in the
    // file.
    int lineNumber = 0;
    while (!file.atEnd()) {
        ++lineNumber;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Lines are trimmed first, so an indented '#' still marks a comment.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString name = line.left(equals).trimmed();
        const Option* option = findOption(name);
        // config, help and version may not come from a file, so a file cannot name another file. A
        // switch in a file needs a value, as in "verbose = yes", since a line without '=' is
        // refused.
        if (equals < 0 || !option || name == QLatin1String("config") || name == QLatin1String("help") ||
            name == QLatin1String("version"))
            return fail(QStringLiteral("%1:%2: not \"name = value\" with an option's name")
                            .arg(path)
                            .arg(lineNumber));
        // Only the first '=' splits, so the value may hold more of them.
        entries->append({name, line.mid(equals + 1).trimmed()});
    }
    return true;
}

bool BridgeOptions::readSecret(const QString& path, const char* what, QByteArray* secret) {
    struct stat status = {};
    // stat() follows the path to its target; a directory or anything else that is not a regular
    // file is refused.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return fail(QStringLiteral("the %1 %2 is no readable file").arg(QLatin1String(what), path));
    // Any group or other permission bit refuses the file: mode 0640 has 0040 set and fails, while
    // 0600 and 0400 pass.
    if ((status.st_mode & 0077) != 0)
        return fail(
            QStringLiteral("the %1 %2 may be read by others: chmod 600 it").arg(QLatin1String(what), path));
    // The whole file is read as raw bytes.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(
            QStringLiteral("cannot read the %1 %2: %3").arg(QLatin1String(what), path, file.errorString()));
    *secret = file.readAll();
    return true;
}

} // namespace quorix::Bridge
