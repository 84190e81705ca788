/*
 * Implements SlipEditDialog, which edits the header fields a SlipEditDesign lists for the slip
 * selected in a records window. buildControls makes one box per field, a one-line or a multi-line
 * box, in design order, so m_boxes[f] matches m_design.fields[f] throughout. Form_Load fills the
 * boxes from the stored header. ComSave_Click gathers them into a SlipEdit, writes it through
 * EditSlip, tells the records window the old and new numbers, then unloads the dialog.
 */
#include "slipeditdialog.h"
#include "dialogrules.h"
#include "formparts.h"
#include "messagebox.h"
#include "namebox.h"
#include "outcomemessage.h"
#include "slipbook.h"
#include "slipedit.h"
#include "sliprecordsform.h"
#include "slipwrite.h"
#include "unloadform.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using FormParts::button;
using FormParts::label;
using FormParts::named;

SlipEditDialog::SlipEditDialog(SlipEditDesign design, SlipRecordsForm& records)
    : QDialog(&records)
    , m_design(std::move(design))
    , m_records(records)
{
    setObjectName(m_design.formName);
    setWindowTitle(m_design.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    // Only the font family changes; the point size stays the inherited one.
    setFont(QFont(QStringLiteral("Tahoma"), font().pointSize()));
    buildControls();
    Form_Load();
    DialogRules::CenterForm(this);
    connect(this, &SlipEditDialog::slipChanged, &records, &SlipRecordsForm::refreshSlip);
    // On each activation, focus goes to the box whose object name is the design's focusBox; if no
    // child has that name, nothing happens.
    FormActivation::install(this, [this] {
        if (auto* box = findChild<QWidget*>(m_design.focusBox))
            box->setFocus(Qt::OtherFocusReason);
    });
}

void SlipEditDialog::buildControls()
{
    auto* grid = new QGridLayout;
    Text1 = FormParts::labelledBox(grid, 0, 0, QStringLiteral("Label6"), QStringLiteral("单据编号"), QStringLiteral("Text1"));
    // The number can be changed only when the design allows it; otherwise the box just shows it.
    Text1->setEnabled(m_design.numberEditable);
    QList<QWidget*> oneLine;
    QWidget* afterOneLine = nullptr;
    for (const SlipEditField& field : std::as_const(m_design.fields)) {
        // Row 0 holds the number, so field f goes in row f + 1.
        const int row = int(m_boxes.size()) + 1;
        QWidget* box = nullptr;
        if (field.multiLine) {
            auto* lines = named(new QPlainTextEdit(this), field.box);
            lines->setTabChangesFocus(true);
            lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            box = lines;
            grid->addWidget(label(this, field.labelName, field.label), row, 0, Qt::AlignTop);
            grid->addWidget(box, row, 1);
        } else {
            auto* line = FormParts::labelledBox(grid, row, 0, field.labelName, field.label, field.box);
            NameBox::showStart(line);
            box = line;
        }
        // Only the one-line boxes before the first multi-line box join the Enter chain. With
        // fields A and B one-line, C multi-line and D one-line, the chain is A, B, then C, and D
        // is in neither.
        if (!afterOneLine && field.multiLine)
            afterOneLine = box;
        else if (!afterOneLine)
            oneLine << box;
        m_boxes << box;
    }
    // Enter steps on from each filled box, the last one-line box into the box of several lines.
    if (!oneLine.isEmpty())
        EnterToNext::install(
            oneLine,
            [afterOneLine] {
                // afterOneLine is null when the design has no multi-line field; Enter on the last
                // box then moves nowhere.
                if (afterOneLine)
                    afterOneLine->setFocus(Qt::OtherFocusReason);
            },
            EnterToNext::Mode::FromFilledBox);

    QPushButton* ComSave = button(this, QStringLiteral("ComSave"), QStringLiteral("保  存"));
    QPushButton* ComRtn = button(this, QStringLiteral("ComRtn"), QStringLiteral("取  消 "));
    connect(ComSave, &QPushButton::clicked, this, &SlipEditDialog::ComSave_Click);
    FormParts::closeWith(this, ComRtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(FormParts::buttonRow({ComSave, ComRtn}));
}

QString SlipEditDialog::text(int field) const
{
    QWidget* box = m_boxes[field];
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        return lines->toPlainText();
    // buildControls makes only these two kinds of box, so any box that is not a QPlainTextEdit is
    // a QLineEdit.
    return static_cast<QLineEdit*>(box)->text();
}

void SlipEditDialog::setText(int field, const QString& text)
{
    QWidget* box = m_boxes[field];
    if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        lines->setPlainText(text);
    else
        static_cast<QLineEdit*>(box)->setText(text);
}

void SlipEditDialog::Form_Load()
{
    const QString number = m_records.selectedNumber();
    // With no slip selected, sOldNo stays empty and the boxes stay blank.
    if (number.isEmpty())
        return;
    QStringList columns;
    for (const SlipEditField& field : std::as_const(m_design.fields))
        columns << field.column;
    const SlipDesign& slip = m_records.slipDesign();
    auto read = Database::read(
        [&](DbSession& s) { return SlipBook::header(s, slip, number, columns.join(QStringLiteral(", "))); });
    if (!read) {
        MessageBox::show(this, read.error().text());
        return;
    }
    // A slip deleted meanwhile leaves the boxes empty.
    if (read->isEmpty())
        return;
    sOldNo = number;
    Text1->setText(number);
    // Each box takes the header value of its field's column, as read above.
    for (int f = 0; f < m_boxes.size(); ++f)
        setText(f, read->text(0, m_design.fields[f].column));
}

SlipEdit SlipEditDialog::edit() const
{
    SlipEdit values;
    values.number = Text1->text();
    for (int f = 0; f < m_boxes.size(); ++f) {
        // If two fields share a part, the later one's text wins.
        switch (m_design.fields[f].part) {
        case SlipEditPart::Partner:
            values.partner = text(f);
            break;
        case SlipEditPart::Salesman:
            values.salesman = text(f);
            break;
        case SlipEditPart::Introducer:
            values.introducer = text(f);
            break;
        case SlipEditPart::Remark:
            values.remark = text(f);
            break;
        }
    }
    return values;
}

void SlipEditDialog::ComSave_Click()
{
    if (Text1->text().isEmpty()) {
        MessageBox::show(this, QStringLiteral("请输入编号。"), MessageBox::NoticeTitle);
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (int f = 0; f < m_boxes.size(); ++f) {
        // Empty boxes are saved as "-", and the dialog shows the dash too.
        if (text(f).isEmpty())
            setText(f, QStringLiteral("-"));
    }
    const SlipEdit values = edit();
    const SlipOutcome outcome = writeSlip([&](DbSession& s) { return EditSlip(s, m_records.slipDesign(), sOldNo, values); });
    if (!showOutcome(this, outcome, AnswerTitle::Notice))
        return;
    MessageBox::show(this, QStringLiteral("修改成功。"), MessageBox::NoticeTitle);
    // The old and new numbers are sent only after a successful write, so the records window can
    // follow a renumbered slip.
    emit slipChanged(sOldNo, values.number);
    Module2::UnloadForm(this);
}
