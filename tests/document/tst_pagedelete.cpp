// Page previews, page icons and the deletion of pages of the open document:
// which page becomes current, sub-page renaming, the page order and the page
// numbers in jumps, the refusals (sub-pages, published pages, other owners),
// and a deletion whose statement fails leaving the page whole.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/records/byteforms.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QMessageBox>
#include <QSqlQuery>
#include <memory>

using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::RecordingHost;
using zt::test::TestEnv;

namespace {

// Writes straight to the pages table of the open document, bypassing its page cache; ready() has
// to run before the document is asked about the page. The ord is stored as given and no other page
// is moved, so the caller has to pick a free one. Returns -1 when the insert fails.
int pagedeleteInsertPage(int ord, int masterId = 0, const QString &sub = QString(),
                         const QString &createdOn = QStringLiteral("2020-01-01 10:00:00"),
                         const QString &owner = QString())
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into pages(doc_id, ord, master_id, sub, created_on, created_by) "
                             "values(1, :ord, :master, :sub, :on, :by)"));
    q.bindValue(QStringLiteral(":ord"), ord);
    // A master page has a null master_id, not 0, so a missing master is bound as a typed null.
    q.bindValue(QStringLiteral(":master"), masterId > 0 ? QVariant(masterId) : QVariant(QVariant::Int));
    q.bindValue(QStringLiteral(":sub"), sub);
    q.bindValue(QStringLiteral(":on"), createdOn);
    q.bindValue(QStringLiteral(":by"), owner);
    if (!q.exec())
        return -1;
    const int id = q.lastInsertId().toInt();
    // The insert stamps the present time; the page keeps the time given.
    QSqlQuery stamp;
    // The refusal tests compare page times with the document's time, so the given time must really
    // be in the row.
    stamp.prepare(QStringLiteral("update pages set created_on = :on where id = :id"));
    stamp.bindValue(QStringLiteral(":on"), createdOn);
    stamp.bindValue(QStringLiteral(":id"), id);
    stamp.exec();
    return id;
}

// Adds an item by plain SQL, without an undo step. The src matters for jumps, where it holds the
// ord of the target page as text.
int pagedeleteInsertItem(int pageId, const QString &type, const QString &src = QString())
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src) "
                             "values(:pg, :type, 0, 0, 10, 10, 0, :src)"));
    q.bindValue(QStringLiteral(":pg"), pageId);
    q.bindValue(QStringLiteral(":type"), type);
    q.bindValue(QStringLiteral(":src"), src);
    if (!q.exec())
        return -1;
    return q.lastInsertId().toInt();
}

// The condition is pasted into the SQL as written, so text values in it need their own quotes.
int pagedeleteCount(const QString &table, const QString &condition)
{
    return documentValue(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where ") + condition)
        .toInt();
}

// A single colour makes one pixel enough to recognise the picture, and two calls with the same
// colour give equal images.
QImage pagedeletePicture(const QColor &colour)
{
    QImage image(16, 12, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

// The tests share one pattern: open() creates a document with one page, rows are added by SQL,
// ready() brings the document in line with them and makes it clean, and then the action is tested.
// Rows added after ready() would be missing from the page cache. Results are mostly checked in the
// database and in the document object, since the two could drift apart.
class TestPageDelete : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    std::unique_ptr<RecordingHost> m_host;

    // Called by each test itself rather than by an init(), because the rows have to be inserted
    // between this and ready().
    void open()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        // Assigned after load(), so that loading does not replace it.
        zt::prefs().autoSavePeriod = 0;
        // The user is set before the document is created. Pages owned by "colleague" then belong
        // to someone else.
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("pagedelete")) + QStringLiteral("/p.zt"),
                                   zt::DocumentRecord()));
    }

    // The order matters. The cache is reloaded to learn about rows inserted by SQL, and the commit
    // resets the unsaved state to 0, from which the tests measure. The host is created next, and
    // events still queued are delivered before its log is cleared, so the log holds just what the
    // tested action causes.
    void ready()
    {
        m_doc->reloadPageCache();
        QVERIFY(m_doc->commit());
        m_host.reset(new RecordingHost);
        scrivofilefixture::deliverQueued();
        m_host->log.clear();
    }

