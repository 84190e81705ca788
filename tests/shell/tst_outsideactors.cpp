#include "../backup/backupworld.h"
#include "../backup/netservers.h"
#include "../backup/networld.h"
#include "MDIF_main.h"
#include "TuoPan.h"
#include "backuptime.h"
#include "clssystray.h"
#include "environment.h"
#include "fixture.h"
#include "frm_backup2.h"
#include "frm_del_Data.h"
#include "frmGoods.h"
#include "frmGoods1.h"
#include "frmOther1.h"
#include "frmOthersDetail.h"
#include "immediatebackup.h"
#include "messagebox.h"
#include "recordsdrive.h"
#include "slipentrydrive.h"
#include "trayavailability.h"
#include "uidriver.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolBar>
#include <QToolTip>
#include <sqlite3.h>

using namespace BackupWorld;

// What comes from outside the window on top (the daily backup coming due,
// the tray's items and icon, the menu that stands in for the tray) while a
// real box waits for its answer in its own loop: it acts once the box has
// been answered (the icon's right click shows its menu at once), and the
// program and its books live through it.
namespace {
TuoPan* tray() { return TuoPan::loaded(); }

QAction* trayItem(const char* name) { return tray()->menu1()->findChild<QAction*>(QLatin1String(name)); }

// The items the main window's menu bar carries when there is no notification area.
QAction* menuBarItem(const char* name)
{
    auto* main = UiDriver::window<QMainWindow>(QStringLiteral("MDIF_main"));
    auto* menu = main ? main->menuBar()->findChild<QMenu*>(QStringLiteral("TrayItems")) : nullptr;
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String(name))
            return action;
    }
    return nullptr;
}

QString integrity(const QString& path)
{
    sqlite3* db = nullptr;
    QString result;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return result;
}

bool shown(const char* name) { return UiDriver::window(QLatin1String(name)) != nullptr; }

// Sees each event the application delivers while it is installed, before its receiver.
struct EventWatch : QObject {
    std::function<void(QObject*, QEvent*)> seen;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        seen(watched, event);
        return false;
    }
};

// The outside actors, each as it reaches the program, and what it leaves once it has acted.
struct Actor {
    std::function<void()> fire;
    // Given what was answered, in order.
    std::function<bool(const QStringList&)> acted;
    bool withoutTray = false;
    // The windows it shows at once over a box: the icon's own right click
    // is never held, its menu's items are.
    QStringList shownOverABox = {};
};

const QMap<QString, Actor>& actors()
{
    static const QMap<QString, Actor> all{
        {QStringLiteral("daily backup"),
         {[] { Clock::advance(60000); },
          [](const QStringList& answered) {
              return answered.contains(QStringLiteral("countdown")) && UiDriver::openWindows(QStringLiteral("frm_backup2")) == 0;
          }}},
        {QStringLiteral("主界面"),
         {[] { trayItem("zhujiemian")->trigger(); }, [](const QStringList&) { return shown("MDIF_main"); }}},
        {QStringLiteral("数据管理"),
         {[] { trayItem("SJGL")->trigger(); }, [](const QStringList&) { return shown("frm_backup"); }}},
        {QStringLiteral("注销"),
         {[] { trayItem("zhuxiao")->trigger(); }, [](const QStringList&) { return shown("frm_xtdl") && !shown("MDIF_main"); }}},
        {QStringLiteral("退出"),
         {[] { trayItem("tuichu")->trigger(); }, [](const QStringList&) { return EndRequest::count() == 1; }}},
        {QStringLiteral("icon, right button"),
         {[] { tray()->cSysTray()->deliverActivation(QSystemTrayIcon::Context); },
          [](const QStringList&) { return tray()->menu1()->isVisible(); },
          false,
          {QStringLiteral("menu1 shown")}}},
        {QStringLiteral("icon, double click"),
         {[] { tray()->cSysTray()->deliverActivation(QSystemTrayIcon::DoubleClick); },
          [](const QStringList&) { return shown("MDIF_main"); }}},
        {QStringLiteral("menu bar 数据管理"),
         {[] { menuBarItem("SJGL")->trigger(); }, [](const QStringList&) { return shown("frm_backup"); }, true}},
        {QStringLiteral("menu bar 注销"),
         {[] { menuBarItem("zhuxiao")->trigger(); }, [](const QStringList&) { return shown("frm_xtdl") && !shown("MDIF_main"); },
          true}},
        {QStringLiteral("menu bar 退出"),
         {[] { menuBarItem("tuichu")->trigger(); }, [](const QStringList&) { return EndRequest::count() == 1; }, true}},
    };
    return all;
}

