#ifndef PANELKIT_CORE_STATUSKEYTEXTS_H
#define PANELKIT_CORE_STATUSKEYTEXTS_H

#include "panelkit/panelkit_export.h"

#include "QX5200Protocol/messages/Balancing/CStatus.h"

#include <QString>

namespace quorix::Panelkit {

// The shown texts of the balancing status keys in the current language, with the plane where the key has
// one: "Unbalance limit 1 exceeded (plane 2)".
class PANELKIT_EXPORT StatusKeyTexts {
public:
    static QString text(common_messages::balancing::CStatus::KeyIndex key);
};

} // namespace quorix::Panelkit

#endif
