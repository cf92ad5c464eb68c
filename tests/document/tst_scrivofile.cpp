// The open document's lifetime on real files: creating and opening, what a
// second connection sees, saving, reverting, resetting, automatic saving, and
// what happens when the file cannot be opened, committed or written.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "common/files/temporaries.h"

#include <QCheckBox>
#include <QDateTime>
#include <QMessageBox>
#include <QFileInfo>
#include <QImage>
#include <QTimer>
#include <memory>
#include <sys/stat.h>

using scrivofilefixture::deliverQueued;
using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::RecordingHost;
using zt::test::TestEnv;

namespace {

// Values that are easy to recognise when read back. The apostrophe in the name checks the quoting,
// and start page 3 lies beyond the single page a new document has.
zt::DocumentRecord sampleRecord()
{
    zt::DocumentRecord record;
    record.name = QStringLiteral("Čítanka's");
    record.desc = QStringLiteral("popis");
    record.width = 1024;
    record.height = 768;
    record.dblPg = true;
    record.startPage = 3;
    record.styles = QStringLiteral("p {color:red}");
    return record;
}

// The table name goes into the SQL as it is, so it has to be a plain, fixed name.
QString countText(const QString &table)
{
    return QStringLiteral("select count(*) from ") + table;
}

} // namespace

// Each test gets a new folder and file path from init(). The fixture's documentExec() and
// documentValue() work inside the open document's own transaction and see its unsaved rows, while
// an OtherConnection sees only what has been committed; comparing the two is how most tests tell
// saved from unsaved.
class TestScrivoFile : public QObject {
    Q_OBJECT

    QString m_path;
    // Owns the document, so that cleanup() closes it even when a failed check leaves the test
    // early.
    std::unique_ptr<ScrivoFile> m_doc;

    ScrivoFile *newDocument()
    {
        // The new document is built before reset() destroys the old one. A test that opens the
        // same path again therefore empties m_doc first. The returned pointer is borrowed and ends
        // with m_doc.
        m_doc.reset(new ScrivoFile(m_path, sampleRecord()));
        return m_doc.get();
    }

private slots:
    void init()
    {
        // Cleared before load(), so the preferences start from their defaults and not from what an
        // earlier test stored.
        TestEnv::clearSettings();
        zt::prefs().load();
        // No automatic save may commit in the middle of a test; the autosave tests set their own
        // period.
        zt::prefs().autoSavePeriod = 0;
        // Turns up again as the scale of the first page in newDocumentWritesItsRowsAndCommits().
        zt::prefs().defaultScale = QStringLiteral("1:50");
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/title.zt");
    }

    void cleanup()
    {
        // Closed while the login it worked under is still set.
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    void newDocumentWritesItsRowsAndCommits()
    {
        ScrivoFile *doc = newDocument();
        QCOMPARE(doc->documentId(), 1);
        QVERIFY(!doc->readOnly);
        // Zero right after creation: the first rows are already committed, which the second
        // connection below confirms.
        QCOMPARE(doc->unsavedChangeState(), 0);
        QVERIFY(doc->lastSaveTime > 0);

        OtherConnection other(m_path);
        QCOMPARE(other.value(QStringLiteral("select id from documents")).toInt(), 1);
        QCOMPARE(other.value(QStringLiteral("select name from documents")).toString(),
                 QStringLiteral("Čítanka's"));
        // The columns are joined into one text, so a single comparison covers them: true is stored
        // as 1, then start page 3 and width 1024.
        QCOMPARE(other.value(QStringLiteral("select dbl_pg || ',' || start_page || ',' || width "
                                            "from documents")).toString(),
                 QStringLiteral("1,3,1024"));
        // The style sheet gets the program's body rule in front of its own rules.
        QVERIFY(other.value(QStringLiteral("select styles from documents")).toString()
                    .startsWith(QLatin1String("body {\ncursor:default;")));
        QVERIFY(!other.value(QStringLiteral("select sync_id from documents")).toString().isEmpty());
        // Empty although "teacher" is logged in: the rows a new document starts with do not belong
        // to a user.
        QVERIFY(other.value(QStringLiteral("select created_by is null from documents")).toBool());

        QCOMPARE(other.value(countText(QStringLiteral("pages"))).toInt(), 1);
        // Document 1, position 1, and the default scale that init() put into the preferences.
        QCOMPARE(other.value(QStringLiteral("select doc_id || ',' || ord || ',' || scale from pages"))
                     .toString(),
                 QStringLiteral("1,1,1:50"));
        QVERIFY(other.value(QStringLiteral("select created_by is null from pages")).toBool());
        const int pageId = other.value(QStringLiteral("select id from pages")).toInt();
        QCOMPARE(doc->actPageId(), pageId);
        QCOMPARE(doc->pageCount(), 1);

        // The inner select sorts by id, so the joined text comes in a fixed order.
        QCOMPARE(other.value(QStringLiteral("select group_concat(id || ':' || name, ',') from "
                                            "(select id, name from categories order by id)"))
                     .toString(),
                 QStringLiteral("1:Zajímavosti,2:MPV,3:Video,4:Flash,5:Tool,6:Test"));
    }

    // A new document is not private: it and its folder keep the access the
    // umask and the folder give (a school's shared folder stays shared).
    void newDocumentFollowsTheUmask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("022") << 022;
        QTest::newRow("002") << 002;
    }

