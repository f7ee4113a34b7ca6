/*
 * Holds one diagnosis channel's number (0 to 15, starting at 0) and a list of up to 64 signed
 * 16-bit samples, added one at a time through insertSample.
 */
#ifndef COMMON_TYPES_BALANCING_TCHANNELDATA_H
#define COMMON_TYPES_BALANCING_TCHANNELDATA_H

#include "common_types/RecordFields.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

// The list field names insertSample, declared below, as the way samples go in, and caps the list
// at 64 entries.
#define QX_T_CHANNEL_DATA_FIELDS(F)                                                                          \
    F(NUMBER, uint8_t, channel, Channel, 0, 15, 0)                                                           \
    F(LIST, int16_t, 64, samples, Samples, insertSample)

// The samples of one diagnosis channel.
class TYPES_EXPORT TChannelData {
    QX_RECORD(TChannelData, QX_T_CHANNEL_DATA_FIELDS)

    bool insertSample(const int16_t& sample);
};

} // namespace common_types::balancing

#endif
