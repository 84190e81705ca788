#pragma once
// A one-line box showing a name the form fills (a slip's partner, salesman
// or introducer; a customer's name and its codes).
class QLineEdit;

namespace NameBox {
// Whenever the box lacks the focus it shows the name's start (Qt leaves the
// cursor at the end after a fill, and after a Tab through the box); a name
// longer than the box shows whole in its tool tip.
void showStart(QLineEdit* box);
}
