#include "fixture.h"
#include "inifile.h"
#include "smalldisk.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>

// Settings written onto a really full or read-only disk. Needs a tmpfs
// mount; where the machine refuses one the whole case exits with CTest's
// skip code.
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
};

VARNHOLT_TEST(TestFullDisk)
#include "tst_fulldisk.moc"
