#pragma once

// A close the window manager asks for (a spontaneous close event) while a
// popup is shown is dropped, not kept: Qt drops one the same way while a
// modal window blocks the window, and the person answers the popup first.
// The program's own closes are never spontaneous for a widget and pass.
namespace ClosesUnderPopup {
// Watches the application's events from now on: once, after it is made.
void install();
}
