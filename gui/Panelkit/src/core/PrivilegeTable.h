#ifndef PANELKIT_CORE_PRIVILEGETABLE_H
#define PANELKIT_CORE_PRIVILEGETABLE_H

#include "panelkit/panelkit_export.h"

#include "rights/RightsManager.h"

namespace quorix::Panelkit {

// The lowest access level that holds each privilege, and the pages with the privilege each needs.
class PANELKIT_EXPORT PrivilegeTable {
public:
    using AccessLevel = Application::RightsManager::AccessLevel;
    using Privilege = Application::RightsManager::Privilege;

    static constexpr int FirstPage = 1;
    static constexpr int LastPage = 6;
    // The page numbers a host may ask for; pages above LastPage do not exist.
    static constexpr int HighestPageNumber = 20;

    static AccessLevel lowestLevel(Privilege privilege);
    // SERVICE and DEVELOPER hold every privilege; INVALID_LEVEL none.
    static bool allows(AccessLevel level, Privilege privilege);

    static bool pageExists(int page);
    // False for a page that needs no privilege (the access-level page) or does not exist.
    static bool pageNeedsPrivilege(int page);
    static Privilege pagePrivilege(int page);
    // True when the page exists and the level may see it.
    static bool allowsPage(AccessLevel level, int page);
};

} // namespace quorix::Panelkit

#endif
