#pragma once
#include <functional>

class QObject;

// Whether the program waits for the person's answer: a message box or
// dialog in its own loop (as they report it), a modal window, or a popup
// shown (a context menu, a menu bar's menu, a combo box's list, a calendar:
// Qt shows them with no loop of its own). What comes from outside the window
// on top (a timer's check, the tray, a command's late result) waits here
// until nobody is asked anything.
namespace OpenBoxes {
void opened();
// What waited is released once this call has returned, never inside it.
void closed();
bool anyOpen();
// Whether a popup is shown (a tool tip is none).
bool popupShown();
// Runs call now when no box is open, else holds it while context lives. A
// held call is released from the event loop once the last box has closed or
// the popup has hidden, and checks again then: a box opened meanwhile holds
// it again.
void whenNoneOpen(QObject* context, std::function<void()> call);
}
