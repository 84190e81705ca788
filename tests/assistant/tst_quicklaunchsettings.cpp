/*
 * Drives Teskarn's quick-launch settings form (kuaijie) through its widgets and checks what
 * reaches the config file. Slot N, from 1 to 8, has a text box txtTextN, a browse button cmdN and
 * a clear button cmdCN, and its stored target sits under key soft in section softN. Before each
 * click, the test queues the answers that click will need: FileDialogs::setNextAnswer for the file
 * chooser and MessageBox::setNextAnswer for each message box it will show. Typing, browsing and
 * clearing change only the boxes. cmdSave writes all eight slots, and cmdExit leaves the file byte
 * for byte as it was.
 */
#include "UrlS.h"
#include "configvalue.h"
#include "filedialogs.h"
#include "fixture.h"
#include "kuaijie.h"
#include "messagebox.h"
#include "quickdrive.h"
#include "quickslots.h"
#include "startteskarn.h"
#include "teskarndriver.h"
#include "typing.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

using namespace QuickDrive;
using Teskarn::kuaijie;
using Teskarn::UrlS;
namespace Forms = Teskarn::Forms;

namespace {
// Finds the slot's target box by object name; slot 3 gives txtText3.
QLineEdit* targetBox(QWidget* form, int slot) { return control<QLineEdit>(form, QStringLiteral("txtText%1").arg(slot)); }

// Reads a slot's stored target straight from the config file (section softN, key soft), so a check
// sees what was written rather than what the form shows.
QString softValue(int slot) { return Teskarn::ReadConfigValue(QStringLiteral("soft%1").arg(slot), QStringLiteral("soft")); }
}

