/*
 * Reads and rewrites INI files line by line, keeping each line's own end. readLines gets bytes
 * through bytesOf, decodes them with SettingsText and splits them into lines and ends. Readers
 * scan those lines with sectionOf and isKeyLine. write applies each entry with put and stores the
 * text through FileReplace only when something changed. Process-wide statics hold the test seams
 * for failed reads and writes, and the callback that is told once per path about an unreadable
 * file.
 */
#include "inifile.h"
#include "failurewords.h"
#include "filereplace.h"
#include "paths.h"
#include "program.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {
// A file's lines as read, each with its own end ("" for a last line
// without one).
struct Lines {
    // lines and ends stay the same length; insert keeps them aligned. marked and whole come from
    // the decoding and go back into the encoding of a rewrite.
    QStringList lines;
    QStringList ends;
    bool marked = false;
    bool whole = true;
    // Why a file that is there could not be read.
    std::optional<QString> unreadable;

    // A line added, or a last one followed by another, takes the file's first end.
    QString firstEnd() const { return ends.isEmpty() || ends.first().isEmpty() ? QStringLiteral("\n") : ends.first(); }
    void insert(qsizetype at, const QString& line)
    {
        const QString end = firstEnd();
        lines.insert(at, line);
        ends.insert(at, end);
    }
    QString text() const
    {
        QString text;
        for (qsizetype i = 0; i < lines.size(); ++i)
            text += lines[i] + (ends[i].isEmpty() ? firstEnd() : ends[i]);
        return text;
    }
};

struct InjectedReadFailure {
    int error = 0;
    QString path; // empty: every file
};

InjectedReadFailure& readFailure()
{
    static InjectedReadFailure failure;
    return failure;
}

struct ReadBytes {
    QByteArray bytes;
    int error = 0;
};

// The bytes of a file that is there (a folder in its place is none), or
// the errno that kept them.
std::optional<ReadBytes> bytesOf(const QString& path)
{
    const QFileInfo info(path);
    // A missing file, or a folder in its place, reads as no lines rather than as unreadable.
    if (!info.exists() || info.isDir())
        return std::nullopt;
    const InjectedReadFailure& injected = readFailure();
    if (injected.error && (injected.path.isEmpty() || injected.path == path))
        return ReadBytes{{}, injected.error};
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return errno == ENOENT ? std::nullopt : std::optional(ReadBytes{{}, errno});
    ReadBytes read;
    char block[16384];
    for (;;) {
        const ssize_t got = ::read(descriptor, block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // A failing read keeps the error even though some bytes arrived, so readLines treats
            // the whole file as unreadable.
            read.error = got < 0 ? errno : 0;
            break;
        }
        read.bytes.append(block, got);
    }
    ::close(descriptor);
    return read;
}

// Those told this run that a file of theirs cannot be read.
struct UnreadableNotice {
    std::function<void(const QString&, const QString&)> tell;
    QSet<QString> told;
};

UnreadableNotice& unreadableNotice()
{
    static UnreadableNotice notice;
    return notice;
}

Lines readLines(const QString& path, SettingsText::Encoding encoding)
{
    const std::optional<ReadBytes> read = bytesOf(path);
    if (!read)
        return {};
    if (read->error) {
        Lines unreadable;
        unreadable.unreadable = FailureWords::explainErrno(read->error, FailureWords::Target::FileRead);
        UnreadableNotice& notice = unreadableNotice();
        // Each path is told only once, until setUnreadableNotice clears told.
        if (notice.tell && !notice.told.contains(path)) {
            notice.told.insert(path);
            notice.tell(path, *unreadable.unreadable);
        }
        return unreadable;
    }
    const SettingsText::Decoded decoded = SettingsText::decode(read->bytes, encoding);
    Lines lines{{}, {}, decoded.marked, decoded.whole, std::nullopt};
    // "\r\n" comes first in the pattern so CR LF matches as one end, not as CR followed by an
    // empty line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\n|\r"));
    qsizetype start = 0;
    for (QRegularExpressionMatchIterator ends = lineEnd.globalMatch(decoded.text); ends.hasNext();) {
        const QRegularExpressionMatch end = ends.next();
        lines.lines << decoded.text.mid(start, end.capturedStart() - start);
        lines.ends << end.captured();
        start = end.capturedEnd();
    }
    // Text after the last end becomes a line with an empty end.
    if (start < decoded.text.size()) {
        lines.lines << decoded.text.mid(start);
        lines.ends << QString();
    }
    return lines;
}

