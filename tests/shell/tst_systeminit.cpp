/*
 * Tests the identity check (frm_sfyz) and the system initialisation form (frm_del_Data) that
 * empties the tables checked in its list. The check tests set the current operator, show the check
 * and type a password into Text2; a right password closes the check and opens frm_del_Data through
 * FormRegistry. The initialisation tests put one row in each listed table, check entries with the
 * buttons or Space, press cmdDel and then count rows per table. The `check`, `form` and
 * `progressSeen` members carry state between helpers inside one test, and `watchProgress` must be
 * called before cmdDel is clicked.
 */
#include "appstate.h"
#include "dbsession.h"
#include "fixture.h"
#include "formregistry.h"
#include "frm_del_Data.h"
#include "frm_sfyz.h"
#include "messagebox.h"
#include "operatorbook.h"
#include "salestotals.h"
#include "typing.h"
#include "uidriver.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>
#include <algorithm>

namespace {
// Seven base-data tables that cmdSel leaves unchecked; with the twelve below they make up all 19
// list entries.
const QStringList keptTables{"业务员", "供应商", "商品信息", "商品类别", "客户", "店铺信息", "计量单位"};
// Twelve tables that cmdSel checks, so "keeping the opening data" must empty exactly these.
const QStringList emptiedTables{"库存",        "入库单", "入库单明细", "入库单明细1", "出库单",     "出库单明细",
                                "出库单明细1", "盘点单", "盘点单明细", "调失单",      "调失单明细", "日常支出"};

// Takes the list by value, so the caller's list keeps its order; comparisons through it ignore the
// order of the form's list.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}
}

class TestSystemInit : public VarnholtTestCase {
    Q_OBJECT

    QPointer<frm_sfyz> check;
    // QPointer turns null once the form is deleted, which is how the tests see a form close
    // through QTRY_VERIFY.
    QPointer<frm_del_Data> form;

    // The operator is set before the form is built and shown, since the check's name box is
    // compared with it.
    void openCheck(const QString& operatorName)
    {
        appState().currentOperator = operatorName;
        check = new frm_sfyz;
        check->show();
        QVERIFY(QTest::qWaitForWindowExposed(check));
    }

