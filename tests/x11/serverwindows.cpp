/*
 * Reads facts about windows from the X server over a given connection: atoms by name, CARDINAL
 * properties, the root window, and from these the work area, a window's place and its frame. Each
 * query waits for its reply and frees it. A missing reply, or a property of the wrong shape, gives
 * an empty list or a null rectangle rather than an error.
 */
#include "serverwindows.h"

#include <cstdlib>
#include <cstring>

namespace ServerWindows {
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection,
                                                           xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    // With only_if_exists 0 the server creates the atom when needed, so NONE comes back only when
    // there is no reply at all.
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return found;
}

QList<quint32> cardinals(xcb_connection_t* connection, xcb_window_t window, const char* name)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, atom(connection, name), XCB_ATOM_CARDINAL, 0, 64), nullptr);
    QList<quint32> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const quint32*>(xcb_get_property_value(reply));
        // The value length is in bytes, hence the division by 4; a four-number work area is 16
        // bytes.
        values = QList<quint32>(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return values;
}

xcb_window_t root(xcb_connection_t* connection) { return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root; }

QRect workArea(xcb_connection_t* connection)
{
    const QList<quint32> area = cardinals(connection, root(connection), "_NET_WORKAREA");
    // Only the first four numbers are read, the first desktop's x, y, width and height; fewer than
    // four gives a null rectangle.
    return area.size() < 4 ? QRect() : QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
}

QRect placeOf(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    // Translating the window's origin to the root gives screen coordinates even when the window is
    // reparented into a frame, whereas the geometry's own position is relative to the parent.
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root(connection), 0, 0), nullptr);
    QRect found;
    if (size && place)
        found = QRect(place->dst_x, place->dst_y, size->width, size->height);
    free(size);
    free(place);
    return found;
}

QRect frameOf(xcb_connection_t* connection, xcb_window_t window)
{
    const QList<quint32> extents = cardinals(connection, window, "_NET_FRAME_EXTENTS");
    const QRect place = placeOf(connection, window);
    if (extents.size() != 4 || place.isNull())
        return {};
    // Extents come as left, right, top, bottom: left and top move the corner out, right and bottom
    // push the far edges. Example: extents 4,4,24,4 on 100,100 200x100 give 96,76 208x128.
    return place.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
}

QString text(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}
}
