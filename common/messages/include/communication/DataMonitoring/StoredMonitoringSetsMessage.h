#ifndef COMMUNICATION_DATAMONITORING_STOREDMONITORINGSETSMESSAGE_H
#define COMMUNICATION_DATAMONITORING_STOREDMONITORINGSETSMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/ProtocolMessage.h"
#include "communication/messages_export.h"

#include <common_types/monitoring/StoredMonitoringSets.h>

namespace communication::DataMonitoring {

// The numbers of the monitoring sets the unit has stored for a module: module u8, then the list. The
// request names the module with an empty list. Units of older firmware refuse it.
class MESSAGES_EXPORT StoredMonitoringSetsMessage : public ProtocolMessage {
public:
    using RecordType = common_types::monitoring::StoredMonitoringSets;
    static constexpr uint16_t OWN_SUB_TYPE = MONITORING_STORED_SETS;

    StoredMonitoringSetsMessage();
    ~StoredMonitoringSetsMessage() override;
    RecordType& getData() { return m_data; }
    const RecordType& getData() const { return m_data; }
    void setData(const RecordType& data) { m_data = data; }

protected:
    void encodeBody(WireWriter& writer) const override;
    bool decodeBody(WireReader& reader) override;

private:
    RecordType m_data;
};

} // namespace communication::DataMonitoring

#endif
