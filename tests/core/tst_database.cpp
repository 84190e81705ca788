/*
 * Checks the delivered database file and the session over it: the schema against the expected
 * tables, the seeded operator row and character code table, how values are bound, typed and summed
 * as rows are read, rollback of a failed transaction, and refusal of a missing file. Each test
 * opens its connection through Mod1::OpenConn and queries through the session it returns. Only one
 * connection may be open at a time, so tests close one by leaving its block before opening the
 * next, and ConnState reports whether one is open.
 */
#include "dbsession.h"
#include "fixture.h"
#include "salestotals.h"

#include <QFile>
#include <QStringDecoder>

namespace {
// Every table with its columns in order, as the books define them.
const QList<QPair<QString, QStringList>>& expectedTables()
{
    // Built once, on the first call. The operator table's columns are its four named ones followed
    // by "1" to "26", thirty in all and in that order.
    static const QList<QPair<QString, QStringList>> tables = [] {
        QStringList operators{"M_ID", "M_Name", "M_zw", "M_Password"};
        for (int i = 1; i <= 26; ++i)
            operators << QString::number(i);
        return QList<QPair<QString, QStringList>>{
            {"tb_enter", operators},
            {"sysdepe", {"k1", "k2"}},
            {"商品信息",
             {"商品编号", "商品名称", "规格", "单位", "类别", "进价", "批发价", "会员价", "零售价", "库存上限", "库存下限",
              "厂家", "拼音码", "五笔码", "自编码", "条形码"}},
            {"库存", {"类别", "商品编号", "商品名称", "规格", "单位", "均价", "金额", "库存上限", "库存下限", "库存量"}},
            {"供应商", {"编号", "名称", "电话", "传真", "地址", "联系人", "开户银行", "帐号", "备注", "拼音码", "五笔码"}},
            {"客户",
             {"编号", "积分", "名称", "电话", "传真", "地址", "联系人", "QQ号码", "开户银行", "帐号", "备注", "维护日期",
              "拼音码", "五笔码"}},
            {"业务员",
             {"编号", "姓名", "性别", "部门", "职务", "身份证号", "电话", "地址", "入职日期", "备注", "拼音码", "五笔码"}},
            {"商品类别", {"编号", "名称"}},
            {"计量单位", {"编号", "名称"}},
            {"店铺信息", {"名称", "地址", "联系人", "电话"}},
            {"入库单",
             {"单号", "日期", "时间", "操作员", "折扣", "供应商", "合计数量", "合计金额", "欠款金额", "尚欠金额", "类别", "备注",
              "还款金额"}},
            {"入库单明细",
             {"单号", "日期", "年月", "商品编号", "商品名称", "规格", "单位", "数量", "单价", "折扣", "金额", "类别", "类别2"}},
            {"入库单明细1", {"单号", "还款金额", "操作员", "日期", "时间"}},
            {"出库单",
             {"单号", "日期", "时间", "操作员", "客户", "介绍人", "合计数量", "合计金额", "合计成本", "合计利润", "类别", "折扣",
              "业务员", "备注", "欠款金额", "尚欠金额", "还款金额"}},
            {"出库单明细",
             {"单号", "日期", "年月", "商品编号", "商品名称", "规格", "单位", "数量", "单价", "折扣", "金额", "类别", "成本金额",
              "利润金额", "客户", "业务员", "介绍人", "类别2"}},
            {"出库单明细1", {"单号", "还款金额", "操作员", "日期", "时间"}},
            {"盘点单", {"单号", "日期", "时间", "操作员", "合计数量", "合计金额", "备注"}},
            {"盘点单明细",
             {"单号", "日期", "商品编号", "商品名称", "规格", "单位", "盘前数量", "盘后数量", "盈亏", "单价", "金额", "类别"}},
            {"调失单", {"单号", "日期", "时间", "操作员", "折扣", "合计数量", "合计金额", "类别", "备注"}},
            {"调失单明细", {"单号", "日期", "商品编号", "商品名称", "规格", "单位", "数量", "单价", "折扣", "金额", "类别"}},
            {"日常支出",
             {"单号", "日期", "操作员", "铺租", "水费", "电费", "物品价格", "人员工资", "业务提成", "税费", "费用总额",
              "物品购置"}},
        };
    }();
    return tables;
}
}

