/*
 * Drives the shop program's windows from tests the way a user would, by finding visible top-level
 * windows and their named children, typing into line edits and pressing Enter with QTest key
 * events. Logging in is a chain of steps: startLoginForm starts the program, typeLogin fills the
 * login form, logIn picks up the main window, and openAsAdministrator shows a form inside it.
 * Helpers that use QVERIFY or QCOMPARE return only from themselves on failure, so a caller has to
 * check the test state before going on.
 */
#include "uidriver.h"
#include "MDIF_main.h"
#include "messagebox.h"
#include "recordgrid.h"
#include "sliprecordsform.h"
#include "startvarnholt.h"
#include "typing.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QtTest/qtestspontaneevent.h>
#include <cstdlib>

int UiDriver::openWindows(const QString& name)
{
    // Counts only visible windows, so a window that was hidden rather than destroyed is not
    // counted.
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += widget->objectName() == name && widget->isVisible() ? 1 : 0;
    return count;
}

void UiDriver::deliverFromOutside(QObject* receiver, QEvent* event)
{
    // The spontaneous flag makes handlers that test QEvent::spontaneous() treat the event as
    // coming from the window system. notify() then delivers it at once, past the event queue, and
    // the caller keeps the event.
    QSpontaneKeyEvent::setSpontaneous(event);
    QCoreApplication::instance()->notify(receiver, event);
}

QList<QWidget*> UiDriver::childForms(MDIF_main* main)
{
    QList<QWidget*> forms;
    for (QMdiSubWindow* window : main->mdiArea()->subWindowList())
        forms << window->widget();
    return forms;
}

bool UiDriver::activate(QWidget* window)
{
    if (!window)
        return false;
    // The wait gives up after 1000 ms and returns false, as it also does for a null window.
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, 1000);
}

void UiDriver::fillBoxes(QWidget* form, const QStringList& boxNames, const QStringList& texts)
{
    // Loops over texts, so boxNames needs at least as many entries. Clearing first makes each box
    // hold the typed text alone.
    for (int i = 0; i < texts.size(); ++i) {
        auto* box = child<QLineEdit>(form, boxNames[i]);
        QVERIFY2(box, qPrintable(boxNames[i]));
        box->clear();
        typeText(box, texts[i]);
    }
}

QStringList UiDriver::boxTexts(const QWidget* form, const QStringList& boxNames)
{
    QStringList texts;
    for (const QString& name : boxNames)
        texts << form->findChild<QLineEdit*>(name)->text();
    return texts;
}

void UiDriver::enterThrough(QWidget* form, const QStringList& boxNames, const QStringList& texts)
{
    for (int i = 0; i < texts.size(); ++i) {
        // Each Return must have moved the focus to the next named box; otherwise the test fails
        // before anything more is typed.
        QCOMPARE(form->focusWidget(), child<QWidget>(form, boxNames[i]));
        typeText(form->focusWidget(), texts[i]);
        if (i == texts.size() - 1)
            MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::keyClick(form->focusWidget(), Qt::Key_Return);
    }
}

QWidget* UiDriver::startLoginForm()
{
    if (!startVarnholt().runEventLoop)
        return nullptr;
    return window(QStringLiteral("frm_xtdl"));
}

void UiDriver::typeLogin(QWidget* login, const QString& name, const QString& password)
{
    auto* nameBox = child<QLineEdit>(login, QStringLiteral("Text2"));
    auto* passwordBox = child<QLineEdit>(login, QStringLiteral("Text1"));
    QVERIFY(nameBox && passwordBox);
    nameBox->setFocus();
    typeText(nameBox, name);
    QTest::keyClick(nameBox, Qt::Key_Return);
    // Enter in the name box must pass the focus to the password box; the second Enter submits the
    // form.
    QCOMPARE(login->focusWidget(), passwordBox);
    typeText(passwordBox, password);
    QTest::keyClick(passwordBox, Qt::Key_Return);
}

QWidget* UiDriver::logIn(const QString& name, const QString& password)
{
    QWidget* login = startLoginForm();
    if (!login)
        return nullptr;
    typeLogin(login, name, password);
    return window(QStringLiteral("MDIF_main"));
}

QWidget* UiDriver::openAsAdministrator(const std::function<QWidget*()>& open)
{
    // The cast yields null when the returned window is not an MDIF_main, and that ends here just
    // as a failed login does.
    auto* main = qobject_cast<MDIF_main*>(logIn(QStringLiteral("管理员"), QStringLiteral("admin")));
    if (!main || !QTest::qWaitForWindowExposed(main))
        return nullptr;
    QWidget* form = open();
    main->showChild(form);
    // Lets the shown form handle its pending events before its grid is read. A records form with
    // slips then has its first row selected, followed by another round of events.
    QCoreApplication::processEvents();
    if (auto* records = qobject_cast<SlipRecordsForm*>(form); records && records->slipList()->rowCount() > 0) {
        records->slipList()->selectRow(0);
        QCoreApplication::processEvents();
    }
    return form;
}

void UiDriver::requireScreen1024AndItsFont()
{
    QVERIFY2(QGuiApplication::primaryScreen()->geometry().size() == QSize(1024, 768),
             "run on a 1024x768 screen: QT_QPA_PLATFORM=offscreen:configfile=screen1024.json");
    if (qEnvironmentVariable("LANG").startsWith(QStringLiteral("zh_CN"))) {
        const QString family = QFontInfo(QApplication::font()).family();
        if (!family.contains(QStringLiteral("WenQuanYi")) && !family.contains(QStringLiteral("文泉驿"))) {
            qWarning("SKIP: the WenQuanYi font is missing (the font is %s): install fonts-wqy-zenhei", qPrintable(family));
            // What CTest counts as a skip.
            std::exit(77);
        }
    }
}
