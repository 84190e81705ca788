#pragma once
#include <QFile>
#include <QString>
#include <sqlite3.h>

// The schema files and the books the schema tests make from them.
namespace SchemaBook {
inline QString schemaFile(const char* name) { return QStringLiteral(VARNHOLT_SCHEMA_DIR "/") + QLatin1String(name); }

// Runs the statements on the book at path with SQLite alone; empty when
// they ran, else SQLite's text.
inline QString run(const QString& path, const QByteArray& statements)
{
    sqlite3* db = nullptr;
    char* failure = nullptr;
    QString error;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        error = QString::fromUtf8(sqlite3_errmsg(db));
    else if (sqlite3_exec(db, statements.constData(), nullptr, nullptr, &failure) != SQLITE_OK)
        error = QString::fromUtf8(failure);
    sqlite3_free(failure);
    sqlite3_close(db);
    return error;
}

// A new book at path made by running the statements of the file.
inline bool makeBook(const QString& path, const QString& statements)
{
    QFile file(statements);
    return file.open(QIODevice::ReadOnly) && run(path, file.readAll()).isEmpty();
}
}
