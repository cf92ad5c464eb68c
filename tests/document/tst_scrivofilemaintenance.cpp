// The shared statements and rules of the document store: the body rule of the
// style sheet, exercise sources, image-map link clean-ups, row deletes, the
// built-in categories, sub-page letters and player configurations.

#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/prefs.h"
#include "document/records/itemcreationaids.h"
#include "document/database/rowdeletes.h"
#include "document/scrivofile.h"

#include <QDir>
#include <QFile>
#include <memory>

using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::ScrivoFile;
using zt::test::TestEnv;

namespace {

// Joins the im_id values of the items, in id order, with single spaces. SQLite's group_concat
// skips NULL, so ifnull turns NULL into the word "NULL". An empty text stays empty and shows as
// two spaces in a row: '12', '' and NULL give "12  NULL".
QString imIdsInOrder()
{
    return documentValue(QStringLiteral("select group_concat(ifnull(im_id, 'NULL'), ' ') from "
                                        "(select im_id from items order by id)")).toString();
}

} // namespace

// Qt Test runs init() and cleanup() around each data row as well as each plain test, so rows
// inserted by one case never reach the next.
class TestScrivoFileMaintenance : public QObject {
    Q_OBJECT

    QString m_path;
    // The static members of ScrivoFile are called without this object, but init() creates it for
    // those tests too.
    std::unique_ptr<ScrivoFile> m_doc;

    // Puts an image item on page 1. The value lands between quotes, so a null QString becomes an
    // empty text and not NULL, and imId must not contain a single quote itself.
    void insertItemWithImId(const QString &imId)
    {
        documentExec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, im_id) "
                                    "values(1, 'image', 0, 0, 1, 1, 1, '%1')").arg(imId));
    }

