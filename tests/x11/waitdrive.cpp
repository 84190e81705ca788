/*
 * Runs test steps from inside the loop of a real message box and then clicks its OK button;
 * settle() waits a fixed 300 ms.
 */
#include "waitdrive.h"
#include "messagebox.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

void WaitDrive::insideABox(const std::function<void()>& steps)
{
    MessageBox::setScripted(false);
    const auto scripted = qScopeGuard([] { MessageBox::setScripted(true); });
    // The zero timer fires only after show() has entered the box's loop; the OK click is queued
    // too, so it happens after the steps return.
    QTimer::singleShot(0, [steps] {
        steps();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            QTimer::singleShot(0, box->button(QMessageBox::Ok), &QAbstractButton::click);
        else
            QTest::qFail("no box was open", __FILE__, __LINE__);
    });
    MessageBox::show(nullptr, QStringLiteral("成功备份数据"));
}

void WaitDrive::settle() { QTest::qWait(300); }
