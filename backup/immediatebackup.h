#pragma once
#include "workevents.h"

#include <QString>

class QWidget;

namespace ImmediateBackup {
// Copies the database to the backup file unless that file exists already;
// true when the backup file is there afterwards (a copy of the same minute
// counts). A failed copy leaves no partial file behind. progress follows the
// bytes copied. When there is none, reason (when given) says why in the
// shop's words.
bool copy(const QString& databaseFile, const QString& backupFile, const WorkEvents::Progress& progress = {},
          QString* reason = nullptr);

// Backs the current database up to the file of this minute, under the window
// of long work, and tells the user how it went.
void runAndReport(QWidget* parent);
}
