#include "QX5200Protocol/messages/Balancing/CTwoPlaneDeterministic.h"

namespace common_messages::balancing {

CTwoPlaneDeterministic::CTwoPlaneDeterministic(QObject* parent)
    : Reflectable(parent) {}

CTwoPlaneDeterministic::CTwoPlaneDeterministic(const CTwoPlaneDeterministic& other)
    : Reflectable(other.parent())
    , RecordHolder(other) {}

CTwoPlaneDeterministic& CTwoPlaneDeterministic::operator=(const CTwoPlaneDeterministic& other) {
    RecordHolder::operator=(other);
    return *this;
}

const log4cxx::LoggerPtr& CTwoPlaneDeterministic::getLogger() {
    static const log4cxx::LoggerPtr logger =
        log4cxx::Logger::getLogger("quorix.QX5200Protocol.balancing.CTwoPlaneDeterministic");
    return logger;
}

} // namespace common_messages::balancing
