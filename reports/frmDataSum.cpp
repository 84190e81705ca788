/*
 * Sums a date range into a profit statement. Pressing the statement button clears every figure
 * box, runs each summary pass inside one database read, and fills the boxes by name.
 * statementTexts maps each pass's equal and other sums onto boxes, shows some of them negated,
 * then derives the gross margin and net profit from the shown, cent-rounded figures. buildControls
 * lays out the boxes and records them in m_boxes by name and, for figure boxes, in m_figures, the
 * ones cleared; every name statementTexts produces is registered there.
 */
#include "frmDataSum.h"
#include "amount.h"
#include "clock.h"
#include "dialogrules.h"
#include "formparts.h"
#include "keypreview.h"
#include "messagebox.h"
#include "periodsummary.h"
#include "reportsums.h"
#include "unloadform.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using FormParts::button;
using FormParts::label;

namespace {
// The boxes that show minus their sum.
const QStringList Negated{QStringLiteral("TextD7"), QStringLiteral("TextF2"), QStringLiteral("TextMoneys")};

// Turns Latin-1 box names into a list.
QStringList names(std::initializer_list<const char*> list)
{
    QStringList result;
    for (const char* name : list)
        result << QString::fromLatin1(name);
    return result;
}

// A pass and the boxes of its equal and its other group, in the order the
// statement runs them.
struct PassBoxes {
    // Points at a pass that lives as long as the program; Passes below is static.
    const SummaryPass& pass;
    QStringList equal;
    QStringList other;
};

// Each group's i-th box takes the pass's i-th sum, so a pass must give at least as many sums as
// its boxes. An empty group leaves that group's sums unshown.
const PassBoxes Passes[] = {
    {SummaryPasses::StockIn, names({"TextA1", "TextA2", "TextA4", "TextA5"}), names({"TextB1", "TextB2", "TextB4", "TextB5"})},
    {SummaryPasses::Sales, names({"TextC1", "TextC2", "TextC4", "TextC5", "TextC6", "TextC7"}),
     names({"TextD1", "TextD2", "TextD4", "TextD5", "TextD6", "TextD7"})},
    // Transfers (调拔) are no loss: only the other group is shown.
    {SummaryPasses::Loss, {}, names({"TextF1", "TextF2"})},
    {SummaryPasses::Expenses, names({"Text4", "Text5", "Text6", "Text8", "Text9", "Text10", "Text11", "TextMoneys"}), {}},
};

using BoxTexts = QHash<QString, QString>;

// Every figure of the statement by box, or the error that stopped a pass.
DbResult<BoxTexts> statementTexts(DbSession& session, const QDate& first, const QDate& last)
{
    BoxTexts texts;
    // What each box shows, at the cent and kept wide: the results add the
    // shown figures, and only a result whose own value passes the limit is
    // out of range.
    QHash<QString, ExactSum> shown;
    // shown keeps the cent-rounded figure at full width for the results to add, while the text
    // comes from the rounded Amount, which can be out of range.
    const auto show = [&](const QString& box, const ExactSum& figure) {
        shown.insert(box, figure.roundedSum(2));
        texts.insert(box, ReportSums::text(figure.rounded(2)));
    };
    const auto put = [&](const QStringList& boxes, const QList<ExactSum>& sums) {
        for (int i = 0; i < boxes.size(); ++i) {
            ExactSum figure;
            // A negated box shows minus its sum: a TextD7 sum of 30.00 shows -30.00.
            if (Negated.contains(boxes[i]))
                figure -= sums[i];
            else
                figure += sums[i];
            show(boxes[i], figure);
        }
    };
    for (const PassBoxes& boxes : Passes) {
        const auto sums = SumPass(session, boxes.pass, first, last);
        if (!sums)
            return sums.error();
        put(boxes.equal, sums->equal);
        put(boxes.other, sums->other);
    }
    // The margin adds the shown sales margin and the already negated return and loss figures:
    // 500.00 + (-30.00) + (-20.00) gives 450.00.
    ExactSum margin = shown.value(QStringLiteral("TextC7"));
    margin += shown.value(QStringLiteral("TextD7"));
    margin += shown.value(QStringLiteral("TextF2"));
    show(QStringLiteral("TextG1"), margin);
    // Net profit adds the negated expense total to the margin: -120.00 + 450.00 gives 330.00.
    ExactSum net = shown.value(QStringLiteral("TextMoneys"));
    net += shown.value(QStringLiteral("TextG1"));
    const Amount profit = net.rounded(2);
    // Profit is shown as plain text, except that an out-of-range profit goes through
    // ReportSums::text.
    texts.insert(QStringLiteral("TextProfit"), profit.isOutOfRange() ? ReportSums::text(profit) : profit.toPlainText());
    return texts;
}
}

// The window deletes itself when closed; Return and Enter run the statement and Escape closes, as
// the buttons do.
frmDataSum::frmDataSum(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDataSum"));
    setWindowTitle(QStringLiteral("数据汇总及利润盘点统计"));
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    KeyPreview::install(this, {{Qt::Key_Return, [this] { ComOK_Click(); }},
                               {Qt::Key_Enter, [this] { ComOK_Click(); }},
                               {Qt::Key_Escape, [this] { ComRtn_Click(); }}});
    Form_Load();
}

