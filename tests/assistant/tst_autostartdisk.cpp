#include "fixture.h"
#include "mod_AutoRun.h"
#include "smalldisk.h"
#include "testfiles.h"

#include <QDir>
#include <QFileInfo>

using namespace Teskarn;

// 开机启动 on a real small disk. Needs a tmpfs mount; where the machine
// refuses one the whole case exits with CTest's skip code.
class TestAutostartDisk : public VarnholtTestCase {
    Q_OBJECT
public:
    TestAutostartDisk()
        : VarnholtTestCase(TestedProgram::Teskarn)
    {
    }

private slots:
    // Whole or not at all: a full disk leaves no entry, an empty one least
    // of all; the entry is the desktop's own bytes, a Chinese path or not.
    void theEntryIsWrittenWholeOrNotAtAll_data()
    {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("program");
        QTest::newRow("full disk") << true << QStringLiteral("/opt/Teskarn/Teskarn");
        QTest::newRow("room, a Chinese path") << false << QStringLiteral("/home/店主/我的 程序/Teskarn");
    }
    void theEntryIsWrittenWholeOrNotAtAll()
    {
        QFETCH(bool, full);
        QFETCH(QString, program);
        const QString folder = QFileInfo(mod_AutoRun::entryPath()).absolutePath();
        const SmallDisk small(folder);
        if (full)
            QVERIFY(small.fill());

        const std::optional<QString> failure = mod_AutoRun::SetAutoRun(true, program);
        if (full) {
            QCOMPARE(failure, QStringLiteral("磁盘空间不足（No space left on device）\n") + mod_AutoRun::entryPath());
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("filler")});
            QVERIFY(!mod_AutoRun::isOn(program));
            return;
        }
        QCOMPARE(failure, std::nullopt);
        QCOMPARE(TestFiles::bytesOf(mod_AutoRun::entryPath()),
                 "[Desktop Entry]\nType=Application\nName=Teskarn\nExec=" + mod_AutoRun::execValue(program).toUtf8() + '\n');
        QVERIFY(mod_AutoRun::isOn(program));
    }
};

VARNHOLT_TEST(TestAutostartDisk)
#include "tst_autostartdisk.moc"
