/*
 * Starts the program: sets up the application object, its name and the process-wide hooks, then
 * runs startVarnholt and enters the event loop only when asked to, otherwise returning its exit
 * code.
 */
#include "closesunderpopup.h"
#include "desktop.h"
#include "keptwindows.h"
#include "program.h"
#include "qttranslation.h"
#include "settingsnotice.h"
#include "startvarnholt.h"

#include <QApplication>

int main(int argc, char** argv)
{
    KeptWindowsApplication app(argc, argv);
    ClosesUnderPopup::install();
    QApplication::setApplicationName(QStringLiteral("Varnholt"));
    Program::setName(QStringLiteral("Varnholt"));
    QtTranslation::install();
    tellUnreadableSettings();
    // Any non-empty VARNHOLT_DRY_RUN leaves the real desktop opener and command runner
    // uninstalled.
    if (qEnvironmentVariableIsEmpty("VARNHOLT_DRY_RUN")) {
        DesktopOpener::installReal();
        CommandRunner::installReal();
    }
    const StartupResult start = startVarnholt();
    if (!start.runEventLoop)
        return start.exitCode;
    return app.exec();
}