    // Clears the box first so a second attempt replaces the earlier text instead of adding to it.
    void confirm(const QString& password)
    {
        auto* box = check->findChild<QLineEdit*>("Text2");
        box->clear();
        typeText(box, password);
        QTest::mouseClick(check->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }

    void openInitialisation()
    {
        form = new frm_del_Data;
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form));
    }

    QListWidget* list() { return form->findChild<QListWidget*>("List1"); }
    void click(const char* button) { QTest::mouseClick(form->findChild<QPushButton*>(button), Qt::LeftButton); }

    // Collects the texts of the entries in the given state, in list order.
    QStringList entries(Qt::CheckState state)
    {
        QStringList names;
        for (int i = 0; i < list()->count(); ++i) {
            if (list()->item(i)->checkState() == state)
                names << list()->item(i)->text();
        }
        return names;
    }

    // The user moves to an entry and presses Space on it.
    void toggle(const QString& table)
    {
        // Exact match and a count of one, so a missing or doubled entry fails the test before
        // Space is pressed.
        const auto items = list()->findItems(table, Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        list()->setCurrentItem(items[0]);
        QTest::keyClick(list(), Qt::Key_Space);
    }

    // One row in every table, so emptied and kept tables tell apart.
    void fillEveryTable()
    {
        // `default values` gives each table one row, so after a run the count is 0 for an emptied
        // table and 1 for a kept one.
        for (const QString& table : keptTables + emptiedTables)
            OperatorBook::exec(QStringLiteral("insert into \"%1\" default values").arg(table));
    }

    // One snapshot of the progress bar, taken as a delete statement starts.
    struct Progress {
        bool visible;
        int maximum;
        int value;
    };
    QList<Progress> progressSeen;
    // Records what the progress bar shows as each table's deletion starts.
    void watchProgress()
    {
        progressSeen.clear();
        // Held as a QPointer so the hook, which can run after the form is gone, records nothing
        // once the bar is deleted.
        QPointer<QProgressBar> bar = form->findChild<QProgressBar*>("ProgressBar1");
        // The slices of the chosen tables; the sales totals summed again after them are none.
        Database::setFailureHook([this, bar](const QString& sql) -> std::optional<DbError> {
            // The hook never fails a statement (always nullopt); it only watches. Deletes naming a
            // sales-totals table are skipped, so with twelve tables checked it records twelve
            // snapshots with values 0 through 11.
            const QStringList& totals = SalesTotals::tables();
            const bool chosen = std::none_of(totals.cbegin(), totals.cend(),
                                             [&sql](const QString& t) { return sql.contains(t); });
            if (bar && sql.startsWith(QStringLiteral("delete from")) && chosen)
                progressSeen.append({bar->isVisible(), bar->maximum(), bar->value()});
            return std::nullopt;
        });
    }

private slots:
    void identityCheckShowsTheLoggedInOperator()
    {
        openCheck("张三");
        QCOMPARE(check->windowTitle(), QStringLiteral("初始化数据身份验证"));
        auto* name = check->findChild<QLineEdit*>("Text1");
        QCOMPARE(name->text(), QStringLiteral("张三"));
        QVERIFY(name->isReadOnly());
        QCOMPARE(check->findChild<QLineEdit*>("Text2")->echoMode(), QLineEdit::Password);
    }

    void nameFollowsTheOperatorAtEachActivation()
    {
        openCheck("张三");
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        appState().currentOperator = QStringLiteral("李四");
        check->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(check));
        QCOMPARE(check->findChild<QLineEdit*>("Text1")->text(), QStringLiteral("李四"));
    }

    void enterInThePasswordBoxChecksIt()
    {
        openCheck("管理员");
        // The check starts on top of other windows; the action below records whether it still is
        // while the message box is up.
        QVERIFY(check->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        auto* box = check->findChild<QLineEdit*>("Text2");
        QCOMPARE(check->focusWidget(), box);
        bool topmostAtTheBox = true;
        // Runs when a message box is shown, reading the window flag at that moment rather than
        // after the box closes.
        MessageBox::setUnqueuedAction([&](const MessageBoxRecord&) {
            topmostAtTheBox = check->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
        });
        typeText(box, "wrong");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(MessageBox::shownTexts(), QStringList{"您输入的密码不正确,请您确认后重新输入"});
        QVERIFY(!topmostAtTheBox);
        typeText(box, "admin");
        QTest::keyClick(box, Qt::Key_Return);
        // QTRY_VERIFY waits for the deferred deletion of the check after the right password.
        QTRY_VERIFY(!check);
        QVERIFY(FormRegistry::openForm("frm_del_Data"));
        // Opening the form twice gives one form, and that form is not kept on top.
        QVERIFY(!FormRegistry::openForm("frm_del_Data")->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    void aWrongPasswordIsRefused_data()
    {
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<QString>("password");
        // Bob's own password is "admin", so "ADMIN" fails on letter case alone; 张三 cannot use the
        // administrator's password.
        QTest::newRow("wrong") << "Bob"
                               << "nimda";
        QTest::newRow("other letter case") << "Bob"
                                           << "ADMIN";
        QTest::newRow("the administrator's, not his own") << "张三"
                                                          << "admin";
    }
    void aWrongPasswordIsRefused()
    {
        QFETCH(QString, operatorName);
        QFETCH(QString, password);
        // Two clerks beside the administrator, so each row tests against the named operator's own
        // password.
        OperatorBook::addOperator(2, "张三", "店员", "secret");
        OperatorBook::addOperator(3, "Bob", "店员", "admin");
        openCheck(operatorName);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        confirm(password);
        QCOMPARE(MessageBox::shownTexts(), QStringList{"您输入的密码不正确,请您确认后重新输入"});
        QCOMPARE(MessageBox::shown().at(0).title, QStringLiteral("提示信息"));
        QCOMPARE(MessageBox::shown().at(0).icon, QMessageBox::Warning);
        // After a refusal the password box is emptied and keeps the focus for the next try.
        QVERIFY(check->findChild<QLineEdit*>("Text2")->text().isEmpty());
        QCOMPARE(check->focusWidget(), check->findChild<QLineEdit*>("Text2"));
        QVERIFY(check->isVisible());
        QVERIFY(!FormRegistry::openForm("frm_del_Data"));
    }

    void anOperatorNoLongerOnTheBooksGetsNoAnswer()
    {
        // A name missing from the operator book gets no message at all and opens nothing.
        openCheck("没有的人");
        confirm("admin");
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(check->isVisible());
        QVERIFY(!FormRegistry::openForm("frm_del_Data"));
    }

    void hisOwnPasswordOpensTheInitialisation()
    {
        OperatorBook::addOperator(2, "张三", "店员", "secret");
        openCheck("张三");
        confirm("secret");
        QTRY_VERIFY(!check);
        form = qobject_cast<frm_del_Data*>(FormRegistry::openForm("frm_del_Data"));
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QCOMPARE(form->windowTitle(), QStringLiteral("系统初始化"));
        // The database is not held open by the check or the newly opened form.
        QVERIFY(!Database::isOpen());
        // 7 kept plus 12 emptied tables, none of them checked at first.
        QCOMPARE(list()->count(), 19);
        QCOMPARE(sorted(entries(Qt::Unchecked)), sorted(keptTables + emptiedTables));
        QVERIFY(!form->findChild<QProgressBar*>("ProgressBar1")->isVisible());
    }

    void keepingTheOpeningDataEmptiesTheTwelveOthers()
    {
        fillEveryTable();
        openInitialisation();
        click("cmdSel");
        QCOMPARE(sorted(entries(Qt::Checked)), sorted(emptiedTables));
        watchProgress();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click("cmdDel");
        QCOMPARE(MessageBox::shownTexts(), QStringList{"初始化完成"});
        QCOMPARE(MessageBox::shown().at(0).title, QStringLiteral("Varnholt"));
        for (const QString& table : emptiedTables)
            QVERIFY2(OperatorBook::count(table) == 0, qPrintable(table));
        for (const QString& table : keptTables)
            QVERIFY2(OperatorBook::count(table) == 1, qPrintable(table));
        // Tables outside the list, such as the login and department ones, keep their rows.
        QCOMPARE(OperatorBook::count("tb_enter"), 1);
        QVERIFY(OperatorBook::count("sysdepe") > 0);
        // One snapshot per emptied table: the bar is shown, its maximum is the checked count 12,
        // and its value is the count of tables already done.
        QCOMPARE(progressSeen.size(), 12);
        for (int i = 0; i < progressSeen.size(); ++i) {
            QVERIFY(progressSeen.at(i).visible);
            QCOMPARE(progressSeen.at(i).maximum, 12);
            QCOMPARE(progressSeen.at(i).value, i);
        }
        // A successful run closes the form.
        QTRY_VERIFY(!form);
    }

    void checkButtonsAndTheCountOfCheckedTables()
    {
        fillEveryTable();
        openInitialisation();
        click("cmdAllSel");
        QCOMPARE(entries(Qt::Checked).size(), 19);
        click("cmdNotAllSel");
        QCOMPARE(entries(Qt::Checked).size(), 0);
        for (const char* table : {"库存", "客户", "日常支出"})
            toggle(table);
        // 客户 was checked by the loop above; a second Space unchecks it, leaving two tables.
        toggle("客户");
        QCOMPARE(sorted(entries(Qt::Checked)), sorted({"库存", "日常支出"}));
        watchProgress();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click("cmdDel");
        // The bar's maximum follows the checked count, here 2.
        QCOMPARE(progressSeen.size(), 2);
        QCOMPARE(progressSeen.at(0).maximum, 2);
        QCOMPARE(OperatorBook::count("库存"), 0);
        QCOMPARE(OperatorBook::count("日常支出"), 0);
        QCOMPARE(OperatorBook::count("客户"), 1);
    }

    void nothingCheckedDeletesNothing()
    {
        fillEveryTable();
        openInitialisation();
        click("cmdAllSel");
        click("cmdNotAllSel");
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click("cmdDel");
        QCOMPARE(MessageBox::shownTexts(), QStringList{"请选择需要初始化的数据表"});
        QCOMPARE(MessageBox::shown().at(0).title, QStringLiteral("Varnholt"));
        QCOMPARE(MessageBox::shown().at(0).icon, QMessageBox::NoIcon);
        for (const QString& table : keptTables + emptiedTables)
            QCOMPARE(OperatorBook::count(table), 1);
        QVERIFY(form->isVisible());
    }

    void aFailureEmptiesNothing()
    {
        fillEveryTable();
        // A trigger aborting any delete on 日常支出 makes the run fail partway, and the test expects
        // every table still to hold its row afterwards.
        OperatorBook::exec(QStringLiteral("create trigger refuse before delete on 日常支出 "
                                          "begin select raise(abort, 'refused'); end"));
        openInitialisation();
        click("cmdAllSel");
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click("cmdDel");
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shownTexts().at(0).startsWith(QStringLiteral("Error ")));
        QVERIFY(MessageBox::shownTexts().at(0).contains(QStringLiteral("refused")));
        for (const QString& table : keptTables + emptiedTables)
            QVERIFY2(OperatorBook::count(table) == 1, qPrintable(table));
        QVERIFY(form->isVisible());
        QVERIFY(!form->findChild<QProgressBar*>("ProgressBar1")->isVisible());
        // After the failure all 19 entries stay checked and the progress bar is hidden again.
        QCOMPARE(entries(Qt::Checked).size(), 19);
    }
};

VARNHOLT_TEST(TestSystemInit)
#include "tst_systeminit.moc"
