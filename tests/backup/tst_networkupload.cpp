/*
 * Exercises the network backup prompt frmUnL end to end against a local FTP server run by
 * NetServers::PyFtpd, and also the FTP wrapper's own calls. Each upload test points the app at the
 * server through prepare, makes the backup folder, shows a prompt and presses CommYes through
 * pressBackup. pressBackup records the LabTips text at every state change of the prompt's
 * FtpClient. The tests then compare the file under remotePath in the server folder with the local
 * archive at NetworkBackup::uploadFile(), and check whether the tray widget registered in appState
 * was deleted. Failure cases cover a cut transfer, servers that refuse renames, a closed port, a
 * missing database and a symbolic link standing at the archive's path.
 */
#include "fixture.h"
#include "frmUnL.h"
#include "ftp.h"
#include "ftpclient.h"
#include "messagebox.h"
#include "netservers.h"
#include "networkbackup.h"
#include "networkrestore.h"
#include "networld.h"
#include "zipfile.h"

#include <QFileInfo>
#include <QLabel>

using namespace BackupWorld;
using namespace NetWorld;

// Lets the server's rename rule be a QTest data column for
// aServerThatWillNotReplaceKeepsAWholeCopy.
Q_DECLARE_METATYPE(NetServers::PyFtpd::Renames)

namespace {
const QString account = QStringLiteral("shop");
const QString password = QStringLiteral("58kov3917");

// A stand-in for the tray form, which the upload unloads.
QPointer<QWidget> loadTrayForm()
{
    auto* tray = new QWidget;
    // Closing the widget deletes it, so a QPointer to it turning null shows that the upload closed
    // it.
    tray->setAttribute(Qt::WA_DeleteOnClose);
    // The upload reaches the tray through appState, so the widget must be registered there before
    // the prompt is pressed.
    appState().trayForm = tray;
    return tray;
}
}

class TestNetworkUpload : public VarnholtTestCase {
    Q_OBJECT

    QString ftpFolder() const { return tempFolder() + QStringLiteral("/ftp"); }

    // Runs the app from its folder as from a USB stick and stores the host and login as server
    // settings; tests call it before creating a prompt.
    void prepare(const QString& host)
    {
        QVERIFY(runFromUsbStick(appPath()));
        QVERIFY(setServer("ftp", host));
        QVERIFY(setServer("user", account));
        QVERIFY(setServer("password", password));
    }

    // Shows the prompt, presses 备 份 and gives the texts LabTips went through.
    static QStringList pressBackup(frmUnL* prompt)
    {
        QStringList tips;
        auto* labTips = control<QLabel>(prompt, "LabTips");
        // Connected before the click because the whole transfer runs inside click, and each state
        // change must be caught while it happens. tips is captured by reference and outlives the
        // transfer, since click returns before tips is returned.
        QObject::connect(prompt->findChild<FtpClient*>(QStringLiteral("inetFTP")), &FtpClient::StateChanged, prompt,
                         [&tips, labTips] { tips << labTips->text(); });
        click(prompt, "CommYes");
        return tips;
    }

private slots:
    void thePromptAsksFirst()
    {
        // This prompt is only inspected; the close is tried on a separate heap prompt, because a
        // closed prompt is gone after settle.
        frmUnL prompt;
        QCOMPARE(prompt.windowTitle(), QStringLiteral("退出询问"));
        QCOMPARE(control<QLabel>(&prompt, "LabExit")->text(), QStringLiteral("备份当前数据到网络服务器？"));
        QCOMPARE(control<QLabel>(&prompt, "LabTips")->text(), QString());
        QCOMPARE(control<QPushButton>(&prompt, "CommYes")->text(), QStringLiteral("备 份"));
        QCOMPARE(control<QPushButton>(&prompt, "Comcancel")->text(), QStringLiteral("退 出"));
        QPointer<frmUnL> shown = new frmUnL;
        shown->show();
        click(shown, "Comcancel");
        settle();
        QVERIFY(!shown);
    }

