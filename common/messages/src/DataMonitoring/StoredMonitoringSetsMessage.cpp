/*
 * Encodes the body as one module byte followed by the stored set numbers, using the shared
 * StoredSets codec. Decoding reads the same two parts in the same order.
 */
#include "communication/DataMonitoring/StoredMonitoringSetsMessage.h"

#include "communication/StoredSetsCodec.h"
#include "communication/WireReader.h"
#include "communication/WireWriter.h"

namespace communication::DataMonitoring {

// Passing the own sub type seeds the header with it, and it is also the value acceptsSubType
// compares against.
StoredMonitoringSetsMessage::StoredMonitoringSetsMessage()
    : ProtocolMessage(OWN_SUB_TYPE) {}

StoredMonitoringSetsMessage::~StoredMonitoringSetsMessage() = default;

void StoredMonitoringSetsMessage::encodeBody(WireWriter& writer) const {
    writer.write(getData().getModule());
    encodeStoredSets(writer, getData().sets());
}

bool StoredMonitoringSetsMessage::decodeBody(WireReader& reader) {
    uint8_t module = 0;
    reader.read(module);
    getData().setModule(module);
    // Must follow the module byte, because the encoder writes the two parts in that order.
    decodeStoredSets(reader, getData().sets());
    // Decoding succeeds only when no bytes are left over.
    if (reader.atEnd())
        return true;
    // Resetting means a rejected body leaves no partial record behind, such as a module already
    // set next to an empty list.
    getData() = common_types::monitoring::StoredMonitoringSets();
    return false;
}

} // namespace communication::DataMonitoring
