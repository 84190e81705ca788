#include "columnroom.h"

#include <algorithm>
#include <numeric>

namespace {
// What the columns give back when none of them stands above a level.
long long givenAtLevel(const QList<int>& widths, const QList<int>& floors, int level)
{
    long long given = 0;
    for (qsizetype c = 0; c < widths.size(); ++c) {
        if (floors[c] >= 0)
            given += std::max(0, widths[c] - std::max(level, floors[c]));
    }
    return given;
}

// Narrows the columns that have a floor to one level until they give back
// the excess, or stand at their floors.
void giveBack(QList<int>& widths, const QList<int>& floors, long long excess)
{
    // The lowest level at which the columns above it give back no more than
    // the excess; one pixel lower they would give back enough.
    int low = 0;
    int high = *std::max_element(widths.cbegin(), widths.cend());
    while (low < high) {
        const int level = low + (high - low) / 2;
        if (givenAtLevel(widths, floors, level) <= excess)
            high = level;
        else
            low = level + 1;
    }
    long long missing = excess - givenAtLevel(widths, floors, low);
    for (qsizetype c = 0; c < widths.size(); ++c) {
        if (floors[c] < 0)
            continue;
        widths[c] = std::min(widths[c], std::max(low, floors[c]));
        // The last pixels come from the columns standing at the level.
        if (missing > 0 && widths[c] == low && low > floors[c]) {
            --widths[c];
            --missing;
        }
    }
}
}

QList<int> ColumnsWithinRoom(QList<int> widths, const QList<int>& floors, const QList<int>& turns, int room)
{
    QList<int> order;
    for (qsizetype c = 0; c < widths.size(); ++c) {
        if (floors[c] >= 0 && !order.contains(turns[c]))
            order << turns[c];
    }
    std::sort(order.begin(), order.end());
    for (int turn : order) {
        const long long excess = std::accumulate(widths.cbegin(), widths.cend(), 0LL) - room;
        if (excess <= 0)
            break;
        QList<int> giving(floors.size(), -1);
        for (qsizetype c = 0; c < widths.size(); ++c) {
            if (turns[c] == turn)
                giving[c] = floors[c];
        }
        giveBack(widths, giving, excess);
    }
    return widths;
}
