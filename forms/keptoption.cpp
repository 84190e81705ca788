/*
 * Reads and writes which of a row of option buttons was chosen: each button has its own section,
 * and its key reads True or False.
 */
#include "keptoption.h"
#include "mdlini.h"

#include <QRadioButton>

int KeptOption(const IniFile::Values& stored, const QStringList& sections, const QString& key)
{
    // Walking backwards lets the last matching section win; the comparison ignores case.
    for (int i = int(sections.size()) - 1; i >= 0; --i) {
        if (stored.value(sections[i], key).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool KeepOptions(const QStringList& sections, const QString& key, const QList<QRadioButton*>& options)
{
    QList<IniFile::Entry> entries;
    for (qsizetype i = 0; i < options.size(); ++i) {
        // Past the end of sections, value(i) is empty, so those buttons are skipped.
        if (const QString section = sections.value(i); !section.isEmpty())
            entries.append({section, key, options[i]->isChecked() ? QStringLiteral("True") : QStringLiteral("False")});
    }
    return mdlINI::WriteIni(entries);
}