private slots:
    void cleanup()
    {
        // The host goes before the document, the reverse of the order in which they were created.
        m_host.reset();
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // Deleting the current master page: the next page when it is a master page,
    // otherwise the previous one; the later pages and jumps to them move down.
    void currentMasterPage_data()
    {
        // In both rows page 4 of six is deleted. A following master page moves from ord 5 to 4 and
        // becomes current, hence 4; when page 5 is a sub-page, page 3 becomes current and keeps
        // its ord.
        QTest::addColumn<bool>("nextIsSubPage");
        QTest::addColumn<int>("expectedOrdOfNewCurrent");
        QTest::newRow("next is a master page") << false << 4;
        QTest::newRow("next is a sub-page") << true << 3;
    }
    void currentMasterPage()
    {
        QFETCH(bool, nextIsSubPage);
        QFETCH(int, expectedOrdOfNewCurrent);
        open();
        // The leading 0 is a filler that makes the index equal to the ord, so pages[4] is the id
        // of page 4.
        QList<int> pages = {0, m_doc->actPageId()};
        for (int ord = 2; ord <= 4; ++ord)
            pages << pagedeleteInsertPage(ord);
        // Page 5 is a master page, or a sub-page of page 3.
        pages << (nextIsSubPage ? pagedeleteInsertPage(5, pages[3], QStringLiteral("a"))
                                : pagedeleteInsertPage(5));
        // A page behind the neighbour in both rows, to show that the shift reaches further than
        // the page next to the gap.
        pages << pagedeleteInsertPage(6);
        // This jump names ord 6, behind the deleted page, and has to become 5. The next one names
        // ord 3, in front of it, and must not change.
        const int jump7 = pagedeleteInsertItem(pages[1], QStringLiteral("jump"), QStringLiteral("6"));
        const int jump3 = pagedeleteInsertItem(pages[1], QStringLiteral("jump"), QStringLiteral("3"));
        const int onPage = pagedeleteInsertItem(pages[4], QStringLiteral("rect"));
        // The text is no picture; the test needs the row just to see it removed with the page.
        documentExec(QStringLiteral("insert into page_previews(page_id, pixmap) values(%1, 'x')").arg(pages[4]));
        ready();
        QVERIFY(m_doc->setActPage(pages[4]) >= 0);

        QVERIFY(m_doc->deleteActPage());
        QCOMPARE(m_doc->actPageOrd(), expectedOrdOfNewCurrent);
        // The id is checked besides the ord, because after the shift a different page could stand
        // at the expected ord.
        QCOMPARE(m_doc->actPageId(), nextIsSubPage ? pages[3] : pages[5]);
        QCOMPARE(m_doc->pageCount(), 5);
        QVERIFY(!m_doc->pageRecord(pages[4]));
        QCOMPARE(pagedeleteCount(QStringLiteral("pages"), QStringLiteral("id = %1").arg(pages[4])), 0);
        QCOMPARE(pagedeleteCount(QStringLiteral("items"), QStringLiteral("id = %1").arg(onPage)), 0);
        QCOMPARE(pagedeleteCount(QStringLiteral("page_previews"), QStringLiteral("page_id = %1").arg(pages[4])), 0);
        // The ord is read from the table and then from the document, as a shift has to reach both.
        QCOMPARE(documentValue(QStringLiteral("select ord from pages where id = %1").arg(pages[6])).toInt(), 5);
        QCOMPARE(m_doc->pageOrd(pages[6]), 5);
        QCOMPARE(documentValue(QStringLiteral("select src from items where id = %1").arg(jump7)).toString(),
                 QStringLiteral("5"));
        QCOMPARE(documentValue(QStringLiteral("select src from items where id = %1").arg(jump3)).toString(),
                 QStringLiteral("3"));
        QVERIFY(m_host->log.contains(QStringLiteral("prunePageHistory")));
        // 1 stands for changed content, in contrast to 0 for a clean document and -1 when nothing
        // but a preview has changed.
        QCOMPARE(m_doc->unsavedChangeState(), 1);
    }

    // Sub-pages "a", "b", "c" of one master: the later siblings take the names
    // one letter down and the current page goes to the neighbour.
    void subPages_data()
    {
        // The new current page is given by its name before the deletion, because siblings are
        // renamed: when "b" goes, the page that was "c" becomes current and is called "b" from
        // then on.
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("deleted");
        QTest::addColumn<QString>("newCurrent"); // "master" or the old name
        QTest::addColumn<QStringList>("namesLeft");
        QTest::newRow("b of three") << 3 << "b" << "c" << QStringList{"a", "b"};
        QTest::newRow("last of three") << 3 << "c" << "b" << QStringList{"a", "b"};
        QTest::newRow("first of three") << 3 << "a" << "b" << QStringList{"a", "b"};
        // With no sibling left, the master page itself becomes current.
        QTest::newRow("the only one") << 1 << "a" << "master" << QStringList{};
    }
    void subPages()
    {
        QFETCH(int, count);
        QFETCH(QString, deleted);
        QFETCH(QString, newCurrent);
        QFETCH(QStringList, namesLeft);
        open();
        const int master = m_doc->actPageId();
        // Maps the old names to ids and is deliberately not updated, as the expected page is
        // looked up by its old name.
        QMap<QString, int> byName;
        // Names and ords run together from "a" at ord 2, directly behind the master page at ord 1.
        for (int i = 0; i < count; ++i) {
            const QString name(QChar('a' + i));
            byName.insert(name, pagedeleteInsertPage(2 + i, master, name));
        }
        ready();
        QVERIFY(m_doc->setActPage(byName.value(deleted)) >= 0);

        QVERIFY(m_doc->deleteActPage());
        // Comparing ids proves which page was chosen; a name would be ambiguous after the
        // renaming.
        QCOMPARE(m_doc->actPageId(), newCurrent == QLatin1String("master") ? master : byName.value(newCurrent));
        QStringList stored;
        // Reads the stored names. The same list is then built from the document's cache, so a
        // rename that reached just one of them fails.
        QSqlQuery q(QStringLiteral("select sub from pages where master_id = %1 order by sub").arg(master));
        while (q.next())
            stored << q.value(0).toString();
        QCOMPARE(stored, namesLeft);
        QStringList cached;
        for (int id : m_doc->subPagesByName(master))
            cached << m_doc->pageSub(id);
        // Sorted because the test is about which names are left, not about the order in which the
        // cache returns them.
        std::sort(cached.begin(), cached.end());
        QCOMPARE(cached, namesLeft);
    }

    // Refusals delete nothing: a master page with sub-pages (silently), a
    // published regular page (with the message), another user's page.
    void refusals_data()
    {
        // An empty message means that no dialog may appear at all, which is the case for a master
        // page with sub-pages.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("has sub-pages") << "master" << QString();
        QTest::newRow("published at that time") << "published" << "Vypublikovanou řádnou stránku nelze smazat.";
        QTest::newRow("other owner") << "owner" << "Stránku vlastní jiný uživatel, změny nebudou uloženy.";
    }
    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        open();
        const int first = m_doc->actPageId();
        // The page carries a fixed creation time, which the "published" row below copies into the
        // document record.
        int target = pagedeleteInsertPage(2, 0, QString(), QStringLiteral("2020-01-01 10:00:00"),
                                          kind == QLatin1String("owner") ? QStringLiteral("colleague") : QString());
        // A single sub-page is enough to block the deletion of its master.
        if (kind == QLatin1String("master"))
            pagedeleteInsertPage(3, target, QStringLiteral("a"));
        // The document gets exactly the page's time, so the test covers the boundary: a page as
        // old as the publication counts as published.
        if (kind == QLatin1String("published"))
            documentExec(QStringLiteral("update documents set created_on = '2020-01-01 10:00:00'"));
        const int item = pagedeleteInsertItem(target, QStringLiteral("rect"));
        // The document row was changed by SQL, and ready() refreshes the page cache but not this
        // record.
        m_doc->reloadDocumentRecord();
        ready();

        // Has to exist before the deletion starts, since a message box blocks until something
        // answers it. It also keeps the texts for the comparison below.
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        // The page is deleted by id while another page is current, so a refusal must leave the
        // current page alone too.
        QVERIFY(!m_doc->deletePage(target));
        // The whole list is compared, so a second dialog or an unexpected one fails the test.
        QCOMPARE(answer.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(pagedeleteCount(QStringLiteral("pages"), QStringLiteral("id = %1").arg(target)), 1);
        QCOMPARE(pagedeleteCount(QStringLiteral("items"), QStringLiteral("id = %1").arg(item)), 1);
        QVERIFY(m_doc->pageRecord(target));
        QCOMPARE(m_doc->actPageId(), first);
        // Still 0: a refused deletion must not mark the document as changed.
        QCOMPARE(m_doc->unsavedChangeState(), 0);
    }

    // A page created after the publication may go; so may a sub-page whatever
    // its time.
    void publishedTitleAllowsLaterPages()
    {
        open();
        // Created in 2021, after the publication time of 2020 set below.
        const int later = pagedeleteInsertPage(2, 0, QString(), QStringLiteral("2021-05-01 08:00:00"));
        // Created in 2019, before the publication; a regular page of that age would be refused,
        // but this one has a master.
        const int sub = pagedeleteInsertPage(3, m_doc->actPageId(), QStringLiteral("a"),
                                             QStringLiteral("2019-01-01 08:00:00"));
        documentExec(QStringLiteral("update documents set created_on = '2020-01-01 10:00:00'"));
        m_doc->reloadDocumentRecord();
        ready();
        QVERIFY(m_doc->deletePage(later));
        QVERIFY(m_doc->deletePage(sub));
    }

    // A statement that fails midway leaves the page with its items, preview
    // and letter rows, and the undo history as it was.
    void failingStatementRollsTheWholeDeleteBack()
    {
        // Makes one statement inside the deletion fail and checks that the statements around it
        // had no lasting effect either.
        open();
        const int first = m_doc->actPageId();
        const int page = pagedeleteInsertPage(2);
        const int a = pagedeleteInsertItem(page, QStringLiteral("rect"));
        const int b = pagedeleteInsertItem(page, QStringLiteral("rect"));
        documentExec(QStringLiteral("insert into page_previews(page_id, pixmap) values(%1, 'x')").arg(page));
        // The trigger set up below fires per deleted row, so without this row the deletion would
        // simply succeed.
        documentExec(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(%1, 'ab', '')").arg(page));
        ready();
        QVERIFY(m_doc->setActPage(page) >= 0);
        // Leaves one undo step behind, from position 0 to 5, as evidence that the failed deletion
        // does not empty the history.
        m_doc->setItemPos(a, 5, 5);
        // In SQLite raise(abort) takes back the failing statement alone and leaves earlier ones of
        // the transaction in force. Items or previews removed before it return only if the
        // deletion rolls back as a whole.
        QVERIFY(documentExec(QStringLiteral("create temp trigger pagedelete_refuse before delete on letter_coords "
                                            "begin select raise(abort, 'refused'); end")));

        QVERIFY(!m_doc->deleteActPage());
        QCOMPARE(pagedeleteCount(QStringLiteral("pages"), QStringLiteral("id = %1").arg(page)), 1);
        QCOMPARE(pagedeleteCount(QStringLiteral("items"), QStringLiteral("pg_id = %1").arg(page)), 2);
        QCOMPARE(pagedeleteCount(QStringLiteral("items"), QStringLiteral("id = %1").arg(b)), 1);
        QCOMPARE(pagedeleteCount(QStringLiteral("page_previews"), QStringLiteral("page_id = %1").arg(page)), 1);
        QCOMPARE(pagedeleteCount(QStringLiteral("letter_coords"), QStringLiteral("pg_id = %1").arg(page)), 1);
        // The current page must not have moved to a neighbour, as the page still exists.
        QCOMPARE(m_doc->actPageId(), page);
        QCOMPARE(m_doc->pageCount(), 2);
        Q_UNUSED(first);
        // The move before the failed delete can still be undone.
        QVERIFY(m_doc->undoStep(false) != 0);
        // Back at 0, the position before setItemPos(), so the step was really undone and not
        // merely reported.
        QCOMPARE(documentValue(QStringLiteral("select left from items where id = %1").arg(a)).toInt(), 0);
        documentExec(QStringLiteral("drop trigger pagedelete_refuse"));
    }

    // Previews: one row per page, the same picture on a clean document writes
    // nothing, a new one gives the preview-only state.
    void previews()
    {
        open();
        const int page = m_doc->actPageId();
        ready();
        // A page without a preview row gives a null image.
        QVERIFY(ScrivoFile::pagePreview(page).isNull());

        m_doc->setPagePreview(page, pagedeletePicture(Qt::red));
        // The state is -1, not 1: a preview alone is kept apart from a change of content, both for
        // the document and for the page record.
        QCOMPARE(m_doc->unsavedChangeState(), -1);
        QCOMPARE(m_doc->pageRecord(page)->previewState, -1);
        m_doc->setPagePreview(page, pagedeletePicture(Qt::blue));
        // The second picture has replaced the first rather than adding a row, and the pixel check
        // shows that the newer one is kept.
        QCOMPARE(pagedeleteCount(QStringLiteral("page_previews"), QStringLiteral("page_id = %1").arg(page)), 1);
        QCOMPARE(ScrivoFile::pagePreview(page).pixelColor(3, 3), QColor(Qt::blue));
        // The commit ends the preview-only state, so the expected 0 below can be told from a
        // leftover -1.
        QVERIFY(m_doc->commit());
        scrivofilefixture::deliverQueued();

        // The same picture again after the save: nothing written, nothing marked.
        const QString stored = documentValue(QStringLiteral("select pixmap from page_previews")).toString();
        // Counts the writes themselves. Comparing the stored text alone would not reveal a row
        // rewritten with equal content.
        documentExec(QStringLiteral("create temp table pagedelete_writes(n)"));
        documentExec(QStringLiteral("create temp trigger pagedelete_count after insert on page_previews "
                                    "begin insert into pagedelete_writes values(1); end"));
        m_doc->setPagePreview(page, pagedeletePicture(Qt::blue));
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from pagedelete_writes")).toInt(), 0);
        QCOMPARE(documentValue(QStringLiteral("select pixmap from page_previews")).toString(), stored);
        // The counterpart of the check above: a different picture does raise the counter, which
        // proves that the trigger works and the earlier 0 means something.
        m_doc->setPagePreview(page, pagedeletePicture(Qt::green));
        QCOMPARE(documentValue(QStringLiteral("select count(*) from pagedelete_writes")).toInt(), 1);
        QCOMPARE(m_doc->unsavedChangeState(), -1);
        documentExec(QStringLiteral("drop trigger pagedelete_count"));
    }

    // The two stored forms: only hexadecimal digits read as hexadecimal, any
    // other text as the packed form.
    void previewTextForms()
    {
        open();
        const int page = m_doc->actPageId();
        ready();
        QByteArray png;
        {
            // The buffer lives in its own block, so it is closed before the bytes are used.
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            pagedeletePicture(Qt::yellow).save(&buffer, "PNG");
        }
        QSqlQuery q;
        q.prepare(QStringLiteral("insert into page_previews(page_id, pixmap) values(:id, :text)"));
        q.bindValue(QStringLiteral(":id"), page);
        // The first stored form: the PNG bytes as hexadecimal digits, two per byte.
        q.bindValue(QStringLiteral(":text"), QString::fromLatin1(png.toHex()));
        QVERIFY(q.exec());
        QCOMPARE(ScrivoFile::pagePreview(page).pixelColor(1, 1), QColor(Qt::yellow));
        // The old row has to go first, as a page has one preview row. The prepared query is then
        // reused with new values.
        documentExec(QStringLiteral("delete from page_previews"));
        q.bindValue(QStringLiteral(":id"), page);
        // The second form packs the same PNG bytes with packBytes7, and both have to decode to the
        // same picture.
        q.bindValue(QStringLiteral(":text"), QString::fromLatin1(zt::packBytes7(png)));
        QVERIFY(q.exec());
        QCOMPARE(ScrivoFile::pagePreview(page).pixelColor(1, 1), QColor(Qt::yellow));
        // This text is not hexadecimal, so it is read as the packed form. The result is no image,
        // and the caller gets a null one instead of an error.
        documentExec(QStringLiteral("update page_previews set pixmap = 'not a picture'"));
        QVERIFY(ScrivoFile::pagePreview(page).isNull());
    }

    // An icon is kept in the page row itself as Base64 text of a PNG, unlike previews, which have
    // a table of their own.
    void icons()
    {
        open();
        const int page = m_doc->actPageId();
        ready();
        QPixmap icon(8, 8);
        icon.fill(Qt::red);
        m_doc->setPageIcon(page, icon);
        // Decoded here with plain Qt calls, so the stored format is checked independently of the
        // document's own reader.
        const QString text = documentValue(QStringLiteral("select icon from pages where id = %1").arg(page)).toString();
        QImage decoded;
        QVERIFY(decoded.loadFromData(QByteArray::fromBase64(text.toLatin1()), "PNG"));
        QCOMPARE(decoded.pixelColor(2, 2), QColor(Qt::red));
        // The cached record has to hold the same text as the table, without a reload in between.
        QCOMPARE(m_doc->pageRecord(page)->icon, text);
        // A null pixmap removes the icon: the column becomes null and not an empty text.
        m_doc->setPageIcon(page, QPixmap());
        QVERIFY(documentValue(QStringLiteral("select icon from pages where id = %1").arg(page)).isNull());
    }
};

ZT_TEST_MAIN(TestPageDelete)
#include "tst_pagedelete.moc"
