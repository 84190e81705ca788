/*
 * Tests the customer master-data form by driving its widgets the way a user would and then
 * checking both what is shown and what the database holds. Each test seeds the 客户 and 出库单明细 tables
 * through the helpers, opens the list as a named operator, and registers a whenModal handler
 * before the click that opens the editor dialog. The handler runs while that dialog is modal,
 * which is why every assertion about the editor sits inside it. Rights depend on the operator: 管理员
 * gets delete, export, editable points and the sales history; any other operator gets none of
 * these.
 */
#include "appstate.h"
#include "cellrange.h"
#include "clock.h"
#include "dbsession.h"
#include "desktop.h"
#include "fixture.h"
#include "frmCustomer.h"
#include "inifile.h"
#include "masterdrive.h"
#include "masterlist.h"
#include "messagebox.h"
#include "typing.h"
#include "openpyxl.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "saleslinesgrid.h"

namespace {
// Header texts the list view is expected to show. They differ from the table's column names only
// at index 9, where the header reads 银行帐号 and the column is 帐号.
const QStringList ListHeaders{"编号",   "积分",     "名称",     "电话", "传真",     "地址",   "联系人",
                              "QQ号码", "开户银行", "银行帐号", "备注", "维护日期", "拼音码", "五笔码"};
// Column names of the 客户 table, in the order the seeding helpers pass their values. stored() is
// read back by the same indices: 1 is points, 2 name, 3 phone, 4 fax, 11 maintenance date.
const QStringList Columns{"编号",   "积分",     "名称", "电话", "传真",     "地址",   "联系人",
                          "QQ号码", "开户银行", "帐号", "备注", "维护日期", "拼音码", "五笔码"};

// Returns "<missing>" rather than crashing when the named box is absent, so a comparison against
// it fails with a readable value.
QString lineText(QWidget* parent, const char* name)
{
    auto* line = parent->findChild<QLineEdit*>(QString::fromLatin1(name));
    return line ? line->text() : QStringLiteral("<missing>");
}

// A history grid's header row and rows, as shown.
QList<QStringList> gridRows(QWidget* parent, const char* name)
{
    // Falls back to a one-row "<missing>" result so that a size check or row comparison fails
    // instead of dereferencing null. Otherwise the first entry is the header row, which makes an
    // empty history have size 1.
    auto* grid = parent->findChild<SalesLinesGrid*>(QString::fromLatin1(name));
    if (!grid)
        return {{QStringLiteral("<missing>")}};
    return QList<QStringList>{shownHeaders(grid)} + shownRows(grid);
}

// Sorts lexicographically on the whole row, so comparisons ignore an order the form does not
// promise. For example, rows starting KH000002 and KH000001 come back with KH000001 first.
QList<QStringList> sorted(QList<QStringList> rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The user replaces the whole box at once, as a paste does.
void replaceText(QLineEdit* box, const QString& text)
{
    // Focus and select-all first, so the following delete or insert replaces the entire content
    // rather than adding at the cursor. Empty text deletes the selection, leaving the box blank.
    box->setFocus();
    box->selectAll();
    if (text.isEmpty())
        box->del();
    else
        box->insert(text);
}

// Changes the phone and saves, which closes the editor.
void savePhone(QDialog* editor, const QString& phone)
{
    // Text3 is the phone box; stored() reads it back at index 3.
    replaceText(childOf<QLineEdit>(editor, "Text3"), phone);
    // The answer is queued before the click so that the confirmation the save raises is answered
    // without blocking the test.
    MessageBox::setNextAnswer(QMessageBox::Ok);
    childOf<QPushButton>(editor, "ComSave")->click();
    QVERIFY(!editor->isVisible());
}
}

// Every test expects an empty customer table at its start: the add tests get KH000001 as the next
// number, and the count checks start from zero.
class TestFrmCustomer : public VarnholtTestCase {
    Q_OBJECT

    // A customer with every column given (NULL where the value is invalid).
    void addCustomer(const QVariantList& values) { insertRow(QStringLiteral("客户"), Columns, values); }

    // Short form for the many tests that only care about number, points, name, phone and date.
    // Every other text column gets "-", and the two code columns get PY and WB. Those values
    // reappear in the expected list and export rows.
    void addCustomer(const char* number, double points, const char* name, const char* phone, const char* due)
    {
        addCustomer({number, points, QString::fromUtf8(name), QString::fromUtf8(phone), "-", "-", "-", "-", "-", "-", "-", due,
                     "PY", "WB"});
    }

    // Sale lines are matched by the form on 客户 for the customer's own history and on 介绍人 for the
    // referred history. 类别2 separates 出库 from 退货, and only 出库 lines are expected to count.
    void addLine(const char* date, const char* customer, const char* introducer, const char* kind, const char* goods,
                 double amount, double profit)
    {
        auto conn = Mod1::OpenConn();
        QVERIFY(conn->insert(QStringLiteral("出库单明细"), {{"日期", date},
                                                            {"客户", QString::fromUtf8(customer)},
                                                            {"介绍人", QString::fromUtf8(introducer)},
                                                            {"类别2", QString::fromUtf8(kind)},
                                                            {"商品名称", QString::fromUtf8(goods)},
                                                            {"金额", amount},
                                                            {"利润金额", profit}}));
    }

    // Runs SQL behind the form's back, for example to change points after the list was read. On
    // failure, the database error text becomes the test's failure message.
    void execute(const QString& sql)
    {
        auto conn = Mod1::OpenConn();
        auto done = conn->exec(sql);
        QVERIFY2(done, qPrintable(done ? QString() : done.error().text()));
    }

