/*
 * Drives the quick-folder settings form kuaijie2: what it loads and shows, the folder chooser,
 * long texts, and what Save and Exit do to the config file and the panels. The form edits six
 * slots, 1, 2, 3, 5, 6 and 7, in six rows, so from the fourth row on the row number and the slot
 * number differ. Save either writes every slot or reports the problem. On a failed write or a
 * refused name, the file and the form's boxes stay as they were. FileDialogs, MessageBox and
 * IniFile take queued answers or injected failures before the click that uses them.
 */
#include "UrlF.h"
#include "UrlS.h"
#include "configvalue.h"
#include "filedialogs.h"
#include "fixture.h"
#include "inifile.h"
#include "kuaijie2.h"
#include "messagebox.h"
#include "quickdrive.h"
#include "quickslots.h"
#include "startteskarn.h"
#include "teskarndriver.h"
#include "typing.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <cerrno>

using namespace QuickDrive;
using Teskarn::kuaijie2;
using Teskarn::UrlF;
using Teskarn::UrlS;
namespace Forms = Teskarn::Forms;

namespace {
// Target boxes are named txt<slot> and name boxes Text<slot>, both by slot number, unlike the row
// labels lbl_<row>.
QLineEdit* targetBox(QWidget* form, int slot) { return control<QLineEdit>(form, QStringLiteral("txt%1").arg(slot)); }
QLineEdit* nameBox(QWidget* form, int slot) { return control<QLineEdit>(form, QStringLiteral("Text%1").arg(slot)); }

// Clears the box first, so the typed text replaces any loaded value instead of being added to it.
void retype(QLineEdit* box, const QString& text)
{
    box->clear();
    typeText(box, text);
}
}

class TestQuickFolderSettings : public VarnholtTestCase {
    Q_OBJECT
public:
    TestQuickFolderSettings()
        : VarnholtTestCase(TestedProgram::Teskarn)
    {
    }

private slots:
    void formLoadsEachRowAndShowsItsTexts()
    {
        QVERIFY(Teskarn::WriteConfigValue(QStringLiteral("file5"), QStringLiteral("file"), QStringLiteral("/srv/五")));
        QVERIFY(Teskarn::WriteConfigValue(QStringLiteral("name5"), QStringLiteral("name"), QStringLiteral("五号")));
        // Slot 4 has a stored target, but the form has no row for it.
        QVERIFY(Teskarn::WriteConfigValue(QStringLiteral("file4"), QStringLiteral("file"), QStringLiteral("/srv/四")));
        QVERIFY(Teskarn::start().runEventLoop);
        // Choosing the menu entry twice still leaves only one form.
        QVERIFY(TeskarnDriver::chooseFromMenu(QStringLiteral("WJ")));
        QVERIFY(TeskarnDriver::chooseFromMenu(QStringLiteral("WJ")));
        kuaijie2* form = Forms::loaded<kuaijie2>();
        QVERIFY(form && form->isVisible());
        QCOMPARE(formsNamed(QStringLiteral("kuaijie2")), 1);
        QCOMPARE(form->windowTitle(), QStringLiteral("快捷文件夹设置"));
        QCOMPARE(targetBox(form, 5)->text(), QStringLiteral("/srv/五"));
        QCOMPARE(nameBox(form, 5)->text(), QStringLiteral("五号"));
        QVERIFY(!targetBox(form, 4) && !targetBox(form, 8));
        const QList<int> slotNumbers{1, 2, 3, 5, 6, 7};
        for (int row = 0; row < slotNumbers.size(); ++row) {
            const int slot = slotNumbers.at(row);
            // Label names count rows from 0, and the labels show them from 1, while slot numbers
            // skip 4.
            QCOMPARE(control<QLabel>(form, QStringLiteral("lbl_%1").arg(row))->text(), QStringLiteral("%1、").arg(row + 1));
            QCOMPARE(control<QPushButton>(form, QStringLiteral("cmd%1").arg(slot))->text(), QStringLiteral("选择目录"));
            QCOMPARE(control<QPushButton>(form, QStringLiteral("cmdC%1").arg(slot))->text(), QStringLiteral("清空"));
        }
        // The fourth row edits slot 5.
        const int fourthRow = control<QLabel>(form, QStringLiteral("lbl_3"))->geometry().center().y();
        // The fourth row's label lines up vertically with slot 5's target box.
        QVERIFY(fourthRow > targetBox(form, 5)->geometry().top() && fourthRow < targetBox(form, 5)->geometry().bottom());
        QCOMPARE(control<QLabel>(form, QStringLiteral("lbl1"))->text(), QStringLiteral("填写网址或选择文件夹路径"));
        QCOMPARE(control<QLabel>(form, QStringLiteral("lbl_6"))->text(), QStringLiteral("填写名称(自定义）"));
        QCOMPARE(control<QPushButton>(form, QStringLiteral("cmdSave"))->text(), QStringLiteral("保   存"));
        QCOMPARE(control<QPushButton>(form, QStringLiteral("cmdExit"))->text(), QStringLiteral("退   出"));
        QCOMPARE(control<QLabel>(form, QStringLiteral("lblSM"))->text(),
                 QStringLiteral("（在图标后面空白部分单击右键，可弹出各项设置菜单）"));
        QCOMPARE(control<QLabel>(form, QStringLiteral("lblC1"))->text(), QStringLiteral("设置后，用鼠标“右”键点击搜索上"));
        QCOMPARE(control<QLabel>(form, QStringLiteral("lblC2"))->text(), QStringLiteral("图标，就能使用文件夹快捷方式！"));
        QVERIFY(!control<QLabel>(form, QStringLiteral("Image1"))->pixmap().isNull());
    }

