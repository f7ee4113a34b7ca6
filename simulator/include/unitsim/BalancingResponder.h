#ifndef UNITSIM_BALANCINGRESPONDER_H
#define UNITSIM_BALANCINGRESPONDER_H

#include "unitsim/UnitFunction.h"

#include <log4cxx/logger.h>

namespace quorix::Simulator {

class BalancingModel;
struct UnitProfile;

// Answers the balancing messages of the control connection from the balancing model and hands it the
// commands; a unit without balancing function refuses them all.
class BalancingResponder : public UnitFunction {
public:
    BalancingResponder(BalancingModel& model, const UnitProfile& profile, UnitChannel& channel);

    bool handles(quint16 subType) const override;
    void handle(const IncomingMessage& message, ClientSession& session) override;

private:
    void answerSenderState(const IncomingMessage& message, ClientSession& session);
    void answerPositions(const IncomingMessage& message, ClientSession& session);
    void changeSet(const IncomingMessage& message, ClientSession& session);
    void changeActiveSet(const IncomingMessage& message, ClientSession& session);
    void changeModuleState(const IncomingMessage& message, ClientSession& session);
    void changeModuleParameters(const IncomingMessage& message, ClientSession& session);
    void refuse(const IncomingMessage& message, ClientSession& session, const char* reason);

    static const log4cxx::LoggerPtr& getLogger();

    BalancingModel& m_model;
    const UnitProfile& m_profile;
};

} // namespace quorix::Simulator

#endif
