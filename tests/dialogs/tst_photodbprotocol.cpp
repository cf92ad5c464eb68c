// The photo database's requests and replies: the search query as the server
// reads it, the strict table format of the replies (what makes a reply
// unreadable), the cell decoding, and a thumbnail batch's effect on the rows
// and the cache.

#include "dialogs/photodb/photodbprotocol.h"
#include "dialogs/photodb/thumbnailcache.h"

#include <QBuffer>
#include <QImage>
#include <QTest>

using zt::PhotodbSearchDialogData;

namespace {

// Builds one row in the exact form the strict reader takes: lower-case tags without attributes.
// {"a", "b"} gives <tr><td>a</td><td>b</td></tr> and a line break. Cells go in as they are, so a
// caller whose cell holds "&" or "<" must escape it first.
QByteArray photodbtestRow(const QList<QByteArray> &cells)
{
    QByteArray row = "<tr>";
    for (const QByteArray &cell : cells)
        row += "<td>" + cell + "</td>";
    return row + "</tr>\n";
}

// Wraps ready rows into a page with the two tables. The picture table carries an extra attribute
// and line breaks and the video table neither, so readable replies cover both forms. With
// withVideoTable false the table is absent altogether, which is a different case from an empty
// one.
QByteArray photodbtestReply(const QByteArray &pictures, const QByteArray &videos, bool withVideoTable = true)
{
    QByteArray reply = "<html><body>\n<table id=\"images\" class=\"x\">\n" + pictures + "</table>\n";
    if (withVideoTable)
        reply += "<table id=\"video\">" + videos + "</table>";
    return reply + "</body></html>";
}

// Encodes a plain blue picture and escapes it as a table cell. A PNG contains zero bytes, so the
// thumbnail cell has to be read to its closing tag and not cut at the first zero, as a name is in
// searchRowsDecodeTheirCells().
QByteArray photodbtestPng(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // A cell escapes "&" first and "<" second.
    png.replace("&", "&amp;");
    // In the reverse order "<" would first become "&lt;" and then "&amp;lt;", which decodes to the
    // text "&lt;" and would spoil the picture.
    png.replace("<", "&lt;");
    return png;
}

} // namespace