    void uploadsTheZippedBooksWhereTheRestoreReads()
    {
        QVERIFY(QDir().mkpath(ftpFolder()));
        NetServers::PyFtpd server(ftpFolder(), account, password);
        QVERIFY(server.isRunning());
        prepare(server.host());
        makeBackupFolder();
        // A stale 5000-byte archive; the later checks that the archive holds only the database
        // show it was replaced, not reused or appended to.
        QVERIFY(writeFile(NetworkBackup::uploadFile(), noise(5000))); // left by an earlier run
        QPointer<QWidget> tray = loadTrayForm();
        const QByteArray books = bytesOf(dbPath());

        QPointer<frmUnL> prompt = new frmUnL;
        prompt->show();
        const QStringList tips = pressBackup(prompt);
        // On failure the whole tip sequence is printed, joined by '|'.
        QVERIFY2(tips.contains(QStringLiteral("正在上传数据......")), qPrintable(tips.join(QLatin1Char('|'))));
        QCOMPARE(tips.constLast(), QStringLiteral("断开"));
        QCOMPARE(control<QLabel>(prompt, "LabTips")->text(), QStringLiteral("断开"));
        // After a finished upload CommYes stays disabled.
        QVERIFY(!control<QPushButton>(prompt, "CommYes")->isEnabled());
        // The tray is only gone once deferred work has run.
        settle();
        QVERIFY(!tray);

        // The server copy must match the local archive byte for byte.
        const QByteArray uploaded = bytesOf(ftpFolder() + QLatin1Char('/') + remotePath);
        QCOMPARE(uploaded, bytesOf(NetworkBackup::uploadFile()));
        // The archive holds exactly one entry, db_kcgl.mdb, whose bytes equal the database as read
        // before the upload.
        const auto entries = ZipFile::read(NetworkBackup::uploadFile());
        QVERIFY(entries);
        QCOMPARE(entries->size(), 1);
        QCOMPARE(entries->constFirst().name, QByteArray("db_kcgl.mdb"));
        QCOMPARE(entries->constFirst().data, books);

        // The restore takes it back.
        QVERIFY(exec(QStringLiteral("insert into 商品类别 (编号, 名称) values ('LB001', '饮料')")));
        // The insert above changes the database first, so the byte match on the next line shows
        // that the restore overwrote it with the uploaded books.
        QVERIFY(NetworkRestore::restoreArchive(ftpFolder() + QLatin1Char('/') + remotePath, appPath()).books);
        QCOMPARE(bytesOf(dbPath()), books);
    }

    // The server drops the upload after a set number of bytes, and the copy already on the server
    // must survive the cut.
    void anUploadCutOffKeepsTheServersCopy()
    {
        const QString onServer = ftpFolder() + QLatin1Char('/') + remotePath;
        const QByteArray older = noise(3000);
        QVERIFY(writeFile(onServer, older));
        makeBackupFolder();
        loadTrayForm();
        // The archive is checked to be over 4096 bytes, twice this, so the drop comes no later
        // than halfway through it.
        const qint64 dropAfter = 2048;
        {
            // Scoped so that this cutting server ends before the second, uncut server on the same
            // folder starts.
            NetServers::PyFtpd server(ftpFolder(), account, password, dropAfter);
            QVERIFY(server.isRunning());
            prepare(server.host());
            QPointer<frmUnL> prompt = new frmUnL;
            prompt->show();
            pressBackup(prompt);
            QVERIFY2(QFileInfo(NetworkBackup::uploadFile()).size() > 2 * dropAfter, "the drop comes halfway");
            const QString shown = control<QLabel>(prompt, "LabTips")->text();
            // The label must show an error followed by the failure notice, and the older 3000
            // bytes must still be on the server.
            QVERIFY2(shown.startsWith(QStringLiteral("Error: ")), qPrintable(shown));
            QVERIFY2(shown.endsWith(QStringLiteral("\n上传失败，服务器上原有的备份未改动。")), qPrintable(shown));
            QCOMPARE(bytesOf(onServer), older);
            prompt->close();
        }
        // The next whole upload replaces it, leaving nothing beside it.
        NetServers::PyFtpd server(ftpFolder(), account, password);
        QVERIFY(server.isRunning());
        // Only the host setting changes, since the new server may listen on another port; the
        // login stored earlier still holds.
        QVERIFY(setServer("ftp", server.host()));
        QPointer<frmUnL> prompt = new frmUnL;
        prompt->show();
        QCOMPARE(pressBackup(prompt).constLast(), QStringLiteral("断开"));
        QCOMPARE(bytesOf(onServer), bytesOf(NetworkBackup::uploadFile()));
        // Only update.dat is left in the remote folder, so neither run leaves a partial or
        // set-aside file.
        QCOMPARE(QDir(QFileInfo(onServer).path()).entryList(QDir::Files), QStringList{QStringLiteral("update.dat")});
        prompt->close();
    }

