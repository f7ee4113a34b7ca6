/*
 * Forwards a code and a text to one receiver's slot through its own doDispatch signal. The signal
 * is connected directly, so the slot runs in the caller's thread before dispatch() returns.
 */
#include "configlet/utils/DisplayTextDispatch.h"

namespace quorix::Configlet::utils {

DisplayTextDispatch::DisplayTextDispatch(QObject* receiver, const char* slot)
    : m_receiver(receiver)
    , m_slot(slot) {
    m_connected = receiver && slot &&
                  connect(this, SIGNAL(doDispatch(int, QString)), receiver, slot, Qt::DirectConnection);
}

DisplayTextDispatch::~DisplayTextDispatch() {
    if (m_connected && m_receiver)
        disconnect(this, SIGNAL(doDispatch(int, QString)), m_receiver, m_slot.constData());
}

// Does nothing when the receiver or the slot was missing or the connection failed.
void DisplayTextDispatch::dispatch(int code, const QString& text) {
    if (m_connected)
        Q_EMIT doDispatch(code, text);
}

} // namespace quorix::Configlet::utils
