/*
 * Maps each adapter failure mode to the name that selects it and a short description, and looks a
 * mode up by that name.
 */
#include "unitsim/AdapterFailureMode.h"

namespace quorix::Simulator {

const QList<AdapterFailureModeInfo>& adapterFailureModeInfos() {
    // Function-local static, so the table is built on the first call and the same list is returned
    // afterwards.
    static const QList<AdapterFailureModeInfo> infos = {
        {AdapterFailureMode::Normal, "normal", "answer every query"},
        {AdapterFailureMode::Silent, "adapter-silent", "answer nothing"},
        {AdapterFailureMode::AnswerSecondQueryOnly, "answer-second-query-only",
         "answer only the second adapter query"},
        {AdapterFailureMode::AnswerFromOtherAddress, "answer-from-other-address",
         "send setup records from the adapter's other address"},
        {AdapterFailureMode::SetupRecord119, "setup-record-119", "a setup record of 119 bytes"},
        {AdapterFailureMode::SetupRecord121, "setup-record-121", "a setup record of 121 bytes"},
        {AdapterFailureMode::UnknownType, "unknown-type", "the adapter type \"ZZ\""},
    };
    return infos;
}

// Compares name exactly against each entry's name in table order; on a match it writes *mode and
// returns true, otherwise *mode is left untouched.
bool adapterFailureModeFromName(const QString& name, AdapterFailureMode* mode) {
    for (const AdapterFailureModeInfo& info : adapterFailureModeInfos()) {
        if (name == QLatin1String(info.name)) {
            *mode = info.mode;
            return true;
        }
    }
    return false;
}

} // namespace quorix::Simulator
