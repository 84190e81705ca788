#include "figurerule.h"
#include "fixture.h"
#include "moneybox.h"
#include "numbertext.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>
#include <optional>

// Figure boxes held to the numeric test on generated texts: random texts
// over what people type and paste into a figure (digits, full-width digits,
// points, commas, signs, exponents, blanks, no-break and zero-width spaces,
// direction marks, letters, Chinese), by every route into every kind of box,
// against a reading this test writes itself. VARNHOLT_FIGURE_SEED repeats a
// run; a failure names its seed and text.
namespace {

// ---- The test's own reading -------------------------------------------------

// What an edit keeps of a text: full-width forms, 。 and − as ASCII; blanks
// and format characters dropped.
QString keptOf(const QString& text)
{
    QString kept;
    for (QChar c : text) {
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(char16_t(c.unicode() - 0xFEE0));
        else if (c.unicode() == 0x3002)
            c = QLatin1Char('.');
        else if (c.unicode() == 0x2212)
            c = QLatin1Char('-');
        if (!c.isSpace() && c.category() != QChar::Other_Format)
            kept += c;
    }
    return kept;
}

// A number as ±digits × 10^-scale, its digits without leading or trailing zeros.
struct Value {
    bool negative = false;
    QString digits;
    qint64 scale = 0;
    qint64 decimals() const { return std::max<qint64>(0, scale); }
};

// The numeric test as a grammar: a sign; digits, with commas only between
// digits of the whole part; one point; e or E with an optional sign and at
// least one digit; blanks around; a value a double holds. Else no number.
std::optional<Value> numberOf(const QString& text)
{
    static const QRegularExpression grammar(
        QStringLiteral("^([+-]?)([0-9]+(?:,[0-9]+)*)?(\\.([0-9]*))?(?:[eE]([+-]?[0-9]+))?$"));
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first].isSpace())
        ++first;
    while (last > first && text[last - 1].isSpace())
        --last;
    const QRegularExpressionMatch m = grammar.match(text.mid(first, last - first));
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(2).remove(QLatin1Char(','));
    const QString fraction = m.captured(4);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    const QString exponentText = m.captured(5);
    const QByteArray plain = (m.captured(1) + whole + QLatin1Char('.') + fraction
                              + (exponentText.isEmpty() ? QString() : QLatin1Char('e') + exponentText))
                                 .toLatin1();
    if (std::isinf(std::strtod(plain.constData(), nullptr)))
        return std::nullopt;
    // Past a billion the exponent says nothing more: every such figure is out of range or refused.
    qint64 exponent = 0;
    for (const QChar d : exponentText) {
        if (d.isDigit())
            exponent = std::min<qint64>(exponent * 10 + d.digitValue(), 1'000'000'000);
    }
    if (exponentText.startsWith(QLatin1Char('-')))
        exponent = -exponent;
    Value v{m.captured(1) == QLatin1String("-"), whole + fraction, fraction.size() - exponent};
    while (v.digits.startsWith(QLatin1Char('0')))
        v.digits.remove(0, 1);
    while (v.digits.endsWith(QLatin1Char('0'))) {
        v.digits.chop(1);
        --v.scale;
    }
    if (v.digits.isEmpty())
        v = Value{v.negative, {}, 0};
    return v;
}

// The value rounded once, half away from zero, to `decimals`, as ten-
// thousandths; none past `limit` ten-thousandths.
std::optional<qint64> unitsOf(const Value& v, int decimals, qint64 limit)
{
    if (v.digits.isEmpty())
        return 0;
    if (v.digits.size() - v.scale > 13)
        return std::nullopt;
    const qint64 dropped = v.scale - decimals;
    __int128 units = 0;
    if (dropped <= 0) {
        for (const QChar d : v.digits)
            units = units * 10 + d.digitValue();
        for (qint64 i = 0; i < -dropped; ++i)
            units *= 10;
    } else {
        const qint64 kept = v.digits.size() - dropped;
        for (qint64 i = 0; i < kept; ++i)
            units = units * 10 + v.digits[i].digitValue();
        if (kept >= 0 && v.digits[kept].digitValue() >= 5)
            ++units;
    }
    for (int i = decimals; i < 4; ++i)
        units *= 10;
    if (units > limit)
        return std::nullopt;
    return qint64(v.negative ? -units : units);
}

