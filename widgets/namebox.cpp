#include "namebox.h"
#include "textadvance.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {
// A line edit keeps a margin of two pixels each side of its text.
constexpr int TextMargin = 2;

// The width a box has for its text, as the box lays it out.
int textRoom(const QLineEdit* box)
{
    QStyleOptionFrame option;
    option.initFrom(box);
    option.rect = box->contentsRect();
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
    return contents.marginsRemoved(box->textMargins()).width() - 2 * TextMargin;
}

class StartShown : public QObject {
public:
    explicit StartShown(QLineEdit* box)
        : QObject(box)
        , m_box(box)
    {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &StartShown::filled);
        filled();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A box being destroyed is a line edit no more (its focus goes as
        // its QWidget part ends): leave it alone.
        if (!qobject_cast<QLineEdit*>(watched))
            return false;
        switch (event->type()) {
        case QEvent::FocusOut: {
            // Another window or a menu taking the focus leaves the box as
            // the user left it, as Qt keeps its selection then.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_box->setCursorPosition(0);
            break;
        }
        case QEvent::Resize:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            tellWhole();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void filled()
    {
        // A fill (setText clears the modified flag), not keys typed into it.
        if (!m_box->hasFocus() && !m_box->isModified())
            m_box->setCursorPosition(0);
        tellWhole();
    }

    void tellWhole()
    {
        const QString text = m_box->text();
        m_box->setToolTip(TextAdvance(m_box->font(), text) < textRoom(m_box) ? QString() : text);
    }

    QLineEdit* m_box;
};
}

void NameBox::showStart(QLineEdit* box) { new StartShown(box); }
