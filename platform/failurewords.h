#pragma once
#include <QString>

// The system's failures in the program's own words, one table for both
// programs. A message says what failed, then why in these words; the
// system's own text may follow in brackets, never stand alone.
namespace FailureWords {
enum class Failure {
    NoSpace,           // 磁盘空间不足
    FolderNotWritable, // 文件夹不可写
    ReadOnly,          // 文件只读
    Corrupt,           // 文件损坏
    SumOverflow,       // 金额过大，无法汇总
    Missing,           // 文件不存在
    FolderMissing,     // 文件夹不存在
    NotReadable,       // 文件不可读
    Other,             // 读写文件出错
};

// What was being done when the call failed: an errno means one thing for the
// file itself (opened or written), another for a file being read, and
// another for its folder (a file made, renamed or removed in it).
enum class Target { File, FileRead, Folder };

QString words(Failure failure);
Failure fromErrno(int code, Target target);

// The words, then the system's text in brackets when it adds something.
QString explain(Failure failure, const QString& systemText);
// The same for an errno, with the system's text for it.
QString explainErrno(int code, Target target);
}