// Ten-thousandths as a text of `decimals` (already rounded to them); never "-0.00".
QString textOf(qint64 units, int decimals)
{
    const qint64 magnitude = units < 0 ? -units : units;
    QString text = QString::number(magnitude / 10000);
    if (decimals > 0)
        text += QLatin1Char('.') + QStringLiteral("%1").arg(magnitude % 10000, 4, 10, QLatin1Char('0')).left(decimals);
    return units < 0 ? QLatin1Char('-') + text : text;
}

// A value as a text of `decimals`, rounded once, of any size.
QString fixedText(const Value& v, int decimals)
{
    const qint64 dropped = v.scale - decimals;
    QString scaled;
    if (dropped <= 0) {
        scaled = v.digits + QString(int(-dropped), QLatin1Char('0'));
    } else if (dropped <= v.digits.size()) {
        const qint64 kept = v.digits.size() - dropped;
        scaled = v.digits.left(kept);
        if (v.digits[kept].digitValue() >= 5) {
            qsizetype i = scaled.size() - 1;
            for (; i >= 0 && scaled[i] == QLatin1Char('9'); --i)
                scaled[i] = QLatin1Char('0');
            if (i < 0)
                scaled.prepend(QLatin1Char('1'));
            else
                scaled[i] = QChar(scaled[i].unicode() + 1);
        }
    }
    const bool zero = scaled.count(QLatin1Char('0')) == scaled.size();
    if (scaled.size() < decimals + 1)
        scaled.prepend(QString(decimals + 1 - int(scaled.size()), QLatin1Char('0')));
    while (scaled.size() > decimals + 1 && scaled.startsWith(QLatin1Char('0')))
        scaled.remove(0, 1);
    if (decimals > 0)
        scaled.insert(scaled.size() - decimals, QLatin1Char('.'));
    return v.negative && !zero ? QLatin1Char('-') + scaled : scaled;
}

// ---- The kinds of box -------------------------------------------------------

struct Kind {
    QString name;
    MoneyBox::Design design;
    int typed;          // the decimals it takes while focused
    int read;           // the decimals every use reads
    int shown;          // the decimals it shows once left; -1: as typed
    bool eachChange;    // "0.00" after every change
    qint64 limitUnits;  // past it, too large
};

QList<Kind> kinds()
{
    constexpr qint64 box = 9'999'999'999'900;
    constexpr qint64 book = 999'999'999'999'900;
    return {
        {QStringLiteral("price"), {.caption = QStringLiteral("单价")}, 4, 4, 2, false, box},
        {QStringLiteral("cent"),
         {.caption = QStringLiteral("现金支付"), .limit = Amount::bookLimit(), .readDecimals = 2},
         4,
         2,
         2,
         false,
         book},
        {QStringLiteral("whole"),
         {.caption = QStringLiteral("积分"), .shape = MoneyBox::Shape::Whole},
         4,
         0,
         0,
         false,
         9'999'999'990'000},
        {QStringLiteral("as typed"), {.caption = QStringLiteral("折扣"), .shape = MoneyBox::Shape::AsTyped}, 4, 4, -1, false, box},
        {QStringLiteral("expense"),
         {.caption = QStringLiteral("铺租"),
          .readDecimals = 2,
          .rewrite = MoneyBox::Rewrite::OnEveryChange,
          .select = MoneyBox::Select::All},
         2,
         2,
         2,
         true,
         box},
    };
}

Amount limitOf(const Kind& kind) { return Amount::fromTenThousandths(kind.limitUnits); }

FigureRule ruleOf(const Kind& kind)
{
    return FigureRule({.typedDecimals = kind.typed, .readDecimals = kind.read, .moneyOnEveryChange = kind.eachChange});
}

