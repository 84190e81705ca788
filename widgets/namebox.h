#pragma once
// A one-line box that may hold a text longer than its width: a name the
// form fills (a slip's partner, salesman or introducer), a typed or loaded
// note or address (a slip's 备注, every text box of the master editors), a
// path or name of Teskarn's quick settings. Both programs use it.
class QLineEdit;

namespace NameBox {
// Whenever the box lacks the focus it shows the text's start (Qt leaves the
// cursor at the end after a fill, after typing and after a Tab through the
// box); a text longer than the box shows whole in its tool tip.
void showStart(QLineEdit* box);
}
