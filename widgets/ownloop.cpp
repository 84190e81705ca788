/*
 * Runs a dialog's exec(), counting it as an open box throughout.
 */
#include "ownloop.h"
#include "openboxes.h"

#include <QDialog>

int OwnLoop::exec(QDialog* dialog)
{
    OpenBoxes::opened();
    const int result = dialog->exec();
    OpenBoxes::closed();
    return result;
}
