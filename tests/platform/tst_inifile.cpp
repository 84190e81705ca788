#include "fixture.h"
#include "inifile.h"
#include "testfiles.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>
#include <cerrno>

class TestIniFile : public VarnholtTestCase {
    Q_OBJECT
private slots:
    void valuesReadBackAsWritten_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("comma") << QStringLiteral("a,b");
        QTest::newRow("equals") << QStringLiteral("x=y=z");
        QTest::newRow("semicolon") << QStringLiteral("; not a comment");
        QTest::newRow("chinese") << QStringLiteral("按拼音码");
        QTest::newRow("bool") << QStringLiteral("True");
    }
    void valuesReadBackAsWritten()
    {
        QFETCH(QString, value);
        IniFile ini(root() + QStringLiteral("/missing folder/config.ini"));
        QVERIFY(ini.write(QStringLiteral("option1"), QStringLiteral("name"), value));
        QCOMPARE(ini.read(QStringLiteral("option1"), QStringLiteral("name")), value);
    }

    void missingFileSectionOrKeyReadsEmpty()
    {
        IniFile ini(root() + QStringLiteral("/config.ini"));
        QCOMPARE(ini.read(QStringLiteral("s"), QStringLiteral("k")), QString());
        QVERIFY(ini.write(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("1")));
        QCOMPARE(ini.read(QStringLiteral("s"), QStringLiteral("other")), QString());
        QCOMPARE(ini.read(QStringLiteral("t"), QStringLiteral("k")), QString());
    }

    void rewritingKeepsOtherSectionsAndKeys()
    {
        IniFile ini(root() + QStringLiteral("/config.ini"));
        ini.write(QStringLiteral("option1"), QStringLiteral("name"), QStringLiteral("True"));
        ini.write(QStringLiteral("option2"), QStringLiteral("name"), QStringLiteral("False"));
        ini.write(QStringLiteral("option1"), QStringLiteral("extra"), QStringLiteral("x"));
        ini.write(QStringLiteral("OPTION1"), QStringLiteral("Name"), QStringLiteral("False"));
        QCOMPARE(ini.read(QStringLiteral("option1"), QStringLiteral("name")), QStringLiteral("False"));
        QCOMPARE(ini.read(QStringLiteral("option1"), QStringLiteral("extra")), QStringLiteral("x"));
        QCOMPARE(ini.read(QStringLiteral("option2"), QStringLiteral("name")), QStringLiteral("False"));
        QFile file(ini.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().count("[option1]"), 1);
    }

    // Files a user or the old program may have left, as Teskarn reads them:
    // valid UTF-8 is UTF-8 when it holds a character of three or four bytes
    // that is assigned and not for private use, or its two-byte characters
    // are all Latin letters; otherwise GBK when GBK reads the whole file as
    // Chinese and ends on a whole character; a file that is not valid UTF-8
    // and that GBK reads whole is GBK whatever its characters (kana, Greek,
    // pinyin letters beside Chinese), except that a reading holding a
    // character of GBK's user-defined areas is not whole; otherwise UTF-8.
    void unmarkedFilesReadInTheirEncoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("value");
        const auto utf8 = [](const char* text) { return QString::fromUtf8(text).toUtf8(); };
        const auto gbk = [](const char* text) { return QByteArray(QStringEncoder("GBK").encode(QString::fromUtf8(text))); };
        // Written by an editor in UTF-8, without a mark: punctuation, symbols
        // and emoji of three or four bytes say UTF-8 without any Chinese.
        for (const char* text : {"Café 报表", "München", "naïve", "约翰·史密斯", "★①℃ 温度", "D:/资料/报表", "/home/u/“Notes”",
                                 "Rock—Pop", "€uro", "📁 Work"})
            QTest::newRow(qPrintable(QStringLiteral("UTF-8 ") + QString::fromUtf8(text)))
                << utf8(text) << QString::fromUtf8(text);
        // The old program's GBK, some of it valid UTF-8 too (陆路 is "½·",
        // 小叶 Cyrillic, 小石 an IPA letter, 谢 "л").
        for (const char* text : {"陆路", "小叶", "小石", "谢", "C:/Program Files/腾讯QQ", "报表"})
            QTest::newRow(qPrintable(QStringLiteral("GBK ") + QString::fromUtf8(text))) << gbk(text) << QString::fromUtf8(text);
        // GBK whose UTF-8 reading holds a four-byte private-use character.
        QTest::newRow("GBK 蟾帆虏") << gbk("蟾帆虏") << QStringLiteral("蟾帆虏");
        // Not UTF-8 at all: GBK, whatever its characters.
        for (const char* text : {"D:/の资料", "ドラえもん", "lǜ sè 绿色", "Nǐ hǎo", "α粒子", "β", "ㄅㄆㄇ 注音", "毛α"})
            QTest::newRow(qPrintable(QStringLiteral("GBK ") + QString::fromUtf8(text))) << gbk(text) << QString::fromUtf8(text);
        // GBK's own ḿ and ǹ, which its decoder gives as private use.
        QTest::newRow("GBK ḿ ǹ") << QByteArray("\xA8\xBC \xA8\xBF") << QStringLiteral("ḿ ǹ");
        // The ambiguous cases. GBK whose UTF-8 reading is Latin letters reads as UTF-8.
        QTest::newRow("GBK 毛毛 stays ambiguous") << gbk("毛毛") << QStringLiteral("ëë");
        // UTF-8 two-byte characters whose GBK reading is Chinese read as GBK.
        QTest::newRow("UTF-8 a·b stays ambiguous") << utf8("a·b") << QStringLiteral("a路b");
        QTest::newRow("UTF-8 Москва stays ambiguous") << utf8("Москва") << QStringLiteral("袦芯褋泻胁邪");
        // Rare GBK whose bytes form assigned three-byte UTF-8 characters reads as UTF-8.
        QTest::newRow("GBK 洹颁爱 stays ambiguous") << gbk("洹颁爱") << QStringLiteral("䡰䰮");
        // In a file of UTF-8 and GBK lines, a UTF-8 line of two-byte letters reads as GBK…
        QTest::newRow("mixed, UTF-8 Café stays ambiguous")
            << utf8("Café") + "\r\n; " + utf8("报表") + "\r\n; " + gbk("报表") << QStringLiteral("Caf茅");
        // …and a GBK line whose bytes form three-byte UTF-8 characters as UTF-8.
        QTest::newRow("mixed, GBK 洹颁爱 stays ambiguous") << gbk("洹颁爱") + "\r\n; " + gbk("报表") << QStringLiteral("䡰䰮");
    }
    void unmarkedFilesReadInTheirEncoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, value);
        IniFile ini(root() + QStringLiteral("/config.ini"), IniFile::Encoding::Utf8OrGbk);
        const QByteArray file = "[s]\r\nk=" + bytes + "\r\n[t]\r\nk=1\r\n";
        QVERIFY(TestFiles::writeFile(ini.path(), file));
        QCOMPARE(ini.read(QStringLiteral("s"), QStringLiteral("k")), value);
        // A save that changes nothing leaves the file as it was.
        QVERIFY(ini.write(QStringLiteral("t"), QStringLiteral("k"), QStringLiteral("1")));
        QCOMPARE(TestFiles::bytesOf(ini.path()), file);
        // A rewrite keeps the characters read and the line ends, and marks
        // the file, so it reads the same.
        QVERIFY(ini.write(QStringLiteral("t"), QStringLiteral("k"), QStringLiteral("2")));
        QCOMPARE(ini.read(QStringLiteral("s"), QStringLiteral("k")), value);
        const QByteArray rewritten = TestFiles::bytesOf(ini.path());
        QVERIFY(rewritten.startsWith("\xEF\xBB\xBF[s]\r\nk=" + value.toUtf8() + "\r\n"));
        QVERIFY(rewritten.endsWith("\r\n[t]\r\nk=2\r\n"));
    }

    // A comment may follow a section's name; the line stays as it was.
    void aSectionLineMayEndInAComment()
    {
        IniFile ini(root() + QStringLiteral("/config.ini"), IniFile::Encoding::Utf8OrGbk);
        QVERIFY(TestFiles::writeFile(ini.path(), "[shi]\t# hour\nname=22\n[sel] ; daily\nname=1\n"));
        QCOMPARE(ini.read(QStringLiteral("shi"), QStringLiteral("name")), QStringLiteral("22"));
        QCOMPARE(ini.read(QStringLiteral("sel"), QStringLiteral("name")), QStringLiteral("1"));
        QVERIFY(ini.write(QStringLiteral("sel"), QStringLiteral("name"), QStringLiteral("0")));
        QCOMPARE(TestFiles::bytesOf(ini.path()), "[shi]\t# hour\nname=22\n[sel] ; daily\nname=0\n");
    }

    // One read gives every key: the first line of a key, in any section of
    // its name, names compared without case; nothing before a section.
    void oneReadGivesEveryKey()
    {
        IniFile ini(root() + QStringLiteral("/config.ini"));
        QVERIFY(TestFiles::writeFile(ini.path(), "loose=1\n[soft1]\n soft = /bin/ls \nsoft=second\n[SOFT2]\nSoft=a=b\n"
                                                 "[soft1]\nother=x\n"));
        const IniFile::Values values = ini.readAll();
        QCOMPARE(values.value(QStringLiteral("soft1"), QStringLiteral("soft")), QStringLiteral("/bin/ls"));
        QCOMPARE(values.value(QStringLiteral("soft2"), QStringLiteral("SOFT")), QStringLiteral("a=b"));
        QCOMPARE(values.value(QStringLiteral("soft1"), QStringLiteral("other")), QStringLiteral("x"));
        QCOMPARE(values.value(QStringLiteral("soft3"), QStringLiteral("soft")), QString());
        QCOMPARE(values.value(QString(), QStringLiteral("loose")), QString());
    }

    void varnholtsOwnFilesAreUtf8()
    {
        // Each would read as GBK in a file of the old program's.
        for (const QByteArray& value : {QByteArray("\xC2\xBD\xC2\xB7"), QByteArray("\xD0\xA1\xD2\xB6")}) {
            IniFile ini(root() + QStringLiteral("/database.ini"));
            QVERIFY(TestFiles::writeFile(ini.path(), "[server]\npassword=" + value + '\n'));
            QCOMPARE(ini.read(QStringLiteral("server"), QStringLiteral("password")), QString::fromUtf8(value));
            QVERIFY(ini.write(QStringLiteral("server"), QStringLiteral("user"), QStringLiteral("shop")));
            QCOMPARE(TestFiles::bytesOf(ini.path()), "[server]\npassword=" + value + "\nuser=shop\n");
        }
    }

    void theMarkSaysUtf8()
    {
        IniFile ini(root() + QStringLiteral("/config.ini"), IniFile::Encoding::Utf8OrGbk);
        QVERIFY(TestFiles::writeFile(ini.path(), "\xEF\xBB\xBF[s]\nk=\xC2\xBD\xC2\xB7\n"));
        QCOMPARE(ini.read(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("½·"));
    }

    // What a Windows editor saves as "Unicode" and "Unicode big endian", and
    // marked ASCII: a rewrite is UTF-8 with its mark.
    void markedFilesKeepAMarkThroughARewrite_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("value");
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE[\0s\0]\0\r\0\n\0k\0=\0\xA5\x62\x68\x88\r\0\n\0", 24)
                                   << int(IniFile::Encoding::Utf8OrGbk) << QStringLiteral("报表");
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\0[\0s\0]\0\r\0\n\0k\0=\x62\xA5\x88\x68\0\r\0\n", 24)
                                   << int(IniFile::Encoding::Utf8OrGbk) << QStringLiteral("报表");
        QTest::newRow("ASCII with a UTF-8 mark")
            << QByteArray("\xEF\xBB\xBF[s]\r\nk=22\r\n") << int(IniFile::Encoding::Utf8OrGbk) << QStringLiteral("22");
        QTest::newRow("Varnholt's own, marked")
            << QByteArray("\xEF\xBB\xBF[s]\nk=22\n") << int(IniFile::Encoding::Utf8) << QStringLiteral("22");
    }
    void markedFilesKeepAMarkThroughARewrite()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(QString, value);
        IniFile ini(root() + QStringLiteral("/config.ini"), IniFile::Encoding(encoding));
        QVERIFY(TestFiles::writeFile(ini.path(), bytes));
        QCOMPARE(ini.read(QStringLiteral("s"), QStringLiteral("k")), value);
        QVERIFY(ini.write(QStringLiteral("t"), QStringLiteral("k"), QStringLiteral("1")));
        const QByteArray end = bytes.contains('\r') ? "\r\n" : "\n";
        QCOMPARE(TestFiles::bytesOf(ini.path()),
                 "\xEF\xBB\xBF[s]" + end + "k=" + value.toUtf8() + end + "[t]" + end + "k=1" + end);
    }

    // A rewrite would turn what no reading decodes into replacement
    // characters for good: the file is left alone and the reason given.
    void fileNoReadingDecodesIsNotRewritten_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("value");
        QTest::newRow("neither UTF-8 nor GBK") << QByteArray("\xC3\xA9\xFF") << QStringLiteral("é\uFFFD");
        // 报表 in GBK without its last byte: a GBK reading would drop it.
        QTest::newRow("GBK cut in half a character") << QByteArray("\xB1\xA8\xB1") << QStringLiteral("\uFFFD\uFFFD\uFFFD");
        // GBK's user-defined areas hold no character a user typed.
        QTest::newRow("GBK with a user-defined character")
            << QByteArray("\xB1\xA8\xAA\xA1") << QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD");
        QTest::newRow("UTF-16 of an odd length")
            << QByteArray("\xFF\xFE[\0s\0]\0\n\0k\0=\0\x31\0\x32\0\x33", 19) << QStringLiteral("12\uFFFD");
    }
    void fileNoReadingDecodesIsNotRewritten()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, value);
        IniFile ini(root() + QStringLiteral("/config.ini"), IniFile::Encoding::Utf8OrGbk);
        const QByteArray file = bytes.startsWith("\xFF\xFE") ? bytes : "[s]\nk=" + bytes + '\n';
        QVERIFY(TestFiles::writeFile(ini.path(), file));
        QCOMPARE(ini.read(QStringLiteral("s"), QStringLiteral("k")), value);
        QString reason;
        QVERIFY(!ini.write(QStringLiteral("t"), QStringLiteral("k"), QStringLiteral("1"), &reason));
        QCOMPARE(reason, QStringLiteral("文件中有无法识别的字符（不是 UTF-8、UTF-16 或 GBK 文本），改写会损坏它，未写入"));
        QCOMPARE(TestFiles::bytesOf(ini.path()), file);
    }

    // An editor's UTF-8 lines beside another tool's GBK ones: each line is
    // read in its own encoding and a rewrite keeps what each said, with its
    // own end; a line GBK cannot read whole leaves the file alone.
    void aMixedFileIsReadLineByLine_data()
    {
        const auto gbk = [](const char* text) { return QByteArray(QStringEncoder("GBK").encode(QString::fromUtf8(text))); };
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text"); // as a rewrite keeps it
        QTest::addColumn<QString>("end");  // the file's first
        QTest::addColumn<bool>("whole");
        QTest::newRow("UTF-8 comment and value, a GBK section")
            << QString::fromUtf8("; 报表设置\r\n[name1]\r\nname=报表\r\n").toUtf8() + "[" + gbk("工具")
                   + "]\r\npath=" + gbk("C:/工具/报表") + "\r\n"
            << QStringLiteral("; 报表设置\r\n[name1]\r\nname=报表\r\n[工具]\r\npath=C:/工具/报表\r\n") << QStringLiteral("\r\n")
            << true;
        QTest::newRow("GBK first, ends of each kind")
            << "[" + gbk("工具") + "]\npath=" + gbk("报表") + "\r[name1]\r\nname=" + QString::fromUtf8("“报表”").toUtf8()
            << QStringLiteral("[工具]\npath=报表\r[name1]\r\nname=“报表”\n") << QStringLiteral("\n") << true;
        QTest::newRow("a GBK line cut in half a character")
            << QString::fromUtf8("[name1]\nname=报表\n").toUtf8() + "path=\xB1\xA8\xB1\n"
            << QString() << QString() << false;
    }
    void aMixedFileIsReadLineByLine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(QString, end);
        QFETCH(bool, whole);
        IniFile ini(root() + QStringLiteral("/config.ini"), IniFile::Encoding::Utf8OrGbk);
        QVERIFY(TestFiles::writeFile(ini.path(), bytes));
        QCOMPARE(ini.read(QStringLiteral("name1"), QStringLiteral("name")).remove(QRegularExpression(QStringLiteral("[“”]"))),
                 QStringLiteral("报表"));
        QString reason;
        QCOMPARE(ini.write(QStringLiteral("sel"), QStringLiteral("name"), QStringLiteral("1"), &reason), whole);
        if (!whole) {
            QCOMPARE(reason, QStringLiteral("文件中有无法识别的字符（不是 UTF-8、UTF-16 或 GBK 文本），改写会损坏它，未写入"));
            QCOMPARE(TestFiles::bytesOf(ini.path()), bytes);
            return;
        }
        QCOMPARE(TestFiles::bytesOf(ini.path()),
                 "\xEF\xBB\xBF" + (text + QStringLiteral("[sel]") + end + QStringLiteral("name=1") + end).toUtf8());
    }

    // A CR alone ends a line, as CR LF and LF do; each line keeps its own
    // end and a line added takes the file's first.
    void lineEndsAreKeptAsRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("rewritten");
        QTest::newRow("CR alone") << QByteArray("[shi]\rname=21\r[sel]\rname=0\r")
                                  << QByteArray("[shi]\rname=21\r[sel]\rname=1\r[fen]\rname=30\r");
        QTest::newRow("each its own, the last without") << QByteArray("[shi]\r\nname=21\n[sel]\rname=0")
                                                        << QByteArray("[shi]\r\nname=21\n[sel]\rname=1\r\n[fen]\r\nname=30\r\n");
        QTest::newRow("LF") << QByteArray("[shi]\nname=21\n\n[sel]\nname=0\n")
                            << QByteArray("[shi]\nname=21\n\n[sel]\nname=1\n[fen]\nname=30\n");
    }
    void lineEndsAreKeptAsRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, rewritten);
        IniFile ini(root() + QStringLiteral("/config.ini"), IniFile::Encoding::Utf8OrGbk);
        QVERIFY(TestFiles::writeFile(ini.path(), bytes));
        QCOMPARE(ini.read(QStringLiteral("shi"), QStringLiteral("name")), QStringLiteral("21"));
        QCOMPARE(ini.read(QStringLiteral("sel"), QStringLiteral("name")), QStringLiteral("0"));
        QVERIFY(ini.write({{QStringLiteral("sel"), QStringLiteral("name"), QStringLiteral("1")},
                           {QStringLiteral("fen"), QStringLiteral("name"), QStringLiteral("30")}}));
        QCOMPARE(TestFiles::bytesOf(ini.path()), rewritten);
        QCOMPARE(ini.read(QStringLiteral("fen"), QStringLiteral("name")), QStringLiteral("30"));
    }

    // A file that is there but cannot be read reads as the defaults, is told
    // once, and is never replaced by what a save would make of nothing.
    void aFileThatCannotBeReadIsNeverRewritten_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no rights") << EACCES << QStringLiteral("文件不可读（Permission denied）");
        QTest::newRow("disk error") << EIO << QStringLiteral("读写文件出错（Input/output error）");
    }
    void aFileThatCannotBeReadIsNeverRewritten()
    {
        QFETCH(int, error);
        QFETCH(QString, reason);
        IniFile ini(root() + QStringLiteral("/config.ini"), IniFile::Encoding::Utf8OrGbk);
        const IniFile other(root() + QStringLiteral("/other.ini"));
        const QByteArray before = "; kept\n[shi]\nname=21\n";
        QVERIFY(TestFiles::writeFile(ini.path(), before));
        QStringList told;
        IniFile::setUnreadableNotice([&told](const QString& path, const QString& why) { told << path + QLatin1Char(' ') + why; });
        IniFile::setReadFailure(error, ini.path());
        QCOMPARE(ini.read(QStringLiteral("shi"), QStringLiteral("name")), QString());
        QString refused;
        QVERIFY(!ini.write(QStringLiteral("shi"), QStringLiteral("name"), QStringLiteral("22"), &refused));
        QCOMPARE(refused, reason + QStringLiteral("，改写会丢失其中的设置，未写入"));
        QCOMPARE(TestFiles::bytesOf(ini.path()), before);
        QCOMPARE(ini.readAll().value(QStringLiteral("shi"), QStringLiteral("name")), QString());
        QVERIFY(other.write(QStringLiteral("s"), QStringLiteral("k"), QStringLiteral("1")));
        QCOMPARE(told, QStringList{ini.path() + QLatin1Char(' ') + reason});
        // Readable again, it reads as it is.
        IniFile::setReadFailure({});
        QCOMPARE(ini.read(QStringLiteral("shi"), QStringLiteral("name")), QStringLiteral("21"));
    }

    // A line break in a value would start lines of its own: [sel] name=1
    // ahead of the real one switches the daily shutdown on.
    void aValueThatBreaksALineIsRefused_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("line feed") << QStringLiteral("/home/u/evil\n[sel]\nname=1");
        QTest::newRow("carriage return") << QStringLiteral("/home/u/evil\r[sel]\rname=1");
        QTest::newRow("NUL") << QStringLiteral("/home/u/evil") + QChar(0) + QStringLiteral("x");
    }
    void aValueThatBreaksALineIsRefused()
    {
        QFETCH(QString, value);
        IniFile ini(root() + QStringLiteral("/config.ini"), IniFile::Encoding::Utf8OrGbk);
        const QByteArray before = "[soft1]\nsoft=/bin/true\n[sel]\nname=0\n";
        QVERIFY(TestFiles::writeFile(ini.path(), before));
        QString reason;
        QVERIFY(!ini.write({{QStringLiteral("soft2"), QStringLiteral("soft"), QStringLiteral("/bin/ls")},
                            {QStringLiteral("soft1"), QStringLiteral("soft"), value}},
                           &reason));
        QCOMPARE(reason, QStringLiteral("[soft1] soft 的值含有换行符，未写入"));
        QCOMPARE(TestFiles::bytesOf(ini.path()), before);
    }

    void severalKeysAreOneRewriteOrNone()
    {
        IniFile ini(root() + QStringLiteral("/config.ini"), IniFile::Encoding::Utf8OrGbk);
        const QByteArray before = "[shi]\nname=21\n[fen]\nname=00\n[sel]\nname=0\n";
        QVERIFY(TestFiles::writeFile(ini.path(), before));
        const QList<IniFile::Entry> entries{{QStringLiteral("shi"), QStringLiteral("name"), QStringLiteral("07")},
                                            {QStringLiteral("fen"), QStringLiteral("name"), QStringLiteral("30")},
                                            {QStringLiteral("sel"), QStringLiteral("name"), QStringLiteral("1")}};
        IniFile::setWriteFailure(ENOSPC, QStringLiteral("fen"));
        QString reason;
        QVERIFY(!ini.write(entries, &reason));
        QCOMPARE(reason, QStringLiteral("磁盘空间不足（No space left on device）"));
        QCOMPARE(TestFiles::bytesOf(ini.path()), before);

        IniFile::setWriteFailure({});
        QVERIFY(ini.write(entries));
        QCOMPARE(TestFiles::bytesOf(ini.path()), "[shi]\nname=07\n[fen]\nname=30\n[sel]\nname=1\n");
    }

    void userSettingsLiveUnderTheConfigFolder()
    {
        QCOMPARE(UserSettings::get(QStringLiteral("database"), QStringLiteral("time"), QStringLiteral("hour"),
                                   QStringLiteral("16")),
                 QStringLiteral("16"));
        QVERIFY(
            UserSettings::save(QStringLiteral("database"), QStringLiteral("time"), QStringLiteral("hour"), QStringLiteral("9")));
        QCOMPARE(UserSettings::get(QStringLiteral("database"), QStringLiteral("time"), QStringLiteral("hour")),
                 QStringLiteral("9"));
        QVERIFY(QFile::exists(root() + QStringLiteral("/config/Varnholt/database.ini")));
    }
};

VARNHOLT_TEST(TestIniFile)
#include "tst_inifile.moc"
