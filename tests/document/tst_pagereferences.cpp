// Page numbers held by items (jump targets, script calls) in a document of many
// pages: they follow inserted, deleted and reordered pages exactly as in a file
// without the helper indexes, the rewrite reads no scan of the items table, and
// the open document adds the indexes to files it may write. "Obrázky" with
// icons only reads the icon pictures alone, through an index of their own.

#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "document/database/documentschema.h"
#include "document/scrivofile.h"

#include <QFile>
#include <QSqlDriver>
#include <QSqlQuery>
#include <sqlite3.h>

using scrivofilefixture::OtherConnection;
using zt::ScrivoFile;
using zt::test::TestEnv;

namespace pagereferences {

const int pageCount = 400;

QStringList indexNames(const QSqlDatabase &db)
{
    QStringList names;
    QSqlQuery q(db);
    q.exec(QStringLiteral("select name from sqlite_master where type = 'index' "
                          "and (name like 'items_page_ref%' or name in ('items_type_idx', 'items_icon_picture_idx')) "
                          "order by name"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

const QStringList ownIndexes = {QStringLiteral("items_icon_picture_idx"), QStringLiteral("items_page_ref_script_idx"),
                                QStringLiteral("items_page_ref_type_idx"), QStringLiteral("items_type_idx")};

// Every item row's id, type, src and script, in id order.
QStringList itemDump(const QSqlDatabase &db)
{
    QStringList rows;
    QSqlQuery q(db);
    q.exec(QStringLiteral("select id, type, src, script from items order by id"));
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).isNull() ? QStringLiteral("<null>") : q.value(3).toString()}
                    .join(QLatin1Char('|'));
    return rows;
}

sqlite3 *handleOf(const QSqlDatabase &db);

// SQLite's own plan of the statement as it was run, values unbound: the
// detail of each step.
QStringList planOf(const QString &statement, const QSqlDatabase &db, bool *prepared)
{
    QStringList details;
    sqlite3_stmt *plan = nullptr;
    const QByteArray text = "EXPLAIN QUERY PLAN " + statement.toUtf8();
    *prepared = sqlite3_prepare_v2(handleOf(db), text.constData(), -1, &plan, nullptr) == SQLITE_OK;
    while (*prepared && sqlite3_step(plan) == SQLITE_ROW)
        details << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
    return details;
}

// The statements among those given whose plan reads the items table without an
// index; itemReads counts the plan's steps over the items table.
QStringList scansOfItems(const QStringList &statements, int &itemReads, const QSqlDatabase &db)
{
    QStringList scans;
    for (const QString &statement : statements) {
        if (statement.startsWith(QLatin1String("--")) || !statement.contains(QLatin1String("items")))
            continue;
        bool prepared = false;
        for (const QString &detail : planOf(statement, db, &prepared)) {
            if (detail.contains(QLatin1String("items")))
                ++itemReads;
            if (detail.startsWith(QLatin1String("SCAN items")) && !detail.contains(QLatin1String("INDEX")))
                scans << statement;
        }
        if (!prepared)
            return {QStringLiteral("not prepared: ") + statement};
    }
    return scans;
}

// An item holding page numbers: the text of its column with %1, %2 for them.
struct PageRef {
    int id;
    QString column;
    QString pattern;
    QList<int> numbers;
    QString text() const
    {
        QString t = pattern;
        for (int n : numbers)
            t = t.arg(n);
        return t;
    }
};

// Pages 2..pageCount after the new document's first, with items on each: most
// hold no page number at all; every seventh page has a jump, every eleventh a
// script item, every thirteenth a rectangle with a script calling pages.
QList<PageRef> fillPages(const QSqlDatabase &db)
{
    QList<PageRef> refs;
    QSqlQuery page(db);
    page.prepare(QStringLiteral("insert into pages(doc_id, ord) values(1, :ord)"));
    QSqlQuery item(db);
    item.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, script) "
                                "values(:pg, :type, 0, 0, 10, 10, 0, :src, :script)"));
    auto add = [&item](int pageId, const QString &type, const QVariant &src, const QVariant &script) {
        item.bindValue(QStringLiteral(":pg"), pageId);
        item.bindValue(QStringLiteral(":type"), type);
        item.bindValue(QStringLiteral(":src"), src);
        item.bindValue(QStringLiteral(":script"), script);
        return item.exec() ? item.lastInsertId().toInt() : -1;
    };
    for (int ord = 1; ord <= pageCount; ++ord) {
        int pageId = 1;
        if (ord > 1) {
            page.bindValue(QStringLiteral(":ord"), ord);
            if (!page.exec())
                return {};
            pageId = page.lastInsertId().toInt();
        }
        for (int i = 0; i < 6; ++i)
            add(pageId, i % 2 ? QStringLiteral("rect") : QStringLiteral("text"), QStringLiteral("<p>%1</p>").arg(ord),
                i % 3 ? QVariant(QString()) : QVariant(QStringLiteral("")));
        auto addRef = [&](const QString &type, const QString &column, const QString &pattern, QList<int> numbers) {
            PageRef ref{0, column, pattern, numbers};
            const bool inSrc = column == QLatin1String("src");
            ref.id = add(pageId, type, inSrc ? ref.text() : QString(), inSrc ? QVariant() : QVariant(ref.text()));
            refs << ref;
        };
        if (ord % 7 == 0)
            addRef(QStringLiteral("jump"), QStringLiteral("src"), QStringLiteral("%1"), {pageCount + 1 - ord});
        if (ord % 11 == 0)
            addRef(QStringLiteral("script"), QStringLiteral("src"), QStringLiteral("q.gotoPage(%1); // q.gotoPage(%2)"),
                   {ord / 2, ord});
        if (ord % 13 == 0)
            addRef(QStringLiteral("rect"), QStringLiteral("script"),
                   QStringLiteral("q.pubTest(\"a\", %1); q.gotoPage( %2 );"), {ord, ord + 1});
    }
    return refs;
}

