/*
 * Gives line edits a focus colour: on entering, every role but Figure gets a cyan base, and on
 * leaving only Plain and Number boxes drop it. A money design, when given, is installed on the box
 * first.
 */
#include "focushighlight.h"
#include "focusleave.h"

#include <QLineEdit>

FocusHighlight::FocusHighlight(QWidget* form)
    : QObject(form)
{
}

void FocusHighlight::watch(QLineEdit* box, Role role, std::optional<MoneyBox::Design> money)
{
    // The money box is left first: a refused one keeps its colour.
    if (money)
        MoneyBox::install(box, std::move(*money));
    FormFocus::of(box)->watch(box, this,
                              {.entered =
                                   [box, role] {
                                       // A figure box is never lit.
                                       if (role == Role::Figure)
                                           return;
                                       QPalette palette = box->palette();
                                       palette.setColor(QPalette::Base, lit());
                                       box->setPalette(palette);
                                   },
                               .left =
                                   [box, role](bool) {
                                       // Other roles keep the lit colour after leaving. An empty
                                       // QPalette drops the box's own colours, so it takes the
                                       // inherited ones again.
                                       if (role == Role::Plain || role == Role::Number)
                                           box->setPalette(QPalette());
                                       // This handler never refuses the leave.
                                       return true;
                                   }});
}

const QColor& FocusHighlight::lit()
{
    // Built on the first call and shared by every box.
    static const QColor cyan(128, 255, 255);
    return cyan;
}
