/*
 * Keeps a simulated unit's manual balancing data in memory. It holds a fixed array of settings
 * slots addressed by id minus one, the id of the current slot, and maps of screw lists and test
 * unbalance delta lists keyed by list id. The constructor seeds two lists of each kind and fills
 * every slot. Each change method validates first and returns a reason string on refusal or nullptr
 * on success, and it leaves the store untouched when it refuses. Settings may only refer to lists
 * that exist, and a list that a slot's plane refers to cannot be deleted, so slots and lists stay
 * consistent.
 */
#include "unitsim/ManualBalancingStore.h"

#include <QString>

#include <cmath>

namespace quorix::Simulator {

using manual_balancing::PlaneSettings;
using manual_balancing::Settings;
using manual_balancing::TestUnbalanceDeltaList;
using manual_balancing::storage::ScrewList;
using manual_balancing::storage::StorageListId;
using manual_balancing::storage::StorageListMetaData;
using manual_balancing::storage::StorageListMetaDataEntry;

namespace {

// Builds a screw list with one screw per weight, named from the thread and the weight to two
// decimals, so thread "M3" and weight 0.1 give "M3 0.10 g".
ScrewList screwListOf(int id, const char* name, const std::vector<double>& weights, const char* thread) {
    ScrewList list;
    list.setId(StorageListId(id));
    list.setName(name);
    for (double weight : weights) {
        manual_balancing::storage::Screw screw;
        screw.setWeight(weight);
        screw.setName(
            QStringLiteral("%1 %2 g").arg(QLatin1String(thread)).arg(weight, 0, 'f', 2).toStdString());
        list.insertScrew(screw);
    }
    return list;
}

// Builds a delta list from key and value pairs; the entries are cleared first so the list holds
// only the given pairs.
TestUnbalanceDeltaList deltaListOf(int id, const char* name,
                                   std::initializer_list<std::pair<uint32_t, uint32_t>> entries) {
    TestUnbalanceDeltaList list;
    list.setId(StorageListId(id));
    list.setName(name);
    list.clearEntries();
    for (const auto& [key, value] : entries)
        list.setEntry(key, value);
    return list;
}

// Slot 1: two planes with weights, angle 20, delta list 1, targets 10, 2000 ms, tolerance 10.
Settings twoPlanesWithWeights(int id, const std::string& name) {
    Settings settings = manual_balancing::defaultSettings(manual_balancing::eTwoPlaneBalancing);
    settings.getId()->setId(uint8_t(id));
    settings.setName(name);
    settings.setMeasurementTime(2000);
    return settings;
}

// Makes one metadata entry per stored list, taking id and name from the list itself; lists are
// always stored under their own id, so these match the map keys.
template <class List>
StorageListMetaData metaDataOf(const std::map<int, List>& lists) {
    StorageListMetaData metaData;
    for (const auto& [id, list] : lists) {
        StorageListMetaDataEntry entry;
        entry.setId(*list.getId());
        entry.setName(list.getName());
        metaData.insertEntry(entry);
    }
    return metaData;
}

// Returns true as soon as one plane of any slot satisfies use; plane 2 is only consulted when the
// slot is two-plane and actually carries a plane 2.
template <class Use>
bool anySlotUses(const std::array<Settings, ManualBalancingStore::SLOT_COUNT>& slots, Use use) {
    for (const Settings& settings : slots) {
        const bool twoPlanes = settings.isTwoPlane() && settings.hasPlane2();
        if (use(*settings.getPlane1()) || (twoPlanes && use(*settings.getPlane2())))
            return true;
    }
    return false;
}

} // namespace

ManualBalancingStore::ManualBalancingStore() {
    // Screw list 1 reuses the default fixed weights; list 2 holds light screws, and delta list 2
    // adds a second entry at key 300.
    const std::vector<double>& defaults = manual_balancing::FixedWeightsList::defaultList().getWeights();
    m_screwLists[1] = screwListOf(1, "default", defaults, "M5");
    m_screwLists[2] = screwListOf(2, "light", {0.10, 0.15, 0.20, 0.25, 0.30, 0.35}, "M3");
    m_deltaLists[1] = deltaListOf(1, "default", {{0, 30}});
    m_deltaLists[2] = deltaListOf(2, "strong", {{0, 40}, {300, 60}});

    // The slot index is the id minus one throughout: index 0 holds id 1, index 1 the single-plane
    // screw settings with id 2, and index 2 the mixed settings with id 3.
    m_slots[0] = twoPlanesWithWeights(1, "Two planes, weights");
    Settings& screws = m_slots[1];
    screws = manual_balancing::defaultSettings(manual_balancing::eSinglePlaneBalancing);
    screws.getId()->setId(2);
    screws.setName("One plane, screws");
    screws.setMeasurementTime(2000);
    screws.getPlane1()->setTargetUnbalance(20);
    manual_balancing::ScrewCompensationSettings* part = screws.getPlane1()->getScrewCompensationSettings();
    part->setNumberOfHoles(24);
    part->setNumberOfScrews(3);
    part->setScrewListId(1);
    Settings& mixed = m_slots[2];
    mixed = twoPlanesWithWeights(3, "Mixed");
    // Plane 1 of the mixed slot gets screw list 2 and plane 2 gets delta list 2, so both
    // non-default lists are referred to from the start.
    mixed.getPlane1()->getScrewCompensationSettings()->setScrewListId(2);
    mixed.getPlane2()->getWeightCompensationSettings()->setTestUnbalanceDeltaListId(2);
    // Ids 4 up to SLOT_COUNT get the two-plane default, so every slot holds settings and
    // switchSettings needs only a range check.
    for (int id = 4; id <= SLOT_COUNT; ++id)
        m_slots[size_t(id - 1)] = twoPlanesWithWeights(id, "Settings " + std::to_string(id));
}

// Checks run from general to specific: id range, scalar ranges and name length in bytes, the
// balancing method, plane 2 presence matching the method, then each plane. Returns the first
// reason found, or nullptr when the settings may be stored.
const char* ManualBalancingStore::settingsRefusal(const Settings& settings) const {
    const int id = settings.getId()->getId();
    if (id < 1 || id > SLOT_COUNT)
        return "settings id outside 1..15";
    if (!settings.isRotationSpeedToleranceValid() || !settings.isMeasurementTimeValid() ||
        settings.getName().size() > settings.getNameMaxLengthInBytes() ||
        (settings.getRotationDirection() != manual_balancing::eClockwise &&
         settings.getRotationDirection() != manual_balancing::eCounterClockwise))
        return "settings value out of range";
    const bool twoPlanes = settings.getBalancingMethod() == manual_balancing::eTwoPlaneBalancing;
    if (!twoPlanes && settings.getBalancingMethod() != manual_balancing::eSinglePlaneBalancing)
        return "unknown balancing method";
    // A two-plane setting without plane 2, or a single-plane one carrying it, is refused, so
    // hasPlane2 agrees with the method in every stored slot.
    if (settings.hasPlane2() != twoPlanes)
        return "plane 2 does not fit the balancing method";
    // An absent plane comes back null and is skipped.
    for (const PlaneSettings* plane : {settings.getPlane1(), settings.getPlane2()}) {
        if (!plane)
            continue;
        if (!plane->isValid())
            return "plane value out of range";
        const auto* weights = plane->getWeightCompensationSettings();
        const auto* screws = plane->getScrewCompensationSettings();
        if (!weights && !screws)
            return "plane without compensation part";
        // Scaling directions beyond counterclockwise are refused, and the referenced delta or
        // screw list must exist in this store; a weight part naming delta list 7 while only 1 and
        // 2 exist is refused.
        if ((weights && (weights->getScalingDirection() > manual_balancing::eCounterClockwise ||
                         !deltaList(weights->getTestUnbalanceDeltaListId()))) ||
            (screws && (screws->getScalingDirection() > manual_balancing::eCounterClockwise ||
                        !screwList(screws->getScrewListId()))))
            return "unknown list or scaling direction";
    }
    return nullptr;
}

const char* ManualBalancingStore::changeSettings(const Settings& settings) {
    if (const char* refusal = settingsRefusal(settings))
        return refusal;
    // Validation comes first, so a refused setting changes neither the slot nor the current id; a
    // stored setting also becomes the current one.
    m_current = settings.getId()->getId();
    m_slots[size_t(m_current - 1)] = settings;
    return nullptr;
}

// Only the range is checked, since the constructor filled every slot.
const char* ManualBalancingStore::switchSettings(int id) {
    if (id < 1 || id > SLOT_COUNT)
        return "settings id outside 1..15";
    m_current = id;
    return nullptr;
}

StorageListMetaData ManualBalancingStore::screwListMetaData() const {
    return metaDataOf(m_screwLists);
}

StorageListMetaData ManualBalancingStore::deltaListMetaData() const {
    return metaDataOf(m_deltaLists);
}

const ScrewList* ManualBalancingStore::screwList(int id) const {
    const auto found = m_screwLists.find(id);
    return found == m_screwLists.end() ? nullptr : &found->second;
}

const TestUnbalanceDeltaList* ManualBalancingStore::deltaList(int id) const {
    const auto found = m_deltaLists.find(id);
    return found == m_deltaLists.end() ? nullptr : &found->second;
}

// Stores list under its own id, or under the smallest free id when it carries 0, and writes that
// id back into the caller's list. With ids 1 and 2 taken, id 0 becomes 3, while asking for 2 is
// refused. The count limit is the metadata capacity, so every stored list fits into a metadata
// answer.
template <class List>
const char* ManualBalancingStore::addTo(std::map<int, List>& lists, List& list) {
    int id = list.getId()->getId();
    if (id != 0 && lists.count(id))
        return "list id taken";
    if (lists.size() >= StorageListMetaData().getEntriesMaxCount())
        return "no room for another list";
    // This loop is skipped entirely when a nonzero id was given.
    for (int free = 1; id == 0; ++free) {
        if (!lists.count(free))
            id = free;
    }
    list.setId(StorageListId(id));
    lists[id] = list;
    return nullptr;
}

namespace {

// The negated comparison also refuses NaN and isfinite refuses infinities; zero and negative
// weights are refused as well.
const char* screwListRefusal(const ScrewList& list) {
    for (const auto& screw : list.getScrews()) {
        if (!(screw.getWeight() > 0) || !std::isfinite(screw.getWeight()))
            return "screw weight not above 0";
    }
    return list.isValid() ? nullptr : "screw list value out of range";
}

const char* deltaListRefusal(const TestUnbalanceDeltaList& list) {
    const auto& entries = list.getEntries();
    // An empty list is refused, the first entry must carry key 0, and every delta must lie in
    // 1..179.
    if (entries.empty() || entries.front().getKey() != 0)
        return "delta list without key 0";
    for (const auto& entry : entries) {
        if (entry.getValue() < 1 || entry.getValue() > 179)
            return "delta outside 1..179";
    }
    return list.isValid() ? nullptr : "delta list value out of range";
}

} // namespace

const char* ManualBalancingStore::addScrewList(ScrewList& list) {
    if (const char* refusal = screwListRefusal(list))
        return refusal;
    return addTo(m_screwLists, list);
}

// Replaces an existing list under the same id; unknown ids are refused rather than added.
const char* ManualBalancingStore::changeScrewList(const ScrewList& list) {
    const int id = list.getId()->getId();
    if (!screwList(id))
        return "unknown screw list";
    if (const char* refusal = screwListRefusal(list))
        return refusal;
    m_screwLists[id] = list;
    return nullptr;
}

// A list still referred to by a slot's plane is refused, so no slot points at a deleted list.
const char* ManualBalancingStore::deleteScrewList(int id) {
    if (!screwList(id))
        return "unknown screw list";
    if (isScrewListInUse(id))
        return "screw list in use";
    m_screwLists.erase(id);
    return nullptr;
}

const char* ManualBalancingStore::addDeltaList(TestUnbalanceDeltaList& list) {
    if (const char* refusal = deltaListRefusal(list))
        return refusal;
    return addTo(m_deltaLists, list);
}

const char* ManualBalancingStore::changeDeltaList(const TestUnbalanceDeltaList& list) {
    const int id = list.getId()->getId();
    if (!deltaList(id))
        return "unknown delta list";
    if (const char* refusal = deltaListRefusal(list))
        return refusal;
    m_deltaLists[id] = list;
    return nullptr;
}

// Follows the same rules as deleteScrewList, checked against the weight parts' delta list ids.
const char* ManualBalancingStore::deleteDeltaList(int id) {
    if (!deltaList(id))
        return "unknown delta list";
    if (isDeltaListInUse(id))
        return "delta list in use";
    m_deltaLists.erase(id);
    return nullptr;
}

// Only screw compensation parts count; a plane without a screw part never uses a screw list.
bool ManualBalancingStore::isScrewListInUse(int id) const {
    return anySlotUses(m_slots, [id](const PlaneSettings& plane) {
        const auto* screws = plane.getScrewCompensationSettings();
        return screws && screws->getScrewListId() == id;
    });
}

bool ManualBalancingStore::isDeltaListInUse(int id) const {
    return anySlotUses(m_slots, [id](const PlaneSettings& plane) {
        const auto* weights = plane.getWeightCompensationSettings();
        return weights && weights->getTestUnbalanceDeltaListId() == id;
    });
}

// An unknown screw list id yields an empty weight list rather than an error.
manual_balancing::FixedWeightsList ManualBalancingStore::fixedWeightsOf(int screwListId) const {
    manual_balancing::FixedWeightsList weights;
    if (const ScrewList* list = screwList(screwListId)) {
        for (const auto& screw : list->getScrews())
            weights.addWeight(screw.getWeight());
    }
    return weights;
}

// Acts on slot index 2, which is id 3; if its plane 1 does not use screw compensation, nothing
// changes.
void ManualBalancingStore::setSlot3ScrewList(int id) {
    // the non-const accessor would replace another part by a screw part
    PlaneSettings& plane = *m_slots[2].getPlane1();
    if (plane.getCompensationMethod() == manual_balancing::eScrewCompensation)
        plane.getScrewCompensationSettings()->setScrewListId(uint16_t(id));
}

} // namespace quorix::Simulator
