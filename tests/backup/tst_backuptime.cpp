/*
 * Tests the daily backup time of the backup window. Values typed into its hour and minute boxes
 * are saved by Command2 into the "time" section of the "database" settings, confirmed with a
 * message, and armed on the app's backup trigger, which opens a countdown when Clock reaches that
 * time. A failed write, whether of the whole time or of the minute alone, leaves the stored time
 * and the trigger untouched. An unreadable settings file makes the start fall back to 16:55, say
 * so once, and refuse later saves. Message boxes are answered ahead with setNextAnswer, so the
 * clicks return without anyone pressing a button.
 */
#include "backuptime.h"
#include "backupworld.h"
#include "clock.h"
#include "fixture.h"
#include "inifile.h"
#include "messagebox.h"
#include "settingsnotice.h"
#include "testfiles.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <cerrno>

using namespace BackupWorld;

namespace {
void typeInto(QComboBox* box, const QString& text)
{
    // Selecting all and deleting first clears the box's current value, so the typed text replaces
    // it instead of being added to it.
    box->lineEdit()->selectAll();
    QTest::keyClick(box->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(box->lineEdit(), text);
}

QString storedTime(const char* key)
{
    return UserSettings::get(QStringLiteral("database"), QStringLiteral("time"), QLatin1String(key));
}

// A fixed day, so only the time of day differs between the clock settings a test makes.
QDateTime at(int hour, int minute, int second = 0) { return QDateTime(QDate(2024, 3, 5), QTime(hour, minute, second)); }
}

class TestBackupTime : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void settingTheTimeStoresAndArmsIt_data()
    {
        QTest::addColumn<QString>("hour");
        QTest::addColumn<QString>("minute");
        QTest::addColumn<int>("triggerHour");
        QTest::addColumn<int>("triggerMinute");
        // The text is stored and shown exactly as typed, while the trigger gets its number: "08"
        // arms hour 8, and "abc", which is no number, arms hour 0.
        QTest::newRow("9 and 5") << QStringLiteral("9") << QStringLiteral("5") << 9 << 5;
        QTest::newRow("leading zero") << QStringLiteral("08") << QStringLiteral("30") << 8 << 30;
        QTest::newRow("no number") << QStringLiteral("abc") << QStringLiteral("5") << 0 << 5;
    }

