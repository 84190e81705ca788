/*
 * Builds the timed-shutdown form: two time boxes, a daily check box and three buttons, filled from
 * the stored [shi], [fen] and [sel] values by Form_Load. Setting a time either clears the settings
 * when a box is blank, or parses the boxes with TimedShutdown::parse and hands the time to
 * TuoPan::armShutdown, whose callback tells the user and stores the three settings. Clearing
 * empties the boxes, stores empty settings and asks TuoPan to cancel. The set and clear buttons
 * follow CommandQueue's busy state.
 */
#include "shutdown.h"
#include "TuoPan.h"
#include "commandqueue.h"
#include "configvalue.h"
#include "messagebox.h"
#include "numbertext.h"
#include "settingsnotice.h"
#include "timedshutdown.h"
#include "windowrules.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace Teskarn {
namespace {
const QString nameKey = QStringLiteral("name");

// Returns the same pointer, so a widget can be created, named and placed in one expression.
template <typename T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// [shi], [fen] and [sel] in that order, with the captions of their boxes.
QList<SettingInput> settingsOf(const QString& hour, const QString& minute, const QString& daily)
{
    return {{{QStringLiteral("shi"), nameKey, hour}, QStringLiteral("时")},
            {{QStringLiteral("fen"), nameKey, minute}, QStringLiteral("分")},
            {{QStringLiteral("sel"), nameKey, daily}, {}}};
}

// All three in one rewrite or none; a failure is reported.
void saveSettings(QWidget* parent, const QList<SettingInput>& settings) { saveSettingsOrTell(configFile(), settings, parent); }

QLineEdit* timeBox(QWidget* parent, const char* name)
{
    auto* box = named(new QLineEdit(parent), name);
    box->setFixedWidth(40);
    return box;
}
}

shutdown::shutdown()
{
    setObjectName(formName());
    // Closing frees the form, which is why the arm callback in Command1_Click holds a QPointer
    // rather than this.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("设置定时关机"));

    m_text1 = timeBox(this, "Text1");
    m_text2 = timeBox(this, "Text2");
    m_chk = named(new QCheckBox(QStringLiteral("每天定时关机"), this), "chk");
    auto* command1 = named(new QPushButton(QStringLiteral("设置定时"), this), "Command1");
    auto* cmdDel = named(new QPushButton(QStringLiteral("清空设置"), this), "cmdDel");
    auto* cmdExit = named(new QPushButton(QStringLiteral("退    出"), this), "cmdExit");

    auto* time = new QHBoxLayout;
    time->addWidget(named(new QLabel(QStringLiteral("时间："), this), "lbl1"));
    time->addWidget(m_text1);
    time->addWidget(named(new QLabel(QStringLiteral("时"), this), "lbl2"));
    time->addWidget(m_text2);
    time->addWidget(named(new QLabel(QStringLiteral("分"), this), "lbl3"));
    time->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {command1, cmdDel, cmdExit})
        buttons->addWidget(button);
    auto* layout = new QGridLayout(this);
    layout->addLayout(time, 0, 0);
    layout->addWidget(named(new QLabel(QStringLiteral("（按 24 小 时 格 式 填 写）"), this), "lbl4"), 1, 0);
    layout->addWidget(m_chk, 2, 0);
    layout->addLayout(buttons, 3, 0);
    // Must follow the filling of the layouts, since the size hint is taken from them; the form
    // cannot then be resized.
    setFixedSize(sizeHint());

    // One system command at a time: the buttons wait for a running one.
    const auto wait = [command1, cmdDel](bool busy) {
        command1->setEnabled(!busy);
        cmdDel->setEnabled(!busy);
    };
    // Called once before connecting, so the buttons start disabled when a command is already
    // running as the form opens.
    wait(CommandQueue::busy());
    // With this as context the connection ends when the form is deleted, so the captured buttons
    // are never touched after.
    connect(&CommandQueue::instance(), &CommandQueue::busyChanged, this, wait);
    connect(command1, &QPushButton::clicked, this, &shutdown::Command1_Click);
    connect(cmdDel, &QPushButton::clicked, this, &shutdown::cmdDel_Click);
    connect(cmdExit, &QPushButton::clicked, this, &shutdown::cmdExit_Click);
}

void shutdown::Form_Load()
{
    const IniFile::Values stored = ReadConfigValues();
    m_text1->setText(stored.value(QStringLiteral("shi"), nameKey));
    m_text2->setText(stored.value(QStringLiteral("fen"), nameKey));
    // Ticked exactly when the start arms the shutdown again.
    m_chk->setChecked(Module2::Val(stored.value(QStringLiteral("sel"), nameKey)) == 1);
}

void shutdown::showLoaded()
{
    DialogRules::CenterForm(this);
    show();
}

void shutdown::Command1_Click()
{
    const QString hour = m_text1->text();
    const QString minute = m_text2->text();
    const QList<SettingInput> settings = settingsOf(hour, minute, m_chk->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    if (refusedLineBreak(settings, this))
        return;
    // A blank box, spaces alone included, clears the settings and the tray's armed mark, but sends
    // no cancel command, unlike cmdDel.
    if (hour.trimmed().isEmpty() || minute.trimmed().isEmpty()) {
        MessageBox::show(this, QStringLiteral("关机设置已清空！"));
        TuoPan::showShutdownArmed(false);
        saveSettings(this, settings);
        return;
    }
    // For example "9" and "5" give 09:05, while "24" or "5.5" give nothing: a warning is shown and
    // nothing is stored.
    const auto time = TimedShutdown::parse(hour, minute);
    if (!time) {
        MessageBox::show(this, QStringLiteral("关机时间无效，请按24小时格式填写！"), {}, QMessageBox::Warning);
        return;
    }
    // The time is told and stored only once the system took it.
    TuoPan::armShutdown(this, *time, [self = QPointer<QWidget>(this), hour, minute, settings] {
        MessageBox::show(self, QStringLiteral("关机时间是 ") + hour + QLatin1Char(':') + minute
                                   + QStringLiteral(" 请注意保存资料！可通过【菜单】或【清空设置】取消关机！"));
        saveSettings(self, settings);
    });
}

void shutdown::cmdDel_Click()
{
    // The settings are cleared whatever the system answers, so the next
    // start arms nothing.
    m_text1->clear();
    m_text2->clear();
    m_chk->setChecked(false);
    saveSettings(this, settingsOf({}, {}, QStringLiteral("0")));
    TuoPan::cancelShutdown(this);
}

// The form frees itself on close.
void shutdown::cmdExit_Click() { close(); }
}
