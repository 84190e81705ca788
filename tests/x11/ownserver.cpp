/*
 * Gates every connection of the tests on one X server, checked to be the one the run started, and
 * builds on it: helpers that poll the server until something appears, a way to run xdotool against
 * it, and a second client that grabs keys on its root window. display() is the check; connect()
 * and xdotool() call it and yield null or false when it fails. waitOnServer and OtherClient
 * connect through connect() and inherit that result.
 */
#include "ownserver.h"
#include "serverwindows.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <xcb/xcb_keysyms.h>

#include <csignal>
#include <functional>
#include <cstdlib>
#include <unistd.h>

namespace OwnServer {
QString display()
{
    const QString expected = qEnvironmentVariable("VARNHOLT_XVFB_DISPLAY");
    bool ok = false;
    const qint64 pid = qEnvironmentVariable("VARNHOLT_XVFB_PID").toLongLong(&ok);
    // The expected display must be set, the pid must parse as positive, and DISPLAY must equal the
    // expected display; a run pointed at any other display gets an empty string.
    if (expected.isEmpty() || !ok || pid <= 0 || qEnvironmentVariable("DISPLAY") != expected)
        return {};
    // Signal 0 sends nothing; it only tests that the process exists and may be signalled.
    if (::kill(pid_t(pid), 0) != 0)
        return {};
    // The /proc link names the running binary; its file name must be exactly Xvfb, so a pid reused
    // by another program fails the check.
    const QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
    return QFileInfo(program).fileName() == QStringLiteral("Xvfb") ? expected : QString();
}

namespace {
// Asks the server every 50 ms, for 15 s at most, until ready says so.
bool waitOnServer(const std::function<bool(xcb_connection_t*, xcb_window_t root)>& ready)
{
    xcb_connection_t* connection = connect();
    if (!connection)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    bool done = false;
    // The sleep is skipped once ready answers true, so success returns at once; the connection is
    // closed either way.
    for (int tries = 0; !done && tries < 300; ++tries) {
        done = ready(connection, root);
        if (!done)
            ::usleep(50 * 1000);
    }
    xcb_disconnect(connection);
    return done;
}
}

bool waitForWindowManager()
{
    // With no such variable set no window manager was started, so there is nothing to wait for.
    if (qEnvironmentVariableIsEmpty("VARNHOLT_XVFB_WM_PID"))
        return true;
    return waitOnServer([](xcb_connection_t* connection, xcb_window_t root) {
        const xcb_atom_t check = ServerWindows::atom(connection, "_NET_SUPPORTING_WM_CHECK");
        xcb_get_property_reply_t* property =
            xcb_get_property_reply(connection, xcb_get_property(connection, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
        // The property holds one window id, a single 32-bit value of 4 bytes; anything else, or no
        // reply, counts as not yet managed.
        const bool managed = property && xcb_get_property_value_length(property) == 4;
        free(property);
        return managed;
    });
}

bool waitForNotificationArea()
{
    if (qEnvironmentVariableIsEmpty("VARNHOLT_XVFB_TRAY_PID"))
        return true;
    return waitOnServer([](xcb_connection_t* connection, xcb_window_t) {
        const xcb_atom_t selection = ServerWindows::atom(connection, "_NET_SYSTEM_TRAY_S0");
        xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(connection,
                                                                               xcb_get_selection_owner(connection, selection),
                                                                               nullptr);
        // An owner of NONE means no client holds the selection yet.
        const bool owned = owner && owner->owner != XCB_WINDOW_NONE;
        free(owner);
        return owned;
    });
}

bool xdotool(const QStringList& arguments)
{
    const QString server = display();
    if (server.isEmpty())
        return false;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), server);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral("xdotool"), arguments);
    // Waits up to 10 s; a timeout, a crash or a nonzero exit code all count as failure.
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

xcb_connection_t* connect()
{
    const QString server = display();
    if (server.isEmpty())
        return nullptr;
    xcb_connection_t* connection = xcb_connect(server.toLocal8Bit().constData(), nullptr);
    // xcb_connect returns a connection object even when it fails, in an error state, and that
    // object still has to be released with xcb_disconnect.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return connection;
}

OtherClient::OtherClient()
    : m_connection(connect())
{
    // Without a connection m_root stays 0; grab and ungrab test m_connection before using it.
    if (m_connection)
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

OtherClient::~OtherClient()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

xcb_keycode_t OtherClient::keycode(xcb_keysym_t keysym) const
{
    // A fresh symbol table is built on each call and freed before returning; the first keycode for
    // the keysym is used, or XCB_NO_SYMBOL when none maps to it.
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(m_connection);
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols, keysym);
    const xcb_keycode_t code = codes ? codes[0] : XCB_NO_SYMBOL;
    free(codes);
    xcb_key_symbols_free(symbols);
    return code;
}

bool OtherClient::grab(xcb_keysym_t keysym, uint16_t modifiers)
{
    if (!m_connection)
        return false;
    // The checked request lets xcb_request_check wait for the server's answer, so a refusal, such
    // as another client holding the key, shows up here instead of later as an asynchronous error.
    const xcb_void_cookie_t cookie = xcb_grab_key_checked(m_connection, 0, m_root, modifiers, keycode(keysym),
                                                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_generic_error_t* error = xcb_request_check(m_connection, cookie);
    const bool refused = error != nullptr;
    free(error);
    return !refused;
}

void OtherClient::ungrab(xcb_keysym_t keysym, uint16_t modifiers)
{
    if (!m_connection)
        return;
    xcb_ungrab_key(m_connection, keycode(keysym), m_root, modifiers);
    // Nothing waits on an unchecked ungrab, so the flush sends it to the server now.
    xcb_flush(m_connection);
}
}