    // Returns the raw stored row for one number, or an empty list when there is none. value(i) on
    // an empty list then yields an invalid QVariant, so the comparison fails instead of crashing.
    QVariantList stored(const QString& number)
    {
        auto conn = Mod1::OpenConn();
        auto rows = conn->query(QStringLiteral("select * from 客户 where 编号 = ?"), {number});
        return rows && !rows->isEmpty() ? rows->data().first() : QVariantList();
    }

    // Counts every customer row. Used to prove that a cancelled or refused save inserted nothing.
    int customerCount()
    {
        auto conn = Mod1::OpenConn();
        return conn->query(QStringLiteral("select * from 客户"))->count();
    }

    // Reads the nameC key of the given section from config.ini next to the application. That is
    // where the form keeps which filter option was last chosen.
    QString ini(const QString& section)
    {
        return IniFile(appPath() + QStringLiteral("/config.ini")).read(section, QStringLiteral("nameC"));
    }

    // The operator is set before the form is created and shown, because the tests expect its
    // buttons to reflect that operator's rights from the first show.
    frmCustomer* openList(const QString& operatorName)
    {
        appState().currentOperator = operatorName;
        return showActive<frmCustomer>(1000, 500);
    }

    // The customer list; most tests click or double-click its rows to reach the editor.
    static QTreeView* list(frmCustomer* form) { return childOf<QTreeView>(form, "ListView1"); }

private slots:
    // The list starts with no rows even though three customers exist, and it fills only on ComTime
    // (due) or ComAll (everyone).
    void listOpensEmptyAndFillsOnDemand()
    {
        // The name is stored with surrounding blanks and points of 12.6. The expected row below
        // shows it trimmed to 王五 and the points rounded to 13.
        addCustomer({"KH000001", 12.6, " 王五 ", "13800", "传", "北京", "王", "12345", "工行", "6222", "老客户", "2024-03-05",
                     "WW", "GG"});
        addCustomer("KH000002", 2.5, "赵六", "13900", "2023-01-01");
        addCustomer("KH000003", 0, "李四", "15000", "2024-03-06");
        frmCustomer* form = openList(QStringLiteral("管理员"));
        QCOMPARE(form->windowTitle(), QStringLiteral("会员客户资料(双击表格可以详细信息)"));
        QTreeView* view = list(form);
        QCOMPARE(view->model()->rowCount(), 0);
        QCOMPARE(shownHeaders(view), ListHeaders);
        // Columns 6, 8 and 9 are 联系人, 开户银行 and 银行帐号; they are hidden but still loaded.
        for (int hidden : {6, 8, 9})
            QVERIFY(view->isColumnHidden(hidden));
        // Column 11 is the maintenance date, which must be wide enough to show in full.
        QVERIFY(showsColumnWhole(view, 11));

        // Due today and last year; tomorrow is not due. No order is asked for.
        childOf<QPushButton>(form, "ComTime")->click();
        // With the clock on 2024-03-05 (the add test's picker default shows this day), KH000001 is
        // due that day and KH000002 fell due in 2023. KH000003's 2024-03-06 is still ahead, so it
        // stays out. Points 2.5 show as 3.
        QCOMPARE(sorted(shownRows(view)), (QList<QStringList>{{"KH000001", "13", "王五", "13800", "传", "北京", "王", "12345",
                                                               "工行", "6222", "老客户", "2024-03-05", "WW", "GG"},
                                                              {"KH000002", "3", "赵六", "13900", "-", "-", "-", "-", "-", "-",
                                                               "-", "2023-01-01", "PY", "WB"}}));
        childOf<QPushButton>(form, "ComAll")->click();
        QCOMPARE(view->model()->rowCount(), 3);
        // ComAll lists every customer; the third row is KH000003, so rows follow the number order.
        QCOMPARE(shownRows(view).at(2).at(0), QStringLiteral("KH000003"));

        // Tomorrow is due once the clock reaches it.
        Clock::setNow(QDateTime(QDate(2024, 3, 6), QTime(8, 0)));
        // Moving the clock to 2024-03-06 makes all three dates due without reseeding.
        childOf<QPushButton>(form, "ComTime")->click();
        QCOMPARE(view->model()->rowCount(), 3);
        QVERIFY(MessageBox::shownTexts().isEmpty());
    }

