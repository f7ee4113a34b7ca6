#ifndef COMMUNICATION_BALANCING_STOREDSETSMESSAGE_H
#define COMMUNICATION_BALANCING_STOREDSETSMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/ProtocolMessage.h"
#include "communication/messages_export.h"

#include <common_types/StoredSets.h>

namespace communication::balancing {

// The numbers of the balancing sets the unit has stored; asked for with a bare request. Units of
// older firmware refuse it.
class MESSAGES_EXPORT StoredSetsMessage : public ProtocolMessage {
public:
    using RecordType = common_types::StoredSets;
    static constexpr uint16_t OWN_SUB_TYPE = BALANCING_STORED_SETS;

    StoredSetsMessage();
    ~StoredSetsMessage() override;
    RecordType& getData() { return m_data; }
    const RecordType& getData() const { return m_data; }
    void setData(const RecordType& data) { m_data = data; }

protected:
    void encodeBody(WireWriter& writer) const override;
    bool decodeBody(WireReader& reader) override;

private:
    RecordType m_data;
};

} // namespace communication::balancing

#endif
