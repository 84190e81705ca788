/*
 * Lists the stored slips of one kind: the upper grid holds slip headers with two column totals,
 * and the lower grid holds the goods lines of the slip chosen above. A query is a RecordsCondition
 * kept in the application state under the form's name and slip category; the date range, the query
 * buttons or the age box set it, and RunQuery reads the headers and sums for it. After that the
 * totals are kept without rereading: each row's two figures are found through the read they came
 * from, so a refreshed slip moves the sums by its own difference. Deletion, export, payment and
 * editing appear only where the design gives them.
 */
#include "sliprecordsform.h"
#include "appstate.h"
#include "clock.h"
#include "dialogrules.h"
#include "exporttoexcel.h"
#include "formparts.h"
#include "formregistry.h"
#include "inputdialog.h"
#include "keypreview.h"
#include "listexport.h"
#include "messagebox.h"
#include "module2.h"
#include "outcomemessage.h"
#include "recordgrid.h"
#include "slipbook.h"
#include "slipdelete.h"
#include "sliprecords.h"
#include "slipwrite.h"
#include "unloadform.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

using FormParts::button;
using FormParts::label;
using FormParts::named;

namespace {
const QString Queried = QStringLiteral("所查询单据：");

// A day a number of days before another, as the records store days: a
// fraction of a day reaches back to the day it falls on.
QString daysBefore(const QDate& day, double days)
{
    constexpr double Limit = 3650000; // ten thousand years
    return SlipBook::dateText(day.addDays(-qint64(std::ceil(std::clamp(days, -Limit, Limit)))));
}
}

SlipRecordsForm::SlipRecordsForm(SlipRecordsDesign design, QWidget* parent)
    : QWidget(parent)
    , m_design(std::move(design))
{
    setObjectName(m_design.formName);
    setWindowTitle(m_design.caption);
    // The window is deleted when it closes; the query condition it leaves stays in the application
    // state.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    KeyPreview::install(this, {{Qt::Key_Escape, [this] { ComRtn_Click(); }}});
    // Enter on a focused button presses it.
    DialogKeyFilter::install(this);
    Form_Load();
}

