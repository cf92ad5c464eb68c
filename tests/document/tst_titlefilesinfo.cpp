// A title's ".files" list: its sections, entries and levels, the sizes with
// their suffixes, and the stored copy with its three header lines.

#include "common/dialogs/linkedmessage.h"
#include "common/paths/documentpaths.h"
#include "document/content/titlefilesinfo.h"
#include "support/testenv.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtTest/QtTest>

#include <sys/stat.h>

using zt::TitleFilesInfo;
using zt::test::TestEnv;

// Checks how a title's file list is parsed, weighed, reduced and read back, by feeding small
// literal lists to zt::TitleFilesInfo and comparing the entries left over. Qt Test runs each
// private slot as a test, and a slot ending in _data supplies the rows for the slot of the same
// name without that ending. Parsing comes first, then totals per level, then comparison with files
// on disk, and last the server reply and the stored copy. The slots share no member data; those
// that touch the disk prepare their own folders and files.
class TestTitleFilesInfo : public QObject {
    Q_OBJECT

    static QList<QByteArray> paths(const TitleFilesInfo &info)
    {
        // The paths keep the order of info.entries, so a comparison against this result checks the
        // order as well as the content.
        QList<QByteArray> out;
        for (const zt::TitleFilesEntry &entry : info.entries)
            out << entry.path;
        return out;
    }

