#include "longworkwaits.h"
#include "appstate.h"
#include "benchshop.h"
#include "bookupgrade.h"
#include "clock.h"
#include "compact.h"
#include "datainit.h"
#include "frmOutDetail.h"
#include "longwork.h"
#include "loopbackhttpd.h"
#include "networkbackup.h"
#include "networkrestore.h"
#include "purge.h"
#include "recordgrid.h"
#include "restore.h"
#include "shopcopy.h"
#include "stretchwatch.h"
#include "waits.h"

#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QPushButton>
#include <cstdio>
#include <functional>
#include <memory>

namespace {
// Long work is timed a few times only: each takes seconds on the bench shop.
constexpr int LongRepetitions = 3;
constexpr Waits::Goal LongGoal{.milliseconds = 30000, .ratio = 0};

// The peak resident memory (VmHWM) starts again from what the process holds now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return -1;
}

// Times the work with the peak memory it reached, above what the process held before.
template <typename Work>
void timeWithPeak(benchmark::State& state, Work&& work)
{
    resetPeak();
    const double before = peakMegabytes();
    Waits::timeOnce(state, work);
    state.counters["peakMB"] = peakMegabytes();
    state.counters["addedMB"] = peakMegabytes() - before;
}

// The same, watching the stretches without an answer to the window system
// and the journal beside the books.
template <typename Work>
void timeWatched(benchmark::State& state, const std::string& name, const QString& journal, Work&& work)
{
    StretchWatch watch(journal);
    timeWithPeak(state, work);
    const StretchWatch::Result result = watch.stop();
    state.counters["longestMs"] = result.longestMs;
    state.counters["journalMB"] = result.journalMB;
    StretchWatch::record(name, result);
}

// A work that changes the books, on a fresh copy of them at each run.
void addOnCopy(const std::string& name, const std::function<QString()>& book, const QString& folder,
               const std::function<bool(const ShopCopy&)>& work)
{
    Waits::add(
        name,
        [name, book, folder, work](benchmark::State& state) {
            for (auto _ : state) {
                const QString from = book();
                if (from.isEmpty()) {
                    state.SkipWithError("no book to start from");
                    return;
                }
                const ShopCopy copy(from, folder);
                if (!copy.isValid()) {
                    state.SkipWithError("the shop could not be copied");
                    return;
                }
                timeWatched(state, name, copy.journalPath(), [&] {
                    if (!work(copy))
                        state.SkipWithError("the work failed");
                });
            }
        },
        LongGoal)
        ->Repetitions(LongRepetitions);
}
}

