#pragma once
#include <QList>
#include <QRect>
#include <QString>

#include <xcb/xcb.h>

// What the X server and its window manager say about windows, read by
// another client: the work area, where a window stands with its frame.
namespace ServerWindows {
xcb_atom_t atom(xcb_connection_t* connection, const char* name);
// A window's CARDINAL property, empty when it has none.
QList<quint32> cardinals(xcb_connection_t* connection, xcb_window_t window, const char* name);
xcb_window_t root(xcb_connection_t* connection);
// The first desktop's work area as the window manager publishes it; null
// while it publishes none.
QRect workArea(xcb_connection_t* connection);
// A window's own place on the screen, frame left out; null when it has none.
QRect placeOf(xcb_connection_t* connection, xcb_window_t window);
// A top-level window's frame on the screen: its place widened by the frame
// extents its window manager gives it; null until it gives them.
QRect frameOf(xcb_connection_t* connection, xcb_window_t window);
QString text(const QRect& rect);

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
}