// What a text put over the whole box leaves (a paste, an input method's
// commit, a drop into an empty box): refused, the text before.
QString putOver(const Kind& kind, const QString& before, const QString& put)
{
    const QString kept = keptOf(put);
    const std::optional<Value> v = numberOf(kept);
    if (v && v->decimals() > kind.typed)
        return before;
    if (!kind.eachChange)
        return kept;
    if (kept.isEmpty() || kept == QLatin1String("."))
        return QStringLiteral("0.00");
    if (kept == QLatin1String("-"))
        return QStringLiteral("-0.00");
    if (!v)
        return before;
    const QString shown = fixedText(*v, 2);
    return kept.startsWith(QLatin1Char('-')) && shown == QLatin1String("0.00") ? QStringLiteral("-0.00") : shown;
}

// Typed key by key into an empty box, the caret at the end: a key is refused
// exactly when the text it would make holds more decimals than the box takes;
// a minus over a text of zeros starts the figure.
QString typedInto(const Kind& kind, const QString& keys)
{
    static const QRegularExpression zeros(QStringLiteral("^[-+]?0*\\.?0*$"));
    QString text;
    for (const QChar key : keys) {
        const QString kept = keptOf(QString(key));
        if (kept.isEmpty())
            continue;
        const QString made = kept == QLatin1String("-") && zeros.match(text).hasMatch() ? kept : text + kept;
        const std::optional<Value> v = numberOf(made);
        if (!v || v->decimals() <= kind.typed)
            text = made;
    }
    return text;
}

// The program's own text: the figure rounded once to what the box takes.
QString filledWith(const Kind& kind, const QString& stored)
{
    const QString kept = keptOf(stored);
    const std::optional<Value> v = numberOf(kept);
    if (kind.eachChange)
        return v ? fixedText(*v, 2) : QStringLiteral("0.00");
    return v && v->decimals() > kind.typed ? fixedText(*v, kind.typed) : kept;
}

// A box's text read at the box's decimals: a figure, none (0), or too large.
struct Expected {
    Amount::Reading::State state;
    qint64 units = 0;
};
Expected readingOf(const Kind& kind, const QString& text)
{
    const std::optional<Value> v = numberOf(text);
    if (!v)
        return {Amount::Reading::State::NoNumber};
    const std::optional<qint64> units = unitsOf(*v, kind.read, kind.limitUnits);
    return units ? Expected{Amount::Reading::State::Number, *units} : Expected{Amount::Reading::State::TooLarge};
}

// What leaving the box shows: the figure formatted once from its text.
QString leftOf(const Kind& kind, const QString& text)
{
    if (kind.shown < 0)
        return text;
    const std::optional<Value> v = numberOf(text);
    return v ? fixedText(*v, kind.shown) : textOf(0, kind.shown);
}

// ---- Generated texts ----------------------------------------------------------

const QStringList& alphabet()
{
    static const QStringList letters = [] {
        QStringList l;
        for (const char16_t c : std::u16string_view(u"0123456789０１５９.。,+-−eE aｘ元价\u00A0\u200B\u200E\u200F\uFEFF\u3000"))
            l << QString(QChar(c));
        return l;
    }();
    return letters;
}

// Half shaped as numbers (sign, grouped digits, point, exponent) and then
// perturbed; half drawn freely from the alphabet, digits more often.
QString generated(QRandomGenerator& random)
{
    const auto digits = [&random](int most) {
        QString d;
        for (int i = int(random.bounded(most + 1)); i > 0; --i)
            d += QChar(u'0' + char16_t(random.bounded(10)));
        return d;
    };
    const auto pick = [&random](const QStringList& from) { return from[int(random.bounded(int(from.size())))]; };
    QString text;
    if (random.bounded(2) == 0) {
        text = pick({"", "", "-", "+", "−"}) + digits(4);
        if (random.bounded(4) == 0)
            text += QLatin1Char(',') + digits(3);
        if (random.bounded(3) != 0)
            text += pick({".", ".", "。"}) + digits(6);
        if (random.bounded(4) == 0)
            text += pick({"e", "E"}) + pick({"", "-", "+"}) + digits(2);
        for (int i = int(random.bounded(3)); i > 0 && !text.isEmpty(); --i)
            text.insert(int(random.bounded(int(text.size()) + 1)), pick(alphabet()));
    } else {
        for (int i = int(random.bounded(9)); i > 0; --i)
            text += random.bounded(2) == 0 ? QString(QChar(u'0' + char16_t(random.bounded(10)))) : pick(alphabet());
    }
    return text;
}

