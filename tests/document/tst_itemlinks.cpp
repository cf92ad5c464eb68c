// Links of item rows to image maps, groups and albums with their change marks
// and window calls; the id lists; single-column reads; question and answer
// writes, on the open document and on another file, also when a statement fails.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/database/documentschema.h"
#include "document/scrivofile.h"

#include <QSqlQuery>
#include <algorithm>
#include <memory>

using scrivofilefixture::deliverQueued;
using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::ScrivoFile;
using zt::test::RecordingHost;
using zt::test::TestEnv;

namespace {

// Takes the values as SQL text in the order of the columns above, so strings bring their own
// quotes and an apostrophe inside one is doubled. Gives the new row's id, or -1 when the insert is
// refused. QVERIFY cannot stand here, since it returns without a value.
int insertItemRow(const QString &values, const QSqlDatabase &db = QSqlDatabase::database())
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, href, zoom, "
                               "created_by, group_id, album_id) values(")
                + values + QLatin1Char(')')))
        return -1;
    return q.lastInsertId().toInt();
}

// Takes the list by value, so the caller's list keeps its order. Used where a test fixes which ids
// come back but not their order.
QList<int> sorted(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

// Each test, and each data row of a test, starts from a new document file with one item, one
// question and one answer. The writes go through m_doc, the results are read back with plain SQL,
// and m_host records what the window was told. Passing a second connection to the same writes
// shows that they leave the open document alone.
class TestItemLinks : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Declared after m_doc, so it would also be destroyed before it; cleanup() keeps the same
    // order.
    std::unique_ptr<RecordingHost> m_host;
    // Id of the item row that init() inserts. The texts with %1 in the data rows are filled with
    // it.
    int m_item = -1;

    // Brings the document back to an unmarked state with empty records, so that what follows can
    // be put down to the next write alone. Queued calls are delivered before the clearing,
    // otherwise they would turn up later in a log thought to be empty. A failing QVERIFY leaves
    // only this helper, not the test that called it.
    void settle()
    {
        QVERIFY(m_doc->commit());
        deliverQueued();
        m_host->calls.clear();
        m_host->log.clear();
    }

    // Runs one write by name on the fixture rows: item m_item, question 5 and
    // answer 8.
    void runWrite(const QString &op, QSqlDatabase *db = nullptr)
    {
        // Only this write and the deletion of an answer have their result compared here: true
        // normally, false when the triggers refuse the statement. The other writes are judged by
        // the row, the change mark and the log.
        if (op == QLatin1String("image map"))
            QCOMPARE(m_doc->setItemImageMapId(m_item, 12, 3, db), !documentHasFailureTriggers(db));
        else if (op == QLatin1String("group"))
            m_doc->setItemGroup(m_item, 4, db);
        else if (op == QLatin1String("album"))
            m_doc->setItemAlbum(m_item, 9, db);
        else if (op == QLatin1String("album cleared"))
            m_doc->clearItemAlbum(m_item);
        else if (op == QLatin1String("question"))
            m_doc->updateQuestion(5, QStringLiteral("Kolik?"), m_item, QStringLiteral("O'Brien"), db);
        else if (op == QLatin1String("answer"))
            m_doc->updateAnswer(8, 2, QStringLiteral("dvě"), m_item, 0, db);
        else if (op == QLatin1String("answer deleted"))
            QCOMPARE(m_doc->deleteAnswer(8, db), !documentHasFailureTriggers(db));
        else
            QFAIL(qPrintable(op));
    }

    // Set once the triggers exist. Qt Test uses one object for all test functions, so init() has
    // to set it back for each run.
    bool m_failing = false;
    // The triggers are temporary ones on the open document's connection. A write given its own
    // connection never meets them and is expected to succeed.
    bool documentHasFailureTriggers(QSqlDatabase *db) const { return !db && m_failing; }

    // Makes every update and delete of items, questions and answers fail.
    void makeWritesFail()
    {
        // Makes six triggers, from fail_items_UPDATE to fail_answers_DELETE. Inserts are not
        // covered, so rows can still be added. Being TEMP, the triggers belong to the connection
        // and are not stored in the document file. RAISE(ABORT) undoes the refused statement only
        // and leaves the transaction open.
        for (const char *table : {"items", "questions", "answers"})
            for (const char *event : {"UPDATE", "DELETE"})
                QVERIFY(documentExec(QStringLiteral("CREATE TEMP TRIGGER fail_%1_%2 BEFORE %2 ON %1 "
                                                    "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                         .arg(QLatin1String(table), QLatin1String(event))));
        m_failing = true;
    }

    // Works on any connection that has the schema. The ids 5 and 8 are fixed because runWrite()
    // names them.
    static void addFixtureRows(const QSqlDatabase &db)
    {
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("insert into questions(id, text, item_id, chapter) values(5, 'q', 0, '')")));
        // Order 1, text 'a', item 0 and right 1 all differ from what the "answer" write stores (2,
        // "dvě", m_item and 0), so a column left out of the update would show.
        QVERIFY(q.exec(QStringLiteral("insert into answers(id, quest_id, ord, text, item_id, right) "
                                      "values(8, 5, 1, 'a', 0, 1)")));
    }

private slots:
    // Runs before every data row too, so rows cannot influence each other. The settings are
    // emptied before load() reads them, and the period is set after it so that loading cannot
    // replace the value.
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("links")) + QStringLiteral("/l.zt"),
                                   zt::DocumentRecord()));
        m_host.reset(new RecordingHost);
        // The creator 'boss' differs from the login "teacher" set above, so a read of the creator
        // cannot pass by returning the current user.
        m_item = insertItemRow(QStringLiteral("%1, 'image', 0, 0, 5, 5, 1, 'n', '', '', 'boss', 0, 0")
                                   .arg(m_doc->actPageId()));
        addFixtureRows(QSqlDatabase::database());
        m_failing = false;
    }

    void cleanup()
    {
        m_host.reset();
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // The link is stored as text: map 12 with part 3 gives "12#3", and part 0 leaves "12" alone. A
    // map id of zero or below stores NULL, whatever the part is.
    void imageMapLinkText_data()
    {
        QTest::addColumn<int>("mapId");
        QTest::addColumn<int>("part");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("map alone") << 12 << 0 << QVariant(QStringLiteral("12"));
        QTest::newRow("map and part") << 12 << 3 << QVariant(QStringLiteral("12#3"));
        QTest::newRow("no map, part ignored") << 0 << 3 << QVariant();
        QTest::newRow("negative map") << -4 << 0 << QVariant();
    }

    void imageMapLinkText()
    {
        QFETCH(int, mapId);
        QFETCH(int, part);
        QFETCH(QVariant, stored);
        // Starts from a filled column. Without this, the rows that expect NULL would also pass if
        // the write did nothing.
        documentExec(QStringLiteral("update items set im_id = '77'"));
        QVERIFY(m_doc->setItemImageMapId(m_item, mapId, part));
        const QVariant value = documentValue(QStringLiteral("select im_id from items where id = %1").arg(m_item));
        // Compared separately because a null QVariant turns into an empty string, so the text
        // comparison below could not tell NULL from an empty text.
        QCOMPARE(value.isNull(), stored.isNull());
        QCOMPARE(value.toString(), stored.toString());
    }

    // Each write once as it should go, then once with its statement refused.
    void writesMarkAndTell_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("check");   // a statement reading what was written
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("marksBefore"); // marked even when the statement fails
        QTest::addColumn<QString>("call");    // the window call, %1 the item id
        // The refused run separates two kinds of write. The image map and both album writes mark
        // the document only once the statement has succeeded; the group, question and answer
        // writes leave it marked even after a refusal.
        QTest::newRow("image map") << "image map" << "select im_id from items" << "12#3" << false << "";
        QTest::newRow("group") << "group" << "select group_id from items" << "4" << true << "";
        QTest::newRow("album") << "album" << "select album_id from items" << "9" << false
                               << "itemAlbumChanged %1 9";
        // ifnull turns SQL NULL into the word 'null', which tells a cleared column from 0 or an
        // empty text. The window hears of the clearing as album -1.
        QTest::newRow("album cleared") << "album cleared" << "select ifnull(album_id, 'null') from items" << "null"
                                       << false << "itemAlbumChanged %1 -1";
        // Three columns joined into one text: for item 1 it reads "Kolik?1O'Brien". The apostrophe
        // would end the string early in a statement that pasted the value in unescaped.
        QTest::newRow("question") << "question" << "select text || item_id || chapter from questions"
                                  << "Kolik?%1O'Brien" << true << "";
        // The slash keeps the last two numbers apart: for item 1 the text is "2dvě0/1", that is
        // order 2, the text, right 0 and item 1.
        QTest::newRow("answer") << "answer" << "select ord || text || right || '/' || item_id from answers" << "2dvě0/%1"
                                << true << "";
        QTest::newRow("answer deleted") << "answer deleted" << "select count(*) from answers" << "0" << true << "";
    }

    // The first half lets the write succeed, the second has it refused by the triggers. Both start
    // with settle(), so the mark and the log belong to the one write in between.
    void writesMarkAndTell()
    {
        QFETCH(QString, op);
        QFETCH(QString, check);
        QFETCH(QString, written);
        QFETCH(bool, marksBefore);
        QFETCH(QString, call);
        settle();
        runWrite(op);
        QCOMPARE(documentValue(check).toString(), written.arg(m_item));
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        // Only entries containing "item" are compared, so window calls of another kind do not
        // disturb the test.
        QCOMPARE(m_host->log.filter(QStringLiteral("item")),
                 call.isEmpty() ? QStringList() : QStringList(call.arg(m_item)));

        // The rows have to be put back before makeWritesFail(), whose triggers would refuse these
        // deletes and the update below as well.
        documentExec(QStringLiteral("delete from answers"));
        documentExec(QStringLiteral("delete from questions"));
        addFixtureRows(QSqlDatabase::database());
        // Album 9 gives "album cleared" something to clear: the check must still read 9 after the
        // refusal, not 'null'.
        documentExec(QStringLiteral("update items set im_id = NULL, group_id = 0, album_id = 9"));
        const QString before = documentValue(check).toString();
        settle();
        makeWritesFail();
        runWrite(op);
        QCOMPARE(documentValue(check).toString(), before);
        QCOMPARE(m_doc->unsavedChangeState(), marksBefore ? 1 : 0);
        QCOMPARE(m_host->log.filter(QStringLiteral("item")), QStringList());
    }

    // An update that matches no row is still a successful statement in SQL. The call and the mark
    // therefore follow its success, not the number of rows changed.
    void albumOfAMissingItemStillTellsTheWindow()
    {
        m_doc->setItemAlbum(9999, 3);
        QCOMPARE(m_host->log, (QStringList{QStringLiteral("itemAlbumChanged 9999 3")}));
        QCOMPARE(m_doc->unsavedChangeState(), 1);
    }

    void writesOnAnotherFile_data()
    {
        writesMarkAndTell_data();
    }

    // A write on a given connection changes that file only: the open document keeps its values and
    // its unmarked state, and the window hears nothing. Since both items have the same id, a write
    // sent to the wrong connection would hit a real row and show up.
    void writesOnAnotherFile()
    {
        QFETCH(QString, op);
        QFETCH(QString, check);
        QFETCH(QString, written);
        if (op == QLatin1String("album cleared"))
            QSKIP("works on the open document only");
        OtherConnection other(TestEnv::freshDir(QStringLiteral("linksother")) + QStringLiteral("/o.zt"));
        zt::createDocumentSchema(other.db());
        addFixtureRows(other.db());
        // The other file's item takes the same id as the open document's.
        QCOMPARE(insertItemRow(QStringLiteral("1, 'image', 0, 0, 5, 5, 1, 'n', '', '', '', 0, 0"), other.db()),
                 m_item);
        const QString here = documentValue(check).toString();
        settle();
        // A copy of a QSqlDatabase refers to the same connection. The variable is needed because
        // the writes take a pointer.
        QSqlDatabase db = other.db();
        runWrite(op, &db);
        QCOMPARE(other.value(check).toString(), written.arg(m_item));
        QCOMPARE(documentValue(check).toString(), here);
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        QVERIFY(m_host->calls.isEmpty());
    }

    // The rows overlap on purpose: group 3 holds a and b, while album 7 holds a and the third
    // item, which is in group 2. Mixing up the two columns would give other lists.
    void idLists()
    {
        const int page = m_doc->actPageId();
        const int a = insertItemRow(QStringLiteral("%1, 'rect', 0, 0, 1, 1, 1, '', '', '', '', 3, 7").arg(page));
        const int b = insertItemRow(QStringLiteral("%1, 'rect', 0, 0, 1, 1, 1, '', '', '', '', 3, 0").arg(page));
        insertItemRow(QStringLiteral("%1, 'rect', 0, 0, 1, 1, 1, '', '', '', '', 2, 7").arg(page));
        documentExec(QStringLiteral("insert into item_groups(id, name, layer) values(3, 'g', 1), (2, 'h', 1)"));
        documentExec(QStringLiteral("insert into photo_albums(id, name) values(7, 'a')"));
        QCOMPARE(sorted(ScrivoFile::itemIdsOfGroup(3)), (QList<int>{a, b}));
        QCOMPARE(ScrivoFile::itemIdsOfAlbum(7).size(), 2);
        QVERIFY(ScrivoFile::itemIdsOfAlbum(7).contains(a));
        QCOMPARE(ScrivoFile::itemIdsOfGroup(99), QList<int>());
        QCOMPARE(sorted(ScrivoFile::itemGroupIds()), (QList<int>{2, 3}));
        QCOMPARE(ScrivoFile::photoAlbumIds(), QList<int>{7});

        // Another file has its own rows; a file without the tables gives nothing.
        OtherConnection other(TestEnv::freshDir(QStringLiteral("listsother")) + QStringLiteral("/o.zt"));
        QSqlDatabase db = other.db();
        QCOMPARE(ScrivoFile::itemGroupIds(&db), QList<int>());
        QCOMPARE(ScrivoFile::itemIdsOfGroup(3, &db), QList<int>());
        // Created only now, because the two reads above need a file that has no tables yet.
        zt::createDocumentSchema(db);
        other.exec(QStringLiteral("insert into photo_albums(id, name) values(40, 'x'), (41, 'y')"));
        QCOMPARE(sorted(ScrivoFile::photoAlbumIds(&db)), (QList<int>{40, 41}));
    }

    // A creator stored as 'Anonymous' is read as empty text, while 'anonymous' comes back
    // unchanged, so the comparison depends on letter case. An id without a row gives empty text
    // for all five reads.
    void singleColumnReads()
    {
        const int page = m_doc->actPageId();
        const int anonymous =
            insertItemRow(QStringLiteral("%1, 'text', 0, 0, 1, 1, 1, 'Nadpis', 'https://x.cz/?a=''b''', '3:2&f', "
                                         "'Anonymous', 0, 0")
                              .arg(page));
        const int lower = insertItemRow(
            QStringLiteral("%1, 'text', 0, 0, 1, 1, 1, '', '', '', 'anonymous', 0, 0").arg(page));
        QCOMPARE(ScrivoFile::itemCreatedBy(anonymous), QString());
        QCOMPARE(ScrivoFile::itemCreatedBy(lower), QStringLiteral("anonymous"));
        QCOMPARE(ScrivoFile::itemCreatedBy(m_item), QStringLiteral("boss"));
        QCOMPARE(ScrivoFile::itemType(anonymous), QStringLiteral("text"));
        QCOMPARE(ScrivoFile::itemName(anonymous), QStringLiteral("Nadpis"));
        QCOMPARE(ScrivoFile::itemHref(anonymous), QStringLiteral("https://x.cz/?a='b'"));
        QCOMPARE(ScrivoFile::itemZoom(anonymous), QStringLiteral("3:2&f"));
        for (const QString &text : {ScrivoFile::itemType(9999), ScrivoFile::itemName(9999),
                                    ScrivoFile::itemHref(9999), ScrivoFile::itemZoom(9999),
                                    ScrivoFile::itemCreatedBy(9999)})
            QVERIFY(text.isEmpty());

        OtherConnection other(TestEnv::freshDir(QStringLiteral("readsother")) + QStringLiteral("/o.zt"));
        zt::createDocumentSchema(other.db());
        // Same id as the open document's item but another creator, so the answer shows which file
        // was read: "elsewhere" here, "boss" there.
        QCOMPARE(insertItemRow(QStringLiteral("1, 'rect', 0, 0, 1, 1, 1, '', '', '', 'elsewhere', 0, 0"), other.db()),
                 m_item);
        QSqlDatabase db = other.db();
        QCOMPARE(ScrivoFile::itemCreatedBy(m_item, &db), QStringLiteral("elsewhere"));
    }

    void questionGoesWithItsAnswers_data()
    {
        QTest::addColumn<int>("answers");
        QTest::addColumn<QString>("refused"); // the table whose delete fails, empty for none
        // SQLite triggers fire once for each row, so a refusal needs rows to delete; both refused
        // cases therefore have two answers.
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("left");    // questions and answers left
        QTest::newRow("with answers") << 2 << "" << true << "0/0";
        QTest::newRow("without answers") << 0 << "" << true << "0/0";
        QTest::newRow("answers refused") << 2 << "answers" << false << "1/2";
        // The answers already went; they come back with the question.
        QTest::newRow("question refused") << 2 << "questions" << false << "1/2";
    }

    void questionGoesWithItsAnswers()
    {
        QFETCH(int, answers);
        QFETCH(QString, refused);
        QFETCH(bool, result);
        QFETCH(QString, left);
        // Removes the fixture's answer 8, so that question 5 has exactly the number of answers the
        // data row asks for.
        documentExec(QStringLiteral("delete from answers"));
        for (int i = 0; i < answers; ++i)
            documentExec(QStringLiteral("insert into answers(quest_id, ord, text) values(5, %1, 'a')").arg(i));
        // An answer of another question stays in every case.
        documentExec(QStringLiteral("insert into answers(quest_id, ord, text) values(6, 1, 'other')"));
        if (!refused.isEmpty())
            documentExec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON %1 "
                                        "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                             .arg(refused));
        settle();
        // The question itself goes too, not only its answers: success leaves "0/0". A refusal of
        // either delete leaves both tables as they were, "1/2".
        QCOMPARE(m_doc->deleteAnswersOfQuestion(5), result);
        QCOMPARE(documentValue(QStringLiteral("select (select count(*) from questions where id = 5) || '/' || "
                                              "(select count(*) from answers where quest_id = 5)"))
                     .toString(),
                 left);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from answers where quest_id = 6")).toInt(), 1);
        // Holds for the refused rows as well: the document counts as changed even though its rows
        // came back.
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        // The document's transaction goes on: what was written before is kept.
        QVERIFY(m_doc->commit());
    }
};

// The class has Q_OBJECT inside a .cpp file, so the moc output must be included after it or its
// meta-object code is missing at link time.
ZT_TEST_MAIN(TestItemLinks)
#include "tst_itemlinks.moc"
