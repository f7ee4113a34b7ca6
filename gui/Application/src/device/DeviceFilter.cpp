/*
 * Gives the abstract filter's virtual destructor a single out-of-line definition.
 */
#include "device/DeviceFilter.h"

namespace quorix::Application {

DeviceFilter::~DeviceFilter() = default;

} // namespace quorix::Application
