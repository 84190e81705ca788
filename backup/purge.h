#pragma once
#include "dbresult.h"
#include "workevents.h"

#include <QDate>

// Deletes every slip, slip line, repayment and daily expense dated on or
// before the day, each row by its own date, in one transaction: all of it or
// nothing. Stock and master data stay as they are. progress follows the
// tables emptied.
DbStatus purgeSlips(const QDate& upTo, const WorkEvents::Progress& progress = {});
