// Which file pictures an item, where its low-resolution copy lies and what kind
// of source it has.

#include "support/testenv.h"

#include "document/records/fileitemcache.h"

using zt::FileItemCache;

// Checks the rules that depend only on an item's type and its stored paths. No test here touches
// the file system or a database, so the paths in the tables need not exist.
class TestFileItemCache : public QObject {
    Q_OBJECT

private slots:
    // The three groups overlap but are not the same: mathml and web are pictures without a
    // high-resolution image, and mathml is the only type the last column excludes.
    void typeGroups_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("highres");
        QTest::addColumn<bool>("notMathML");
        QTest::newRow("image") << "image" << true << true << true;
        QTest::newRow("mathml") << "mathml" << true << false << false;
        QTest::newRow("freehand") << "freehand" << true << true << true;
        QTest::newRow("timeline") << "timeline" << true << true << true;
        QTest::newRow("web") << "web" << true << false << true;
        QTest::newRow("text") << "text" << false << false << true;
        QTest::newRow("video") << "video" << false << false << true;
        // Types compare exactly.
        QTest::newRow("Image") << "Image" << false << false << true;
        QTest::newRow("MathML") << "MathML" << false << false << true;
    }
    void typeGroups()
    {
        QFETCH(QString, type);
        QFETCH(bool, picture);
        QFETCH(bool, highres);
        QFETCH(bool, notMathML);
        QCOMPARE(FileItemCache::isPictureType(type), picture);
        QCOMPARE(FileItemCache::hasHighresImage(type), highres);
        QCOMPARE(FileItemCache::isNotMathML(type), notMathML);
    }

    // The prefix goes in front of the file name and not the whole path, and backslashes become
    // slashes on the way. An empty path still yields the bare prefix, so a caller cannot test the
    // result for emptiness.
    void lowResPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("folder") << "images/a.png" << "images/_lowres_a.png";
        QTest::newRow("backslashes") << "images\\sub\\a.png" << "images/sub/_lowres_a.png";
        QTest::newRow("bare name") << "a.png" << "_lowres_a.png";
        QTest::newRow("empty") << "" << "_lowres_";
    }
    void lowResPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(zt::lowResPath(path), expected);
    }

    // The picture of an item at each resolution, and its best picture.
    void pictureFiles_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("highres");
        QTest::addColumn<int>("resolution");
        QTest::addColumn<QString>("atResolution");
        QTest::addColumn<QString>("best");
        // src "images\\p.png", prevImg "prev/q.png" in every row.
        QTest::newRow("image low") << "image" << "" << -1 << "images/_lowres_p.png" << "images\\p.png";
        QTest::newRow("image normal") << "image" << "" << 0 << "images\\p.png" << "images\\p.png";
        // The high-resolution path is returned as stored, even when empty. Only the best picture
        // falls back to src.
        QTest::newRow("image high empty") << "image" << "" << 1 << "" << "images\\p.png";
        QTest::newRow("image high set") << "image" << "hi/p.png" << 2 << "hi/p.png" << "hi/p.png";
        QTest::newRow("timeline normal") << "timeline" << "hi/t.png" << 0 << "images\\p.png" << "hi/t.png";
        QTest::newRow("text normal") << "text" << "" << 0 << "prev/q.png" << "prev/q.png";
        QTest::newRow("text low") << "text" << "" << -3 << "prev/_lowres_q.png" << "prev/q.png";
        // A text may carry a high-resolution path and returns it on request, but its type is not
        // among those with such an image, so the best picture stays the preview.
        QTest::newRow("text high") << "text" << "hi/x.png" << 1 << "hi/x.png" << "prev/q.png";
        QTest::newRow("note with highres") << "note" << "hi/x.png" << 0 << "prev/q.png" << "prev/q.png";
    }
    void pictureFiles()
    {
        QFETCH(QString, type);
        QFETCH(QString, highres);
        QFETCH(int, resolution);
        QFETCH(QString, atResolution);
        QFETCH(QString, best);
        // The backslash in src shows which results are rewritten: it survives at normal resolution
        // and turns into a slash only in the low-resolution path.
        const FileItemCache item(type, QStringLiteral("images\\p.png"), highres,
                                 QStringLiteral("prev/q.png"), false);
        QCOMPARE(item.pictureFileAt(resolution), atResolution);
        QCOMPARE(item.bestPictureFile(), best);
    }

    // The file name must match as a whole, in any case, and must follow a slash or backslash. That
    // separator keeps myjarisflvplayer.html from matching by its ending.
    void jarisPlayer_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("expected");
        QTest::newRow("slash") << "swf/v/jarisflvplayer.html" << true;
        QTest::newRow("capitals, backslash") << "swf\\v\\JarisFLVPlayer.HTML" << true;
        QTest::newRow("shortest") << "/jarisflvplayer.html" << true;
        QTest::newRow("bare name") << "jarisflvplayer.html" << false;
        QTest::newRow("longer name") << "swf/myjarisflvplayer.html" << false;
        QTest::newRow("other page") << "swf/v/jarisflvplayer.htm" << false;
    }
    void jarisPlayer()
    {
        QFETCH(QString, src);
        QFETCH(bool, expected);
        QCOMPARE(FileItemCache(QStringLiteral("web"), src, QString(), QString(), false).usesJarisPlayer(),
                 expected);
    }

    // Only a page below swf counts, with a name made of tmpl, a positive number and .html. The
    // result keeps the prefix, so tmpl12.html gives tmpl12 and not 12.
    void templateNumber_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("expected");
        QTest::newRow("exercise page") << "swf/exc0001/tmpl12.html" << "tmpl12";
        QTest::newRow("backslashes") << "swf\\exc0001\\tmpl3.html" << "tmpl3";
        QTest::newRow("shortest name") << "swf/tmpl1.html" << "tmpl1";
        QTest::newRow("no folder") << "tmpl12.html" << QString();
        QTest::newRow("other folder") << "ext/exc/tmpl12.html" << QString();
        QTest::newRow("number 0") << "swf/exc/tmpl0.html" << QString();
        // A plain conversion to a number would accept +5, so the sign has to be refused
        // separately.
        QTest::newRow("sign") << "swf/exc/tmpl+5.html" << QString();
        QTest::newRow("minus") << "swf/exc/tmpl-5.html" << QString();
        QTest::newRow("letters") << "swf/exc/tmplab.html" << QString();
        QTest::newRow("other suffix") << "swf/exc/tmpl12.htm" << QString();
        QTest::newRow("capital prefix") << "swf/exc/Tmpl12.html" << QString();
    }
    void templateNumber()
    {
        QFETCH(QString, src);
        QFETCH(QString, expected);
        const QString got = zt::templateNumberOfSource(src);
        QCOMPARE(got, expected);
        // QString treats null and empty as equal in ==, so the comparison above cannot tell them
        // apart. A source that is no template must give a null text.
        QCOMPARE(got.isNull(), expected.isNull());
    }

    // The same source can give different numbers for different types, so type and path have to be
    // looked at together: a web address gives 0 for a link, 1 for video2 and -2 for web.
    void sourceKind_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        QTest::addColumn<int>("expected");
        QTest::newRow("note") << "note" << "x.html" << 0;
        QTest::newRow("qr") << "qr" << "images/a.png" << 0;
        QTest::newRow("link to web") << "link" << "http://example.org/" << 0;
        // A link usually gives 0, but a template page as its target changes the result.
        QTest::newRow("link to template") << "link" << "swf/exc0001/tmpl3.html" << -2;
        QTest::newRow("image resource") << "image" << ":/images/a.png" << 1;
        // A colon alone does not make a resource path. It needs the slash after it, as in the row
        // above.
        QTest::newRow("image colon not resource") << "image" << ":x.png" << -1;
        QTest::newRow("extapp other drive") << "extapp" << "D:\\apps\\calc.exe" << 1;
        // A program under the ext folder is told apart from one elsewhere on the disk, with either
        // kind of separator.
        QTest::newRow("extapp under ext") << "extapp" << "ext/calc/calc.exe" << -1;
        QTest::newRow("extapp under ext backslash") << "extapp" << "ext\\calc.exe" << -1;
        QTest::newRow("video2 web") << "video2" << "https://example.org/v.mp4" << 1;
        QTest::newRow("video2 file") << "video2" << "video/v.mp4" << -1;
        QTest::newRow("web") << "web" << "http://example.org/" << -2;
        // The resource path takes precedence over the type, which would otherwise give -2.
        QTest::newRow("web resource") << "web" << ":/x.html" << 1;
        QTest::newRow("game") << "game" << "games/g1" << -2;
        // The empty and the one-letter source make sure that the prefix tests cope with texts
        // shorter than the prefix.
        QTest::newRow("image empty") << "image" << "" << -1;
        QTest::newRow("image short") << "image" << "a" << -1;
    }
    void sourceKind()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(int, expected);
        QCOMPARE(zt::sourceKind(type, src), expected);
    }
};

ZT_TEST_MAIN(TestFileItemCache)
#include "tst_fileitemcache.moc"
