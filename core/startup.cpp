#include "startup.h"
#include "appstate.h"
#include "bookschema.h"
#include "dbsession.h"
#include "paths.h"

#include <QDir>
#include <sys/stat.h>

namespace {
const QString databaseName = QStringLiteral("db_kcgl.mdb");

// Why the file cannot serve as the shop's books, or "" when it can. An empty
// file or another program's database would otherwise surface later as a
// missing table, and a book without one of its tables or columns would fail
// its first upgrade, sale or report; a file the engine cannot read at all is
// left to the login form, which reports the engine's error.
QString refusalOf(const QString& path)
{
    const auto lacks = Database::read([](DbSession& s) { return BookSchema::lacking(s, BookSchema::Scope::BookTables); });
    if (!lacks || lacks->isEmpty())
        return {};
    if (BookSchema::lacksEveryTable(*lacks))
        return path + QStringLiteral(" 不是本店的数据库。");
    return StartupOutcome::incomplete(path, lacks->constFirst()).refusal;
}
}

StartupOutcome StartupOutcome::incomplete(const QString& path, const BookSchema::Lack& lack)
{
    return {path + QStringLiteral(" 不完整：") + lack.text() + QStringLiteral("。")};
}

StartupOutcome prepareVarnholt()
{
    ::umask(077);
    AppState& app = appState();
    app.appPath = Paths::appPath();
    QString reason;
    if (!Paths::prepareAppPath(app.appPath, Paths::deliveredDir(), {databaseName}, &reason))
        return {QStringLiteral("无法复制数据库到文件夹：") + QDir::toNativeSeparators(app.appPath) + QLatin1Char('\n') + reason};
    return {refusalOf(QDir::toNativeSeparators(app.appPath + QLatin1Char('/') + databaseName))};
}
