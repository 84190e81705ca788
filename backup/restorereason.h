#pragma once
#include "dbresult.h"
#include "failurewords.h"

#include <QString>

// Why a restore put nothing in place, in the shop's words. Unknown tells no
// more than that the restore failed.
struct RestoreReason {
    enum Kind {
        Unknown,
        ForeignFile,   // not a database of these books
        Incomplete,    // cut off or damaged
        Lacking,       // a database of the books without part of them: detail says which
        EntryRefused,  // an archive entry outside the folder, past the limits or through a link: detail may say which
        NoSpace,       // for the file, or for bringing it up to date
        NewerVersion,  // made by a newer program: detail is the book's version
        UpgradeFailed, // could not be brought up to date: detail says why
        TooLarge,      // larger than any backup of the books can be
        Missing,       // no such file
        InUse,         // the books themselves, or the work file beside them
        Failed,        // anything else: detail says what, in the shop's words
    };
    RestoreReason(Kind kind = Unknown, QString detail = {})
        : kind(kind)
        , detail(std::move(detail))
    {
    }

    // What a database error, or a system call's errno on the file or on
    // its folder, means for a restore.
    static RestoreReason fromDb(const DbError& error);
    static RestoreReason fromSystem(int code, FailureWords::Target target);
    // Anything else: what failed in the shop's words, then its cause.
    static RestoreReason failed(const QString& words, const QString& cause);
    // A file that could not be read, named, with the system's text.
    static RestoreReason unreadable(const QString& path, const QString& cause);

    Kind kind;
    QString detail; // what the book lacks, its version, the upgrade's failure, what else failed

    QString text() const;
};

// How a restore ended, and what the shop is told.
struct RestoreResult {
    bool restored = false;
    RestoreReason reason; // when not restored

    // "成功恢复数据！", or "数据恢复失败！" with the reason on a line of its own.
    QString message() const;
};
