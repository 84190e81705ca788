#include "curltransfer.h"
#include "fixture.h"
#include "longwork.h"
#include "messagebox.h"
#include "netservers.h"
#include "networkbackup.h"
#include "networkrestore.h"
#include "networld.h"
#include "zipfile.h"

#include <QLabel>
#include <QLineEdit>
#include <QThread>

using namespace BackupWorld;
using namespace NetWorld;
using NetServers::answer;

namespace {
QStringList workFoldersLeft(const QString& appPath)
{
    return QDir(appPath).entryList({QStringLiteral(".restore-*")}, QDir::AllEntries | QDir::Hidden);
}
}

class TestNetworkRestore : public VarnholtTestCase {
    Q_OBJECT

    // The books as the server keeps them: the live ones with a category more.
    // Without the wubi dictionary they are a few blocks, which the scripted
    // server hands out at the pace of the work's answers.
    QByteArray serverBooks()
    {
        const QString copy = tempFolder() + QStringLiteral("/server.mdb");
        QFile::remove(copy);
        if (!QFile::copy(dbPath(), copy)
            || !changeBook(copy, "INSERT INTO 商品类别 (编号, 名称) VALUES ('LB001', '饮料'); DELETE FROM sysdepe; VACUUM;"))
            return {};
        return bytesOf(copy);
    }

    static QByteArray archiveOf(const QList<ZipFile::Entry>& entries, const QString& path)
    {
        QDir().mkpath(QFileInfo(path).path());
        return ZipFile::write(path, entries) ? bytesOf(path) : QByteArray();
    }

    // Opens the backup window of the administrator and starts the hidden
    // network restore, as a click would.
    static QPointer<frm_backup> runNetworkRestore()
    {
        QPointer<frm_backup> form = openWindow();
        auto* button = control<QPushButton>(form, "ComDown");
        if (!button || !button->isEnabled()) {
            QTest::qFail("ComDown is missing or disabled", __FILE__, __LINE__);
            return form;
        }
        button->click();
        return form;
    }

    void prepare(const QString& host)
    {
        QVERIFY(runFromUsbStick(appPath()));
        makeBackupFolder();
        QVERIFY(setServer("http", host));
    }

