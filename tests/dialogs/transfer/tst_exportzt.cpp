// The export of a user's own items: the dialog's page and type lists and its OK
// rule, the stripping of the copy (period, owners, groups, albums, maps, text
// recognition, questions), the archive or document written with its media, the
// refusal of an existing target, and a failed export that leaves nothing behind
// and the open document as it was.

#include "support/emptydocument.h"
#include "support/filetree.h"
#include "support/smalldisk.h"
#include "support/testenv.h"

#include "document/scrivofilefixture.h"

#include "common/files/zipentryreader.h"
#include "common/files/zipfiles.h"
#include "common/paths/documentpaths.h"
#include "common/widgets/mylistwidget.h"
#include "dialogs/transfer/exportzt.h"
#include "document/scrivofile.h"
#include "document/transfer/exportprune.h"
#include "document/transfer/sourcedocument.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <memory>

using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Lies before both starts of a period used here, 20 June 2012 and 1 January 2015; kNew lies after
// both. A row's date alone thus decides whether it is recent.
const QString kOld = QStringLiteral("2010-01-01 10:00:00");
const QString kNew = QStringLiteral("2020-01-01 10:00:00");

} // namespace

// Tests fill an open document through item() and row(), then either prune a copy of it directly or
// run the whole export with its dialogs answered. Results are read from the copy, the archive or
// the target folder, and the open document is a source that must stay as it was.
class TestExportZT : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    // The folder of the open document. Media named in "src", such as 'images/pic.png', are written
    // below it.
    QString m_folder;

    // The audit times the rows should have: the store's triggers stamp every
    // insert and update with the present, so they are written into the copy
    // with the triggers gone.
    QList<QStringList> m_times; // table, id, created_on, updated_on
    // Must run on the copy before the pruning, which judges rows by these times.
    void stampTimes(OtherConnection &copy)
    {
        // Two triggers go for each table, for "items" items_upd_trig and items_ins_trig. With the
        // update trigger in place the statements below would have their times overwritten at once.
        for (const char *table : {"items", "item_groups", "photo_albums", "image_maps", "questions", "answers"})
            for (const char *kind : {"upd", "ins"})
                QVERIFY(copy.exec(QStringLiteral("drop trigger if exists %1_%2_trig").arg(QLatin1String(table), QLatin1String(kind))));
        // The updates run in list order. The fourth value has no quotes in the pattern, because it
        // is either the word null or a text that brings its own.
        for (const QStringList &t : qAsConst(m_times))
            QVERIFY(copy.exec(QStringLiteral("update %1 set created_on = '%3', updated_on = %4 where id = %2")
                                  .arg(t.at(0), t.at(1), t.at(2), t.at(3).isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + t.at(3) + QLatin1Char('\''))));
    }
    // Gives the id back, so a call can wrap an insert and still hand its id on. After a failed
    // insert the id is -1, and the later update matches no row.
    int timed(const QString &table, int id, const QString &created, const QString &updated = QString())
    {
        m_times << QStringList{table, QString::number(id), created, updated};
        return id;
    }
    // Runs on the default connection, which is the open document. A failure is logged and gives
    // -1; otherwise the result is the id of the new row.
    int row(const QString &sql)
    {
        QSqlQuery q;
        if (!q.exec(sql)) {
            qWarning() << sql << q.lastError().text();
            return -1;
        }
        return q.lastInsertId().toInt();
    }
    // The name carries the type before its colon: "rect:old" makes an item of type rect whose
    // stored name is the whole "rect:old". "more" names one further column and "values" its SQL
    // text, so a string there needs its own quotes.
    int item(const QString &name, const QString &owner, const QString &changed, const QString &more = QString(),
             const QString &values = QString(), int ord = 1)
    {
        // An update time passed as the further column must also go into the list of times, or
        // stampTimes() would set it to null.
        const bool updated = more == QLatin1String("updated_on");
        // The page is chosen by its ord with an empty sub, so a sub page of the same ord is not
        // taken by mistake.
        const int id = row(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, created_by, created_on%1) "
                                  "values((select id from pages where ord = %2 and ifnull(sub, '') = ''), '%3', 0, 0, 1, 1, 112, '%4', '%5', '%6'%7)")
                       .arg(more.isEmpty() ? QString() : QStringLiteral(", ") + more)
                       .arg(ord)
                       .arg(name.section(QLatin1Char(':'), 0, 0), name, owner, changed)
                       .arg(values.isEmpty() ? QString() : QStringLiteral(", ") + values));
        // The quotes needed in the insert are removed again, since stampTimes() adds its own:
        // '2020-01-01 10:00:00' is kept as the bare text.
        return timed(QStringLiteral("items"), id, changed, updated ? QString(values).remove(QLatin1Char('\'')) : QString());
    }

    // Answers the export's dialogs: the target chosen in the file dialog, OK
    // for every message (whose title and text go into *texts).
    std::unique_ptr<ModalAnswerer> answerExport(const QString &target, QStringList *texts)
    {
        // The target and the pointer are captured by value, so the answerer may outlive this call.
        // *texts itself must exist as long as the answerer does.
        auto answer = std::make_unique<ModalAnswerer>([target, texts](QWidget *modal) {
            if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                zt::test::chooseFile(files, target);
                return;
            }
            // Callers that do not care for the messages pass null, and the boxes are then answered
            // without being noted.
            if (auto *box = qobject_cast<QMessageBox *>(modal); box && texts)
                *texts << box->windowTitle() + QLatin1Char('|') + box->text();
            // clickButton() makes the answering function, which is then called for this window.
            zt::test::clickButton(QMessageBox::Ok)(modal);
        });
        // An export shows a file dialog and then at least one message, so one answer would not do.
        answer->setRepeat(true);
        // The caller has to hold the result during the export, since the answering ends with the
        // object.
        return answer;
    }
    // The teacher's items of the first page, all types, since 2012.
    static int exportFirstPage()
    {
        // A null list of types means no filter by type. The result is 1 after a finished export
        // and -1 after a failed one.
        return zt::exportUserItems({{"teacher", "teacher"}}, {zt::ScrivoFile::pageIdAtOrd(1)}, nullptr, false,
                                   QDateTime(QDate(2012, 6, 20), QTime(0, 0)), QDateTime::currentDateTime(), false,
                                   false, nullptr);
    }

