/*
 * Answers identification requests with an identification built from the shared UnitProfile. A
 * module entry is always added. A balancing entry is added when the profile has balancing, and an
 * AE entry when it has monitoring modules. After each reply an optional m_afterAnswer callback
 * receives the session.
 */
#include "unitsim/IdentificationModel.h"

#include "unitsim/UnitChannel.h"
#include "unitsim/UnitProfile.h"

#include "communication/general/IdentificationMessage.h"

namespace quorix::Simulator {

IdentificationModel::IdentificationModel(const UnitProfile& profile, UnitChannel& channel)
    : UnitFunction(channel)
    , m_profile(profile) {}

// Only the identification sub type is routed to this function.
bool IdentificationModel::handles(quint16 subType) const {
    return subType == communication::IDENTIFICATION;
}

void IdentificationModel::handle(const IncomingMessage& message, ClientSession& session) {
    // Base types other than REQUEST are ignored without a reply.
    if (message.header.getMessageBaseType() != communication::REQUEST)
        return;
    reply<communication::general::IdentificationMessage>(message, session, identification());
    // Runs only after the reply has been handed to reply(), and only for requests.
    if (m_afterAnswer)
        m_afterAnswer(session);
}

// Built anew on each call, so profile changes such as a new module name show up in the next
// answer.
common_types::general::Identification IdentificationModel::identification() const {
    common_types::general::Identification identification;
    common_types::general::ModuleIdentification* module = identification.addDeviceInfo();
    module->setOperationalHours(m_profile.operationalHours);
    module->setProductionYear(m_profile.productionYear);
    module->setProductionWeek(m_profile.productionWeek);
    module->setBundleVersion(m_profile.bundleVersion.toStdString());
    module->setArticleNumber(m_profile.articleNumber.toStdString());
    module->setSerialNumber(m_profile.serialNumber.toStdString());
    module->setModuleName(m_profile.name.toStdString());
    module->setModuleAddress(m_profile.moduleAddress);
    module->setProfibusAddress(m_profile.profibusAddress);
    if (m_profile.hasBalancing()) {
        common_types::balancing::BalIdentification* balancing = identification.addBalancingInfo();
        balancing->setHardwareRevisionBalancingCard1(2);
        balancing->setHardwareRevisionBalancingCard2(2);
        balancing->setSoftwareVersion(m_profile.bundleVersion.toStdString());
        balancing->setBuildNumber(1);
        balancing->setTemperature(38);
        balancing->setMaxTemperature(61);
        // Only the low 16 bits of the unit ID fit here, so 0x12345678 gives 0x5678. The AE entry
        // below gets the full unit ID.
        balancing->setBalancingCardSerialNumber(quint16(m_profile.unitId() & 0xFFFF));
        balancing->setSerialNumberAvailable(true);
        balancing->setOperationalHours(m_profile.operationalHours);
        balancing->setSenderSoftwareVersion(0x0102);
    }
    if (m_profile.monitoringModules > 0) {
        common_types::monitoring::ae::AEIdentification* ae = identification.addAEInfo();
        ae->setHardwareRevision(1);
        ae->setSoftwareVersion(m_profile.bundleVersion.toStdString());
        ae->setSerialNumber(m_profile.unitId());
        ae->setSerialNumberAvailable(true);
        ae->setOperationalHours(m_profile.operationalHours);
    }
    return identification;
}

} // namespace quorix::Simulator
