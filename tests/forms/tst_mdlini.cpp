/*
 * Tests mdlINI::ReadIni and WriteIni against config.ini in the directory held as appPath in
 * AppState. The tests cover a missing file reading as empty, a first write creating the file, the
 * path being looked up again on each call, and a refused write injected through
 * IniFile::setWriteFailure. The first test asserts that the file is absent at the start, and the
 * second expects the file to hold only its own write.
 */
#include "appstate.h"
#include "fixture.h"
#include "inifile.h"
#include "mdlini.h"
#include "messagebox.h"

#include <QDir>
#include <QFile>
#include <cerrno>

class TestMdlIni : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void missingFileReadsEmpty()
    {
        QVERIFY(!QFile::exists(appPath() + QStringLiteral("/config.ini")));
        // A missing file reads as an empty value, not as an error.
        QCOMPARE(mdlINI::ReadIni(QStringLiteral("option1"), QStringLiteral("name")), QString());
    }

    void firstWriteCreatesTheFileInAppPath()
    {
        QVERIFY(mdlINI::WriteIni(QStringLiteral("option2"), QStringLiteral("name"), QStringLiteral("True")));
        QFile file(appPath() + QStringLiteral("/config.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Blank lines are dropped, so only the section header and the single key line are
        // expected.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines, QStringList({QStringLiteral("[option2]"), QStringLiteral("name=True")}));
        QCOMPARE(mdlINI::ReadIni(QStringLiteral("option2"), QStringLiteral("name")), QStringLiteral("True"));
        // An unknown key and an unknown section both read as empty.
        QCOMPARE(mdlINI::ReadIni(QStringLiteral("option2"), QStringLiteral("nameC")), QString());
        QCOMPARE(mdlINI::ReadIni(QStringLiteral("option1"), QStringLiteral("name")), QString());
    }

    // The file follows AppPath as it stands at each call.
    void followsTheCurrentAppPath()
    {
        // Ends with a slash, so "config.ini" is appended below without a separator.
        const QString other = root() + QStringLiteral("/other/");
        QVERIFY(QDir().mkpath(other));
        QVERIFY(mdlINI::WriteIni(QStringLiteral("check1"), QStringLiteral("name"), QStringLiteral("1")));
        // Changing appPath redirects the very next call, which finds no value there.
        AppState::instance().appPath = other;
        QCOMPARE(mdlINI::ReadIni(QStringLiteral("check1"), QStringLiteral("name")), QString());
        QVERIFY(mdlINI::WriteIni(QStringLiteral("check1"), QStringLiteral("name"), QStringLiteral("0")));
        QVERIFY(QFile::exists(other + QStringLiteral("config.ini")));
        AppState::instance().appPath = appPath();
        // Back at the first path, the "0" written elsewhere has not touched the "1" stored here.
        QCOMPARE(mdlINI::ReadIni(QStringLiteral("check1"), QStringLiteral("name")), QStringLiteral("1"));
    }

    // A write the disk refuses keeps the old bytes and names the file and the
    // reason to the user.
    void aFailedWriteKeepsTheFileAndTellsTheUser()
    {
        QVERIFY(mdlINI::WriteIni(QStringLiteral("option1"), QStringLiteral("name"), QStringLiteral("True")));
        const QString path = appPath() + QStringLiteral("/config.ini");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Captured so the file can be compared byte for byte after the failed write.
        const QByteArray before = file.readAll();
        file.close();

        // Makes the next write fail with ENOSPC, the out-of-space error.
        IniFile::setWriteFailure(ENOSPC);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // WriteIni reports the failure by returning false.
        QVERIFY(!mdlINI::WriteIni(QStringLiteral("option2"), QStringLiteral("name"), QStringLiteral("True")));

        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        // The message gives the path with native separators, then on a new line the reason,
        // followed by the system's own text in parentheses.
        QCOMPARE(MessageBox::shownTexts(), QStringList(QStringLiteral("设置未能保存：") + QDir::toNativeSeparators(path)
                                                       + QStringLiteral("\n磁盘空间不足（No space left on device）")));
        // The value written before the failure can still be read.
        QCOMPARE(mdlINI::ReadIni(QStringLiteral("option1"), QStringLiteral("name")), QStringLiteral("True"));
    }
};

VARNHOLT_TEST(TestMdlIni)
#include "tst_mdlini.moc"
