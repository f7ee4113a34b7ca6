#ifndef DEVICECONFIGURATOR_HOSTKEYQUESTION_H
#define DEVICECONFIGURATOR_HOSTKEYQUESTION_H

#include <QCoreApplication>
#include <QSharedPointer>
#include <QString>

class QWidget;

namespace quorix::Configlet {
class DeviceConfigurator;
class HostKeyStore;
} // namespace quorix::Configlet

namespace quorix::DeviceConfigurator {

// Asks whether a unit's changed host key is to be trusted. Accepting pins the offered key in the
// store; the user then starts the job again. Cancelling changes nothing.
class HostKeyQuestion {
    Q_DECLARE_TR_FUNCTIONS(HostKeyQuestion)

public:
    // Whether the user accepted the key (and the store took it).
    static bool ask(QWidget* parent, Configlet::DeviceConfigurator* configurator, const QString& identity,
                    const QString& knownFingerprint, const QString& offeredFingerprint);
    static bool ask(QWidget* parent, const QSharedPointer<Configlet::HostKeyStore>& store,
                    const QString& identity, const QString& knownFingerprint,
                    const QString& offeredFingerprint);
};

} // namespace quorix::DeviceConfigurator

#endif