    // The chosen filter option is written to config.ini and restored by the next form. Only a
    // non-empty filter fills the list.
    void filterColumnIsKeptAndAnEmptyBoxEmptiesTheList()
    {
        addCustomer("KH000001", 1, "王五", "13800", "2024-03-05");
        addCustomer("KH000002", 1, "赵六", "0755138", "2024-03-05");
        addCustomer("KH000003", 1, "李四", "15000", "2024-03-05");
        frmCustomer* form = openList(QStringLiteral("张三"));
        // With no config.ini yet, Option5 (the pinyin filter) is the default, and the label says
        // so.
        QVERIFY(childOf<QRadioButton>(form, "Option5")->isChecked());
        QCOMPARE(childOf<QLabel>(form, "Label2")->text(), QStringLiteral("输入拼音码筛选"));
        QVERIFY(!QFileInfo::exists(appPath() + QStringLiteral("/config.ini")));

        // A real mouse click is used so that the option's own click handling runs. That handling
        // writes all four options, each as False or True in its own section.
        QTest::mouseClick(childOf<QRadioButton>(form, "Option8"), Qt::LeftButton);
        QCOMPARE((QStringList{ini("option5"), ini("option6"), ini("option7"), ini("option8")}),
                 (QStringList{"False", "False", "False", "True"}));
        QCOMPARE(childOf<QLabel>(form, "Label2")->text(), QStringLiteral("输入电话号筛选"));
        // Switching the filter column does not fill the list on its own.
        QCOMPARE(list(form)->model()->rowCount(), 0);
        form->close();

        frmCustomer* again = openList(QStringLiteral("张三"));
        QVERIFY(childOf<QRadioButton>(again, "Option8")->isChecked());
        QCOMPARE(childOf<QLabel>(again, "Label2")->text(), QStringLiteral("输入电话号筛选"));
        QCOMPARE(list(again)->model()->rowCount(), 0);
        auto* filter = childOf<QLineEdit>(again, "TextName");
        // The phone filter matches anywhere in the number: "138" finds 13800 and 0755138. KH000002
        // ends up second.
        typeText(filter, QStringLiteral("138"));
        QCOMPARE(shownRows(list(again)).size(), 2);
        QCOMPARE(shownRows(list(again)).at(1).at(0), QStringLiteral("KH000002"));
        // Emptying the box empties the list instead of showing everyone.
        filter->clear();
        QCOMPARE(list(again)->model()->rowCount(), 0);
        // A lone quote must give no rows and raise no message box.
        filter->setText(QStringLiteral("'"));
        QCOMPARE(list(again)->model()->rowCount(), 0);
        QVERIFY(MessageBox::shownTexts().isEmpty());
    }

    // For a non-administrator, the editor shows the record read-only and never queries the sale
    // lines.
    void othersNeitherDeleteNorExportNorSeeTheHistory()
    {
        addCustomer("KH000001", 12.6, "王五", "13800", "2024-03-05");
        addLine("2024-03-01", "王五", "", "出库", "可乐", 10, 2);
        frmCustomer* form = openList(QStringLiteral("张三"));
        for (const char* name : {"ComDel", "ComExcel", "ComExcel2"})
            QVERIFY2(!childOf<QPushButton>(form, name)->isEnabled(), name);
        QVERIFY(childOf<QPushButton>(form, "ComAdd")->isEnabled());
        childOf<QPushButton>(form, "ComAll")->click();

        QStringList statements;
        // The hook only records each statement; returning nullopt lets every one run normally. The
        // list of statements then shows which tables the editor read.
        Database::setFailureHook([&statements](const QString& sql) -> std::optional<DbError> {
            statements << sql;
            return std::nullopt;
        });
        whenModal([](QDialog* editor) {
            QCOMPARE(editor->windowTitle(), QStringLiteral("客户信息及消费记录"));
            QCOMPARE(lineText(editor, "Text2"), QStringLiteral("王五"));
            // Points stored as 12.6 are shown as the whole number 13 and cannot be edited.
            QCOMPARE(lineText(editor, "Text18"), QStringLiteral("13"));
            QVERIFY(!childOf<QLineEdit>(editor, "Text18")->isEnabled());
            QVERIFY(childOf<QPushButton>(editor, "ComSave")->isHidden());
            // The two history grids and their total boxes must not exist at all, not merely be
            // hidden.
            for (const char* part : {"MSHFlexGrid1", "MSHFlexGrid2", "Text14", "Text17"})
                QVERIFY2(!editor->findChild<QWidget*>(QString::fromLatin1(part)), part);
            // However wide the window is made, there is nothing beside the record.
            editor->resize(1400, editor->height());
            QVERIFY(!editor->findChild<SalesLinesGrid*>());
        });
        doubleClickRow(list(form), 0);
        // At least one statement must have run, so an empty list cannot pass the check below by
        // accident.
        QVERIFY(!statements.isEmpty());
        for (const QString& sql : std::as_const(statements))
            QVERIFY2(!sql.contains(QStringLiteral("出库单明细")), qPrintable(sql));
    }

