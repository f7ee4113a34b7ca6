#include "ScanletInterface.h"

namespace quorix::Scanlet {

ScanletInterface::ScanletInterface(QObject* parent)
    : QObject(parent) {}

ScanletInterface::~ScanletInterface() = default;

} // namespace quorix::Scanlet
