/*
 * Shows a sixty-second countdown that starts the timed backup when it reaches zero, unless the
 * user backs up at once or cancels. openWhenDue is the check made once a second; when the
 * trigger's time has come, it hands countDown to WorkEvents::fromOutside. countDown opens a single
 * dialog, registered under formName, and runs it in its own loop. Each timer tick lowers the
 * counter, and the backup runs at zero or when Command1 is clicked. Every way of closing goes
 * through done, which stops the timer and disarms the trigger.
 */
#include "frm_backup2.h"
#include "workevents.h"
#include "appstate.h"
#include "backuptime.h"
#include "clock.h"
#include "dialogrules.h"
#include "formparts.h"
#include "formregistry.h"
#include "frm_backup.h"
#include "ownloop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using FormParts::button;
using FormParts::label;
using FormParts::named;

namespace {
// The registry key that tells countDown whether a countdown is already open.
const QString formName = QStringLiteral("frm_backup2");
}

frm_backup2::frm_backup2(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("定时备份"));

    Label3 = label(this, QStringLiteral("Label3"), QStringLiteral("定时备份倒计时"));
    Label1 = label(this, QStringLiteral("Label1"), QString());
    Label2 = label(this, QStringLiteral("Label2"), QStringLiteral("秒后开始备份数据。。。"));
    Command1 = button(this, QStringLiteral("Command1"), QStringLiteral("马上备份"));
    Command2 = button(this, QStringLiteral("Command2"), QStringLiteral("取消备份"));
    Timer2 = named(new ClockTimer(this), QStringLiteral("Timer2"));

    auto* seconds = new QHBoxLayout;
    seconds->addWidget(Label1);
    seconds->addWidget(Label2);
    seconds->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3);
    layout->addLayout(seconds);
    layout->addLayout(buttons);

    connect(Timer2, &ClockTimer::timeout, this, &frm_backup2::Timer2_Timer);
    connect(Command1, &QPushButton::clicked, this, &frm_backup2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frm_backup2::Command2_Click);
    DialogKeyFilter::install(this);

    Form_Load();
}

void frm_backup2::openWhenDue(QObject* holder)
{
    AppState& app = appState();
    // Inside an upgrade, a restore or a compaction the check does nothing:
    // a minute that passes meanwhile is missed, as any minute not matched.
    if (app.isBusy() || !BackupTime::isDue(app.backupTrigger, Clock::now().time()))
        return;
    // A box answered, or a work ended, after the minute still counts down.
    WorkEvents::fromOutside(holder, &frm_backup2::countDown);
}

void frm_backup2::countDown()
{
    const AppState& app = appState();
    // Checked again here because the state can change between scheduling and running, and an open
    // form means a second countdown is never stacked.
    if (app.isBusy() || !app.backupTrigger.armed || FormRegistry::openForm(formName))
        return;
    // The dialog deletes itself on close; the QPointer turns null once it is gone.
    const QPointer<frm_backup2> countdown = new frm_backup2;
    countdown->setAttribute(Qt::WA_DeleteOnClose);
    FormRegistry::registerForm(formName, countdown);
    OwnLoop::exec(countdown);
}

void frm_backup2::Form_Load()
{
    Label1->setText(QString::number(m_secondsLeft));
    DialogRules::CenterForm(this);
    Timer2->start(1000);
}

void frm_backup2::done(int result)
{
    Timer2->stop();
    // Disarming here covers the cancel button, a key that closes the dialog, and accept from
    // backUpNow alike.
    appState().backupTrigger.armed = false;
    QDialog::done(result);
}

void frm_backup2::Timer2_Timer()
{
    // The countdown stands still while a long work runs and goes on after it.
    if (WorkEvents::handling())
        return;
    // The label shows 60 at load and 59 after the first counted tick; the sixtieth counted tick
    // reaches 0 and backs up.
    Label1->setText(QString::number(--m_secondsLeft));
    if (m_secondsLeft == 0)
        backUpNow();
}

void frm_backup2::Command1_Click() { backUpNow(); }

void frm_backup2::Command2_Click() { reject(); }

void frm_backup2::backUpNow()
{
    // The timer stops before the backup, so a tick arriving during it cannot call backUpNow a
    // second time.
    Timer2->stop();
    appState().backupTrigger.armed = false;
    frm_backup::backUpAndClose(this);
    accept();
}
