#ifndef PANELKIT_CORE_OVERLAYDIALOGS_H
#define PANELKIT_CORE_OVERLAYDIALOGS_H

#include "panelkit/panelkit_export.h"

class QDialog;

namespace quorix::Panelkit {

// True shows Panelkit's dialogs as overlays inside the main widget, false as window-modal dialogs.
// Returns the previous choice.
PANELKIT_EXPORT bool useQX5WOverlayDialogs(bool use);
PANELKIT_EXPORT bool overlayDialogsInUse();
// Shows the dialog as the choice says: drawn over its parent, or window-modal.
PANELKIT_EXPORT void presentDialog(QDialog* dialog);

} // namespace quorix::Panelkit

#endif
