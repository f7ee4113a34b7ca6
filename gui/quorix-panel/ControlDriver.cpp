/*
 * Wraps a control library that is loaded at run time. loadLibrary() opens it;
 * readBuildInformation() or load() then resolve its exported C entry points, and load() asks the
 * returned factory object for a widget named OrvaOcx. All later work goes through Qt's meta-object
 * system by slot or property name, so nothing from the library is linked at build time. Failures
 * leave their message in m_error. shutDown() releases the control and then the factory, and the
 * destructor runs it as well.
 */
#include "ControlDriver.h"

#include <QPixmap>
#include <QWidget>

#include <cstdio>

namespace {
using CreateFactory = QObject* (*)();
using ReadBuildInformation = bool (*)(QVariantMap*);
} // namespace

// Repeating shutDown() does nothing: after a first call the QPointer is null and m_factory is
// nullptr.
ControlDriver::~ControlDriver() {
    shutDown();
}

bool ControlDriver::loadLibrary(const QString& libraryFile) {
    m_library.setFileName(libraryFile);
    if (!m_library.load()) {
        m_error = QStringLiteral("could not load the control library %1: %2")
                      .arg(libraryFile, m_library.errorString());
        return false;
    }
    return true;
}

bool ControlDriver::readBuildInformation(QVariantMap& information) {
    // resolve() gives null for a missing symbol. The cast assumes the exported function takes a
    // QVariantMap pointer and returns bool.
    const auto read = reinterpret_cast<ReadBuildInformation>(m_library.resolve("orva_build_information"));
    if (!read) {
        m_error = QStringLiteral("the control library %1 tells no build information: %2")
                      .arg(m_library.fileName(), m_library.errorString());
        return false;
    }
    if (!read(&information)) {
        m_error = QStringLiteral("the control library %1 could not read its build information")
                      .arg(m_library.fileName());
        return false;
    }
    return true;
}

bool ControlDriver::load(const QString& libraryFile, QWidget* parent) {
    if (!loadLibrary(libraryFile))
        return false;
    const auto create = reinterpret_cast<CreateFactory>(m_library.resolve("orva_create_factory"));
    if (!create) {
        m_error = QStringLiteral("the control library %1 has no factory: %2")
                      .arg(libraryFile, m_library.errorString());
        return false;
    }
    // The factory is owned from here on and deleted in shutDown(), even when no control is made
    // below.
    m_factory = create();
    QWidget* control = nullptr;
    // invokeMethod looks up createObject by name and by the argument types (QString, QWidget*), so
    // a mismatched signature fails here just as a null return does.
    if (!m_factory ||
        !QMetaObject::invokeMethod(m_factory, "createObject", Q_RETURN_ARG(QWidget*, control),
                                   Q_ARG(QString, QStringLiteral("OrvaOcx")), Q_ARG(QWidget*, parent)) ||
        !control) {
        m_error = QStringLiteral("the control library %1 made no control \"OrvaOcx\"").arg(libraryFile);
        return false;
    }
    // Held in a QPointer: if the parent window destroys the control first, m_control turns null
    // and later calls report a missing slot instead of using a dead widget.
    m_control = control;
    return true;
}

// For example, ShowPage(2, 1) returning 0 prints "ShowPage(2, 1) = 0" and gives false. Only a
// result of 1 counts as accepted.
bool ControlDriver::report(const QString& call, bool invoked, int result) {
    if (!invoked) {
        std::printf("%s: no such slot\n", qPrintable(call));
        // Flushed at once so that each line reaches a pipe or file before the event loop runs.
        std::fflush(stdout);
        return false;
    }
    std::printf("%s = %d\n", qPrintable(call), result);
    std::fflush(stdout);
    return result == 1;
}

bool ControlDriver::call(const char* slot, const QString& argument) {
    int result = 0;
    // With no control, the call counts as not invoked and is reported as a missing slot.
    const bool invoked = m_control && QMetaObject::invokeMethod(m_control, slot, Q_RETURN_ARG(int, result),
                                                                Q_ARG(QString, argument));
    return report(QStringLiteral("%1(%2)").arg(QLatin1String(slot), argument), invoked, result);
}

bool ControlDriver::call(const char* slot, int first) {
    int result = 0;
    const bool invoked =
        m_control && QMetaObject::invokeMethod(m_control, slot, Q_RETURN_ARG(int, result), Q_ARG(int, first));
    return report(QStringLiteral("%1(%2)").arg(QLatin1String(slot)).arg(first), invoked, result);
}

bool ControlDriver::call(const char* slot, int first, int second) {
    int result = 0;
    const bool invoked = m_control && QMetaObject::invokeMethod(m_control, slot, Q_RETURN_ARG(int, result),
                                                                Q_ARG(int, first), Q_ARG(int, second));
    return report(QStringLiteral("%1(%2, %3)").arg(QLatin1String(slot)).arg(first).arg(second), invoked,
                  result);
}

QVariant ControlDriver::property(const char* name) const {
    return m_control ? m_control->property(name) : QVariant();
}

bool ControlDriver::saveScreenshot(const QString& file) {
    QPixmap picture;
    if (!m_control ||
        !QMetaObject::invokeMethod(m_control, "takeScreenshot", Q_RETURN_ARG(QPixmap, picture))) {
        m_error = QStringLiteral("the control gave no screenshot");
        return false;
    }
    if (!picture.save(file)) {
        m_error = QStringLiteral("could not save the screenshot to %1").arg(file);
        return false;
    }
    return true;
}

void ControlDriver::shutDown() {
    if (m_control) {
        int result = 0;
        // The answer to EnableActiveX(0) is ignored; the control is deleted whatever it returns.
        QMetaObject::invokeMethod(m_control, "EnableActiveX", Q_RETURN_ARG(int, result), Q_ARG(int, 0));
        delete m_control;
    }
    delete std::exchange(m_factory, nullptr);
}
