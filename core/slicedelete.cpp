#include "slicedelete.h"

namespace {
// Some tenths of a second on a slow disk, with every index of the table.
constexpr qint64 rowsPerSlice = 5000;

QString quotedName(QString table)
{
    return QLatin1Char('"') + table.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// A table of the user's own may have no rowid to slice by.
DbResult<bool> hasRowid(DbSession& session, const QString& table)
{
    auto read = session.query(QStringLiteral("select wr from pragma_table_list where schema = 'main' and name = ?"), {table});
    if (!read)
        return read.error();
    return read->isEmpty() || read->value(0, 0).toInt() == 0;
}
}

DbResult<qint64> SlicedDelete::rows(DbSession& session, const QString& table, const QString& condition,
                                    const QVariantList& params, const WorkEvents::Progress& progress)
{
    const QString name = quotedName(table);
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition;
    const auto sliced = hasRowid(session, table);
    if (!sliced)
        return sliced.error();
    if (!*sliced) {
        auto deleted = session.exec(QStringLiteral("delete from ") + name + where, params);
        if (!deleted)
            return deleted.error();
        return qint64(*deleted);
    }
    auto found = session.query(QStringLiteral("select count(*) from ") + name + where, params);
    if (!found)
        return found.error();
    const qint64 total = found->value(0, 0).toLongLong();
    const QString slice =
        QStringLiteral("delete from %1 where rowid in (select rowid from %1%2 limit %3)").arg(name, where).arg(rowsPerSlice);
    qint64 deleted = 0;
    for (;;) {
        auto went = session.exec(slice, params);
        if (!went)
            return went.error();
        deleted += *went;
        if (progress)
            progress(deleted, total);
        WorkEvents::answer();
        if (*went < rowsPerSlice)
            return deleted;
    }
}
