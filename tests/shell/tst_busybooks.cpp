#include "../backup/netservers.h"
#include "../backup/networld.h"
#include "MDIF_main.h"
#include "TuoPan.h"
#include "backuptime.h"
#include "environment.h"
#include "filedialogs.h"
#include "fixture.h"
#include "immediatebackup.h"
#include "longworkshown.h"
#include "messagebox.h"
#include "networkbackup.h"
#include "networkrestore.h"
#include "uidriver.h"
#include "zipfile.h"

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

using namespace UiDriver;
using namespace NetWorld;
using BackupWorld::bytesOf;
using BackupWorld::categories;
using BackupWorld::click;
using BackupWorld::exec;

namespace {
QAction* trayItem(const QString& name)
{
    auto* tray = qobject_cast<TuoPan*>(appState().trayForm.data());
    return tray ? tray->menu1()->findChild<QAction*>(name) : nullptr;
}

// The windows of the books a menu item opens: the sales records, a child of
// the main window, and top-level forms that read or write the books.
void windowsOfTheBooks()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("form");
    QTest::newRow("the sales records") << QStringLiteral("S12") << QStringLiteral("frmOutDetail");
    QTest::newRow("店铺信息") << QStringLiteral("DPXX") << QStringLiteral("frmCompany");
    QTest::newRow("用户管理") << QStringLiteral("CZYXXWH") << QStringLiteral("frm_systemer");
    QTest::newRow("密码修改") << QStringLiteral("MMXG") << QStringLiteral("frm_Edit_Password");
    QTest::newRow("操作员权限设置") << QStringLiteral("CZYQXSZ") << QStringLiteral("frm_setoperator");
    QTest::newRow("the identity check of 数据清理") << QStringLiteral("SJQL") << QStringLiteral("frm_sfyz");
}

// The form open in the main window or over it.
QWidget* openForm(MDIF_main* main, const QString& name)
{
    for (QWidget* form : childForms(main)) {
        if (form->objectName() == name)
            return form;
    }
    return window(name);
}

void closeForm(MDIF_main* main, const QString& name)
{
    for (QMdiSubWindow* child : main->mdiArea()->subWindowList()) {
        if (child->widget() && child->widget()->objectName() == name)
            child->close();
    }
    if (QWidget* form = window(name))
        form->close();
}
enum class DuringDownload { ToolbarBackup, Compaction, Restore, CloseKeys, WindowManagerClose, LogOff, Quit, DailyBackup };

// Done while a block is awaited, as a person, the window manager, the tray
// or the clock does it.
void actDuringTheDownload(DuringDownload during, QWidget* form)
{
    switch (during) {
    case DuringDownload::ToolbarBackup: {
        auto* main = window<QMainWindow>(QStringLiteral("MDIF_main"));
        auto* toolbar = main->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        QTest::mouseClick(toolbar->widgetForAction(toolbar->findChild<QAction*>(QStringLiteral("Toolbar1_15"))), Qt::LeftButton);
        break;
    }
    case DuringDownload::Compaction:
        QTest::mouseClick(child<QPushButton>(form, QStringLiteral("ComCompress")), Qt::LeftButton);
        break;
    case DuringDownload::Restore:
        QTest::mouseClick(child<QPushButton>(form, QStringLiteral("Command5")), Qt::LeftButton);
        break;
    case DuringDownload::CloseKeys:
        QTest::keyClick(form, Qt::Key_F4, Qt::AltModifier);
        break;
    case DuringDownload::WindowManagerClose: {
        QCloseEvent close;
        deliverFromOutside(form->windowHandle(), &close);
        break;
    }
    case DuringDownload::LogOff:
        trayItem(QStringLiteral("zhuxiao"))->trigger();
        break;
    case DuringDownload::Quit:
        trayItem(QStringLiteral("tuichu"))->trigger();
        break;
    case DuringDownload::DailyBackup:
        Clock::advance(60000);
        break;
    }
}
}

