// The built-in page categories when an insert fails midway or ids are missing
// below the highest; the copy of an image's image maps; single question, answer
// and letter rows; page order; and the search for the row a record stands for.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/database/documentschema.h"
#include "document/scrivofile.h"

#include <QSqlQuery>
#include <memory>

using scrivofilefixture::deliverQueued;
using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::ScrivoFile;
using zt::test::RecordingHost;
using zt::test::TestEnv;

namespace {

// The inner select sorts by id before group_concat joins the rows, so ids 2 and 3 read as
// "2:b,3:Video". group_concat gives NULL for an empty table, which ifnull turns into empty text.
QString categoriesText()
{
    return documentValue(QStringLiteral("select ifnull(group_concat(id || ':' || name, ','), '') from "
                                        "(select id, name from categories order by id)"))
        .toString();
}

// The image maps of an image, one "region|action_id|action_type|action_group|ord"
// per row in id order.
QStringList mapsOf(int imageId)
{
    QStringList rows;
    QSqlQuery q(QSqlDatabase::database());
    // In SQL, joining a NULL with || makes the whole text NULL. A row with a NULL in one of these
    // five columns therefore comes back as an empty string, not as text with a gap between the
    // bars.
    q.prepare(QStringLiteral("select region || '|' || action_id || '|' || action_type || '|' || action_group || "
                             "'|' || ord from image_maps where image_id = :id order by id"));
    q.bindValue(QStringLiteral(":id"), imageId);
    q.exec();
    while (q.next())
        rows << q.value(0).toString();
    return rows;
}

} // namespace

// Each test and each data row runs on a new document made by init. Rows are put in with plain SQL,
// settle() turns them into the saved starting state, and the assertions then measure only what the
// tested call did.
class TestCategories : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Declared after the document, so that it is destroyed first, the order cleanup also follows.
    std::unique_ptr<RecordingHost> m_host;

    // Commits what the test prepared, lets queued calls arrive and then empties the call log, in
    // that order, so that nothing from the preparation turns up later. It leaves writeFailures as
    // it is, so a test that counts failures has to take the count beforehand.
    void settle()
    {
        QVERIFY(m_doc->commit());
        deliverQueued();
        m_host->calls.clear();
    }

