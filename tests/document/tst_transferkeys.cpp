// The used-file set (one entry per file, keyed as the file system compares paths)
// and the page keys of the transfer operations (sorted by position, with the
// properties that recreate a page in another document).

#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "document/database/documentschema.h"
#include "document/scrivofile.h"
#include "document/transfer/pagekeys.h"
#include "document/transfer/usedfileset.h"

#include <QDir>
#include <QFile>
#include <memory>

using scrivofilefixture::OtherConnection;
using zt::BalancedSortTreePage;
using zt::ImportZTBalancedSortTreePage;
using zt::UsedFileSet;
using zt::test::TestEnv;

namespace {

// Creates the parent folders first, because opening a QFile for writing does not make missing
// directories. The results are not checked, so a failure shows up only later, as a path absent
// from the walked list.
void touchFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("x");
}

} // namespace

// Qt Test runs the private slots as tests, fills the rows for a test from the slot with the same
// name plus _data, and calls cleanup after every row.
class TestTransferKeys : public QObject {
    Q_OBJECT

private slots:
    // Keeps the 0 or 1 forced by the letter-case test from carrying over into the tests that
    // follow.
    void cleanup() { UsedFileSet::setCaseSensitiveOverride(-1); }

    void usedFilesFollowTheLetterCaseRule_data()
    {
        QTest::addColumn<int>("caseSensitive");
        QTest::addColumn<QStringList>("entries"); // path|item, sorted
        QTest::newRow("case counts") << 1 << QStringList{"Images/Logo.PNG|5", "images/logo.png|7"};
        // Both spellings share one key here and the first addition stays: path and item 5 are
        // kept, the later 7 is dropped.
        QTest::newRow("case ignored") << 0 << QStringList{"Images/Logo.PNG|5"};
    }
    void usedFilesFollowTheLetterCaseRule()
    {
        QFETCH(int, caseSensitive);
        QFETCH(QStringList, entries);
        UsedFileSet::setCaseSensitiveOverride(caseSensitive);
        UsedFileSet set;
        // Named variables rather than literals, since addFile takes the path by reference and may
        // rewrite it.
        QString a = QStringLiteral("Images/Logo.PNG");
        QString b = QStringLiteral("images/logo.png");
        set.addFile(a, 5);
        set.addFile(b, 7);
        QStringList got;
        for (const zt::UsedFile &f : set)
            got << f.path + QLatin1Char('|') + QString::number(f.itemId);
        // Makes the comparison independent of the order in which the set is iterated.
        got.sort();
        QCOMPARE(got, entries);
        // Where case counts the last addition of one path wins.
        if (caseSensitive) {
            set.insert(QStringLiteral("images/logo.png"), 9);
            QCOMPARE(set.value(QStringLiteral("images/logo.png")).itemId, 9);
        }
    }

    void usedFilesTakeSlashesAndSkipFolders()
    {
        UsedFileSet set;
        QString back = QStringLiteral("swf\\exc0001\\index.html");
        set.addFile(back, 3);
        QCOMPARE(back, QStringLiteral("swf/exc0001/index.html"));
        // A path ending in a slash counts as a folder; like the empty path it adds nothing, so the
        // size stays 1.
        QString folder = QStringLiteral("images/");
        QString empty;
        set.addFile(folder, 4);
        set.addFile(empty, 4);
        QCOMPARE(set.size(), 1);
        QCOMPARE(set.begin().value().path, QStringLiteral("swf/exc0001/index.html"));
    }

    void usedFilesWalkAFolderWithItsSubfolders()
    {
        const QString base = TestEnv::freshDir(QStringLiteral("walk"));
        touchFile(base + QStringLiteral("/swf/exc0001/index.html"));
        touchFile(base + QStringLiteral("/swf/exc0001/img/a.png"));
        touchFile(base + QStringLiteral("/swf/exc0001/img/deep/b.png"));
        touchFile(base + QStringLiteral("/swf/exc0002/other.html"));
        UsedFileSet set;
        // The root is passed with its closing slash and the folder with a backslash; the entries
        // come out relative to the root, with forward slashes. The file in exc0002 must not
        // appear.
        set.addFolder(base + QLatin1Char('/'), QStringLiteral("swf\\exc0001"), 8);
        QStringList got;
        for (const zt::UsedFile &f : set) {
            QCOMPARE(f.itemId, 8);
            got << f.path;
        }
        got.sort();
        QCOMPARE(got, (QStringList{"swf/exc0001/img/a.png", "swf/exc0001/img/deep/b.png", "swf/exc0001/index.html"}));
    }

