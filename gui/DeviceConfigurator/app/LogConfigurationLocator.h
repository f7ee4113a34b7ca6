#ifndef DEVICECONFIGURATOR_LOGCONFIGURATIONLOCATOR_H
#define DEVICECONFIGURATOR_LOGCONFIGURATIONLOCATOR_H

#include <QString>
#include <QStringList>

namespace quorix::DeviceConfigurator {

// Where the program finds its log configuration: "settings/QuorixLogConfig.xml" below the working
// directory, then below the program's directory, then in the installed share folder beside it (launchers
// start programs in the home directory).
class LogConfigurationLocator {
public:
    LogConfigurationLocator(const QString& workingDirectory, const QString& programDirectory);

    // The paths looked at, in order.
    QStringList candidates() const { return m_candidates; }
    // The first candidate that is a readable regular file, or empty.
    QString locate() const;

private:
    QStringList m_candidates;
};

} // namespace quorix::DeviceConfigurator

#endif
