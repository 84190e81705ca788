#include "failurewords.h"

#include <cerrno>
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
    case Failure::Other:
        break;
    }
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
        if (target == Target::FileRead)
            return Failure::NotReadable;
        return target == Target::Folder ? Failure::FolderNotWritable : Failure::ReadOnly;
    case ENOENT:
        return target == Target::Folder ? Failure::FolderMissing : Failure::Missing;
    default:
        return Failure::Other;
    }
}

QString explain(Failure failure, const QString& systemText)
{
    const QString said = words(failure);
    if (systemText.isEmpty() || systemText == said)
        return said;
    return said + QStringLiteral("（") + systemText + QStringLiteral("）");
}

QString explainErrno(int code, Target target)
{
    return explain(fromErrno(code, target), QString::fromLocal8Bit(std::strerror(code)));
}

}