private slots:
    void init()
    {
        // Settings are cleared before the preferences are loaded, so values left by an earlier
        // case are not read back. The auto-save period is set before the document is built, so it
        // is already 0 when the constructor runs.
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        m_path = TestEnv::freshDir(QStringLiteral("maintenance")) + QStringLiteral("/t.zt");
        m_doc.reset(new ScrivoFile(m_path, zt::DocumentRecord()));
    }

    // Destroys the document before the next init(). Without this, reset(new ScrivoFile(...)) there
    // would build the new document while the old one still existed.
    void cleanup() { m_doc.reset(); }

    void bodyStyle_data()
    {
        QTest::addColumn<QString>("styles");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("changed");
        // With no body rule at all, a complete one goes in front and the old text follows
        // unchanged.
        QTest::newRow("no body rule") << "p {color:red}\n"
                                      << "body {\ncursor:default;\n-webkit-user-select:none;\ntab-size:1;\n}\n"
                                         "p {color:red}\n"
                                      << true;
        // Only a body rule that starts a line counts. This one follows "p {} " on the same line,
        // so it is left alone and a full rule is put in front.
        QTest::newRow("body rule not at a line start")
            << "p {} body {color:red}"
            << "body {\ncursor:default;\n-webkit-user-select:none;\ntab-size:1;\n}\np {} body {color:red}"
            << true;
        // An existing rule is repaired in place: pointer becomes default, the two missing
        // declarations go right behind the opening brace, and the unrelated color stays.
        QTest::newRow("other cursor, missing declarations")
            << "h1 {x:y}\nbody {cursor: pointer; color: red}\n"
            << "h1 {x:y}\nbody {\n-webkit-user-select:none;\ntab-size:1;cursor:default; color: red}\n"
            << true;
        // A cursor declaration without a colon gets ":default" directly after the name, so the
        // blank before the semicolon survives. The other two declarations are already right and
        // keep their order.
        QTest::newRow("name without value") << "body {cursor ; tab-size:1;-webkit-user-select:none}"
                                            << "body {cursor:default ; tab-size:1;-webkit-user-select:none}"
                                            << true;
        // This is the same rule that the first row expects in front, so running the function on
        // its own result changes nothing and returns false.
        const QString complete = QStringLiteral("body {\ncursor:default;\n-webkit-user-select:none;\ntab-size:1;\n}\n");
        QTest::newRow("complete") << complete << complete << false;
        // Blanks around values, the order of the declarations and a missing last semicolon do not
        // make a rule incomplete. The text must come back exactly as it was.
        QTest::newRow("complete, other spacing") << "body{ tab-size: 1 ;cursor:default;-webkit-user-select:none}"
                                                 << "body{ tab-size: 1 ;cursor:default;-webkit-user-select:none}"
                                                 << false;
    }

    void bodyStyle()
    {
        QFETCH(QString, styles);
        QFETCH(QString, expected);
        QFETCH(bool, changed);
        // ensureBodyStyle edits its argument in place and returns whether it did. QFETCH made
        // styles a local copy, so the edit does not reach the data table, and the text can be
        // compared only after this call.
        QCOMPARE(ScrivoFile::ensureBodyStyle(styles), changed);
        QCOMPARE(styles, expected);
    }

    void exerciseSources_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("inside");
        QTest::newRow("user exercise") << "swf/user_swf/exc0001/a.html" << true;
        // Backslashes count as path separators, just like slashes.
        QTest::newRow("backslashes") << "swf\\user_swf\\exc0001\\a.html" << true;
        // Case does not matter, the user_swf level may be absent, and the part after "exc" need
        // not be digits.
        QTest::newRow("capitals, direct under swf") << "SWF/exc_abcd/x" << true;
        // Two characters after "exc" are too few, while the four of exc0001 are enough.
        QTest::newRow("short folder name") << "swf/exc01/x" << false;
        // Something has to follow the folder's slash; the bare folder is not a source.
        QTest::newRow("folder itself") << "swf/exc0001/" << false;
        QTest::newRow("not at the start") << "images/swf/exc0001/a" << false;
    }

    void exerciseSources()
    {
        QFETCH(QString, path);
        QFETCH(bool, inside);
        QCOMPARE(ScrivoFile::isUserExerciseSource(path), inside);
    }

    // The part of im_id before "#" names the image map. Only map 12 exists, so "12#3" and "12"
    // stay and "13#1" becomes NULL.
    void danglingImageMapLinksAreCleared()
    {
        documentExec(QStringLiteral("insert into image_maps(id, image_id, region) values(12, 1, '')"));
        insertItemWithImId(QStringLiteral("12#3"));
        insertItemWithImId(QStringLiteral("12"));
        // An empty text is no link. It must survive both clean-ups as an empty text, which is the
        // double space in the expected strings.
        insertItemWithImId(QString());
        insertItemWithImId(QStringLiteral("13#1"));
        ScrivoFile::clearDanglingImageMapRefs();
        QCOMPARE(imIdsInOrder(), QStringLiteral("12#3 12  NULL"));
        // With no map left, both links to 12 have to go as well, with and without the "#" part.
        documentExec(QStringLiteral("delete from image_maps"));
        ScrivoFile::clearDanglingImageMapRefs();
        QCOMPARE(imIdsInOrder(), QStringLiteral("NULL NULL  NULL"));
    }

    // Deleting a map also clears the links to it, and deleting an album clears album_id in its
    // items.
    void imageMapAndAlbumRowDeletes()
    {
        documentExec(QStringLiteral("insert into image_maps(id, image_id, region) values(7, 1, ''), (17, 1, '')"));
        // The ids 17 and 70 contain the digit 7 and would be hit by a loose text match. No map 70
        // exists either, so its surviving link shows that this delete clears links to its own map
        // only, unlike clearDanglingImageMapRefs().
        for (const QString &imId : {QStringLiteral("7"), QStringLiteral("7#2"), QStringLiteral("17"),
                                    QStringLiteral("70")})
            insertItemWithImId(imId);
        QSqlQuery q(QSqlDatabase::database());
        QVERIFY(zt::deleteImageMapRow(q, 7));
        QCOMPARE(imIdsInOrder(), QStringLiteral("NULL NULL 17 70"));
        QCOMPARE(documentValue(QStringLiteral("select group_concat(id) from image_maps")).toString(),
                 QStringLiteral("17"));

        documentExec(QStringLiteral("insert into photo_albums(id, name) values(3, 'a')"));
        // Puts all four items into the album, so the count of 4 below means that every one was
        // released.
        documentExec(QStringLiteral("update items set album_id = 3"));
        QVERIFY(zt::deletePhotoAlbumRows(q, 3));
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where album_id is null")).toInt(), 4);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from photo_albums")).toInt(), 0);
    }

    void simpleRowDeletes()
    {
        documentExec(QStringLiteral("insert into page_previews(page_id, pixmap) values(1, 'a'), (2, 'b')"));
        documentExec(QStringLiteral("insert into questions(id, text) values(5, 'q'), (6, 'r')"));
        documentExec(QStringLiteral("insert into answers(id, quest_id, ord, text) values(8, 5, 1, 'x')"));
        documentExec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, created_by) "
                                    "values(1, 'image', 0, 0, 1, 1, 1, 'page_screens'), "
                                    "(1, 'image', 0, 0, 1, 1, 1, 'pupil')"));
        QVERIFY(zt::deletePagePreviewRows(2));
        QCOMPARE(documentValue(QStringLiteral("select group_concat(page_id) from page_previews")).toString(),
                 QStringLiteral("1"));
        QVERIFY(zt::deleteAllPagePreviews());
        QCOMPARE(documentValue(QStringLiteral("select count(*) from page_previews")).toInt(), 0);
        QSqlQuery q(QSqlDatabase::database());
        // These two take the id first and the query second, the reverse of deleteImageMapRow and
        // deletePhotoAlbumRows.
        QVERIFY(zt::deleteQuestionRow(5, q));
        QVERIFY(zt::deleteAnswerRow(8, q));
        QCOMPARE(documentValue(QStringLiteral("select group_concat(id) from questions")).toString(),
                 QStringLiteral("6"));
        QCOMPARE(documentValue(QStringLiteral("select count(*) from answers")).toInt(), 0);
        // Goes by created_by: the item of 'page_screens' is removed and the one of 'pupil' stays.
        m_doc->deletePageScreenItems();
        QCOMPARE(documentValue(QStringLiteral("select group_concat(created_by) from items")).toString(),
                 QStringLiteral("pupil"));
        // None of them marks the document changed.
        QCOMPARE(m_doc->unsavedChangeState(), 0);
    }

    void defaultCategories_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QStringList()
                               << "1:Zajímavosti,2:MPV,3:Video,4:Flash,5:Tool,6:Test";
        // Existing names are kept, and only the ids above the highest one, 4 to 6, are filled in.
        QTest::newRow("first three") << QStringList({"(1, 'a')", "(2, 'b')", "(3, 'c')"})
                                     << "1:a,2:b,3:c,4:Flash,5:Tool,6:Test";
        // The highest id decides, not the gaps: with 9 present nothing is added, although 1 to 6
        // are missing.
        QTest::newRow("highest nine") << QStringList({"(9, 'z')"}) << "9:z";
    }

    void defaultCategories()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, expected);
        // Starts from an empty table, whatever the new document already holds.
        documentExec(QStringLiteral("delete from categories"));
        for (const QString &row : existing)
            documentExec(QStringLiteral("insert into categories(id, name) values") + row);
        m_doc->ensureDefaultCategories();
        QCOMPARE(documentValue(QStringLiteral("select group_concat(id || ':' || name, ',') from "
                                              "(select id, name from categories order by id)")).toString(),
                 expected);
    }

    void subPageLettersAndPageOrder_data()
    {
        QTest::addColumn<QStringList>("subs");
        QTest::addColumn<QString>("next");
        QTest::newRow("none") << QStringList() << "a";
        QTest::newRow("a and b") << QStringList({"a", "b"}) << "c";
        QTest::newRow("only the first letter counts") << QStringList({"b2"}) << "c";
        // The next name is simply the following character code, so "{" comes after "z" with no
        // wrap to "a" or "aa".
        QTest::newRow("after z") << QStringList({"z"}) << "{";
        QTest::newRow("empty names do not count") << QStringList({""}) << "a";
    }

    void subPageLettersAndPageOrder()
    {
        QFETCH(QStringList, subs);
        QFETCH(QString, next);
        // The page of the new document holds ord 1, so the sub-pages start at 2.
        int ord = 2;
        for (const QString &sub : subs)
            documentExec(QStringLiteral("insert into pages(doc_id, ord, master_id, sub) values(1, %1, 1, '%2')")
                             .arg(ord++)
                             .arg(sub));
        // Sub-pages of another master and of another document do not count.
        documentExec(QStringLiteral("insert into pages(doc_id, ord, master_id, sub) values(1, 20, 99, 'x')"));
        // If this row were counted, the highest ord would be 30 instead of 20 and the next letter
        // "z".
        documentExec(QStringLiteral("insert into pages(doc_id, ord, master_id, sub) values(2, 30, 1, 'y')"));
        QCOMPARE(ScrivoFile::nextSubPageName(1, nullptr, 1), next);
        QCOMPARE(ScrivoFile::maxPageOrd(nullptr, 1), 20);
        // A document without pages gives 0, whereas an unknown ord below gives -1.
        QCOMPARE(ScrivoFile::maxPageOrd(nullptr, 5), 0);
        QCOMPARE(ScrivoFile::pageIdAtOrd(1), m_doc->actPageId());
        QCOMPARE(ScrivoFile::pageIdAtOrd(99), -1);
    }

    void preferenceRowsKeepTheirTexts()
    {
        // Writes through a second connection to the same file, passed explicitly, while m_doc has
        // it open.
        OtherConnection other(m_path);
        QSqlDatabase db = other.db();
        // A quote in each of the three texts would break a statement that pasted any of them in
        // unescaped.
        QVERIFY(ScrivoFile::insertPreference(QStringLiteral("k'ey"), QStringLiteral("va'l"),
                                             QStringLiteral("o'wner"), &db));
        QCOMPARE(other.value(QStringLiteral("select key || '|' || val || '|' || created_by from preferences"))
                     .toString(),
                 QStringLiteral("k'ey|va'l|o'wner"));
        // The empty owner is stored as an empty text, not NULL.
        QVERIFY(ScrivoFile::insertPreference(QStringLiteral("k2"), QString(), QString(), &db));
        QCOMPARE(other.value(QStringLiteral("select count(*) from preferences where created_by = '' and "
                                            "val = ''")).toInt(), 1);
        // A key that is already present is refused, not overwritten.
        QVERIFY(!ScrivoFile::insertPreference(QStringLiteral("k2"), QStringLiteral("again"), QString(), &db));
        QCOMPARE(m_doc->unsavedChangeState(), 0);
    }

    void auditedTablesInTheirOrder()
    {
        // Comparing lists checks the order too, so moving a table in auditedTables() fails here.
        QCOMPARE(ScrivoFile::auditedTables(),
                 QStringList({"items", "item_groups", "documents", "pages", "photo_albums", "image_maps",
                              "questions", "answers"}));
    }

    void exercisePlayerConfig()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("exc"));
        QVERIFY(!zt::hasExercisePlayerConfig(folder));
        // A directory with this name is not accepted.
        QVERIFY(QDir(folder).mkdir(QStringLiteral("anime.min.js")));
        QVERIFY(!zt::hasExercisePlayerConfig(folder));
        // A link of that name that leads out of the folder is a missing file.
        const QString outside = TestEnv::freshDir(QStringLiteral("outside")) + QStringLiteral("/telesa_config.xml");
        // The link's target has to exist; otherwise the refusal below could come from a broken
        // link rather than from leaving the folder.
        QFile target(outside);
        QVERIFY(target.open(QIODevice::WriteOnly));
        target.close();
        QVERIFY(QFile::link(outside, folder + QStringLiteral("/telesa_config.xml")));
        QVERIFY(!zt::hasExercisePlayerConfig(folder));
        // One real file inside the folder is enough, even an empty one, so the content is not
        // judged.
        QFile file(folder + QStringLiteral("/osa_config.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(zt::hasExercisePlayerConfig(folder));
    }
};

// The .moc include below is needed because a class with Q_OBJECT is defined in this source file
// and not in a header.
ZT_TEST_MAIN(TestScrivoFileMaintenance)
#include "tst_scrivofilemaintenance.moc"
