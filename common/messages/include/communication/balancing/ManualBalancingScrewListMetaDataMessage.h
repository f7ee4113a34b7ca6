/*
 * Wraps StorageListMetaData under the MANUAL_BALANCING_SCREW_LIST_META_DATA sub type. It does not
 * override acceptsSubType, so the base class decides which received sub types it takes.
 */
#ifndef COMMUNICATION_BALANCING_MANUALBALANCINGSCREWLISTMETADATAMESSAGE_H
#define COMMUNICATION_BALANCING_MANUALBALANCINGSCREWLISTMETADATAMESSAGE_H

#include "communication/MessageSubType.h"
#include "communication/RecordMessage.h"
#include "communication/messages_export.h"

#include <manual_balancing/storage/StorageListMetaData.h>

namespace communication::balancing {

// The screw lists a unit stores.
class MESSAGES_EXPORT ManualBalancingScrewListMetaDataMessage
    : public RecordMessage<::manual_balancing::storage::StorageListMetaData,
                           MANUAL_BALANCING_SCREW_LIST_META_DATA> {
public:
    // The record starts at its defaults until decoding or the caller fills it.
    ManualBalancingScrewListMetaDataMessage();
    ~ManualBalancingScrewListMetaDataMessage() override;
};

} // namespace communication::balancing

#endif
