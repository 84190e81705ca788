/*
 * Lists the rows of one master table, as set out by a ListDesign. The panel has add, modify,
 * delete and return buttons, radio options that choose which column the filter searches, a hint, a
 * filter box and a RecordGrid. Typing in the box refills the grid using the design's select with a
 * like condition on the chosen column. The chosen option is kept in the ini file and restored when
 * the panel is made. Add, modify, view and double-click all go through the design's openEditor
 * callback. Delete runs in a transaction and removes the row from the model only when the database
 * reports success.
 */
#include "masterlist.h"
#include "masterrecord.h"
#include "appstate.h"
#include "dbsession.h"
#include "formparts.h"
#include "keptoption.h"
#include "mdlini.h"
#include "messagebox.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// Compares the text with True or False, ignoring case; on any other text it returns false and
// leaves *value alone, so the caller's default stands.
bool readBoolean(const QString& text, bool* value)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        *value = true;
    else if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        *value = false;
    else
        return false;
    return true;
}
}

MasterListPanel::MasterListPanel(ListDesign design, QWidget* parent)
    : QWidget(parent)
    , m_design(std::move(design))
{
    // A design without a select of its own lists every column of its table, with the table name in
    // double quotes as an SQL identifier.
    if (m_design.select.isEmpty())
        m_design.select = QStringLiteral("select * from \"%1\"").arg(m_design.table);
    // The controls are built first, because restoreFilterOption checks the radio buttons they
    // create.
    buildControls();
    restoreFilterOption();
    if (m_design.fillOnOpen)
        fillWhere();
}

void MasterListPanel::buildControls()
{
    const ListNames& names = m_design.names;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* buttonFrame = new QWidget(this);
    buttonFrame->setObjectName(names.buttonFrame);
    auto* buttons = new QHBoxLayout(buttonFrame);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* add = FormParts::button(buttonFrame, names.add, QStringLiteral("新 增"));
    auto* modify = FormParts::button(buttonFrame, names.modify, QStringLiteral("修 改"));
    auto* remove = FormParts::button(buttonFrame, names.remove, QStringLiteral("删 除"));
    auto* back = FormParts::button(buttonFrame, names.back, QStringLiteral("返 回"));
    buttons->addWidget(add);
    // deleteBeforeModify only swaps the places of the modify and delete buttons; both are added
    // either way.
    buttons->addWidget(names.deleteBeforeModify ? remove : modify);
    buttons->addWidget(names.deleteBeforeModify ? modify : remove);
    buttons->addWidget(back);
    buttons->addStretch();
    // Delete is disabled for a non-administrator only when the design restricts it to
    // administrators.
    remove->setEnabled(!m_design.deleteForAdministratorOnly || appState().isAdministrator());
    connect(add, &QPushButton::clicked, this, &MasterListPanel::ComAdd_Click);
    connect(modify, &QPushButton::clicked, this, &MasterListPanel::ComMod_Click);
    connect(remove, &QPushButton::clicked, this, &MasterListPanel::ComDel_Click);
    connect(back, &QPushButton::clicked, this, &MasterListPanel::ComRtn_Click);

    auto* filterRow = new QHBoxLayout;
    // Radio options appear only with two or more filters; with one filter, filterColumn falls back
    // to that filter's column.
    if (m_design.filters.size() > 1) {
        auto* optionFrame = new QWidget(this);
        optionFrame->setObjectName(names.optionFrame);
        auto* optionLayout = new QVBoxLayout(optionFrame);
        optionLayout->setContentsMargins(0, 0, 0, 0);
        auto* group = new QButtonGroup(optionFrame);
        for (int i = 0; i < m_design.filters.size(); ++i) {
            auto* option = new QRadioButton(m_design.filters[i].caption, optionFrame);
            option->setObjectName(m_design.filters[i].objectName);
            group->addButton(option, i);
            optionLayout->addWidget(option);
            // The lambda captures the index, so the handler knows which filter was clicked; the
            // button group keeps the options exclusive.
            connect(option, &QRadioButton::clicked, this, [this, i] { chooseFilterOption(i); });
            m_options << option;
        }
        // The first option starts checked, so a checked option exists before restoreFilterOption
        // may choose another.
        m_options.first()->setChecked(true);
        filterRow->addWidget(optionFrame);
    }
    auto* filterColumn = new QVBoxLayout;
    // value(0) gives an empty hint, not a failure, when the design has no filters.
    m_hint = new QLabel(m_design.filters.value(0).hint, this);
    m_hint->setObjectName(names.hintLabel);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(names.filterBox);
    QPalette cyan = m_filter->palette();
    cyan.setColor(QPalette::Base, QColor(128, 255, 255));
    m_filter->setPalette(cyan);
    // Every edit refills the grid, so the list follows the text as it is typed.
    connect(m_filter, &QLineEdit::textChanged, this, &MasterListPanel::TextName_Change);
    filterColumn->addWidget(m_hint);
    filterColumn->addWidget(m_filter);
    filterRow->addLayout(filterColumn, 1);
    if (m_design.buttonsBelowFilter) {
        layout->addLayout(filterRow);
        layout->addWidget(buttonFrame);
    } else {
        layout->addWidget(buttonFrame);
        layout->addLayout(filterRow);
    }

    m_view = new RecordGrid(m_design.columns, this);
    m_view->setObjectName(names.list);
    m_model = m_view->records();
    // The designed twips are where the list starts: each fill fits the columns to what it lists.
    m_view->fitEachFill();
    // The design decides whether a double-click only views the record or opens it for modifying,
    // as the modify button does.
    connect(m_view, &QTreeView::doubleClicked, this, [this] {
        if (m_design.doubleClickViews)
            openEditor(EditorMode::View);
        else
            ComMod_Click();
    });
    layout->addWidget(m_view, 1);
}

