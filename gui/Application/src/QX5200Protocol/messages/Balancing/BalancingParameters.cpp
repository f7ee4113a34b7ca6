/*
 * Defines the constructor that attaches the parameter-kind object to its Qt parent.
 */
#include "QX5200Protocol/messages/Balancing/BalancingParameters.h"

namespace quorix::Application::types {

BalancingParameters::BalancingParameters(QObject* parent)
    : QObject(parent) {}

} // namespace quorix::Application::types