// A box of each kind, as the user reaches it: what is pressed, and the box
// the actor comes over (the boxes before it answered as the user would).
struct BoxKind {
    std::function<void(std::unique_ptr<NetServers::ScriptedHttpd>&)> prepare;
    std::function<void()> press;
    QString text;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    // A modal dialog the box comes in: driven to the box, closed once it is answered.
    std::function<void(QWidget* dialog, bool answered)> inDialog = {};
};

void lossSlipReady()
{
    SlipEntryDrive::putGoods(QStringLiteral("SP000001"), QStringLiteral("可乐"), QStringLiteral("KL"));
    SlipBooks::putStock(QStringLiteral("SP000001"), QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("1"));
}

QWidget* named(const char* name) { return UiDriver::window(QLatin1String(name)); }

QWidget* backupWindow() { return UiDriver::window(QStringLiteral("frm_backup")); }

void clickIn(QWidget* form, const char* name) { click(form, name); }

void clickToolbar(const char* name)
{
    auto* main = UiDriver::window<QMainWindow>(QStringLiteral("MDIF_main"));
    auto* toolbar = main->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    QTest::mouseClick(toolbar->widgetForAction(toolbar->findChild<QAction*>(QLatin1String(name))), Qt::LeftButton);
}

const QMap<QString, BoxKind>& boxKinds()
{
    static const QMap<QString, BoxKind> all{
        {QStringLiteral("立即备份"), {{}, [] { clickIn(backupWindow(), "Command4"); }, QStringLiteral("成功备份数据")}},
        {QStringLiteral("删除"), {{}, [] { clickIn(backupWindow(), "ComDel"); }, QStringLiteral("数据成功删除！")}},
        {QStringLiteral("压缩"), {{}, [] { clickIn(backupWindow(), "ComCompress"); }, QStringLiteral("压缩修复数据库完成")}},
        {QStringLiteral("恢复"),
         {[](auto&) {
              const QString copy = makeBackupFolder() + QStringLiteral("/2024-03-01-1200.mdb");
              QVERIFY(ImmediateBackup::copy(AppState::instance().databasePath(), copy));
              control<QLineEdit>(backupWindow(), "Text1")->setText(copy);
          },
          [] { clickIn(backupWindow(), "Command5"); }, QStringLiteral("成功恢复数据！")}},
        {QStringLiteral("network restore"),
         {[](std::unique_ptr<NetServers::ScriptedHttpd>& server) {
              server = std::make_unique<NetServers::ScriptedHttpd>(
                  [](const QByteArray&) { return NetServers::answer(404, "Not Found"); });
              QVERIFY(NetWorld::runFromUsbStick(AppState::instance().appPath));
              QVERIFY(NetWorld::setServer("http", server->host()));
              control<QPushButton>(backupWindow(), "ComDown")->show();
          },
          [] { clickIn(backupWindow(), "ComDown"); }, QStringLiteral("文件无法找到")}},
        {QStringLiteral("a slip's save question"),
         {[](auto&) {
              lossSlipReady();
              SlipEntryDrive::enterLine(SlipEntryDrive::open<frmOther1>(), QStringLiteral("SP000001"), QStringLiteral("1"),
                                        QStringLiteral("1"));
          },
          [] { SlipEntryDrive::press(named("frmOther1"), Qt::Key_PageDown); }, QStringLiteral("确认要把这些商品报废吗？")}},
        {QStringLiteral("a records window's deletion question"),
         {[](auto&) {
              lossSlipReady();
              SlipHeader header = SlipBooks::header(QStringLiteral("L0000001"));
              header.date = QDate(2024, 3, 5);
              RecordsDrive::saveSlip(SlipDesigns::Loss, header,
                                     {SlipBooks::line(QStringLiteral("SP000001"), QStringLiteral("1"), QStringLiteral("1"))});
              SlipEntryDrive::clickRow(SlipEntryDrive::open<frmOthersDetail>(), "ListView1", 0);
          },
          [] { clickIn(named("frmOthersDetail"), "ComDel"); },
          QStringLiteral("确认删除[L0000001]吗?删除后对应的金额和数量将会返回到【库存】！"), QMessageBox::Yes}},
        {QStringLiteral("a master editor's refusal"),
         {[](auto&) { SlipEntryDrive::open<frmGoods>(); }, [] { clickIn(named("frmGoods"), "ComAdd"); },
          QStringLiteral("请输入商品名称。"), QMessageBox::Ok,
          [](QWidget* dialog, bool answered) {
              if (dynamic_cast<frmGoods1*>(dialog))
                  QTimer::singleShot(0, control<QPushButton>(dialog, answered ? "ComRtn" : "ComSave"), &QAbstractButton::click);
          }}},
        {QStringLiteral("初始化完成"),
         {[](auto&) {
              auto* initialisation = new frm_del_Data;
              initialisation->show();
              clickIn(initialisation, "cmdSel");
          },
          [] { clickIn(named("frm_del_Data"), "cmdDel"); }, QStringLiteral("初始化完成")}},
        {QStringLiteral("the main window's 立即备份"), {{}, [] { clickToolbar("Toolbar1_15"); }, QStringLiteral("成功备份数据")}},
        {QStringLiteral("the main window's exit question"),
         {{}, [] { clickToolbar("Toolbar1_17"); }, QStringLiteral("您确认要退出库存管理系统吗?"), QMessageBox::Cancel}},
    };
    return all;
}