void addLongWorkWaits(const BenchShop& shop)
{
    const QDate lastDay = shop.size().books.firstDay.addDays(shop.size().books.days - 1);
    const QDate yearBefore = lastDay.addYears(-1).addDays(1);
    Waits::add(
        "SalesRecords/ExportYear",
        [lastDay, yearBefore](benchmark::State& state) {
            Clock::useTestClock(QDateTime(lastDay, QTime(18, 0)));
            appState().recordsConditions.clear();
            frmOutDetail form;
            form.show();
            form.findChild<QDateEdit*>(QStringLiteral("DTPicker1"))->setDate(yearBefore);
            form.runQuery(form.design().queries.first(), QString());
            Waits::settle(&form);
            for (auto _ : state)
                timeWatched(state, "SalesRecords/ExportYear", {},
                            [&] { form.findChild<QPushButton*>(QStringLiteral("ComExcel"))->click(); });
            state.counters["rows"] = double(form.slipList()->rowCount());
            Clock::useRealClock();
        },
        LongGoal)
        ->Repetitions(LongRepetitions);
    const QString path = shop.databasePath();
    Waits::add(
        "Backup/Compact",
        [path](benchmark::State& state) {
            for (auto _ : state)
                timeWithPeak(state, [&] {
                    if (!compactDatabase(path))
                        state.SkipWithError("the compaction failed");
                });
        },
        LongGoal)
        ->Repetitions(LongRepetitions);
    // As 修复与压缩数据库 runs it: under the window, which answers the window
    // system all along; the difference from the one above is the window's cost.
    Waits::add(
        "Backup/CompactInWindow",
        [path](benchmark::State& state) {
            for (auto _ : state)
                timeWatched(state, "Backup/CompactInWindow", path + QStringLiteral("-journal"), [&] {
                    LongWork work(QStringLiteral("正在压缩数据库……"));
                    if (!compactDatabase(path, work.tracker()))
                        state.SkipWithError("the compaction failed");
                });
        },
        LongGoal)
        ->Repetitions(LongRepetitions);

    const QString folder = shop.folder() + QStringLiteral("/work");
    const QString book = shop.databasePath();
    const auto shopBook = [book] { return book; };
    // 数据初始化 with 保留期初: every table but the opening data.
    addOnCopy("LongWork/DataInit", shopBook, folder, [](const ShopCopy&) {
        auto tables = DataInit::tables();
        if (!tables)
            return false;
        for (const QString& kept : DataInit::openingTables())
            tables->removeAll(kept);
        LongWork work(QStringLiteral("正在初始化数据……"));
        return bool(DataInit::emptyTables(*tables, work.tracker()));
    });
    // Every year but the last.
    addOnCopy("LongWork/Purge", shopBook, folder, [yearBefore](const ShopCopy&) {
        LongWork work(QStringLiteral("正在删除数据……"));
        return bool(purgeSlips(yearBefore.addDays(-1), work.tracker()));
    });
    // The shop's own book chosen as the backup.
    addOnCopy("LongWork/Restore", shopBook, folder, [book](const ShopCopy& copy) {
        LongWork work(QStringLiteral("正在恢复数据……"));
        return restoreDatabase(book, copy.databasePath(), work.tracker()).restored;
    });
    // The network restore of the shop's own book, packed as the upload
    // packs it and served on loopback, as 下载并恢复网络备份 runs it.
    const QString served = shop.folder() + QStringLiteral("/www");
    const QString remote = QStringLiteral("VIViza/bench/update.dat");
    const QString transfer = shop.folder() + QStringLiteral("/down.Vdat");
    auto server = std::make_shared<std::unique_ptr<LoopbackHttpd>>();
    const auto servedBook = [book, served, remote, server]() -> QString {
        if (!*server) {
            QDir().mkpath(QFileInfo(served + QLatin1Char('/') + remote).path());
            if (!NetworkBackup::packDatabase(book, served + QLatin1Char('/') + remote)) {
                std::fprintf(stderr, "the shop's book could not be packed\n");
                return {};
            }
            *server = std::make_unique<LoopbackHttpd>(served);
        }
        return (*server)->host().isEmpty() ? QString() : book;
    };
    addOnCopy("LongWork/NetworkRestore", servedBook, folder, [server, remote, transfer](const ShopCopy&) {
        LongWork work(QStringLiteral("正在恢复数据……"));
        const NetworkRestore::Download download = NetworkRestore::download(
            NetworkRestore::remoteAddress((*server)->host(), remote), transfer, [](const QString&) {},
            WorkEvents::part(work.tracker(), 0, 2));
        return download.finished
               && NetworkRestore::restoreArchive(transfer, appState().appPath, WorkEvents::part(work.tracker(), 1, 2)).books;
    });
    // The shop's book as it stood before versions, made once.
    const QString older = shop.folder() + QStringLiteral("/version0.mdb");
    const auto olderBook = [book, older]() -> QString {
        if (QFile::exists(older))
            return older;
        QString reason;
        if (!QFile::copy(book, older) || !makeVersionZero(older, &reason)) {
            std::fprintf(stderr, "no book of version 0: %s\n", qPrintable(reason));
            QFile::remove(older);
            return {};
        }
        return older;
    };
    addOnCopy("LongWork/UpgradeAtStart", olderBook, folder, [](const ShopCopy&) { return BookUpgrade::run(nullptr); });
}
