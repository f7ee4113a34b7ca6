#ifndef APPLICATION_SETTINGS_ASIDEFILENAME_H
#define APPLICATION_SETTINGS_ASIDEFILENAME_H

#include <QString>

namespace quorix::Application {

// A free name for keeping an unreadable file aside: "<name>.unreadable-yyyyMMdd-hhmmss", with "-1", "-2"
// and so on when that exists.
QString asideFileName(const QString& fileName);

} // namespace quorix::Application

#endif