    // Runs the network restore of an archive of entries that the server
    // holds, its one box answered.
    void restoreServed(const QList<ZipFile::Entry>& entries)
    {
        const QString served = tempFolder() + QStringLiteral("/www");
        QVERIFY(!archiveOf(entries, served + QLatin1Char('/') + remotePath).isEmpty());
        NetServers::BusyboxHttpd server(served);
        QVERIFY(server.isRunning());
        prepare(server.host());
        MessageBox::setNextAnswer(QMessageBox::Ok);
        runNetworkRestore();
    }

private slots:
    void fetchesTheFileInBlocks_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QList<QByteArray>>("ranges");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("48213 bytes") << 48213 << QList<QByteArray>{"bytes=0-20480", "bytes=20480-40960", "bytes=40960-61440"}
                                     << QStringList{QStringLiteral("42%(20480/48213)"), QStringLiteral("84%(40960/48213)"),
                                                    QStringLiteral("99%(48212/48213)"),
                                                    QStringLiteral("下载完成！(共48213字节)")};
        QTest::newRow("one block and a byte")
            << 20481 << QList<QByteArray>{"bytes=0-20480"}
            << QStringList{QStringLiteral("99%(20480/20481)"), QStringLiteral("下载完成！(共20481字节)")};
    }

    void fetchesTheFileInBlocks()
    {
        QFETCH(int, size);
        QFETCH(QList<QByteArray>, ranges);
        QFETCH(QStringList, labels);
        const QByteArray file = noise(size);
        NetServers::ScriptedHttpd server([&](const QByteArray& range) { return NetServers::rangeOf(file, range); });
        QVERIFY(server.isRunning());
        const QString transfer = makeBackupFolder() + QStringLiteral("/down.Vdat");
        QVERIFY(writeFile(transfer, noise(70000))); // a longer file of an earlier run

        // Inside a work, as the window runs it: the server here answers
        // through the work's answering.
        QStringList shown;
        QList<std::pair<qint64, qint64>> moved;
        NetworkRestore::Download result;
        {
            LongWork work(QStringLiteral("正在恢复数据……"));
            result = NetworkRestore::download(
                NetworkRestore::remoteAddress(server.host(), remotePath), transfer, [&](const QString& text) { shown << text; },
                [&](qint64 step, qint64 count) {
                    moved.append({step, count});
                });
        }
        QVERIFY(result.finished);
        QVERIFY(result.notice.isEmpty() && !result.refused);
        QCOMPARE(result.total, qint64(size));
        QCOMPARE(server.ranges(), ranges);
        QCOMPARE(shown, QStringList{QStringLiteral("开始下载：") + transfer} + labels);
        // The bar follows the bytes in place.
        QCOMPARE(moved.size(), ranges.size());
        QCOMPARE(moved.constLast(), std::make_pair(qint64(size), qint64(size)));
        QCOMPARE(bytesOf(transfer), file);
    }

    void aFileThatIsNoArchiveLeavesTheBooks()
    {
        const QString served = tempFolder() + QStringLiteral("/www");
        QVERIFY(writeFile(served + QLatin1Char('/') + remotePath, noise(48213)));
        NetServers::BusyboxHttpd server(served);
        QVERIFY(server.isRunning());
        prepare(server.host());
        const QByteArray before = bytesOf(dbPath());

        MessageBox::setNextAnswer(QMessageBox::Ok);
        QPointer<frm_backup> form = runNetworkRestore();
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("数据恢复失败！\n文件不是本店的数据库")});
        QCOMPARE(control<QLabel>(form, "Label1")->text(), QStringLiteral("下载完成！(共48213字节)"));
        QCOMPARE(bytesOf(NetworkBackup::downloadFile()), noise(48213));
        QCOMPARE(bytesOf(dbPath()), before);
        QVERIFY(workFoldersLeft(appPath()).isEmpty());
        QVERIFY(control<QPushButton>(form, "ComDown")->isEnabled());
        QVERIFY(form->isVisible());
    }

    void restoresTheServersArchive()
    {
        const QString served = tempFolder() + QStringLiteral("/www");
        const QByteArray archive = archiveOf({{"db_kcgl.mdb", serverBooks()}, {"data/", {}}, {"data/a.txt", "新的附件"}},
                                             served + QLatin1Char('/') + remotePath);
        QVERIFY(!archive.isEmpty());
        QVERIFY(writeFile(appPath() + QStringLiteral("/data/a.txt"), "旧的附件，比新的长"));
        // Left by an unpacking that a kill cut off, and a link under such a name.
        QVERIFY(writeFile(appPath() + QStringLiteral("/.restore-a1B2c3/db_kcgl.mdb"), noise(1000)));
        const QString elsewhere = tempFolder() + QStringLiteral("/elsewhere/kept.txt");
        QVERIFY(writeFile(elsewhere, "kept"));
        QVERIFY(QFile::link(QFileInfo(elsewhere).path(), appPath() + QStringLiteral("/.restore-link")));
        NetServers::BusyboxHttpd server(served);
        QVERIFY(server.isRunning());
        prepare(server.host());
        QVERIFY(categories().isEmpty());

        MessageBox::setNextAnswer(QMessageBox::Ok);
        QPointer<frm_backup> form = runNetworkRestore();
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("成功恢复数据！")});
        QCOMPARE(categories(), QStringList{QStringLiteral("饮料")});
        QCOMPARE(bytesOf(elsewhere), QByteArray("kept"));
        QCOMPARE(bytesOf(appPath() + QStringLiteral("/data/a.txt")), QByteArray("新的附件"));
        QCOMPARE(bytesOf(NetworkBackup::downloadFile()), archive);
        QCOMPARE(control<QLabel>(form, "Label1")->text(), QStringLiteral("下载完成！(共%1字节)").arg(archive.size()));
        QVERIFY(workFoldersLeft(appPath()).isEmpty());
        QCOMPARE(QFileInfo(dbPath()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
    }

    void aBadArchiveChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("badEntry");
        QTest::addColumn<QByteArray>("books");
        QTest::addColumn<QString>("message");
        const QString refused = QStringLiteral("数据恢复失败！\n压缩包条目被拒绝");
        QTest::newRow("an entry above the folder") << QByteArray("../x") << QByteArray("db_kcgl.mdb") << refused;
        QTest::newRow("an entry above, written with backslashes")
            << QByteArray("data\\..\\..\\x") << QByteArray("db_kcgl.mdb") << refused;
        QTest::newRow("an absolute entry") << QByteArray("/tmp/x") << QByteArray("db_kcgl.mdb") << refused;
        QTest::newRow("no books at the root")
            << QByteArray("x") << QByteArray("data/db_kcgl.mdb") << QStringLiteral("数据恢复失败！\n文件不是本店的数据库");
    }

    void aBadArchiveChangesNothing()
    {
        QFETCH(QByteArray, badEntry);
        QFETCH(QByteArray, books);
        QFETCH(QString, message);
        const QList<ZipFile::Entry> entries{{books, serverBooks()}, {"data/a.txt", "附件"}, {badEntry, "outside"}};
        const QByteArray before = bytesOf(dbPath());

        restoreServed(entries);
        QCOMPARE(MessageBox::shownTexts(), QStringList{message});
        QCOMPARE(bytesOf(dbPath()), before);
        QVERIFY(!QFile::exists(appPath() + QStringLiteral("/data")));
        QVERIFY(!QFile::exists(root() + QStringLiteral("/x")));
        QVERIFY(!QFile::exists(appPath() + QStringLiteral("/x")));
        QVERIFY(workFoldersLeft(appPath()).isEmpty());
    }

    void answersThatEndTheRun_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("notice"); // a 提示 box with the information icon, else one without a title
        QTest::newRow("the range ignored") << answer(200, "OK", {}, "whole file") << QStringLiteral("不支持断点续传") << true;
        QTest::newRow("too many connections") << answer(403, "Forbidden") << QStringLiteral("连接数过多") << true;
        QTest::newRow("no such file") << answer(404, "Not Found") << QStringLiteral("文件无法找到") << true;
        QTest::newRow("server error") << answer(500, "Internal Server Error")
                                      << QStringLiteral("%1未知错误：Internal Server Error(500)") << true;
        QTest::newRow("silence") << QByteArray() << QStringLiteral("下载文件超时") << true;
        QTest::newRow("no Content-Range") << answer(206, "Partial Content", {}, "part") << QStringLiteral("无法获取文件大小！")
                                          << true;
        QTest::newRow("an unknown size") << answer(206, "Partial Content", {"Content-Range: bytes 0-3/*"}, "part")
                                         << QStringLiteral("无法获取文件大小！") << true;
        QTest::newRow("nothing to fetch") << answer(416, "Range Not Satisfiable") << QStringLiteral("数据恢复失败！\n文件不完整")
                                          << false;
        // A body shorter than announced, by its Content-Range or its Content-Length.
        const QByteArray shortBody = answer(206, "Partial Content", {"Content-Range: bytes 0-20480/48213"}, noise(100));
        QTest::newRow("a body short of its range") << shortBody << QStringLiteral("数据恢复失败！\n文件不完整") << false;
        QTest::newRow("a connection closed early")
            << QByteArray(shortBody).replace("Content-Length: 100", "Content-Length: 20481")
            << QStringLiteral("数据恢复失败！\n文件不完整") << false;
        // Answers that do not keep to the range asked for.
        QTest::newRow("another range than asked")
            << answer(206, "Partial Content", {"Content-Range: bytes 100-20580/48213"}, noise(20481))
            << QStringLiteral("不支持断点续传") << true;
        // Answers that are no part of the file, however the server meant them.
        const QString garbled = QStringLiteral("数据恢复失败！\n服务器的回答无法识别");
        QTest::newRow("a body past the range asked")
            << answer(206, "Partial Content", {"Content-Range: bytes 0-20480/48213"}, noise(30000)) << garbled << false;
        QTest::newRow("a body longer than its range")
            << answer(206, "Partial Content", {"Content-Range: bytes 0-99/48213"}, noise(20481)) << garbled << false;
        QTest::newRow("a block ending at the total")
            << answer(206, "Partial Content", {"Content-Range: bytes 0-100/100"}, noise(101)) << garbled << false;
        // A size no backup of the books can have is refused before anything is written.
        QTest::newRow("a size past any backup")
            << answer(206, "Partial Content", {"Content-Range: bytes 0-20480/1000000000000"}, noise(20481))
            << QStringLiteral("数据恢复失败！\n文件过大") << false;
    }

    void answersThatEndTheRun()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, text);
        QFETCH(bool, notice);
        // Enough looks for the server here, which answers through the work's answering.
        NetworkWait::setLooks(20);
        QPointer<QPushButton> button;
        QList<bool> enabledWhileAsked;
        NetServers::ScriptedHttpd server([&](const QByteArray&) {
            enabledWhileAsked << (button && button->isEnabled());
            return reply;
        });
        prepare(server.host());
        const QByteArray before = bytesOf(dbPath());
        const QString address = QStringLiteral("http://%1/%2").arg(server.host(), remotePath);

        MessageBox::setNextAnswer(QMessageBox::Ok);
        QPointer<frm_backup> form = openWindow();
        button = control<QPushButton>(form, "ComDown");
        button->click();
        QCOMPARE(enabledWhileAsked, QList<bool>{false});
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBoxRecord box = MessageBox::shown().constFirst();
        QCOMPARE(box.text, text.contains(QLatin1String("%1")) ? text.arg(address) : text);
        QCOMPARE(box.title, notice ? QStringLiteral("提示") : QStringLiteral("Varnholt"));
        QCOMPARE(box.icon, notice ? QMessageBox::Information : QMessageBox::NoIcon);
        QCOMPARE(bytesOf(dbPath()), before);
        QCOMPARE(QFileInfo(NetworkBackup::downloadFile()).size(), 0);
        QVERIFY(button->isEnabled());
    }

    // A block whose body never ends is stopped once it passes the bytes asked
    // for, long before the wait for it runs out.
    void aBlockThatNeverEndsIsStopped()
    {
        NetworkWait::setLooks(100);
        NetServers::ScriptedHttpd server(
            [](const QByteArray&) {
                return QByteArray("HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-20480/48213\r\n"
                                  "Content-Length: 1000000000000\r\n\r\n");
            },
            true);
        prepare(server.host());
        const QByteArray before = bytesOf(dbPath());
        MessageBox::setNextAnswer(QMessageBox::Ok);
        runNetworkRestore();
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("数据恢复失败！\n服务器的回答无法识别")});
        QCOMPARE(server.ranges(), QList<QByteArray>{"bytes=0-20480"});
        QCOMPARE(QFileInfo(NetworkBackup::downloadFile()).size(), 0);
        QCOMPARE(bytesOf(dbPath()), before);
    }

    // The size the first block announces bounds the download: a block that
    // reaches it or passes it, or a size that changes on the way, ends the
    // download as a failure, the transfer file no longer than that size. A
    // server that kept sending such blocks would otherwise be followed
    // without end (this one gives up after a few, with a 404).
    void answersPastTheSizeEndTheDownload_data()
    {
        QTest::addColumn<QByteArray>("total"); // the size every block past the first announces
        QTest::addColumn<QByteArray>("first"); // the first block's, when not the file's own
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("kept"); // the bytes of the file in the transfer file
        QTest::newRow("a size under every block") << QByteArray("100") << QByteArray("100") << 1 << 0;
        QTest::newRow("a size that grows") << QByteArray("1000000000000") << QByteArray() << 2 << 20481;
        QTest::newRow("a size that shrinks") << QByteArray("30000") << QByteArray() << 2 << 20481;
    }

    void answersPastTheSizeEndTheDownload()
    {
        QFETCH(QByteArray, total);
        QFETCH(QByteArray, first);
        QFETCH(int, requests);
        QFETCH(int, kept);
        const QByteArray file = noise(48213);
        // Bytes enough for a whole block wherever one is asked for.
        const QByteArray served = file + noise(3 * int(NetworkRestore::blockSize));
        int asked = 0;
        NetServers::ScriptedHttpd server([&](const QByteArray& range) {
            if (++asked > 5)
                return answer(404, "Not Found");
            // Each block whole, as asked for, with the size of the row.
            const qint64 from = range.mid(6, range.indexOf('-') - 6).toLongLong();
            const qint64 to = from + NetworkRestore::blockSize;
            const QByteArray size = asked > 1 ? total : first.isEmpty() ? QByteArray::number(file.size()) : first;
            return answer(206, "Partial Content",
                          {"Content-Range: bytes " + QByteArray::number(from) + '-' + QByteArray::number(to) + '/' + size},
                          served.mid(from, to - from + 1));
        });
        prepare(server.host());
        const QByteArray before = bytesOf(dbPath());
        MessageBox::setNextAnswer(QMessageBox::Ok);
        runNetworkRestore();
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("数据恢复失败！\n服务器的回答无法识别")});
        QCOMPARE(server.ranges().size(), requests);
        QCOMPARE(bytesOf(NetworkBackup::downloadFile()), file.left(kept));
        QCOMPARE(bytesOf(dbPath()), before);
    }

    // Every way a server can fail a download that the notices of the
    // download do not name ends in one box, the failure and why in the
    // program's words (libcurl's text at most after them), the books as
    // they were. The served file is a whole archive with zeros after it: a
    // download taken as finished once past the archive would restore it.
    void serverMisbehavioursFailTheRestore_data()
    {
        QTest::addColumn<QString>("server");    // none, closed, or the script's second answer
        QTest::addColumn<QByteArray>("second"); // the answer past the archive's end; "cut": the block cut short
        QTest::addColumn<QString>("told");
        QTest::newRow("no server set") << QStringLiteral("none") << QByteArray() << QStringLiteral("没有设置服务器地址");
        QTest::newRow("nothing listening") << QStringLiteral("closed") << QByteArray() << QStringLiteral("无法连接服务器（");
        QTest::newRow("an empty answer") << QStringLiteral("first") << QByteArray() << QStringLiteral("服务器没有回答（");
        QTest::newRow("a body cut short") << QStringLiteral("second") << QByteArray("cut") << QStringLiteral("文件不完整");
        QTest::newRow("416 before the announced size")
            << QStringLiteral("second") << answer(416, "Range Not Satisfiable") << QStringLiteral("文件不完整");
        QTest::newRow("a redirect to file://")
            << QStringLiteral("file") << QByteArray() << QStringLiteral("服务器转向了不允许的地址（");
    }

    void serverMisbehavioursFailTheRestore()
    {
        QFETCH(QString, server);
        QFETCH(QByteArray, second);
        QFETCH(QString, told);
        const QString local = tempFolder() + QStringLiteral("/update.dat");
        const QByteArray archive = archiveOf({{"db_kcgl.mdb", serverBooks()}}, local);
        QVERIFY(!archive.isEmpty());
        const QByteArray served = archive + QByteArray(2 * NetworkRestore::blockSize, '\0');
        NetServers::ScriptedHttpd scripted([&](const QByteArray& range) {
            if (server == QStringLiteral("first"))
                return NetServers::hangUp();
            if (server == QStringLiteral("file"))
                return answer(302, "Found", {"Location: file://" + QFile::encodeName(local)});
            const bool pastTheArchive = range.mid(6, range.indexOf('-') - 6).toLongLong() >= archive.size();
            if (!pastTheArchive)
                return NetServers::rangeOf(served, range);
            // The block as announced, its connection closed halfway.
            return second == "cut" ? NetServers::rangeOf(served, range).chopped(10000) : second;
        });
        prepare(server == QStringLiteral("none")     ? QString()
                : server == QStringLiteral("closed") ? QStringLiteral("127.0.0.1:%1").arg(NetServers::closedPort())
                                                     : scripted.host());
        const QByteArray before = bytesOf(dbPath());

        MessageBox::setNextAnswer(QMessageBox::Ok);
        runNetworkRestore();
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBoxRecord box = MessageBox::shown().constFirst();
        QVERIFY2(box.text.startsWith(QStringLiteral("数据恢复失败！\n") + told), qPrintable(box.text));
        QVERIFY2(!told.endsWith(QStringLiteral("（")) || box.text.endsWith(QStringLiteral("）")), qPrintable(box.text));
        QCOMPARE(box.title, QStringLiteral("Varnholt"));
        QCOMPARE(bytesOf(dbPath()), before);
        QVERIFY(workFoldersLeft(appPath()).isEmpty());
    }

    // The transfer file is made afresh: a link standing under its name is
    // removed, never written through; a folder there refuses the restore
    // and stays.
    void theTransferFileIsMadeAfresh_data()
    {
        QTest::addColumn<QString>("standing"); // what stands under the transfer file's name
        QTest::addColumn<bool>("served");      // the server has the archive, else it answers 403
        QTest::newRow("a link to the books, a failed download") << QStringLiteral("link") << false;
        QTest::newRow("a link to the books, a restore") << QStringLiteral("link") << true;
        QTest::newRow("a folder") << QStringLiteral("folder") << true;
    }

    void theTransferFileIsMadeAfresh()
    {
        QFETCH(QString, standing);
        QFETCH(bool, served);
        const QByteArray archive = archiveOf({{"db_kcgl.mdb", serverBooks()}}, tempFolder() + QStringLiteral("/update.dat"));
        NetServers::ScriptedHttpd server(
            [&](const QByteArray& range) { return served ? NetServers::rangeOf(archive, range) : answer(403, "Forbidden"); });
        prepare(server.host());
        const QString transfer = NetworkBackup::downloadFile();
        if (standing == QStringLiteral("link"))
            QVERIFY(QFile::link(dbPath(), transfer));
        else
            QVERIFY(QDir().mkpath(transfer + QStringLiteral("/inside")));
        const QByteArray before = bytesOf(dbPath());

        MessageBox::setNextAnswer(QMessageBox::Ok);
        runNetworkRestore();
        if (standing == QStringLiteral("folder")) {
            QCOMPARE(MessageBox::shownTexts(),
                     QStringList{QStringLiteral("数据恢复失败！\n无法创建文件 %1：已有同名的文件夹").arg(transfer)});
            QVERIFY(QFileInfo(transfer + QStringLiteral("/inside")).isDir());
            QCOMPARE(bytesOf(dbPath()), before);
            return;
        }
        QVERIFY(!QFileInfo(transfer).isSymLink());
        QVERIFY(!QFileInfo(dbPath()).isSymLink());
        if (served) {
            QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("成功恢复数据！")});
            QCOMPARE(categories(), QStringList{QStringLiteral("饮料")});
            QCOMPARE(bytesOf(transfer), archive);
        } else {
            QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("连接数过多")});
            QCOMPARE(bytesOf(dbPath()), before);
            QCOMPARE(QFileInfo(transfer).size(), 0);
        }
    }

    // An entry goes into the program folder only where nothing of another
    // kind stands and no link leads elsewhere; that is known before the
    // books are replaced, and the books stay.
    void entriesThatCannotTakeTheirPlaceChangeNothing_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("standing"); // what the program folder holds under the entry's first name
        QTest::addColumn<QString>("told");
        QTest::newRow("a folder entry where a file stands")
            << QByteArray("data/") << QStringLiteral("file") << QStringLiteral("无法创建文件夹 %1/data：已有同名的文件");
        QTest::newRow("an entry under a link") << QByteArray("data/a.txt") << QStringLiteral("link to a folder")
                                               << QStringLiteral("压缩包条目被拒绝：data（%1/data 是链接）");
    }

    void entriesThatCannotTakeTheirPlaceChangeNothing()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, standing);
        QFETCH(QString, told);
        const QList<ZipFile::Entry> entries{{"db_kcgl.mdb", serverBooks()},
                                            {entry, entry.endsWith('/') ? QByteArray() : "新的附件"}};
        const QString elsewhere = tempFolder() + QStringLiteral("/elsewhere");
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(writeFile(elsewhere + QStringLiteral("/file"), "旧的"));
        const QString data = appPath() + QStringLiteral("/data");
        if (standing == QStringLiteral("file"))
            QVERIFY(writeFile(data, "旧的"));
        else
            QVERIFY(QFile::link(elsewhere, data));
        const QByteArray before = bytesOf(dbPath());

        restoreServed(entries);
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("数据恢复失败！\n") + told.arg(appPath())});
        QCOMPARE(bytesOf(dbPath()), before);
        QCOMPARE(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{QStringLiteral("file")});
        QCOMPARE(bytesOf(elsewhere + QStringLiteral("/file")), QByteArray("旧的"));
        QVERIFY(workFoldersLeft(appPath()).isEmpty());
    }

    // A link under an entry's own name is replaced by the entry, as the
    // transfer file replaces one: the link goes, what it names stays.
    void aLinkUnderAnEntrysNameIsReplaced()
    {
        const QString elsewhere = tempFolder() + QStringLiteral("/elsewhere/file");
        QVERIFY(writeFile(elsewhere, "旧的"));
        const QString data = appPath() + QStringLiteral("/data");
        QVERIFY(QFile::link(elsewhere, data));

        restoreServed({{"db_kcgl.mdb", serverBooks()}, {"data", "新的附件"}});
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("成功恢复数据！")});
        QCOMPARE(categories(), QStringList{QStringLiteral("饮料")});
        QVERIFY(!QFileInfo(data).isSymLink());
        QCOMPARE(bytesOf(data), QByteArray("新的附件"));
        QCOMPARE(bytesOf(elsewhere), QByteArray("旧的"));
    }

    // One restore at a time: a click() that a timer makes while the other
    // restore's work runs starts nothing and opens no box; the work ends as
    // it would alone.
    void oneRestoreAtATime_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("inside");
        QTest::newRow("恢复 inside the download") << QStringLiteral("ComDown") << QStringLiteral("Command5");
        QTest::newRow("the download inside 恢复") << QStringLiteral("Command5") << QStringLiteral("ComDown");
    }

    void oneRestoreAtATime()
    {
        QFETCH(QString, first);
        QFETCH(QString, inside);
        const QString backup = makeBackupFolder() + QStringLiteral("/2024-03-01-1200.mdb");
        QVERIFY(writeFile(backup, serverBooks()));
        QPointer<frm_backup> form;
        bool timed = false;
        const auto clickInside = [&] {
            if (!std::exchange(timed, true))
                QTimer::singleShot(0, control<QPushButton>(form, qPrintable(inside)), &QPushButton::click);
        };
        // The download's second block comes at a later answer of its work,
        // which runs the timer first.
        const QByteArray file = noise(48213);
        NetServers::ScriptedHttpd server([&](const QByteArray& range) {
            clickInside();
            return range == "bytes=0-20480" ? NetServers::rangeOf(file, range) : answer(404, "Not Found");
        });
        prepare(server.host());
        // A download begun inside the restore (it never should) would wait
        // for an answer that cannot come: not long.
        NetworkWait::setStep(100);
        NetworkWait::setLooks(20);
        // The restore's work answers once its first statement has run a while.
        Database::setFailureHook([&](const QString&) -> std::optional<DbError> {
            if (first == QStringLiteral("Command5") && !timed) {
                clickInside();
                QThread::msleep(150);
                WorkEvents::answer();
            }
            return std::nullopt;
        });
        form = openWindow();
        control<QLineEdit>(form, "Text1")->setText(backup);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, qPrintable(first));
        Database::setFailureHook({});
        settle();

        QVERIFY(timed);
        if (first == QStringLiteral("ComDown")) {
            QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("文件无法找到")});
            QVERIFY(categories().isEmpty());
            QVERIFY(form && form->isVisible());
        } else {
            QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("成功恢复数据！")});
            QCOMPARE(categories(), QStringList{QStringLiteral("饮料")});
            QVERIFY(server.ranges().isEmpty());
        }
    }

    // The download is a work: a close that comes meanwhile, even from within
    // the program, is refused, and the window shows how the run ended.
    void theWindowStaysThroughTheRun()
    {
        QPointer<frm_backup> form;
        bool closed = true;
        NetServers::ScriptedHttpd server([&](const QByteArray&) {
            closed = form->close();
            return answer(404, "Not Found");
        });
        prepare(server.host());
        MessageBox::setNextAnswer(QMessageBox::Ok);
        form = openWindow();
        QTest::mouseClick(control<QPushButton>(form, "ComDown"), Qt::LeftButton);
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("文件无法找到")});
        QVERIFY(!closed);
        settle();
        QVERIFY(form && form->isVisible());
    }
};

VARNHOLT_TEST(TestNetworkRestore)
#include "tst_networkrestore.moc"
