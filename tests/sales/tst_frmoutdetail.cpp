/*
 * Tests drive the sales records form, opened by openSalesRecords in sale mode or in the 退货 return
 * mode, over slips stored with saveSale, and check what its lists, totals, title and buttons show.
 * saveQueriedSales stores one fixed set of four sales and one return. The query test and the
 * aged-debt test both read that set, so changing a slip there changes the expected numbers in
 * both. Each query row names a mode, a button, the text typed into the prompt (null for a cancel)
 * and the slip numbers expected. The test limits the dates to January 2024 before handing the row
 * to checkQuery.
 */
#include "fixture.h"
#include "messagebox.h"
#include "salesrecordsdrive.h"

using namespace SalesRecordsDrive;

class TestFrmOutDetail : public VarnholtTestCase {
    Q_OBJECT

    // Sales around January 2024 and a return; today is 2024-03-05.
    static void saveQueriedSales()
    {
        // Only slips with a negative difference carry open debt here, so C0000002 drops out of
        // every debt query. C0000004 lies before January and C0000003 after it, so they appear
        // only in queries that ignore the dates.
        saveSale({.number = QStringLiteral("C0000001"),
                  .date = QStringLiteral("2024-01-05"),
                  .customer = QStringLiteral("王五"),
                  .salesman = QStringLiteral("李明"),
                  .difference = QStringLiteral("-5")});
        saveSale({.number = QStringLiteral("C0000002"),
                  .date = QStringLiteral("2024-01-20"),
                  .salesman = QStringLiteral("小李"),
                  .operatorName = QStringLiteral("小王")});
        saveSale({.number = QStringLiteral("C0000003"),
                  .date = QStringLiteral("2024-02-10"),
                  .customer = QStringLiteral("王小二"),
                  .salesman = QStringLiteral("张"),
                  .difference = QStringLiteral("-3")});
        saveSale({.number = QStringLiteral("C0000004"),
                  .date = QStringLiteral("2023-12-01"),
                  .customer = QStringLiteral("赵六"),
                  .salesman = QStringLiteral("李四"),
                  .difference = QStringLiteral("-8")});
        saveSale({.number = QStringLiteral("T0000001"),
                  .date = QStringLiteral("2024-01-10"),
                  .customer = QStringLiteral("王五"),
                  .salesman = QStringLiteral("李明"),
                  .difference = QStringLiteral("-2")});
    }

private slots:
    // The form opens on today's slips of its mode only. C0000001 is dated the day before, and
    // T0000003 is a return, so the sale list shows C0000002 alone.
    void eachModeOpensOnTodaysSlipsOfItsKind()
    {
        saveSale({.number = QStringLiteral("C0000001"), .date = QStringLiteral("2024-03-04")});
        saveSale({.number = QStringLiteral("C0000002"),
                  .introducer = QStringLiteral("李四"),
                  .salesman = QStringLiteral("小李"),
                  .difference = QStringLiteral("-5"),
                  .remark = QStringLiteral("月初")});
        saveSale({.number = QStringLiteral("T0000003")});
        auto* form = openSalesRecords();
        QCOMPARE(form->windowTitle(), QStringLiteral("销售记录"));
        QCOMPARE(label7(form), QStringLiteral("今日单据：(双击记录可以修改)"));
        QCOMPARE(shownHeaders(control<QTreeView>(form, "ListView1")),
                 (QStringList{"单据编号", "合计金额", "欠款金额", "还款金额", "尚欠金额", "操作员", "日期", "时间", "客户",
                              "业务员", "介绍人", "备注"}));
        QCOMPARE(shownHeaders(control<QTreeView>(form, "ListView2")),
                 (QStringList{"商品编号", "商品名称", "规格", "单位", "数量", "单价", "折扣", "金额", "成本金额"}));
        QCOMPARE(rows(form, "ListView1"),
                 QStringList{
                     "C0000002 | 10.60 | -5.00 | 0.00 | -5.00 | 管理员 | 2024-03-05 | 09:30:00 | 张三 | 小李 | 李四 | 月初"});
        // The figures are the sum of the listed slips' total and debt, here one slip of 10.60
        // owing -5.00.
        QCOMPARE(listTotals(form), QStringLiteral("10.60 / -5.00"));
        // Clicking a row puts its slip number into the window title.
        clickRow(form, "ListView1", 0);
        QCOMPARE(form->windowTitle(), QStringLiteral("销售记录--当前单：C0000002"));
        form->close();

        // In return mode the list holds only the T slip, and the title's prefix changes with the
        // mode.
        form = openSalesRecords(QStringLiteral("退货"));
        QCOMPARE(numbers(form), QStringList{"T0000003"});
        clickRow(form, "ListView1", 0);
        QCOMPARE(form->windowTitle(), QStringLiteral("销售退货记录--当前单：T0000003"));
        form->close();
        // Closing the return form leaves the shared slip mode empty again, so later forms do not
        // inherit it.
        QCOMPARE(appState().slipMode, QString());
    }

