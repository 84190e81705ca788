/*
 * Exercises ZipFile, which packs files from disk into an archive, writes entries from memory,
 * reads entries back and unpacks an archive into a folder. Each slot builds its archive in the
 * fixture's temporary folder with pack or write. It then checks the result of read or unpack, and
 * the folder's contents through filesBelow. Unpack results are Unpacked values: they convert to
 * bool and carry an error text and a problem code. The cases cover names that leave the target,
 * damaged or cut archives, limits on entries, bytes and free space, owner-only permissions and
 * symbolic links.
 */
#include "fixture.h"
#include "testfiles.h"
#include "zipfile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

using namespace TestFiles;

// Lets ZipFile::Limits be a QTest data column, as refusesAnArchivePastItsLimits_data uses it.
Q_DECLARE_METATYPE(ZipFile::Limits)

namespace {
// Gathers every entry below folder, folders and hidden entries included, as paths relative to it.
// They are sorted so comparisons do not hang on iteration order. For example, a tree holding
// data/sub/a.txt yields "data", "data/sub" and "data/sub/a.txt".
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}
}

// Every slot works inside the fixture's temporary folder; file() joins a name onto it.
class TestZipFile : public VarnholtTestCase {
    Q_OBJECT

    QString file(const QString& name) const { return tempFolder() + QLatin1Char('/') + name; }

private slots:
    void packsFilesAndUnpacksThem()
    {
        const QByteArray large = noise(200000);
        QVERIFY(writeFile(file(QStringLiteral("books")), large));
        QVERIFY(writeFile(file(QStringLiteral("empty")), {}));
        const QString archive = file(QStringLiteral("up.Vdat"));
        QVERIFY(writeFile(archive, noise(300000))); // an older, longer archive
        // pack takes pairs of entry name and source path, and the second name carries a non-ASCII
        // folder. The longer archive written above must not survive, since read is expected to
        // find exactly these two entries.
        QVERIFY(ZipFile::pack(archive, {{"db_kcgl.mdb", file(QStringLiteral("books"))},
                                        {"子目录/空.txt", file(QStringLiteral("empty"))}}));

        const auto entries = ZipFile::read(archive);
        QVERIFY(entries);
        QCOMPARE(entries->size(), 2);
        QCOMPARE(entries->at(0).name, QByteArray("db_kcgl.mdb"));
        QCOMPARE(entries->at(0).data, large);
        QCOMPARE(entries->at(1).name, QByteArray("子目录/空.txt"));
        // An empty source file becomes an entry with no data, not a missing entry.
        QCOMPARE(entries->at(1).data, QByteArray());

        const QString target = file(QStringLiteral("out"));
        QVERIFY(ZipFile::unpack(archive, target));
        // The folder implied by "子目录/空.txt" is created by unpack and shows as an entry of its own.
        QCOMPARE(filesBelow(target),
                 (QStringList{QStringLiteral("db_kcgl.mdb"), QStringLiteral("子目录"), QStringLiteral("子目录/空.txt")}));
        QCOMPARE(bytesOf(target + QStringLiteral("/db_kcgl.mdb")), large);
    }

    void unpacksFolderEntriesAndBackslashes()
    {
        const QString archive = file(QStringLiteral("a.zip"));
        // Names ending in "/" are folder entries with no data. A backslash counts as a separator
        // and a leading "./" names the target itself, so "./b.txt" lands at target/b.txt.
        QVERIFY(ZipFile::write(archive, {{"data/", {}}, {"data/empty/", {}}, {"data\\sub\\a.txt", "甲"}, {"./b.txt", "乙"}}));
        const QString target = file(QStringLiteral("out"));
        QVERIFY(writeFile(file(QStringLiteral("b.txt")), "outside, untouched"));
        QVERIFY(QDir().mkpath(target));
        // The old target/b.txt is longer than the new content. The comparison at the end shows it
        // is replaced whole, with none of its old tail left behind.
        QVERIFY(writeFile(target + QStringLiteral("/b.txt"), "an older b, longer than the new one"));
        QVERIFY(ZipFile::unpack(archive, target));
        // "data/empty" appears although it holds nothing, so a folder entry alone creates its
        // folder.
        QCOMPARE(filesBelow(target), (QStringList{QStringLiteral("b.txt"), QStringLiteral("data"), QStringLiteral("data/empty"),
                                                  QStringLiteral("data/sub"), QStringLiteral("data/sub/a.txt")}));
        QCOMPARE(bytesOf(target + QStringLiteral("/data/sub/a.txt")), QByteArray("甲"));
        QCOMPARE(bytesOf(target + QStringLiteral("/b.txt")), QByteArray("乙"));
    }

    void refusesAnArchiveReachingOutside_data()
    {
        QTest::addColumn<QByteArray>("name");
        // Each name either climbs out with a parent step using either separator, starts at the
        // root, or names the target folder itself as a file.
        QTest::newRow("parent") << QByteArray("../x");
        QTest::newRow("parent inside a path") << QByteArray("a/../../x");
        QTest::newRow("parent with backslashes") << QByteArray("a\\..\\..\\x");
        QTest::newRow("absolute") << QByteArray("/x");
        QTest::newRow("the folder itself, as a file") << QByteArray(".");
    }

