#pragma once
// A search option kept in config.ini: one section per option button, one key
// holding "True" or "False".
#include "inifile.h"

#include <QList>
#include <QStringList>

class QRadioButton;

// The last of the options whose section reads "True" in what the form read
// of config.ini, -1 when none does, so a setting without one leaves the
// option as it is and the search a column.
int KeptOption(const IniFile::Values& stored, const QStringList& sections, const QString& key);
// Keeps every option's state (sections[i] for options[i]; an empty section is
// not kept) in one rewrite: a failed write, told to the user, leaves the old
// choice whole.
bool KeepOptions(const QStringList& sections, const QString& key, const QList<QRadioButton*>& options);
