// Chapter lists of videos: cue timing lines with hours or with minutes only, the
// title from the next line, Windows line ends, a last line without a line feed,
// and which chapter files are read from disk and which are left for the network.

#include "support/testenv.h"

#include "scene/items/media/chapterfilefetch.h"
#include "scene/items/media/videochapters.h"

#include <QPointer>

#include <QFile>
#include <QtTest/QtTest>

using zt::ChapterEntry;
using zt::VideoChapters;
using zt::test::TestEnv;

namespace {
// "time|title" per chapter.
QStringList listed(const VideoChapters &chapters)
{
    QStringList out;
    for (const ChapterEntry &c : chapters.chapters())
        out << QStringLiteral("%1|%2").arg(c.time).arg(c.title);
    return out;
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}
// Stands in for the network: records what is asked and hands over chunks.
struct RecordingChapterRequest : zt::ChapterFileRequest {
    QByteArray chunk;
    int reads = 0;
    const char *data() const override { return chunk.constData(); }
    bool continueRead() override
    {
        ++reads;
        return true;
    }
    void deliver(const QByteArray &bytes)
    {
        chunk = bytes;
        emit notif(bytes.size());
    }
};

struct RecordingChapterFetch : zt::ChapterFileFetch {
    QList<QList<QUrl>> asked;
    QPointer<RecordingChapterRequest> last;
    zt::ChapterFileRequest *createGet(const QList<QUrl> &alternatives) override
    {
        asked << alternatives;
        last = new RecordingChapterRequest;
        return last;
    }
};

} // namespace