    void newDocumentFollowsTheUmask()
    {
        QFETCH(int, mask);
        const QString folder = QFileInfo(m_path).absolutePath();
        // Qt's permission flags take one hexadecimal digit each for owner, user, group and other,
        // so 0x7775 stands for mode 0775.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7775))); // rwxrwxr-x
        // The umask belongs to the whole process. It is put back right after the creation and
        // before the first check, so a failed check cannot carry it into later tests.
        const mode_t before = ::umask(mode_t(mask));
        newDocument();
        ::umask(before);
        QVERIFY(m_doc->pageCount() == 1);
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(m_path).constData(), &st), 0);
        // Mask 022 gives 0644 and mask 002 gives 0664. A file made as a private temporary and then
        // renamed would show 0600 here.
        QCOMPARE(int(st.st_mode & 0777), 0666 & ~mask);
        QCOMPARE(::stat(QFile::encodeName(folder).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0775);
    }

    // Creating a document removes what an interrupted creation left beside it
    // (its hidden file and journal), not what another one is still building;
    // so does opening one for writing.
    void newDocumentRemovesStaleTemporaries()
    {
        const QString folder = QFileInfo(m_path).absolutePath();
        // One minute before this process began, so the files look like leftovers of an earlier
        // run.
        const QDateTime before = zt::processStartTime().addSecs(-60);
        for (const char *name : {"/.old.zt.Ab12Cd", "/.old.zt.Ab12Cd-journal", "/.busy.zt.Xy34Zw"}) {
            QFile f(folder + QLatin1String(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The time can only be set while the file is open, hence inside the loop.
            QVERIFY(f.setFileTime(before, QFileDevice::FileModificationTime));
        }
        QFile busy(folder + QStringLiteral("/.busy.zt.Xy34Zw"));
        // All three files have the same age; the open handle is the only thing that sets this one
        // apart, and it has to keep the file from being removed.
        QVERIFY(busy.open(QIODevice::ReadOnly));
        newDocument();
        // Hidden entries are listed too, since the temporaries begin with a dot.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{".busy.zt.Xy34Zw", "title.zt"}));
        m_doc.reset();

        // Opening a document for writing clears its folder the same way; opening
        // it read-only writes nothing there.
        busy.close();
        // The handle is closed now, so from here on the file counts as a leftover and only the way
        // of opening decides whether it goes.
        const QStringList withLeftover{".busy.zt.Xy34Zw", "title.zt"};
        std::unique_ptr<ScrivoFile> reader(new ScrivoFile(m_path, true));
        QVERIFY(reader->isOpen());
        reader.reset();
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), withLeftover);
        m_doc.reset(new ScrivoFile(m_path, false));
        QVERIFY(m_doc->isOpen());
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), QStringList{"title.zt"});
    }

    void changesReachOtherConnectionsOnlyWhenSaved()
    {
        ScrivoFile *doc = newDocument();
        QVERIFY(doc->setPreference(QStringLiteral("basicTools"), QStringLiteral("1")));
        QVERIFY(doc->insertSubPage(doc->actPageId()) > 0);
        {
            // The block closes this connection before save(), because a reader that still holds
            // the file can keep the commit from finishing.
            OtherConnection other(m_path);
            QCOMPARE(other.value(countText(QStringLiteral("preferences"))).toInt(), 0);
            QCOMPARE(other.value(countText(QStringLiteral("pages"))).toInt(), 1);
        }
        QVERIFY(doc->save());
        OtherConnection other(m_path);
        QCOMPARE(other.value(QStringLiteral("select val from preferences where key = 'basicTools'"))
                     .toString(),
                 QStringLiteral("1"));
        QCOMPARE(other.value(countText(QStringLiteral("pages"))).toInt(), 2);
    }

    void openingReadsTheFileAndStartsOnTheFirstPage()
    {
        int secondPage = -1;
        {
            ScrivoFile created(m_path, sampleRecord());
            QVERIFY(created.setPreference(QStringLiteral("showPanels"), QStringLiteral("0")));
            // The chapter is written through the document, so the reopened one has to load it into
            // its cache from the file.
            QVERIFY(created.insertChapter(zt::ChapterRecord(0, created.actPageId(),
                                                            QStringLiteral("Úvod"), true, false))
                    > 0);
            QVERIFY(documentExec(QStringLiteral("insert into pages(doc_id, ord) values(1, 2)")));
            secondPage = documentValue(QStringLiteral("select max(id) from pages")).toInt();
            // The first page moves out of the way before the second takes position 1. In the other
            // order both would stand at 1 for a moment, and this update would move the two of
            // them.
            QVERIFY(documentExec(QStringLiteral("update pages set ord = 5 where ord = 1")));
            QVERIFY(documentExec(QStringLiteral("update pages set ord = 1 where id = %1").arg(secondPage)));
            QVERIFY(created.save());
        }
        ScrivoFile doc(m_path, false);
        QCOMPARE(doc.documentId(), 1);
        // Position 1 decides, not the lowest id and not the stored start page 3, which a document
        // of two pages does not even have.
        QCOMPARE(doc.actPageId(), secondPage);
        QCOMPARE(doc.pageCount(), 2);
        QCOMPARE(doc.document().name, QStringLiteral("Čítanka's"));
        QCOMPARE(doc.document().startPage, 3);
        QCOMPARE(doc.preference(QStringLiteral("showPanels")), QStringLiteral("0"));
        QCOMPARE(doc.chapterCache().size(), 1);
        QCOMPARE(doc.chapterCache().begin()->desc, QStringLiteral("Úvod"));
        QCOMPARE(doc.unsavedChangeState(), 0);
    }

    void fileWithoutFirstPageOpensWithoutCurrentPage()
    {
        {
            ScrivoFile created(m_path, sampleRecord());
            // Leaves no page at position 1. The change goes through plain SQL, not through a
            // method of the document, and save() has to commit it all the same.
            QVERIFY(documentExec(QStringLiteral("update pages set ord = 2")));
            QVERIFY(created.save());
        }
        ScrivoFile doc(m_path, false);
        // No other page is taken instead: the current page is -1, while the page is still counted.
        QCOMPARE(doc.actPageId(), -1);
        QCOMPARE(doc.pageCount(), 1);
    }

    void unopenableFileIsReportedOnce_data()
    {
        QTest::addColumn<bool>("asNew");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("open") << false << false;
        QTest::newRow("open read-only") << false << true;
        QTest::newRow("new") << true << false;
    }

    void unopenableFileIsReportedOnce()
    {
        QFETCH(bool, asNew);
        QFETCH(bool, readOnly);
        // The folder "no" does not exist, so the file can neither be opened nor created there.
        const QString path = TestEnv::freshDir(QStringLiteral("missing")) + QStringLiteral("/no/such.zt");
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        std::unique_ptr<ScrivoFile> doc(asNew ? new ScrivoFile(path, sampleRecord())
                                              : new ScrivoFile(path, readOnly));
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.unexpected(), 0);
        QCOMPARE(answerer.titles().value(0), QStringLiteral("Chyba"));
        // The access report names the missing file.
        QVERIFY(answerer.texts().value(0).contains(path));
        QVERIFY(answerer.texts().value(0).contains(QLatin1String("neexistuje")));
        QCOMPARE(doc->actPageId(), -1);
        QCOMPARE(doc->pageCount(), 0);
        QVERIFY(!doc->hasUnsavedChanges());
        // The object stays usable without a database. Saving fails quietly, as the user has
        // already been told.
        QVERIFY(!doc->save());
        // Adds both counters, so a second message would be noticed whether or not the answerer was
        // ready for it.
        QCOMPARE(answerer.answered() + answerer.unexpected(), 1);
    }

    void destroyingKeepsTheFileAsLastSaved()
    {
        ScrivoFile *doc = newDocument();
        QVERIFY(doc->setPreference(QStringLiteral("kept"), QStringLiteral("1")));
        QVERIFY(doc->save());
        // From here on nothing is saved: one key is added and the saved one deleted. Closing has
        // to undo both, which leaves just "kept".
        QVERIFY(doc->setPreference(QStringLiteral("lost"), QStringLiteral("1")));
        QVERIFY(doc->deletePreference(QStringLiteral("kept")));
        m_doc.reset();
        OtherConnection other(m_path);
        QCOMPARE(other.value(QStringLiteral("select group_concat(key) from preferences")).toString(),
                 QStringLiteral("kept"));
    }

    void unsavedChangeIsAnnouncedOncePerSave()
    {
        RecordingHost host;
        ScrivoFile *doc = newDocument();
        // Creating the document may have queued announcements of its own. They are delivered and
        // cleared, so the counts below start at zero.
        deliverQueued();
        host.calls.clear();

        doc->markChanged(-1);
        doc->markChanged(-1);
        QVERIFY(host.calls.isEmpty()); // queued: after the change has returned
        deliverQueued();
        // Two changes, one announcement: only the step from saved to unsaved is told.
        QCOMPARE(host.count(QStringLiteral("slot_unsavedChangeChanged")), 1);
        QCOMPARE(doc->unsavedChangeState(), 1);
        QVERIFY(doc->hasUnsavedChanges());

        QVERIFY(doc->save());
        deliverQueued();
        // The count runs on through the whole test: one for the change and one for the save.
        QCOMPARE(host.count(QStringLiteral("slot_unsavedChangeChanged")), 2);
        QCOMPARE(doc->unsavedChangeState(), 0);
        QVERIFY(doc->modifiedSinceOpen);

        doc->markChanged(-1);
        doc->revertChanges();
        deliverQueued();
        // The new change and the revert add one each, from 2 to 4.
        QCOMPARE(host.count(QStringLiteral("slot_unsavedChangeChanged")), 4);
        QCOMPARE(doc->unsavedChangeState(), 0);

        // A save without changes is announced too and changes nothing else.
        doc->modifiedSinceOpen = false;
        // The flag was cleared just above, so only a save that really had changes could set it
        // again.
        QVERIFY(doc->save());
        deliverQueued();
        QCOMPARE(host.count(QStringLiteral("slot_unsavedChangeChanged")), 5);
        QVERIFY(!doc->modifiedSinceOpen);
    }

    // Page previews alone are announced, and so is the user's first change
    // after them: the window's title marks the user's own unsaved work.
    void firstChangeAfterPreviewsIsAnnounced()
    {
        RecordingHost host;
        ScrivoFile *doc = newDocument();
        deliverQueued();
        host.calls.clear();
        QImage preview(20, 10, QImage::Format_RGB32);
        preview.fill(Qt::white);
        // The preview is written into the document but is not the user's work, so it gets a state
        // of its own: -1, beside 0 for saved and 1 for the user's changes.
        doc->setPagePreview(doc->actPageId(), preview);
        deliverQueued();
        QCOMPARE(host.count(QStringLiteral("slot_unsavedChangeChanged")), 1);
        QCOMPARE(doc->unsavedChangeState(), -1);
        QVERIFY(!doc->hasUnsavedWork());
        doc->markChanged(-1);
        doc->markChanged(-1);
        deliverQueued();
        // One announcement for the preview and one for the first change; the second change adds
        // none.
        QCOMPARE(host.count(QStringLiteral("slot_unsavedChangeChanged")), 2);
        QVERIFY(doc->hasUnsavedWork());
    }

    void saveHandsOverTheScenesWorkFirst()
    {
        RecordingHost host;
        ScrivoFile *doc = newDocument();
        // The free-hand layers write their strokes under each user's login.
        host.onSaveLayers = [](ScrivoFile *document) {
            // While the scope lives, new rows are written under "pupil". It ends with the
            // callback, and "teacher" is checked to be back afterwards.
            ScrivoFile::CreatedByOverrideScope scope(document, QStringLiteral("pupil"));
            document->insertSubPage(document->actPageId());
        };
        host.calls.clear();
        QVERIFY(doc->save());
        // Only the first two calls matter: the preview and the layers are asked for before
        // anything else is told to the host.
        QCOMPARE(host.calls.mid(0, 2),
                 QStringList({QStringLiteral("updatePagePreview"), QStringLiteral("saveLayers")}));
        OtherConnection other(m_path);
        // The sub-page was inserted in the middle of save(), and another connection can read it,
        // so the layers were written before the commit.
        QCOMPARE(other.value(QStringLiteral("select created_by from pages where sub = 'a'")).toString(),
                 QStringLiteral("pupil"));
        QCOMPARE(doc->currentCreatedBy(), QStringLiteral("teacher"));
    }

    void freehandStrokesAndPreviewsCountAsUnsaved()
    {
        RecordingHost host;
        ScrivoFile *doc = newDocument();
        QVERIFY(!doc->hasUnsavedChanges());
        // Strokes the scene still holds are not in the database yet, but closing would lose them,
        // so the host's answer counts as a change.
        host.freeHandChangedAnswer = true;
        QVERIFY(doc->hasUnsavedChanges());
        host.freeHandChangedAnswer = false;
        // Nothing counts for a read-only document.
        doc->markChanged(-1);
        // The flag is turned on over a change that is already marked, so it alone can make the
        // answer false.
        doc->readOnly = true;
        QVERIFY(!doc->hasUnsavedChanges());
    }

    void revertDropsTheTransaction()
    {
        RecordingHost host;
        ScrivoFile *doc = newDocument();
        const int page = doc->actPageId();
        QVERIFY(documentExec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, "
                                            "layer) values(%1, 'rect', 0, 0, 5, 5, 1)").arg(page)));
        // The row just inserted is the only item, so the highest id is its id.
        const int keptItem = documentValue(QStringLiteral("select max(id) from items")).toInt();
        QVERIFY(doc->setPreference(QStringLiteral("kept"), QStringLiteral("1")));
        QVERIFY(doc->save());

        QVERIFY(documentExec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, "
                                            "layer) values(%1, 'rect', 1, 1, 5, 5, 1)").arg(page)));
        const int droppedItem = documentValue(QStringLiteral("select max(id) from items")).toInt();
        const int subPage = doc->insertSubPage(page);
        QVERIFY(subPage > 0);
        QVERIFY(doc->setPreference(QStringLiteral("kept"), QStringLiteral("2")));
        QVERIFY(doc->insertChapter(zt::ChapterRecord(0, page, QStringLiteral("x"), true, false)) > 0);
        // Stands for a preview stored since the last save. The revert removes its data, so the
        // state must not go on saying that it is there.
        doc->pageRecord(page)->previewState = -1;
        // The host claims to have objects for both items. After the revert only the second id has
        // no row left, so only that object may be dropped.
        host.itemObjects = {keptItem, droppedItem};
        host.calls.clear();

        doc->revertChanges();
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items")).toInt(), 1);
        QCOMPARE(host.droppedItemObjects, QList<int>({droppedItem}));
        QCOMPARE(host.count(QStringLiteral("dropPendingPictureEdits")), 1);
        QVERIFY(!doc->pageRecord(subPage));
        QCOMPARE(doc->pageCount(), 1);
        // The value changed from "1" to "2" after the save, so this shows the cache being read
        // again and not just having added keys removed.
        QCOMPARE(doc->preference(QStringLiteral("kept")), QStringLiteral("1"));
        QVERIFY(doc->chapterCache().isEmpty());
        // The preview written in the discarded transaction must be made again.
        QCOMPARE(doc->pageRecord(page)->previewState, 1);
        QCOMPARE(doc->unsavedChangeState(), 0);
        // Still inside a transaction: what follows is saved as usual.
        QVERIFY(doc->setPreference(QStringLiteral("after"), QStringLiteral("1")));
        // Saves a key that was set after the revert, which works only if the revert has begun a
        // new transaction.
        QVERIFY(doc->save());
        OtherConnection other(m_path);
        QCOMPARE(other.value(QStringLiteral("select group_concat(key) from (select key from "
                                            "preferences order by key)")).toString(),
                 QStringLiteral("after,kept"));
    }

    void resetStartsANewDocumentOnTheSameFile()
    {
        ScrivoFile *doc = newDocument();
        const int page = doc->actPageId();
        QVERIFY(documentExec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, "
                                            "layer) values(%1, 'rect', 0, 0, 5, 5, 1)").arg(page)));
        QVERIFY(doc->setPreference(QStringLiteral("p"), QStringLiteral("1")));
        QVERIFY(doc->save());
        // Unsaved additions on top of the saved content, so the reset has both kinds to clear
        // away.
        doc->insertSubPage(page);
        QVERIFY(doc->insertChapter(zt::ChapterRecord(0, page, QStringLiteral("x"), true, false)) > 0);

        zt::DocumentRecord record;
        record.name = QStringLiteral("nový");
        doc->reset(record);
        // The reset replaces the content inside the open transaction and does not commit, so the
        // document counts as changed.
        QCOMPARE(doc->unsavedChangeState(), 1);
        QCOMPARE(doc->pageCount(), 1);
        QVERIFY(doc->preferences().isEmpty());
        QVERIFY(doc->chapterCache().isEmpty());
        QCOMPARE(doc->document().name, QStringLiteral("nový"));
        // The file keeps its saved content until the new one is saved, and a
        // revert brings it back.
        {
            OtherConnection other(m_path);
            QCOMPARE(other.value(QStringLiteral("select name from documents")).toString(), sampleRecord().name);
            QCOMPARE(other.value(countText(QStringLiteral("items"))).toInt(), 1);
        }
        doc->revertChanges();
        // The stored record is read again explicitly here, before document() is compared with the
        // saved name.
        doc->reloadDocumentRecord();
        QCOMPARE(documentValue(countText(QStringLiteral("items"))).toInt(), 1);
        QCOMPARE(doc->preferences().value(QStringLiteral("p")).value, QStringLiteral("1"));
        QCOMPARE(doc->document().name, sampleRecord().name);
        // The same reset once more, saved this time, to show that the first one with its revert
        // left nothing in the way.
        doc->reset(record);
        QVERIFY(doc->save());
        {
            OtherConnection other(m_path);
            QCOMPARE(other.value(QStringLiteral("select name from documents")).toString(),
                     QStringLiteral("nový"));
            // The same first rows as in a newly created file: one page, no items and the six
            // categories.
            QCOMPARE(other.value(countText(QStringLiteral("pages"))).toInt(), 1);
            QCOMPARE(other.value(countText(QStringLiteral("items"))).toInt(), 0);
            QCOMPARE(other.value(countText(QStringLiteral("categories"))).toInt(), 6);
        }
        // Item changes stay undoable in the new content.
        QVERIFY(documentExec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, "
                                            "layer) values(%1, 'rect', 0, 0, 5, 5, 1)")
                                 .arg(doc->actPageId())));
        // One insert gives one row in the undo log, so the logging was set up again for the new
        // content.
        QCOMPARE(documentValue(QStringLiteral("select count(*) from undolog")).toInt(), 1);
    }

    void autosaveTimerFollowsThePeriod_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("interval"); // -1: no timer
        QTest::newRow("off") << 0 << -1;
        QTest::newRow("one minute") << 1 << 60000;
        // 35791 minutes times 60000 is 2147460000 ms, which still fits a 32-bit int with its limit
        // of 2147483647.
        QTest::newRow("largest") << 35791 << 2147460000;
        // One minute more makes 2147520000 ms, over that limit. There is no timer then, rather
        // than a wrapped or shortened one.
        QTest::newRow("too large") << 35792 << -1;
        QTest::newRow("negative") << -3 << -1;
    }

    void autosaveTimerFollowsThePeriod()
    {
        QFETCH(int, period);
        QFETCH(int, interval);
        zt::prefs().autoSavePeriod = period;
        ScrivoFile *doc = newDocument();
        // Round one looks at the timer set by the creation, round two at the one set by the save,
        // which has to be the same.
        for (int round = 0; round < 2; ++round) {
            const QTimer *timer = doc->pendingAutosave();
            QCOMPARE(timer ? timer->interval() : -1, interval);
            if (timer) {
                // A timer that fires once cannot pile up saves; each save arms the next one.
                QVERIFY(timer->isSingleShot());
                QVERIFY(timer->isActive());
            }
            doc->markChanged(-1);
            QVERIFY(doc->save());
        }
        // Restarting counts from the last save, which is a few milliseconds ago.
        doc->restartAutosave();
        // The interval is now the period less the time since the save, hence a range: at most the
        // full period, and at most five seconds below it.
        const int restarted = doc->pendingAutosave() ? doc->pendingAutosave()->interval() : -1;
        if (interval < 0)
            QCOMPARE(restarted, -1);
        else
            QVERIFY2(restarted <= interval && restarted > interval - 5000, qPrintable(QString::number(restarted)));
    }

    void restartAutosaveCountsFromTheLastSave()
    {
        zt::prefs().autoSavePeriod = 10;
        ScrivoFile *doc = newDocument();
        const qint64 minute = 60000;

        // Longer: the rest of the new period.
        doc->lastSaveTime = QDateTime::currentMSecsSinceEpoch() - 2 * minute;
        // A period of five minutes with two already gone leaves three, that is 180000 ms, give or
        // take five seconds for a slow run.
        zt::prefs().autoSavePeriod = 5;
        doc->restartAutosave();
        QVERIFY(doc->pendingAutosave());
        QVERIFY(qAbs(doc->pendingAutosave()->interval() - 3 * minute) < 5000);

        // Shorter than the time since the last save: saved at once.
        doc->markChanged(-1);
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        // Six minutes without a save is more than the period of five, so no time is left to wait.
        doc->lastSaveTime = before - 6 * minute;
        doc->restartAutosave();
        QCOMPARE(doc->unsavedChangeState(), 0);
        QVERIFY(doc->lastSaveTime >= before);
        // The save just made starts a full period again: 300000 ms.
        QCOMPARE(doc->pendingAutosave()->interval(), 5 * 60000);

        // Off: only the pending timer goes.
        zt::prefs().autoSavePeriod = 0;
        // The document has no pending change at this point; turning the period off only has to
        // remove the timer.
        doc->restartAutosave();
        QVERIFY(!doc->pendingAutosave());
    }

    void autosaveTimerSaves()
    {
        zt::prefs().autoSavePeriod = 1;
        ScrivoFile *doc = newDocument();
        QVERIFY(doc->setPreference(QStringLiteral("auto"), QStringLiteral("1")));
        // The last save lies almost a period back, so the timer fires at once.
        doc->lastSaveTime = QDateTime::currentMSecsSinceEpoch() - 60000 + 50;
        doc->restartAutosave();
        // Runs the event loop until the state is 0; the timer needs that loop in order to fire.
        QTRY_COMPARE(doc->unsavedChangeState(), 0);
        QVERIFY(doc->pendingAutosave());
        // The automatic save arms the next timer with the full minute, not with the short rest
        // that was left before.
        QCOMPARE(doc->pendingAutosave()->interval(), 60000);
        OtherConnection other(m_path);
        QCOMPARE(other.value(QStringLiteral("select val from preferences where key = 'auto'")).toString(),
                 QStringLiteral("1"));
    }

    // A reader of another process keeps the file: the commit cannot finish. The
    // user hears of it, and the work stays in the document's transaction.
    void commitBlockedByAReaderKeepsTheWork()
    {
        RecordingHost host;
        ScrivoFile *doc = newDocument();
        // SQLite gives up waiting for the lock after 50 ms, which keeps the blocked save short.
        QVERIFY(documentExec(QStringLiteral("PRAGMA busy_timeout = 50")));
        QVERIFY(doc->setPreference(QStringLiteral("work"), QStringLiteral("1")));
        deliverQueued();
        host.calls.clear();

        auto reader = std::make_unique<OtherConnection>(m_path);
        QVERIFY(reader->exec(QStringLiteral("BEGIN")));
        // BEGIN alone takes no lock. This select takes the shared one, and the open transaction
        // keeps it until the ROLLBACK.
        QCOMPARE(reader->value(countText(QStringLiteral("pages"))).toInt(), 1);

        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        QVERIFY(!doc->save());
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.titles().value(0), QStringLiteral("Chyba"));
        QVERIFY(answerer.texts().value(0).contains(m_path));
        // The transaction is still open with its work inside, so the document has to go on saying
        // that it is unsaved.
        QCOMPARE(doc->unsavedChangeState(), 1);
        QVERIFY(doc->hasUnsavedChanges());
        QCOMPARE(documentValue(QStringLiteral("select val from preferences where key = 'work'")).toString(),
                 QStringLiteral("1"));
        deliverQueued();
        // Nothing went from unsaved to saved, so nothing is announced.
        QCOMPARE(host.count(QStringLiteral("slot_unsavedChangeChanged")), 0);

        QVERIFY(reader->exec(QStringLiteral("ROLLBACK")));
        reader.reset();
        // A further change in the same transaction; the save that follows has to write both the
        // old work and this key.
        QVERIFY(doc->setPreference(QStringLiteral("more"), QStringLiteral("1")));
        QVERIFY(doc->save());
        QCOMPARE(doc->unsavedChangeState(), 0);
        OtherConnection other(m_path);
        QCOMPARE(other.value(QStringLiteral("select group_concat(key) from (select key from "
                                            "preferences order by key)")).toString(),
                 QStringLiteral("more,work"));
    }

    // A write that fails while committing: whatever SQLite kept, the document's
    // state tells the truth and the file stays as it was saved last.
    void commitFailingToWriteLeavesAConsistentDocument()
    {
        ScrivoFile *doc = newDocument();
        // Far more than the 4096 bytes by which the file may grow during the save, so the write is
        // bound to hit the limit.
        QVERIFY(doc->setPreference(QStringLiteral("big"), QString(400000, QLatin1Char('x'))));
        ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
        bool saved = true;
        {
            // The limit ends with this block. The checks and the second save below need to write
            // freely again.
            zt::test::FileSizeLimit limit(QFileInfo(m_path).size() + 4096);
            saved = doc->save();
        }
        QVERIFY(!saved);
        QCOMPARE(answerer.answered(), 1);
        // After a failed write SQLite may keep the transaction open or roll it back by itself. The
        // test accepts both and derives the checks that follow from what is really there.
        const bool kept = documentValue(QStringLiteral("select count(*) from preferences")).toInt() == 1;
        QCOMPARE(doc->hasUnsavedChanges(), kept);
        QCOMPARE(doc->preference(QStringLiteral("big")).isEmpty(), !kept);
        // The user is told that the changes are lost only when they are.
        QCOMPARE(answerer.texts().value(0).contains(QLatin1String("ztraceny")), !kept);
        {
            OtherConnection other(m_path);
            // In both cases the other connection finds none of the failed save in the file, and
            // the database is intact.
            QCOMPARE(other.value(countText(QStringLiteral("preferences"))).toInt(), 0);
            QCOMPARE(other.value(QStringLiteral("pragma integrity_check")).toString(),
                     QStringLiteral("ok"));
        }
        QVERIFY(doc->setPreference(QStringLiteral("small"), QStringLiteral("1")));
        QVERIFY(doc->save());
        OtherConnection other(m_path);
        // With the work kept, "big" and "small" are both saved; otherwise only "small".
        QCOMPARE(other.value(countText(QStringLiteral("preferences"))).toInt(), kept ? 2 : 1);
    }

    void writeProbeKeepsTheWork()
    {
        ScrivoFile *doc = newDocument();
        QVERIFY(doc->setPreference(QStringLiteral("work"), QStringLiteral("1")));
        // A value that reloading the document would be likely to change, so it shows whether the
        // probe left the loaded state alone.
        doc->imageMapLinksState = -1;
        // The probe has to find out about the lock without committing or dropping the open
        // transaction, as the next checks show.
        QVERIFY(!doc->isWriteBlocked());
        QCOMPARE(doc->unsavedChangeState(), 1);
        QCOMPARE(doc->imageMapLinksState, static_cast<signed char>(-1));
        QCOMPARE(documentValue(QStringLiteral("select val from preferences where key = 'work'")).toString(),
                 QStringLiteral("1"));
        QVERIFY(doc->save());
        OtherConnection other(m_path);
        QCOMPARE(other.value(countText(QStringLiteral("preferences"))).toInt(), 1);
    }

    void writeProbeSeesALockButNotReadOnly()
    {
        {
            ScrivoFile created(m_path, sampleRecord());
        }
        {
            ScrivoFile doc(m_path, true);
            QVERIFY(doc.readOnly);
            // The probe answers whether somebody else holds the lock, not whether this document
            // may be written.
            QVERIFY(!doc.isWriteBlocked());
        }
        ScrivoFile *doc = new ScrivoFile(m_path, false);
        m_doc.reset(doc);
        QVERIFY(documentExec(QStringLiteral("PRAGMA busy_timeout = 50")));
        // Besides giving the answer, the probe must not keep a write lock of its own, or the other
        // connection could not take it just below.
        QVERIFY(!doc->isWriteBlocked());
        auto holder = std::make_unique<OtherConnection>(m_path);
        // Another process holds the write lock.
        QVERIFY(holder->exec(QStringLiteral("BEGIN IMMEDIATE")));
        // With BEGIN IMMEDIATE others may still read, but a second writer is refused, and that is
        // what the probe has to notice.
        QVERIFY(doc->isWriteBlocked());
        QVERIFY(holder->exec(QStringLiteral("ROLLBACK")));
        holder.reset();
        QVERIFY(!doc->isWriteBlocked());
    }

    void readOnlyDocumentWritesNothing()
    {
        {
            ScrivoFile created(m_path, sampleRecord());
        }
        ScrivoFile doc(m_path, true);
        QCOMPARE(doc.pageCount(), 1);
        // The change is refused at once and leaves no mark, so the document does not count as
        // unsaved.
        QVERIFY(!doc.setPreference(QStringLiteral("p"), QStringLiteral("1")));
        QVERIFY(!doc.hasUnsavedChanges());
        // Nothing to save is a success here, unlike the document in
        // unopenableFileIsReportedOnce(), which has no database and gives false.
        QVERIFY(doc.save());
    }

    void currentDocumentServesTheItemRecord()
    {
        ScrivoFile *doc = newDocument();
        QVERIFY(documentExec(QStringLiteral(
            "insert into items(pg_id, type, left, top, width, height, layer, script, locked_by, "
            "hidden, created_by, angle) values(%1, 'rect', 0, 0, 5, 5, 1, 'q.x()', 'anonymous', 1, "
            "'Anonymous', 30)").arg(doc->actPageId())));
        const int id = documentValue(QStringLiteral("select max(id) from items")).toInt();
        zt::setCurrentDocument(doc);
        QCOMPARE(zt::currentDocument(), doc);
        QCOMPARE(zt::openDocumentCache(), static_cast<zt::ScrivoFileCache *>(doc));
        // The columns are translated on reading: hidden 1 becomes visible false, and the author
        // 'Anonymous' becomes an empty name, while a lock by 'anonymous' still counts as a lock.
        const zt::StoredItemFields fields = zt::readStoredItemFields(id);
        QCOMPARE(fields.script, QStringLiteral("q.x()"));
        QVERIFY(!fields.lockedBy.isEmpty());
        QVERIFY(!fields.visible);
        QVERIFY(fields.createdBy.isEmpty());
        QCOMPARE(fields.angle, 30);
        // Destroying the current document has to clear every global way to it, or later callers
        // would follow a dangling pointer.
        m_doc.reset();
        QVERIFY(!zt::currentDocument());
        QVERIFY(!zt::openDocumentCache());
        QVERIFY(!zt::openDocumentItemReads());
    }

    void titleUpdateTellsTheQuickLaunchPanelOnClose()
    {
        RecordingHost host;
        ScrivoFile *doc = newDocument();
        doc->titleUpdateState = 1;
        // Closed here and not left to cleanup(), because the host is local to this test and would
        // be gone by then.
        m_doc.reset();
        QCOMPARE(host.count(QStringLiteral("updateDocumentActions")), 1);
    }
};

ZT_TEST_MAIN(TestScrivoFile)
#include "tst_scrivofile.moc"
