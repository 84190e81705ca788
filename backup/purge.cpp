#include "purge.h"
#include "dbsession.h"
#include "salestotals.h"
#include "slicedelete.h"

#include <QStringList>

namespace {
// In the order they are emptied.
const QStringList& slipTables()
{
    static const QStringList tables{
        QStringLiteral("入库单"),     QStringLiteral("入库单明细"),  QStringLiteral("入库单明细1"), QStringLiteral("出库单"),
        QStringLiteral("出库单明细"), QStringLiteral("出库单明细1"), QStringLiteral("盘点单"),      QStringLiteral("盘点单明细"),
        QStringLiteral("调失单"),     QStringLiteral("调失单明细"),  QStringLiteral("日常支出"),
    };
    return tables;
}
}

DbStatus purgeSlips(const QDate& upTo, const WorkEvents::Progress& progress)
{
    const QString day = upTo.toString(QStringLiteral("yyyy-MM-dd"));
    return Database::runInTransaction([&](DbSession& s) -> DbStatus {
        // Years of lines go at once: their months are summed again, not line by line.
        return SalesTotals::bulkChange(s, {}, day, [&]() -> DbStatus {
            // The totals summed again afterwards count as one table more.
            const qint64 stages = slipTables().size() + 1;
            const auto stage = [&](qint64 index) {
                if (progress)
                    progress(index, stages);
            };
            for (qsizetype i = 0; i < slipTables().size(); ++i) {
                stage(i);
                const auto deleted = SlicedDelete::rows(s, slipTables()[i], QStringLiteral("日期<=?"), {day},
                                                        WorkEvents::part(progress, int(i), int(stages)));
                if (!deleted)
                    return deleted.error();
            }
            stage(stages - 1);
            return {};
        });
    });
}
