/*
 * Each call opens config.ini afresh as a new IniFile that accepts GBK or UTF-8, so nothing is
 * cached and every read sees the file as it now stands.
 */
#include "configvalue.h"

namespace Teskarn {
QString configFilePath() { return UserSettings::folder() + QStringLiteral("/config.ini"); }

IniFile configFile() { return IniFile(configFilePath(), IniFile::Encoding::Utf8OrGbk); }

QString ReadConfigValue(const QString& section, const QString& key) { return configFile().read(section, key); }

IniFile::Values ReadConfigValues() { return configFile().readAll(); }

bool WriteConfigValue(const QString& section, const QString& key, const QString& value)
{
    return configFile().write(section, key, value);
}
}
