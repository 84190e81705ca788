#include "../backup/netservers.h"
#include "../backup/networld.h"
#include "appstate.h"
#include "backupfiles.h"
#include "bookupgrade.h"
#include "dbsession.h"
#include "exporttoexcel.h"
#include "filedialogs.h"
#include "fixture.h"
#include "frm_backup.h"
#include "immediatebackup.h"
#include "longworkshown.h"
#include "messagebox.h"
#include "screenwatch.h"
#include "workevents.h"
#include "zipfile.h"

#include <QDateEdit>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <functional>

// What a long work's window shows on a real X server while the work runs,
// read from the server by another client. These tests wait in real time:
// each work is made slow by a delay at every answer to the window system.
namespace {
enum class Work { Export, Compaction, Purge, Restore, NetworkRestore, Upgrade };

// A picture over the whole screen beneath the work, so the window's place
// shows something other than the window unless the window is drawn.
class Beneath : public QWidget {
public:
    Beneath()
        : QWidget(nullptr, Qt::FramelessWindowHint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(QGuiApplication::primaryScreen()->geometry());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (int x = 0; x < width(); x += 16)
            painter.fillRect(x, 0, 8, height(), QColor(200, 40, 40));
        for (int x = 8; x < width(); x += 16)
            painter.fillRect(x, 0, 8, height(), QColor(40, 40, 200));
    }
};

// Sales lines enough for each statement of a work to pass through SQLite's
// progress handler many times.
bool fillBook(const QString& path)
{
    auto conn = Database::openFile(path);
    return conn
           && conn->exec(QStringLiteral(
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
               "INSERT INTO 出库单明细 (单号, 日期, 年月, 商品编号, 商品名称, 数量, 单价, 折扣, 金额, 类别, 成本金额, "
               "利润金额, 客户, 业务员, 类别2) SELECT printf('XS%06d', i / 5), printf('2024-%02d-%02d', i % 12 + 1, "
               "i % 28 + 1), printf('2024-%02d', i % 12 + 1), 'SP000001', '可乐', 2, 3.5, 100, 7, '销售', 5, 2, "
               "'客户' || (i % 50), '小李', '销售' FROM n"));
}

// A book from before the versions (the schema's later indexes dropped): the
// upgrade rebuilds every total from the lines.
bool makeVersionZero(const QString& path)
{
    auto conn = Database::openFile(path);
    return conn && conn->exec(QStringLiteral("DROP INDEX ix_out_lines_customer_date"))
           && conn->exec(QStringLiteral("DROP INDEX ix_in_kind_no")) && conn->exec(QStringLiteral("PRAGMA user_version = 0"));
}

bool isFlat(const QImage& picture)
{
    const QRgb first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

double coverShare(const QImage& picture)
{
    qint64 cover = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            cover += (picture.pixel(x, y) | 0xff000000) == ScreenWatch::coverColour;
    }
    return double(cover) / double(qMax(1, picture.width() * picture.height()));
}

QWidget* workWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("LongWorkProgress"))
            return window;
    }
    return nullptr;
}

// When the window was first seen shown and the work ended, and when the
// GUI thread's timer ran in between.
struct Watched {
    qint64 began = -1;
    qint64 ended = -1;
    QList<qint64> ticks;
};

Watched runWatched(ScreenWatch& watch, std::chrono::milliseconds delay, const std::function<void()>& work)
{
    Watched seen;
    QTimer tick;
    tick.setInterval(50);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (longWorkShown().isEmpty())
            return;
        const qint64 at = watch.now();
        if (seen.began < 0) {
            seen.began = at;
            watch.watch(workWindow()->geometry());
        }
        seen.ticks << at;
    });
    tick.start();
    // Each answer to the window system waits first: the small book's work
    // lasts seconds.
    WorkEvents::setTestDelay(delay);
    work();
    WorkEvents::setTestDelay(std::chrono::microseconds(0));
    seen.ended = watch.now();
    tick.stop();
    return seen;
}

QPushButton* button(QWidget* form, const char* name) { return form->findChild<QPushButton*>(QLatin1String(name)); }
}