    void browseTakesTheFolderAndItsBaseName_data()
    {
        // "^" stands for the test's temporary folder; an empty answer is a cancel.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("name");
        QTest::newRow("folder") << "^/工作/报表"
                                << "^/工作/报表"
                                << "报表";
        // The base name drops everything from the last dot on, so "合同.2014" becomes "合同", while
        // the target keeps the full path.
        QTest::newRow("last dot cuts") << "^/工作/合同.2014"
                                       << "^/工作/合同.2014"
                                       << "合同";
        // A trailing slash is removed from the target before the base name is taken.
        QTest::newRow("trailing slash") << "^/工作/报表/"
                                        << "^/工作/报表"
                                        << "报表";
        // An empty answer is a cancel: the stored target and the typed name both stay.
        QTest::newRow("cancel") << ""
                                << "/srv/旧"
                                << "旧名";
    }
    void browseTakesTheFolderAndItsBaseName()
    {
        QFETCH(QString, answer);
        QFETCH(QString, target);
        QFETCH(QString, name);
        for (QString* text : {&answer, &target})
            text->replace(QLatin1Char('^'), tempFolder());
        QVERIFY(Teskarn::WriteConfigValue(QStringLiteral("file3"), QStringLiteral("file"), QStringLiteral("/srv/旧")));
        kuaijie2* form = Forms::showModeless<kuaijie2>();
        typeText(nameBox(form, 3), QStringLiteral("旧名")); // typed, then replaced by a choice
        FileDialogs::setNextAnswer(answer);
        click(form, QStringLiteral("cmd3"));
        // The chooser is shown exactly once, with this caption.
        QCOMPARE(FileDialogs::captionsShown(), QStringList{QStringLiteral("选择需创建快捷方式的文件夹：")});
        QCOMPARE(targetBox(form, 3)->text(), target);
        QCOMPARE(nameBox(form, 3)->text(), name);
    }