    // The administrator's editor shows two histories: the customer's own 出库 lines, and the 出库
    // lines of sales the customer introduced, each with totals.
    void administratorSeesOnlyTheCustomersOwnSaleLines()
    {
        addCustomer("KH000001", 0, "王五", "1", "2024-03-05");
        addCustomer("KH000002", 0, "王五一", "2", "2024-03-05");
        addCustomer("KH000003", 0, "李四", "3", "2024-03-05");
        // For 王五, own 出库 lines total 10.4 + 5.5 = 15.90 in sales and 2.6 + 1.5 = 4.10 in profit.
        // The 退货 line and 王五一's line must not count, so matching is on the exact name.
        addLine("2024-03-01", "王五", "", "出库", "可乐", 10.4, 2.6);
        addLine("2024-03-04", "王五", "", "出库", "雪碧", 5.5, 1.5);
        addLine("2024-03-02", "王五", "", "退货", "芬达", 3, 1);
        addLine("2024-03-03", "王五一", "", "出库", "橙汁", 100, 40);
        // Lines introduced by 王五: three 出库 lines of 0.4 make 1.20 in sales, and 0.1 each makes
        // 0.30 in profit. The 退货 one is left out.
        addLine("2024-03-02", "赵六", "王五", "出库", "口香糖", 0.4, 0.1);
        addLine("2024-03-02", "赵六", "王五", "出库", "牙签", 0.4, 0.1);
        addLine("2024-03-02", "赵六", "王五", "出库", "纸巾", 0.4, 0.1);
        addLine("2024-03-02", "赵六", "王五", "退货", "纸巾", 0.4, 0.1);
        addLine("2024-03-05", "钱七", "王五一", "出库", "啤酒", 8, 2);
        // Added as doubles, 8, 30.28 and 402.645 make 440.92.
        addLine("2024-03-05", "钱七", "王五一", "出库", "可乐", 30.28, 0);
        // Decimal addition gives 8 + 30.28 + 402.645 = 440.925, which rounds to the 440.93
        // expected for 王五一.
        addLine("2024-03-05", "钱七", "王五一", "出库", "雪碧", 402.645, 0);
        frmCustomer* form = openList(QStringLiteral("管理员"));
        childOf<QPushButton>(form, "ComAll")->click();
        whenModal([](QDialog* editor) {
            const QStringList header{"日期", "商品名称", "销售额", "利润额"};
            QCOMPARE(gridRows(editor, "MSHFlexGrid1"),
                     (QList<QStringList>{header, {"2024-03-04", "雪碧", "6", "2"}, {"2024-03-01", "可乐", "10", "3"}}));
            QCOMPARE(lineText(editor, "Text14"), QStringLiteral("15.90"));
            QCOMPARE(lineText(editor, "Text15"), QStringLiteral("4.10"));
            QCOMPARE(gridRows(editor, "MSHFlexGrid2"), (QList<QStringList>{header,
                                                                           {"2024-03-02", "口香糖", "0", "0"},
                                                                           {"2024-03-02", "牙签", "0", "0"},
                                                                           {"2024-03-02", "纸巾", "0", "0"}}));
            QCOMPARE(lineText(editor, "Text16"), QStringLiteral("1.20"));
            QCOMPARE(lineText(editor, "Text17"), QStringLiteral("0.30"));
            auto* grid = childOf<SalesLinesGrid>(editor, "MSHFlexGrid1");
            QVERIFY(grid->isVisible());
            // The history grid must sit to the right of the record's boxes, not over them.
            QVERIFY(grid->mapTo(editor, QPoint(0, 0)).x() > childOf<QWidget>(editor, "Text2")->geometry().right());
        });
        doubleClickRow(list(form), 0);

        whenModal([](QDialog* editor) {
            // 李四 has no lines, so only the header rows remain and all four totals read 0.00.
            QCOMPARE(gridRows(editor, "MSHFlexGrid1").size(), 1);
            QCOMPARE(gridRows(editor, "MSHFlexGrid2").size(), 1);
            for (const char* total : {"Text14", "Text15", "Text16", "Text17"})
                QCOMPARE(lineText(editor, total), QStringLiteral("0.00"));
        });
        doubleClickRow(list(form), 2);

        // The history's totals add the stored amounts exactly.
        whenModal([](QDialog* editor) { QCOMPARE(lineText(editor, "Text16"), QStringLiteral("440.93")); });
        doubleClickRow(list(form), 1);
        QVERIFY(MessageBox::shownTexts().isEmpty());
    }

