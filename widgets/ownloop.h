#pragma once

class QDialog;

// A box or dialog that waits for the person in its own loop: counted among
// the open boxes while it does, so nothing from outside acts meanwhile. It is
// made on the heap by the caller and held by a QPointer there, so that a
// parent deleted during the loop takes it along without freeing it twice.
namespace OwnLoop {
// Its result; QDialog::Rejected when it went during the loop.
int exec(QDialog* dialog);
}