void frmDataSum::buildControls()
{
    // A figure, or a row's title, which reads from the left.
    const auto box = [this](const QString& name, const QString& title = {}) {
        QLineEdit* b = nullptr;
        if (title.isEmpty()) {
            b = FormParts::figureBox(this, name);
            m_figures << b;
        } else {
            b = FormParts::named(new QLineEdit(title, this), name);
            b->setReadOnly(true);
        }
        m_boxes.insert(name, b);
        return b;
    };
    const auto caption = [this](const char* text) { return label(this, {}, QString::fromUtf8(text)); };

    DTPicker1 = FormParts::datePicker(this, QStringLiteral("DTPicker1"));
    DTPicker2 = FormParts::datePicker(this, QStringLiteral("DTPicker2"));
    auto* dates = new QHBoxLayout;
    dates->addWidget(caption("日 期"));
    dates->addWidget(DTPicker1);
    dates->addWidget(caption("至"));
    dates->addWidget(DTPicker2);
    dates->addStretch();

    // A block of rows under its column labels: each row a title box and its boxes.
    const auto block = [&](QGridLayout* grid, int top, std::initializer_list<const char*> columns,
                           std::initializer_list<std::pair<const char*, const char*>> rows,
                           std::initializer_list<QStringList> boxes) {
        int column = 0;
        for (const char* heading : columns)
            grid->addWidget(caption(heading), top, column++);
        int row = top + 1;
        auto names = boxes.begin();
        for (const auto& [title, text] : rows) {
            grid->addWidget(box(QString::fromLatin1(title), QString::fromUtf8(text)), row, 0);
            for (int c = 0; const QString& name : *names++)
                grid->addWidget(box(name), row, 1 + c++);
            ++row;
        }
    };
    auto* statement = new QGridLayout;
    block(statement, 0, {"[统计项目]", "[合计数量]", "[合计金额]", "[欠款金额]", "[还款金额]", "[商品成本]", "[销售毛利]"},
          {{"TextC", "商品销售"}, {"TextD", "销售退货"}, {"TextF", "商品报废"}},
          {names({"TextC1", "TextC2", "TextC4", "TextC5", "TextC6", "TextC7"}),
           names({"TextD1", "TextD2", "TextD4", "TextD5", "TextD6", "TextD7"}), names({"TextF1", "TextF2"})});
    // The results in a column at the right.
    int row = 0;
    // Margin, expense total and profit take rows 0 to 2, labels in column 7 and boxes in column 8.
    for (const auto& [heading, name] :
         {std::pair{"[毛利合计]", "TextG1"}, std::pair{"[费用合计]", "TextMoneys"}, std::pair{"[净 利 润]", "TextProfit"}}) {
        statement->addWidget(caption(heading), row, 7);
        statement->addWidget(box(QString::fromLatin1(name)), row++, 8);
    }

    auto* expenses = new QGridLayout;
    expenses->addWidget(caption("经营费用支出："), 1, 0);
    // Labels on row 0 and boxes on row 1, from column 1.
    for (int column = 1; const auto& [heading, name] :
                         {std::pair{"[铺 租]", "Text4"}, std::pair{"[水 费]", "Text5"}, std::pair{"[电 费]", "Text6"},
                          std::pair{"[其他项目]", "Text8"}, std::pair{"[人员工资]", "Text9"}, std::pair{"[业务提成]", "Text10"},
                          std::pair{"[税 费]", "Text11"}}) {
        expenses->addWidget(caption(heading), 0, column);
        expenses->addWidget(box(QString::fromLatin1(name)), 1, column++);
    }

    auto* purchases = new QGridLayout;
    block(purchases, 0, {"[其他项目]", "[合计数量]", "[合计金额]", "[欠款金额]", "[还款金额]"},
          {{"TextA", "商品入库"}, {"TextB", "入库退货"}},
          {names({"TextA1", "TextA2", "TextA4", "TextA5"}), names({"TextB1", "TextB2", "TextB4", "TextB5"})});

    ComOK = button(this, QStringLiteral("ComOK"), QStringLiteral("统计 ENTER"));
    ComRtn = button(this, QStringLiteral("ComRtn"), QStringLiteral("关闭 ESC"));
    connect(ComOK, &QPushButton::clicked, this, &frmDataSum::ComOK_Click);
    connect(ComRtn, &QPushButton::clicked, this, &frmDataSum::ComRtn_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addLayout(statement);
    layout->addLayout(expenses);
    layout->addLayout(purchases);
    layout->addLayout(FormParts::buttonRow({ComOK, ComRtn}));
}

// Both dates start at today, so the first statement covers one day.
void frmDataSum::Form_Load()
{
    DTPicker1->setDate(Clock::now().date());
    DTPicker2->setDate(Clock::now().date());
}

// Takes a name registered by buildControls.
void frmDataSum::setBox(const QString& name, const QString& text) { m_boxes.value(name)->setText(text); }

void frmDataSum::ComOK_Click()
{
    // A statement that fails must not leave the last one's figures looking new.
    for (QLineEdit* figure : m_figures)
        figure->clear();
    const QDate first = DTPicker1->date();
    const QDate last = DTPicker2->date();
    // All passes run in one read; on an error the message is shown and the cleared boxes stay
    // empty.
    const auto texts = Database::read([&](DbSession& s) { return statementTexts(s, first, last); });
    if (!texts) {
        MessageBox::show(this, texts.error().text());
        return;
    }
    for (auto it = texts->cbegin(); it != texts->cend(); ++it)
        setBox(it.key(), it.value());
}

// Closes the window through UnloadForm.
void frmDataSum::ComRtn_Click() { Module2::UnloadForm(this); }