class TestVideoChapters : public QObject {
    Q_OBJECT
private slots:
    void parsesCueFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("hours and minutes only")
            << QByteArray("WEBVTT\n\n1\n00:01:02.500 --> 00:01:10.000\nÚvod\n\n01:02.5 --> 01:03.000\nTotéž\n")
            << QStringList{"62500|Úvod", "62500|Totéž"};
        QTest::newRow("empty line gives an empty title")
            << QByteArray("WEBVTT\n\n00:00:05.000 --> 00:00:06.000\n\nnot a title\n")
            << QStringList{"5000|"};
        QTest::newRow("two timing lines in a row")
            << QByteArray("00:01.000 --> 00:02.000\n00:03.000 --> 00:04.000\nDruhá\nsecond cue line\n")
            << QStringList{"1000|", "3000|Druhá"};
        QTest::newRow("CR LF like LF")
            << QByteArray("WEBVTT\r\n\r\n00:00:01.250 --> 00:00:02.000\r\nPrvní  kapitola \r\n\r\n"
                          "00:00:04.000 --> 00:00:05.000\r\nDruhá\r\n")
            << QStringList{"1250|První kapitola", "4000|Druhá"};
        QTest::newRow("decimal comma loses the seconds")
            << QByteArray("00:02:03,500 --> 00:02:04,000\nČárka\n") << QStringList{"120000|Čárka"};
        QTest::newRow("wrong number of parts starts at 0")
            << QByteArray("5.5 --> 6\nBez minut\n1:2:3:4 --> 5\nČtyři\n")
            << QStringList{"0|Bez minut", "0|Čtyři"};
        QTest::newRow("last line without a line feed")
            << QByteArray("00:10.000 --> 00:11.000\nKonec") << QStringList{"10000|Konec"};
    }
    void parsesCueFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, expected);
        const QString path = writeFile(TestEnv::freshDir(QStringLiteral("vtt")) + QStringLiteral("/v.vtt"), bytes);
        VideoChapters chapters;
        chapters.load({QUrl::fromLocalFile(path)});
        QCOMPARE(listed(chapters), expected);
        QVERIFY(chapters.pendingNetworkFiles().isEmpty());
    }

    // Bytes arriving in pieces: the rest after the last line feed counts as a
    // line only at the normal end of the data.
    void lastLineOnlyAtTheEnd()
    {
        VideoChapters chapters;
        chapters.appendBytes("00:01.000 --> 00:02.000\nTit");
        chapters.parseChapterBuffer(false);
        QCOMPARE(listed(chapters), QStringList{"1000|"});
        chapters.appendBytes("ul");
        chapters.parseChapterBuffer(false);
        QCOMPARE(listed(chapters), QStringList{"1000|"});
        chapters.parseChapterBuffer(true);
        QCOMPARE(listed(chapters), QStringList{"1000|Titul"});
    }

    // The first existing local file is read and ends the walk; missing local
    // files are dropped; network addresses wait for the transport (nothing is
    // requested while there is none).
    void localFilesAndNetworkAddresses()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("walk"));
        const QString here = writeFile(dir + QStringLiteral("/here.vtt"), "00:03.000 --> 00:04.000\nTady\n");
        const QUrl missing = QUrl::fromLocalFile(dir + QStringLiteral("/missing.vtt"));
        const QUrl remote(QStringLiteral("https://127.0.0.1:9/documents/v.vtt"));

        VideoChapters local;
        local.load({missing, QUrl::fromLocalFile(here), remote});
        QCOMPARE(listed(local), QStringList{"3000|Tady"});
        QVERIFY(local.pendingNetworkFiles().isEmpty());

        VideoChapters network;
        network.load({missing, remote});
        QVERIFY(network.chapters().isEmpty());
        QCOMPARE(network.pendingNetworkFiles(), QList<QUrl>{remote});

        // Loading again appends; the caller empties the list first.
        local.load({QUrl::fromLocalFile(here)});
        QCOMPARE(local.count(), 2);
        local.clear();
        local.load({QUrl::fromLocalFile(here)});
        QCOMPARE(local.count(), 1);
    }

    void networkChapterFiles()
    {
        RecordingChapterFetch fetch;
        zt::setChapterFileFetch(&fetch);
        const QString dir = TestEnv::freshDir(QStringLiteral("network"));
        const QUrl missing = QUrl::fromLocalFile(dir + QStringLiteral("/missing.vtt"));
        const QUrl first(QStringLiteral("https://127.0.0.1:9/documents/v.vtt"));
        const QUrl second(QStringLiteral("https://127.0.0.2:9/documents/v.vtt"));

        // Only the network addresses are asked, as alternatives, in order; the
        // chunks are parsed as they come and the last line counts at the end.
        VideoChapters chapters;
        chapters.load({missing, first, second});
        QCOMPARE(fetch.asked, QList<QList<QUrl>>({{first, second}}));
        QVERIFY(fetch.last);
        fetch.last->deliver("WEBVTT\n\n00:01.000 --> 00:02.000\nÚ");
        fetch.last->deliver("vod\n\n00:05.500 --> 00:06.000\nKonec");
        QCOMPARE(fetch.last->reads, 2);
        QCOMPARE(listed(chapters), QStringList({"1000|Úvod", "5500|"}));
        emit fetch.last->notif(0);
        QCOMPARE(listed(chapters), QStringList({"1000|Úvod", "5500|Konec"}));

        // A failure keeps the whole lines only.
        VideoChapters failing;
        failing.load({first});
        fetch.last->deliver("00:01.000 --> 00:02.000\nJedna\n\n00:03.000 --> 00:04.000\nDv");
        emit fetch.last->notif(-1);
        QCOMPARE(listed(failing), QStringList({"1000|Jedna", "3000|"}));

        // Far more than a chapter list is not taken in.
        VideoChapters flooded;
        flooded.load({first});
        QPointer<RecordingChapterRequest> flood = fetch.last;
        const QByteArray lines = QByteArray("00:01.000 --> 00:02.000\nX\n\n").repeated(20000);
        for (int i = 0; i < 3 && flood; ++i)
            flood->deliver(lines.left(VideoChapters::kMaxNetworkBytes / 2 + 10));
        QVERIFY(flooded.count() < 20000);
        zt::setChapterFileFetch(nullptr);
    }
};

ZT_TEST_MAIN(TestVideoChapters)
#include "tst_videochapters.moc"
