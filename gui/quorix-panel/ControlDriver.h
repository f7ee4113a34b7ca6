#ifndef QUORIXPANEL_CONTROLDRIVER_H
#define QUORIXPANEL_CONTROLDRIVER_H

#include <QLibrary>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QWidget;

// Loads the control library, makes the control through the library's factory, and calls the control's
// slots by name, printing each call and its result.
class ControlDriver {
public:
    ControlDriver() = default;
    ~ControlDriver();
    ControlDriver(const ControlDriver&) = delete;
    ControlDriver& operator=(const ControlDriver&) = delete;

    // Loads the library only; load() also makes the control and needs the application object.
    bool loadLibrary(const QString& libraryFile);
    bool load(const QString& libraryFile, QWidget* parent);
    // Version, BuildNumber, BuildDate and ApiVersion from the loaded library, without a control.
    bool readBuildInformation(QVariantMap& information);
    QString errorString() const { return m_error; }
    QWidget* control() const { return m_control; }

    // Calls an int slot with one argument or two int arguments; prints "name(args) = result". False
    // when the result is not the slot's success value 1.
    bool call(const char* slot, const QString& argument);
    bool call(const char* slot, int first);
    bool call(const char* slot, int first, int second);
    QVariant property(const char* name) const;
    bool saveScreenshot(const QString& file);
    // Disables and destroys the control, then the factory.
    void shutDown();

private:
    bool report(const QString& call, bool invoked, int result);

    QLibrary m_library;
    QObject* m_factory = nullptr;
    QPointer<QWidget> m_control;
    QString m_error;
};

#endif
