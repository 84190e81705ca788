#pragma once
#include "windowmessages.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace Teskarn {
// The process-wide state of the assistant; tests reset it between cases.
class State {
public:
    static State& instance();

    // The search bar's window procedure before the hot-key procedure took its place.
    WindowProcedure PreviousWndProc = nullptr;

    // The shutdown settings [shi], [fen] and [sel] as read at start.
    QString ShutdownHour;
    QString ShutdownMinute;
    QString ShutdownDaily;
    // The moments of power-offs this program armed that may be pending, as
    // this run last recorded them (none recorded yet: the record file
    // says), kept beside their record, which an unwritable settings folder
    // may lose.
    std::optional<QList<QDateTime>> ShutdownArmed;

    // SlotTarget1 … SlotTarget8: the quick-launch targets as last loaded by
    // the panel or its settings form; F1 opens the eighth.
    std::array<QString, 8> SlotTarget;

    // Lets every hot key go, forgets the forms and the instance lock, and
    // takes every value above back to its start.
    void reset();
};
}
