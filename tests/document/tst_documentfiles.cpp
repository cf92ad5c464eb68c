// The inventory of the files a document's items use, read from real .zt files:
// path forms, exercise folders, file groups, filters and older layouts.

#include "support/testenv.h"

#include "common/resources/resourcestamp.h"
#include "document/content/titlefilesinfo.h"
#include "document/files/documentfiles.h"
#include "document/database/documentschema.h"

#include "documentlayoutexpect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <memory>

using zt::DocumentFiles;
using zt::test::TestEnv;

namespace {

// A document file on a connection of its own: the current layout, or a fixture
// layout, with the optional web_files table.
class DocumentfilesDb {
public:
    // Opens the database on a named connection, apart from the default one. A layout other than
    // "new" names a script, so "oldest" runs zt-layouts/oldest.sql. Passing false for webFiles
    // gives a document without that table, which the inventory has to cope with.
    explicit DocumentfilesDb(const QString &layout = QStringLiteral("new"), bool webFiles = true)
    {
        const QString path = TestEnv::freshDir(QStringLiteral("inventory")) + QStringLiteral("/t.zt");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        // The file is thrown away after the test: no need to wait for the disk.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = OFF"));
        if (layout == QLatin1String("new"))
            zt::createDocumentSchema(db);
        else
            layoutexpect::runScript(db, TestEnv::dataDir() + QStringLiteral("/zt-layouts/") + layout
                                            + QStringLiteral(".sql"));
        // Done separately because the table is not part of the schema made above; tests for
        // documents without web_files depend on that.
        if (webFiles)
            zt::recreateWebFilesTable(db);
    }
    ~DocumentfilesDb()
    {
        // The handle returned here is a temporary that is gone by the end of the statement.
        // removeDatabase() needs that, as Qt warns and leaves queries unusable while a copy of the
        // connection is still held.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    // Looks the connection up by name each time. A handle kept as a member would outlive the
    // destructor's body and so still be held when the connection is removed. The false keeps the
    // lookup from opening the connection.
    QSqlDatabase db() const { return QSqlDatabase::database(name, false); }

    // A failed statement only prints a warning and the test goes on, so a mistake in the SQL shows
    // up first in that output and then as a wrong comparison.
    void exec(const QString &sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql))
            qWarning() << "statement failed:" << sql << q.lastError().text();
    }

    // Adds an item on page 1. A null src, prevImg or highres is stored as SQL NULL, while an empty
    // string that is not null would be stored as empty text. The statement names columns that the
    // oldest layout lacks, so it suits the current layout only.
    void item(int id, const QString &type, const QString &src, const QString &prevImg = QString(),
              const QString &highres = QString(), const QString &prop = QString(),
              const QString &createdBy = QString(), int home = 0) const
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, layer, src, "
                                 "prev_img, highres_img, prop, created_by, home) values(:id, 1, :type, 0, "
                                 "0, 10, 10, 1, :src, :prev, :high, :prop, :by, :home)"));
        q.bindValue(QStringLiteral(":id"), id);
        q.bindValue(QStringLiteral(":type"), type);
        q.bindValue(QStringLiteral(":src"), src.isNull() ? QVariant(QVariant::String) : src);
        q.bindValue(QStringLiteral(":prev"), prevImg.isNull() ? QVariant(QVariant::String) : prevImg);
        q.bindValue(QStringLiteral(":high"), highres.isNull() ? QVariant(QVariant::String) : highres);
        q.bindValue(QStringLiteral(":prop"), prop);
        q.bindValue(QStringLiteral(":by"), createdBy);
        q.bindValue(QStringLiteral(":home"), home);
        if (!q.exec())
            qWarning() << "item insert failed:" << q.lastError().text();
    }

    // The id is that of the item the row belongs to. The files are separated by colons and are
    // relative to the folder of the item's page: "a.xml" for swf/exc0003/Page.html means
    // swf/exc0003/a.xml.
    void webFiles(int id, const QString &files, const QString &tmpl = QString(), const QString &xml = QString()) const
    {
        QSqlQuery q(db());
        q.prepare(QStringLiteral("insert into web_files(id, files, tmpl, xml) values(:id, :files, :tmpl, :xml)"));
        q.bindValue(QStringLiteral(":id"), id);
        q.bindValue(QStringLiteral(":files"), files);
        q.bindValue(QStringLiteral(":tmpl"), tmpl);
        q.bindValue(QStringLiteral(":xml"), xml);
        q.exec();
    }

    // Reports through ok whether reading worked; an object is returned either way.
    std::unique_ptr<DocumentFiles> inventory(bool &ok, int filter = 0, const QString &login = QString(),
                                             bool reduced = false) const
    {
        // The constructor gets a pointer to this local handle, which is gone when the function
        // returns. Whatever the DocumentFiles answers later must therefore have been read during
        // construction.
        QSqlDatabase d = db();
        return std::make_unique<DocumentFiles>(ok, &d, filter, login, reduced);
    }

    QString path() const { return db().databaseName(); }

    const QString name = QStringLiteral("inventory");
};

