#ifndef UNITSIM_IDENTIFICATIONMODEL_H
#define UNITSIM_IDENTIFICATIONMODEL_H

#include "unitsim/UnitFunction.h"

#include <common_types/general/Identification.h>

#include <functional>

namespace quorix::Simulator {

struct UnitProfile;

// Answers the identification request with the module identification and, when the profile says so,
// the balancing card's identification.
class IdentificationModel : public UnitFunction {
public:
    IdentificationModel(const UnitProfile& profile, UnitChannel& channel);

    bool handles(quint16 subType) const override;
    void handle(const IncomingMessage& message, ClientSession& session) override;

    common_types::general::Identification identification() const;
    // Called with the session after every answer (the balancing function follows it with its own).
    void setAfterAnswer(std::function<void(ClientSession&)> afterAnswer) {
        m_afterAnswer = std::move(afterAnswer);
    }

private:
    const UnitProfile& m_profile;
    std::function<void(ClientSession&)> m_afterAnswer;
};

} // namespace quorix::Simulator

#endif