// The section name of a "[name]" line, a comment after it allowed
// ("[sel] ; daily"), or nothing. Views, as a scan meets every line.
std::optional<QStringView> sectionOf(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // Each ']' is tried in turn: for "[a]b] ; x" the first leaves "b] ; x" after it, so the name
    // becomes "a]b". For "[sel]x" there is no name.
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
    // Only the text before the first '=' is compared. A line "=x" has an empty key.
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
    // With no section set, every write is hit.
    const bool hit = failure.section.isEmpty()
                     || std::any_of(entries.begin(), entries.end(), [&failure](const IniFile::Entry& entry) {
                            return sameName(entry.section, failure.section)
                                   && (failure.key.isEmpty() || sameName(entry.key, failure.key));
                        });
    return hit ? failure.error : 0;
}

// Sets key = value in its section, adding the section or the key as needed.
void put(Lines& file, const IniFile::Entry& entry)
{
    QStringList& lines = file.lines;
    const QString line = entry.key + QLatin1Char('=') + entry.value;
    // Only the first section of that name is used. Any section line after it ends the scan,
    // including a repeat of the same name.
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
        // The first key line found is replaced whole, so "x = 1" becomes "x=1".
        if (isKeyLine(lines[i], entry.key)) {
            lines[i] = line;
            return;
        }
        // New keys go after the section's last non-blank line. For "[a]", "x=1", "", "[b]", a new
        // y goes at 2 and the blank line stays before "[b]".
        if (!lines[i].trimmed().isEmpty())
            insertAt = i + 1;
    }
    if (sectionStart < 0) {
        // A missing section is added at the end, followed by its key.
        file.insert(lines.size(), QLatin1Char('[') + entry.section + QLatin1Char(']'));
        file.insert(lines.size(), line);
    } else {
        file.insert(insertAt, line);
    }
}

}

void IniFile::setWriteFailure(int error, const QString& section, const QString& key) { writeFailure() = {error, section, key}; }

void IniFile::setReadFailure(int error, const QString& path) { readFailure() = {error, path}; }

void IniFile::setUnreadableNotice(std::function<void(const QString& path, const QString& reason)> tell)
{
    unreadableNotice() = {std::move(tell), {}};
}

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
    // Unlike put, this scan also looks inside a repeated section of the same name and returns the
    // first match. An absent key and an empty value both give "".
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
    // An unreadable file gives no lines, so every key reads as "".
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
    // All entries are checked before anything is read, so a single bad entry stops the whole
    // write.
    for (const Entry& entry : entries) {
        if (breaksLines(entry.section) || breaksLines(entry.key) || breaksLines(entry.value))
            return fail(QStringLiteral("[%1] %2 的值含有换行符，未写入").arg(entry.section, entry.key));
    }
    if (entries.isEmpty())
        return true;
    const Lines stored = readLines(m_path, m_encoding);
    // An empty reading of it would replace every setting it holds.
    if (stored.unreadable)
        return fail(*stored.unreadable + QStringLiteral("，改写会丢失其中的设置，未写入"));
    Lines lines = stored;
    for (const Entry& entry : entries)
        put(lines, entry);
    // An existing file is left untouched only when every line already read exactly key=value.
    if (lines.lines == stored.lines && QFileInfo::exists(m_path))
        return true;
    // This is checked after the comparison, so a write that changes nothing succeeds even on such
    // a file.
    if (!stored.whole)
        return fail(QStringLiteral("文件中有无法识别的字符（不是 UTF-8、UTF-16 或 GBK 文本），改写会损坏它，未写入"));
    // The rewrite keeps the file's marked flag. A test's injected errno is handed to FileReplace,
    // which fails where the system would.
    const std::optional<QString> failure = FileReplace::replace(m_path,
                                                                SettingsText::encode(lines.text(), m_encoding, stored.marked),
                                                                injectedFor(entries));
    // Returns true when FileReplace reports no failure.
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
    // A stored empty value also yields the default.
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
    // The injected errno applies to the folder check only when no section was given.
    return FileReplace::folderRefusal(folder(), writeFailure().section.isEmpty() ? writeFailure().error : 0);
}
