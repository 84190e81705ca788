/*
 * Opens the shop's SQLite file one session at a time and runs statements through it.
 * Database::openFile refuses while a session is open or the file is missing. It then opens
 * read-write, turns on extended codes, a progress handler that answers the window system, a busy
 * timeout and recursive triggers, and leaves WAL before building a DbSession. The session
 * constructor and destructor raise and lower the shared open count, which is what refuses a second
 * open. Each statement passes the observer and failure hook, is prepared once and cached by its
 * text, then is bound, stepped and reset by the Statement guard.
 */
#include "dbsession.h"
#include "appstate.h"
#include "workevents.h"

#include <QDate>
#include <QFileInfo>
#include <sqlite3.h>

namespace {
Database::FailureHook& failureHook()
{
    // These function-local statics are shared by every session; run() skips an empty hook or
    // observer.
    static Database::FailureHook hook;
    return hook;
}

Database::StatementObserver& statementObserver()
{
    static Database::StatementObserver observer;
    return observer;
}

DbError errorOf(sqlite3* db) { return DbError{sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db))}; }

int bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    if (value.isNull())
        return sqlite3_bind_null(stmt, index);
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // Bool binds as 0 or 1, and every integer type is bound as a 64-bit integer.
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::QDate:
        // Dates bind as yyyy-MM-dd text. The length -1 lets the engine read to the terminator, and
        // SQLITE_TRANSIENT has it copy the temporary string before that string is destroyed.
        return sqlite3_bind_text16(stmt, index, value.toDate().toString(QStringLiteral("yyyy-MM-dd")).utf16(), -1,
                                   SQLITE_TRANSIENT);
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QString text = value.toString();
        // Anything else binds as its string form. The length is in bytes, twice the UTF-16 unit
        // count, so a 3-character name passes 6.
        return sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    }
    }
}

// Engine instructions between two looks at the clock: some microseconds of
// work, so a long statement still lets the program answer the window system.
constexpr int instructionsBetweenAnswers = 1000;

int answerWindowSystem(void*)
{
    WorkEvents::answer();
    return 0;
}

// The closed books are one whole file only in rollback-journal mode: a file
// that arrives in WAL mode leaves it here, its WAL checkpointed into it (and
// a hot journal beside it is rolled back, as the first read does). The pragma
// answers the mode it kept, without an error, when it cannot change it. A
// file that is no database has no mode: whoever reads it first tells so.
DbStatus leaveWal(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode = DELETE", -1, &stmt, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    // The mode is copied before finalize, which frees the column text.
    const QByteArray mode = rc == SQLITE_ROW ? QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)))
                                             : QByteArray();
    const DbError error = errorOf(db);
    sqlite3_finalize(stmt);
    if (rc == SQLITE_ROW && mode == "delete")
        return {};
    if (rc == SQLITE_ROW)
        return DbError{SQLITE_READONLY, QStringLiteral("无法离开 WAL 模式：日志模式仍为 ") + QString::fromUtf8(mode)};
    return (error.code & 0xff) == SQLITE_NOTADB ? DbStatus() : DbStatus(error);
}

// Leaves a cached statement ready for its next use.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement()
    {
        if (!stmt)
            return;
        // Resetting and clearing bindings lets the next run() bind afresh. The handle itself stays
        // cached until the session's destructor finalizes it.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};
}

int& Database::openSessions()
{
    static int count = 0;
    return count;
}

const int Database::OpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;

bool Database::isOpen() { return openSessions() > 0; }

DbStatus Database::runInTransaction(const std::function<DbStatus(DbSession&)>& work)
{
    auto conn = open();
    if (!conn)
        return conn.error();
    return conn->transaction(work);
}
void Database::setFailureHook(FailureHook hook) { failureHook() = std::move(hook); }
void Database::setStatementObserver(StatementObserver observer) { statementObserver() = std::move(observer); }

DbResult<DbSession> Database::open() { return openFile(AppState::instance().databasePath()); }

DbResult<DbSession> Database::openFile(const QString& path)
{
    // Only one session may be open at a time. The refusal uses SQLITE_MISUSE, which DbReason words
    // as another operation of this program.
    if (isOpen())
        return DbError{SQLITE_MISUSE, QStringLiteral("数据库连接已在使用中")};
    // This is checked first because OpenFlags lacks SQLITE_OPEN_CREATE; a missing path or a
    // directory fails here with a readable message.
    if (!QFileInfo(path).isFile())
        return DbError{SQLITE_CANTOPEN, QStringLiteral("找不到数据库文件 ") + path};
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, Database::OpenFlags, nullptr);
    if (rc != SQLITE_OK) {
        DbError error = db ? errorOf(db) : DbError{rc, QString::fromUtf8(sqlite3_errstr(rc))};
        error.message += QStringLiteral(": ") + path;
        sqlite3_close_v2(db);
        return error;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_progress_handler(db, instructionsBetweenAnswers, answerWindowSystem, nullptr);
    sqlite3_busy_timeout(db, 3000);
    // Without it a REPLACE deletes the old row without its delete triggers,
    // and the totals they keep would go stale.
    if (sqlite3_exec(db, "PRAGMA recursive_triggers = ON", nullptr, nullptr, nullptr) != SQLITE_OK) {
        DbError error = errorOf(db);
        sqlite3_close_v2(db);
        return error;
    }
    if (const DbStatus left = leaveWal(db); !left) {
        sqlite3_close_v2(db);
        return left.error();
    }
    // Only here does the session count rise, so every earlier failure leaves it unchanged.
    return DbSession(db);
}

