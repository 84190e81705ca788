#include "TuoPan.h"
#include "commandqueue.h"
#include "configvalue.h"
#include "environment.h"
#include "fixture.h"
#include "forms.h"
#include "inifile.h"
#include "instancelock.h"
#include "kuaijie.h"
#include "messagebox.h"
#include "mod_AutoRun.h"
#include "search.h"
#include "settingsnotice.h"
#include "standins.h"
#include "startteskarn.h"
#include "teskarndriver.h"
#include "testfiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <cerrno>

using namespace TeskarnDriver;
using Teskarn::search;
using Teskarn::TuoPan;
namespace Forms = Teskarn::Forms;

namespace {
// The exact query a cancel runs first, to read logind's ScheduledShutdown before touching
// anything.
const QString busctlQuery = QStringLiteral(
    "busctl get-property org.freedesktop.login1 /org/freedesktop/login1 org.freedesktop.login1.Manager ScheduledShutdown");

// Object names of the visible top-level windows, in topLevelWidgets order.
QStringList visibleWindows()
{
    QStringList names;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            names << window->objectName();
    }
    return names;
}
}

class TestTuoPan : public VarnholtTestCase {
    Q_OBJECT
public:
    TestTuoPan()
        : VarnholtTestCase(TestedProgram::Teskarn)
    {
    }

private slots:
    void startArmsTheDailyShutdownOnlyWhenSet_data()
    {
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<QString>("daily");
        QTest::addColumn<QStringList>("commands");
        const QStringList at2230{QStringLiteral("shutdown -P 22:30")};
        // A daily value of "1" arms a power-off at the stored hour and minute.
        QTest::newRow("daily at 22:30") << "22"
                                        << "30"
                                        << "1" << at2230;
        // Only the leading number of the daily value counts, so "1 每天" still arms.
        QTest::newRow("leading number 1") << "22"
                                          << "30"
                                          << "1 每天" << at2230;
        // One-digit values are padded, so 7 and 5 become 07:05.
        QTest::newRow("one digit each") << "7"
                                        << "5"
                                        << "1" << QStringList{QStringLiteral("shutdown -P 07:05")};
        // An empty hour or minute, a daily value other than 1, or no daily value at all arms
        // nothing.
        QTest::newRow("minute empty") << "22"
                                      << ""
                                      << "1" << QStringList();
        QTest::newRow("hour empty") << ""
                                    << "30"
                                    << "1" << QStringList();
        QTest::newRow("not daily") << "22"
                                   << "30"
                                   << "0" << QStringList();
        QTest::newRow("daily missing") << "22"
                                       << "30" << QString() << QStringList();
        // "12" is not 1 even though it starts with 1, so the number is read whole, not by its
        // first digit.
        QTest::newRow("daily 12") << "22"
                                  << "30"
                                  << "12" << QStringList();
        // As a Chinese input method types them.
        QTest::newRow("full-width digits") << "２２"
                                           << "３０"
                                           << "1" << at2230;
    }
    void startArmsTheDailyShutdownOnlyWhenSet()
    {
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(QString, daily);
        QFETCH(QStringList, commands);
        // Written before the start, since the start is what reads and arms it.
        storeShutdown(hour, minute, daily);
        QVERIFY(Teskarn::start().runEventLoop);
        // Only the search bar shows; the tray form is loaded but stays hidden.
        QCOMPARE(visibleWindows(), QStringList{QStringLiteral("search")});
        QVERIFY(!Forms::loaded<TuoPan>()->isVisible());
        QCOMPARE(commandsRun(), commands);
        // The menu shows the disarmed state exactly when no command was expected.
        QVERIFY(commands.isEmpty() ? disarmedShown() : armedShown());
        // A stored value that arms nothing is not an error and shows no box.
        QCOMPARE(MessageBox::shownTexts(), QStringList());
    }

