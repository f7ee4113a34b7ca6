/*
 * Answers which access level holds a privilege, and which pages a level may open, from two
 * constant tables. lowestLevel() scans the privilege rows, and allows() compares a level against
 * that minimum using the order of the access-level values. The page functions map a page number to
 * its privilege and pass it on to allows().
 */
#include "core/PrivilegeTable.h"

#include <iterator>

namespace quorix::Panelkit {

namespace {

using RightsManager = Application::RightsManager;

// One privilege and the lowest access level that holds it.
struct PrivilegeRow {
    RightsManager::Privilege privilege;
    RightsManager::AccessLevel lowest;
};

// Privileges without a row here fall through to SERVICE in lowestLevel().
constexpr PrivilegeRow privilegeRows[] = {
    {RightsManager::ViewSelection, RightsManager::OPERATOR},
    {RightsManager::ViewUnits, RightsManager::OBSERVER},
    {RightsManager::ConnectUnits, RightsManager::OPERATOR},
    {RightsManager::ViewBalancing, RightsManager::OBSERVER},
    {RightsManager::SwitchBalancingSet, RightsManager::EXPERT},
    {RightsManager::ViewMonitoring, RightsManager::OBSERVER},
    {RightsManager::ViewUnitLog, RightsManager::OPERATOR},
    {RightsManager::SwitchLanguage, RightsManager::OBSERVER},
    {RightsManager::EditAccessOptions, RightsManager::ADMINISTRATOR},
    {RightsManager::RunManualBalancing, RightsManager::OPERATOR},
    {RightsManager::EditManualBalancingSettings, RightsManager::EXPERT},
    {RightsManager::AcknowledgeAlarms, RightsManager::OPERATOR},
    {RightsManager::OperateBalancing, RightsManager::EXPERT},
    {RightsManager::OperateMonitoring, RightsManager::OPERATOR},
    {RightsManager::ExportData, RightsManager::EXPERT},
};

// Each page's privilege; page 5 (access level) is open to every level, its entry unused.
constexpr RightsManager::Privilege pagePrivileges[] = {
    RightsManager::ViewUnits,   RightsManager::ViewBalancing, RightsManager::ViewMonitoring,
    RightsManager::ViewUnitLog, RightsManager::ViewSelection, RightsManager::ViewBalancing};
// Ties the table's length to LastPage, so raising LastPage without adding an entry fails to
// compile.
static_assert(std::size(pagePrivileges) == PrivilegeTable::LastPage, "one entry per page");
constexpr int accessLevelPage = 5;

} // namespace

PrivilegeTable::AccessLevel PrivilegeTable::lowestLevel(Privilege privilege) {
    for (const PrivilegeRow& row : privilegeRows) {
        if (row.privilege == privilege)
            return row.lowest;
    }
    // An unlisted privilege is held only from SERVICE upward.
    return RightsManager::SERVICE;
}

bool PrivilegeTable::allows(AccessLevel level, Privilege privilege) {
    if (level == RightsManager::INVALID_LEVEL)
        return false;
    // OPERATOR asking for SwitchBalancingSet, whose lowest level is EXPERT, is refused. SERVICE
    // and higher levels pass without a table lookup.
    return level >= RightsManager::SERVICE || level >= lowestLevel(privilege);
}

bool PrivilegeTable::pageExists(int page) {
    return page >= FirstPage && page <= LastPage;
}

bool PrivilegeTable::pageNeedsPrivilege(int page) {
    return pageExists(page) && page != accessLevelPage;
}

PrivilegeTable::Privilege PrivilegeTable::pagePrivilege(int page) {
    // Page 3 maps to index 2, ViewMonitoring. The access-level page and nonexistent pages return
    // ViewSelection.
    return pageNeedsPrivilege(page) ? pagePrivileges[page - FirstPage] : RightsManager::ViewSelection;
}

bool PrivilegeTable::allowsPage(AccessLevel level, int page) {
    if (!pageExists(page) || level == RightsManager::INVALID_LEVEL)
        return false;
    // OBSERVER opens page 5 without a check. On page 4 (ViewUnitLog, lowest OPERATOR) OBSERVER is
    // refused.
    return !pageNeedsPrivilege(page) || allows(level, pagePrivilege(page));
}

} // namespace quorix::Panelkit
