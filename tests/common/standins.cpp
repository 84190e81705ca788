#include "standins.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>

StandInCommands::StandInCommands(QString folder)
    : m_folder(std::move(folder))
    , m_savedPath(qgetenv("PATH"))
{
    // PATH becomes this one folder; the destructor puts the saved value back.
    qputenv("PATH", m_folder.toLocal8Bit());
}

StandInCommands::~StandInCommands() { qputenv("PATH", m_savedPath); }

bool StandInCommands::add(const QString& name, const QByteArray& body) const
{
    const QString path = m_folder + QLatin1Char('/') + name;
    // The body gets a /bin/sh line and a trailing newline, and owner execute is added to whatever
    // permissions the write left.
    return TestFiles::writeFile(path, "#!/bin/sh\n" + body + '\n')
           && QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

bool processGroupRunning(qint64 group)
{
    const QStringList processes = QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs);
    for (const QString& process : processes) {
        QFile stat(QStringLiteral("/proc/") + process + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid pgrp …; the name may hold blanks and brackets.
        const QByteArray line = stat.readAll();
        // Fields are taken after the last ')', since the name may hold brackets; fields[0] is then
        // the state and fields[2] the group, and zombies (Z) don't count.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[0] != "Z" && fields[2].toLongLong() == group)
            return true;
    }
    return false;
}
