// The owner rule of the open document and its messages, writing in another
// user's name, change marks of pages, the current page with page navigation,
// page sizes, and undo of item rows through the document's own connection.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <memory>

using scrivofilefixture::deliverQueued;
using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::RecordingHost;
using zt::test::TestEnv;

namespace {

// The owner column value of a fixture row: a null variant stands for NULL.
QString ownerSql(const QVariant &owner)
{
    // The text goes in unescaped, so fixture owners must not contain a single quote.
    return owner.isNull() ? QStringLiteral("NULL")
                          : QLatin1Char('\'') + owner.toString() + QLatin1Char('\'');
}

// Answers the warning with the check box: records its texts, ticks the box when
// asked, presses OK.
ModalAnswerer::Answer answerCheckBoxWarning(QStringList *texts, bool tick)
{
    // The lambda keeps the pointer, so the list must outlive the answerer that uses it. The box is
    // ticked before OK is clicked, because the click ends the dialog and a later tick would come
    // too late to be read.
    return [texts, tick](QWidget *modal) {
        for (QLabel *label : modal->findChildren<QLabel *>())
            if (!label->text().isEmpty())
                *texts << label->text();
        if (QCheckBox *box = modal->findChild<QCheckBox *>()) {
            *texts << box->text();
            box->setChecked(tick);
        }
        for (QPushButton *button : modal->findChildren<QPushButton *>())
            if (button->text() == QLatin1String("OK"))
                button->click();
    };
}

} // namespace

// The tests run as user "teacher" unless they change the login themselves. Rows of "pupil" serve
// as another user's.
class TestScrivoFileOwner : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // The page a new document starts with, set by init().
    int m_master = -1;

    // Returns the id of the new row, taken as the highest one in the table. The position left 10,
    // top 20 matters to undoOfAnItemUpdate(), which expects left to return to 10.
    int insertItem(int pageId, const QVariant &owner)
    {
        documentExec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, "
                                    "created_by) values(%1, 'rect', 10, 20, 5, 5, 1, %2)")
                         .arg(pageId)
                         .arg(ownerSql(owner)));
        return documentValue(QStringLiteral("select max(id) from items")).toInt();
    }

    // Inserts a row of the given table with the given owner and returns its id. It goes together
    // with check(), which picks the matching owner test: a table added to one has to be added to
    // the other, because both treat an unknown name as items.
    int insertOwned(const QString &table, const QVariant &owner)
    {
        if (table == QLatin1String("item_groups"))
            documentExec(QStringLiteral("insert into item_groups(name, layer, created_by) values('g', 1, %1)")
                             .arg(ownerSql(owner)));
        else if (table == QLatin1String("photo_albums"))
            documentExec(QStringLiteral("insert into photo_albums(name, created_by) values('a', %1)")
                             .arg(ownerSql(owner)));
        else if (table == QLatin1String("image_maps"))
            documentExec(QStringLiteral("insert into image_maps(image_id, region, created_by) "
                                        "values(1, '0,0;1,1', %1)")
                             .arg(ownerSql(owner)));
        else if (table == QLatin1String("pages")) {
            // Takes ord 9, clear of the starting page at ord 1.
            documentExec(QStringLiteral("insert into pages(doc_id, ord, created_by) values(1, 9, %1)")
                             .arg(ownerSql(owner)));
            // The row was written by plain SQL, so the document's page cache has to be read again
            // before it can know the page.
            m_doc->reloadPageCache();
        } else {
            // Any other table name ends up here, including "items" itself.
            return insertItem(m_master, owner);
        }
        return documentValue(QStringLiteral("select max(id) from ") + table).toInt();
    }

    bool check(const QString &table, int id)
    {
        if (table == QLatin1String("item_groups"))
            return m_doc->checkGroupOwner(id);
        if (table == QLatin1String("photo_albums"))
            return m_doc->checkAlbumOwner(id);
        if (table == QLatin1String("image_maps"))
            return m_doc->checkImageMapOwner(id);
        if (table == QLatin1String("pages"))
            return m_doc->checkPageOwnerById(id);
        return m_doc->checkItemOwner(id);
    }

