#pragma once
#include "appstate.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QWidget>
#include <QWindow>

// What the window of long work shown now tells, "" when none is shown. Shown
// means put on the screen by the window system (exposed), not only asked to
// show. The window belongs to no form, and while it shows the cursor is busy
// and so are the books; otherwise the answer says what is missing.
inline QString longWorkShown()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const QWindow* handle = window->windowHandle();
        if (window->objectName() != QLatin1String("LongWorkProgress") || !handle || !handle->isExposed())
            continue;
        const QCursor* cursor = QApplication::overrideCursor();
        if (window->parentWidget() || !cursor || cursor->shape() != Qt::WaitCursor || !appState().isBusy())
            return QStringLiteral("(not alone, no busy cursor or books not busy)");
        const auto* doing = window->findChild<QLabel*>(QStringLiteral("doing"));
        return doing ? doing->text() : QString();
    }
    return {};
}
