#ifndef BRIDGE_BRIDGEOPTIONS_H
#define BRIDGE_BRIDGEOPTIONS_H

#include "bridge/MqttClient.h"
#include "bridge/UnitPublisher.h"
#include "bridge/bridge_export.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quorix::Bridge {

// The bridge's options from the command line and, with --config FILE, from a file of "name = value"
// lines with the same names (the command line wins; '#' starts a comment line). Secrets come from files
// of mode 0600 (or the password from QUORIX_BRIDGE_PASSWORD), never from the command line.
class BRIDGE_EXPORT BridgeOptions {
public:
    // What the program does with the arguments; Error: one line errorString(), exit code 2.
    enum class Outcome { Run, Help, Version, Error };
    static constexpr int USAGE_EXIT_CODE = 2;
    static constexpr int MIN_COMMAND_KEY_BYTES = 32;
    static constexpr const char* PASSWORD_VARIABLE = "QUORIX_BRIDGE_PASSWORD";

    // arguments[0] is the program.
    Outcome parse(const QStringList& arguments);
    QString errorString() const { return m_errorString; }
    // program: what the usage line names ("quorix-bridge", or "quorix bridge" for the subcommand).
    static QString helpText(const QString& program = QStringLiteral("quorix-bridge"));

    QString topicPrefix = QStringLiteral("quorix/v1");
    QString plant;
    QString bridgeId;
    MqttClient::Settings mqtt;
    UnitPublisher::Rates rates;
    int gatherMs = 20;
    bool commands = false;
    QByteArray commandKey;
    QString logConfig;
    bool verbose = false;

private:
    bool apply(const QString& name, const QString& value);
    bool readConfig(const QString& path, QList<QPair<QString, QString>>* entries);
    bool readSecret(const QString& path, const char* what, QByteArray* secret);
    bool number(const QString& name, const QString& value, double minimum, double maximum, double* result);
    bool fail(const QString& reason);

    QString m_passwordFile;
    QString m_commandKeyFile;
    bool m_portSet = false;
    QString m_errorString;
};

} // namespace quorix::Bridge

#endif
