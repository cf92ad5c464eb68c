// Upgrading the open title to a newer version of its database: the refusals
// before anything is written, the publisher's rows replaced while the pupil's
// stay, the chapters rebuilt, preferences and style sheet carried over, the
// style-sheet scanner, and the progress dialog that drives the job.

#include "support/emptydocument.h"
#include "support/messageboxrecorder.h"
#include "support/smalldisk.h"
#include "support/testenv.h"

#include "../scrivofilefixture.h"

#include "common/paths/documentpaths.h"
#include "dialogs/transfer/progressdialogupgrade.h"
#include "document/content/titlefilesinfo.h"
#include "document/scrivofile.h"
#include "document/transfer/publisherrows.h"
#include "document/transfer/publishersettings.h"
#include "document/transfer/titleupgrade.h"

#include <QCryptographicHash>
#include <QFile>
#include <QKeyEvent>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using zt::test::TestEnv;

namespace {

// Runs statements on the file at path through a connection of its own, apart from any open
// document's. Returns false when the file cannot be opened or a statement fails. A failure does
// not stop the loop, so the statements after it still run and those before it stay written. In
// this class the titles are prepared with it before openTitle().
bool run(const QString &path, const QStringList &statements)
{
    // The inner block ends the life of db and of each query before removeDatabase() below. Qt
    // warns that a connection is still in use, and its queries stop working, when it is removed
    // while such handles exist.
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("upgrade-setup"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            if (!q.exec(sql)) {
                qWarning() << sql << q.lastError().text();
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("upgrade-setup"));
    return ok;
}

// The first column of the first row as text. A failed statement and an empty result both give "<no
// row>", so a misspelt query shows up as a failed comparison and not as an empty value. A NULL
// comes back as an empty string.
QString value(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<no row>");
    return q.value(0).toString();
}

// Builds the insert for one rectangle item and does not run it. The page is found by its sync_id,
// since the numeric id may differ between files; when no page has that sync_id, the insert adds
// nothing and still succeeds. The item("p1", "pub", "kept", 10) call gives a row of "pub" at left
// 10 on page p1, with sync_id "kept".
QString item(const QString &page, const QString &author, const QString &sync, int left)
{
    return QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, created_by, created_on, "
                          "sync_id) select id, 'rect', %1, 20, 30, 40, 112, '%2', '2020-01-01 10:00:00', '%3' "
                          "from pages where sync_id = '%4'")
        .arg(left)
        .arg(author, sync, page);
}

} // namespace

// The tests share one path: makeTitles() writes the installed title and version 2, openTitle()
// opens the installed one as the pupil, download() makes the file the job consumes, and runJob()
// steps the job to its end. Results are read back through db(). Rows are matched by sync_id, and
// created_by tells the publisher "pub" from "pupil". The files must be prepared before the title
// is opened, and the job needs the current document and its folder set, which openTitle() does.
class TestTitleUpgrade : public QObject {
    Q_OBJECT

    QString m_root;
    QString m_title;      // the installed title
    QString m_newVersion; // a pristine copy of the new version
    // Owned here, while zt::setCurrentDocument() is given the bare pointer. That pointer has to be
    // cleared before m_doc is reset, or it would point to a destroyed document.
    std::unique_ptr<zt::ScrivoFile> m_doc;

    // Version 1 is installed in the data store with a pupil's item; version 2
    // changes the publisher's rows and drops one of them.
    void makeTitles(const QStringList &version2Edits = {})
    {
        // Each call starts from a fresh folder, so nothing of an earlier test or data row is left.
        // The layout below the data root, documents/T/t.zt, has to agree with the path "T/t.zt"
        // that list() hands to the job.
        m_root = TestEnv::freshDir(QStringLiteral("upgrade"));
        zt::setDataRoot(m_root);
        QDir().mkpath(m_root + QStringLiteral("/documents/T"));
        QDir().mkpath(m_root + QStringLiteral("/temp"));
        m_title = m_root + QStringLiteral("/documents/T/t.zt");
        m_newVersion = m_root + QStringLiteral("/v2.zt");
        zt::test::writeEmptyDocument(m_title, QStringLiteral("T"), QSize(), 2);
        // These dates and the creator are what the job compares with version 2: published
        // 2019-01-01 by "pub", last changed 2020-01-01. Pages get the sync_id "p" plus their ord,
        // so ord 1 becomes "p1", the name by which item() finds them.
        QVERIFY(run(m_title,
                    {QStringLiteral("update documents set created_by = 'pub', created_on = '2019-01-01 00:00:00', "
                                    "updated_on = '2020-01-01 00:00:00', styles = '.a, .b { color: red }'"),
                     QStringLiteral("update pages set created_by = 'pub', created_on = '2019-06-01 00:00:00', "
                                    "sync_id = 'p' || ord"),
                     item(QStringLiteral("p1"), QStringLiteral("pub"), QStringLiteral("kept"), 10),
                     item(QStringLiteral("p2"), QStringLiteral("pub"), QStringLiteral("gone"), 10),
                     QStringLiteral("insert into preferences(key, val, created_by) values('a', '1', 'pub'), "
                                    "('b', '2', 'pub')")}));
        // Copied after the publisher's rows are in and before the pupil's item is added. Both
        // versions therefore hold the same rows under the same sync_id, and the pupil's row exists
        // in the installed title only.
        QVERIFY(QFile::copy(m_title, m_newVersion));
        // The standard differences of version 2: a later updated_on, item "kept" moved from left
        // 10 to 99, item "gone" deleted, preference a changed from 1 to 3, b deleted and c added.
        QStringList edits{QStringLiteral("update documents set updated_on = '2021-01-01 00:00:00', name = 'T2', "
                                         "styles = '.a { color: blue }'"),
                          QStringLiteral("update items set left = 99 where sync_id = 'kept'"),
                          QStringLiteral("delete from items where sync_id = 'gone'"),
                          QStringLiteral("update preferences set val = '3' where key = 'a'"),
                          QStringLiteral("delete from preferences where key = 'b'"),
                          QStringLiteral("insert into preferences(key, val, created_by) values('c', '4', 'pub')")};
        // The caller's edits run after the standard ones and can override them. The "equal time"
        // row of refusals(), for example, sets updated_on back from 2021 to 2020-01-01.
        QVERIFY(run(m_newVersion, edits + version2Edits));
        QVERIFY(run(m_title, {item(QStringLiteral("p1"), QStringLiteral("pupil"), QStringLiteral("mine"), 55)}));
    }

