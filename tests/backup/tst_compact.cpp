/*
 * Tests the ComCompress button of the backup window, which compacts the books through a work file
 * beside the application. A compaction must keep every table's rows, shrink the file, and clear
 * the work files a killed run left behind. It must also keep the books unreadable to group and
 * others, sum the totals anew from the lines, and sync the copy before the rename and its folder
 * after. A failing VACUUM must leave the books byte for byte as they were.
 */
#include "backupworld.h"
#include "fixture.h"
#include "messagebox.h"
#include "salestotals.h"

#include <QFileInfo>

using namespace BackupWorld;

namespace {
// Every table with its rows, to compare before and after.
QMap<QString, QList<QVariantList>> allRows()
{
    QMap<QString, QList<QVariantList>> tables;
    // Table names come from sqlite_master and are quoted so any name works. Rows in rowid order
    // make two snapshots comparable with ==.
    for (const QVariantList& table : rowsOf(QStringLiteral("select name from sqlite_master where type='table'"))) {
        const QString name = table.value(0).toString();
        tables.insert(name, rowsOf(QStringLiteral("select * from \"%1\" order by rowid").arg(name)));
    }
    return tables;
}

QString workFile(const QString& appPath) { return appPath + QStringLiteral("/db_kcgl_temp.mdb"); }
}

class TestCompact : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void compactKeepsEveryRowAndLeavesNoWorkFile()
    {
        // Rows deleted again leave free pages that compaction gives back.
        QVERIFY(exec(QStringLiteral("with recursive n(i) as (select 0 union all select i + 1 from n where i < 399) "
                                    "insert into 日常支出 (单号, 日期, 操作员, 费用总额) "
                                    "select printf('Z%07d', i), '2024-03-01', '管理员', ? from n"),
                     {QString(200, QLatin1Char('x'))}));
        // Compared as text, only Z0000000 through Z0000010 are not greater than Z0000010, so
        // eleven rows stay, the count checked below.
        QVERIFY(exec(QStringLiteral("delete from 日常支出 where 单号 > 'Z0000010'")));
        const auto before = allRows();
        const qint64 sizeBefore = QFileInfo(dbPath()).size();
        // A compaction killed midway left its copy with a hot journal of another book.
        QVERIFY(leaveWorkFiles(workFile(appPath()), tempFolder() + QStringLiteral("/other.mdb")));

        // The QPointer turns null when the window is deleted, which the end of the test checks
        // after settle().
        QPointer<frm_backup> form = openWindow(QStringLiteral("张三"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "ComCompress");
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("压缩修复数据库完成")});
        QCOMPARE(allRows(), before);
        QCOMPARE(before.value(QStringLiteral("日常支出")).size(), 11);
        QVERIFY(QFileInfo(dbPath()).size() < sizeBefore);
        QVERIFY(!anyWorkFileLeft(workFile(appPath())));
        // Neither group nor others may read the compacted books.
        QCOMPARE(QFileInfo(dbPath()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        settle();
        QVERIFY(!form);
    }

    // Totals gone astray (a book written by a program without the
    // triggers) are summed anew from the lines.
    void compactSumsTheTotalsAnew()
    {
        QVERIFY(
            exec(QStringLiteral("insert into 出库单明细 (日期, 年月, 商品名称, 类别, 客户, 业务员, 金额, 利润金额, 数量, 类别2) "
                                "values ('2024-02-10', '2024-02', '可乐', '饮料', '王五', '小李', 3, 1, 1, '出库')")));
        // Every monthly customer total now differs from its lines, and the check finds the two
        // differences compared below.
        QVERIFY(exec(QStringLiteral("update 客户月计 set 金额 = 金额 + 1")));
        // An error from the check becomes a one-entry list, so a failing read cannot pass as no
        // differences.
        const auto differences = [] {
            auto found = Database::read([](DbSession& s) { return SalesTotals::verify(s); });
            return found ? *found : QStringList{found.error().text()};
        };
        QCOMPARE(differences().size(), 2);

        frm_backup* form = openWindow();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "ComCompress");
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("压缩修复数据库完成")});
        QCOMPARE(differences(), QStringList());
        // After compaction the totals table holds only the row its lines add up to.
        QCOMPARE(rowsOf(QStringLiteral("select 客户, 金额 from 客户月计")),
                 (QList<QVariantList>{{QStringLiteral("王五"), 30000}}));
    }

    // The compacted copy reaches the disk before it takes the books' name,
    // and the folder holding that name after.
    void theCompactedBooksAreOnDiskBeforeAndAfterTheRename()
    {
        const QString work = workFile(appPath());
        // Each sync is labelled by whether the work file exists at that moment: "beside" before
        // the rename, "in place" after it.
        const SyncLog syncs([work] { return QFile::exists(work) ? QStringLiteral("beside") : QStringLiteral("in place"); });
        frm_backup* form = openWindow();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "ComCompress");
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("压缩修复数据库完成")});
        QCOMPARE(syncs.calls(), (QStringList{QStringLiteral("file ") + work + QStringLiteral(" beside"),
                                             QStringLiteral("folder ") + appPath() + QStringLiteral(" in place")}));
    }

    void failedCompactLeavesTheDatabase()
    {
        const QByteArray before = bytesOf(dbPath());
        // Only statements starting with VACUUM fail, with code 13 and a disk-full message; all
        // others run normally.
        Database::setFailureHook([](const QString& sql) -> std::optional<DbError> {
            if (sql.startsWith(QStringLiteral("VACUUM")))
                return DbError{13, QStringLiteral("database or disk is full")};
            return std::nullopt;
        });
        frm_backup* form = openWindow();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "ComCompress");
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{QStringLiteral("修复与压缩数据库失败：磁盘空间不足（Error 13: database or disk is full）")});
        QCOMPARE(bytesOf(dbPath()), before);
        // The failed run leaves no work file, and the window stays open for another try.
        QVERIFY(!QFile::exists(workFile(appPath())));
        QVERIFY(form->isVisible());
    }
};

VARNHOLT_TEST(TestCompact)
#include "tst_compact.moc"
