#include "figurerule.h"
#include "figuretexts.h"
#include "fixture.h"
#include "moneybox.h"
#include "numbertext.h"
#include "typing.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QRegularExpression>
#include <optional>

// Figure boxes held to the numeric test on generated texts, by every route
// into every kind of box, against the reading these tests write themselves
// (figuretexts.h).
namespace {
using namespace FigureTexts;

struct Kind {
    QString name;
    MoneyBox::Design design;
    int typed;         // the decimals it takes while focused
    int read;          // the decimals every use reads
    int shown;         // the decimals it shows once left; -1: as typed
    bool eachChange;   // "0.00" after every change
    qint64 limitUnits; // past it, too large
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
        {QStringLiteral("as typed"),
         {.caption = QStringLiteral("折扣"), .shape = MoneyBox::Shape::AsTyped},
         4,
         4,
         -1,
         false,
         box},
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

// The decimals its figure is read at once left.
int leftDecimalsOf(const Kind& kind) { return kind.shown < 0 ? kind.read : kind.shown; }

FigureRule ruleOf(const Kind& kind)
{
    return FigureRule({.typedDecimals = kind.typed,
                       .readDecimals = kind.read,
                       .leftDecimals = leftDecimalsOf(kind),
                       .moneyOnEveryChange = kind.eachChange});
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
    for (const QString& key : charactersOf(keys)) {
        const QString kept = keptOf(key);
        if (kept.isEmpty())
            continue;
        const QString made = kept == QLatin1String("-") && zeros.match(text).hasMatch() ? kept : text + kept;
        const std::optional<Value> v = numberOf(made);
        if (!v || v->decimals() <= kind.typed)
            text = made;
    }
    return text;
}

// The program's own text: the figure as stored, or, past what the box
// takes, rounded once to the decimals it is read at once left.
QString filledWith(const Kind& kind, const QString& stored)
{
    const QString kept = keptOf(stored);
    const std::optional<Value> v = numberOf(kept);
    if (kind.eachChange)
        return v ? fixedText(*v, 2) : QStringLiteral("0.00");
    return v && v->decimals() > kind.typed ? fixedText(*v, leftDecimalsOf(kind)) : kept;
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
    return fixedText(v.value_or(Value{}), kind.shown);
}

// The seed, the kind, the route and the text of a case.
QByteArray caseOf(quint32 seed, const Kind& kind, const char* route, const QString& text)
{
    return QStringLiteral("seed %1, %2 box, %3, text %4")
        .arg(seed)
        .arg(kind.name, QLatin1String(route), shownText(text))
        .toUtf8();
}

#define HOLD(actual, expected, where)                                                                                            \
    do {                                                                                                                         \
        const auto a_ = (actual);                                                                                                \
        const auto e_ = (expected);                                                                                              \
        if (a_ != e_) {                                                                                                          \
            QFAIL((QByteArray(where) + ": got " + QDebug::toString(a_).toUtf8() + ", expected " + QDebug::toString(e_).toUtf8()) \
                      .constData());                                                                                             \
        }                                                                                                                        \
    } while (false)

void holdReading(const Kind& kind, const QString& text, const Amount::Reading& reading, const QByteArray& where)
{
    const Expected expected = readingOf(kind, text);
    HOLD(int(reading.state), int(expected.state), where + " (state of " + shownText(text).toUtf8() + ")");
    if (expected.state == Amount::Reading::State::Number)
        HOLD(reading.value.tenThousandths(), expected.units, where + " (figure of " + shownText(text).toUtf8() + ")");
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
                for (const QString& key : charactersOf(text)) {
                    const auto made = rule.apply({typed, int(typed.size()), int(typed.size()), 0, key});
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
            const QString folded = foldedOf(text);
            const QByteArray where = caseOf(seed, fourDecimals, "read as it stands", text);
            holdReading(fourDecimals, folded, Amount::read(text), where);
            const std::optional<Value> v = numberOf(folded);
            HOLD(Module2::FormatMoney(text), v ? fixedText(*v, 2) : QStringLiteral("0.00"), where);
        }
    }

    // A seeded sample through real boxes, by every route a person uses and
    // the program's own fill; then the box left. Each box also meets "1", a
    // character that draws nothing from every plane that holds one, "00".
    void everyRouteIntoARealBoxHolds()
    {
        const quint32 seed = seedOfRun();
        QRandomGenerator random(seed);
        for (const Kind& kind : kinds()) {
            QStringList texts;
            for (const QString& invisible : invisibleOfEveryPlane(random))
                texts << QLatin1Char('1') + invisible + QStringLiteral("00");
            for (int n = 0; n < 60; ++n)
                texts << generated(random);
            QWidget window;
            auto* box = new QLineEdit(&window);
            auto* other = new QLineEdit(&window);
            other->move(0, 40);
            MoneyBox::install(box, kind.design);
            MoneyBox* money = MoneyBox::of(box);
            window.show();
            const QString start = filledWith(kind, QStringLiteral("0.00"));
            for (const QString& text : texts) {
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
                    for (const QString& key : charactersOf(text)) {
                        typeText(box, key);
                        HOLD(money2.match(box->text()).hasMatch(), true,
                             caseOf(seed, kind, "typed", text) + " " + box->text().toUtf8());
                    }
                    HOLD(MoneyBox::figureOf(box).tenThousandths(), readingOf(kind, box->text()).units,
                         caseOf(seed, kind, "typed", text));
                    continue;
                }
                box->setText(QString());
                drop(box, text);
                hold("dropped", putOver(kind, QString(), text));

                box->setText(QString());
                typeText(box, text);
                hold("typed", typedInto(kind, text));
            }
        }
    }
};

VARNHOLT_TEST(TestFigureCorpus)
#include "tst_figurecorpus.moc"