// One seed for the whole run.
quint32 seedOfRun()
{
    static const quint32 seed = [] {
        bool given = false;
        const quint32 chosen = qEnvironmentVariable("VARNHOLT_FIGURE_SEED").toUInt(&given);
        return given ? chosen : QRandomGenerator::global()->generate();
    }();
    return seed;
}

QString shownText(const QString& text)
{
    QString shown;
    for (const QChar c : text)
        shown += c.unicode() < 0x80 ? QString(c) : QStringLiteral("\\u%1").arg(int(c.unicode()), 4, 16, QLatin1Char('0'));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

// The seed, the kind, the route and the text of a case.
QByteArray caseOf(quint32 seed, const Kind& kind, const char* route, const QString& text)
{
    return QStringLiteral("seed %1, %2 box, %3, text %4").arg(seed).arg(kind.name, QLatin1String(route), shownText(text)).toUtf8();
}

#define HOLD(actual, expected, where)                                                                                       \
    do {                                                                                                                    \
        const auto a_ = (actual);                                                                                           \
        const auto e_ = (expected);                                                                                         \
        if (a_ != e_) {                                                                                                     \
            QFAIL((QByteArray(where) + ": got " + QDebug::toString(a_).toUtf8() + ", expected " + QDebug::toString(e_).toUtf8()) \
                      .constData());                                                                                        \
        }                                                                                                                   \
    } while (false)

void holdReading(const Kind& kind, const QString& text, const Amount::Reading& reading, const QByteArray& where)
{
    const Expected expected = readingOf(kind, text);
    HOLD(int(reading.state), int(expected.state), where + " (state of " + shownText(text).toUtf8() + ")");
    if (expected.state == Amount::Reading::State::Number)
        HOLD(reading.value.tenThousandths(), expected.units, where + " (figure of " + shownText(text).toUtf8() + ")");
}

// A key as a person types it: its text, whatever its character.
void typeKey(QLineEdit* box, QChar key)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(key));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(key));
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
}

void drop(QLineEdit* box, const QString& text)
{
    QMimeData data;
    data.setText(text);
    const QPointF at(2, box->height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &dropped);
}

void commit(QLineEdit* box, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(box, &event);
}
}

class TestFigureCorpus : public VarnholtTestCase {
    Q_OBJECT
private slots:
    // The rule itself, on every generated text: the numeric test, a paste
    // or an input method's commit over the box, keys typed one by one, the
    // program's own text, and the figure each leaves.
    void theRuleHoldsOnEveryGeneratedText()
    {
        const quint32 seed = seedOfRun();
        QRandomGenerator random(seed);
        const QList<Kind> all = kinds();
        for (int n = 0; n < 10000; ++n) {
            const QString text = generated(random);
            for (const Kind& kind : all) {
                const FigureRule rule = ruleOf(kind);
                const QString start = filledWith(kind, QStringLiteral("0.00"));
                const auto pasted = rule.apply({start, 0, 0, int(start.size()), text});
                HOLD(pasted ? pasted->text : start, putOver(kind, start, text), caseOf(seed, kind, "pasted", text));
                holdReading(kind, pasted ? pasted->text : start, rule.read(pasted ? pasted->text : start, limitOf(kind)),
                            caseOf(seed, kind, "pasted", text));

                const QString filled = rule.shaped(text);
                HOLD(filled, filledWith(kind, text), caseOf(seed, kind, "filled", text));
                holdReading(kind, filled, rule.read(filled, limitOf(kind)), caseOf(seed, kind, "filled", text));

                if (kind.eachChange)
                    continue;
                QString typed;
                for (const QChar key : text) {
                    const auto made = rule.apply({typed, int(typed.size()), int(typed.size()), 0, QString(key)});
                    if (made)
                        typed = made->text;
                }
                HOLD(typed, typedInto(kind, text), caseOf(seed, kind, "typed", text));
                holdReading(kind, typed, rule.read(typed, limitOf(kind)), caseOf(seed, kind, "typed", text));
            }
        }
    }