class TestQuickLaunchSettings : public VarnholtTestCase {
    Q_OBJECT
public:
    TestQuickLaunchSettings()
        : VarnholtTestCase(TestedProgram::Teskarn)
    {
    }

private slots:
    void formLoadsTheTargetsAndShowsItsTexts()
    {
        // The stored value has blanks on both sides; both the box and SlotTarget are expected to
        // show it trimmed.
        QVERIFY(
            Teskarn::WriteConfigValue(QStringLiteral("soft2"), QStringLiteral("soft"), QStringLiteral("  www.example.com  ")));
        QVERIFY(Teskarn::start().runEventLoop);
        // The menu entry is chosen twice so that formsNamed can show the second choice reuses the
        // open form instead of making another.
        QVERIFY(TeskarnDriver::chooseFromMenu(QStringLiteral("KJ")));
        QVERIFY(TeskarnDriver::chooseFromMenu(QStringLiteral("KJ")));
        kuaijie* form = Forms::loaded<kuaijie>();
        QVERIFY(form && form->isVisible());
        QCOMPARE(formsNamed(QStringLiteral("kuaijie")), 1);
        QCOMPARE(form->windowTitle(), QStringLiteral("修改快捷菜单"));
        QVERIFY(!form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(form->windowOpacity(), 1.0);
        QCOMPARE(targetBox(form, 2)->text(), QStringLiteral("www.example.com"));
        QCOMPARE(Teskarn::QuickSlots::SlotTarget(2), QStringLiteral("www.example.com"));
        for (int slot = 1; slot <= 8; ++slot) {
            // Number labels are named from lbl_0, so slot N's label is lbl_(N-1): slot 1 is lbl_0
            // and shows "1、".
            QCOMPARE(control<QLabel>(form, QStringLiteral("lbl_%1").arg(slot - 1))->text(), QStringLiteral("%1、").arg(slot));
            QCOMPARE(control<QPushButton>(form, QStringLiteral("cmd%1").arg(slot))->text(), QStringLiteral("修改"));
            QCOMPARE(control<QPushButton>(form, QStringLiteral("cmdC%1").arg(slot))->text(), QStringLiteral("清空"));
        }
        QCOMPARE(control<QPushButton>(form, QStringLiteral("cmdSave"))->text(), QStringLiteral("保 存"));
        QCOMPARE(control<QPushButton>(form, QStringLiteral("cmdExit"))->text(), QStringLiteral("退 出"));
        QCOMPARE(control<QLabel>(form, QStringLiteral("lbl8"))->text(),
                 QStringLiteral("第八项空白时默认链接是https://www.baidu.com/，快捷键为F1"));
        QCOMPARE(control<QLabel>(form, QStringLiteral("lblSM"))->text(),
                 QStringLiteral("（在图标后面空白部分单击右键，可弹出各项设置菜单）"));
        QCOMPARE(control<QLabel>(form, QStringLiteral("lblC2"))->text(), QStringLiteral("设置后，用鼠标“左”键点击搜索条上"));
        QCOMPARE(control<QLabel>(form, QStringLiteral("lblC1"))->text(), QStringLiteral("图标，就能使用文件夹快捷方式！"));
        // Image1 must hold a picture once the form is loaded; a null pixmap means no icon was set.
        QVERIFY(!control<QLabel>(form, QStringLiteral("Image1"))->pixmap().isNull());
    }

    // A path longer than its box shows its start whenever the box lacks the
    // focus, loaded, chosen or typed, whole in the box's tool tip.
    void aLongPathShowsItsStart()
    {
        // All three texts are far wider than a box, so a cursor left at the end would hide their
        // start.
        const QString stored = QStringLiteral("/home/店员/文档/每月报表/二〇二六年十二月份各门店销售汇总及库存盘点明细表.xlsx");
        const QString chosen = QStringLiteral("/opt/记账软件/工具/库存盘点与月度销售报表自动汇总程序/bin/start-reports.sh");
        const QString typed = QStringLiteral("https://www.example.com/shop/reports/monthly?store=all&year=2026&month=12");
        QVERIFY(Teskarn::WriteConfigValue(QStringLiteral("soft1"), QStringLiteral("soft"), stored));
        kuaijie* form = Forms::showModeless<kuaijie>();
        FileDialogs::setNextAnswer(chosen);
        // cmd2 puts the queued chooser answer into box 2, the "chosen" case.
        click(form, QStringLiteral("cmd2"));
        // A widget takes the focus only inside the active window, so the form is made active
        // first; hasFocus then confirms the typing goes into box 3.
        QApplication::setActiveWindow(form);
        targetBox(form, 3)->setFocus(Qt::MouseFocusReason);
        QVERIFY(targetBox(form, 3)->hasFocus());
        typeText(targetBox(form, 3), typed);
        // Tab moves the focus on, and losing it is when box 3 is expected to send its cursor back
        // to 0.
        QTest::keyClick(targetBox(form, 3), Qt::Key_Tab);
        const QList<std::pair<int, QString>> boxes{{1, stored}, {2, chosen}, {3, typed}};
        for (const auto& [slot, text] : boxes) {
            QLineEdit* box = targetBox(form, slot);
            QCOMPARE(box->text(), text);
            QVERIFY(!box->hasFocus());
            // A cursor at 0 is what makes the start of the text the visible part; the tool tip
            // carries the whole text.
            QCOMPARE(box->cursorPosition(), 0);
            QCOMPARE(box->toolTip(), text);
        }
        QCOMPARE(targetBox(form, 4)->toolTip(), QString()); // empty: nothing to tell
    }

    void browseFillsTheBoxCancelKeepsItClearEmptiesIt()
    {
        // Slot 4 starts with a stored value, so the cancelled browse below can be seen to keep it.
        QVERIFY(Teskarn::WriteConfigValue(QStringLiteral("soft4"), QStringLiteral("soft"), QStringLiteral("/opt/old")));
        kuaijie* form = Forms::showModeless<kuaijie>();
        FileDialogs::setNextAnswer(QStringLiteral("/opt/记账/run me"));
        click(form, QStringLiteral("cmd3"));
        QCOMPARE(targetBox(form, 3)->text(), QStringLiteral("/opt/记账/run me"));
        // The chooser is expected to have been opened exactly once, with this caption and this one
        // filter.
        QCOMPARE(FileDialogs::captionsShown(), QStringList{QStringLiteral("请选择文件")});
        QCOMPARE(FileDialogs::filtersShown(), QStringList{QStringLiteral("所有文件(*.*) (*)")});

        // An empty answer plays a chooser the user cancelled.
        FileDialogs::setNextAnswer(QString()); // cancelled
        click(form, QStringLiteral("cmd4"));
        QCOMPARE(targetBox(form, 4)->text(), QStringLiteral("/opt/old"));
        click(form, QStringLiteral("cmdC4"));
        QCOMPARE(targetBox(form, 4)->text(), QString());
        // Neither the cancelled browse nor cmdC4 writes anything; the file keeps /opt/old until a
        // save.
        QCOMPARE(softValue(4), QStringLiteral("/opt/old")); // nothing written before 保存
    }

    void saveWritesAsTypedReportsRefreshesAndCloses()
    {
        kuaijie* form = Forms::showModeless<kuaijie>();
        // The blanks around "a" are kept: a save stores the box as typed, while loading trims.
        typeText(targetBox(form, 3), QStringLiteral("  a  "));
        typeText(targetBox(form, 8), QStringLiteral("https://example.com/8"));
        // Two answers are queued because the save shows two messages in turn: first the success,
        // then one saying no file icon could be taken from slot 3's path.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, QStringLiteral("cmdSave"));
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList({QStringLiteral("保存成功！"), QStringLiteral("    提取文件图标出错\r\n\r\n    请更改第三项路径")}));
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Teskarn"));
        QCOMPARE(MessageBox::shown().first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // After a successful save the form is unloaded, and the UrlS panel, which is refreshed, is
        // not left loaded.
        QVERIFY(!Forms::loaded<kuaijie>());
        QVERIFY(!Forms::loaded<UrlS>()); // refreshed unseen

        // Each slot gets its own section, in order. Empty slots get an empty value, and every line
        // ends in a bare line feed; slot 3, for example, gives "[soft3]\nsoft=  a  \n".
        QByteArray expected;
        for (int slot = 1; slot <= 8; ++slot)
            expected += "[soft" + QByteArray::number(slot) + "]\nsoft="
                        + (slot == 3   ? "  a  "
                           : slot == 8 ? "https://example.com/8"
                                       : "")
                        + "\n";
        QCOMPARE(TestFiles::bytesOf(Teskarn::configFilePath()), expected);
    }

    void exitWritesNothing()
    {
        // CR LF line ends and an unrelated [other] section would make any rewrite of the file show
        // up in the byte compare.
        const QByteArray before = "[soft1]\r\nsoft=/opt/a\r\n[other]\r\nkey=值\r\n";
        QVERIFY(TestFiles::writeFile(Teskarn::configFilePath(), before));
        kuaijie* form = Forms::showModeless<kuaijie>();
        typeText(targetBox(form, 1), QStringLiteral("x"));
        // Typing into box 1 and clearing box 2 change only the form; cmdExit must drop both edits.
        click(form, QStringLiteral("cmdC2"));
        click(form, QStringLiteral("cmdExit"));
        QVERIFY(!Forms::loaded<kuaijie>());
        QCOMPARE(TestFiles::bytesOf(Teskarn::configFilePath()), before);
        // SlotTarget still reports the stored value, so the running program never saw the edits
        // either.
        QCOMPARE(Teskarn::QuickSlots::SlotTarget(1), QStringLiteral("/opt/a"));
    }

    void aFailedWriteIsReportedAndTheFormKeepsTheBoxes()
    {
        // A directory made at the config file's own path makes the save fail, reported with "Is a
        // directory".
        QVERIFY(QDir().mkpath(Teskarn::configFilePath()));
        kuaijie* form = Forms::showModeless<kuaijie>();
        typeText(targetBox(form, 5), QStringLiteral("/opt/五"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, QStringLiteral("cmdSave"));
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("设置未能保存：") + Teskarn::configFilePath()
                                                       + QStringLiteral("\n读写文件出错（Is a directory）")});
        // When a save fails, the same form stays loaded and visible and box 5 keeps its text, so
        // the user can retry without retyping.
        QCOMPARE(Forms::loaded<kuaijie>(), form);
        QVERIFY(form->isVisible());
        QCOMPARE(targetBox(form, 5)->text(), QStringLiteral("/opt/五"));
    }