    // A server that will not rename onto a name in use: the old copy goes
    // aside, the new one takes the name, then the old one goes. Where the new
    // one cannot take it, the old one gets its name back.
    void aServerThatWillNotReplaceKeepsAWholeCopy_data()
    {
        QTest::addColumn<NetServers::PyFtpd::Renames>("renames");
        QTest::addColumn<bool>("replaced");
        // Refusing renames onto a used name still ends with the upload in place; refusing to
        // rename the new copy must leave the old copy whole.
        QTest::newRow("no rename onto a name in use") << NetServers::PyFtpd::Renames::OntoExistingRefused << true;
        QTest::newRow("no rename of the new copy") << NetServers::PyFtpd::Renames::FromPartRefused << false;
    }

    void aServerThatWillNotReplaceKeepsAWholeCopy()
    {
        QFETCH(NetServers::PyFtpd::Renames, renames);
        QFETCH(bool, replaced);
        const QString onServer = ftpFolder() + QLatin1Char('/') + remotePath;
        const QByteArray older = noise(3000);
        QVERIFY(writeFile(onServer, older));
        makeBackupFolder();
        loadTrayForm();
        // Passes 0 for the cut-off argument that the previous test set to 2048, along with the
        // row's rename rule.
        NetServers::PyFtpd server(ftpFolder(), account, password, 0, renames);
        QVERIFY(server.isRunning());
        prepare(server.host());

        QPointer<frmUnL> prompt = new frmUnL;
        prompt->show();
        const QStringList tips = pressBackup(prompt);
        const QString shown = control<QLabel>(prompt, "LabTips")->text();
        const QStringList left = QDir(QFileInfo(onServer).path()).entryList(QDir::Files);
        if (replaced) {
            QCOMPARE(tips.constLast(), QStringLiteral("断开"));
            // The reply told is the rename that put the upload in place, not the old copy's removal.
            const qsizetype received = tips.indexOf(QStringLiteral("收到答复"));
            QVERIFY2(received >= 0, qPrintable(tips.join(QLatin1Char('|'))));
            // tips.value gives an empty string if the reply marker is the last entry, so the
            // comparison fails instead of reading past the end.
            QCOMPARE(tips.value(received + 1), QStringLiteral("250 Renaming ok."));
            QCOMPARE(bytesOf(onServer), bytesOf(NetworkBackup::uploadFile()));
            QCOMPARE(left, QStringList{QStringLiteral("update.dat")});
        } else {
            QVERIFY2(shown.endsWith(QStringLiteral("\n上传失败，服务器上原有的备份未改动。")), qPrintable(shown));
            QCOMPARE(bytesOf(onServer), older);
            // The old copy must have got its name back, so no .old file is left beside it.
            QVERIFY2(!left.contains(QStringLiteral("update.dat.old")), qPrintable(left.join(QLatin1Char(' '))));
        }
        prompt->close();
    }

