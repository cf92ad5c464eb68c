// What a page of a document may read without the network: resources, inline
// data and the files of its document's media folders; never the top of the
// document's folder with the private files and the other documents beside it,
// never a database, also not when links in a media folder lead out of it.

#include "support/testenv.h"

#include "common/webviews/pagereads.h"
#include "common/paths/documentpaths.h"

#include <QDir>
#include <QFile>
#include <QUrl>
#include <sys/stat.h>

using zt::test::TestEnv;

namespace {

// Builds a tree of files, links and a pipe on disk and holds zt::isReadableByPage to a table of
// addresses. zt::pageReadableFolders turns a document's folder into the list of media folders that
// the check then works from. The rows carry the placeholders DOCS and OUTSIDE, because the real
// paths exist only once the test function has made its folders. The writing helper creates missing
// parent folders first, so a nested file needs no preparation.
void pagereadsWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
}

} // namespace

class TestPageReads : public QObject {
    Q_OBJECT
private slots:
    void mediaFoldersAreTheStores();
    void readsOnlyItsMediaFolders_data();
    void readsOnlyItsMediaFolders();
};

// The folders a page may read are the ones the store copies with a document.
void TestPageReads::mediaFoldersAreTheStores()
{
    // Lists compare element by element, so the order of documentMediaFolders() counts too. The
    // folder is given with a trailing slash and the result must not double it: /d/titul/ gives
    // /d/titul/images.
    QStringList expected;
    for (const QString &name : zt::documentMediaFolders())
        expected << QStringLiteral("/d/titul/") + name;
    QCOMPARE(zt::pageReadableFolders(QStringLiteral("/d/titul/")), expected);
    // The expected list above comes from documentMediaFolders() itself; this literal path ties the
    // result to one fixed name.
    QCOMPARE(zt::pageReadableFolders(QStringLiteral("/d/titul/")).first(), QStringLiteral("/d/titul/images"));
    // No document folder must give no folders, not paths such as /images at the root of the disk.
    QVERIFY(zt::pageReadableFolders(QString()).isEmpty());
}

void TestPageReads::readsOnlyItsMediaFolders_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("readable");
    // DOCS is the folder of two documents, a.zt (the page's) and b.zt; OUTSIDE
    // a folder beside it.
    QTest::newRow("picture of the document") << "file://DOCS/images/pic.png" << true;
    QTest::newRow("page of an exercise") << "file://DOCS/swf/user_swf/ex/index.html" << true;
    // Being missing is no reason for refusal: the folder audio exists and lies inside the media.
    // The missing file behind images/away is refused, because its folder resolves to OUTSIDE.
    QTest::newRow("missing media file") << "file://DOCS/audio/none.mp3" << true;
    QTest::newRow("private text beside the document") << "file://DOCS/private.txt" << false;
    QTest::newRow("the document's database") << "file://DOCS/a.zt" << false;
    QTest::newRow("its journal") << "file://DOCS/a.zt-journal" << false;
    QTest::newRow("the neighbour document") << "file://DOCS/b.zt" << false;
    QTest::newRow("a dated backup") << "file://DOCS/bak/20240105/a.zt" << false;
    QTest::newRow("a backup being written") << "file://DOCS/bak/20240105/a.zt.part77" << false;
    QTest::newRow("a journal in a media folder") << "file://DOCS/images/a.zt-wal" << false;
    QTest::newRow("a database under a picture's name") << "file://DOCS/images/renamed.png" << false;
    QTest::newRow("the top of the folder") << "file://DOCS" << false;
    QTest::newRow("a media folder itself") << "file://DOCS/images" << false;
    QTest::newRow("climbing out of a media folder") << "file://DOCS/images/../private.txt" << false;
    QTest::newRow("encoded climbing") << "file://DOCS/images/%2e%2e/private.txt" << false;
    QTest::newRow("link to the private text") << "file://DOCS/images/link.txt" << false;
    QTest::newRow("link to the neighbour") << "file://DOCS/images/neighbour.png" << false;
    QTest::newRow("through a linked folder") << "file://DOCS/images/up/private.txt" << false;
    QTest::newRow("missing file behind a linked folder") << "file://DOCS/images/away/none.txt" << false;
    QTest::newRow("link leading nowhere") << "file://DOCS/images/dangling.png" << false;
    QTest::newRow("a pipe in a media folder") << "file://DOCS/video/pipe.mp4" << false;
    QTest::newRow("file beside the folder") << "file://OUTSIDE/secret.txt" << false;
    // The path begins with the text DOCS/images, yet images-copy is another folder, so a plain
    // prefix comparison would wrongly let it through.
    QTest::newRow("folder name as a prefix") << "file://DOCS/images-copy/pic.png" << false;
    QTest::newRow("link from outside into the media") << "file://OUTSIDE/in.png" << false;
    QTest::newRow("a device") << "file:///dev/zero" << false;
    QTest::newRow("file on another host") << "file://server/share/pic.png" << false;
    QTest::newRow("resource") << "qrc:/general/resources/images/logo.png" << true;
    QTest::newRow("inline data") << "data:text/plain,abc" << true;
    QTest::newRow("blank page") << "about:blank" << true;
    QTest::newRow("remote address") << "https://example.org/pic.png" << false;
    QTest::newRow("loopback address") << "http://127.0.0.1:8080/pic.png" << false;
    QTest::newRow("without a scheme") << "/etc/passwd" << false;
}

