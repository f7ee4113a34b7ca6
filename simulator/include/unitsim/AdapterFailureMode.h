#ifndef UNITSIM_ADAPTERFAILUREMODE_H
#define UNITSIM_ADAPTERFAILUREMODE_H

#include <QList>
#include <QString>

namespace quorix::Simulator {

// How a simulated XPort adapter misbehaves on UDP 30718.
enum class AdapterFailureMode {
    Normal,                 // answer every query
    Silent,                 // answer nothing
    AnswerSecondQueryOnly,  // only the second adapter query of a search is answered
    AnswerFromOtherAddress, // setup records leave from the adapter's other address
    SetupRecord119,         // the setup record is one byte short
    SetupRecord121,         // the setup record is one byte long
    UnknownType,            // the adapter record names the type "ZZ"
};

struct AdapterFailureModeInfo {
    AdapterFailureMode mode;
    const char* name;
    const char* description;
};

// Every mode with its command-line name, Normal first.
const QList<AdapterFailureModeInfo>& adapterFailureModeInfos();
// Accepts the names of adapterFailureModeInfos().
bool adapterFailureModeFromName(const QString& name, AdapterFailureMode* mode);

} // namespace quorix::Simulator

#endif
