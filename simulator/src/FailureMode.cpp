/*
 * Lists every FailureMode with its command name and a help text, and maps between modes and names
 * in both directions. The table is built once and kept in a function-local static, and both
 * lookups walk it in order. The name "resume" is accepted as an extra alias for Normal.
 */
#include "unitsim/FailureMode.h"

namespace quorix::Simulator {

// The list order is the order in which modes are listed, and both lookups search it in this order.
const QList<FailureModeInfo>& failureModeInfos() {
    static const QList<FailureModeInfo> infos = {
        {FailureMode::Normal, "normal", "answer everything (also: resume)"},
        {FailureMode::Silent, "silent", "keep TCP open, send nothing, leave alive requests unanswered"},
        {FailureMode::Drop, "drop", "close every TCP connection, also each new one after accepting it"},
        {FailureMode::Refuse, "refuse", "stop listening on the control port"},
        {FailureMode::GarbageBetweenFrames, "garbage", "a stray byte before every frame"},
        {FailureMode::SplitFrame, "split", "every frame written in three pieces with delays"},
        {FailureMode::ShortFrame, "short", "an empty frame and a 5-byte frame before every frame"},
        {FailureMode::BodyLengthMismatch, "length-mismatch", "a header whose body length does not match"},
        {FailureMode::UnknownSubType, "unknown-subtype",
         "a message of an unknown sub type before every frame"},
        {FailureMode::FrameTooLong, "too-long", "a frame of 1024 bytes before every frame"},
        {FailureMode::InvalidEscape, "invalid-escape",
         "a frame with DLE and an invalid byte before every frame"},
        {FailureMode::ErrorResponse, "error-response", "answer the fault sub type with an error response"},
        {FailureMode::NoAnswer, "no-answer", "leave the fault sub type unanswered"},
        {FailureMode::DataGap, "data-gap", "skip one supervision data message in every 100"},
        {FailureMode::DataRepeat, "data-repeat", "send every 100th supervision data message twice"},
        {FailureMode::DataStepBack, "data-step-back",
         "every 100th supervision data message, step the sequence number back by 5"},
        {FailureMode::DataOversize, "data-oversize", "every supervision data message claims 40 samples"},
        {FailureMode::NoIndication, "no-indication", "answer monitoring commands without indications"},
        {FailureMode::SearchSilent, "search-silent", "leave search requests unanswered"},
        {FailureMode::SearchLate, "search-late", "answer search requests after --search-delay ms"},
        {FailureMode::SearchShort, "search-short", "answer search requests with 9 bytes"},
        {FailureMode::SearchWrongSubType, "search-wrong-subtype",
         "answer search requests with sub type 0x0500"},
        {FailureMode::SearchTruncated, "search-truncated", "answer search requests with a cut body"},
        {FailureMode::SearchHeaderOnly, "search-header-only",
         "answer search requests with a 10-byte header and no body"},
        {FailureMode::SearchTwice, "search-twice", "answer every search request twice"},
        {FailureMode::RefuseClock, "refuse-clock", "refuse to set the clock with an error response"},
        {FailureMode::IgnoreClock, "ignore-clock", "acknowledge setting the clock but keep the old time"},
        {FailureMode::ConfigLate, "config-late", "answer the configuration port after --config-delay ms"},
        {FailureMode::ConfigZeroId, "config-zero-id", "answer the configuration port with transaction id 0"},
        {FailureMode::ConfigUnknownId, "config-unknown-id",
         "answer the configuration port with a transaction id that was not asked"},
        {FailureMode::ConfigTwice, "config-twice", "answer every configuration message twice"},
        {FailureMode::ConfigUndecodable, "config-undecodable",
         "answer the configuration port with a valid header and a cut body"},
        {FailureMode::ConfigWrongSubType, "config-wrong-subtype",
         "answer module settings (0x0501) under sub type 0x0500"},
    };
    return infos;
}

// A mode missing from the table yields an empty QString.
QString failureModeName(FailureMode mode) {
    for (const FailureModeInfo& info : failureModeInfos()) {
        if (info.mode == mode)
            return QString::fromLatin1(info.name);
    }
    return QString();
}

// The match is exact and case sensitive, so "split" selects SplitFrame and "Split" fails. On
// failure *mode is left untouched. mode must not be null.
bool failureModeFromName(const QString& name, FailureMode* mode) {
    if (name == QLatin1String("resume")) {
        *mode = FailureMode::Normal;
        return true;
    }
    for (const FailureModeInfo& info : failureModeInfos()) {
        if (name == QLatin1String(info.name)) {
            *mode = info.mode;
            return true;
        }
    }
    return false;
}

} // namespace quorix::Simulator
