/*
 * The backup window. Each button runs its job through a click guard that ignores clicks while the
 * program is busy: an immediate backup, choosing and restoring a copy, storing and arming the
 * daily backup time, purging slips before a date, compacting the database, and the network
 * download and restore. Long jobs run inside a LongWork scope that ends before any message box is
 * shown. FormRegistry holds the one open window under formName: showOnce raises it instead of
 * making another, and closeEvent clears the entry.
 */
#include "frm_backup.h"
#include "appstate.h"
#include "backupfiles.h"
#include "backuptime.h"
#include "bookswindows.h"
#include "compact.h"
#include "dbreason.h"
#include "dialogrules.h"
#include "elidedlabel.h"
#include "filedialogs.h"
#include "formparts.h"
#include "formregistry.h"
#include "immediatebackup.h"
#include "longwork.h"
#include "messagebox.h"
#include "networkbackup.h"
#include "networkrestore.h"
#include "purge.h"
#include "restore.h"
#include "unloadform.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetricsF>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The object name and the registry key alike: showOnce, backUpAndClose and closeEvent find the
// open window by it.
const QString formName = QStringLiteral("frm_backup");
const QString closeWindowsFirst = QStringLiteral("请先关闭其他窗口，再恢复数据。");
const QString restoring = QStringLiteral("正在恢复数据……");

// A window of the books open over a restore would go on showing, and
// changing, the books it opened with.
bool refusedForOpenWindows(QWidget* boxParent)
{
    if (!BooksWindows::anyOpen())
        return false;
    // boxParent may be null: the restore from a file passes null, the download passes the window.
    MessageBox::show(boxParent, closeWindowsFirst);
    return true;
}
}

using FormParts::button;
using FormParts::label;
using FormParts::named;

frm_backup::frm_backup(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(formName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("数据恢复与备份（部分操作需管理员权限）"));

    // Built without a parent: the layouts adopt the controls in their order,
    // which makes the tab order.
    Label5 = label(nullptr, QStringLiteral("Label5"), QStringLiteral("数 据 备 份 与 恢 复"));
    Command4 = button(nullptr, QStringLiteral("Command4"), QStringLiteral("立即备份"));
    Command1 = button(nullptr, QStringLiteral("Command1"), QStringLiteral("选择备份文件"));
    Text1 = named(new QLineEdit, "Text1");
    Command5 = button(nullptr, QStringLiteral("Command5"), QStringLiteral("恢复"));
    Command2 = button(nullptr, QStringLiteral("Command2"), QStringLiteral("设置定时备份"));
    Line1 = named(new QFrame, "Line1");
    Line1->setFrameShape(QFrame::HLine);
    Label4 = label(nullptr, QStringLiteral("Label4"), QStringLiteral("数 据 精 简 及 提 速（建议删除操作前先备份）"));
    // The purge date starts at this fixed date until the user picks another.
    DTPicker1 = FormParts::datePicker(nullptr, QStringLiteral("DTPicker1"), QDate(2013, 7, 26));
    Label3 = label(nullptr, QStringLiteral("Label3"), QStringLiteral("此日期入库、销售、盘点、报损单据数据"));
    ComDel = button(nullptr, QStringLiteral("ComDel"), QStringLiteral("删除"));
    Label2 = label(nullptr, QStringLiteral("Label2"), QStringLiteral("数据访问缓慢或出错时使用："));
    ComCompress = button(nullptr, QStringLiteral("ComCompress"), QStringLiteral("修复与压缩数据库"));
    ComDown = button(nullptr, QStringLiteral("ComDown"), QStringLiteral("下载并恢复网络备份"));
    // The progress names the transfer file: a long path is shortened, the window keeps its width.
    Label1 = named(new ElidedLabel, "Label1");
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A count in bytes always shows whole.
    Label1->setMinimumWidth(Label1->fontMetrics().horizontalAdvance(QStringLiteral("下载完成！(共999999999999字节)")));

    auto* timeRow = new QWidget;
    // The hour and minute boxes are placed by hand inside this row, which then takes a fixed size.
    buildTimeBoxes(timeRow);

    auto* grid = new QGridLayout;
    grid->addWidget(Command4, 0, 0);
    grid->addWidget(Command1, 1, 0);
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(Command5, 1, 2);
    grid->addWidget(timeRow, 2, 1, Qt::AlignLeft);
    grid->addWidget(Command2, 2, 2);
    auto* purgeRow = new QHBoxLayout;
    purgeRow->addWidget(DTPicker1);
    purgeRow->addWidget(Label3);
    purgeRow->addStretch();
    purgeRow->addWidget(ComDel);
    auto* compactRow = new QHBoxLayout;
    compactRow->addWidget(Label2);
    compactRow->addWidget(ComCompress);
    compactRow->addWidget(Label1, 1);
    compactRow->addWidget(ComDown);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label5, 0, Qt::AlignHCenter);
    layout->addLayout(grid);
    layout->addWidget(Line1);
    layout->addWidget(Label4, 0, Qt::AlignHCenter);
    layout->addLayout(purgeRow);
    layout->addLayout(compactRow);

    // A click() that comes while a work runs (from a timer, a queued call)
    // starts nothing: one restore at a time, and no box inside a work.
    const auto onClick = [this](QPushButton* button, void (frm_backup::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] {
            // Read when the click comes, not when connected, so the guard follows the work running
            // at that moment.
            if (!appState().isBusy())
                (this->*handler)();
        });
    };
    onClick(Command4, &frm_backup::Command4_Click);
    onClick(Command1, &frm_backup::Command1_Click);
    onClick(Command5, &frm_backup::Command5_Click);
    onClick(Command2, &frm_backup::Command2_Click);
    onClick(ComDel, &frm_backup::ComDel_Click);
    onClick(ComCompress, &frm_backup::ComCompress_Click);
    onClick(ComDown, &frm_backup::ComDown_Click);

    Form_Load();
}

