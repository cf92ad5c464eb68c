// The merge of one document's rows into the open one: page matching by audit
// fields, the page order taken from the source, missing pages placed before the
// next matched page, the preparation's refusals and step count, row identity and
// owners, the copies a data rescue makes, groups, jumps, deletion, unknown item
// types, and a search that writes nothing.

#include "support/emptydocument.h"
#include "support/hostilerows.h"
#include "support/smalldisk.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "common/parsing/texthelpers.h"
#include "document/scrivofile.h"
#include "document/transfer/mergedocuments.h"
#include "document/transfer/pagekeys.h"
#include "document/transfer/sourcedocument.h"

#include <QFile>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using zt::ImportZTBalancedSortTreePage;
using zt::MergeArguments;
using zt::MergeDocuments;
using zt::test::TestEnv;

namespace {

// Binds the values to the question marks in order and runs one statement. A failure is logged with
// its SQL and returned as false, so callers wrap the call in QVERIFY to stop at the right place.
bool run(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning() << sql << q.lastError().text();
        return false;
    }
    return true;
}

// Returns the first column of the first row. A query that fails or finds nothing gives the text
// "<no row>", which stands out in a comparison of strings but turns into 0 with toInt().
QVariant value(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next())
        return QVariant(QStringLiteral("<no row>"));
    // An SQL NULL arrives here as a null value, not as "<no row>". Queries that may meet one use
    // ifnull or coalesce to get a definite number.
    return q.value(0);
}

// Inserts an item and returns its id, or -1 after logging the error. Top, size, layer and creation
// time are fixed, so two calls with equal arguments make rows that differ in their ids alone,
// which is how the cases build an item that is the same in both documents.
int addItem(const QSqlDatabase &db, int page, const QString &type, const QString &author, const QString &sync,
            int left = 10, const QString &brush = QString(), const QString &href = QString(), int group = -1)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, href, "
                             "group_id, created_by, created_on, sync_id) values(?, ?, ?, 20, 30, 40, 112, ?, ?, ?, ?, "
                             "'2020-01-01 10:00:00', ?)"));
    // The list must follow the order of the eight question marks. A group that is not positive and
    // an empty sync id are stored as NULL, so the defaults give an item without group.
    for (const QVariant &v : QVariantList{page, type, left, brush, href, group > 0 ? QVariant(group) : QVariant(),
                                          author, sync.isEmpty() ? QVariant() : QVariant(sync)})
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning() << q.lastError().text();
        return -1;
    }
    return q.lastInsertId().toInt();
}

} // namespace

// The cases share one routine: makeDocuments writes both files, open() opens them and signs the
// user in, rows are then added through sourceDb() and targetDb(), and arguments() is built last
// because it reads the source pages. cleanup() takes it all apart after each run.
class TestMergeDocuments : public QObject {
    Q_OBJECT

    QString m_sourcePath;
    // Set by makeDocuments and read by open() and arguments(), so makeDocuments has to come first.
    QString m_targetPath;
    // Owns the open target. The application holds a plain pointer to it as the current document,
    // so that pointer must be cleared before this one is reset.
    std::unique_ptr<zt::ScrivoFile> m_doc;
    std::unique_ptr<zt::SourceDocument> m_source;
    // Owns the page nodes. They are freed by the next readKeys() or by cleanup().
    QList<ImportZTBalancedSortTreePage *> m_keys;
    // The same nodes as m_keys, sorted by ord and not owned. The pointers are invalid once m_keys
    // is freed.
    QVector<ImportZTBalancedSortTreePage *> m_descs;

    // Two documents whose pages carry the sync ids given by ord (empty: one of
    // its own); the target is not open yet.
    void makeDocuments(const QStringList &sourcePages, const QStringList &targetPages)
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("merge"));
        m_sourcePath = folder + QStringLiteral("/src/d.zt");
        // Each document gets a folder of its own because media paths in the rows are relative to
        // it: images/fh.png may exist in both and be two different files.
        m_targetPath = folder + QStringLiteral("/dst/d.zt");
        QDir().mkpath(folder + QStringLiteral("/src"));
        QDir().mkpath(folder + QStringLiteral("/dst"));
        const QList<QPair<QString, QStringList>> docs{{m_sourcePath, sourcePages}, {m_targetPath, targetPages}};
        for (const auto &doc : docs) {
            zt::test::writeEmptyDocument(doc.first, QStringLiteral("D"), QSize(), doc.second.size());
            // The connection name is used again for the second document and by several cases, so
            // it has to be removed after each use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("merge-setup"));
            db.setDatabaseName(doc.first);
            QVERIFY(db.open());
            for (int i = 0; i < doc.second.size(); ++i) {
                // The path is part of the made-up id, so an unnamed page of the source cannot
                // match an unnamed page of the target at the same position.
                const QString sync = doc.second.at(i).isEmpty() ? QStringLiteral("own-%1-%2").arg(doc.first).arg(i)
                                                                : doc.second.at(i);
                // Author and creation time are equal on all pages, which leaves the sync id to
                // decide what matches. The name repeats the sync id so that targetOrder() can read
                // the order back. ord counts from 1, hence i + 1.
                QVERIFY(run(db, QStringLiteral("update pages set created_by = 'teacher', created_on = "
                                               "'2020-01-01 10:00:00', sync_id = ?, name = ? where ord = ?"),
                            {sync, sync, i + 1}));
            }
            db.close();
            // The handle must let go of the connection first, otherwise removeDatabase warns that
            // it is still in use.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("merge-setup"));
        }
    }

    // Returns a handle to the same connection, not a second one. It is usable from open() until
    // cleanup() resets m_source.
    QSqlDatabase sourceDb() const { return *m_source->database(); }
    QSqlDatabase targetDb() const { return m_doc->connection(); }

    // Runs after makeDocuments. Settings and the signed-in user are put in place before the target
    // is opened, so a case does not depend on what the previous one left behind.
    void open()
    {
        zt::test::TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        // This login is also the author of the pages from makeDocuments and the one entry
        // arguments() puts into the user map.
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc.reset(new zt::ScrivoFile(m_targetPath, false));
        zt::setCurrentDocument(m_doc.get());
        // The handle is created on the heap because SourceDocument takes a pointer. The fixture
        // keeps no pointer of its own and reaches the connection through m_source.
        auto *db = new QSqlDatabase(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("merge-src")));
        db->setDatabaseName(m_sourcePath);
        QVERIFY(db->open());
        m_source.reset(new zt::SourceDocument(db));
    }

    // Reads the pages from the source afresh. This frees the nodes of the previous call, so
    // MergeArguments built earlier must not be used after it.
    void readKeys()
    {
        qDeleteAll(m_keys);
        m_keys.clear();
        // Rows with a sub value are skipped, so the page indexes of a merge count master pages:
        // index 0 is the master page with the lowest ord.
        for (const zt::PageRow &row : zt::ScrivoFile::allPages(m_source->database()))
            if (row.sub.isEmpty())
                m_keys.append(new ImportZTBalancedSortTreePage(row));
        m_descs = zt::sortPagesByOrd(m_keys);
    }

    // Prepares a merge that lets everything of the teacher through. Cases then change single
    // fields of the result. An empty index list means all master pages, so a merge of no page
    // cannot be asked for this way.
    MergeArguments arguments(int mode, const QList<int> &indexes = {})
    {
        readKeys();
        MergeArguments a;
        // Maps a login of the source to one of the target. Rows of a login without an entry are
        // not carried over, as identityAndOwners shows for "stranger".
        a.userMap.insert(QStringLiteral("teacher"), QStringLiteral("teacher"));
        a.source = m_source.get();
        // Ends with a slash.
        a.targetMediaDir = QFileInfo(m_targetPath).absolutePath() + QLatin1Char('/');
        a.pageDescs = m_descs;
        a.pageIndexes = indexes;
        if (indexes.isEmpty())
            for (int i = 0; i < m_descs.size(); ++i)
                a.pageIndexes.append(i);
        // The window from 1900 to 7999 contains all dates the cases write, so the time of change
        // excludes nothing.
        a.changedFrom = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        a.changedTo = QDateTime(QDate(7999, 9, 9), QTime(0, 0));
        a.mode = mode;
        return a;
    }

    // The names (sync ids) of the target's master pages by ord.
    QStringList targetOrder() const
    {
        // Sub-pages are filtered out by their sub value, so the list has no gaps where they take
        // up numbers.
        QStringList names;
        QSqlQuery q(targetDb());
        q.exec(QStringLiteral("select name from pages where sub is null or sub = '' order by ord"));
        while (q.next())
            names.append(q.value(0).toString());
        return names;
    }

    // Gives 0 when no page has that sync id, because the "<no row>" text of value() converts to 0.
    int targetPageId(const QString &sync) const
    {
        return value(targetDb(), QStringLiteral("select id from pages where sync_id = ?"), {sync}).toInt();
    }
    int sourcePageId(const QString &sync) const
    {
        return value(sourceDb(), QStringLiteral("select id from pages where sync_id = ?"), {sync}).toInt();
    }

