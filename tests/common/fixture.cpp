/*
 * Sets up and tears down the world each test case runs in. init gives the case a fresh temporary
 * root with its own home, config, data, runtime and temp folders, and points the environment at
 * them. It then resets the tested program's state and puts message boxes, file dialogs, the clock
 * and outside effects under script or recording. cleanup closes the leftover windows, resets the
 * same hooks and state and drops the root. Only after that does it fail the case for a database
 * session left open or a queued answer never used.
 */
#include "fixture.h"
#include "appstate.h"
#include "clock.h"
#include "curltransfer.h"
#include "dbsession.h"
#include "desktop.h"
#include "environment.h"
#include "filedialogs.h"
#include "formregistry.h"
#include "inifile.h"
#include "messagebox.h"
#include "paths.h"
#include "settingsnotice.h"
#include "program.h"
#include "teskarnstate.h"
#include "trayavailability.h"
#include "usbserial.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QWidget>

namespace {
// Installed as MessageBox's action for a box that arrives with an empty answer queue; the failure
// names title and text so the box can be found.
void failUnqueuedBox(const MessageBoxRecord& box)
{
    const QByteArray message = "message box without a queued answer: " + box.title.toUtf8() + " / " + box.text.toUtf8();
    QTest::qFail(message.constData(), __FILE__, __LINE__);
}

// The same for a file dialog, named by its caption.
void failUnqueuedDialog(const QString& caption)
{
    const QByteArray message = "file dialog without a queued answer: " + caption.toUtf8();
    QTest::qFail(message.constData(), __FILE__, __LINE__);
}

void closeAllWindows()
{
    // Child widgets go with their top-level window, and the notification-area icon's window goes
    // with the icon, so both are skipped.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        // A notification-area icon's own window goes with the icon (a real
        // one stands on an X server's notification area).
        if (!window->parentWidget() && !window->inherits("QSystemTrayIconSys"))
            window->deleteLater();
    }
    // deleteLater alone waits for the event loop; delivering the posted deletions here removes the
    // windows before cleanup checks the database session and resets state.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}

// The fixed moment every case starts at; init installs the test clock on it.
QDateTime VarnholtTestCase::defaultNow() { return QDateTime(QDate(2024, 3, 5), QTime(9, 0, 0)); }

// The temporary folder the test run started with: each case's own TMPDIR
// lies inside a root that is gone after the case.
static const QString& baseTempPath()
{
    // Read once, on the first call, which comes in init before TMPDIR is set to the case's own
    // folder; later reads would land inside a root that cleanup removes.
    static const QString path = QDir::tempPath();
    return path;
}

// The program's folder inside the case's root, with a blank and non-ASCII characters in its name.
QString VarnholtTestCase::appPath() const { return root() + QStringLiteral("/店铺 数据"); }
QString VarnholtTestCase::dbPath() const { return appPath() + QStringLiteral("/db_kcgl.mdb"); }

void VarnholtTestCase::init()
{
    // A fresh root per case, removed with everything in it when cleanup resets m_root.
    m_root = std::make_unique<QTemporaryDir>(baseTempPath() + QStringLiteral("/varnholt-test-XXXXXX"));
    QVERIFY(m_root->isValid());
    const QString base = m_root->path();
    for (const char* folder : {"home", "config", "data", "run", "tmp"})
        QVERIFY(QDir(base).mkpath(QString::fromLatin1(folder)));
    // Owner-only access, as XDG_RUNTIME_DIR is expected to have.
    QFile::setPermissions(base + QStringLiteral("/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Every per-user location is redirected into the root, so no case touches the real user's
    // folders.
    qputenv("HOME", (base + QStringLiteral("/home")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (base + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (base + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (base + QStringLiteral("/run")).toUtf8());
    qputenv("TMPDIR", (base + QStringLiteral("/tmp")).toUtf8());
    qputenv("VARNHOLT_HOME", appPath().toUtf8());
    // Test servers listen on loopback: never reach them through a proxy.
    qputenv("no_proxy", "*");
    qputenv("NO_PROXY", "*");

    // State is reset before the program is named and its path set, so nothing from the previous
    // case carries over.
    resetProgramState();
    // Only Varnholt gets an application folder, prepared from the share folder with db_kcgl.mdb
    // named; Teskarn is only named.
    if (m_program == TestedProgram::Varnholt) {
        Program::setName(QStringLiteral("Varnholt"));
        AppState::instance().appPath = appPath();
        Paths::setDeliveredDir(QStringLiteral(VARNHOLT_SHARE_DIR));
        QVERIFY(Paths::prepareAppPath(appPath(), QStringLiteral(VARNHOLT_SHARE_DIR), {QStringLiteral("db_kcgl.mdb")}));
    } else {
        Program::setName(QStringLiteral("Teskarn"));
    }

    // From here on each box and dialog takes its answer from a queue that starts empty; an empty
    // queue calls the fail callbacks above.
    MessageBox::setScripted(true);
    MessageBox::clear();
    MessageBox::setUnqueuedAction(failUnqueuedBox);
    FileDialogs::setScripted(true);
    FileDialogs::clear();
    FileDialogs::setUnqueuedAction(failUnqueuedDialog);
    Clock::useTestClock(defaultNow());
    DesktopOpener::installRecorder();
    CommandRunner::installRecorder();
    MachineState::setOnlineOverride(false);
    MachineState::setSystemTrayOverride(true);
    TrayRecord::clear();
    EndRequest::setRecording(true);
    EndRequest::clear();
    // Failure hooks are emptied here and again in cleanup, so one set by one case never reaches
    // the next.
    Database::setFailureHook({});
    IniFile::setWriteFailure({});
    IniFile::setReadFailure({});
    tellUnreadableSettings();
    UsbSerial::setSysfsRoot(base + QStringLiteral("/sys"));
    NetworkWait::restoreDefaults();
    NetworkWait::setStep(50);
    // A box or window opened inside a long work fails the test (the work
    // tells it as a warning and lets it take its input).
    QTest::failOnWarning(QRegularExpression(QStringLiteral("inside a long work")));
}

// Shared by init and cleanup: clears the registered forms and resets the state of whichever
// program the case tests.
void VarnholtTestCase::resetProgramState()
{
    FormRegistry::clear();
    if (m_program == TestedProgram::Varnholt)
        AppState::instance().reset();
    else
        Teskarn::State::instance().reset();
}

void VarnholtTestCase::cleanup()
{
    closeAllWindows();
    // Taken before the reset below, so the check sees what the case itself left.
    const bool connectionLeftOpen = Database::isOpen();
    Database::setFailureHook({});
    IniFile::setWriteFailure({});
    IniFile::setReadFailure({});
    resetProgramState();
    // Counted before clear empties the queues; a leftover answer means the case expected a box or
    // dialog that never came.
    const int boxesLeft = MessageBox::pendingAnswers();
    const int dialogsLeft = FileDialogs::pendingAnswers();
    MessageBox::clear();
    FileDialogs::clear();
    m_root.reset();
    // The checks come last because a failing QVERIFY returns at once; by then hooks, queues and
    // the root are already reset for the next case.
    QVERIFY2(!connectionLeftOpen, "a database session stayed open");
    QCOMPARE(boxesLeft, 0);
    QCOMPARE(dialogsLeft, 0);
}