void SlipRecordsForm::buildControls()
{
    Label7 = label(this, QStringLiteral("Label7"), QStringLiteral("以下为所查询的单据(双击记录可以修改)"));
    ListView1 = named(new RecordGrid(m_design.slipColumns, this), QStringLiteral("ListView1"));
    ListView2 = named(new RecordGrid(m_design.lineColumns, this), QStringLiteral("ListView2"));
    // The designed twips of a slip's columns pass a 1024-pixel screen: each
    // column takes what its header and the listed rows need, and the window
    // opens as wide as that.
    for (RecordGrid* list : {ListView1, ListView2})
        list->fitEachFill();
    // Selection changes and clicks both reach ListView1_ItemClick. It skips a slip whose lines are
    // already shown, so a click that also changes the selection reads the lines only once.
    connect(ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this, &SlipRecordsForm::ListView1_ItemClick);
    connect(ListView1, &QAbstractItemView::clicked, this, &SlipRecordsForm::ListView1_ItemClick);
    connect(ListView1, &QAbstractItemView::doubleClicked, this, &SlipRecordsForm::ListView1_DblClick);

    TextSum1 = FormParts::figureBox(this, QStringLiteral("TextSum1"), QStringLiteral("0.00"));
    TextSum2 = FormParts::figureBox(this, QStringLiteral("TextSum2"), QStringLiteral("0.00"));
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(label(this, {}, m_design.totals[0].label));
    totals->addWidget(TextSum1);
    totals->addWidget(label(this, {}, m_design.totals[1].label));
    totals->addWidget(TextSum2);

    DTPicker1 = FormParts::datePicker(this, QStringLiteral("DTPicker1"));
    DTPicker2 = FormParts::datePicker(this, QStringLiteral("DTPicker2"));
    auto* queries = new QHBoxLayout;
    queries->addWidget(label(this, {}, QStringLiteral("日期")));
    queries->addWidget(DTPicker1);
    queries->addWidget(label(this, {}, QStringLiteral("至")));
    queries->addWidget(DTPicker2);
    for (const RecordsQuery& query : std::as_const(m_design.queries)) {
        QPushButton* b = button(this, query.button, query.caption);
        connect(b, &QPushButton::clicked, this, [this, query] { askQuery(query); });
        queries->addWidget(b);
    }
    if (!m_design.agedBefore.isEmpty()) {
        Text1 = named(new QLineEdit(this), QStringLiteral("Text1"));
        Text1->setMaximumWidth(FormParts::pixels(900));
        EnterToNext::install({Text1}, [this] { ComF10_Click(); });
        QPushButton* ComF10 = button(this, QStringLiteral("ComF10"), QStringLiteral("查  询"));
        connect(ComF10, &QPushButton::clicked, this, &SlipRecordsForm::ComF10_Click);
        queries->addSpacing(FormParts::pixels(240));
        queries->addWidget(label(this, {}, m_design.agedBefore));
        queries->addWidget(Text1);
        queries->addWidget(label(this, {}, m_design.agedAfter));
        queries->addWidget(ComF10);
    }
    queries->addStretch();

    m_actions = new QHBoxLayout;
    m_actions->addStretch();
    if (!m_design.paymentCaption.isEmpty())
        connect(addButton(QStringLiteral("ComF9"), m_design.paymentCaption), &QPushButton::clicked, this,
                &SlipRecordsForm::ComF9_Click);
    if (m_design.deletion) {
        ComDel = addButton(QStringLiteral("ComDel"), QStringLiteral("删除选中项"));
        connect(ComDel, &QPushButton::clicked, this, &SlipRecordsForm::ComDel_Click);
    }
    if (m_design.exportTo)
        connect(addButton(QStringLiteral("ComExcel"), QStringLiteral("导出到Excel")), &QPushButton::clicked, this,
                &SlipRecordsForm::ComExcel_Click);
    connect(addButton(QStringLiteral("ComRtn"), QStringLiteral("关闭 ESC")), &QPushButton::clicked, this,
            &SlipRecordsForm::ComRtn_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label7);
    layout->addWidget(ListView1, 3);
    layout->addLayout(totals);
    layout->addWidget(label(this, QStringLiteral("Label8"), QStringLiteral("当前单据详细商品清单")));
    layout->addWidget(ListView2, 2);
    layout->addLayout(queries);
    layout->addLayout(m_actions);
}

QPushButton* SlipRecordsForm::addButton(const QString& name, const QString& caption)
{
    QPushButton* b = button(this, name, caption);
    // Closing stays the last.
    const int closing = m_actions->indexOf(findChild<QPushButton*>(QStringLiteral("ComRtn")));
    m_actions->insertWidget(closing < 0 ? m_actions->count() : closing, b);
    return b;
}

void SlipRecordsForm::Form_Load()
{
    const QDate today = Clock::now().date();
    DTPicker1->setDate(today);
    DTPicker2->setDate(today);
    Label7->setText(m_design.todayLabel);
    // Today's slips, narrowed by the last query as it was left where the window keeps it.
    if (!m_design.keepsQuery)
        condition() = {};
    RunQuery(SlipBook::dateText(today));
    if (ComDel)
        ComDel->setEnabled(!m_design.deletion->administratorOnly || appState().isAdministrator());
}

QStringList SlipRecordsForm::listedColumns() const
{
    // The slip columns come first in their order, then each total column not already among them,
    // so the read carries the figures the totals need.
    QStringList columns;
    for (const ListColumn& column : std::as_const(m_design.slipColumns))
        columns << column.column;
    for (const RecordsTotal& total : m_design.totals) {
        if (!columns.contains(total.column))
            columns << total.column;
    }
    return columns;
}

RecordsCondition& SlipRecordsForm::condition() const
{
    // Returns a reference into the application state's map. operator[] creates a default condition
    // the first time a form and category are looked up, and anything assigned through it is kept
    // after the window closes.
    return appState().recordsConditions[m_design.formName + QLatin1Char('/') + slipDesign().category];
}