    void everyStartArmsOnceMore()
    {
        storeShutdown(QStringLiteral("22"), QStringLiteral("30"), QStringLiteral("1"));
        QVERIFY(Teskarn::start().runEventLoop);
        // Each start arms again, so two starts give two identical commands.
        QVERIFY(restart());
        QCOMPARE(commandsRun(), QStringList(2, QStringLiteral("shutdown -P 22:30")));
        QVERIFY(armedShown());
    }

    void storedInvalidTimeArmsNothingAndSaysSo_data()
    {
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        // Out of range (24, 60) or not one or two plain digits (022, 2a, -1): all are refused.
        QTest::newRow("hour 24") << "24"
                                 << "00";
        QTest::newRow("minute 60") << "23"
                                   << "60";
        QTest::newRow("three digits") << "022"
                                      << "30";
        QTest::newRow("letters") << "2a"
                                 << "30";
        QTest::newRow("sign") << "-1"
                              << "30";
    }
    void storedInvalidTimeArmsNothingAndSaysSo()
    {
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        storeShutdown(hour, minute, QStringLiteral("1"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(Teskarn::start().runEventLoop);
        // One box names config.ini and says nothing was armed; the start still goes on.
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("config.ini 中的每天定时关机时间无效，未设置定时关机。")});
        QCOMPARE(commandsRun(), QStringList());
        QVERIFY(Forms::loaded<search>());
        QVERIFY(disarmedShown());
    }

