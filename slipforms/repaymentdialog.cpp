/*
 * Implements RepaymentDialog. The constructor builds the controls, maps Enter and Escape to
 * confirm and close, loads the slip selected in the records window, and forwards slipChanged to
 * that window's refreshSlip. Form_Load reads the slip's paid, owed and partner columns and its
 * payments in one read, and Text3_Change previews the balance as the amount is typed. ComOK_Click
 * checks the amount, asks for confirmation and books it with PaySlip through writeSlip; only on
 * success does it append the payment to the history and show the new balance.
 */
#include "repaymentdialog.h"
#include "appstate.h"
#include "clock.h"
#include "dialogrules.h"
#include "exactsum.h"
#include "formparts.h"
#include "keypreview.h"
#include "messagebox.h"
#include "module2.h"
#include "moneybox.h"
#include "outcomemessage.h"
#include "recordgrid.h"
#include "slipbook.h"
#include "slippayment.h"
#include "sliprecords.h"
#include "sliprecordsform.h"
#include "slipwrite.h"
#include "unloadform.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using FormParts::button;
using FormParts::label;
using FormParts::named;

namespace {
// ZeroMoney is both the boxes' starting text and the marker Form_Load and ComOK_Click compare
// against: Text2 reading exactly "0.00" disables paying.
const QString ZeroMoney = QStringLiteral("0.00");
const QString Owed = QStringLiteral("尚欠金额");
const QString Paid = QStringLiteral("还款金额");

QList<ListColumn> historyColumns()
{
    // ComOK_Click appends rows in this same order: number, amount, operator, date, time.
    return {ListColumn{.header = QStringLiteral("单据编号"), .column = QStringLiteral("单号"), .widthTwips = 1500},
            ListColumn{.header = QStringLiteral("还款金额"),
                       .column = Paid,
                       .widthTwips = 1400,
                       .alignment = Qt::AlignRight,
                       .format = CellFormat::Money},
            ListColumn{.header = QStringLiteral("操作员"), .column = QStringLiteral("操作员"), .widthTwips = 1200},
            dateColumn(QStringLiteral("日期"), 1400), dateColumn(QStringLiteral("时间"), 1200)};
}

// The slip as stored (its paid, owed and partner columns) and its payments.
struct PaidSlip {
    Rows header;
    Rows history;
};
}

RepaymentDialog::RepaymentDialog(RepaymentDesign design, SlipRecordsForm& records)
    : QDialog(&records)
    , m_design(std::move(design))
    , m_records(records)
{
    setObjectName(m_design.formName);
    setWindowTitle(m_design.caption);
    buildControls();
    // Return and keypad Enter both confirm, and Escape closes, as mapped here for the dialog's
    // keys.
    KeyPreview::install(this, {{Qt::Key_Return, [this] { ComOK_Click(); }},
                               {Qt::Key_Enter, [this] { ComOK_Click(); }},
                               {Qt::Key_Escape, [this] { ComRtn_Click(); }}});
    Form_Load();
    DialogRules::CenterForm(this);
    // records is the dialog's parent, so the captured reference stays valid for as long as the
    // dialog can emit.
    connect(this, &RepaymentDialog::slipChanged, &records, [&records](const QString& number) { records.refreshSlip(number); });
}

void RepaymentDialog::buildControls()
{
    auto* frame = named(new QGroupBox(m_design.frameCaption, this), QStringLiteral("Frame1"));
    auto* boxes = new QGridLayout(frame);
    Text1 = FormParts::labelledBox(boxes, 0, 0, QStringLiteral("Label5"), m_design.partnerLabel, QStringLiteral("Text1"));
    Text2 = FormParts::labelledBox(boxes, 1, 0, QStringLiteral("Label1"), QStringLiteral("[目前欠款金额]"),
                                   FormParts::figureBox(frame, QStringLiteral("Text2"), ZeroMoney));
    Text3 = FormParts::labelledBox(boxes, 2, 0, QStringLiteral("Label2"), QStringLiteral("[现在还款金额]"),
                                   QStringLiteral("Text3"));

    Text4 = FormParts::labelledBox(boxes, 3, 0, QStringLiteral("Label3"), QStringLiteral("[尚欠]"),
                                   FormParts::figureBox(frame, QStringLiteral("Text4"), ZeroMoney));
    Text1->setReadOnly(true);
    // Text4 only shows the preview and cannot be edited.
    Text4->setEnabled(false);
    Text3->setText(ZeroMoney);
    Text3->setAlignment(Qt::AlignRight);
    // Leaving the amount shows it as "0.00", unless it is past the books'
    // limit (a payment); another window taking the focus leaves it as typed.
    MoneyBox::install(Text3, {.caption = QStringLiteral("现在还款金额"),
                              .limit = Amount::bookLimit(),
                              .readDecimals = 2,
                              .select = MoneyBox::Select::Nothing,
                              .changed = [this] { Text3_Change(); }});

    ComOK = button(this, QStringLiteral("ComOK"), m_design.confirmCaption);
    QPushButton* ComRtn = button(this, QStringLiteral("ComRtn"), QStringLiteral("关闭 ESC"));
    connect(ComOK, &QPushButton::clicked, this, &RepaymentDialog::ComOK_Click);
    connect(ComRtn, &QPushButton::clicked, this, &RepaymentDialog::ComRtn_Click);

    ListView1 = named(new RecordGrid(historyColumns(), this), QStringLiteral("ListView1"));
    // A payment's number, amount and date show whole, whatever the font.
    ListView1->fitEachFill();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(FormParts::buttonRow({ComOK, ComRtn}));
    layout->addWidget(label(this, QStringLiteral("Label8"), m_design.historyLabel));
    layout->addWidget(ListView1, 1);
    // The amount is typed first.
    setTabOrder(Text3, ComOK);
    Text3->setFocus();
}

