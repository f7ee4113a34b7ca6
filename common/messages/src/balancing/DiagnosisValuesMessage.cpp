/*
 * Supplies the defaulted constructor and destructor of DiagnosisValuesMessage.
 */
#include "communication/balancing/DiagnosisValuesMessage.h"

namespace communication::balancing {

DiagnosisValuesMessage::DiagnosisValuesMessage() = default;

DiagnosisValuesMessage::~DiagnosisValuesMessage() = default;

} // namespace communication::balancing