void SlipRecordsForm::RunQuery(const QString& onDate)
{
    // Everything from the last query is dropped first, so after a failed read the grids are empty
    // and the sums are reset.
    ListView1->clear();
    ListView2->clear();
    m_linesOf.clear();
    m_figureReads.clear();
    m_figuresAt.reset();
    m_sums = {};
    ColumnSums sums{.columns = {m_design.totals[0].column, m_design.totals[1].column}};
    auto read = Database::read(
        [&](DbSession& s) { return SlipRecords::headers(s, slipDesign(), listedColumns(), condition(), onDate, &sums); });
    if (read) {
        m_sums = {sums.sums[0], sums.sums[1]};
        // The read is copied into m_figureReads before it is moved into the grid. With m_figuresAt
        // reset, row n of the grid is row n of this first read.
        m_figureReads = {*read};
        ListView1->fill(std::move(*read));
    }
    showTotals();
    if (!read)
        MessageBox::show(this, read.error().text());
}

SlipRecordsForm::Figures SlipRecordsForm::figuresOf(int row) const
{
    // With no mapping, rows match the first read one for one. Once placeFigures has run, each row
    // points at the read and the row its figures came from.
    const FiguresAt at = m_figuresAt ? m_figuresAt->at(row) : FiguresAt{0, row};
    const Rows& read = m_figureReads[at.read];
    return {ExactSum::of(read, at.row, read.columnIndex(m_design.totals[0].column)),
            ExactSum::of(read, at.row, read.columnIndex(m_design.totals[1].column))};
}

void SlipRecordsForm::placeFigures()
{
    // The mapping is built once, when first needed: the first deletion or refresh turns the
    // implicit one-for-one mapping into a list that can then follow them.
    if (m_figuresAt)
        return;
    m_figuresAt.emplace();
    const int rows = m_figureReads.isEmpty() ? 0 : m_figureReads.first().count();
    m_figuresAt->reserve(rows);
    for (int row = 0; row < rows; ++row)
        m_figuresAt->append({0, row});
}

void SlipRecordsForm::showTotals()
{
    TextSum1->setText(m_sums[0].rounded(2).toMoneyText());
    TextSum2->setText(m_sums[1].rounded(2).toMoneyText());
}

void SlipRecordsForm::askQuery(const RecordsQuery& query)
{
    runQuery(query, InputDialog::askText(this, m_design.inputDialog, QStringLiteral("查询条件"), query.prompt));
}

void SlipRecordsForm::runQuery(const RecordsQuery& query, const QString& text)
{
    Label7->setText(Queried);
    RecordsCondition asked{.column = query.column, .text = text};
    // A dates query takes both pickers as its range; any other scope sets openBalance instead.
    if (query.scope == RecordsQuery::Scope::Dates) {
        asked.fromDate = SlipBook::dateText(DTPicker1->date());
        asked.toDate = SlipBook::dateText(DTPicker2->date());
    } else {
        asked.openBalance = true;
    }
    condition() = asked;
    RunQuery();
}

void SlipRecordsForm::ComF10_Click()
{
    Label7->setText(Queried);
    // Module2::Val reads the age box, so typing 30 makes the condition reach up to the day 30 days
    // before today.
    condition() = {.upToDate = daysBefore(Clock::now().date(), Module2::Val(Text1->text())), .openBalance = true};
    RunQuery();
}

QString SlipRecordsForm::selectedNumber() const
{
    const int row = ListView1->selectedRow();
    return row < 0 ? QString() : numberAt(row);
}

QString SlipRecordsForm::numberAt(int row) const
{
    return ListView1->records()->index(row, 0).data(RecordTableModel::RawValueRole).toString();
}

int SlipRecordsForm::rowOf(const QString& number) const
{
    for (int row = 0; row < ListView1->rowCount(); ++row) {
        if (numberAt(row) == number)
            return row;
    }
    return -1;
}

void SlipRecordsForm::ListView1_ItemClick()
{
    const QString number = selectedNumber();
    // Nothing is read when no slip is selected, while a deletion is choosing a row quietly, or
    // when the chosen slip's lines are already shown.
    if (number.isEmpty() || m_choosingQuietly || number == m_linesOf)
        return;
    setWindowTitle(m_design.currentCaption + number.trimmed());
    ListView2->clear();
    auto read = Database::read([&](DbSession& s) { return SlipRecords::lines(s, slipDesign(), number); });
    if (!read) {
        // Clearing m_linesOf on failure lets a second choice of the same slip try the read again.
        m_linesOf.clear();
        MessageBox::show(this, read.error().text());
        return;
    }
    ListView2->fill(std::move(*read));
    m_linesOf = number;
}

