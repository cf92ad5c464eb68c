// The page import: style rules merged without overriding the open document's,
// page labels, pages placed at the end, after the current page or in place of
// chosen pages (paired by position), the pages dialog's refusals, and an import
// that fails half-way leaving the document, its style sheet and its media
// folder as they were.

#include "support/emptydocument.h"
#include "support/hostilerows.h"
#include "support/filetree.h"
#include "support/testenv.h"

#include "document/scrivofilefixture.h"

#include "common/paths/documentpaths.h"
#include "dialogs/transfer/importztdialog.h"
#include "dialogs/transfer/importztpages.h"
#include "dialogs/transfer/pageimport.h"
#include "document/records/documentrecords.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <memory>

using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::BalancedSortTreePage;
using zt::ImportZTBalancedSortTreePage;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// What the document holds, as one text to compare before and after.
QString documentSnapshot()
{
    // Each query yields one line, so a mismatch shows which table changed. Of the items only page,
    // type and source are compared, not their geometry; groups, image maps, albums and letter
    // coordinates are only counted.
    QStringList out;
    // In SQLite a null operand makes the whole || expression null, and group_concat skips nulls,
    // so without ifnull a page lacking a name or sub would drop out unnoticed. The inner order by
    // id is there to keep the text the same from one call to the next.
    for (const char *sql : {"select group_concat(id || ':' || ord || ':' || ifnull(name, '') || ':' || ifnull(sub, ''), ',') from (select * from pages order by id)",
                            "select group_concat(id || ':' || pg_id || ':' || type || ':' || ifnull(src, ''), ',') from (select * from items order by id)",
                            "select count(*) from item_groups", "select count(*) from image_maps",
                            "select count(*) from photo_albums", "select count(*) from letter_coords",
                            "select ifnull(styles, '') from documents"})
        out << documentValue(QString::fromLatin1(sql)).toString();
    return out.join(QLatin1Char('\n'));
}

} // namespace

// Every case imports from a three-page source document into an open five-page document, both built
// anew by init and dropped by cleanup. The pages are called "zdroj N" and "cil N" and source items
// "from N", so a plain query of names shows what arrived, where it went and what stayed. The cases
// drive importChosenPages directly, or reach it through the dialogs, and then read the open
// document over the default connection.
class TestPageImport : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    std::unique_ptr<OtherConnection> m_source;
    // This folder and m_media end in a slash, because relative names such as images/p1.png are
    // appended to them directly.
    QString m_srcFolder;
    QString m_media;
    QList<int> m_sourcePages; // by ord

    // Positions count from 1, and the keys come back in the order asked for, so a case can pass
    // them unsorted. The caller owns the keys and deletes them after the import.
    QList<ImportZTBalancedSortTreePage *> sourceKeys(const QList<int> &ords)
    {
        QList<ImportZTBalancedSortTreePage *> keys;
        QSqlDatabase db = m_source->db();
        // The page is read through the source's connection; m_sourcePages turns the position into
        // the row's id, so position 3 reads index 2.
        for (int ord : ords)
            keys << new ImportZTBalancedSortTreePage(zt::ScrivoFile::pageById(m_sourcePages.at(ord - 1), &db));
        return keys;
    }
    // Puts an item on the source page at this position and returns its id, or -1 when the insert
    // fails, which is why callers check for a value above 0.
    int sourceItem(int ord, const QString &type, const QString &src, const QString &owner = QString())
    {
        QSqlQuery q(m_source->db());
        q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, name, created_by) "
                                 "values(:pg, :type, 1, 2, 3, 4, 112, :src, :name, :owner)"));
        q.bindValue(QStringLiteral(":pg"), m_sourcePages.at(ord - 1));
        q.bindValue(QStringLiteral(":type"), type);
        q.bindValue(QStringLiteral(":src"), src);
        // The name carries the source position into the target, where the cases find the copy by
        // it, as "from 2" for an item of page 2.
        q.bindValue(QStringLiteral(":name"), QStringLiteral("from %1").arg(ord));
        // No owner is stored as null, not as an empty string.
        q.bindValue(QStringLiteral(":owner"), owner.isEmpty() ? QVariant() : owner);
        return q.exec() ? q.lastInsertId().toInt() : -1;
    }

