// Link items of the QR link service show the title the service gave their
// code: once the stored link information changes, the window's refresh renews
// the tool tips of the page's link items and the names in the panel's list of
// links; links of other addresses keep their names.

#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "dialogs/lists/showmedialist.h"
#include "dialogs/lists/showmedialisttv.h"
#include "document/content/qrlinks.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "scene/items/graphicsfileitem.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QGraphicsItem>
#include <QLabel>
#include <QMainWindow>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using zt::test::TestEnv;

namespace {

// Returns the id of the new row, or -1 when the statement fails, so callers can test both cases
// with one "> 0".
int linkrefreshInsert(QSqlQuery &q, int pageId, const QString &src, const QString &name, int top)
{
    // Left edge, size and layer are fixed, so the items of a test differ only in top, source and
    // name.
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, name) "
                             "values(?, 'link', 40, ?, 32, 32, 110, ?, ?)"));
    // The values are bound by position and must follow the question marks, not the column list:
    // page, top, source, name. Top comes second because type and left are literals.
    for (const QVariant &value : {QVariant(pageId), QVariant(top), QVariant(src), QVariant(name)})
        q.addBindValue(value);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

// The names the list shows in its visible rows, top to bottom.
QStringList linkrefreshListedNames(const zt::ShowMediaList *list)
{
    // The names are read from the label widgets set in column 4, not from the model's data. Rows
    // without a label or with an empty one are left out, so the size of the result counts named
    // rows only.
    QStringList names;
    const QAbstractItemModel *model = list->table()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (const auto *name = qobject_cast<QLabel *>(list->table()->indexWidget(model->index(row, 4))))
            if (!name->text().isEmpty())
                names << name->text();
    return names;
}

} // namespace

// Each test writes its document to a file first, then opens that file in the window, and compares
// what the window shows before and after a title is stored in the link table. The table is one
// instance for the whole process, so init() must empty it or a title from one test would show in
// the next.
class TestLinkRefresh : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