sqlite3 *handleOf(const QSqlDatabase &db)
{
    return *static_cast<sqlite3 *const *>(db.driver()->handle().constData());
}

// SQL texts run on the connection while it is traced.
class StatementTrace {
public:
    explicit StatementTrace(const QSqlDatabase &db)
        : m_handle(handleOf(db))
    {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &StatementTrace::callback, this);
    }
    ~StatementTrace() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    QStringList statements;

private:
    static int callback(unsigned, void *context, void *statement, void *)
    {
        const char *text = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
        if (text)
            static_cast<StatementTrace *>(context)->statements << QString::fromUtf8(text);
        return 0;
    }
    sqlite3 *m_handle;
};

} // namespace pagereferences

using namespace pagereferences;

class TestPageReferences : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    QList<PageRef> m_refs;

    // The model of the rewrite: every number n becomes renumber(n).
    template <typename F>
    void follow(F renumber)
    {
        for (PageRef &ref : m_refs)
            for (int &n : ref.numbers)
                n = renumber(n);
    }

    void compareRefs(const QSqlDatabase &db)
    {
        for (const PageRef &ref : qAsConst(m_refs)) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select ") + ref.column + QStringLiteral(" from items where id = :id"));
            q.bindValue(QStringLiteral(":id"), ref.id);
            QVERIFY(q.exec() && q.next());
            QCOMPARE(q.value(0).toString(), ref.text());
        }
    }

