#ifndef LOGTAP_ESCAPEDTEXT_H
#define LOGTAP_ESCAPEDTEXT_H

#include "logtap/logtap_export.h"

class QString;
class QStringView;

namespace quorix::format {

// Text from outside made safe for one log line: control characters other than tab (C0, DEL, C1) and the
// Unicode line and paragraph separators become "\xNN" or "\uNNNN", so the text can neither start a line
// of its own nor send escape sequences to a terminal.
LOGTAP_EXPORT QString escapeControlCharacters(QStringView text);

} // namespace quorix::format

#endif