// The two time boxes sit in one label, the hour before its "时" and the
// minute in the blank between "时" and "分".
void frm_backup::buildTimeBoxes(QWidget* row)
{
    cboHour = named(new QComboBox(row), "cboHour");
    cboMinute = named(new QComboBox(row), "cboMinute");
    Label12 = named(new QLabel(QStringLiteral("时             分"), row), "Label12");
    for (QComboBox* box : {cboHour, cboMinute}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr); // the text stays as typed
        // Two characters fit: hours run to 23 and minutes to 59.
        box->setMinimumContentsLength(2);
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    const QSize box = cboHour->sizeHint();
    const int margin = 4;
    const QString text = Label12->text();
    const QString hourUnit = text.left(1);

    // Letter spacing follows every character, "时" and each blank alike: it
    // is chosen so that the blanks hold the minute box with a margin each
    // side, "分" standing beside the box whatever the font.
    QFont font = Label12->font();
    const QFontMetricsF plain(font);
    const int blanks = int(text.count(QLatin1Char(' ')));
    // Width of the blanks alone: the text without its last unit, less the hour unit.
    const qreal blank = plain.horizontalAdvance(text.chopped(1)) - plain.horizontalAdvance(hourUnit);
    // Example: a 50-pixel box, margin 4, blanks 36 pixels wide, 12 blanks: spacing (50 + 8 − 36) /
    // 12 ≈ 1.83, so the blanks, each widened by it, span 36 + 22 = 58 = 50 + 2·4.
    font.setLetterSpacing(QFont::AbsoluteSpacing, (box.width() + 2 * margin - blank) / blanks);
    Label12->setFont(font);
    const QFontMetricsF spread(font);

    cboHour->setGeometry(0, 0, box.width(), box.height());
    const int labelLeft = box.width() + margin;
    // The label starts a margin after the hour box; its width is the spaced text rounded up plus a
    // margin, so the text is not clipped.
    Label12->setGeometry(labelLeft, 0, int(std::ceil(spread.horizontalAdvance(text))) + margin, box.height());
    // The minute box starts a margin past the spaced hour unit, so it lies over the blanks.
    cboMinute->setGeometry(labelLeft + int(std::round(spread.horizontalAdvance(hourUnit))) + margin, 0, box.width(),
                           box.height());
    // The label, created after the box, would otherwise paint over it.
    cboMinute->raise();
    // QRect::right() is the last pixel column, hence the + 1.
    row->setFixedSize(Label12->geometry().right() + 1, box.height());
}