    // Replaces the whole file, so a test can write to one path several times. The folder must
    // exist already, because QFile does not create it. The helper has to return void, since a
    // failed QVERIFY leaves the enclosing function with a plain return; that ends this helper but
    // not the calling test, which goes on although it is already marked as failed.
    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private slots:
    // The suffixes are decimal: k multiplies by 1000 and m by 1000000, so 15k is 15000 and not
    // 15360. Text that gives no usable size yields -1, which keeps it apart from a real size of 0.
    void sizes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qint64>("size");
        QTest::newRow("plain") << QByteArray("1234") << qint64(1234);
        QTest::newRow("thousands") << QByteArray("15k") << qint64(15000);
        QTest::newRow("millions") << QByteArray("2m") << qint64(2000000);
        QTest::newRow("empty") << QByteArray() << qint64(-1);
        QTest::newRow("negative") << QByteArray("-5") << qint64(-1);
        QTest::newRow("not a number") << QByteArray("12x") << qint64(-1);
        // Here the digits alone are the largest qint64, so the number can be read but can't be
        // multiplied. The result has to be -1 and not a wrapped product.
        QTest::newRow("overflow") << QByteArray("9223372036854775807m") << qint64(-1);
        QTest::newRow("12k") << QByteArray("12k") << qint64(12000);
        QTest::newRow("3m") << QByteArray("3m") << qint64(3000000);
        QTest::newRow("750") << QByteArray("750") << qint64(750);
        QTest::newRow("0") << QByteArray("0") << qint64(0);
        // A suffix needs digits before it; a bare k is not read as zero thousands.
        QTest::newRow("k alone") << QByteArray("k") << qint64(-1);
        // 9300000000000 times 1000000 is 9.3e18, just above the qint64 limit of about 9.22e18.
        // This row catches a limit check that is slightly too generous, which the much larger
        // overflow row above would miss.
        QTest::newRow("overflow by m") << QByteArray("9300000000000m") << qint64(-1);
    }
    void sizes()
    {
        QFETCH(QByteArray, text);
        QFETCH(qint64, size);
        QCOMPARE(zt::parseSizeWithSuffix(text), size);
    }

    // Walks one list that mixes the kinds of line: comment, blank line, title header, files, the
    // database's own line, a line without a size and a workbook section.
    void parsesSectionsEntriesAndLevels()
    {
        // The comment and the blank line are passed over, and the first real line becomes the
        // title header. Its size is the part after the slash, so abc/15k gives 15000 until a later
        // line replaces it.
        const QByteArray body = "# comment\n"
                                "\n"
                                "ucebnice/ucebnice.zt abc/15k extra\n"
                                "index.png 100 0123456789abcdef0123456789abcdef\n"
                                "images/a b/c.png 200 ffffffffffffffffffffffffffffffff\n"
                                "video/v.webm 300\n"
                                "swf/p1/jarisflvplayer.html 10\n"
                                "swf/p1/film.flv 400\n"
                                "swf/e1/film.flv 500\n"
                                "swf/e1/swfplay.html 20\n"
                                "swf/e1/deep/x.js 30\n"
                                "UCEBNICE.ZT 999\n"
                                "ucebnice.zt 16000\n"
                                "no-size-here\n"
                                "PS:ucebnice/sesit.zt x/2m\n"
                                "sesit/a.png 7\n";
        const TitleFilesInfo info = TitleFilesInfo::parse(body);
        QVERIFY(info.isValid());
        // The path keeps the folder and the file name, while the later line that changes the size
        // names the file alone, as ucebnice.zt.
        QCOMPARE(info.databasePath, QByteArray("ucebnice/ucebnice.zt"));
        // A line naming the database sets its size (exact spelling only).
        QCOMPARE(info.databaseSize, qint64(16000));
        // The title's count covers the full body, including the comments and the workbook section.
        // It is not the sum of what was kept as entries.
        QCOMPARE(info.listBytes, qint32(body.size()));
        QList<QByteArray> paths;
        QList<int> levels;
        for (const zt::TitleFilesEntry &entry : info.entries) {
            paths << entry.path;
            levels << entry.level;
        }
        // Eight entries remain, in list order. Both spellings of the database line and the line
        // without a size leave none, and sesit/a.png belongs to the workbook because it follows
        // the PS: line.
        QCOMPARE(paths, (QList<QByteArray>{"index.png", "images/a b/c.png", "video/v.webm",
                                          "swf/p1/jarisflvplayer.html", "swf/p1/film.flv", "swf/e1/film.flv",
                                          "swf/e1/swfplay.html", "swf/e1/deep/x.js"}));
        // Levels run from 0 to 2. The top index.png and swfplay.html get 2, ordinary files get 1
        // and the webm gets 0. The two film.flv files differ by their folder: swf/p1 also lists
        // jarisflvplayer.html, so its film gets 0, while the one in swf/e1 stays at 1.
        QCOMPARE(levels, (QList<int>{2, 1, 0, 1, 0, 1, 2, 1}));
        QCOMPARE(info.entries.at(1).size, qint64(200));
        QCOMPARE(info.entries.at(1).md5, QByteArray("ffffffffffffffffffffffffffffffff"));
        // An entry without a checksum is still an entry; its md5 is simply empty.
        QVERIFY(info.entries.at(2).md5.isEmpty());
        QCOMPARE(info.workbooks.size(), 1);
        QCOMPARE(info.workbooks.at(0).databasePath, QByteArray("ucebnice/sesit.zt"));
        QCOMPARE(info.workbooks.at(0).databaseSize, qint64(2000000));
        // The lookup result is dereferenced here and tested for null on the next line, so a caller
        // has to check it before use. Paths are matched with regard to case.
        QCOMPARE(info.entryFor("video/v.webm")->size, qint64(300));
        QVERIFY(!info.entryFor("VIDEO/v.webm"));
    }

    // A faulty header makes the list as a whole invalid, unlike a file line without a size, which
    // is merely left out.
    void invalidLists_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        // Both lines are well formed on their own; the order is what fails, since a workbook
        // section can't come before the title's header.
        QTest::newRow("workbook before the title") << QByteArray("PS:a/b.zt x/1\na/c.zt x/1\n");
        QTest::newRow("no size") << QByteArray("a/b.zt x\n");
        QTest::newRow("two slashes") << QByteArray("a/b/c.zt x/10\n");
        // A zero is a readable size but not an acceptable one for the database in a header.
        QTest::newRow("zero size") << QByteArray("a/b.zt x/0\n");
        // A broken workbook header invalidates the title too, even though the title's own header
        // is correct.
        QTest::newRow("bad workbook") << QByteArray("a/b.zt x/10\nPS:broken\n");
        QTest::newRow("no size slash") << QByteArray("a/b.zt 12k\n");
        QTest::newRow("three size parts") << QByteArray("a/b.zt 1/2/3\n");
        QTest::newRow("size not a number") << QByteArray("a/b.zt x/y\n");
        QTest::newRow("leading slash") << QByteArray("/b.zt 1/5\n");
        QTest::newRow("no file") << QByteArray("a/ 1/5\n");
        QTest::newRow("drive") << QByteArray("c:/b.zt 1/5\n");
        QTest::newRow("one token") << QByteArray("a/b.zt\n");
        QTest::newRow("folder above") << QByteArray("../b.zt 1/5\n");
        // The workbook path has to pass the same kind of folder check as the title path, so a
        // folder of .. is refused in either header.
        QTest::newRow("workbook above") << QByteArray("a/b.zt 1/5\nPS:../b/b.zt 1/5\n");
        QTest::newRow("workbook folder dot") << QByteArray("a/b.zt 1/5\nPS:./b.zt 1/5\n");
    }
    void invalidLists()
    {
        QFETCH(QByteArray, body);
        QVERIFY(!TitleFilesInfo::parse(body).isValid());
    }

    void headers_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<qint64>("size");
        QTest::newRow("x and size") << QByteArray("a/b.zt 7/12k") << qint64(12000);
        QTest::newRow("empty x") << QByteArray("a/b.zt /12k") << qint64(12000);
        QTest::newRow("further tokens") << QByteArray("a/b.zt 1/5 more tokens") << qint64(5);
    }
    // The comment line put in front shows that the header need not be the first line of the body.
    // The part before the slash may be empty, and tokens after the size are ignored.
    void headers()
    {
        QFETCH(QByteArray, header);
        QFETCH(qint64, size);
        const TitleFilesInfo info = TitleFilesInfo::parse("# first\n" + header + "\n");
        QVERIFY(info.isValid());
        QCOMPARE(info.databasePath, QByteArray("a/b.zt"));
        QCOMPARE(info.databaseSize, size);
    }

    // File lines and their levels, each line in a list of "a/b.zt" of its own.
    void fileLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("path"); // empty: no entry
        QTest::addColumn<qint64>("size");
        QTest::addColumn<int>("level");
        QTest::addColumn<qint64>("databaseSize");
        // Used as the optional last token. When it is present, the size is the token before it.
        const QByteArray md5 = "0123456789abcdef0123456789abcdef";
        // The name is what remains once the size and checksum are taken off the end, so it may
        // contain blanks: "my file.png 1234 <md5>" gives the name "my file.png" and the size 1234.
        QTest::newRow("blank in name") << "my file.png 1234 " + md5 << QByteArray("my file.png") << qint64(1234) << 1
                                       << qint64(10);
        // A size may carry a sign and a CR of a CR LF line; a negative number is part of the name.
        QTest::newRow("plus sign") << "a.png +12 " + md5 << QByteArray("a.png") << qint64(12) << 1 << qint64(10);
        QTest::newRow("CR after the size") << QByteArray("a.png 12\r") << QByteArray("a.png") << qint64(12) << 1
                                           << qint64(10);
        QTest::newRow("negative in name") << QByteArray("a -5 7") << QByteArray("a -5") << qint64(7) << 1
                                          << qint64(10);
        // Past the header a leading # has no special meaning. "# note 12" ends in a size and
        // becomes an entry named "# note", while "# note" in the next row is left out because it
        // has no size.
        QTest::newRow("comment with size") << QByteArray("# note 12") << QByteArray("# note") << qint64(12) << 1
                                           << qint64(10);
        QTest::newRow("comment alone") << QByteArray("# note") << QByteArray() << qint64(0) << 0 << qint64(10);
        QTest::newRow("no size") << QByteArray("name.png") << QByteArray() << qint64(0) << 0 << qint64(10);
        QTest::newRow("words") << QByteArray("a b c") << QByteArray() << qint64(0) << 0 << qint64(10);
        // The line names the list's own database, so it leaves no entry and replaces the 10 from
        // the header. The next two rows keep the 10, one because the case differs and one because
        // the new size is 0.
        QTest::newRow("database size") << QByteArray("b.zt 5000") << QByteArray() << qint64(0) << 0 << qint64(5000);
        QTest::newRow("database other case") << QByteArray("B.ZT 5000") << QByteArray() << qint64(0) << 0
                                             << qint64(10);
        QTest::newRow("database zero") << QByteArray("b.zt 0") << QByteArray() << qint64(0) << 0 << qint64(10);
        QTest::newRow("index") << QByteArray("index.png 1") << QByteArray("index.png") << qint64(1) << 2 << qint64(10);
        QTest::newRow("Index") << QByteArray("Index.png 1") << QByteArray("Index.png") << qint64(1) << 1 << qint64(10);
        QTest::newRow("deep index") << QByteArray("images/index.png 1") << QByteArray("images/index.png") << qint64(1)
                                    << 1 << qint64(10);
        // Outside the swf folders an flv gets level 0 with no player beside it. The extension is
        // compared with regard to case, so clip.FLV stays at 1.
        QTest::newRow("flv") << QByteArray("clip.flv 1") << QByteArray("clip.flv") << qint64(1) << 0 << qint64(10);
        QTest::newRow("FLV") << QByteArray("clip.FLV 1") << QByteArray("clip.FLV") << qint64(1) << 1 << qint64(10);
        QTest::newRow("webm") << QByteArray("clip.webm 1") << QByteArray("clip.webm") << qint64(1) << 0 << qint64(10);
        QTest::newRow("no extension") << QByteArray("README 1") << QByteArray("README") << qint64(1) << 1
                                      << qint64(10);
        QTest::newRow("player page") << QByteArray("swf/e1/swfplay.html 1") << QByteArray("swf/e1/swfplay.html")
                                     << qint64(1) << 2 << qint64(10);
        QTest::newRow("flash video without player") << QByteArray("swf/e1/m.flv 1") << QByteArray("swf/e1/m.flv")
                                                    << qint64(1) << 1 << qint64(10);
        QTest::newRow("deeper flash video") << QByteArray("swf/e1/x/m.flv 1") << QByteArray("swf/e1/x/m.flv")
                                            << qint64(1) << 1 << qint64(10);
    }
    void fileLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, path);
        QFETCH(qint64, size);
        QFETCH(int, level);
        QFETCH(qint64, databaseSize);
        // The fixed header gives the database a size of 10, which is why that number is expected
        // in the rows whose line doesn't change it.
        const TitleFilesInfo info = TitleFilesInfo::parse("a/b.zt x/10\n" + line + "\n");
        QVERIFY(info.isValid());
        QCOMPARE(info.databaseSize, databaseSize);
        if (path.isEmpty()) {
            QVERIFY(info.entries.isEmpty());
            // Rows that expect no entry stop here; their size and level columns are only fillers.
            return;
        }
        QCOMPARE(info.entries.size(), 1);
        QCOMPARE(info.entries.at(0).path, path);
        QCOMPARE(info.entries.at(0).size, size);
        QCOMPARE(int(info.entries.at(0).level), level);
    }

    // The video stands before its player in the list, so its level can't be settled from the lines
    // read up to that point. In swf/e1 it ends at 0 and in swf/e2, which has no player, at 1.
    void flashVideoBesideItsPlayer()
    {
        const TitleFilesInfo info =
            TitleFilesInfo::parse("a/b.zt x/10\nswf/e1/m.flv 1\nswf/e1/jarisflvplayer.html 2\nswf/e2/m.flv 3\n");
        QCOMPARE(int(info.entries.at(0).level), 0);
        QCOMPARE(int(info.entries.at(2).level), 1);
    }

    void workbookSections()
    {
        const QByteArray first = "PS:a/w1.zt x/1k\nw1/a.png 5\n";
        const QByteArray second = "PS:a/w2.zt x/2k\n";
        const TitleFilesInfo info = TitleFilesInfo::parse("a/b.zt x/10\nindex.png 1\n" + first + second);
        QVERIFY(info.isValid());
        QCOMPARE(info.workbooks.size(), 2);
        QCOMPARE(info.workbooks.at(0).databasePath, QByteArray("a/w1.zt"));
        // A section is counted without its three characters "PS:". The first one has 27 bytes with
        // the prefix and so counts 24.
        QCOMPARE(info.workbooks.at(0).listBytes, qint32(first.size() - 3));
        QCOMPARE(info.workbooks.at(0).entries.size(), 1);
        // The last section ends with the body's final LF and the empty line after it.
        QCOMPARE(info.workbooks.at(1).listBytes, qint32(second.size() + 1 - 3));
        // The file w1/a.png went to its workbook, so the title keeps just index.png.
        QCOMPARE(info.entries.size(), 1);
    }

    // Paths that could leave the title folder are refused one by one; the rest
    // of the list stays.
    void unsafeEntries_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::newRow("up") << QByteArray("../x.png");
        QTest::newRow("up below") << QByteArray("a/../../x");
        QTest::newRow("absolute") << QByteArray("/etc/passwd");
        QTest::newRow("drive") << QByteArray("C:/x");
        QTest::newRow("backslash") << QByteArray("a\\b.png");
        QTest::newRow("empty component") << QByteArray("a//b.png");
        QTest::newRow("dot") << QByteArray("./a.png");
        // The length is given explicitly because the constructor would otherwise stop at the zero
        // byte and the row would test the harmless name "a".
        QTest::newRow("NUL") << QByteArray("a\0b.png", 7);
    }
    // The refused line stands between two good ones, which shows that parsing carries on after it.
    void unsafeEntries()
    {
        QFETCH(QByteArray, path);
        // Must come before the parse. It also makes the warning a requirement, because Qt Test
        // fails the test if an expected message never arrives.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("refused the entry")));
        const TitleFilesInfo info = TitleFilesInfo::parse("a/b.zt x/10\nok.png 1\n" + path + " 5\nz.png 2\n");
        QVERIFY(info.isValid());
        QCOMPARE(info.entries.size(), 2);
        QCOMPARE(info.entries.at(0).path, QByteArray("ok.png"));
        QCOMPARE(info.entries.at(1).path, QByteArray("z.png"));
    }

    void sizesAndLevels()
    {
        TitleFilesInfo info = TitleFilesInfo::parse("a/b.zt x/10000\nindex.png 1\nx.png 20\nv.webm 300\n");
        // The total takes in the given level and those above it: level 0 gives 1 + 20 + 300 = 321,
        // level 1 gives 1 + 20 = 21 and level 2 gives 1.
        QCOMPARE(info.bytesAtLevel(0), qint64(321));
        QCOMPARE(info.bytesAtLevel(1), qint64(21));
        QCOMPARE(info.bytesAtLevel(2), qint64(1));
        QCOMPARE(info.lowestLevel(), 0);
        QVERIFY(info.hasBaseFiles());
        QCOMPARE(info.databaseBytes(), qint64(10000) + info.listBytes);
        // The two calls cut from opposite ends. This one removes v.webm at level 0 and keeps level
        // 1 itself; dropFromLevel(2) then removes index.png, level 2 included, so x.png is left.
        info.dropBelowLevel(1);
        QCOMPARE(info.entries.size(), 2);
        info.dropFromLevel(2);
        QCOMPARE(info.entries.size(), 1);
        QCOMPARE(info.entries.at(0).path, QByteArray("x.png"));
        QVERIFY(!info.hasBaseFiles());
        // With no entries the lowest level is reported as 2, the highest one used here.
        QCOMPARE(TitleFilesInfo().lowestLevel(), 2);

        // Without a parsed list the total still allows for the list itself: 10000 comes out as
        // 1010000. An unknown size of -1 gives 0 and not that allowance less one.
        QCOMPARE(TitleFilesInfo("a/b.zt", 10000).databaseBytes(), qint64(1010000));
        QCOMPARE(TitleFilesInfo("a/b.zt", -1).databaseBytes(), qint64(0));

        // The catalogue's counters: placeholders per known level size.
        const TitleFilesInfo counted("a/b.zt", 500, 5000000000LL, 100, 40, -1);
        QVERIFY(counted.isValid());
        // The given 5000000000 doesn't fit the 32-bit field, so it is held at the largest qint32
        // and does not wrap round.
        QCOMPARE(counted.listBytes, qint32(2147483647));
        // The count of -1 adds no placeholder, which leaves 100 at level 2 and 40 below it.
        QCOMPARE(counted.entries.size(), 2);
        QCOMPARE(counted.bytesAtLevel(0), qint64(140));
        QCOMPARE(counted.bytesAtLevel(2), qint64(100));
        // A database size of 0 makes the object invalid, and then no placeholders are made either,
        // although three level sizes are given.
        const TitleFilesInfo unknown("a/b.zt", 0, 5, 1, 1, 1);
        QVERIFY(!unknown.isValid());
        QVERIFY(unknown.entries.isEmpty());

        TitleFilesInfo taken;
        // Level 1 itself is taken, so index.png and x.png come over and v.flv at level 0 does not.
        taken.setEntriesFromLevel(TitleFilesInfo::parse("a/b.zt x/1\nindex.png 1\nx.png 2\nv.flv 3\n").entries, 1);
        QCOMPARE(taken.entries.size(), 2);
    }

    // Builds a small folder tree, indexes it and then reduces the same list in several ways
    // against that index.
    void localFiles()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("local"));
        for (const QString &name : {QStringLiteral("index.png"), QStringLiteral("swf/e1/a.png"),
                                    QStringLiteral("swf/e2/b.png"), QStringLiteral("Images/P.png")}) {
            QDir().mkpath(QFileInfo(folder + QLatin1Char('/') + name).absolutePath());
            write(folder + QLatin1Char('/') + name, "x");
        }
        // Neither a FIFO nor a link (to a file or a folder) counts as a file.
        QCOMPARE(mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe")).constData(), 0600), 0);
        QVERIFY(QFile::link(folder + QStringLiteral("/index.png"), folder + QStringLiteral("/link.png")));
        // If the link were followed, the files under swf would turn up a second time below
        // swflink.
        QVERIFY(QFile::link(folder + QStringLiteral("/swf"), folder + QStringLiteral("/swflink")));
        zt::LocalFileHash hash;
        zt::buildLocalFileHash(hash, folder);
        QStringList keys = hash.keys();
        keys.sort();
        // Keys are in lower case and the value keeps the spelling found on disk, so a lookup can
        // ignore case and the caller can still compare the exact name.
        QCOMPARE(keys, (QStringList{"images/p.png", "index.png", "swf/e1/a.png", "swf/e2/b.png"}));
        QCOMPARE(hash.value(QStringLiteral("images/p.png")), QStringLiteral("Images/P.png"));

        const QByteArray body = "a/b.zt x/10\nindex.png 1\nswf/e1/a.png 1\nSwf/E1/a.png 1\nswf/e1/c.png 1\n"
                                "swf/e2/b.png 1\nswf/e3/d.png 1\nImages/P.png 1\n";
        TitleFilesInfo dropped = TitleFilesInfo::parse(body);
        dropped.dropLocalFiles(hash);
        // Swf/E1/a.png stays because its lower-case key is found but the spelling on disk is
        // swf/e1/a.png. Images/P.png matches exactly and goes.
        QCOMPARE(paths(dropped), (QList<QByteArray>{"Swf/E1/a.png", "swf/e1/c.png", "swf/e3/d.png"}));
        // Where paths compare without regard to case, the differently written one is there too.
        zt::caseInsensitivePathsForTest() = true;
        TitleFilesInfo insensitive = TitleFilesInfo::parse(body);
        insensitive.dropLocalFiles(hash);
        // The switch is shared state that outlives this test. It is put back before the comparison
        // because a failed QCOMPARE returns at once and would leave it on for the tests that
        // follow.
        zt::caseInsensitivePathsForTest() = false;
        QCOMPARE(paths(insensitive), (QList<QByteArray>{"swf/e1/c.png", "swf/e3/d.png"}));

        // What is missing: index.png always; the whole folder e1 (used whole)
        // because c.png is missing; e2 is complete.
        TitleFilesInfo missing = TitleFilesInfo::parse(body);
        // A copy taken beforehand, so the complete list stays available while collectMissing
        // changes the entries of the object it came from.
        const QList<zt::TitleFilesEntry> all = missing.entries;
        missing.collectMissing(hash, {}, {{QStringLiteral("e1"), quint8(255)}, {QStringLiteral("e2"), quint8(255)}},
                               all);
        // swf/e1/a.png is on disk but comes back together with c.png. swf/e3/d.png is listed as
        // missing although e3 is not among the folders passed in.
        QCOMPARE(paths(missing), (QList<QByteArray>{"index.png", "swf/e1/a.png", "Swf/E1/a.png", "swf/e1/c.png",
                                                   "swf/e3/d.png"}));
        // A file group with a missing member brings its present members along.
        TitleFilesInfo grouped = TitleFilesInfo::parse(body);
        // The group's other member, gone.xml, is not on disk, and that is enough to bring back
        // swf/e2/b.png, which is.
        grouped.collectMissing(hash, {{QStringLiteral("swf/e2/b.png"), QStringLiteral("swf/e2/gone.xml")}}, {}, all);
        QVERIFY(paths(grouped).contains("swf/e2/b.png"));
        QVERIFY(!paths(grouped).contains("images/P.png"));
    }

    // An entry is dropped only when both folders have it. a/y.png is in both and goes; a/x.png and
    // a/z.png are each in one, and index.png and a/n.png in neither, so these four stay.
    void presentInFolders()
    {
        zt::LocalFileHash data, target;
        data.insert(QStringLiteral("a/x.png"), QStringLiteral("a/x.png"));
        data.insert(QStringLiteral("a/y.png"), QStringLiteral("a/y.png"));
        target.insert(QStringLiteral("a/y.png"), QStringLiteral("a/y.png"));
        target.insert(QStringLiteral("a/z.png"), QStringLiteral("a/z.png"));
        TitleFilesInfo info =
            TitleFilesInfo::parse("a/b.zt x/10\nindex.png 1\na/x.png 1\na/y.png 1\na/z.png 1\na/n.png 1\n");
        TitleFilesInfo plain = info;
        plain.dropPresentInFolders(data, target, nullptr);
        QCOMPARE(paths(plain), (QList<QByteArray>{"index.png", "a/x.png", "a/z.png", "a/n.png"}));
    }

    void verifyLocalFile()
    {
        // The last part has to be "a", the folder in the list's header, for the entries to refer
        // to the files written here.
        const QString folder = zt::dataDocumentsPath() + QStringLiteral("a");
        QDir().mkpath(folder);
        const QByteArray bytes = "picture bytes";
        const QByteArray md5 = QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
        TitleFilesInfo info = TitleFilesInfo::parse("a/b.zt x/10\ngood.png " + QByteArray::number(bytes.size()) + ' '
                                                    + md5 + "\nbad.png " + QByteArray::number(bytes.size()) + ' '
                                                    + md5 + "\nplain.png " + QByteArray::number(bytes.size()) + "\n");
        info.inHome = false;
        write(folder + QStringLiteral("/good.png"), bytes);
        // Same length as the listed size, so the size can't give the difference away and the
        // checksum has to.
        write(folder + QStringLiteral("/bad.png"), "picture BYTES");
        write(folder + QStringLiteral("/plain.png"), bytes);
        // Entries are addressed by index, and a dropped one shifts those after it. Going from the
        // last to the first keeps the remaining indexes right.
        info.verifyLocalFile(2); // no MD5: deleted, kept
        info.verifyLocalFile(1); // wrong MD5: deleted, kept
        info.verifyLocalFile(0); // matches: dropped, the file stays
        QCOMPARE(paths(info), (QList<QByteArray>{"bad.png", "plain.png"}));
        QVERIFY(QFile::exists(folder + QStringLiteral("/good.png")));
        QVERIFY(!QFile::exists(folder + QStringLiteral("/bad.png")));
        QVERIFY(!QFile::exists(folder + QStringLiteral("/plain.png")));
    }

    // A non-zero error decides the text without a usable body; with 0 the body itself is judged.
    // The same error 2 gives a different text for a title and for a workbook.
    void fromReply_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("workbook");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("page");
        QTest::newRow("not found") << 2 << QByteArray() << false
                                   << QStringLiteral("Titul \"a/b.zt\" nebyl na serveru nalezen.\n\nPro odstranění "
                                                     "chyby můžete zkusit\ntitul smazat a poté stáhnout znovu.")
                                   << false;
        QTest::newRow("workbook not found") << 2 << QByteArray() << true
                                            << QStringLiteral("Pracovní sešit nebyl na serveru nalezen.") << false;
        QTest::newRow("status") << 3 << QByteArray() << true
                                << QStringLiteral("Načtení informací skončilo HTTP-statusem 503.") << false;
        QTest::newRow("transport") << 5 << QByteArray() << false
                                   << QStringLiteral("Načtení informací o titulu skončilo: chyba") << false;
        // An html page in place of a list gets its own message, and the page is handed on in
        // message.page so it can be shown; other failures leave that field empty.
        QTest::newRow("proxy page") << 0 << QByteArray("<html><body>Přihlaste se</body></html>") << false
                                    << QStringLiteral("Místo informací o titulu se načetl neznámý html soubor. Prosím "
                                                      "prověřte konfiguraci firewallu/proxy.")
                                    << true;
        QTest::newRow("unknown") << 0 << QByteArray("garbage") << false
                                 << QStringLiteral("Načtené informace o titulu mají neznámý formát.") << false;
        // This body is a valid list in itself. It is refused because its database path is not the
        // one asked for, a comparison that ignores case, as the next row shows.
        QTest::newRow("other title") << 0 << QByteArray("a/c.zt x/10\n") << false
                                     << QStringLiteral("Načtené informace patří jinému titulu.") << false;
        QTest::newRow("case ignored") << 0 << QByteArray("A/b.zt x/10\n") << false << QString() << false;
    }
    void fromReply()
    {
        QFETCH(int, error);
        QFETCH(QByteArray, body);
        QFETCH(bool, workbook);
        QFETCH(QString, text);
        QFETCH(bool, page);
        zt::LinkedMessage message;
        // The status 503 is passed for each row but appears in the text for error 3 alone. The
        // function argument completes the transport message from the prefix it is given.
        const TitleFilesInfo info = TitleFilesInfo::fromReply(
            message, error, 503, [](const QString &prefix) { return prefix + QStringLiteral(": chyba"); }, body,
            QStringLiteral("a/b.zt"), workbook);
        QCOMPARE(message.text, text);
        // Message and result go together: an empty text means a valid list, and any text means an
        // invalid one.
        QCOMPARE(info.isValid(), text.isEmpty());
        QCOMPARE(message.page, page ? body : QByteArray());
    }

    // The return value tells three cases apart: 0 for a list that was read, 1 for no file and 2
    // for a file that is there but isn't a proper copy.
    void storedCopy()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("stored"));
        const QString path = zt::storedFilesListPath(folder + QStringLiteral("/ucebnice.zt"));
        QCOMPARE(path, folder + QStringLiteral("/ucebnice.files"));
        TitleFilesInfo info;
        // Relies on the fresh folder, since the file must not exist yet.
        QCOMPARE(zt::readStoredFilesList(path, info), 1);
        write(path, "Host: files.example.test\nLast-Modified: 2024-05-01 10:20:30\n\nu/u.zt x/10\na.png 5\n");
        QCOMPARE(zt::readStoredFilesList(path, info), 0);
        QCOMPARE(info.entries.size(), 1);
        // The time may be empty, but its line has to be there.
        write(path, "Host: files.example.test\nLast-Modified: \n\nu/u.zt x/10\n");
        QCOMPARE(zt::readStoredFilesList(path, info), 0);
        // A copy without its header, or with a broken time, is no list.
        for (const QByteArray &bad : {QByteArray("u/u.zt x/10\n"),
                                      QByteArray("Host: h\nLast-Modified: yesterday\n\nu/u.zt x/10\n"),
                                      QByteArray("Host: h\nLast-Modified: \nu/u.zt x/10\n")}) {
            write(path, bad);
            // A new object for each round, because info still holds the valid list read above and
            // would hide whether a refused copy leaves the result invalid.
            TitleFilesInfo other;
            QCOMPARE(zt::readStoredFilesList(path, other), 2);
            QVERIFY(!other.isValid());
        }
    }
};

// The include that follows is needed because a class with Q_OBJECT is defined in this .cpp file,
// so the code moc generates for it has to be compiled here, after the class.
ZT_TEST_MAIN(TestTitleFilesInfo)
#include "tst_titlefilesinfo.moc"
