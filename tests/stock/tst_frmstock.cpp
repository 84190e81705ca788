/*
 * Tests the stock list form. The list shows stored stock rows with their totals, filters them
 * through two limit alarms and two typed queries, and exports to a spreadsheet. putStock writes
 * rows straight into the stock table with numbered codes. The tests open the form, click its
 * buttons, and read the shown rows, the totals and the exported workbook. Typed queries are
 * answered through whenModal, which must be set up before the click that opens the query dialog.
 */
#include "appstate.h"
#include "cellrange.h"
#include "dbsession.h"
#include "desktop.h"
#include "driving.h"
#include "fixture.h"
#include "frmStock.h"
#include "itemviews.h"
#include "messagebox.h"
#include "openpyxl.h"
#include "paths.h"
#include "testfiles.h"
#include "typing.h"

#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>

namespace {
// Captions the list and the export's first row must show, in the order the stored columns are
// read.
const QStringList Headers{"商品类别", "商品编号", "商品名称", "规格",     "单位",
                          "均价",     "库存金额", "库存上限", "库存下限", "现有库存"};
// Stock table columns; the values list in putStock is built in this same order.
const QStringList StockColumns{"类别", "商品编号", "商品名称", "规格", "单位", "均价", "金额", "库存上限", "库存下限", "库存量"};

// A stock row: quantity, value, upper and lower limit, category (NULL where invalid).
struct Stock {
    const char* name;
    QVariant quantity, value, upper, lower, category;
};

void putStock(const QList<Stock>& rows)
{
    // Each test first asserts that the connection opened.
    auto conn = Mod1::OpenConn();
    QVERIFY(conn);
    // Counting from 1 gives codes SP000001, SP000002 and so on in list order, which the tests
    // compare against.
    int number = 0;
    for (const Stock& row : rows) {
        // Specification, unit and an average of 2.0 are fixed for every row, so each shown average
        // is 2.00.
        const QVariantList values{row.category,
                                  QStringLiteral("SP%1").arg(++number, 6, 10, QLatin1Char('0')),
                                  QString::fromUtf8(row.name),
                                  QStringLiteral("500ml"),
                                  QStringLiteral("瓶"),
                                  2.0,
                                  row.value,
                                  row.upper,
                                  row.lower,
                                  row.quantity};
        ColumnValues columns;
        for (int c = 0; c < StockColumns.size(); ++c)
            columns.append({StockColumns[c], values[c]});
        QVERIFY(conn->insert(QStringLiteral("库存"), columns));
    }
}

// The shop of the examples: B sits on both its limits, D has none, E no category.
void putExampleStock()
{
    const QVariant none;
    // With E left out for its missing category, the list totals quantities 5+4+0+3 = 12 and values
    // 10+8+0+6 = 24.
    putStock({{"A", 5, 10, 4, 1, "饮料"},
              {"B", 4, 8, 4, 4, "饮料"},
              {"C", 0, 0, 10, 2, "零食"},
              {"D'辣条", 3, 6, none, none, "零食"},
              {"E", 1, 2, 5, 2, none}});
}

frmStock* openStock()
{
    // The form is shown and made active so key clicks reach it.
    auto* form = new frmStock;
    form->show();
    QApplication::setActiveWindow(form);
    return form;
}

QTreeView* list(QWidget* form) { return childOf<QTreeView>(form, "ListView1"); }

QStringList listedNames(QWidget* form)
{
    QStringList names;
    // Column 2 of each shown row is the goods name.
    for (const QStringList& row : shownRows(list(form)))
        names << row.value(2);
    return names;
}

QStringList totals(QWidget* form)
{
    // The first box sums quantity and the second sums value.
    return {childOf<QLineEdit>(form, "TextSum1")->text(), childOf<QLineEdit>(form, "TextSum2")->text()};
}

void click(QWidget* form, const char* button) { childOf<QPushButton>(form, button)->click(); }
}

class TestFrmStock : public VarnholtTestCase {
    Q_OBJECT
private slots:
    // Stock the program did not write (a fifth decimal): each cell rounds its
    // stored value once, and the totals sum the rows as stored, rounded once.
    void theTotalsSumTheStoredFiguresExactly()
    {
        // The quantity 1.00495 is stored with a fifth decimal. Values of 0.125 each round half up
        // to 0.13.
        putStock({{"A", 1.00495, 0.125, 4, 1, "饮料"}, {"B", 1, 0.125, 4, 1, "饮料"}});
        QPointer<frmStock> form = openStock();
        const QList<QStringList> rows = shownRows(list(form));
        QCOMPARE(rows.size(), 2);
        QCOMPARE((QStringList{rows[0][6], rows[0][9], rows[1][6], rows[1][9]}), (QStringList{"0.13", "1.00", "0.13", "1.00"}));
        // The quantity total 2.00495 becomes 2.00. The value total 0.25 is rounded once from the
        // stored figures, not summed from the shown 0.13 cells, which would give 0.26.
        QCOMPARE(totals(form), (QStringList{"2.00", "0.25"}));
    }

