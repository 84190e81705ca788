#include "datainit.h"
#include "dbsession.h"
#include "fixture.h"

namespace {
// More rows than two slices hold, in a table of the books and in a table of
// the user's own without a rowid.
constexpr int lines = 12001;

bool fill()
{
    const DbStatus filled = Database::runInTransaction([](DbSession& s) -> DbStatus {
        if (auto made = s.exec(QStringLiteral("CREATE TABLE 自备 (k INTEGER PRIMARY KEY, v TEXT) WITHOUT ROWID")); !made)
            return made.error();
        for (const auto& [table, column] : {std::pair{QStringLiteral("盘点单明细"), QStringLiteral("单号")},
                                            std::pair{QStringLiteral("自备"), QStringLiteral("k")}}) {
            auto filled = s.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                                "INSERT INTO %2 (%3) SELECT i FROM n")
                                     .arg(lines)
                                     .arg(table, column));
            if (!filled)
                return filled.error();
        }
        return {};
    });
    return bool(filled);
}

qint64 rowsIn(const QString& table)
{
    auto rows = Database::read([&](DbSession& s) { return s.query(QStringLiteral("select count(*) from ") + table); });
    return rows ? rows->value(0, 0).toLongLong() : -1;
}
}

// A table emptied in slices, all inside one transaction.
class TestSlicedDelete : public VarnholtTestCase {
    Q_OBJECT
private slots:
    // Every row goes, slice after slice, and the progress reaches the end
    // of each table; a table without a rowid goes whole.
    void everyRowGoesAndTheProgressFollows()
    {
        QVERIFY(fill());
        QList<std::pair<qint64, qint64>> told;
        QVERIFY(DataInit::emptyTables({QStringLiteral("盘点单明细"), QStringLiteral("自备")}, [&](qint64 step, qint64 count) {
            told.append({step, count});
        }));
        QCOMPARE(rowsIn(QStringLiteral("盘点单明细")), 0);
        QCOMPARE(rowsIn(QStringLiteral("自备")), 0);
        QVERIFY(told.size() >= 4);
        for (qsizetype i = 1; i < told.size(); ++i)
            QVERIFY(told[i].first * told[i - 1].second >= told[i - 1].first * told[i].second);
        QCOMPARE(told.constLast(), (std::pair<qint64, qint64>{2, 2}));
    }

    // A slice that fails after others went leaves every row where it was.
    void aFailedSliceDeletesNothing()
    {
        QVERIFY(fill());
        int slices = 0;
        Database::setFailureHook([&](const QString& sql) -> std::optional<DbError> {
            if (sql.startsWith(QStringLiteral("delete from")) && ++slices == 3)
                return DbError{5, QStringLiteral("database is locked")};
            return std::nullopt;
        });
        QVERIFY(!DataInit::emptyTables({QStringLiteral("盘点单明细")}));
        Database::setFailureHook({});
        QCOMPARE(slices, 3);
        QCOMPARE(rowsIn(QStringLiteral("盘点单明细")), lines);
    }
};

VARNHOLT_TEST(TestSlicedDelete)
#include "tst_sliceddelete.moc"
