#ifndef PANELKIT_CORE_ALARMTEXTS_H
#define PANELKIT_CORE_ALARMTEXTS_H

#include "panelkit/panelkit_export.h"

#include <QString>

namespace quorix::Panelkit {

// The shown texts of the alarm and journal text keys, in the current language; an unknown key is shown as
// it is.
class PANELKIT_EXPORT AlarmTexts {
public:
    static QString text(const QString& key);
};

} // namespace quorix::Panelkit

#endif
