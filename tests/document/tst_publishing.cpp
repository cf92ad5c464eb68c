// Who owns a title's content: assignContentToUser leaves the published state
// (every row the author's, free hand gone, unlocked items and groups fixed, the
// publication recorded, users gone, the author's quick-launch entries and the
// highest exercise folder as preferences); removeForeignContent brings a
// published title back to it, pages through the page deletion's cascade, and
// refuses a document without an author; the audit dump's lines and its end;
// publishing the current page as a checked copy with its media beside it.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "common/parsing/packedtext.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "document/database/auditdump.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <memory>

using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::ScrivoFile;
using zt::test::RecordingHost;
using zt::test::TestEnv;

namespace {

// Inserts the row by SQL, past the document's page cache, so ready() has to run before the
// document's methods can count on it. Returns the new id, or -1 when the insert fails.
int publishingPage(int ord, const QString &owner, int masterId = 0, const QString &sub = QString())
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into pages(doc_id, ord, master_id, sub, created_by) values(1, ?, ?, ?, ?)"));
    q.addBindValue(ord);
    // A masterId of 0 is stored as NULL, which makes a page without a master.
    q.addBindValue(masterId > 0 ? QVariant(masterId) : QVariant(QVariant::Int));
    q.addBindValue(sub);
    // A null owner becomes NULL while an empty one stays an empty string; the tests need both
    // kinds of unowned row.
    q.addBindValue(owner.isNull() ? QVariant(QVariant::String) : QVariant(owner));
    if (!q.exec())
        return -1;
    const int id = q.lastInsertId().toInt();
    QSqlQuery stamp;
    stamp.prepare(QStringLiteral("update pages set created_on = '2024-06-01 10:00:00' where id = ?"));
    stamp.addBindValue(id);
    stamp.exec();
    return id;
}

// Puts a 10 by 10 item on the page by SQL, in the document's open transaction: another connection
// sees it only after a commit. Returns the id or -1.
int publishingItem(int pageId, const QString &type, const QString &owner, const QString &lockedBy = QString(),
                   const QString &src = QString())
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, created_by, locked_by, "
                             "src) values(?, ?, 0, 0, 10, 10, 0, ?, ?, ?)"));
    q.addBindValue(pageId);
    q.addBindValue(type);
    q.addBindValue(owner.isNull() ? QVariant(QVariant::String) : QVariant(owner));
    q.addBindValue(lockedBy.isNull() ? QVariant(QVariant::String) : QVariant(lockedBy));
    q.addBindValue(src);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

// Reads through the default connection, the open document's own, so changes not yet committed show
// too. A query that fails gives an empty list.
QList<int> publishingIds(const QString &sql)
{
    QList<int> ids;
    QSqlQuery q(QSqlDatabase::database());
    q.exec(sql);
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

// The bytes are on disk when this returns, as the file closes with its scope. A failed open ends
// this helper only, not the calling test.
void publishingWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Answers the file dialogs with the names in turn (an empty name cancels) and
// every message box with OK, keeping what the boxes said.
struct PublishingAnswers {
    // Used up from the front, one name for each file dialog.
    QStringList names;
    // The folder each dialog stood in when it opened, in order, so a test can check where a second
    // dialog starts.
    QStringList dialogStarts;
    QStringList boxes;  // "title|text"
    zt::test::ModalAnswerer answerer;

    // The lambda holds this object's address, so the object has to stay where it was made. The
    // answerer is declared last: the lists it fills exist before it and are destroyed after it.
    explicit PublishingAnswers(const QStringList &chosen)
        : names(chosen), answerer([this](QWidget *modal) {
              if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                  dialogStarts << dialog->directory().absolutePath();
                  // When the names run out the dialog is cancelled as well, so code that asks
                  // again after a refusal comes to an end.
                  const QString name = names.isEmpty() ? QString() : names.takeFirst();
                  if (name.isEmpty())
                      dialog->reject();
                  else
                      zt::test::chooseFile(dialog, name);
              } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                  boxes << box->windowTitle() + QLatin1Char('|') + box->text();
                  // A box without an OK button is accepted instead, so that it cannot block the
                  // test.
                  box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->accept();
              }
          })
    {
        // One publishing can show several windows in turn: a refused name brings a dialog, a
        // warning, a second dialog and the success box.
        answerer.setRepeat(true);
    }
};

} // namespace

