#include "moneybox.h"
#include "focusleave.h"
#include "workevents.h"
#include "messagebox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

namespace {
// Tells when the next action starts: a key or a click anywhere.
class NextAction : public QObject {
public:
    NextAction(QObject* parent, std::function<void()> started)
        : QObject(parent)
        , m_started(std::move(started))
    {
    }
    void watch() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick
            || event->type() == QEvent::KeyPress) {
            qApp->removeEventFilter(this);
            m_started();
        }
        return false;
    }

private:
    std::function<void()> m_started;
};

void refuse(QWidget* focus, const QString& caption, const QString& limit)
{
    focus->setFocus(Qt::OtherFocusReason);
    MessageBox::show(focus->window(), QStringLiteral("%1不能大于[%2]。").arg(caption, limit), MessageBox::NoticeTitle);
}

FigureRule::Shape shapeOf(const MoneyBox::Design& design)
{
    const bool eachChange = design.rewrite == MoneyBox::Rewrite::OnEveryChange;
    const int readDecimals = design.shape == MoneyBox::Shape::Whole ? 0 : design.readDecimals;
    return {.typedDecimals = eachChange ? 2 : 4,
            .readDecimals = readDecimals,
            .leftDecimals = design.shape == MoneyBox::Shape::Money ? std::min(2, readDecimals) : readDecimals,
            .moneyOnEveryChange = eachChange};
}
}

MoneyBox::MoneyBox(QLineEdit* box, Design design)
    : QObject(box)
    , m_box(box)
    , m_design(std::move(design))
    , m_rule(shapeOf(m_design))
{
    if (m_design.shape == Shape::Whole)
        m_design.limit = Amount::whole(m_design.limit.tenThousandths() / Amount::Scale);
    // A user's edit is told by textEdited before textChanged; the program's
    // own text by textChanged alone.
    connect(box, &QLineEdit::textEdited, this, &MoneyBox::edited);
    connect(box, &QLineEdit::textChanged, this, &MoneyBox::textChanged);
    connect(box, &QLineEdit::cursorPositionChanged, this, &MoneyBox::remember);
    connect(box, &QLineEdit::selectionChanged, this, &MoneyBox::remember);
    FormFocus::of(box)->watch(box, this,
                              {.entered = [this] { enter(); }, .left = [this](bool withinForm) { return leave(withinForm); }});
    // The text it is made with, shaped as the program's own.
    const QString shaped = m_rule.shaped(box->text());
    if (shaped != box->text())
        put(shaped, int(shaped.size()));
    rememberText();
}

MoneyBox* MoneyBox::install(QLineEdit* box, Design design) { return new MoneyBox(box, std::move(design)); }

MoneyBox* MoneyBox::of(const QLineEdit* box) { return box->findChild<MoneyBox*>(QString(), Qt::FindDirectChildrenOnly); }

Amount MoneyBox::figureOf(const QLineEdit* box)
{
    if (const MoneyBox* money = of(box))
        return money->value().value_or(Amount::outOfRange());
    return Amount::fromFigureText(box->text());
}

void MoneyBox::remember()
{
    // An edit may move the caret before it tells its text (an input method's
    // commit does): that move is the edit's, not a new place before it.
    if (m_rewriting || m_box->text() != m_text)
        return;
    rememberText();
}

void MoneyBox::rememberText()
{
    m_text = m_box->text();
    m_selectionStart = m_box->hasSelectedText() ? m_box->selectionStart() : m_box->cursorPosition();
    m_selectionLength = int(m_box->selectedText().size());
    m_caret = m_box->cursorPosition();
}

void MoneyBox::put(const QString& text, int caret)
{
    m_rewriting = true;
    m_box->setText(text);
    m_box->setCursorPosition(caret);
    m_rewriting = false;
    rememberText();
}

void MoneyBox::edited(const QString& text)
{
    m_editSeen = true;
    const FigureRule::Edit edit = FigureRule::editBetween(m_text, m_selectionStart, m_selectionLength, m_caret, text,
                                                          m_box->cursorPosition());
    const std::optional<FigureRule::Text> ruled = m_rule.apply(edit);
    // Refused whole: the text and caret as they were.
    if (!ruled)
        put(m_text, m_caret);
    else if (ruled->text != text || ruled->caret != m_box->cursorPosition())
        put(ruled->text, ruled->caret);
}