// Calls the protocol functions directly, with addresses and replies built in memory, so no server
// or dialog takes part. The helpers above produce well-formed replies, and the tests for refusals
// pass hand-written rows where the form itself is wrong. Parsed rows belong to the test, which
// deletes them, while thumbnails live in a cache shared by all the tests.
class TestPhotodbProtocol : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test, even a failed one. Without it a thumbnail stored under a type and id
    // could turn up on a row with the same pair in a later test.
    void cleanup() { zt::thumbnailCacheClear(); }

    void theSearchQuery_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("types");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("query");
        // The folders are joined from last to first, so {I-Mapy, Zvířata} becomes Zvířata/I-Mapy,
        // with the slash itself encoded as %2F. The words are joined with a bare plus.
        QTest::newRow("two folders, words") << QStringList{QStringLiteral("I-Mapy"), QStringLiteral("Zvířata")}
                                             << "I" << QStringList{"pes", "les"}
                                             << "d=Zv%C3%AD%C5%99ata%2FI-Mapy&t=I&p=pes+les";
        // Without words the p parameter is left out, not sent empty.
        QTest::newRow("one folder, no words")
            << QStringList{QStringLiteral("Zvířata")} << "I" << QStringList() << "d=Zv%C3%AD%C5%99ata&t=I";
        // The plus separates words, so a blank in a folder is written %20. "&" and "=" inside a
        // word are encoded, or they would end the parameter; "~" stays as it is.
        QTest::newRow("reserved characters in a word")
            << QStringList{"A b"} << "IV" << QStringList{"a&b=c", "x~y"} << "d=A%20b&t=IV&p=a%26b%3Dc+x~y";
    }
    void theSearchQuery()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, types);
        QFETCH(QStringList, words);
        QFETCH(QString, query);
        QCOMPARE(zt::photodbSearchQuery(folders, types, words), query);
        QCOMPARE(zt::photodbSearchAddress("https://db", folders, types, words),
                 "https://db/photodb/filter.php?" + query);
    }

    void fileAddressesKeepTheirNameWhole()
    {
        // Here the slash between folder and file stays a slash, unlike in the search query, while
        // "?" becomes %3F so that the rest of the name is not taken for a query.
        QCOMPARE(zt::photodbFileUrl("https://db:8443", QStringLiteral("Zvířata/pes?.png")).toString(QUrl::FullyEncoded),
                 QStringLiteral("https://db:8443/indexer/Zv%C3%AD%C5%99ata/pes%3F.png"));
        // An unencoded "#" would cut the name at "b" and leave "c.jpg" as the fragment.
        QCOMPARE(zt::photodbFileUrl("https://db", "a/b#c.jpg").fragment(), QString());
        QCOMPARE(zt::photodbThumbsQuery({1, 22}, {7}), QStringLiteral("i=1,22&v=7"));
        // A kind without ids drops out together with its "&".
        QCOMPARE(zt::photodbThumbsQuery({}, {7}), QStringLiteral("v=7"));
    }

    void searchRepliesReadStrictly_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("readable");
        // The number of rows handed over even when the reply is unreadable: rows read before the
        // fault stay in the list.
        QTest::addColumn<int>("rows");
        const QByteArray good = photodbtestRow({"1", "Zvířata", "pes.jpg", "2020-01-02 10:11:12", "2021"});
        QTest::newRow("both tables") << photodbtestReply(good + good, good) << true << 3;
        QTest::newRow("empty video table") << photodbtestReply(good, QByteArray()) << true << 1;
        // The picture row has been read by the time the video table turns out to be missing, hence
        // one row and false.
        QTest::newRow("no video table") << photodbtestReply(good, QByteArray(), false) << false << 1;
        QTest::newRow("no tables") << QByteArray("<html></html>") << false << 0;
        QTest::newRow("row tag in capitals")
            << photodbtestReply("<TR><td>1</td><td>a</td><td>b</td><td>c</td><td>d</td></tr>", QByteArray())
            << false << 0;
        QTest::newRow("cell with an attribute")
            << photodbtestReply("<tr><td class=\"x\">1</td><td>a</td><td>b</td><td>c</td><td>d</td></tr>",
                                QByteArray())
            << false << 0;
        QTest::newRow("blank inside a closing tag")
            << photodbtestReply("<tr><td>1</td ><td>a</td><td>b</td><td>c</td><td>d</td></tr>", QByteArray())
            << false << 0;
        QTest::newRow("a cell short") << photodbtestReply("<tr><td>1</td><td>a</td><td>b</td><td>c</td></tr>",
                                                          QByteArray())
                                      << false << 0;
        // The first row is complete and stays; "x1" then makes the whole reply unreadable.
        QTest::newRow("id not a number")
            << photodbtestReply(good + photodbtestRow({"x1", "a", "b", "c", "d"}), QByteArray()) << false << 1;
        QTest::newRow("another tag in the table")
            << photodbtestReply(good + "<p>", QByteArray()) << false << 1;
    }
    void searchRepliesReadStrictly()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, readable);
        QFETCH(int, rows);
        QList<PhotodbSearchDialogData *> read;
        QCOMPARE(zt::photodbParseFilterReply(reply, read), readable);
        QCOMPARE(read.size(), rows);
        // The list is the caller's to free after a false result too, since it may hold rows.
        qDeleteAll(read);
    }

    void searchRowsDecodeTheirCells()
    {
        // The cells are id, path, name, created and changed; the type is not among them and
        // follows from the table. The explicit length 20 takes in the zero byte and "tail", which
        // a plain literal would lose.
        const QByteArray reply = photodbtestReply(
            photodbtestRow({"5", "I-Mapy/Evropa", "A &amp;lt; B", "2020-01-02 10:11:12", "x"}),
            photodbtestRow({"6", "Videa", QByteArray("A &lt; B &gt; C\0tail", 20), "d", "e f"}));
        QList<PhotodbSearchDialogData *> rows;
        QVERIFY(zt::photodbParseFilterReply(reply, rows));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0]->id, 5);
        QCOMPARE(rows[0]->type, 'I');
        QCOMPARE(rows[0]->path, QStringLiteral("I-Mapy/Evropa"));
        // Decoding makes a single pass: "&amp;lt;" becomes "&lt;" and is not decoded again to "<".
        QCOMPARE(rows[0]->name, QStringLiteral("A &lt; B"));
        // The blank between date and time becomes two line breaks.
        QCOMPARE(rows[0]->created, QByteArray("2020-01-02\n\n10:11:12"));
        QCOMPARE(rows[1]->type, 'V');
        // "&gt;" is left as written, and the name ends at the zero byte.
        QCOMPARE(rows[1]->name, QStringLiteral("A < B &gt; C"));
        QCOMPARE(rows[1]->changed, QByteArray("e\n\nf"));
        qDeleteAll(rows);
    }

    void aRowFindsItsCachedThumbnail()
    {
        QPixmap picture(30, 60);
        picture.fill(Qt::red);
        zt::thumbnailCacheStore('V', 6, picture, 30, 60);
        QList<PhotodbSearchDialogData *> rows;
        QVERIFY(zt::photodbParseFilterReply(
            photodbtestReply(photodbtestRow({"6", "a", "b", "c", "d"}), photodbtestRow({"6", "a", "b", "c", "d"})),
            rows));
        // Both rows have id 6, but the picture was stored under 'V', so the picture row must not
        // get it. The cache key is the type and the id together.
        QVERIFY(!rows[0]->thumbnailEntry);
        QVERIFY(rows[1]->thumbnailEntry);
        // The entry points back to the row that now shows it, and the row takes over the size
        // given when the picture was stored.
        QCOMPARE(rows[1]->thumbnailEntry->owner, rows[1]);
        QCOMPARE(rows[1]->thumbnailWidth, 30);
        QCOMPARE(rows[1]->thumbnailHeight, 60);
        qDeleteAll(rows);
    }

    void theFolderList()
    {
        QStringList images, videos;
        QVERIFY(zt::photodbParseTopDirs(
            photodbtestReply(photodbtestRow({"Zvířata"}) + photodbtestRow({"I-Mapy"}), photodbtestRow({"Filmy"})),
            images, videos));
        // The folders keep the order of the reply; they are not sorted.
        QCOMPARE(images, (QStringList{QStringLiteral("Zvířata"), "I-Mapy"}));
        QCOMPARE(videos, QStringList{"Filmy"});
        images.clear();
        videos.clear();
        // A folder row has exactly one cell, so two make the list unreadable, as does a missing
        // video table in the next check.
        QVERIFY(!zt::photodbParseTopDirs(photodbtestReply(photodbtestRow({"a", "b"}), QByteArray()), images, videos));
        QVERIFY(!zt::photodbParseTopDirs("<table id=\"images\"></table>", images, videos));
    }

    void thumbnailSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("kept");
        // The height is limited to 120 and the width follows: 300 * 120 / 600 = 60.
        QTest::newRow("300 x 600") << QSize(300, 600) << QSize(60, 120);
        // 1 * 120 / 1000 is 0.12 and would round to 0; the width is held at 1, as a picture of no
        // width would be empty.
        QTest::newRow("1 x 1000") << QSize(1, 1000) << QSize(1, 120);
        // The width has no limit of its own: at height 120 the 500 stay.
        QTest::newRow("low enough") << QSize(500, 120) << QSize(500, 120);
        // 5 * 120 / 240 = 2.5, rounded up to 3.
        QTest::newRow("half rounds up") << QSize(5, 240) << QSize(3, 120);
    }
    void thumbnailSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, kept);
        QCOMPARE(zt::photodbThumbnailSize(size), kept);
    }

    // A batch asked for pictures 1, 2, 3 and video 4; the reply answers 1 with
    // a tall PNG and 3 with bytes that are no PNG, and says nothing of 2 and 4.
    void aThumbnailBatchSettlesItsRows()
    {
        QList<PhotodbSearchDialogData *> rows;
        for (int i = 1; i <= 4; ++i) {
            auto *row = new PhotodbSearchDialogData;
            row->id = i;
            row->type = i == 4 ? 'V' : 'I';
            rows << row;
        }
        QList<int> pictures, videos;
        zt::photodbThumbnailIds(rows, pictures, videos);
        QCOMPARE(pictures, (QList<int>{1, 2, 3}));
        QCOMPARE(videos, QList<int>{4});
        for (PhotodbSearchDialogData *row : rows)
            row->requestState = 1;
        // The address names i=1,2,3&v=4 while the reply holds just 1 and 3. Rows 2 and 4 must
        // still leave state 1, or they would stay marked as asked for.
        const QUrl url("https://db/photodb/thumbs.php?" + zt::photodbThumbsQuery(pictures, videos));
        const QByteArray reply = photodbtestReply(
            photodbtestRow({"1", photodbtestPng(300, 600)}) + photodbtestRow({"3", "GIF89a"}), QByteArray());

        const auto received = zt::photodbTakeThumbnails(url, false, reply, rows);
        // Both answered rows count, including the one whose bytes could not be read as a picture.
        QCOMPARE(received.size(), 2);
        QCOMPARE(rows[0]->requestState, char(0));
        QVERIFY(rows[0]->thumbnailEntry);
        QCOMPARE(QSize(rows[0]->thumbnailWidth, rows[0]->thumbnailHeight), QSize(60, 120));
        QCOMPARE(rows[0]->thumbnailEntry->pixmap().size(), QSize(60, 120));
        QCOMPARE(rows[1]->requestState, char(0));
        QVERIFY(!rows[1]->thumbnailEntry);
        // State 2 marks a picture that came but was unreadable. The row still gets a size, 120 x
        // 120, though its picture could not supply one.
        QCOMPARE(rows[2]->requestState, char(2));
        QCOMPARE(QSize(rows[2]->thumbnailWidth, rows[2]->thumbnailHeight), QSize(120, 120));
        QCOMPARE(rows[3]->requestState, char(0));

        // The next display asks again for what is still missing, never for the red row.
        pictures.clear();
        videos.clear();
        // mid(1) leaves out row 1, which has its thumbnail. Of rows 2, 3 and 4, the third is
        // passed over because of its state 2.
        zt::photodbThumbnailIds(rows.mid(1), pictures, videos);
        QCOMPARE(pictures, QList<int>{2});
        QCOMPARE(videos, QList<int>{4});
        qDeleteAll(rows);
    }

    void aFailedBatchOnlyResetsItsRows()
    {
        auto *row = new PhotodbSearchDialogData;
        row->id = 9;
        row->requestState = 1;
        const QByteArray reply = photodbtestReply(photodbtestRow({"9", photodbtestPng(10, 10)}), QByteArray());
        // The reply itself is good, with a valid PNG for id 9, so the empty result can come only
        // from the true that reports the failure. The row returns to 0 and not 2, which leaves it
        // free to be asked for again.
        QVERIFY(zt::photodbTakeThumbnails(QUrl("https://db/photodb/thumbs.php?i=9"), true, reply, {row}).isEmpty());
        QCOMPARE(row->requestState, char(0));
        QVERIFY(!zt::thumbnailCacheFind('I', 9));
        delete row;
    }
};

QTEST_MAIN(TestPhotodbProtocol)
#include "tst_photodbprotocol.moc"
