#pragma once
#include "inifile.h"

#include <QString>

// The shop's settings file, config.ini in AppPath: the filter modes of the
// list and slip forms.
namespace mdlINI {
// The value, or "" when the file, the section or the key is missing.
QString ReadIni(const QString& section, const QString& key);
// Every key in one read, for a form that reads several.
IniFile::Values ReadIniAll();
// Creates the file, section and key as needed; a failed write leaves the file
// as it was and tells the user.
bool WriteIni(const QString& section, const QString& key, const QString& value);
// Several keys of one action in one rewrite, or none, as above.
bool WriteIni(const QList<IniFile::Entry>& entries);
}