class TestLongWorkScreen : public VarnholtTestCase {
    Q_OBJECT

    // The work of each kind, as the user starts it; what it told at its end.
    QString run(Work work)
    {
        appState().currentOperator = QStringLiteral("管理员");
        switch (work) {
        case Work::Export: {
            ExcelExport request;
            request.templateName = QStringLiteral("data2.xls");
            request.data = {{QStringLiteral("a2"), {}, 0, {}, {200, 3, [](int i) {
                                                                   return QVariantList{QStringLiteral("C%1").arg(i), i, 1.5};
                                                               }}}};
            const ExportOutcome outcome = ExportToExcel(request);
            return outcome.error.isEmpty() && !outcome.file.isEmpty() ? QStringLiteral("exported") : outcome.error;
        }
        case Work::Compaction:
            MessageBox::setNextAnswer(QMessageBox::Ok);
            button(frm_backup::showOnce(), "ComCompress")->click();
            break;
        case Work::Purge: {
            frm_backup* form = frm_backup::showOnce();
            form->findChild<QDateEdit*>(QStringLiteral("DTPicker1"))->setDate(QDate(2024, 12, 31));
            MessageBox::setNextAnswer(QMessageBox::Yes);
            MessageBox::setNextAnswer(QMessageBox::Ok);
            button(form, "ComDel")->click();
            break;
        }
        case Work::Restore: {
            frm_backup* form = frm_backup::showOnce();
            FileDialogs::setNextAnswer(BackupFiles::folder() + QStringLiteral("/2024-03-01-1200.mdb"));
            button(form, "Command1")->click();
            MessageBox::setNextAnswer(QMessageBox::Ok);
            button(form, "Command5")->click();
            break;
        }
        case Work::NetworkRestore:
            MessageBox::setNextAnswer(QMessageBox::Ok);
            button(frm_backup::showOnce(), "ComDown")->click();
            break;
        case Work::Upgrade:
            return BookUpgrade::run(nullptr) ? QStringLiteral("upgraded") : QString();
        }
        return MessageBox::shownTexts().value(MessageBox::shownTexts().size() - 1);
    }

    // The book each work starts from: the restore's backup and the upgrade's
    // book from before the versions.
    void prepare(Work work)
    {
        m_server.reset();
        QVERIFY(fillBook(dbPath()));
        if (work == Work::Restore) {
            QDir().mkpath(BackupFiles::folder());
            const QString backup = BackupFiles::folder() + QStringLiteral("/2024-03-01-1200.mdb");
            QVERIFY(ImmediateBackup::copy(dbPath(), backup));
            QVERIFY(makeVersionZero(backup));
        }
        if (work == Work::NetworkRestore) {
            // The server holds the books packed; each block it sends waits
            // for the work's answers, so the download itself lasts seconds.
            const QString served = tempFolder() + QStringLiteral("/www");
            QDir().mkpath(QFileInfo(served + QLatin1Char('/') + NetWorld::remotePath).path());
            QVERIFY(
                ZipFile::write(served + QLatin1Char('/') + NetWorld::remotePath,
                               {{"db_kcgl.mdb", TestFiles::bytesOf(dbPath())}, {"data/noise.bin", TestFiles::noise(400000)}}));
            m_server = std::make_unique<NetServers::BusyboxHttpd>(served);
            QVERIFY(m_server->isRunning());
            QVERIFY(NetWorld::runFromUsbStick(appPath()));
            QVERIFY(NetWorld::setServer("http", m_server->host()));
            BackupWorld::makeBackupFolder();
        }
        if (work == Work::Upgrade)
            QVERIFY(makeVersionZero(dbPath()));
        if (work != Work::Export && work != Work::Upgrade) {
            // The backup window stands over the picture, as the user left it.
            appState().currentOperator = QStringLiteral("管理员");
            QVERIFY(QTest::qWaitForWindowExposed(frm_backup::showOnce()));
        }
    }

    // The network restore's server, for the one row that downloads.
    std::unique_ptr<NetServers::BusyboxHttpd> m_server;

private slots:

