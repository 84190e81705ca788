#include "TuoPan.h"
#include "commandqueue.h"
#include "configvalue.h"
#include "fixture.h"
#include "forms.h"
#include "inifile.h"
#include "messagebox.h"
#include "shutdown.h"
#include "standins.h"
#include "startteskarn.h"
#include "teskarndriver.h"
#include "teskarnstate.h"
#include "testfiles.h"
#include "typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cerrno>

using namespace TeskarnDriver;

namespace {
// Scans every top-level widget and returns the last visible one named shutdown, or null if none is
// shown; a hidden form does not count.
QWidget* shutdownForm()
{
    QWidget* found = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("shutdown") && window->isVisible())
            found = window;
    }
    return found;
}

// Settings of 21:00, not daily, as the file holds them.
QByteArray storedAt2100()
{
    // The bytes returned are the before-state for tests that must leave the file exactly as it
    // was.
    storeShutdown(QStringLiteral("21"), QStringLiteral("00"), QStringLiteral("0"));
    return fileBytes(Teskarn::configFilePath());
}

// Starts the assistant and opens the form through the menu's 定时关机.
QWidget* openForm()
{
    // Returns null when the start fails or GJ is not offered, so one QVERIFY(form) in the caller
    // catches both.
    if (!Teskarn::start().runEventLoop || !chooseFromMenu(QStringLiteral("GJ")))
        return nullptr;
    return shutdownForm();
}

QLineEdit* box(QWidget* form, const char* name) { return form->findChild<QLineEdit*>(QString::fromLatin1(name)); }
QCheckBox* chk(QWidget* form) { return form->findChild<QCheckBox*>(QStringLiteral("chk")); }

void fill(QWidget* form, const QString& hour, const QString& minute, bool daily)
{
    // Select-all and Delete empty each box through key events, so the form sees the same edits a
    // user would make.
    for (QLineEdit* target : {box(form, "Text1"), box(form, "Text2")}) {
        target->selectAll();
        QTest::keyClick(target, Qt::Key_Delete);
    }
    typeText(box(form, "Text1"), hour);
    typeText(box(form, "Text2"), minute);
    // The checkbox is clicked only when its state differs, since a click toggles it; the point (5,
    // half height) lies near its left edge, where the box is.
    if (chk(form)->isChecked() != daily)
        QTest::mouseClick(chk(form), Qt::LeftButton, {}, QPoint(5, chk(form)->height() / 2));
}

