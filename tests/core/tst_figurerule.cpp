/*
 * Tests FigureRule, which decides what number boxes accept. apply takes one edit (the text before,
 * its caret, a start, a count removed and the text inserted) and returns the new text with its
 * caret, or nothing when it refuses the edit. shaped fits a text the program puts in a box, read
 * turns a box's text into a figure within Amount::bookLimit(), and editBetween recovers the edit
 * from the texts before and after. ruleOf maps each row's shape name to rule options, and data
 * tables drive every check row by row.
 */
#include "figurerule.h"
#include "fixture.h"

#include <unicode/uchar.h>

namespace {
// The shapes of the boxes: a quantity or price, a payment read at the cent,
// points, an expense item.
FigureRule ruleOf(const QString& name)
{
    // In the rows, an edit may leave up to typedDecimals decimals, read rounds at readDecimals,
    // and shaped rounds a text past the typed decimals at leftDecimals. A cent box therefore takes
    // "0.0049" as typed, reads "4.005" as 4.01 and shapes "0.00495" to "0.00".
    if (name == QLatin1String("cent"))
        return FigureRule({.typedDecimals = 4, .readDecimals = 2, .leftDecimals = 2});
    if (name == QLatin1String("whole"))
        return FigureRule({.typedDecimals = 4, .readDecimals = 0, .leftDecimals = 0});
    // With moneyOnEveryChange, every accepted expense edit keeps two decimals. Emptying "12.34"
    // gives "0.00", and a 9 typed over "2.3" in "12.34" gives "19.40", with the point kept and the
    // decimals padded.
    if (name == QLatin1String("expense"))
        return FigureRule({.typedDecimals = 2, .readDecimals = 2, .leftDecimals = 2, .moneyOnEveryChange = true});
    // Any other name, "four" among them, gets FigureRule's default options plus leftDecimals 2.
    // Its rows take and read four decimals.
    return FigureRule({.leftDecimals = 2});
}

// A text with its caret marked "|".
QString marked(const FigureRule::Text& text) { return QString(text.text).insert(text.caret, QLatin1Char('|')); }
}

