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
    FileInTheWay,      // 已有同名的文件
    FolderInTheWay,    // 已有同名的文件夹
    Other,             // 读写文件出错
    // A network transfer's ends.
    NoServer,        // 没有设置服务器地址
    BadAddress,      // 服务器地址无效
    HostUnknown,     // 找不到服务器
    CannotConnect,   // 无法连接服务器
    NoAnswer,        // 服务器没有回答
    ConnectionLost,  // 与服务器的连接中断
    Garbled,         // 服务器的回答无法识别
    RedirectRefused, // 服务器转向了不允许的地址
    SecureFailed,    // 无法建立安全连接
    NetworkOther,    // 网络传输出错
};

// What was being done when the call failed: an errno means one thing for the
// file itself (opened or written), another for a file being read, and
// another for its folder (a file made, renamed or removed in it).
enum class Target { File, FileRead, Folder };

QString words(Failure failure);
Failure fromErrno(int code, Target target);
// What libcurl's code of a failed transfer means.
Failure fromTransfer(int curlCode);

// The words, then the system's text in brackets when it adds something.
QString explain(Failure failure, const QString& systemText);
// The same for an errno, with the system's text for it.
QString explainErrno(int code, Target target);
// The same for a failed transfer, with libcurl's text.
QString explainTransfer(int curlCode, const QString& libcurlText);
}
