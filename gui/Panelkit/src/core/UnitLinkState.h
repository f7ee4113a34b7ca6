#ifndef PANELKIT_CORE_UNITLINKSTATE_H
#define PANELKIT_CORE_UNITLINKSTATE_H

#include "panelkit/panelkit_export.h"

#include <QColor>
#include <QIcon>

namespace quorix::Application {
class Device;
}

namespace quorix::Panelkit {

// A unit's link as an operator sees it: the connection state and the keep-alive's verdict in one, with the
// colour and icon the header and the units table show for it.
class PANELKIT_EXPORT UnitLinkState {
public:
    enum State { NotConnected, Connecting, Connected, NoData, Lost };

    static State of(const Application::Device& device);
    static QColor colour(State state);
    // A filled dot in the state's colour.
    static QIcon icon(State state);
};

} // namespace quorix::Panelkit

#endif
