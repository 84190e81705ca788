#pragma once
#include "settingstext.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// An INI file with the semantics of the old private-profile calls: a missing
// file, section or key reads ""; section and key names ignore case; a section
// line may end in a comment ("[sel] ; daily"); values are stored as given,
// without escaping (so one breaking a line is refused), and read whole
// without their outer blanks; writing creates the folder, the file and the
// section when they are missing, and keeps every other line with the
// characters it read and its own end (CR LF, LF or CR; a line added takes
// the file's first). A write that changes nothing leaves the file as it is.
// The encoding says how an unmarked file is read and how a rewrite is stored
// (SettingsText).
class IniFile {
public:
    using Encoding = SettingsText::Encoding;
    struct Entry {
        QString section;
        QString key;
        QString value;
    };
    // Every key of the file as one read decoded it: an action that needs
    // several keys reads and decodes the file once.
    class Values {
    public:
        QString value(const QString& section, const QString& key) const;

    private:
        friend class IniFile;
        QStringList m_lines;
    };

    explicit IniFile(QString path, Encoding encoding = Encoding::Utf8);

    QString read(const QString& section, const QString& key) const;
    Values readAll() const;
    // Stores every entry in one rewrite of the file, or nothing: a failed
    // write leaves the file whole as it was and gives the reason in *reason,
    // in the program's words.
    // A value holding a line break or NUL is refused, as it would forge
    // other lines; so is the rewrite of a file that does not decode whole.
    bool write(const QList<Entry>& entries, QString* reason = nullptr) const;
    bool write(const QString& section, const QString& key, const QString& value, QString* reason = nullptr) const;
    const QString& path() const { return m_path; }

    static bool breaksLines(const QString& value);

    // Test seam: while set (an errno, 0 for none), every write that stores
    // that key of that section (any key when none is given; any write, and
    // the folder check, when no section is given) fails with it where the
    // system would give it (FileReplace).
    static void setWriteFailure(int error, const QString& section = {}, const QString& key = {});
    // Test seam: while set, the file at that path (any file when none is
    // given) is there but cannot be read, failing with that errno.
    static void setReadFailure(int error, const QString& path = {});

    // A file that is there but cannot be read is never taken for an empty
    // one: it reads as empty (the defaults), a write to it is refused, and
    // the first read of it this run calls tell with its path and the reason.
    // Setting it starts a new run.
    static void setUnreadableNotice(std::function<void(const QString& path, const QString& reason)> tell);

private:
    QString m_path;
    Encoding m_encoding;
};

// Per-user program settings (application, section, key), one INI file per
// application under $XDG_CONFIG_HOME/<program>/.
namespace UserSettings {
QString get(const QString& application, const QString& section, const QString& key, const QString& defaultValue = {});
IniFile::Values getAll(const QString& application);
bool save(const QString& application, const QString& section, const QString& key, const QString& value);
bool save(const QString& application, const QList<IniFile::Entry>& entries);
QString filePath(const QString& application);
// The running program's folder of its own settings: $XDG_CONFIG_HOME/<program>.
QString folder();
// Why the folder cannot take a new file, or nothing when it can.
std::optional<QString> unwritable();
}
