#ifndef BRIDGE_COMMAND_H
#define BRIDGE_COMMAND_H

#include "bridge/bridge_export.h"

#include <QByteArray>
#include <QString>

namespace quorix::Bridge {

// A command for one unit as it arrives on its command topic: compact JSON of at most 1 KiB,
//     {"id": "...", "action": "switch-set", "set": 2, "time": "2026-12-14T08:00:00Z", "auth": "<hex>"}
// with "module" (1 or 2) instead of "set" for "start-supervision" and "stop-supervision". auth is the
// HMAC-SHA256 of signedText() under the bridge's command key.
struct BRIDGE_EXPORT Command {
    enum class Action { SwitchSet, StartSupervision, StopSupervision };
    static constexpr qsizetype MAX_BYTES = 1024;
    static constexpr qsizetype MAX_ID_LENGTH = 64;

    QString id;
    Action action = Action::SwitchSet;
    // The set (1 to 255) or the module (1 or 2; parse() leaves other numbers to the handler).
    int argument = 0;
    // As sent, so that the signature covers the same text.
    QString time;
    qint64 timeMs = 0;
    QByteArray auth;

    // Null when the payload is a command, else the reply's error: "malformed command" or "unknown action".
    static const char* parse(const QByteArray& payload, Command* command);
    static const char* actionName(Action action);
    // id, action, unit, argument and time, joined by "\n".
    QByteArray signedText(const QByteArray& unitId) const;
};

} // namespace quorix::Bridge

#endif