    void queriesListWhatTheyAsk_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typed"); // null: the dialog cancelled
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QStringList>("listed");
        const QString byCustomer = QStringLiteral("请输入客户：(留空显示日期内全部)");
        const QString byDebtor = QStringLiteral("请输入欠款客户：(留空则显示所有）");
        const QString bySalesman = QStringLiteral("请输入业务员：(留空则显示所有）");
        // The dates are January 2024.
        QTest::newRow("number") << QString() << "ComF2"
                                << "0002" << QStringLiteral("请输入单据编号：(留空显示日期内全部)") << QStringList{"C0000002"};
        // C0000003 also holds 王 but is dated February, and C0000002 has no such customer, so only
        // C0000001 is listed.
        QTest::newRow("customer within the dates") << QString() << "ComF3"
                                                   << "王" << byCustomer << QStringList{"C0000001"};
        // Cancelling lists every January sale: C0000004 is outside the dates and T0000001 is a
        // return.
        QTest::newRow("cancelled: every sale of the dates")
            << QString() << "ComF3" << QString() << byCustomer << QStringList{"C0000001", "C0000002"};
        QTest::newRow("operator") << QString() << "ComF6"
                                  << "小王" << QStringLiteral("请输入操作员：(留空显示日期内全部)") << QStringList{"C0000002"};
        // Debt queries ignore the dates, so C0000003 from February is listed, while the return
        // T0000001 is not.
        QTest::newRow("open debts of customers holding 王, any date") << QString() << "ComF8"
                                                                      << "王" << byDebtor << QStringList{"C0000001", "C0000003"};
        // C0000002's salesman also holds 李 but owes nothing, so it stays out, while C0000004 from
        // December is listed.
        QTest::newRow("open debts of salesmen holding 李, any date") << QString() << "ComF11"
                                                                     << "李" << bySalesman << QStringList{"C0000001", "C0000004"};
        // With nothing typed, every sale with open debt is listed, whatever its salesman.
        QTest::newRow("cancelled: every open sale")
            << QString() << "ComF11" << QString() << bySalesman << QStringList{"C0000001", "C0000003", "C0000004"};
        QTest::newRow("returns: open debts of a salesman") << QStringLiteral("退货") << "ComF11"
                                                           << "李" << bySalesman << QStringList{"T0000001"};
        QTest::newRow("returns: customer within the dates") << QStringLiteral("退货") << "ComF3"
                                                            << "王" << byCustomer << QStringList{"T0000001"};
    }
    void queriesListWhatTheyAsk()
    {
        QFETCH(QString, mode);
        QFETCH(QString, button);
        QFETCH(QString, typed);
        QFETCH(QString, prompt);
        QFETCH(QStringList, listed);
        saveQueriedSales();
        auto* form = openSalesRecords(mode);
        // The date range bounds the number, customer and operator queries, but the debt queries
        // ignore it.
        setDates(form, QStringLiteral("2024-01-01"), QStringLiteral("2024-01-31"));
        checkQuery(form, button, typed, prompt, listed);
    }

    // The queries open a dialog named frmOut15 with its Text1 box hidden, and Escape in Text2
    // cancels it, so the query ends without results.
    void theQueriesAskThroughTheSalesQueryDialog()
    {
        auto* form = openSalesRecords();
        QString asked;
        whenModal([&asked](QDialog* dialog) {
            asked = dialog->objectName();
            QVERIFY(!control(dialog, "Text1")->isVisible());
            QTest::keyClick(control(dialog, "Text2"), Qt::Key_Escape);
        });
        control<QPushButton>(form, "ComF11")->click();
        QCOMPARE(asked, QStringLiteral("frmOut15"));
        QCOMPARE(control<QPushButton>(form, "ComF11")->text(), QStringLiteral("业务员负责款项"));
        QCOMPARE(control<QPushButton>(form, "ComF8")->text(), QStringLiteral("欠款客户查询"));
        QCOMPARE(control<QPushButton>(form, "ComF9")->text(), QStringLiteral("收款操作及记录"));
        QCOMPARE(control<QPushButton>(form, "ComSell")->text(), QStringLiteral("生成销售单"));
    }

    void agedDebtsAreThoseOlderThanTheDays()
    {
        saveQueriedSales();
        auto* form = openSalesRecords();
        // Up to 2024-02-04.
        fillAndEnter(form, "Text1", QStringLiteral("30"));
        // With today at 2024-03-05 and 30 days, C0000001 (January 5) and C0000004 (December 1) are
        // old enough and owe money. C0000003 is too recent and C0000002 owes nothing.
        QCOMPARE(numbers(form), (QStringList{"C0000001", "C0000004"}));
        // The two slips total 2 × 10.60 = 21.20, and their debts are -5 + -8 = -13.00.
        QCOMPARE(listTotals(form), QStringLiteral("21.20 / -13.00"));
    }

    void onlyTheAdministratorSeesTheCostAndDeletes_data()
    {
        QTest::addColumn<QString>("operatorName");
        QTest::addColumn<bool>("administrator");
        QTest::newRow("administrator") << QStringLiteral("管理员") << true;
        QTest::newRow("another operator") << QStringLiteral("小王") << false;
    }
    void onlyTheAdministratorSeesTheCostAndDeletes()
    {
        QFETCH(QString, operatorName);
        QFETCH(bool, administrator);
        // The sale costs its quantity at the stock's average.
        SlipBooks::putStock(QStringLiteral("SP000001"), QStringLiteral("10"), QStringLiteral("80"), QStringLiteral("8"));
        saveSale({.number = QStringLiteral("C0000001"),
                  .lines = {SlipBooks::salesLine(QStringLiteral("SP000001"), QStringLiteral("2"), QStringLiteral("10"),
                                                 QStringLiteral("20.00"), QStringLiteral("8"))}});
        auto* form = openSalesRecords({}, operatorName);
        clickRow(form, "ListView1", 0);
        // The cost amount of 16.00 is the quantity 2 × the average 8.
        QCOMPARE(rows(form, "ListView2"),
                 QStringList{"SP000001 | 商品SP000001 | 500ml | 瓶 | 2.00 | 10.00 | 100 | 20.00 | 16.00"});
        // Column 8 is the cost amount, the last header. It is hidden for any operator but 管理员, and
        // deleting is enabled only for 管理员.
        QCOMPARE(control<QTreeView>(form, "ListView2")->isColumnHidden(8), !administrator);
        QCOMPARE(control<QPushButton>(form, "ComDel")->isEnabled(), administrator);
    }
};

VARNHOLT_TEST(TestFrmOutDetail)
#include "tst_frmoutdetail.moc"
