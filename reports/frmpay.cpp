/*
 * Keeps a list of daily expense entries and a row of boxes for one entry: seven amounts, a
 * description and their total. Clicking a row copies its stored values into the boxes and
 * remembers them in m_clicked, so that totalling and changing use the stored figure for any box
 * whose text is unchanged since the click, and the typed cent figure for the rest. Adding asks
 * ExpenseBook for the next number, then writes through writeSlip; changing and deleting first
 * check that the number in Textid is on the books. Only the administrator may change, delete or
 * pick the date.
 */
#include "frmpay.h"
#include "appstate.h"
#include "clock.h"
#include "dbsession.h"
#include "dialogrules.h"
#include "exactsum.h"
#include "expensebook.h"
#include "formparts.h"
#include "keypreview.h"
#include "messagebox.h"
#include "moneybox.h"
#include "module2.h"
#include "outcomemessage.h"
#include "recordgrid.h"
#include "slipwrite.h"
#include "unloadform.h"

#include <QDateEdit>
#include <QHash>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

using FormParts::button;
using FormParts::label;
using FormParts::named;

namespace {

// The list shows the table's columns under their names, after a narrow
// selector column; amounts as money.
QList<ListColumn> listColumns()
{
    // MSHFlexGrid1_Click reads the number from column 1, the date from 2, the operator from 3,
    // amounts from 4 to 11 and the description from 12, so amountColumns must give eight columns
    // in amountBoxes order.
    QList<ListColumn> columns{{.widthTwips = 20}, textColumn("单号", 1800), dateColumn("日期", 1100), textColumn("操作员", 930)};
    // One width per amount column, taken in the order amountColumns gives them.
    const int widths[] = {1000, 1000, 1000, 1000, 1100, 1000, 1000, 1200};
    for (int i = 0; const QString& column : ExpenseBook::amountColumns())
        columns << figureColumn(column, widths[i++]);
    columns << nameColumn(ExpenseBook::DescriptionColumn, 2200);
    return columns;
}

// A yes or no question under the notice title with an information icon; true means yes.
bool ask(QWidget* form, const QString& question)
{
    return MessageBox::askYesNo(form, question, MessageBox::NoticeTitle, QMessageBox::Information);
}
}