class TestDatabase : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void deliveredFileHoldsEveryTableInOrder()
    {
        auto conn = Mod1::OpenConn();
        QVERIFY(conn);
        // The sales totals are the program's own, derived from the books.
        QVariantList totals;
        // Table names go in as bound values with one "?" per name, so three names make the clause
        // read not in (?,?,?).
        for (const QString& table : SalesTotals::tables())
            totals << table;
        auto tables = conn->query(QStringLiteral("select name from sqlite_master where type='table' and name not in (%1)")
                                      .arg(QStringList(totals.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                                  totals);
        QVERIFY(tables);
        // 21 is the number of entries in expectedTables(). A listed table that is absent reads no
        // columns below and fails, so passing both checks means the file holds exactly those
        // tables besides the sales totals.
        QCOMPARE(tables->count(), 21);
        for (const auto& [table, columns] : expectedTables()) {
            auto info = conn->query(QStringLiteral("select name from pragma_table_info(?)"), {table});
            QVERIFY(info);
            QStringList actual;
            for (int i = 0; i < info->count(); ++i)
                actual << info->text(i, QStringLiteral("name"));
            QCOMPARE(actual, columns);
        }
    }

    void administratorRowIsSeeded()
    {
        auto conn = Mod1::OpenConn();
        auto rows = conn->query(QStringLiteral("select * from tb_enter"));
        QVERIFY(rows);
        QCOMPARE(rows->count(), 1);
        QCOMPARE(rows->value(0, QStringLiteral("M_ID")).toInt(), 1);
        QCOMPARE(rows->text(0, QStringLiteral("M_Name")), QStringLiteral("管理员"));
        QCOMPARE(rows->text(0, QStringLiteral("M_Password")), QStringLiteral("admin"));
        // Columns "1" to "25" are seeded "1", and "26" alone is seeded "0".
        for (int i = 1; i <= 25; ++i)
            QCOMPARE(rows->text(0, QString::number(i)), QStringLiteral("1"));
        QCOMPARE(rows->text(0, QStringLiteral("26")), QStringLiteral("0"));
        // The password compare is exact: unlike the 名称 compare in
        // valuesAreBoundAndTextIgnoresLatinCase, "Admin" must find no row.
        auto exact = conn->query(QStringLiteral("select count(*) as n from tb_enter where M_Password=?"),
                                 {QStringLiteral("Admin")});
        QCOMPARE(exact->value(0, QStringLiteral("n")).toInt(), 0);
    }

    void wubiCodesCoverTheFirstLevelCharacters()
    {
        auto conn = Mod1::OpenConn();
        // Three sample characters, each of which must have exactly one sysdepe row whose code,
        // upper-cased, starts with the expected letter.
        for (const auto& [character, letter] : QList<QPair<QString, QString>>{{"张", "X"}, {"王", "G"}, {"李", "S"}}) {
            auto rows = conn->query(QStringLiteral("select k2 from sysdepe where k1=?"), {character});
            QCOMPARE(rows->count(), 1);
            QCOMPARE(rows->text(0, QStringLiteral("k2")).left(1).toUpper(), letter);
        }
        auto all = conn->query(QStringLiteral("select k1 from sysdepe"));
        QSet<QString> known;
        // Every k1 value goes into a set, so each lookup in the loop below costs no query.
        for (const QVariantList& row : all->data())
            known.insert(row[0].toString());
        QStringList missing;
        // Walks the two-byte GBK codes with high byte 0xB0 to 0xD7 and low byte 0xA1 to 0xFE,
        // decodes each to one character and collects any that sysdepe lacks.
        for (int high = 0xB0; high <= 0xD7; ++high) {
            for (int low = 0xA1; low <= 0xFE; ++low) {
                // In row 0xD7 the walk stops at low byte 0xF9, so the codes after it are not
                // checked.
                if (high == 0xD7 && low > 0xF9)
                    break;
                const char bytes[2] = {char(high), char(low)};
                const QString character = QStringDecoder("GBK").decode(QByteArrayView(bytes, 2));
                if (!known.contains(character))
                    missing << character;
            }
        }
        // On failure the message lists every missing character joined together.
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QString())));
    }

    void emptyReadAndConnectionState()
    {
        // No connection is open when the test starts.
        QCOMPARE(Mod1::ConnState(), 0);
        {
            auto conn = Mod1::OpenConn();
            QVERIFY(conn);
            QCOMPARE(Mod1::ConnState(), 1);
            auto rows = conn->query(QStringLiteral("select * from 客户"));
            QVERIFY(rows);
            QCOMPARE(rows->count(), 0);
            QVERIFY(rows->isEmpty());
            // While the first session lives, a second open is refused.
            auto second = Mod1::OpenConn();
            QVERIFY(!second);
        }
        // Leaving the block closes the connection.
        QCOMPARE(Mod1::ConnState(), 0);
        {
            auto conn = Mod1::OpenConn();
            // An insert in the map form, column name to value, succeeds, and the state still
            // returns to 0 when this session closes.
            QVERIFY(conn->insert(QStringLiteral("商品类别"), {{QStringLiteral("编号"), QStringLiteral("LB001")},
                                                              {QStringLiteral("名称"), QStringLiteral("饮料")}}));
        }
        QCOMPARE(Mod1::ConnState(), 0);
    }

    void valuesAreBoundAndTextIgnoresLatinCase()
    {
        {
            auto conn = Mod1::OpenConn();
            // exec gives the number of rows changed, 1 here. The apostrophe in O'Brien and the
            // number 12.5 go in as bound values.
            QCOMPARE(*conn->exec(QStringLiteral("insert into 客户 (编号, 名称, 积分) values (?, ?, ?)"),
                                 {QStringLiteral("KH000001"), QStringLiteral("O'Brien"), 12.5}),
                     1);
            QVERIFY(conn->insert(QStringLiteral("客户"), {{QStringLiteral("编号"), QStringLiteral("KH000002")},
                                                          {QStringLiteral("名称"), QStringLiteral("Tom")}}));
        }
        // Reopened only after the writing session has closed, since a second open would be
        // refused.
        auto conn = Mod1::OpenConn();
        auto quoted = conn->query(QStringLiteral("select 积分 from 客户 where 名称=?"), {QStringLiteral("O'Brien")});
        QCOMPARE(quoted->count(), 1);
        QCOMPARE(quoted->number(0, QStringLiteral("积分")), 12.5);
        // The same field gives 12.5 when read as a number and "12.5" when read as text.
        QCOMPARE(quoted->text(0, QStringLiteral("积分")), QStringLiteral("12.5"));
        // 名称 compares without regard to Latin case, so "tom" finds the row stored as "Tom".
        auto lower = conn->query(QStringLiteral("select 名称 from 客户 where 名称=?"), {QStringLiteral("tom")});
        QCOMPARE(lower->count(), 1);
        QCOMPARE(lower->text(0, QStringLiteral("名称")), QStringLiteral("Tom"));
        // The bound apostrophe is matched as a plain character inside the LIKE pattern. It finds
        // O'Brien alone, since "Tom" holds none.
        auto like = conn->query(QStringLiteral("select 名称 from 客户 where 名称 like '%'||?||'%'"), {QStringLiteral("'")});
        QCOMPARE(like->count(), 1);
    }

    void valuesReadBackInTheirOwnKinds()
    {
        auto conn = Mod1::OpenConn();
        // Two rows covering an integer, a real, text with a trailing blank, empty text, a blob and
        // NULL. The second row puts the text 'x' in the column that is NULL in the first.
        auto rows = conn->query(QStringLiteral("select 7 as i, 2.5 as r, '可乐 ' as t, '' as e, x'00ff' as b, null as n "
                                               "union all select -1, 0.0, 'ab', '', x'', 'x'"));
        QVERIFY(rows);
        QCOMPARE(rows->count(), 2);
        const Rows copy = *rows;
        // The original result is replaced by an error before the copy is read, so every check
        // below rests on the copy alone.
        rows = DbError{};
        QCOMPARE(copy.value(0, 0).typeId(), QMetaType::LongLong);
        QCOMPARE(copy.value(0, 0).toLongLong(), 7);
        // Column names are looked up regardless of case, so "R" finds the column aliased r.
        QCOMPARE(copy.value(0, QStringLiteral("R")).typeId(), QMetaType::Double);
        QCOMPARE(copy.value(0, 2), QVariant(QStringLiteral("可乐 ")));
        // Empty text reads as an empty QString that is not null, unlike the NULL in column 5.
        QCOMPARE(copy.value(0, 3), QVariant(QString()));
        QVERIFY(!copy.value(0, 3).isNull());
        QCOMPARE(copy.value(0, 4), QVariant(QByteArray("\x00\xff", 2)));
        QVERIFY(copy.value(0, 5).isNull());
        QCOMPARE(copy.value(1, 5), QVariant(QStringLiteral("x")));
        // A row or column past the end reads as a null QVariant rather than failing.
        QVERIFY(copy.value(2, 0).isNull());
        QVERIFY(copy.value(0, 6).isNull());
        // A real 0.0 reads as the text "0", with no decimal point.
        QCOMPARE(copy.text(1, QStringLiteral("r")), QStringLiteral("0"));
        // The rows as lists hold the same values.
        const QList<QVariantList>& data = copy.data();
        QCOMPARE(data.size(), 2);
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 6; ++c)
                QCOMPARE(data[r][c], copy.value(r, c));
        }
    }

    // Columns summed as the rows are read: each stored value exactly, by
    // its name as the rows read it, NULL and a text without a number as 0.
    void columnsAreSummedAsTheRowsAreRead()
    {
        auto conn = Mod1::OpenConn();
        const QString sql = QStringLiteral("select 1.00495 as a, '12.345元' as b union all select 1.00495, null "
                                           "union all select 7, 'x'");
        // Traced: a is 1.00495 + 1.00495 + 7 = 9.0099, which rounds to 9.01. b is 12.345 from
        // "12.345元", plus 0 for NULL and 0 for 'x', which rounds half away to 12.35. "none" names
        // no column and stays 0, and "A" finds the column a.
        ColumnSums sums{.columns = {QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("none")}};
        auto rows = conn->query(sql, {}, &sums);
        QVERIFY(rows);
        QCOMPARE(rows->count(), 3);
        QStringList totals;
        for (const ExactSum& sum : sums.sums)
            totals << sum.rounded(2).toPlainText();
        QCOMPARE(totals, (QStringList{"9.01", "12.35", "0"}));
        // No row: every sum is there, and 0.
        QVERIFY(conn->query(sql + QStringLiteral(" limit 0"), {}, &sums));
        QCOMPARE(sums.sums.size(), std::size_t(3));
        QCOMPARE(sums.sums[0].rounded(2).toPlainText(), QStringLiteral("0"));
    }

    // Runs the transaction test twice: once with a trigger in the file that refuses inserts into
    // 库存, once with a failure hook in the data layer.
    void failureInsideATransactionWritesNothing_data()
    {
        QTest::addColumn<bool>("byTrigger");
        QTest::newRow("trigger") << true;
        QTest::newRow("data layer") << false;
    }
    void failureInsideATransactionWritesNothing()
    {
        QFETCH(bool, byTrigger);
        if (byTrigger) {
            // The trigger is created in its own session, which closes before the transaction's
            // session opens, since a second open would be refused.
            auto conn = Mod1::OpenConn();
            QVERIFY(conn->exec(QStringLiteral("create trigger refuse before insert on 库存 "
                                              "begin select raise(abort, 'refused'); end")));
        } else {
            // While this hook is set, any statement whose text mentions 库存 fails with code 5 and
            // "injected", and every other statement runs.
            Database::setFailureHook([](const QString& sql) -> std::optional<DbError> {
                if (sql.contains(QStringLiteral("库存")))
                    return DbError{5, QStringLiteral("injected")};
                return std::nullopt;
            });
        }
        {
            auto conn = Mod1::OpenConn();
            // The first insert succeeds and the second fails. The lambda returns that error, so
            // the transaction as a whole must fail.
            const DbStatus status = conn->transaction([](DbSession& s) -> DbStatus {
                if (auto r = s.exec(QStringLiteral("insert into 商品类别 (编号, 名称) values ('LB001', 'a')")); !r)
                    return r.error();
                if (auto r = s.exec(QStringLiteral("insert into 库存 (商品编号) values ('SP000001')")); !r)
                    return r.error();
                return {};
            });
            QVERIFY(!status);
            QVERIFY(status.error().text().startsWith(QStringLiteral("Error ")));
            // After the failure, no transaction is left open on the session.
            QVERIFY(!conn->inTransaction());
        }
        // The hook is cleared before reopening, or the select on 库存 below would itself fail.
        Database::setFailureHook({});
        auto conn = Mod1::OpenConn();
        QVERIFY(conn);
        // Both tables are empty, so the 商品类别 row written before the failure was undone with it.
        QCOMPARE(conn->query(QStringLiteral("select * from 商品类别"))->count(), 0);
        QCOMPARE(conn->query(QStringLiteral("select * from 库存"))->count(), 0);
    }

    void missingDatabaseIsAnErrorAndNoFile()
    {
        // The file at dbPath() is removed, and the removal must succeed for the checks below to
        // mean anything.
        QVERIFY(QFile::remove(dbPath()));
        auto conn = Mod1::OpenConn();
        QVERIFY(!conn);
        QVERIFY(conn.error().text().startsWith(QStringLiteral("Error ")));
        // Opening a missing file fails with an "Error " text, does not create the file, and leaves
        // no connection counted as open.
        QVERIFY(!QFile::exists(dbPath()));
        QCOMPARE(Mod1::ConnState(), 0);
    }
};

VARNHOLT_TEST(TestDatabase)
#include "tst_database.moc"
