#ifndef CONFIGLET_UTILS_EXECUTABLELOCATOR_H
#define CONFIGLET_UTILS_EXECUTABLELOCATOR_H

#include "configlet/configlet_export.h"

#include <QString>

namespace quorix::Configlet::utils {

// Finds an executable as a shell would, with the current directory searched first.
// The directories: "." (the current directory), then the entries of PATH (split at
// QDir::listSeparator(), empty ones and repeats skipped, each cleaned). In every directory the bare name
// is tried first, then, only when PATHEXT is set, the name + each of its entries (lower case, split at
// ";"). Note that an executable in the current directory therefore shadows one of the same name in PATH.
// On Windows the candidates are the name + each PATHEXT entry, with ".exe", ".bat", ".cmd" and ".com"
// when PATHEXT holds no ".exe".
class CONFIGLET_EXPORT ExecutableLocator {
public:
    virtual ~ExecutableLocator();

    // The cleaned absolute path of the first regular, executable file, or an empty string.
    QString find(const QString& name) const;
};

} // namespace quorix::Configlet::utils

#endif
