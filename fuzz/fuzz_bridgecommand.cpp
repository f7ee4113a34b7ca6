// The plant bridge's command parser: any payload from the broker. A payload above 1 KiB is never a
// command; a command has an id of 1 to 64 characters, a set from 1 to 255 and a time in the UTC.
#include "bridge/Command.h"

#include <cstdint>
#include <cstdlib>

using quorix::Bridge::Command;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray payload(reinterpret_cast<const char*>(data), qsizetype(size));
    Command command;
    if (Command::parse(payload, &command))
        return 0;
    if (payload.size() > Command::MAX_BYTES || command.id.isEmpty() ||
        command.id.size() > Command::MAX_ID_LENGTH || command.auth.isEmpty())
        std::abort();
    if (command.action == Command::Action::SwitchSet && (command.argument < 1 || command.argument > 255))
        std::abort();
    if (!command.signedText("02515800000a").startsWith(command.id.toUtf8() + '\n'))
        std::abort();
    return 0;
}
