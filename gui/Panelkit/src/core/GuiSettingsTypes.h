#ifndef PANELKIT_CORE_GUISETTINGSTYPES_H
#define PANELKIT_CORE_GUISETTINGSTYPES_H

#include "panelkit/panelkit_export.h"

namespace quorix::Panelkit {

// The settings values that need Qt Gui: Font (QFont::toString()) and Color ("#" and the ARGB value in
// eight lower-case hexadecimal digits; a decimal ARGB number is read too). The Application library
// keeps such values only once they are registered.
class PANELKIT_EXPORT GuiSettingsTypes {
public:
    // Registers both types with the settings format; idempotent.
    static void registerWithSettings();
};

} // namespace quorix::Panelkit

#endif
