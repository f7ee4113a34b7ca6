/*
 * Declares one measuring channel of the balancing module: two boolean options and its sensor
 * inputs. Each sensor input is a ModuleSensorParameters record, and ModuleParameters holds one or
 * two of these channels.
 */
#ifndef COMMON_TYPES_BALANCING_MODULECHANNELPARAMETERS_H
#define COMMON_TYPES_BALANCING_MODULECHANNELPARAMETERS_H

#include "common_types/RecordFields.h"
#include "common_types/balancing/ModuleSensorParameters.h"
#include "common_types/types_export.h"

namespace common_types::balancing {

// sensor1 is a plain record and always present, while sensors 2 to 4 are optional, so a channel
// carries one to four sensors. xyFiltered defaults to true and spindleSwitchAvailable to false.
#define QX_MODULE_CHANNEL_PARAMETERS_FIELDS(F)                                                               \
    F(VALUE, bool, xyFiltered, XyFiltered, true)                                                             \
    F(VALUE, bool, spindleSwitchAvailable, SpindleSwitchAvailable, false)                                    \
    F(RECORD, ModuleSensorParameters, sensor1, Sensor1)                                                      \
    F(OPTIONAL, ModuleSensorParameters, sensor2, Sensor2)                                                    \
    F(OPTIONAL, ModuleSensorParameters, sensor3, Sensor3)                                                    \
    F(OPTIONAL, ModuleSensorParameters, sensor4, Sensor4)

// One measuring channel of the balancing module with up to four sensors.
class TYPES_EXPORT ModuleChannelParameters {
    QX_RECORD(ModuleChannelParameters, QX_MODULE_CHANNEL_PARAMETERS_FIELDS)
};

} // namespace common_types::balancing

#endif