    void aRefusedConnectionShowsTheError()
    {
        // Points the app at a loopback port where nothing listens, so the connection is refused.
        prepare(QStringLiteral("127.0.0.1:%1").arg(NetServers::closedPort()));
        makeBackupFolder();
        QPointer<frmUnL> prompt = new frmUnL;
        prompt->show();
        // Closed as soon as the transfer starts: the transfer is a work,
        // which refuses the close, and the prompt stays to tell how it ended.
        bool closed = false;
        // Connected before pressBackup's recorder, so this slot runs first on each state change.
        // On state 1 it tries to close the prompt and records whether close returned true.
        QObject::connect(prompt->findChild<FtpClient*>(QStringLiteral("inetFTP")), &FtpClient::StateChanged, prompt,
                         [&prompt, &closed](int state) {
                             if (state == 1)
                                 closed = prompt->close();
                         });
        const QStringList tips = pressBackup(prompt);
        QVERIFY(prompt);
        const QString shown = control<QLabel>(prompt, "LabTips")->text();
        QCOMPARE(tips.constLast(), shown);
        // The label keeps the error; its start is pinned exactly and it must be longer than 20
        // characters. The last recorded tip equals it.
        QVERIFY2(shown.startsWith(QStringLiteral("Error:     7\n    ")), qPrintable(shown));
        QVERIFY(shown.size() > 20);
        // close returned false, and even after settle the prompt still exists and is visible.
        QVERIFY(!closed);
        settle();
        QVERIFY(prompt && prompt->isVisible());
    }