private slots:
    void init()
    {
        // The document is called "lekce", and an import accepts a database of the same name; the
        // tests of the source rely on it.
        m_doc = scrivofilefixture::openAsTeacher(QStringLiteral("export"), QStringLiteral("lekce"));
        zt::setCurrentDocument(m_doc.get());
        m_folder = QFileInfo(m_doc->fileName()).absolutePath();
        // The folder is set after the document itself, so that both point to the title of this
        // test when media are looked up.
        zt::setCurrentDocumentDir(m_folder, 0);
        // Two pages are added to the one that is there, which gives the three rows expected in the
        // list of pages.
        QVERIFY(m_doc->insertPageAfter(1) > 0);
        QVERIFY(m_doc->insertPageAfter(2) > 0);
    }
    void cleanup()
    {
        // Cleared before m_doc is destroyed, because the current document is a plain pointer to
        // it.
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        scrivofilefixture::signOut();
    }

    // The author gets 30 rows of types and the further options. Others, and a document without an
    // author, get 31 rows and no options.
    void dialogLists_data()
    {
        QTest::addColumn<QString>("author");
        QTest::addColumn<int>("typeRows");
        QTest::addColumn<bool>("options");
        QTest::newRow("author") << "teacher" << 30 << true;
        QTest::newRow("someone else's") << "publisher" << 31 << false;
        QTest::newRow("nobody's") << "" << 31 << false;
    }
    void dialogLists()
    {
        QFETCH(QString, author);
        QFETCH(int, typeRows);
        QFETCH(bool, options);
        // Page numbers count from start_page, so with 5 the first row reads "Strana 5".
        QVERIFY(documentExec(QStringLiteral("update documents set created_by = '%1', start_page = 5").arg(author)));
        // The SQL above goes past the object, so the record it holds has to be read again before
        // the dialog uses it.
        m_doc->reloadDocumentRecord();
        // A sub page must not get a row of its own: the list still has three pages below.
        QVERIFY(m_doc->insertSubPage(m_doc->actPageId()) > 0);
        zt::ExportZT dialog(false, nullptr, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Export ZT"));
        QCOMPARE(dialog.pageList()->count(), 3);
        QCOMPARE(dialog.pageList()->item(0)->text(), QStringLiteral("Strana 5"));
        QCOMPARE(dialog.typeList()->count(), typeRows);
        // "Hra" is row 28 in both lists. With 30 rows the questions follow at 29; with 31 rows
        // "Volný tah" takes 29 and the questions move to 30.
        QCOMPARE(dialog.typeList()->item(28)->text(), QStringLiteral("Hra"));
        QCOMPARE(dialog.typeList()->item(typeRows - 1)->text(), QStringLiteral("Otázky a odpovědi"));
        QCOMPARE(dialog.typeList()->item(typeRows - 2)->text(),
                 options ? QStringLiteral("Hra") : QStringLiteral("Volný tah"));
        // Items of type qr are not offered for the export, so the user cannot choose them here.
        QVERIFY(!dialog.typeStrings().contains(QStringLiteral("qr")));
        // isHidden() tells what was set on the box itself. isVisible() would be false anyway,
        // because the dialog has not been shown yet.
        QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("cbLetterCoords"))->isHidden(), !options);
        QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("cbIcon"))->isHidden(), !options);
        QCOMPARE(dialog.findChild<QDateTimeEdit *>(QStringLiteral("dateTimeFrom"))->dateTime(),
                 QDateTime(QDate(2012, 6, 20), QTime(0, 0)));
        // OK: questions alone suffice; otherwise a page and a type.
        auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("butOK"));
        // The dialog opens with its rows chosen, so OK is available at once.
        QVERIFY(ok->isEnabled());
        dialog.pageList()->clearSelection();
        QVERIFY(ok->isEnabled());
        // Now types are chosen but neither a page nor the questions, which is not enough.
        dialog.typeList()->item(typeRows - 1)->setSelected(false);
        QVERIFY(!ok->isEnabled());
        dialog.pageList()->item(1)->setSelected(true);
        QVERIFY(ok->isEnabled());
        // Return in a date field goes on with the export (its file dialog,
        // cancelled here), and the dialog stays with the choices made.
        dialog.show();
        // The key press below needs a window that is really shown.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QString asked;
        // One answer is enough, since the cancelled file dialog must be the last window.
        ModalAnswerer answer([&](QWidget *modal) {
            asked = modal->windowTitle();
            static_cast<QDialog *>(modal)->reject();
        });
        QTest::keyClick(dialog.findChild<QDateTimeEdit *>(QStringLiteral("dateTimeTo")), Qt::Key_Return);
        // Just one window came, so Return did not set off the export twice.
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(asked, QStringLiteral("Zvolte výstupní soubor ZT nebo archiv ZIP"));
        QVERIFY(dialog.isVisible());
        // Row 1 was chosen above, and the cancelled export has not changed the choice.
        QCOMPARE(dialog.selectedPageRows(), QList<int>{1});
    }

    void importModeListsTheSource()
    {
        // The source has the file name of the open document, lekce.zt, but lies in another folder.
        const QString dir = TestEnv::freshDir(QStringLiteral("export-import"));
        zt::test::writeEmptyDocument(dir + QStringLiteral("/lekce.zt"), QStringLiteral("Jiná"), QSize(), 2);
        {
            // With double pages each row covers two numbers. Counting from 1, the first row has 1
            // and 2 and the second 3 and 4, so the text is "Strany 3, 4".
            OtherConnection c(dir + QStringLiteral("/lekce.zt"), QStringLiteral("spreads"));
            QVERIFY(c.exec(QStringLiteral("update documents set dbl_pg = 1, start_page = 1")));
        }
        zt::SourceDocument source(dir + QStringLiteral("/lekce.zt"));
        // The source gives null when it cannot be used, so this comes before the dialog reads from
        // it.
        QVERIFY(source.database());
        zt::ExportZT dialog(true, &source, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Import ZT"));
        QCOMPARE(dialog.pageList()->count(), 2);
        QCOMPARE(dialog.pageList()->item(1)->text(), QStringLiteral("Strany 3, 4"));
        QCOMPARE(dialog.typeList()->count(), 31);
        // The import starts with a wide period, from 2000 to 7999, whereas the export starts in
        // 2012.
        QCOMPARE(dialog.findChild<QDateTimeEdit *>(QStringLiteral("dateTimeFrom"))->dateTime(),
                 QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        QCOMPARE(dialog.findChild<QDateTimeEdit *>(QStringLiteral("dateTimeTo"))->date(), QDate(7999, 9, 9));
        // Every listed type in the filter, chosen or not.
        dialog.typeList()->item(0)->setSelected(false);
        const zt::UserItemsChoice choice = dialog.choice();
        // 31 rows less the one for the questions leaves 30 types. The questions are a flag of
        // their own in the choice.
        QCOMPARE(choice.types.size(), 30);
        // Row 0 is "image", deselected above, so it is in the filter with 0. The default of -1
        // would show a type missing altogether.
        QCOMPARE(choice.types.value(QStringLiteral("image"), -1), 0);
        QCOMPARE(choice.types.value(QStringLiteral("freehand"), -1), 1);
        // Only "Otázky a odpovědi": every listed type stays in the filter, at 0.
        dialog.typeList()->clearSelection();
        dialog.typeList()->item(dialog.typeList()->count() - 1)->setSelected(true);
        const zt::UserItemsChoice questionsOnly = dialog.choice();
        QCOMPARE(questionsOnly.types.size(), 30);
        // keys(1) lists the types chosen, and there are none. An empty filter could be taken for
        // no filter, so the 30 zeros matter.
        QCOMPARE(questionsOnly.types.keys(1), QList<QString>());
        QVERIFY(questionsOnly.questions);
    }

    void authorIsWarnedOfOtherUsersItems()
    {
        QVERIFY(documentExec(QStringLiteral("update documents set created_by = 'teacher'")));
        m_doc->reloadDocumentRecord();
        // The teacher's item is on page 1 and the pupil's on page 2, so the warning has to name
        // the right page as well as the right item.
        const int mine = item(QStringLiteral("rect:mine"), QStringLiteral("teacher"), kNew);
        const int theirs = item(QStringLiteral("rect:theirs"), QStringLiteral("pupil"), kNew, QString(), QString(), 2);
        QVERIFY(mine > 0 && theirs > 0);
        zt::ExportZT dialog(false, nullptr, nullptr);
        // The texts of all labels are joined, so the test does not depend on which label carries
        // the warning.
        QString shown;
        QString title;
        ModalAnswerer answer([&](QWidget *modal) {
            title = modal->windowTitle();
            for (QLabel *label : modal->findChildren<QLabel *>())
                shown += label->text();
            // The button may bear the English or the Czech text, depending on the translation
            // loaded. If neither is found, the dialog is rejected instead.
            for (QPushButton *b : modal->findChildren<QPushButton *>())
                if (b->text().contains(QStringLiteral("Cancel")) || b->text().contains(QStringLiteral("Zrušit"))) {
                    b->click();
                    return;
                }
            static_cast<QDialog *>(modal)->reject();
        });
        answer.setRepeat(true);
        // The slot is called by name through the meta-object, as a click on OK would do.
        QMetaObject::invokeMethod(&dialog, "on_butOK_clicked");
        // Only the warning came: no file dialog, nothing exported.
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(title, QStringLiteral("Varování - pokračovat?"));
        // The warning gives the item's id, so the expected text is completed with the one returned
        // by item().
        QVERIFY2(shown.contains(QStringLiteral("Strana 2 - položka %1 patřící uživateli pupil\n\nPokračovat?").arg(theirs)),
                 qPrintable(shown));
        // The space after the number keeps an id from matching the beginning of a longer one, such
        // as 1 in 12.
        QVERIFY(!shown.contains(QStringLiteral("položka %1 ").arg(mine)));
    }

    void importAsksAgainForAnUnusableFile()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("import-choice"));
        // A file that exists but is neither a document of the right name nor a .zip.
        QVERIFY(zt::test::writeTreeFile(dir + QStringLiteral("/notes.txt"), "x"));
        QStringList seen;
        ModalAnswerer answer([&](QWidget *modal) {
            if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                seen << QStringLiteral("file");
                // The entry has just been added, so size 1 is the first file dialog. The later one
                // is cancelled, which ends the repeated asking.
                if (seen.size() == 1)
                    zt::test::chooseFile(files, dir + QStringLiteral("/notes.txt"));
                else
                    files->reject();
                return;
            }
            // Whatever is no file dialog is taken for a message box, and its text goes into the
            // same list to show the order.
            seen << static_cast<QMessageBox *>(modal)->text();
            zt::test::clickButton(QMessageBox::Ok)(modal);
        });
        answer.setRepeat(true);
        zt::runImportZTUserData();
        // The source's own message, the file dialog again, cancelled: no dialog of the import.
        QCOMPARE(seen, (QStringList{QStringLiteral("file"),
                                    QStringLiteral("Soubor se musí jmenovat \"lekce.zt\" nebo musí mít příponu \".zip\"."),
                                    QStringLiteral("file")}));
    }

    // Each row of the fixture stands for one reason to keep or drop something: its own age, its
    // owner, its page, its type, or a tie to the user's recent work. The label after the colon
    // names the reason and is what gets compared.
    void pruningKeepsTheUsersRecentWork()
    {
        // Fixture: the user "teacher", the period from 2015 on.
        const int group = timed(QStringLiteral("item_groups"), row(QStringLiteral("insert into item_groups(name, layer, created_by, created_on) values('g', 1, 'teacher', '%1')").arg(kNew)), kNew);
        const int oldGroup = timed(QStringLiteral("item_groups"), row(QStringLiteral("insert into item_groups(name, layer, created_by, created_on) values('o', 1, 'teacher', '%1')").arg(kOld)), kOld);
        // The album belongs to the pupil, so it can stay only on account of the teacher's picture
        // in it.
        const int album = timed(QStringLiteral("photo_albums"), row(QStringLiteral("insert into photo_albums(name, created_by, created_on) values('a', 'pupil', '%1')").arg(kNew)), kNew);
        item(QStringLiteral("rect:old"), QStringLiteral("teacher"), kOld);
        // Created in 2010 but changed in 2020: the change is enough to keep it in a period from
        // 2015.
        item(QStringLiteral("rect:updated"), QStringLiteral("teacher"), kOld, QStringLiteral("updated_on"), QStringLiteral("'%1'").arg(kNew));
        // Old and the pupil's, yet it stays, because its group is the teacher's and recent.
        item(QStringLiteral("rect:groupMate"), QStringLiteral("pupil"), kOld, QStringLiteral("group_id"), QString::number(group));
        item(QStringLiteral("rect:mine in group"), QStringLiteral("teacher"), kNew, QStringLiteral("group_id"), QString::number(group));
        // Its group is the teacher's too, but old, so nothing holds this item and it goes.
        item(QStringLiteral("rect:oldGroupMate"), QStringLiteral("pupil"), kOld, QStringLiteral("group_id"), QString::number(oldGroup));
        item(QStringLiteral("rect:mine in old group"), QStringLiteral("teacher"), kNew, QStringLiteral("group_id"), QString::number(oldGroup));
        // The pupil's old item that a recent map points to through action_id. Without it the
        // exported map would lead nowhere, so it is kept.
        const int target = item(QStringLiteral("rect:mapTarget"), QStringLiteral("pupil"), kOld);
        const int named = item(QStringLiteral("image:named"), QStringLiteral("pupil"), kOld);
        // The src of this ocr item is the id of the picture "named", which is thereby kept
        // although it is old and the pupil's.
        item(QStringLiteral("ocr:reader"), QStringLiteral("teacher"), kNew, QStringLiteral("src"), QString::number(named));
        // The picture is old and belongs to the pupil; the teacher's recent map on it is what
        // keeps it.
        const int mapped = item(QStringLiteral("image:old with new map"), QStringLiteral("pupil"), kOld);
        timed(QStringLiteral("image_maps"), row(QStringLiteral("insert into image_maps(image_id, region, action_id, action_group, created_by, created_on) "
                           "values(%1, '0,0;1,0;1,1', %2, 0, 'teacher', '%3')").arg(mapped).arg(target).arg(kNew)), kNew);
        item(QStringLiteral("image:in album"), QStringLiteral("teacher"), kNew, QStringLiteral("album_id"), QString::number(album));
        // Recent and the teacher's, but on page 2, while only page 1 is exported.
        item(QStringLiteral("rect:other page"), QStringLiteral("teacher"), kNew, QString(), QString(), 2);
        // The type qr is not in the list of types below, so this item goes as well.
        item(QStringLiteral("qr:code"), QStringLiteral("teacher"), kNew);
        // Recent and on the right page but the pupil's, without any tie to the teacher's work: it
        // goes.
        item(QStringLiteral("rect:someone"), QStringLiteral("pupil"), kNew);
        const int question = timed(QStringLiteral("questions"), row(QStringLiteral("insert into questions(text, created_by, created_on) values('q', 'pupil', '%1')").arg(kOld)), kOld);
        // The teacher's recent answer keeps the pupil's old question. The question "other" has no
        // such answer and goes, which leaves one.
        timed(QStringLiteral("answers"), row(QStringLiteral("insert into answers(quest_id, ord, text, created_by, created_on) values(%1, 1, 'a', 'teacher', '%2')").arg(question).arg(kNew)), kNew);
        timed(QStringLiteral("questions"), row(QStringLiteral("insert into questions(text, created_by, created_on) values('other', 'pupil', '%1')").arg(kNew)), kNew);
        // The copies below are taken from the file, so the fixture has to be in it.
        QVERIFY(m_doc->save());

        struct Case {
            const char *name;
            bool withAlbums;
            bool questions;
            QStringList items;
            int albums;
            int questionsLeft;
        };
        const QStringList common{"mapTarget", "mine in group", "mine in old group", "named", "old with new map",
                                 "groupMate", "reader", "updated"};
        // In the second case the album stays although its type is not chosen, since the picture in
        // it is kept. The questions drop from 1 to 0, because they were not asked for.
        const QList<Case> cases{
            {"all types", true, true, common + QStringList{"in album"}, 1, 1},
            {"no albums, no questions", false, false, common + QStringList{"in album"}, 1, 0},
        };
        for (const Case &c : cases) {
            // A folder for each case, named after it, so the second copy does not meet the first.
            const QString copyPath = TestEnv::freshDir(QString::fromLatin1(c.name).replace(QLatin1Char(' '), QLatin1Char('_'))) + QStringLiteral("/c.zt");
            QVERIFY(QFile::copy(m_doc->fileName(), copyPath));
            OtherConnection copy(copyPath, QStringLiteral("prune"));
            // The triggers stamped the rows with today's time. Without this step all of them would
            // count as recent.
            stampTimes(copy);
            QSqlDatabase db = copy.db();
            QHash<QString, int> types;
            for (const char *t : {"rect", "image", "ocr"})
                types.insert(QString::fromLatin1(t), 1);
            if (c.withAlbums)
                types.insert(QStringLiteral("album"), 1);
            const int page1 = zt::ScrivoFile::pageIdAtOrd(1);
            // An empty text means success; otherwise it is the message of the error, which the
            // comparison then prints.
            QCOMPARE(zt::pruneExportedDocument(*m_doc, db, {{"teacher", "teacher"}}, {page1}, &types, c.questions,
                                               QDateTime(QDate(2015, 1, 1), QTime(0, 0)), QDateTime::currentDateTime()),
                     QString());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select name from items order by name")));
            QStringList names;
            while (q.next())
                names << q.value(0).toString().section(QLatin1Char(':'), 1);
            QStringList expected = c.items;
            // Both lists are sorted here, so the order of the database and that of the expected
            // names do not matter.
            expected.sort();
            names.sort();
            QCOMPARE(names.join(QLatin1Char(',')), expected.join(QLatin1Char(',')));
            // The old group goes only with members of other users: its own recent member keeps it.
            QCOMPARE(copy.value(QStringLiteral("select count(*) from item_groups")).toInt(), 2);
            QCOMPARE(copy.value(QStringLiteral("select count(*) from photo_albums")).toInt(), c.albums);
            QCOMPARE(copy.value(QStringLiteral("select count(*) from questions")).toInt(), c.questionsLeft);
            QCOMPARE(copy.value(QStringLiteral("select count(*) from image_maps")).toInt(), 1);
        }
    }

    void exportsIntoAnArchive()
    {
        // The file exists, so the archive must contain it beside the database.
        QVERIFY(zt::test::writeTreeFile(m_folder + QStringLiteral("/images/pic.png"), "pic"));
        item(QStringLiteral("image:picture"), QStringLiteral("teacher"), kNew, QStringLiteral("src"), QStringLiteral("'images/pic.png'"));
        // Type qr is not among the chosen types, and the copy must come out with the picture
        // alone.
        item(QStringLiteral("qr:code"), QStringLiteral("teacher"), kNew);
        // Letter coordinates and users are put in so that the empty tables in the copy show a
        // removal and not just missing data.
        row(QStringLiteral("insert into letter_coords(pg_id, letters, coords) values(%1, 'a', '1,1')").arg(zt::ScrivoFile::pageIdAtOrd(1)));
        QVERIFY(documentExec(QStringLiteral("insert into users(login, passwd, color) values('teacher', '', '')")));
        // The document's settings, whoever wrote them, travel with the copy.
        QVERIFY(documentExec(QStringLiteral("insert into preferences(key, val, created_by) values('basicTools', '1', ''), "
                                            "('fullscreen', '1', 'pupil'), ('showPanels', '0', 'teacher')")));
        // The export works from the saved document, and the rows above have to be part of it.
        QVERIFY(m_doc->save());
        // Read before the export, to show afterwards that the change of the copy's time did not
        // reach the open title.
        const QString updatedBefore = documentValue(QStringLiteral("select ifnull(updated_on, '') from documents")).toString();

        const QString out = TestEnv::freshDir(QStringLiteral("export-out"));
        // An existing target. The export must refuse it, ask again and leave it in its place.
        QVERIFY(zt::test::writeTreeFile(out + QStringLiteral("/taken.zip"), "x"));
        QStringList titles;
        ModalAnswerer answer([&](QWidget *modal) {
            if (auto *files = qobject_cast<QFileDialog *>(modal)) {
                // The first file dialog gets the taken name and the next one a free name. The list
                // is empty only before the first answer.
                zt::test::chooseFile(files, titles.isEmpty() ? out + QStringLiteral("/taken.zip") : out + QStringLiteral("/lesson.zip"));
                titles << QStringLiteral("file");
                return;
            }
            titles << modal->windowTitle();
            zt::test::clickButton(QMessageBox::Ok)(modal);
        });
        answer.setRepeat(true);
        QHash<QString, int> types{{"image", 1}, {"rect", 1}};
        QCOMPARE(zt::exportUserItems({{"teacher", "teacher"}}, {zt::ScrivoFile::pageIdAtOrd(1)}, &types, false,
                                     QDateTime(QDate(2012, 6, 20), QTime(0, 0)), QDateTime::currentDateTime(), false,
                                     false, nullptr),
                 1);
        QCOMPARE(titles, (QStringList{"file", "Zvolený soubor existuje", "file", "Hotovo"}));
        // The folder holds the finished archive and the old file, and no temporary file of the
        // export.
        QCOMPARE(zt::test::filesBelow(out), (QStringList{"lesson.zip", "taken.zip"}));
        unzFile zip = zt::openZipArchive(out + QStringLiteral("/lesson.zip"));
        QVERIFY(zip);
        QStringList entries;
        QVERIFY(zt::listZipEntriesWithPrefix(entries, zip, QString(), QString()));
        entries.sort();
        // The database in the archive is named after the archive, lesson.zt, and not after the
        // open document.
        QCOMPARE(entries, (QStringList{"images/pic.png", "lesson.zt"}));
        zt::closeZipArchive(zip);
        // The copy, taken out again.
        zt::SourceDocument source(out + QStringLiteral("/lesson.zip"));
        QVERIFY(!source.database()); // not named like the open document
        const QString unpacked = TestEnv::freshDir(QStringLiteral("export-unpacked"));
        zip = zt::openZipArchive(out + QStringLiteral("/lesson.zip"));
        // Unpacked by hand, since the source refuses an archive whose database has another name.
        QVERIFY(zt::extractZipEntries(zip, QString(), unpacked, false));
        zt::closeZipArchive(zip);
        OtherConnection copy(unpacked + QStringLiteral("/lesson.zt"), QStringLiteral("exported"));
        // Users and their passwords do not travel with the exported items.
        QCOMPARE(copy.value(QStringLiteral("select count(*) from users")).toInt(), 0);
        QCOMPARE(copy.value(QStringLiteral("select count(*) from letter_coords")).toInt(), 0);
        QCOMPARE(copy.value(QStringLiteral("select group_concat(type) from items")).toString(), QStringLiteral("image"));
        QCOMPARE(copy.value(QStringLiteral("select group_concat(key || '=' || val || ':' || ifnull(created_by, '')) from "
                                           "(select * from preferences where key in ('basicTools', 'fullscreen', "
                                           "'showPanels') order by key)")).toString(),
                 QStringLiteral("basicTools=1:,fullscreen=1:pupil,showPanels=0:teacher"));
        // The exported copy has a change time of its own.
        QVERIFY(!copy.value(QStringLiteral("select ifnull(updated_on, '') from documents")).toString().isEmpty());
        // The open title keeps its own change time.
        QCOMPARE(documentValue(QStringLiteral("select ifnull(updated_on, '') from documents")).toString(), updatedBefore);
    }

    void aFailedExportLeavesNothing()
    {
        // The picture's file is never written, so copying the media has to fail.
        item(QStringLiteral("image:gone"), QStringLiteral("teacher"), kNew, QStringLiteral("src"), QStringLiteral("'images/gone.png'"));
        QVERIFY(zt::test::writeTreeFile(m_folder + QStringLiteral("/images/here.png"), "here"));
        // This picture can be copied, so the export may already have written something when the
        // other one fails, and that must go as well.
        item(QStringLiteral("image:here"), QStringLiteral("teacher"), kNew, QStringLiteral("src"), QStringLiteral("'images/here.png'"));
        QVERIFY(m_doc->save());
        // The archive and the plain document are written in different ways, and both must clean up
        // after a failure.
        for (const QString name : {QStringLiteral("fail.zip"), QStringLiteral("fail.zt")}) {
            const QString out = TestEnv::freshDir(QStringLiteral("export-fail-") + name);
            QStringList texts;
            const auto answer = answerExport(out + QLatin1Char('/') + name, &texts);
            QCOMPARE(exportFirstPage(), -1);
            QCOMPARE(texts.size(), 1);
            // Only the start of the text is compared: title, then the kind of message. The file
            // name after it is left out.
            QVERIFY2(texts.first().startsWith(QStringLiteral("Chyba při kopírování souborů|Soubor images")), qPrintable(texts.first()));
            // Neither the target nor a temporary file remains.
            QCOMPARE(zt::test::filesBelow(out), QStringList());
        }
    }

    // The export is written under hidden temporaries and takes its name only
    // when finished; temporaries an interrupted export left (older than this
    // process, held by nobody) go at the next export into the folder, other
    // hidden files stay.
    void temporariesOfAnInterruptedExportGo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("archive") << "lesson.zip";
        QTest::newRow("document") << "lesson.zt";
    }
    void temporariesOfAnInterruptedExportGo()
    {
        QFETCH(QString, name);
        item(QStringLiteral("rect:mine"), QStringLiteral("teacher"), kNew);
        QVERIFY(m_doc->save());
        const QString out = TestEnv::freshDir(QStringLiteral("export-stale-") + name);
        // The names are a dot, the target, a dot and six characters, also with a journal or nested
        // once more. Those of the .zip and of the .zt are both there, and either export has to
        // remove them all.
        const QStringList left{QStringLiteral(".lesson.zip.Ab12Cd"), QStringLiteral(".lesson.zt.Xy34Zq"),
                               QStringLiteral(".lesson.zt.Xy34Zq-journal"), QStringLiteral("..lesson.zt.Xy34Zq.Qq11Ww")};
        // A day back is certainly before the start of this process, so the files count as left
        // over and not as belonging to a running export.
        const QDateTime past = QDateTime::currentDateTime().addDays(-1);
        // The file for notes.txt has the same pattern but another target's name, so it must
        // survive.
        for (const QString &file : left + QStringList{QStringLiteral(".notes.txt.Ab12Cd")}) {
            QFile f(out + QLatin1Char('/') + file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The four bytes are flushed before the time is set. Written out later, when the file
            // closes, they would make the file new again.
            QVERIFY(f.write("torn") == 4 && f.flush());
            QVERIFY(f.setFileTime(past, QFileDevice::FileModificationTime));
        }
        const auto answer = answerExport(out + QLatin1Char('/') + name, nullptr);
        QCOMPARE(exportFirstPage(), 1);
        // Beside the finished export only the foreign hidden file is left.
        QCOMPARE(zt::test::filesBelow(out), (QStringList{QStringLiteral(".notes.txt.Ab12Cd"), name}));
    }

    // A full disk is named as such, with the folder, wherever the export
    // meets it: at the copy of the document, or in the archive's writes; and
    // nothing of the export stays on the disk.
    void aFullDiskIsNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fullAtStart");
        QTest::newRow("archive, full at the copy") << "lesson.zip" << true;
        QTest::newRow("archive, full in the archive") << "lesson.zip" << false;
        QTest::newRow("document, full at the copy") << "lesson.zt" << true;
    }
    void aFullDiskIsNamed()
    {
        QFETCH(QString, name);
        QFETCH(bool, fullAtStart);
        // A picture that does not pack and does not fit.
        QByteArray noise(3 << 20, Qt::Uninitialized);
        // A fixed seed gives the same bytes in every run, so the test does not depend on chance.
        quint32 seed = 12345;
        for (char &c : noise) {
            // Unsigned arithmetic wraps at 32 bits by definition. The first step gives 3554416254,
            // whose top byte is 211.
            seed = seed * 1103515245u + 12345u;
            c = char(seed >> 24);
        }
        QVERIFY(zt::test::writeTreeFile(m_folder + QStringLiteral("/images/noise.png"), noise));
        item(QStringLiteral("image:noise"), QStringLiteral("teacher"), kNew, QStringLiteral("src"), QStringLiteral("'images/noise.png'"));
        QVERIFY(m_doc->save());
        // The spaces of the row's name become dashes in the folder name, as the folder is used as
        // a mount point.
        const QString out = TestEnv::freshDir(QStringLiteral("export-full-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        zt::test::SmallDisk disk;
        // Mounted on the still empty target folder, so the limit applies to the export and not to
        // the document, which lies elsewhere.
        const QString refused = zt::test::mountSmallDisk(out, "size=1m", disk);
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        // Full from the start, the disk already refuses the copy of the document. Otherwise the
        // copy fits into 1 MB and the picture is what exceeds it.
        if (fullAtStart)
            zt::test::fillDisk(out + QStringLiteral("/filler"));
        QStringList texts;
        const auto answer = answerExport(out + QLatin1Char('/') + name, &texts);
        QCOMPARE(exportFirstPage(), -1);
        // One message alone: a full disk must not also be reported as a general copying error.
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts.first().contains(QStringLiteral("Disk se složkou \"%1\" je plný.").arg(out)), qPrintable(texts.first()));
        // The test's own filler may stay where there is one. Anything else would be a leftover of
        // the failed export.
        QCOMPARE(zt::test::filesBelow(out), fullAtStart ? QStringList{QStringLiteral("filler")} : QStringList());
    }
};

ZT_TEST_MAIN(TestExportZT)
#include "tst_exportzt.moc"