// The books replaced or being replaced: no window of the old books stays
// open over a restore, and the program does not end in the middle of one.
class TestBusyBooks : public VarnholtTestCase {
    Q_OBJECT

    // A backup holding a category the live books lack.
    QString backupWithACategory()
    {
        const QString backup = BackupWorld::makeBackupFolder() + QStringLiteral("/2024-03-01-1200.mdb");
        if (!exec(QStringLiteral("insert into 商品类别 (编号, 名称) values ('LB001', '饮料')"))
            || !ImmediateBackup::copy(dbPath(), backup) || !exec(QStringLiteral("delete from 商品类别")))
            return {};
        return backup;
    }

    // The bytes the server hands out: the backup above, packed as the
    // network backup packs it; empty when it could not be made.
    QByteArray archiveWithACategory()
    {
        const QString backup = backupWithACategory();
        const QString archive = tempFolder() + QStringLiteral("/update.dat");
        if (backup.isEmpty() || !ZipFile::write(archive, {{"db_kcgl.mdb", bytesOf(backup)}}))
            return {};
        return bytesOf(archive);
    }

private slots:
    void aWindowOfTheBooksOpenRefusesTheRestore_data() { windowsOfTheBooks(); }

    void aWindowOfTheBooksOpenRefusesTheRestore()
    {
        QFETCH(QString, item);
        QFETCH(QString, form);
        auto* main = qobject_cast<MDIF_main*>(logIn(QStringLiteral("管理员"), QStringLiteral("admin")));
        QVERIFY(main);
        const QString backup = backupWithACategory();
        QVERIFY(!backup.isEmpty());
        main->findChild<QAction*>(item)->trigger();
        QVERIFY(openForm(main, form));
        const QByteArray before = bytesOf(dbPath());

        trayItem(QStringLiteral("SJGL"))->trigger();
        QPointer<QWidget> backupForm = window(QStringLiteral("frm_backup"));
        QVERIFY(backupForm);
        FileDialogs::setNextAnswer(backup);
        click(backupForm, "Command1");
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(backupForm, "Command5");
        MessageBox::setNextAnswer(QMessageBox::Ok);
        child<QPushButton>(backupForm, QStringLiteral("ComDown"))->click(); // the hidden network restore
        QCOMPARE(MessageBox::shownTexts(), QStringList(2, QStringLiteral("请先关闭其他窗口，再恢复数据。")));
        QCOMPARE(bytesOf(dbPath()), before);
        QVERIFY(!QFile::exists(NetworkBackup::downloadFile()));
        QVERIFY(backupForm->isVisible());
        QVERIFY(openForm(main, form));

        // With the window closed, the same restore goes through.
        closeForm(main, form);
        BackupWorld::settle();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(backupForm, "Command5");
        QCOMPARE(MessageBox::shownTexts().constLast(), QStringLiteral("成功恢复数据！"));
        QCOMPARE(categories(), QStringList{QStringLiteral("饮料")});
    }

    // What reaches the program while the network restore downloads. A
    // person's clicks and closes are dropped, and nothing of them happens
    // after it either; what comes from outside (the tray's items, the daily
    // backup coming due) waits and acts once after it. The books come whole
    // from the server either way.
    void duringTheDownload_data()
    {
        QTest::addColumn<int>("what");
        QTest::newRow("the toolbar's 立即备份") << int(DuringDownload::ToolbarBackup);
        QTest::newRow("修复与压缩数据库") << int(DuringDownload::Compaction);
        QTest::newRow("恢复") << int(DuringDownload::Restore);
        QTest::newRow("the backup window closed with Alt+F4") << int(DuringDownload::CloseKeys);
        QTest::newRow("the backup window closed by the window manager") << int(DuringDownload::WindowManagerClose);
        QTest::newRow("the tray's 注销") << int(DuringDownload::LogOff);
        QTest::newRow("the tray's 退出") << int(DuringDownload::Quit);
        QTest::newRow("the daily backup coming due") << int(DuringDownload::DailyBackup);
    }

