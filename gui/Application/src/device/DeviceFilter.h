#ifndef APPLICATION_DEVICE_DEVICEFILTER_H
#define APPLICATION_DEVICE_DEVICEFILTER_H

#include "application/application_export.h"

namespace quorix::Application {

class Device;

// Selects devices from a list; the front end defines the concrete filters.
class APPLICATION_EXPORT DeviceFilter {
public:
    DeviceFilter() = default;
    DeviceFilter(const DeviceFilter& other) = default;
    DeviceFilter& operator=(const DeviceFilter& other) = default;
    virtual ~DeviceFilter();

    virtual bool matches(Device* device) const = 0;
};

} // namespace quorix::Application

#endif
