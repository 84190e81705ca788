#pragma once
// The focus moving within one form. Qt also reports a focus change when
// another window takes the activation (a message box), and the main window
// holds every child form, so a move into another child or the main window's
// own controls is no move within the form either: only moves whose new
// widget is in the watched widget's form are passed on. A watch ends with its object, never later:
// a form keeps it as a member, so it is gone before the form's widgets,
// which give up the focus while they are destroyed.
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <functional>

#include <QWidget>

// The form a widget stands in: its child window inside the main window, else its window.
const QWidget* formOf(const QWidget* widget);

class FocusMoves {
public:
    using Moved = std::function<void(QWidget* old, QWidget* now)>;

    FocusMoves(const QWidget* within, Moved moved);
    ~FocusMoves();
    FocusMoves(const FocusMoves&) = delete;
    FocusMoves& operator=(const FocusMoves&) = delete;

private:
    QMetaObject::Connection m_connection;
};

// The one owner of entering and leaving the boxes of a form: a box is
// entered when the focus moves to it within its form, and left when the
// focus moves on to another widget of the form (also after it came back from
// another window elsewhere). Every watch of the box left runs in the order
// they were made; one that answers false keeps the focus in the box, which
// is then not left, and the widget the focus went to is not entered.
class FormFocus : public QObject {
    Q_OBJECT
public:
    struct Watch {
        std::function<void()> entered = {};
        // withinForm: false when the focus came from another form or window.
        std::function<bool(bool withinForm)> left = {};
    };
    // The owner of the form the box stands in as it is made.
    static FormFocus* of(QWidget* box);
    // One watch per box and watcher; a box that has the focus is entered.
    void watch(QWidget* box, const void* watcher, Watch watch);
    void unwatch(const void* watcher);

private:
    explicit FormFocus(QWidget* form);
    void moved(QWidget* old, QWidget* now);

    struct Watcher {
        const void* by;
        Watch watch;
    };
    QHash<const QWidget*, QList<Watcher>> m_watches;
    QPointer<QWidget> m_entered; // the box entered last and not left yet
    FocusMoves m_moves;
};

// Calls left() when the focus leaves the box for another widget of its
// form, as Tab or a click moves it.
class FocusLeave {
public:
    FocusLeave(QWidget* box, const std::function<void()>& left);
    ~FocusLeave();
    FocusLeave(const FocusLeave&) = delete;
    FocusLeave& operator=(const FocusLeave&) = delete;

private:
    QPointer<FormFocus> m_owner;
};
