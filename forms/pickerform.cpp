/*
 * Lists the rows of one table whose chosen column contains the typed text, and hands the picked
 * row's first two cells to a callback. Each edit of the box refills the grid through
 * TextName_Change. The radio buttons choose the column searched and the hint shown above the box.
 * Enter in the box moves to the grid, and Enter or a double-click there reaches choose, which
 * unloads the form before calling back. openOnce reuses an open form of the same name, giving it
 * the new opener and callback.
 */
#include "pickerform.h"
#include "dialogrules.h"
#include "focushighlight.h"
#include "formparts.h"
#include "formregistry.h"
#include "keptoption.h"
#include "mdlini.h"
#include "messagebox.h"
#include "recordgrid.h"
#include "unloadform.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FormParts;

PickerForm::PickerForm(PickerDesign design, QWidget* opener)
    : QDialog(opener)
    , m_design(std::move(design))
    , m_opener(opener)
{
    setObjectName(m_design.formName);
    setWindowTitle(m_design.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(m_design.modal);
    buildControls();
    // The grid is filled once at opening; an empty text matches every row whose searched column is
    // not null.
    TextName_Change();
    restoreOption();
    // As wide as the listed columns, which the centring keeps on the screen.
    resize(sizeHint());
    DialogRules::CenterForm(this);
}

void PickerForm::buildControls()
{
    auto* optionRow = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < m_design.options.size(); ++i) {
        const FilterOption& option = m_design.options[i];
        auto* button = named(new QRadioButton(option.caption, this), option.objectName);
        group->addButton(button);
        // Each button's lambda keeps its own index into m_design.options.
        connect(button, &QRadioButton::clicked, this, [this, i] { optionClicked(i); });
        optionRow->addWidget(button);
        m_options << button;
    }
    // The design needs at least one option: the first is checked and its hint shown, and
    // searchColumn falls back to it.
    m_options.first()->setChecked(true);
    optionRow->addStretch();
    Label2 = label(this, QStringLiteral("Label2"), m_design.options.first().hint);
    TextName = named(new QLineEdit(this), QStringLiteral("TextName"));
    QPalette cyan = TextName->palette();
    cyan.setColor(QPalette::Base, FocusHighlight::lit());
    TextName->setPalette(cyan);
    connect(TextName, &QLineEdit::textChanged, this, &PickerForm::TextName_Change);
    TextName->installEventFilter(this);
    ListView1 = named(new RecordGrid(m_design.columns, this), QStringLiteral("ListView1"));
    ListView1->setSelectsFirstRow(true);
    ListView1->fitEachFill();
    connect(ListView1, &RecordGrid::chosen, this, &PickerForm::choose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(optionRow);
    layout->addWidget(Label2);
    layout->addWidget(TextName);
    layout->addWidget(ListView1, 1);
    TextName->setFocus();
    DialogKeyFilter::install(this, [this] { Module2::UnloadForm(this); });
}

void PickerForm::restoreOption()
{
    if (m_design.iniKey.isEmpty())
        return;
    QStringList sections;
    for (const FilterOption& option : std::as_const(m_design.options))
        sections << option.iniSection;
    // KeptOption gives the index of the remembered option, or a negative number when there is
    // none; optionClicked is called by hand since setChecked sends no clicked signal.
    if (const int kept = KeptOption(mdlINI::ReadIniAll(), sections, m_design.iniKey); kept >= 0) {
        m_options[kept]->setChecked(true);
        optionClicked(kept);
    }
}

void PickerForm::optionClicked(int index)
{
    if (m_options[index]->isChecked())
        Label2->setText(m_design.options[index].hint);
}

QString PickerForm::searchColumn() const
{
    for (int i = 0; i < m_options.size(); ++i) {
        if (m_options[i]->isChecked())
            return m_design.options[i].column;
    }
    return m_design.options.first().column;
}

void PickerForm::TextName_Change()
{
    // The table and column are set into the statement's text, while the typed text, trimmed, is
    // bound: " ab " becomes "ab", matching any value containing ab.
    const DbStatus filled =
        ListView1->fill(QStringLiteral("select * from %1 where %2 like '%'||?||'%'").arg(m_design.table, searchColumn()),
                        {TextName->text().trimmed()});
    if (!filled)
        MessageBox::show(this, filled.error().text());
}

bool PickerForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != TextName || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Other keys reach the box; Enter is swallowed even when the grid is empty, so it never
    // reaches the box or the dialog.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (ListView1->rowCount() > 0)
        ListView1->setFocus(Qt::OtherFocusReason);
    return true;
}

void PickerForm::choose()
{
    const int row = ListView1->selectedRow();
    // With no row selected nothing is chosen and the form stays open.
    if (row < 0)
        return;
    const PickedRecord record{ListView1->text(row, 0), ListView1->text(row, 1)};
    // The opener and callback are copied before the unload, so nothing is read from the form after
    // it.
    const QPointer<QWidget> opener = m_opener;
    const Choice choice = m_choice;
    Module2::UnloadForm(this);
    // Only a form still open takes the choice.
    if (opener && choice)
        choice(record);
}

void PickerForm::openOnce(QWidget* opener, const QString& formName, const std::function<PickerForm*()>& create, Choice onChoice)
{
    // qobject_cast gives null when no form is registered under the name or it is not a picker.
    auto* open = qobject_cast<PickerForm*>(FormRegistry::openForm(formName));
    // A hidden one was closed and waits for its deletion.
    if (!open || open->isHidden()) {
        open = create();
        FormRegistry::registerForm(formName, open);
    }
    // Set on every call, so a reused form answers its newest caller.
    open->m_opener = opener;
    open->m_choice = std::move(onChoice);
    if (open->m_design.modal) {
        open->exec();
        return;
    }
    open->show();
    open->raise();
    open->activateWindow();
}