    void refusesAnArchiveReachingOutside()
    {
        QFETCH(QByteArray, name);
        const QString archive = file(QStringLiteral("a.zip"));
        // The bad entry sits between two good ones, to show that a refusal also keeps the entry
        // before it from landing.
        QVERIFY(ZipFile::write(archive, {{"first.txt", "written before the bad entry"}, {name, "x"}, {"last.txt", "z"}}));
        const QString target = file(QStringLiteral("out/in"));
        QVERIFY(QDir().mkpath(target));
        const ZipFile::Unpacked unpacked = ZipFile::unpack(archive, target);
        QVERIFY(!unpacked);
        // The error text names the offending entry as it was stored.
        QVERIFY2(unpacked.error.contains(QString::fromUtf8(name)), qPrintable(unpacked.error));
        // The whole of out holds only the in folder, so first.txt was not left behind either.
        QCOMPARE(filesBelow(file(QStringLiteral("out"))), QStringList{QStringLiteral("in")});
    }

    void stopsWhereItCannotGoOn_data()
    {
        QTest::addColumn<QString>("damage");
        // Each row damages the archive in one way, chosen by the damage string below.
        QTest::newRow("a folder where a file stands") << QStringLiteral("folder");
        QTest::newRow("a damaged entry") << QStringLiteral("entry");
        QTest::newRow("a cut-off archive") << QStringLiteral("cut");
        QTest::newRow("no archive") << QStringLiteral("none");
    }

    void stopsWhereItCannotGoOn()
    {
        QFETCH(QString, damage);
        const QString archive = file(QStringLiteral("a.zip"));
        const QByteArray content = noise(5000);
        if (damage == QStringLiteral("folder")) {
            // "data" is a file, so "data/a.txt" has no folder to land in.
            QVERIFY(ZipFile::write(archive, {{"data", "a file"}, {"data/a.txt", "cannot land"}}));
        } else {
            QVERIFY(ZipFile::write(archive, {{"a.bin", content}}));
            QByteArray bytes = bytesOf(archive);
            if (damage == QStringLiteral("entry"))
                bytes[60] = char(bytes[60] ^ 0x55); // inside the compressed data
            else if (damage == QStringLiteral("cut"))
                bytes.chop(30);
            else
                bytes = content;
            QVERIFY(writeFile(archive, bytes));
        }
        const ZipFile::Unpacked unpacked = ZipFile::unpack(archive, file(QStringLiteral("out")));
        QVERIFY(!unpacked);
        QVERIFY(!unpacked.error.isEmpty());
        // Checked for the folder row: the entry that cannot land leaves no file.
        QVERIFY(!QFile::exists(file(QStringLiteral("out/data/a.txt"))));
    }