    void settingTheTimeStoresAndArmsIt()
    {
        QFETCH(QString, hour);
        QFETCH(QString, minute);
        QFETCH(int, triggerHour);
        QFETCH(int, triggerMinute);
        frm_backup* form = openWindow();
        typeInto(control<QComboBox>(form, "cboHour"), hour);
        typeInto(control<QComboBox>(form, "cboMinute"), minute);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command2");
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("每天自动备份时间是") + hour + QStringLiteral("时") + minute
                                                       + QStringLiteral("分,更换电脑需重新设置!")});
        QCOMPARE(storedTime("hour"), hour);
        QCOMPARE(storedTime("minute"), minute);
        const BackupTrigger& trigger = appState().backupTrigger;
        QVERIFY(trigger.armed);
        QCOMPARE(trigger.hour, triggerHour);
        QCOMPARE(trigger.minute, triggerMinute);
        // The window stays open after a successful save.
        QVERIFY(form->isVisible());
    }

    void aTimeNotSavedIsNeitherToldNorArmed()
    {
        frm_backup* form = openWindow();
        typeInto(control<QComboBox>(form, "cboHour"), QStringLiteral("9"));
        typeInto(control<QComboBox>(form, "cboMinute"), QStringLiteral("5"));
        // Every settings write now fails as on a full disk, so exactly one message, the failure,
        // is shown.
        IniFile::setWriteFailure(ENOSPC);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command2");
        QCOMPARE(MessageBox::shownTexts().size(), 1);
        QVERIFY(MessageBox::shownTexts().first().startsWith(QStringLiteral("设置未能保存：")));
        QVERIFY(!appState().backupTrigger.armed);
        // Nothing was stored before and the failed save wrote nothing, so the read is empty.
        QCOMPARE(storedTime("hour"), QString());
    }

    // The hour and the minute are one rewrite: never a new hour with the old minute.
    void aTimeSavedHalfWayKeepsTheOldTime()
    {
        QVERIFY(UserSettings::save(QStringLiteral("database"),
                                   {{QStringLiteral("time"), QStringLiteral("hour"), QStringLiteral("16")},
                                    {QStringLiteral("time"), QStringLiteral("minute"), QStringLiteral("55")}}));
        frm_backup* form = openWindow();
        typeInto(control<QComboBox>(form, "cboHour"), QStringLiteral("9"));
        typeInto(control<QComboBox>(form, "cboMinute"), QStringLiteral("5"));
        // Only the minute's write fails; the hour still reading 16 shows the hour was not written
        // on its own either.
        IniFile::setWriteFailure(ENOSPC, QStringLiteral("time"), QStringLiteral("minute"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command2");
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{QStringLiteral("设置未能保存：") + UserSettings::filePath(QStringLiteral("database"))
                             + QStringLiteral("\n磁盘空间不足（No space left on device）")});
        QCOMPARE(storedTime("hour"), QStringLiteral("16"));
        QCOMPARE(storedTime("minute"), QStringLiteral("55"));
        QVERIFY(!appState().backupTrigger.armed);
    }

    void countdownOpensAtTheSetTime()
    {
        const auto tray = trayCheck();
        frm_backup* form = openWindow();
        typeInto(control<QComboBox>(form, "cboHour"), QStringLiteral("9"));
        typeInto(control<QComboBox>(form, "cboMinute"), QStringLiteral("5"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command2");
        QCOMPARE(MessageBox::shownTexts(), QStringList{QStringLiteral("每天自动备份时间是9时5分,更换电脑需重新设置!")});

        // One second before 9:05 nothing opens; at exactly 9:05:00 one countdown opens, its Label1
        // starting at 60.
        QCOMPARE(countdownsOpenedBy([] { Clock::setNow(at(9, 4, 59)); }), 0);
        QString seconds;
        QCOMPARE(countdownsOpenedBy([] { Clock::setNow(at(9, 5)); },
                                    [&](frm_backup2* countdown) { seconds = control<QLabel>(countdown, "Label1")->text(); }),
                 1);
        QCOMPARE(seconds, QStringLiteral("60"));
    }

    // A settings file that is there but cannot be read: the start takes the
    // default time and says so once, naming the file; a save refuses and
    // tells why, the file as it was.
    void anUnreadableTimeIsToldOnceAndNeverOverwritten()
    {
        const QString path = UserSettings::filePath(QStringLiteral("database"));
        const QByteArray before = "[time]\nhour=9\nminute=5\n[server]\nuser=shop\n";
        // The file holds a server section besides the time, which a rewrite from the defaults
        // would lose.
        QVERIFY(TestFiles::writeFile(path, before));
        IniFile::setReadFailure(EACCES, path);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        // Two starts read the same unreadable file, yet the message list below holds a single
        // notice.
        for (int start = 0; start < 2; ++start) {
            const BackupTime::Texts time = BackupTime::storedOrDefault();
            // 16:55 is the default, not the 9:05 the file holds, because the file cannot be read.
            QCOMPARE(time.hour + QLatin1Char(':') + time.minute, QStringLiteral("16:55"));
        }
        // QTRY_COMPARE keeps the event loop running until the notice is there or the timeout
        // passes.
        QTRY_COMPARE(MessageBox::shownTexts(),
                     QStringList{settingsUnreadable(path, QStringLiteral("文件不可读（Permission denied）"))});
        MessageBox::clear();
        frm_backup* form = openWindow();
        typeInto(control<QComboBox>(form, "cboHour"), QStringLiteral("10"));
        MessageBox::setNextAnswer(QMessageBox::Ok);
        click(form, "Command2");
        QCOMPARE(MessageBox::shownTexts(),
                 QStringList{
                     settingsNotSaved(path, QStringLiteral("文件不可读（Permission denied），改写会丢失其中的设置，未写入"))});
        // The file is byte for byte as written, its server section included.
        QCOMPARE(TestFiles::bytesOf(path), before);
    }

    void withNothingStoredTheTrayWaitsForFiveToFive()
    {
        const auto tray = trayCheck();
        // With no settings file written, the stored-or-default time is 16:55, armed directly
        // without opening the window.
        BackupTime::arm(appState().backupTrigger, BackupTime::storedOrDefault());
        QCOMPARE(countdownsOpenedBy([] { Clock::setNow(at(16, 54, 59)); }), 0);
        QCOMPARE(countdownsOpenedBy([] { Clock::setNow(at(16, 55)); }), 1);
    }
};

VARNHOLT_TEST(TestBackupTime)
#include "tst_backuptime.moc"

#include <cerrno>