// Sorted by character code, so the expected lists put "./" first and capitals before small
// letters: "video/Clip.vtt" comes before "video/a.b.vtt". Duplicates are not removed and would
// show.
QStringList documentfilesPaths(const DocumentFiles &files)
{
    QStringList paths;
    for (const auto *entry : files.entries)
        paths << DocumentFiles::entryPath(entry);
    paths.sort();
    return paths;
}

} // namespace

class TestDocumentFiles : public QObject {
    Q_OBJECT

private slots:
    void aDocumentWithoutFilesIsEmpty()
    {
        DocumentfilesDb doc;
        // A path inside the HTML of a text item is content, not a file the item uses.
        doc.item(1, QStringLiteral("text"), QStringLiteral("<p>images/a.png</p>"));
        // A path starting with ":/" names a resource built into the program, so there is no file
        // to list.
        doc.item(2, QStringLiteral("image"), QStringLiteral(":/images/stamp.png"));
        doc.item(3, QStringLiteral("rect"), QString());
        bool ok = false;
        auto files = doc.inventory(ok);
        QVERIFY(ok);
        QVERIFY(files->entries.isEmpty());
        QVERIFY(files->sortedEntries.empty());
        // True because the table exists, even though it has no rows. olderLayoutsAndMissingTables
        // shows false for a document without the table.
        QVERIFY(files->webFilesRead);
        QVERIFY(!files->contains(QStringLiteral("images/a.png")));
        QStringList plain, exerciseFiles, folders;
        files->collectForCopy(plain, exerciseFiles, folders);
        QVERIFY(plain.isEmpty() && exerciseFiles.isEmpty() && folders.isEmpty());
    }

