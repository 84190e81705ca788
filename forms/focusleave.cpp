/*
 * Passes the application's focus changes to watchers of the boxes of a form. FocusMoves narrows
 * Qt's application-wide focusChanged signal to moves whose new widget stands in the watched
 * widget's form. FormFocus, found or made through of(), keeps a list of watches for each box and
 * remembers the box entered last. On each move it asks every watch of that box whether it may be
 * left, stops at the first refusal, and otherwise enters the new box if it is watched. FocusLeave
 * adds a watch whose callback never refuses.
 */
#include "focusleave.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QWidget>

// Climbs the parents up to the first top-level window or MDI child window; a null widget gives
// null.
const QWidget* formOf(const QWidget* widget)
{
    const QWidget* form = widget;
    while (form && !form->isWindow() && !qobject_cast<const QMdiSubWindow*>(form))
        form = form->parentWidget();
    return form;
}

FocusMoves::FocusMoves(const QWidget* within, Moved moved)
    : m_connection(QObject::connect(qApp, &QApplication::focusChanged, within,
                                    [within, moved = std::move(moved)](QWidget* old, QWidget* now) {
                                        if (now && formOf(now) == formOf(within))
                                            moved(old, now);
                                    }))
{
}

// The connection's context object is the form, so without this it would last as long as the form
// and call into an owner that is already gone.
FocusMoves::~FocusMoves() { QObject::disconnect(m_connection); }

FormFocus::FormFocus(QWidget* form)
    : QObject(form)
    , m_moves(form, [this](QWidget* old, QWidget* now) { moved(old, now); })
{
}

FormFocus* FormFocus::of(QWidget* box)
{
    QWidget* form = box->window();
    if (auto* owner = form->findChild<FormFocus*>(QString(), Qt::FindDirectChildrenOnly))
        return owner;
    return new FormFocus(form);
}

void FormFocus::watch(QWidget* box, const void* watcher, Watch watch)
{
    // Only the first watch of a box connects its destruction; unwatch keeps the box's key, so no
    // second connection is made.
    if (!m_watches.contains(box))
        connect(box, &QObject::destroyed, this, [this, box] { m_watches.remove(box); });
    m_watches[box].append({watcher, std::move(watch)});
    if (box->hasFocus())
        m_entered = box;
}

void FormFocus::unwatch(const void* watcher)
{
    for (QList<Watcher>& watchers : m_watches)
        watchers.removeIf([watcher](const Watcher& w) { return w.by == watcher; });
}

void FormFocus::moved(QWidget* old, QWidget* now)
{
    // The focus came back from another window to where it was.
    if (now == m_entered)
        return;
    // A box refused on leaving gets the focus back once it has been told, and
    // is entered again. The focus coming back from another window or form
    // elsewhere left the box all the same, without a refusal.
    const bool withinForm = old && formOf(old) == formOf(now);
    // Clearing the entered box before asking means a refused leave leaves no box entered, so the
    // refused box is entered again when it gets the focus back instead of being skipped by the
    // early return.
    if (QWidget* left = std::exchange(m_entered, nullptr)) {
        for (const Watcher& watcher : m_watches.value(left)) {
            if (watcher.watch.left && !watcher.watch.left(withinForm))
                return;
        }
    }
    // A copy, so an entered callback that watches or unwatches does not change the list being
    // walked.
    const QList<Watcher> watchers = m_watches.value(now);
    if (!watchers.isEmpty())
        m_entered = now;
    for (const Watcher& watcher : watchers) {
        if (watcher.watch.entered)
            watcher.watch.entered();
    }
}

FocusLeave::FocusLeave(QWidget* box, const std::function<void()>& left)
    : m_owner(FormFocus::of(box))
{
    m_owner->watch(box, this, {.left = [left](bool) {
                       left();
                       return true;
                   }});
}

FocusLeave::~FocusLeave()
{
    if (m_owner)
        m_owner->unwatch(this);
}
