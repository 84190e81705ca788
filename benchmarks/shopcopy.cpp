/*
 * Gives a long work a fresh copy of a book to change in a folder of its own, and takes a book back
 * to version 0. A ShopCopy points the shared appPath at its folder for as long as it lives and
 * puts the earlier path back when it goes, so copies must not overlap. makeVersionZero works on a
 * book's path alone, within one transaction.
 */
#include "shopcopy.h"
#include "appstate.h"
#include "dbsession.h"
#include "salestotals.h"

#include <QDir>
#include <QFile>
#include <QStringList>

ShopCopy::ShopCopy(const QString& book, const QString& folder)
    : m_folder(folder)
    , m_appPath(appState().appPath)
{
    // Emptied first because QFile::copy fails when the target already exists, so a book left by an
    // earlier run would make this copy invalid.
    QDir(m_folder).removeRecursively();
    m_valid = QDir().mkpath(m_folder) && QFile::copy(book, databasePath());
    // Set even when the copy failed; callers check isValid() before using the book.
    appState().appPath = m_folder;
}

ShopCopy::~ShopCopy()
{
    appState().appPath = m_appPath;
    QDir(m_folder).removeRecursively();
}

QString ShopCopy::databasePath() const { return m_folder + QStringLiteral("/db_kcgl.mdb"); }

bool makeVersionZero(const QString& path, QString* reason)
{
    QFile schema(QStringLiteral(VARNHOLT_SCHEMA_V0));
    if (!schema.open(QIODevice::ReadOnly)) {
        *reason = schema.fileName() + QStringLiteral(": ") + schema.errorString();
        return false;
    }
    // Only lines that begin with CREATE INDEX are taken, so each index must stand on one line of
    // the schema file.
    QStringList firstIndexes;
    for (const QString& line : QString::fromUtf8(schema.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("CREATE INDEX")))
            firstIndexes << line;
    }
    auto conn = Database::openFile(path);
    if (!conn) {
        *reason = conn.error().text();
        return false;
    }
    (void)conn->exec(QStringLiteral("PRAGMA cache_size = -524288"));
    const DbStatus made = conn->transaction([&](DbSession& s) -> DbStatus {
        // Indexes with a null sql are the ones SQLite makes for constraints, which cannot be
        // dropped, so only those from explicit CREATE INDEX are dropped.
        auto later = s.query(QStringLiteral("select type, name from sqlite_master where (type = 'trigger' and name glob "
                                            "'totals_*') or (type = 'index' and sql is not null)"));
        if (!later)
            return later.error();
        for (int i = 0; i < later->count(); ++i) {
            const QString drop = QStringLiteral("DROP %1 \"%2\"")
                                     .arg(later->text(i, QStringLiteral("type")).toUpper(),
                                          later->text(i, QStringLiteral("name")));
            if (auto dropped = s.exec(drop); !dropped)
                return dropped.error();
        }
        for (const QString& table : SalesTotals::tables()) {
            if (auto dropped = s.exec(QStringLiteral("DROP TABLE IF EXISTS \"%1\"").arg(table)); !dropped)
                return dropped.error();
        }
        for (const QString& index : firstIndexes) {
            if (auto created = s.exec(index); !created)
                return created.error();
        }
        return s.exec(QStringLiteral("PRAGMA user_version = 0")).status();
    });
    // reason is written only on failure and must not be null.
    if (!made)
        *reason = made.error().text();
    return bool(made);
}
