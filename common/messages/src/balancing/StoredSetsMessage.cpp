/*
 * Wraps the stored-sets list in a protocol message under its own sub type. The body is encoded and
 * decoded through the shared stored-sets codec.
 */
#include "communication/balancing/StoredSetsMessage.h"

#include "communication/StoredSetsCodec.h"
#include "communication/WireReader.h"

namespace communication::balancing {

StoredSetsMessage::StoredSetsMessage()
    : ProtocolMessage(OWN_SUB_TYPE) {}

StoredSetsMessage::~StoredSetsMessage() = default;

void StoredSetsMessage::encodeBody(WireWriter& writer) const {
    encodeStoredSets(writer, getData());
}

bool StoredSetsMessage::decodeBody(WireReader& reader) {
    decodeStoredSets(reader, getData());
    if (reader.atEnd())
        return true;
    // Leftover bytes mean a bad body, and emptying the list leaves no partial result behind.
    getData().clear();
    return false;
}

} // namespace communication::balancing
