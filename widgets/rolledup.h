#pragma once

class QWidget;

// Whether a window manager has rolled the window up (shaded it to its title
// bar): Qt knows no such state, and the window stays mapped and exposed. Read
// from the window's _NET_WM_STATE on X11; false elsewhere.
bool isRolledUp(const QWidget* window);
