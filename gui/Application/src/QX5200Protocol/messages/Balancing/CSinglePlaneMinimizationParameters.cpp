/*
 * Implements the minimization parameters wrapper for one plane. Copying takes the parent from
 * copyParent and the record through the holder, and assignment replaces only the record. The
 * logger is created once, on first use. QX_DEFINE_MINIMIZATION_PLANE_BLOCK defines the members
 * that the header's QX_MINIMIZATION_PLANE_BLOCK declares, the same block CSinglePlaneMinimization
 * uses.
 */
#include "QX5200Protocol/messages/Balancing/CSinglePlaneMinimizationParameters.h"

#include "QX5200Protocol/messages/Balancing/StrategyBlockDefinitions.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CSinglePlaneMinimizationParameters::CSinglePlaneMinimizationParameters(QObject* parent)
    : Reflectable(parent) {}

CSinglePlaneMinimizationParameters::CSinglePlaneMinimizationParameters(
    const CSinglePlaneMinimizationParameters& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

CSinglePlaneMinimizationParameters&
CSinglePlaneMinimizationParameters::operator=(const CSinglePlaneMinimizationParameters& other) {
    RecordHolder::operator=(other);
    return *this;
}

const log4cxx::LoggerPtr& CSinglePlaneMinimizationParameters::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.QX5200Protocol.balancing.CSinglePlaneMinimizationParameters");
    return logger;
}

QX_DEFINE_MINIMIZATION_PLANE_BLOCK(CSinglePlaneMinimizationParameters)

} // namespace common_messages::balancing