void SlipRecordsForm::ListView1_DblClick()
{
    if (m_design.editDialog.isEmpty())
        return;
    if (!appState().isAdministrator()) {
        MessageBox::show(this, QStringLiteral("<管理员>账户才有权限修改!"));
        return;
    }
    FormRegistry::showOnce(m_design.editDialog, [this] { return m_design.createEditDialog(*this); });
}

void SlipRecordsForm::ComF9_Click() { m_design.openPayment(*this); }

void SlipRecordsForm::ComDel_Click()
{
    const int row = ListView1->selectedRow();
    if (row < 0)
        return;
    const QString number = numberAt(row);
    if (MessageBox::show(this, m_design.deletion->question.arg(number.trimmed()), {}, QMessageBox::NoIcon,
                         QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes) {
        // Answering No still moves the selection to the first row where the design asks for it.
        chooseFirstAfterDeletion();
        return;
    }
    const SlipOutcome outcome = writeSlip([&](DbSession& s) { return DeleteSlipWithRollback(s, slipDesign(), number); });
    if (!showOutcome(this, outcome, AnswerTitle::Program))
        return;
    // The totals stay as they were until the next query.
    ListView1->selectionModel()->clear();
    ListView1->records()->removeRow(row);
    // The mapping must exist before removeAt so it drops the same row the grid dropped. The read
    // itself keeps the deleted slip's figures, and so do the sums.
    placeFigures();
    m_figuresAt->removeAt(row);
    ListView2->clear();
    m_linesOf.clear();
    chooseFirstAfterDeletion();
}

void SlipRecordsForm::chooseFirstAfterDeletion()
{
    // m_choosingQuietly stops ListView1_ItemClick from reading the first slip's lines, so after a
    // deletion the lower grid stays empty.
    if (!m_design.deletion->selectsFirstAfter || ListView1->rowCount() == 0)
        return;
    m_choosingQuietly = true;
    ListView1->selectRow(0);
    m_choosingQuietly = false;
}

void SlipRecordsForm::ComExcel_Click()
{
    // Every failure passes silently, as the list's export always did.
    ExportToExcel(ShownListExport(m_design.exportTo->templateName, *ListView1->records()));
}

void SlipRecordsForm::refreshSlip(const QString& number, const QString& renumberedTo)
{
    // A slip that is no longer listed is ignored; a renumbered slip is found by its old number and
    // read under its new one.
    const int row = rowOf(number);
    if (row < 0)
        return;
    const QString stored = renumberedTo.isEmpty() ? number : renumberedTo;
    auto read = Database::read([&](DbSession& s) { return SlipRecords::header(s, slipDesign(), listedColumns(), stored); });
    if (!read) {
        MessageBox::show(this, read.error().text());
        return;
    }
    if (read->isEmpty())
        return;
    ListView1->refillRow(row, *read);
    // The totals move by what the slip's own figures moved.
    const Figures before = figuresOf(row);
    placeFigures();
    m_figureReads.append(*read);
    (*m_figuresAt)[row] = {int(m_figureReads.size() - 1), 0};
    const Figures now = figuresOf(row);
    for (int t = 0; t < 2; ++t) {
        m_sums[t] -= before[t];
        m_sums[t] += now[t];
    }
    showTotals();
    // When the lower grid shows this slip, m_linesOf takes its new number, so choosing the row
    // again does not reread its lines.
    if (m_linesOf == number)
        m_linesOf = numberAt(row);
}

void SlipRecordsForm::ComRtn_Click() { Module2::UnloadForm(this); }

void SlipRecordsForm::closeEvent(QCloseEvent* event)
{
    // Form_Unload: the next form opened is an ordinary one unless the main window says otherwise.
    appState().slipMode.clear();
    QWidget::closeEvent(event);
}
