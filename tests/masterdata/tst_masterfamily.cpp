// The family's parameters that categories, units and suppliers do not use:
// formats, kept filter options, lists filled on demand, administrator-only
// deletion, the view mode, combo and money boxes, and the save hooks.
#include "appstate.h"
#include "dbsession.h"
#include "fixture.h"
#include "frmCustomer.h"
#include "frmGoods.h"
#include "inifile.h"
#include "masterdrive.h"
#include "mastereditor.h"
#include "messagebox.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <cerrno>

namespace {
// The goods design narrowed to what these tests read: money, hidden money,
// stock as a plain number, three kept options.
ListDesign goodsLikeList()
{
    ListDesign design = goodsListDesign();
    const QStringList read{"商品编号", "商品名称", "单位", "进价", "批发价", "库存量", "自编码"};
    // Keeps only the listed columns, in the design's own order; the tests then address them by
    // position, reading column 3 as a shown money column and column 4 as the hidden one.
    design.columns.removeIf([&read](const ListColumn& column) { return !read.contains(column.column); });
    // Drops the design's last filter option; the filter tests click Option9 and Option11 and read
    // the sections of Option9 to Option11.
    design.filters.removeLast();
    // Cleared; a test that opens an editor installs its own through showModally.
    design.openEditor = {};
    return design;
}

// The customer design narrowed to what these tests read: empty until asked,
// whole numbers, kept options under another key, deletion for the
// administrator, double-click views.
ListDesign customerLikeList()
{
    ListDesign design = customerListDesign();
    const QStringList read{"编号", "积分", "名称", "电话"};
    design.columns.removeIf([&read](const ListColumn& column) { return !read.contains(column.column); });
    // Option6 and Option7 are taken out; the tests here use Option5, the designed choice, and
    // Option8, which filters by phone.
    design.filters.removeIf(
        [](const FilterOption& option) { return option.objectName == "Option6" || option.objectName == "Option7"; });
    design.openEditor = {};
    return design;
}

// The goods fields these tests need: a combo whose items are read from the 计量单位 table, a money box
// with a hint label beside it, and Text15 with no rule, which the add test expects stored as "-"
// when left empty.
EditorDesign goodsLikeEditor()
{
    using enum FieldRule;
    return {
        .number = NumberSchemes::Goods,
        .fields =
            {
                {.objectName = "Text1", .label = "商品编号", .column = "商品编号", .rule = Required},
                {.objectName = "Text2", .label = "商品名称", .column = "商品名称", .rule = Required},
                {.objectName = "Text4",
                 .label = "单    位",
                 .column = "单位",
                 .rule = Required,
                 .kind = FieldKind::Combo,
                 .itemsFrom = "计量单位"},
                {.objectName = "Text6",
                 .label = "进    价",
                 .column = "进价",
                 .rule = Untested,
                 .kind = FieldKind::Money,
                 .hint = "（入货调用）"},
                {.objectName = "Text15", .label = "自 编 码", .column = "自编码"},
            },
    };
}

// Gives the goods design a class with a (list, mode, parent) constructor, the form the editor
// tests hand to showModally.
class GoodsLikeEditor : public MasterEditor {
public:
    GoodsLikeEditor(MasterListPanel& list, EditorMode mode, QWidget* parent)
        : MasterEditor(goodsLikeEditor(), list, mode, parent)
    {
    }
};

EditorDesign customerLikeEditor()
{
    using enum FieldRule;
    return {
        .number = NumberSchemes::Customers,
        .fields =
            {
                {.objectName = "Text1", .label = "编    号", .column = "编号", .rule = Required},
                {.objectName = "Text2", .label = "名    称", .column = "名称", .rule = Required},
                {.objectName = "Text3", .label = "电    话", .column = "电话", .labelName = "Label3"},
            },
        .caption = "会员客户记录",
        .viewCaption = "客户信息及消费记录",
        .refuseSave = [](DbSession& session, const MasterRecord& record, EditorMode) -> DbResult<std::optional<Refusal>> {
            // Looks for any customer that already has the record's name; a failed query passes its
            // error up instead of a refusal.
            auto same = session.query(QStringLiteral("select 1 from 客户 where 名称 = ?"), {record.value("名称")});
            if (!same)
                return same.error();
            // No row with that name means no refusal and the save goes on.
            if (same->isEmpty())
                return std::optional<Refusal>();
            // The refusal names Text2, where the refusal test expects focus to land after the
            // message.
            return std::optional<Refusal>(
                Refusal{QStringLiteral("客户名称已经存在，请增加标识用以区分！"), {}, QStringLiteral("Text2")});
        },
        // A second write in the same transaction.
        .alsoWrite = [](DbSession& session, const MasterRecord& record, EditorMode) -> DbStatus {
            // Its status decides the save: the refusal test's update trigger makes this statement
            // fail and then expects the inserted customer gone as well.
            return session.exec(QStringLiteral("update 客户 set 积分 = 10 where 编号 = ?"), {record.value("编号")}).status();
        },
    };
}

class CustomerLikeEditor : public MasterEditor {
public:
    CustomerLikeEditor(MasterListPanel& list, EditorMode mode, QWidget* parent)
        : MasterEditor(customerLikeEditor(), list, mode, parent)
    {
        // The history label exists only in View mode; the add test checks it is absent.
        if (mode != EditorMode::View)
            return;
        auto* history = new QLabel(QStringLiteral("会 员 客 户 个 人 消 费 情 况"), this);
        history->setObjectName(QStringLiteral("history"));
        addSidePart(history);
    }
};
}

