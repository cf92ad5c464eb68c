// The web service's notes of a page as the rows of their page items: which
// notes are shown for the layers, how each kind becomes a row, and the size a
// note's style gives.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "document/records/documentrecords.h"
#include "document/content/noterows.h"
#include "document/scrivofile.h"

#include <QDir>
#include <memory>

using zt::FileItem;
using zt::IncomingServerNote;
using zt::ScrivoFile;
using zt::test::TestEnv;

namespace {

// Path below the documents directory. The notes carry it as titlePath and init() opens the
// document under it, so both sides must use the same string.
const QString noterowsTitle = QStringLiteral("Zeměpis/Atlas.zt");

// Builds a note whose texts and position derive from its id, so a row can be traced back to it: id
// 2 gives src2, prev2, name2, left 20 and top 40. User key 5 and page 1 are fixed, and the queries
// in rows() rely on them.
IncomingServerNote noterowsNote(int id, const QString &author, const QString &kind, const QString &style = {})
{
    IncomingServerNote n;
    n.id = id;
    n.userKey = 5;
    n.authorLogin = author;
    n.titlePath = noterowsTitle;
    n.pageId = 1;
    n.kind = kind;
    n.source = QStringLiteral("src%1").arg(id);
    n.preview = QStringLiteral("prev%1").arg(id);
    n.style = style;
    n.name = QStringLiteral("name%1").arg(id);
    n.left = id * 10;
    n.top = id * 20;
    return n;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so no test sees
// a document left by another.
class TestNoteRows : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;

private slots:
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        const QString root = TestEnv::freshDir(QStringLiteral("data"));
        zt::setDataRoot(root);
        QDir().mkpath(root + QStringLiteral("/documents/Zeměpis"));
        zt::DocumentPathsHooks hooks;
        // Looks the document up at call time, so the hook can be installed before the document
        // exists; until then it returns an empty path.
        hooks.openDocumentFile = [] { return zt::currentDocument() ? zt::currentDocument()->fileName() : QString(); };
        zt::setDocumentPathsHooks(hooks);
        m_doc.reset(new ScrivoFile(root + QStringLiteral("/documents/") + noterowsTitle, zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        // One note of each kind tested, with styles chosen for the size checks. A failure here
        // keeps the test function from running.
        QVERIFY(m_doc->recordTables.merge(
            5, noterowsTitle,
            {noterowsNote(1, QStringLiteral("autor"), QStringLiteral("text"), QStringLiteral("color: red")),
             noterowsNote(2, QStringLiteral("jiny"), QStringLiteral("note"), QStringLiteral("width: 250px; height: 0px")),
             noterowsNote(3, QStringLiteral("autor"), QStringLiteral("link"), QStringLiteral(" HEIGHT: 5 ;;width:2.5")),
             noterowsNote(4, QStringLiteral("autor"), QStringLiteral("image"))},
            1));
    }

    void cleanup()
    {
        // Unset before the reset, so the global pointer never refers to a deleted document.
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::setDocumentPathsHooks(zt::DocumentPathsHooks());
    }

    void rows()
    {
        const QList<FileItem> rows = zt::noteRowsOfPage(m_doc->recordTables, 5, 1, true, {});
        // Four notes were merged, but the image note gives no row.
        QCOMPARE(rows.size(), 3);
        // Keyed by id so that the checks don't depend on row order. Row ids are the negated note
        // ids.
        QMap<int, FileItem> byId;
        for (const FileItem &row : rows)
            byId.insert(row.id, row);
        QVERIFY(byId.contains(-1) && byId.contains(-2) && byId.contains(-3));
        const FileItem text = byId.value(-1);
        QCOMPARE(text.type, QStringLiteral("note"));
        QCOMPARE(text.prevImg, QStringLiteral("N"));
        QCOMPARE(text.penColor, QStringLiteral("color: red"));
        // The style holds only a colour, so the size stays 32 by 32; left and top are 1 * 10 and 1
        // * 20.
        QCOMPARE(QList<int>({text.width, text.height, text.left, text.top, text.layer, text.pgId}),
                 QList<int>({32, 32, 10, 20, 60, 1}));
        QCOMPARE(text.src, QStringLiteral("src1"));
        QCOMPARE(text.name, QStringLiteral("name1"));
        QVERIFY(text.visible && text.locked);
        const FileItem note = byId.value(-2);
        QCOMPARE(note.type, QStringLiteral("note"));
        QCOMPARE(note.prevImg, QStringLiteral("prev2"));
        QCOMPARE(note.width, 250);
        // The style's 0px is not taken as a height, so the default stays.
        QCOMPARE(note.height, 32);
        // This style also covers an upper-case property, stray spaces, an empty declaration and
        // numbers without a unit.
        const FileItem link = byId.value(-3);
        QCOMPARE(link.type, QStringLiteral("link"));
        QCOMPARE(link.width, 3); // 2.5 rounded away from zero
        QCOMPARE(link.height, 5);

        // Only the shown layers' notes when the document has an author.
        const QList<FileItem> shown = zt::noteRowsOfPage(m_doc->recordTables, 5, 1, false, {"jiny"});
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.at(0).id, -2);
        // With the flag false, an empty layer list means no notes, not all of them.
        QVERIFY(zt::noteRowsOfPage(m_doc->recordTables, 5, 1, false, {}).isEmpty());
        // Another user key, then another page, must find nothing.
        QVERIFY(zt::noteRowsOfPage(m_doc->recordTables, 6, 1, true, {}).isEmpty());
        QVERIFY(zt::noteRowsOfPage(m_doc->recordTables, 5, 2, true, {}).isEmpty());
    }

    void styleSize_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QSize>("size");
        QTest::newRow("none") << "" << QSize(32, 32);
        QTest::newRow("pixels") << "width:100px;height:40px" << QSize(100, 40);
        QTest::newRow("half rounds up") << "width: 10.5" << QSize(11, 32);
        QTest::newRow("zero and negative kept out") << "width:0;height:-3" << QSize(32, 32);
        // 3000000000 is above the largest 32-bit int, 2147483647, so the width is left alone.
        QTest::newRow("too large") << "width: 3000000000" << QSize(32, 32);
        // An unusable width doesn't stop the height after it; 1e2 is read as 100.
        QTest::newRow("not a number") << "width: auto; height: 1e2" << QSize(32, 100);
        // The whole property name must match, not just its ending.
        QTest::newRow("other declarations") << "max-width: 9; line-height: 7" << QSize(32, 32);
    }

    void styleSize()
    {
        QFETCH(QString, style);
        QFETCH(QSize, size);
        // Passed by reference and changed only by a usable value, so a 32 in the expected size
        // means left untouched.
        int width = 32;
        int height = 32;
        zt::applyNoteStyleSize(style, width, height);
        QCOMPARE(QSize(width, height), size);
    }

    void ownerKey()
    {
        zt::UserRecord user;
        QCOMPARE(zt::noteOwnerKey(user), 0);
        user.login = QStringLiteral("AnonYmous");
        user.id = 9;
        // The anonymous login is matched regardless of case and outweighs the id, so the key is 0
        // despite id 9.
        QCOMPARE(zt::noteOwnerKey(user), 0);
        user.login = QStringLiteral("ucitel");
        QCOMPARE(zt::noteOwnerKey(user), 9);
    }
};

ZT_TEST_MAIN(TestNoteRows)
#include "tst_noterows.moc"
