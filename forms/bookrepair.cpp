#include "bookrepair.h"
#include "appstate.h"
#include "bookschema.h"
#include "dbreason.h"
#include "longwork.h"
#include "messagebox.h"
#include "startup.h"

#include <QDir>
#include <algorithm>
#include <sqlite3.h>

namespace {
// Engine instructions between two repaints of the window: some milliseconds of work.
constexpr int ticksApart = 100000;

int tick(void* work)
{
    static_cast<LongWork*>(work)->progress(0, 1);
    return 0;
}

// Why the program cannot go on, or "" when the book is whole.
QString repair()
{
    auto session = Database::open();
    if (!session)
        return {};
    const auto lacks = BookSchema::lacking(*session);
    if (!lacks || lacks->isEmpty())
        return {};
    const auto own = std::find_if(lacks->cbegin(), lacks->cend(), [](const BookSchema::Lack& lack) { return !lack.derived(); });
    if (own != lacks->cend())
        return StartupOutcome::incomplete(QDir::toNativeSeparators(appState().databasePath()), *own).refusal;
    LongWork work(QStringLiteral("正在修复数据库……"), QStringLiteral("数据库修复"));
    sqlite3_progress_handler(session->handle(), ticksApart, tick, &work);
    const DbStatus made = session->transaction([](DbSession& s) { return BookSchema::makeDerivedAnew(s); });
    sqlite3_progress_handler(session->handle(), 0, nullptr, nullptr);
    return made ? QString() : QStringLiteral("数据库修复失败：") + DbReason::explain(made.error());
}
}

bool BookRepair::run(QWidget* parent)
{
    const QString told = repair();
    if (told.isEmpty())
        return true;
    MessageBox::show(parent, told, {}, QMessageBox::Critical);
    return false;
}
