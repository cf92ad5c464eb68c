// The notes the web service keeps for a title: reading the records of the note
// list (untrusted input), and merging fetches into the open document's store with
// the answer whether the shown page or the author list changed.

#include "support/testenv.h"

#include "servicerecordsfixture.h"

#include "config/prefs.h"
#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "document/content/servernotes.h"
#include "common/accounts/displaynamecache.h"

#include <QDir>
#include <QSqlQuery>
#include <functional>
#include <memory>

using servicerecordsfixture::int32Field;
using zt::IncomingServerNote;
using zt::RecordTables;
using zt::ScrivoFile;
using zt::ServerNote;
using zt::test::TestEnv;

using NoteEdit = std::function<void(QList<IncomingServerNote> &)>;
// Lets a QVariant hold a NoteEdit, which QTest::addColumn and QFETCH need to carry the lambdas of
// secondFetch_data() into secondFetch().
Q_DECLARE_METATYPE(NoteEdit)

namespace {

// Relative to the documents folder, with a folder part and letters outside ASCII. init() opens the
// document under this path, and makeNote() stamps it on its notes so that they belong to the open
// title.
const QString kTitle = QStringLiteral("Dějepis/Čítanka.zt");

// Loads the fixture anew on each call, so callers get independent lists they may edit. A record
// that does not read aborts the run instead of silently shortening the list the tests count on.
QList<IncomingServerNote> notesOf(const QString &list)
{
    QList<IncomingServerNote> notes;
    const auto records = servicerecordsfixture::records(servicerecordsfixture::load(QStringLiteral("notelist.json")), list);
    for (const QList<QByteArray> &fields : records) {
        IncomingServerNote note;
        if (!IncomingServerNote::fromFields(fields, note))
            qFatal("fixture record of %s does not read", qPrintable(list));
        notes << note;
    }
    return notes;
}

// Gives a reference into the list, so an edit changes the entry in place; use it before the list
// itself grows or shrinks. An unknown id aborts in qFatal(), and the return after it just
// completes the function.
IncomingServerNote &noteById(QList<IncomingServerNote> &notes, int id)
{
    for (IncomingServerNote &n : notes)
        if (n.id == id)
            return n;
    qFatal("no note %d", id);
    return notes.first();
}

// Stepping i back after a removal looks at the same slot again, where the next note has moved.
// With ids 101, 101, 102 and id 101, index 0 is tested three times and 102 is left.
void removeNote(QList<IncomingServerNote> &notes, int id)
{
    for (int i = 0; i < notes.size(); ++i)
        if (notes.at(i).id == id)
            notes.removeAt(i--);
}

// Leaves the author's display name unset, so merging such a note adds nothing to the remembered
// names; an author login alone is enough to enter the author list.
IncomingServerNote makeNote(int id, int userKey, const QString &author, int pageId)
{
    IncomingServerNote n;
    n.id = id;
    n.userKey = userKey;
    n.authorLogin = author;
    n.titlePath = kTitle;
    n.pageId = pageId;
    n.kind = QStringLiteral("note");
    return n;
}

// Keeps the order of its input, so comparing the ids also checks the order in which the store
// hands out its notes.
QList<int> idsOf(const QList<ServerNote *> &notes)
{
    QList<int> ids;
    for (const ServerNote *n : notes)
        ids << n->id;
    return ids;
}

} // namespace

// Each test drives merge() on the record tables of a newly created document whose creator is
// "autor". The login matters: notes written by the document's creator are forgotten under a wider
// rule than those of other users.
class TestServerNotes : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;

    // The tables belong to m_doc, not to the current document pointer, so a test can clear that
    // pointer and still look into the store.
    RecordTables &store() { return m_doc->recordTables; }

