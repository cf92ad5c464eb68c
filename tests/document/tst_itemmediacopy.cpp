// The media files of item rows taken along to another document folder: shared
// when equal, renamed once when they collide, paths outside the folders counted
// as missing, exercise folders moved into new numbered folders with their "../"
// references kept working, the internal files of 3D models, archive sources, the
// merge's check, and what a failed run takes away again.

#include "support/filetree.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "common/files/zipentryreader.h"
#include "common/files/zipfiles.h"
#include "common/parsing/packedtext.h"
#include "common/paths/documentpaths.h"
#include "document/records/fileitem.h"
#include "document/records/itemprops.h"
#include "document/scrivofile.h"
#include "document/transfer/itemmediacopy.h"
#include "document/transfer/sourcedocument.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <memory>
#include <zip.h>

using zt::FileItem;
using zt::MediaCopyRun;
using zt::test::TestEnv;

namespace {

// The id 7 and page 3 are fixed because the error text expected in itemFilesByType() quotes them.
// For the type "text", src holds the HTML itself and not a path.
FileItem itemOf(const QString &type, const QString &src)
{
    FileItem item;
    item.id = 7;
    item.pgId = 3;
    item.type = type;
    item.src = src;
    return item;
}

} // namespace

// Each run gets an open document and two new folders. The tests fill the source folder, and
// sometimes the target, then copy and compare the whole list of files below the target, so that a
// file too many is noticed as well as a missing one.
class TestItemMediaCopy : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    // Both folder names end in "/", because paths are joined to them by plain concatenation.
    QString m_src; // source folder, with "/"
    QString m_dst; // target folder, with "/"

