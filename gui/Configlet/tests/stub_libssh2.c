/* A stand-in for libssh2 that exports the client's functions by name, except the one OMIT names: the
 * client must refuse it. Never called, except libssh2_init and libssh2_exit with COUNT_STARTS: they note
 * every start of a started library and every end of an ended one. */
#ifdef COUNT_STARTS
#include <stdatomic.h>
#include <unistd.h>

/* started is 1 between an init and its exit. atomic_exchange reads the old value and writes the
   new one in a single step, so when two inits overlap on different threads, exactly one of them
   sees 0. */
static atomic_int started;
/* Counts each init that found the library already started and each exit that found it not started;
   a properly paired sequence of calls leaves it at 0. */
static atomic_int misuses;

int libssh2_init(int flags) {
    (void)flags;
    /* A second init before the matching exit reads 1 here and is counted as a misuse. */
    if (atomic_exchange(&started, 1) != 0)
        atomic_fetch_add(&misuses, 1);
    /* The pause keeps the call busy after the check, which makes an overlapping init or exit from
       another thread more likely to land inside it and be counted. */
    usleep(100);
    return 0;
}

void libssh2_exit(void) {
    /* Here the pause comes before the check, so an init that races this exit has time to set
       started first and turn the exchange below into a counted misuse. */
    usleep(100);
    /* An exit with no init before it, or a second exit, reads 0 here and is counted. */
    if (atomic_exchange(&started, 0) != 1)
        atomic_fetch_add(&misuses, 1);
}

/* Lets a test check that the library is left ended once the client is done. */
int stub_libssh2_started(void) {
    return atomic_load(&started);
}

int stub_libssh2_misuses(void) {
    return atomic_load(&misuses);
}
#else
/* Without COUNT_STARTS every stub takes no arguments and does nothing; it only has to exist as an
   exported name. */
void libssh2_init(void) {}
void libssh2_exit(void) {}
#endif
#ifndef OMIT_LIBSSH2_TRACE
/* Each block exports its name unless the matching OMIT_ macro is defined at build time. That is
   how a build drops the function the client must refuse. */
void libssh2_trace(void) {}
#endif
#ifndef OMIT_LIBSSH2_SESSION_INIT_EX
void libssh2_session_init_ex(void) {}
#endif
#ifndef OMIT_LIBSSH2_SESSION_SET_BLOCKING
void libssh2_session_set_blocking(void) {}
#endif
#ifndef OMIT_LIBSSH2_SESSION_SET_TIMEOUT
void libssh2_session_set_timeout(void) {}
#endif
#ifndef OMIT_LIBSSH2_SESSION_HANDSHAKE
void libssh2_session_handshake(void) {}
#endif
#ifndef OMIT_LIBSSH2_SESSION_DISCONNECT_EX
void libssh2_session_disconnect_ex(void) {}
#endif
#ifndef OMIT_LIBSSH2_SESSION_FREE
void libssh2_session_free(void) {}
#endif
#ifndef OMIT_LIBSSH2_SESSION_LAST_ERRNO
void libssh2_session_last_errno(void) {}
#endif
#ifndef OMIT_LIBSSH2_SESSION_LAST_ERROR
void libssh2_session_last_error(void) {}
#endif
#ifndef OMIT_LIBSSH2_HOSTKEY_HASH
void libssh2_hostkey_hash(void) {}
#endif
#ifndef OMIT_LIBSSH2_USERAUTH_LIST
void libssh2_userauth_list(void) {}
#endif
#ifndef OMIT_LIBSSH2_USERAUTH_AUTHENTICATED
void libssh2_userauth_authenticated(void) {}
#endif
#ifndef OMIT_LIBSSH2_USERAUTH_PASSWORD_EX
void libssh2_userauth_password_ex(void) {}
#endif
#ifndef OMIT_LIBSSH2_CHANNEL_OPEN_EX
void libssh2_channel_open_ex(void) {}
#endif
#ifndef OMIT_LIBSSH2_CHANNEL_HANDLE_EXTENDED_DATA2
void libssh2_channel_handle_extended_data2(void) {}
#endif
#ifndef OMIT_LIBSSH2_CHANNEL_PROCESS_STARTUP
void libssh2_channel_process_startup(void) {}
#endif
#ifndef OMIT_LIBSSH2_CHANNEL_READ_EX
void libssh2_channel_read_ex(void) {}
#endif
#ifndef OMIT_LIBSSH2_CHANNEL_WRITE_EX
void libssh2_channel_write_ex(void) {}
#endif
#ifndef OMIT_LIBSSH2_CHANNEL_SEND_EOF
void libssh2_channel_send_eof(void) {}
#endif
#ifndef OMIT_LIBSSH2_CHANNEL_WAIT_EOF
void libssh2_channel_wait_eof(void) {}
#endif
#ifndef OMIT_LIBSSH2_CHANNEL_WAIT_CLOSED
void libssh2_channel_wait_closed(void) {}
#endif
#ifndef OMIT_LIBSSH2_CHANNEL_CLOSE
void libssh2_channel_close(void) {}
#endif
#ifndef OMIT_LIBSSH2_CHANNEL_GET_EXIT_STATUS
void libssh2_channel_get_exit_status(void) {}
#endif
#ifndef OMIT_LIBSSH2_CHANNEL_GET_EXIT_SIGNAL
void libssh2_channel_get_exit_signal(void) {}
#endif
#ifndef OMIT_LIBSSH2_CHANNEL_FREE
void libssh2_channel_free(void) {}
#endif
#ifndef OMIT_LIBSSH2_SCP_SEND_EX
void libssh2_scp_send_ex(void) {}
#endif
#ifndef OMIT_LIBSSH2_SCP_SEND64
void libssh2_scp_send64(void) {}
#endif
#ifndef OMIT_LIBSSH2_SCP_RECV
void libssh2_scp_recv(void) {}
#endif
#ifndef OMIT_LIBSSH2_SESSION_METHODS
void libssh2_session_methods(void) {}
#endif
