/*
 * Checks reading and writing single keys in the program's INI file under the test root. The cases
 * are a missing file, round trips of awkward values, a GBK file with hand-written lines, and a
 * folder standing where the file should be. Reads trim outer blanks, while writes store the value
 * exactly as given.
 */
#include "configvalue.h"
#include "fixture.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>

using Teskarn::ReadConfigValue;
using Teskarn::WriteConfigValue;

namespace {
// Returns an empty array when the file cannot be opened, so a missing file simply fails the later
// contains checks.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

class TestConfigValue : public VarnholtTestCase {
    Q_OBJECT
public:
    TestConfigValue()
        : VarnholtTestCase(TestedProgram::Teskarn)
    {
    }

private slots:
    void withoutAFileEveryKeyReadsEmpty()
    {
        QList<QPair<QString, QString>> keys{{"shi", "name"}, {"fen", "name"}, {"sel", "name"}};
        // Soft keys run from 1 to 8, while the file and name keys skip slots 4 and 8.
        for (int slot = 1; slot <= 8; ++slot)
            keys.append({QStringLiteral("soft%1").arg(slot), QStringLiteral("soft")});
        for (int slot : {1, 2, 3, 5, 6, 7}) {
            keys.append({QStringLiteral("file%1").arg(slot), QStringLiteral("file")});
            keys.append({QStringLiteral("name%1").arg(slot), QStringLiteral("name")});
        }
        for (const auto& [section, key] : keys)
            QCOMPARE(ReadConfigValue(section, key), QString());
        // Reading every key leaves no file behind, so reads never create one.
        QVERIFY(!QFile::exists(Teskarn::configFilePath()));
    }

    void valuesReadBackWithoutOuterBlanks_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("read");
        QTest::newRow("blanks around") << QStringLiteral("  x  ") << QStringLiteral("x");
        QTest::newRow("chinese with a blank") << QStringLiteral("财务 报表") << QStringLiteral("财务 报表");
        QTest::newRow("separators") << QStringLiteral("a=b;c,d") << QStringLiteral("a=b;c,d");
        const QString longPath = QStringLiteral("/srv/") + QString(395, QLatin1Char('p'));
        // "/srv/" has 5 characters and there are 395 'p's, making 400 bytes in UTF-8.
        QTest::newRow("400 bytes") << longPath << longPath;
        QTest::newRow("empty") << QString() << QString();
    }
    void valuesReadBackWithoutOuterBlanks()
    {
        QFETCH(QString, written);
        QFETCH(QString, read);
        QVERIFY(WriteConfigValue(QStringLiteral("soft3"), QStringLiteral("soft"), written));
        QCOMPARE(ReadConfigValue(QStringLiteral("soft3"), QStringLiteral("soft")), read);
        // Stored as given, blanks and all.
        QVERIFY(fileBytes(Teskarn::configFilePath()).contains(("soft=" + written + "\n").toUtf8()));
        QCOMPARE(Teskarn::configFilePath(), root() + QStringLiteral("/config/Teskarn/config.ini"));
    }

    void fileOfTheOldCodePageReadsAndKeepsItsLines()
    {
        QVERIFY(QDir().mkpath(QFileInfo(Teskarn::configFilePath()).absolutePath()));
        QFile file(Teskarn::configFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QStringEncoder gbk("GBK");
        // The file is GBK with CRLF endings and holds a comment line, so the reader has to decode
        // it rather than take it as UTF-8.
        file.write(gbk.encode(QStringLiteral("[name1]\r\nname=报表\r\n; 手写的说明\r\n[sel]\r\nname=1\r\n")));
        file.close();

        QCOMPARE(ReadConfigValue(QStringLiteral("name1"), QStringLiteral("name")), QStringLiteral("报表"));
        // After this write the file reads as UTF-8 and still holds the other sections and the
        // comment with its CRLF. Writing therefore changes the encoding but keeps unrelated lines.
        QVERIFY(WriteConfigValue(QStringLiteral("shi"), QStringLiteral("name"), QStringLiteral("22")));
        QCOMPARE(ReadConfigValue(QStringLiteral("name1"), QStringLiteral("name")), QStringLiteral("报表"));
        QCOMPARE(ReadConfigValue(QStringLiteral("sel"), QStringLiteral("name")), QStringLiteral("1"));
        QCOMPARE(ReadConfigValue(QStringLiteral("shi"), QStringLiteral("name")), QStringLiteral("22"));
        QVERIFY(QString::fromUtf8(fileBytes(Teskarn::configFilePath())).contains(QStringLiteral("; 手写的说明\r\n")));
    }

    void folderInThePlaceOfTheFileReadsEmptyAndRefusesWrites()
    {
        // mkpath makes the config path itself a directory. Reads then return empty, and writes
        // return false without removing the directory.
        QVERIFY(QDir().mkpath(Teskarn::configFilePath()));
        QCOMPARE(ReadConfigValue(QStringLiteral("shi"), QStringLiteral("name")), QString());
        QVERIFY(!WriteConfigValue(QStringLiteral("shi"), QStringLiteral("name"), QStringLiteral("22")));
        QVERIFY(QFileInfo(Teskarn::configFilePath()).isDir());
    }
};

VARNHOLT_TEST(TestConfigValue)
#include "tst_configvalue.moc"
