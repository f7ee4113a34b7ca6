/*
 * Declares a record of identification data for the balancing head's electronics, split by plane.
 * It holds two availability flags, four encoder software versions, and the article number, serial
 * number and software version for each plane. QX_RECORD generates the accessors from the field
 * list, so a new field only needs a new F line here.
 */
#ifndef COMMON_TYPES_BALANCING_BALANCINGADDITIONALIDENTIFICATIONDATA_H
#define COMMON_TYPES_BALANCING_BALANCINGADDITIONALIDENTIFICATIONDATA_H

#include "common_types/RecordFields.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

// Every software version covers the full byte range 0..255 and defaults to 0, so a default-built
// record reads as version 0 everywhere. Each text field allows a length of 0 to 32, so an empty
// article or serial number is within range. Both availability flags start false.
#define QX_BALANCING_ADDITIONAL_IDENTIFICATION_DATA_FIELDS(F)                                                \
    F(VALUE, bool, plane1InfoAvailable, Plane1InfoAvailable, false)                                          \
    F(VALUE, bool, plane2InfoAvailable, Plane2InfoAvailable, false)                                          \
    F(NUMBER, uint8_t, softwareVersionAbsolutePositionEncoder1, SoftwareVersionAbsolutePositionEncoder1, 0,  \
      UINT8_MAX, 0)                                                                                          \
    F(NUMBER, uint8_t, softwareVersionAbsolutePositionEncoder2, SoftwareVersionAbsolutePositionEncoder2, 0,  \
      UINT8_MAX, 0)                                                                                          \
    F(NUMBER, uint8_t, softwareVersionAbsolutePositionEncoder3, SoftwareVersionAbsolutePositionEncoder3, 0,  \
      UINT8_MAX, 0)                                                                                          \
    F(NUMBER, uint8_t, softwareVersionAbsolutePositionEncoder4, SoftwareVersionAbsolutePositionEncoder4, 0,  \
      UINT8_MAX, 0)                                                                                          \
    F(TEXT, articleNumberWBHeadPlane1, ArticleNumberWBHeadPlane1, 0, 32)                                     \
    F(TEXT, articleNumberWBHeadPlane2, ArticleNumberWBHeadPlane2, 0, 32)                                     \
    F(TEXT, serialNumberWBHeadPlane1, SerialNumberWBHeadPlane1, 0, 32)                                       \
    F(TEXT, serialNumberWBHeadPlane2, SerialNumberWBHeadPlane2, 0, 32)                                       \
    F(NUMBER, uint8_t, softwareVersionWBHeadPlane1, SoftwareVersionWBHeadPlane1, 0, UINT8_MAX, 0)            \
    F(NUMBER, uint8_t, softwareVersionWBHeadPlane2, SoftwareVersionWBHeadPlane2, 0, UINT8_MAX, 0)

// Identification of the balancing head's electronics per plane: encoder software versions (1 and 2 on
// plane 1, 3 and 4 on plane 2), the rotation electronics' article and serial numbers (Latin-1) and
// software versions.
class TYPES_EXPORT BalancingAdditionalIdentificationData {
    // Fields for plane 1 are the first flag, encoders 1 and 2, and the Plane1 text and version.
    // Fields for plane 2 are the second flag, encoders 3 and 4, and the Plane2 text and version.
    QX_RECORD(BalancingAdditionalIdentificationData, QX_BALANCING_ADDITIONAL_IDENTIFICATION_DATA_FIELDS)
};

} // namespace common_types::balancing

#endif