void frm_backup::Form_Load()
{
    // The network restore button stays hidden; its handler is still connected.
    ComDown->hide();
    for (int hour = 0; hour <= 23; ++hour)
        cboHour->addItem(QString::number(hour));
    for (int minute = 0; minute <= 59; ++minute)
        cboMinute->addItem(QString::number(minute));
    // The saved time, or the default when none is stored, fills the editable texts while the lists
    // offer 0–23 and 0–59.
    const BackupTime::Texts time = BackupTime::storedOrDefault();
    cboHour->setEditText(time.hour);
    cboMinute->setEditText(time.minute);
    const bool administrator = appState().isAdministrator();
    // Backing up now, choosing a file and compacting stay open to every user.
    for (QPushButton* adminOnly : {Command5, Command2, ComDel, ComDown})
        adminOnly->setEnabled(administrator);
    DialogRules::CenterForm(this);
}

frm_backup* frm_backup::showOnce()
{
    if (auto* open = qobject_cast<frm_backup*>(FormRegistry::openForm(formName))) {
        // Clears only the minimized bit, keeping a maximized or full-screen state.
        open->setWindowState(open->windowState() & ~Qt::WindowMinimized);
        open->raise();
        open->activateWindow();
        return open;
    }
    // No parent: a window of its own, freed on close through WA_DeleteOnClose.
    auto* form = new frm_backup;
    FormRegistry::registerForm(formName, form);
    form->show();
    return form;
}

void frm_backup::backUpAndClose(QWidget* parent)
{
    ImmediateBackup::runAndReport(parent);
    // Closes whatever window the registry holds under formName once the backup has been reported.
    Module2::UnloadForm(FormRegistry::openForm(formName));
}

void frm_backup::closeEvent(QCloseEvent* event)
{
    // Clears the entry only when it names this window; another window registered under formName
    // keeps its entry.
    if (FormRegistry::openForm(formName) == this)
        FormRegistry::registerForm(formName, nullptr);
    QWidget::closeEvent(event);
}

void frm_backup::Command4_Click() { ImmediateBackup::runAndReport(this); }

void frm_backup::Command1_Click()
{
    // Opens in the backup folder showing .mdb files; cancelling returns an empty path and leaves
    // the text as it was.
    const QString chosen = FileDialogs::openFile(nullptr, QStringLiteral("打开"), BackupFiles::folder(), QStringLiteral("*.mdb"));
    if (!chosen.isEmpty())
        Text1->setText(chosen);
}

void frm_backup::Command5_Click()
{
    // Trimmed, so a path of blanks counts as none.
    const QString chosen = Text1->text().trimmed();
    if (chosen.isEmpty()) {
        MessageBox::show(nullptr, QStringLiteral("请先选择备份数据库路径"));
        return;
    }
    if (refusedForOpenWindows(nullptr))
        return;
    RestoreResult restored;
    {
        // The work ends with this block, before the result box is shown.
        LongWork work(restoring);
        restored = restoreDatabase(chosen, appState().databasePath(), work.tracker());
    }
    MessageBox::show(nullptr, restored.message());
    // The window closes after the result, success or not.
    close();
}

