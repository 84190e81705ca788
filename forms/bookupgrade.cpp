#include "bookupgrade.h"
#include "longwork.h"
#include "messagebox.h"
#include "schemaupgrade.h"

#include <atomic>
#include <optional>

namespace {
const QString upgrading = QStringLiteral("正在升级数据库，请稍候……");
const QString upgradeTitle = QStringLiteral("数据库升级");

DbStatus upgradeSession(DbSession& session, const WorkEvents::Progress& progress)
{
    const BooksBusy busy;
    // Shown once a step starts: a book already current opens without it.
    std::optional<LongWork> work;
    return SchemaUpgrade::upgrade(session, [&work, &progress](int step, int count) {
        if (!work)
            work.emplace(upgrading, upgradeTitle);
        if (progress)
            progress(step, count);
        else
            work->progress(step, count);
    });
}

// At start the steps run on a worker that holds the books' one session,
// while the GUI thread, holding none, only answers: a delivered step drops
// large indexes, one operation SQLite does not interrupt. The bar follows
// the steps from the GUI thread.
DbStatus upgradeOnWorker(DbSession& session)
{
    if (!SchemaUpgrade::hasStepsToRun(session))
        return {};
    const BooksBusy busy;
    LongWork work(upgrading, upgradeTitle);
    std::atomic<int> step = 0;
    std::atomic<int> count = 0;
    return WorkEvents::offThread(
        "upgrade",
        [&session, &step, &count] {
            return SchemaUpgrade::upgrade(session, [&step, &count](int at, int of) {
                count = of;
                step = at;
            });
        },
        [&work, &step, &count] { work.progress(step, count); });
}
}

DbStatus BookUpgrade::upgradeFile(const QString& path, const WorkEvents::Progress& progress)
{
    auto session = Database::openFile(path);
    if (!session)
        return session.error();
    return upgradeSession(*session, progress);
}

bool BookUpgrade::run(QWidget* parent)
{
    DbStatus upgraded;
    {
        auto session = Database::open();
        if (!session)
            return true;
        upgraded = upgradeOnWorker(*session);
    }
    if (upgraded)
        return true;
    MessageBox::show(parent, SchemaUpgrade::failureText(upgraded.error()));
    return false;
}