frmpay::frmpay(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmpay"));
    setWindowTitle(QStringLiteral("日常支出"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    // Keys act through the same slots as the buttons.
    KeyPreview::install(this, {{Qt::Key_PageDown, [this] { ComPD_Click(); }},
                               // Only while their buttons are enabled: the administrator's.
                               {Qt::Key_F4,
                                [this] {
                                    if (ComDel->isEnabled())
                                        ComDel_Click();
                                }},
                               {Qt::Key_F5,
                                [this] {
                                    if (ComAlter->isEnabled())
                                        ComAlter_Click();
                                }},
                               {Qt::Key_F6, [this] { ComClear_Click(); }},
                               {Qt::Key_Escape, [this] { ComRtn_Click(); }}});
    // Enter on a focused button presses it.
    DialogKeyFilter::install(this);
    // Runs after buildControls because it fills the list and boxes built there.
    Form_Load();
}

void frmpay::buildControls()
{
    const auto box = [this](const char* name) { return named(new QLineEdit(this), QString::fromLatin1(name)); };
    Textid = box("Textid");
    TextOperator = box("TextOperator");
    // Filled from the current operator or the clicked entry; it cannot be typed in.
    TextOperator->setReadOnly(true);
    DTPicker0 = FormParts::datePicker(this, QStringLiteral("DTPicker0"));
    auto* top = new QHBoxLayout;
    top->addWidget(label(this, {}, QStringLiteral("[单据号]")));
    top->addWidget(Textid);
    top->addWidget(label(this, {}, QStringLiteral("[操作员]")));
    top->addWidget(TextOperator);
    top->addWidget(label(this, {}, QStringLiteral("[日  期]")));
    top->addWidget(DTPicker0);
    top->addStretch();

    LabelTips = label(this, QStringLiteral("LabelTips"), QStringLiteral("点击列表中的项目即可进行修改"));
    MSHFlexGrid1 = named(new RecordGrid(listColumns(), this), QStringLiteral("MSHFlexGrid1"));
    // The selector column is narrower than a header section would be by
    // itself: as wide as its empty cells' margins. Each fill fits every
    // column to its header and what it lists; the window opens as wide as
    // that, within the screen.
    MSHFlexGrid1->header()->setMinimumSectionSize(1);
    MSHFlexGrid1->fitEachFill();
    MSHFlexGrid1->setMinimumHeight(FormParts::pixels(4000));
    connect(MSHFlexGrid1, &QAbstractItemView::clicked, this, &frmpay::MSHFlexGrid1_Click);

    Text4 = box("Text4");
    Text5 = box("Text5");
    Text6 = box("Text6");
    Text7 = box("Text7");
    Text8 = box("Text8");
    Text9 = box("Text9");
    Text10 = box("Text10");
    Text11 = box("Text11");
    TextMoneys = FormParts::figureBox(this, QStringLiteral("TextMoneys"));
    ComClear = button(this, QStringLiteral("ComClear"), QStringLiteral("清空F6"));
    auto* boxes = new QGridLayout;
    // This order sets the grid column of each label and box, 0 to 8; the clear button goes in
    // column 9, after them.
    const std::pair<const char*, QLineEdit*> labelled[] = {{"[铺 租]", Text4},        {"[水 费]", Text5},
                                                           {"[电 费]", Text6},        {"[备注其他项目]", Text7},
                                                           {"[其他项目价格]", Text8}, {"[人员工资]", Text9},
                                                           {"[业务提成]", Text10},    {"[税 费]", Text11},
                                                           {"[合计金额]", TextMoneys}};
    QHash<QLineEdit*, QString> captions;
    for (int column = 0; const auto& [caption, edit] : labelled) {
        boxes->addWidget(label(this, {}, QString::fromUtf8(caption)), 0, column);
        boxes->addWidget(edit, 1, column++);
        // A refusal names the box by its label, without brackets and blanks.
        captions.insert(edit, QString::fromUtf8(caption).remove(QRegularExpression(QStringLiteral("[\\[\\] ]"))));
    }
    // Column 3 holds the description box, which gets the extra width.
    boxes->setColumnStretch(3, 2);
    boxes->addWidget(ComClear, 1, int(std::size(labelled)));
    // The description box Text7 is not among these, so it keeps free text.
    for (QLineEdit* amount : amountBoxes()) {
        amount->setText(QStringLiteral("0.00"));
        amount->setAlignment(Qt::AlignRight);
        // The expense keeps its own rule: "0.00" after every change, two
        // decimals typed and read at the cent. The total follows the seven
        // amounts; its own rule only reformats it. It is a total, held to
        // the books' limit.
        const bool total = amount == TextMoneys;
        // Only the seven item boxes call TotalAmounts on change; the total has no hook, so
        // TotalAmounts writing it does not call back into itself.
        MoneyBox::install(amount, {.caption = captions.value(amount),
                                   .limit = total ? Amount::bookLimit() : Amount::boxLimit(),
                                   .readDecimals = 2,
                                   .rewrite = MoneyBox::Rewrite::OnEveryChange,
                                   .select = MoneyBox::Select::All,
                                   .changed = total ? std::function<void()>() : [this] { TotalAmounts(); }});
    }
    // The list runs in label order, description included; its callback is the add.
    EnterToNext::install({Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11}, [this] { ComPD_Click(); });

    ComPD = button(this, QStringLiteral("ComPD"), QStringLiteral("新增 PageDown"));
    ComAlter = button(this, QStringLiteral("ComAlter"), QStringLiteral("修 改 F5"));
    ComDel = button(this, QStringLiteral("ComDel"), QStringLiteral("删除 F4"));
    ComRtn = button(this, QStringLiteral("ComRtn"), QStringLiteral("返回 ESC"));
    connect(ComPD, &QPushButton::clicked, this, &frmpay::ComPD_Click);
    connect(ComAlter, &QPushButton::clicked, this, &frmpay::ComAlter_Click);
    connect(ComDel, &QPushButton::clicked, this, &frmpay::ComDel_Click);
    connect(ComClear, &QPushButton::clicked, this, &frmpay::ComClear_Click);
    connect(ComRtn, &QPushButton::clicked, this, &frmpay::ComRtn_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(LabelTips);
    layout->addWidget(MSHFlexGrid1, 1);
    layout->addLayout(boxes);
    layout->addLayout(FormParts::buttonRow({ComPD, ComAlter, ComDel, ComRtn}));
}

// Position is the field number: 0 to 6 for the items and 7 for the total, matching m_clicked's
// arrays and list columns 4 to 11; field 8 of those arrays is the description.
std::array<QLineEdit*, 8> frmpay::amountBoxes() const { return {Text4, Text5, Text6, Text8, Text9, Text10, Text11, TextMoneys}; }

void frmpay::Form_Load()
{
    LoadList();
    TextOperator->setText(appState().currentOperator);
    DTPicker0->setDate(Clock::now().date());
    const bool administrator = appState().isAdministrator();
    // Non-administrators cannot change or delete entries or choose the date; F4 and F5 check these
    // same enabled states.
    ComDel->setEnabled(administrator);
    ComAlter->setEnabled(administrator);
    DTPicker0->setEnabled(administrator);
}

void frmpay::LoadList()
{
    auto rows = Database::read([](DbSession& s) { return ExpenseBook::readAll(s); });
    // A failed read leaves an empty list before the error is shown.
    if (!rows) {
        MSHFlexGrid1->clear();
        MessageBox::show(this, rows.error().text());
        return;
    }
    MSHFlexGrid1->fill(std::move(*rows));
}

bool frmpay::showsClicked(int field, const QString& shown) const
{
    // True only while a clicked entry is remembered, Textid still shows its number, and the given
    // box text equals what that box showed right after the click; a new number in Textid, as
    // ComPD_Click sets, ends every match.
    return m_clicked && m_clicked->number == Textid->text() && m_clicked->shown[field] == shown;
}

Amount frmpay::itemsTotal() const
{
    // Adds the seven items exactly and rounds to four places: a clicked item stored as 1.2345 and
    // still showing its text, plus another typed as 2.00, gives 3.2345.
    ExactSum sum;
    for (int field = 0; QLineEdit * amount : amountBoxes()) {
        if (amount != TextMoneys)
            sum += showsClicked(field, amount->text()) ? ExactSum::of(m_clicked->stored[field])
                                                       : ExactSum::of(MoneyBox::figureOf(amount));
        ++field;
    }
    return sum.rounded(4);
}

Amount frmpay::total() const
{
    // An unchanged total box keeps the entry's stored total; an item change rewrites the box
    // through TotalAmounts and so usually ends this match.
    if (showsClicked(7, TextMoneys->text()))
        return Amount::fromValue(m_clicked->stored[7]);
    return itemsTotal();
}

// The box reads its figure at the cent; the total written keeps the items' own.
void frmpay::TotalAmounts() { TextMoneys->setText(itemsTotal().rounded(2).toPlainText()); }

bool frmpay::refusesAmounts() const
{
    const auto amounts = amountBoxes();
    // Any one refusing box, the total included, stops the add or change.
    return std::any_of(amounts.begin(), amounts.end(), [](QLineEdit* amount) { return MoneyBox::of(amount)->refuses(); });
}

void frmpay::ComPD_Click()
{
    // Enter in the last box adds before the box is left.
    if (refusesAmounts())
        return;
    // An empty description becomes "-" even if the add stops below.
    if (Text7->text().isEmpty())
        Text7->setText(QStringLiteral("-"));
    // Zero is refused, using the stored total while the total box is unchanged from a click.
    if (total().isZero()) {
        MessageBox::show(this, QStringLiteral("请填写项目费用"));
        return;
    }
    // The number is read and shown before the question and stays in Textid if the add is declined;
    // since it matches no clicked entry, the total below is summed from the boxes' own figures.
    const auto number = Database::read([](DbSession& s) { return ExpenseBook::nextNumber(s); });
    if (!number) {
        MessageBox::show(this, number.error().text());
        return;
    }
    Textid->setText(*number);
    if (ask(this, QStringLiteral("确定要添加该项记录？"))) {
        TextOperator->setText(appState().currentOperator);
        // Only the administrator chooses the date; anyone else books today.
        if (!appState().isAdministrator())
            DTPicker0->setDate(Clock::now().date());
        // Amounts start empty and take one figure per box in amountBoxes order, the total last.
        ExpenseBook::Entry entry{*number, DTPicker0->date(), appState().currentOperator, {}, Text7->text()};
        for (QLineEdit* amount : amountBoxes())
            entry.amounts << (amount == TextMoneys ? total() : MoneyBox::figureOf(amount));
        const SlipOutcome added = writeSlip([&entry](DbSession& s) { return ExpenseBook::add(s, entry); });
        // Only a write shown as successful empties the boxes and forgets the clicked entry; a
        // failure keeps what was typed.
        if (showOutcome(this, added, AnswerTitle::Notice)) {
            for (QLineEdit* emptied : {Text4, Text5, Text6, Text7, Text8, Text9, Text10, Text11, TextMoneys})
                emptied->clear();
            m_clicked.reset();
        }
    }
    // The list reloads whether the add was declined, failed or done.
    LoadList();
}

ExpenseBook::Change frmpay::changeFromBoxes() const
{
    // A box unchanged since the click gives its stored value, so a figure shown rounded is written
    // back as stored rather than at the cent.
    const auto value = [&](int field, const QVariant& typed, const QString& shown) {
        return showsClicked(field, shown) ? m_clicked->stored[field] : typed;
    };
    ExpenseBook::Change change;
    for (int field = 0; QLineEdit * amount : amountBoxes()) {
        // Typed figures go as doubles; the total comes from total(), which itself prefers stored
        // values.
        change.amounts << value(field, (amount == TextMoneys ? total() : MoneyBox::figureOf(amount)).toDouble(), amount->text());
        ++field;
    }
    // The description is field 8 and is compared with its own text after the click.
    change.description = value(8, Text7->text(), Text7->text());
    return change;
}

void frmpay::actOnEntry(const QString& question, const QString& success, const EntryWrite& write)
{
    const QString number = Textid->text();
    // Textid can be typed by hand, so the number is checked against the books before any question.
    const auto held = Database::read([&number](DbSession& s) { return ExpenseBook::holds(s, number); });
    if (!held) {
        MessageBox::show(this, held.error().text());
    } else if (!*held) {
        MessageBox::show(this, SlipOutcome::notFound().message());
    } else if (ask(this, question)) {
        // Change and delete report their outcome under the program title, where adding uses the
        // notice title.
        if (showOutcome(this, writeSlip([&](DbSession& s) { return write(s, number); }), AnswerTitle::Program))
            MessageBox::show(this, success);
    }
    // The list reloads after every outcome, including a failed check or a declined question.
    LoadList();
}

void frmpay::ComAlter_Click()
{
    if (refusesAmounts())
        return;
    // Taken from the boxes as they stand before the question; the lambda holds it by reference,
    // which stays valid through the actOnEntry call.
    const ExpenseBook::Change change = changeFromBoxes();
    actOnEntry(QStringLiteral("确定要修改该项记录？"), QStringLiteral("修改成功"),
               [&change](DbSession& s, const QString& number) { return ExpenseBook::change(s, number, change); });
}

void frmpay::ComDel_Click()
{
    // Amounts are not checked here, since a delete does not read them.
    actOnEntry(QStringLiteral("确定要删除该项记录？"), QStringLiteral("删除成功"), &ExpenseBook::remove);
}

void frmpay::ComClear_Click()
{
    // The number and the clicked entry stay, so a cleared box no longer matches its clicked text
    // and is written from what it now shows.
    for (QLineEdit* emptied : {Text4, Text5, Text6, Text8, Text9, Text10, Text11, TextMoneys})
        emptied->clear();
    Text7->setText(QStringLiteral("-"));
}

void frmpay::ComRtn_Click() { Module2::UnloadForm(this); }

void frmpay::MSHFlexGrid1_Click()
{
    const int row = MSHFlexGrid1->currentIndex().row();
    // With no current row the row is -1, and nothing is loaded.
    if (row < 0)
        return;
    // Raw stored values, not the grid's display text.
    const auto stored = [this, row](int column) {
        return MSHFlexGrid1->records()->index(row, column).data(RecordTableModel::RawValueRole);
    };
    Textid->setText(stored(1).toString());
    // Anyone but the administrator books today, whatever entry was clicked.
    if (appState().isAdministrator())
        DTPicker0->setDate(QDate::fromString(stored(2).toString(), QStringLiteral("yyyy-MM-dd")));
    TextOperator->setText(stored(3).toString());
    Clicked clicked{stored(1).toString(), {}, {}};
    for (int field = 0; QLineEdit * amount : amountBoxes()) {
        clicked.stored[field] = stored(4 + field);
        // The box shows the stored value as NumberText writes it, trimmed; the total, last in this
        // order, is set after the items, so any total the item boxes' change hook writes meanwhile
        // is replaced by the stored one.
        amount->setText(Module2::NumberText(clicked.stored[field]).trimmed());
        ++field;
    }
    clicked.stored[8] = stored(12);
    Text7->setText(stored(12).toString());
    // Taken after every box is filled, so each text is what the box finally shows once its own
    // formatting and the total's rewriting are done.
    for (int field = 0; QLineEdit * amount : amountBoxes())
        clicked.shown[field++] = amount->text();
    clicked.shown[8] = Text7->text();
    // Remembered only now, once the number, stored values and shown texts are complete.
    m_clicked = std::move(clicked);
}
