#include "backupworld.h"
#include "fixture.h"
#include "workevents.h"

#include <QThread>
#include <atomic>
#include <map>
#include <mutex>

using namespace BackupWorld;

// SQLite's default VFS, made so before the program's first work: the
// program's own VFS, installed then, wraps it, so each sync it passes on
// arrives here on the thread it chose.
namespace {
struct Sync {
    bool onGuiThread;
    bool duringWork;
};

struct Recorder {
    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    // Where a file's own methods are kept, after the real VFS's file.
    int methodsOffset = 0;
    std::atomic<bool> recording = false;
    std::mutex mutex;
    // Each method table of the real VFS, with its sync recorded.
    std::map<const sqlite3_io_methods*, sqlite3_io_methods> recordingMethods;
    QList<Sync> syncs;
};

Recorder& recorder()
{
    static Recorder r;
    return r;
}

const sqlite3_io_methods*& realMethodsOf(sqlite3_file* file)
{
    return *reinterpret_cast<const sqlite3_io_methods**>(reinterpret_cast<char*>(file) + recorder().methodsOffset);
}

int recordingSync(sqlite3_file* file, int flags)
{
    Recorder& r = recorder();
    if (r.recording) {
        const QCoreApplication* application = QCoreApplication::instance();
        const bool onGuiThread = application && QThread::currentThread() == application->thread();
        // Only the GUI thread may ask whether a work runs; a worker syncs for one.
        const Sync sync{onGuiThread, !onGuiThread || WorkEvents::handling()};
        const std::lock_guard lock(r.mutex);
        r.syncs << sync;
    }
    return realMethodsOf(file)->xSync(file, flags);
}

int recordingOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    Recorder& r = recorder();
    const int rc = r.real->xOpen(r.real, name, file, flags, outFlags);
    if (file->pMethods) {
        realMethodsOf(file) = file->pMethods;
        const std::lock_guard lock(r.mutex);
        auto [methods, added] = r.recordingMethods.try_emplace(file->pMethods, *file->pMethods);
        methods->second.xSync = recordingSync;
        file->pMethods = &methods->second;
    }
    return rc;
}

// Before main(), so before any work of any case in this executable.
const bool registered = [] {
    Recorder& r = recorder();
    r.real = sqlite3_vfs_find(nullptr);
    if (!r.real)
        return false;
    r.vfs = *r.real;
    r.methodsOffset = (r.real->szOsFile + 7) / 8 * 8;
    r.vfs.szOsFile = r.methodsOffset + int(sizeof(const sqlite3_io_methods*));
    r.vfs.pNext = nullptr;
    r.vfs.zName = "sync-recorder";
    r.vfs.xOpen = recordingOpen;
    return sqlite3_vfs_register(&r.vfs, 1) == SQLITE_OK;
}();

QList<Sync> syncsOf(const std::function<void()>& work)
{
    Recorder& r = recorder();
    r.syncs.clear();
    r.recording = true;
    work();
    r.recording = false;
    const std::lock_guard lock(r.mutex);
    return r.syncs;
}
}

class TestWorkSyncs : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void aWorksSyncsRunOffTheGuiThread_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("told");
        QTest::newRow("修复与压缩数据库") << QStringLiteral("ComCompress") << QStringLiteral("压缩修复数据库完成");
        QTest::newRow("恢复") << QStringLiteral("Command5") << QStringLiteral("成功恢复数据！");
    }

    // The GUI thread answers the window system while a sync waits on the disk.
    void aWorksSyncsRunOffTheGuiThread()
    {
        QFETCH(QString, button);
        QFETCH(QString, told);
        QVERIFY(registered);
        // An older backup: the restore upgrades it, so SQLite writes there too.
        const QString backup = makeBackupFolder() + QStringLiteral("/2024-03-01-1200.mdb");
        QVERIFY(writeBackupOfVersion(dbPath(), backup, 0));
        frm_backup* form = openWindow();
        FileDialogs::setNextAnswer(backup);
        click(form, "Command1");

        const QList<Sync> syncs = syncsOf([&] {
            MessageBox::setNextAnswer(QMessageBox::Ok);
            click(form, button.toLatin1().constData());
        });
        QCOMPARE(MessageBox::shownTexts(), QStringList{told});
        int offThread = 0;
        for (const Sync& sync : syncs) {
            QVERIFY2(!(sync.onGuiThread && sync.duringWork), "a sync on the GUI thread inside the work");
            offThread += sync.onGuiThread ? 0 : 1;
        }
        QVERIFY(offThread > 0);
    }
};

VARNHOLT_TEST(TestWorkSyncs)
#include "tst_worksyncs.moc"
