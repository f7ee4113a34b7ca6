#ifndef COMMON_TYPES_MONITORING_SETUPDATA_H
#define COMMON_TYPES_MONITORING_SETUPDATA_H

#include "common_types/RecordFields.h"
#include "common_types/monitoring/Data.h"
#include "common_types/types_export.h"

namespace common_types::monitoring {

// One message of the setup stream, laid out as Data.
class TYPES_EXPORT SetupData {
    QX_RECORD_WITH_CHECK(SetupData, QX_MONITORING_DATA_FIELDS)

    // As Data::getData.
    uint16_t getData(OutData& samples, uint16_t* samplesPerMessage) const;
};

} // namespace common_types::monitoring

#endif