    // The numeric test read on the text as it stands, blanks around it: the
    // money type and FormatMoney agree with the grammar.
    void theNumericTestHoldsOnEveryGeneratedText()
    {
        const quint32 seed = seedOfRun();
        QRandomGenerator random(seed);
        const Kind fourDecimals = kinds().first();
        for (int n = 0; n < 10000; ++n) {
            const QString text = generated(random);
            // The type folds the full-width forms, 。 and −, nothing else.
            QString folded;
            for (QChar c : text) {
                if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
                    c = QChar(char16_t(c.unicode() - 0xFEE0));
                else if (c.unicode() == 0x3002)
                    c = QLatin1Char('.');
                else if (c.unicode() == 0x2212)
                    c = QLatin1Char('-');
                folded += c;
            }
            const QByteArray where = caseOf(seed, fourDecimals, "read as it stands", text);
            holdReading(fourDecimals, folded, Amount::read(text), where);
            const std::optional<Value> v = numberOf(folded);
            HOLD(Module2::FormatMoney(text), v ? fixedText(*v, 2) : QStringLiteral("0.00"), where);
        }
    }

    // A seeded sample through real boxes, by every route a person uses and
    // the program's own fill; then the box left.
    void everyRouteIntoARealBoxHolds()
    {
        const quint32 seed = seedOfRun();
        QRandomGenerator random(seed);
        for (const Kind& kind : kinds()) {
            QWidget window;
            auto* box = new QLineEdit(&window);
            auto* other = new QLineEdit(&window);
            other->move(0, 40);
            MoneyBox::install(box, kind.design);
            MoneyBox* money = MoneyBox::of(box);
            window.show();
            const QString start = filledWith(kind, QStringLiteral("0.00"));
            for (int n = 0; n < 60; ++n) {
                const QString text = generated(random);
                const auto hold = [&](const char* route, const QString& expected) {
                    const QByteArray where = caseOf(seed, kind, route, text);
                    HOLD(box->text(), expected, where);
                    const Expected reading = readingOf(kind, box->text());
                    if (reading.state == Amount::Reading::State::TooLarge) {
                        HOLD(MoneyBox::figureOf(box).isOutOfRange(), true, where);
                        return;
                    }
                    HOLD(MoneyBox::figureOf(box).tenThousandths(), reading.units, where);
                    const QString left = leftOf(kind, box->text());
                    HOLD(money->enterText(), reading.state == Amount::Reading::State::NoNumber ? left : box->text(), where);
                    money->leave();
                    HOLD(box->text(), left, where + " once left");
                };

                box->setText(QStringLiteral("0.00"));
                box->selectAll();
                QApplication::clipboard()->setText(text);
                box->paste();
                hold("pasted", putOver(kind, start, text));

                // An input method commits something or nothing at all.
                if (!text.isEmpty()) {
                    box->setText(QStringLiteral("0.00"));
                    box->selectAll();
                    commit(box, text);
                    hold("an input method's commit", putOver(kind, start, text));
                }

                box->setText(text);
                hold("the program's fill", filledWith(kind, text));

                if (kind.eachChange) {
                    // Typed key by key, an expense item shows a figure of two decimals after every key.
                    box->setText(QString());
                    box->selectAll();
                    static const QRegularExpression money2(QStringLiteral("^-?[0-9]+\\.[0-9]{2}$"));
                    for (const QChar key : text) {
                        typeKey(box, key);
                        HOLD(money2.match(box->text()).hasMatch(), true, caseOf(seed, kind, "typed", text) + " " + box->text().toUtf8());
                    }
                    HOLD(MoneyBox::figureOf(box).tenThousandths(), readingOf(kind, box->text()).units,
                         caseOf(seed, kind, "typed", text));
                    continue;
                }
                box->setText(QString());
                drop(box, text);
                hold("dropped", putOver(kind, QString(), text));

                box->setText(QString());
                for (const QChar key : text)
                    typeKey(box, key);
                hold("typed", typedInto(kind, text));
            }
        }
    }
};

VARNHOLT_TEST(TestFigureCorpus)
#include "tst_figurecorpus.moc"