    // A used file is known under every spelling the folder walk or a Windows-made
    // document may use, so it is never taken for an unused one.
    void pathsCompareWithoutCaseAndSeparatorForms_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("known");
        QTest::newRow("other case") << "images/A.PNG" << "images/a.png" << true;
        QTest::newRow("folder case") << "images/A.PNG" << "IMAGES/a.Png" << true;
        QTest::newRow("asked with backslash") << "images/A.PNG" << "images\\a.png" << true;
        QTest::newRow("stored with backslash") << "images\\sub\\b.png" << "images/sub/b.png" << true;
        QTest::newRow("no folder, asked plainly") << "a.png" << "a.png" << true;
        QTest::newRow("no folder, asked with ./") << "a.png" << "./a.png" << true;
        QTest::newRow("stored with ./") << "./images/c.png" << "images/c.png" << true;
        // A ".." is resolved, not refused, as long as the path stays inside the media folder.
        // Compare "images/../../up.png" in the next test, which leaves it.
        QTest::newRow("stored with ..") << "images/x/../d.png" << "images/d.png" << true;
        QTest::newRow("other folder") << "images/A.PNG" << "audio/a.png" << false;
        QTest::newRow("same name deeper") << "images/A.PNG" << "images/x/a.png" << false;
        // The inventory knows files only; a folder that holds a used file is not itself a used
        // path.
        QTest::newRow("folder only") << "images/A.PNG" << "images" << false;
    }

    void pathsCompareWithoutCaseAndSeparatorForms()
    {
        QFETCH(QString, stored);
        QFETCH(QString, asked);
        QFETCH(bool, known);
        DocumentfilesDb doc;
        doc.item(1, QStringLiteral("image"), stored);
        // Several entries of equal names around it, so the search has a range to walk.
        doc.item(2, QStringLiteral("image"), QStringLiteral("other/a.png"));
        // Has the same name as the stored a.png when case is ignored, but another folder. Finding
        // an equal name is not enough: the folder has to be compared for each candidate.
        doc.item(3, QStringLiteral("image"), QStringLiteral("z/A.png"));
        doc.item(4, QStringLiteral("image"), QStringLiteral("b.png"));
        bool ok = false;
        auto files = doc.inventory(ok);
        QVERIFY(ok);
        QCOMPARE(files->contains(asked), known);
    }

    void pathsOutsideTheMediaFolderAreDropped()
    {
        DocumentfilesDb doc;
        // The paths that follow leave the media folder in different ways: by a leading "..", from
        // the root, by a drive letter, by climbing out halfway, and through a network share.
        doc.item(1, QStringLiteral("image"), QStringLiteral("../other.files/a.png"));
        doc.item(2, QStringLiteral("image"), QStringLiteral("/etc/passwd"));
        doc.item(3, QStringLiteral("video"), QStringLiteral("C:\\Videa\\film.avi"));
        // The first ".." only cancels "images"; the second goes one level above the media folder.
        doc.item(4, QStringLiteral("image"), QStringLiteral("images/../../up.png"));
        doc.item(5, QStringLiteral("audio"), QStringLiteral("\\\\server\\share\\a.wav"),
                 QStringLiteral("..\\prev.png"));
        // Each path is judged by itself: the high-resolution path is dropped while the item's own
        // picture stays.
        doc.item(6, QStringLiteral("image"), QStringLiteral("images/kept.png"), QString(),
                 QStringLiteral("../../high.png"));
        doc.item(7, QStringLiteral("web"), QStringLiteral("swf/exc0001/index.html"));
        // Listed files are relative to swf/exc0001, so four steps up end two levels above the
        // media folder. The entry that starts with "/" is dropped too, not joined onto the
        // exercise folder.
        doc.webFiles(7, QStringLiteral("ok.xml:../../../../outside.xml:/etc/hosts"));
        bool ok = false;
        auto files = doc.inventory(ok);
        QVERIFY(ok);
        QCOMPARE(documentfilesPaths(*files),
                 (QStringList{"images/kept.png", "swf/exc0001/index.html", "swf/exc0001/ok.xml"}));
        QVERIFY(!files->contains(QStringLiteral("../other.files/a.png")));
        QVERIFY(!files->contains(QStringLiteral("/etc/passwd")));
        QStringList plain, exerciseFiles, folders;
        // Splits the inventory three ways: files outside exercise folders, single files inside
        // them, and exercise folders to copy whole. The last list stays empty here because the
        // page has a web_files row.
        files->collectForCopy(plain, exerciseFiles, folders);
        QCOMPARE(plain, QStringList{"images/kept.png"});
        QCOMPARE(exerciseFiles, (QStringList{"swf/exc0001/index.html", "swf/exc0001/ok.xml"}));
        QVERIFY(folders.isEmpty());
    }

    void picturesAndSubtitlesOfItems()
    {
        DocumentfilesDb doc;
        // The preview of a picture type is not its own file; its high-resolution copy is.
        doc.item(1, QStringLiteral("image"), QStringLiteral("images/p.png"), QStringLiteral("images/p_prev.png"),
                 QStringLiteral("images/p_high.png"));
        // For a video the preview picture counts, and a subtitle file is expected under the same
        // name with the last suffix replaced: Clip.WEBM gives Clip.vtt. Nothing but the database
        // exists on the disk, so these names come from the items alone.
        doc.item(2, QStringLiteral("video"), QStringLiteral("video/Clip.WEBM"), QStringLiteral("video/clip.png"));
        // Only the last suffix is replaced, giving a.b.vtt and not a.vtt.
        doc.item(3, QStringLiteral("video"), QStringLiteral("video/a.b.webm"));
        // A path without a folder is listed with "./" in front, for the video and its subtitles
        // alike.
        doc.item(4, QStringLiteral("video"), QStringLiteral("film.webm"));
        // Audio gets no subtitle file, but its high-resolution picture is listed.
        doc.item(5, QStringLiteral("audio"), QStringLiteral("audio/s.mp3"), QString(), QStringLiteral("audio/h.png"));
        bool ok = false;
        auto files = doc.inventory(ok);
        QVERIFY(ok);
        QCOMPARE(documentfilesPaths(*files),
                 (QStringList{"./film.vtt", "./film.webm", "audio/h.png", "audio/s.mp3", "images/p.png",
                              "images/p_high.png", "video/Clip.WEBM", "video/Clip.vtt", "video/a.b.vtt",
                              "video/a.b.webm", "video/clip.png"}));
        QVERIFY(!files->contains(QStringLiteral("images/p_prev.png")));
        QCOMPARE(files->entries.first()->itemId, qint64(1));
    }

    void exerciseFoldersAndFileGroups()
    {
        DocumentfilesDb doc;
        // A web page without a web_files row: the folder goes whole, in its stored case.
        doc.item(1, QStringLiteral("web"), QStringLiteral("swf/Exc0002/index.html"),
                 QStringLiteral("swf/Exc0002/prev.png"));
        // The same folder again, written with a backslash; it must still be copied only once.
        doc.item(2, QStringLiteral("web"), QStringLiteral("swf\\Exc0002\\other.html"));
        // A page with a listed file set: only those files, grouped.
        doc.item(3, QStringLiteral("web"), QStringLiteral("swf/exc0003/Page.html"));
        // Mixes separators and capitals on purpose. a.xml is named both in the list and as the
        // xml, yet it may appear only once in the group.
        doc.webFiles(3, QStringLiteral("a.xml:media\\B.png"), QString(), QStringLiteral("a.xml"));
        // Two items using one file of a listed folder: copied once.
        doc.item(4, QStringLiteral("image"), QStringLiteral("swf/exc0003/a.xml"));
        // A Flash item has no web_files row either, but this does not make its folder go whole;
        // that is for web pages. The image after it uses the same file, which is then copied once.
        doc.item(5, QStringLiteral("flash"), QStringLiteral("swf/exc0004/anim.swf"));
        doc.item(6, QStringLiteral("image"), QStringLiteral("swf/exc0004/anim.swf"));
        bool ok = false;
        auto files = doc.inventory(ok);
        QVERIFY(ok);
        // The keys are folder names in small letters. The folder with 255 is copied whole below,
        // while those with 1 have their files copied one by one.
        QCOMPARE(files->exerciseFolderModes.value(QStringLiteral("exc0002")), quint8(255));
        QCOMPARE(files->exerciseFolderModes.value(QStringLiteral("exc0003")), quint8(1));
        QCOMPARE(files->exerciseFolderModes.value(QStringLiteral("exc0004")), quint8(1));
        // A group starts with the page, followed by its listed files in their stored order, all in
        // small letters and with forward slashes. Pages without a web_files row form no group.
        QCOMPARE(files->fileGroups,
                 (QList<QStringList>{{"swf/exc0003/page.html", "swf/exc0003/a.xml", "swf/exc0003/media/b.png"}}));
        QVERIFY(files->contains(QStringLiteral("swf/exc0003/media/b.png")));

        QStringList plain, exerciseFiles, folders;
        files->collectForCopy(plain, exerciseFiles, folders);
        QVERIFY(plain.isEmpty());
        // Unlike the keys and groups, copy lists keep the stored spelling, which matters on file
        // systems that distinguish case.
        QCOMPARE(folders, QStringList{"swf/Exc0002"});
        // Sorted because the order of the list is not under test; "Page.html" then comes before
        // "a.xml".
        exerciseFiles.sort();
        QCOMPARE(exerciseFiles, (QStringList{"swf/exc0003/Page.html", "swf/exc0003/a.xml",
                                             "swf/exc0003/media/B.png", "swf/exc0004/anim.swf"}));
    }

    void aGlyphTextPageIsLeftOutOfAReducedCopy()
    {
        DocumentfilesDb doc;
        doc.item(1, QStringLiteral("web"), QStringLiteral("swf/exc0005/index.html"));
        // The listed name marks the page as glyph text and is also listed as a file. A reduced
        // inventory drops index.html and keeps the entry of that name.
        doc.webFiles(1, QStringLiteral("SVGTEXT"));
        bool ok = false;
        QCOMPARE(documentfilesPaths(*doc.inventory(ok, 0, QString(), true)), QStringList{"swf/exc0005/SVGTEXT"});
        QCOMPARE(documentfilesPaths(*doc.inventory(ok, 0, QString(), false)),
                 (QStringList{"swf/exc0005/SVGTEXT", "swf/exc0005/index.html"}));
    }

    void internalFilesOfModelsNeedThePropColumn()
    {
        // Once the C++ escapes are read, the value is in quotes and the quotes inside it are
        // doubled. Undoubled, it holds two quoted paths with a comma between, and the backslash in
        // the second becomes a slash in the inventory.
        const QString prop = QStringLiteral("InternalFiles:\"\"\"models/tex.png\"\",\"\"models\\m.mtl\"\"\"");
        DocumentfilesDb doc;
        doc.item(1, QStringLiteral("model3d"), QStringLiteral("models/m.obj"), QString(), QString(), prop);
        // Carries the same text as the model, yet adds only its own picture to the expected list.
        doc.item(2, QStringLiteral("image"), QStringLiteral("images/a.png"), QString(), QString(), prop);
        bool ok = false;
        QCOMPARE(documentfilesPaths(*doc.inventory(ok)),
                 (QStringList{"images/a.png", "models/m.mtl", "models/m.obj", "models/tex.png"}));
        // A reduced inventory leaves out the internal files but keeps the model itself.
        QCOMPARE(documentfilesPaths(*doc.inventory(ok, 0, QString(), true)),
                 (QStringList{"images/a.png", "models/m.obj"}));
        // A file without the prop column reads the rest.
        doc.exec(QStringLiteral("alter table items drop column prop"));
        QCOMPARE(documentfilesPaths(*doc.inventory(ok)), (QStringList{"images/a.png", "models/m.obj"}));
        // A missing prop column costs only the internal files and is no failure. A missing home
        // column is different: filtering on it fails, as olderLayoutsAndMissingTables shows.
        QVERIFY(ok);
    }

    // The filter is a sum of bits: 1 leaves out home items, 2 keeps those of the login, 4 keeps
    // those of the others. So 3 is 1 + 2 and leaves only a/mine.png, as a/home.png is by the same
    // author but marked as home.
    void filtersByHomeAndAuthor_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("login");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("paths");
        const QStringList all{"a/home.png", "a/mine.png", "a/other.png"};
        QTest::newRow("none") << 0 << QString() << true << all;
        QTest::newRow("no home items") << 1 << QString() << true << QStringList{"a/mine.png", "a/other.png"};
        QTest::newRow("only the login's") << 2 << "o'neil" << true << QStringList{"a/home.png", "a/mine.png"};
        QTest::newRow("only the others'") << 4 << "o'neil" << true << QStringList{"a/other.png"};
        QTest::newRow("mine without home") << 3 << "o'neil" << true << QStringList{"a/mine.png"};
        // The login has to be compared as a value. Pasted into the SQL text, this one would make
        // the condition true for each item and return all three paths; as a value it matches no
        // author.
        QTest::newRow("quote does not escape") << 2 << "x' or '1'='1" << true << QStringList();
        // 2 and 4 contradict each other. The reading is reported as failed with an empty list, so
        // a caller has to look at ok before taking the list for "no files".
        QTest::newRow("both author bits") << 6 << "o'neil" << false << QStringList();
    }

    void filtersByHomeAndAuthor()
    {
        QFETCH(int, filter);
        QFETCH(QString, login);
        QFETCH(bool, ok);
        QFETCH(QStringList, paths);
        DocumentfilesDb doc;
        doc.item(1, QStringLiteral("image"), QStringLiteral("a/home.png"), QString(), QString(), QString(),
                 QStringLiteral("o'neil"), 1);
        doc.item(2, QStringLiteral("image"), QStringLiteral("a/mine.png"), QString(), QString(), QString(),
                 QStringLiteral("o'neil"));
        doc.item(3, QStringLiteral("image"), QStringLiteral("a/other.png"), QString(), QString(), QString(),
                 QStringLiteral("pupil"));
        // Starts as the opposite of the expected result, so the row passes only if the constructor
        // sets it, for success as well as for failure.
        bool readOk = !ok;
        auto files = doc.inventory(readOk, filter, login);
        QCOMPARE(readOk, ok);
        QCOMPARE(documentfilesPaths(*files), paths);
    }

    void olderLayoutsAndMissingTables()
    {
        {
            // Only id, type, src and prev_img: no web_files, no highres_img.
            DocumentfilesDb doc(QStringLiteral("oldest"), false);
            // Written out by hand because item() names columns this layout does not have. The ids
            // start at 3, and images/a.png, asked for below, comes from the layout's script.
            doc.exec(QStringLiteral("insert into items(id, pg_id, type, left, top, width, height, src, layer) "
                                    "values(3, 1, 'web', 0, 0, 1, 1, 'swf/exc0001/swfplay.html', 1), "
                                    "(4, 1, 'web', 0, 0, 1, 1, 'swf/EXC0001/SwfPlay.html', 1), "
                                    "(5, 1, 'web', 0, 0, 1, 1, 'swf/exc0001/deeper/swfplay.html', 1)"));
            bool ok = false;
            auto files = doc.inventory(ok);
            QVERIFY(ok);
            // The missing table is noted here but does not make the reading fail.
            QVERIFY(!files->webFilesRead);
            QVERIFY(files->contains(QStringLiteral("images/a.png")));
            QVERIFY(!files->contains(QStringLiteral("images/a_prev.png")));
            // Begins with one page to show that swfPlayerPages() adds to the list. The same
            // spelling is not added twice, a spelling in other case is, and the page one folder
            // deeper is left out.
            QStringList pages{QStringLiteral("swf/exc0001/swfplay.html")};
            files->swfPlayerPages(pages);
            QCOMPARE(pages, (QStringList{"swf/exc0001/swfplay.html", "swf/EXC0001/SwfPlay.html"}));
            // The oldest files have no home column to filter on.
            doc.inventory(ok, DocumentFiles::ExcludeHomeItems);
            QVERIFY(!ok);
        }
        {
            DocumentfilesDb doc;
            doc.item(1, QStringLiteral("web"), QStringLiteral("swf/exc0001/swfplay.html"));
            bool ok = false;
            QStringList pages;
            doc.inventory(ok)->swfPlayerPages(pages);
            // The page is the same kind as above, but this document has a web_files table, and
            // then no player pages are reported.
            QVERIFY(pages.isEmpty());
            // Without the items table the reading fails, yet a usable, empty object still comes
            // back.
            doc.exec(QStringLiteral("drop table items"));
            auto files = doc.inventory(ok);
            QVERIFY(!ok);
            QVERIFY(files->entries.isEmpty());
        }
    }

    void filesInAFolder()
    {
        DocumentfilesDb doc;
        // Items 1 and 3 differ only in the case of the folder, so a.png must be named once.
        doc.item(1, QStringLiteral("image"), QStringLiteral("Images/a.png"));
        doc.item(2, QStringLiteral("image"), QStringLiteral("images\\b.png"));
        doc.item(3, QStringLiteral("image"), QStringLiteral("images/a.png"));
        doc.item(4, QStringLiteral("image"), QStringLiteral("images/sub/c.png"));
        // Begins with the letters of "images" but is another folder, so the comparison has to
        // include the separator.
        doc.item(5, QStringLiteral("image"), QStringLiteral("imagesX/d.png"));
        doc.item(6, QStringLiteral("image"), QStringLiteral("top.png"));
        bool ok = false;
        auto files = doc.inventory(ok);
        bool deeper = false;
        // Folder case, backslash and a trailing separator make no difference. The sub folder's
        // c.png is not named, but it sets deeper to true.
        QStringList names = files->filesInFolder(QStringLiteral("IMAGES\\"), deeper);
        names.sort();
        QCOMPARE(names, (QStringList{"a.png", "b.png"}));
        QVERIFY(deeper);
        // deeper is still true from the call before; the check after this one shows that each call
        // sets it anew.
        QCOMPARE(files->filesInFolder(QStringLiteral("images/sub"), deeper), QStringList{"c.png"});
        QVERIFY(!deeper);
        // "." and the empty string both mean the media folder itself, where top.png lies.
        QCOMPARE(files->filesInFolder(QStringLiteral("."), deeper), QStringList{"top.png"});
        QVERIFY(deeper);
        QCOMPARE(files->filesInFolder(QString(), deeper), QStringList{"top.png"});
        QVERIFY(files->filesInFolder(QStringLiteral("audio"), deeper).isEmpty());
        QVERIFY(!deeper);
    }

    // The files the program's players bring along are not fetched with a title.
    void templateResourceFiles()
    {
        DocumentfilesDb doc;
        // An uncover-picture exercise: its page, the teacher's picture listed for it.
        doc.item(1, QStringLiteral("web"), QStringLiteral("swf/exc0001/swfplay.html"));
        doc.webFiles(1, QStringLiteral("obrazek.png"), QStringLiteral("tmpl5"));
        zt::ResourceCatalogueHooks hooks;
        // Stands in for the resource catalogue: it knows the files of one template and answers
        // nullopt for others, which is not the same as a template with no files.
        hooks.templateFiles = [](const QString &name) -> std::optional<QStringList> {
            if (name == QLatin1String("tmpl5"))
                return QStringList{"ok.mp3", "tmpl5.js"};
            return std::nullopt;
        };
        // The hooks are global, so they are set before the inventory is made and emptied again at
        // the end of the test.
        zt::setResourceCatalogueHooks(hooks);
        bool ok = false;
        auto files = doc.inventory(ok);
        QVERIFY(ok);
        QVERIFY(files->isTemplateResourceFile(QStringLiteral("swf/exc0001/ok.mp3")));
        // The folder is compared without case, but the file name is not: OK.mp3 on the next line
        // is no template file.
        QVERIFY(files->isTemplateResourceFile(QStringLiteral("SWF\\Exc0001\\ok.mp3")));
        QVERIFY(!files->isTemplateResourceFile(QStringLiteral("swf/exc0001/OK.mp3")));
        QVERIFY(!files->isTemplateResourceFile(QStringLiteral("swf/exc0001/obrazek.png")));
        // The template applies only to the folder of the item that uses it, and no item lies in
        // exc0002.
        QVERIFY(!files->isTemplateResourceFile(QStringLiteral("swf/exc0002/ok.mp3")));
        QVERIFY(!files->isTemplateResourceFile(QStringLiteral("swf/exc0001")));

        zt::TitleFilesInfo list = zt::TitleFilesInfo::parse(
            "t/t.zt x/10\nswf/exc0001/ok.mp3 5\nswf/exc0001/obrazek.png 6\nswf/exc0001/swfplay.html 7\n");
        list.dropTemplateResourceFiles(*files);
        // Of three files only ok.mp3 goes. The teacher's picture and the page are not among the
        // template's files and still have to be fetched.
        QCOMPARE(list.entries.size(), 2);
        QCOMPARE(list.entries.at(0).path, QByteArray("swf/exc0001/obrazek.png"));
        zt::setResourceCatalogueHooks({});
    }

    // A title's list against its database: what it no longer uses goes, the
    // player pages of a database with web_files are no base files, and
    // installing beside a data-store copy takes from either folder.
    void titleListAgainstItsDatabase()
    {
        DocumentfilesDb doc;
        // The workbook list uses colons and mixed separators. Entries under documents/ are
        // returned without that prefix, and the one under jinde/ is left out.
        doc.exec(QStringLiteral("insert into documents(id, name, width, height, assoc_zt_file) values(1, 'T', 10, 10, "
                                "'documents/t/ps1.zt:documents\\t\\ps2.zt:jinde/x.zt')"));
        doc.item(1, QStringLiteral("image"), QStringLiteral("images/a.png"));
        // Has no web_files row, so its whole folder counts as used. The next page has one and
        // vouches only for itself and a.js.
        doc.item(2, QStringLiteral("web"), QStringLiteral("swf/whole/swfplay.html"));
        doc.item(3, QStringLiteral("web"), QStringLiteral("swf/listed/swfplay.html"));
        doc.webFiles(3, QStringLiteral("a.js"));
        QStringList workbooks;
        // The caller owns the returned object. The file is read by its path while this test's own
        // connection is still open on it.
        std::unique_ptr<DocumentFiles> files(zt::readDocumentFiles(&workbooks, doc.path()));
        QVERIFY(files);
        QCOMPARE(workbooks, (QStringList{"t/ps1.zt", "t/ps2.zt"}));
        // The reader works on a temporary connection of this name and must have removed it again.
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("qt_sql_dt2grf")));
        // A missing file gives null, and the workbook list may be left out by passing null.
        QVERIFY(!zt::readDocumentFiles(nullptr, doc.path() + QStringLiteral(".missing")));

        zt::TitleFilesInfo list = zt::TitleFilesInfo::parse(
            "t/t.zt x/10\nindex.png 1\nimages/a.png 1\nimages/gone.png 1\nswf/whole/swfplay.html 1\n"
            "swf/whole/any.png 1\nswf/listed/swfplay.html 1\nswf/listed/a.js 1\nswf/listed/b.js 1\n"
            "swf/unused/c.png 1\n");
        // Three of nine entries go: images/gone.png, b.js, which the listed page does not name,
        // and the file in the unused folder. any.png stays because its folder is used whole, and
        // index.png stays although no item names it.
        list.dropUnreferenced(*files);
        QList<QByteArray> paths;
        QList<int> levels;
        for (const zt::TitleFilesEntry &entry : list.entries) {
            paths << entry.path;
            levels << entry.level;
        }
        QCOMPARE(paths, (QList<QByteArray>{"index.png", "images/a.png", "swf/whole/swfplay.html", "swf/whole/any.png",
                                          "swf/listed/swfplay.html", "swf/listed/a.js"}));
        QCOMPARE(levels, (QList<int>{2, 1, 1, 1, 1, 1}));

        // Home install beside the data store: a whole folder that neither
        // folder holds complete is fetched whole.
        zt::LocalFileHash data, target;
        // The whole folder is split on purpose: its page is in the data store and any.png in the
        // target, so each file exists somewhere but neither place has both.
        for (const char *path : {"images/a.png", "swf/whole/swfplay.html"})
            data.insert(QString::fromLatin1(path), QString::fromLatin1(path));
        target.insert(QStringLiteral("swf/whole/any.png"), QStringLiteral("swf/whole/any.png"));
        // Works on a copy, so the list checked above stays as it was.
        zt::TitleFilesInfo home = list;
        home.dropPresentInFolders(data, target, files.get());
        paths.clear();
        for (const zt::TitleFilesEntry &entry : home.entries)
            paths << entry.path;
        // Only images/a.png is dropped, being found in the data store. Both files of swf/whole
        // remain despite being present, and the rest is in neither folder.
        QCOMPARE(paths, (QList<QByteArray>{"index.png", "swf/whole/swfplay.html", "swf/whole/any.png",
                                          "swf/listed/swfplay.html", "swf/listed/a.js"}));

        // Base entries estimated from the inventory of a database without web_files.
        DocumentfilesDb old(QStringLiteral("new"), false);
        old.item(1, QStringLiteral("web"), QStringLiteral("swf/e1/swfplay.html"));
        bool ok = false;
        auto oldFiles = old.inventory(ok);
        QVERIFY(ok);
        zt::TitleFilesInfo base("t/t.zt", 10);
        base.setBaseEntriesFromInventory(*oldFiles);
        QCOMPARE(base.entries.size(), 2);
        QCOMPARE(base.entries.at(1).path, QByteArray("swf/e1/swfplay.html"));
        QCOMPARE(base.bytesAtLevel(2), qint64(101500));
    }

    void flashPlayerPages()
    {
        zt::LocalFileHash local;
        local.insert(QStringLiteral("swf/e1/swfplay.html"), QStringLiteral("swf/e1/swfplay.html"));
        // The player page itself does not count as another file, and neither does a file in a
        // deeper folder, as the next step shows. Only a second file directly in the folder does.
        QVERIFY(!zt::folderHasOtherFiles(local, QStringLiteral("swf/e1/")));
        local.insert(QStringLiteral("swf/e1/deep/x.js"), QStringLiteral("swf/e1/deep/x.js"));
        QVERIFY(!zt::folderHasOtherFiles(local, QStringLiteral("swf/e1/")));
        local.insert(QStringLiteral("swf/e1/film.swf"), QStringLiteral("swf/e1/film.swf"));
        QVERIFY(zt::folderHasOtherFiles(local, QStringLiteral("swf/e1/")));
        zt::TitleFilesInfo info = zt::TitleFilesInfo::parse("t/t.zt x/10\nswf/e1/m.FLV 1\nswf/e2/m.flv 1\n");
        // Both folders are marked 255 and hold the same kind of film, but only e1 has files in the
        // local list. Its entry ends at level 2 and that of e2 stays at 1. The suffix is written
        // .FLV in e1 to show that case does not matter.
        zt::fixFlashPlayerPages(info, local, {{QStringLiteral("e1"), quint8(255)}, {QStringLiteral("e2"), quint8(255)}});
        QCOMPARE(int(info.entries.at(0).level), 2);
        QCOMPARE(int(info.entries.at(1).level), 1);
    }
};

ZT_TEST_MAIN(TestDocumentFiles)
#include "tst_documentfiles.moc"
