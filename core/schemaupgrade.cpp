#include "schemaupgrade.h"
#include "dbreason.h"
#include "schemasteps.h"

#include <sqlite3.h>

namespace {
constexpr SchemaUpgrade::Step allSteps[] = {
    {.reaches = 1, .run = SchemaSteps::indexesOfVersion1},
    {.reaches = 2, .run = SchemaSteps::salesTotals},
    {.reaches = 3, .run = SchemaSteps::checkedTotals},
};

constexpr bool numberedInOrder()
{
    for (int i = 0; i < int(std::size(allSteps)); ++i) {
        if (allSteps[i].reaches != i + 1)
            return false;
    }
    return true;
}
static_assert(numberedInOrder(), "step i must take the book from version i to i + 1");

DbResult<int> versionOf(DbSession& session)
{
    auto read = session.query(QStringLiteral("PRAGMA user_version"));
    if (!read)
        return read.error();
    return read->data().constFirst().constFirst().toInt();
}

// A file that is not a sound database holds no book to upgrade; whoever
// reads it next tells why.
bool isNoBook(const DbError& error)
{
    // Extended result codes keep the primary code in their low 8 bits, so every extended form of
    // SQLITE_NOTADB and SQLITE_CORRUPT matches.
    const int primary = error.code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}
}

std::span<const SchemaUpgrade::Step> SchemaUpgrade::steps() { return allSteps; }

int SchemaUpgrade::currentVersion() { return allSteps[std::size(allSteps) - 1].reaches; }

bool SchemaUpgrade::hasStepsToRun(DbSession& session)
{
    const auto version = versionOf(session);
    // A read that fails for any other reason counts as having steps, so upgrade() runs and reports
    // that error.
    return version ? *version != currentVersion() : !isNoBook(version.error());
}

DbStatus SchemaUpgrade::upgrade(DbSession& session, const Progress& progress)
{
    const auto version = versionOf(session);
    if (!version && isNoBook(version.error()))
        return {};
    if (!version)
        return version.error();
    if (*version == currentVersion())
        return {};
    return session.transaction([&progress](DbSession& locked) -> DbStatus {
        // Read again under the lock: another copy may have upgraded meanwhile.
        const auto from = versionOf(locked);
        if (!from)
            return from.error();
        if (*from > currentVersion() || *from < 0)
            return DbError{SQLITE_ERROR,
                           QStringLiteral("数据库版本为 %1，本程序只认识到版本 %2").arg(*from).arg(currentVersion())};
        // From version 1 with current 3, this runs steps()[1] and then steps()[2], telling
        // progress (0, 2) and then (1, 2).
        for (int version = *from; version < currentVersion(); ++version) {
            if (progress)
                progress(version - *from, currentVersion() - *from);
            if (DbStatus done = steps()[version].run(locked); !done)
                return done;
        }
        // The version is set last and inside the transaction, so a failed step leaves the old
        // version in place.
        return locked.exec(QStringLiteral("PRAGMA user_version = ") + QString::number(currentVersion())).status();
    });
}

QString SchemaUpgrade::failureText(const DbError& error) { return QStringLiteral("数据库升级失败：") + DbReason::explain(error); }