private slots:
    void init()
    {
        zt::setElevationOverrideForTest(0);
        zt::resetStartValuesForTest();
        // The settings are cleared before the preferences load, and both happen before the window
        // is made, so a window does not start from values an earlier test stored.
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::QrLinkTable::instance().clearForTests();
        window = zt::test::makeWindow();
        window->resize(900, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { window.reset(); }

    void toolTipsFollowTheServiceTitles()
    {
        QString path = TestEnv::freshDir(QStringLiteral("odkazy")) + QStringLiteral("/odkazy.zt");
        int coded = 0, plain = 0;
        {
            // The block ends the writing document before the window opens the same path. The query
            // is declared after the document and so goes first, before the connection it uses.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Odkazy");
            zt::ScrivoFile document(path, record);
            QSqlQuery q(document.connection());
            // The source is the service's prefix followed by the code; the same code, AB12, is
            // what the update below passes to store a title.
            coded = linkrefreshInsert(q, document.actPageId(), QString::fromLatin1(zt::qrLinkPrefix() + "AB12"),
                                      QStringLiteral("Kód#1"), 40);
            plain = linkrefreshInsert(q, document.actPageId(), QStringLiteral("https://example.org/"),
                                      QStringLiteral("Příklad"), 120);
            QVERIFY(coded > 0 && plain > 0);
            QVERIFY(document.commit());
        }
        zt::OpenFileOptions options;
        options.page = 1;
        options.pageMode = zt::OpenAtPageOrd;
        QVERIFY(zt::test::openFile(window.get(), path, options));
        zt::GraphicsFileItem *codedItem = zt::test::findItem(window.get(), coded);
        zt::GraphicsFileItem *plainItem = zt::test::findItem(window.get(), plain);
        QVERIFY(codedItem && plainItem);
        // No title is stored for the code yet, so the item shows its own name without the number
        // sign and what follows: "Kód#1" becomes "Kód".
        QCOMPARE(codedItem->graphicsItem()->toolTip(), QStringLiteral("Kód"));
        zt::NavigPanel *panel = zt::test::panels(window.get()).navigPanel();
        panel->showMediaList(QStringLiteral("link"));
        QVERIFY(panel->mediaList() && panel->mediaList()->isVisible());
        // The row labels need not be there when showMediaList() returns, so the check repeats
        // while events run until both names are listed.
        QTRY_COMPARE(linkrefreshListedNames(panel->mediaList()).size(), 2);
        QVERIFY(linkrefreshListedNames(panel->mediaList()).contains(QStringLiteral("Kód")));

        // Codes and records are two lists paired by position. A record is a line of quoted fields:
        // the address, then the title, then a field left empty here.
        QVERIFY(zt::updateQrLinks({"AB12"}, {QStringLiteral("\"https://kniha.cz/\",\"Učebnice\",\"\"")},
                                  zt::currentDocumentRelativePath()));
        zt::test::refreshLinkItems(window.get());
        QCOMPARE(codedItem->graphicsItem()->toolTip(), QStringLiteral("Učebnice"));
        QCOMPARE(plainItem->graphicsItem()->toolTip(), QStringLiteral("Příklad"));
        // Sorted because the order of the rows is not under test; by code point "Příklad" comes
        // before "Učebnice".
        QStringList listed = linkrefreshListedNames(panel->mediaList());
        listed.sort();
        QCOMPARE(listed, (QStringList{QStringLiteral("Příklad"), QStringLiteral("Učebnice")}));
    }

    // Locking, deactivating, hiding or showing items makes the kept lists
    // read their link rows again: a title the service gave meanwhile shows.
    void stateCommandsRereadTheListedLinks_data()
    {
        // The slots are called by name as text, so renaming one breaks the row at run time and not
        // when compiling.
        QTest::addColumn<QByteArray>("slot");
        QTest::newRow("lock") << QByteArray("on_actionLock_triggered");
        QTest::newRow("deactivate") << QByteArray("on_actionDeactivate_triggered");
        QTest::newRow("hide") << QByteArray("on_actionHide_triggered");
        QTest::newRow("show") << QByteArray("on_actionUnhide_triggered");
    }

    void stateCommandsRereadTheListedLinks()
    {
        QFETCH(QByteArray, slot);
        QString path = TestEnv::freshDir(QStringLiteral("stavy")) + QStringLiteral("/stavy.zt");
        int coded = 0, plain = 0;
        {
            zt::DocumentRecord record;
            record.name = QStringLiteral("Stavy");
            zt::ScrivoFile document(path, record);
            QSqlQuery q(document.connection());
            coded = linkrefreshInsert(q, document.actPageId(), QString::fromLatin1(zt::qrLinkPrefix() + "CD34"),
                                      QStringLiteral("Kód#1"), 40);
            plain = linkrefreshInsert(q, document.actPageId(), QStringLiteral("https://example.org/"),
                                      QStringLiteral("Příklad"), 120);
            QVERIFY(coded > 0 && plain > 0);
            QVERIFY(document.commit());
        }
        zt::OpenFileOptions options;
        options.page = 1;
        options.pageMode = zt::OpenAtPageOrd;
        QVERIFY(zt::test::openFile(window.get(), path, options));
        zt::NavigPanel *panel = zt::test::panels(window.get()).navigPanel();
        panel->showMediaList(QStringLiteral("link"));
        QTRY_COMPARE(linkrefreshListedNames(panel->mediaList()).size(), 2);
        QVERIFY(linkrefreshListedNames(panel->mediaList()).contains(QStringLiteral("Kód")));
        QVERIFY(zt::updateQrLinks({"CD34"}, {QStringLiteral("\"https://kniha.cz/\",\"Sešit\",\"\"")},
                                  zt::currentDocumentRelativePath()));
        // The plain link is selected, not the coded one. The command changes the other item's
        // state, so the new title can reach the list only if the coded row is read again as well.
        zt::GraphicsFileItem *item = zt::test::findItem(window.get(), plain);
        QVERIFY(item);
        item->graphicsItem()->setSelected(true);
        QVERIFY(zt::test::invokeSlot(window.get(), slot.constData()));
        // There is no call of refreshLinkItems() here and no waiting: the list must already hold
        // the new name when the command's slot returns.
        QVERIFY(linkrefreshListedNames(panel->mediaList()).contains(QStringLiteral("Sešit")));
    }
};

ZT_TEST_MAIN(TestLinkRefresh)
#include "tst_linkrefresh.moc"
