#include "inifile.h"
#include "filereplace.h"
#include "paths.h"
#include "program.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {
struct Lines {
    QStringList lines;
    bool marked = false;
    bool whole = true;
};

Lines readLines(const QString& path, SettingsText::Encoding encoding)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    SettingsText::Decoded decoded = SettingsText::decode(file.readAll(), encoding);
    decoded.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = decoded.text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return {lines, decoded.marked, decoded.whole};
}

// The section name of a "[name]" line, a comment after it allowed
// ("[sel] ; daily"), or nothing. Views, as a scan meets every line.
std::optional<QStringView> sectionOf(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    for (qsizetype close = trimmed.indexOf(QLatin1Char(']')); close > 0; close = trimmed.indexOf(QLatin1Char(']'), close + 1)) {
        const QStringView after = trimmed.mid(close + 1).trimmed();
        if (after.isEmpty() || after.startsWith(QLatin1Char(';')) || after.startsWith(QLatin1Char('#')))
            return trimmed.mid(1, close - 1).trimmed();
    }
    return std::nullopt;
}

bool sameName(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool isKeyLine(QStringView line, const QString& key)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq >= 0 && sameName(line.left(eq).trimmed(), key);
}

struct InjectedFailure {
    int error = 0;
    QString section; // empty: every write
    QString key;     // empty: every key of the section
};

InjectedFailure& writeFailure()
{
    static InjectedFailure failure;
    return failure;
}

// The errno a test set for a write of these entries, or 0.
int injectedFor(const QList<IniFile::Entry>& entries)
{
    const InjectedFailure& failure = writeFailure();
    const bool hit = failure.section.isEmpty()
                     || std::any_of(entries.begin(), entries.end(), [&failure](const IniFile::Entry& entry) {
                            return sameName(entry.section, failure.section)
                                   && (failure.key.isEmpty() || sameName(entry.key, failure.key));
                        });
    return hit ? failure.error : 0;
}

// Sets key = value in its section, adding the section or the key as needed.
void put(QStringList& lines, const IniFile::Entry& entry)
{
    const QString line = entry.key + QLatin1Char('=') + entry.value;
    int sectionStart = -1;
    int insertAt = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (const std::optional<QStringView> name = sectionOf(lines[i])) {
            if (sectionStart >= 0)
                break;
            if (sameName(*name, entry.section)) {
                sectionStart = i;
                insertAt = i + 1;
            }
            continue;
        }
        if (sectionStart < 0)
            continue;
        if (isKeyLine(lines[i], entry.key)) {
            lines[i] = line;
            return;
        }
        if (!lines[i].trimmed().isEmpty())
            insertAt = i + 1;
    }
    if (sectionStart < 0)
        lines << QLatin1Char('[') + entry.section + QLatin1Char(']') << line;
    else
        lines.insert(insertAt, line);
}

}

void IniFile::setWriteFailure(int error, const QString& section, const QString& key) { writeFailure() = {error, section, key}; }

bool IniFile::breaksLines(const QString& value)
{
    return value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')) || value.contains(QChar(0));
}

IniFile::IniFile(QString path, Encoding encoding)
    : m_path(std::move(path))
    , m_encoding(encoding)
{
}

QString IniFile::Values::value(const QString& section, const QString& key) const
{
    // A scan costs little beside decoding the file; hashing every key costs more.
    bool inSection = false;
    for (const QString& line : m_lines) {
        if (const std::optional<QStringView> name = sectionOf(line)) {
            inSection = sameName(*name, section);
            continue;
        }
        if (inSection && isKeyLine(line, key))
            return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    }
    return {};
}

QString IniFile::read(const QString& section, const QString& key) const { return readAll().value(section, key); }

IniFile::Values IniFile::readAll() const
{
    Values values;
    values.m_lines = readLines(m_path, m_encoding).lines;
    return values;
}

bool IniFile::write(const QList<Entry>& entries, QString* reason) const
{
    const auto fail = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    for (const Entry& entry : entries) {
        if (breaksLines(entry.section) || breaksLines(entry.key) || breaksLines(entry.value))
            return fail(QStringLiteral("[%1] %2 的值含有换行符，未写入").arg(entry.section, entry.key));
    }
    if (entries.isEmpty())
        return true;
    const Lines stored = readLines(m_path, m_encoding);
    QStringList lines = stored.lines;
    for (const Entry& entry : entries)
        put(lines, entry);
    if (lines == stored.lines && QFileInfo::exists(m_path))
        return true;
    if (!stored.whole)
        return fail(QStringLiteral("文件中有无法识别的字符（不是 UTF-8、UTF-16 或 GBK 文本），改写会损坏它，未写入"));
    const QString text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    const std::optional<QString> failure = FileReplace::replace(m_path, SettingsText::encode(text, m_encoding, stored.marked),
                                                                injectedFor(entries));
    return !failure || fail(*failure);
}

bool IniFile::write(const QString& section, const QString& key, const QString& value, QString* reason) const
{
    return write(QList<Entry>{{section, key, value}}, reason);
}

QString UserSettings::folder() { return Paths::configHome() + QLatin1Char('/') + Program::name(); }

QString UserSettings::filePath(const QString& application)
{
    return folder() + QLatin1Char('/') + application + QStringLiteral(".ini");
}

QString UserSettings::get(const QString& application, const QString& section, const QString& key, const QString& defaultValue)
{
    const QString value = IniFile(filePath(application)).read(section, key);
    return value.isEmpty() ? defaultValue : value;
}

IniFile::Values UserSettings::getAll(const QString& application) { return IniFile(filePath(application)).readAll(); }

bool UserSettings::save(const QString& application, const QString& section, const QString& key, const QString& value)
{
    return save(application, {{section, key, value}});
}

bool UserSettings::save(const QString& application, const QList<IniFile::Entry>& entries)
{
    return IniFile(filePath(application)).write(entries);
}

std::optional<QString> UserSettings::unwritable()
{
    return FileReplace::folderRefusal(folder(), writeFailure().section.isEmpty() ? writeFailure().error : 0);
}