    // Opens the title as the signed-in pupil and makes it the current document. A document that is
    // already open has to be released first, as cleanup() does, because the reset here replaces
    // m_doc while the current document may still point to the old one.
    void openTitle(const QString &path)
    {
        // Stored settings are dropped before they are loaded, so no test inherits another's
        // preferences. The autosave period is set to 0 after load(), which would otherwise
        // overwrite it; with no autosave, the tests decide when the title is saved.
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("pupil"), QString(), QString()});
        m_doc.reset(new zt::ScrivoFile(path, false));
        zt::setCurrentDocument(m_doc.get());
        // The folder is taken from the opened path and the home-folder mode is 0, meaning off. A
        // test that needs another folder or mode has to set it again after this call.
        zt::setCurrentDocumentDir(QFileInfo(path).absolutePath(), 0);
    }

    // The downloaded file handed to the job: a copy of the new version.
    QFile *download(const QString &from)
    {
        // The old file is removed first because QFile::copy() does not overwrite an existing one.
        // The returned QFile is not open and has no parent; the tests pass it on to the job or the
        // dialog and do not delete it themselves.
        const QString path = m_root + QStringLiteral("/temp/upd.zt");
        QFile::remove(path);
        QFile::copy(from, path);
        return new QFile(path);
    }

    // The file list that comes with the download, with no media entries, for a title in the data
    // store. Tests append entries or set inHome on their own copy.
    static zt::TitleFilesInfo list()
    {
        zt::TitleFilesInfo info(QByteArrayLiteral("T/t.zt"), 1000);
        info.inHome = false;
        return info;
    }

    // Calls transfer() until it reports 0 for done or a negative number for failure, and returns
    // that last value. The guard allows at most 999 calls: a job that does not come to an end
    // leaves a positive number, so the caller's comparison fails and the test does not hang.
    int runJob(zt::TitleUpgrade &job, int steps)
    {
        int guard = 1000;
        while (steps > 0 && --guard > 0)
            steps = job.transfer();
        return steps;
    }

    // The open document's own connection, so checks also see changes that have not been saved yet.
    // It needs m_doc to be set.
    QSqlDatabase db() const { return m_doc->connection(); }