private slots:
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        // The login is set before the document is built, so the document is created under
        // "teacher".
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        const QString path = TestEnv::freshDir(QStringLiteral("owner")) + QStringLiteral("/t.zt");
        m_doc.reset(new ScrivoFile(path, zt::DocumentRecord()));
        m_master = m_doc->actPageId();
    }

    void cleanup()
    {
        m_doc.reset();
        // The current user is global and outlives the document, so it is put back for whatever
        // runs next.
        zt::setCurrentUser(zt::CurrentLogin());
    }

    void ownerRule_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QVariant>("owner");
        QTest::addColumn<bool>("allowed");
        // For these four tables the owner "Anonymous" counts as no owner. Six rows are made for
        // each of them, 24 in all, and image maps follow separately because their rule differs.
        const QStringList anonymousIsNobody = {QStringLiteral("items"), QStringLiteral("item_groups"),
                                               QStringLiteral("photo_albums"), QStringLiteral("pages")};
        for (const QString &table : anonymousIsNobody) {
            // The row name is built in a temporary that lives only until the end of its statement.
            // That is enough, since QTest::newRow keeps its own copy.
            const QByteArray t = table.toLatin1();
            QTest::newRow((t + " NULL").constData()) << table << QVariant() << true;
            QTest::newRow((t + " empty").constData()) << table << QVariant(QString()) << true;
            QTest::newRow((t + " Anonymous").constData()) << table << QVariant(QStringLiteral("Anonymous")) << true;
            QTest::newRow((t + " own").constData()) << table << QVariant(QStringLiteral("teacher")) << true;
            QTest::newRow((t + " other").constData()) << table << QVariant(QStringLiteral("pupil")) << false;
            // The owner in a row is compared with its case: "anonymous" is just another user, and
            // "teacher" may not write there.
            QTest::newRow((t + " lower-case anonymous").constData())
                << table << QVariant(QStringLiteral("anonymous")) << false;
        }
        // Image maps know no anonymous owner.
        QTest::newRow("image_maps NULL") << QStringLiteral("image_maps") << QVariant() << true;
        QTest::newRow("image_maps own") << QStringLiteral("image_maps") << QVariant(QStringLiteral("teacher")) << true;
        QTest::newRow("image_maps Anonymous")
            << QStringLiteral("image_maps") << QVariant(QStringLiteral("Anonymous")) << false;
    }

    void ownerRule()
    {
        QFETCH(QString, table);
        QFETCH(QVariant, owner);
        QFETCH(bool, allowed);
        // Without this a refusal could open a modal warning, and no answerer is set up here to
        // close it.
        m_doc->silentOwnerChecks = true;
        // The returned id is the highest in its table, so id + 100 below is certain not to exist.
        const int id = insertOwned(table, owner);
        QCOMPARE(check(table, id), allowed);
        // A row that does not exist may be written.
        if (table != QLatin1String("pages"))
            QVERIFY(check(table, id + 100));
    }

    void nobodySignedInWritesAnonymousRowsOnly()
    {
        // For the login, unlike for the owner in a row, case does not matter: "ANONYMOUS" means
        // nobody is signed in, and currentCreatedBy() is empty.
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("ANONYMOUS"), QString(), QString()});
        m_doc->silentOwnerChecks = true;
        QVERIFY(m_doc->currentCreatedBy().isEmpty());
        QVERIFY(m_doc->checkItemOwner(insertItem(m_master, QStringLiteral("Anonymous"))));
        // Being nobody gives no right to rows that have a named owner.
        QVERIFY(!m_doc->checkItemOwner(insertItem(m_master, QStringLiteral("teacher"))));
        // An image map owned by "Anonymous" is not nobody's.
        QVERIFY(!m_doc->checkImageMapOwner(insertOwned(QStringLiteral("image_maps"), QStringLiteral("Anonymous"))));
    }

    // The same refusal runs three times: with the box left empty, with the box ticked, and after
    // that without a message. The answer is false each time, so the preference silences only the
    // warning and never lifts the rule.
    void itemRefusalWarnsOnMasterPagesUntilSilenced()
    {
        const int foreign = insertItem(m_master, QStringLiteral("pupil"));
        QStringList texts;
        {
            ModalAnswerer answerer(answerCheckBoxWarning(&texts, false));
            QVERIFY(!m_doc->checkItemOwner(foreign));
            QCOMPARE(answerer.answered(), 1);
            QCOMPARE(answerer.titles().value(0), QStringLiteral("Chyba"));
        }
        QVERIFY(texts.contains(QStringLiteral("Položku vlastní jiný uživatel, změny nebudou uloženy.")));
        QVERIFY(texts.contains(QStringLiteral("Podobná hlášení nadále nezobrazovat.")));
        // Pressing OK with the box empty must leave the preference off, or the second round would
        // show nothing.
        QVERIFY(!zt::prefs().flag(zt::PrefSuppressAuthErrMsg));

        texts.clear();
        {
            ModalAnswerer answerer(answerCheckBoxWarning(&texts, true));
            QVERIFY(!m_doc->checkItemOwner(foreign));
            QCOMPARE(answerer.answered(), 1);
        }
        QVERIFY(zt::prefs().flag(zt::PrefSuppressAuthErrMsg));

        // Stands by in case a message does appear: it would be clicked away and counted instead of
        // stopping the test.
        ModalAnswerer silent(zt::test::clickButton(QMessageBox::Ok));
        QVERIFY(!m_doc->checkItemOwner(foreign));
        // The choice made on an item warning silences the one for groups as well.
        QVERIFY(!m_doc->checkGroupOwner(insertOwned(QStringLiteral("item_groups"), QStringLiteral("pupil"))));
        // Runs the event loop for a moment, so that a message opened late is still counted.
        QTest::qWait(50);
        QCOMPARE(silent.answered() + silent.unexpected(), 0);
    }

    void refusalsOnSubPagesAreSilent()
    {
        const int sub = m_doc->insertSubPage(m_master);
        // The item lies on the sub-page while the master page is still current, since
        // insertSubPage() does not switch pages. For items it is therefore the item's own page
        // that decides about the warning.
        const int foreign = insertItem(sub, QStringLiteral("pupil"));
        const int group = insertOwned(QStringLiteral("item_groups"), QStringLiteral("pupil"));
        {
            ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
            // Keeps the answerer ready for more than one dialog, because two refusals are checked
            // in this block.
            answerer.setRepeat(true);
            QVERIFY(!m_doc->checkItemOwner(foreign));
            // A group names no page: the current page decides.
            QVERIFY(m_doc->setActPage(sub) >= 0);
            QVERIFY(!m_doc->checkGroupOwner(group));
            QTest::qWait(50);
            QCOMPARE(answerer.answered(), 0);
        }
        // The group on the master page is refused with the warning.
        QStringList texts;
        // Only the current page changes here, the group is the same. That alone brings the warning
        // back.
        m_doc->setActPage(m_master);
        ModalAnswerer warned(answerCheckBoxWarning(&texts, false));
        QVERIFY(!m_doc->checkGroupOwner(group));
        QVERIFY(texts.contains(QStringLiteral("Skupinu vlastní jiný uživatel, změny nebudou uloženy.")));
    }

    void otherRefusalsShowTheirMessage_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("text");
        QTest::newRow("page") << QStringLiteral("pages")
                              << QStringLiteral("Stránku vlastní jiný uživatel, změny nebudou uloženy.");
        QTest::newRow("album") << QStringLiteral("photo_albums")
                               << QStringLiteral("Album vlastní jiný uživatel, změny nebudou uloženy.");
        QTest::newRow("image map") << QStringLiteral("image_maps")
                                   << QStringLiteral("Obrázkovou mapu vlastní jiný uživatel, změny nebudou uloženy.");
        // There is no insert for this table in insertOwned(), so the test handles it separately.
        QTest::newRow("document") << QStringLiteral("documents")
                                  << QStringLiteral("Dokument vlastní jiný uživatel, změny nebudou uloženy.");
    }

    void otherRefusalsShowTheirMessage()
    {
        QFETCH(QString, table);
        QFETCH(QString, text);
        int id = -1;
        if (table == QLatin1String("documents")) {
            // The document already has its row, so the owner is changed there instead of inserting
            // one. The record is then read again, because the update went past the document
            // object.
            documentExec(QStringLiteral("update documents set created_by = 'author'"));
            m_doc->reloadDocumentRecord();
        } else {
            id = insertOwned(table, QStringLiteral("pupil"));
        }
        // Used twice, first with the message and then silently, so both passes ask for exactly the
        // same check.
        auto checkIt = [&] {
            return table == QLatin1String("documents") ? m_doc->checkDocumentOwner() : check(table, id);
        };
        {
            ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
            QVERIFY(!checkIt());
            QCOMPARE(answerer.answered(), 1);
            QCOMPARE(answerer.titles().value(0), QStringLiteral("Chyba"));
            QCOMPARE(answerer.texts().value(0), text);
        }
        // This switch belongs to the document object and is separate from the preference behind
        // the check box.
        m_doc->silentOwnerChecks = true;
        ModalAnswerer silent(zt::test::clickButton(QMessageBox::Ok));
        QVERIFY(!checkIt());
        QTest::qWait(50);
        QCOMPARE(silent.answered() + silent.unexpected(), 0);
    }

    void createdByOverrideEndsWithItsScope()
    {
        QCOMPARE(m_doc->currentCreatedBy(), QStringLiteral("teacher"));
        int sub = -1;
        {
            // While the scope lives, its name replaces the login. Scopes nest: each one puts back
            // what it found, so the sequence is teacher, importer, merge, importer, teacher.
            ScrivoFile::CreatedByOverrideScope importer(m_doc.get(), QStringLiteral("importer"));
            QCOMPARE(m_doc->currentCreatedBy(), QStringLiteral("importer"));
            // The page is inserted under the override. Its stored owner is read from the table
            // after the scope has ended, which shows that the name was written and not just
            // reported.
            sub = m_doc->insertSubPage(m_master);
            {
                ScrivoFile::CreatedByOverrideScope inner(m_doc.get(), QStringLiteral("merge"));
                QCOMPARE(m_doc->currentCreatedBy(), QStringLiteral("merge"));
            }
            QCOMPARE(m_doc->currentCreatedBy(), QStringLiteral("importer"));
            // Rows of the override's login pass the owner rule.
            m_doc->silentOwnerChecks = true;
            // "teacher" is still signed in, so without the override this item would be a foreign
            // one and refused.
            QVERIFY(m_doc->checkItemOwner(insertItem(m_master, QStringLiteral("importer"))));
        }
        QCOMPARE(m_doc->currentCreatedBy(), QStringLiteral("teacher"));
        // The outermost scope removes the override; it does not leave one behind that happens to
        // be named "teacher".
        QVERIFY(!m_doc->isCreatedByOverridden());
        QCOMPARE(documentValue(QStringLiteral("select created_by from pages where id = %1").arg(sub)).toString(),
                 QStringLiteral("importer"));

        // A scope inside an override set by hand gives that override back.
        m_doc->setCreatedByOverride(QStringLiteral("layer"));
        {
            ScrivoFile::CreatedByOverrideScope scope(m_doc.get(), QStringLiteral("other"));
        }
        QCOMPARE(m_doc->currentCreatedBy(), QStringLiteral("layer"));
        // An override set by hand has no scope to end it and stays until this call.
        m_doc->clearCreatedByOverride();
        QCOMPARE(m_doc->currentCreatedBy(), QStringLiteral("teacher"));
    }

    void markChangedFlagsMasterPagesOnly()
    {
        const int sub = m_doc->insertSubPage(m_master);
        // Saving first gives a clean start, so the states below come from markChanged() and not
        // from inserting the page.
        QVERIFY(m_doc->save());
        // Here -1 names no page, so no preview may be flagged.
        m_doc->markChanged(-1);
        QCOMPARE(m_doc->pageRecord(m_master)->previewState, 0);
        // The sub-page keeps 0: only a master page gets its previewState set to 1.
        m_doc->markChanged(sub);
        QCOMPARE(m_doc->pageRecord(sub)->previewState, 0);
        m_doc->markChanged(m_master);
        QCOMPARE(m_doc->pageRecord(m_master)->previewState, 1);
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        // A preview stored in the running transaction is current once saved.
        m_doc->pageRecord(m_master)->previewState = -1;
        QVERIFY(m_doc->save());
        QCOMPARE(m_doc->pageRecord(m_master)->previewState, 0);
    }

    void navigation_data()
    {
        // Masters at ords 1, 2 (hidden), 3 with sub-pages a, b, c (ords 4 to 6), and
        // a hidden master at ord 7. Each row: current page, then previous and next
        // with and without skipping hidden pages.
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("prev");
        QTest::addColumn<QString>("prevSkip");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("nextSkip");
        // An empty name means that there is no such page; navigation() maps it to -1. From M1 the
        // next page is the hidden M2, or M3 when hidden pages are skipped.
        QTest::newRow("first") << "M1" << "" << "" << "M2" << "M3";
        QTest::newRow("hidden second") << "M2" << "M1" << "M1" << "M3" << "M3";
        // Going forward from a master neither enters its sub-pages nor jumps over them to M7, so
        // both answers are empty.
        QTest::newRow("master with sub-pages") << "M3" << "M2" << "M1" << "" << "";
        // Going back from the first sub-page leads to its master.
        QTest::newRow("first sub-page") << "a" << "M3" << "M3" << "b" << "b";
        QTest::newRow("middle sub-page") << "b" << "a" << "a" << "c" << "c";
        // The last sub-page is an end as well: next does not go on to M7, even with hidden pages
        // allowed.
        QTest::newRow("last sub-page") << "c" << "b" << "b" << "" << "";
        // Without skipping, the page before M7 is the sub-page c. With skipping there is none.
        QTest::newRow("hidden last") << "M7" << "c" << "" << "" << "";
    }

    void navigation()
    {
        QFETCH(QString, current);
        QFETCH(QString, prev);
        QFETCH(QString, prevSkip);
        QFETCH(QString, next);
        QFETCH(QString, nextSkip);
        // Removes the document's own first page too, so that the ids 1 to 7 are free for the rows
        // below.
        documentExec(QStringLiteral("delete from pages"));
        // The values are id, ord, master_id, sub and hidden. A master has master_id 0 and no sub.
        const QStringList rows = {
            QStringLiteral("(1, 1, 0, NULL, 0)"), QStringLiteral("(2, 2, 0, NULL, 1)"),
            QStringLiteral("(3, 3, 0, NULL, 0)"), QStringLiteral("(4, 4, 3, 'a', 0)"),
            QStringLiteral("(5, 5, 3, 'b', 0)"),  QStringLiteral("(6, 6, 3, 'c', 0)"),
            QStringLiteral("(7, 7, 0, NULL, 1)")};
        // chopped(1) drops the closing bracket so that doc_id 1 can be added: "(4, 4, 3, 'a', 0)"
        // becomes "(4, 4, 3, 'a', 0, 1)".
        for (const QString &row : rows)
            QVERIFY(documentExec(QStringLiteral("insert into pages(id, ord, master_id, sub, hidden, doc_id) "
                                                "values") + row.chopped(1) + QStringLiteral(", 1)")));
        // The cache still describes the deleted page. It has to be read again before setActPage()
        // can find the new ones.
        m_doc->reloadPageCache();
        const QHash<QString, int> ids = {{"M1", 1}, {"M2", 2}, {"M3", 3}, {"a", 4},
                                         {"b", 5},  {"c", 6},  {"M7", 7}, {"", -1}};
        QVERIFY(m_doc->setActPage(ids.value(current)) >= 0);
        QCOMPARE(m_doc->prevPageId(false), ids.value(prev));
        QCOMPARE(m_doc->prevPageId(true), ids.value(prevSkip));
        QCOMPARE(m_doc->nextPageId(false), ids.value(next));
        QCOMPARE(m_doc->nextPageId(true), ids.value(nextSkip));

        // Going there makes the neighbour current and remembers where we came from.
        const int before = m_doc->actPageId();
        // The argument true goes forward, and hidden pages are skipped. With no neighbour it
        // returns -1 and the current page stays.
        QCOMPARE(m_doc->gotoNeighbourPage(true), ids.value(nextSkip));
        QCOMPARE(m_doc->actPageId(), nextSkip.isEmpty() ? before : ids.value(nextSkip));
        // What is remembered is the ord of the page left, not its id, and it is checked only when
        // a move took place.
        if (!nextSkip.isEmpty())
            QCOMPARE(m_doc->previousPageOrd(), m_doc->pageOrd(before));
    }

    void currentPageChanges()
    {
        const int sub = m_doc->insertSubPage(m_master);
        // An unknown id is refused with -1 and leaves the current page as it was.
        QCOMPARE(m_doc->setActPage(12345), -1);
        QCOMPARE(m_doc->actPageId(), m_master);
        // setActPage() takes an id and returns the ord, while setActPageByOrd() below takes an ord
        // and returns the id. Both report failure as -1.
        QCOMPARE(m_doc->setActPage(sub), m_doc->pageOrd(sub));
        QCOMPARE(m_doc->actPageId(), sub);
        QCOMPARE(m_doc->previousPageOrd(), 1);
        QCOMPARE(m_doc->setActPageByOrd(1), m_master);
        QCOMPARE(m_doc->setActPageByOrd(99), -1);
        QCOMPARE(m_doc->actPageId(), m_master);
    }

    void pageSizesFallBackToTheDocument()
    {
        // Document and page sizes are written by plain SQL, so both the document record and the
        // page cache must be read again before the getters are asked.
        documentExec(QStringLiteral("update documents set width = 800, height = 600"));
        m_doc->reloadDocumentRecord();
        const int sized = m_doc->insertSubPage(m_master);
        documentExec(QStringLiteral("update pages set width = 1000, height = 700, fit_height = 900, "
                                    "cat_id = 3 where id = %1").arg(sized));
        documentExec(QStringLiteral("update pages set cat_id = 4 where id = %1").arg(m_master));
        m_doc->reloadPageCache();
        QCOMPARE(m_doc->pageSize(sized), QSize(1000, 700));
        // The master page has no size of its own and takes that of the document; the unknown id -5
        // does the same.
        QCOMPARE(m_doc->pageSize(m_master), QSize(800, 600));
        QCOMPARE(m_doc->pageSize(-5), QSize(800, 600));
        QCOMPARE(m_doc->actPageViewHeight(), 600);
        m_doc->setActPage(sized);
        QCOMPARE(m_doc->actPageWidth(), 1000);
        QCOMPARE(m_doc->actPageHeight(), 700);
        // fit_height 900 wins over the height 700, but only for the view height. Without it the
        // master page gave the document's 600.
        QCOMPARE(m_doc->actPageViewHeight(), 900);
        QCOMPARE(m_doc->pageCategoryIcon(sized), QStringLiteral(":/prev/resources/images/prev_video.png"));
        QCOMPARE(m_doc->pageCategoryIcon(m_master), QStringLiteral(":/prev/resources/images/prev_anim.png"));
        // For the icon there is no fallback: an unknown page gives an empty name.
        QVERIFY(m_doc->pageCategoryIcon(-5).isEmpty());
    }

    void undoOfAnItemUpdate()
    {
        // Notes the item ids reported during undo and redo, which are compared further down.
        RecordingHost host;
        const int item = insertItem(m_master, QVariant());
        // Saving empties the undo log, so the insert of the item is not part of the history tested
        // below.
        QVERIFY(m_doc->save());
        auto undoEntries = [] { return documentValue(QStringLiteral("select count(*) from undolog")).toInt(); };
        auto left = [item] {
            return documentValue(QStringLiteral("select left from items where id = %1").arg(item)).toInt();
        };
        QCOMPARE(undoEntries(), 0);

        QVERIFY(documentExec(QStringLiteral("update items set left = 99 where id = %1").arg(item)));
        // One step takes left from 99 back to 10, and redo brings 99 again. A step that did
        // something returns 2 here, and one with nothing to do returns 0.
        QCOMPARE(m_doc->undoStep(false), 2);
        QCOMPARE(left(), 10);
        QCOMPARE(m_doc->redoStep(), 2);
        QCOMPARE(left(), 99);
        // The same item is reported twice, once for the undo and once for the redo.
        QCOMPARE(host.undoItemIds, QList<int>({item, item}));
        QCOMPARE(m_doc->redoStep(), 0);

        // The history never crosses a save, a revert or a change of the page.
        auto updateOnce = [&] {
            QVERIFY(documentExec(QStringLiteral("update items set top = top + 1 where id = %1").arg(item)));
            // Makes sure there is something in the log first; otherwise the zero checked after
            // each action would prove nothing.
            QVERIFY(undoEntries() > 0);
        };
        updateOnce();
        QVERIFY(m_doc->save());
        QCOMPARE(undoEntries(), 0);
        QCOMPARE(m_doc->undoStep(false), 0);
        updateOnce();
        m_doc->revertChanges();
        QCOMPARE(undoEntries(), 0);
        updateOnce();
        // The page is already the current one, and the history is dropped all the same.
        QVERIFY(m_doc->setActPage(m_master) >= 0);
        QCOMPARE(undoEntries(), 0);
        updateOnce();
        // Inserting a sub-page ends the history too, although the current page does not change.
        QVERIFY(m_doc->insertSubPage(m_master) > 0);
        QCOMPARE(undoEntries(), 0);
    }
};

ZT_TEST_MAIN(TestScrivoFileOwner)
#include "tst_scrivofileowner.moc"
