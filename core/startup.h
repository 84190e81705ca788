#pragma once
#include "bookschema.h"

#include <QString>

// What preparing the shop program found: nothing, or why it cannot go on,
// which the caller shows before the program ends.
struct StartupOutcome {
    QString refusal;
    bool goesOn() const { return refusal.isEmpty(); }

    // The books at path lack a table or column of their own: nothing in the
    // program could mend them, and every sale or report would fail.
    static StartupOutcome incomplete(const QString& path, const BookSchema::Lack& lack);
};

// Prepares the shop program before its first window: owner-only files and
// the data folder with its delivered database, which must hold the books'
// tables with their columns.
StartupOutcome prepareVarnholt();