private slots:
    // The settings are cleared before load() reads them, and autoSavePeriod is set after load() so
    // that the loaded value does not replace it. The user is logged in before the document is
    // created.
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("categories")) + QStringLiteral("/c.zt"),
                                   zt::DocumentRecord()));
        m_host.reset(new RecordingHost);
    }

    // Qt Test calls this after every data row, also after a failed one. The host goes before the
    // document, and the login is emptied so that no user carries over into the next test.
    void cleanup()
    {
        m_host.reset();
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // The existing column holds value tuples that are pasted behind "values" in an insert. The
    // expected column is in the form of categoriesText().
    void builtInCategoriesAllOrNone_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("refused"); // a name whose insert fails, empty for none
        QTest::addColumn<QString>("expected");
        // The highest id is 2, so the built-in names for 3 to 6 are added, and the gap at id 1
        // stays open.
        QTest::newRow("ids below the highest are not examined")
            << QStringList{"(2, 'b')"} << "" << "2:b,3:Video,4:Flash,5:Tool,6:Test";
        // With id 6 taken nothing is added, although ids 1 to 5 are missing.
        QTest::newRow("highest six") << QStringList{"(6, 'f')"} << "" << "6:f";
        // One left out would give every later category the id of the one before.
        QTest::newRow("empty table, one insert fails") << QStringList{} << "Flash" << "";
        // Video, Flash and Tool are not refused by the trigger, yet none of them may remain when
        // Test fails: the table has to end with its first three rows only.
        QTest::newRow("first three, the last insert fails")
            << QStringList{"(1, 'a')", "(2, 'b')", "(3, 'c')"} << "Test" << "1:a,2:b,3:c";
    }

    void builtInCategoriesAllOrNone()
    {
        QFETCH(QStringList, existing);
        QFETCH(QString, refused);
        QFETCH(QString, expected);
        // A new document may already hold categories, and the ids in the data rows need an empty
        // table.
        documentExec(QStringLiteral("delete from categories"));
        for (const QString &row : existing)
            documentExec(QStringLiteral("insert into categories(id, name) values") + row);
        // RAISE(ABORT) undoes only the insert that fails and leaves the transaction open with its
        // earlier changes. Removing the categories added before it is thus up to
        // ensureDefaultCategories. A TEMP trigger belongs to the connection and is not stored in
        // the document file.
        if (!refused.isEmpty())
            documentExec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON categories "
                                        "WHEN NEW.name = '%1' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                             .arg(refused));
        // The delete and inserts above are saved here, so the state of 0 expected below speaks for
        // ensureDefaultCategories alone.
        settle();
        const int failuresBefore = m_host->writeFailures.size();
        m_doc->ensureDefaultCategories();
        // A refused insert is a failed write: the user hears of it once.
        QCOMPARE(m_host->writeFailures.size() - failuresBefore, refused.isEmpty() ? 0 : 1);
        QCOMPARE(categoriesText(), expected);
        // Zero is expected also when categories were added: filling in the built-in ones does not
        // make the document count as changed.
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        // The refused set is tried again once the insert goes through.
        if (!refused.isEmpty()) {
            documentExec(QStringLiteral("DROP TRIGGER refuse"));
            m_doc->ensureDefaultCategories();
            // Only the last entry is compared, because the refused cases start from different
            // rows, none and three, but both must end with id 6.
            QCOMPARE(categoriesText().section(QLatin1Char(','), -1), QStringLiteral("6:Test"));
        }
    }

    void imageMapCopy()
    {
        // The rows of image 5 cover a plain map, a text with a quote (written '' in SQL) and NULL
        // columns. The row of image 6 must not be copied to image 20.
        documentExec(QStringLiteral(
            "insert into image_maps(id, image_id, region, action_id, action_type, action_group, ord, created_by, sync_id) "
            "values(10, 5, '1,1;2,2', '7', 1, '0', 3, 'boss', 'SRC10'), "
            "(11, 5, 'it''s', '8,9', 0, '1,0', 1, 'boss', 'SRC11'), "
            "(12, 5, NULL, NULL, 2, 0, NULL, 'boss', 'SRC12'), "
            "(13, 6, 'other', '1', 0, 0, 0, '', 'SRC13')"));
        // An item that names an image map that is no longer there.
        documentExec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, im_id) "
                                    "values(%1, 'rect', 0, 0, 1, 1, 1, '404#2')")
                         .arg(m_doc->actPageId()));
        settle();
        m_doc->copyImageMaps(5, 20);

        // Source 12 has a NULL region, action_id and ord, yet its copy reads "||2|0|0". The copy
        // thus stores empty text and 0, since a NULL left in place would have made the whole entry
        // empty.
        QCOMPARE(mapsOf(20), (QStringList{"1,1;2,2|7|1|0|3", "it's|8,9|0|1,0|1", "||2|0|0"}));
        QCOMPARE(mapsOf(5).size(), 3);
        // count(column) skips NULLs, so "3/0/3" means three different new sync ids, no created_by
        // although the sources have 'boss' and a user is logged in, and a creation time on each
        // copy.
        QCOMPARE(documentValue(QStringLiteral("select count(distinct sync_id) || '/' || count(created_by) || '/' || "
                                              "count(created_on) from image_maps where image_id = 20 and "
                                              "sync_id not like 'SRC%' and length(sync_id) > 8"))
                     .toString(),
                 QStringLiteral("3/0/3"));
        // The copy also clears links to maps that do not exist, so the item loses its '404#2'.
        QCOMPARE(documentValue(QStringLiteral("select ifnull(im_id, 'null') from items")).toString(),
                 QStringLiteral("null"));
        // The value is -1 after a copy that cleaned up the links;
        // imageMapCopyFromAnImageWithoutMaps expects 0, where no clean-up ran.
        QCOMPARE(int(m_doc->imageMapLinksState), -1);
        QCOMPARE(m_doc->unsavedChangeState(), 1);

        // Onto the image itself: its three maps once more, and the copy ends.
        m_doc->copyImageMaps(6, 6);
        // Image 6 starts with one map and ends with two, so a row just added is not taken as a
        // further source.
        QCOMPARE(mapsOf(6), (QStringList{"other|1|0|0|0", "other|1|0|0|0"}));
    }

    void imageMapCopyFromAnImageWithoutMaps()
    {
        // The link to the missing map 404 is a probe: it survives only if the call leaves the
        // links alone.
        documentExec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, im_id) "
                                    "values(%1, 'rect', 0, 0, 1, 1, 1, '404')")
                         .arg(m_doc->actPageId()));
        settle();
        m_doc->copyImageMaps(5, 20);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from image_maps")).toInt(), 0);
        // No clean-up ran, yet the document counts as changed.
        QCOMPARE(documentValue(QStringLiteral("select im_id from items")).toString(), QStringLiteral("404"));
        QCOMPARE(int(m_doc->imageMapLinksState), 0);
        QCOMPARE(m_doc->unsavedChangeState(), 1);
    }

    // The row readers return their columns as a list of strings, so callers depend on the position
    // and number of the entries as well as on the values.
    void singleRows()
    {
        documentExec(QStringLiteral("insert into questions(id, text, item_id, chapter, created_by) "
                                    "values(5, 'Kolik?', NULL, 'kap. 2', 'boss')"));
        documentExec(QStringLiteral("insert into answers(id, quest_id, ord, text, item_id, right, created_by) "
                                    "values(8, 5, 2, 'dvě', NULL, 0, NULL)"));
        documentExec(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(%1, 'ab', '1,2;3,4')")
                         .arg(m_doc->actPageId()));
        const QStringList answer = ScrivoFile::answerById(8);
        // The NULL item_id arrives as "0" and the NULL created_by as empty text, so a caller
        // cannot tell NULL from these values.
        QCOMPARE(answer.mid(0, 7), (QStringList{"8", "5", "2", "dvě", "0", "0", ""}));
        QCOMPARE(answer.size(), 9);
        QVERIFY(!answer.at(7).isEmpty());  // created_on from the insert trigger
        const QStringList question = ScrivoFile::questionById(5);
        QCOMPARE(question.mid(0, 5), (QStringList{"5", "Kolik?", "0", "kap. 2", "boss"}));
        QCOMPARE(question.size(), 7);
        QCOMPARE(ScrivoFile::letterCoords(m_doc->actPageId()), (QStringList{"ab", "1,2;3,4"}));
        // A missing row gives an empty list, not a list of empty fields. Callers have to check the
        // size before they index it.
        QCOMPARE(ScrivoFile::answerById(99), QStringList());
        QCOMPARE(ScrivoFile::questionById(99), QStringList());
        QCOMPARE(ScrivoFile::letterCoords(99), QStringList());

        // A null connection pointer means the open document, whose first page has ord 1. An
        // unknown page gives -1.
        QCOMPARE(ScrivoFile::pageOrd(m_doc->actPageId(), nullptr), 1);
        QCOMPARE(ScrivoFile::pageOrd(9999, nullptr), -1);
        OtherConnection other(TestEnv::freshDir(QStringLiteral("rowsother")) + QStringLiteral("/o.zt"));
        QSqlDatabase db = other.db();
        // This runs before createDocumentSchema, on purpose: a database without the table gives
        // the same empty list as a missing row.
        QCOMPARE(ScrivoFile::letterCoords(m_doc->actPageId(), &db), QStringList());
        zt::createDocumentSchema(db);
        // Id 3 and ord 14 differ, so a lookup that mixed up the two columns could not pass the
        // three checks below.
        other.exec(QStringLiteral("insert into pages(id, doc_id, ord) values(3, 1, 14)"));
        QCOMPARE(ScrivoFile::pageOrd(3, &db), 14);
        QCOMPARE(ScrivoFile::maxPageOrd(&db, 1), 14);
        QCOMPARE(ScrivoFile::pageIdAtOrd(14, &db), 3);
    }

    void rowOfARecord_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("createdOn");
        QTest::addColumn<QByteArray>("syncId");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<int>("found");
        const QString t1 = QStringLiteral("2020-01-01 10:00:00");
        // An empty sync id makes the search use owner, id and creation time together. The next two
        // rows change the time and the owner in turn, and each change alone is enough to find
        // nothing.
        QTest::newRow("by owner, id and time") << "answers" << "o'k" << 31 << t1 << QByteArray() << "" << 31;
        QTest::newRow("another time") << "answers" << "o'k" << 31 << "2020-01-01 10:00:01" << QByteArray() << ""
                                      << -1;
        QTest::newRow("another owner") << "answers" << "boss" << 31 << t1 << QByteArray() << "" << -1;
        // No row has id 1, and the creation time is empty, so the hit on 32 comes from the sync id
        // and the owner.
        QTest::newRow("by sync id, whatever the id") << "answers" << "o'k" << 1 << "" << QByteArray("SYNC32") << ""
                                                     << 32;
        // The length of 11 is given because the literal has a zero byte inside: 6 characters, the
        // zero and 4 more. Only the part before the zero is compared.
        QTest::newRow("sync id up to its zero byte")
            << "answers" << "o'k" << 1 << "" << QByteArray("SYNC32\0junk", 11) << "" << 32;
        QTest::newRow("with the question") << "answers" << "o'k" << 1 << "" << QByteArray("SYNC32") << "quest_id=5"
                                           << 32;
        // Row 32 belongs to question 5, so the condition narrows the search even when the sync id
        // matches.
        QTest::newRow("of another question") << "answers" << "o'k" << 1 << "" << QByteArray("SYNC32")
                                             << "quest_id = 6" << -1;
        QTest::newRow("two terms") << "answers" << "o'k" << 1 << "" << QByteArray("SYNC32")
                                   << "quest_id=5 and item_id=0" << 32;
        // Nobody's rows: an empty owner finds an empty text and NULL alike.
        QTest::newRow("nobody's, stored as NULL") << "answers" << "" << 1 << "" << QByteArray("SYNC33") << ""
                                                  << 33;
        QTest::newRow("nobody's, stored empty") << "answers" << "" << 1 << "" << QByteArray("SYNC34") << "" << 34;
        QTest::newRow("nobody's is no one's own") << "answers" << "o'k" << 1 << "" << QByteArray("SYNC33") << ""
                                                  << -1;
        // SQLite itself ignores case in table names, so the -1 comes from findRowBySyncId
        // comparing the name exactly.
        QTest::newRow("table in capitals") << "Answers" << "o'k" << 31 << t1 << QByteArray() << "" << -1;
        QTest::newRow("table without sync ids") << "users" << "o'k" << 31 << t1 << QByteArray() << "" << -1;
        // No row has the sync id NONE, so a row could be found only if this text became part of
        // the query and its "or" took effect.
        QTest::newRow("condition that is not a number test")
            << "answers" << "o'k" << 1 << "" << QByteArray("NONE") << "1=1) or (1=1" << -1;
        QTest::newRow("condition on a column of no list")
            << "answers" << "o'k" << 1 << "" << QByteArray("SYNC32") << "text=1" << -1;
    }

    void rowOfARecord()
    {
        QFETCH(QString, table);
        QFETCH(QString, owner);
        QFETCH(int, id);
        QFETCH(QString, createdOn);
        QFETCH(QByteArray, syncId);
        QFETCH(QString, condition);
        QFETCH(int, found);
        OtherConnection other(TestEnv::freshDir(QStringLiteral("syncother")) + QStringLiteral("/o.zt"));
        QSqlDatabase db = other.db();
        zt::createDocumentSchema(db);
        // Row 31 has no sync id and is found by time only. Rows 33 and 34 have the two forms of no
        // owner, NULL and empty text. The owner o'k contains a quote, so the search must cope with
        // one in its value.
        QVERIFY(other.exec(QStringLiteral("insert into answers(id, quest_id, ord, item_id, created_by, sync_id) "
                                          "values(31, 5, 1, 0, 'o''k', NULL), (32, 5, 2, 0, 'o''k', 'SYNC32'), "
                                          "(33, 5, 3, 0, NULL, 'SYNC33'), (34, 5, 4, 0, '', 'SYNC34')")));
        // The insert trigger stamps created_on with the current time, so the fixed time the data
        // rows look for is written afterwards.
        QVERIFY(other.exec(QStringLiteral("update answers set created_on = '2020-01-01 10:00:00'")));
        zt::AuditItems record;
        record.id = id;
        record.createdBy = owner;
        record.createdOn = createdOn;
        record.syncId = syncId;
        // The pointer directs the search to the second database; the document opened by init holds
        // none of these answers.
        QCOMPARE(ScrivoFile::findRowBySyncId(record, table, condition, &db), found);
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it.
ZT_TEST_MAIN(TestCategories)
#include "tst_categories.moc"
