/*
 * Defines the salt seed and the two service-login words declared in the header.
 */
#include "rights/RightsConstants.h"

namespace quorix::Application {

const quint32 RightsConstants::saltSeed = 0x6C3A91D9u;
const char RightsConstants::serviceWord[8] = "halvard";
const char RightsConstants::developerWord[8] = "brenzok";

} // namespace quorix::Application