// Each test follows the same path: open() makes an empty title, SQL helpers add rows behind the
// document's back, ready() brings the document in step and commits, and then the method under test
// runs. Results are read mostly through a second connection to the file, which shows committed
// rows only.
class TestPublishing : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Made anew by ready(), so a test sets the host's answers after that call.
    std::unique_ptr<RecordingHost> m_host;
    QString m_path;

    // Signs in "ucitel", who is neither the author "autor" nor the stranger "jiny" of the rows, so
    // an owner found in a result cannot be mistaken for the current login.
    void open()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("ucitel"), QString(), QString()});
        m_path = TestEnv::freshDir(QStringLiteral("publishing")) + QStringLiteral("/p.zt");
        m_doc.reset(new ScrivoFile(m_path, zt::DocumentRecord()));
    }

    // The tests write rows by SQL, which the document's record, page cache and preferences do not
    // notice, so all three are read again. The commit then makes the rows visible to other
    // connections and gives the tested method a saved state to start from.
    void ready()
    {
        m_doc->reloadDocumentRecord();
        m_doc->reloadPageCache();
        m_doc->loadPreferences();
        QVERIFY(m_doc->commit());
        m_host.reset(new RecordingHost);
        // Calls still queued from the set-up are delivered before the log is emptied; otherwise
        // they would turn up among the calls of the tested method.
        scrivofilefixture::deliverQueued();
        m_host->log.clear();
    }