private slots:
    // Qt Test calls this after each case and each data row, also after a failed check, so it must
    // cope with a case that stopped before open().
    void cleanup()
    {
        // The question installed by unknownTypeAsksOnce refers to local variables of that case and
        // must not outlive it.
        zt::setMergeUnknownTypesQuestion(nullptr);
        qDeleteAll(m_keys);
        m_keys.clear();
        m_descs.clear();
        m_source.reset();
        // The global pointer is cleared before the document it points to is destroyed by the reset
        // below.
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        scrivofilefixture::signOut();
    }

    // Source rows the store cannot hold, and rows whose files lead out of the
    // source's folder, are not merged but counted; the source stays as it was.
    void hostileRowsAreLeftOut_data() { zt::test::hostileRowTable(); }
    void hostileRowsAreLeftOut()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(QString, column);
        QFETCH(qint64, number);
        QFETCH(QString, reason);
        // One matching page on either side, so the merge has a place for the item and a missing
        // row can only come from the item itself.
        makeDocuments({"a"}, {"a"});
        const QString folder = QFileInfo(m_sourcePath).absolutePath();
        QVERIFY(zt::test::writeHostileFiles(folder));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("merge-setup"));
            db.setDatabaseName(m_sourcePath);
            QVERIFY(db.open());
            const int page = value(db, QStringLiteral("select id from pages where sync_id = 'a'")).toInt();
            const int id = addItem(db, page, type, QStringLiteral("teacher"), QStringLiteral("hostile"));
            // The row is inserted as a plain valid item first and spoiled by the updates that
            // follow, so the rest of it gives no reason to refuse it.
            QVERIFY(id > 0);
            QVERIFY(run(db, QStringLiteral("update items set src = ? where id = ?"), {src, id}));
            // prev_img takes a path as text, other columns take the number of the data row. A
            // column name cannot be bound as a value, so it is put into the SQL text.
            if (column == QLatin1String("prev_img"))
                QVERIFY(run(db, QStringLiteral("update items set prev_img = '/etc/passwd' where id = ?"), {id}));
            else if (!column.isEmpty())
                QVERIFY(run(db, QStringLiteral("update items set %1 = ? where id = ?").arg(column), {number, id}));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("merge-setup"));
        }
        // The bytes are taken after the setup connection is closed and before open(), so they
        // include the prepared row and nothing the merge might do.
        QFile sourceFile(m_sourcePath);
        QVERIFY(sourceFile.open(QIODevice::ReadOnly));
        const QByteArray sourceBytes = sourceFile.readAll();
        sourceFile.close();
        open();
        QString caption;
        QString notice;
        const QString error = zt::runMergeDocuments(&caption, arguments(zt::MergeUserData), nullptr, &notice);
        QVERIFY2(error.isEmpty(), qPrintable(caption + error));
        const int merged = value(targetDb(), QStringLiteral("select count(*) from items where sync_id = 'hostile'")).toInt();
        // A data row without a reason is the counterpart: its item has to arrive, with its number
        // unchanged and without a notice.
        if (reason.isEmpty()) {
            QCOMPARE(merged, 1);
            QVERIFY2(notice.isEmpty(), qPrintable(notice));
            if (!column.isEmpty() && column != QLatin1String("prev_img"))
                QCOMPARE(value(targetDb(), QStringLiteral("select %1 from items where sync_id = 'hostile'").arg(column))
                             .toLongLong(),
                         number);
        } else {
            QCOMPARE(merged, 0);
            // The notice opens with the total of items left out and then counts them by reason.
            // With one bad row both numbers are 1.
            QVERIFY2(notice.startsWith(QStringLiteral("Vynecháno položek: 1\n")), qPrintable(notice));
            QVERIFY2(notice.contains(reason + QStringLiteral(": 1")), qPrintable(notice));
        }
        // The source connection is closed before the file is read again, so the comparison sees
        // its final state.
        m_source.reset();
        QVERIFY(sourceFile.open(QIODevice::ReadOnly));
        QVERIFY(sourceFile.readAll() == sourceBytes);
        QVERIFY(!QFileInfo::exists(QFileInfo(m_targetPath).absolutePath() + QStringLiteral("/images/ven.png")));
    }

    // A picture that no longer fits on the target's disk ends the merge with
    // the common sentence of a full disk, naming the folder.
    void fullDiskIsNamed()
    {
        makeDocuments({"a"}, {"a"});
        const QString source = QFileInfo(m_sourcePath).absolutePath();
        QVERIFY(QDir().mkpath(source + QStringLiteral("/images")));
        {
            // Noise hardly compresses: 300 x 300 pixels with 3 bytes of colour are about 270 kB,
            // so the PNG cannot shrink into some small gap left on the disk. The fixed seed makes
            // the picture the same in each run.
            QImage noise(300, 300, QImage::Format_RGB32);
            quint32 seed = 7;
            for (int y = 0; y < noise.height(); ++y)
                for (int x = 0; x < noise.width(); ++x)
                    noise.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
            QVERIFY(noise.save(source + QStringLiteral("/images/m0000.png")));
        }
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("merge-setup"));
            db.setDatabaseName(m_sourcePath);
            QVERIFY(db.open());
            const int page = value(db, QStringLiteral("select id from pages where sync_id = 'a'")).toInt();
            const int id = addItem(db, page, QStringLiteral("image"), QStringLiteral("teacher"), QStringLiteral("m"));
            QVERIFY(run(db, QStringLiteral("update items set src = 'images/m0000.png' where id = ?"), {id}));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("merge-setup"));
        }
        // The folder has to exist before the small disk is mounted over it.
        const QString images = QFileInfo(m_targetPath).absolutePath() + QStringLiteral("/images");
        QVERIFY(QDir().mkpath(images));
        // Lives until the end of the case, so the disk stays in place for the merge and for the
        // checks after it.
        zt::test::SmallDisk disk;
        const QString refused = zt::test::mountSmallDisk(images, "size=1m", disk);
        // A non-empty text is the reason why mounting was not possible here. The case is then
        // skipped, not failed.
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        // Takes up the space before the merge starts. The target database lies one folder higher,
        // outside the small disk, so its own writes are not affected and the copying of the
        // picture is what fails.
        zt::test::fillDisk(images + QStringLiteral("/filler"));
        open();
        QString caption;
        const QString error = zt::runMergeDocuments(&caption, arguments(zt::MergeUserData), nullptr, nullptr);
        QVERIFY2(error.startsWith(QStringLiteral("Nepodařilo se zkopírovat soubor images/m0000.png\nDisk se složkou "
                                                 "\"%1\" je plný.")
                                      .arg(images)),
                 qPrintable(error));
        // The message goes on with the properties of the item, so the user can tell which picture
        // it was.
        QVERIFY2(error.contains(QStringLiteral("Vlastnosti položky:")), qPrintable(error));
        // A failed copy must not leave a partial picture under the final name.
        QVERIFY(!QFileInfo::exists(images + QStringLiteral("/m0000.png")));
    }

    // A source page row with a number the store cannot hold keeps its
    // properties out of the target, and the notice says so.
    void pagePropertiesOutOfRangeStayOut()
    {
        makeDocuments({"a"}, {"a"});
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("merge-setup"));
            db.setDatabaseName(m_sourcePath);
            QVERIFY(db.open());
            // 4294967396 is 2^32 + 100. Cut to 32 bits it would turn into a believable width of
            // 100, so the check has to happen on the full number. The update time is later than
            // anything in the target, so the row does not stay out for being old.
            QVERIFY(run(db, QStringLiteral("update pages set width = 4294967396, height = 700, name = 'nové', "
                                           "updated_on = '2021-01-01 10:00:00' where sync_id = 'a'")));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("merge-setup"));
        }
        open();
        QString caption;
        QString notice;
        const QString error = zt::runMergeDocuments(&caption, arguments(zt::MergeUserData), nullptr, &notice);
        // An unusable page row is no error: the merge runs to its end and reports it in the
        // notice.
        QVERIFY2(error.isEmpty(), qPrintable(caption + error));
        // The valid new name stays out together with the bad width: the properties of a page are
        // taken as a whole or not at all. ifnull turns a width that was not set into 0.
        QCOMPARE(value(targetDb(), QStringLiteral("select name || ':' || ifnull(width, 0) from pages where sync_id = 'a'"))
                     .toString(),
                 QStringLiteral("a:0"));
        QCOMPARE(notice, QStringLiteral("Nepřevzaté vlastnosti stran (číselná hodnota mimo povolený rozsah): 1"));
    }

    void pageOrderFollowsTheSource()
    {
        // Source pages 1, 2, 3 are the target's 5, 3 and 9.
        makeDocuments({"a", "b", "c"}, {"", "", "b", "", "a", "", "", "", "c"});
        open();
        // The pages without a given id are named after the path of the file, so their names are
        // read here instead of being spelled out.
        const QStringList before = targetOrder();
        QString caption;
        const QString error = zt::runMergeDocuments(&caption, arguments(zt::MergeUserData));
        QVERIFY2(error.isEmpty(), qPrintable(caption + error));
        // The matched pages hold places 3, 5 and 9 of the target. These same places are filled
        // again in the source's order: a goes to 3, b to 5, and c stays at 9, while the pages in
        // between do not move.
        QStringList expected = before;
        expected[2] = QStringLiteral("a");
        expected[4] = QStringLiteral("b");
        QCOMPARE(targetOrder(), expected);
    }

    // Sub-pages share the numbers of the master pages: matched ones take the
    // source's order too, and a jump to one lands on its counterpart.
    void subPagesFollowTheSourceOrder()
    {
        makeDocuments({"a", "b"}, {"a", "b"});
        open();
        // The sub value 'a' marks the row as a sub-page. Its ord comes from the same sequence as
        // the master pages, so with two masters the sub-pages start at 3.
        const QString subSql = QStringLiteral(
            "insert into pages(doc_id, master_id, ord, sub, name, created_by, created_on, sync_id) "
            "values(1, ?, ?, 'a', ?, 'teacher', '2020-01-01 10:00:00', ?)");
        const int sourceMaster = sourcePageId("a");
        QVERIFY(run(sourceDb(), subSql, {sourceMaster, 3, "s2", "s2"}));
        QVERIFY(run(sourceDb(), subSql, {sourceMaster, 4, "s1", "s1"}));
        const int targetMaster = targetPageId("a");
        // The target has the two sub-pages in the opposite order to the source: s1 is 3 and s2 is
        // 4.
        QVERIFY(run(targetDb(), subSql, {targetMaster, 3, "s1", "s1"}));
        QVERIFY(run(targetDb(), subSql, {targetMaster, 4, "s2", "s2"}));
        // A jump of the source to its page 4, the sub-page s1.
        QVERIFY(addItem(sourceDb(), sourcePageId("b"), "jump", "teacher", "j", 10, QString(), "4") > 0);
        // The rows were inserted past the open document, whose cached pages would not include them
        // without this.
        m_doc->reloadPageCache();

        QString caption;
        const QString error = zt::runMergeDocuments(&caption, arguments(zt::MergeUserData));
        QVERIFY2(error.isEmpty(), qPrintable(caption + error));
        QCOMPARE(value(targetDb(), "select ord from pages where sync_id = 's2'").toInt(), 3);
        QCOMPARE(value(targetDb(), "select ord from pages where sync_id = 's1'").toInt(), 4);
        QCOMPARE(targetOrder(), QStringList({"a", "b"}));
        // The number looks unchanged, but in the target page 4 was s2 before the merge. It is
        // right only because s1 has moved there.
        QCOMPARE(value(targetDb(), "select href from items where sync_id = 'j'").toString(), QStringLiteral("4"));
    }

    void missingPagesGoBeforeTheNextMatchedPage_data()
    {
        QTest::addColumn<QStringList>("source");
        // The page t exists in the target alone. It shows where a new page goes in relation to
        // pages the source knows nothing of.
        QTest::addColumn<QStringList>("target");
        QTest::addColumn<QStringList>("result");
        // x is placed directly before b, its next matched page, and therefore after t, not
        // directly after a.
        QTest::newRow("before its successor") << QStringList{"a", "x", "b"} << QStringList{"a", "t", "b"}
                                              << QStringList{"a", "t", "x", "b"};
        QTest::newRow("successor is first") << QStringList{"x", "a"} << QStringList{"a", "t"}
                                            << QStringList{"x", "a", "t"};
        // No matched page follows x in the source, so it goes to the end, behind t as well.
        QTest::newRow("no later match: last") << QStringList{"a", "x"} << QStringList{"a", "t"}
                                              << QStringList{"a", "t", "x"};
    }
    void missingPagesGoBeforeTheNextMatchedPage()
    {
        QFETCH(QStringList, source);
        QFETCH(QStringList, target);
        QFETCH(QStringList, result);
        // The pages are the whole content here, so the outcome is the order of the master pages
        // alone.
        makeDocuments(source, target);
        open();
        QString caption;
        const QString error = zt::runMergeDocuments(&caption, arguments(zt::MergeUserData));
        QVERIFY2(error.isEmpty(), qPrintable(caption + error));
        QCOMPARE(targetOrder(), result);
    }

    void preparationRefusalsAndStepCount_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("deletion");
        QTest::addColumn<bool>("emptyTarget");
        QTest::addColumn<QList<int>>("indexes");
        // The number of steps the constructor reports, or -1 together with a message when it
        // refuses.
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        // Index 1 is given twice and counts once: two pages with two steps each make 4.
        QTest::newRow("two pages") << int(zt::MergeUserData) << false << false << QList<int>{0, 1, 1} << 4 << QString();
        // A search leaves out the image map step, so two pages make 2 steps.
        QTest::newRow("search: no map steps") << int(zt::MergeSearch) << false << false << QList<int>{0, 1} << 2
                                              << QString();
        QTest::newRow("search with deletion") << int(zt::MergeSearch) << true << false << QList<int>{0} << -1
                                              << QStringLiteral("Režim prohledávání byl použit zároveň s mazáním.");
        QTest::newRow("no target page") << int(zt::MergeUserData) << false << true << QList<int>{0} << -1
                                        << QStringLiteral("Cílový dokument neobsahuje žádnou stránku.");
        // Index 2 is page x, which the target lacks. A user data merge would add it, but a search
        // must not write.
        QTest::newRow("search on a missing page")
            << int(zt::MergeSearch) << false << false << QList<int>{2} << -1
            << QStringLiteral("Režim prohledávání byl použit na řádnou stránku, která v cílové databázi není.");
    }
    void preparationRefusalsAndStepCount()
    {
        QFETCH(int, mode);
        QFETCH(bool, deletion);
        QFETCH(bool, emptyTarget);
        QFETCH(QList<int>, indexes);
        QFETCH(int, count);
        QFETCH(QString, message);
        makeDocuments({"a", "b", "x"}, {"a", "b"});
        open();
        if (emptyTarget)
            QVERIFY(run(targetDb(), QStringLiteral("delete from pages")));
        // Still works after the target's pages were deleted, since the page nodes are read from
        // the source.
        MergeArguments a = arguments(mode, indexes);
        a.deleteMissing = deletion;
        int steps = 0;
        QString text;
        QString caption;
        // The constructor does the preparation and returns its result through the pointers. No
        // step is run in this case.
        MergeDocuments engine(&steps, &text, &caption, a);
        QCOMPARE(steps, count);
        QCOMPARE(text, message);
        // Preparing must not add page x or move anything, whether it succeeds or refuses.
        if (!emptyTarget)
            QCOMPARE(targetOrder(), (QStringList{"a", "b"}));
    }

    void identityAndOwners()
    {
        makeDocuments({"a"}, {"a"});
        open();
        const int s = sourcePageId("a");
        const int t = targetPageId("a");
        // Equal sync ids of different authors are different rows.
        addItem(sourceDb(), s, "rect", "teacher", "same", 10, "#ff0000");
        // The source's row is red and the teacher's, this one is green and the pupil's. If the
        // sync id alone decided, one would replace the other.
        addItem(targetDb(), t, "rect", "pupil", "same", 10, "#00ff00");
        // "Anonymous" is the empty owner; "anonymous" is not.
        addItem(sourceDb(), s, "rect", "Anonymous", "anon", 50);
        // Differs from the owner above by its first letter only, so it tests that the name is
        // compared with regard to case. As an ordinary login it is missing from the user map.
        addItem(sourceDb(), s, "rect", "anonymous", "lower", 60);
        addItem(sourceDb(), s, "rect", "stranger", "other", 70);
        MergeArguments a = arguments(zt::MergeUserData);
        // The empty login is the key for rows stored under "Anonymous". The target login differs
        // from it, so the check below shows that the map was really used.
        a.userMap.insert(QString(), QStringLiteral("Anonymous-login"));
        QString caption;
        const QString error = zt::runMergeDocuments(&caption, a);
        QVERIFY2(error.isEmpty(), qPrintable(caption + error));
        const QSqlDatabase db = targetDb();
        // Both rows exist side by side: the source's was inserted, the pupil's was not taken for
        // its match.
        QCOMPARE(value(db, "select count(*) from items where sync_id = 'same'").toInt(), 2);
        QCOMPARE(value(db, "select brush_color from items where sync_id = 'same' and created_by = 'pupil'").toString(),
                 QStringLiteral("#00ff00"));
        QCOMPARE(value(db, "select created_by from items where sync_id = 'anon'").toString(),
                 QStringLiteral("Anonymous-login"));
        // Neither login has an entry in the user map, so the rows are left out without an error.
        QCOMPARE(value(db, "select count(*) from items where sync_id in ('lower', 'other')").toInt(), 0);
    }

    // In this mode an item that differs from its match does not overwrite it but is added beside
    // it as a copy, while equal items add nothing.
    void dataRescueCopiesWhatDiffers()
    {
        makeDocuments({"a", "b"}, {"a", "b"});
        open();
        const int s = sourcePageId("a");
        const int t = targetPageId("a");
        QVERIFY(run(sourceDb(), "insert into item_groups(id, name, layer, created_by, created_on, sync_id) "
                                "values(40, 'g', 3, 'teacher', '2020-01-01 10:00:00', 'grp')"));
        const QList<QPair<QString, int>> rows{{"moved", 10}, {"recoloured", 10}, {"same", 10}};
        for (const auto &row : rows) {
            // Against the target's left of 10 and empty colour, the first row differs in place,
            // the second in colour and the third in nothing.
            addItem(sourceDb(), s, "rect", "teacher", row.first, row.first == QLatin1String("moved") ? 99 : 10,
                    row.first == QLatin1String("recoloured") ? "#123456" : "");
            addItem(targetDb(), t, "rect", "teacher", row.first, 10);
        }
        // Of a new group only one item is written: no group.
        addItem(sourceDb(), s, "rect", "teacher", "grouped", 10, QString(), QString(), 40);
        // The second member of the group belongs to a login that is not mapped, so a single member
        // is left to be written.
        addItem(sourceDb(), s, "rect", "stranger", "groupedOther", 10, QString(), QString(), 40);
        QString caption;
        const QString error = zt::runMergeDocuments(&caption, arguments(zt::MergeDataRescue));
        QVERIFY2(error.isEmpty(), qPrintable(caption + error));
        const QSqlDatabase db = targetDb();
        QCOMPARE(value(db, "select count(*) from items where sync_id = 'moved'").toInt(), 1);
        // The copy must not carry the sync id of the original, otherwise two rows of one author
        // would claim the same identity.
        QCOMPARE(value(db, "select count(*) from items where pg_id = ? and left = 99 and "
                           "(sync_id is null or sync_id <> 'moved')", {t}).toInt(), 1);
        // This copy would cover its original exactly, so it is shifted by 5: left 10 to 15 and top
        // 20 to 25. The moved item above already lies elsewhere and keeps its 99.
        QCOMPARE(value(db, "select count(*) from items where pg_id = ? and left = 15 and top = 25 and "
                           "brush_color = '#123456'", {t}).toInt(), 1);
        // The original must not take over the colour.
        QCOMPARE(value(db, "select count(*) from items where pg_id = ? and brush_color = '#123456' and "
                           "sync_id = 'recoloured'", {t}).toInt(), 0);
        QCOMPARE(value(db, "select count(*) from items where sync_id = 'same'").toInt(), 1);
        // Three originals, two copies for the moved and the recoloured item, and the one written
        // member of the group.
        QCOMPARE(value(db, "select count(*) from items where pg_id = ?", {t}).toInt(), 3 + 2 + 1);
        // The item itself arrives, but with an empty group: coalesce turns the NULL into 0.
        QCOMPARE(value(db, "select coalesce(group_id, 0) from items where sync_id = 'grouped'").toInt(), 0);
        QCOMPARE(value(db, "select count(*) from item_groups where sync_id = 'grp'").toInt(), 0);
    }

    // A jump holds the ord of its target page in src, a text-recognition item
    // the id of the item it acts on: both follow their targets into the
    // target, whose pages are numbered otherwise (a page of its own between).
    void jumpsAndRecognitionFollowTheirTargets()
    {
        makeDocuments({"a", "b"}, {"a", "x", "b"});
        open();
        const int s = sourcePageId("a");
        // Adds a source item and sets its src in a second statement, since addItem has no
        // parameter for it.
        const auto withSrc = [&](const QString &type, const QString &sync, const QString &src) {
            const int id = addItem(sourceDb(), s, type, "teacher", sync);
            QVERIFY(run(sourceDb(), "update items set src = ? where id = ?", {src, id}));
        };
        // The recognition item comes first in the rows, its script item later.
        const int scriptId = value(sourceDb(), "select coalesce(max(id), 0) + 2 from items").toInt();
        // Refers to a row that does not exist yet. The reader takes the next id and the script the
        // one after, which is where the + 2 comes from.
        withSrc("ocr", "reader", QString::number(scriptId));
        withSrc("script", "action", "q.nextPage();");
        // Confirms the predicted id. If the ids ran otherwise, the reader would point to nothing
        // and the later check would be meaningless.
        QCOMPARE(value(sourceDb(), "select id from items where sync_id = 'action'").toInt(), scriptId);
        withSrc("jump", "toB", "2");
        // The source has two pages, so 7 leads nowhere and is expected to become -1.
        withSrc("jump", "toNone", "7");
        // A value of -1 names no page and has to pass unchanged instead of being looked up as one.
        withSrc("jump", "back", "-1");
        QString caption;
        const QString error = zt::runMergeDocuments(&caption, arguments(zt::MergeUserData));
        QVERIFY2(error.isEmpty(), qPrintable(caption + error));
        const QSqlDatabase db = targetDb();
        // b is page 2 in the source and page 3 in the target, so a jump copied without translation
        // would land on x.
        QCOMPARE(value(db, "select ord from pages where sync_id = 'b'").toInt(), 3);
        QCOMPARE(value(db, "select src from items where sync_id = 'toB'").toString(), QStringLiteral("3"));
        QCOMPARE(value(db, "select src from items where sync_id = 'toNone'").toString(), QStringLiteral("-1"));
        QCOMPARE(value(db, "select src from items where sync_id = 'back'").toString(), QStringLiteral("-1"));
        const int newScript = value(db, "select id from items where sync_id = 'action'").toInt();
        // Without a change of id the next check could not tell a translated reference from one
        // that was merely copied.
        QVERIFY(newScript != scriptId);
        // The reader precedes its script in the rows, so the new id is not known when the reader
        // is written and has to be filled in later.
        QCOMPARE(value(db, "select src from items where sync_id = 'reader'").toString(), QString::number(newScript));
    }

    void groupWithTwoWrittenItemsIsCreated()
    {
        makeDocuments({"a"}, {"a"});
        open();
        const int s = sourcePageId("a");
        QVERIFY(run(sourceDb(), "insert into item_groups(id, name, layer, created_by, created_on, sync_id) "
                                "values(40, 'g', 3, 'teacher', '2020-01-01 10:00:00', 'grp')"));
        // Both members belong to a mapped login. This is the difference from
        // dataRescueCopiesWhatDiffers, where one remaining member is not enough for a group.
        addItem(sourceDb(), s, "rect", "teacher", "one", 10, QString(), QString(), 40);
        addItem(sourceDb(), s, "rect", "teacher", "two", 10, QString(), QString(), 40);
        QString caption;
        QVERIFY(zt::runMergeDocuments(&caption, arguments(zt::MergeUserData)).isEmpty());
        const QSqlDatabase db = targetDb();
        const int group = value(db, "select id from item_groups where sync_id = 'grp'").toInt();
        QVERIFY(group > 0);
        // The group may get another id in the target, so the members are looked up by the id found
        // there and not by 40.
        QCOMPARE(value(db, "select count(*) from items where group_id = ?", {group}).toInt(), 2);
    }

    void deletionWithinTheWindow()
    {
        makeDocuments({"a"}, {"a"});
        open();
        const int t = targetPageId("a");
        // Its owner is mapped, its date lies in the window and the source does not have it: all
        // that is needed for deletion.
        addItem(targetDb(), t, "rect", "teacher", "gone");
        // The same but for the owner, who is not in the user map.
        addItem(targetDb(), t, "rect", "pupil", "foreign");
        const int kept = addItem(targetDb(), t, "image", "teacher", "mapped");
        // The item is the teacher's own, but the map over it is the pupil's, which must be enough
        // to keep it.
        QVERIFY(run(targetDb(), "insert into image_maps(image_id, region, ord, action_id, action_type, action_group, "
                                "created_by, created_on) values(?, '0,0;1,0;1,1', 0, -1, 0, 0, 'pupil', "
                                "'2020-01-01 10:00:00')",
                    {kept}));
        MergeArguments a = arguments(zt::MergeUserData);
        a.deleteMissing = true;
        // The window is checked against the fixed creation time of 2020 from addItem. Moving
        // either of them would change the outcome of this case.
        a.deleteFrom = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        a.deleteTo = QDateTime(QDate(7999, 9, 9), QTime(0, 0));
        QString caption;
        const QString error = zt::runMergeDocuments(&caption, a);
        QVERIFY2(error.isEmpty(), qPrintable(caption + error));
        const QSqlDatabase db = targetDb();
        QCOMPARE(value(db, "select count(*) from items where sync_id = 'gone'").toInt(), 0);
        // One survives for its own author, the other for the author of its map.
        QCOMPARE(value(db, "select count(*) from items where sync_id in ('foreign', 'mapped')").toInt(), 2);
    }

    // The image maps of an item decide its deletion through their owners and
    // their latest change: any map of a login outside the set keeps the item;
    // without maps there is no change at all.
    void latestImageMapChangeOfAnItem()
    {
        makeDocuments({"a"}, {"a"});
        open();
        QSqlDatabase db = targetDb();
        const int t = targetPageId("a");
        const int mapped = addItem(db, t, "image", "teacher", "mapped");
        const int bare = addItem(db, t, "image", "teacher", "bare");
        // The later change is inserted first, so taking the last row read instead of the maximum
        // would give the wrong date.
        for (const char *changed : {"2021-03-04 05:06:07", "2020-01-01 10:00:00"})
            QVERIFY(run(db, "insert into image_maps(image_id, region, ord, action_id, action_type, action_group, "
                            "created_by, created_on) values(?, '0,0;1,0;1,1', 0, -1, 0, 0, 'Anonymous', ?)",
                        {mapped, QString::fromLatin1(changed)}));
        // The expected time is computed by the database. As the dates are stored as year-first
        // text, the maximum of the texts is also the latest time.
        const QDateTime first = zt::parseDbDateTime(
            value(db, "select max(ifnull(updated_on, created_on)) from image_maps where image_id = ?", {mapped}).toString());
        QDateTime latest;
        // The maps belong to "Anonymous", which the empty login in the set stands for.
        QVERIFY(zt::latestImageMapChange(&latest, {QString(), QStringLiteral("teacher")}, mapped, &db));
        QCOMPARE(latest, first);
        // The item without maps also counts as free to delete, and the date left in latest by the
        // previous call has to be cleared.
        QVERIFY(zt::latestImageMapChange(&latest, {QString()}, bare, &db));
        QVERIFY(!latest.isValid());
        // The same maps, but the set lacks the empty login, so their owner now counts as a foreign
        // one.
        QVERIFY(!zt::latestImageMapChange(&latest, {QStringLiteral("teacher")}, mapped, &db));
    }

    // A target sub-page the source no longer has goes only when nothing of
    // another user hangs on it: an image map over one of its items, or a
    // group holding one of them, keeps it with its items.
    void subPageDeletionKeepsOtherUsersWork_data()
    {
        // Written as kind:author, where the kind is map or group. An empty text attaches nothing.
        QTest::addColumn<QString>("attached");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("nothing foreign") << QString() << true;
        QTest::newRow("own image map") << QStringLiteral("map:teacher") << true;
        QTest::newRow("pupil's image map") << QStringLiteral("map:pupil") << false;
        QTest::newRow("own group") << QStringLiteral("group:teacher") << true;
        QTest::newRow("pupil's group") << QStringLiteral("group:pupil") << false;
    }
    void subPageDeletionKeepsOtherUsersWork()
    {
        QFETCH(QString, attached);
        QFETCH(bool, deleted);
        makeDocuments({"a"}, {"a"});
        open();
        const QSqlDatabase db = targetDb();
        const int master = targetPageId("a");
        // The sub-page belongs to the teacher and is missing from the source, so apart from what
        // is attached to it, it qualifies for deletion.
        QVERIFY(run(db, "insert into pages(doc_id, master_id, ord, sub, name, created_by, created_on, sync_id) "
                        "values(1, ?, 2, 'a', 'Podstránka', 'teacher', '2020-01-01 10:00:00', 'sub')",
                    {master}));
        const int sub = targetPageId("sub");
        // For the empty text both parts are empty, so neither branch below applies.
        const QString kind = attached.section(QLatin1Char(':'), 0, 0);
        const QString author = attached.section(QLatin1Char(':'), 1);
        // addItem stores a value that is not positive as NULL, so the picture has no group unless
        // one is created here.
        int group = -1;
        if (kind == QLatin1String("group")) {
            QVERIFY(run(db, "insert into item_groups(layer, created_by, created_on) values(112, ?, '2020-01-01 10:00:00')",
                        {author}));
            // The group inserted just above has the highest id.
            group = value(db, "select max(id) from item_groups").toInt();
        }
        const int picture = addItem(db, sub, "image", "teacher", "pic", 10, QString(), QString(), group);
        QVERIFY(picture > 0);
        if (kind == QLatin1String("map"))
            QVERIFY(run(db, "insert into image_maps(image_id, region, ord, action_id, action_type, action_group, "
                            "created_by, created_on) values(?, '0,0;1,0;1,1', 0, -1, 0, 0, ?, "
                            "'2020-01-01 10:00:00')",
                        {picture, author}));
        // The sub-page was added directly in the database, and the open document has to learn of
        // it before the merge.
        m_doc->reloadPageCache();
        MergeArguments a = arguments(zt::MergeUpgrade);
        a.deleteMissing = true;
        a.deleteFrom = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        a.deleteTo = QDateTime(QDate(7999, 9, 9), QTime(0, 0));
        QString caption;
        const QString error = zt::runMergeDocuments(&caption, a);
        QVERIFY2(error.isEmpty(), qPrintable(caption + error));
        // The page and its picture share one fate: either both go or both stay, even though the
        // picture is the teacher's own in all rows.
        QCOMPARE(value(db, "select count(*) from pages where sync_id = 'sub'").toInt(), deleted ? 0 : 1);
        QCOMPARE(value(db, "select count(*) from items where sync_id = 'pic'").toInt(), deleted ? 0 : 1);
        // A kept page must also keep the foreign map itself, as that is the work being protected.
        if (kind == QLatin1String("map") && !deleted)
            QCOMPARE(value(db, "select count(*) from image_maps where image_id = ?", {picture}).toInt(), 1);
        // The master page has its match in the source and must survive the loss of its sub-page.
        QCOMPARE(value(db, "select count(*) from pages where sync_id = 'a'").toInt(), 1);
    }

    void unknownTypeAsksOnce_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void unknownTypeAsksOnce()
    {
        QFETCH(bool, answer);
        makeDocuments({"a", "b"}, {"a", "b"});
        open();
        addItem(sourceDb(), sourcePageId("a"), "qr", "teacher", "q1");
        // The same unknown type on a second page must not raise the question again.
        addItem(sourceDb(), sourcePageId("b"), "qr", "teacher", "q2");
        addItem(sourceDb(), sourcePageId("b"), "rect", "teacher", "r");
        QStringList asked;
        // Stands in for the dialog: it records the text and gives the answer of the data row. It
        // holds references to local variables, which is why cleanup() removes it.
        zt::setMergeUnknownTypesQuestion([&](const QString &text) {
            asked.append(text);
            return answer;
        });
        // A type counts as known when it has an entry here, and qr has none.
        const QHash<QString, int> filter{{"rect", 1}, {"text", 0}};
        MergeArguments a = arguments(zt::MergeUserData);
        // Only the address is stored, so the filter has to exist until the merge has returned.
        a.typeFilter = &filter;
        QString caption;
        const QString error = zt::runMergeDocuments(&caption, a);
        QCOMPARE(asked, QStringList{"Byl nalezen a nebyl zpracován neznámý typ položky: qr\n\nPokračovat?"});
        // With a "no" the merge ends with the text for a cancelled import, although the item could
        // be skipped.
        QCOMPARE(error, answer ? QString() : QStringLiteral("Import zrušen."));
        QCOMPARE(value(targetDb(), "select count(*) from items where type = 'qr'").toInt(), 0);
        // Holds for both answers: cancelling does not take back the rectangle that was merged.
        QCOMPARE(value(targetDb(), "select count(*) from items where sync_id = 'r'").toInt(), 1);
    }

    void questionsAndAnswers()
    {
        makeDocuments({"a"}, {"a"});
        open();
        // The quoted time goes into the SQL through %1, while all other values are bound.
        const QString at = QStringLiteral("'2020-01-01 10:00:00'");
        const int s = sourcePageId("a");
        const int picture = addItem(sourceDb(), s, "image", "teacher", "pic");
        const int foreignItem = addItem(sourceDb(), s, "rect", "stranger", "strangers");
        // An item id of 0 stands for a question that belongs to no item.
        auto question = [&](const QSqlDatabase &db, const QString &text, const QString &owner, const QString &sync,
                            int item = 0) {
            QVERIFY(run(db, QStringLiteral("insert into questions(text, item_id, chapter, created_by, created_on, sync_id) "
                                           "values(?, ?, '', ?, %1, ?)").arg(at),
                        {text, item, owner, sync}));
        };
        // The question is found by its sync id in the same database, so it has to be inserted
        // before its answers.
        auto answer = [&](const QSqlDatabase &db, const QString &questionSync, const QString &text,
                          const QString &owner, const QString &sync, int item = 0) {
            QVERIFY(run(db, QStringLiteral("insert into answers(quest_id, ord, text, item_id, right, created_by, "
                                           "created_on, sync_id) values((select id from questions where sync_id = ?), "
                                           "1, ?, ?, 0, ?, %1, ?)").arg(at),
                        {questionSync, text, item, owner, sync}));
        };
        // A stranger's question in both: not written, a mapped answer to it is.
        question(sourceDb(), "changed by the stranger", "stranger", "q1");
        question(targetDb(), "as it was", "stranger", "q1");
        // The answer refers to the picture by its id in the source. Both the question and the item
        // have to be translated on the way.
        answer(sourceDb(), "q1", "mine", "teacher", "a1", picture);
        // Only in the source: the answer brings its mapped question along...
        question(sourceDb(), "new", "teacher", "q2");
        answer(sourceDb(), "q2", "to the new one", "teacher", "a2", foreignItem);
        // ...but not the stranger's.
        question(sourceDb(), "not mine", "stranger", "q3");
        answer(sourceDb(), "q3", "lost", "teacher", "a3");
        // Deletion: a question of the user stays while an answer of another does.
        question(targetDb(), "kept", "teacher", "q4");
        // The pupil is not in the user map, so this answer may not be deleted, and without its
        // question it would hang in the air.
        answer(targetDb(), "q4", "pupil's", "pupil", "a4");
        question(targetDb(), "gone", "teacher", "q5");
        // Here question and answer are both the teacher's, so nothing holds them back.
        answer(targetDb(), "q5", "gone too", "teacher", "a5");

        MergeArguments a = arguments(zt::MergeUserData);
        a.questions = true;
        a.deleteMissing = true;
        a.deleteFrom = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        a.deleteTo = QDateTime(QDate(7999, 9, 9), QTime(0, 0));
        int steps = 0;
        QString message;
        QString caption;
        {
            MergeDocuments engine(&steps, &message, &caption, a);
            // Two steps for the single page, as in the count of the preparation case. Deletion and
            // questions account for the other three.
            QCOMPARE(steps, 2 + 1 + 2);
            // merge() does one step and returns how many are left. Zero is the regular end, and a
            // negative value also leaves the loop, so the check after it tells the two apart.
            while (steps > 0)
                steps = engine.merge(&message, &caption);
            QVERIFY2(steps == 0, qPrintable(caption + message));
        }
        const QSqlDatabase db = targetDb();
        QCOMPARE(value(db, "select text from questions where sync_id = 'q1'").toString(), QStringLiteral("as it was"));
        // The answer joins the question that the target already had. No second copy of q1 is made
        // for it.
        QCOMPARE(value(db, "select q.sync_id from answers a join questions q on q.id = a.quest_id "
                           "where a.sync_id = 'a1'").toString(), QStringLiteral("q1"));
        // Both sides are read from the target, so this checks that the answer names the picture's
        // new id.
        QCOMPARE(value(db, "select item_id from answers where sync_id = 'a1'").toInt(),
                 value(db, "select id from items where sync_id = 'pic'").toInt());
        QCOMPARE(value(db, "select q.text from answers a join questions q on q.id = a.quest_id "
                           "where a.sync_id = 'a2'").toString(), QStringLiteral("new"));
        // The stranger's item was not carried: the answer keeps its id, which
        // names that item in another copy of the title.
        QCOMPARE(value(db, "select item_id from answers where sync_id = 'a2'").toInt(), foreignItem);
        // An answer is dropped when its question is neither in the target nor allowed to be
        // brought along.
        QCOMPARE(value(db, "select count(*) from questions where sync_id = 'q3'").toInt(), 0);
        QCOMPARE(value(db, "select count(*) from answers where sync_id = 'a3'").toInt(), 0);
        QCOMPARE(value(db, "select count(*) from questions where sync_id = 'q4'").toInt(), 1);
        QCOMPARE(value(db, "select count(*) from answers where sync_id = 'a4'").toInt(), 1);
        // With the answers deletable too, the question goes and takes its answer with it.
        QCOMPARE(value(db, "select count(*) from questions where sync_id = 'q5'").toInt(), 0);
        QCOMPARE(value(db, "select count(*) from answers where sync_id = 'a5'").toInt(), 0);
    }

    void imageMapsFollowTheirItems()
    {
        makeDocuments({"a"}, {"a"});
        open();
        const int s = sourcePageId("a");
        const int picture = addItem(sourceDb(), s, "image", "teacher", "pic");
        const int known = addItem(sourceDb(), s, "rect", "teacher", "known");
        // Two targets stand in one row as comma-separated lists, so the actions and the groups
        // must have the same length. The second target, 9999, belongs to no item.
        QVERIFY(run(sourceDb(), "insert into image_maps(image_id, region, ord, action_id, action_type, action_group, "
                                "created_by, created_on, sync_id) values(?, '0,0;10,0;10,10', 0, ?, 0, '0,0', "
                                "'teacher', '2020-01-01 10:00:00', 'map')",
                    {picture, QStringLiteral("%1,9999").arg(known)}));
        const int map = value(sourceDb(), "select id from image_maps").toInt();
        // Written before its map: the reference waits for the map's new id.
        QVERIFY(run(sourceDb(), "update items set im_id = ? where id = ?", {QString::number(map), known}));
        // A cut-out of a stranger's map, which the source (an export of the
        // user's rows) does not hold, keeps its reference: the target, another
        // copy of the title, has that map under the same id.
        const int strangers = addItem(targetDb(), targetPageId("a"), "image", "stranger", "strangersPicture");
        // The id is set explicitly so that the reference of the cut-out can name it.
        QVERIFY(run(targetDb(), "insert into image_maps(id, image_id, region, ord, action_id, action_type, "
                                "action_group, created_by, created_on, sync_id) values(50, ?, '0,0;5,0;5,5', 0, '', 0, "
                                "'', 'stranger', '2020-01-01 10:00:00', 'theirs')",
                    {strangers}));
        const QString theirs = QStringLiteral("50#2");
        const int cut = addItem(sourceDb(), s, "image", "teacher", "cut");
        // The source has no map 50, so there is no new id this reference could be translated to.
        QVERIFY(run(sourceDb(), "update items set im_id = ? where id = ?", {theirs, cut}));
        QString caption;
        const QString error = zt::runMergeDocuments(&caption, arguments(zt::MergeUserData));
        QVERIFY2(error.isEmpty(), qPrintable(caption + error));
        const QSqlDatabase db = targetDb();
        const int newPicture = value(db, "select id from items where sync_id = 'pic'").toInt();
        const int newKnown = value(db, "select id from items where sync_id = 'known'").toInt();
        const int newMap = value(db, "select id from image_maps where sync_id = 'map'").toInt();
        QVERIFY(newMap > 0);
        // The map row points at the picture by the id it received in the target.
        QCOMPARE(value(db, "select image_id from image_maps where id = ?", {newMap}).toInt(), newPicture);
        // The action naming an item that is not known is dropped.
        QCOMPARE(value(db, "select action_id from image_maps where id = ?", {newMap}).toString(),
                 QString::number(newKnown));
        // Item and map refer to each other, so one of them has to be written before the other's
        // new id exists. This shows that the gap is closed afterwards.
        QCOMPARE(value(db, "select im_id from items where id = ?", {newKnown}).toString(), QString::number(newMap));
        // The stranger's map must still be there under its number, not overwritten by the one
        // merged in.
        QCOMPARE(value(db, "select image_id from image_maps where id = 50").toInt(), strangers);
        // The whole text stays, including the part after the number sign.
        QCOMPARE(value(db, "select im_id from items where sync_id = 'cut'").toString(), theirs);
    }

    void freeHandStrokesAreUnited_data()
    {
        QTest::addColumn<QRgb>("sourcePixel");
        QTest::addColumn<QRgb>("united");
        QTest::addColumn<bool>("newFile");
        // Green (0, 255, 0) in the target and blue (0, 0, 255) in the source meet in one pixel:
        // 255 / 2 in whole numbers gives 127 for both channels.
        QTest::newRow("mean of both") << qRgba(0, 0, 255, 255) << qRgba(0, 127, 127, 255) << true;
        // The source adds nothing the target does not already show, so no new picture may be
        // written.
        QTest::newRow("already there") << qRgba(0, 255, 0, 255) << qRgba(0, 255, 0, 255) << false;
    }
    void freeHandStrokesAreUnited()
    {
        QFETCH(QRgb, sourcePixel);
        QFETCH(QRgb, united);
        QFETCH(bool, newFile);
        makeDocuments({"a"}, {"a"});
        QImage drawn(2, 1, QImage::Format_ARGB32);
        // The second pixel stays transparent. It makes the target's drawing wider than the
        // source's and shows which size the result takes.
        drawn.fill(0);
        drawn.setPixel(0, 0, qRgba(0, 255, 0, 255));
        QImage strokes(1, 1, QImage::Format_ARGB32);
        strokes.setPixel(0, 0, sourcePixel);
        const QString sourceFolder = QFileInfo(m_sourcePath).absolutePath();
        const QString targetFolder = QFileInfo(m_targetPath).absolutePath();
        QDir().mkpath(sourceFolder + "/images");
        QDir().mkpath(targetFolder + "/images");
        QVERIFY(strokes.save(sourceFolder + "/images/fh.png"));
        // The same relative name is used in both folders for two different pictures, so the merge
        // cannot rely on the name to tell whether they are equal.
        QVERIFY(drawn.save(targetFolder + "/images/fh.png"));
        open();
        for (const QSqlDatabase &db : {sourceDb(), targetDb()}) {
            const int page = value(db, "select id from pages where sync_id = 'a'").toInt();
            // Left and top are 0 in both documents, so the drawings lie over each other without an
            // offset.
            const int id = addItem(db, page, "freehand", "teacher", "fh", 0);
            // The path is stored with a backslash, so this also checks that such a row is read
            // correctly.
            QVERIFY(run(db, "update items set src = 'images\\fh.png', top = 0 where id = ?", {id}));
        }
        QString caption;
        const QString error = zt::runMergeDocuments(&caption, arguments(zt::MergeUserData));
        QVERIFY2(error.isEmpty(), qPrintable(caption + error));
        const QString src = value(targetDb(), "select src from items where sync_id = 'fh'").toString();
        // The name in the row changes exactly when a united picture was written.
        QCOMPARE(src != QLatin1String("images\\fh.png"), newFile);
        // The backslash is replaced so that the file can be opened on systems that do not treat it
        // as a separator.
        const QImage result(targetFolder + QLatin1Char('/') + QString(src).replace('\\', '/'));
        // The result spans both drawings, so it keeps the target's width of 2.
        QCOMPARE(result.size(), QSize(2, 1));
        QCOMPARE(result.convertToFormat(QImage::Format_ARGB32).pixel(0, 0), united);
        // The old drawing stays as it was.
        QCOMPARE(QImage(targetFolder + "/images/fh.png").convertToFormat(QImage::Format_ARGB32).pixel(0, 0),
                 qRgba(0, 255, 0, 255));
    }

    void upgradeCopiesNoMediaUnitesNothingAndTakesThePreview()
    {
        makeDocuments({"a"}, {"a"});
        const QString sourceFolder = QFileInfo(m_sourcePath).absolutePath();
        const QString targetFolder = QFileInfo(m_targetPath).absolutePath();
        QDir().mkpath(sourceFolder + "/images");
        QDir().mkpath(targetFolder + "/images");
        QImage drawn(2, 1, QImage::Format_ARGB32);
        drawn.fill(qRgba(0, 255, 0, 255));
        // This file and pic.png exist in the source's folder alone, and fh.png in the target's
        // alone, so the listing at the end shows anything that was copied or created.
        QVERIFY(drawn.save(sourceFolder + "/images/new.png"));
        QVERIFY(drawn.save(targetFolder + "/images/fh.png"));
        QVERIFY(drawn.save(sourceFolder + "/images/pic.png"));
        open();
        const int s = sourcePageId("a");
        const int t = targetPageId("a");
        const int sourceFh = addItem(sourceDb(), s, "freehand", "teacher", "fh", 0);
        QVERIFY(run(sourceDb(), "update items set src = 'images/new.png' where id = ?", {sourceFh}));
        const int targetFh = addItem(targetDb(), t, "freehand", "teacher", "fh", 0);
        QVERIFY(run(targetDb(), "update items set src = 'images/fh.png' where id = ?", {targetFh}));
        const int picture = addItem(sourceDb(), s, "image", "teacher", "pic");
        QVERIFY(run(sourceDb(), "update items set src = 'images/pic.png' where id = ?", {picture}));
        // The unusual size of 4 x 3 marks this preview, so it can be recognised in the target.
        QImage preview(4, 3, QImage::Format_RGB32);
        preview.fill(Qt::red);
        m_doc->setPagePreview(s, preview, m_source->database());
        QString caption;
        const QString error = zt::runMergeDocuments(&caption, arguments(zt::MergeUpgrade));
        QVERIFY2(error.isEmpty(), qPrintable(caption + error));
        const QSqlDatabase db = targetDb();
        // The source's row overwrites the drawing: no union, no new picture.
        QCOMPARE(value(db, "select src from items where sync_id = 'fh'").toString(), QStringLiteral("images/new.png"));
        // The folder holds what it held before: the drawing named in the merged row was not
        // copied, and the old one was not removed.
        QCOMPARE(QDir(targetFolder + "/images").entryList(QDir::Files), QStringList{"fh.png"});
        // The row is carried as it stands, although its file is not in the target's folder.
        QCOMPARE(value(db, "select src from items where sync_id = 'pic'").toString(), QStringLiteral("images/pic.png"));
        // The preview was stored under the source's page id and has to be found under that of the
        // matching target page.
        QCOMPARE(zt::ScrivoFile::pagePreview(t).size(), QSize(4, 3));
    }

    void searchWritesNothing()
    {
        // The pages stand in reverse order, so a merge that arranged them would be noticed.
        makeDocuments({"a", "b"}, {"b", "a"});
        open();
        addItem(sourceDb(), sourcePageId("a"), "rect", "pupil", "p");
        addItem(sourceDb(), sourcePageId("b"), "rect", "teacher", "same");
        // Equal to the source's row in all that addItem writes, so it must not count as a
        // difference.
        addItem(targetDb(), targetPageId("b"), "rect", "teacher", "same");
        MergeArguments a = arguments(zt::MergeSearch);
        a.userMap.insert(QStringLiteral("pupil"), QStringLiteral("pupil"));
        int steps = 0;
        QString message;
        QString caption;
        MergeDocuments engine(&steps, &message, &caption, a);
        QCOMPARE(steps, 2);
        while (steps > 0)
            steps = engine.merge(&message, &caption);
        QCOMPARE(steps, 0);
        // Of the two mapped logins only the pupil has a row that the target lacks. The teacher's
        // is the same on both sides.
        QCOMPARE(engine.differingLogins().keys(), QStringList{"pupil"});
        QCOMPARE(targetOrder(), (QStringList{"b", "a"}));
        // The one item is the one this case put there itself, so the pupil's row was found but not
        // written.
        QCOMPARE(value(targetDb(), "select count(*) from items").toInt(), 1);
    }
};

// The class with its Q_OBJECT macro is defined in this source file, so the output of moc has to be
// included here as well.
QTEST_MAIN(TestMergeDocuments)
#include "tst_mergedocuments.moc"