void RepaymentDialog::Form_Load()
{
    const QString number = m_records.selectedNumber();
    // With no slip selected, nothing is read and the boxes keep "0.00", so paying is disabled
    // below.
    if (!number.isEmpty()) {
        const SlipDesign& slip = m_records.slipDesign();
        const QString columns = QStringList{Paid, Owed, m_design.partnerColumn}.join(QStringLiteral(", "));
        auto read = Database::read([&](DbSession& s) -> DbResult<PaidSlip> {
            auto header = SlipBook::header(s, slip, number, columns);
            if (!header)
                return header.error();
            auto history = SlipRecords::payments(s, slip, number);
            if (!history)
                return history.error();
            return PaidSlip{std::move(*header), std::move(*history)};
        });
        if (!read) {
            MessageBox::show(this, read.error().text());
        } else if (!read->header.isEmpty()) {
            sSlipNo = number;
            Text1->setText(read->header.text(0, m_design.partnerColumn).trimmed());
            // Rounded once from the stored figure, as the records list shows it.
            m_owed = ExactSum::of(read->header.value(0, Owed)).rounded(2);
            Text2->setText(m_owed.toMoneyText());
            ListView1->fill(std::move(read->history));
        }
    }
    // Nothing open to pay, or no slip at all.
    if (Text2->text() == ZeroMoney) {
        Text3->setEnabled(false);
        ComOK->setEnabled(false);
    }
}

void RepaymentDialog::Text3_Change()
{
    // The balance after the amount as it will be paid: read once at the cent.
    Text4->setText((MoneyBox::figureOf(Text3) + m_owed).toPlainText());
}

void RepaymentDialog::ComOK_Click()
{
    // The amount is read once at the cent, as the preview read it: a text
    // that holds no number, or less than half a cent, is "0.00" once left.
    const std::optional<Amount> amount = MoneyBox::of(Text3)->value();
    // Both the literal "0.00" and a text that reads as zero are refused before anything else is
    // checked.
    if (Text3->text() == ZeroMoney || (amount && amount->isZero())) {
        MessageBox::show(this, QStringLiteral("请输入还款金额。"), MessageBox::NoticeTitle);
        return;
    }
    // Enter pays from the box before it is left.
    if (MoneyBox::of(Text3)->refuses())
        return;
    // Nothing is written unless the user answers OK.
    if (MessageBox::show(this, QStringLiteral("确认要还款吗？"), MessageBox::NoticeTitle, QMessageBox::Question,
                         QMessageBox::Ok | QMessageBox::Cancel)
        != QMessageBox::Ok)
        return;
    // The operator and the time are taken once, so the stored payment and the row appended below
    // carry the same values.
    const QString operatorName = appState().currentOperator;
    const QDateTime when = Clock::now();
    const SlipOutcome outcome = writeSlip(
        [&](DbSession& s) { return PaySlip(s, m_records.slipDesign(), sSlipNo, *amount, operatorName, when); });
    // When the write fails, showOutcome reports it and the dialog stays exactly as it was.
    if (!showOutcome(this, outcome, AnswerTitle::Notice))
        return;
    ListView1->records()->appendRow(
        {sSlipNo, amount->toDouble(), operatorName, SlipBook::dateText(when.date()), SlipBook::timeText(when.time())});
    // The new balance comes from the write's outcome, rounded to the cent as at load.
    m_owed = outcome.balance.owed.rounded(2);
    Text2->setText(m_owed.toMoneyText());
    Text3->setText(ZeroMoney);
    // The records window reads the slip again by this number.
    emit slipChanged(sSlipNo);
}

void RepaymentDialog::ComRtn_Click() { Module2::UnloadForm(this); }