void MasterListPanel::restoreFilterOption()
{
    if (m_options.isEmpty())
        return;
    // Each option reads its own section; the first that reads True is chosen
    // as by a click, whose write leaves the later ones False.
    const IniFile::Values stored = mdlINI::ReadIniAll();
    for (int i = 0; i < m_options.size(); ++i) {
        const QString section = m_design.filters[i].iniSection;
        bool chosen = false;
        // An option is skipped when it has no section, when its stored text is neither True nor
        // False, or when it reads False; for example, sections A=False, B=True, C=True choose B.
        if (section.isEmpty() || !readBoolean(stored.value(section, m_design.iniKey), &chosen) || !chosen)
            continue;
        m_options[i]->setChecked(true);
        // Calling chooseFilterOption writes the options back and updates the hint, just as a click
        // does.
        chooseFilterOption(i);
        break;
    }
}

// Collects every filter's section and passes them, with the design's key and the buttons, to
// KeepOptions; the hint changes only when the option at index is checked.
void MasterListPanel::chooseFilterOption(int index)
{
    QStringList sections;
    for (const FilterOption& filter : m_design.filters)
        sections << filter.iniSection;
    KeepOptions(sections, m_design.iniKey, m_options);
    if (m_options[index]->isChecked())
        m_hint->setText(m_design.filters[index].hint);
}

// Returns the column of the first checked option; with no options, the first filter's column,
// which is empty when there are no filters.
QString MasterListPanel::filterColumn() const
{
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options[i]->isChecked())
            return m_design.filters[i].column;
    }
    return m_design.filters.value(0).column;
}

QString MasterListPanel::statement(const QString& condition) const
{
    // An empty condition gives the bare select; for example, table T with condition a = ? gives
    // select * from "T" where a = ?.
    return condition.isEmpty() ? m_design.select : m_design.select + QStringLiteral(" where ") + condition;
}

// The typed text is bound as a parameter and wrapped in % inside SQL, so typing ab searches for
// column like '%ab%' without the text entering the statement.
QString MasterListPanel::filterCondition() const { return filterColumn() + QStringLiteral(" like '%'||?||'%'"); }

void MasterListPanel::fillWhere(const QString& condition, const QVariantList& params)
{
    // On failure, the database's error text is shown in a message box.
    if (const DbStatus filled = m_view->fill(statement(condition), params); !filled)
        MessageBox::show(this, filled.error().text());
}

void MasterListPanel::TextName_Change()
{
    const QString text = m_filter->text();
    // With emptyFilterClears, an empty box empties the grid; without it, the empty text becomes
    // like '%%', which lists every row whose column is not null.
    if (m_design.emptyFilterClears && text.isEmpty()) {
        m_view->clear();
        return;
    }
    // The text is trimmed before binding, so blanks typed at either end do not narrow the match.
    fillWhere(filterCondition(), {text.trimmed()});
}

QVariant MasterListPanel::storedNumber(int row) const
{
    const QList<ListColumn>& columns = m_design.columns;
    // Finds where the design's numberColumn is shown and reads that cell's raw stored value, not
    // its formatted text; it gives an invalid QVariant when that column is not shown.
    const auto shown = std::find_if(columns.begin(), columns.end(),
                                    [this](const ListColumn& c) { return c.column == m_design.numberColumn; });
    if (shown == columns.end())
        return {};
    return m_model->index(row, int(shown - columns.begin())).data(RecordTableModel::RawValueRole);
}

int MasterListPanel::selectedRow() const { return m_view->selectedRow(); }
void MasterListPanel::selectRow(int row) { m_view->selectRow(row); }

void MasterListPanel::openEditor(EditorMode mode)
{
    // Without an openEditor callback, add, modify and double-click do nothing.
    if (m_design.openEditor)
        m_design.openEditor(*this, mode);
}

void MasterListPanel::ComAdd_Click() { openEditor(EditorMode::Add); }
void MasterListPanel::ComMod_Click() { openEditor(EditorMode::Modify); }

void MasterListPanel::ComDel_Click()
{
    const int row = selectedRow();
    // A row of -1 means nothing is selected, so there is nothing to delete.
    if (row < 0)
        return;
    // Asked as shown, deleted as stored.
    const QVariant number = storedNumber(row);
    // deleteQuestion receives the trimmed number as its %1 argument.
    if (MessageBox::askYesNo(this, m_design.deleteQuestion.arg(number.toString().trimmed()))) {
        // The record and its rows in the alsoDeleteFrom tables are deleted in one transaction; the
        // grid loses the row only when the status is success.
        const DbStatus status = Database::runInTransaction([&](DbSession& session) {
            return DeleteMasterRecord(session, m_design.table, m_design.numberColumn, number, m_design.alsoDeleteFrom);
        });
        if (status)
            m_model->removeRow(row);
        else
            MessageBox::show(this, status.error().text());
    }
    // Selection moves back to the first row after any attempt, including a declined question or a
    // failed delete.
    if (m_model->rowCount() > 0)
        selectRow(0);
}

void MasterListPanel::ComRtn_Click() { emit returnRequested(); }

QSize MasterListPanel::sizeHint() const
{
    const int columnsWidth = m_view->columnsWidth();
    const QSize controls = QWidget::sizeHint();
    const int frame = m_view->frameWidth() * 2 + m_view->verticalScrollBar()->sizeHint().width();
    // Wide enough for all columns plus two frame widths, the scroll bar and 24 more pixels, and at
    // least 480 high; for example, columns 600, frame 2 and scroll bar 16 give 644 unless the
    // controls ask for more.
    return {std::max(controls.width(), columnsWidth + frame + 24), std::max(controls.height(), 480)};
}
