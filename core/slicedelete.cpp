#include "slicedelete.h"

namespace {
// Some tenths of a second on a slow disk, with every index of the table.
constexpr qint64 rowsPerSlice = 5000;

QString quotedName(QString table)
{
    return QLatin1Char('"') + table.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The columns a row is found by: its rowid, or the primary key of a table
// without one (the totals, a table of the user's own).
DbResult<QString> rowKey(DbSession& session, const QString& table)
{
    auto read = session.query(QStringLiteral("select wr from pragma_table_list where schema = 'main' and name = ?"), {table});
    if (!read)
        return read.error();
    if (read->isEmpty() || read->value(0, 0).toInt() == 0)
        return QStringLiteral("rowid");
    auto key = session.query(QStringLiteral("select name from pragma_table_info(?) where pk > 0 order by pk"), {table});
    if (!key)
        return key.error();
    QStringList columns;
    for (int i = 0; i < key->count(); ++i)
        columns << quotedName(key->text(i, QStringLiteral("name")));
    return columns.join(QLatin1Char(','));
}
}

DbResult<qint64> SlicedDelete::rows(DbSession& session, const QString& table, const QString& condition,
                                    const QVariantList& params, const WorkEvents::Progress& progress)
{
    const QString name = quotedName(table);
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition;
    const auto key = rowKey(session, table);
    if (!key)
        return key.error();
    auto found = session.query(QStringLiteral("select count(*) from ") + name + where, params);
    if (!found)
        return found.error();
    const qint64 total = found->value(0, 0).toLongLong();
    const QString slice =
        QStringLiteral("delete from %1 where (%2) in (select %2 from %1%3 limit %4)").arg(name, *key, where).arg(rowsPerSlice);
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