private slots:
    void init()
    {
        m_doc = scrivofilefixture::openAsTeacher(QStringLiteral("refs"), QStringLiteral("title"));
        QVERIFY(m_doc->isOpen());
        zt::setCurrentDocument(m_doc.get());
        m_refs = fillPages(m_doc->connection());
        QCOMPARE(m_refs.size(), pageCount / 7 + pageCount / 11 + pageCount / 13);
        m_doc->reloadPageCache();
        QCOMPARE(m_doc->pageCount(), pageCount);
    }

    void cleanup()
    {
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        scrivofilefixture::signOut();
    }

    // The same insertion, deletion and reorder on the open document (with the
    // indexes) and on a copy without them leave identical rows, and the numbers
    // are those the pages moved to.
    void sameResultWithoutIndexes()
    {
        QVERIFY(m_doc->commit());
        const QString copy = QFileInfo(m_doc->fileName()).absolutePath() + QStringLiteral("/copy.zt");
        QVERIFY(QFile::copy(m_doc->fileName(), copy));
        OtherConnection other(copy);
        QSqlDatabase otherDb = other.db();
        QVERIFY(other.exec(QStringLiteral("drop index items_page_ref_type_idx")));
        QVERIFY(other.exec(QStringLiteral("drop index items_page_ref_script_idx")));
        QVERIFY(other.exec(QStringLiteral("drop index items_type_idx")));
        QVERIFY(other.exec(QStringLiteral("drop index items_icon_picture_idx")));
        QCOMPARE(indexNames(otherDb), QStringList());
        QCOMPARE(itemDump(otherDb), itemDump(m_doc->connection()));

        QMap<int, int> reversed;
        for (int ord = 1; ord <= 10; ++ord)
            reversed.insert(ord, 11 - ord);

        const int inserted = m_doc->insertPageAfter(1);
        QVERIFY(inserted > 0);
        QCOMPARE(m_doc->insertPageAfter(1, &otherDb), inserted);
        follow([](int n) { return n > 1 ? n + 1 : n; });
        QVERIFY(m_doc->reorderPages(reversed));
        QVERIFY(m_doc->reorderPages(reversed, &otherDb));
        follow([&reversed](int n) { return reversed.value(n, n); });
        const int late = m_doc->insertPageAfter(pageCount - 3);
        QVERIFY(late > 0);
        QCOMPARE(m_doc->insertPageAfter(pageCount - 3, &otherDb), late);
        follow([](int n) { return n > pageCount - 3 ? n + 1 : n; });
        const int deletedOrd = m_doc->pageOrd(inserted);
        QVERIFY(m_doc->deletePage(inserted));
        QVERIFY(m_doc->deletePage(inserted, &otherDb));
        follow([deletedOrd](int n) { return n > deletedOrd ? n - 1 : n; });

        compareRefs(m_doc->connection());
        compareRefs(otherDb);
        QCOMPARE(itemDump(otherDb), itemDump(m_doc->connection()));
    }

    // Inserting, reordering and deleting a page read the items table only
    // through its indexes.
    void noScanOfItems()
    {
        QStringList statements;
        {
            StatementTrace trace(m_doc->connection());
            const int id = m_doc->insertPageAfter(0);
            QVERIFY(id > 0);
            QVERIFY(m_doc->reorderPages({{1, 3}, {2, 1}, {3, 2}}));
            QVERIFY(m_doc->deletePage(id));
            statements = trace.statements;
        }
        int itemReads = 0;
        QCOMPARE(scansOfItems(statements, itemReads, m_doc->connection()), QStringList());
        QVERIFY(itemReads >= 3);
    }

    // The content lists read the rows of a few types over the whole document
    // ("Obrázky" with the jumps that place hidden pages' pictures, the exercise
    // list's web items) through the type index, not by reading every row: one
    // statement per list, searching the index once per type.
    void listReadsUseTheTypeIndex()
    {
        QStringList statements;
        {
            StatementTrace trace(m_doc->connection());
            const QList<zt::FileItem> pictures =
                ScrivoFile::findListedItems({QStringLiteral("image"), QStringLiteral("jump")}, -1);
            QVERIFY(!pictures.isEmpty());
            ScrivoFile::findItemsOfTypes({QStringLiteral("web")}, -1);
            statements = trace.statements;
        }
        int itemReads = 0;
        QCOMPARE(scansOfItems(statements, itemReads, m_doc->connection()), QStringList());
        QCOMPARE(itemReads, 3);
    }

    // "Obrázky" with icons only: the pictures are read through the icon
    // picture index, so the other pictures of every page are never visited,
    // alone or with the jumps, over the document or one page; the rows are
    // those a file without the index gives, in the same order.
    void iconPicturesReadThroughTheirIndex()
    {
        QSqlQuery add(m_doc->connection());
        add.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, prev_img, "
                                   "album_id) values(:pg, 'image', 0, 0, 10, 10, 0, :src, :prev, :album)"));
        QList<int> icons;
        QList<int> iconsOfPage;
        const int somePage = ScrivoFile::pageIdAtOrd(35);
        for (int ord = 1; ord <= pageCount; ++ord) {
            const int pageId = ScrivoFile::pageIdAtOrd(ord);
            for (int i = 0; i < 3; ++i) {
                // Every fifth page has an icon, every seventh a picture of an
                // album; "y" is not an icon's mark, nor is an album of 0.
                const bool icon = i == 0 && ord % 5 == 0;
                const bool album = i == 1 && ord % 7 == 0;
                add.bindValue(QStringLiteral(":pg"), pageId);
                add.bindValue(QStringLiteral(":src"), QStringLiteral("images/p%1_%2.png").arg(ord).arg(i));
                add.bindValue(QStringLiteral(":prev"), icon ? QStringLiteral("Y") : (i == 2 ? QStringLiteral("y")
                                                                                            : QStringLiteral("N")));
                add.bindValue(QStringLiteral(":album"), album ? QVariant(3) : (i == 2 ? QVariant(0) : QVariant()));
                QVERIFY(add.exec());
                if (icon || album) {
                    icons << add.lastInsertId().toInt();
                    if (pageId == somePage)
                        iconsOfPage << add.lastInsertId().toInt();
                }
            }
        }
        QCOMPARE(iconsOfPage.size(), 2);
        const QStringList pictures{QStringLiteral("image")};
        const QStringList withJumps{QStringLiteral("image"), QStringLiteral("jump")};
        const auto ids = [](const QList<zt::FileItem> &items, bool picturesOnly) {
            QList<int> list;
            for (const zt::FileItem &item : items)
                if (!picturesOnly || item.type == QLatin1String("image"))
                    list << item.id;
            return list;
        };
        QStringList statements;
        QList<QList<int>> read;
        {
            StatementTrace trace(m_doc->connection());
            read << ids(ScrivoFile::findListedItems(pictures, -1, true), false)
                 << ids(ScrivoFile::findListedItems(withJumps, -1, true), false);
            statements = trace.statements;
        }
        read << ids(ScrivoFile::findListedItems(withJumps, somePage, true), false);
        QCOMPARE(read.at(0), icons);
        QCOMPARE(ids(ScrivoFile::findListedItems(withJumps, -1, true), true), icons);
        QCOMPARE(read.at(1).size(), icons.size() + pageCount / 7);
        // Page 35 has its icon, its album picture and a jump.
        QCOMPARE(ids(ScrivoFile::findListedItems(withJumps, somePage, true), true), iconsOfPage);
        QCOMPARE(read.at(2).size(), 3);
        int itemReads = 0;
        QCOMPARE(scansOfItems(statements, itemReads, m_doc->connection()), QStringList());
        int iconIndexReads = 0;
        for (const QString &statement : qAsConst(statements)) {
            bool prepared = false;
            for (const QString &detail : planOf(statement, m_doc->connection(), &prepared))
                iconIndexReads += detail.contains(QLatin1String("USING INDEX items_icon_picture_idx")) ? 1 : 0;
        }
        QCOMPARE(iconIndexReads, 2);

        QVERIFY(m_doc->commit());
        const QString copy = QFileInfo(m_doc->fileName()).absolutePath() + QStringLiteral("/icons.zt");
        QVERIFY(QFile::copy(m_doc->fileName(), copy));
        OtherConnection other(copy, QStringLiteral("icons"));
        QVERIFY(other.exec(QStringLiteral("drop index items_icon_picture_idx")));
        QSqlDatabase otherDb = other.db();
        QCOMPARE(ids(ScrivoFile::findListedItems(pictures, -1, true, &otherDb), false), read.at(0));
        QCOMPARE(ids(ScrivoFile::findListedItems(withJumps, -1, true, &otherDb), false), read.at(1));
        QCOMPARE(ids(ScrivoFile::findListedItems(withJumps, somePage, true, &otherDb), false), read.at(2));
    }

    // A new document has the indexes; the open document adds them to a file of
    // the plain layout that it may write, never to one it only reads.
    void indexesWhereTheFileMayBeWritten()
    {
        QCOMPARE(indexNames(m_doc->connection()), ownIndexes);
        const QString path = QFileInfo(m_doc->fileName()).absolutePath() + QStringLiteral("/plain.zt");
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        {
            OtherConnection plain(path, QStringLiteral("plain"));
            zt::createDocumentSchema(plain.db());
            QVERIFY(plain.exec(QStringLiteral("insert into documents(name, width, height) values('plain', 800, 600)")));
            QVERIFY(plain.exec(QStringLiteral("insert into pages(doc_id, ord) values(1, 1)")));
            QCOMPARE(indexNames(plain.db()), QStringList());
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        {
            ScrivoFile reader(path, true);
            QVERIFY(reader.isOpen());
            QCOMPARE(indexNames(reader.connection()), QStringList());
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();
        {
            ScrivoFile writer(path, false);
            QVERIFY(writer.isOpen());
        }
        OtherConnection after(path, QStringLiteral("after"));
        QCOMPARE(indexNames(after.db()), ownIndexes);
    }
};

ZT_TEST_MAIN(TestPageReferences)
#include "tst_pagereferences.moc"