void frm_backup::Command2_Click()
{
    // A time not saved is neither armed nor told as set.
    if (!BackupTime::store({cboHour->currentText(), cboMinute->currentText()}))
        return;
    // Read back from storage, so the message and the trigger use what was saved rather than the
    // boxes' text.
    const BackupTime::Texts time = BackupTime::stored();
    BackupTime::arm(appState().backupTrigger, time);
    MessageBox::show(nullptr, QStringLiteral("每天自动备份时间是") + time.hour + QStringLiteral("时") + time.minute
                                  + QStringLiteral("分,") + QStringLiteral("更换电脑需重新设置!"));
}

void frm_backup::ComDel_Click()
{
    const QDate upTo = DTPicker1->date();
    const QString question = QStringLiteral("确定要删除") + upTo.toString(QStringLiteral("yyyy年M月d日"))
                             + QStringLiteral("前的数据吗？请确认这些单据已无欠款记录，删除这些数据不影响库存，但影响统计分析！");
    if (!MessageBox::askYesNo(this, question, MessageBox::NoticeTitle, QMessageBox::Information))
        return;
    DbStatus purged;
    {
        LongWork work(QStringLiteral("正在删除数据……"));
        purged = purgeSlips(upTo, work.tracker());
    }
    // On failure the window stays open for another try; DbReason turns the error into words.
    if (!purged) {
        MessageBox::show(this, QStringLiteral("删除数据失败：") + DbReason::explain(purged.error()));
        return;
    }
    MessageBox::show(nullptr, QStringLiteral("数据成功删除！"));
    close();
}

void frm_backup::ComCompress_Click()
{
    DatabaseSwap::Swapped compacted;
    {
        LongWork work(QStringLiteral("正在压缩数据库……"));
        // The result is a DatabaseSwap::Swapped, whose reason says why a candidate was refused.
        compacted = compactDatabase(appState().databasePath(), work.tracker());
    }
    if (!compacted) {
        MessageBox::show(this, QStringLiteral("修复与压缩数据库失败：") + compacted.reason.text());
        return;
    }
    MessageBox::show(nullptr, QStringLiteral("压缩修复数据库完成"));
    close();
}

void frm_backup::ComDown_Click()
{
    if (refusedForOpenWindows(this))
        return;
    // The transfer file receives the download and is then unpacked by the restore.
    const QString transferFile = NetworkBackup::downloadFile();
    NetworkRestore::Download download;
    std::optional<NetworkRestore::Restored> restored;
    ComDown->setEnabled(false);
    {
        // The download is a work like the others: until the books are in
        // place nothing else acts, and this window stays.
        LongWork work(restoring);
        const QString address = NetworkRestore::remoteAddress(NetworkBackup::server().httpHost,
                                                              NetworkBackup::remotePath(NetworkBackup::serial()));
        download = NetworkRestore::download(
            address, transferFile, [this](const QString& text) { Label1->setWholeText(text); },
            WorkEvents::part(work.tracker(), 0, 2));
        // The restore runs only when the download finished, so restored stays empty after a
        // refused or unfinished download.
        if (download.finished)
            restored = NetworkRestore::restoreArchive(transferFile, appState().appPath, WorkEvents::part(work.tracker(), 1, 2));
    }
    // Enabled again only for an administrator, as Form_Load left it.
    ComDown->setEnabled(appState().isAdministrator());
    // A refusal is told in the restore's words; otherwise any notice from the download is shown as
    // information.
    if (download.refused)
        MessageBox::show(this, RestoreResult{false, *download.refused}.message());
    else if (!download.notice.isEmpty())
        MessageBox::show(this, download.notice, MessageBox::NoticeTitle, QMessageBox::Information);
    // With no restore attempted, the download's own box is all the user sees.
    if (!restored)
        return;
    // A leftOut reason is shown first, then the books' result with its reason.
    if (restored->leftOut)
        MessageBox::show(this, restored->leftOut->text());
    MessageBox::show(this, RestoreResult{restored->books, restored->reason}.message());
}
