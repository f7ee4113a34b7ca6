/*
 * Default implementations: the device argument is ignored, and both cached accessors return null,
 * so callers must check before dereferencing.
 */
#include "device/ISimulator.h"

namespace quorix::Application {

ISimulator::ISimulator(const QSharedPointer<Device>& /*device*/) {}

ISimulator::~ISimulator() = default;

const common_messages::balancing::CSet* ISimulator::getCachedActiveSet() const {
    return nullptr;
}

const common_messages::simulation::CParameters* ISimulator::getCachedParameters() const {
    return nullptr;
}

} // namespace quorix::Application
