/*
 * Keeps the shop program's process-wide state in one function-local static, with the administrator
 * test, the book's path under appPath, and a reset that tests call between cases.
 */
#include "appstate.h"

AppState& AppState::instance()
{
    static AppState state;
    return state;
}

bool AppState::isAdministrator() const { return currentOperator == QStringLiteral("管理员"); }

QString AppState::databasePath() const { return appPath + QStringLiteral("/db_kcgl.mdb"); }

void AppState::reset()
{
    appPath.clear();
    currentOperator.clear();
    slipMode.clear();
    bMod3 = false;
    backupTrigger = {};
    trayForm = nullptr;
    recordsConditions.clear();
    booksBusy = 0;
    // The instance lock that AppState exposes is a reference to ProgramState's lock, so resetting
    // ProgramState clears it as well.
    ProgramState::instance().reset();
}