    // A long folder path or name shows its start whenever its box lacks the
    // focus, loaded or chosen, whole in the box's tool tip.
    void aLongPathOrNameShowsItsStart()
    {
        const QString folder = tempFolder() + QStringLiteral("/各门店每月销售汇总与库存盘点报表及往来对账单存档");
        QVERIFY(QDir().mkpath(folder));
        const QString storedName = QStringLiteral("二〇二六年十二月份各门店销售汇总及库存盘点明细与往来对账单");
        QVERIFY(Teskarn::WriteConfigValue(QStringLiteral("name5"), QStringLiteral("name"), storedName));
        kuaijie2* form = Forms::showModeless<kuaijie2>();
        FileDialogs::setNextAnswer(folder);
        click(form, QStringLiteral("cmd2"));
        // Slot 2's name comes from the chosen folder's base name, which has no dot and so stays
        // whole. Slot 5's name is the one stored before the form opened.
        const QList<std::pair<QLineEdit*, QString>> boxes{{targetBox(form, 2), folder},
                                                          {nameBox(form, 2),
                                                           QStringLiteral("各门店每月销售汇总与库存盘点报表及往来对账单存档")},
                                                          {nameBox(form, 5), storedName}};
        for (const auto& [box, text] : boxes) {
            QCOMPARE(box->text(), text);
            QVERIFY(!box->hasFocus());
            // A cursor at 0 keeps the start of each text in view.
            QCOMPARE(box->cursorPosition(), 0);
            QCOMPARE(box->toolTip(), text);
        }
    }