void MoneyBox::textChanged(const QString& text)
{
    if (m_rewriting)
        return;
    if (!std::exchange(m_editSeen, false)) {
        const QString shaped = m_rule.shaped(text);
        if (shaped != text)
            put(shaped, int(shaped.size()));
    }
    rememberText();
    if (m_toldText != m_box->text())
        m_toldText.reset();
    if (m_design.changed)
        m_design.changed();
}

Amount::Reading MoneyBox::reading() const { return m_rule.read(m_box->text(), Amount::bookLimit()); }

std::optional<Amount> MoneyBox::value() const
{
    const Amount::Reading read = reading();
    if (read.state == Amount::Reading::State::TooLarge)
        return std::nullopt;
    if (read.value > m_design.limit || read.value < -m_design.limit)
        return std::nullopt;
    return read.value;
}

QString MoneyBox::enterText() const { return reading().state == Amount::Reading::State::NoNumber ? leftText() : m_box->text(); }

QString MoneyBox::leftText() const
{
    if (m_design.shape == Shape::AsTyped)
        return m_box->text();
    const Amount figure = value().value_or(Amount::outOfRange());
    return m_design.shape == Shape::Whole ? figure.toWholeText() : figure.toMoneyText();
}

void MoneyBox::tell()
{
    m_toldText = m_box->text();
    if (std::exchange(m_toldInAction, true)) {
        m_box->setFocus(Qt::OtherFocusReason);
        return;
    }
    refuse(m_box, m_design.caption, m_design.shape == Shape::Whole ? m_design.limit.toWholeText() : m_design.limit.toMoneyText());
    // The rest of this action passes the refusal over: a click that leaves
    // the box and then saves, or a second check of the same figure.
    if (!m_nextAction)
        m_nextAction = new NextAction(this, [this] { m_toldInAction = false; });
    static_cast<NextAction*>(m_nextAction)->watch();
}

bool MoneyBox::refuses()
{
    if (value())
        return false;
    tell();
    return true;
}

void MoneyBox::tellAfterTheMove()
{
    // Setting the focus inside a move of it would fight the move (a closing
    // form hands its focus on): tell once the move is done, and only while
    // the box is shown, the user is still in its form and nothing has told it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            WorkEvents::whenIdle(this, [this] {
                const QWidget* focus = QApplication::focusWidget();
                if (m_box->isVisible() && focus && formOf(focus) == formOf(m_box) && m_toldText != m_box->text() && !value())
                    tell();
            });
        },
        Qt::QueuedConnection);
}

void MoneyBox::enter()
{
    switch (m_design.select) {
    case Select::IntegerPart: {
        const int integerPart = int(m_box->text().indexOf(QLatin1Char('.')) < 0 ? m_box->text().size()
                                                                                : m_box->text().indexOf(QLatin1Char('.')));
        if (integerPart > 0)
            m_box->setSelection(0, integerPart);
        else
            m_box->deselect();
        break;
    }
    case Select::All:
        m_box->selectAll();
        // A click that gave the focus places the caret afterwards: select again once it has.
        if (QApplication::mouseButtons() != Qt::NoButton) {
            QTimer::singleShot(0, m_box, [box = m_box] {
                if (box->hasFocus())
                    box->selectAll();
            });
        }
        break;
    case Select::Nothing:
        break;
    }
}

bool MoneyBox::leave(bool withinForm)
{
    const std::optional<Amount> figure = value();
    if (!figure) {
        // Told already, or the focus came from another form: the figure waits
        // for the box's Enter or the save.
        if (!withinForm || m_toldText == m_box->text())
            return true;
        tellAfterTheMove();
        return false;
    }
    // The figure the box feeds, formatted once from its text; what holds no
    // number ("12abc", "4.95e-") shows zero.
    if (const QString shown = leftText(); shown != m_box->text())
        m_box->setText(shown);
    return true;
}

void MoneyBox::refuseComputed(QWidget* focus) { refuse(focus, QStringLiteral("金额"), Amount::bookLimit().toMoneyText()); }