    void duringTheDownload()
    {
        QFETCH(int, what);
        const auto during = DuringDownload(what);
        auto* main = qobject_cast<MDIF_main*>(logIn(QStringLiteral("管理员"), QStringLiteral("admin")));
        QVERIFY(main);
        BackupTime::arm(appState().backupTrigger, {QStringLiteral("9"), QStringLiteral("1")});
        const QString backup = backupWithACategory();
        // Without the wubi dictionary the book is a few blocks, which the
        // server here hands out at the pace of the work's answers; noise
        // that does not compress keeps them several.
        QVERIFY(BackupWorld::changeBook(backup, "DELETE FROM sysdepe; VACUUM;"));
        const QString packed = tempFolder() + QStringLiteral("/update.dat");
        QVERIFY(ZipFile::write(packed, {{"db_kcgl.mdb", bytesOf(backup)}, {"data/noise.bin", TestFiles::noise(50000)}}));
        const QByteArray served = bytesOf(packed);
        QVERIFY(served.size() > 2 * NetworkRestore::blockSize);
        const QStringList backupsBefore = BackupWorld::backupFiles().filter(QStringLiteral(".mdb"));

        trayItem(QStringLiteral("SJGL"))->trigger();
        QPointer<QWidget> form = window(QStringLiteral("frm_backup"));
        QVERIFY(form);
        child<QLineEdit>(form, QStringLiteral("Text1"))->setText(backup);
        auto* down = child<QPushButton>(form, QStringLiteral("ComDown"));
        down->show(); // the hidden network restore, as a person would reach it
        // Each block is awaited inside the work, its window the modal one.
        QStringList workSeen;
        NetServers::ScriptedHttpd server([&](const QByteArray& range) {
            const QWidget* modal = QApplication::activeModalWidget();
            workSeen << longWorkShown() + QLatin1Char(' ') + (modal ? modal->objectName() : QString());
            if (workSeen.size() == 1)
                actDuringTheDownload(during, form);
            return NetServers::rangeOf(served, range);
        });
        QVERIFY(runFromUsbStick(appPath()));
        QVERIFY(setServer("http", server.host()));

        MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(down, Qt::LeftButton);
        QVERIFY(workSeen.size() >= 3);
        QCOMPARE(workSeen, QStringList(workSeen.size(), QStringLiteral("正在恢复数据…… LongWorkProgress")));
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("成功恢复数据！")});
        QCOMPARE(categories(), QStringList{QStringLiteral("饮料")});
        QCOMPARE(bytesOf(NetworkBackup::downloadFile()), served);

        // After the download: what was dropped stays dropped, what waited acts once.
        QTest::qWait(200);
        switch (during) {
        case DuringDownload::LogOff:
            QTRY_COMPARE(openWindows(QStringLiteral("frm_xtdl")), 1);
            QVERIFY(!window(QStringLiteral("MDIF_main")));
            QTRY_VERIFY(!form);
            break;
        case DuringDownload::Quit:
            QTRY_COMPARE(EndRequest::count(), 1);
            QVERIFY(!window(QStringLiteral("MDIF_main")));
            break;
        case DuringDownload::DailyBackup: {
            // The minute came inside the work; its next tick counts down.
            const int countdowns = BackupWorld::countdownsOpenedBy([] { Clock::advance(5000); });
            QCOMPARE(countdowns, 1);
            QCOMPARE(BackupWorld::countdownsOpenedBy([] { Clock::advance(5000); }), 0);
            break;
        }
        default:
            QCOMPARE(BackupWorld::backupFiles().filter(QStringLiteral(".mdb")), backupsBefore);
            QVERIFY(form && form->isVisible());
            QVERIFY(window(QStringLiteral("MDIF_main")) == main);
            break;
        }
        if (during != DuringDownload::Quit)
            QCOMPARE(EndRequest::count(), 0);
        BackupWorld::settle();
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("成功恢复数据！")});
        QCOMPARE(categories(), QStringList{QStringLiteral("饮料")});
    }
};

VARNHOLT_TEST(TestBusyBooks)
#include "tst_busybooks.moc"
