#include "desktop.h"

#include <QCoreApplication>

// Starts the command its first argument names through the program's runner
// and waits for it: a program a test can kill while the command runs.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    CommandRunner::installReal();
    CommandRunner::instance().start(QString::fromLocal8Bit(argv[1]), {}, 60000,
                                    [](const CommandResult&) { QCoreApplication::exit(0); });
    return QCoreApplication::exec();
}