    // A save by a non-administrator must not write the points shown in the box. It keeps whatever
    // value is stored at that moment.
    void othersChangingARecordLeaveThePointsAlone()
    {
        addCustomer("KH000001", 12.6, "王五", "13800", "2024-03-05");
        frmCustomer* form = openList(QStringLiteral("张三"));
        childOf<QPushButton>(form, "ComAll")->click();
        // A sale adds points after the list was read.
        execute(QStringLiteral("update 客户 set 积分 = 积分 + 8 where 编号 = 'KH000001'"));
        // A single click only selects the row; ComMod then opens the editor for it.
        clickRow(list(form), 0);
        whenModal([](QDialog* editor) {
            QCOMPARE(editor->windowTitle(), QStringLiteral("会员客户记录（部分内容查看需管理员权限）"));
            QCOMPARE(childOf<QLabel>(editor, "Label16")->text(), QStringLiteral("会员积分："));
            auto* points = childOf<QLineEdit>(editor, "Text18");
            QVERIFY(!points->isEnabled());
            // The editor rereads the row: 12.6 + 8 = 20.6 is shown as 21, while the list still
            // holds the 13 it read earlier.
            QCOMPARE(points->text(), QStringLiteral("21"));
            savePhone(editor, QStringLiteral("13900"));
        });
        childOf<QPushButton>(form, "ComMod")->click();
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("修改成功。")});
        const QVariantList row = stored(QStringLiteral("KH000001"));
        // Still 20.6, not the 21 shown in the box, so the save left the points column untouched.
        // The list row is refreshed from the saved record.
        QCOMPARE(row.value(1).toDouble(), 20.6);
        QCOMPARE(row.value(3).toString(), QStringLiteral("13900"));
        QCOMPARE(shownRows(list(form)).at(0).mid(0, 4), (QStringList{"KH000001", "21", "王五", "13900"}));
    }

    // For the administrator, the points are written only when the box was edited. Saving another
    // change keeps 12.6 even though the box shows 13.
    void theAdministratorWritesThePointsOnlyWhenEdited()
    {
        addCustomer("KH000001", 12.6, "王五", "13800", "2024-03-05");
        frmCustomer* form = openList(QStringLiteral("管理员"));
        childOf<QPushButton>(form, "ComAll")->click();
        clickRow(list(form), 0);
        whenModal([](QDialog* editor) {
            QVERIFY(childOf<QLineEdit>(editor, "Text18")->isEnabled());
            childOf<QLineEdit>(editor, "Text4")->setText(QStringLiteral("传真"));
            MessageBox::setNextAnswer(QMessageBox::Ok);
            childOf<QPushButton>(editor, "ComSave")->click();
        });
        childOf<QPushButton>(form, "ComMod")->click();
        QCOMPARE(stored(QStringLiteral("KH000001")).value(1).toDouble(), 12.6);
        QCOMPARE(stored(QStringLiteral("KH000001")).value(4).toString(), QStringLiteral("传真"));

        clickRow(list(form), 0);
        whenModal([](QDialog* editor) {
            // Typed as 30.4, the points are stored as the rounded 30.0, and the list shows "30".
            replaceText(childOf<QLineEdit>(editor, "Text18"), QStringLiteral("30.4"));
            MessageBox::setNextAnswer(QMessageBox::Ok);
            childOf<QPushButton>(editor, "ComSave")->click();
        });
        childOf<QPushButton>(form, "ComMod")->click();
        QCOMPARE(stored(QStringLiteral("KH000001")).value(1).toDouble(), 30.0);
        QCOMPARE(shownRows(list(form)).at(0).at(1), QStringLiteral("30"));
    }

    // What is typed stands while the box has the focus; once left the box
    // shows the whole number, rounded half away from zero, and the save
    // stores it.
    void pointsBoxHoldsAWholeNumber_data()
    {
        // typed is what the keys enter, whileTyped is the box while it keeps focus, and shown is
        // the box after Tab. That shown value is also the number stored.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("whileTyped");
        QTest::addColumn<QString>("shown");
        const struct {
            const char* name;
            const char* typed;
            const char* whileTyped;
            const char* shown;
        } rows[] = {{"decimals round", "12.6", "12.6", "13"},
                    {"half away from zero", "2.5", "2.5", "3"},
                    {"far below a half", "0.0049", "0.0049", "0"},
                    {"below a half", "0.4", "0.4", "0"},
                    {"half a cent", "0.005", "0.005", "0"},
                    {"grouped", "1,234.5", "1,234.5", "1235"},
                    {"a fifth decimal is not taken", "1.00005", "1.0000", "1"},
                    {"letters", "abc", "abc", "0"},
                    {"lone minus", "-", "-", "0"},
                    {"emptied", "", "", "0"},
                    {"negative", "-7.5", "-7.5", "-8"}};
        // Each row becomes a named data row for pointsBoxHoldsAWholeNumber.
        for (const auto& row : rows)
            QTest::newRow(row.name) << QString::fromUtf8(row.typed) << QString::fromUtf8(row.whileTyped)
                                    << QString::fromUtf8(row.shown);
    }

    void pointsBoxHoldsAWholeNumber()
    {
        QFETCH(QString, typed);
        QFETCH(QString, whileTyped);
        QFETCH(QString, shown);
        // On an empty table the new customer gets KH000001, which the final check reads back.
        frmCustomer* form = openList(QStringLiteral("管理员"));
        whenModal([typed, whileTyped, shown](QDialog* editor) {
            // A new customer's points box carries the label 初始积分 and starts at 0 in bold.
            QCOMPARE(childOf<QLabel>(editor, "Label16")->text(), QStringLiteral("初始积分"));
            replaceText(childOf<QLineEdit>(editor, "Text2"), QStringLiteral("张三"));
            auto* points = childOf<QLineEdit>(editor, "Text18");
            QVERIFY(points->isEnabled());
            QVERIFY(points->font().bold());
            QCOMPARE(points->text(), QStringLiteral("0"));
            // The box is emptied first, so the typed keys are its whole content.
            replaceText(points, QString());
            typeText(points, typed);
            QCOMPARE(points->text(), whileTyped);
            // Leaving with Tab is what rounds the text. For example, -7.5 becomes -8, and 1,234.5
            // is read with its group separator and becomes 1235.
            QTest::keyClick(points, Qt::Key_Tab);
            QCOMPARE(points->text(), shown);
            MessageBox::setNextAnswer(QMessageBox::Ok);
            childOf<QPushButton>(editor, "ComSave")->click();
        });
        childOf<QPushButton>(form, "ComAdd")->click();
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("新增成功。")});
        // The stored number matches the shown one, so rounding happens before the save and not
        // only on screen.
        QCOMPARE(stored(QStringLiteral("KH000001")).value(1).toDouble(), shown.toDouble());
    }

    // Points past the box's whole limit are refused as the box is left, by
    // its label; a click on 保存 is told once, and nothing is saved.
    void pointsPastTheBoxAreRefused_data()
    {
        QTest::addColumn<QString>("typed");
        // The second row shows the limit applies after rounding: 999999999.99 becomes 1000000000,
        // one past 999999999.
        QTest::newRow("far past") << QStringLiteral("99999999999999");
        QTest::newRow("rounds past the whole limit") << QStringLiteral("999999999.99");
    }
    void pointsPastTheBoxAreRefused()
    {
        QFETCH(QString, typed);
        // As administrator, the new-customer editor opens on the ComAdd click below.
        frmCustomer* form = openList(QStringLiteral("管理员"));
        whenModal([typed](QDialog* editor) {
            replaceText(childOf<QLineEdit>(editor, "Text2"), QStringLiteral("张三"));
            auto* points = childOf<QLineEdit>(editor, "Text18");
            replaceText(points, typed);
            QCOMPARE(points->text(), typed);
            MessageBox::setNextAnswer(QMessageBox::Ok);
            // A mouse click, not click(), so that the box loses focus to the button as a real user
            // would cause. The refusal then comes from leaving the box.
            QTest::mouseClick(childOf<QPushButton>(editor, "ComSave"), Qt::LeftButton);
            // Lets the queued focus and click events run before the messages are counted.
            QCoreApplication::processEvents();
            // Exactly one message, even though both leaving the box and the save could refuse.
            QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("初始积分不能大于[999999999]。")});
            QCOMPARE(MessageBox::shown().last().title, QStringLiteral("提示"));
            // Focus returns to the refused box and the typed text is kept for correction.
            QCOMPARE(editor->focusWidget(), points);
            QCOMPARE(points->text(), typed);
            QVERIFY(editor->isVisible());
            // ComRtn closes the editor without saving; the count below proves nothing was
            // inserted.
            childOf<QPushButton>(editor, "ComRtn")->click();
        });
        childOf<QPushButton>(form, "ComAdd")->click();
        QCOMPARE(customerCount(), 0);
    }

    // A refusal is told once per action of the user's: a click on 保存 that
    // leaves the refused box (its press and release apart, as a real mouse
    // gives them) tells it once; a Tab tells a new figure once; once told,
    // a move out of the box lets the figure wait, and the save tells it again.
    void aRefusalIsToldOncePerAction()
    {
        // Traced steps: 999999999.5 rounds to 1000000000 and is refused once per save click. A Tab
        // after that refusal is silent and lets focus go, but the next save refuses again. A new
        // figure, 999999999.6, is refused on its own Tab, keeps focus, and the save still refuses.
        frmCustomer* form = openList(QStringLiteral("管理员"));
        whenModal([](QDialog* editor) {
            const QStringList refusal{QStringLiteral("初始积分不能大于[999999999]。")};
            replaceText(childOf<QLineEdit>(editor, "Text2"), QStringLiteral("张三"));
            auto* points = childOf<QLineEdit>(editor, "Text18");
            auto* save = childOf<QPushButton>(editor, "ComSave");
            // Runs one user action and returns only the messages it raised. The queue is cleared
            // before and after, so an answer no message took cannot leak into the next action.
            const auto told = [points](const std::function<void()>& act) {
                MessageBox::clear();
                MessageBox::setNextAnswer(QMessageBox::Ok);
                act();
                QCoreApplication::processEvents();
                const QStringList texts = MessageBox::shownTexts();
                // An answer no message took is dropped for the next action.
                MessageBox::clear();
                return texts;
            };
            // Press and release are sent apart with events processed in between. The focus change
            // on press is then handled before the release triggers the click.
            const auto clickSave = [save] {
                QTest::mousePress(save, Qt::LeftButton);
                QCoreApplication::processEvents();
                QTest::mouseRelease(save, Qt::LeftButton);
            };
            // Tab is the plain way of leaving the box with no save involved.
            const auto tab = [points] { QTest::keyClick(points, Qt::Key_Tab); };
            // Selecting all before typing replaces the old figure instead of appending to it.
            const auto typeOver = [points](const QString& typed) {
                points->setFocus();
                points->selectAll();
                typeText(points, typed);
            };

            typeOver(QStringLiteral("999999999.5"));
            QCOMPARE(told(clickSave), refusal);
            QCOMPARE(editor->focusWidget(), points);
            // The figure was already refused by the save, so leaving with Tab raises nothing and
            // focus may move on.
            QCOMPARE(told(tab), QStringList());
            QVERIFY(editor->focusWidget() != points);
            QCOMPARE(points->text(), QStringLiteral("999999999.5"));
            QCOMPARE(told(clickSave), refusal);
            QCOMPARE(editor->focusWidget(), points);

            typeOver(QStringLiteral("999999999.6"));
            // A changed figure is refused as soon as the box is left, and focus is held there.
            QCOMPARE(told(tab), refusal);
            QCOMPARE(editor->focusWidget(), points);
            QCOMPARE(told(clickSave), refusal);
            QCOMPARE(editor->focusWidget(), points);
            childOf<QPushButton>(editor, "ComRtn")->click();
        });
        childOf<QPushButton>(form, "ComAdd")->click();
        QCOMPARE(customerCount(), 0);
    }

    // The new customer's date is stored as text, and the saved row is appended to the list without
    // reloading it.
    void addStoresTheDateAsTextAndAppendsTheRow()
    {
        frmCustomer* form = openList(QStringLiteral("张三"));
        whenModal([](QDialog* editor) {
            // The number is proposed before anything is typed, and focus starts on the name.
            QCOMPARE(lineText(editor, "Text1"), QStringLiteral("KH000001"));
            auto* picker = childOf<QDateEdit>(editor, "DTPicker1");
            QCOMPARE(picker->date(), QDate(2024, 3, 5));
            auto* name = childOf<QLineEdit>(editor, "Text2");
            QCOMPARE(editor->focusWidget(), name);
            typeText(name, QStringLiteral("王五"));
            // Enter goes from 联系人 past the QQ box to 开户银行.
            QTest::keyClick(name, Qt::Key_Return);
            auto* contact = childOf<QLineEdit>(editor, "Text6");
            contact->setFocus();
            typeText(contact, QStringLiteral("x"));
            QTest::keyClick(contact, Qt::Key_Return);
            // Enter on Text6 lands on Text8, skipping Text7.
            QCOMPARE(editor->focusWidget(), childOf<QWidget>(editor, "Text8"));
            // The code boxes are filled from the typed name.
            QCOMPARE(lineText(editor, "Text11"), QStringLiteral("WW"));
            QCOMPARE(lineText(editor, "Text12"), QStringLiteral("GG"));
            replaceText(childOf<QLineEdit>(editor, "Text18"), QStringLiteral("5"));
            picker->setDate(QDate(2024, 4, 1));
            auto* wubi = childOf<QLineEdit>(editor, "Text12");
            wubi->setFocus();
            // Enter on the last code box moves to ComSave, and Enter on the button saves and
            // closes the dialog.
            QTest::keyClick(wubi, Qt::Key_Return);
            QCOMPARE(editor->focusWidget(), childOf<QWidget>(editor, "ComSave"));
            MessageBox::setNextAnswer(QMessageBox::Ok);
            QTest::keyClick(editor->focusWidget(), Qt::Key_Return);
            QVERIFY(!editor->isVisible());
        });
        childOf<QPushButton>(form, "ComAdd")->click();
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("新增成功。")});
        const QVariantList row = stored(QStringLiteral("KH000001"));
        // Points typed as 5 are stored as 5.0. Boxes left alone keep their "-" default, as does
        // Text4.
        QCOMPARE(row, (QVariantList{"KH000001", 5.0, "王五", "-", "-", "-", "x", "-", "-", "-", "-", "2024-04-01", "WW", "GG"}));
        auto conn = Mod1::OpenConn();
        // typeof from SQLite confirms the picker's date went in as text, not as a number.
        QCOMPARE(conn->query(QStringLiteral("select typeof(维护日期) as t from 客户"))->text(0, QStringLiteral("t")),
                 QStringLiteral("text"));
        QCOMPARE(shownRows(list(form)), (QList<QStringList>{{"KH000001", "5", "王五", "-", "-", "-", "x", "-", "-", "-", "-",
                                                             "2024-04-01", "WW", "GG"}}));
    }

    // The name is checked against every other customer when adding and when changing, but not
    // against the customer's own record.
    void aNameAnotherCustomerHasIsRefused()
    {
        addCustomer("KH000001", 0, "王五", "1", "2024-03-05");
        addCustomer("KH000002", 0, "赵六", "2", "2024-03-05");
        frmCustomer* form = openList(QStringLiteral("管理员"));
        whenModal([](QDialog* editor) {
            // Two customers exist, so the next number is KH000003.
            QCOMPARE(lineText(editor, "Text1"), QStringLiteral("KH000003"));
            childOf<QLineEdit>(editor, "Text2")->setText(QStringLiteral("王五"));
            childOf<QLineEdit>(editor, "Text11")->setText(QStringLiteral("WW"));
            childOf<QLineEdit>(editor, "Text12")->setText(QStringLiteral("GG"));
            MessageBox::setNextAnswer(QMessageBox::Ok);
            childOf<QPushButton>(editor, "ComSave")->click();
            QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("客户名称已经存在，请增加标识用以区分！")});
            // The refusal uses a different title from the points refusal, which uses 提示.
            QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Varnholt"));
            QCOMPARE(editor->focusWidget(), childOf<QWidget>(editor, "Text2"));
            QVERIFY(editor->isVisible());
            // A trailing blank makes another name.
            childOf<QLineEdit>(editor, "Text2")->setText(QStringLiteral("王五 "));
            MessageBox::setNextAnswer(QMessageBox::Ok);
            childOf<QPushButton>(editor, "ComSave")->click();
            QVERIFY(!editor->isVisible());
        });
        childOf<QPushButton>(form, "ComAdd")->click();
        // The add with the trailing blank went in, making three customers.
        QCOMPARE(customerCount(), 3);

        childOf<QPushButton>(form, "ComAll")->click();
        clickRow(list(form), 1);
        whenModal([](QDialog* editor) {
            QCOMPARE(lineText(editor, "Text2"), QStringLiteral("赵六"));
            childOf<QLineEdit>(editor, "Text2")->setText(QStringLiteral("王五"));
            MessageBox::setNextAnswer(QMessageBox::Ok);
            childOf<QPushButton>(editor, "ComSave")->click();
            QCOMPARE(MessageBox::shownTexts().last(), QStringLiteral("客户名称已经存在，请增加标识用以区分！"));
            QVERIFY(editor->isVisible());
        });
        childOf<QPushButton>(form, "ComMod")->click();
        // The refused change left KH000002's name as it was.
        QCOMPARE(stored(QStringLiteral("KH000002")).value(2).toString(), QStringLiteral("赵六"));

        // Keeping one's own name is no clash.
        clickRow(list(form), 0);
        whenModal([](QDialog* editor) {
            childOf<QLineEdit>(editor, "Text3")->setText(QStringLiteral("999"));
            MessageBox::setNextAnswer(QMessageBox::Ok);
            childOf<QPushButton>(editor, "ComSave")->click();
            QVERIFY(!editor->isVisible());
        });
        childOf<QPushButton>(form, "ComMod")->click();
        QCOMPARE(MessageBox::shownTexts().last(), QStringLiteral("修改成功。"));
        QCOMPARE(stored(QStringLiteral("KH000001")).value(3).toString(), QStringLiteral("999"));
    }

    // The record is saved with its stored name untrimmed, and the history matches that exact name.
    void aCustomerIsChangedAsStored()
    {
        addCustomer("KH000001", 0, "王五", "1", "2024-03-05");
        // The second customer's name differs from the first only by a trailing blank, and its date
        // is empty.
        addCustomer("KH000002", 0, "王五 ", "2", "");
        addLine("2024-03-01", "王五", "", "出库", "可乐", 10, 2);
        addLine("2024-03-02", "王五 ", "", "出库", "雪碧", 5, 1);
        frmCustomer* form = openList(QStringLiteral("管理员"));
        childOf<QPushButton>(form, "ComAll")->click();
        // Shown trimmed, as the other one's name.
        QCOMPARE(shownRows(list(form)).at(1).at(2), QStringLiteral("王五"));
        clickRow(list(form), 1);
        whenModal([](QDialog* editor) {
            // The editor shows the raw name with its blank, while the list shows it trimmed.
            QCOMPARE(lineText(editor, "Text2"), QStringLiteral("王五 "));
            savePhone(editor, QStringLiteral("13900"));
        });
        childOf<QPushButton>(form, "ComMod")->click();
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("修改成功。")});
        const QVariantList row = stored(QStringLiteral("KH000002"));
        QCOMPARE(row.value(2).toString(), QStringLiteral("王五 "));
        QCOMPARE(row.value(3).toString(), QStringLiteral("13900"));
        // An empty date stays empty: nobody chose one.
        QCOMPARE(row.value(11).toString(), QString());
        QCOMPARE(shownRows(list(form)).at(1).at(11), QString());

        whenModal([](QDialog* editor) {
            const QStringList header{"日期", "商品名称", "销售额", "利润额"};
            // Only 雪碧 is listed. 王五's 可乐 line does not match the name with the trailing blank.
            QCOMPARE(gridRows(editor, "MSHFlexGrid1"), (QList<QStringList>{header, {"2024-03-02", "雪碧", "5", "1"}}));
        });
        doubleClickRow(list(form), 1);
    }

    // Every customer asked for, whatever the list shows, in the columns the
    // list shows: the hidden contact and bank columns stay out, points are
    // numbers in full.
    void exportsWriteTheShownColumnsOfTheTable()
    {
        // Fax is stored as NULL. The export expects an empty cell there rather than text.
        addCustomer({"KH000001", 12.6, "王五", "13800", QVariant(), "北京", "王", "12345", "工行", "6222", "老客户", "2024-03-05",
                     "WW", "GG"});
        addCustomer("KH000002", 2, "赵六", "13900", "2024-03-06");
        addCustomer("KH000003", 0, "李四", "15000", "2023-01-01");
        frmCustomer* form = openList(QStringLiteral("管理员"));
        QVERIFY(childOf<QPushButton>(form, "ComDel")->isEnabled());
        childOf<QPushButton>(form, "ComExcel")->click();
        childOf<QPushButton>(form, "ComExcel2")->click();
        // Each export hands one file to the desktop opener; both are recorded, and neither raises
        // a message.
        QCOMPARE(DesktopOpener::recorded().size(), 2);
        QVERIFY(MessageBox::shownTexts().isEmpty());
        // Exporting does not fill the list; the export reads the table directly.
        QCOMPARE(list(form)->model()->rowCount(), 0);

        QJsonObject all;
        QVERIFY(Openpyxl::read(DesktopOpener::recorded().at(0).target, &all));
        // Converts a 1-based row and column to a cell name and reads that cell from the first
        // sheet.
        auto cell = [](const QJsonObject& book, int row, int column) {
            return Openpyxl::cell(book, 0, CellRange::cellName(row, column));
        };
        auto value = [&cell](const QJsonObject& book, int row, int column) {
            return cell(book, row, column).value(QStringLiteral("v")).toVariant();
        };
        // Eleven columns, which is the fourteen table columns less the hidden 联系人, 开户银行 and 帐号.
        const QStringList shownHeaders{"编号",   "积分", "名称",     "电话",   "传真",  "地址",
                                       "QQ号码", "备注", "维护日期", "拼音码", "五笔码"};
        for (int column = 1; column <= 11; ++column)
            QCOMPARE(value(all, 1, column).toString(), shownHeaders.at(column - 1));
        const QVariantList first{"KH000001", 12.6,     "王五",       "13800", QVariant(), "北京",
                                 "12345",    "老客户", "2024-03-05", "WW",    "GG"};
        for (int column = 1; column <= 11; ++column) {
            const QVariant& expected = first.at(column - 1);
            const QVariant shown = value(all, 2, column);
            // Doubles are compared as numbers, so 12.6 must be stored as 12.6 in the cell, not
            // rounded to 13 as the list shows it.
            if (expected.typeId() == QMetaType::Double)
                QCOMPARE(shown.toDouble(), expected.toDouble());
            else
                QCOMPARE(shown.toString(), expected.toString());
        }
        // The points cell is numeric with a two-decimal display format.
        QCOMPARE(cell(all, 2, 2).value(QStringLiteral("t")).toString(), QStringLiteral("n"));
        QCOMPARE(cell(all, 2, 2).value(QStringLiteral("fmt")).toString(), QStringLiteral("0.00"));
        // There is no twelfth column in the header or in the data.
        for (int row = 1; row <= 2; ++row)
            QVERIFY(value(all, row, 12).isNull());
        QCOMPARE(value(all, 3, 1).toString(), QStringLiteral("KH000002"));
        QCOMPARE(value(all, 3, 11).toString(), QStringLiteral("WB"));
        QCOMPARE(value(all, 4, 9).toString(), QStringLiteral("2023-01-01"));
        // Row 5 is empty: one header row plus the three customers.
        QVERIFY(value(all, 5, 1).isNull());

        QJsonObject due;
        QVERIFY(Openpyxl::read(DesktopOpener::recorded().at(1).target, &due));
        QCOMPARE(value(due, 1, 10).toString(), QStringLiteral("拼音码"));
        // Due rows carry no promised order, so the numbers are sorted before comparing. KH000002's
        // 2024-03-06 is not yet due.
        QStringList dueNumbers{value(due, 2, 1).toString(), value(due, 3, 1).toString()};
        dueNumbers.sort();
        QCOMPARE(dueNumbers, (QStringList{"KH000001", "KH000003"}));
        QVERIFY(value(due, 4, 1).isNull());
    }
};

// The moc output is included at the end because the Q_OBJECT class is declared in this .cpp file.
VARNHOLT_TEST(TestFrmCustomer)
#include "tst_frmcustomer.moc"
