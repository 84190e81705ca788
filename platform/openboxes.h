#pragma once
#include <functional>

class QObject;

// Whether the program waits for the person's answer: a message box or
// dialog in its own loop (as they report it) or a modal window. What comes
// from outside the window on top (a timer's check, the tray, a command's late
// result) waits here until nobody is asked anything.
namespace OpenBoxes {
void opened();
// What waited is released once this call has returned, never inside it.
void closed();
bool anyOpen();
// Runs call now when no box is open, else holds it while context lives. A
// held call is released from the event loop once the last box has closed,
// and checks again then: a box opened meanwhile holds it again.
void whenNoneOpen(QObject* context, std::function<void()> call);
}
