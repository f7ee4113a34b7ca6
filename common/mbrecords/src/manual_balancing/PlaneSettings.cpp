/*
 * Gives a plane's settings access to its compensation part and prints them. m_compensation holds
 * one chosen part, either weights or screws, or none at all. The non-const getters create the
 * requested part through partOfKind when it is missing, so calling one chooses that method. The
 * const getters only read, and they return null for a part that is not chosen.
 * getCompensationMethod and the stream operator both go through whichever part is chosen.
 */
#include "manual_balancing/PlaneSettings.h"

#include "common_types/RecordLogger.h"

#include <ostream>

namespace manual_balancing {

QX_RECORD_DEFINE_LOG(PlaneSettings, "quorix.mbrecords.PlaneSettings")

namespace {

// Returns the part of type Part, first storing a default-built one when none is held. Setting it
// replaces the previously chosen part, so asking for screws on a weight plane drops the weight
// settings.
template <class Part>
Part* partOfKind(PlaneCompensation& compensation) {
    if (!compensation.get<Part>())
        compensation.set(Part());
    return compensation.get<Part>();
}

} // namespace

CompensationMethod PlaneSettings::getCompensationMethod() const {
    const CompensationSettings* part = getCompensationSettings();
    // With no part chosen, as on a freshly built plane, the method reads eUnknownCompensation.
    return part ? part->getCompensationMethod() : eUnknownCompensation;
}

WeightCompensationSettings* PlaneSettings::getWeightCompensationSettings() {
    return partOfKind<WeightCompensationSettings>(m_compensation);
}

ScrewCompensationSettings* PlaneSettings::getScrewCompensationSettings() {
    return partOfKind<ScrewCompensationSettings>(m_compensation);
}

// Never creates a part: returns null unless weights are the chosen part.
const WeightCompensationSettings* PlaneSettings::getWeightCompensationSettings() const {
    return m_compensation.get<WeightCompensationSettings>();
}

const ScrewCompensationSettings* PlaneSettings::getScrewCompensationSettings() const {
    return m_compensation.get<ScrewCompensationSettings>();
}

const CompensationSettings* PlaneSettings::getCompensationSettings() const {
    const CompensationSettings* part = nullptr;
    // The lambda runs only when a part is chosen, so part stays null otherwise. Either part is
    // reached through its CompensationSettings base.
    m_compensation.visitChosen([&part](const CompensationSettings& chosen) { part = &chosen; });
    return part;
}

std::ostream& operator<<(std::ostream& stream, const PlaneSettings& settings) {
    stream << "manual_balancing::PlaneSettings("
           << "targetUnbalance=" << settings.getTargetUnbalance() << ", "
           << "compensation=";
    // Prints the chosen part in full; with none chosen it falls back to the method name, which is
    // then eUnknownCompensation.
    if (const WeightCompensationSettings* weights = settings.getWeightCompensationSettings())
        stream << *weights;
    else if (const ScrewCompensationSettings* screws = settings.getScrewCompensationSettings())
        stream << *screws;
    else
        stream << compensationMethodName(settings.getCompensationMethod());
    return stream << ")";
}

} // namespace manual_balancing