// Hands each modal window on top, until it is marked answered, to handle at
// every turn of the event loop while the timer runs.
void answerEachModal(QTimer& timer, QObject* context, const std::function<void(QWidget*)>& handle)
{
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, context, [handle] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !modal->property("answered").toBool())
            handle(modal);
    });
    timer.start();
}

// The actors that may come while a popup is open over a form, as they reach
// the program; the main window's activation finds a right taken meanwhile.
const QMap<QString, Actor>& actorsOverPopups()
{
    static const QMap<QString, Actor> all = [] {
        QMap<QString, Actor> some;
        for (const char* name : {"daily backup", "注销", "退出", "数据管理"})
            some.insert(QString::fromUtf8(name), actors()[QString::fromUtf8(name)]);
        const auto newItem = [] {
            auto* main = UiDriver::window(QStringLiteral("MDIF_main"));
            return main ? main->findChild<QAction*>(QStringLiteral("Toolbar1_1")) : nullptr;
        };
        some.insert(QStringLiteral("the main window's activation"),
                    {[] {
                         QVERIFY(exec(QStringLiteral("update tb_enter set \"6\"='0' where M_Name='管理员'")));
                         QEvent activation(QEvent::WindowActivate);
                         QCoreApplication::sendEvent(UiDriver::window(QStringLiteral("MDIF_main")), &activation);
                     },
                     [newItem](const QStringList&) { return newItem() && !newItem()->isEnabled(); }});
        return some;
    }();
    return all;
}

// A click on the arrow at a box's right end, which opens its list or calendar.
void clickTheArrow(QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2)); }

// The popups a person opens over a form, each by Qt's own handler.
const QMap<QString, std::function<void()>>& popups()
{
    static const QMap<QString, std::function<void()>> all{
        {QStringLiteral("the search box's context menu"),
         [] {
             QWidget* main = UiDriver::window(QStringLiteral("MDIF_main"));
             auto* box = main->findChild<QWidget*>(QStringLiteral("SearchBox"))->findChild<QLineEdit*>(QStringLiteral("Text1"));
             QTest::mouseClick(main->windowHandle(), Qt::RightButton, {}, box->mapTo(main, box->rect().center()));
         }},
        {QStringLiteral("数据管理's hour list"), [] { clickTheArrow(control<QComboBox>(frm_backup::showOnce(), "cboHour")); }},
        {QStringLiteral("a records window's calendar"),
         [] { clickTheArrow(control<QDateEdit>(SlipEntryDrive::open<frmOthersDetail>(), "DTPicker1")); }},
    };
    return all;
}
}

