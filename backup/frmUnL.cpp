/*
 * The exit question window offers to back up the current data to the network server, or to quit.
 * Yes packs the database into the upload file, unloads the tray form, points the FTP client at the
 * configured server and account, and puts the archive at the path for this serial. Each state the
 * client then reports is shown under the question.
 */
#include "frmUnL.h"
#include "appstate.h"
#include "dialogrules.h"
#include "formparts.h"
#include "ftpclient.h"
#include "longwork.h"
#include "messagebox.h"
#include "networkbackup.h"
#include "unloadform.h"

#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString uploadFailed = QStringLiteral("上传失败，服务器上原有的备份未改动。");
}

using FormParts::button;
using FormParts::label;
using FormParts::named;

frmUnL::frmUnL(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmUnL"));
    // Closing the window deletes it, and with it the FTP client it parents.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("退出询问"));

    LabExit = label(this, QStringLiteral("LabExit"), QStringLiteral("备份当前数据到网络服务器？"));
    LabTips = label(this, QStringLiteral("LabTips"), QString());
    CommYes = button(this, QStringLiteral("CommYes"), QStringLiteral("备 份"));
    Comcancel = button(this, QStringLiteral("Comcancel"), QStringLiteral("退 出"));
    inetFTP = named(new FtpClient(this), QStringLiteral("inetFTP"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LabExit);
    layout->addWidget(LabTips);
    layout->addLayout(FormParts::buttonRow({CommYes, Comcancel}));

    connect(CommYes, &QPushButton::clicked, this, &frmUnL::CommYes_Click);
    connect(Comcancel, &QPushButton::clicked, this, &frmUnL::Comcancel_Click);
    connect(inetFTP, &FtpClient::StateChanged, this, &frmUnL::inetFTP_StateChanged);

    Form_Load();
}

void frmUnL::Form_Load() { DialogRules::CenterForm(this); }

void frmUnL::Comcancel_Click() { close(); }

void frmUnL::CommYes_Click()
{
    // Disabled so a second click cannot start another upload; it is enabled again only when
    // packing fails.
    CommYes->setEnabled(false);
    const QString archive = NetworkBackup::uploadFile();
    // Nothing is sent unless the archive was packed; the failure text is shown and the window
    // stays.
    if (const DbStatus packed = NetworkBackup::packDatabase(appState().databasePath(), archive); !packed) {
        MessageBox::show(this, packed.error().text());
        CommYes->setEnabled(true);
        return;
    }
    Module2::UnloadForm(qobject_cast<QWidget*>(appState().trayForm.data()));
    const NetworkBackup::Server server = NetworkBackup::server();
    inetFTP->setServer(QStringLiteral("ftp://") + server.ftpHost);
    inetFTP->setAccount(server.user, server.password);
    // A work like the others: the program answers the window system while the
    // upload waits for the server, and nothing else acts meanwhile.
    LongWork work(QStringLiteral("正在上传数据……"));
    // Lets the client keep the window system answered while it waits for the server.
    inetFTP->setAnswering(WorkEvents::answer);
    inetFTP->put(archive, NetworkBackup::remotePath(NetworkBackup::serial()));
}

void frmUnL::inetFTP_StateChanged(int State)
{
    // State texts by number; a number not listed shows as "State = " and the number, so 13 gives
    // "State = 13".
    static const QHash<int, QString> texts{
        {0, QStringLiteral("None")},
        {1, QStringLiteral("正在连接服务器...")},
        {2, QStringLiteral("主机解析")},
        {3, QStringLiteral("连接")},
        {4, QStringLiteral("连接")},
        {5, QStringLiteral("请求")},
        {6, QStringLiteral("正在上传数据......")},
        {7, QStringLiteral("接收响应")},
        {8, QStringLiteral("收到答复")},
        {9, QStringLiteral("断开")},
        {10, QStringLiteral("断开")},
    };
    // State 11 shows the server's response code and text, each on its own indented line, then the
    // notice that the server's backup is unchanged; state 12 shows the response text alone.
    const QString indent(4, QLatin1Char(' '));
    // A failed upload never replaced the server's copy (see FtpClient::put): say so.
    if (State == 11)
        LabTips->setText(QStringLiteral("Error: ") + indent + QString::number(inetFTP->responseCode()) + QLatin1Char('\n')
                         + indent + inetFTP->responseInfo() + QLatin1Char('\n') + uploadFailed);
    else if (State == 12)
        LabTips->setText(inetFTP->responseInfo());
    else
        LabTips->setText(texts.value(State, QStringLiteral("State = ") + QString::number(State)));
}
