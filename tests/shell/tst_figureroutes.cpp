#include "fixture.h"
#include "frmCustomer.h"
#include "frmIn1.h"
#include "frmInDetail.h"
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

using namespace SlipEntryDrive;

// Every way a figure gets into a box, through each kind of figure box: the
// box shows, the form previews and the book stores one figure, read at the
// box's decimals (a price at four, the cash and a repayment at the cent, a
// quantity left at the cent, points whole, an expense item at two).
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
    Exponent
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
        typeText(box, QStringLiteral("100005"));
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Right);
        typeText(box, QStringLiteral("."));
        break;
    case Route::OverSelection:
        typeText(box, QStringLiteral("12.5"));
        box->setSelection(0, 2);
        typeText(box, QStringLiteral("7"));
        break;
    case Route::CtrlV:
        clipboard->setText(QStringLiteral("12.34567"));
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
        mime.setText(QStringLiteral("3.14159"));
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
    }
}

// A figure text as a figure: "4.0100" and "4.01" are one.
QString figure(const QString& text) { return Amount::fromText(text).toPlainText(); }
QString plus(const QString& text, int units) { return (Amount::fromText(text) + Amount::whole(units)).toPlainText(); }

// The shown, previewed and stored figures of one box.
struct Seen {
    QString shown, previewed, stored;
};

Seen stockInPrice(Route route)
{
    putGoods(QStringLiteral("SP000001"), QStringLiteral("可乐"), QStringLiteral("KL"));
    auto* form = open<frmIn1>();
    fillAndEnter(form, "TextName", QStringLiteral("SP000001"));
    fillAndEnter(form, "TextQty", QStringLiteral("1"));
    QLineEdit* price = control(form, "TextPrice");
    put(price, route);
    Seen seen{figure(price->text()), {}, {}};
    QTest::keyClick(price, Qt::Key_Return);
    const QStringList line = rows(form, "ListView1").value(0).split(QStringLiteral(" | "));
    seen.previewed = figure(line.value(5));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    press(form, Qt::Key_PageDown);
    seen.stored = SlipBooks::rowsOf(QStringLiteral("select 单价 from 入库单明细")).join(QLatin1Char(','));
    return seen;
}

// The cash against a slip of 100.00: the difference and the debt are the cash less 100.
Seen stockInCash(Route route)
{
    putGoods(QStringLiteral("SP000001"), QStringLiteral("可乐"), QStringLiteral("KL"));
    auto* form = open<frmIn1>();
    enterLine(form, QStringLiteral("SP000001"), QStringLiteral("1"), QStringLiteral("100"));
    press(form, Qt::Key_F5);
    QLineEdit* cash = control(form, "Text3");
    put(cash, route);
    Seen seen{{}, plus(text(form, "Text4"), 100), {}};
    QTest::keyClick(cash, Qt::Key_Tab);
    seen.shown = figure(cash->text());
    MessageBox::setNextAnswer(QMessageBox::Ok);
    press(form, Qt::Key_PageDown);
    seen.stored = plus(SlipBooks::rowsOf(QStringLiteral("select 尚欠金额 from 入库单")).value(0), 100);
    return seen;
}

// The quantity, left for the price: a line of that many at 1.
Seen stockInQuantity(Route route)
{
    putGoods(QStringLiteral("SP000001"), QStringLiteral("可乐"), QStringLiteral("KL"));
    auto* form = open<frmIn1>();
    fillAndEnter(form, "TextName", QStringLiteral("SP000001"));
    QLineEdit* quantity = control(form, "TextQty");
    put(quantity, route);
    QTest::keyClick(quantity, Qt::Key_Return);
    Seen seen{figure(quantity->text()), {}, {}};
    fillAndEnter(form, "TextPrice", QStringLiteral("1"));
    seen.previewed = figure(rows(form, "ListView1").value(0).split(QStringLiteral(" | ")).value(4));
    MessageBox::setNextAnswer(QMessageBox::Ok);
    press(form, Qt::Key_PageDown);
    seen.stored = SlipBooks::rowsOf(QStringLiteral("select 数量 from 入库单明细")).join(QLatin1Char(','));
    return seen;
}

// A repayment on a slip owing 500.00: the preview is the debt less the amount.
Seen repayment(Route route)
{
    SlipHeader header = RecordsDrive::headerOf(QStringLiteral("R0000001"), QStringLiteral("2024-03-05"), QStringLiteral("张三"),
                                               QStringLiteral("管理员"), QStringLiteral("-"), QStringLiteral("-500"));
    RecordsDrive::saveSlip(SlipDesigns::StockIn, header,
                           {SlipBooks::line(QStringLiteral("SP000001"), QStringLiteral("5"), QStringLiteral("100"))});
    auto* records = open<frmInDetail>();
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
    seen.stored = SlipBooks::rowsOf(QStringLiteral("select 还款金额 from 入库单明细1")).join(QLatin1Char(','));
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
        } boxes[] = {{"stock-in price", Four}, {"stock-in cash", Cent},   {"stock-in quantity", Cent},
                     {"repayment", Cent},      {"expense item", Expense}, {"customer points", Whole}};
        // What each route leaves in a box of each kind: four decimals, the cent, whole, an expense item.
        const struct {
            const char* name;
            Route route;
            const char* figures[4];
        } routes[] = {
            {"typed", Route::Typed, {"4.005", "4.01", "4", "4"}},
            {"a point typed among the digits", Route::AmongDigits, {"100005", "100005", "100005", "100005"}},
            {"typed over a selection", Route::OverSelection, {"7.5", "7.5", "8", "7.5"}},
            {"Ctrl+V", Route::CtrlV, {"12.3457", "12.35", "12", "12.35"}},
            {"the menu's paste", Route::MenuPaste, {"1234.5", "1234.5", "1235", "1234.5"}},
            {"a middle click", Route::MiddleClick, {"7.25", "7.25", "7", "7.25"}},
            {"a drop", Route::Drop, {"3.1416", "3.14", "3", "3.14"}},
            {"an input method", Route::InputMethod, {"12.5", "12.5", "13", "12.5"}},
            {"an input method's full stop", Route::FullStop, {"12.5", "12.5", "13", "12.5"}},
            {"undo and redo", Route::UndoRedo, {"12.5", "12.5", "13", "12.5"}},
            {"an exponent", Route::Exponent, {"12.345", "12.35", "12", "12.3"}},
        };
        for (int box = 0; box < int(std::size(boxes)); ++box) {
            for (const auto& route : routes) {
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
        Seen (*const boxes[])(Route) = {stockInPrice, stockInCash, stockInQuantity, repayment, expense, points};
        const Seen seen = boxes[box](Route(route));
        QCOMPARE(seen.shown, figure);
        QCOMPARE(seen.previewed, figure);
        QCOMPARE(seen.stored, figure);
    }
};

VARNHOLT_TEST(TestFigureRoutes)
#include "tst_figureroutes.moc"
