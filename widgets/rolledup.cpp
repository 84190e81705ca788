/*
 * Asks the X server, through Qt's connection, whether the window's _NET_WM_STATE lists the shaded
 * atom.
 */
#include "rolledup.h"
#include "x11connection.h"

#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {
// Interns the atom by name and waits for the reply. It gives XCB_ATOM_NONE when no reply comes.
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection,
                                                           xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name),
                                                           nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}
}

bool isRolledUp(const QWidget* window)
{
    xcb_connection_t* connection = x11Connection();
    // A window not created yet has no X window to ask.
    if (!connection || !window || !window->testAttribute(Qt::WA_WState_Created))
        return false;
    // Interned once per process, on the first call that reaches here.
    static const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    static const xcb_atom_t shaded = atom(connection, "_NET_WM_STATE_SHADED");
    // Reads at most 32 atoms of the state list, starting from its first.
    const auto cookie = xcb_get_property(connection, 0, xcb_window_t(window->winId()), state, XCB_ATOM_ATOM, 0, 32);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (!reply)
        return false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    bool rolledUp = false;
    // The value's length comes in bytes, so it is divided by the size of an atom.
    for (int i = 0; i < xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t)); ++i)
        rolledUp = rolledUp || atoms[i] == shaded;
    std::free(reply);
    return rolledUp;
}
