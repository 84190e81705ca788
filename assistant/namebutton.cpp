/*
 * Keeps the full name in m_name and recomputes the shown caption and tool tip through fit()
 * whenever the name, size, font or style changes.
 */
#include "namebutton.h"
#include "textadvance.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionButton>

namespace Teskarn {
NameButton::NameButton(QWidget* parent)
    : QPushButton(parent)
{
}

void NameButton::setName(const QString& name)
{
    m_name = name;
    fit();
}

void NameButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    fit();
}

void NameButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fit();
}

void NameButton::fit()
{
    // The room the style draws a caption in, less its margin.
    QStyleOptionButton option;
    initStyleOption(&option);
    const int room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).width()
                     - style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this);
    // When the name's advance fits the room it shows whole with no tool tip; otherwise it is cut
    // at the right with an ellipsis and the whole name goes into the tool tip.
    const bool fits = TextAdvance(font(), m_name) <= room;
    setText(fits ? m_name : QFontMetricsF(font()).elidedText(m_name, Qt::ElideRight, room));
    setToolTip(fits ? QString() : m_name);
}
}
