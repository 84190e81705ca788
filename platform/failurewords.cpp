/*
 * Turns errno values and libcurl codes into the program's own failure kinds, and each kind into
 * one fixed text. The explain functions put that text first and the system's text after it in
 * full-width brackets, so a message never shows the system's text alone.
 */
#include "failurewords.h"

#include <cerrno>
#include <curl/curl.h>
#include <cstring>

namespace FailureWords {

QString words(Failure failure)
{
    switch (failure) {
    case Failure::NoSpace:
        return QStringLiteral("磁盘空间不足");
    case Failure::FolderNotWritable:
        return QStringLiteral("文件夹不可写");
    case Failure::ReadOnly:
        return QStringLiteral("文件只读");
    case Failure::Corrupt:
        return QStringLiteral("文件损坏");
    case Failure::SumOverflow:
        return QStringLiteral("金额过大，无法汇总");
    case Failure::Missing:
        return QStringLiteral("文件不存在");
    case Failure::FolderMissing:
        return QStringLiteral("文件夹不存在");
    case Failure::NotReadable:
        return QStringLiteral("文件不可读");
    case Failure::FileInTheWay:
        return QStringLiteral("已有同名的文件");
    case Failure::FolderInTheWay:
        return QStringLiteral("已有同名的文件夹");
    case Failure::NoServer:
        return QStringLiteral("没有设置服务器地址");
    case Failure::BadAddress:
        return QStringLiteral("服务器地址无效");
    case Failure::HostUnknown:
        return QStringLiteral("找不到服务器");
    case Failure::CannotConnect:
        return QStringLiteral("无法连接服务器");
    case Failure::NoAnswer:
        return QStringLiteral("服务器没有回答");
    case Failure::ConnectionLost:
        return QStringLiteral("与服务器的连接中断");
    case Failure::Garbled:
        return QStringLiteral("服务器的回答无法识别");
    case Failure::RedirectRefused:
        return QStringLiteral("服务器转向了不允许的地址");
    case Failure::SecureFailed:
        return QStringLiteral("无法建立安全连接");
    case Failure::NetworkOther:
        return QStringLiteral("网络传输出错");
    case Failure::Other:
        break;
    }
    // Reached by Failure::Other and by any value that no case returns for, so every kind gets some
    // text.
    return QStringLiteral("读写文件出错");
}

Failure fromErrno(int code, Target target)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return Failure::NoSpace;
    case EROFS:
    case EACCES:
    case EPERM:
        // EROFS, EACCES and EPERM share one answer for each target: a read gives NotReadable, a
        // folder gives FolderNotWritable, and any other file gives ReadOnly. For example, EACCES
        // with Target::Folder gives FolderNotWritable.
        if (target == Target::FileRead)
            return Failure::NotReadable;
        return target == Target::Folder ? Failure::FolderNotWritable : Failure::ReadOnly;
    case ENOENT:
        // A missing path is named as a folder only when the folder was the target.
        return target == Target::Folder ? Failure::FolderMissing : Failure::Missing;
    default:
        // Any other errno, EIO for example, becomes the general read/write failure.
        return Failure::Other;
    }
}

Failure fromTransfer(int curlCode)
{
    switch (curlCode) {
    case CURLE_URL_MALFORMAT:
        return Failure::BadAddress;
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
        return Failure::HostUnknown;
    case CURLE_COULDNT_CONNECT:
        return Failure::CannotConnect;
    case CURLE_GOT_NOTHING:
    case CURLE_OPERATION_TIMEDOUT:
        return Failure::NoAnswer;
    case CURLE_PARTIAL_FILE:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
        return Failure::ConnectionLost;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_HTTP2:
    case CURLE_BAD_CONTENT_ENCODING:
        return Failure::Garbled;
    // The address itself is always http: another scheme comes from a redirect.
    case CURLE_UNSUPPORTED_PROTOCOL:
        return Failure::RedirectRefused;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
        return Failure::SecureFailed;
    default:
        // Codes not listed become NetworkOther, so a transfer never turns into a file failure.
        return Failure::NetworkOther;
    }
}

QString explain(Failure failure, const QString& systemText)
{
    const QString said = words(failure);
    // An empty system text, or one that equals the words, adds nothing, so the words stand alone
    // and are never repeated.
    if (systemText.isEmpty() || systemText == said)
        return said;
    return said + QStringLiteral("（") + systemText + QStringLiteral("）");
}

QString explainErrno(int code, Target target)
{
    // strerror's text is read in the local 8-bit encoding, which suits a localised C library.
    return explain(fromErrno(code, target), QString::fromLocal8Bit(std::strerror(code)));
}

QString explainTransfer(int curlCode, const QString& libcurlText) { return explain(fromTransfer(curlCode), libcurlText); }

}
