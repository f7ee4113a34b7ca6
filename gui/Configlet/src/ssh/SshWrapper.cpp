/*
 * Loads libssh2 at run time and counts its users across the process. load() tries each candidate
 * name in turn through loadFrom(), which keeps a library only when every required function
 * resolves. acquireLibrary() and releaseLibrary() share one counter under one mutex, so
 * libssh2_init() runs for the first user and libssh2_exit() after the last.
 */
#include "ssh/SshWrapper.h"

#include "logtap/Log4CxxPrintWrapper.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>

using log4cxx::Level;
using log4cxx::Log4CxxPrintWrapper;

namespace quorix::Configlet {

namespace {

// A function-local static, so the mutex is built on first use and does not depend on static
// initialisation order.
QMutex& libraryMutex() {
    static QMutex mutex;
    return mutex;
}

// How many wrappers hold an acquisition at the moment; read and changed only under libraryMutex().
int libraryUsers = 0;

} // namespace

SshWrapper::SshWrapper(QObject* parent)
    : QObject(parent) {}

const log4cxx::LoggerPtr& SshWrapper::getLogger() {
    static const log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("quorix.Configlet.SshWrapper");
    return logger;
}

QString SshWrapper::fileName() const {
    return m_library ? m_library->fileName() : QString();
}

bool SshWrapper::load() {
    QStringList candidates;
    // A set variable makes its value the only candidate, so no other libssh2 is picked up in its
    // place.
    const QString configured = qEnvironmentVariable("QUORIX_LIBSSH2_PATH");
    if (!configured.isEmpty()) {
        candidates << configured;
    } else {
        // The program's folder is only known with an application object; without one, only the
        // linker's search is tried.
        if (QCoreApplication::instance())
            candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/libssh2");
        candidates << QStringLiteral("libssh2");
    }
    QStringList reasons;
    for (const QString& candidate : std::as_const(candidates)) {
        if (loadFrom(candidate, reasons))
            return true;
    }
    Log4CxxPrintWrapper::print(getLogger(), Level::getWarn(),
                               "could not load libssh2 library (reason=\"%s\")",
                               qPrintable(reasons.join(QStringLiteral("; "))));
    return false;
}

bool SshWrapper::loadFrom(const QString& name, QStringList& reasons) {
    // Version 1 asks for the major-1 file name on platforms that version shared libraries, such as
    // libssh2.so.1.
    auto* library = new QLibrary(name, 1, this);
    if (!library->load()) {
        reasons << library->errorString();
        delete library;
        return false;
    }
    QStringList missing;
// Every missing required name is collected, so the reason lists all of them and not just the
// first.
#define QX_SSH_RESOLVE_REQUIRED(function)                                                                    \
    function = reinterpret_cast<decltype(function)>(library->resolve(#function));                            \
    if (!function)                                                                                           \
        missing << QStringLiteral(#function);
    QX_SSH_REQUIRED_FUNCTIONS(QX_SSH_RESOLVE_REQUIRED)
#undef QX_SSH_RESOLVE_REQUIRED
#define QX_SSH_RESOLVE_OPTIONAL(function)                                                                    \
    function = reinterpret_cast<decltype(function)>(library->resolve(#function));
    QX_SSH_OPTIONAL_FUNCTIONS(QX_SSH_RESOLVE_OPTIONAL)
#undef QX_SSH_RESOLVE_OPTIONAL
    if (!missing.isEmpty()) {
        // The library is unloaded and false returned, so load() moves on to the next candidate.
        reasons << QStringLiteral("%1 lacks %2").arg(library->fileName(), missing.join(QStringLiteral(", ")));
        library->unload();
        delete library;
        return false;
    }
    m_library = library;
    return true;
}

int SshWrapper::acquireLibrary() {
    // A second acquire by the same wrapper changes nothing, so each wrapper adds at most one to
    // the count.
    if (m_acquired)
        return 0;
    QMutexLocker locker(&libraryMutex());
    if (libraryUsers == 0) {
        // On failure the counter stays unchanged, so the next acquire calls libssh2_init() again.
        const int result = libssh2_init(0);
        if (result != 0)
            return result;
    }
    ++libraryUsers;
    m_acquired = true;
    return 0;
}

void SshWrapper::releaseLibrary() {
    if (!m_acquired)
        return;
    QMutexLocker locker(&libraryMutex());
    // A wrapper that never acquired has already returned above, so it cannot push the count down.
    m_acquired = false;
    if (--libraryUsers == 0)
        libssh2_exit();
}

} // namespace quorix::Configlet
