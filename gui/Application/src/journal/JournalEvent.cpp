/*
 * Maps kinds and severities to fixed English names by indexing a table with the enum's number.
 */
#include "journal/JournalEvent.h"

namespace quorix::Application {

// The table order must follow Kind's. The index is not range-checked, so the argument must be a
// value of the enum.
const char* JournalEvent::kindName(Kind kind) {
    static const char* const names[KIND_COUNT] = {"alarm raised", "alarm cleared", "alarm acknowledged",
                                                  "connection",   "set switch",    "command",
                                                  "export"};
    return names[int(kind)];
}

const char* JournalEvent::severityName(Severity severity) {
    static const char* const names[] = {"info", "warning", "alarm"};
    return names[int(severity)];
}

} // namespace quorix::Application
