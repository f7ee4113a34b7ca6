#ifndef QUORIXPANEL_PANELCOMMANDLINE_H
#define QUORIXPANEL_PANELCOMMANDLINE_H

#include <QString>
#include <QStringList>

#include <optional>

// The host program's options; the root's own options and a leading scope are accepted and left to the
// control, which reads the process arguments itself. Qt's own options are skipped, so that the arguments
// can be parsed before the application object exists.
class PanelCommandLine {
public:
    bool parse(const QStringList& arguments);
    QString errorString() const { return m_error; }
    // The help text, also the answer to --help.
    QString helpText() const { return m_help; }
    bool helpRequested() const { return m_helpRequested; }

    QString library;
    std::optional<QString> path;
    std::optional<QString> scope;
    bool enable = true;
    std::optional<QString> language;
    std::optional<int> page;
    std::optional<int> level;
    QString screenshot;
    int waitMs = 0;
    bool version = false;
    bool verbose = false;
    bool fullscreen = false;

private:
    QString m_error;
    QString m_help;
    bool m_helpRequested = false;
};

#endif
