/*
 * Positions the bar and its panels in twips: it converts to pixels, picks a default place at the
 * bottom right above the taskbar, checks whether a saved place can still be reached, steps the
 * edge auto-hide, and puts a panel above or below the bar.
 */
#include "barplace.h"
#include "twips.h"

#include <cmath>

namespace Teskarn::BarPlace {
namespace {
// What stays on the screen of a hidden bar, and how near an edge hides it.
constexpr double strip = 40;
constexpr int edgePixels = 4;
constexpr double edgeTwips = 4;
// The default place's distance from the right edge.
constexpr double rightMargin = 10;
// How far a bar that comes back still stands past its edge.
constexpr double overhang = 10;
// How far a panel at the right edge stands past it.
constexpr double panelOverhang = 10;
}

QPoint pixels(const Position& position) { return {toPixels(position.left), toPixels(position.top)}; }

Position defaultPosition(const QRect& screen, qint16 taskbarTwips, const QSizeF& barTwips)
{
    // The default keeps the bar rightMargin twips from the screen's right edge and taskbarTwips
    // above its bottom.
    const double right = double(screen.x() + screen.width()) * TwipsPerPixel;
    const double bottom = double(screen.y() + screen.height()) * TwipsPerPixel;
    return {bottom - barTwips.height() - taskbarTwips, right - barTwips.width() - rightMargin};
}

bool isReachable(const Position& position, const QSizeF& barTwips, const QList<QRect>& workAreas)
{
    // NaN or infinite coordinates can never be reached.
    if (!std::isfinite(position.top) || !std::isfinite(position.left))
        return false;
    const QRect window(pixels(position), QSize(toPixels(barTwips.width()), toPixels(barTwips.height())));
    const int stripPixels = toPixels(strip);
    for (const QRect& workArea : workAreas) {
        const QRect shown = workArea.intersected(window);
        // A place counts as reachable when a square of strip twips, in pixels, shows in at least
        // one work area.
        if (shown.width() >= stripPixels && shown.height() >= stripPixels)
            return true;
    }
    return false;
}

EdgeStep edgeAutoHide(const QSizeF& screenTwips, const Position& position, const QSizeF& barTwips, const QRect& window,
                      const QPoint& cursor)
{
    EdgeStep step{position, false};
    const int right = window.x() + window.width();
    const int bottom = window.y() + window.height();
    // The comparisons are strict, so a cursor on the window's border counts as outside.
    const bool inside = window.x() < cursor.x() && cursor.x() < right && window.y() < cursor.y() && cursor.y() < bottom;
    if (!inside) {
        // The top edge is checked first, then the left, then the right; hiding leaves strip
        // showing, for example top = 40 − bar height.
        if (window.y() <= edgePixels)
            step.position.top = strip - barTwips.height();
        else if (window.x() <= edgePixels)
            step.position.left = strip - barTwips.width();
        else if (position.left + barTwips.width() >= screenTwips.width() - edgeTwips)
            step.position.left = screenTwips.width() - strip;
        return step;
    }
    // A bar hidden past an edge comes back overhang twips past it with show set; a bar that isn't
    // hidden stays put with show false.
    if (position.top < 0)
        step.position.top = -overhang;
    else if (position.left < 0)
        step.position.left = -overhang;
    else if (position.left + barTwips.width() >= screenTwips.width())
        step.position.left = screenTwips.width() - barTwips.width() + overhang;
    else
        return step;
    step.show = true;
    return step;
}

Position panelPosition(const Position& bar, const QSizeF& panelTwips, double barHeight, double screenWidth)
{
    Position panel;
    // The panel goes below the bar when there is too little room above: with bar.top 300, panel
    // height 720 and bar height 400, 300 < 1120, so the top is 700.
    panel.top = bar.top < panelTwips.height() + barHeight ? bar.top + barHeight : bar.top - panelTwips.height();
    panel.left = bar.left > screenWidth - panelTwips.width() ? screenWidth - panelTwips.width() + panelOverhang : bar.left;
    return panel;
}
}
