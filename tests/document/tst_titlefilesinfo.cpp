// A title's ".files" list: its sections, entries and levels, the sizes with
// their suffixes, and the stored copy with its three header lines.

#include "document/content/titlefilesinfo.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QtTest/QtTest>

using zt::TitleFilesInfo;
using zt::test::TestEnv;

class TestTitleFilesInfo : public QObject {
    Q_OBJECT

    static void write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

private slots:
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
        QTest::newRow("overflow") << QByteArray("9223372036854775807m") << qint64(-1);
    }
    void sizes()
    {
        QFETCH(QByteArray, text);
        QFETCH(qint64, size);
        QCOMPARE(zt::parseSizeWithSuffix(text), size);
    }

    void parsesSectionsEntriesAndLevels()
    {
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
        QCOMPARE(info.databasePath, QByteArray("ucebnice/ucebnice.zt"));
        // A line naming the database sets its size (exact spelling only).
        QCOMPARE(info.databaseSize, qint64(16000));
        QCOMPARE(info.listBytes, qint32(body.size()));
        QList<QByteArray> paths;
        QList<int> levels;
        for (const zt::TitleFilesEntry &entry : info.entries) {
            paths << entry.path;
            levels << entry.level;
        }
        QCOMPARE(paths, (QList<QByteArray>{"index.png", "images/a b/c.png", "video/v.webm",
                                          "swf/p1/jarisflvplayer.html", "swf/p1/film.flv", "swf/e1/film.flv",
                                          "swf/e1/swfplay.html", "swf/e1/deep/x.js"}));
        QCOMPARE(levels, (QList<int>{2, 1, 0, 1, 0, 1, 2, 1}));
        QCOMPARE(info.entries.at(1).size, qint64(200));
        QCOMPARE(info.entries.at(1).md5, QByteArray("ffffffffffffffffffffffffffffffff"));
        QVERIFY(info.entries.at(2).md5.isEmpty());
        QCOMPARE(info.workbooks.size(), 1);
        QCOMPARE(info.workbooks.at(0).databasePath, QByteArray("ucebnice/sesit.zt"));
        QCOMPARE(info.workbooks.at(0).databaseSize, qint64(2000000));
        QCOMPARE(info.entryFor("video/v.webm")->size, qint64(300));
        QVERIFY(!info.entryFor("VIDEO/v.webm"));
    }

    void invalidLists_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("workbook before the title") << QByteArray("PS:a/b.zt x/1\na/c.zt x/1\n");
        QTest::newRow("no size") << QByteArray("a/b.zt x\n");
        QTest::newRow("two slashes") << QByteArray("a/b/c.zt x/10\n");
        QTest::newRow("zero size") << QByteArray("a/b.zt x/0\n");
        QTest::newRow("bad workbook") << QByteArray("a/b.zt x/10\nPS:broken\n");
    }
    void invalidLists()
    {
        QFETCH(QByteArray, body);
        QVERIFY(!TitleFilesInfo::parse(body).isValid());
    }

    void storedCopy()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("stored"));
        const QString path = zt::storedFilesListPath(folder + QStringLiteral("/ucebnice.zt"));
        QCOMPARE(path, folder + QStringLiteral("/ucebnice.files"));
        TitleFilesInfo info;
        QCOMPARE(zt::readStoredFilesList(path, info), 1);
        write(path, "Host: files.example.test\nLast-Modified: 2024-05-01 10:20:30\n\nu/u.zt x/10\na.png 5\n");
        QCOMPARE(zt::readStoredFilesList(path, info), 0);
        QCOMPARE(info.entries.size(), 1);
        write(path, "Host: files.example.test\nLast-Modified: \n\nu/u.zt x/10\n");
        QCOMPARE(zt::readStoredFilesList(path, info), 0);
        // A copy without its header, or with a broken time, is no list.
        for (const QByteArray &bad : {QByteArray("u/u.zt x/10\n"),
                                      QByteArray("Host: h\nLast-Modified: yesterday\n\nu/u.zt x/10\n"),
                                      QByteArray("Host: h\nLast-Modified: \nu/u.zt x/10\n")}) {
            write(path, bad);
            TitleFilesInfo other;
            QCOMPARE(zt::readStoredFilesList(path, other), 1);
            QVERIFY(!other.isValid());
        }
    }
};

ZT_TEST_MAIN(TestTitleFilesInfo)
#include "tst_titlefilesinfo.moc"