void TestPageReads::readsOnlyItsMediaFolders()
{
    QFETCH(QString, address);
    QFETCH(bool, readable);
    // This function runs once for each row and builds the whole tree again. Links and the pipe can
    // be created only under free names, so the folders must start without those of the previous
    // row.
    const QString docs = TestEnv::freshDir(QStringLiteral("docs"));
    const QString outside = TestEnv::freshDir(QStringLiteral("outside"));
    // The explicit length 16 keeps the closing zero byte, which belongs to the SQLite file header:
    // 15 characters and the zero.
    const QByteArray database = QByteArray("SQLite format 3\0", 16) + QByteArray(100, 'x');
    pagereadsWrite(docs + QStringLiteral("/a.zt"), database);
    pagereadsWrite(docs + QStringLiteral("/a.zt-journal"), "journal");
    pagereadsWrite(docs + QStringLiteral("/b.zt"), database);
    pagereadsWrite(docs + QStringLiteral("/private.txt"), "private");
    pagereadsWrite(docs + QStringLiteral("/bak/20240105/a.zt"), database);
    pagereadsWrite(docs + QStringLiteral("/bak/20240105/a.zt.part77"), database);
    pagereadsWrite(docs + QStringLiteral("/images/pic.png"), "png");
    // The content is harmless here, so the refusal must come from the name; renamed.png is the
    // reverse, a picture's name over database bytes.
    pagereadsWrite(docs + QStringLiteral("/images/a.zt-wal"), "wal");
    pagereadsWrite(docs + QStringLiteral("/images/renamed.png"), database);
    pagereadsWrite(docs + QStringLiteral("/swf/user_swf/ex/index.html"), "<p>");
    pagereadsWrite(docs + QStringLiteral("/images-copy/pic.png"), "png");
    pagereadsWrite(outside + QStringLiteral("/secret.txt"), "secret");
    // Made without files: audio for the row with a missing file, video because mkfifo creates no
    // parent folders.
    QDir().mkpath(docs + QStringLiteral("/audio"));
    QDir().mkpath(docs + QStringLiteral("/video"));
    QVERIFY(QFile::link(docs + QStringLiteral("/private.txt"), docs + QStringLiteral("/images/link.txt")));
    QVERIFY(QFile::link(docs + QStringLiteral("/b.zt"), docs + QStringLiteral("/images/neighbour.png")));
    // Leads back to the top, so images/up/private.txt is really DOCS/private.txt although its
    // written path lies under images.
    QVERIFY(QFile::link(docs, docs + QStringLiteral("/images/up")));
    QVERIFY(QFile::link(outside, docs + QStringLiteral("/images/away")));
    QVERIFY(QFile::link(docs + QStringLiteral("/none"), docs + QStringLiteral("/images/dangling.png")));
    // The opposite direction: the target is readable media, but the address itself lies outside
    // the media folders and stays refused.
    QVERIFY(QFile::link(docs + QStringLiteral("/images/pic.png"), outside + QStringLiteral("/in.png")));
    // Nothing ever writes to this pipe, so a check that opened it for ordinary blocking reading
    // would hang instead of answering.
    QCOMPARE(mkfifo(QFile::encodeName(docs + QStringLiteral("/video/pipe.mp4")).constData(), 0600), 0);
    address.replace(QLatin1String("OUTSIDE"), outside);
    address.replace(QLatin1String("DOCS"), docs);
    const QStringList folders = zt::pageReadableFolders(docs);
    QCOMPARE(zt::isReadableByPage(QUrl(address), folders), readable);
    // The page of the other document reads the same media (they share the
    // folder), and a page of no document reads no file at all.
    if (address.startsWith(QLatin1String("file:"))) {
        QCOMPARE(zt::isReadableByPage(QUrl(address), zt::pageReadableFolders(docs + QStringLiteral("/"))),
                 readable);
        // An empty entry in the list must match nothing; taken as a prefix, it would match every
        // path.
        QVERIFY(!zt::isReadableByPage(QUrl(address), {QString()}));
        QVERIFY(!zt::isReadableByPage(QUrl(address), zt::pageReadableFolders(outside)));
    }
}

ZT_TEST_MAIN(TestPageReads)
#include "tst_pagereads.moc"
