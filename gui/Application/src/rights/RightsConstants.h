#ifndef APPLICATION_RIGHTS_RIGHTSCONSTANTS_H
#define APPLICATION_RIGHTS_RIGHTSCONSTANTS_H

#include "application/application_export.h"

#include <QtGlobal>

namespace quorix::Application {

// Fixed secrets of the access rights. Stored password records and the service logins depend on them:
// they are chosen once and never changed.
struct APPLICATION_EXPORT RightsConstants {
    // Seed of the password salts. Another value makes every stored salted password fail its check.
    static const quint32 saltSeed;
    // Fixed 7-character words in front of the date number of the service and developer passwords.
    static const char serviceWord[8];
    static const char developerWord[8];
};

} // namespace quorix::Application

#endif