private slots:
    void init()
    {
        m_doc = scrivofilefixture::openAsTeacher(QStringLiteral("media"), QStringLiteral("t"));
        zt::setCurrentDocument(m_doc.get());
        // The function and row names make the folders distinct for each run. A test without data
        // rows has a null tag, which becomes an empty string.
        const QString name = QString::fromLatin1(QTest::currentTestFunction())
                             + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        m_src = TestEnv::freshDir(name + QStringLiteral("-src")) + QLatin1Char('/');
        m_dst = TestEnv::freshDir(name + QStringLiteral("-dst")) + QLatin1Char('/');
    }
    void cleanup()
    {
        // The global pointer does not own the document, so it is cleared before the document is
        // destroyed; otherwise it would dangle.
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
    }

    // A file whose equal already lies in the target keeps its name. One that meets different
    // content under its name gets a number: images/logo.png becomes images/logo-0000.png, and the
    // file already there stays untouched.
    void sharesEqualFilesAndRenamesCollisionsOnce()
    {
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("images/same.png"), "same"));
        QVERIFY(zt::test::writeTreeFile(m_dst + QStringLiteral("images/same.png"), "same"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("images/logo.png"), "source logo"));
        QVERIFY(zt::test::writeTreeFile(m_dst + QStringLiteral("images/logo.png"), "other logo"));
        MediaCopyRun run;
        QString same = QStringLiteral("images/same.png");
        QCOMPARE(zt::copyMediaFile(same, &run, m_src, m_dst), QString());
        QCOMPARE(same, QStringLiteral("images/same.png"));

        QString first = QStringLiteral("images/logo.png");
        // The same file written with a backslash. The run remembers the first copy, so this path
        // gets the name logo-0000.png too instead of a second copy as logo-0001.png.
        QString second = QStringLiteral("images\\logo.png");
        QCOMPARE(zt::copyMediaFile(first, &run, m_src, m_dst), QString());
        QCOMPARE(zt::copyMediaFile(second, &run, m_src, m_dst), QString());
        QCOMPARE(first, QStringLiteral("images/logo-0000.png"));
        QCOMPARE(second, first);
        QCOMPARE(zt::test::readTreeFile(m_dst + first), QByteArray("source logo"));
        QCOMPARE(zt::test::readTreeFile(m_dst + QStringLiteral("images/logo.png")), QByteArray("other logo"));
        QCOMPARE(zt::test::filesBelow(m_dst), (QStringList{"images/logo-0000.png", "images/logo.png", "images/same.png"}));

        // Only the name with the name-only flag.
        MediaCopyRun names;
        // A new run knows nothing of the first one. It finds logo.png and logo-0000.png taken and
        // goes on to logo-0001.png, although logo-0000.png has the same content.
        QString third = QStringLiteral("images/logo.png");
        QCOMPARE(zt::copyMediaFile(third, &names, m_src, m_dst, nullptr, true), QString());
        QCOMPARE(third, QStringLiteral("images/logo-0001.png"));
        // The name is only worked out; no file is written under it.
        QVERIFY(!QFile::exists(m_dst + third));

        // The run takes away what it made, and only that.
        run.removeCreated();
        // images/same.png was shared and not created by the run, so it stays.
        QCOMPARE(zt::test::filesBelow(m_dst), (QStringList{"images/logo.png", "images/same.png"}));
    }

    // A missing file is reported through the flag and is not an error. The path stays in the row,
    // at most with its backslashes turned into slashes, as "C:\secret.png" to "C:/secret.png"
    // shows.
    void pathsOutsideTheFoldersCountAsMissing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("after"); // the path afterwards
        QTest::addColumn<bool>("missing");
        QTest::newRow("climbs out") << "../secret.png" << "../secret.png" << true;
        QTest::newRow("climbs out inside") << "images/../../secret.png" << "images/../../secret.png" << true;
        QTest::newRow("absolute") << "/etc/hostname" << "/etc/hostname" << true;
        QTest::newRow("drive letter") << "C:\\secret.png" << "C:/secret.png" << true;
        // The link lies inside the source folder and its target exists, yet the file counts as
        // missing because the target is outside.
        QTest::newRow("link out of the folder") << "images/link.png" << "images/link.png" << true;
        QTest::newRow("not there") << "images/none.png" << "images/none.png" << true;
        // A resource path is left as it is: nothing is copied and nothing counts as missing.
        QTest::newRow("resource") << ":/images/x.png" << ":/images/x.png" << false;
        // A path that names only a folder is emptied, and this does not count as missing either.
        QTest::newRow("folder") << "images\\" << "" << false;
        QTest::newRow("other letter case") << "Images/Photo.PNG" << "Images/Photo.PNG" << false;
    }
    // The files that the outside paths aim at are really created, for instance one beside the
    // source folder for "../secret.png". A report of missing then means that the path was refused,
    // not that there was nothing to find.
    void pathsOutsideTheFoldersCountAsMissing()
    {
        QFETCH(QString, path);
        QFETCH(QString, after);
        QFETCH(bool, missing);
        const QString outside = TestEnv::freshDir(QStringLiteral("outside-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        QVERIFY(zt::test::writeTreeFile(outside + QStringLiteral("/secret.png"), "secret"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("images/photo.png"), "photo"));
        QDir().mkpath(m_src + QStringLiteral("images"));
        QVERIFY(QFile::link(outside + QStringLiteral("/secret.png"), m_src + QStringLiteral("images/link.png")));
        // The source folder sits below a parent holding the file a ".." would reach.
        QVERIFY(zt::test::writeTreeFile(QFileInfo(m_src).absolutePath() + QStringLiteral("/../secret.png"), "secret"));
        MediaCopyRun run;
        // Starts as false, so the rows that expect true need the call to set it.
        bool wasMissing = false;
        QCOMPARE(zt::copyMediaFile(path, &run, m_src, m_dst, &wasMissing), QString());
        QCOMPARE(path, after);
        QCOMPARE(wasMissing, missing);
        if (after == QLatin1String("Images/Photo.PNG")) {
            // Found by the case-insensitive resolver, copied under the row's path.
            QCOMPARE(zt::test::filesBelow(m_dst), QStringList{"Images/Photo.PNG"});
            QCOMPARE(zt::test::readTreeFile(m_dst + after), QByteArray("photo"));
        } else {
            // In all the other rows the target must stay empty, the link included: its content
            // must not arrive under the link's name either.
            QCOMPARE(zt::test::filesBelow(m_dst), QStringList());
            QVERIFY(!QFileInfo::exists(QFileInfo(m_dst).absolutePath() + QStringLiteral("/../secret.png"))
                    || zt::test::readTreeFile(QFileInfo(m_dst).absolutePath() + QStringLiteral("/../secret.png")) == "secret");
        }
    }

    // The type decides which fields are followed. An image takes its source and its
    // high-resolution file but not its preview; a text takes its preview, while its src is markup
    // and is not looked up as a file.
    void itemFilesByType()
    {
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("images/a.png"), "a"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("images/a_hi.png"), "hi"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("images/a_prev.png"), "prev"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("text/prev.png"), "tp"));
        MediaCopyRun run;
        FileItem image = itemOf(QStringLiteral("image"), QStringLiteral("images/a.png"));
        image.highresImg = QStringLiteral("images/a_hi.png");
        image.prevImg = QStringLiteral("images/a_prev.png");
        QCOMPARE(zt::copyItemFiles(image, run, nullptr, m_src, m_dst, nullptr, QString()), QString());
        FileItem text = itemOf(QStringLiteral("text"), QStringLiteral("<p>x</p>"));
        text.prevImg = QStringLiteral("text/prev.png");
        QCOMPARE(zt::copyItemFiles(text, run, nullptr, m_src, m_dst, nullptr, QString()), QString());
        // images/a_prev.png is absent although the image item names it and the source has it.
        QCOMPARE(zt::test::filesBelow(m_dst), (QStringList{"images/a.png", "images/a_hi.png", "text/prev.png"}));

        // A file that cannot be copied names the item, and leaves nothing behind.
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("images/b.png"), QByteArray(4096, 'b')));
        FileItem blocked = itemOf(QStringLiteral("image"), QStringLiteral("images/b.png"));
        QString error;
        {
            // The limit of 100 bytes makes writing the 4096-byte file fail partway. It is held in
            // a block of its own so that it ends before the checks that follow.
            zt::test::FileSizeLimit limit(100);
            error = zt::copyItemFiles(blocked, run, nullptr, m_src, m_dst, nullptr, QString());
        }
        QCOMPARE(error, QStringLiteral("Nepodařilo se zkopírovat soubor images/b.png\nVlastnosti položky:"
                                       "\ntype=image id=7 pgId=3 locked=0 deact=0 name="));
        // The part written before the failure must be gone, or a later copy would meet a broken
        // file under this name.
        QVERIFY(!QFile::exists(m_dst + QStringLiteral("images/b.png")));
    }

    // The whole exercise folder moves, not just the page the item names. References that climb out
    // of it are adjusted to the new depth, and the files they reach are copied along.
    void exerciseGetsANewFolderAndItsReferencesFollow()
    {
        // An exercise of the older layout (depth 2) with a picture one folder up.
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("swf/exc0003/index.html"),
                                        "<html><!-- Quorvane: file=\"../shared/pic.png\" --><img "
                                        "src=\"../shared/pic.png\"></html>"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("swf/exc0003/data/x.txt"), "x"));
        // The folder with "-V2" after the same name is a sibling of the exercise folder, so
        // copying the exercise folder alone would not bring it.
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("swf/exc0003-V2/v2.html"), "v2"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("swf/shared/pic.png"), "pic"));
        MediaCopyRun run;
        FileItem item = itemOf(QStringLiteral("web"), QStringLiteral("swf/exc0003/index.html"));
        QCOMPARE(zt::copyItemFiles(item, run, nullptr, m_src, m_dst, nullptr, QString()), QString());
        // The number of the new folder is chosen by the copy, so only the start and the end of the
        // path are fixed here.
        QVERIFY2(item.src.startsWith(QStringLiteral("swf/user_swf/exc")), qPrintable(item.src));
        QVERIFY(item.src.endsWith(QStringLiteral("/index.html")));
        const QString folder = QFileInfo(item.src).path();
        QCOMPARE(zt::test::readTreeFile(m_dst + folder + QStringLiteral("/data/x.txt")), QByteArray("x"));
        // One more "../" for the deeper folder, and the picture it reaches is there.
        const QByteArray page = zt::test::readTreeFile(m_dst + item.src);
        // From swf/exc0003 one "../" reaches swf. From swf/user_swf/exc… it takes two, so
        // "../shared/pic.png" has to become "../../shared/pic.png" to reach the same picture.
        QVERIFY2(page.contains("file=\"../../shared/pic.png\""), page.constData());
        QCOMPARE(zt::test::readTreeFile(m_dst + QStringLiteral("swf/shared/pic.png")), QByteArray("pic"));
        // The sibling folder of the older layout goes only to a folder of that layout.
        QVERIFY(!QFileInfo::exists(m_dst + folder + QStringLiteral("-V2")));

        FileItem older = itemOf(QStringLiteral("web"), QStringLiteral("swf/exc0003/index.html"));
        // The last argument names the place to copy to. Only its folder counts: "whatever" is
        // dropped and the page stays index.html.
        QCOMPARE(zt::copyItemFiles(older, run, nullptr, m_src, m_dst, nullptr, QStringLiteral("swf/exc0009/whatever")),
                 QString());
        QCOMPARE(older.src, QStringLiteral("swf/exc0009/index.html"));
        // The target has the older layout here, so the sibling comes along, renamed to match:
        // exc0003-V2 becomes exc0009-V2.
        QCOMPARE(zt::test::readTreeFile(m_dst + QStringLiteral("swf/exc0009-V2/v2.html")), QByteArray("v2"));
        // The depth is the same in both places, so the reference keeps its single "../".
        QVERIFY(zt::test::readTreeFile(m_dst + older.src).contains("file=\"../shared/pic.png\""));
    }

    // A model lists its further files in the property InternalFiles. When one of them is renamed
    // in the target, the list has to carry the new name, or the item would lead to the older,
    // different texture.
    void modelKeepsItsRenamedInternalFiles()
    {
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("models/m.glb"), "model"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("models/tex.png"), "new texture"));
        QVERIFY(zt::test::writeTreeFile(m_dst + QStringLiteral("models/tex.png"), "old texture"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("models/same.bin"), "same"));
        QVERIFY(zt::test::writeTreeFile(m_dst + QStringLiteral("models/same.bin"), "same"));
        FileItem model = itemOf(QStringLiteral("model3d"), QStringLiteral("models/m.glb"));
        // The paths are packed into one quoted text, which is split again below to compare them
        // one by one.
        zt::propSet(model.prop, QStringLiteral("InternalFiles"),
                    zt::joinQuotedList({QStringLiteral("models/tex.png"), QStringLiteral("models/same.bin")}));
        MediaCopyRun run;
        QCOMPARE(zt::copyItemFiles(model, run, nullptr, m_src, m_dst, nullptr, QString()), QString());
        // tex.png met other content and got a number; same.bin was equal and kept its name. The
        // order of the list is unchanged.
        QCOMPARE(zt::splitQuotedList(zt::propValue(model.prop, QStringLiteral("InternalFiles"))),
                 (QStringList{"models/tex-0000.png", "models/same.bin"}));
        QCOMPARE(zt::test::readTreeFile(m_dst + QStringLiteral("models/tex-0000.png")), QByteArray("new texture"));
    }

    void archiveSourcesAndTheMergeCheck()
    {
        // A zip holding the document beside its media, as the export writes it.
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("lesson/images/a.png"), "a"));
        QVERIFY(zt::test::writeTreeFile(m_src + QStringLiteral("lesson/images/b.png"), "b"));
        const QString zipPath = m_src + QStringLiteral("lesson.zip");
        // minizip takes the file name as bytes, hence the encoding to the platform's file name
        // form.
        zipFile z = zipOpen(QFile::encodeName(zipPath).constData(), APPEND_STATUS_CREATE);
        QVERIFY(z);
        // addFileToZip() answers with a null string on success, so isNull() is the check for no
        // error.
        QVERIFY(zt::addFileToZip(z, m_doc->fileName(), QStringLiteral("lesson/t.zt")).isNull());
        QVERIFY(zt::addFileToZip(z, m_src + QStringLiteral("lesson/images/a.png"), QStringLiteral("lesson/images/a.png")).isNull());
        QVERIFY(zt::addFileToZip(z, m_src + QStringLiteral("lesson/images/b.png"), QStringLiteral("lesson/images/b.png")).isNull());
        // Put at the root of the archive, one level above lesson/, where "../outside.png" would
        // lead from the media folder.
        QVERIFY(zt::addFileToZip(z, m_src + QStringLiteral("lesson/images/a.png"), QStringLiteral("outside.png")).isNull());
        // Closing writes the archive's directory of entries. Without it the file could not be
        // opened as a source below.
        QCOMPARE(zipClose(z, nullptr), ZIP_OK);
        zt::setCurrentDocumentDir(QFileInfo(m_doc->fileName()).absolutePath(), 0);
        zt::SourceDocument source(zipPath);
        QVERIFY(source.database());
        // The media folder is the folder of the document inside the archive, again with "/" at the
        // end.
        QCOMPARE(source.mediaDir(), QStringLiteral("lesson/"));

        // Takes the name images/b.png in the target with other content, which gives the merge
        // check a conflict to find.
        QVERIFY(zt::test::writeTreeFile(m_dst + QStringLiteral("images/b.png"), "other b"));
        FileItem a = itemOf(QStringLiteral("image"), QStringLiteral("images\\a.png"));
        FileItem b = itemOf(QStringLiteral("image"), QStringLiteral("images/b.png"));
        QString error;
        // Zero means that the item's file can go to the target under its own name; a file of that
        // name with other content gives a number above zero. With false as the last argument the
        // check writes nothing, with true it also copies.
        QCOMPARE(zt::checkItemFilesForMerge(error, a, source, m_dst, false), 0);
        QVERIFY(zt::checkItemFilesForMerge(error, b, source, m_dst, false) > 0);
        QVERIFY(!QFile::exists(m_dst + QStringLiteral("images/a.png")));
        QCOMPARE(zt::checkItemFilesForMerge(error, a, source, m_dst, true), 0);
        QCOMPARE(zt::test::readTreeFile(m_dst + QStringLiteral("images/a.png")), QByteArray("a"));
        // The file is in the target now, but with equal content, so it still does not count as a
        // conflict.
        QCOMPARE(zt::checkItemFilesForMerge(error, a, source, m_dst, false), 0);

        MediaCopyRun run;
        // The copy settles the conflict that the check reported: b.png of the archive becomes
        // images/b-0000.png and the item's src follows.
        QCOMPARE(zt::copyItemFilesForMerge(b, run, source, m_dst, nullptr, QString()), QString());
        QCOMPARE(b.src, QStringLiteral("images/b-0000.png"));
        QCOMPARE(zt::test::readTreeFile(m_dst + b.src), QByteArray("b"));
        // An entry name that climbs out of the media folder is never reached.
        FileItem up = itemOf(QStringLiteral("image"), QStringLiteral("../outside.png"));
        // The call below returns no error text for the refused path, so this flag is what tells
        // that the file was not taken.
        bool missing = false;
        QCOMPARE(zt::copyItemFiles(up, run, source.archive(), source.mediaDir(), m_dst, nullptr, QString(), &missing),
                 QString());
        QVERIFY(missing);
        // The full list shows that outside.png did not arrive under any name.
        QCOMPARE(zt::test::filesBelow(m_dst), (QStringList{"images/a.png", "images/b-0000.png", "images/b.png"}));
    }
};

// Supplies the program's main function for this one test class.
ZT_TEST_MAIN(TestItemMediaCopy)
#include "tst_itemmediacopy.moc"
