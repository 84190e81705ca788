/*
 * Each call opens config.ini in the application path afresh. Every write goes through
 * saveSettingsOrTell, and a single key is written as a list of one.
 */
#include "mdlini.h"
#include "appstate.h"
#include "inifile.h"
#include "settingsnotice.h"

namespace {
IniFile settingsFile()
{
    QString path = AppState::instance().appPath;
    // "/data/shop" becomes "/data/shop/config.ini"; a path that already ends in a slash gets no
    // second one.
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return IniFile(path + QStringLiteral("config.ini"));
}
}

namespace mdlINI {
QString ReadIni(const QString& section, const QString& key) { return settingsFile().read(section, key); }

IniFile::Values ReadIniAll() { return settingsFile().readAll(); }

bool WriteIni(const QString& section, const QString& key, const QString& value) { return WriteIni({{section, key, value}}); }

bool WriteIni(const QList<IniFile::Entry>& entries)
{
    QList<SettingInput> inputs;
    for (const IniFile::Entry& entry : entries)
        inputs.append({entry, {}});
    return saveSettingsOrTell(settingsFile(), inputs);
}
}
