/*
 * ScanletInterface subclass whose constructor only passes the parent to the base.
 */
#include "scanlet/StatefulScanletInterface.h"

namespace quorix::Scanlet {

StatefulScanletInterface::StatefulScanletInterface(QObject* parent)
    : ScanletInterface(parent) {}

StatefulScanletInterface::~StatefulScanletInterface() = default;

} // namespace quorix::Scanlet