void click(QWidget* form, const char* button)
{
    QTest::mouseClick(form->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
}

// 设置定时 with that time, its one message answered.
void setTime(QWidget* form, const QString& hour, const QString& minute)
{
    // Leaves daily off and queues one answer, for the armed message; a test expecting a second
    // message queues that answer itself.
    fill(form, hour, minute, false);
    MessageBox::setNextAnswer(QMessageBox::Ok);
    click(form, "Command1");
}

// The settings as the file holds them, blanks and all.
QByteArray storedShutdown(const QString& hour, const QString& minute, const QString& daily)
{
    // Nothing is trimmed: storedShutdown(" 23 ", "59", "1") is "[shi]\nname= 23
    // \n[fen]\nname=59\n[sel]\nname=1\n".
    return ("[shi]\nname=" + hour + "\n[fen]\nname=" + minute + "\n[sel]\nname=" + daily + "\n").toUtf8();
}

// What the stand-in shutdown was asked, one line a run.
QString commandLog() { return QDir::tempPath() + QStringLiteral("/shutdown.log"); }
QStringList loggedCommands()
{
    // Decoded in the local 8-bit encoding the scripts write in, one entry per run, with blank
    // lines skipped.
    return QString::fromLocal8Bit(fileBytes(commandLog())).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A failed save: the file, then the reason.
QString notSaved(const QString& reason)
{
    // notSaved("x") is the prefix, the config path, a line feed and then x.
    return QStringLiteral("设置未能保存：") + Teskarn::configFilePath() + QLatin1Char('\n') + reason;
}

// 取消关机 from the menu, once its commands have ended: the stand-in was
// asked to set 22:30 and to cancel, and the cancel was told.
bool cancelledThroughTheStandIn()
{
    // The answer is queued before the menu choice that leads to the message. Then up to 5 s are
    // allowed for the queue to go idle, and the log must hold exactly the arm and the cancel, in
    // that order.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    return chooseFromMenu(QStringLiteral("QXGJ")) && QTest::qWaitFor([] { return !CommandQueue::busy(); }, 5000)
           && loggedCommands() == QStringList{QStringLiteral("-P 22:30"), QStringLiteral("-c")}
           && MessageBox::shownTexts() == QStringList{QStringLiteral("定时关机已取消")} && disarmedShown();
}

QString armedMessage(const QString& hour, const QString& minute)
{
    // Built from the boxes as typed, so an hour of " 23 " keeps its blanks in the message.
    return QStringLiteral("关机时间是 ") + hour + QLatin1Char(':') + minute
           + QStringLiteral(" 请注意保存资料！可通过【菜单】或【清空设置】取消关机！");
}
}

class TestShutdown : public VarnholtTestCase {
    Q_OBJECT
public:
    TestShutdown()
        : VarnholtTestCase(TestedProgram::Teskarn)
    {
    }

private slots:
    void formShowsTheStoredSettings_data()
    {
        QTest::addColumn<QString>("daily");
        QTest::addColumn<bool>("ticked");
        // The rows show a stored daily value counts as on when its leading number is 1: "1x" reads
        // as 1, while "12" is twelve and "yes" holds no number.
        QTest::newRow("1") << "1" << true;
        QTest::newRow("1 and text") << "1x" << true;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("12") << "12" << false;
        QTest::newRow("text") << "yes" << false;
        QTest::newRow("missing") << QString() << false;
    }
    void formShowsTheStoredSettings()
    {
        QFETCH(QString, daily);
        QFETCH(bool, ticked);
        storeShutdown(QStringLiteral("21"), QStringLiteral("05"), daily);
        // A stored daily shutdown that the start does not arm must not look ticked.
        QVERIFY(Teskarn::start().runEventLoop);
        // Shown directly after the start, which has already armed a ticked daily shutdown: one
        // command when ticked, none otherwise.
        QWidget* form = Teskarn::Forms::showModeless<Teskarn::shutdown>();
        QCOMPARE(form->windowTitle(), QStringLiteral("设置定时关机"));
        QCOMPARE(box(form, "Text1")->text(), QStringLiteral("21"));
        QCOMPARE(box(form, "Text2")->text(), QStringLiteral("05"));
        QCOMPARE(chk(form)->isChecked(), ticked);
        QCOMPARE(commandsRun().size(), ticked ? 1 : 0);
        // QVERIFY2 names whichever widget is missing.
        for (const char* name : {"lbl1", "lbl2", "lbl3", "lbl4", "Command1", "cmdDel", "cmdExit"})
            QVERIFY2(form->findChild<QWidget*>(QString::fromLatin1(name)), name);
    }

    void formIsShownOnceAtATime()
    {
        QWidget* form = openForm();
        QVERIFY(form);
        // A second GJ while the form is open must bring back the same form, and the count below
        // shows no second one was made.
        QVERIFY(chooseFromMenu(QStringLiteral("GJ")));
        QCOMPARE(shutdownForm(), form);
        int open = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            open += window->objectName() == QLatin1String("shutdown") ? 1 : 0;
        QCOMPARE(open, 1);
    }

    void setArmsTheTimeAndStoresTheBoxes_data()
    {
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<bool>("daily");
        QTest::addColumn<QString>("command");
        // Each row gives the boxes, the daily flag and the command expected; the command pads to
        // two digits and drops blanks that the file keeps.
        QTest::newRow("22:30 daily") << "22"
                                     << "30" << true << "shutdown -P 22:30";
        // Already past at 09:00: the shutdown command takes it for tomorrow.
        QTest::newRow("8 and 5") << "8"
                                 << "5" << false << "shutdown -P 08:05";
        QTest::newRow("midnight") << "0"
                                  << "00" << false << "shutdown -P 00:00";
        // " 23 " is armed as 23:59 but stored, and shown in the message, with its blanks.
        QTest::newRow("blanks around") << " 23 "
                                       << "59" << true << "shutdown -P 23:59";
    }
    void setArmsTheTimeAndStoresTheBoxes()
    {
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(bool, daily);
        QFETCH(QString, command);
        QWidget* form = openForm();
        QVERIFY(form);
        fill(form, hour, minute, daily);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command1");
        QCOMPARE(commandsRun(), QStringList{command});
        QCOMPARE(MessageBox::shownTexts(), QStringList{armedMessage(hour, minute)});
        // The armed message has no icon and carries the Teskarn title.
        QCOMPARE(MessageBox::shown().first().icon, QMessageBox::NoIcon);
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Teskarn"));
        QCOMPARE(fileBytes(Teskarn::configFilePath()),
                 storedShutdown(hour, minute, daily ? QStringLiteral("1") : QStringLiteral("0")));
        // Arming leaves the form open and makes the tray show the shutdown as armed.
        QVERIFY(shutdownForm());
        QVERIFY(armedShown());
    }

    void aBlankBoxClearsTheSettingAndArmsNothing()
    {
        QWidget* form = openForm();
        QVERIFY(form);
        // A minute of blanks counts as empty: the settings are stored as given, daily flag
        // included, yet nothing is armed.
        fill(form, QStringLiteral("22"), QStringLiteral("  "), true);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command1");
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("关机设置已清空！")});
        QCOMPARE(commandsRun(), QStringList());
        QCOMPARE(fileBytes(Teskarn::configFilePath()),
                 storedShutdown(QStringLiteral("22"), QStringLiteral("  "), QStringLiteral("1")));
        QVERIFY(disarmedShown());

        // After a restart, the stored blank minute still arms nothing, even with daily on.
        QVERIFY(restart());
        QCOMPARE(commandsRun(), QStringList());
        QVERIFY(disarmedShown());
    }

    void invalidTimeIsRefusedAndNothingChanges_data()
    {
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        // Each row holds one fault: an hour past 23, a minute past 59, a third minute digit, a
        // typed colon or a decimal point.
        QTest::newRow("25 and 00") << "25"
                                   << "00";
        QTest::newRow("minute 60") << "12"
                                   << "60";
        QTest::newRow("three digits") << "12"
                                      << "005";
        QTest::newRow("colon typed") << "12:"
                                     << "30";
        QTest::newRow("decimal") << "1.5"
                                 << "30";
    }
    void invalidTimeIsRefusedAndNothingChanges()
    {
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        const QByteArray settings = storedAt2100();
        QWidget* form = openForm();
        QVERIFY(form);
        // Daily is ticked so the test can check that a refusal leaves the checkbox as the user set
        // it.
        fill(form, hour, minute, true);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command1");
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("关机时间无效，请按24小时格式填写！")});
        QCOMPARE(commandsRun(), QStringList());
        // A refused time leaves the file as it was, the boxes as typed and nothing armed.
        QCOMPARE(fileBytes(Teskarn::configFilePath()), settings);
        QCOMPARE(box(form, "Text1")->text(), hour);
        QCOMPARE(box(form, "Text2")->text(), minute);
        QVERIFY(chk(form)->isChecked());
        QVERIFY(disarmedShown());
    }

    void failedArmIsReportedAndStoresNothing()
    {
        QWidget* form = openForm();
        QVERIFY(form);
        fill(form, QStringLiteral("22"), QStringLiteral("30"), true);
        // The queued result makes the arm command fail with Access denied, which the form shows
        // after its own prefix.
        CommandRunner::setNextResult({true, 1, {}, QStringLiteral("Access denied")});
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command1");
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("定时关机设置失败：Access denied")});
        // No config file is created when arming fails.
        QVERIFY(!QFile::exists(Teskarn::configFilePath()));
        QVERIFY(disarmedShown());
        // Recorded before the command ran, and taken back when it was refused.
        QVERIFY(restart());
        QVERIFY(disarmedShown());
    }

    // logind keeps the earlier power-off when a new time is refused: it is
    // still known as ours and cancelled.
    void aRefusedArmKeepsTheEarlierOneCancellable()
    {
        QWidget* form = openForm();
        QVERIFY(form);
        // The first arm succeeds; the second, queued to fail, is refused.
        setTime(form, QStringLiteral("22"), QStringLiteral("30"));
        CommandRunner::setNextResult({true, 1, {}, QStringLiteral("Access denied")});
        setTime(form, QStringLiteral("21"), QStringLiteral("15"));
        // The refused 21:15 leaves the tray armed, for the 22:30 that logind still holds.
        QVERIFY(armedShown());
        MessageBox::clear();
        // pendingShutdown makes the busctl query report a poweroff at today's 22:30, which the
        // cancel must recognise as the earlier arm.
        CommandRunner::setNextResult(pendingShutdown(QStringLiteral("poweroff"), today(22, 30)));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(chooseFromMenu(QStringLiteral("QXGJ")));
        QCOMPARE(commandsRun().last(), QStringLiteral("shutdown -c"));
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("定时关机已取消")});
    }

    void failedSettingsWriteIsReportedWithThePath()
    {
        // A folder where the settings file belongs.
        QVERIFY(QDir().mkpath(Teskarn::configFilePath()));
        QWidget* form = openForm();
        QVERIFY(form);
        fill(form, QStringLiteral("22"), QStringLiteral("30"), false);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // Two answers are queued: one for the armed message, one for the failed save.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command1");
        QCOMPARE(MessageBox::shownTexts(), (QStringList{armedMessage(QStringLiteral("22"), QStringLiteral("30")),
                                                        notSaved(QStringLiteral("读写文件出错（Is a directory）"))}));
        // The command ran and the shutdown stays armed even though the settings could not be
        // saved.
        QCOMPARE(commandsRun(), QStringList{QStringLiteral("shutdown -P 22:30")});
        QVERIFY(armedShown());
    }

    // The new hour with the old minute would arm a time nobody chose.
    void aSaveThatFailsPartWayLeavesTheFileAsItWas()
    {
        const QByteArray settings = storedAt2100();
        QWidget* form = openForm();
        QVERIFY(form);
        // Writing the fen section fails with no space left. The hour written before it must not
        // survive either, so the file still matches the bytes taken before.
        IniFile::setWriteFailure(ENOSPC, QStringLiteral("fen"));
        MessageBox::setNextAnswer(QMessageBox::Ok); // after the time's own message
        setTime(form, QStringLiteral("07"), QStringLiteral("30"));
        QCOMPARE(MessageBox::shownTexts(), (QStringList{armedMessage(QStringLiteral("07"), QStringLiteral("30")),
                                                        notSaved(QStringLiteral("磁盘空间不足（No space left on device）"))}));
        // The save failure carries a warning icon, unlike the armed message.
        QCOMPARE(MessageBox::shown().last().icon, QMessageBox::Warning);
        QCOMPARE(fileBytes(Teskarn::configFilePath()), settings);
    }

    // A line break would forge lines of its own, as [sel] name=1.
    void aLineBreakIsRefusedBeforeAnythingHappens_data()
    {
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<QString>("caption");
        // In row one the hour holds line breaks and the minute is blank; the line break is
        // reported before a blank box could clear the settings. In row two the minute holds CR LF.
        // The caption is the name of the box the message names, 时 or 分.
        QTest::newRow("hour, minute blank") << QStringLiteral("22\n[sel]\nname=1") << QString() << QStringLiteral("时");
        QTest::newRow("minute") << QStringLiteral("22") << QStringLiteral("30\r\n[shi]") << QStringLiteral("分");
    }
    void aLineBreakIsRefusedBeforeAnythingHappens()
    {
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(QString, caption);
        const QByteArray settings = storedAt2100();
        QWidget* form = openForm();
        QVERIFY(form);
        // A paste can bring what typing cannot.
        box(form, "Text1")->setText(hour);
        box(form, "Text2")->setText(minute);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command1");
        QCOMPARE(MessageBox::shownTexts(), QStringList{caption + QStringLiteral("不能包含换行符。")});
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("提示"));
        // The refusal comes before any command runs or anything is written.
        QCOMPARE(commandsRun(), QStringList());
        QCOMPARE(fileBytes(Teskarn::configFilePath()), settings);
        QVERIFY(disarmedShown());
    }

    void clearCancelsOurShutdownAndEmptiesTheSettings_data()
    {
        QTest::addColumn<bool>("armedInTheForm");
        // The two ways a shutdown becomes Teskarn's: armed now in the form, or recorded in
        // timedshutdown by an earlier run.
        QTest::newRow("armed in the form") << true;
        QTest::newRow("armed by an earlier run") << false;
    }
    void clearCancelsOurShutdownAndEmptiesTheSettings()
    {
        QFETCH(bool, armedInTheForm);
        if (!armedInTheForm) {
            storeShutdown(QStringLiteral("22"), QStringLiteral("30"), QStringLiteral("0"));
            // The record holds today's 22:30 under at and an empty earlier, as an earlier run
            // would have left it.
            QVERIFY(TestFiles::writeFile(UserSettings::filePath(QStringLiteral("timedshutdown")),
                                         "[armed]\nat=" + today(22, 30).toString(Qt::ISODate).toUtf8() + "\nearlier=\n"));
        }
        // Armed by an earlier run, the menu offers the cancel, not the form.
        QWidget* form = armedInTheForm
                            ? openForm()
                            : (Teskarn::start().runEventLoop ? Teskarn::Forms::showModeless<Teskarn::shutdown>() : nullptr);
        QVERIFY(form);
        if (armedInTheForm) {
            fill(form, QStringLiteral("22"), QStringLiteral("30"), true);
            MessageBox::setNextAnswer(QMessageBox::Ok);
            click(form, "Command1");
            QVERIFY(armedShown());
            MessageBox::clear();
        }
        // Counting from here leaves out the arm done in the form.
        const qsizetype before = commandsRun().size();
        // The queued result answers the busctl query with a poweroff pending at 22:30, which
        // matches what is known as Teskarn's.
        CommandRunner::setNextResult(pendingShutdown(QStringLiteral("poweroff"), today(22, 30)));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "cmdDel");
        // Two commands: the busctl query, then shutdown -c.
        QCOMPARE(commandsRun().mid(before).size(), 2);
        QCOMPARE(commandsRun().last(), QStringLiteral("shutdown -c"));
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("定时关机已取消")});
        QCOMPARE(box(form, "Text1")->text(), QString());
        QCOMPARE(box(form, "Text2")->text(), QString());
        QVERIFY(!chk(form)->isChecked());
        // Clearing empties both times and the daily flag, in the form and in the file alike, with
        // "0" stored for the flag.
        QCOMPARE(fileBytes(Teskarn::configFilePath()), storedShutdown({}, {}, QStringLiteral("0")));
        QVERIFY(disarmedShown());
    }

    void theTimeArmedThisRunIsTheOneCancelled()
    {
        // 22:30 is stored but not armed; this run arms 21:15 instead.
        storeShutdown(QStringLiteral("22"), QStringLiteral("30"), QStringLiteral("0"));
        QWidget* form = openForm();
        QVERIFY(form);
        setTime(form, QStringLiteral("21"), QStringLiteral("15"));
        // logind holds one shutdown: a 22:30 pending now was set by another
        // hand after ours replaced it.
        CommandRunner::setNextResult(pendingShutdown(QStringLiteral("poweroff"), today(22, 30)));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "cmdDel");
        // Two commands, the arm and the query, and no shutdown -c: 22:30 is named as not
        // Teskarn's.
        QCOMPARE(commandsRun().size(), 2);
        QCOMPARE(MessageBox::shownTexts().last(),
                 QStringLiteral("Teskarn没有设置定时关机；系统另有定时关机将在 22:30 执行（不是Teskarn设置的，未取消）。"));
        // Once logind reports the 21:15 this run armed, the clear cancels it.
        setTime(form, QStringLiteral("21"), QStringLiteral("15"));
        CommandRunner::setNextResult(pendingShutdown(QStringLiteral("poweroff"), today(21, 15)));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "cmdDel");
        QCOMPARE(commandsRun().last(), QStringLiteral("shutdown -c"));
        QCOMPARE(MessageBox::shownTexts().last(), QStringLiteral("定时关机已取消"));
    }

    // After 取消关机 the time stays in the settings; another program's
    // power-off at that minute is not ours, in this run or the next: named,
    // and left alone.
    void anotherPowerOffAtACancelledTimeIsLeftAndNamed_data()
    {
        QTest::addColumn<bool>("restarted");
        QTest::newRow("this run") << false;
        QTest::newRow("the next run") << true;
    }
    void anotherPowerOffAtACancelledTimeIsLeftAndNamed()
    {
        QFETCH(bool, restarted);
        storeShutdown(QStringLiteral("22"), QStringLiteral("30"), QStringLiteral("0"));
        QWidget* form = openForm();
        QVERIFY(form);
        // After the cancel, 22:30 stays in the settings, which is what makes a later power-off at
        // that minute look like Teskarn's.
        setTime(form, QStringLiteral("22"), QStringLiteral("30"));
        CommandRunner::setNextResult(pendingShutdown(QStringLiteral("poweroff"), today(22, 30)));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(chooseFromMenu(QStringLiteral("QXGJ")));
        QCOMPARE(commandsRun().last(), QStringLiteral("shutdown -c"));
        if (restarted) {
            QVERIFY(restart());
            // After the restart the form is shown directly; what the cancel recorded carries over
            // into the new run.
            form = Teskarn::Forms::showModeless<Teskarn::shutdown>();
        }
        MessageBox::clear();
        const qsizetype before = commandsRun().size();
        CommandRunner::setNextResult(pendingShutdown(QStringLiteral("poweroff"), today(22, 30)));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "cmdDel");
        // Only the busctl query runs, and a power-off at the cancelled time is named as another
        // program's and left alone.
        QCOMPARE(commandsRun().mid(before).size(), 1);
        QVERIFY(commandsRun().last().startsWith(QStringLiteral("busctl ")));
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{
                     QStringLiteral("Teskarn没有设置定时关机；系统另有定时关机将在 22:30 执行（不是Teskarn设置的，未取消）。")});
    }

    // Files of an earlier version keep no record: then, and only while the
    // daily shutdown is on, the stored daily time is ours.
    void withoutAnyRecordTheDailyTimeCountsOnlyWhenOn_data()
    {
        QTest::addColumn<QString>("daily");
        QTest::addColumn<bool>("recordKept");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("told");
        // The exact busctl command line expected as the first command of every row.
        const QString busctl = QStringLiteral("busctl get-property org.freedesktop.login1 /org/freedesktop/login1 "
                                              "org.freedesktop.login1.Manager ScheduledShutdown");
        const QString another = QStringLiteral(
            "Teskarn没有设置定时关机；系统另有定时关机将在 22:30 执行（不是Teskarn设置的，未取消）。");
        // Row one has no timedshutdown file and daily on, so it gets the query and a cancel. Row
        // two has daily off, so it gets the query only. Row three has a record whose at is empty,
        // meaning nothing armed, so the daily time does not count even when on.
        QTest::newRow("daily on, no record")
            << "1" << false << QStringList{busctl, QStringLiteral("shutdown -c")} << QStringLiteral("定时关机已取消");
        QTest::newRow("daily off, no record") << "0" << false << QStringList{busctl} << another;
        QTest::newRow("daily on, a record of none") << "1" << true << QStringList{busctl} << another;
    }
    void withoutAnyRecordTheDailyTimeCountsOnlyWhenOn()
    {
        QFETCH(QString, daily);
        QFETCH(bool, recordKept);
        QFETCH(QStringList, commands);
        QFETCH(QString, told);
        // The settings are set in memory only; no config file is written.
        Teskarn::State& state = Teskarn::State::instance();
        state.ShutdownHour = QStringLiteral("22");
        state.ShutdownMinute = QStringLiteral("30");
        state.ShutdownDaily = daily;
        if (recordKept)
            QVERIFY(TestFiles::writeFile(UserSettings::filePath(QStringLiteral("timedshutdown")), "[armed]\nat=\nearlier=\n"));
        CommandRunner::setNextResult(pendingShutdown(QStringLiteral("poweroff"), today(22, 30)));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // Called with a null parent, straight, with no menu or form involved.
        Teskarn::TuoPan::cancelShutdown(nullptr);
        QCOMPARE(commandsRun(), commands);
        QCOMPARE(MessageBox::shownTexts(), QStringList{told});
    }

    void failedClearIsReportedAndStillClearsTheSettings()
    {
        QWidget* form = openForm();
        QVERIFY(form);
        fill(form, QStringLiteral("22"), QStringLiteral("30"), true);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command1");
        MessageBox::clear();
        // The queued results answer in order: the busctl query fails to reach the bus, then
        // shutdown -c is refused.
        CommandRunner::setNextResult({true, 1, {}, QStringLiteral("Failed to connect to bus")});
        CommandRunner::setNextResult({true, 1, {}, QStringLiteral("Access denied")});
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "cmdDel");
        QCOMPARE(commandsRun().last(), QStringLiteral("shutdown -c"));
        QCOMPARE(MessageBox::shownTexts().size(), 1);
        // Both failures come in one message, each after its source, followed by a line break and
        // further text.
        QVERIFY(MessageBox::shownTexts().first().startsWith(
            QStringLiteral("取消定时关机失败：Failed to connect to bus；shutdown -c：Access denied\n")));
        QCOMPARE(box(form, "Text1")->text(), QString());
        QVERIFY(!chk(form)->isChecked());
        // The next start arms nothing, whatever the system said.
        QCOMPARE(fileBytes(Teskarn::configFilePath()), storedShutdown({}, {}, QStringLiteral("0")));
        QVERIFY(disarmedShown());
    }

    void clearAfterARestartWithABlankMinuteCancelsByOurRecord_data()
    {
        QTest::addColumn<CommandResult>("answer");
        QTest::newRow("pending at our time") << pendingShutdown(QStringLiteral("poweroff"), today(22, 30));
    }
    void clearAfterARestartWithABlankMinuteCancelsByOurRecord()
    {
        QFETCH(CommandResult, answer);
        QWidget* form = openForm();
        QVERIFY(form);
        fill(form, QStringLiteral("22"), QStringLiteral("30"), false);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command1");
        // A blank minute stores no time, but our 22:30 stays pending.
        fill(form, QStringLiteral("22"), QString(), false);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command1");
        // After the restart only the record knows about 22:30, because the settings now hold a
        // blank minute.
        QVERIFY(restart());
        MessageBox::clear();
        form = Teskarn::Forms::showModeless<Teskarn::shutdown>();
        CommandRunner::setNextResult(answer);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "cmdDel");
        QCOMPARE(commandsRun().last(), QStringLiteral("shutdown -c"));
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("定时关机已取消")});
        QVERIFY(disarmedShown());
    }

    void clearWithNothingOfOursRunsNothingAndClaimsNoCancel()
    {
        QWidget* form = openForm();
        QVERIFY(form);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "cmdDel");
        // With nothing armed and no record, no command runs (not even the busctl query), yet the
        // file is still written with empty times and daily "0".
        QCOMPARE(commandsRun(), QStringList());
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("没有要取消的定时关机")});
        QCOMPARE(fileBytes(Teskarn::configFilePath()), storedShutdown({}, {}, QStringLiteral("0")));
    }

    // The stand-in shutdown sets the time only after the timeout (as one
    // asking for a password late would), then cancels at once.
    void hangingShutdownFailsAtItsTimeoutAndCanStillBeCancelled()
    {
        // The scripts live under root()/bin. This one logs its arguments and, for -P, replaces
        // itself with a 30-second sleep, so the arm hangs until the queue's timeout ends it.
        const StandInCommands standIns(root() + QStringLiteral("/bin"));
        QVERIFY(standIns.add(QStringLiteral("shutdown"),
                             "echo \"$*\" >> " + commandLog().toLocal8Bit() + "\ncase \"$1\" in -P) exec /bin/sleep 30;; esac"));
        CommandRunner::installReal();
        // 200 ms makes the hanging arm time out quickly.
        CommandQueue::setTimeout(200);
        QWidget* form = openForm();
        QVERIFY(form);
        fill(form, QStringLiteral("22"), QStringLiteral("30"), true);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command1");
        bool answeredWhilePending = false;
        // The single-shot runs from the event loop after the click has returned, which shows the
        // form still answers events while the command is pending.
        QTimer::singleShot(0, form, [&answeredWhilePending] { answeredWhilePending = CommandQueue::busy(); });
        QTRY_VERIFY(answeredWhilePending);
        // One command at a time: the shutdown's entries wait for it.
        QVERIFY(!offered(QStringLiteral("GJ")) && !offered(QStringLiteral("QXGJ")));
        // While the queue is busy, both menu entries are withheld and the form's set button is
        // disabled.
        QVERIFY(!form->findChild<QPushButton*>(QStringLiteral("Command1"))->isEnabled());

        QTRY_VERIFY_WITH_TIMEOUT(!CommandQueue::busy(), 5000);
        // The timeout message names the command and the timeout, says 22:30 may have been set, and
        // points to the menu's cancel.
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{QStringLiteral("定时关机设置失败：命令 shutdown 在 200 毫秒内没有结束，已终止\n"
                                            "22:30 的关机可能已经设置，可通过【菜单】的“取消关机”取消。")});
        // Settings are not written for an arm that did not finish.
        QVERIFY(!QFile::exists(Teskarn::configFilePath()));
        // Possibly pending, so offered to be cancelled; busctl is missing.
        QVERIFY(armedShown());
        MessageBox::clear();
        QVERIFY(cancelledThroughTheStandIn());
    }

    // A change past its timeout may or may not have replaced the power-off
    // armed before it: both stay ours until logind shows which holds, also
    // for the next run; another program's time is still named and left.
    void aTimedOutChangeKeepsTheEarlierPowerOffOurs_data()
    {
        QTest::addColumn<QDateTime>("pending");
        QTest::addColumn<bool>("restarted");
        QTest::addColumn<QStringList>("commands");
        QTest::addColumn<QString>("told");
        // The log lines every row expects from the two arms; rows where the first arm holds add
        // -c.
        const QStringList armed{QStringLiteral("-P 23:15"), QStringLiteral("-P 23:40")};
        QTest::newRow("the first holds") << today(23, 15) << false << armed + QStringList{QStringLiteral("-c")}
                                         << QStringLiteral("定时关机已取消");
        QTest::newRow("the first holds, next run")
            << today(23, 15) << true << armed + QStringList{QStringLiteral("-c")} << QStringLiteral("定时关机已取消");
        QTest::newRow("another program's") << today(22, 0) << false << armed
                                           << QStringLiteral("Teskarn没有设置定时关机；系统另有定时关机将在 22:00 "
                                                             "执行（不是Teskarn设置的，未取消）。");
    }
    void aTimedOutChangeKeepsTheEarlierPowerOffOurs()
    {
        QFETCH(QDateTime, pending);
        QFETCH(bool, restarted);
        QFETCH(QStringList, commands);
        QFETCH(QString, told);
        const StandInCommands standIns(root() + QStringLiteral("/bin"));
        // The script hangs only when its second argument is 23:40, so the first arm finishes and
        // the second times out.
        QVERIFY(standIns.add(QStringLiteral("shutdown"), "echo \"$*\" >> " + commandLog().toLocal8Bit()
                                                             + "\ncase \"$2\" in 23:40) exec /bin/sleep 30;; esac"));
        // The busctl script echoes a fixed answer: a poweroff pending at the row's time.
        QVERIFY(standIns.add(QStringLiteral("busctl"),
                             "echo '" + pendingShutdown(QStringLiteral("poweroff"), pending).output.trimmed().toUtf8() + "'"));
        CommandRunner::installReal();
        QWidget* form = openForm();
        QVERIFY(form);
        // The timeout is set after the start, so the form's commands run under 200 ms.
        CommandQueue::setTimeout(200);
        setTime(form, QStringLiteral("23"), QStringLiteral("15"));
        QTRY_VERIFY_WITH_TIMEOUT(!CommandQueue::busy(), 5000);
        setTime(form, QStringLiteral("23"), QStringLiteral("40")); // its answer goes to the timeout's message
        QTRY_VERIFY_WITH_TIMEOUT(!CommandQueue::busy(), 5000);
        // The message says 23:40 may have been set, while 23:15 still counts as Teskarn's too.
        QVERIFY(MessageBox::shownTexts().last().contains(QStringLiteral("23:40 的关机可能已经设置")));
        if (restarted) {
            QVERIFY(restart());
            // After a restart the tray still shows the shutdown armed, from the record alone.
            QVERIFY(armedShown());
            form = Teskarn::Forms::showModeless<Teskarn::shutdown>();
        }
        MessageBox::clear();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "cmdDel");
        QTRY_VERIFY_WITH_TIMEOUT(!CommandQueue::busy(), 5000);
        // With 22:00 pending, neither 23:15 nor 23:40 matches, so only the two arms are logged and
        // no -c.
        QCOMPARE(loggedCommands(), commands);
        QCOMPARE(MessageBox::shownTexts(), QStringList{told});
        QVERIFY(disarmedShown());
    }

    // The record an earlier version left holds one moment, and still counts.
    void aRecordOfOneMomentIsStillOurs()
    {
        // The record holds at only, with no earlier key; the start must still take today's 22:30
        // as Teskarn's and show it armed.
        QVERIFY(TestFiles::writeFile(UserSettings::filePath(QStringLiteral("timedshutdown")),
                                     "[armed]\nat=" + today(22, 30).toString(Qt::ISODate).toUtf8() + '\n'));
        QVERIFY(Teskarn::start().runEventLoop);
        QVERIFY(armedShown());
        CommandRunner::setNextResult(pendingShutdown(QStringLiteral("poweroff"), today(22, 30)));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(chooseFromMenu(QStringLiteral("QXGJ")));
        QCOMPARE(commandsRun().last(), QStringLiteral("shutdown -c"));
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("定时关机已取消")});
    }

    // 退出程序 while the arm's command still runs (a password asked late may
    // still set the time): the command ends with its group, and the next run
    // knows the power-off may be ours.
    void aQuitWhileTheArmRunsLeavesARecordThatCancels()
    {
        const StandInCommands standIns(root() + QStringLiteral("/bin"));
        const QString pidFile = QDir::tempPath() + QStringLiteral("/shutdown.pid");
        // The script writes its own process id to shutdown.pid, then waits on a background sleep.
        // The shell keeps running, and that id is the one processGroupRunning is asked about.
        QVERIFY(standIns.add(QStringLiteral("shutdown"), "echo \"$*\" >> " + commandLog().toLocal8Bit()
                                                             + "\ncase \"$1\" in -P) echo $$ > " + pidFile.toLocal8Bit()
                                                             + "; /bin/sleep 30 & wait;; esac"));
        CommandRunner::installReal();
        QWidget* form = openForm();
        QVERIFY(form);
        fill(form, QStringLiteral("22"), QStringLiteral("30"), false);
        // No answer is queued: the arm never ends before the restart, so no armed message appears.
        click(form, "Command1");
        QTRY_COMPARE_WITH_TIMEOUT(loggedCommands(), QStringList{QStringLiteral("-P 22:30")}, 5000);
        QVERIFY(CommandQueue::busy());
        // Waits until the group is seen running, so the restart below is what ends it.
        QTRY_VERIFY_WITH_TIMEOUT(processGroupRunning(TestFiles::bytesOf(pidFile).trimmed().toLongLong()), 5000);
        QVERIFY(restart());
        // The restart ends the whole group, the background sleep included.
        QTRY_VERIFY_WITH_TIMEOUT(!processGroupRunning(TestFiles::bytesOf(pidFile).trimmed().toLongLong()), 5000);
        // The record written for 22:30 survives the restart, so the next run shows the shutdown
        // armed and can cancel it.
        QVERIFY(TestFiles::bytesOf(UserSettings::filePath(QStringLiteral("timedshutdown")))
                    .contains("at=" + today(22, 30).toString(Qt::ISODate).toUtf8()));
        QVERIFY(armedShown());
        QVERIFY(cancelledThroughTheStandIn());
    }

    // Whatever busctl does, the daily shutdown armed at start can be
    // cancelled, 清空设置 stays within reach, and nothing re-arms unasked.
    void withoutLogindsAnswerTheShutdownCanBeLeft_data()
    {
        QTest::addColumn<QByteArray>("busctl");
        // busctl is either absent from root()/bin, exits with no output, or fails with an error on
        // stderr.
        QTest::newRow("busctl missing") << QByteArray();
        QTest::newRow("busctl silent") << QByteArray("exit 0");
        QTest::newRow("busctl failing") << QByteArray("echo 'Failed to connect to bus' >&2\nexit 1");
    }
    void withoutLogindsAnswerTheShutdownCanBeLeft()
    {
        QFETCH(QByteArray, busctl);
        const StandInCommands standIns(root() + QStringLiteral("/bin"));
        QVERIFY(standIns.add(QStringLiteral("shutdown"), "echo \"$*\" >> " + commandLog().toLocal8Bit()));
        if (!busctl.isEmpty())
            QVERIFY(standIns.add(QStringLiteral("busctl"), busctl));
        CommandRunner::installReal();
        // Daily is on, so the start arms -P 22:30 before anything else.
        storeShutdown(QStringLiteral("22"), QStringLiteral("30"), QStringLiteral("1"));
        QVERIFY(Teskarn::start().runEventLoop);
        QTRY_VERIFY_WITH_TIMEOUT(!CommandQueue::busy(), 5000);
        QVERIFY(armedShown());
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(chooseFromMenu(QStringLiteral("QXGJ")));
        QTRY_VERIFY_WITH_TIMEOUT(!CommandQueue::busy(), 5000);
        // Without any answer from logind, the cancel still runs -c for the daily time armed at
        // start.
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("定时关机已取消")});
        QCOMPARE(loggedCommands(), (QStringList{QStringLiteral("-P 22:30"), QStringLiteral("-c")}));

        QWidget* form = openForm();
        QVERIFY(form);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "cmdDel");
        QTRY_VERIFY_WITH_TIMEOUT(!CommandQueue::busy(), 5000);
        // After that cancel, the form's clear finds nothing left to cancel, yet still stores the
        // emptied settings.
        QCOMPARE(MessageBox::shownTexts().last(), QStringLiteral("没有要取消的定时关机"));
        QCOMPARE(fileBytes(Teskarn::configFilePath()), storedShutdown({}, {}, QStringLiteral("0")));
        QVERIFY(restart());
        QTRY_VERIFY_WITH_TIMEOUT(!CommandQueue::busy(), 5000);
        // Still two log lines after the restart, because the cleared settings arm nothing.
        QCOMPARE(loggedCommands().size(), 2);
    }

    // A settings folder that takes no file: what this run armed is still
    // known, and cancelled.
    void aShutdownArmedWhereNothingCanBeSavedIsCancelledByWhatThisRunKnows()
    {
        const StandInCommands standIns(root() + QStringLiteral("/bin"));
        QVERIFY(standIns.add(QStringLiteral("shutdown"), "echo \"$*\" >> " + commandLog().toLocal8Bit()));
        CommandRunner::installReal();
        // Every settings write fails as if on a read-only file system.
        IniFile::setWriteFailure(EROFS);
        // Told once, at start.
        const QString folderNotWritable = QStringLiteral("设置文件夹无法写入：") + root()
                                          + QStringLiteral("/config/Teskarn\n文件夹不可写（Read-only file system）\n"
                                                           "工具条位置和定时关机记录不会保存。");
        // This answer is for the folder message shown once at start.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QWidget* form = openForm();
        QVERIFY(form);
        fill(form, QStringLiteral("22"), QStringLiteral("30"), false);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // Two more answers: the armed message and the failed save.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command1");
        QTRY_VERIFY_WITH_TIMEOUT(!CommandQueue::busy(), 5000);
        const QString notSavedHere = notSaved(QStringLiteral("文件夹不可写（Read-only file system）"));
        QCOMPARE(MessageBox::shownTexts(),
                 (QStringList{folderNotWritable, armedMessage(QStringLiteral("22"), QStringLiteral("30")), notSavedHere}));
        // No record file can be made, so the cancel below rests on what this run holds in memory.
        QVERIFY(!QFile::exists(UserSettings::filePath(QStringLiteral("timedshutdown"))));
        MessageBox::clear();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "cmdDel");
        QTRY_VERIFY_WITH_TIMEOUT(!CommandQueue::busy(), 5000);
        QCOMPARE(loggedCommands(), (QStringList{QStringLiteral("-P 22:30"), QStringLiteral("-c")}));
        // Clearing writes the settings again and fails again, which is reported before the cancel
        // message.
        QCOMPARE(MessageBox::shownTexts(), (QStringList{notSavedHere, QStringLiteral("定时关机已取消")}));
        QVERIFY(disarmedShown());
    }

    void exitWritesNothing()
    {
        storeShutdown(QStringLiteral("22"), QStringLiteral("30"), QStringLiteral("0"));
        const QByteArray settings = fileBytes(Teskarn::configFilePath());
        QWidget* form = openForm();
        QVERIFY(form);
        // The boxes are changed and daily ticked, then the form is left by cmdExit: nothing may be
        // written or run.
        fill(form, QStringLiteral("6"), QStringLiteral("45"), true);
        click(form, "cmdExit");
        QVERIFY(!shutdownForm());
        QCOMPARE(fileBytes(Teskarn::configFilePath()), settings);
        QCOMPARE(commandsRun(), QStringList());
    }
};

VARNHOLT_TEST(TestShutdown)
#include "tst_shutdown.moc"
