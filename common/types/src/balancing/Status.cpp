/*
 * Reads and writes single flag bits inside each plane's 32-bit flag word.
 */
#include "common_types/balancing/Status.h"

#include "common_types/RecordLogger.h"

namespace common_types::balancing {

QX_RECORD_DEFINE_LOG(Status, "quorix.types.Status")

bool Status::getPlaneFlag(size_t plane, PlaneFlag flag) const {
    return (getPlaneFlags(plane) >> unsigned(flag)) & 1u;
}

void Status::setPlaneFlag(size_t plane, PlaneFlag flag, bool set) {
    // For example, SYSTEM_CONTROL_BAD sets bit 19 of the chosen plane's word only; all other bits
    // keep their values.
    const uint32_t bit = uint32_t(1) << unsigned(flag);
    setPlaneFlags(plane, set ? getPlaneFlags(plane) | bit : getPlaneFlags(plane) & ~bit);
}

} // namespace common_types::balancing