    void tellsAnArchiveCutOffFromNone_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("problem");
        // Half an archive keeps its start but loses what follows, and counts as Damaged. An empty
        // file counts as Damaged too, while bytes of no archive count as NotAnArchive.
        QTest::newRow("cut before its directory") << QStringLiteral("cut") << int(ZipFile::Unpacked::Damaged);
        QTest::newRow("empty") << QStringLiteral("empty") << int(ZipFile::Unpacked::Damaged);
        QTest::newRow("no archive") << QStringLiteral("noise") << int(ZipFile::Unpacked::NotAnArchive);
    }

    void tellsAnArchiveCutOffFromNone()
    {
        QFETCH(QString, damage);
        QFETCH(int, problem);
        const QString archive = file(QStringLiteral("a.zip"));
        QVERIFY(ZipFile::write(archive, {{"a.bin", noise(5000)}}));
        const QByteArray whole = bytesOf(archive);
        const QByteArray kept = damage == QStringLiteral("cut")     ? whole.left(whole.size() / 2)
                                : damage == QStringLiteral("empty") ? QByteArray()
                                                                    : noise(5000);
        QVERIFY(writeFile(archive, kept));
        // The problem enum is compared as an int, as the data column holds it.
        QCOMPARE(int(ZipFile::unpack(archive, file(QStringLiteral("out"))).problem), problem);
    }

    // Limits (entries, bytes, free space) around a fixture of four entries and
    // 9 bytes, each row one below it.
    void refusesAnArchivePastItsLimits_data()
    {
        QTest::addColumn<ZipFile::Limits>("limits");
        QTest::addColumn<int>("problem");
        // The fixture counts four entries, because the folder entry "data/" is one of them, and 3
        // + 3 + 3 = 9 bytes. Each row sets one limit one below that.
        QTest::newRow("more entries") << ZipFile::Limits{3, 9, 9} << int(ZipFile::Unpacked::EntryRefused);
        QTest::newRow("more bytes") << ZipFile::Limits{4, 8, 9} << int(ZipFile::Unpacked::EntryRefused);
        QTest::newRow("more than the disk takes") << ZipFile::Limits{4, 9, 8} << int(ZipFile::Unpacked::NoSpace);
    }

    void refusesAnArchivePastItsLimits()
    {
        QFETCH(ZipFile::Limits, limits);
        QFETCH(int, problem);
        const QString archive = file(QStringLiteral("a.zip"));
        QVERIFY(ZipFile::write(archive, {{"a.txt", "aaa"}, {"data/", {}}, {"data/b.txt", "bbb"}, {"c.txt", "ccc"}}));
        const QString target = file(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(target));
        QCOMPARE(int(ZipFile::unpack(archive, target, limits).problem), problem);
        // A refused archive leaves the target empty, whichever limit refused it.
        QCOMPARE(filesBelow(target), QStringList());
        // At the limits it unpacks.
        QVERIFY(ZipFile::unpack(archive, target, {4, 9, 9}));
    }

    void unpackedFilesAreTheOwnersAlone()
    {
        const QString archive = file(QStringLiteral("a.zip"));
        QVERIFY(ZipFile::write(archive, {{"new.txt", "new"}, {"old.txt", "replaced"}}));
        const QString target = file(QStringLiteral("out"));
        // The old file exists before unpack, so the check below covers both a new file and a
        // replaced one.
        QVERIFY(writeFile(target + QStringLiteral("/old.txt"), "readable by all"));
        QVERIFY(QFile::setPermissions(target + QStringLiteral("/old.txt"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                               | QFileDevice::ReadGroup
                                                                               | QFileDevice::ReadOther));
        QVERIFY(ZipFile::unpack(archive, target));
        for (const QString& name : {QStringLiteral("new.txt"), QStringLiteral("old.txt")}) {
            // The mask drops the user bits, which alias the owner bits. Only owner read and write
            // may remain, so the group and other read bits on old.txt do not survive unpack.
            QCOMPARE(QFileInfo(target + QLatin1Char('/') + name).permissions()
                         & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), // Qt's aliases of the owner's bits
                     QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        QCOMPARE(bytesOf(target + QStringLiteral("/old.txt")), QByteArray("replaced"));
    }

    // A link in the folder is never written through: one under an entry's
    // name is replaced by the entry, one on an entry's way refuses it.
    void nothingIsWrittenThroughALink_data()
    {
        QTest::addColumn<QByteArray>("entry");
        QTest::addColumn<QString>("link");  // its name in the folder
        QTest::addColumn<bool>("unpacked"); // else refused
        // The first row makes the entry's own name a link to a file. The second makes its parent
        // folder "data" a link to the elsewhere folder, so writing data/a.txt would reach
        // elsewhere/a.txt.
        QTest::newRow("a link under the entry's name") << QByteArray("a.txt") << QStringLiteral("a.txt") << true;
        QTest::newRow("a link on the entry's way") << QByteArray("data/a.txt") << QStringLiteral("data") << false;
    }

    void nothingIsWrittenThroughALink()
    {
        QFETCH(QByteArray, entry);
        QFETCH(QString, link);
        QFETCH(bool, unpacked);
        const QString archive = file(QStringLiteral("a.zip"));
        QVERIFY(ZipFile::write(archive, {{entry, "new"}}));
        const QString elsewhere = file(QStringLiteral("elsewhere"));
        QVERIFY(writeFile(elsewhere + QStringLiteral("/a.txt"), "old"));
        const QString target = file(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(target));
        // The folder row links to the elsewhere folder, and the file row links to elsewhere/a.txt.
        QVERIFY(QFile::link(link == QStringLiteral("data") ? elsewhere : elsewhere + QStringLiteral("/a.txt"),
                            target + QLatin1Char('/') + link));

        const ZipFile::Unpacked result = ZipFile::unpack(archive, target);
        QCOMPARE(bool(result), unpacked);
        // In both rows the file behind the link keeps "old".
        QCOMPARE(bytesOf(elsewhere + QStringLiteral("/a.txt")), QByteArray("old"));
        if (unpacked) {
            QVERIFY(!QFileInfo(target + QLatin1Char('/') + link).isSymLink());
            QCOMPARE(bytesOf(target + QStringLiteral("/a.txt")), QByteArray("new"));
        } else {
            // A refusal's error ends with the link suffix after the name.
            QVERIFY2(result.error.endsWith(QStringLiteral(" 是链接")), qPrintable(result.error));
        }
    }

    void packingAMissingFileLeavesNoArchive()
    {
        const QString archive = file(QStringLiteral("up.Vdat"));
        QVERIFY(!ZipFile::pack(archive, {{"db_kcgl.mdb", file(QStringLiteral("missing"))}}));
        // A failed pack leaves no archive file, not even a partial one.
        QVERIFY(!QFile::exists(archive));
    }
};

VARNHOLT_TEST(TestZipFile)
#include "tst_zipfile.moc"
