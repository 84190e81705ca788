/*
 * Builds a settings form for a set of numbered panel slots from a Design. Each slot gets a target
 * box, a name box when nameKey is set, and browse and clear buttons. Form_Load fills the boxes
 * from one read of the config file, and clearing touches only the boxes. Save writes every row in
 * one rewrite, then shows a message, refreshes the panel and closes the form.
 */
#include "quicksettings.h"
#include "forms.h"
#include "messagebox.h"
#include "namebox.h"
#include "pictures.h"
#include "quickslots.h"
#include "settingsnotice.h"
#include "windowrules.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Teskarn {
namespace {
QLabel* label(const QString& name, const QString& text, QWidget* parent)
{
    auto* created = new QLabel(text, parent);
    created->setObjectName(name);
    return created;
}

QPushButton* button(const QString& name, const QString& text, QWidget* parent)
{
    auto* created = new QPushButton(text, parent);
    created->setObjectName(name);
    created->setAutoDefault(false);
    return created;
}

QLineEdit* box(const QString& name, QWidget* parent)
{
    auto* created = new QLineEdit(parent);
    created->setObjectName(name);
    created->setMinimumWidth(220);
    // A long path or name shows its start, whole in the tool tip.
    NameBox::showStart(created);
    return created;
}
}

QuickSettingsForm::QuickSettingsForm(const Design& design)
    : QWidget(nullptr, Qt::Window)
    , m_design(design)
{
    setObjectName(design.formName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(design.caption);

    auto* grid = new QGridLayout;
    // Column 0 holds the row numbers, so the headings start at column 1 in grid row 0.
    int column = 1;
    for (const Label& heading : design.columnHeadings)
        grid->addWidget(label(heading.name, heading.text, this), 0, column++);
    // The number of boxes per row shifts the buttons: with names, browse sits in column 3 and
    // clear in column 4; without names, in columns 2 and 3.
    const int boxes = design.nameKey ? 2 : 1;
    for (int index = 0; index < design.slotNumbers.size(); ++index) {
        const int slot = design.slotNumbers.at(index);
        Row row{slot, index + 1, box(design.targetBoxName.arg(slot), this), nullptr};
        if (design.nameKey)
            row.name = box(design.nameBoxName.arg(slot), this);
        m_rows.append(row);

        const int line = row.line; // below the headings
        grid->addWidget(label(QStringLiteral("lbl_%1").arg(index), QStringLiteral("%1、").arg(row.line), this), line, 0);
        grid->addWidget(row.target, line, 1);
        if (row.name)
            grid->addWidget(row.name, line, 2);
        auto* browseButton = button(QStringLiteral("cmd%1").arg(slot), design.browseCaption, this);
        auto* clearButton = button(QStringLiteral("cmdC%1").arg(slot), QStringLiteral("清空"), this);
        grid->addWidget(browseButton, line, 1 + boxes);
        grid->addWidget(clearButton, line, 2 + boxes);
        // Each lambda holds its own copy of the row; the widget pointers in it are children of
        // this form.
        connect(browseButton, &QPushButton::clicked, this, [this, row] { browse(row); });
        connect(clearButton, &QPushButton::clicked, this, [this, row] { cmdC_Click(row); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    for (const Label& note : design.notes)
        layout->addWidget(label(note.name, note.text, this));
    layout->addWidget(label(QStringLiteral("lblSM"), QStringLiteral("（在图标后面空白部分单击右键，可弹出各项设置菜单）"), this));

    auto* hint = new QHBoxLayout;
    hint->addWidget(label(design.hintBefore.name, design.hintBefore.text, this));
    auto* image1 = label(QStringLiteral("Image1"), {}, this);
    image1->setPixmap(Pictures::logo());
    hint->addWidget(image1);
    hint->addWidget(label(design.hintAfter.name, design.hintAfter.text, this));
    hint->addStretch();
    layout->addLayout(hint);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cmdSave = button(QStringLiteral("cmdSave"), design.saveCaption, this);
    auto* cmdExit = button(QStringLiteral("cmdExit"), design.exitCaption, this);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdExit);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, &QuickSettingsForm::cmdSave_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

void QuickSettingsForm::Form_Load()
{
    DialogRules::CenterForm(this);
    // One read of the file serves every box, rather than one read per key.
    const IniFile::Values stored = ReadConfigValues();
    for (const Row& row : m_rows) {
        row.target->setText(m_design.targetKey(row.slot).in(stored));
        if (row.name)
            row.name->setText(m_design.nameKey(row.slot).in(stored));
    }
}

void QuickSettingsForm::cmdC_Click(const Row& row)
{
    // Only the boxes are emptied; the file keeps its values until Save.
    row.target->clear();
    if (row.name)
        row.name->clear();
}

void QuickSettingsForm::cmdSave_Click()
{
    // Every row in one rewrite: a failure keeps no path under an old caption.
    QList<SettingInput> inputs;
    for (const Row& row : m_rows) {
        // The row as the panel's messages name it: 第三项路径.
        const QString number = QStringLiteral("第") + QuickSlots::ordinal(row.line);
        inputs.append({m_design.targetKey(row.slot).entry(row.target->text()), number + QStringLiteral("项路径")});
        if (row.name)
            inputs.append({m_design.nameKey(row.slot).entry(row.name->text()), number + QStringLiteral("项名称")});
    }
    // A false result leaves the form open and skips both the message and the refresh.
    if (!saveSettingsOrTell(configFile(), inputs, this))
        return;
    // The message's and the refresh's loops may close the form.
    const QPointer<QuickSettingsForm> self(this);
    // Copied before the message: if the form is closed and deleted during it, m_design is gone,
    // but the copy can still run.
    const auto refreshPanel = m_design.refreshPanel;
    MessageBox::show(this, QStringLiteral("保存成功！"));
    refreshPanel();
    // The QPointer is null if the form was deleted meanwhile, so close() runs only on a form that
    // still exists.
    if (self)
        close();
}

void QuickSettingsForm::closeEvent(QCloseEvent* event)
{
    Forms::closing(m_design.formName, this);
    event->accept();
}
}
