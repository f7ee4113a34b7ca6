/*
 * Gives DataMessage a defaulted constructor and destructor.
 */
#include "communication/DataMonitoring/DataMessage.h"

namespace communication::DataMonitoring {

DataMessage::DataMessage() = default;

DataMessage::~DataMessage() = default;

} // namespace communication::DataMonitoring
