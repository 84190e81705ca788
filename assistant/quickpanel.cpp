/*
 * Base window for the quick panels. The constructor fixes its size from the design's twips and
 * adds the X label. A panel calls prepare() once it is loaded, which fits that label, sets
 * transparency and topmost, and moves the panel beside the search bar. Dragging is handed to
 * WindowDrag, and closing tells Forms before the widget deletes itself.
 */
#include "quickpanel.h"
#include "barplace.h"
#include "clicklabel.h"
#include "forms.h"
#include "messagebox.h"
#include "search.h"
#include "shellexec.h"
#include "touming.h"
#include "twips.h"
#include "windowrules.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace Teskarn {
namespace {
// The smallest X the close box shrinks its letter to.
constexpr double minimumPointSize = 4;
}

QuickPanel::QuickPanel(const Design& design)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , m_design(design)
    , m_drag(this)
{
    setObjectName(design.formName);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(design.caption);
    setFixedSize(toPixels(design.innerTwips.width()), toPixels(design.innerTwips.height()));

    m_lblX = new ClickLabel(QStringLiteral("lblX"), this);
    m_lblX->setText(QStringLiteral("X"));
    m_lblX->setAlignment(Qt::AlignCenter);
    // A click on the X closes the panel, and WA_DeleteOnClose then deletes it.
    connect(m_lblX, &ClickLabel::clicked, this, &QWidget::close);
}

void QuickPanel::fitCloseBox()
{
    // The design's box stands partly above and right of the panel, which has
    // no border to draw it on here, and is sized for a narrower font's X: it
    // comes into the panel, and the X shrinks until it shows whole in it.
    const QRectF& design = m_design.closeBoxTwips;
    QRect box = pixelRect(design.left(), design.top(), design.width(), design.height());
    // The box is clamped into the panel: a top above 0 moves down to 0 and a right edge past
    // width() - 1 moves left, each keeping the box's size.
    box.moveTop(std::max(box.top(), 0));
    box.moveRight(std::min(box.right(), width() - 1));
    m_lblX->setGeometry(box);
    QFont font = this->font();
    const auto fits = [&font, &box] {
        const QSize needed = QFontMetrics(font).size(Qt::TextSingleLine, QStringLiteral("X"));
        return needed.width() <= box.width() && needed.height() <= box.height();
    };
    // The size steps down by half a point until the X fits the box or the size reaches 4 points;
    // from 9 points it tries 8.5, then 8, and so on, and may stop at 4 still too big.
    while (font.pointSizeF() > minimumPointSize && !fits())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    m_lblX->setFont(font);
}

void QuickPanel::prepare()
{
    fitCloseBox();
    touming::SetFormAlpha(this, 66);
    DialogRules::SetTopmost(this, true);

    const search* bar = Forms::loaded<search>();
    // The stored place comes first; without one, the loaded bar's live Top and Left; with no bar,
    // 0, 0.
    const BarPlace::Position barPlace = search::storedPosition().value_or(bar ? BarPlace::Position{bar->Top(), bar->Left()}
                                                                              : BarPlace::Position{});
    const double barHeight = bar ? bar->sizeInTwips().height() : 0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the width is 0, just as the bar's height is 0 without a bar.
    const double screenWidth = screen ? screen->size().width() * double(TwipsPerPixel) : 0;
    move(BarPlace::pixels(BarPlace::panelPosition(barPlace, m_design.innerTwips, barHeight, screenWidth)));
}

void QuickPanel::placeControl(QWidget* control, const QRectF& twips)
{
    control->setGeometry(pixelRect(twips.left(), twips.top(), twips.width(), twips.height()));
}

void QuickPanel::openTarget(QWidget* parent, const QString& target)
{
    if (!mdlShellExec::ShellOpen(target))
        MessageBox::show(parent, QStringLiteral("无法打开：") + target, {}, QMessageBox::Warning);
}

void QuickPanel::mousePressEvent(QMouseEvent* event) { m_drag.press(event); }
void QuickPanel::mouseMoveEvent(QMouseEvent* event) { m_drag.move(event); }
void QuickPanel::mouseReleaseEvent(QMouseEvent* event) { m_drag.release(event); }

void QuickPanel::closeEvent(QCloseEvent* event)
{
    Forms::closing(m_design.formName, this);
    event->accept();
}
}
