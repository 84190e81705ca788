/*
 * Turns start at login on and off by writing or removing one desktop entry. The Exec value is
 * built in two layers: quotedArgument makes the path one quoted argument, then escapedString
 * escapes that as a desktop entry string. isOn rebuilds the same Exec line and looks for it, so an
 * entry written for another path reads as off.
 */
#include "mod_AutoRun.h"
#include "failurewords.h"
#include "filereplace.h"
#include "paths.h"

#include <QFile>
#include <cerrno>
#include <unistd.h>

namespace Teskarn::mod_AutoRun {
namespace {
// Wraps the argument in double quotes, puts a backslash before each ", `, $ and \, and writes each
// % twice because a single one starts a field code in Exec; /a$b%c becomes "/a\$b%%c" with its
// quotes.
QString quotedArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
        if (c == QLatin1Char('%'))
            quoted += c;
    }
    return quoted + QLatin1Char('"');
}

QString escapedString(const QString& value)
{
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString execLine(const QString& programPath) { return QStringLiteral("Exec=") + execValue(programPath); }

// What failed, in the program's words, then the entry it was about.
QString failedOn(const QString& reason) { return reason + QLatin1Char('\n') + entryPath(); }

// Whole or not at all: an entry cut short by a full disk would start nothing.
std::optional<QString> writeEntry(const QString& programPath)
{
    const QByteArray entry = "[Desktop Entry]\nType=Application\nName=Teskarn\n" + execLine(programPath).toUtf8() + '\n';
    if (const std::optional<QString> failure = FileReplace::replace(entryPath(), entry))
        return failedOn(*failure);
    return std::nullopt;
}
}

QString entryPath() { return Paths::configHome() + QStringLiteral("/autostart/teskarn.desktop"); }

// Quoting runs first so the backslashes it adds are doubled in turn: /a$b becomes "/a\$b", which
// the file holds as "/a\\$b".
QString execValue(const QString& programPath) { return escapedString(quotedArgument(programPath)); }

bool isOn(const QString& programPath)
{
    QFile entry(entryPath());
    if (!entry.open(QIODevice::ReadOnly))
        return false;
    const QString line = execLine(programPath);
    while (!entry.atEnd()) {
        // Only a whole line equal to the expected Exec line counts, compared after trimming.
        if (QString::fromUtf8(entry.readLine()).trimmed() == line)
            return true;
    }
    return false;
}

std::optional<QString> SetAutoRun(bool on, const QString& programPath)
{
    if (on)
        return writeEntry(programPath);
    // A missing entry already means off, so ENOENT is no failure; any other errno is worded and
    // paired with the entry path.
    if (::unlink(QFile::encodeName(entryPath()).constData()) != 0 && errno != ENOENT)
        return failedOn(FailureWords::explainErrno(errno, FailureWords::Target::Folder));
    return std::nullopt;
}
}
