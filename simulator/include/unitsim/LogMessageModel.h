#ifndef UNITSIM_LOGMESSAGEMODEL_H
#define UNITSIM_LOGMESSAGEMODEL_H

#include "unitsim/EverydayLogLines.h"

#include <QString>

namespace quorix::Simulator {

class UnitChannel;

// The unit's own log lines, sent as unframed log message indications to each configured client's log
// port. The level is the tag at characters 1 to 5 of the text, e.g. "[WARNG] fan speed low". The text
// goes out as Latin-1; characters beyond it become "?".
class LogMessageModel {
public:
    // seed fixes the everyday lines.
    LogMessageModel(UnitChannel& channel, quint32 seed);

    void send(const QString& text);
    // The next everyday line (see EverydayLogLines).
    void sendSampleLine();

private:
    UnitChannel& m_channel;
    EverydayLogLines m_everydayLines;
    quint32 m_sequenceNumber = 0;
};

} // namespace quorix::Simulator

#endif