    // A file name may hold a line break; stored, it would forge [sel] name=1
    // and switch the daily shutdown on.
    void aChosenFileWithALineBreakIsRefused()
    {
        // The file is byte-compared at the end, because a refused save must not touch it.
        const QByteArray before = "[soft1]\nsoft=/opt/a\n";
        QVERIFY(TestFiles::writeFile(Teskarn::configFilePath(), before));
        kuaijie* form = Forms::showModeless<kuaijie>();
        FileDialogs::setNextAnswer(QStringLiteral("/home/u/evil\n[sel]\nname=1"));
        click(form, QStringLiteral("cmd3"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, QStringLiteral("cmdSave"));
        // The message names the slot by its place in the list and uses the 提示 title instead of
        // Teskarn.
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("第三项路径不能包含换行符。")});
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("提示"));
        QCOMPARE(Forms::loaded<kuaijie>(), form);
        QCOMPARE(TestFiles::bytesOf(Teskarn::configFilePath()), before);
    }

    void savingWithThePanelOpenMakesF1OpenTheSavedTarget()
    {
        QVERIFY(Teskarn::WriteConfigValue(QStringLiteral("soft8"), QStringLiteral("soft"),
                                          QStringLiteral("https://example.com/old")));
        QVERIFY(Teskarn::start().runEventLoop);
        // A left press on the logo loads the UrlS panel; it has to be open before the save so the
        // test can show the save drops it.
        pressLogo(Qt::LeftButton);
        QVERIFY(Forms::loaded<UrlS>());
        kuaijie* form = Forms::showModeless<kuaijie>();
        // The box still holds the old stored URL, so it is emptied first to leave only the new
        // one.
        targetBox(form, 8)->clear();
        typeText(targetBox(form, 8), QStringLiteral("https://example.com/new"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, QStringLiteral("cmdSave"));
        // The panel is gone after the save, and F1, the slot-8 key, then opens the new target
        // instead of the one stored before the start.
        QVERIFY(!Forms::loaded<UrlS>());
        pressF1();
        QCOMPARE(openedTargets(), QStringList{QStringLiteral("https://example.com/new")});
    }
};

VARNHOLT_TEST(TestQuickLaunchSettings)
#include "tst_quicklaunchsettings.moc"