class TestMasterFamily : public VarnholtTestCase {
    Q_OBJECT

    QString ini(const QString& section, const QString& key)
    {
        // Opens config.ini next to the application on each call, so every read sees what the panel
        // last wrote.
        return IniFile(appPath() + QStringLiteral("/config.ini")).read(section, key);
    }

    MasterListPanel* showPanel(ListDesign design)
    {
        auto* panel = new MasterListPanel(std::move(design));
        panel->resize(800, 400);
        panel->show();
        // Made the active window so key clicks and focus checks reach the panel.
        QApplication::setActiveWindow(panel);
        return panel;
    }

    void execute(const QString& sql)
    {
        auto conn = Mod1::OpenConn();
        auto done = conn->exec(sql);
        // The error text is fetched only when the statement failed.
        QVERIFY2(done, qPrintable(done ? QString() : done.error().text()));
    }

private slots:
    void cellsFormatRawValues()
    {
        // Names and units carry stray spaces, one wholesale price is null and one purchase price
        // rounds at the third decimal, to show how cells turn raw values into text.
        execute("insert into 商品信息 (商品编号, 商品名称, 单位, 进价, 批发价, 自编码) values "
                "('SP000001', ' 可乐 ', '瓶', 3, 2.5, 'K1'), ('SP000002', '雪碧', '瓶', 1234.567, null, null), "
                "('SP000003', '芬达', '瓶', 0.005, 1, 'F')");
        // SP000003 gets no stock row and is expected to show 0, while the new product in the add
        // test shows its missing stock as empty.
        execute("insert into 库存 (商品编号, 库存量) values ('SP000001', 12.5), ('SP000002', 3), ('SP000002', 7)");
        MasterListPanel* panel = showPanel(goodsLikeList());
        // Money gets two decimals (1234.567 shows 1234.57, 2.5 shows 2.50, 0.005 shows 0.01),
        // stock stays a plain number (12.5), text is trimmed, and a null price is empty text.
        QCOMPARE(shownRows(panel->view()), (QList<QStringList>{
                                               {"SP000001", "可乐", "瓶", "3.00", "2.50", "12.5", "K1"},
                                               {"SP000002", "雪碧", "瓶", "1234.57", "", "3", ""},
                                               {"SP000003", "芬达", "瓶", "0.01", "1.00", "0", "F"},
                                           }));
        // Column 4, the wholesale price, is hidden by the design; column 3 must pass
        // showsColumnWhole.
        QVERIFY(panel->view()->isColumnHidden(4));
        QVERIFY(showsColumnWhole(panel->view(), 3));
        // Money is right aligned; only the horizontal bits are compared, so any vertical flag is
        // ignored.
        QCOMPARE(panel->model()->index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
        // The raw value stays as read.
        QCOMPARE(panel->model()->index(1, 3).data(RecordTableModel::RawValueRole).toDouble(), 1234.567);
    }

    // Each column fits its header and what it lists; the designed width is only where it starts.
    void columnsFitTheirHeadersAndRows()
    {
        const QString longName = QStringLiteral("特级陈年绍兴花雕酒二十年陈酿礼盒装");
        const QString bigPrice = QStringLiteral("123456789.00");
        execute(QStringLiteral("insert into 商品信息 (商品编号, 商品名称, 单位, 进价) values "
                               "('SP000001', '%1', '瓶', 123456789), ('SP000002', '茶', '个', 1)")
                    .arg(longName));
        MasterListPanel* panel = showPanel(goodsLikeList());
        RecordGrid* view = panel->view();
        // The focus frame margin plus one on each side, the room an item view leaves around a
        // cell's text.
        const int margins = 2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
        const auto textFits = [&](int column, const QString& text) {
            return view->columnWidth(column) >= view->fontMetrics().horizontalAdvance(text) + margins;
        };
        // The long name and a nine-figure price must fit whole, so the rows can widen a column
        // past its designed width.
        QVERIFY(textFits(1, longName));
        QVERIFY(textFits(3, bigPrice));
        // A short column is as wide as its header, not its twips, and money
        // keeps no room for figures it does not list.
        QCOMPARE(view->columnWidth(2), view->header()->sectionSizeHint(2));
        QVERIFY(!textFits(3, QStringLiteral("-99999999999.99")));
    }

    void theListModelKeepsItsContract()
    {
        execute(
            "insert into 商品信息 (商品编号, 商品名称, 拼音码) values ('SP000001', '可乐', 'KL'), ('SP000002', '雪碧', 'XB')");
        MasterListPanel* panel = showPanel(goodsLikeList());
        // The tester checks every signal and index the model gives during the filtering,
        // appending, replacing and removing below, failing the test on any broken rule.
        QAbstractItemModelTester tester(panel->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Lowercase k matches the pinyin code KL, so only the first product stays listed.
        panel->filterBox()->setText(QStringLiteral("k"));
        QCOMPARE(panel->model()->rowCount(), 1);
        panel->model()->appendRow({"SP000003", "芬达"});
        // Row 0 is the filtered product; the replaced name must reach the view's text.
        panel->model()->setRow(0, {"SP000001", "百事可乐"});
        QCOMPARE(shownRows(panel->view()).at(0).at(1), QStringLiteral("百事可乐"));
        panel->model()->removeRow(1);
        // After fillWhere the list holds two rows, the count of stored products, not the one row
        // left in the model.
        panel->fillWhere();
        QCOMPARE(panel->model()->rowCount(), 2);
    }

    void filterOptionIsKeptAcrossOpenings()
    {
        execute("insert into 商品信息 (商品编号, 拼音码, 自编码) values ('SP000001', 'KL', 'A7'), ('SP000002', 'XB', 'B7')");
        MasterListPanel* panel = showPanel(goodsLikeList());
        // Option9 is the designed choice, and merely opening the panel writes nothing to the ini
        // file.
        QVERIFY(childOf<QRadioButton>(panel, "Option9")->isChecked());
        QCOMPARE(ini("option9", "name"), QString());
        panel->filterBox()->setText(QStringLiteral("k"));
        QCOMPARE(panel->model()->rowCount(), 1);

        // The click writes the whole group, one section per option, each under the key name.
        QTest::mouseClick(childOf<QRadioButton>(panel, "Option11"), Qt::LeftButton);
        QCOMPARE(ini("option9", "name"), QStringLiteral("False"));
        QCOMPARE(ini("option10", "name"), QStringLiteral("False"));
        QCOMPARE(ini("option11", "name"), QStringLiteral("True"));
        QCOMPARE(childOf<QLabel>(panel, "Label2")->text(), QStringLiteral("输入自编码筛选"));
        // The count stays at 1 after the switch; the text 7 then matches both own codes, A7 and
        // B7.
        QCOMPARE(panel->model()->rowCount(), 1);
        panel->filterBox()->setText(QStringLiteral("7"));
        QCOMPARE(panel->model()->rowCount(), 2);

        // A second panel reads the kept option back: Option11 checked, its label shown, and with
        // an empty filter both products listed.
        MasterListPanel* again = showPanel(goodsLikeList());
        QVERIFY(childOf<QRadioButton>(again, "Option11")->isChecked());
        QCOMPARE(childOf<QLabel>(again, "Label2")->text(), QStringLiteral("输入自编码筛选"));
        QCOMPARE(again->model()->rowCount(), 2);
    }

    // The group's options are one rewrite: a write failing at the second
    // section keeps the old choice whole, told once.
    void anOptionGroupThatCannotBeSavedKeepsTheOldChoice()
    {
        MasterListPanel* panel = showPanel(goodsLikeList());
        // Clicking Option9 first writes a known group, True, False, False, for the failed rewrite
        // to be compared against.
        QTest::mouseClick(childOf<QRadioButton>(panel, "Option9"), Qt::LeftButton);
        // Makes writing the option10 section fail with ENOSPC; the Ok answer closes the one error
        // box the panel shows.
        IniFile::setWriteFailure(ENOSPC, QStringLiteral("option10"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(childOf<QRadioButton>(panel, "Option11"), Qt::LeftButton);
        QCOMPARE(MessageBox::shown().size(), 1);
        // All three sections still hold the choice from before the click, so option9 was not left
        // rewritten to False.
        QCOMPARE(ini("option9", "name"), QStringLiteral("True"));
        QCOMPARE(ini("option10", "name"), QStringLiteral("False"));
        QCOMPARE(ini("option11", "name"), QStringLiteral("False"));
    }

    void unreadableOptionsKeepTheDesignedChoice()
    {
        IniFile file(appPath() + QStringLiteral("/config.ini"));
        // Values that are neither True nor False under nameC, the customer list's key, one of them
        // empty.
        file.write("option5", "nameC", "yes");
        file.write("option8", "nameC", "");
        MasterListPanel* panel = showPanel(customerLikeList());
        // The unreadable values are ignored: Option5, the designed choice, is checked with its
        // pinyin label.
        QVERIFY(childOf<QRadioButton>(panel, "Option5")->isChecked());
        QCOMPARE(childOf<QLabel>(panel, "Label2")->text(), QStringLiteral("输入拼音码筛选"));
        // Opening the panel leaves the unreadable value as it was written.
        QCOMPARE(ini("option5", "nameC"), QStringLiteral("yes"));
    }

    void listFilledOnDemandAndEmptiedByAnEmptyFilter()
    {
        execute("insert into 客户 (编号, 积分, 名称, 电话) values ('KH000001', 12.6, '王五', '13800'), "
                "('KH000002', 2.5, '赵六', null)");
        MasterListPanel* panel = showPanel(customerLikeList());
        // The customer list stays empty until fillWhere is called.
        QCOMPARE(panel->model()->rowCount(), 0);
        panel->fillWhere();
        // Points show as whole numbers, 12.6 as 13 and 2.5 as 3, and a null phone as empty text.
        QCOMPARE(shownRows(panel->view()),
                 (QList<QStringList>{{"KH000001", "13", "王五", "13800"}, {"KH000002", "3", "赵六", ""}}));
        QTest::mouseClick(childOf<QRadioButton>(panel, "Option8"), Qt::LeftButton);
        // The customer list writes its options under nameC rather than name.
        QCOMPARE(ini("option8", "nameC"), QStringLiteral("True"));
        QCOMPARE(ini("option5", "nameC"), QStringLiteral("False"));
        panel->filterBox()->setText(QStringLiteral("138"));
        QCOMPARE(panel->model()->rowCount(), 1);
        // Clearing the filter empties the list instead of listing everyone.
        panel->filterBox()->clear();
        QCOMPARE(panel->model()->rowCount(), 0);
        // A blank is no empty box: every customer with a phone.
        panel->filterBox()->setText(QStringLiteral(" "));
        QCOMPARE(panel->model()->rowCount(), 1);
    }

    void deletionForTheAdministratorOnly()
    {
        appState().currentOperator = QStringLiteral("张三");
        // With an ordinary operator name ComDel starts disabled; with 管理员 it starts enabled.
        QVERIFY(!childOf<QPushButton>(showPanel(customerLikeList()), "ComDel")->isEnabled());
        appState().currentOperator = QStringLiteral("管理员");
        QVERIFY(childOf<QPushButton>(showPanel(customerLikeList()), "ComDel")->isEnabled());
    }

    void deletionStatementsRunAsOne()
    {
        execute("insert into 商品信息 (商品编号) values ('SP000001'), ('SP000002')");
        execute("insert into 库存 (商品编号, 库存量) values ('SP000001', 1), ('SP000002', 2)");
        // A trigger that aborts deleting the stock of SP000002, so one of the statements deleting
        // that product fails.
        execute("create trigger keep before delete on 库存 when old.商品编号 = 'SP000002' "
                "begin select raise(abort, 'stock kept'); end");
        MasterListPanel* panel = showPanel(goodsLikeList());
        clickRow(panel->view(), 1);
        // Yes answers the confirmation, Ok the error box that follows it.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        panel->ComDel_Click();
        QCOMPARE(MessageBox::shownTexts(),
                 (QStringList{"库存中的信息将同步删除，确认删除[SP000002]吗?", "Error 1811: stock kept"}));
        auto count = [](const char* table) {
            auto conn = Mod1::OpenConn();
            return conn->query(QStringLiteral("select * from ") + QString::fromUtf8(table))->count();
        };
        // Both tables and the list keep two rows: the failed stock delete took the goods delete
        // back with it.
        QCOMPARE(count("商品信息"), 2);
        QCOMPARE(count("库存"), 2);
        QCOMPARE(panel->model()->rowCount(), 2);

        // The trigger does not apply to SP000001, so row 0 leaves both tables together.
        clickRow(panel->view(), 0);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        panel->ComDel_Click();
        QCOMPARE(count("商品信息"), 1);
        QCOMPARE(count("库存"), 1);
    }

    void comboAndMoneyBoxes()
    {
        execute("insert into 计量单位 (编号, 名称) values ('DW001', ' 瓶 '), ('DW002', '箱')");
        ListDesign list = goodsLikeList();
        // The panel opens GoodsLikeEditor modally; the callback given to whenModal runs while it
        // is open, and ComAdd_Click below starts it.
        list.openEditor = showModally<GoodsLikeEditor>();
        MasterListPanel* panel = showPanel(std::move(list));
        whenModal([](QDialog* editor) {
            auto* unit = childOf<QComboBox>(editor, "Text4");
            QCOMPARE(unit->count(), 2);
            QCOMPARE(unit->itemText(0), QStringLiteral("瓶"));
            // A new record starts with no unit chosen, and the items are trimmed: ' 瓶 ' is listed
            // as 瓶.
            QCOMPARE(unit->currentText(), QString());
            auto* price = childOf<QLineEdit>(editor, "Text6");
            QCOMPARE(price->text(), QStringLiteral("0.00"));
            // The money field's hint is shown as a label in the editor.
            QVERIFY(editor->findChild<QLabel*>() != nullptr);

            auto* name = childOf<QLineEdit>(editor, "Text2");
            name->setFocus();
            typeText(name, QStringLiteral("可乐"));
            // Return moves focus to the next field, here from the name to the unit combo.
            QTest::keyClick(name, Qt::Key_Return);
            QCOMPARE(editor->focusWidget(), unit);
            // Return on the empty required combo keeps focus there; after typing a unit not in the
            // list, Return moves on to the price.
            QTest::keyClick(unit, Qt::Key_Return);
            QCOMPARE(editor->focusWidget(), unit);
            typeText(unit, QStringLiteral("听"));
            QTest::keyClick(unit, Qt::Key_Return);
            QCOMPARE(editor->focusWidget(), price);
            price->selectAll();
            typeText(price, QStringLiteral("12.5"));
            QTest::keyClick(price, Qt::Key_Tab);
            // Leaving the money box formats it with two decimals; text that is no number becomes
            // 0.00.
            QCOMPARE(price->text(), QStringLiteral("12.50"));
            price->setFocus();
            price->selectAll();
            typeText(price, QStringLiteral("abc"));
            QTest::keyClick(price, Qt::Key_Tab);
            QCOMPARE(price->text(), QStringLiteral("0.00"));
            // Set without leaving the box, so the rounding checked below happens at save: 3.456 is
            // stored as the real 3.46.
            price->setText(QStringLiteral("3.456"));

            MessageBox::setNextAnswer(QMessageBox::Ok);
            childOf<QPushButton>(editor, "ComSave")->click();
            QVERIFY(!editor->isVisible());
        });
        // Runs the modal editor through the callback above and returns once it has closed.
        panel->ComAdd_Click();
        auto conn = Mod1::OpenConn();
        auto rows = conn->query("select 商品编号, 单位, 进价, typeof(进价) as kind, 自编码 from 商品信息");
        QCOMPARE(rows->count(), 1);
        QCOMPARE(rows->text(0, "商品编号"), QStringLiteral("SP000001"));
        QCOMPARE(rows->text(0, "单位"), QStringLiteral("听"));
        QCOMPARE(rows->text(0, "kind"), QStringLiteral("real"));
        QCOMPARE(rows->number(0, "进价"), 3.46);
        // The empty Text15 was saved as "-", and the number was generated as SP000001.
        QCOMPARE(rows->text(0, "自编码"), QStringLiteral("-"));
        // The new row shows its texts; a stock it never had stays empty.
        QCOMPARE(shownRows(panel->view()), (QList<QStringList>{{"SP000001", "可乐", "听", "3.46", "", "", "-"}}));
    }

    void modifyShowsTheLoadedUnitAndAnEmptyRequiredComboStops()
    {
        execute("insert into 计量单位 (编号, 名称) values ('DW001', '瓶')");
        execute("insert into 商品信息 (商品编号, 商品名称, 单位, 进价) values ('SP000001', '可乐', '桶', 2)");
        ListDesign list = goodsLikeList();
        list.openEditor = showModally<GoodsLikeEditor>();
        MasterListPanel* panel = showPanel(std::move(list));
        clickRow(panel->view(), 0);
        whenModal([](QDialog* editor) {
            auto* unit = childOf<QComboBox>(editor, "Text4");
            // 桶 is missing from 计量单位 yet still shows as the loaded unit, and the stored 2 shows as
            // 2.00.
            QCOMPARE(unit->currentText(), QStringLiteral("桶"));
            QCOMPARE(childOf<QLineEdit>(editor, "Text6")->text(), QStringLiteral("2.00"));
            // Clearing the required combo makes the save stop with 请输入单位。 and put focus back on
            // the combo.
            unit->setEditText(QString());
            MessageBox::setNextAnswer(QMessageBox::Ok);
            childOf<QPushButton>(editor, "ComSave")->click();
            QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("请输入单位。")});
            QCOMPARE(editor->focusWidget(), unit);
        });
        panel->ComMod_Click();
    }

    void viewModeShowsTheRecordWithOnlyAClosingButton()
    {
        execute("insert into 客户 (编号, 积分, 名称, 电话) values ('KH000001', 1, '王五', '138')");
        ListDesign list = customerLikeList();
        list.openEditor = showModally<CustomerLikeEditor>();
        MasterListPanel* panel = showPanel(std::move(list));
        // fillWhere lists the one customer so there is a row to double-click.
        panel->fillWhere();
        whenModal([](QDialog* editor) {
            QCOMPARE(editor->windowTitle(), QStringLiteral("客户信息及消费记录"));
            // View mode hides ComSave and relabels ComRtn as the closing button.
            QVERIFY(childOf<QPushButton>(editor, "ComSave")->isHidden());
            auto* close = childOf<QPushButton>(editor, "ComRtn");
            QCOMPARE(close->text(), QStringLiteral("关   闭 （C）"));
            QCOMPARE(childOf<QLineEdit>(editor, "Text2")->text(), QStringLiteral("王五"));
            QCOMPARE(childOf<QLabel>(editor, "Label3")->text(), QStringLiteral("电    话"));
            auto* history = childOf<QLabel>(editor, "history");
            QVERIFY(history->isVisible());
            // The history part sits to the right of the fields.
            QVERIFY(history->geometry().left() > childOf<QWidget>(editor, "Text2")->geometry().right());
            auto* phone = childOf<QLineEdit>(editor, "Text3");
            phone->setFocus();
            // In View mode Return on a field keeps focus where it is, while Return on the close
            // button closes the editor.
            QTest::keyClick(phone, Qt::Key_Return);
            QCOMPARE(editor->focusWidget(), phone);
            close->setFocus();
            QTest::keyClick(close, Qt::Key_Return);
            QVERIFY(!editor->isVisible());
        });
        // Double-clicking a row opens the editor in View mode, and closing it shows no message.
        doubleClickRow(panel->view(), 0);
        QVERIFY(MessageBox::shownTexts().isEmpty());
    }

    void refusalWritesNothingAndTheSecondWriteSharesTheTransaction()
    {
        execute("insert into 客户 (编号, 名称) values ('KH000001', '王五')");
        ListDesign list = customerLikeList();
        list.openEditor = showModally<CustomerLikeEditor>();
        MasterListPanel* panel = showPanel(std::move(list));
        whenModal([](QDialog* editor) {
            QCOMPARE(editor->windowTitle(), QStringLiteral("会员客户记录"));
            QVERIFY(!editor->findChild<QLabel*>(QStringLiteral("history")));
            // The add editor proposes the number after the stored KH000001.
            QCOMPARE(childOf<QLineEdit>(editor, "Text1")->text(), QStringLiteral("KH000002"));
            // An existing name, so refuseSave refuses: its text is shown, focus goes to Text2 and
            // the editor stays open.
            childOf<QLineEdit>(editor, "Text2")->setText(QStringLiteral("王五"));
            MessageBox::setNextAnswer(QMessageBox::Ok);
            childOf<QPushButton>(editor, "ComSave")->click();
            QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("客户名称已经存在，请增加标识用以区分！")});
            QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Varnholt"));
            QCOMPARE(editor->focusWidget(), childOf<QWidget>(editor, "Text2"));
            QVERIFY(editor->isVisible());
        });
        panel->ComAdd_Click();
        // Nothing was written, and the customer list, empty until asked, stays empty.
        QCOMPARE(panel->model()->rowCount(), 0);

        // Every update of 客户 now aborts, so the points update in alsoWrite fails after the new
        // customer's insert.
        execute("create trigger refuse before update on 客户 begin select raise(abort, 'points refused'); end");
        whenModal([](QDialog* editor) {
            childOf<QLineEdit>(editor, "Text2")->setText(QStringLiteral("赵六"));
            MessageBox::setNextAnswer(QMessageBox::Ok);
            childOf<QPushButton>(editor, "ComSave")->click();
            // The error text may carry more after the trigger's message, so only its start is
            // compared.
            QVERIFY(MessageBox::shownTexts().last().startsWith(QStringLiteral("Error 1811: points refused")));
            QVERIFY(editor->isVisible());
        });
        panel->ComAdd_Click();
        auto conn = Mod1::OpenConn();
        // Only the customer inserted by execute remains: the insert and the failed update were
        // undone together.
        QCOMPARE(conn->query("select * from 客户")->count(), 1);
        QCOMPARE(panel->model()->rowCount(), 0);
    }
};

VARNHOLT_TEST(TestMasterFamily)
#include "tst_masterfamily.moc"