    // From its start to its end the work's window is on the screen with a
    // picture of its own that changes as the work goes on; uncovered, it is
    // drawn again within a second; and the program handles events all along.
    void theWindowIsSeenAndAnswers_data()
    {
        QTest::addColumn<int>("kind");
        // Each call of the progress handler, or each row, waits so long: the
        // work lasts some seconds.
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<QString>("told");
        QTest::newRow("导出") << int(Work::Export) << 15 << QStringLiteral("exported");
        QTest::newRow("修复与压缩数据库") << int(Work::Compaction) << 4 << QStringLiteral("压缩修复数据库完成");
        QTest::newRow("数据清理") << int(Work::Purge) << 30 << QStringLiteral("数据成功删除！");
        QTest::newRow("恢复") << int(Work::Restore) << 7 << QStringLiteral("成功恢复数据！");
        QTest::newRow("下载并恢复网络备份") << int(Work::NetworkRestore) << 20 << QStringLiteral("成功恢复数据！");
        QTest::newRow("升级") << int(Work::Upgrade) << 10 << QStringLiteral("upgraded");
    }

    void theWindowIsSeenAndAnswers()
    {
        QFETCH(int, kind);
        const auto work = Work(kind);
        QFETCH(int, delayMs);
        QFETCH(QString, told);
        Beneath beneath;
        beneath.show();
        QVERIFY(QTest::qWaitForWindowExposed(&beneath));
        prepare(work);
        if (QTest::currentTestFailed())
            return;
        QTest::qWait(300); // every window drawn and flushed to the server
        ScreenWatch watch;
        QVERIFY(watch.isConnected());
        const QImage screenBefore = watch.grab(QGuiApplication::primaryScreen()->geometry());
        QVERIFY(!screenBefore.isNull());

        QString outcome;
        const Watched seen = runWatched(watch, std::chrono::milliseconds(delayMs), [&] { outcome = run(work); });
        watch.stop();
        QCOMPARE(outcome, told);
        QVERIFY2(seen.began >= 0, "the window was never seen exposed while events were handled");
        qInfo("the work showed its window for %lld ms", seen.ended - seen.began);

        // Every handled event within a second of the one before.
        qint64 last = seen.began;
        for (qint64 at : seen.ticks + QList<qint64>{seen.ended}) {
            QVERIFY2(at - last <= 1000, qPrintable(QStringLiteral("no event handled from %1 to %2 ms").arg(last).arg(at)));
            last = at;
        }

        const QRect area = watch.area();
        const QImage beneathPicture = screenBefore.copy(area);
        QVERIFY2(watch.uncoveredAt() > 0 && watch.uncoveredAt() + 1000 <= seen.ended, "the work ended before the cover test");
        QList<QImage> shown;
        bool coverSeen = false;
        bool redrawn = false;
        for (const ScreenWatch::Sample& sample : watch.samples()) {
            if (sample.ms < seen.began || sample.ms > seen.ended)
                continue;
            if (sample.ms >= watch.coveredAt() && sample.ms <= watch.uncoveredAt()) {
                coverSeen = coverSeen || coverShare(sample.picture) > 0.99;
                continue;
            }
            const bool own = !isFlat(sample.picture) && sample.picture != beneathPicture && coverShare(sample.picture) < 0.01;
            if (sample.ms > watch.uncoveredAt() && sample.ms <= watch.uncoveredAt() + 1000) {
                redrawn = redrawn || own;
                continue;
            }
            QVERIFY2(own, qPrintable(QStringLiteral("at %1 ms the window's place shows %2")
                                         .arg(sample.ms)
                                         .arg(isFlat(sample.picture) ? QStringLiteral("one colour")
                                                                     : QStringLiteral("something else"))));
            if (!shown.contains(sample.picture))
                shown << sample.picture;
        }
        QVERIFY2(coverSeen, "the cover never showed: the watch itself failed");
        QVERIFY2(redrawn, "the uncovered window was not drawn again within a second");
        QVERIFY2(shown.size() >= 2, "the window's picture never changed");
    }
};

VARNHOLT_TEST(TestLongWorkScreen)
#include "tst_longworkscreen.moc"
