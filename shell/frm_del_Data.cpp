/*
 * A dialog that lists the database's tables, each with a check box, and empties the checked ones.
 * The constructor fills the list from DataInit::tables. The select-all, select-none and
 * keep-opening buttons only change check states. cmdDel_Click gathers the checked names through
 * checkedTables and empties them under a LongWork window while the form's own bar follows along;
 * on success it reports and unloads the form.
 */
#include "frm_del_Data.h"
#include "datainit.h"
#include "formparts.h"
#include "longwork.h"
#include "dialogrules.h"
#include "messagebox.h"
#include "unloadform.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FormParts;

frm_del_Data::frm_del_Data(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_del_Data"));
    setWindowTitle(QStringLiteral("系统初始化"));
    // The dialog is deleted once it closes, so nothing may hold a pointer to it past UnloadForm.
    setAttribute(Qt::WA_DeleteOnClose);

    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The bar stays hidden until an initialization runs; cmdDel_Click shows it for the work and
    // hides it afterwards.
    ProgressBar1->hide();
    auto* cmdAllSel = button(this, QStringLiteral("cmdAllSel"), QStringLiteral("全选"));
    auto* cmdNotAllSel = button(this, QStringLiteral("cmdNotAllSel"), QStringLiteral("全不选"));
    auto* cmdSel = button(this, QStringLiteral("cmdSel"), QStringLiteral("保留期初"));
    auto* cmdDel = button(this, QStringLiteral("cmdDel"), QStringLiteral("初始化"));

    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {cmdAllSel, cmdNotAllSel, cmdSel, cmdDel})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(List1, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ProgressBar1);

    connect(cmdAllSel, &QPushButton::clicked, this, [this] { setAllChecked(true); });
    connect(cmdNotAllSel, &QPushButton::clicked, this, [this] { setAllChecked(false); });
    connect(cmdSel, &QPushButton::clicked, this, &frm_del_Data::cmdSel_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frm_del_Data::cmdDel_Click);
    closeWith(this, nullptr);
    DialogRules::CenterForm(this);

    List1->clear();
    const auto tables = DataInit::tables();
    // If the table names cannot be read, the error is shown and the list stays empty; the dialog
    // is still built, and the init button then only reports that nothing is chosen.
    if (!tables) {
        MessageBox::show(this, tables.error().text(), QString(), QMessageBox::Critical);
        return;
    }
    for (const QString& table : *tables) {
        auto* item = new QListWidgetItem(table, List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void frm_del_Data::setAllChecked(bool checked)
{
    for (int i = 0; i < List1->count(); ++i)
        List1->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Checks every table except those DataInit::openingTables names, so initializing keeps the opening
// balances: with tables A and B and opening table B, A ends checked and B unchecked.
void frm_del_Data::cmdSel_Click()
{
    for (int i = 0; i < List1->count(); ++i) {
        QListWidgetItem* item = List1->item(i);
        item->setCheckState(DataInit::openingTables().contains(item->text()) ? Qt::Unchecked : Qt::Checked);
    }
}

QStringList frm_del_Data::checkedTables() const
{
    QStringList tables;
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->checkState() == Qt::Checked)
            tables << List1->item(i)->text();
    }
    return tables;
}

void frm_del_Data::cmdDel_Click()
{
    const QStringList tables = checkedTables();
    if (tables.isEmpty()) {
        MessageBox::show(this, QStringLiteral("请选择需要初始化的数据表"));
        return;
    }
    ProgressBar1->show();
    // The range is the number of tables, so the callback rescales its own step and count to it:
    // with 3 tables and step 2 of count 4, the value is 2*3/4 = 1 (integer division).
    ProgressBar1->setRange(0, int(tables.size()));
    ProgressBar1->setValue(ProgressBar1->minimum());
    // status is declared outside the braces so it outlives the LongWork window, which closes at
    // the brace before any message is shown.
    DbStatus status;
    {
        // The application-modal window over the form: nothing else in the
        // program takes input while the tables are emptied. The form's own bar
        // follows the tables.
        LongWork work(QStringLiteral("正在初始化数据……"), windowTitle());
        status = DataInit::emptyTables(tables, [this, &work](qint64 step, qint64 count) {
            // qMax turns a count of zero into 1, so a callback with no count cannot divide by
            // zero.
            ProgressBar1->setValue(int(step * ProgressBar1->maximum() / qMax<qint64>(1, count)));
            work.progress(step, count);
        });
    }
    // The bar is hidden and reset whether the work succeeded or failed.
    ProgressBar1->hide();
    ProgressBar1->setValue(ProgressBar1->minimum());
    if (!status) {
        MessageBox::show(this, status.error().text(), QString(), QMessageBox::Critical);
        return;
    }
    MessageBox::show(this, QStringLiteral("初始化完成"));
    // Only a successful run unloads the form; on failure it stays open with the checks as they
    // were.
    Module2::UnloadForm(this);
}