private slots:
    // Runs after a failed test too. The host goes before the document, and the login is reset so
    // the next test does not inherit it.
    void cleanup()
    {
        m_host.reset();
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    void assignContentToUser()
    {
        open();
        const int first = m_doc->pageIdByOrd(1);
        // The page a new title starts with is given to the stranger too, so the check on pages has
        // a row that must change.
        QVERIFY(documentExec(QStringLiteral("update pages set created_by = 'jiny'")));
        const int free = publishingItem(first, QStringLiteral("freehand"), QStringLiteral("jiny"));
        const int loose = publishingItem(first, QStringLiteral("rect"), QStringLiteral("jiny"));
        // Has no owner but is locked: it must become the author's and still keep ignore_move at 0.
        const int locked = publishingItem(first, QStringLiteral("rect"), QString(), QStringLiteral("jiny"));
        // The number in the folder name exc0007 is what should come back as the preference
        // usedSwfExcNum = 7.
        const int exercise = publishingItem(first, QStringLiteral("flash"), QStringLiteral("jiny"), QString(),
                                            QStringLiteral("swf/user_swf/exc0007/index.swf"));
        QVERIFY(free > 0 && loose > 0 && locked > 0 && exercise > 0);
        // One unlocked and one locked group, as for the items: "volna" must end up fixed,
        // "zamcena" must not.
        QVERIFY(documentExec(QStringLiteral("insert into item_groups(name, layer, locked, created_by) "
                                            "values('volna', 1, 0, 'jiny'), ('zamcena', 1, 1, 'jiny')")));
        QVERIFY(documentExec(QStringLiteral("insert into users(login, passwd, color) values('zak', 'x', 'red')")));
        QVERIFY(documentExec(QStringLiteral("insert into preferences(key, val, created_by) "
                                            "values('basicTools', '1', 'jiny')")));
        // Gives updated_on a value, so that the NULL found later shows it was cleared.
        QVERIFY(documentExec(QStringLiteral("update documents set updated_on = '2024-01-01 00:00:00'")));
        // Split at "#" this gives qpHodiny, navig and qpCalc besides empty parts. The two that
        // begin with "qp" are expected as preferences; navig and the empty parts must leave no
        // row.
        zt::settings()->setValue(QStringLiteral("userpref"), QStringLiteral("#qpHodiny#navig#qpCalc##"));
        ready();

        m_doc->assignContentToUser(QStringLiteral("autor"));

        // Nothing in the test commits after the call, so whatever this connection sees was
        // committed by assignContentToUser itself.
        OtherConnection other(m_path);
        // The ifnull is needed because NULL != 'autor' is NULL in SQL, which the where clause
        // drops: rows left without an owner would go uncounted.
        for (const char *table : {"pages", "items", "item_groups", "preferences"})
            QCOMPARE(other.value(QStringLiteral("select count(*) from %1 where ifnull(created_by, '') != 'autor'")
                                     .arg(QLatin1String(table)))
                         .toInt(),
                     0);
        QCOMPARE(other.value(QStringLiteral("select count(*) from items where type = 'freehand'")).toInt(), 0);
        QCOMPARE(other.value(QStringLiteral("select ignore_move from items where id = %1").arg(loose)).toInt(), 1);
        QCOMPARE(other.value(QStringLiteral("select ignore_move from items where id = %1").arg(locked)).toInt(), 0);
        QCOMPARE(other.value(QStringLiteral("select ignore_move from item_groups where name = 'volna'")).toInt(), 1);
        QCOMPARE(other.value(QStringLiteral("select ignore_move from item_groups where name = 'zamcena'")).toInt(), 0);
        QCOMPARE(other.value(QStringLiteral("select count(*) from users")).toInt(), 0);
        QCOMPARE(other.value(QStringLiteral("select created_by from documents")).toString(), QStringLiteral("autor"));
        QVERIFY(other.value(QStringLiteral("select updated_on from documents")).isNull());
        QVERIFY(!other.value(QStringLiteral("select created_on from documents")).toString().isEmpty());
        QMap<QString, QString> preferences;
        {
            QSqlQuery q(other.db());
            q.exec(QStringLiteral("select key, val from preferences"));
            while (q.next())
                preferences.insert(q.value(0).toString(), q.value(1).toString());
        }
        // The whole set is compared, so an extra key fails as well. basicTools was in the title
        // before, the two qp entries come from the settings, and 7 comes from exc0007.
        const QMap<QString, QString> expected{{QStringLiteral("basicTools"), QStringLiteral("1")},
                                              {QStringLiteral("qpHodiny"), QStringLiteral("1")},
                                              {QStringLiteral("qpCalc"), QStringLiteral("1")},
                                              {QStringLiteral("usedSwfExcNum"), QStringLiteral("7")}};
        QCOMPARE(preferences, expected);
        // The cached row follows.
        QCOMPARE(m_doc->document().createdBy, QStringLiteral("autor"));
        // The row now belongs to "autor" while "ucitel" is signed in, so the preference is closed
        // to the current user.
        QVERIFY(m_doc->mayChangePreference(QStringLiteral("qpHodiny")) == false);
    }

    // Free hand and everything not the author's goes; a foreign page goes with
    // its previews, letter rows and every item on it (the author's too), the
    // page order closes up and the current page is one that exists. A page
    // made afterwards takes the id of a page deleted (SQLite gives a new row
    // the highest id + 1) and holds nothing of that page.
    void removeForeignContent()
    {
        open();
        // Six pages result: the author's at 1 and 4, strangers' at 2, 5 and 6, and one without an
        // owner at 3. The page at 5 is a subpage of the author's page 4, so a foreign subpage has
        // to go while its master stays.
        const int first = m_doc->pageIdByOrd(1);
        QVERIFY(documentExec(QStringLiteral("update pages set created_by = 'autor'")));
        QVERIFY(documentExec(QStringLiteral("update documents set created_by = 'autor', "
                                            "created_on = '2024-01-01 00:00:00'")));
        const int foreign = publishingPage(2, QStringLiteral("jiny"));
        const int unowned = publishingPage(3, QString());
        const int own = publishingPage(4, QStringLiteral("autor"));
        // The foreign page made next after the author's last one: its id is
        // the one the next new page gets.
        const int lastForeign = publishingPage(6, QStringLiteral("jiny"));
        // Inserted after lastForeign although its ord is lower, so lastForeign keeps the id that
        // directly follows the author's page.
        const int foreignSub = publishingPage(5, QStringLiteral("jiny"), own, QStringLiteral("a"));
        const int kept = publishingItem(first, QStringLiteral("rect"), QStringLiteral("autor"));
        const int keptOnOwn = publishingItem(own, QStringLiteral("rect"), QStringLiteral("autor"));
        // Free hand is removed even where it is the author's own.
        publishingItem(first, QStringLiteral("freehand"), QStringLiteral("autor"));
        publishingItem(first, QStringLiteral("rect"), QStringLiteral("jiny"));
        // NULL and the empty string are both tried: either one means the item is not the author's.
        publishingItem(own, QStringLiteral("rect"), QString());
        publishingItem(own, QStringLiteral("rect"), QStringLiteral(""));
        // The author's item on a foreign page goes with the page, so its owner does not save it.
        publishingItem(foreign, QStringLiteral("rect"), QStringLiteral("autor"));
        QVERIFY(documentExec(QStringLiteral("insert into page_previews(page_id, pixmap) values(%1, 'x')").arg(foreign)));
        QVERIFY(documentExec(QStringLiteral("insert into letter_coords(pg_id, letters) values(%1, 'ab')").arg(foreign)));
        // An item, a preview and a letter row on the page whose id is used again later: anything
        // left of them would then show up on the new page.
        publishingItem(lastForeign, QStringLiteral("rect"), QStringLiteral("autor"));
        QVERIFY(documentExec(
            QStringLiteral("insert into page_previews(page_id, pixmap) values(%1, 'x')").arg(lastForeign)));
        QVERIFY(documentExec(QStringLiteral("insert into letter_coords(pg_id, letters) values(%1, 'cd')").arg(lastForeign)));
        ready();
        // The current page is one that will be deleted, so the method has to move to another page.
        m_doc->setActPage(foreign);
        QCOMPARE(m_doc->actPageId(), foreign);

        {
            // Quietly: no refusal is shown for the pages it deletes.
            zt::test::ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            answer.setRepeat(true);
            QVERIFY(m_doc->removeForeignContent());
            // The answerer would have closed any message box, so a count of 0 shows that none came
            // up.
            QCOMPARE(answer.answered(), 0);
        }

        OtherConnection other(m_path);
        QList<int> pages;
        {
            QSqlQuery q(other.db());
            q.exec(QStringLiteral("select id, ord from pages order by ord"));
            while (q.next()) {
                pages << q.value(0).toInt();
                // The size after the append is the ord expected for this row, so the comparison
                // demands 1, 2 with no gap.
                QCOMPARE(q.value(1).toInt(), pages.size());
            }
        }
        // The author's second page has moved up from ord 4 to 2.
        QCOMPARE(pages, QList<int>({first, own}));
        QList<int> items;
        {
            QSqlQuery q(other.db());
            q.exec(QStringLiteral("select id from items order by id"));
            while (q.next())
                items << q.value(0).toInt();
        }
        // One item is left on each of the two pages, out of the eight inserted above.
        QCOMPARE(items, QList<int>({kept, keptOnOwn}));
        QCOMPARE(other.value(QStringLiteral("select count(*) from page_previews")).toInt(), 0);
        QCOMPARE(other.value(QStringLiteral("select count(*) from letter_coords")).toInt(), 0);
        QVERIFY(pages.contains(m_doc->actPageId()));
        // The cached page records must be gone as well, not just the rows in the file.
        QVERIFY(!m_doc->pageRecord(unowned) && !m_doc->pageRecord(foreignSub));

        // The highest id left is that of the author's second page, so the new page gets the next
        // one, which lastForeign had.
        const int fresh = m_doc->insertPageAfter(2);
        QCOMPARE(fresh, lastForeign);
        for (const char *table : {"items", "page_previews", "letter_coords"}) {
            // The page column is called page_id in page_previews and pg_id in the other two
            // tables.
            const char *column = QByteArray(table) == "page_previews" ? "page_id" : "pg_id";
            // Read through the document's own connection, since the test has not committed the new
            // page.
            QCOMPARE(documentValue(QStringLiteral("select count(*) from %1 where %2 = %3")
                                       .arg(QLatin1String(table), QLatin1String(column))
                                       .arg(fresh))
                         .toInt(),
                     0);
        }
    }

    // Without an author every row would be foreign: nothing goes.
    void removeForeignContentWithoutAuthor()
    {
        // The title is left without a recorded author, and with that the method has to return
        // false before it deletes anything.
        open();
        const int first = m_doc->pageIdByOrd(1);
        publishingPage(2, QStringLiteral("jiny"));
        publishingItem(first, QStringLiteral("rect"), QStringLiteral("jiny"));
        ready();
        QVERIFY(!m_doc->removeForeignContent());
        // Two pages, the title's first and the one inserted. The default connection would show a
        // deletion even if it had not been committed.
        QCOMPARE(publishingIds(QStringLiteral("select id from pages")).size(), 2);
        QCOMPARE(publishingIds(QStringLiteral("select id from items")).size(), 1);
    }

    // The page is published into another folder: the copy holds every row, the
    // page's items belong to the title's author (the signed-in user when none is
    // recorded) and, unlocked, cannot be moved; other pages stay as they were;
    // only the page's media go along; the link names the page's first printed
    // number and opens the copy in place at the page.
    void publishActPage_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<QString>("session");
        QTest::addColumn<QString>("expected");
        QTest::newRow("recorded author") << QStringLiteral("autor") << QStringLiteral("lucie") << QStringLiteral("autor");
        // The session's user, not the administrator the current login record holds.
        QTest::newRow("signed-in user") << QString() << QStringLiteral("lucie") << QStringLiteral("lucie");
        // The login "anonymous" counts as nobody, so it must not be written as an owner. The
        // comparison accepts NULL and an empty string alike, as both read back as an empty
        // QString.
        QTest::newRow("nobody signed in") << QString() << QStringLiteral("anonymous") << QString();
    }

    void publishActPage()
    {
        QFETCH(QString, author);
        QFETCH(QString, session);
        QFETCH(QString, expected);
        open();
        const QString folder = QFileInfo(m_path).absolutePath();
        // Inserts after page 1 and then after page 2, which with the first page makes three.
        for (int i = 1; i < 3; ++i)
            m_doc->insertPageAfter(i);
        const int shown = m_doc->pageIdByOrd(3);
        const int other = m_doc->pageIdByOrd(1);
        // Three items to tell apart: an unlocked one on the published page, a locked one there,
        // and one on another page that must keep its owner.
        const int picture = publishingItem(shown, QStringLiteral("image"), QStringLiteral("jiny"), QString(),
                                           QStringLiteral("images/a.png"));
        const int locked = publishingItem(shown, QStringLiteral("rect"), QStringLiteral("jiny"), QStringLiteral("jiny"));
        const int elsewhere = publishingItem(other, QStringLiteral("image"), QStringLiteral("jiny"), QString(),
                                             QStringLiteral("images/b.png"));
        QVERIFY(picture > 0 && locked > 0 && elsewhere > 0);
        publishingWrite(folder + QStringLiteral("/images/a.png"), "A");
        publishingWrite(folder + QStringLiteral("/images/b.png"), "B");
        // Without a recorded author the empty string is stored, so that row also shows that an
        // empty created_by falls back to the session's user.
        QVERIFY(documentExec(QStringLiteral("update documents set start_page = 5, dbl_pg = 1, created_by = '%1'")
                                 .arg(author)));
        ready();
        // Has to come after ready(), which replaces the host and with it any answer set before.
        m_host->loginSessionAnswer.login = session;
        m_doc->setActPage(shown);
        const QByteArray syncId = m_doc->pageRecord(shown)->syncId;

        const QString target = TestEnv::freshDir(QStringLiteral("published")) + QStringLiteral("/kopie.zt");
        PublishingAnswers answers({target});
        QVERIFY(m_doc->publishActPage(true));
        // One box only: the name was accepted at once and the media were copied without a message.
        QCOMPARE(answers.boxes, QStringList{QStringLiteral("Hotovo|Vypublikování aktuální stránky proběhlo úspěšně.")});

        OtherConnection copy(target);
        // The copy holds the whole title, although only one page is published.
        QCOMPARE(copy.value(QStringLiteral("select count(*) from pages")).toInt(), 3);
        QCOMPARE(copy.value(QStringLiteral("select created_by from items where id = %1").arg(picture)).toString(), expected);
        QCOMPARE(copy.value(QStringLiteral("select ignore_move from items where id = %1").arg(picture)).toInt(), 1);
        QCOMPARE(copy.value(QStringLiteral("select created_by from items where id = %1").arg(locked)).toString(), expected);
        // A locked item changes its owner like the others but is not marked with ignore_move.
        QCOMPARE(copy.value(QStringLiteral("select ignore_move from items where id = %1").arg(locked)).toInt(), 0);
        QCOMPARE(copy.value(QStringLiteral("select created_by from items where id = %1").arg(elsewhere)).toString(),
                 QStringLiteral("jiny"));
        QCOMPARE(copy.value(QStringLiteral("select ignore_move from items where id = %1").arg(elsewhere)).toInt(), 0);
        const QString published = QFileInfo(target).absolutePath();
        // a.png is named by the published page, b.png only by page 1; both lie in the source
        // folder, so the choice is made by the page's items.
        QVERIFY(QFile::exists(published + QStringLiteral("/images/a.png")));
        QVERIFY(!QFile::exists(published + QStringLiteral("/images/b.png")));
        // All five folders are expected beside the copy, although the page's one media file is an
        // image.
        for (const char *sub : {"images", "swf", "video", "ext", "audio"})
            QVERIFY2(QFileInfo(published + QLatin1Char('/') + QLatin1String(sub)).isDir(), sub);
        // The open document is unchanged by the copy's updates.
        QCOMPARE(documentValue(QStringLiteral("select created_by from items where id = %1").arg(picture)).toString(),
                 QStringLiteral("jiny"));

        // Start page 5, double pages: the page of ord 3 begins at 9.
        QCOMPARE(m_host->ztLinks.size(), 1);
        // With double pages each page takes two numbers, so ord 3 begins at 5 + 2 * 2 = 9.
        QVERIFY2(m_host->ztLinks[0].first.endsWith(QStringLiteral("kopie.zt#9")), qPrintable(m_host->ztLinks[0].first));
        // The link is relative, so it holds no absolute path to the published copy.
        QVERIFY(!QDir::isAbsolutePath(m_host->ztLinks[0].first));
        const QStringList tokens = m_host->ztLinks[0].second.split(QLatin1Char('|'));
        QVERIFY(tokens.contains(QStringLiteral("OpenReplace:1")));
        // The sync id was read from the open document before publishing. The token must carry the
        // same id in its packed form, so that the link finds the page by id and not by number
        // alone.
        QVERIFY(tokens.contains(QStringLiteral("OpenPageSyncId:") + QString::fromLatin1(zt::packText6(syncId))));
    }

    // Cancelling writes and saves nothing; an existing name is refused with a
    // warning and the dialog opens again at it; a file the page's item names but
    // that is missing stops the publishing with its message, no success and no
    // link; without the link flag no link item is asked for.
    void publishActPageRefusals()
    {
        open();
        const int page = m_doc->pageIdByOrd(1);
        ready();
        m_doc->setActPage(page);
        // Inserted after ready() has committed, so this row is pending and shows whether a call
        // saved the document.
        const int unsaved = publishingItem(page, QStringLiteral("rect"), QStringLiteral("ucitel"));
        const QString folder = TestEnv::freshDir(QStringLiteral("published"));
        {
            PublishingAnswers answers({QString()});
            QVERIFY(!m_doc->publishActPage(true));
            QVERIFY(answers.boxes.isEmpty());
            QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
            // The item is still missing in the file, so a cancelled dialog did not commit the
            // pending rows.
            OtherConnection saved(m_path);
            QCOMPARE(saved.value(QStringLiteral("select count(*) from items where id = %1").arg(unsaved)).toInt(), 0);
        }
        const QString existing = folder + QStringLiteral("/stary.zt");
        publishingWrite(existing, "old");
        const QString fresh = folder + QStringLiteral("/novy.zt");
        {
            // The first name exists and is refused, the second is free. The second dialog has to
            // start in the folder of the refused file.
            PublishingAnswers answers({existing, fresh});
            QVERIFY(m_doc->publishActPage(false));
            QCOMPARE(answers.boxes.value(0), QStringLiteral("Zvolený soubor existuje|Zvolený soubor existuje.\n"
                                                            "Zvolte, prosím, neexistující soubor."));
            QCOMPARE(answers.dialogStarts.value(1), folder);
            // The warning and the success message, nothing else.
            QCOMPARE(answers.boxes.size(), 2);
            // The refused file must keep its content, as the choice alone may not overwrite it.
            QFile old(existing);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old"));
            OtherConnection copy(fresh);
            // The item that was pending after the cancel is in the copy now: once a name is
            // accepted, the document's unsaved rows go along.
            QCOMPARE(copy.value(QStringLiteral("select count(*) from items where id = %1").arg(unsaved)).toInt(), 1);
        }
        QVERIFY(m_host->ztLinks.isEmpty());

        // No file is written for this picture, so copying the page's media has to fail.
        const int missing = publishingItem(page, QStringLiteral("image"), QStringLiteral("ucitel"), QString(),
                                           QStringLiteral("images/chybi.png"));
        const QString target = folder + QStringLiteral("/bez.zt");
        {
            PublishingAnswers answers({target});
            QVERIFY(!m_doc->publishActPage(true));
            // The error is the only box; the success message must not follow it.
            QCOMPARE(answers.boxes.size(), 1);
            QVERIFY2(answers.boxes[0].startsWith(QStringLiteral("Chyba při kopírování souborů|Soubor images/chybi.png "
                                                                "neexistuje.")),
                     qPrintable(answers.boxes[0]));
            // The copy stays whole, without the page's changes.
            OtherConnection copy(target);
            QCOMPARE(copy.value(QStringLiteral("select ignore_move from items where id = %1").arg(missing)).toInt(), 0);
        }
        QVERIFY(m_host->ztLinks.isEmpty());
        // The named connection used for the copy must be removed after the failure too, or its
        // name would still be registered at the next publishing.
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("qt_sql_publishActPg")));
    }

    void auditDump()
    {
        open();
        const int first = m_doc->pageIdByOrd(1);
        const int item = publishingItem(first, QStringLiteral("rect"), QStringLiteral("jiny"));
        // A fixed time and sync id make the expected line computable. updated_on is read only
        // after this update, because the update itself changes it.
        QVERIFY(documentExec(QStringLiteral("update items set created_on = '2024-02-03 04:05:06', "
                                            "sync_id = 'Ab1' where id = %1").arg(item)));
        // The store stamps updated_on itself.
        const QByteArray updated =
            documentValue(QStringLiteral("select updated_on from items where id = %1").arg(item)).toString().toUtf8();
        ready();
        const QString path = TestEnv::freshDir(QStringLiteral("audit")) + QStringLiteral("/audit.txt");
        QVERIFY(zt::writeAuditDump(path, QSqlDatabase::database()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The closing OK line marks a dump written to its end; the file uses CR LF line ends.
        QVERIFY(bytes.endsWith("\r\nOK\r\n"));
        // Splitting at LF leaves the CR on each line, which is why the expected text ends in "\r".
        const QList<QByteArray> lines = bytes.split('\n');
        // items first, in id order; documents and pages follow.
        QCOMPARE(lines.first(), QByteArray("items ") + QByteArray::number(item) +
                                    "\tjiny\t2024-02-03 04:05:06\t" + updated + '\t' +
                                    zt::packText6("Ab1") + "\r");
        // Records the first line of each table. The item's line has index 0, so documents must
        // start above 0 and pages after that.
        int documentsLine = -1, pagesLine = -1;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith("documents ") && documentsLine < 0)
                documentsLine = i;
            if (lines[i].startsWith("pages ") && pagesLine < 0)
                pagesLine = i;
        }
        QVERIFY(documentsLine > 0 && pagesLine > documentsLine);

        // A folder that is not there: false, and nothing written.
        QVERIFY(!zt::writeAuditDump(path + QStringLiteral(".missing/x.txt"), QSqlDatabase::database()));
    }
};

ZT_TEST_MAIN(TestPublishing)
#include "tst_publishing.moc"
