#pragma once
#include "databaseswap.h"
#include "workevents.h"

#include <QString>

// Compacts and checks the database: a fresh copy is written beside it, its
// sales totals are summed anew from the lines and checked, and it takes the
// books' place only when sound. No work file is left behind. On failure the
// reason says why in the shop's words. progress follows its stages: the
// copy, the totals, the check and swap.
DatabaseSwap::Swapped compactDatabase(const QString& databaseFile, const WorkEvents::Progress& progress = {});
