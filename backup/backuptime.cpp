/*
 * Reads and writes the backup time, kept as hour and minute text under [time] in the "database"
 * settings, with 16:55 for a part that is empty. arm turns each text into a whole number on a
 * BackupTrigger, and isDue compares those with the clock's hour and minute.
 */
#include "backuptime.h"
#include "appstate.h"
#include "inifile.h"
#include "module2.h"
#include "settingsnotice.h"

#include <cmath>

namespace {
const QString application = QStringLiteral("database");
const QString section = QStringLiteral("time");
const QString hourKey = QStringLiteral("hour");
const QString minuteKey = QStringLiteral("minute");

// A text whose number has a fraction never equals an hour or a minute of the clock.
int timePart(const QString& text)
{
    const double value = Module2::Val(text);
    // "9" gives 9, while "9.5" or a value of a million or more gives -1, which no clock hour or
    // minute equals; the bound also keeps the int conversion in range.
    return value == std::trunc(value) && std::abs(value) < 1e6 ? int(value) : -1;
}
}

BackupTime::Texts BackupTime::stored()
{
    const IniFile::Values values = UserSettings::getAll(application);
    return {values.value(section, hourKey), values.value(section, minuteKey)};
}

BackupTime::Texts BackupTime::storedOrDefault()
{
    Texts time = stored();
    // Each part is filled in on its own: a stored hour "8" with no minute gives 8:55.
    if (time.hour.isEmpty())
        time.hour = QStringLiteral("16");
    if (time.minute.isEmpty())
        time.minute = QStringLiteral("55");
    return time;
}

bool BackupTime::store(const Texts& time)
{
    // Captions of the boxes, as the label beside them reads.
    return saveSettingsOrTell(IniFile(UserSettings::filePath(application)),
                              {{{section, hourKey, time.hour}, QStringLiteral("时")},
                               {{section, minuteKey, time.minute}, QStringLiteral("分")}});
}

void BackupTime::arm(BackupTrigger& trigger, const Texts& time)
{
    trigger.hour = timePart(time.hour);
    trigger.minute = timePart(time.minute);
    // Armed even when a part is -1 or out of range; such a trigger is simply never due.
    trigger.armed = true;
}

bool BackupTime::isDue(const BackupTrigger& trigger, const QTime& now)
{
    // True at every check within the matching minute, from 16:55:00 to 16:55:59 for the default.
    return trigger.armed && now.hour() == trigger.hour && now.minute() == trigger.minute;
}
