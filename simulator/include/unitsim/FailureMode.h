#ifndef UNITSIM_FAILUREMODE_H
#define UNITSIM_FAILUREMODE_H

#include <QList>
#include <QString>

namespace quorix::Simulator {

// How a simulated unit misbehaves. One mode is active at a time; Normal is what "resume" returns to.
enum class FailureMode {
    Normal,               // answer everything
    Silent,               // TCP stays open, nothing is sent on any channel
    Drop,                 // close every connection now and every new one right after accepting it
    Refuse,               // stop listening on the control port
    GarbageBetweenFrames, // a stray byte before every frame on the control connection
    SplitFrame,           // every frame written in three pieces with delays
    ShortFrame,           // an empty frame and a frame shorter than a header before every frame
    BodyLengthMismatch,   // the header's body length is one more than the body
    UnknownSubType,       // a bare indication of an unknown sub type before every frame
    FrameTooLong,         // a frame of 1024 unescaped bytes before every frame
    InvalidEscape,        // a frame with DLE followed by an invalid byte before every frame
    ErrorResponse,        // requests and commands of the fault sub type get an error response
    NoAnswer,             // requests and commands of the fault sub type stay unanswered
    DataGap,              // one supervision data message in every 100 is skipped with its number
    DataRepeat,           // every 100th supervision data message is sent twice with the same number
    DataStepBack,         // every 100th supervision data message the sequence number steps back by 5
    DataOversize,         // every supervision data message claims 40 samples
    NoIndication,         // monitoring commands are answered, but no indication follows
    SearchSilent,         // search requests stay unanswered; everything else works
    SearchLate,           // the search response leaves after the search delay
    SearchShort,          // the search response is cut to 9 bytes
    SearchWrongSubType,   // the search response carries sub type 0x0500
    SearchTruncated,      // the search response's header is valid, its body cut in half
    SearchHeaderOnly,     // the search response is a valid header without a body
    SearchTwice,          // every search request is answered twice
    RefuseClock,          // a command setting the clock gets an error response; the clock stays
    IgnoreClock,          // a command setting the clock is answered with success; the clock stays
    ConfigLate,           // configuration answers leave after the configuration delay
    ConfigZeroId,         // configuration answers carry transaction id 0
    ConfigUnknownId,      // configuration answers carry a transaction id that was not asked
    ConfigTwice,          // every configuration answer is sent twice
    ConfigUndecodable,    // configuration answers have a valid header and a cut body
    ConfigWrongSubType,   // module settings (0x0501) are answered under sub type 0x0500
};

struct FailureModeInfo {
    FailureMode mode;
    const char* name;
    const char* description;
};

// Every mode with its command-line name, Normal first.
const QList<FailureModeInfo>& failureModeInfos();
QString failureModeName(FailureMode mode);
// Accepts the names of failureModeInfos() and "resume" for Normal.
bool failureModeFromName(const QString& name, FailureMode* mode);

} // namespace quorix::Simulator

#endif
