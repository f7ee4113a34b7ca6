/*
 * Shows a warning that names the unit, both fingerprints and the store's file, and only on Accept
 * asks the store to pin the offered key; the configurator overload just takes the store from the
 * configurator and forwards to the other.
 */
#include "HostKeyQuestion.h"

#include <configlet/DeviceConfigurator.h>
#include <configlet/ssh/HostKeyStore.h>

#include <QAbstractButton>
#include <QMessageBox>

namespace quorix::DeviceConfigurator {

bool HostKeyQuestion::ask(QWidget* parent, Configlet::DeviceConfigurator* configurator,
                          const QString& identity, const QString& knownFingerprint,
                          const QString& offeredFingerprint) {
    // The configurator must not be null; it is dereferenced at once.
    return ask(parent, configurator->hostKeyStore(), identity, knownFingerprint, offeredFingerprint);
}

bool HostKeyQuestion::ask(QWidget* parent, const QSharedPointer<Configlet::HostKeyStore>& store,
                          const QString& identity, const QString& knownFingerprint,
                          const QString& offeredFingerprint) {
    QMessageBox box(QMessageBox::Warning, tr("Host Key Changed"),
                    tr("The unit %1 offered another host key than the one known for it.\n\n"
                       "Known key: %2\nOffered key: %3\n\nKnown keys are kept in %4.")
                        .arg(identity, knownFingerprint, offeredFingerprint, store->path()),
                    QMessageBox::Yes | QMessageBox::Cancel, parent);
    box.setTextFormat(Qt::PlainText);
    box.button(QMessageBox::Yes)->setText(tr("Accept New Key"));
    // Cancel is the default, so pressing Enter never accepts a key.
    box.setDefaultButton(QMessageBox::Cancel);
    if (box.exec() != QMessageBox::Yes)
        return false;
    // Even after Accept the result is false if the store refuses the key.
    return store->accept(identity, offeredFingerprint);
}

} // namespace quorix::DeviceConfigurator