    void aFailedZipUploadsNothing()
    {
        prepare(QStringLiteral("127.0.0.1:%1").arg(NetServers::closedPort()));
        makeBackupFolder();
        QVERIFY(writeFile(NetworkBackup::uploadFile(), noise(5000)));          // left by an earlier run
        // With the database moved aside, packing fails before any FTP step.
        QVERIFY(QFile::rename(dbPath(), dbPath() + QStringLiteral(".aside"))); // nothing to zip
        QPointer<QWidget> tray = loadTrayForm();
        QPointer<frmUnL> prompt = new frmUnL;
        prompt->show();
        // Answers the single error box that the failed packing shows.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        const QStringList tips = pressBackup(prompt);
        // No state change was recorded, so the FTP client was never used.
        QVERIFY(tips.isEmpty());
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().constFirst().text.startsWith(QStringLiteral("Error ")));
        // The failure enables CommYes again, keeps the tray and removes the stale archive rather
        // than leaving it behind.
        QVERIFY(control<QPushButton>(prompt, "CommYes")->isEnabled());
        settle();
        QVERIFY(tray);
        QVERIFY(!QFile::exists(NetworkBackup::uploadFile()));
    }

    // The archive is made afresh under its name: a link standing there,
    // whether what it names exists or not, is removed, never written through.
    void theArchiveIsPackedThroughNoLink_data()
    {
        QTest::addColumn<bool>("toTheBooks"); // else to a file that is not there yet
        QTest::newRow("a link to the books") << true;
        QTest::newRow("a link to nothing yet") << false;
    }

    void theArchiveIsPackedThroughNoLink()
    {
        QFETCH(bool, toTheBooks);
        makeBackupFolder();
        const QString elsewhere = tempFolder() + QStringLiteral("/elsewhere.dat");
        // Places a link at the archive path, pointing either at the database or at a file that
        // does not exist.
        QVERIFY(QFile::link(toTheBooks ? dbPath() : elsewhere, NetworkBackup::uploadFile()));
        const QByteArray books = bytesOf(dbPath());
        // The database's bytes staying the same shows it was not written through the link, and
        // elsewhere not existing shows the dangling link was not followed to create a file.
        QVERIFY(NetworkBackup::packDatabase(dbPath(), NetworkBackup::uploadFile()));
        QVERIFY(!QFileInfo(NetworkBackup::uploadFile()).isSymLink());
        QCOMPARE(bytesOf(dbPath()), books);
        QVERIFY(!QFile::exists(elsewhere));
    }

    void ftpCallsNeedAConnection()
    {
        FTP ftp;
        const QString local = tempFolder() + QStringLiteral("/local.dat");
        // One Ok for each of the five calls below, each of which shows a box when there is no
        // connection.
        for (int i = 0; i < 5; ++i)
            MessageBox::setNextAnswer(QMessageBox::Ok);
        QVERIFY(!ftp.上传文件(local, QStringLiteral("a.dat")));
        QVERIFY(!ftp.下载文件(QStringLiteral("a.dat"), local));
        QVERIFY(!ftp.删除文件(QStringLiteral("a.dat")));
        // 创建目录 returns an empty string here, and 文件改名 returns nothing, so only the message it
        // shows is checked.
        QCOMPARE(ftp.创建目录(QStringLiteral("a")), QString());
        ftp.文件改名(QStringLiteral("a.dat"), QStringLiteral("b.dat"));
        QCOMPARE(MessageBox::shownTexts(), QStringList(5, QStringLiteral("请先确认连接")));
        QCOMPARE(MessageBox::shown().constFirst().title, QStringLiteral("Varnholt"));
        // The failed download creates no local file.
        QVERIFY(!QFile::exists(local));
    }

    void ftpWorksOnTheServer()
    {
        QVERIFY(QDir().mkpath(ftpFolder()));
        NetServers::PyFtpd server(ftpFolder(), account, password);
        QVERIFY(server.isRunning());
        // Line ends and bytes an ASCII transfer would change.
        const QByteArray content = QByteArray("line\r\nnext\nlast\r") + noise(3000);
        const QString local = tempFolder() + QStringLiteral("/local.dat");
        const QString fetched = tempFolder() + QStringLiteral("/fetched.dat");
        QVERIFY(writeFile(local, content));
        // The local target already holds other content, so the download must overwrite it.
        QVERIFY(writeFile(fetched, "an older copy, to be replaced"));

        FTP ftp;
        // The same FTP object fails with a wrong password and then connects with the right one.
        QVERIFY(!ftp.连接服务器(QStringLiteral("127.0.0.1"), server.port(), account, QStringLiteral("wrong")));
        QVERIFY(ftp.连接服务器(QStringLiteral("127.0.0.1"), server.port(), account, password));
        // 创建目录 returns the text True when the folder is new and False when it already exists.
        QCOMPARE(ftp.创建目录(QStringLiteral("备份")), QStringLiteral("True"));
        QCOMPARE(ftp.创建目录(QStringLiteral("备份")), QStringLiteral("False"));
        // The subfolder 新 does not exist yet, so the upload must create it on the way.
        QVERIFY(ftp.上传文件(local, QStringLiteral("备份/新/b.dat")));
        QCOMPARE(bytesOf(ftpFolder() + QStringLiteral("/备份/新/b.dat")), content);
        QVERIFY(ftp.下载文件(QStringLiteral("备份/新/b.dat"), fetched));
        QCOMPARE(bytesOf(fetched), content);
        // Fetching a missing file fails and leaves the existing local copy as it was.
        QVERIFY(!ftp.下载文件(QStringLiteral("备份/none.dat"), fetched));
        QCOMPARE(bytesOf(fetched), content);
        // The rename moves the file across folders.
        ftp.文件改名(QStringLiteral("备份/新/b.dat"), QStringLiteral("备份/c.dat"));
        QCOMPARE(bytesOf(ftpFolder() + QStringLiteral("/备份/c.dat")), content);
        QVERIFY(ftp.删除文件(QStringLiteral("备份/c.dat")));
        QVERIFY(!QFile::exists(ftpFolder() + QStringLiteral("/备份/c.dat")));
        // Deleting an already deleted file fails.
        QVERIFY(!ftp.删除文件(QStringLiteral("备份/c.dat")));
        // No call in a connected session showed a message box.
        QVERIFY(MessageBox::shown().isEmpty());
    }
};

VARNHOLT_TEST(TestNetworkUpload)
#include "tst_networkupload.moc"
