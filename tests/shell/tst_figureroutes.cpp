#include "fixture.h"
#include "frmCustomer.h"
#include "frmIn1.h"
#include "frmCheck1.h"
#include "frmInDetail.h"
#include "frmOther1.h"
#include "frmOut1.h"
#include "frmOutDetail.h"
#include "frmpay.h"
#include "masterdrive.h"
#include "messagebox.h"
#include "recordsdrive.h"
#include "slipentrydrive.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <functional>

using namespace SlipEntryDrive;

// Every way a figure gets into a box, through every figure box of the slip
// forms (a return is its slip in another mode), the line dialog (修改单价),
// the repayment dialogs, the expense form and the customer editor: the box
// shows, the form previews and the book stores one figure, read at the box's
// decimals (a price and the stock-in's discount at four, the cash, a
// repayment and the line dialog's figure at the cent, a quantity or count
// left at the cent, the other discounts and points whole, an expense item at
// two).
namespace {
enum class Route {
    Typed,
    AmongDigits,
    OverSelection,
    CtrlV,
    MenuPaste,
    MiddleClick,
    Drop,
    InputMethod,
    FullStop,
    UndoRedo,
    Exponent,
    FormatCharacters
};
enum Kind { Four, Cent, Whole, Expense };

void commit(QLineEdit* box, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}

// The route, into the box emptied as a user empties it.
void put(QLineEdit* box, Route route)
{
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QClipboard* clipboard = QApplication::clipboard();
    switch (route) {
    case Route::Typed:
        typeText(box, QStringLiteral("4.005"));
        break;
    case Route::AmongDigits:
        // Home picks the salesman in a sale: the caret goes back by arrows.
        typeText(box, QStringLiteral("100005"));
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(box, Qt::Key_Left);
        typeText(box, QStringLiteral("."));
        break;
    case Route::OverSelection:
        typeText(box, QStringLiteral("12.5"));
        box->setSelection(0, 2);
        typeText(box, QStringLiteral("7"));
        break;
    case Route::CtrlV:
        // A zero-width space, as copied from a chat program.
        clipboard->setText(QStringLiteral("1\u200B2.34"));
        QTest::keySequence(box, QKeySequence::Paste);
        break;
    case Route::MenuPaste: {
        clipboard->setText(QStringLiteral("1,234.5"));
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(box, &event);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        const auto paste = std::find_if(actions.begin(), actions.end(),
                                        [](const QAction* action) { return action->text().startsWith(QLineEdit::tr("&Paste")); });
        QVERIFY(paste != actions.end());
        (*paste)->trigger();
        menu->close();
        break;
    }
    case Route::MiddleClick:
        // The offscreen platform has no selection clipboard: what a middle
        // click does there, the selection's text put in at the click.
        if (clipboard->supportsSelection()) {
            clipboard->setText(QStringLiteral("7.25"), QClipboard::Selection);
            QTest::mouseClick(box, Qt::MiddleButton, {}, QPoint(box->width() - 4, box->height() / 2));
        } else {
            box->deselect();
            box->end(false);
            box->insert(QStringLiteral("7.25"));
        }
        break;
    case Route::Drop: {
        QMimeData mime;
        mime.setText(QStringLiteral("3.1416"));
        const QPoint at(box->width() - 4, box->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(box, &drop);
        break;
    }
    case Route::InputMethod:
        commit(box, QStringLiteral("１２．５"));
        break;
    case Route::FullStop:
        typeText(box, QStringLiteral("12"));
        commit(box, QStringLiteral("。"));
        typeText(box, QStringLiteral("5"));
        break;
    case Route::UndoRedo:
        typeText(box, QStringLiteral("12.5"));
        QTest::keySequence(box, QKeySequence::Undo);
        QTest::keySequence(box, QKeySequence::Redo);
        break;
    case Route::Exponent:
        typeText(box, QStringLiteral("1.2345e1"));
        break;
    case Route::FormatCharacters:
        typeText(box, QStringLiteral("1\u200B2 \u200E"));
        break;
    }
}

// A figure text as a figure: "4.0100" and "4.01" are one.
QString figure(const QString& text) { return Amount::fromText(text).toPlainText(); }
QString plus(const QString& text, int units) { return (Amount::fromText(text) + Amount::whole(units)).toPlainText(); }

// The shown, previewed and stored figures of one box.
struct Seen {
    QString shown, previewed, stored;
};

// A slip form of a kind, the goods SP000001 in stock, and the table its lines go to.
struct Slip {
    QWidget* (*open)();
    const char* lines;
    const char* header;
};
template <typename Form>
QWidget* opened()
{
    putGoods(QStringLiteral("SP000001"), QStringLiteral("可乐"), QStringLiteral("KL"));
    SlipBooks::putStock(QStringLiteral("SP000001"), QStringLiteral("1000000"), QStringLiteral("1000000"), QStringLiteral("1"));
    return open<Form>();
}
const Slip StockIn{opened<frmIn1>, "入库单明细", "入库单"};
const Slip Sale{opened<frmOut1>, "出库单明细", "出库单"};
const Slip Loss{opened<frmOther1>, "调失单明细", "调失单"};
const Slip Count{opened<frmCheck1>, "盘点单明细", "盘点单"};

QString lineCell(const QWidget* form, int column)
{
    return figure(rows(form, "ListView1").value(0).split(QStringLiteral(" | ")).value(column));
}

QString saved(const QWidget* form, const QString& sql)
{
    MessageBox::setNextAnswer(QMessageBox::Ok);
    press(form, Qt::Key_PageDown);
    return SlipBooks::rowsOf(sql).join(QLatin1Char(','));
}

// The price, taken by its Enter before it is left: a line of one.
Seen price(const Slip& slip, Route route)
{
    QWidget* form = slip.open();
    fillAndEnter(form, "TextName", QStringLiteral("SP000001"));
    fillAndEnter(form, "TextQty", QStringLiteral("1"));
    QLineEdit* price = control(form, "TextPrice");
    put(price, route);
    Seen seen{figure(price->text()), {}, {}};
    QTest::keyClick(price, Qt::Key_Return);
    seen.previewed = lineCell(form, 5);
    seen.stored = saved(form, QStringLiteral("select 单价 from %1").arg(QString::fromUtf8(slip.lines)));
    return seen;
}

// The quantity (a stocktake's count), left for the price: a line of that many at 1.
Seen quantity(const Slip& slip, Route route)
{
    QWidget* form = slip.open();
    const bool counting = &slip == &Count;
    fillAndEnter(form, "TextName", QStringLiteral("SP000001"));
    QLineEdit* quantity = control(form, counting ? "TextQty2" : "TextQty");
    put(quantity, route);
    QTest::keyClick(quantity, Qt::Key_Return);
    Seen seen{figure(quantity->text()), {}, {}};
    fillAndEnter(form, "TextPrice", QStringLiteral("1"));
    seen.previewed = lineCell(form, counting ? 5 : 4);
    seen.stored = saved(form,
                        QStringLiteral("select %1 from %2")
                            .arg(counting ? QStringLiteral("盘后数量") : QStringLiteral("数量"), QString::fromUtf8(slip.lines)));
    return seen;
}

// 修改单价 (F8) on a line of one at 1: the dialog's figure, left, is the line's price.
Seen changedPrice(Route route)
{
    QWidget* form = StockIn.open();
    enterLine(form, QStringLiteral("SP000001"), QStringLiteral("1"), QStringLiteral("1"));
    clickRow(form, "ListView1", 0);
    Seen seen;
    whenModal([&seen, route](QDialog* dialog) {
        QLineEdit* box = control(dialog, "Text1");
        put(box, route);
        QTest::keyClick(box, Qt::Key_Tab);
        seen.shown = figure(box->text());
        childOf<QPushButton>(dialog, "ComOK")->click();
    });
    press(form, Qt::Key_F8);
    seen.previewed = lineCell(form, 5);
    // A changed line asks for the cash again.
    fill(control(form, "Text3"), text(form, "TextMoneys"));
    seen.stored = saved(form, QStringLiteral("select 单价 from 入库单明细"));
    return seen;
}

// The discount, left: a line of one at 10000 comes to a hundred times the discount.
Seen discount(const Slip& slip, const char* box, Route route)
{
    QWidget* form = slip.open();
    QLineEdit* discount = control(form, box);
    put(discount, route);
    QTest::keyClick(discount, Qt::Key_Tab);
    Seen seen{figure(discount->text()), {}, {}};
    enterLine(form, QStringLiteral("SP000001"), QStringLiteral("1"), QStringLiteral("10000"));
    seen.previewed = Amount::quotient(Amount::fromText(lineCell(form, 6)), Amount::whole(100)).toPlainText();
    seen.stored = saved(form, QStringLiteral("select 折扣 from %1").arg(QString::fromUtf8(slip.header)));
    return seen;
}

// The cash against a slip of 1000000.00, more than any route's cash (a sale's
// surplus is change, owed by nobody): the difference and the debt are the
// cash less the total.
Seen cash(const Slip& slip, Route route)
{
    QWidget* form = slip.open();
    enterLine(form, QStringLiteral("SP000001"), QStringLiteral("1"), QStringLiteral("1000000"));
    press(form, Qt::Key_F5);
    QLineEdit* cash = control(form, "Text3");
    put(cash, route);
    Seen seen{{}, plus(text(form, "Text4"), 1000000), {}};
    QTest::keyClick(cash, Qt::Key_Tab);
    seen.shown = figure(cash->text());
    seen.stored = plus(saved(form, QStringLiteral("select 尚欠金额 from %1").arg(QString::fromUtf8(slip.header))), 1000000);
    return seen;
}

// A repayment on a slip owing 500.00: the preview is the debt less the amount.
template <typename Records>
Seen repayment(const SlipDesign& design, const char* number, const char* payments, Route route)
{
    SlipHeader header = RecordsDrive::headerOf(QString::fromLatin1(number), QStringLiteral("2024-03-05"), QStringLiteral("张三"),
                                               QStringLiteral("管理员"), QStringLiteral("-"), QStringLiteral("-500"));
    RecordsDrive::saveSlip(design, header,
                           {SlipBooks::line(QStringLiteral("SP000001"), QStringLiteral("5"), QStringLiteral("100"))});
    auto* records = open<Records>();
    clickRow(records, "ListView1", 0);
    Seen seen;
    whenModal([&seen, route](QDialog* dialog) {
        QLineEdit* amount = control(dialog, "Text3");
        put(amount, route);
        seen.previewed = plus(text(dialog, "Text4"), 500);
        QTest::keyClick(amount, Qt::Key_Tab);
        seen.shown = figure(amount->text());
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::keyClick(amount, Qt::Key_Return);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    control<QPushButton>(records, "ComF9")->click();
    seen.stored =
        SlipBooks::rowsOf(QStringLiteral("select 还款金额 from %1").arg(QString::fromUtf8(payments))).join(QLatin1Char(','));
    return seen;
}

// 铺租 alone: the total is the item.
Seen expense(Route route)
{
    auto* form = open<frmpay>();
    QLineEdit* rent = control(form, "Text4");
    put(rent, route);
    Seen seen{{}, figure(text(form, "TextMoneys")), {}};
    QTest::keyClick(rent, Qt::Key_Tab);
    seen.shown = figure(rent->text());
    MessageBox::setNextAnswer(QMessageBox::Yes);
    press(form, Qt::Key_PageDown);
    seen.stored = SlipBooks::rowsOf(QStringLiteral("select 铺租 from 日常支出")).join(QLatin1Char(','));
    return seen;
}

// 初始积分 of a new customer: nothing previews it but the box once left.
Seen points(Route route)
{
    appState().currentOperator = QStringLiteral("管理员");
    auto* list = showActive<frmCustomer>(1000, 500);
    Seen seen;
    whenModal([&seen, route](QDialog* editor) {
        auto* name = control(editor, "Text2");
        name->setFocus();
        typeText(name, QStringLiteral("张三"));
        QLineEdit* box = control(editor, "Text18");
        put(box, route);
        QTest::keyClick(box, Qt::Key_Tab);
        seen.shown = seen.previewed = figure(box->text());
        MessageBox::setNextAnswer(QMessageBox::Ok);
        childOf<QPushButton>(editor, "ComSave")->click();
    });
    childOf<QPushButton>(list, "ComAdd")->click();
    seen.stored = SlipBooks::rowsOf(QStringLiteral("select 积分 from 客户")).join(QLatin1Char(','));
    return seen;
}
}

class TestFigureRoutes : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void aBoxShowsPreviewsAndStoresOneFigure_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("route");
        QTest::addColumn<QString>("figure");
        const struct {
            const char* name;
            Kind kind;
        } boxes[] = {{"stock-in price", Four},    {"stock-in quantity", Cent},  {"stock-in discount", Four},
                     {"stock-in cash", Cent},     {"sale price", Four},         {"sale quantity", Cent},
                     {"sale discount", Whole},    {"sale cash", Cent},          {"loss price", Four},
                     {"loss quantity", Cent},     {"loss discount", Whole},     {"stocktake count", Cent},
                     {"line dialog price", Cent}, {"supplier repayment", Cent}, {"customer repayment", Cent},
                     {"expense item", Expense},   {"customer points", Whole}};
        // What each route leaves in a box of each kind: four decimals, the cent, whole, an expense item.
        const struct {
            const char* name;
            Route route;
            const char* figures[4];
        } routes[] = {
            {"typed", Route::Typed, {"4.005", "4.01", "4", "4"}},
            {"a point typed among the digits", Route::AmongDigits, {"100005", "100005", "100005", "100005"}},
            {"typed over a selection", Route::OverSelection, {"7.5", "7.5", "8", "7.5"}},
            {"Ctrl+V", Route::CtrlV, {"12.34", "12.34", "12", "12.34"}},
            {"the menu's paste", Route::MenuPaste, {"1234.5", "1234.5", "1235", "1234.5"}},
            {"a middle click", Route::MiddleClick, {"7.25", "7.25", "7", "7.25"}},
            // An expense item refuses a drop past the cent, or beside its zeros.
            {"a drop", Route::Drop, {"3.1416", "3.14", "3", nullptr}},
            {"an input method", Route::InputMethod, {"12.5", "12.5", "13", "12.5"}},
            {"an input method's full stop", Route::FullStop, {"12.5", "12.5", "13", "12.5"}},
            {"undo and redo", Route::UndoRedo, {"12.5", "12.5", "13", "12.5"}},
            // An expense item refuses the third decimal and the "e" that would leave no number.
            {"an exponent", Route::Exponent, {"12.345", "12.35", "12", "1.23"}},
            // Blanks and format characters are dropped as they are typed.
            {"blanks and format characters", Route::FormatCharacters, {"12", "12", "12", "12"}},
        };
        for (int box = 0; box < int(std::size(boxes)); ++box) {
            for (const auto& route : routes) {
                if (!route.figures[boxes[box].kind])
                    continue;
                QTest::addRow("%s, %s", boxes[box].name, route.name)
                    << box << int(route.route) << QString::fromLatin1(route.figures[boxes[box].kind]);
            }
        }
    }

    void aBoxShowsPreviewsAndStoresOneFigure()
    {
        QFETCH(int, box);
        QFETCH(int, route);
        QFETCH(QString, figure);
        const std::function<Seen(Route)> boxes[] = {
            [](Route r) { return price(StockIn, r); },
            [](Route r) { return quantity(StockIn, r); },
            [](Route r) { return discount(StockIn, "TextDiscount", r); },
            [](Route r) { return cash(StockIn, r); },
            [](Route r) { return price(Sale, r); },
            [](Route r) { return quantity(Sale, r); },
            [](Route r) { return discount(Sale, "TextDiscount1", r); },
            [](Route r) { return cash(Sale, r); },
            [](Route r) { return price(Loss, r); },
            [](Route r) { return quantity(Loss, r); },
            [](Route r) { return discount(Loss, "TextDiscount", r); },
            [](Route r) { return quantity(Count, r); },
            changedPrice,
            [](Route r) { return repayment<frmInDetail>(SlipDesigns::StockIn, "R0000001", "入库单明细1", r); },
            [](Route r) { return repayment<frmOutDetail>(SlipDesigns::Sale, "C0000001", "出库单明细1", r); },
            expense,
            points};
        const Seen seen = boxes[box](Route(route));
        QCOMPARE(seen.shown, figure);
        QCOMPARE(seen.previewed, figure);
        QCOMPARE(seen.stored, figure);
    }
};

VARNHOLT_TEST(TestFigureRoutes)
#include "tst_figureroutes.moc"