    void saveWritesEverySlotInOrderAndRefreshesThePanel()
    {
        QVERIFY(Teskarn::WriteConfigValue(QStringLiteral("file2"), QStringLiteral("file"), QStringLiteral("/srv/二")));
        QVERIFY(Teskarn::WriteConfigValue(QStringLiteral("name2"), QStringLiteral("name"), QStringLiteral("二")));
        kuaijie2* form = Forms::showModeless<kuaijie2>();
        typeText(targetBox(form, 5), QStringLiteral(" www.example.com "));
        typeText(nameBox(form, 5), QStringLiteral("网站"));
        // Clearing slot 2 empties both of its boxes before anything is saved.
        click(form, QStringLiteral("cmdC2"));
        QCOMPARE(targetBox(form, 2)->text(), QString());
        QCOMPARE(nameBox(form, 2)->text(), QString());
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, QStringLiteral("cmdSave"));
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("保存成功！")});
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Teskarn"));
        QVERIFY(!Forms::loaded<kuaijie2>());
        QVERIFY(!Forms::loaded<UrlF>()); // refreshed unseen
        // Sections already in the file, file2 and name2, keep their place, and slots 1, 3, 5, 6
        // and 7 are appended in slot order. Empty boxes are still written as empty keys, the
        // target keeps its outer blanks, and lines end in LF.
        QCOMPARE(
            TestFiles::bytesOf(Teskarn::configFilePath()),
            QByteArray(
                "\xEF\xBB\xBF[file2]\nfile=\n[name2]\nname=\n[file1]\nfile=\n[name1]\nname=\n[file3]\nfile=\n[name3]\nname=\n"
                "[file5]\nfile= www.example.com \n[name5]\nname=网站\n[file6]\nfile=\n[name6]\nname=\n"
                "[file7]\nfile=\n[name7]\nname=\n"));

        // The cleared slot: no caption, and its click opens the settings form.
        UrlF* panel = Forms::showModeless<UrlF>();
        QCOMPARE(control<QPushButton>(panel, QStringLiteral("cmd2"))->text(), QString());
        QCOMPARE(control<QPushButton>(panel, QStringLiteral("cmd5"))->text(), QStringLiteral("网站"));
        // A slot saved empty opens the settings form rather than any target.
        QTest::mouseClick(control<QPushButton>(panel, QStringLiteral("cmd2")), Qt::LeftButton);
        QVERIFY(Forms::loaded<kuaijie2>());
        QVERIFY(openedTargets().isEmpty());
    }

    void exitWritesNothing()
    {
        const QByteArray before = "[file1]\r\nfile=/srv/一\r\n[name1]\r\nname=一\r\n";
        QVERIFY(TestFiles::writeFile(Teskarn::configFilePath(), before));
        kuaijie2* form = Forms::showModeless<kuaijie2>();
        // Clearing a slot and typing a name only change the boxes. Exit discards them, so the CRLF
        // file stays the same byte for byte.
        click(form, QStringLiteral("cmdC1"));
        typeText(nameBox(form, 6), QStringLiteral("六"));
        click(form, QStringLiteral("cmdExit"));
        QVERIFY(!Forms::loaded<kuaijie2>());
        QCOMPARE(TestFiles::bytesOf(Teskarn::configFilePath()), before);
    }

    void aFailedWriteIsReportedAndTheFormKeepsTheBoxes()
    {
        // A directory at the config path makes the save fail, and the message adds the system
        // error text after the path.
        QVERIFY(QDir().mkpath(Teskarn::configFilePath()));
        kuaijie2* form = Forms::showModeless<kuaijie2>();
        typeText(targetBox(form, 7), QStringLiteral("/srv/七"));
        typeText(nameBox(form, 7), QStringLiteral("七"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, QStringLiteral("cmdSave"));
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("设置未能保存：") + Teskarn::configFilePath()
                                                       + QStringLiteral("\n读写文件出错（Is a directory）")});
        // The form stays open with what was typed, so the user can try again.
        QCOMPARE(Forms::loaded<kuaijie2>(), form);
        QCOMPARE(targetBox(form, 7)->text(), QStringLiteral("/srv/七"));
        QCOMPARE(nameBox(form, 7)->text(), QStringLiteral("七"));
    }

    // A save whose second key fails: no new path under the old caption.
    void aSaveThatFailsPartWayLeavesTheFileAsItWas()
    {
        const QByteArray before = "[file1]\r\nfile=/srv/一\r\n[name1]\r\nname=一\r\n";
        QVERIFY(TestFiles::writeFile(Teskarn::configFilePath(), before));
        kuaijie2* form = Forms::showModeless<kuaijie2>();
        retype(targetBox(form, 1), QStringLiteral("/srv/新"));
        retype(nameBox(form, 1), QStringLiteral("新"));
        // Injects a no-space failure at section name1, the second key of slot 1. The file still
        // comes back unchanged, so the save lands whole or not at all.
        IniFile::setWriteFailure(ENOSPC, QStringLiteral("name1"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, QStringLiteral("cmdSave"));
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("设置未能保存：") + Teskarn::configFilePath()
                                                       + QStringLiteral("\n磁盘空间不足（No space left on device）")});
        QCOMPARE(TestFiles::bytesOf(Teskarn::configFilePath()), before);
        QCOMPARE(Forms::loaded<kuaijie2>(), form);
    }

    // The fourth row on the screen edits slot 5: its boxes are named by the row.
    void aNameWithALineBreakIsRefusedByItsRow()
    {
        kuaijie2* form = Forms::showModeless<kuaijie2>();
        // setText skips typing, so the line break reaches the box together with text shaped like
        // INI lines.
        nameBox(form, 5)->setText(QStringLiteral("五\n[sel]\nname=1"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, QStringLiteral("cmdSave"));
        // The message names the fourth row, not slot 5. Nothing is written for any slot, so no
        // file appears.
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("第四项名称不能包含换行符。")});
        QVERIFY(!QFile::exists(Teskarn::configFilePath()));
    }

    void refreshingTheFoldersLeavesTheQuickLaunchAlone()
    {
        // The quick-launch slot soft1 lives in the same config file as the folder slots, but in a
        // section of its own.
        QVERIFY(
            Teskarn::WriteConfigValue(QStringLiteral("soft1"), QStringLiteral("soft"), QStringLiteral("https://example.com/1")));
        QVERIFY(Teskarn::start().runEventLoop);
        pressLogo(Qt::LeftButton);
        UrlS* quickLaunch = Forms::loaded<UrlS>();
        kuaijie2* form = Forms::showModeless<kuaijie2>();
        retype(targetBox(form, 1), QStringLiteral("https://example.com/folder"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, QStringLiteral("cmdSave"));
        // Saving the folder slots leaves the same UrlS instance loaded, with its slot target
        // unchanged.
        QCOMPARE(Forms::loaded<UrlS>(), quickLaunch);
        QCOMPARE(Teskarn::QuickSlots::SlotTarget(1), QStringLiteral("https://example.com/1"));
        // Clicking the quick-launch control still opens soft1's stored address.
        QTest::mouseClick(control<QLabel>(quickLaunch, QStringLiteral("picInvisible")), Qt::LeftButton);
        QCOMPARE(openedTargets(), QStringList{QStringLiteral("https://example.com/1")});
    }
};

VARNHOLT_TEST(TestQuickFolderSettings)
#include "tst_quickfoldersettings.moc"
