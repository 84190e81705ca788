/*
 * Puts a tray icon on a hidden window and turns its clicks into mouse signals. AddSysTray
 * registers the clsSysTray under that window in a shared table, installs TrayWndProc on the
 * window, and only then shows a QSystemTrayIcon; RemoveSysTray undoes the same steps. An
 * activation of the icon travels as a pair of callback messages sent to the window. The window's
 * procedure finds the tray in the table, and EventsGen then emits MouseDown, MouseUp, DblClick or
 * MouseMove with button 1, 2 or 4.
 */
#include "clssystray.h"
#include "clshashlk.h"
#include "environment.h"
#include "mdlsubclass.h"
#include "trayavailability.h"

#include <QMenu>
#include <QWidget>

namespace {
clsHashLK& registry()
{
    // There is one table for the whole program, keyed by window, and it holds each tray's address
    // as an integer.
    static clsHashLK table;
    return table;
}

QString cutTip(const QString& tip) { return tip.left(clsSysTray::TipLength); }
}

bool mdlSysTraySupport::AddTrayObj(WindowId window, clsSysTray* tray)
{
    // Only one tray may exist per window, so a second registration for the same window fails.
    if (registry().IsKeyExist(window))
        return false;
    return registry().Add(reinterpret_cast<qintptr>(tray), window, 0, {}, false);
}

void mdlSysTraySupport::RemoveTrayObj(WindowId window) { registry().Remove(window, true); }

qint32 mdlSysTraySupport::TrayWndProc(WindowId window, qint32 message, qint32 wParam, qint32 lParam)
{
    if (message == clsSysTray::CallbackMessage) {
        // NOLINTNEXTLINE(performance-no-int-to-ptr): the registry keeps its items as integers
        if (auto* tray = reinterpret_cast<clsSysTray*>(registry().Item(window, false)))
            tray->EventsGen(wParam, lParam);
    }
    // The marker is returned for every message, whether it was handled or not.
    return mdlSubClass::Marker;
}

clsSysTray::clsSysTray(QWidget* form)
    : m_form(form)
{
}

clsSysTray::~clsSysTray() { RemoveSysTray(false); }

bool clsSysTray::AddSysTray(WindowId window, const QIcon& icon, const QString& tip)
{
    if (m_shown)
        RemoveSysTray(true);
    // This fails only when neither this call nor an earlier one supplied an icon; otherwise a null
    // icon keeps the stored one.
    if (m_icon.isNull() && icon.isNull())
        return false;
    if (!mdlSysTraySupport::AddTrayObj(window, this))
        return false;
    // If the window cannot be subclassed, the registration is taken back so that no table entry is
    // left behind.
    if (!mdlSubClass::SubClassWnd(window, mdlSysTraySupport::TrayWndProc)) {
        mdlSysTraySupport::RemoveTrayObj(window);
        return false;
    }
    m_window = window;
    if (!icon.isNull())
        m_icon = icon;
    // A tip consisting of a single NUL character keeps the tip already stored.
    if (tip != QString(QChar(0)))
        m_tip = tip;
    // Without a system tray, both earlier steps are undone and m_window is cleared. Because
    // m_shown stays false, a later RemoveSysTray does nothing.
    if (!MachineState::isSystemTrayAvailable()) {
        mdlSubClass::UnSubClassWnd(window, mdlSysTraySupport::TrayWndProc);
        mdlSysTraySupport::RemoveTrayObj(window);
        m_window = 0;
        return false;
    }
    m_trayIcon = std::make_unique<QSystemTrayIcon>(m_icon, this);
    m_trayIcon->setToolTip(cutTip(m_tip));
    m_trayIcon->setContextMenu(m_menu);
    connect(m_trayIcon.get(), &QSystemTrayIcon::activated, this, &clsSysTray::deliverActivation);
    m_trayIcon->show();
    TrayRecord::iconShown(cutTip(m_tip));
    m_shown = true;
    return true;
}

void clsSysTray::RemoveSysTray(bool showWindow)
{
    if (!m_shown)
        return;
    mdlSysTraySupport::RemoveTrayObj(m_window);
    mdlSubClass::UnSubClassWnd(m_window, mdlSysTraySupport::TrayWndProc);
    m_trayIcon.reset();
    TrayRecord::iconRemoved();
    if (showWindow && m_form)
        m_form->show();
    m_window = 0;
    m_shown = false;
}

// The first argument is ignored, and values not listed emit nothing.
qint32 clsSysTray::EventsGen(qint32, qint32 mouseMessage)
{
    switch (mouseMessage) {
    case 512:
        emit MouseMove();
        break;
    case 513:
        emit MouseDown(1);
        break;
    case 514:
        emit MouseUp(1);
        break;
    case 515:
        emit DblClick(1);
        break;
    case 516:
        emit MouseDown(2);
        break;
    case 517:
        emit MouseUp(2);
        break;
    case 518:
        emit DblClick(2);
        break;
    case 519:
        emit MouseDown(4);
        break;
    case 520:
        emit MouseUp(4);
        break;
    case 521:
        emit DblClick(4);
        break;
    default:
        break;
    }
    return mdlSubClass::Marker;
}

void clsSysTray::SetIcon(const QIcon& icon)
{
    if (!icon.isNull())
        setIconHandle(icon);
}

void clsSysTray::setIconHandle(const QIcon& icon)
{
    m_icon = icon;
    if (m_trayIcon)
        m_trayIcon->setIcon(icon);
}

void clsSysTray::setToolTipText(const QString& tip)
{
    m_tip = tip;
    if (m_trayIcon)
        m_trayIcon->setToolTip(cutTip(tip));
}

void clsSysTray::ShowForm()
{
    if (!m_form)
        return;
    m_form->showNormal();
    m_form->raise();
    m_form->activateWindow();
}

void clsSysTray::ShowMenuBeforePatch()
{
    if (m_form)
        m_form->activateWindow();
}

void clsSysTray::setContextMenu(QMenu* menu)
{
    m_menu = menu;
    if (m_trayIcon)
        m_trayIcon->setContextMenu(menu);
}

bool clsSysTray::menuShownByDesktop() const { return m_menu && (m_menu->isVisible() || m_menu->platformMenu()); }

void clsSysTray::send(qint32 mouseMessage) { WindowMessages::send(m_window, CallbackMessage, 0, mouseMessage); }

// Each reason becomes a down/up pair. For example, a context click sends 516 then 517, which
// EventsGen turns into MouseDown(2) and MouseUp(2). A double click yields DblClick(1) followed by
// MouseUp(1).
void clsSysTray::deliverActivation(QSystemTrayIcon::ActivationReason reason)
{
    switch (reason) {
    case QSystemTrayIcon::Context:
        send(516);
        send(517);
        break;
    case QSystemTrayIcon::Trigger:
        send(513);
        send(514);
        break;
    case QSystemTrayIcon::DoubleClick:
        send(515);
        send(514);
        break;
    case QSystemTrayIcon::MiddleClick:
        send(519);
        send(520);
        break;
    default:
        break;
    }
}
