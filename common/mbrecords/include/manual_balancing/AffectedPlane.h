#ifndef MANUAL_BALANCING_AFFECTEDPLANE_H
#define MANUAL_BALANCING_AFFECTEDPLANE_H

namespace manual_balancing {

// A plane index: 0 is plane 1, 1 is plane 2. Other numbers reach the storage too (and mean plane 1 there).
enum AffectedPlane : int { ePlane1 = 0, ePlane2 = 1 };

} // namespace manual_balancing

#endif
