#include "fixture.h"
#include "longwork.h"
#include "messagebox.h"
#include "workevents.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

namespace {
enum class Entry { MouseClick, QueuedClick, TimerTimeout, TrayAction };
enum class Wait { Box, WorkThenBox };

// What the handler saw of its window once its wait was over.
struct Seen {
    bool returned = false;
    bool closedMeanwhile = false;
    bool aliveAfterWait = false;
    QString textAfterWait;
};

// Answers the real box, once the window it came over has been closed.
void answerBoxOnceClosed(QTimer& answerer, const QPointer<QWidget>& window)
{
    answerer.setInterval(10);
    QObject::connect(&answerer, &QTimer::timeout, [window] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && (!window || !window->isVisible()))
            box->button(QMessageBox::Ok)->click();
    });
    answerer.start();
}
}

// A window closed from elsewhere (the timed backup, 注销, a menu row) while
// one of its handlers waits in a real box, or in a long work and then a box:
// however the handler was entered, the window is gone only once it returned.
class TestKeptWindows : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void aWindowOutlivesItsWaitingHandler_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("wait");
        const QList<std::pair<const char*, Entry>> entries{{"a mouse click", Entry::MouseClick},
                                                           {"click() from a queued call", Entry::QueuedClick},
                                                           {"a timer's timeout", Entry::TimerTimeout},
                                                           {"a tray action's triggered", Entry::TrayAction}};
        for (const auto& [name, entry] : entries) {
            QTest::addRow("%s, a box", name) << int(entry) << int(Wait::Box);
            QTest::addRow("%s, a work then a box", name) << int(entry) << int(Wait::WorkThenBox);
        }
    }

    void aWindowOutlivesItsWaitingHandler()
    {
        QFETCH(int, entry);
        QFETCH(int, wait);
        MessageBox::setScripted(false);
        const auto scripted = qScopeGuard([] { MessageBox::setScripted(true); });

        auto* form = new QWidget;
        form->setAttribute(Qt::WA_DeleteOnClose);
        auto* button = new QPushButton(QStringLiteral("开始"), form);
        QPointer<QWidget> window(form);
        form->show();
        Seen seen;
        // The handler of the window; it names its window only through a
        // guard, so a window deleted under it shows as a failure, not a crash.
        connect(button, &QPushButton::clicked, [&seen, window, button, wait] {
            const auto closeFromOutside = [window] {
                if (window)
                    window->close();
            };
            if (Wait(wait) == Wait::WorkThenBox) {
                // A work refuses closes: this one waits for it, and is
                // released as its end leaves the handler in its box.
                LongWork work(QStringLiteral("正在等待……"));
                WorkEvents::whenIdle(qApp, closeFromOutside);
                // Let go of inside the work, as an owner going lets go of it.
                QTimer::singleShot(0, qApp, [window] {
                    if (window)
                        window->deleteLater();
                });
                for (int step = 0; step < 20; ++step) {
                    QThread::msleep(10);
                    work.progress(step, 20);
                }
            } else {
                // As from the event loop, while the handler waits.
                QTimer::singleShot(0, qApp, closeFromOutside);
            }
            MessageBox::show(nullptr, QStringLiteral("完成"));
            seen.closedMeanwhile = !window || !window->isVisible();
            seen.aliveAfterWait = !window.isNull();
            if (seen.aliveAfterWait)
                seen.textAfterWait = button->text();
            seen.returned = true;
        });
        QTimer answerer;
        answerBoxOnceClosed(answerer, window);

        QObject outsider;
        QTimer timer;
        QMenu trayMenu;
        QAction* trayItem = trayMenu.addAction(QStringLiteral("注销"));
        connect(&timer, &QTimer::timeout, button, &QPushButton::click);
        connect(trayItem, &QAction::triggered, button, &QPushButton::click);
        switch (Entry(entry)) {
        case Entry::MouseClick:
            QTest::mouseClick(button, Qt::LeftButton);
            break;
        case Entry::QueuedClick:
            QTimer::singleShot(0, &outsider, [button] { button->click(); });
            break;
        case Entry::TimerTimeout:
            timer.setSingleShot(true);
            timer.start(0);
            break;
        case Entry::TrayAction:
            QMetaObject::invokeMethod(trayItem, &QAction::trigger, Qt::QueuedConnection);
            break;
        }
        QTRY_VERIFY(seen.returned);
        QVERIFY(seen.closedMeanwhile);
        QVERIFY(seen.aliveAfterWait);
        QCOMPARE(seen.textAfterWait, QStringLiteral("开始"));
        QTRY_VERIFY(!window);
    }

    // A work begun outside every delivery (as the upgrade at start is)
    // answers from inside itself: what is let go meanwhile, a window or any
    // other object, goes once the work has ended, not inside it.
    void aWorkKeepsWhatIsLetGoUntilItEnds()
    {
        QPointer<QWidget> window = new QWidget;
        QPointer<QObject> object = new QObject;
        bool goneInside = false;
        {
            LongWork work(QStringLiteral("正在等待……"));
            window->deleteLater();
            object->deleteLater();
            for (int step = 0; step < 20; ++step) {
                QThread::msleep(10);
                work.progress(step, 20);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                goneInside = goneInside || !window || !object;
            }
        }
        QVERIFY(!goneInside);
        QTRY_VERIFY(!window && !object);
    }
};

VARNHOLT_TEST(TestKeptWindows)
#include "tst_keptwindows.moc"
