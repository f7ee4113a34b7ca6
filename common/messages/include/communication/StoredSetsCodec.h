#ifndef COMMUNICATION_STOREDSETSCODEC_H
#define COMMUNICATION_STOREDSETSCODEC_H

#include "communication/messages_export.h"

#include <common_types/StoredSets.h>

namespace communication {

class WireReader;
class WireWriter;

// A stored-set list on the wire: count u8, then that many set numbers u8.
MESSAGES_EXPORT void encodeStoredSets(WireWriter& writer, const common_types::StoredSets& sets);
// Refuses numbers that are 0, not ascending or repeated, and a count the bytes do not hold; sets is
// empty then.
MESSAGES_EXPORT void decodeStoredSets(WireReader& reader, common_types::StoredSets& sets);

} // namespace communication

#endif
