#pragma once
#include <QString>
#include <QStringList>

// A statement read token by token as SQLite reads it, so that two texts
// SQLite makes the same object from compare equal and any other two do not.
namespace SqlText {

// The statement's tokens: a literal ('…'), a blob (x'…') and anything else
// SQLite does not fold kept as written; a quoted name ("…", […], `…`) as
// its text between double quotes; every unquoted word and number with its
// ASCII letters in lower case, as SQLite compares keywords and names.
// Blanks and comments between tokens are dropped.
QStringList tokens(const QString& sql);

// The tokens joined by one blank: equal for two statements exactly when
// their tokens are.
QString normalised(const QString& sql);

// The name folded as SQLite folds it: ASCII letters alone, whatever
// Unicode would fold.
QString foldedName(const QString& name);

}