    // The bar's position and the record of an armed shutdown are written
    // without asking: a folder that takes no file is told once, at start.
    void unwritableSettingsFolderIsToldOnceAtStart()
    {
        // Every ini write fails with EROFS, whose system text "Read-only file system" appears in
        // the box.
        IniFile::setWriteFailure(EROFS);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(Teskarn::start().runEventLoop);
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("设置文件夹无法写入：") + root()
                                                       + QStringLiteral("/config/Teskarn\n文件夹不可写（Read-only file system）\n"
                                                                        "工具条位置和定时关机记录不会保存。")});
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
        // The bar's own saves say nothing more.
        QVERIFY(menuEntry(QStringLiteral("GJ")));
        Forms::loaded<TuoPan>()->TP()->hide();
        QCOMPARE(MessageBox::shown().size(), 1);
    }

    void failedArmAtStartIsReportedAndLeavesTheMenu()
    {
        storeShutdown(QStringLiteral("22"), QStringLiteral("30"), QStringLiteral("1"));
        // A started command that exits 1 with this error text; the box shows the text without its
        // trailing newline.
        CommandRunner::setNextResult({true, 1, {}, QStringLiteral("Failed to set wall message, ignoring: Access denied\n")});
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(Teskarn::start().runEventLoop);
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{QStringLiteral("定时关机设置失败：Failed to set wall message, ignoring: Access denied")});
        QCOMPARE(MessageBox::shown().last().icon, QMessageBox::Warning);
        // A failed arm leaves the menu offering 定时关机, not 取消关机.
        QVERIFY(disarmedShown());
    }

    void missingShutdownCommandIsNamed()
    {
        const StandInCommands none(root() + QStringLiteral("/bin"));
        CommandRunner::installReal();
        storeShutdown(QStringLiteral("22"), QStringLiteral("30"), QStringLiteral("1"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(Teskarn::start().runEventLoop);
        // Real commands finish asynchronously; the box comes only after the queue drains.
        QTRY_VERIFY_WITH_TIMEOUT(!CommandQueue::busy(), 5000);
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("定时关机设置失败：找不到命令 shutdown")});
        QVERIFY(disarmedShown());
    }

    void secondCopySaysSoAndShowsNothing()
    {
        // Holding the lock under the same name makes this start see a copy already running.
        InstanceLock firstCopy(QStringLiteral("Teskarn"));
        QVERIFY(firstCopy.acquire());
        storeShutdown(QStringLiteral("22"), QStringLiteral("30"), QStringLiteral("1"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        const StartupResult start = Teskarn::start();
        // The start returns without an event loop and exit code 0 after one information box,
        // showing no window and running no command.
        QVERIFY(!start.runEventLoop);
        QCOMPARE(start.exitCode, 0);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Teskarn已经运行！"));
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("系统提示"));
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Information);
        QCOMPARE(visibleWindows(), QStringList());
        QVERIFY(!Forms::loaded<search>() && !Forms::loaded<TuoPan>());
        QCOMPARE(commandsRun(), QStringList());
    }

    // 退出程序 chosen while a real box waits for its answer in its own loop:
    // the program ends once the box is answered, not inside it.
    void quittingOverABoxWaitsForItsAnswer()
    {
        QVERIFY(Teskarn::start().runEventLoop);
        // Real boxes run their own loop. The guard turns scripting back on even if a check fails
        // midway.
        MessageBox::setScripted(false);
        const auto scripted = qScopeGuard([] { MessageBox::setScripted(true); });
        QStringList seen;
        QTimer answerer;
        answerer.setInterval(0);
        // Polls the active modal box on each loop pass. On first sight it schedules quitting from
        // the menu while the box is still open. On the next it notes whether the bar still exists,
        // marks the box answered so it is handled once, and clicks Ok deferred.
        connect(&answerer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->property("answered").toBool())
                return;
            if (!seen.contains(QStringLiteral("quit chosen"))) {
                seen << QStringLiteral("quit chosen");
                QTimer::singleShot(0, this, [] { QVERIFY(chooseFromMenu(QStringLiteral("TC"))); });
                return;
            }
            box->setProperty("answered", true);
            seen << (Forms::loaded<search>() ? QStringLiteral("bar there") : QStringLiteral("bar gone"));
            QTimer::singleShot(0, box->button(QMessageBox::Ok), &QAbstractButton::click);
        });
        answerer.start();
        // ARun shows its success box, which the answerer above works against.
        menuEntry(QStringLiteral("ARun"))->trigger();
        QTRY_VERIFY(!Forms::loaded<search>());
        // "bar there" proves the quit waited for the box's answer instead of tearing down inside
        // its loop.
        QCOMPARE(seen, (QStringList{QStringLiteral("quit chosen"), QStringLiteral("bar there")}));
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("成功设置开机启动/不启动！")});
        // The quit asks for the end exactly once.
        QCOMPARE(EndRequest::count(), 1);
    }

    void rightPressOnTheBarPopsTheMenuUpAtTheCursor()
    {
        // Away from the screen's edges, so the menu needs no moving to fit.
        UserSettings::save(QStringLiteral("searchtool"), QStringLiteral("pos"), QStringLiteral("top"), QStringLiteral("1500"));
        UserSettings::save(QStringLiteral("searchtool"), QStringLiteral("pos"), QStringLiteral("left"), QStringLiteral("1500"));
        QVERIFY(Teskarn::start().runEventLoop);
        QAction* first = menuEntry(QStringLiteral("GJ"));
        QVERIFY(first);
        QMenu* menu = Forms::loaded<TuoPan>()->TP();
        QCOMPARE(menu->title(), QStringLiteral("托盘"));
        // The menu pops up at the bar's centre, where the cursor is expected.
        QCOMPARE(menu->pos(), Forms::loaded<search>()->geometry().center());
        QStringList names;
        QStringList captions;
        for (const QAction* entry : menu->actions()) {
            names << entry->objectName();
            captions << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
        }
        // Object names in order; FGX2 and FGX are the two separators.
        QCOMPARE(names, (QStringList{"GJ", "QXGJ", "FGX2", "KJ", "WJ", "ARun", "FGX", "JTF3", "TC"}));
        QCOMPARE(captions,
                 (QStringList{"定时关机", "取消关机", "-", "快捷软件", "快捷文件", "开机启动", "-", "截图-F3", "退出程序"}));
        QVERIFY(first->isVisible());
        // With nothing armed, 定时关机 is shown and 取消关机 hidden.
        QVERIFY(!menu->findChild<QAction*>(QStringLiteral("QXGJ"))->isVisible());
    }

    void cancelTouchesOnlyOurPowerOff_data()
    {
        QTest::addColumn<CommandResult>("answer");
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("message");
        const QString cancelledText = QStringLiteral("定时关机已取消");
        const auto another = [](const char* time) {
            return QStringLiteral("Teskarn没有设置定时关机；系统另有定时关机将在 %1 执行（不是Teskarn设置的，未取消）。")
                .arg(QLatin1String(time));
        };
        // Only a power-off at 22:30 today counts as the one this program armed. Another time,
        // another day or a reboot is named and left alone.
        QTest::newRow("ours at 22:30 today")
            << pendingShutdown(QStringLiteral("poweroff"), today(22, 30)) << true << cancelledText;
        QTest::newRow("another at 23:00") << pendingShutdown(QStringLiteral("poweroff"), today(23, 0)) << false
                                          << another("23:00");
        QTest::newRow("22:30 two days on") << pendingShutdown(QStringLiteral("poweroff"), today(22, 30).addDays(2)) << false
                                           << another("22:30");
        QTest::newRow("a reboot at 22:30") << pendingShutdown(QStringLiteral("reboot"), today(22, 30)) << false
                                           << another("22:30");
        // Nothing pending still reports the shutdown as cancelled.
        QTest::newRow("none") << pendingShutdown(QString(), QDateTime()) << false << cancelledText;
    }
    void cancelTouchesOnlyOurPowerOff()
    {
        QFETCH(CommandResult, answer);
        QFETCH(bool, cancelled);
        QFETCH(QString, message);
        storeShutdown(QStringLiteral("22"), QStringLiteral("30"), QStringLiteral("1"));
        // Snapshot of config.ini, to prove a cancel leaves the daily setting as it was.
        const QByteArray settings = fileBytes(Teskarn::configFilePath());
        QVERIFY(Teskarn::start().runEventLoop);
        CommandRunner::setNextResult(answer);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(chooseFromMenu(QStringLiteral("QXGJ")));

        // Arming at start, then the query, then the cancel only when the pending power-off is
        // ours.
        QStringList expected{QStringLiteral("shutdown -P 22:30"), busctlQuery};
        if (cancelled)
            expected << QStringLiteral("shutdown -c");
        QCOMPARE(commandsRun(), expected);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text, message);
        // Nothing of ours is pending any more: the record goes.
        QCOMPARE(UserSettings::get(QStringLiteral("timedshutdown"), QStringLiteral("armed"), QStringLiteral("at")), QString());
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::NoIcon);
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Teskarn"));
        QVERIFY(disarmedShown());
        QCOMPARE(fileBytes(Teskarn::configFilePath()), settings);
    }

    // A real query through a stand-in busctl: another program's power-off is
    // named and left alone.
    void anotherProgramsPowerOffIsNamedAndLeft()
    {
        // A shutdown that appends its arguments to a log, and a busctl that prints a pending
        // power-off at 23:00.
        const StandInCommands standIns(root() + QStringLiteral("/bin"));
        const QByteArray log = (root() + QStringLiteral("/shutdown.log")).toLocal8Bit();
        QVERIFY(standIns.add(QStringLiteral("shutdown"), "echo \"$*\" >> " + log));
        QVERIFY(
            standIns.add(QStringLiteral("busctl"),
                         "echo '" + pendingShutdown(QStringLiteral("poweroff"), today(23, 0)).output.trimmed().toUtf8() + "'"));
        CommandRunner::installReal();
        storeShutdown(QStringLiteral("22"), QStringLiteral("30"), QStringLiteral("1"));
        QVERIFY(Teskarn::start().runEventLoop);
        QTRY_VERIFY_WITH_TIMEOUT(!CommandQueue::busy(), 5000);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(chooseFromMenu(QStringLiteral("QXGJ")));
        QTRY_VERIFY_WITH_TIMEOUT(!CommandQueue::busy(), 5000);
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{
                     QStringLiteral("Teskarn没有设置定时关机；系统另有定时关机将在 23:00 执行（不是Teskarn设置的，未取消）。")});
        // The log holds only the arming; no "-c" reached the real command.
        QCOMPARE(fileBytes(root() + QStringLiteral("/shutdown.log")), QByteArray("-P 22:30\n"));
        QVERIFY(disarmedShown());
    }

    // Without a readable answer from logind, the power-off this run armed is
    // still known to be ours and is cancelled.
    void cancelWithoutLogindsAnswerCancelsWhatThisRunArmed_data()
    {
        QTest::addColumn<CommandResult>("answer");
        // A failing query, one that cannot start, an unreadable answer and an empty one all mean
        // no answer from logind.
        QTest::newRow("query fails") << CommandResult{true, 1, {}, QStringLiteral("Failed to connect to bus")};
        QTest::newRow("query cannot start") << CommandResult{false, -1, {}, {}};
        QTest::newRow("unreadable answer") << CommandResult{true, 0, QStringLiteral("b true"), {}};
        QTest::newRow("no answer") << CommandResult{true, 0, {}, {}};
    }
    void cancelWithoutLogindsAnswerCancelsWhatThisRunArmed()
    {
        QFETCH(CommandResult, answer);
        storeShutdown(QStringLiteral("22"), QStringLiteral("30"), QStringLiteral("1"));
        const QByteArray settings = fileBytes(Teskarn::configFilePath());
        QVERIFY(Teskarn::start().runEventLoop);
        CommandRunner::setNextResult(answer);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(chooseFromMenu(QStringLiteral("QXGJ")));
        // Without an answer, the power-off armed at this start is still cancelled.
        QCOMPARE(commandsRun(), (QStringList{QStringLiteral("shutdown -P 22:30"), busctlQuery, QStringLiteral("shutdown -c")}));
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("定时关机已取消")});
        QVERIFY(disarmedShown());
        QCOMPARE(fileBytes(Teskarn::configFilePath()), settings);
    }

    // A cancel that cannot be made says what may still come and why, and
    // clears the daily setting so that no start arms it again.
    void cancelThatCannotBeMadeClearsTheDailySetting_data()
    {
        // Each row queues the query's result, then the cancel's result.
        QTest::addColumn<QList<CommandResult>>("answers");
        QTest::addColumn<QString>("reason");
        const CommandResult ours = pendingShutdown(QStringLiteral("poweroff"), today(22, 30));
        const CommandResult refused{true, 1, {}, QStringLiteral("Access denied")};
        QTest::newRow("cancel refused") << QList<CommandResult>{ours, refused} << "Access denied";
        QTest::newRow("no answer, cancel refused")
            << QList<CommandResult>{{true, 1, {}, QStringLiteral("Failed to connect to bus")}, refused}
            << "Failed to connect to bus；shutdown -c：Access denied";
    }
    void cancelThatCannotBeMadeClearsTheDailySetting()
    {
        QFETCH(QList<CommandResult>, answers);
        QFETCH(QString, reason);
        storeShutdown(QStringLiteral("22"), QStringLiteral("30"), QStringLiteral("1"));
        QVERIFY(Teskarn::start().runEventLoop);
        // Results are taken in queue order: first by the busctl query, then by shutdown -c.
        for (const CommandResult& answer : answers)
            CommandRunner::setNextResult(answer);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(chooseFromMenu(QStringLiteral("QXGJ")));
        QCOMPARE(MessageBox::shownTexts().size(), 1);
        const QStringList lines = MessageBox::shownTexts().first().split(QLatin1Char('\n'));
        // Three lines: why it failed, the 22:30 shutdown that may still come, and that the daily
        // setting was cleared.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("取消定时关机失败：") + reason);
        QVERIFY2(lines[1].contains(QStringLiteral("22:30 的关机可能仍在计划中")), qPrintable(lines[1]));
        QCOMPARE(lines[2], QStringLiteral("每天定时关机已清除，下次启动不会再设置。"));
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::Warning);
        // The stored daily value becomes "0", so later starts arm nothing.
        QCOMPARE(Teskarn::ReadConfigValue(QStringLiteral("sel"), QStringLiteral("name")), QStringLiteral("0"));
        // 定时关机 and its 清空设置 stay within reach.
        QVERIFY(disarmedShown());
        // A restart runs no new command, confirming the cleared setting.
        const qsizetype run = commandsRun().size();
        QVERIFY(restart());
        QCOMPARE(commandsRun().size(), run);
    }

    void startAtLoginTogglesTheEntryAndTheCheckMark()
    {
        QVERIFY(Teskarn::start().runEventLoop);
        QAction* aRun = menuEntry(QStringLiteral("ARun"));
        QVERIFY(aRun && aRun->isCheckable() && !aRun->isChecked());
        // The autostart entry lives under XDG_CONFIG_HOME/autostart.
        const QString entry = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("autostart/teskarn.desktop"));

        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(chooseFromMenu(QStringLiteral("ARun")));
        QVERIFY(aRun->isChecked());
        // Written with exactly these lines, and the program's path quoted in Exec.
        QCOMPARE(fileBytes(entry), "[Desktop Entry]\nType=Application\nName=Teskarn\nExec=\""
                                       + QCoreApplication::applicationFilePath().toUtf8() + "\"\n");
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("成功设置开机启动/不启动！"));
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("切换提示"));
        QCOMPARE(MessageBox::shown().last().icon, QMessageBox::Information);

        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(chooseFromMenu(QStringLiteral("ARun")));
        QVERIFY(!aRun->isChecked());
        // The second toggle deletes the entry rather than rewriting it.
        QVERIFY(!QFile::exists(entry));
        QCOMPARE(MessageBox::shownTexts(), QStringList(2, QStringLiteral("成功设置开机启动/不启动！")));
    }

    void checkMarkShowsWhetherStartAtLoginIsOn()
    {
        // A false result from SetAutoRun means the entry was written.
        QVERIFY(!Teskarn::mod_AutoRun::SetAutoRun(true));
        QVERIFY(Teskarn::start().runEventLoop);
        QVERIFY(menuEntry(QStringLiteral("ARun"))->isChecked());
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(chooseFromMenu(QStringLiteral("ARun")));
        QVERIFY(!QFile::exists(Teskarn::mod_AutoRun::entryPath()));
        QVERIFY(!menuEntry(QStringLiteral("ARun"))->isChecked());
    }

    // An entry whose Exec names another path does not count as on. The first click therefore turns
    // it on and writes the current path into it.
    void entryFromAnEarlierRunIsWrittenAgainByTheFirstClick()
    {
        const QString folder = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("autostart"));
        QVERIFY(QDir().mkpath(folder));
        QFile old(folder + QStringLiteral("/teskarn.desktop"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("[Desktop Entry]\nExec=/old/place/Teskarn\n");
        old.close();
        QVERIFY(Teskarn::start().runEventLoop);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(chooseFromMenu(QStringLiteral("ARun")));
        QVERIFY(menuEntry(QStringLiteral("ARun"))->isChecked());
        QVERIFY(fileBytes(old.fileName()).contains(QCoreApplication::applicationFilePath().toUtf8()));
    }

    void failedStartAtLoginIsReportedAndLeavesTheCheckMark()
    {
        // A file where the autostart folder belongs.
        QFile blocker(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("autostart")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(Teskarn::start().runEventLoop);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(chooseFromMenu(QStringLiteral("ARun")));
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("开机启动设置失败：读写文件出错（Not a directory）\n")
                                                       + Teskarn::mod_AutoRun::entryPath()});
        QCOMPARE(MessageBox::shown().last().icon, QMessageBox::Warning);
        // After the failure the check mark stays off, matching the file system.
        QVERIFY(!menuEntry(QStringLiteral("ARun"))->isChecked());

        // Once the way is clear, the next click still turns it on.
        QVERIFY(blocker.remove());
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(chooseFromMenu(QStringLiteral("ARun")));
        QVERIFY(menuEntry(QStringLiteral("ARun"))->isChecked());
        QVERIFY(QFile::exists(Teskarn::mod_AutoRun::entryPath()));
    }

    // A settings file that is there but cannot be read is never taken for
    // an empty one: the start goes on with the defaults and tells it once,
    // naming it; nothing the program writes unasked (the bar's place, the
    // record) replaces it, nor does a save, which says why.
    void aSettingsFileThatCannotBeReadIsToldOnceAndKept_data()
    {
        // Each row makes one of the three settings files unreadable in turn. The same bytes go
        // into each, holding every section, so any file read in error would arm or cancel.
        QTest::addColumn<QString>("application");
        QTest::newRow("config.ini") << QStringLiteral("config");
        QTest::newRow("the bar's place") << QStringLiteral("searchtool");
        QTest::newRow("the shutdown record") << QStringLiteral("timedshutdown");
    }
    void aSettingsFileThatCannotBeReadIsToldOnceAndKept()
    {
        QFETCH(QString, application);
        const QString path = UserSettings::filePath(application);
        const QByteArray before = "; kept\n[pos]\ntop=0\nleft=0\n[armed]\nat=" + today(22, 30).toString(Qt::ISODate).toUtf8()
                                  + "\n[sel]\nname=1\n[shi]\nname=22\n[fen]\nname=30\n";
        QVERIFY(TestFiles::writeFile(path, before));
        // Reads of that path fail with EACCES while the bytes stay on disk.
        IniFile::setReadFailure(EACCES, path);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(Teskarn::start().runEventLoop);
        // Retried, since the box may come after the start returns.
        QTRY_COMPARE(MessageBox::shownTexts(),
                     QStringList{settingsUnreadable(path, QStringLiteral("文件不可读（Permission denied）"))});
        // Read as the defaults: nothing armed at start, nothing of ours to cancel.
        QCOMPARE(commandsRun(), QStringList());
        QVERIFY(disarmedShown());
        MessageBox::clear();
        // Only config.ini is saved from the kuaijie form; its save is refused with a box saying
        // the rewrite would lose the unread settings.
        if (application == QLatin1String("config")) {
            QVERIFY(chooseFromMenu(QStringLiteral("KJ")));
            QWidget* form = Forms::loaded<Teskarn::kuaijie>();
            QVERIFY(form);
            MessageBox::setNextAnswer(QMessageBox::Ok);
            QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("cmdSave")), Qt::LeftButton);
            QCOMPARE(MessageBox::shownTexts(),
                     QStringList{settingsNotSaved(path, QStringLiteral(
                                                            "文件不可读（Permission denied），改写会丢失其中的设置，未写入"))});
        }
        QVERIFY(chooseFromMenu(QStringLiteral("TC")));
        // Quitting writes the bar's place and the record, yet the unreadable file keeps its exact
        // bytes.
        QCOMPARE(TestFiles::bytesOf(path), before);
        QCOMPARE(MessageBox::shownTexts().size(), application == QLatin1String("config") ? 1 : 0);
    }

    void exitClosesEveryWindowAndEndsOnce()
    {
        QVERIFY(Teskarn::start().runEventLoop);
        // GJ opens a second visible window beside the bar.
        QVERIFY(chooseFromMenu(QStringLiteral("GJ")));
        QCOMPARE(visibleWindows().size(), 2);
        QVERIFY(chooseFromMenu(QStringLiteral("TC")));
        // Delivers pending deferred deletes so forms closed with deleteLater are gone before the
        // checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(visibleWindows(), QStringList());
        QVERIFY(!Forms::loaded<search>() && !Forms::loaded<TuoPan>());
        QCOMPARE(EndRequest::count(), 1);
    }
};

// Registers the test class with the test runner.
VARNHOLT_TEST(TestTuoPan)
#include "tst_TuoPan.moc"
