/*
 * Lists the tables a user may empty by reading sqlite_master and dropping those offered() rejects.
 * It also keeps the fixed list of opening master tables and empties a chosen list inside one
 * transaction. Each table goes through SlicedDelete with its own slice of the progress. When any
 * listed table is one the sales totals follow, the whole deletion runs inside
 * SalesTotals::bulkChange.
 */
#include "datainit.h"
#include "dbsession.h"
#include "salestotals.h"
#include "slicedelete.h"

#include <algorithm>

namespace DataInit {

namespace {
// The sales totals are no books of their own: they follow the lines.
bool offered(const QString& table)
{
    // A table SalesTotals names is never offered, whatever its prefix.
    if (SalesTotals::tables().contains(table))
        return false;
    // The prefix match is case-sensitive, so a name differing only in case from a hidden prefix is
    // still offered.
    static const QStringList hiddenPrefixes{QStringLiteral("MSys"), QStringLiteral("sysd"), QStringLiteral("tb_e"),
                                            QStringLiteral("sqlite_")};
    for (const QString& prefix : hiddenPrefixes) {
        if (table.startsWith(prefix, Qt::CaseSensitive))
            return false;
    }
    return true;
}
}

DbResult<QStringList> tables()
{
    auto rows = Database::read([](DbSession& s) {
        // Ordering by rowid keeps the list in sqlite_master's own order.
        return s.query(QStringLiteral("select name from sqlite_master where type = 'table' order by rowid"));
    });
    if (!rows)
        return rows.error();
    QStringList result;
    for (int i = 0; i < rows->count(); ++i) {
        const QString name = rows->text(i, QStringLiteral("name"));
        if (offered(name))
            result << name;
    }
    return result;
}

const QStringList& openingTables()
{
    static const QStringList names{QStringLiteral("业务员"),   QStringLiteral("供应商"), QStringLiteral("商品信息"),
                                   QStringLiteral("商品类别"), QStringLiteral("客户"),   QStringLiteral("店铺信息"),
                                   QStringLiteral("计量单位")};
    return names;
}

DbStatus emptyTables(const QStringList& tables, const WorkEvents::Progress& progress)
{
    return Database::runInTransaction([&](DbSession& s) -> DbStatus {
        const auto empty = [&]() -> DbStatus {
            for (int i = 0; i < tables.size(); ++i) {
                // Table i's deletion reports through its own slice of progress. The plain step
                // after it then reports i + 1 tables done, for example 3 of 7 after the third.
                const auto deleted = SlicedDelete::rows(s, tables[i], {}, {}, WorkEvents::part(progress, i, int(tables.size())));
                if (!deleted)
                    return deleted.error();
                if (progress)
                    progress(i + 1, tables.size());
            }
            return {};
        };
        // Emptied lines take their totals along in one rebuild, not row by row.
        if (std::any_of(tables.cbegin(), tables.cend(), SalesTotals::followsTable))
            return SalesTotals::bulkChange(s, {}, {}, empty);
        return empty();
    });
}

}