class TestFigureRule : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void anEditIsTakenShapedOrRefusedWhole_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        QTest::addColumn<QString>("after"); // caret marked; empty when refused
        // Each row holds the box's shape, its text and caret before, and the edit as a start
        // index, a count of characters removed there and the text inserted. The expected text has
        // its caret marked, and an empty text means the edit is refused. An edit that would go
        // past the decimals is refused whole, never rounded or cut.
        const struct {
            const char* name;
            const char* shape;
            const char* before;
            int caret, start, removed;
            const char* inserted;
            const char* after;
        } rows[] = {
            {"a fourth decimal typed", "four", "1.234", 5, 5, 0, "5", "1.2345|"},
            {"a fifth decimal typed at the end", "four", "1.2345", 6, 6, 0, "6", ""},
            {"a point typed among the digits makes a fifth decimal", "four", "100005", 1, 1, 0, ".", ""},
            {"a point typed among the digits within four", "four", "10005", 1, 1, 0, ".", "1.|0005"},
            {"a digit among full decimals is refused", "four", "1.2345", 3, 3, 0, "9", ""},
            {"a trailing zero past them adds no decimal", "four", "1.2345", 6, 6, 0, "0", "1.23450|"},
            {"over a selection", "four", "12.5", 0, 0, 2, "7", "7|.5"},
            {"an input method's full-width number over zeros", "four", "0.00", 0, 0, 1, "１２．５", "12.5|"},
            {"an input method's full stop", "four", "12", 2, 2, 0, "。", "12.|"},
            {"a paste past four decimals is refused, never rounded", "four", "0.00", 4, 0, 4, "1.00495", ""},
            {"a box read at the cent takes four decimals", "cent", "0.00", 4, 0, 4, "0.0049", "0.0049|"},
            {"a paste among digits past four decimals", "cent", "1.234", 4, 4, 0, "56", ""},
            {"a paste within four decimals stands", "cent", "0.00", 4, 0, 4, "4.005", "4.005|"},
            {"a whole box refuses a fifth decimal", "whole", "0", 1, 0, 1, "12.49995", ""},
            {"a zero-width space is dropped", "four", "0.00", 4, 0, 4, "1\u200B00", "100|"},
            {"a direction mark and blanks are dropped", "four", "0.00", 4, 0, 4, "\u200E 1 00\u00A0", "100|"},
            {"the BOM is dropped", "four", "12", 2, 2, 0, "\uFEFF", "12|"},
            {"the minus sign folds", "four", "0.00", 4, 0, 4, "\u22125", "-5|"},
            {"an exponent past the fourth decimal", "four", "4.95e-", 6, 6, 0, "3", ""},
            {"an exponent within four decimals", "cent", "4.95e-", 6, 6, 0, "2", "4.95e-2|"},
            {"a paste with letters is taken, and is no number", "four", "0", 1, 1, 0, "1.23456abc", "01.23456abc|"},
            {"a minus over zeros starts a figure", "four", "0.00", 0, 0, 1, "-", "-|"},
            {"an expense digit among full decimals is refused", "expense", "0.19", 2, 2, 0, "5", ""},
            {"a decimal typed after the point", "expense", "12.00", 3, 3, 0, "5", "12.5|0"},
            {"a letter inside an expense is refused", "expense", "12.34", 3, 3, 0, "a", ""},
            {"a minus inside an expense is refused", "expense", "12.34", 3, 3, 0, "-", ""},
            {"a blank inside an expense changes nothing", "expense", "12.34", 3, 3, 0, " ", "12.|34"},
            {"an emptied expense reads 0.00", "expense", "12.34", 5, 0, 5, "", "0|.00"},
            {"a point over an expense's zeros goes to its decimals", "expense", "0.00", 4, 0, 4, ".", "0.|00"},
            {"an expense digit past the cent", "expense", "0.19", 4, 4, 0, "5", ""},
            {"an expense point steps over the point", "expense", "0.00", 1, 1, 0, ".", "0.|00"},
            {"an expense comma is passed over", "expense", "12.00", 2, 2, 0, ",", "12|.00"},
            {"an expense minus at the start negates", "expense", "5.00", 0, 0, 0, "-", "-|5.00"},
            {"an expense minus at the sign takes it off", "expense", "-5.00", 1, 1, 0, "-", "|5.00"},
            {"an expense minus over zeros stands", "expense", "0.00", 4, 0, 4, "-", "-0|.00"},
            {"then a digit makes the negative figure", "expense", "-0.00", 2, 2, 0, "5", "-5|.00"},
            {"Backspace after the point steps over it", "expense", "0.50", 2, 1, 1, "", "0|.50"},
            {"Delete before the point steps over it", "expense", "0.50", 1, 1, 1, "", "0.|50"},
            {"a digit over a span holding the point keeps it", "expense", "12.34", 4, 1, 3, "9", "19|.40"},
            {"an exponent cut short in an expense is refused", "expense", "12.00", 2, 2, 0, "e", ""},
            {"an expense paste past the cent is refused", "expense", "0.00", 4, 0, 4, "12.345", ""},
            {"an expense paste with an exponent", "expense", "0.00", 4, 0, 4, "2.5e3", "2500.00|"},
            {"typed among the digits", "expense", "1.00", 1, 1, 0, "2", "12|.00"},
            // A minus over a zero amount stands through what makes the figure.
            {"a point after a minus over zeros", "expense", "-0.00", 2, 2, 0, ".", "-0.|00"},
            {"a point before it", "expense", "-0.00", 0, 0, 0, ".", "-0.|00"},
            {"then a decimal", "expense", "-0.00", 3, 3, 0, "5", "-0.5|0"},
            {"then a zero and a decimal", "expense", "-0.00", 3, 3, 0, "0", "-0.0|0"},
            {"a figure put after a minus over zeros", "expense", "-0.00", 2, 2, 0, "0.5", "-0.5|0"},
            {"a figure with its own sign", "expense", "-0.00", 2, 2, 0, "+0.5", "0.5|0"},
            {"a figure put after a lone minus", "four", "-", 1, 1, 0, "0.5", "-0.5|"},
            {"a negative figure put after it", "four", "-", 1, 1, 0, "-0.5", "-0.5|"},
            {"a variation selector beyond the first plane is dropped", "four", "0.00", 4, 0, 4, "1\U000E010000", "100|"},
            {"a Hangul filler is dropped", "cent", "0.00", 4, 0, 4, "1\u316400", "100|"},
            {"the braille blank stays, and is no number", "four", "0.00", 4, 0, 4, "1\u280000", "1\u280000|"},
        };
        // Row texts are read as UTF-8 because they hold full-width characters, marks and
        // characters beyond the first plane. The shape name is plain Latin-1.
        for (const auto& row : rows)
            QTest::newRow(row.name) << QString::fromLatin1(row.shape) << QString::fromUtf8(row.before) << row.caret << row.start
                                    << row.removed << QString::fromUtf8(row.inserted) << QString::fromUtf8(row.after);
    }

    void anEditIsTakenShapedOrRefusedWhole()
    {
        QFETCH(QString, shape);
        QFETCH(QString, before);
        QFETCH(int, caret);
        QFETCH(int, start);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        QFETCH(QString, after);
        // The braced list builds the edit in the order before, caret, start, removed, inserted.
        const auto result = ruleOf(shape).apply({before, caret, start, removed, inserted});
        // A refusal compares as the empty string that the refused rows expect.
        QCOMPARE(result ? marked(*result) : QString(), after);
    }

    void theProgramsTextIsShapedAsAPaste_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shaped");
        // Past the decimals the box takes, rounded once to those it is read
        // at once left: Enter at once and leaving read the one figure.
        QTest::newRow("a stored price past four decimals") << "four"
                                                           << "1.00495"
                                                           << "1.00";
        // 1.00500001 is past half a cent, so rounding once at two decimals gives 1.01. The 1.00495
        // above falls short of it and gives 1.00.
        QTest::newRow("half a cent past four decimals") << "four"
                                                        << "1.00500001"
                                                        << "1.01";
        QTest::newRow("within four decimals") << "four"
                                              << "12.5"
                                              << "12.5";
        // Four decimals are within what the box takes, so the text stands unrounded.
        QTest::newRow("four decimals stand") << "four"
                                             << "1.0049"
                                             << "1.0049";
        // Five decimals exceed the four a cent box takes. Rounded once at two, 0.00495 gives 0.00,
        // not 0.01 by way of 0.005.
        QTest::newRow("at the cent") << "cent"
                                     << "0.00495"
                                     << "0.00";
        // Rounded once at zero decimals, 12.49995 gives 12, never 12.5 and then 13.
        QTest::newRow("whole") << "whole"
                               << "12.49995"
                               << "12";
        // A text that is no number is left as it stands.
        QTest::newRow("no number stands") << "four"
                                          << "4.95e-"
                                          << "4.95e-";
        QTest::newRow("an expense") << "expense"
                                    << "12.345"
                                    << "12.35";
        // Full-width digits and the ideographic full stop fold to 12.5.
        QTest::newRow("full-width") << "four" << QStringLiteral("１２。５") << "12.5";
    }

    void theProgramsTextIsShapedAsAPaste()
    {
        QFETCH(QString, shape);
        QFETCH(QString, text);
        QFETCH(QString, shaped);
        QCOMPARE(ruleOf(shape).shaped(text), shaped);
    }

    // Read once from the decimal text at the box's decimals, never through four decimals first.
    void theFigureIsReadOnceAtTheBoxsDecimals_data()
    {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("figure");
        // Half a cent rounds away from zero at two decimals, so 4.005 reads 4.01.
        QTest::newRow("half a cent") << "cent"
                                     << "4.005"
                                     << "4.01";
        QTest::newRow("below half a cent") << "cent"
                                           << "0.0049"
                                           << "0";
        // 4.95e-3 is 0.00495, read straight at two decimals to 0.
        QTest::newRow("an exponent below half a cent") << "cent"
                                                       << "4.95e-3"
                                                       << "0";
        QTest::newRow("half a unit") << "whole"
                                     << "12.5"
                                     << "13";
        QTest::newRow("four decimals") << "four"
                                       << "1.0001"
                                       << "1.0001";
        // Trailing letters make the whole text no number, read as 0. A stored text is treated
        // differently: its leading number is summed.
        QTest::newRow("a leading number is no number") << "four"
                                                       << "12abc"
                                                       << "0";
        QTest::newRow("an exponent cut short is no number") << "four"
                                                            << "4.95e-"
                                                            << "0";
        QTest::newRow("full-width with a full stop") << "cent" << QStringLiteral("１２。５") << "12.5";
        QTest::newRow("no number") << "cent"
                                   << "abc"
                                   << "0";
    }

    void theFigureIsReadOnceAtTheBoxsDecimals()
    {
        QFETCH(QString, shape);
        QFETCH(QString, text);
        QFETCH(QString, figure);
        // read is bounded by Amount::bookLimit(), and its value is printed as plain text for the
        // comparison.
        QCOMPARE(ruleOf(shape).read(text, Amount::bookLimit()).value.toPlainText(), figure);
    }

    // What draws nothing is Unicode's own property, in every plane: "1", a
    // code point, "00" put in a box is 100 exactly when the code point is
    // default-ignorable or a blank, by the edit and by the program's fill.
    void whatDrawsNothingIsDroppedInEveryPlane()
    {
        // A rule with all default options. The loop checks both apply and shaped for each code
        // point.
        const FigureRule rule({});
        const QString hundred = QStringLiteral("100");
        for (char32_t c = 0; c <= 0x10FFFF; ++c) {
            // Lone surrogate values are not characters and are skipped.
            if (QChar::isSurrogate(c))
                continue;
            // The code point sits between "1" and "00", so dropping it leaves exactly "100".
            const QString put = QLatin1Char('1') + QString::fromUcs4(&c, 1) + QStringLiteral("00");
            // ICU's Default_Ignorable_Code_Point property or its White_Space test decides what
            // must vanish. U+3164 is dropped and U+2800 kept, matching the table rows above.
            const bool drawsNothing = u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)
                                      || u_isUWhiteSpace(UChar32(c));
            // The whole text is put into an empty box at caret 0.
            const auto edited = rule.apply({QString(), 0, 0, 0, put});
            const QString shaped = rule.shaped(put);
            // If either path disagrees with the property, the test fails, naming the code point in
            // hex padded to four digits, what the property says, and what each path left.
            if ((edited && edited->text == hundred) != drawsNothing || (shaped == hundred) != drawsNothing)
                QFAIL(qPrintable(QStringLiteral("U+%1, %2 by the property, left %3 and %4")
                                     .arg(uint(c), 4, 16, QLatin1Char('0'))
                                     .arg(drawsNothing ? QStringLiteral("dropped") : QStringLiteral("kept"))
                                     .arg(edited ? edited->text : QStringLiteral("a refusal"), shaped)));
        }
    }

    void theEditIsFoundFromTheTwoTexts_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("selectionStart");
        QTest::addColumn<int>("selectionLength");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("caretAfter");
        QTest::addColumn<QString>("edit"); // start, removed, inserted
        // Inserting a 5 among 5s is ambiguous from the texts alone. The caret after, at 4, places
        // it at index 3, with nothing removed.
        QTest::newRow("a digit like its neighbours") << "1.5555" << 3 << 0 << "1.55555" << 4 << "3 0 5";
        // For Backspace over the point, the missing "." is at index 1: one character removed and
        // nothing inserted, so the edit string ends in a blank.
        QTest::newRow("Backspace over the point") << "0.50" << 2 << 0 << "050" << 1 << "1 1 ";
        QTest::newRow("a selection replaced") << "12.34" << 1 << 3 << "194" << 2 << "1 3 9";
        QTest::newRow("a paste over everything") << "0.00" << 0 << 4 << "12.5" << 4 << "0 4 12.5";
        // An undo comes with no selection. The caret at 4 places the one removed character at
        // index 4.
        QTest::newRow("undo of a typed digit") << "12.53" << 5 << 0 << "12.5" << 4 << "4 1 ";
        // A character beyond the first plane is one, whatever half it shares with the one before.
        QTest::newRow("the same first half") << "1\U0001D11E00" << -1 << 0 << "1\U0001D17300" << 3 << "1 2 \U0001D173";
        // U+1D11E and U+1F11E share their second half. Again both units go, and the whole
        // character comes in.
        QTest::newRow("the same second half") << "1\U0001D11E" << -1 << 0 << "1\U0001F11E" << 3 << "1 2 \U0001F11E";
    }

    void theEditIsFoundFromTheTwoTexts()
    {
        QFETCH(QString, before);
        QFETCH(int, selectionStart);
        QFETCH(int, selectionLength);
        QFETCH(QString, after);
        QFETCH(int, caretAfter);
        QFETCH(QString, edit);
        // The selection start is passed twice, once as where the selection begins and once as the
        // caret before.
        const FigureRule::Edit found = FigureRule::editBetween(before, selectionStart, selectionLength, selectionStart, after,
                                                               caretAfter);
        // Printed as start, removed and inserted with blanks between, so a pure removal reads like
        // "1 1 ".
        QCOMPARE(QStringLiteral("%1 %2 %3").arg(found.start).arg(found.removed).arg(found.inserted), edit);
    }
};

VARNHOLT_TEST(TestFigureRule)
#include "tst_figurerule.moc"