    void opensOnEveryRowWithACategory()
    {
        putExampleStock();
        QPointer<frmStock> form = openStock();
        QCOMPARE(form->windowTitle(), QStringLiteral("库存商品管理"));
        QStringList captions;
        for (const char* name : {"ComF2", "ComF9", "ComF5", "ComF6", "ComExcel", "ComRtn"})
            captions << childOf<QPushButton>(form, name)->text();
        QCOMPARE(captions,
                 (QStringList{"按商品名称查询", "按商品类别查询", "库存上限报警", "库存下限报警(需进货)", "导出", "关闭 ESC"}));
        QCOMPARE(shownHeaders(list(form)), Headers);
        const QList<QStringList> rows = shownRows(list(form));
        // Row E has no category and is left out, so 4 of the 5 rows appear.
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0], (QStringList{"饮料", "SP000001", "A", "500ml", "瓶", "2.00", "10.00", "4.00", "1.00", "5.00"}));
        // Limits that are missing show nothing.
        QCOMPARE(rows[3], (QStringList{"零食", "SP000004", "D'辣条", "500ml", "瓶", "2.00", "6.00", "", "", "3.00"}));
        QCOMPARE(totals(form), (QStringList{"12.00", "24.00"}));
        const QAbstractItemModel* model = list(form)->model();
        auto alignment = [model](int column) {
            return model->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
        };
        // The average is right-aligned while the current stock is left-aligned.
        QCOMPARE(alignment(5), Qt::Alignment(Qt::AlignRight));
        QCOMPARE(alignment(9), Qt::Alignment(Qt::AlignLeft));

        QTest::keyClick(list(form), Qt::Key_Escape);
        // Escape on the list closes the form. Posting the deferred deletes destroys it, so the
        // guarded pointer turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!form);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void alarmsTestEachRowStrictlyWhateverCameBefore()
    {
        putExampleStock();
        frmStock* form = openStock();
        whenModal([](QDialog* prompt) {
            auto* box = childOf<QLineEdit>(prompt, "Text2");
            typeText(box, QStringLiteral("E"));
            QTest::keyClick(box, Qt::Key_Return);
        });
        click(form, "ComF2");
        // The name query narrows the list to E before either alarm runs.
        QCOMPARE(listedNames(form), QStringList{"E"});

        click(form, "ComF5");
        // The upper alarm ignores the earlier query and lists only rows whose quantity is strictly
        // above the upper limit. A has 5 > 4, while B at 4 = 4 is left out.
        QCOMPARE(listedNames(form), QStringList{"A"});
        QCOMPARE(totals(form), (QStringList{"5.00", "10.00"}));
        click(form, "ComF6");
        // The lower alarm lists quantity strictly below the lower limit: C with 0 < 2 and E with 1
        // < 2. E appears here even though it has no category, and B at 4 = 4 is left out again.
        QCOMPARE(listedNames(form), (QStringList{"C", "E"}));
        QCOMPARE(totals(form), (QStringList{"1.00", "2.00"}));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void typedTextsFindRows_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        const QString name = QStringLiteral("请输入商品名称：");
        const QString category = QStringLiteral("请输入商品类别：");
        const QStringList withCategory{"A", "B", "C", "D'辣条"};
        const QStringList all = withCategory + QStringList{"E"};
        // The blanks around the typed category are dropped and the rest matches inside the
        // category.
        QTest::newRow("category within blanks") << "ComF9" << category << false << " 饮 " << QStringList{"A", "B"};
        // Cancelling or leaving the category empty goes back to the rows with a category.
        QTest::newRow("category cancelled") << "ComF9" << category << true << "饮" << withCategory;
        QTest::newRow("category empty") << "ComF9" << category << false << "" << withCategory;
        QTest::newRow("category nowhere") << "ComF9" << category << false << "文具" << QStringList{};
        // Cancelling or blanking the name query lists every row, including E.
        QTest::newRow("name cancelled") << "ComF2" << name << true << "A" << all;
        QTest::newRow("name empty") << "ComF2" << name << false << "  " << all;
        // The quote is matched as text and regardless of case.
        QTest::newRow("name with a quote") << "ComF2" << name << false << "d'" << QStringList{"D'辣条"};
        QTest::newRow("a typed % matches anything") << "ComF2" << name << false << "%" << all;
    }
    void typedTextsFindRows()
    {
        QFETCH(QString, button);
        QFETCH(QString, prompt);
        QFETCH(bool, cancel);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        putExampleStock();
        frmStock* form = openStock();
        // The dialog is checked as it opens: only the second input is visible and it holds focus.
        whenModal([=](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("frmStock1"));
            QCOMPARE(dialog->windowTitle(), QStringLiteral("查询条件"));
            QCOMPARE(childOf<QLabel>(dialog, "Label1")->text(), prompt);
            QVERIFY(!childOf<QLineEdit>(dialog, "Text1")->isVisible());
            auto* box = childOf<QLineEdit>(dialog, "Text2");
            QCOMPARE(dialog->focusWidget(), box);
            typeText(box, typed);
            QTest::keyClick(box, cancel ? Qt::Key_Escape : Qt::Key_Return);
        });
        click(form, qPrintable(button));
        QCOMPARE(listedNames(form), listed);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void exportHoldsTheRowsBelowTheLowerLimitAsStored()
    {
        putExampleStock();
        // The export starts from the delivered template, whose bytes are saved to prove the
        // template is left unchanged.
        const QString templatePath = Paths::deliveredFile(appPath(), QStringLiteral("data5.xls"));
        const QByteArray templateBytes = TestFiles::bytesOf(templatePath);
        QVERIFY(!templateBytes.isEmpty());
        frmStock* form = openStock();
        // The list is switched to the upper alarm first to show that the export does not follow
        // the shown list.
        click(form, "ComF5");
        click(form, "ComExcel");
        QVERIFY(MessageBox::shown().isEmpty());
        // One file is handed to the desktop opener, and its target is the workbook read below.
        QCOMPARE(DesktopOpener::recorded().size(), 1);
        QCOMPARE(TestFiles::bytesOf(templatePath), templateBytes);
        QCOMPARE(listedNames(form), QStringList{"A"});

        QJsonObject book;
        QVERIFY(Openpyxl::read(DesktopOpener::recorded().at(0).target, &book));
        auto cell = [&book](int row, int column) { return Openpyxl::cell(book, 0, CellRange::cellName(row, column)); };
        // Row 1 carries the list captions.
        for (int column = 1; column <= 10; ++column)
            QCOMPARE(cell(1, column).value(QStringLiteral("v")).toString(), Headers[column - 1]);
        // Rows 2 and 3 hold C and E, the rows below their lower limit, with E's missing category
        // left as an empty cell.
        const QList<QVariantList> expected{{"零食", "SP000003", "C", "500ml", "瓶", 2, 0, 10, 2, 0},
                                           {QVariant(), "SP000005", "E", "500ml", "瓶", 2, 2, 5, 2, 1}};
        for (int row = 0; row < expected.size(); ++row) {
            for (int column = 0; column < 10; ++column) {
                const QVariant value = expected[row][column];
                const QJsonObject shown = cell(row + 2, column + 1);
                const QByteArray where = CellRange::cellName(row + 2, column + 1).toLatin1();
                if (value.isNull()) {
                    QVERIFY2(shown.value(QStringLiteral("v")).toVariant().isNull(), where);
                } else if (value.typeId() == QMetaType::QString) {
                    QCOMPARE(shown.value(QStringLiteral("v")).toString(), value.toString());
                } else {
                    // Every number is written as a numeric cell with the 0.00 format, not as text.
                    QVERIFY2(shown.value(QStringLiteral("t")).toString() == QStringLiteral("n"), where);
                    QCOMPARE(shown.value(QStringLiteral("v")).toDouble(), value.toDouble());
                    QVERIFY2(shown.value(QStringLiteral("fmt")).toString() == QStringLiteral("0.00"), where);
                }
            }
        }
        // Nothing follows the two rows.
        QVERIFY(cell(4, 2).value(QStringLiteral("v")).toVariant().isNull());
    }

    void missingValuesShowNothingAndCountZero()
    {
        const QVariant none;
        putStock({{"A", 5, 10, 4, 1, "饮料"}, {"F", none, none, none, none, "饮料"}});
        frmStock* form = openStock();
        // A row with every figure missing shows empty cells, while its fixed average still shows.
        QCOMPARE(shownRows(list(form)).at(1), (QStringList{"饮料", "SP000002", "F", "500ml", "瓶", "2.00", "", "", "", ""}));
        // The missing figures count as zero, so the totals are A's alone.
        QCOMPARE(totals(form), (QStringList{"5.00", "10.00"}));
        click(form, "ComF6");
        // A missing quantity and limit do not satisfy the lower alarm.
        QCOMPARE(listedNames(form), QStringList{});
        QCOMPARE(totals(form), (QStringList{"0.00", "0.00"}));
    }

    void anEmptyStockListsNothing()
    {
        frmStock* form = openStock();
        QCOMPARE(shownRows(list(form)), QList<QStringList>{});
        QCOMPARE(totals(form), (QStringList{"0.00", "0.00"}));
    }

    void aFailedReadIsReportedAndLeavesTheListEmpty()
    {
        putExampleStock();
        frmStock* form = openStock();
        // Only the upper-alarm query fails; the opening read runs before the hook is set and still
        // succeeds.
        Database::setFailureHook([](const QString& sql) -> std::optional<DbError> {
            if (sql.contains(QStringLiteral("库存量 > 库存上限")))
                return DbError{10, QStringLiteral("disk I/O error")};
            return std::nullopt;
        });
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "ComF5");
        // The error is shown as its code and text.
        QCOMPARE(MessageBox::shownTexts(), QStringList{"Error 10: disk I/O error"});
        QCOMPARE(shownRows(list(form)), QList<QStringList>{});
        QCOMPARE(totals(form), (QStringList{"0.00", "0.00"}));
        // After the failure the list and totals are cleared and the database is left closed.
        QVERIFY(!Database::isOpen());
    }
};

VARNHOLT_TEST(TestFrmStock)
#include "tst_frmstock.moc"
