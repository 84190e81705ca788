/*
 * Checks that FailureWords tells a failure in the program's own Chinese words. explainErrno picks
 * the words from the error code and from whether a file or a folder was the target, then adds the
 * system's text in full-width brackets. explain leaves that text out when it is empty or the same
 * as the words. Each row of the data slot runs once through the test slot of the same name.
 */
#include "failurewords.h"
#include "fixture.h"

#include <cerrno>

using FailureWords::Target;
// Registering Target lets the QTest columns and QFETCH carry it.
Q_DECLARE_METATYPE(FailureWords::Target)

class TestFailureWords : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void anErrnoIsToldInTheProgramsWords_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<Target>("target");
        QTest::addColumn<QString>("words");
        QTest::newRow("full disk") << ENOSPC << Target::File << "磁盘空间不足";
        QTest::newRow("quota") << EDQUOT << Target::Folder << "磁盘空间不足";
        QTest::newRow("read-only file") << EACCES << Target::File << "文件只读";
        // The same code reads differently for a folder than for a file.
        QTest::newRow("folder not writable") << EACCES << Target::Folder << "文件夹不可写";
        QTest::newRow("not permitted in the folder") << EPERM << Target::Folder << "文件夹不可写";
        QTest::newRow("read-only disk, file") << EROFS << Target::File << "文件只读";
        QTest::newRow("read-only disk, folder") << EROFS << Target::Folder << "文件夹不可写";
        QTest::newRow("missing") << ENOENT << Target::File << "文件不存在";
        QTest::newRow("folder missing") << ENOENT << Target::Folder << "文件夹不存在";
        // A code with no words of its own falls back to the general read-write error.
        QTest::newRow("anything else") << EIO << Target::File << "读写文件出错";
    }
    void anErrnoIsToldInTheProgramsWords()
    {
        QFETCH(int, code);
        QFETCH(Target, target);
        QFETCH(QString, words);
        const QString told = FailureWords::explainErrno(code, target);
        // The system's own text may follow in brackets, never stand first.
        QVERIFY2(told.startsWith(words + QStringLiteral("（")) && told.endsWith(QStringLiteral("）")), qPrintable(told));
    }

    void theSystemsTextIsLeftOutWhenItAddsNothing()
    {
        using FailureWords::Failure;
        QCOMPARE(FailureWords::explain(Failure::SumOverflow, {}), QStringLiteral("金额过大，无法汇总"));
        // Text equal to the words is not repeated in brackets.
        QCOMPARE(FailureWords::explain(Failure::Corrupt, QStringLiteral("文件损坏")), QStringLiteral("文件损坏"));
        QCOMPARE(FailureWords::explain(Failure::NoSpace, QStringLiteral("No space left on device")),
                 QStringLiteral("磁盘空间不足（No space left on device）"));
    }
};

VARNHOLT_TEST(TestFailureWords)
#include "tst_failurewords.moc"