private slots:
    // Qt Test calls this after each test function and each data row, also after a failed check.
    // The current document is cleared before the object goes. One test calls it in the middle as
    // well; a second run then finds m_doc empty.
    void cleanup()
    {
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        scrivofilefixture::signOut();
    }

    // Each refusal names its reason; the title stays as it was and the
    // downloaded file is gone once the job is.
    void refusals_data()
    {
        // The edits are applied to version 2 only. The message is compared as a prefix, so a row
        // may give just the beginning of a long text.
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<bool>("otherFolder");
        QTest::addColumn<QString>("message");
        // The boundary case: an equal time counts as not newer. This row spells out the whole
        // message, with both times in it.
        QTest::newRow("equal time") << QStringList{QStringLiteral(
            "update documents set updated_on = '2020-01-01 00:00:00'")}
                                    << false
                                    << QStringLiteral("Aktualizace neproběhne, protože stažená databáze není novější "
                                                      "než stávající.\nČas změny stávající databáze: 2020-01-01 "
                                                      "00:00:00\nČas změny stažené databáze: 2020-01-01 00:00:00");
        QTest::newRow("older") << QStringList{QStringLiteral("update documents set updated_on = '2019-05-01 00:00:00'")}
                               << false << QStringLiteral("Aktualizace neproběhne");
        // Here updated_on is still the later 2021 time, so the time check passes and only the
        // differing created_on can cause the refusal.
        QTest::newRow("publication") << QStringList{QStringLiteral(
            "update documents set created_on = '2019-02-02 00:00:00'")}
                                     << false
                                     << QStringLiteral("Aktualizace byla vypublikována v čase \"2019-02-02 00:00:00\", "
                                                       "zatímco stávající dokument byl vypublikován v čase "
                                                       "\"2019-01-01 00:00:00\".");
        // The text shows display names and not logins: the displayName hook set in refusals()
        // turns "pub" into "Pub Name" and any other login into "Other Name".
        QTest::newRow("publisher") << QStringList{QStringLiteral("update documents set created_by = 'other'")} << false
                                   << QStringLiteral("Aktualizaci vypublikoval uživatel \"Other Name\", zatímco "
                                                     "stávající dokument vypublikoval uživatel \"Pub Name\".");
        // A value in sub on every page leaves none that counts as a master page, so the job finds
        // no page to load although the rows are there.
        QTest::newRow("no master page") << QStringList{QStringLiteral("update pages set sub = 'a'")} << false
                                        << QStringLiteral("Z databáze s aktualizací titulu se nepodařilo načíst "
                                                          "žádnou stránku.");
        // Version 2 gets no extra edits and would be accepted; only the folder the title is opened
        // from is wrong.
        QTest::newRow("other folder") << QStringList{} << true << QStringLiteral("Nesouhlasí cesty ");
        // The file is a readable database with its tables in place, but without a documents row it
        // is reported as one that could not be opened.
        QTest::newRow("no documents row") << QStringList{QStringLiteral("delete from documents")} << false
                                          << QStringLiteral("Nepodařilo se otevřít databázi s aktualizací titulu.");
    }
    void refusals()
    {
        QFETCH(QStringList, edits);
        QFETCH(bool, otherFolder);
        QFETCH(QString, message);
        makeTitles(edits);
        QString opened = m_title;
        // The copy has the same content as the installed title. Only its folder differs from the
        // "T/t.zt" named by list(), so nothing else can explain the refusal.
        if (otherFolder) {
            QDir().mkpath(m_root + QStringLiteral("/elsewhere"));
            opened = m_root + QStringLiteral("/elsewhere/t.zt");
            QVERIFY(QFile::copy(m_title, opened));
        }
        // The host is global to the process, so it is set before the job is constructed and put
        // back to an empty one after the block. Otherwise later tests would run with this hook.
        zt::TitleUpgradeHost host;
        host.displayName = [](const QString &login) {
            return login == QLatin1String("pub") ? QStringLiteral("Pub Name") : QStringLiteral("Other Name");
        };
        zt::setTitleUpgradeHost(host);
        openTitle(opened);
        QFile *file = download(m_newVersion);
        const QString downloaded = file->fileName();
        {
            // The recorder is declared before the job and so outlives it. The end of the block
            // destroys the job, which is what has to happen before the downloaded file is expected
            // to be gone.
            zt::test::MessageBoxRecorder boxes;
            int steps = 0;
            // The checks run in the constructor, which reports through steps: -1 for a refusal, a
            // positive count when transfer() may be called. No step is run here, so the one
            // recorded box comes from construction.
            zt::TitleUpgrade job(&steps, file, list());
            QCOMPARE(steps, -1);
            QCOMPARE(boxes.texts.size(), 1);
            QVERIFY2(boxes.texts.first().startsWith(message), qPrintable(boxes.texts.first()));
        }
        zt::setTitleUpgradeHost(zt::TitleUpgradeHost());
        QVERIFY(!QFile::exists(downloaded));
        // Three signs that nothing was written: the old time, the old position of "kept", and
        // "gone" still present, which version 2 would have removed.
        QCOMPARE(value(db(), QStringLiteral("select updated_on from documents")),
                 QStringLiteral("2020-01-01 00:00:00"));
        QCOMPARE(value(db(), QStringLiteral("select left from items where sync_id = 'kept'")), QStringLiteral("10"));
        QCOMPARE(value(db(), QStringLiteral("select count(*) from items where sync_id = 'gone'")), QStringLiteral("1"));
    }

    // A title that cannot be saved before the upgrade is not upgraded: a later
    // revert would take its unsaved work with it. The pupil's unsaved item
    // stays and is saved once there is room again.
    void unsavableTitleIsNotUpgraded()
    {
        makeTitles();
        const QString folder = QFileInfo(m_title).absolutePath();
        // The title is moved out of its folder first, because mounting a disk over the folder
        // hides what is in it. It is copied back once the small disk is in place.
        const QString kept = m_root + QStringLiteral("/t-installed.zt");
        QVERIFY(QFile::rename(m_title, kept));
        zt::test::SmallDisk disk;
        // The returned text is the reason the disk could not be mounted. The test is skipped then,
        // since without a full disk the save would succeed.
        const QString refused = zt::test::mountSmallDisk(folder, "size=2m", disk);
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        QVERIFY(QFile::copy(kept, m_title));
        openTitle(m_title);
        // The insert goes through the document's own connection, so it is an unsaved change of the
        // open title. 300000 random bytes written as hex make 600000 characters, enough that the
        // save needs space the filled disk of 2 MB does not have.
        QSqlQuery insert(db());
        QVERIFY(insert.exec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, "
                                           "created_by, created_on, sync_id, script) select id, 'rect', 1, 2, 3, 4, "
                                           "112, 'pupil', '2020-02-01 10:00:00', 'unsaved', hex(randomblob(300000)) "
                                           "from pages where sync_id = 'p1'")));
        zt::test::fillDisk(folder + QStringLiteral("/filler"));
        QFile *file = download(m_newVersion);
        const QString downloaded = file->fileName();
        {
            zt::test::MessageBoxRecorder boxes;
            int steps = 0;
            zt::TitleUpgrade job(&steps, file, list());
            QCOMPARE(steps, -1);
            // The text is looked for among the recorded boxes and their number is left open, so
            // further messages about the failed save do not break the test.
            QVERIFY2(boxes.texts.contains(QStringLiteral("Titul se před aktualizací nepodařilo uložit. Aktualizace "
                                                         "se neprovedla, neuložené změny zůstávají v titulu.")),
                     qPrintable(boxes.texts.join(QLatin1Char('|'))));
        }
        QVERIFY(!QFile::exists(downloaded));
        // The unsaved row must still be in the open title after the refusal; the old updated_on
        // shows that no part of the upgrade was applied.
        QCOMPARE(value(db(), QStringLiteral("select count(*) from items where sync_id = 'unsaved'")),
                 QStringLiteral("1"));
        QCOMPARE(value(db(), QStringLiteral("select updated_on from documents")), QStringLiteral("2020-01-01 00:00:00"));
        // With the filler gone there is room again, and the same document must now save the row it
        // kept.
        QVERIFY(QFile::remove(folder + QStringLiteral("/filler")));
        {
            zt::test::MessageBoxRecorder boxes;
            QVERIFY(m_doc->save());
        }
        // Closing and opening the title again shows that the row reached the file and was not just
        // held by the open connection.
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        openTitle(m_title);
        QCOMPARE(value(db(), QStringLiteral("select count(*) from items where sync_id = 'unsaved'")),
                 QStringLiteral("1"));
        // The disk is a local variable and goes when this function returns, before cleanup() runs.
        // The document is closed here while the folder it lives in is still mounted.
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
    }

    // A downloaded file that is no database is refused under its own title.
    void damagedDownloadIsRefused()
    {
        makeTitles();
        openTitle(m_title);
        const QString path = m_root + QStringLiteral("/temp/upd.zt");
        // Written by hand because download() would copy a real database. 4096 bytes of "x" have no
        // SQLite header, so the failure comes from the content and not from a missing or empty
        // file.
        QFile garbage(path);
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, 'x'));
        garbage.close();
        // Declared outside the block so that the titles can be compared after the job is
        // destroyed. The comparison with a one-element list also requires that there was a single
        // box.
        zt::test::MessageBoxRecorder boxes;
        {
            int steps = 0;
            zt::TitleUpgrade job(&steps, new QFile(path), list());
            QCOMPARE(steps, -1);
        }
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Chybná databáze")});
        QVERIFY(!QFile::exists(path));
    }

    // The publisher's rows become version 2's, the pupil's item stays, the
    // preferences follow the publisher and the style sheet keeps the rest of
    // the installed rules behind the new ones.
    void upgradeReplacesOnlyThePublishersRows()
    {
        makeTitles();
        openTitle(m_title);
        QFile *file = download(m_newVersion);
        const QString downloaded = file->fileName();
        zt::test::MessageBoxRecorder boxes;
        int steps = 0;
        zt::TitleUpgrade job(&steps, file, list());
        // The constructor must accept the title and announce at least two steps. If it refuses,
        // the recorded texts are printed as the reason.
        QVERIFY2(steps >= 2, qPrintable(boxes.texts.join(QLatin1Char('|'))));
        QCOMPARE(runJob(job, steps), 0);
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
        // The job still exists at this point: after a complete run the downloaded file is already
        // gone with the last step. A refused job is checked for this only after its destruction.
        QVERIFY(!QFile::exists(downloaded));
        QVERIFY(m_doc->save());

        // The publisher's item has version 2's position, 99. The pupil's item keeps both left 55
        // and its owner, read together as "55pupil".
        QCOMPARE(value(db(), QStringLiteral("select left from items where sync_id = 'kept'")), QStringLiteral("99"));
        QCOMPARE(value(db(), QStringLiteral("select left || created_by from items where sync_id = 'mine'")),
                 QStringLiteral("55pupil"));
        QCOMPARE(value(db(), QStringLiteral("select updated_on from documents")), QStringLiteral("2021-01-01 00:00:00"));
        QCOMPARE(value(db(), QStringLiteral("select name from documents")), QStringLiteral("T2"));
        // Preference a follows version 2 from 1 to 3 and b goes because version 2 dropped it. The
        // key c, which only version 2 has, is not expected in the title. The inner select fixes
        // the order in which the pairs are joined.
        QCOMPARE(value(db(), QStringLiteral("select group_concat(key || '=' || val) from (select * from "
                                            "preferences order by key)")),
                 QStringLiteral("a=3"));
        // The installed rule was ".a, .b { color: red }". Version 2 brings its own .a, so only .b
        // is left of the old rule; the blank that followed the comma is kept, hence the space
        // after the line break.
        QCOMPARE(value(db(), QStringLiteral("select styles from documents")),
                 QStringLiteral(".a { color: blue }\n .b { color: red }"));
        QCOMPARE(value(db(), QStringLiteral("select desc from chapters where id = 1")), QStringLiteral("root"));
    }

    // Publisher rows the new version dropped go, unless another user's rows
    // still need them; an answer moved to another question is replaced.
    void droppedRowsGoUnlessOthersNeedThem()
    {
        // Templates for the publisher's questions and for answers of either user. The second
        // argument serves as both text and sync_id, so a row can be recognised by one short name.
        const QString q = QStringLiteral("insert into questions(id, text, created_by, created_on, sync_id) values"
                                         "(%1, '%2', 'pub', '2019-06-01 00:00:00', '%2')");
        const QString a = QStringLiteral("insert into answers(quest_id, ord, text, created_by, created_on, sync_id) "
                                         "values(%1, 1, '%2', '%3', '2019-06-01 00:00:00', '%2')");
        // Rows that both versions start from: questions qa, qb and qc with ids 1 to 3, and the
        // publisher's answer "ans" on qa. They are inserted into each file separately, because
        // makeTitles() makes its copy before them.
        const QStringList both{q.arg(1).arg(QStringLiteral("qa")), q.arg(2).arg(QStringLiteral("qb")),
                               q.arg(3).arg(QStringLiteral("qc")),
                               a.arg(1).arg(QStringLiteral("ans"), QStringLiteral("pub"))};
        // Version 2 drops qb and qc, adds qd with id 4, moves "ans" from question 1 to 4, and
        // deletes page p2.
        makeTitles(both + QStringList{QStringLiteral("delete from questions where id in (2, 3)"),
                                      q.arg(4).arg(QStringLiteral("qd")),
                                      QStringLiteral("update answers set quest_id = 4 where sync_id = 'ans'"),
                                      QStringLiteral("delete from pages where sync_id = 'p2'")});
        // The pupil's rows hang on things version 2 dropped: answer "pa" on question 2, which is
        // qb, and item "onp2" on page p2.
        QVERIFY(run(m_title, both + QStringList{a.arg(2).arg(QStringLiteral("pa"), QStringLiteral("pupil")),
                                                item(QStringLiteral("p2"), QStringLiteral("pupil"),
                                                     QStringLiteral("onp2"), 5)}));
        openTitle(m_title);
        zt::test::MessageBoxRecorder boxes;
        int steps = 0;
        zt::TitleUpgrade job(&steps, download(m_newVersion), list());
        QVERIFY2(steps > 0, qPrintable(boxes.texts.join(QLatin1Char('|'))));
        QCOMPARE(runJob(job, steps), 0);
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
        // qb stays because the pupil's answer needs it, while qc, which nobody else uses, goes. qa
        // is in both versions and qd is new.
        QCOMPARE(value(db(), QStringLiteral("select group_concat(sync_id) from (select sync_id from questions "
                                            "order by sync_id)")),
                 QStringLiteral("qa,qb,qd"));
        // A leftover copy of the answer under its old question would make this "qa,qd" in some
        // order, so the single name also proves that the answer was not duplicated.
        QCOMPARE(value(db(), QStringLiteral("select group_concat(q.sync_id) from answers a join questions q on "
                                            "q.id = a.quest_id where a.sync_id = 'ans'")),
                 QStringLiteral("qd"));
        QCOMPARE(value(db(), QStringLiteral("select count(*) from answers where sync_id = 'pa'")), QStringLiteral("1"));
        // Page p2 is kept for the pupil's item alone: the publisher's item "gone" on the same page
        // is still removed.
        QCOMPARE(value(db(), QStringLiteral("select count(*) from pages where sync_id = 'p2'")), QStringLiteral("1"));
        QCOMPARE(value(db(), QStringLiteral("select count(*) from items where sync_id in ('onp2', 'mine')")),
                 QStringLiteral("2"));
        QCOMPARE(value(db(), QStringLiteral("select count(*) from items where sync_id = 'gone'")), QStringLiteral("0"));
    }

    // Media only the old version used are collected and deleted only when the
    // caller asks after its save; what the pupil or the new version uses stays.
    // A local copy matching its entry leaves the list; one whose MD5 differs or
    // whose entry has none stays listed and goes with the obsolete media, so
    // that it is fetched again (a fetch on demand never replaces a file there).
    void mediaAfterTheUpgrade()
    {
        makeTitles({QStringLiteral("delete from items where sync_id in ('imgold', 'imgshared')")});
        // The arguments are the file name without extension, the creator and the sync_id. The file
        // name and the row are separate, so two rows can use one picture.
        const QString image = QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, "
                                             "created_by, created_on, sync_id) select id, 'image', 1, 1, 5, 5, 112, "
                                             "'images/%1.png', '%2', '2019-06-01 00:00:00', '%3' from pages where "
                                             "sync_id = 'p1'");
        const QStringList publisher{image.arg(QStringLiteral("old"), QStringLiteral("pub"), QStringLiteral("imgold")),
                                    image.arg(QStringLiteral("new"), QStringLiteral("pub"), QStringLiteral("imgnew")),
                                    image.arg(QStringLiteral("pupil"), QStringLiteral("pub"),
                                              QStringLiteral("imgshared")),
                                    image.arg(QStringLiteral("nomd5"), QStringLiteral("pub"),
                                              QStringLiteral("imgnomd5")),
                                    image.arg(QStringLiteral("changed"), QStringLiteral("pub"),
                                              QStringLiteral("imgchanged"))};
        // The picture pupil.png is used twice here, by the publisher's "imgshared" and the pupil's
        // "imgpupil". Version 2 drops the first, and the second alone has to keep the file.
        QVERIFY(run(m_title, publisher + QStringList{image.arg(QStringLiteral("pupil"), QStringLiteral("pupil"),
                                                               QStringLiteral("imgpupil"))}));
        QVERIFY(run(m_newVersion, publisher + QStringList{QStringLiteral(
                                                  "delete from items where sync_id in ('imgold', 'imgshared')")}));
        const QString images = m_root + QStringLiteral("/documents/T/images/");
        QDir().mkpath(images);
        // Each file contains its own name as text, so the sizes and MD5 sums of the entries below
        // can be worked out from the name.
        for (const QString &name : {QStringLiteral("old"), QStringLiteral("new"), QStringLiteral("pupil"),
                                    QStringLiteral("nomd5"), QStringLiteral("changed")}) {
            QFile f(images + name + QStringLiteral(".png"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(name.toUtf8());
        }
        zt::TitleFilesInfo info = list();
        // Three cases: new.png matches its entry, nomd5.png has an entry without a sum, and
        // changed.png holds "changed" while its entry has the sum of "changes". Both words have 7
        // characters, so the size agrees and only the MD5 shows the difference.
        info.entries.append({QByteArrayLiteral("images/new.png"), 3,
                             QCryptographicHash::hash("new", QCryptographicHash::Md5).toHex(), 0});
        info.entries.append({QByteArrayLiteral("images/nomd5.png"), 5, QByteArray(), 0});
        info.entries.append({QByteArrayLiteral("images/changed.png"), 7,
                             QCryptographicHash::hash("changes", QCryptographicHash::Md5).toHex(), 0});
        openTitle(m_title);
        zt::test::MessageBoxRecorder boxes;
        int steps = 0;
        zt::TitleUpgrade job(&steps, download(m_newVersion), info);
        QVERIFY2(steps > 0, qPrintable(boxes.texts.join(QLatin1Char('|'))));
        QCOMPARE(runJob(job, steps), 0);
        // Only old.png is obsolete in the sense that no row uses it any more. The two files that
        // are to be fetched again are not in this list, though deleteObsoleteFiles() removes them
        // too.
        QCOMPARE(job.obsoleteFiles(), QStringList{QStringLiteral("images/old.png")});
        QStringList left;
        for (const zt::TitleFilesEntry &entry : job.filesInfo().entries)
            left << QString::fromUtf8(entry.path);
        // new.png has left the list because the local copy is good. The comparison includes the
        // order, and it is not the order in which the entries were appended.
        QCOMPARE(left, (QStringList{QStringLiteral("images/changed.png"), QStringLiteral("images/nomd5.png")}));
        // Nothing is deleted before the caller's save.
        for (const QString &name : {QStringLiteral("old"), QStringLiteral("nomd5"), QStringLiteral("changed")})
            QVERIFY2(QFile::exists(images + name + QStringLiteral(".png")), qPrintable(name));
        QVERIFY(m_doc->save());
        // Called after the save. The returned list names the unused file first and then the two
        // stale copies, which must be out of the way before they can be fetched again.
        QCOMPARE(job.deleteObsoleteFiles(),
                 (QStringList{QStringLiteral("images/old.png"), QStringLiteral("images/changed.png"),
                              QStringLiteral("images/nomd5.png")}));
        for (const QString &name : {QStringLiteral("new"), QStringLiteral("pupil")})
            QVERIFY2(QFile::exists(images + name + QStringLiteral(".png")), qPrintable(name));
        for (const QString &name : {QStringLiteral("old"), QStringLiteral("nomd5"), QStringLiteral("changed")})
            QVERIFY2(!QFile::exists(images + name + QStringLiteral(".png")), qPrintable(name));
    }

    // A preference that cannot be written fails the settings step: the title
    // goes back to its state before the upgrade and the owner is the user's own.
    void failedPreferenceWriteRollsBack()
    {
        makeTitles();
        // The trigger makes SQLite abort an update of preferences. It is added to the installed
        // title only, and version 2 changes a from 1 to 3, so the job has to make exactly such an
        // update.
        QVERIFY(run(m_title, {QStringLiteral("create trigger no_prefs before update on preferences begin "
                                             "select raise(abort, 'refused'); end")}));
        openTitle(m_title);
        zt::test::MessageBoxRecorder boxes;
        int steps = 0;
        zt::TitleUpgrade job(&steps, download(m_newVersion), list());
        // The constructor accepts the upgrade; the failure comes later, out of transfer(), when
        // the job has already begun to change the title.
        QVERIFY(steps > 0);
        QCOMPARE(runJob(job, steps), -1);
        QVERIFY2(boxes.texts.contains(QStringLiteral("Nepodařilo se nastavit hodnotu preference \"a\".")),
                 qPrintable(boxes.texts.join(QLatin1Char('|'))));
        // After the failure new rows must again be credited to the pupil, not to the publisher
        // whose rows were being written. The checks that follow show the old item position, the
        // pupil's item and the old time restored.
        QCOMPARE(m_doc->currentCreatedBy(), QStringLiteral("pupil"));
        QCOMPARE(value(db(), QStringLiteral("select left from items where sync_id = 'kept'")), QStringLiteral("10"));
        QCOMPARE(value(db(), QStringLiteral("select count(*) from items where sync_id = 'mine'")), QStringLiteral("1"));
        QCOMPARE(value(db(), QStringLiteral("select updated_on from documents")), QStringLiteral("2020-01-01 00:00:00"));
    }

    // The closing steps: one over the title's folder with the home-folder mode
    // off, two (the data store's copy, then the home copy) with a positive mode.
    void closingStepsFollowTheHomeFolderMode()
    {
        zt::initHomeAndCacheFolders();
        // Has to hold before anything else is done: the test removes a folder below the home
        // documents path recursively, so that path must lie inside the test environment.
        QVERIFY2(zt::homeRoot().startsWith(TestEnv::home()) || zt::homeRoot().startsWith(TestEnv::root()),
                 qPrintable(zt::homeRoot() + QLatin1Char(' ') + TestEnv::home()));
        makeTitles();
        openTitle(m_title);
        // The first job is only constructed to learn its step count with the home-folder mode off.
        // It is destroyed without a call of transfer(), so its upgrade is not carried out.
        int dataSteps = 0;
        {
            zt::TitleUpgrade job(&dataSteps, download(m_newVersion), list());
            QVERIFY(dataSteps > 0);
        }
        // The open title is released by hand, because makeTitles() is about to write the same
        // paths afresh.
        cleanup();
        const QString homeTitle = zt::homeDocumentsPath() + QStringLiteral("T/t.zt");
        QDir(zt::homeDocumentsPath() + QStringLiteral("T")).removeRecursively();
        QVERIFY(QDir().mkpath(zt::homeDocumentsPath() + QStringLiteral("T")));
        makeTitles();
        QVERIFY(QFile::copy(m_title, homeTitle));
        openTitle(homeTitle);
        // Set after openTitle(), which has just stored the home copy's folder with mode 0. Now the
        // open document is the home copy while the current folder is the data store's, with mode
        // 1.
        zt::setCurrentDocumentDir(QFileInfo(m_title).absolutePath(), 1);
        zt::TitleFilesInfo info = list();
        info.inHome = true;
        zt::test::MessageBoxRecorder boxes;
        int homeSteps = 0;
        zt::TitleUpgrade job(&homeSteps, download(m_newVersion), info);
        QVERIFY2(homeSteps > 0, qPrintable(boxes.texts.join(QLatin1Char('|'))));
        // The titles are the same as in the first run, so the one extra step can only be the
        // second closing step, for the home copy.
        QCOMPARE(homeSteps, dataSteps + 1);
        QCOMPARE(runJob(job, homeSteps), 0);
        QCOMPARE(value(db(), QStringLiteral("select left from items where sync_id = 'kept'")), QStringLiteral("99"));
        // The document is closed before its folder is deleted. Without the removal the copy would
        // stay in the home folder, which makeTitles() does not renew.
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        QDir(zt::homeDocumentsPath() + QStringLiteral("T")).removeRecursively();
    }

    // An image map whose picture the new version replaced by another item goes;
    // the new version's map comes with the new picture.
    void imageMapOfAReplacedPictureIsReplaced()
    {
        // The arguments are the map's sync_id and that of its picture. The picture is looked up by
        // sync_id, so the item has to be inserted before the map; otherwise the insert adds no
        // row.
        const QString map = QStringLiteral("insert into image_maps(image_id, region, ord, created_by, created_on, "
                                           "sync_id) select id, 'r', 1, 'pub', '2019-06-01 00:00:00', '%1' from "
                                           "items where sync_id = '%2'");
        makeTitles({QStringLiteral("delete from image_maps"),
                    item(QStringLiteral("p1"), QStringLiteral("pub"), QStringLiteral("picture2"), 7),
                    map.arg(QStringLiteral("map2"), QStringLiteral("picture2"))});
        // The installed version has the old picture with its map.
        QVERIFY(run(m_title, {item(QStringLiteral("p1"), QStringLiteral("pub"), QStringLiteral("picture"), 6),
                              map.arg(QStringLiteral("map1"), QStringLiteral("picture"))}));
        openTitle(m_title);
        zt::test::MessageBoxRecorder boxes;
        int steps = 0;
        zt::TitleUpgrade job(&steps, download(m_newVersion), list());
        QVERIFY2(steps > 0, qPrintable(boxes.texts.join(QLatin1Char('|'))));
        QCOMPARE(runJob(job, steps), 0);
        // Each map is listed with the picture it hangs on. The result shows that map1 went with
        // its picture and that map2 points to the new item by the id it has in this title.
        QCOMPARE(value(db(), QStringLiteral("select group_concat(m.sync_id || ':' || i.sync_id) from image_maps m "
                                            "join items i on i.id = m.image_id")),
                 QStringLiteral("map2:picture2"));
        QCOMPARE(value(db(), QStringLiteral("select count(*) from items where sync_id = 'picture'")),
                 QStringLiteral("0"));
    }

    // A file of a player folder of which only the listed files are used goes
    // only when the new version no longer uses it; so does the file of a
    // folder that no one uses any more.
    void playerFileGoesOnlyWhenNoLongerUsed()
    {
        // The one argument fills both the file name and the sync_id: "ex/kept" gives src
        // "swf/ex/kept.png" on the row "ex/kept".
        const QString image = QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, "
                                             "created_by, created_on, sync_id) select id, 'image', 1, 1, 5, 5, 112, "
                                             "'swf/%1.png', 'pub', '2019-06-01 00:00:00', '%1' from pages where "
                                             "sync_id = 'p1'");
        makeTitles({image.arg(QStringLiteral("ex/kept"))});
        // The installed title uses two files of swf/ex and the only one of swf/solo. Version 2
        // uses just swf/ex/kept.png, so one folder stays in use in part and the other not at all.
        QVERIFY(run(m_title, {image.arg(QStringLiteral("ex/kept")), image.arg(QStringLiteral("ex/old")),
                              image.arg(QStringLiteral("solo/only"))}));
        const QString folder = m_root + QStringLiteral("/documents/T/swf/ex/");
        const QString solo = m_root + QStringLiteral("/documents/T/swf/solo/only.png");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(QFileInfo(solo).absolutePath()));
        // Empty files are enough, as the test only asks whether they exist.
        for (const QString &path : {folder + QStringLiteral("old.png"), folder + QStringLiteral("kept.png"), solo}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        openTitle(m_title);
        zt::test::MessageBoxRecorder boxes;
        int steps = 0;
        zt::TitleUpgrade job(&steps, download(m_newVersion), list());
        QVERIFY2(steps > 0, qPrintable(boxes.texts.join(QLatin1Char('|'))));
        QCOMPARE(runJob(job, steps), 0);
        // Both cases are reported as single files. Even swf/solo, which nothing uses any more, is
        // not listed as a folder, so the folder list has to be empty.
        QCOMPARE(job.obsoletePlayerFiles(),
                 (QStringList{QStringLiteral("swf/ex/old.png"), QStringLiteral("swf/solo/only.png")}));
        QVERIFY(job.obsoletePlayerFolders().isEmpty());
        QVERIFY(m_doc->save());
        job.deleteObsoleteFiles();
        QVERIFY(!QFile::exists(folder + QStringLiteral("old.png")));
        QVERIFY(QFile::exists(folder + QStringLiteral("kept.png")));
        QVERIFY(!QFile::exists(solo));
    }

    // A chapter whose row comes before its parent's is rebuilt whole, under
    // parents inserted first; an orphan stops the upgrade, which rolls back.
    void chaptersAreRebuiltFromTheRoot_data()
    {
        // The number of chapters expected after the upgrade; -1 marks a row whose upgrade has to
        // be refused.
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<int>("chapters");
        // Chapter 2 hangs on chapter 5, whose row comes later. Inserting in row order would look
        // for a parent that is not there yet; the tree needs the order 1, 5, 2.
        QTest::newRow("child before parent")
            << QStringList{QStringLiteral("delete from chapters"),
                           QStringLiteral("insert into chapters(id, parent_id, desc, page_id) values(1, 0, 'root', 0), "
                                          "(2, 5, 'child', 1), (5, 1, 'parent', 2)")}
            << 3;
        // Chapter 2 names parent 7, which no row has, so it cannot be reached from the root.
        QTest::newRow("orphan") << QStringList{QStringLiteral("delete from chapters"),
                                               QStringLiteral("insert into chapters(id, parent_id, desc, page_id) "
                                                              "values(1, 0, 'root', 0), (2, 7, 'lost', 1)")}
                                << -1;
    }
    void chaptersAreRebuiltFromTheRoot()
    {
        QFETCH(QStringList, edits);
        QFETCH(int, chapters);
        makeTitles(edits);
        openTitle(m_title);
        zt::test::MessageBoxRecorder boxes;
        int steps = 0;
        zt::TitleUpgrade job(&steps, download(m_newVersion), list());
        // The orphan is found during construction, so no step is run. The item still at left 10
        // shows that nothing of version 2 remains in the title.
        if (chapters < 0) {
            QCOMPARE(steps, -1);
            QCOMPARE(boxes.texts, QStringList{QStringLiteral("Nepodařilo se získat id kapitoly.")});
            QCOMPARE(value(db(), QStringLiteral("select left from items where sync_id = 'kept'")),
                     QStringLiteral("10"));
            return;
        }
        QCOMPARE(runJob(job, steps), 0);
        QCOMPARE(value(db(), QStringLiteral("select count(*) from chapters")), QString::number(chapters));
        // The check goes by the descriptions and not by the ids, so it does not depend on which
        // ids the rebuilt chapters get.
        QCOMPARE(value(db(), QStringLiteral("select p.desc from chapters c join chapters p on p.id = c.parent_id "
                                            "where c.desc = 'child'")),
                 QStringLiteral("parent"));
    }

    // The loaders read the login's rows only, with the ids they hang on; a
    // table outside their fixed list is refused, never put into a statement.
    void loadersReadTheLoginsRows()
    {
        makeTitles();
        openTitle(m_title);
        // A named handle is needed because the loaders take a pointer to the connection and db()
        // returns a temporary.
        QSqlDatabase installed = db();
        // The loader fills the list with rows the caller owns, hence the qDeleteAll() further
        // down.
        QList<zt::PublisherRow *> items;
        QVERIFY(zt::loadUserItems(items, QStringLiteral("pub"), &installed));
        QStringList seen;
        // For an item, first is the id of its page. It is turned into the page's sync_id so that
        // the expected texts need no numeric ids.
        for (const zt::PublisherRow *row : items)
            seen << QString::fromLatin1(row->syncId) + QLatin1Char('@')
                        + value(db(), QStringLiteral("select sync_id from pages where id = %1").arg(row->first));
        // Sorted here so that the comparison does not depend on the order of loading. The pupil's
        // "mine" is missing from the expected list because only rows of "pub" were asked for.
        seen.sort();
        QCOMPARE(seen, (QStringList{QStringLiteral("gone@p2"), QStringLiteral("kept@p1")}));
        QCOMPARE(items.first()->createdBy, QStringLiteral("pub"));
        qDeleteAll(items);
        QList<zt::PublisherRow *> rows;
        // A table that is on the list but has no rows for the login is a success with an empty
        // result, unlike the two refused names below.
        QVERIFY(zt::loadUserRows(rows, QStringLiteral("questions"), QStringLiteral("pub"), &installed));
        QVERIFY(rows.isEmpty());
        QVERIFY(!zt::loadUserRows(rows, QStringLiteral("users"), QStringLiteral("pub"), &installed));
        QVERIFY(!zt::loadUserRows(rows, QStringLiteral("items; drop table items"), QStringLiteral("pub"), &installed));
        // The count is unchanged: "kept", "gone" and "mine".
        QCOMPARE(value(db(), QStringLiteral("select count(*) from items")), QStringLiteral("3"));
    }

    // The scanner: selectors compare simplified and without regard to case,
    // braces in strings and comments end nothing.
    void styleSheets_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<QString>("incoming");
        QTest::addColumn<QString>("merged");
        // The incoming sheet comes first and what is left of the installed one follows after a
        // line break. Only .a is taken out of the selector list; the rule for .b survives with its
        // body.
        QTest::newRow("one of two") << ".a, .b { color: red }" << ".a { color: blue }"
                                    << ".a { color: blue }\n .b { color: red }";
        // The rule has no selector left and disappears with its body and the blank lines behind
        // it. The incoming sheet already ends in a line break, so no second one is added.
        QTest::newRow("whole rule goes") << ".a { x: 1 }\n\n.c { y: 2 }" << ".a { x: 3 }\n"
                                         << ".a { x: 3 }\n.c { y: 2 }";
        // The two selectors are equal once blanks are collapsed and case is ignored. Nothing of
        // the installed sheet remains, and the result is the incoming sheet with no line break
        // added.
        QTest::newRow("case and blanks") << "DIV   P.Note { x: 1 }" << "div p.note { x: 2 }" << "div p.note { x: 2 }";
        // If the brace in the string ended the rule, the scanner would cut .a short and misread
        // the rest. The trailing blank in the expected text is the one that separated the two
        // rules.
        QTest::newRow("brace in string") << ".a { content: \"}\"; } .b { x: 1 }" << ".b { x: 2 }"
                                         << ".b { x: 2 }\n.a { content: \"}\"; } ";
        QTest::newRow("brace in comment") << ".a /* } */ { x: 1 } .b { y: 2 }" << ".b { y: 3 }"
                                          << ".b { y: 3 }\n.a /* } */ { x: 1 } ";
        // A rule that is not closed before the end of the text is kept as it stands, not dropped
        // or completed.
        QTest::newRow("unclosed rule") << ".a { x: 1 } .b { y" << ".a { x: 2 }" << ".a { x: 2 }\n.b { y";
    }
    void styleSheets()
    {
        QFETCH(QString, installed);
        QFETCH(QString, incoming);
        QFETCH(QString, merged);
        QCOMPARE(zt::mergedStyleSheet(installed, incoming), merged);
    }

    // The dialog cannot be closed or escaped while working; without a job it
    // leaves -9, and a job refused at construction leaves its own failure
    // (never the -9 that would call the installed title damaged).
    void progressDialog()
    {
        zt::TitleFilesInfo info = list();
        {
            // No file is given, so there is no job and stepsLeft() stays at -9. The block destroys
            // this dialog before the second one is made.
            zt::ProgressDialogUpgrade dialog(nullptr, info, nullptr);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Aktualizace titulu"));
            QCOMPARE(dialog.stepsLeft(), -9);
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            // The result says that the key press was handled. The dialog takes it, so it does not
            // travel on.
            QVERIFY(QCoreApplication::sendEvent(&dialog, &escape));
            // A close event starts out accepted, so the check below passes only if the dialog
            // refuses it explicitly.
            QCloseEvent close;
            QCoreApplication::sendEvent(&dialog, &close);
            QVERIFY(!close.isAccepted());
        }
        makeTitles({QStringLiteral("update documents set updated_on = '2019-05-01 00:00:00'")});
        openTitle(m_title);
        zt::test::MessageBoxRecorder boxes;
        zt::ProgressDialogUpgrade dialog(download(m_newVersion), info, nullptr);
        // The work starts once the dialog is shown. QTRY_VERIFY keeps the event loop running until
        // the dialog hides itself, or fails after its time limit.
        dialog.show();
        QTRY_VERIFY(dialog.isHidden());
        QCOMPARE(dialog.stepsLeft(), -1);
        // One box only: the job's own refusal, with no further message from the dialog.
        QCOMPARE(boxes.texts.size(), 1);
    }

    // A complete run: the maximum is the job's step count plus one, the end 0.
    void progressDialogRunsTheJob()
    {
        makeTitles();
        openTitle(m_title);
        zt::test::MessageBoxRecorder boxes;
        zt::TitleFilesInfo info = list();
        zt::ProgressDialogUpgrade dialog(download(m_newVersion), info, nullptr);
        dialog.show();
        QTRY_VERIFY(dialog.isHidden());
        QCOMPARE(dialog.stepsLeft(), 0);
        // The job is still there after the dialog has hidden itself, so a caller can go on to ask
        // it for its results.
        QVERIFY(dialog.job());
        // The job announces at least two steps for this title, and the dialog adds one, which
        // gives 3 as the lowest maximum.
        QVERIFY(dialog.maximum() >= 3);
        QCOMPARE(value(db(), QStringLiteral("select left from items where sync_id = 'kept'")), QStringLiteral("99"));
    }
};

ZT_TEST_MAIN(TestTitleUpgrade)
#include "tst_titleupgrade.moc"
