/*
 * Parses and checks a JSON command, and rebuilds the exact text its authentication code is
 * computed over. parse() accepts a command only when the payload size, id, action, argument range,
 * UTC time and hex auth all pass. It returns null on success or a short error text, and it writes
 * into command only on success. The ACTIONS table maps each action to its argument member and
 * range, and both parse() and actionName() read it.
 */
#include "bridge/Command.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <climits>
#include <cmath>

namespace quorix::Bridge {

namespace {

// One text for every structural fault, whichever check failed.
const char* const MALFORMED = "malformed command";

struct ActionName {
    Command::Action action;
    const char* name;
    // The JSON member that carries the argument, and its range.
    const char* argument;
    int minimum;
    int maximum;
};

// Modules outside 1 and 2 pass, for the handler's "no such module".
constexpr ActionName ACTIONS[] = {
    {Command::Action::SwitchSet, "switch-set", "set", 1, 255},
    {Command::Action::StartSupervision, "start-supervision", "module", INT_MIN, INT_MAX},
    {Command::Action::StopSupervision, "stop-supervision", "module", INT_MIN, INT_MAX},
};

// Empty and odd-length text is refused because each byte takes two digits: "0aFF" passes, while
// "abc" and "0g" fail.
bool isHex(const QString& text) {
    for (QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return !text.isEmpty() && text.size() % 2 == 0;
}

} // namespace

const char* Command::parse(const QByteArray& payload, Command* command) {
    // The size is checked before JSON parsing, so an oversized payload is never parsed.
    if (payload.size() > MAX_BYTES)
        return MALFORMED;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return MALFORMED;
    const QJsonObject object = document.object();
    const QJsonValue id = object.value(QLatin1String("id"));
    const QJsonValue action = object.value(QLatin1String("action"));
    const QJsonValue time = object.value(QLatin1String("time"));
    const QJsonValue auth = object.value(QLatin1String("auth"));
    if (!id.isString() || id.toString().isEmpty() || id.toString().size() > MAX_ID_LENGTH ||
        !action.isString() || !time.isString() || !auth.isString() || !isHex(auth.toString()))
        return MALFORMED;
    const ActionName* found = nullptr;
    // Names are distinct, so at most one entry matches even though the loop does not stop early.
    for (const ActionName& entry : ACTIONS) {
        if (action.toString() == QLatin1String(entry.name))
            found = &entry;
    }
    if (!found)
        return "unknown action";
    const QJsonValue argument = object.value(QLatin1String(found->argument));
    // A missing or non-numeric member gives NaN, which the isDouble test refuses. For switch-set,
    // 3.5 fails the floor test, and 0 or 256 fail the range 1..255.
    const double number = argument.toDouble(std::nan(""));
    if (!argument.isDouble() || number != std::floor(number) || number < found->minimum ||
        number > found->maximum)
        return MALFORMED;
    const QDateTime parsedTime = QDateTime::fromString(time.toString(), Qt::ISODateWithMs);
    // A time without a UTC designator, or with another offset, does not have the UTC time spec and
    // is refused.
    if (!parsedTime.isValid() || parsedTime.timeSpec() != Qt::UTC)
        return MALFORMED;
    command->id = id.toString();
    command->action = found->action;
    // The range check above keeps the number within int, so the cast is exact.
    command->argument = int(number);
    command->time = time.toString();
    command->timeMs = parsedTime.toMSecsSinceEpoch();
    // auth passed isHex, so every digit pair decodes to one byte.
    command->auth = QByteArray::fromHex(auth.toString().toLatin1());
    return nullptr;
}

const char* Command::actionName(Action action) {
    for (const ActionName& entry : ACTIONS) {
        if (entry.action == action)
            return entry.name;
    }
    // An action missing from ACTIONS gets an empty name.
    return "";
}

// Newline-joined fields in a fixed order. The unit id comes from the caller, so a code made for
// one unit does not match on another unit's topic. The argument is written as a decimal integer,
// so a JSON 3 and 3.0 sign the same text.
QByteArray Command::signedText(const QByteArray& unitId) const {
    return id.toUtf8() + '\n' + actionName(action) + '\n' + unitId + '\n' + QByteArray::number(argument) +
           '\n' + time.toUtf8();
}

} // namespace quorix::Bridge
