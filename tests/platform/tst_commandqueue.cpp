#include "commandqueue.h"
#include "fixture.h"
#include "messagebox.h"
#include "standins.h"
#include "testfiles.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <optional>
#include <csignal>
#include <sys/types.h>

class TestCommandQueue : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void realCommandsTellHowTheyEnded_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("failure");
        QTest::newRow("success") << QByteArray("echo done") << true << QString();
        QTest::newRow("exit 3 in its own words") << QByteArray("echo refused >&2; exit 3") << false << QStringLiteral("refused");
        QTest::newRow("silent exit 4") << QByteArray("exit 4") << false << QStringLiteral("退出代码 4");
        // kill -9 $$ kills the shell itself, so the command ends by signal rather than with an
        // exit code.
        QTest::newRow("killed") << QByteArray("kill -9 $$") << false << QStringLiteral("命令 standin 异常结束");
        // exec makes the sleep replace the shell, so the timeout has to end the sleeping process
        // itself.
        QTest::newRow("past its timeout") << QByteArray("exec /bin/sleep 30") << false
                                          << QStringLiteral("命令 standin 在 200 毫秒内没有结束，已终止");
    }
    void realCommandsTellHowTheyEnded()
    {
        QFETCH(QByteArray, script);
        QFETCH(bool, ok);
        QFETCH(QString, failure);
        const StandInCommands standIns(root() + QStringLiteral("/bin"));
        QVERIFY(standIns.add(QStringLiteral("standin"), script));
        CommandRunner::installReal();
        // 200 ms, the figure the timeout failure text repeats.
        CommandQueue::setTimeout(200);
        std::optional<CommandResult> result;
        CommandQueue::run(QStringLiteral("standin"), {}, nullptr, [&result](const CommandResult& ended) { result = ended; });
        // run returns before any result: no callback yet, and the queue stays busy until the
        // command ends.
        QVERIFY(!result && CommandQueue::busy());
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
        QCOMPARE(result->ok(), ok);
        if (!ok)
            QCOMPARE(result->failureText(), failure);
        QVERIFY(!CommandQueue::busy());
    }

    // A wrapper script past its timeout: what it started ends with it.
    void aTimedOutCommandEndsWithItsChildren()
    {
        const StandInCommands standIns(root() + QStringLiteral("/bin"));
        const QString pidFile = QDir::tempPath() + QStringLiteral("/child.pid");
        QVERIFY(standIns.add(QStringLiteral("wrapper"), "/bin/sleep 30 &\necho $! > " + pidFile.toLocal8Bit() + "\nwait"));
        CommandRunner::installReal();
        CommandQueue::setTimeout(300);
        std::optional<CommandResult> result;
        CommandQueue::run(QStringLiteral("wrapper"), {}, nullptr, [&result](const CommandResult& ended) { result = ended; });
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
        QVERIFY(result->timedOut);
        // The child's pid, written by the wrapper before it waits.
        const pid_t child = pid_t(TestFiles::bytesOf(pidFile).trimmed().toInt());
        QVERIFY(child > 0);
        // Gone, or a zombie left to whoever reaps orphans.
        const auto ended = [child] {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(child));
            if (!stat.open(QIODevice::ReadOnly))
                return true;
            const QByteArray line = stat.readAll();
            // The state letter follows the last ')' and a space in the stat line; the command name
            // before it sits in parentheses and may itself hold ')' or spaces.
            return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
        };
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 5000);
    }

    // However the program that started a command ends, the command ends
    // with it: at a quit with its group, killed through the kernel's word.
    void noCommandOutlivesTheProgramThatStartedIt_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("the program quits") << false;
        QTest::newRow("the program is killed") << true;
    }
    void noCommandOutlivesTheProgramThatStartedIt()
    {
        QFETCH(bool, killed);
        const StandInCommands standIns(root() + QStringLiteral("/bin"));
        const QString pidFile = QDir::tempPath() + QStringLiteral("/command.pid");
        // A quit ends what it started too; the kernel's word reaches the command itself.
        QVERIFY(standIns.add(QStringLiteral("hanging"), "echo $$ > " + pidFile.toLocal8Bit()
                                                            + (killed ? "\nexec /bin/sleep 30" : "\n/bin/sleep 30 &\nwait")));
        // In the killed case the command runs under a separate starter program, so the test can
        // kill that program without killing itself.
        QProcess starter;
        if (killed) {
            starter.start(QStringLiteral(COMMAND_STARTER), {QStringLiteral("hanging")});
        } else {
            CommandRunner::installReal();
            CommandQueue::run(QStringLiteral("hanging"), {}, nullptr,
                              [](const CommandResult&) { QFAIL("a result after the quit"); });
        }
        // Waits until the script has written its shell's $$, which the test then watches as a
        // process group id, so the command must lead its own group.
        QTRY_VERIFY_WITH_TIMEOUT(TestFiles::bytesOf(pidFile).trimmed().toLongLong() > 0, 5000);
        const qint64 group = TestFiles::bytesOf(pidFile).trimmed().toLongLong();
        QTRY_VERIFY_WITH_TIMEOUT(processGroupRunning(group), 5000);
        if (killed) {
            // The command must not be the starter itself; SIGKILL cannot be caught, so no code in
            // the starter runs after it.
            QVERIFY(starter.processId() != group);
            ::kill(pid_t(starter.processId()), SIGKILL);
        } else {
            // endAll must end the whole group, the backgrounded sleep included, and leave the
            // queue idle without calling the result callback.
            CommandQueue::endAll();
            QVERIFY(!CommandQueue::busy());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!processGroupRunning(group), 5000);
    }

    void commandsRunOneAtATimeInOrder()
    {
        const StandInCommands standIns(root() + QStringLiteral("/bin"));
        QVERIFY(standIns.add(QStringLiteral("slow"), "/bin/sleep 0.3; echo slow"));
        QVERIFY(standIns.add(QStringLiteral("quick"), "echo quick"));
        CommandRunner::installReal();
        QStringList outputs;
        const auto keep = [&outputs](const CommandResult& result) { outputs << result.output.trimmed(); };
        CommandQueue::run(QStringLiteral("slow"), {}, nullptr, keep);
        CommandQueue::run(QStringLiteral("quick"), {}, nullptr, keep);
        // slow sleeps 0.3 s before printing, so were the two run side by side, quick would be kept
        // first.
        QTRY_COMPARE_WITH_TIMEOUT(outputs, (QStringList{QStringLiteral("slow"), QStringLiteral("quick")}), 5000);
    }

    void resultWaitsForTheOpenMessageBoxToClose()
    {
        MessageBox::setScripted(false);
        // Restores scripted boxes even when a check below returns early.
        const auto scripted = qScopeGuard([] { MessageBox::setScripted(true); });
        QStringList order;
        // Runs inside the real modal box's own event loop: asks for a command, then closes the
        // box.
        QTimer::singleShot(0, [&order] {
            CommandQueue::run(QStringLiteral("shutdown"), {QStringLiteral("-c")}, nullptr,
                              [&order](const CommandResult&) { order << QStringLiteral("result"); });
            order << QStringLiteral("asked");
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible()) {
                    order << QStringLiteral("closing");
                    box->button(QMessageBox::Ok)->click();
                }
            }
        });
        MessageBox::show(nullptr, QStringLiteral("question"));
        // Never inside the box's own call: from the event loop once it has returned.
        QCOMPARE(order, (QStringList{QStringLiteral("asked"), QStringLiteral("closing")}));
        // The result arrives only later, once the event loop runs again after show has returned.
        QTRY_COMPARE(order, (QStringList{QStringLiteral("asked"), QStringLiteral("closing"), QStringLiteral("result")}));
    }

    void resultOfAGoneAskerIsDropped()
    {
        bool delivered = false;
        auto* asker = new QObject;
        const StandInCommands standIns(root() + QStringLiteral("/bin"));
        QVERIFY(standIns.add(QStringLiteral("standin"), "echo done"));
        CommandRunner::installReal();
        CommandQueue::run(QStringLiteral("standin"), {}, asker, [&delivered](const CommandResult&) { delivered = true; });
        // The asker is deleted while its command still runs; the command still finishes and the
        // queue goes idle.
        delete asker;
        QTRY_VERIFY_WITH_TIMEOUT(!CommandQueue::busy(), 5000);
        // The callback was never called for the deleted asker.
        QVERIFY(!delivered);
    }
};

VARNHOLT_TEST(TestCommandQueue)
#include "tst_commandqueue.moc"
