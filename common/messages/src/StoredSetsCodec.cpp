/*
 * Encodes a StoredSets list as a count byte followed by one byte per set number, and decodes the
 * same layout.
 */
#include "communication/StoredSetsCodec.h"

#include "communication/WireReader.h"
#include "communication/WireWriter.h"

namespace communication {

void encodeStoredSets(WireWriter& writer, const common_types::StoredSets& sets) {
    writer.write(uint8_t(sets.count()));
    for (const uint8_t number : sets)
        writer.write(number);
}

void decodeStoredSets(WireReader& reader, common_types::StoredSets& sets) {
    sets.clear();
    uint8_t count = 0;
    reader.read(count);
    // A count larger than the bytes left fails before any read; for example, a count of 5 with 3
    // bytes remaining.
    if (count > reader.remaining())
        reader.fail();
    for (size_t i = 0; i < count && reader.ok(); ++i) {
        uint8_t number = 0;
        reader.read(number);
        // Whatever append refuses makes the whole decode fail.
        if (reader.ok() && !sets.append(number))
            reader.fail();
    }
    // Any failure empties the list, so callers never see a partial list.
    if (!reader.ok())
        sets.clear();
}

} // namespace communication
