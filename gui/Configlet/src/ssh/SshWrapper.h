#ifndef CONFIGLET_SSH_SSHWRAPPER_H
#define CONFIGLET_SSH_SSHWRAPPER_H

#include "configlet/configlet_export.h"

#include <log4cxx/logger.h>

#include <QLibrary>
#include <QObject>
#include <QString>

#include <libssh2.h>

namespace quorix::Configlet {

// The libssh2 functions the client calls, resolved at run time: the program works without libssh2.
#define QX_SSH_REQUIRED_FUNCTIONS(F)                                                                         \
    F(libssh2_init)                                                                                          \
    F(libssh2_exit)                                                                                          \
    F(libssh2_trace)                                                                                         \
    F(libssh2_session_init_ex)                                                                               \
    F(libssh2_session_set_blocking)                                                                          \
    F(libssh2_session_set_timeout)                                                                           \
    F(libssh2_session_handshake)                                                                             \
    F(libssh2_session_disconnect_ex)                                                                         \
    F(libssh2_session_free)                                                                                  \
    F(libssh2_session_last_errno)                                                                            \
    F(libssh2_session_last_error)                                                                            \
    F(libssh2_hostkey_hash)                                                                                  \
    F(libssh2_userauth_list)                                                                                 \
    F(libssh2_userauth_authenticated)                                                                        \
    F(libssh2_userauth_password_ex)                                                                          \
    F(libssh2_channel_open_ex)                                                                               \
    F(libssh2_channel_handle_extended_data2)                                                                 \
    F(libssh2_channel_process_startup)                                                                       \
    F(libssh2_channel_read_ex)                                                                               \
    F(libssh2_channel_write_ex)                                                                              \
    F(libssh2_channel_send_eof)                                                                              \
    F(libssh2_channel_wait_eof)                                                                              \
    F(libssh2_channel_wait_closed)                                                                           \
    F(libssh2_channel_close)                                                                                 \
    F(libssh2_channel_get_exit_status)                                                                       \
    F(libssh2_channel_get_exit_signal)                                                                       \
    F(libssh2_channel_free)                                                                                  \
    F(libssh2_scp_send_ex)                                                                                   \
    F(libssh2_scp_send64)                                                                                    \
    F(libssh2_scp_recv)

// Resolved when present; the client does without.
#define QX_SSH_OPTIONAL_FUNCTIONS(F) F(libssh2_session_methods)

// Loads libssh2 and resolves its functions. Where from: the file QUORIX_LIBSSH2_PATH names (nothing else
// then), else "libssh2" in the program's folder, else "libssh2" through the dynamic linker. The library's
// start and end are counted process-wide: it starts with the first client and ends with the last.
class CONFIGLET_EXPORT SshWrapper : public QObject {
    Q_OBJECT

public:
#define QX_SSH_POINTER(name) decltype(&::name) name = nullptr;
    QX_SSH_REQUIRED_FUNCTIONS(QX_SSH_POINTER)
    QX_SSH_OPTIONAL_FUNCTIONS(QX_SSH_POINTER)
#undef QX_SSH_POINTER

    explicit SshWrapper(QObject* parent = nullptr);

    // True only when every required function resolved.
    bool load();
    QString fileName() const;

    // libssh2_init() for the first user in the process; libssh2_exit() when the last one leaves.
    int acquireLibrary();
    void releaseLibrary();

private:
    bool loadFrom(const QString& name, QStringList& reasons);
    static const log4cxx::LoggerPtr& getLogger();

    QLibrary* m_library = nullptr;
    bool m_acquired = false;
};

} // namespace quorix::Configlet

#endif
