#include "fixture.h"
#include "inifile.h"
#include "placing.h"
#include "smalldisk.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Settings written, and folders made, on a really full or read-only disk.
// Needs a tmpfs mount; where the machine refuses one the whole case exits
// with CTest's skip code.
class TestFullDisk : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void aDiskThatTakesNothingKeepsTheOldSettings_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full") << false << QStringLiteral("磁盘空间不足（No space left on device）");
        QTest::newRow("read-only") << true << QStringLiteral("文件夹不可写（Read-only file system）");
    }
    void aDiskThatTakesNothingKeepsTheOldSettings()
    {
        QFETCH(bool, readOnly);
        QFETCH(QString, reason);
        const QString disk = root() + QStringLiteral("/disk");
        const SmallDisk small(disk);
        const IniFile ini(disk + QStringLiteral("/config.ini"));
        QVERIFY(ini.write(QStringLiteral("option1"), QStringLiteral("name"), QStringLiteral("True")));
        const QByteArray before = TestFiles::bytesOf(ini.path());
        QVERIFY(readOnly ? small.makeReadOnly() : small.fill());

        QString told;
        QVERIFY(!ini.write(QStringLiteral("option2"), QStringLiteral("name"), QString(8192, QLatin1Char('y')), &told));
        QCOMPARE(told, reason);
        QCOMPARE(TestFiles::bytesOf(ini.path()), before);
        QCOMPARE(QDir(disk).entryList(QDir::Files | QDir::Hidden),
                 readOnly ? QStringList{QStringLiteral("config.ini")}
                          : (QStringList{QStringLiteral("config.ini"), QStringLiteral("filler")}));
    }

    // A folder that cannot be made says why, never a bare error number.
    void aFolderThatCannotBeMadeSaysWhy_data()
    {
        QTest::addColumn<QString>("standing"); // what keeps it: a read-only disk, or a file of its name
        QTest::addColumn<QString>("reason");
        QTest::newRow("read-only") << QStringLiteral("read-only") << QStringLiteral("文件夹不可写（Read-only file system）");
        QTest::newRow("a file of its name") << QStringLiteral("file") << QStringLiteral("已有同名的文件");
    }
    void aFolderThatCannotBeMadeSaysWhy()
    {
        QFETCH(QString, standing);
        QFETCH(QString, reason);
        const QString disk = root() + QStringLiteral("/disk");
        const SmallDisk small(disk);
        if (standing == QStringLiteral("file"))
            QVERIFY(TestFiles::writeFile(disk + QStringLiteral("/data"), "a file"));
        else
            QVERIFY(small.makeReadOnly());

        const std::optional<Placing::Refusal> refused = Placing::makeFolders(disk, QStringLiteral("data/sub"));
        QVERIFY(refused);
        QCOMPARE(refused->text, QStringLiteral("无法创建文件夹 %1/data：%2").arg(disk, reason));
        QVERIFY(!QFileInfo(disk + QStringLiteral("/data/sub")).exists());
    }
};

VARNHOLT_TEST(TestFullDisk)
#include "tst_fulldisk.moc"