DbSession::DbSession(sqlite3* db)
    : m_db(db)
{
    ++Database::openSessions();
}

// The moved-from session keeps a null handle, so its destructor returns early and the count drops
// only once.
DbSession::DbSession(DbSession&& other) noexcept
    : m_db(std::exchange(other.m_db, nullptr))
    , m_statements(std::exchange(other.m_statements, {}))
{
}

DbSession::~DbSession()
{
    if (!m_db)
        return;
    for (sqlite3_stmt* stmt : std::as_const(m_statements))
        sqlite3_finalize(stmt);
    if (inTransaction())
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close_v2(m_db);
    --Database::openSessions();
}

bool DbSession::inTransaction() const { return m_db && sqlite3_get_autocommit(m_db) == 0; }

// One value of the current row, kept as the engine gives it.
void DbSession::appendValue(Rows& rows, sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        rows.appendInteger(sqlite3_column_int64(stmt, column));
        break;
    case SQLITE_FLOAT:
        rows.appendReal(sqlite3_column_double(stmt, column));
        break;
    case SQLITE_TEXT:
        rows.appendText(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)), sqlite3_column_bytes(stmt, column));
        break;
    case SQLITE_BLOB:
        rows.appendBlob(sqlite3_column_blob(stmt, column), sqlite3_column_bytes(stmt, column));
        break;
    default:
        rows.appendNull();
        break;
    }
}

DbResult<int> DbSession::run(const QString& sql, const QVariantList& params, Rows* rows, ColumnSums* sums)
{
    if (statementObserver())
        statementObserver()(sql, params);
    if (failureHook()) {
        if (auto injected = failureHook()(sql))
            return *injected;
    }
    // The Statement guard resets the cached handle on every return below, whether it is an error
    // or not.
    Statement statement{m_statements.value(sql)};
    if (!statement.stmt) {
        // SQLITE_PREPARE_PERSISTENT marks the statement as long-lived, and the text length is
        // given in bytes.
        if (sqlite3_prepare16_v3(m_db, sql.utf16(), int(sql.size() * sizeof(char16_t)), SQLITE_PREPARE_PERSISTENT,
                                 &statement.stmt, nullptr)
            != SQLITE_OK)
            return errorOf(m_db);
        if (statement.stmt)
            m_statements.insert(sql, statement.stmt);
    }
    for (int i = 0; i < params.size(); ++i) {
        if (bindValue(statement.stmt, i + 1, params[i]) != SQLITE_OK)
            return errorOf(m_db);
    }
    const int columnCount = sqlite3_column_count(statement.stmt);
    Rows read;
    if (rows) {
        QStringList columns;
        for (int c = 0; c < columnCount; ++c)
            columns << QString::fromUtf8(sqlite3_column_name(statement.stmt, c));
        read = Rows(std::move(columns));
    }
    // summed holds each requested column's index in the result. The sums are reset to one ExactSum
    // per column before stepping.
    QList<int> summed;
    if (rows && sums) {
        for (const QString& column : std::as_const(sums->columns))
            summed << read.columnIndex(column);
        sums->sums.assign(std::size_t(summed.size()), {});
    }
    int rc;
    while ((rc = sqlite3_step(statement.stmt)) == SQLITE_ROW) {
        // Without rows the statement is still stepped to its end, which is how exec runs writes.
        if (!rows)
            continue;
        for (int c = 0; c < columnCount; ++c)
            appendValue(read, statement.stmt, c);
        read.endRow();
        for (qsizetype s = 0; s < summed.size(); ++s)
            sums->sums[std::size_t(s)].addCell(read, read.count() - 1, summed[s]);
    }
    if (rc != SQLITE_DONE)
        return errorOf(m_db);
    if (rows)
        *rows = std::move(read);
    // For a query this is whatever the connection's last write left, and query() drops it.
    return sqlite3_changes(m_db);
}

DbResult<Rows> DbSession::query(const QString& sql, const QVariantList& params, ColumnSums* sums)
{
    Rows rows;
    const DbResult<int> result = run(sql, params, &rows, sums);
    if (!result)
        return result.error();
    return rows;
}

DbResult<int> DbSession::exec(const QString& sql, const QVariantList& params) { return run(sql, params, nullptr); }

DbResult<int> DbSession::insert(const QString& table, const ColumnValues& values)
{
    QStringList names;
    QStringList marks;
    QVariantList params;
    for (const auto& [column, value] : values) {
        // Each column name is double-quoted with inner quotes doubled, so a"b becomes "a""b".
        names << QLatin1Char('"') + QString(column).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        marks << QStringLiteral("?");
        params << value;
    }
    return exec(
        QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
        params);
}

DbStatus DbSession::transaction(const std::function<DbStatus(DbSession&)>& work)
{
    // IMMEDIATE takes the write lock up front, so a busy file fails here, after the busy timeout,
    // rather than midway through work.
    if (auto begun = exec(QStringLiteral("BEGIN IMMEDIATE")); !begun)
        return begun.error();
    DbStatus status = work(*this);
    if (status) {
        if (auto committed = exec(QStringLiteral("COMMIT")); committed)
            return {};
        else
            status = committed.error();
    }
    // A failed COMMIT may leave the transaction open, or the engine may already have rolled it
    // back. ROLLBACK runs only if one is still open.
    if (inTransaction())
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return status;
}