private slots:
    // Qt Test runs this before each test function and each data row, so a case may damage either
    // document without touching the next one.
    void init()
    {
        m_srcFolder = TestEnv::freshDir(QStringLiteral("import-src")) + QLatin1Char('/');
        zt::test::writeEmptyDocument(m_srcFolder + QStringLiteral("zdroj.zt"), QStringLiteral("Zdroj"), QSize(), 3);
        // The new connection is constructed before reset drops an old one. Both would use the same
        // connection name, so cleanup has to have emptied the pointer first.
        m_source.reset(new OtherConnection(m_srcFolder + QStringLiteral("zdroj.zt"), QStringLiteral("import-test")));
        // One test object serves all cases, so ids from the previous run would otherwise stay in
        // front and at(ord - 1) would pick pages of a document that is gone.
        m_sourcePages.clear();
        QSqlQuery q(m_source->db());
        QVERIFY(q.exec(QStringLiteral("select id from pages order by ord")));
        while (q.next())
            m_sourcePages << q.value(0).toInt();
        // arg replaces both places of %1, giving for instance the name 'zdroj 2' where ord = 2.
        for (int ord = 1; ord <= 3; ++ord)
            QVERIFY(m_source->exec(QStringLiteral("update pages set name = 'zdroj %1' where ord = %1").arg(ord)));
        QVERIFY(zt::test::writeTreeFile(m_srcFolder + QStringLiteral("images/p1.png"), "p1"));
        QVERIFY(zt::test::writeTreeFile(m_srcFolder + QStringLiteral("images/p3.png"), "p3"));
        // Only pages 1 and 3 get a picture. Page 2 stays empty for the cases that add an item of
        // their own to it.
        QVERIFY(sourceItem(1, QStringLiteral("image"), QStringLiteral("images/p1.png")) > 0);
        QVERIFY(sourceItem(3, QStringLiteral("image"), QStringLiteral("images/p3.png")) > 0);
        // The source's .Title is what the dialog case later sets against a .TITLE of the open
        // document.
        QVERIFY(m_source->exec(QStringLiteral("update documents set styles = '.Title { color: red }\n.Note { color: blue }'")));

        m_doc = scrivofilefixture::openAsTeacher(QStringLiteral("import-dst"), QStringLiteral("cil"));
        // The import and the static page queries take no path to the target's folder, so the
        // current document and its folder are set here before any case runs.
        zt::setCurrentDocument(m_doc.get());
        m_media = QFileInfo(m_doc->fileName()).absolutePath() + QLatin1Char('/');
        zt::setCurrentDocumentDir(QFileInfo(m_doc->fileName()).absolutePath(), 0);
        // Five pages named by their position.
        for (int i = 0; i < 4; ++i)
            QVERIFY(m_doc->insertPageAfter(i + 1) > 0);
        // The name records the position at this moment. Later queries ordered by ord therefore
        // show where the old pages ended up around the imported ones.
        for (const zt::PageRow &row : zt::ScrivoFile::allPages())
            m_doc->setPageName(row.id, QStringLiteral("cil %1").arg(row.ord));
    }
    // Runs after a failed case too. The current document is a plain pointer to what m_doc owns, so
    // it is cleared before m_doc is destroyed, or it would dangle.
    void cleanup()
    {
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        m_source.reset();
        scrivofilefixture::signOut();
    }

    // Class names are matched without regard to case: .Title meets .TITLE, so the open document's
    // rule stays and the imported one is dropped. The dropped name is reported in the import's
    // spelling, and .Note, which meets nothing, is appended on a line of its own.
    void stylesOfTheOpenDocumentWin()
    {
        QStringList kept;
        const QString merged = zt::mergeImportedStyles(QStringLiteral(".TITLE { x: 1 }"),
                                                       QStringLiteral(".Title { y: 2 }\n.Note { z: 3 }"), kept);
        QCOMPARE(kept, QStringList{QStringLiteral("Title")});
        QCOMPARE(merged, QStringLiteral(".TITLE { x: 1 }\n.Note { z: 3 }\n"));
        // Emptied so that the next check sees only what the second call reports.
        kept.clear();
        QCOMPARE(zt::mergeImportedStyles(QString(), QString(), kept), QString());
        QVERIFY(kept.isEmpty());
    }

    // A single page is labelled startPage + ord - 1, so start 5 and position 2 give 6. With double
    // pages each position takes two numbers: start 1 and position 2 give 1 + 2 * 1 = 3, and so "3,
    // 4".
    void pageLabels()
    {
        zt::DocumentRecord single;
        single.startPage = 5;
        QCOMPARE(zt::importPageLabel(single, 1), QStringLiteral("Strana 5"));
        QCOMPARE(zt::importPageLabel(single, 2), QStringLiteral("Strana 6"));
        zt::DocumentRecord spreads;
        spreads.startPage = 1;
        spreads.dblPg = true;
        QCOMPARE(zt::importPageLabel(spreads, 2), QStringLiteral("Strany 3, 4"));
    }

    // Rows the store cannot hold, and rows whose files lead out of the source's
    // folder or are no regular files, are left out and counted, never wrapped.
    void hostileRowsAreLeftOut_data() { zt::test::hostileRowTable(); }
    // A row of the table with an empty reason is a valid one and must arrive unchanged; any other
    // must be missing from the target and be counted once under its reason.
    void hostileRowsAreLeftOut()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(QString, column);
        QFETCH(qint64, number);
        QFETCH(QString, reason);
        QVERIFY(zt::test::writeHostileFiles(m_srcFolder));
        // Source page 2 has no item from init, so the name 'from 2' can only belong to this row.
        const int id = sourceItem(2, type, src);
        QVERIFY(id > 0);
        // This column holds a path, so it gets a text value; the other columns take the table's
        // number.
        if (column == QLatin1String("prev_img"))
            QVERIFY(m_source->exec(QStringLiteral("update items set prev_img = '/etc/passwd' where id = %1").arg(id)));
        else if (!column.isEmpty())
            QVERIFY(m_source->exec(QStringLiteral("update items set %1 = %2 where id = %3").arg(column).arg(number).arg(id)));
        QSqlDatabase db = m_source->db();
        const auto keys = sourceKeys({2});
        zt::LeftOutItems leftOut;
        // Leaving rows out is not a failure: the import still returns an empty error, and the
        // losses are told only through leftOut.
        QCOMPARE(zt::importChosenPages(*m_doc, db, m_srcFolder, zt::PlacementEnd, keys, {}, nullptr, nullptr, &leftOut),
                 QString());
        qDeleteAll(keys);
        const int copied = documentValue(QStringLiteral("select count(*) from items where name = 'from 2'")).toInt();
        if (reason.isEmpty()) {
            QCOMPARE(copied, 1);
            QCOMPARE(leftOut.total(), 0);
            // Compared as 64-bit values, so a number cut down to 32 bits on the way would not pass
            // as equal.
            if (!column.isEmpty())
                QCOMPARE(documentValue(QStringLiteral("select %1 from items where name = 'from 2'").arg(column)).toLongLong(),
                         number);
        } else {
            QCOMPARE(copied, 0);
            QVERIFY2(leftOut.text().startsWith(QStringLiteral("Vynecháno položek: 1\n")), qPrintable(leftOut.text()));
            QVERIFY2(leftOut.text().contains(reason + QStringLiteral(": 1")), qPrintable(leftOut.text()));
        }
        // Nothing of the outside was copied in.
        QVERIFY(!QFileInfo::exists(m_media + QStringLiteral("images/ven.png")));
    }

    // A page row with a number the store cannot hold keeps its properties out:
    // a width of 2^32 + 100 would arrive as 100.
    void pagePropertiesOutOfRangeStayOut()
    {
        // Only the width is out of range, yet the expected result is 0x0: one bad number keeps the
        // valid height of 700 out as well.
        QVERIFY(m_source->exec(QStringLiteral("update pages set width = 4294967396, height = 700 where ord = 2")));
        QSqlDatabase db = m_source->db();
        const auto keys = sourceKeys({2});
        zt::LeftOutItems leftOut;
        QCOMPARE(zt::importChosenPages(*m_doc, db, m_srcFolder, zt::PlacementEnd, keys, {}, nullptr, nullptr, &leftOut),
                 QString());
        qDeleteAll(keys);
        // The target has five pages, so the page appended from the source is at position 6. The
        // page itself is imported; only its properties are missing.
        QCOMPARE(documentValue(QStringLiteral("select ifnull(width, 0) || 'x' || ifnull(height, 0) from pages where ord = 6")).toString(),
                 QStringLiteral("0x0"));
        QCOMPARE(leftOut.text(), QStringLiteral("Nepřevzaté vlastnosti stran (číselná hodnota mimo povolený rozsah): 1"));
    }

    // The keys are passed as 3, 1 but the pages must arrive as 1, 3: their position in the source
    // decides, not the order of selection.
    void appendsInSelectionOrderOfPosition()
    {
        QSqlDatabase db = m_source->db();
        const auto keys = sourceKeys({3, 1});
        QList<int> replaced;
        QCOMPARE(zt::importChosenPages(*m_doc, db, m_srcFolder, zt::PlacementEnd, keys, {}, nullptr, &replaced), QString());
        qDeleteAll(keys);
        QCOMPARE(documentValue(QStringLiteral("select group_concat(name, ',') from (select name from pages order by ord)")).toString(),
                 QStringLiteral("cil 1,cil 2,cil 3,cil 4,cil 5,zdroj 1,zdroj 3"));
        QCOMPARE(documentValue(QStringLiteral("select p.ord || ':' || i.src from items i join pages p on p.id = i.pg_id where i.src = 'images/p1.png'")).toString(),
                 QStringLiteral("6:images/p1.png"));
        // The pictures are copied along with the rows, under the names the rows give.
        QCOMPARE(zt::test::filesBelow(m_media + QStringLiteral("images")), (QStringList{"p1.png", "p3.png"}));
        // Appending replaces no page, so the list handed in stays empty.
        QVERIFY(replaced.isEmpty());
    }

    // The current page is a sub-page of page 2. The import has to go behind the master, as
    // position 3, and not between the master and its sub-page; the query leaves sub-pages out so
    // that only the main order is compared.
    void afterASubPageGoesAfterItsMaster()
    {
        const int master = zt::ScrivoFile::pageIdAtOrd(2);
        const int sub = m_doc->insertSubPage(master);
        QVERIFY(sub > 0);
        // Placement after the current page takes its place from the active page, so this has to be
        // set before the import.
        m_doc->setActPage(sub);
        QSqlDatabase db = m_source->db();
        const auto keys = sourceKeys({1});
        QCOMPARE(zt::importChosenPages(*m_doc, db, m_srcFolder, zt::PlacementAfterCurrent, keys, {}, nullptr, nullptr),
                 QString());
        qDeleteAll(keys);
        QCOMPARE(documentValue(QStringLiteral("select group_concat(name, ',') from (select name from pages where ifnull(sub, '') = '' order by ord)")).toString(),
                 QStringLiteral("cil 1,cil 2,zdroj 1,cil 3,cil 4,cil 5"));
    }

    // Both lists are passed in descending order, sources 3, 1 and targets 4, 2. Pairing goes by
    // sorted position, so 1 meets 2 and 3 meets 4.
    void replacesOwnItemsPairedByPosition()
    {
        const int t2 = zt::ScrivoFile::pageIdAtOrd(2);
        const int t4 = zt::ScrivoFile::pageIdAtOrd(4);
        // Items of the signed-in teacher and of nobody go; another user's stay.
        for (const QString &owner : {QStringLiteral("teacher"), QString(), QStringLiteral("pupil")}) {
            // A query without a connection uses the default one, which is the open document, not
            // the source.
            QSqlQuery q;
            q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, created_by) "
                                     "values(:pg, 'rect', 1, 1, 1, 1, 112, :name, :owner)"));
            q.bindValue(QStringLiteral(":pg"), t2);
            q.bindValue(QStringLiteral(":name"), QStringLiteral("old ") + owner);
            // An item of nobody has a null created_by, and the import must treat it like one of
            // the signed-in user.
            q.bindValue(QStringLiteral(":owner"), owner.isEmpty() ? QVariant() : owner);
            QVERIFY(q.exec());
        }
        QSqlDatabase db = m_source->db();
        const auto keys = sourceKeys({3, 1});
        // These keys live on the stack and are only lent to the import, so they are not deleted as
        // the source keys are.
        BalancedSortTreePage k4(t4, 4), k2(t2, 2);
        QList<int> replaced;
        QCOMPARE(zt::importChosenPages(*m_doc, db, m_srcFolder, zt::PlacementReplace, keys, {&k4, &k2}, nullptr, &replaced),
                 QString());
        qDeleteAll(keys);
        // The replaced ids come back in the order the targets were passed, although the pairing
        // itself sorts them.
        QCOMPARE(replaced, (QList<int>{t4, t2}));
        // Source ord 1 onto target ord 2, source ord 3 onto target ord 4.
        QCOMPARE(documentValue(QStringLiteral("select group_concat(name, ',') from (select name from items where pg_id = %1 order by id)").arg(t2)).toString(),
                 QStringLiteral("old pupil,from 1"));
        QCOMPARE(documentValue(QStringLiteral("select group_concat(name, ',') from (select name from items where pg_id = %1 order by id)").arg(t4)).toString(),
                 QStringLiteral("from 3"));
        // The target page keeps its id and place but takes over the source page's name, and the
        // page count stays at five.
        QCOMPARE(documentValue(QStringLiteral("select name from pages where id = %1").arg(t2)).toString(), QStringLiteral("zdroj 1"));
        QCOMPARE(documentValue(QStringLiteral("select count(*) from pages")).toInt(), 5);
    }

    void aFailedImportLeavesEverythingAsBefore()
    {
        // The second page's picture cannot be taken over: a folder of its name
        // stands in the target.
        QVERIFY(zt::test::writeTreeFile(m_srcFolder + QStringLiteral("images/p2.png"), "p2"));
        // Page 1 comes first and its p1.png can be copied, so the failure on page 2 strikes with
        // work already done. The checks below thus test that finished rows and files are undone
        // too.
        QVERIFY(sourceItem(2, QStringLiteral("image"), QStringLiteral("images/p2.png")) > 0);
        QVERIFY(QDir().mkpath(m_media + QStringLiteral("images/p2.png")));
        QVERIFY(documentExec(QStringLiteral("update documents set styles = '.TITLE { a: 1 }'")));
        // The style sheet was changed by plain SQL, past the record held in memory. Without the
        // reload the merge below would start from the old styles.
        m_doc->reloadDocumentRecord();
        const QString before = documentSnapshot();
        const QStringList filesBefore = zt::test::filesBelow(m_media);
        const int actBefore = m_doc->actPageId();

        QSqlDatabase db = m_source->db();
        const auto keys = sourceKeys({1, 2});
        QStringList kept;
        // Merged styles are passed along so that the failing import also has a style sheet to put
        // back.
        const QString styles = zt::mergeImportedStyles(m_doc->document().styles, QStringLiteral(".Note { b: 2 }"), kept);
        const QString error = zt::importChosenPages(*m_doc, db, m_srcFolder, zt::PlacementEnd, keys, {}, &styles, nullptr);
        qDeleteAll(keys);
        QVERIFY2(!error.isEmpty(), "the import went through");
        QVERIFY2(error.contains(QStringLiteral("images/p2.png")), qPrintable(error));
        QCOMPARE(documentSnapshot(), before);
        QCOMPARE(zt::test::filesBelow(m_media), filesBefore);
        // The database alone is not enough: the page cache, the active page and the document
        // record in memory must be back as well, or the open document would show pages that no
        // longer exist.
        QCOMPARE(m_doc->pageCache().size(), 5);
        QCOMPARE(m_doc->actPageId(), actBefore);
        QCOMPARE(m_doc->document().styles, QStringLiteral(".TITLE { a: 1 }"));
    }

    void pagesDialogRefusals()
    {
        QSqlDatabase db = m_source->db();
        QList<BalancedSortTreePage *> targetKeys;
        for (const zt::PageRow &row : zt::ScrivoFile::allPages())
            targetKeys << new BalancedSortTreePage(row.id, row.ord);
        // The dialogs work on these keys, so targetKeys is deleted only after the last dialog has
        // gone.
        const QVector<BalancedSortTreePage *> targets = zt::sortPagesByOrd(targetKeys);
        {
            // Replace mode preselects the pages of equal position on both sides.
            zt::ImportZTPages dialog(1, &db, targets, m_srcFolder, nullptr, nullptr);
            QCOMPARE(dialog.status, QStringLiteral("-"));
            QCOMPARE(dialog.sourceList()->count(), 3);
            QCOMPARE(dialog.sourceList()->item(0)->text(), QStringLiteral("Strana 1"));
            QCOMPARE(dialog.sourceList()->selectedItems().size(), 3);
            QCOMPARE(dialog.targetList()->selectedItems().size(), 3);
            // Three pairs are preselected. Adding the fifth target gives four and dropping the
            // third source leaves two, the counts named in the message.
            dialog.targetList()->item(4)->setSelected(true);
            dialog.sourceList()->item(2)->setSelected(false);
            // The answerer has to exist before the slot is called, because the message box blocks
            // inside that call until something closes it.
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            const QString before = documentSnapshot();
            // The dialog lives in this thread, so the slot runs directly and its outcome can be
            // checked on the next line.
            QMetaObject::invokeMethod(&dialog, "on_butOK_clicked");
            QCOMPARE(answer.texts(),
                     QStringList{QStringLiteral("Počet importovaných stran (2) nesouhlasí s počtem stran nahrazovaných (4).")});
            QCOMPARE(dialog.status, QStringLiteral("-"));
            QCOMPARE(documentSnapshot(), before);
        }
        {
            // A clashing style rule is named; Cancel leaves everything as it was.
            QVERIFY(documentExec(QStringLiteral("update documents set styles = '.TITLE { a: 1 }'")));
            m_doc->reloadDocumentRecord();
            // Mode 2 appends, so the number of selected pages cannot be refused here and the style
            // question is reached.
            zt::ImportZTPages dialog(2, &db, targets, m_srcFolder, nullptr, nullptr);
            const QString before = documentSnapshot();
            QString shown;
            // Collects the text of the labels before closing the box, since they cannot be read
            // afterwards. The button is looked for under its English and its Czech text, and the
            // return after the click keeps the fallback from closing the dialog twice.
            ModalAnswerer answer([&shown](QWidget *modal) {
                for (QLabel *label : modal->findChildren<QLabel *>())
                    shown += label->text();
                for (QPushButton *b : modal->findChildren<QPushButton *>())
                    if (b->text().contains(QStringLiteral("Cancel")) || b->text().contains(QStringLiteral("Zrušit"))) {
                        b->click();
                        return;
                    }
                static_cast<QDialog *>(modal)->reject();
            });
            QMetaObject::invokeMethod(&dialog, "on_butOK_clicked");
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Sloučení stylů")});
            // The rule is named as the source writes it, Title, though the one that stays is
            // .TITLE.
            QVERIFY2(shown.contains(QStringLiteral("zůstanou zachovány:\nTitle")), qPrintable(shown));
            QCOMPARE(dialog.status, QStringLiteral("-"));
            QCOMPARE(documentSnapshot(), before);
        }
        {
            // Only sub-pages: nothing to import.
            QVERIFY(m_source->exec(QStringLiteral("update pages set sub = 'a', master_id = 1")));
            zt::ImportZTPages dialog(2, &db, targets, m_srcFolder, nullptr, nullptr);
            // The refusal is already in status once the constructor returns; no button is pressed.
            QCOMPARE(dialog.status, QStringLiteral("Importovaný dokument nemá žádnou stranu."));
        }
        qDeleteAll(targetKeys);
    }

    void flowCancelsAndGoesBack()
    {
        const QString before = documentSnapshot();
        QList<int> replaced;
        {
            // No file: nothing happens.
            ModalAnswerer answer([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
            QCOMPARE(zt::runImportZTPages(replaced), QStringLiteral("-"));
            // Just one modal was answered, the file dialog, so no placement dialog followed its
            // refusal.
            QCOMPARE(answer.answered(), 1);
        }
        {
            // "Zpět" opens the first dialog again with the same file and place.
            QStringList seen;
            // The answers lead through file, placement, pages, back to placement, and out. Each
            // step is noted in seen, which also tells the first placement dialog from the second.
            ModalAnswerer answer([&](QWidget *modal) {
                if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                    seen << QStringLiteral("file");
                    zt::test::chooseFile(files, m_srcFolder + QStringLiteral("zdroj.zt"));
                } else if (auto *place = qobject_cast<zt::ImportZTDialog *>(modal)) {
                    seen << QStringLiteral("place %1 %2").arg(place->placementMode()).arg(place->findChild<QLineEdit *>(QStringLiteral("fileName"))->text());
                    // The size is 2 only on the first visit, after "file" and this entry. There
                    // "after" is chosen and accepted; on the second visit the size is 4 and the
                    // dialog is refused, which ends the flow.
                    if (seen.size() == 2) {
                        place->findChild<QRadioButton *>(QStringLiteral("rbAfter"))->setChecked(true);
                        place->accept();
                    } else {
                        place->reject();
                    }
                } else if (auto *pages = qobject_cast<zt::ImportZTPages *>(modal)) {
                    seen << QStringLiteral("pages %1").arg(pages->sourceList()->count());
                    QMetaObject::invokeMethod(pages, "on_butBack_clicked");
                } else {
                    static_cast<QDialog *>(modal)->reject();
                }
            });
            // Several dialogs follow one another within a single call, so the answerer must go on
            // after the first.
            answer.setRepeat(true);
            QCOMPARE(zt::runImportZTPages(replaced), QStringLiteral("-"));
            // The last entry shows mode 3 where the first showed 2: going back keeps the choice
            // just made, and the file is not asked for again.
            QCOMPARE(seen, (QStringList{"file", "place 2 zdroj.zt", "pages 3", "place 3 zdroj.zt"}));
            // The flow's own connection to the source must be gone even when it is cancelled.
            QVERIFY(!QSqlDatabase::contains(QStringLiteral("qt_sql_import_connection")));
        }
        QCOMPARE(documentSnapshot(), before);
    }

    void placementDialogModes_data()
    {
        // Columns are the mode passed in, the object name of the button expected to be checked,
        // and the mode read back. With -1, no earlier choice, the dialog falls back to the end and
        // answers 2.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("checked");
        QTest::addColumn<int>("answer");
        QTest::newRow("replace") << 1 << "rbRepl" << 1;
        QTest::newRow("end") << 2 << "rbEnd" << 2;
        QTest::newRow("first run") << -1 << "rbEnd" << 2;
        QTest::newRow("after") << 3 << "rbAfter" << 3;
    }
    void placementDialogModes()
    {
        QFETCH(int, mode);
        QFETCH(QString, checked);
        QFETCH(int, answer);
        zt::ImportZTDialog dialog(mode, nullptr);
        QVERIFY(dialog.findChild<QRadioButton *>(checked)->isChecked());
        // Read without any click, so this checks that the preset button alone yields a valid mode
        // and that -1 never comes back out.
        QCOMPARE(dialog.placementMode(), answer);
    }
};

ZT_TEST_MAIN(TestPageImport)
#include "tst_pageimport.moc"
