/*
 * Checks SqlText::normalised against pairs of statements; each row names the one difference it
 * probes and says whether the two must normalise to equal text.
 */
#include "fixture.h"
#include "sqltext.h"

// Two statements compare equal exactly when SQLite makes the same object of
// them: layout, comments and ASCII case of words aside, every character of
// a literal, a quoted name or a blob counts.
class TestSqlText : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void statementsCompareAsSqliteReadsThem_data()
    {
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("same");
        const auto row = [](const char* name, const char* one, const char* other, bool same) {
            QTest::newRow(name) << QString::fromUtf8(one) << QString::fromUtf8(other) << same;
        };
        row("blanks and line ends", "CREATE INDEX ix ON 客户 (编号, 名称)", "CREATE  INDEX ix\n\tON 客户(编号 ,名称 )", true);
        row("comments", "SELECT 1 FROM t", "SELECT /* 说明 */ 1 -- 行尾\nFROM t", true);
        row("keywords and names in ASCII case", "create index IX on T (A)", "CREATE INDEX ix ON t (a)", true);
        row("a quoted name whatever its quotes", "SELECT \"a\"\"b\", [c d], `e``f`", "SELECT `a\"b`, \"c d\", \"e`f\"", true);
        row("a quoted name's case", "SELECT \"Name\"", "SELECT \"name\"", false);
        row("a quoted name is no bare word", "SELECT \"name\"", "SELECT name", false);
        row("a blank inside a literal", "WHERE 类别 = '出库'", "WHERE 类别 = '出库 '", false);
        row("a literal's case", "WHERE k = 'Out'", "WHERE k = 'out'", false);
        row("a comment inside a literal", "SELECT '-- x'", "SELECT ''", false);
        // 'it''s' is one literal that holds a quote, while 'it' 's' is two literals, so the blank
        // between them must not be dropped.
        row("a literal with its quote doubled", "SELECT 'it''s'", "SELECT 'it' 's'", false);
        row("a blob's digits", "SELECT x'0a'", "SELECT x'0A'", false);
        // U+212A, the Kelvin sign, folds to k only under Unicode case rules, so folding ASCII
        // letters alone keeps these two index names apart.
        row("a name folded by Unicode alone", "CREATE INDEX ix_kind ON t (k)", "CREATE INDEX ix_\u212Aind ON t (k)", false);
        row("a no-break space is no blank", "SELECT a b", "SELECT a\u00a0b", false);
        row("an ideographic space is no blank", "SELECT a b", "SELECT a\u3000b", false);
        // Splitting a number, an operator or an exponent changes the tokens, so a blank there
        // counts, unlike the blanks around the dot of the qualified name in the last row.
        row("a number split", "SELECT 1.5", "SELECT 1 . 5", false);
        row("an operator split", "WHERE a <= b", "WHERE a < = b", false);
        row("an exponent's sign", "SELECT 1e+5", "SELECT 1e +5", false);
        row("a qualified name spaced", "SELECT new.日期", "SELECT new . 日期", true);
    }

    void statementsCompareAsSqliteReadsThem()
    {
        QFETCH(QString, one);
        QFETCH(QString, other);
        QFETCH(bool, same);
        // Only the equality of the two normalised texts is tested, never their exact form.
        QCOMPARE(SqlText::normalised(one) == SqlText::normalised(other), same);
    }
};

VARNHOLT_TEST(TestSqlText)
#include "tst_sqltext.moc"
