#include "QX5200Protocol/messages/Balancing/CSinglePlaneMinimization.h"

#include "QX5200Protocol/messages/common/CopyParent.h"

namespace common_messages::balancing {

CSinglePlaneMinimization::CSinglePlaneMinimization(QObject* parent)
    : Reflectable(parent) {}

CSinglePlaneMinimization::CSinglePlaneMinimization(const CSinglePlaneMinimization& other)
    : Reflectable(quorix::QX5200Protocol::copyParent(other))
    , RecordHolder(other) {}

CSinglePlaneMinimization& CSinglePlaneMinimization::operator=(const CSinglePlaneMinimization& other) {
    RecordHolder::operator=(other);
    return *this;
}

const log4cxx::LoggerPtr& CSinglePlaneMinimization::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.QX5200Protocol.balancing.CSinglePlaneMinimization");
    return logger;
}

} // namespace common_messages::balancing
