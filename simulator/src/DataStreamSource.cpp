#include "unitsim/DataStreamSource.h"

namespace quorix::Simulator {

// Gives DataStreamSource an out-of-line defaulted destructor.
DataStreamSource::~DataStreamSource() = default;

} // namespace quorix::Simulator
