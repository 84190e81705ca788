#include "bookrepair.h"
#include "appstate.h"
#include "bookschema.h"
#include "dbreason.h"
#include "longwork.h"
#include "messagebox.h"
#include "startup.h"

#include <QDir>
#include <algorithm>

namespace {
// Why the program cannot go on, or "" when the book is whole.
QString repair()
{
    auto session = Database::open();
    if (!session)
        return {};
    // A book that cannot be read is told by the login that reads it next.
    const auto lacks = BookSchema::lacking(*session);
    if (!lacks || lacks->isEmpty())
        return {};
    const auto own = std::find_if(lacks->cbegin(), lacks->cend(), [](const BookSchema::Lack& lack) { return !lack.derived(); });
    if (own != lacks->cend())
        return StartupOutcome::incomplete(QDir::toNativeSeparators(appState().databasePath()), *own).refusal;
    // The session answers the window system as it works; the window counts the seconds.
    const LongWork work(QStringLiteral("正在修复数据库……"), QStringLiteral("数据库修复"));
    const DbStatus made = session->transaction([](DbSession& s) { return BookSchema::makeDerivedAnew(s); });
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
