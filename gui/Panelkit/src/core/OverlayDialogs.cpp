#include "core/OverlayDialogs.h"

#include <utility>

namespace quorix::Panelkit {

namespace {
bool overlayDialogs = false;
}

bool useQX5WOverlayDialogs(bool use) {
    return std::exchange(overlayDialogs, use);
}

bool overlayDialogsInUse() {
    return overlayDialogs;
}

} // namespace quorix::Panelkit