private slots:
    // Qt Test runs this before each test function and again before each data row, so no row starts
    // with notes merged by another.
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        // The names are kept outside the document, so a new ScrivoFile does not empty them. Left
        // over from an earlier test, they could satisfy the checks on remembered names.
        zt::resetUserDisplayNameCache();
        const QString root = TestEnv::freshDir(QStringLiteral("data"));
        zt::setDataRoot(root);
        // The folder part of kTitle must exist before the document is created, since SQLite makes
        // a missing file but not a missing folder.
        QDir().mkpath(root + QStringLiteral("/documents/Dějepis"));
        zt::DocumentPathsHooks hooks;
        // Looks up the current document at each call instead of capturing a pointer, so it answers
        // an empty string while none is set.
        hooks.openDocumentFile = [] {
            return zt::currentDocument() ? zt::currentDocument()->fileName() : QString();
        };
        zt::setDocumentPathsHooks(hooks);

        m_doc.reset(new ScrivoFile(root + QStringLiteral("/documents/") + kTitle, zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        QSqlQuery q(QSqlDatabase::database());
        QVERIFY(q.exec(QStringLiteral("update documents set created_by = 'autor'")));
        // The update went to the database past the ScrivoFile object, so the record it keeps in
        // memory has to be read again before createdBy shows the new login.
        m_doc->reloadDocumentRecord();
        QCOMPARE(m_doc->document().createdBy, QStringLiteral("autor"));
        // The tests pass kTitle as the fetched title. If the path worked out from the data root
        // differed, merges would be refused for a reason the tests do not mean.
        QCOMPARE(zt::currentDocumentRelativePath(), kTitle);
    }

    void cleanup()
    {
        // The pointer is cleared before the document is destroyed; otherwise the hook set in
        // init() could call fileName() on a deleted object.
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::resetDocumentPathsForTest();
    }

    // Records are positional: the id is field 0, the author name 3, top 12 and the last text 14.
    // The first half checks the fixture's values, the second replaces single fields with limit
    // cases.
    void recordFieldsReadInOrder()
    {
        QList<QByteArray> fields = servicerecordsfixture::records(
            servicerecordsfixture::load(QStringLiteral("notelist.json")), QStringLiteral("first")).first();
        IncomingServerNote n;
        QVERIFY(IncomingServerNote::fromFields(fields, n));
        QCOMPARE(n.id, 101);
        QCOMPARE(n.userKey, 0);
        QCOMPARE(n.authorLogin, QStringLiteral("jana.kralova"));
        QCOMPARE(n.authorName, QStringLiteral("Jana Králová"));
        QCOMPARE(n.titlePath, kTitle);
        QCOMPARE(n.pageId, 1);
        QCOMPARE(n.kind, QStringLiteral("note"));
        QCOMPARE(n.source, QStringLiteral("notes/n101.png"));
        QCOMPARE(n.preview, QStringLiteral("notes/n101_prev.png"));
        QCOMPARE(n.style, QStringLiteral("width:120px; height:80px"));
        QCOMPARE(n.name, QStringLiteral("Poznámka k obrázku"));
        QCOMPARE(n.left, 40);
        QCOMPARE(n.top, 60);

        // Negative numbers, a text cut at its zero byte, a text of the largest
        // size, and fields past the fifteenth, which are ignored.
        fields[0] = int32Field(-7);
        // The smallest int is written as a subtraction because 2147483648 alone does not fit an
        // int.
        fields[12] = int32Field(-2147483647 - 1);
        // The explicit length keeps the bytes behind the zero: 4 for the name, 1 for the zero and
        // 7 for the rest make 12. Without it the array would end at the zero and nothing would be
        // left to cut.
        fields[3] = QByteArray("Jana\0garbage", 12);
        fields[14] = QByteArray(IncomingServerNote::maxTextFieldBytes, 'x');
        fields << QByteArray("extra") << QByteArray(3, '\1');
        QVERIFY(IncomingServerNote::fromFields(fields, n));
        QCOMPARE(n.id, -7);
        QCOMPARE(n.top, -2147483647 - 1);
        QCOMPARE(n.authorName, QStringLiteral("Jana"));
        QCOMPARE(n.text14.size(), IncomingServerNote::maxTextFieldBytes);
    }

    // Takes the broken records from the fixture, each named by its reason, and adds four made from
    // a good one.
    void malformedRecordsAreRefused_data()
    {
        QTest::addColumn<QList<QByteArray>>("fields");
        const QJsonObject fixture = servicerecordsfixture::load(QStringLiteral("notelist.json"));
        for (const QJsonValue &entry : fixture.value(QStringLiteral("malformed")).toArray()) {
            const QJsonObject o = entry.toObject();
            QTest::newRow(qPrintable(o.value(QStringLiteral("why")).toString()))
                << servicerecordsfixture::fieldsOf(o.value(QStringLiteral("record")).toArray());
        }
        // Just one text differs from a readable record, so nothing but its length can cause the
        // refusal. The limit itself is accepted in recordFieldsReadInOrder(), which pins the
        // border from both sides.
        const QList<QByteArray> good = servicerecordsfixture::records(fixture, QStringLiteral("first")).first();
        for (int index : {2, 4, 7, 14}) {
            QList<QByteArray> fields = good;
            fields[index] = QByteArray(IncomingServerNote::maxTextFieldBytes + 1, 'a');
            QTest::addRow("text %d one byte over the limit", index) << fields;
        }
    }

    // A refused record must leave the output note as it was. In the row with text 14 too long,
    // fields 0 to 13 are good, so reading straight into the note would already have replaced 77
    // with 101 before the failure.
    void malformedRecordsAreRefused()
    {
        QFETCH(QList<QByteArray>, fields);
        IncomingServerNote n;
        n.id = 77;
        n.authorLogin = QStringLiteral("unchanged");
        QVERIFY(!IncomingServerNote::fromFields(fields, n));
        QCOMPARE(n.id, 77);
        QCOMPARE(n.authorLogin, QStringLiteral("unchanged"));
        QVERIFY(n.authorName.isEmpty());
    }

    // The answer is true because page 1, the shown one, gains notes and the author list grows from
    // nothing to three logins.
    void firstFetchFillsPagesAuthorsAndNames()
    {
        QVERIFY(store().merge(0, kTitle, notesOf(QStringLiteral("first")), 1));
        QCOMPARE(store().noteCount(), 4);
        // Most recently listed first: the ids go in in ascending order.
        QCOMPARE(idsOf(store().notesForPage(0, 1)), (QList<int>{102, 101}));
        QCOMPARE(idsOf(store().notesForPage(0, 2)), QList<int>{103});
        QCOMPARE(idsOf(store().notesForPage(0, 3)), QList<int>{104});
        QVERIFY(store().notesForPage(0, 4).isEmpty());
        // Four notes give three authors, each listed once. The order is not that of the notes:
        // "autor" wrote note 104, the last id, and still stands first.
        QCOMPARE(store().authors(0),
                 (QStringList{QStringLiteral("autor"), QStringLiteral("jana.kralova"), QStringLiteral("petr.svoboda")}));
        // A key never fetched has nothing.
        QVERIFY(store().notesForPage(5, 1).isEmpty());
        QVERIFY(store().authors(5).isEmpty());

        const ServerNote *n = store().note(103);
        QVERIFY(n);
        QCOMPARE(n->kind, QStringLiteral("link"));
        QCOMPARE(n->source, QStringLiteral("https://example.org/hrad"));
        QCOMPARE(n->text13, QStringLiteral("x"));
        QCOMPARE(n->text14, QStringLiteral("y"));

        QCOMPARE(zt::rememberedUserDisplayName(QStringLiteral("jana.kralova")), QStringLiteral("Jana Králová"));
        QCOMPARE(zt::rememberedUserDisplayName(QStringLiteral("petr.svoboda")), QStringLiteral("Petr Svoboda"));
        // A note without an author name leaves no entry.
        QVERIFY(zt::rememberedUserDisplayName(QStringLiteral("autor")).isEmpty());
    }

    // The shown page is 1 in both merges of a row. The answer is true when a note on that page
    // comes, goes or changes, or when the author list changes; the store takes over the other
    // edits too but answers false.
    void secondFetch_data()
    {
        QTest::addColumn<NoteEdit>("edit");
        QTest::addColumn<bool>("refresh");

        QTest::newRow("the same notes again") << NoteEdit([](QList<IncomingServerNote> &) {}) << false;
        // Afterwards note 101 is on page 2, so the page it had before the fetch must count as well
        // as the new one.
        QTest::newRow("moved off the shown page")
            << NoteEdit([](QList<IncomingServerNote> &l) { noteById(l, 101).pageId = 2; }) << true;
        QTest::newRow("moved onto the shown page")
            << NoteEdit([](QList<IncomingServerNote> &l) { noteById(l, 103).pageId = 1; }) << true;
        QTest::newRow("changed on the shown page")
            << NoteEdit([](QList<IncomingServerNote> &l) { noteById(l, 102).style = QStringLiteral("#00ff00"); }) << true;
        QTest::newRow("changed on another page")
            << NoteEdit([](QList<IncomingServerNote> &l) { noteById(l, 103).name = QStringLiteral("Nový"); }) << false;
        QTest::newRow("moved between other pages")
            << NoteEdit([](QList<IncomingServerNote> &l) { noteById(l, 103).pageId = 3; }) << false;
        QTest::newRow("new note of a known author on another page")
            << NoteEdit([](QList<IncomingServerNote> &l) { l << makeNote(106, 0, QStringLiteral("jana.kralova"), 3); })
            << false;
        // Page 3 is not shown, so the new login in the author list is the sole reason for true;
        // the row before differs just in its known author.
        QTest::newRow("new author on another page")
            << NoteEdit([](QList<IncomingServerNote> &l) { l << makeNote(106, 0, QStringLiteral("nova.autorka"), 3); })
            << true;
        QTest::newRow("new note on the shown page")
            << NoteEdit([](QList<IncomingServerNote> &l) { l << makeNote(106, 0, QStringLiteral("autor"), 1); }) << true;
        // The author of 103 has another note in the list, so the author list stays the same. Note
        // 104 in the next row is the one note by "autor", and that login goes with it.
        QTest::newRow("gone from another page, author stays")
            << NoteEdit([](QList<IncomingServerNote> &l) { removeNote(l, 103); }) << false;
        QTest::newRow("gone from another page with its author")
            << NoteEdit([](QList<IncomingServerNote> &l) { removeNote(l, 104); }) << true;
        QTest::newRow("gone from the shown page")
            << NoteEdit([](QList<IncomingServerNote> &l) { removeNote(l, 101); }) << true;
    }

    // The first merge sets the base, the second is judged. The fixture is read again for it, so
    // the edit touches the incoming list and not what the store already holds.
    void secondFetch()
    {
        QFETCH(NoteEdit, edit);
        QFETCH(bool, refresh);
        QVERIFY(store().merge(0, kTitle, notesOf(QStringLiteral("first")), 1));
        QList<IncomingServerNote> notes = notesOf(QStringLiteral("first"));
        edit(notes);
        QCOMPARE(store().merge(0, kTitle, notes, 1), refresh);

        // Whatever the answer, the store now holds exactly the fetched notes.
        QCOMPARE(store().noteCount(), notes.size());
        for (const IncomingServerNote &in : qAsConst(notes)) {
            const ServerNote *n = store().note(in.id);
            QVERIFY(n);
            QCOMPARE(n->pageId, in.pageId);
            QCOMPARE(n->name, in.name);
            QCOMPARE(n->style, in.style);
            // Checks the page lists apart from the note's own pageId, since a moved note could
            // carry the new number and still be listed under the old page.
            QVERIFY(idsOf(store().notesForPage(0, in.pageId)).contains(in.id));
        }
    }

    // No fixture note is on page 4, so in the second row the answer true can come just from the
    // author list becoming empty.
    void emptyFetchForgetsTheKeysNotes_data()
    {
        QTest::addColumn<int>("shownPage");
        QTest::newRow("one was on the shown page") << 1;
        QTest::newRow("none on the shown page, authors gone") << 4;
    }

    void emptyFetchForgetsTheKeysNotes()
    {
        QFETCH(int, shownPage);
        QVERIFY(store().merge(0, kTitle, notesOf(QStringLiteral("first")), 1));
        QVERIFY(store().merge(0, kTitle, {}, shownPage));
        QCOMPARE(store().noteCount(), 0);
        QVERIFY(store().notesForPage(0, 1).isEmpty());
        QVERIFY(store().authors(0).isEmpty());
    }

    // An empty login never enters the author list, and page 2 is not shown, so neither the arrival
    // nor the removal of note 301 is visible. The checks between the merges show that false does
    // not mean the fetch was ignored.
    void emptyFetchWithoutVisibleChangeGivesFalse()
    {
        // Notes without author, on another page: they go, but nothing shown changes.
        QVERIFY(!store().merge(7, kTitle, {makeNote(301, 7, QString(), 2)}, 1));
        QVERIFY(store().note(301));
        QCOMPARE(idsOf(store().notesForPage(7, 2)), QList<int>{301});
        QVERIFY(!store().merge(7, kTitle, {}, 1));
        QVERIFY(!store().note(301));
        QVERIFY(store().notesForPage(7, 2).isEmpty());
    }

    // A note can stand in the lists of several keys. Dropping out of one key's fetch takes it off
    // that list, while the note itself stays for the key it carries, unless the document's creator
    // wrote it.
    void notesOfOtherKeysSurviveUnlessTheOwnerWroteThem()
    {
        QVERIFY(store().merge(0, kTitle, notesOf(QStringLiteral("first")), 1));
        // Key 9 is shown note 101 too (still carrying key 0) and one of its own.
        QList<IncomingServerNote> first = notesOf(QStringLiteral("first"));
        const QList<IncomingServerNote> forNine{noteById(first, 101),
                                                makeNote(500, 9, QStringLiteral("karel.cerny"), 2)};
        QVERIFY(store().merge(9, kTitle, forNine, 1));
        QCOMPARE(idsOf(store().notesForPage(9, 1)), QList<int>{101});
        QCOMPARE(store().authors(9), (QStringList{QStringLiteral("jana.kralova"), QStringLiteral("karel.cerny")}));

        // Key 9 no longer lists 101: it only leaves that key's list. Note 104 of
        // the document's author is forgotten by any key's fetch that lacks it.
        QVERIFY(store().merge(9, kTitle, {makeNote(500, 9, QStringLiteral("karel.cerny"), 2)}, 1));
        QVERIFY(store().notesForPage(9, 1).isEmpty());
        // Notes 102 and 103 are missing from key 9's fetches as well, yet they stay: they carry
        // key 0 and "autor" did not write them.
        QCOMPARE(idsOf(store().notesForPage(0, 1)), (QList<int>{102, 101}));
        QVERIFY(!store().note(104));
        QVERIFY(store().notesForPage(0, 3).isEmpty());
        QCOMPARE(store().authors(0), (QStringList{QStringLiteral("jana.kralova"), QStringLiteral("petr.svoboda")}));
    }

    // The first row fails on the title given to merge(), the second on a single note's own title
    // although the given one matches.
    void fetchOfAnotherTitleChangesNothing_data()
    {
        QTest::addColumn<QString>("titlePath");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("name");
        QTest::newRow("another title") << QStringLiteral("Zeměpis/Atlas.zt") << QStringLiteral("otherTitle")
                                       << QStringLiteral("eva.mala") << QStringLiteral("Eva Malá");
        QTest::newRow("one note of another title") << kTitle << QStringLiteral("mixedTitle")
                                                   << QStringLiteral("karel.cerny") << QStringLiteral("Karel Černý");
    }

    // A refused fetch is dropped whole: it adds none of its notes, and the stored ones it lacks
    // are not taken as deleted.
    void fetchOfAnotherTitleChangesNothing()
    {
        QFETCH(QString, titlePath);
        QFETCH(QString, list);
        QFETCH(QString, author);
        QFETCH(QString, name);
        QVERIFY(store().merge(0, kTitle, notesOf(QStringLiteral("first")), 1));
        QVERIFY(!store().merge(0, titlePath, notesOf(list), 1));
        QCOMPARE(store().noteCount(), 4);
        QCOMPARE(idsOf(store().notesForPage(0, 1)), (QList<int>{102, 101}));
        QVERIFY(!store().note(105));
        // The names it carried are remembered all the same.
        QCOMPARE(zt::rememberedUserDisplayName(author), name);
    }

    // The spelling also differs in Ě and Č, so folding just the ASCII letters would not make the
    // two paths equal.
    void titleIsComparedWithoutCase()
    {
        QVERIFY(store().merge(0, QStringLiteral("DĚJEPIS/čítanka.ZT"), notesOf(QStringLiteral("first")), 1));
        QCOMPARE(store().noteCount(), 4);
    }

    // m_doc stays alive here; just the current document is unset, so merge() has no title to
    // compare with and the store remains empty.
    void withoutOpenDocumentOnlyNamesAreKept()
    {
        zt::setCurrentDocument(nullptr);
        QVERIFY(!store().merge(0, kTitle, notesOf(QStringLiteral("first")), 1));
        QCOMPARE(store().noteCount(), 0);
        QCOMPARE(zt::rememberedUserDisplayName(QStringLiteral("petr.svoboda")), QStringLiteral("Petr Svoboda"));
    }

    // Without clear() the last merge would answer false, as in the row "the same notes again" of
    // secondFetch_data().
    void clearEmptiesEverything()
    {
        QVERIFY(store().merge(0, kTitle, notesOf(QStringLiteral("first")), 1));
        store().clear();
        QCOMPARE(store().noteCount(), 0);
        QVERIFY(store().authors(0).isEmpty());
        // Afterwards the same fetch counts as new again.
        QVERIFY(store().merge(0, kTitle, notesOf(QStringLiteral("first")), 1));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output is included at the end,
// where the complete class is known.
ZT_TEST_MAIN(TestServerNotes)
#include "tst_servernotes.moc"
