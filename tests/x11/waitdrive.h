#pragma once
#include <functional>

// What waits for the person on a real X server.
namespace WaitDrive {
// Runs steps inside the own loop of a real message box, and answers the box
// once they have run.
void insideABox(const std::function<void()>& steps);

// Turns of the event loop enough for a call released after a popup or a box
// to have run, and for the window system's answer to what was asked of it.
void settle();
}
