#ifndef PANELKIT_WIDGETS_SUPERVISIONEXPORT_H
#define PANELKIT_WIDGETS_SUPERVISIONEXPORT_H

#include "panelkit/panelkit_export.h"

#include <QPointer>
#include <QWidget>

class QPushButton;

namespace quorix::Application {
class DataMonitoringModule;
class EventJournal;
} // namespace quorix::Application

namespace quorix::Panelkit {

class MessageBar;

// "Export supervision data": writes the samples a monitoring module recorded during supervision to a
// file the operator chooses, with a progress dialog that can cancel. The outcome shows in a message bar
// and goes to the event journal. The page decides whether the level may export.
class PANELKIT_EXPORT SupervisionExport : public QWidget {
    Q_OBJECT

public:
    explicit SupervisionExport(QWidget* parent = nullptr);
    ~SupervisionExport() override;

    // The module of a connected unit, or null; unit identifies the unit in the journal.
    void setModule(Application::DataMonitoringModule* module, const QString& unit);
    void setAllowed(bool allowed);
    void setJournal(Application::EventJournal* journal);
    // Exports into path; false when nothing was written (cancelled included).
    bool exportTo(const QString& path);
    void retranslateUi();

private:
    enum class Outcome { Written, Cancelled, Failed };

    void updateButton();
    void chooseFile();
    void finish(Outcome outcome, const QString& path, int samples, const QString& error);

    QPointer<Application::DataMonitoringModule> m_module;
    QPointer<Application::EventJournal> m_journal;
    QString m_unit;
    bool m_allowed = false;
    bool m_exporting = false;
    QPushButton* m_button;
    MessageBar* m_bar;
};

} // namespace quorix::Panelkit

#endif
