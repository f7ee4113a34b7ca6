#ifndef CONFIGLET_UTILS_DISPLAYTEXTDISPATCH_H
#define CONFIGLET_UTILS_DISPLAYTEXTDISPATCH_H

#include "configlet/configlet_export.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace quorix::Configlet::utils {

// Hands a code and a text to a receiver's slot given by its signature (SLOT(...)), directly.
class CONFIGLET_EXPORT DisplayTextDispatch : public QObject {
    Q_OBJECT

public:
    DisplayTextDispatch(QObject* receiver, const char* slot);
    ~DisplayTextDispatch() override;

    bool isConnected() const { return m_connected; }
    void dispatch(int code, const QString& text);

Q_SIGNALS:
    void doDispatch(int code, const QString& text);

private:
    QPointer<QObject> m_receiver;
    QByteArray m_slot;
    bool m_connected = false;
};

} // namespace quorix::Configlet::utils

#endif
