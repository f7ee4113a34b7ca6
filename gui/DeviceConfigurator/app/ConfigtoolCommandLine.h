#ifndef DEVICECONFIGURATOR_CONFIGTOOLCOMMANDLINE_H
#define DEVICECONFIGURATOR_CONFIGTOOLCOMMANDLINE_H

#include <QString>
#include <QStringList>

namespace quorix::DeviceConfigurator {

// The program's options, parsed before the application object exists so that help, version and option
// errors need no display. Qt's own options are skipped and left to QApplication.
class ConfigtoolCommandLine {
public:
    static constexpr int defaultWaitMs = 3000;

    bool parse(const QStringList& arguments);
    // The one-line reason parse() failed.
    QString errorString() const { return m_error; }
    QString helpText() const { return m_help; }
    bool helpRequested() const { return m_helpRequested; }
    bool versionRequested() const { return m_versionRequested; }
    // "configtool <version>"
    static QString versionText();

    // The catalogues the program has.
    static QStringList languageIds();
    // The catalogue for the first of uiLanguages that has one, else "en_us".
    static QString languageFor(const QStringList& uiLanguages);

    // Empty when not given.
    QString language() const { return m_language; }
    // Empty when not given; otherwise the discovery interfaces, comma-separated.
    QString interfaces() const { return m_interfaces; }
    QString screenshot() const { return m_screenshot; }
    int waitMs() const { return m_waitMs; }

private:
    QString m_error;
    QString m_help;
    bool m_helpRequested = false;
    bool m_versionRequested = false;
    QString m_language;
    QString m_interfaces;
    QString m_screenshot;
    int m_waitMs = defaultWaitMs;
};

} // namespace quorix::DeviceConfigurator

#endif
