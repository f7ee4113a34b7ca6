/*
 * Declares the message type for a StorageListMetaData record and binds it to the sub type
 * MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_META_DATA through the RecordMessage template. The
 * class itself declares only construction and destruction.
 */
#ifndef COMMUNICATION_BALANCING_MANUALBALANCINGTESTUNBALANCEDELTALISTMETADATAMESSAGE_H
#define COMMUNICATION_BALANCING_MANUALBALANCINGTESTUNBALANCEDELTALISTMETADATAMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <manual_balancing/storage/StorageListMetaData.h>

namespace communication::balancing {

// The test-unbalance delta lists a unit stores.
class MESSAGES_EXPORT ManualBalancingTestUnbalanceDeltaListMetaDataMessage
    : public RecordMessage<::manual_balancing::storage::StorageListMetaData,
                           MANUAL_BALANCING_TEST_UNBALANCE_DELTA_LIST_META_DATA> {
public:
    ManualBalancingTestUnbalanceDeltaListMetaDataMessage();
    // The base destructor is virtual, as override requires, so deleting the message through a base
    // pointer runs this destructor.
    ~ManualBalancingTestUnbalanceDeltaListMetaDataMessage() override;
};

} // namespace communication::balancing

#endif