    void pageKeysSortByOrd()
    {
        QList<BalancedSortTreePage *> keys;
        const QList<int> ords{5, 2, 9, 2, 1};
        for (int i = 0; i < ords.size(); ++i)
            keys.append(new BalancedSortTreePage(100 + i, ords.at(i)));
        // Ids 101 and 103 both have ord 2, so a result of 0 shows that the id does not break ties.
        QCOMPARE(keys.at(1)->compare(keys.at(3), 0), 0);
        QVERIFY(keys.at(4)->compare(keys.at(0), 0) < 0);
        const QVector<BalancedSortTreePage *> sorted = zt::sortPagesByOrd(keys);
        QList<int> got;
        for (BalancedSortTreePage *k : sorted)
            got << k->ord;
        QCOMPARE(got, (QList<int>{1, 2, 2, 5, 9}));
        QCOMPARE(keys.first()->ord, 5); // the list keeps its order and its elements
        // Only the list is freed: the sorted vector is treated as borrowing the same objects and
        // must not be used after this.
        qDeleteAll(keys);
        QVERIFY(zt::sortPagesByOrd(QList<BalancedSortTreePage *>()).isEmpty());
    }

    void importKeyRecreatesAPageInAnotherDatabase()
    {
        auto doc = scrivofilefixture::openAsTeacher(QStringLiteral("keys"), QStringLiteral("k"));
        zt::PageRow row = zt::ScrivoFile::allPages().first();
        row.name = QStringLiteral("Úvod");
        row.gridType = 3;
        row.exc = true;
        row.hidden = true;
        row.catId = 2;
        row.icon = QStringLiteral("aWNvbg==");
        row.scale = QStringLiteral("1:50");
        row.unit = QStringLiteral("cm");
        row.width = 900;
        row.height = 700;
        row.fitHeight = 1;
        // The row is a local copy whose edits are never saved to the open document, so the values
        // found in the target can only come through this key.
        const ImportZTBalancedSortTreePage key(row);
        QCOMPARE(key.id, row.id);
        QCOMPARE(key.ord, row.ord);

        OtherConnection other(TestEnv::freshDir(QStringLiteral("keys-target")) + QStringLiteral("/t.zt"),
                              QStringLiteral("keys-target"));
        zt::createDocumentSchema(other.db());
        QVERIFY(other.exec(QStringLiteral("insert into documents(id, name, width, height) values(1, 'T', 800, 600)")));
        // The target page exists beforehand with just its id, ord and document; applyTo fills in
        // the rest of this row, addressed by 4 and not by the key's own id.
        QVERIFY(other.exec(QStringLiteral("insert into pages(id, ord, doc_id) values(4, 1, 1)")));
        // In SQLite, joining with NULL gives NULL, so without ifnull an empty icon would blank the
        // whole value and hide a change in the other columns.
        const QVariant before = scrivofilefixture::documentValue(
            QStringLiteral("select name || grid_type || exc || hidden || ifnull(icon,'') || width from pages"));
        // applyTo takes a pointer, so the handle needs a name; copies of a QSqlDatabase share one
        // connection.
        QSqlDatabase db = other.db();
        key.applyTo(*doc, 4, &db);
        // A column left NULL would turn the whole joined text into NULL, so this single comparison
        // covers every property.
        QCOMPARE(other.value(QStringLiteral("select name || '|' || grid_type || '|' || exc || '|' || hidden || '|' "
                                            "|| cat_id || '|' || icon || '|' || scale || '|' || unit || '|' || width "
                                            "|| '|' || height || '|' || fit_height from pages where id = 4"))
                     .toString(),
                 QStringLiteral("Úvod|3|1|1|2|aWNvbg==|1:50|cm|900|700|1"));
        // The write went to the database passed in, not to the open document.
        QCOMPARE(scrivofilefixture::documentValue(
                     QStringLiteral("select name || grid_type || exc || hidden || ifnull(icon,'') || width from pages")),
                 before);
        scrivofilefixture::signOut();
    }
};

ZT_TEST_MAIN(TestTransferKeys)
#include "tst_transferkeys.moc"