class TestOutsideActors : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void actsOnlyOnceTheBoxIsAnswered_data()
    {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QString>("box");
        for (const QString& box : boxKinds().keys()) {
            for (const QString& actor : actors().keys())
                QTest::newRow(qPrintable(actor + QStringLiteral(" over ") + box)) << actor << box;
        }
    }

    void actsOnlyOnceTheBoxIsAnswered()
    {
        QFETCH(QString, actor);
        QFETCH(QString, box);
        const Actor& outside = actors()[actor];
        const BoxKind& kind = boxKinds()[box];
        MachineState::setSystemTrayOverride(!outside.withoutTray);
        QVERIFY(UiDriver::logIn(QStringLiteral("管理员"), QStringLiteral("admin")));
        BackupTime::arm(appState().backupTrigger, {QStringLiteral("9"), QStringLiteral("1")});
        makeBackupFolder();
        // The backup window's boxes come with the main window closed, so
        // that bringing it back shows; the stand-in menu needs it open.
        if (!box.startsWith(QStringLiteral("the main window"))) {
            if (!outside.withoutTray) {
                UiDriver::window(QStringLiteral("MDIF_main"))->close();
                QTRY_VERIFY(!shown("MDIF_main"));
            }
            frm_backup::showOnce();
        }
        std::unique_ptr<NetServers::ScriptedHttpd> server;
        if (kind.prepare)
            kind.prepare(server);

        MessageBox::setScripted(false);
        const auto scripted = qScopeGuard([] { MessageBox::setScripted(true); });
        // What appears or goes while the box is open; the first box of the
        // row's text brings the actor, the others are answered as asked.
        QStringList whileOpen;
        bool boxOpen = false;
        bool fired = false;
        int ticksOpen = 0;
        QStringList answered;
        EventWatch watch;
        watch.seen = [&](QObject* watched, QEvent* event) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!boxOpen || !widget || !widget->isWindow() || qobject_cast<QMessageBox*>(widget)
                || widget->windowType() == Qt::ToolTip)
                return;
            if (event->type() == QEvent::Show || event->type() == QEvent::Hide)
                whileOpen << widget->objectName()
                                 + (event->type() == QEvent::Show ? QStringLiteral(" shown") : QStringLiteral(" hidden"));
        };
        qApp->installEventFilter(&watch);
        QTimer answerer;
        answerer.setInterval(0);
        connect(&answerer, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // Each window answered once: a click posted twice would land inside the first one's work.
            if (modal && modal->property("answered").toBool())
                return;
            if (auto* countdown = qobject_cast<frm_backup2*>(modal)) {
                countdown->setProperty("answered", true);
                answered << QStringLiteral("countdown") + (boxOpen ? QStringLiteral(" inside the box") : QString());
                // Posted: the answerer goes on inside the loops the click opens.
                QTimer::singleShot(0, control<QPushButton>(countdown, "Command1"), &QAbstractButton::click);
                return;
            }
            auto* open = qobject_cast<QMessageBox*>(modal);
            if (!open && modal && kind.inDialog && modal->property("driven") != answered.contains(kind.text)) {
                modal->setProperty("driven", answered.contains(kind.text));
                kind.inDialog(modal, answered.contains(kind.text));
            }
            if (!open)
                return;
            if (open->text() == kind.text && !fired) {
                fired = boxOpen = true;
                // As from the event loop, the way a tray click or a tick comes.
                QTimer::singleShot(0, outside.fire);
                return;
            }
            if (open->text() == kind.text && ++ticksOpen < 5)
                return;
            if (open->text() == kind.text)
                boxOpen = false;
            open->setProperty("answered", true);
            answered << open->text();
            QAbstractButton* accept = open->text() == kind.text ? open->button(kind.answer) : nullptr;
            for (const auto standard : {QMessageBox::Ok, QMessageBox::Yes})
                accept = accept ? accept : open->button(standard);
            QTimer::singleShot(0, accept, &QAbstractButton::click);
        });
        answerer.start();
        kind.press();
        QTRY_VERIFY2(outside.acted(answered), qPrintable(answered.join(QStringLiteral(" / "))));
        answerer.stop();
        qApp->removeEventFilter(&watch);

        QVERIFY(fired);
        QVERIFY2(answered.contains(kind.text), qPrintable(answered.join(QStringLiteral(" / "))));
        QCOMPARE(whileOpen, outside.shownOverABox);
        QVERIFY2(!answered.contains(QStringLiteral("countdown inside the box")),
                 qPrintable(answered.join(QStringLiteral(" / "))));
        if (actor == QLatin1String("daily backup"))
            QVERIFY2(answered.contains(QStringLiteral("countdown")), qPrintable(answered.join(QStringLiteral(" / "))));
        if (tray() && tray()->menu1()->isVisible())
            tray()->menu1()->close();
        settle();
        QCOMPARE(integrity(dbPath()), QStringLiteral("ok"));
    }

    void actsOnlyOnceThePopupHides_data()
    {
        QTest::addColumn<QString>("actor");
        QTest::addColumn<QString>("popup");
        for (const QString& popup : popups().keys()) {
            for (const QString& actor : actorsOverPopups().keys()) {
                // That list is 数据管理's own: the window is up already.
                if (!(actor == QStringLiteral("数据管理") && popup.startsWith(actor)))
                    QTest::newRow(qPrintable(actor + QStringLiteral(" over ") + popup)) << actor << popup;
            }
        }
    }

    // A popup waits for the person as a box does, though it runs no loop of
    // its own: what comes meanwhile acts once it has gone.
    void actsOnlyOnceThePopupHides()
    {
        QFETCH(QString, actor);
        QFETCH(QString, popup);
        const Actor& outside = actorsOverPopups()[actor];
        MachineState::setSystemTrayOverride(true);
        QVERIFY(UiDriver::logIn(QStringLiteral("管理员"), QStringLiteral("admin")));
        BackupTime::arm(appState().backupTrigger, {QStringLiteral("9"), QStringLiteral("1")});
        makeBackupFolder();
        MessageBox::setScripted(false);
        const auto scripted = qScopeGuard([] { MessageBox::setScripted(true); });
        // The windows shown while the popup is open, and once it has gone.
        QStringList whileOpen;
        QStringList after;
        bool popupOpen = false;
        EventWatch watch;
        watch.seen = [&](QObject* watched, QEvent* event) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (event->type() == QEvent::Show && widget && widget->isWindow() && widget->windowType() != Qt::Popup
                && widget->windowType() != Qt::ToolTip && !qobject_cast<QMessageBox*>(widget))
                (popupOpen ? whileOpen : after) << widget->objectName();
        };
        qApp->installEventFilter(&watch);
        const auto unwatched = qScopeGuard([&watch] { qApp->removeEventFilter(&watch); });
        // The countdown backs up at once; every box is answered.
        QStringList answered;
        QTimer answerer;
        answerEachModal(answerer, this, [&](QWidget* modal) {
            modal->setProperty("answered", true);
            if (auto* countdown = qobject_cast<frm_backup2*>(modal)) {
                answered << QStringLiteral("countdown");
                QTimer::singleShot(0, control<QPushButton>(countdown, "Command1"), &QAbstractButton::click);
            } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                answered << box->text();
                QAbstractButton* accept = box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)
                                                                       : box->button(QMessageBox::Yes);
                QTimer::singleShot(0, accept, &QAbstractButton::click);
            }
        });

        popups()[popup]();
        const QPointer<QWidget> shown = QApplication::activePopupWidget();
        QVERIFY(shown && shown->isVisible());
        popupOpen = true;
        after.clear();
        // As from the event loop, the way a tray click or a tick comes.
        QTimer::singleShot(0, outside.fire);
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
        QVERIFY(shown->isVisible());
        QVERIFY2(!outside.acted(answered), qPrintable(answered.join(QStringLiteral(" / "))));
        QCOMPARE(answered, QStringList());
        QCOMPARE(whileOpen, QStringList());

        popupOpen = false;
        QTest::keyClick(shown, Qt::Key_Escape);
        QVERIFY(!shown->isVisible());
        QTRY_VERIFY2(outside.acted(answered), qPrintable(answered.join(QStringLiteral(" / "))));
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
        QVERIFY(outside.acted(answered));
        QCOMPARE(after.removeDuplicates(), 0);
        QCOMPARE(answered.count(QStringLiteral("countdown")), actor == QLatin1String("daily backup") ? 1 : 0);
    }

    // A tool tip waits for nobody: what comes while it shows acts at once.
    void aToolTipHoldsNothing()
    {
        MachineState::setSystemTrayOverride(true);
        QWidget* main = UiDriver::logIn(QStringLiteral("管理员"), QStringLiteral("admin"));
        QVERIFY(main);
        QToolTip::showText(main->mapToGlobal(QPoint(20, 20)), QStringLiteral("提示"), main);
        QVERIFY(QToolTip::isVisible());
        trayItem("zhuxiao")->trigger();
        QVERIFY(shown("frm_xtdl") && !shown("MDIF_main"));
    }

    void aFigureRefusedInsideADialogIsToldWhileItIsUp_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::newRow("the input dialog (修改单价)") << QStringLiteral("input dialog");
        QTest::newRow("a master editor (库存上限)") << QStringLiteral("master editor");
    }

    // A refusal belongs to the dialog on top: told while it is up, once,
    // whatever boxes wait beneath it.
    void aFigureRefusedInsideADialogIsToldWhileItIsUp()
    {
        QFETCH(QString, dialog);
        const bool input = dialog == QLatin1String("input dialog");
        const char* box = input ? "Text1" : "Text10";
        std::function<void()> open;
        if (input) {
            lossSlipReady();
            auto* slip = SlipEntryDrive::open<frmOther1>();
            SlipEntryDrive::enterLine(slip, QStringLiteral("SP000001"), QStringLiteral("1"), QStringLiteral("1"));
            SlipEntryDrive::clickRow(slip, "ListView1", 0);
            open = [slip] { SlipEntryDrive::press(slip, Qt::Key_F8); };
        } else {
            auto* list = SlipEntryDrive::open<frmGoods>();
            open = [list] { clickIn(list, "ComAdd"); };
        }
        MessageBox::setScripted(false);
        const auto scripted = qScopeGuard([] { MessageBox::setScripted(true); });
        QStringList told;
        QTimer answerer;
        answerEachModal(answerer, this, [&](QWidget* modal) {
            if (auto* refusal = qobject_cast<QMessageBox*>(modal)) {
                refusal->setProperty("answered", true);
                told << refusal->text()
                            + (refusal->parentWidget() && refusal->parentWidget()->window()->isVisible()
                                   ? QStringLiteral(" (the dialog up)")
                                   : QString());
                QTimer::singleShot(0, refusal->button(QMessageBox::Ok), &QAbstractButton::click);
                return;
            }
            auto* figure = control<QLineEdit>(modal, box);
            if (!figure)
                return;
            if (!modal->property("typed").toBool()) {
                modal->setProperty("typed", true);
                QApplication::setActiveWindow(modal);
                figure->setFocus();
                figure->selectAll();
                QTest::keyClicks(figure, QStringLiteral("1000000000"));
                QTest::keyClick(figure, Qt::Key_Tab);
                return;
            }
            // Events enough for the telling and for a second one, then the dialog goes.
            if (modal->property("waited").toInt() < 20) {
                modal->setProperty("waited", modal->property("waited").toInt() + 1);
                return;
            }
            modal->setProperty("answered", true);
            QTimer::singleShot(0, control<QPushButton>(modal, "ComRtn"), &QAbstractButton::click);
        });
        open();
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().endsWith(QStringLiteral("不能大于[999999999.99]。 (the dialog up)")), qPrintable(told.first()));
    }
};

VARNHOLT_TEST(TestOutsideActors)
#include "tst_outsideactors.moc"
