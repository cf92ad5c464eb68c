// Photo albums: the album index that orders members and their captions, the
// members' pictures and row heights, and "Vložit do stránky" (the dialog, the
// copies of items and the album icons it puts on a page).

#include "config/prefs.h"
#include "common/paths/itemmediafiles.h"
#include "accounts/accountshost.h"
#include "document/records/documentrecords.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/mediafixture.h"
#include "mainwindow/navigation/slideshow.h"
#include "dialogs/lists/showmedialist.h"
#include "dialogs/lists/showmedialistdata.h"
#include "mainwindow/previews/albums/list.h"
#include "mainwindow/previews/albums/listheader.h"
#include "mainwindow/previews/albums/listmodel.h"
#include "mainwindow/previews/albums/listview.h"
#include "mainwindow/previews/albums/preview.h"
#include "mainwindow/previews/albums/previewdata.h"
#include "mainwindow/previews/albums/previewmodel.h"
#include "mainwindow/previews/albums/tableview.h"
#include "mainwindow/previews/editablewidget.h"
#include "mainwindow/previews/previewdock.h"
#include "mainwindow/previews/insertintopage.h"
#include "mainwindow/previews/slideshow/instance.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/scenehost.h"
#include "scene/scrivoscene.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QImage>
#include <QScrollBar>
#include <QHeaderView>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QComboBox>
#include <QInputDialog>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <memory>

using zt::AlbumPreviewData;
using zt::test::TestEnv;

namespace {

// Builds a member in memory, with no row in any document behind it. For a jump, src is the number
// of its target page as text: "2" leads to pageIdByOrd(2).
std::unique_ptr<AlbumPreviewData> member(const QString &type, const QString &name, const QString &src = QString())
{
    auto data = std::make_unique<AlbumPreviewData>(1, false, src, QString(), type, QString());
    data->name = name;
    return data;
}

// Answers the next modal dialog: a text box gets the text and OK; a message
// box's text is kept and the button pressed.
void answerNextDialog(const QString &text, QString *seen = nullptr,
                      QMessageBox::StandardButton button = QMessageBox::Ok)
{
    // The timer fires in the event loop of the dialog that is opened next, so call this directly
    // before the step that opens it. It answers once, and if no modal widget is up at that moment
    // it does nothing. The arguments are captured by value, but the string behind seen must live
    // until then.
    QTimer::singleShot(0, [=] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            if (seen)
                *seen = box->windowTitle() + QLatin1Char('|') + box->text();
            // The box must have the button that was passed, as the pointer returned for it is used
            // directly.
            box->button(button)->click();
        } else if (auto *input = qobject_cast<QInputDialog *>(modal)) {
            input->setTextValue(text);
            // An empty text is confirmed as well; newAlbumsAndTheirDeletion makes its nameless
            // album this way.
            input->accept();
        }
    });
}

// The scene also holds items of other kinds, hence the dynamic_cast. Null means that the item is
// not on the page shown, and the tests use that answer for items placed on another page or
// deleted.
zt::GraphicsFileItem *sceneItem(QMainWindow *window, int id)
{
    for (QGraphicsItem *item : zt::test::pageScene(window)->items())
        if (auto *pageItem = dynamic_cast<zt::GraphicsFileItem *>(item))
            if (pageItem->id == id)
                return pageItem;
    return nullptr;
}

} // namespace

// Each test gets a window of its own and opens a fixture built under a folder name. The dock and
// the slide show are reached through static instances rather than through the window, so their
// state has to be ended separately.
class TestAlbums : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    void openFixture(const QString &folder, int ord = 1)
    {
        QString path = mediafixture::build(folder);
        zt::OpenFileOptions options;
        // pageMode makes page an ordinal counted from 1 and not a page id: with ord 2 the second
        // page is shown, which is then pageIdByOrd(2).
        options.page = ord;
        options.pageMode = zt::OpenAtPageOrd;
        QVERIFY(zt::test::openFile(window.get(), path, options));
    }

private slots:
    void init()
    {
        zt::setElevationOverrideForTest(0);
        zt::resetStartValuesForTest();
        // Cleared before load(), so the preferences come from empty settings.
        // tabletRowsAndTheShortDeleteLabel changes the tablet size in memory and does not put it
        // back, so later tests depend on this.
        TestEnv::clearSettings();
        zt::prefs().load();
        window = zt::test::makeWindow();
        window->resize(1000, 700);
    }

    // The slide show is a static instance that may still be working with the dock, so it ends
    // before the window does.
    void cleanup()
    {
        zt::SlideShowInstance::destroy();
        window.reset();
    }

    void membersOrderByIndexAndEqualsSwapAtEverySort()
    {
        // owned keeps the members alive, while members holds plain pointers that the sort can
        // reorder freely without touching ownership.
        std::vector<std::unique_ptr<AlbumPreviewData>> owned;
        QList<AlbumPreviewData *> members;
        // The indexes are compared as text with markup left out: "" < "10" < "2" < "3" < "5" <
        // "9". So "10#Deset" comes before "<b>2#</b>Tučné", and "Bez" and "Jiný", which have no
        // "#", go last in the order they were added.
        for (const char *name : {"Bez", "9#Devět", "10#Deset", "<b>2#</b>Tučné", "Jiný", "5#A", "5#B", "#Prázdný"}) {
            owned.push_back(member(QStringLiteral("image"), QString::fromUtf8(name)));
            members << owned.back().get();
        }
        // A jump's whole name is its index and "#".
        owned.push_back(member(QStringLiteral("jump"), QStringLiteral("3#"), QStringLiteral("2")));
        members << owned.back().get();
        // Two members sharing index 5 change places at every sort; those
        // without an index keep theirs.
        for (int round = 0; round < 3; ++round) {
            // Sorts in place, so each round starts from the result of the one before.
            zt::sortByAlbumIndex(members);
            QStringList names;
            for (const AlbumPreviewData *m : members)
                names << m->name;
            // From A, B the first sort gives B, A, the second A, B and the third B, A: swapped in
            // rounds 0 and 2.
            const bool swapped = round % 2 == 0;
            QCOMPARE(names, (QStringList{QStringLiteral("#Prázdný"), QStringLiteral("10#Deset"),
                                         QStringLiteral("<b>2#</b>Tučné"), QStringLiteral("3#"),
                                         swapped ? QStringLiteral("5#B") : QStringLiteral("5#A"),
                                         swapped ? QStringLiteral("5#A") : QStringLiteral("5#B"),
                                         QStringLiteral("9#Devět"), QStringLiteral("Bez"),
                                         QStringLiteral("Jiný")}));
        }
        // Starts as true, so the check below proves that the call itself clears it for a name
        // without "#".
        bool indexed = true;
        zt::albumIndexKey(*member(QStringLiteral("jump"), QStringLiteral("Úvod")), &indexed);
        QVERIFY(!indexed);
    }

    void picturesByTypeAndRowHeights()
    {
        // An image has no picture until one is set, whereas the other types below bring one of
        // their own from the start.
        QVERIFY(!member(QStringLiteral("image"), QString())->picture());
        const auto model = member(QStringLiteral("model3d"), QString());
        QVERIFY(model->picture());
        QCOMPARE(model->picture()->size(), QSize(64, 64));
        QCOMPARE(model->picture()->toImage().pixelColor(10, 10), QColor(Qt::white));
        for (const char *type : {"video", "video2", "jump"}) {
            const auto other = member(QString::fromLatin1(type), QString());
            QVERIFY(other->picture() && !other->picture()->isNull());
        }
        auto fetched = member(QStringLiteral("image"), QString());
        // The placeholder is a real 64 x 64 picture, so picture() alone cannot tell it from a
        // loaded one; isPlaceholder() does.
        fetched->setPlaceholder();
        QVERIFY(fetched->isPlaceholder());
        QCOMPARE(fetched->picture()->size(), QSize(64, 64));
        // Even a null pixmap ends the waiting state. That is how a picture that could not be
        // loaded differs from one still expected.
        fetched->setPicture(QPixmap());
        QVERIFY(!fetched->isPlaceholder());

        // The arguments are whether there is a picture, its size and the column width. With 202,
        // 200 pixels are usable: 400 x 100 shrinks to 200 x 50, and 2 more make 52.
        QCOMPARE(zt::albumPictureRowHeight(true, QSize(400, 100), 202), 52);
        // A square picture has plenty of width here, yet the row ends at 226, so high pictures are
        // held down.
        QCOMPARE(zt::albumPictureRowHeight(true, QSize(300, 300), 402), 226);
        // Without a picture the row is 22 high, but not more than the column is wide: at 15 it is
        // 15.
        QCOMPARE(zt::albumPictureRowHeight(false, QSize(), 202), 22);
        QCOMPARE(zt::albumPictureRowHeight(false, QSize(), 15), 15);
        QCOMPARE(zt::albumPictureRowHeight(true, QSize(0, 10), 202), 7);
        // A picture smaller than the column is not enlarged: 40 + 2 = 42.
        QCOMPARE(zt::albumPictureRowHeight(true, QSize(50, 40), 202), 42);
        QCOMPARE(zt::AlbumCaptionRowHeight, 39);
    }

    void jumpCaptionsShowTheirPage()
    {
        openFixture(QStringLiteral("jumps"));
        zt::ScrivoFile *document = zt::currentDocument();
        // The page gets its name before the jump is made, because a jump's label comes from its
        // target page and not from its own name.
        document->setPageName(document->pageIdByOrd(2), QStringLiteral("Příroda"));
        const auto jump = member(QStringLiteral("jump"), QStringLiteral("4#"), QStringLiteral("2"));
        // The src "2" is the ordinal of the page, which is turned into the page's id here.
        QCOMPARE(jump->jumpPageId(), document->pageIdByOrd(2));
        QCOMPARE(zt::albumEntryLabel(*jump), QStringLiteral("Příroda"));
        // The text for editing joins the index in the member's name with the page's name, "4#" and
        // "Příroda", while the label leaves the index out.
        QCOMPARE(zt::albumEntryEditText(*jump), QStringLiteral("4#Příroda"));
        const auto picture = member(QStringLiteral("image"), QStringLiteral("12#Most"));
        QCOMPARE(zt::albumEntryLabel(*picture), QStringLiteral("Most"));
        QCOMPARE(zt::albumEntryEditText(*picture), QStringLiteral("12#Most"));
        // A src that is not a number leads to no page.
        QCOMPARE(member(QStringLiteral("jump"), QString(), QStringLiteral("x"))->jumpPageId(), -1);
    }

    void theDialogChoosesThePage()
    {
        openFixture(QStringLiteral("dialog"), 2);
        zt::ScrivoFile *document = zt::currentDocument();
        // Hidden pages are not offered.
        document->setPageHidden(document->pageIdByOrd(3), true);
        {
            // Made without being run, so its widgets can be set and read directly. The scope
            // removes it before the modal one below is opened.
            zt::InsIntoPageDialog dialog(nullptr);
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Quorvane - Vložení na stránku"));
            QVERIFY(dialog.currentPageButton()->isChecked());
            QVERIFY(!dialog.pageBox()->isEnabled());
            QCOMPARE(dialog.pageId(), document->pageIdByOrd(2));
            dialog.pageOrdButton()->setChecked(true);
            QVERIFY(dialog.pageBox()->isEnabled());
            // The fixture has six pages and the third is hidden, so the box offers 1, 2, 4, 5 and
            // 6. Entry 3, counted from 0, is therefore page 5 and not page 4.
            QCOMPARE(dialog.pageBox()->count(), 5);
            dialog.pageBox()->setCurrentIndex(3);
            QCOMPARE(dialog.pageId(), document->pageIdByOrd(5));
            // No entry chosen gives -1 as the page id, which the insert functions take as "insert
            // nothing".
            dialog.pageBox()->setCurrentIndex(-1);
            QCOMPARE(dialog.pageId(), -1);
            dialog.currentPageButton()->setChecked(true);
            QVERIFY(!dialog.pageBox()->isEnabled());
        }
        // A rejected dialog chooses nothing.
        QTimer::singleShot(0, [] {
            if (QWidget *modal = QApplication::activeModalWidget())
                static_cast<QDialog *>(modal)->reject();
        });
        // -2 marks a cancelled dialog and stays distinct from -1, a dialog without a chosen page.
        // The timer above runs inside this call.
        QCOMPARE(zt::askInsertionPage(), -2);
    }

    void copiesAreDetachedAndShownOnTheCurrentPage()
    {
        openFixture(QStringLiteral("copies"), 1);
        // The centre of the view is only meaningful once the window is laid out, so it has to be
        // exposed before viewCenterInScene() is read.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        zt::ScrivoFile *document = zt::currentDocument();
        const int lev = mediafixture::itemId(QStringLiteral("3#Lev"));
        const QPointF centre = zt::test::panels(window.get()).viewCenterInScene();
        const QList<int> made = zt::insertItemCopies({lev, mediafixture::itemId(QStringLiteral("i2"))},
                                                     document->actPageId());
        QCOMPARE(made.size(), 2);
        for (int id : made) {
            const zt::FileItem row = zt::ScrivoFile::selectItemsById(id);
            QCOMPARE(row.pgId, document->actPageId());
            // The copies are independent: they take over neither the album nor the group of the
            // original.
            QVERIFY(row.albumId <= 0);
            QVERIFY(row.groupId <= 0);
            QVERIFY(row.visible);
            QCOMPARE(row.layer, 112);
            // Position is the top left corner, so half of 100 x 80 is taken from the centre. Both
            // copies get the same place; unlike album icons they are not shifted against each
            // other.
            QCOMPARE(QPoint(row.left, row.top),
                     QPoint(int(std::round(centre.x() - 50)), int(std::round(centre.y() - 40))));
            QVERIFY(sceneItem(window.get(), id));
        }
        // Into another page: its centre, and nothing on the scene.
        const int sixth = document->pageIdByOrd(6);
        const QList<int> away = zt::insertItemCopies({lev}, sixth);
        QCOMPARE(away.size(), 1);
        const zt::FileItem row = zt::ScrivoFile::selectItemsById(away.first());
        // Half of the 800 x 600 page less half of the item: 400 - 50 = 350 and 300 - 40 = 260.
        QCOMPARE(QPoint(row.left, row.top), QPoint(350, 260));
        QCOMPARE(row.pgId, sixth);
        QVERIFY(!sceneItem(window.get(), away.first()));
        // While a slide show runs even the current page takes the page centre.
        zt::SlideShowInstance::ensure();
        const QList<int> during = zt::insertItemCopies({lev}, document->actPageId());
        QCOMPARE(during.size(), 1);
        const zt::FileItem centred = zt::ScrivoFile::selectItemsById(during.first());
        QCOMPARE(QPoint(centred.left, centred.top), QPoint(350, 260));
        // Ended here so that the calls below, which expect nothing to be inserted, run under
        // normal conditions.
        zt::SlideShowInstance::destroy();
        // No page chosen: nothing, not even on the current page.
        QCOMPARE(zt::insertItemCopies({lev}, -1), QList<int>());
        QCOMPARE(zt::insertAlbumIcons({3}, -1), QList<int>());
    }

    void albumIconsCascadeFromTheCentre()
    {
        openFixture(QStringLiteral("icons"), 1);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        zt::ScrivoFile *document = zt::currentDocument();
        const QPointF centre = zt::test::panels(window.get()).viewCenterInScene();
        // The icons only carry the album ids they are given; the test creates no albums 3 and 7.
        const QList<int> made = zt::insertAlbumIcons({3, 7}, document->actPageId());
        QCOMPARE(made.size(), 2);
        // An icon is 32 x 32, so 16 is half of it on either side of the centre.
        const QPoint first(int(std::round(centre.x() - 16)), int(std::round(centre.y() - 16)));
        for (int k = 0; k < 2; ++k) {
            const zt::FileItem row = zt::ScrivoFile::selectItemsById(made.at(k));
            QCOMPARE(row.type, QStringLiteral("album"));
            // Each further icon moves 5 pixels right and down, so icons inserted together stay
            // visible: the first lies at the centre, the second at +5, +5.
            QCOMPARE(QRect(row.left, row.top, row.width, row.height), QRect(first + QPoint(5 * k, 5 * k), QSize(32, 32)));
            QCOMPARE(row.layer, 112);
            QCOMPARE(row.albumId, k == 0 ? 3 : 7);
            QVERIFY(sceneItem(window.get(), made.at(k)));
        }
        // Another page size shows that the centre is computed from the target page: (1024 - 32) /
        // 2 = 496 and (768 - 32) / 2 = 368.
        document->setPageSize(document->pageIdByOrd(4), 1024, 768, 0);
        const QList<int> away = zt::insertAlbumIcons({3}, document->pageIdByOrd(4));
        QCOMPARE(away.size(), 1);
        const zt::FileItem row = zt::ScrivoFile::selectItemsById(away.first());
        QCOMPARE(QPoint(row.left, row.top), QPoint(496, 368));
        QVERIFY(!sceneItem(window.get(), away.first()));
    }

    // The album tab of the window's dock, shown beside the window.
    zt::AlbumList *showAlbumList()
    {
        // Goes through the window's own action, as a user would. Null is returned when no dock
        // came of it, so callers may check the list first.
        window->show();
        zt::test::form(window.get())->actionShowAlbums->trigger();
        return zt::PreviewDock::instance() ? zt::PreviewDock::instance()->albumList() : nullptr;
    }

    // Reads the names in the order of rows(), which is the sorted order of the list, so this shows
    // the effect of a sort.
    static QStringList listedNames(const zt::AlbumList *list)
    {
        QStringList names;
        for (const zt::AlbumListData *album : list->rows())
            names << album->name;
        return names;
    }

    // Each album takes two table rows, its own and a separator, so album i stands in row 2 * i.
    // Column 2 holds the text of its pages.
    static QString pagesText(const zt::AlbumList *list, int i)
    {
        return list->listModel()->data(list->listModel()->index(2 * i, 2), Qt::DisplayRole).toString();
    }

    void anEmptyDocumentListsNothing()
    {
        openFixture(QStringLiteral("none"));
        zt::AlbumList *list = showAlbumList();
        QVERIFY(list);
        QCOMPARE(list->listModel()->rowCount(), 0);
        // The button needs a selected album that may be deleted, and an empty list has none.
        QVERIFY(!list->deleteButton()->isEnabled());
        // Delete on the shown album tab stays there even with nothing to delete.
        QVERIFY(zt::PreviewDock::deleteInAlbums());
        QCOMPARE(zt::PreviewDock::instance()->tabWidget()->currentIndex(), 2);
    }

    // Tablet mode makes album rows 48 pixels from tool size 128 on, and
    // shortens the delete button's label outside 84 to 127.
    void tabletRowsAndTheShortDeleteLabel()
    {
        openFixture(QStringLiteral("tablet"));
        zt::currentDocument()->createPhotoAlbum({}, QStringLiteral("Výlet"));
        struct Case {
            bool tablet;
            int size;
            int height;
            const char *label;
        };
        // The sizes stand on both sides of the limits: 83 and 84 for the label, 127 and 128 for
        // the row height and the label. The first case has tablet mode off, where the size 200 has
        // no effect.
        const Case cases[] = {{false, 200, 32, "Smazat označené"}, {true, 83, 32, "Smazat ozn."},
                              {true, 84, 32, "Smazat označené"},   {true, 127, 32, "Smazat označené"},
                              {true, 128, 48, "Smazat ozn."}};
        for (const Case &c : cases) {
            zt::prefs().setFlag(zt::PrefTabletOpt, c.tablet);
            zt::prefs().tabletToolsSize = c.size;
            // A new list for each case, made after the preferences are set, so no case sees the
            // heights or the label of the one before.
            zt::AlbumList list(nullptr);
            list.refresh();
            // Names the failing case, which the bare condition in QVERIFY2 would not show.
            const QString at = QStringLiteral("tablet %1 size %2").arg(c.tablet).arg(c.size);
            QVERIFY2(list.rows().size() == 1, qPrintable(at));
            QVERIFY2(list.tableView()->rowHeight(0) == c.height, qPrintable(at));
            // Row 1 is the separator behind the album; it stays one pixel high in tablet mode as
            // well.
            QVERIFY2(list.tableView()->rowHeight(1) == 1, qPrintable(at));
            QVERIFY2(list.deleteButton()->text() == QString::fromUtf8(c.label), qPrintable(at));
        }
        // Only the flag is put back. The size may stay as it is, since it has no effect without
        // tablet mode.
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    void pagesColumnAndSortLinks()
    {
        openFixture(QStringLiteral("sort"));
        zt::ScrivoFile *document = zt::currentDocument();
        const int none = document->createPhotoAlbum({}, QStringLiteral("Zeta"));
        const int twice = document->createPhotoAlbum({}, QStringLiteral("alfa"));
        const int sub = document->createPhotoAlbum({}, QStringLiteral("Beta"));
        // Equal on pages (on none): the name decides.
        document->createPhotoAlbum({}, QStringLiteral("delta"));
        // An icon on a subpage counts for its parent: the album "Beta" is expected under the
        // number of page 2.
        const int subPage = document->insertSubPage(document->pageIdByOrd(2));
        QVERIFY(subPage > 0);
        // Two icons of one album on the same page: the pages column must still name page 5 once.
        zt::insertAlbumIcons({twice}, document->pageIdByOrd(5));
        zt::insertAlbumIcons({twice}, document->pageIdByOrd(5));
        zt::insertAlbumIcons({sub}, subPage);
        zt::AlbumList *list = showAlbumList();
        list->resize(300, 400);
        // Pages first: the album on no page, then by page.
        QCOMPARE(listedNames(list), (QStringList{QStringLiteral("delta"), QStringLiteral("Zeta"), QStringLiteral("Beta"),
                                                 QStringLiteral("alfa")}));
        // An album without an icon on any page has an empty text here and sorts before the albums
        // that have a page.
        QCOMPARE(pagesText(list, 0), QString());
        QCOMPARE(pagesText(list, 1), QString());
        QCOMPARE(pagesText(list, 2), document->pageNumberText(2));
        QCOMPARE(pagesText(list, 3), document->pageNumberText(5));
        Q_UNUSED(none);

        // The link of the first key does not react; the other only on its text.
        zt::AlbumListTVH *header = list->headerView();
        // The column widths are set only when the header is laid out; rectangles read earlier
        // would be empty.
        QTRY_VERIFY(header->columnWidth(1) > 0);
        const QRect pages = header->visualRect(header->model()->index(0, 3));
        const QRect name = header->visualRect(header->model()->index(0, 1));
        // hitTest() gives the number of the link under the point, -2 inside the header where
        // nothing reacts and -1 outside the columns. The pages link is inactive now because pages
        // are already the first key.
        QCOMPARE(header->hitTest(pages.center().x(), pages.center().y()), -2);
        QCOMPARE(header->hitTest(name.center().x(), name.center().y()), 0);
        // Inside the name cell but beside its text, so it does not count as the link.
        QCOMPARE(header->hitTest(name.left() + 1, name.center().y()), -2);
        QCOMPARE(header->hitTest(name.right() + 1, name.center().y()), -1);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, name.center());
        // The hexadecimal digits are the sort keys, the lowest first: 0x10 is the name (0) and
        // then the pages (1), while 1, or 0x01, is the pages and then the name.
        QCOMPARE(header->sortSpec(), 0x10);
        // Upper and lower case do not matter to the order: "alfa" comes before "Beta" and "delta"
        // before "Zeta".
        QCOMPARE(listedNames(list), (QStringList{QStringLiteral("alfa"), QStringLiteral("Beta"), QStringLiteral("delta"),
                                                 QStringLiteral("Zeta")}));
        // A second click on the key already in front changes nothing; in particular it does not
        // reverse the order.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, name.center());
        QCOMPARE(header->sortSpec(), 0x10);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, pages.center());
        QCOMPARE(header->sortSpec(), 1);

        // The separator stops at an empty column on either side.
        list->startSeparatorDrag();
        // Far more than the columns are wide, so the drag has to be stopped at the edge rather
        // than give a negative width.
        list->dragSeparator(-5000);
        QCOMPARE(list->tableView()->columnWidth(1), 0);
        // Column 1 is at zero here, so column 2 holds the width of both. After the opposite drag
        // the same total must be in column 1.
        const int all = list->tableView()->columnWidth(2);
        list->startSeparatorDrag();
        list->dragSeparator(5000);
        QCOMPARE(list->tableView()->columnWidth(2), 0);
        QCOMPARE(list->tableView()->columnWidth(1), all);
    }

    void newAlbumsAndTheirDeletion()
    {
        openFixture(QStringLiteral("delete"));
        zt::ScrivoFile *document = zt::currentDocument();
        zt::AlbumList *list = showAlbumList();
        // The click blocks in the name dialog until it is closed, so the answer has to be prepared
        // first.
        answerNextDialog(QStringLiteral("Výlet"));
        list->newButton()->click();
        answerNextDialog(QString());
        list->newButton()->click();
        // Neither album is on a page, so the name decides and the empty name comes first, although
        // it was made second.
        QCOMPARE(listedNames(list), (QStringList{QString(), QStringLiteral("Výlet")}));
        const int trip = list->rows().at(1)->id;
        const int image = mediafixture::itemId(QStringLiteral("i1"));
        const int video = mediafixture::itemId(QStringLiteral("v1"));
        // One picture and one video in the same album, because its deletion treats them
        // differently: the picture goes and the video stays.
        document->setItemAlbum(image, trip);
        document->setItemAlbum(video, trip);
        const QList<int> icon = zt::insertAlbumIcons({trip}, document->actPageId());
        QCOMPARE(icon.size(), 1);
        // The pages column has followed the new icon without a call of refresh().
        QCOMPARE(pagesText(list, 1), document->pageNumberText(1));
        // Another user's album.
        const int foreign = document->createPhotoAlbum({}, QStringLiteral("Cizí"));
        QSqlQuery q(document->connection());
        // Changes the author directly in the database, past the document's own methods, so the
        // list learns of it only from the refresh() below.
        q.prepare(QStringLiteral("update photo_albums set created_by = 'jinak' where id = ?"));
        q.addBindValue(foreign);
        QVERIFY(q.exec());
        list->refresh();
        QCOMPARE(list->rows().size(), 3);
        // Only the foreign album selected: nothing to delete.
        const auto rowOf = [list](int id) {
            for (int i = 0; i < list->rows().size(); ++i)
                if (list->rows().at(i)->id == id)
                    return i;
            return -1;
        };
        // Select without Clear adds to the selection: the foreign album stays selected when the
        // user's own one joins it. The question and the deletion must still cover only the user's
        // own.
        auto *selection = list->tableView()->selectionModel();
        selection->select(list->listModel()->index(2 * rowOf(foreign), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(!list->deleteButton()->isEnabled());
        selection->select(list->listModel()->index(2 * rowOf(trip), 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(list->deleteButton()->isEnabled());
        QString question;
        answerNextDialog(QString(), &question);
        // The window's Delete, with the album tab in front, deletes the album
        // and leaves the page as it is.
        const int page = document->actPageId();
        // The slot returns only after the question is answered, so question is filled in by the
        // next checks.
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionDelete_triggered"));
        QCOMPARE(document->actPageId(), page);
        QCOMPARE(question, QStringLiteral("Odstranění alba|Označené album bude odstraněno.\n"
                                          "Odstraněny budou rovněž obsažené obrázky.\n"
                                          "Obsažená videa budou v dokumentu ponechána."));
        QCOMPARE(listedNames(list), (QStringList{QString(), QStringLiteral("Cizí")}));
        // A row that does not exist comes back with the id -1. The icon goes as well, since it
        // would point to an album that is gone.
        QCOMPARE(zt::ScrivoFile::selectItemsById(image).id, -1);
        QCOMPARE(zt::ScrivoFile::selectItemsById(icon.first()).id, -1);
        QVERIFY(!sceneItem(window.get(), icon.first()));
        const zt::FileItem kept = zt::ScrivoFile::selectItemsById(video);
        QCOMPARE(kept.id, video);
        // The video stays in the document but loses its link to the deleted album.
        QVERIFY(kept.albumId <= 0);
        QVERIFY(!zt::ScrivoFile::photoAlbumIds().contains(trip));
        QVERIFY(zt::ScrivoFile::photoAlbumIds().contains(foreign));
    }

    // An album taken over by another user after the list was read: the store
    // refuses its deletion with its message, the user's own picture in it goes
    // as the question said, and the list drops the album until it is refreshed.
    void anAlbumTakenOverMeanwhileLeavesTheListUntilRefreshed()
    {
        openFixture(QStringLiteral("takenover"));
        zt::ScrivoFile *document = zt::currentDocument();
        const int image = mediafixture::itemId(QStringLiteral("i1"));
        const int album = document->createPhotoAlbum({image}, QStringLiteral("Výlet"));
        zt::AlbumList *list = showAlbumList();
        QCOMPARE(listedNames(list), QStringList{QStringLiteral("Výlet")});
        QSqlQuery q(document->connection());
        // Done after the list has read its rows, so the list still takes the album as the user's
        // own and offers to delete it.
        q.prepare(QStringLiteral("update photo_albums set created_by = 'jinak' where id = ?"));
        q.addBindValue(album);
        QVERIFY(q.exec());
        list->tableView()->selectionModel()->select(list->listModel()->index(0, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(list->deleteButton()->isEnabled());
        QStringList seen;
        // Two boxes come one after the other, the question and then the refusal. A repeating timer
        // answers both, where answerNextDialog would answer only the first.
        QTimer answer;
        connect(&answer, &QTimer::timeout, [&seen] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                seen << box->windowTitle() + QLatin1Char('|') + box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        answer.start(20);
        // True even though the store refuses the album.
        QVERIFY(list->deleteSelected());
        answer.stop();
        QCOMPARE(seen.size(), 2);
        QVERIFY2(seen.at(0).startsWith(QStringLiteral("Odstranění alba|")), qPrintable(seen.join(QLatin1String(" / "))));
        QCOMPARE(seen.at(1), QStringLiteral("Chyba|Album vlastní jiný uživatel, změny nebudou uloženy."));
        QCOMPARE(list->rows().size(), 0);
        QCOMPARE(zt::ScrivoFile::selectItemsById(image).id, -1);
        // The album is still in the document, while the list has dropped its row above. Only
        // refresh() brings the two together again.
        QVERIFY(zt::ScrivoFile::photoAlbumIds().contains(album));
        list->refresh();
        QCOMPARE(listedNames(list), QStringList{QStringLiteral("Výlet")});
        // The refresh has read the author anew, so the album is now shown as another user's.
        QVERIFY(!list->rows().first()->editable);
    }

    void contextMenuAndDragData()
    {
        openFixture(QStringLiteral("menu"));
        zt::ScrivoFile *document = zt::currentDocument();
        const int a = document->createPhotoAlbum({}, QStringLiteral("A"));
        const int b = document->createPhotoAlbum({}, QStringLiteral("B"));
        document->createPhotoAlbum({}, QStringLiteral("C"));
        zt::AlbumList *list = showAlbumList();
        list->resize(300, 400);
        zt::AlbumListTV *view = list->tableView();
        // The centre of a cell in column 1, in the coordinates of the view. Even rows are albums
        // and odd ones separators, so row 2 is album 1.
        const auto at = [view](int row) { return view->visualRect(view->model()->index(row, 1)).center(); };
        // The points are useless until the rows have a height, so the layout is awaited.
        QTRY_VERIFY(view->visualRect(view->model()->index(0, 1)).height() > 0);
        // Nothing selected: the album under the click alone; a separator none.
        QCOMPARE(view->menuAlbumsAt(at(2)), QList<int>{1});
        QCOMPARE(view->menuAlbumsAt(at(3)), QList<int>());
        view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        view->selectionModel()->select(view->model()->index(2, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // A click on a selected album takes the whole selection: the rows 0 and 2 are the albums 0
        // and 1.
        QCOMPARE(view->menuAlbumsAt(at(2)), (QList<int>{0, 1}));
        // Row 4 is the third album, which is not selected. While others are, a click beside the
        // selection gives no album at all.
        QCOMPARE(view->menuAlbumsAt(at(4)), QList<int>());
        // Dragging names each album once.
        std::unique_ptr<QMimeData> data(list->listModel()->mimeData(
            {view->model()->index(0, 0), view->model()->index(0, 2), view->model()->index(2, 1)}));
        // Three cells were passed, two of them from the first album, yet each album appears once.
        // An entry is "a" and the album's id, separated by semicolons.
        QCOMPARE(QString::fromLatin1(data->data(QStringLiteral("application/Quorvane.objects"))),
                 QStringLiteral("a%1;a%2").arg(a).arg(b));
        // A click on an album row opens it, a separator row opens nothing.
        QCOMPARE(list->rows().size(), 3);
    }

    // An album of the fixture's picture, 3D model, video, jump and sound,
    // opened in the dock.
    zt::AlbumPreview *openMixedAlbum(int *albumId)
    {
        zt::ScrivoFile *document = zt::currentDocument();
        // The sound "a1" goes into the album as well, to show that the preview leaves it out: five
        // items are given and four entries come.
        QList<int> ids;
        for (const char *name : {"i1", "m1", "v1", "j1", "a1"})
            ids << mediafixture::itemId(QString::fromLatin1(name));
        *albumId = document->createPhotoAlbum(ids, QStringLiteral("Směs"));
        window->show();
        // Showing an album that has members also starts its slide show, which the callers have to
        // end when they want to work in the preview alone.
        zt::PreviewDock::showAlbum(window.get(), *albumId);
        return zt::PreviewDock::instance() ? zt::PreviewDock::instance()->albumPreview() : nullptr;
    }

    // The stored names with their index, in the order shown; not the labels, which for a jump come
    // from its page.
    static QStringList memberNames(const zt::AlbumPreview *preview)
    {
        QStringList names;
        for (const AlbumPreviewData *m : preview->entries())
            names << m->name;
        return names;
    }

    void anAlbumShowsEachKindOfMember()
    {
        openFixture(QStringLiteral("mixed"));
        zt::ScrivoFile *document = zt::currentDocument();
        // The fixture's jump leads to page 6, so this name is what its label must show further
        // down.
        document->setPageName(document->pageIdByOrd(6), QStringLiteral("Šestá"));
        int album = 0;
        zt::AlbumPreview *preview = openMixedAlbum(&album);
        QVERIFY(preview);
        QCOMPARE(zt::PreviewDock::instance()->shownAlbumWidget(), preview);
        // The sound is no member; opening started the slide show at the first.
        QCOMPARE(preview->entries().size(), 4);
        QVERIFY(zt::SlideShowInstance::exists());
        QVERIFY(zt::SlideShowInstance::instance()->isAlbumMode());
        QCOMPARE(zt::SlideShowInstance::instance()->currentId(), preview->entries().first()->id);
        // The pictures are loaded after the album opens, so their sizes can be checked only when
        // loading has ended.
        QTRY_VERIFY(!preview->isLoading());
        for (const AlbumPreviewData *m : preview->entries()) {
            QVERIFY2(m->picture(), qPrintable(m->type));
            if (m->type == QLatin1String("image"))
                QCOMPARE(m->picture()->size(), QSize(1000, 500));
            if (m->type == QLatin1String("model3d"))
                QCOMPARE(m->picture()->size(), QSize(64, 64));
            if (m->type == QLatin1String("jump"))
                QCOMPARE(zt::albumEntryLabel(*m), QStringLiteral("Šestá"));
        }
        QCOMPARE(preview->albumPageId(), document->pageIdByOrd(1));
        QCOMPARE(preview->nameLabel()->text(), QStringLiteral("Směs"));
        // Stepping wraps around.
        const QList<AlbumPreviewData *> &entries = preview->entries();
        // nextItem() and prevItem() take the id of a member and return the neighbour in the order
        // shown, going round at both ends.
        QCOMPARE(preview->nextItem(entries.last()->id), entries.first());
        QCOMPARE(preview->prevItem(entries.first()->id), entries.last());
        QCOMPARE(preview->nextItem(entries.first()->id), entries.at(1));
        // Steps the running slide show through the free function. It has to follow the same order
        // as the preview.
        zt::slideShowNext();
        QCOMPARE(zt::SlideShowInstance::instance()->currentId(), entries.at(1)->id);
        // Closing the slide show brings the album list back.
        zt::SlideShowInstance::destroy();
        QVERIFY(zt::PreviewDock::instance());
        QCOMPARE(zt::PreviewDock::instance()->albumMode(), 0);
        QCOMPARE(zt::PreviewDock::instance()->shownAlbumWidget(), zt::PreviewDock::instance()->albumList());
    }

    // A picture the title folder lacks is asked of the download manager for
    // that member: the checkerboard stands for it until the download manager
    // tells the member's id, then the picture comes from the file.
    void aMissingPictureWaitsForItsDownload()
    {
        openFixture(QStringLiteral("fetched"));
        zt::ScrivoFile *document = zt::currentDocument();
        const QString folder = QFileInfo(document->fileName()).absolutePath();
        // Only the file is removed; the item's row still names it, so the preview has to ask for
        // the download.
        QVERIFY(QFile::remove(folder + QStringLiteral("/images/big.png")));
        // Every request made: path, flags in hex and the ids to tell.
        QStringList asked;
        zt::ItemMediaHooks hooks;
        // Stands in for the download manager: it notes each request and reports the download as
        // started without fetching anything, so the test itself decides when the file arrives.
        hooks.ensureDocFile = [&](const QString &path, const QString &, unsigned flags, int,
                                  const QList<int> &requesterIds) {
            QStringList ids;
            for (int id : requesterIds)
                ids << QString::number(id);
            asked << QStringLiteral("%1 %2 %3").arg(path).arg(flags, 0, 16).arg(ids.join(QLatin1Char(',')));
            return int(zt::ItemFileDownloadStarted);
        };
        zt::setItemMediaHooks(hooks);
        // Removes the hooks on every way out, including the early return of a failed check. They
        // refer to the local asked, so they must not outlive it; declared after it, this object is
        // destroyed first.
        struct Uninstall {
            ~Uninstall() { zt::setItemMediaHooks(zt::ItemMediaHooks()); }
        } uninstall;
        const int picture = mediafixture::itemId(QStringLiteral("i1"));
        const int album = document->createPhotoAlbum({picture}, QStringLiteral("Stažené"));
        window->show();
        zt::PreviewDock::showAlbum(window.get(), album);
        zt::AlbumPreview *preview = zt::PreviewDock::instance()->albumPreview();
        QCOMPARE(preview->entries().size(), 1);
        // Kept as a pointer across the download: the same entry has to be updated in place, not
        // replaced by a new one.
        const AlbumPreviewData *member = preview->entries().first();
        QVERIFY2(asked.contains(QStringLiteral("images/big.png 4000000 %1").arg(picture)),
                 qPrintable(asked.join(QLatin1Char('|'))));
        QVERIFY(member->isPlaceholder());
        QCOMPARE(member->picture()->size(), QSize(64, 64));
        QSet<int> awaited;
        zt::PreviewDock::addAwaitedItemIds(awaited);
        // The dock reports the ids it is still waiting for, here the one member without its file.
        QVERIFY(awaited.contains(picture));

        // 300 x 200 differs from both the placeholder (64 x 64) and the removed file (1000 x 500),
        // so the size proves which picture is shown.
        QImage arrived(300, 200, QImage::Format_RGB32);
        arrived.fill(Qt::yellow);
        QVERIFY(arrived.save(folder + QStringLiteral("/images/big.png")));
        // The download manager tells each id it was given.
        zt::PreviewDock::itemDownloaded(picture);
        // The notice alone has to bring the picture in; the album is not opened again.
        QVERIFY(!member->isPlaceholder());
        QCOMPARE(member->picture()->size(), QSize(300, 200));
    }

    void emptyAlbumsAndNamelessOnes()
    {
        openFixture(QStringLiteral("empty"));
        zt::ScrivoFile *document = zt::currentDocument();
        const int album = document->createPhotoAlbum({}, QString());
        window->show();
        zt::PreviewDock::showAlbum(window.get(), album);
        zt::AlbumPreview *preview = zt::PreviewDock::instance()->albumPreview();
        QVERIFY(preview->entries().isEmpty());
        // Without a member there is nothing to show, so opening the album starts no slide show.
        QVERIFY(!zt::SlideShowInstance::exists());
        // -1 stands for no page, since no member lies on one. Added pictures therefore need
        // another target, the current page.
        QCOMPARE(preview->albumPageId(), -1);
        QVERIFY(!preview->nextItem(1) && !preview->prevItem(1));
        // A member takes three rows and one more is there in any case: 3 * 0 + 1 = 1 here, and 3 *
        // 1 + 1 = 4 for the single video in aVideoJoinsThroughThePicker.
        QCOMPARE(preview->model()->rowCount(), 1);
        QVERIFY(preview->nameLabel()->text().contains(QStringLiteral("Beze jména")));
        QVERIFY(preview->addButton()->isEnabled());
        QVERIFY(!preview->deleteButton()->isEnabled());
        // Pictures of an album on no page go to the current page, hidden.
        const QString folder = QFileInfo(document->fileName()).absolutePath();
        QImage small(50, 40, QImage::Format_RGB32);
        small.fill(Qt::blue);
        QVERIFY(small.save(folder + QStringLiteral("/malý.png")));
        QImage large(1600, 600, QImage::Format_RGB32);
        large.fill(Qt::green);
        QVERIFY(large.save(folder + QStringLiteral("/velký.png")));
        preview->addImageFiles({folder + QStringLiteral("/malý.png"), folder + QStringLiteral("/velký.png")});
        QCOMPARE(preview->entries().size(), 2);
        const zt::FileItem first = zt::ScrivoFile::selectItemsById(preview->entries().at(0)->id);
        const zt::FileItem second = zt::ScrivoFile::selectItemsById(preview->entries().at(1)->id);
        // Both files are treated alike except for their size, which is checked separately below.
        for (const zt::FileItem &row : {first, second}) {
            QCOMPARE(row.pgId, document->actPageId());
            QCOMPARE(row.albumId, album);
            QVERIFY(!row.visible);
            QCOMPARE(row.layer, 112);
            QCOMPARE(row.prevImg, QStringLiteral("N"));
        }
        // 50 x 40 fits the page, so the picture keeps its size and needs no second file.
        QCOMPARE(QSize(first.width, first.height), QSize(50, 40));
        QVERIFY(first.highresImg.isEmpty());
        // Larger than the 800 x 600 page: a fitted copy, the file as high resolution.
        QVERIFY(!second.highresImg.isEmpty());
        QVERIFY(second.src != second.highresImg);
        // 1600 x 600 is twice as wide as the page while its height fits. The factor 0.5 for the
        // width decides: 800 x 300.
        QCOMPARE(QSize(second.width, second.height), QSize(800, 300));
        // A file above the limit among them: none is added.
        QImage huge(6500, 10, QImage::Format_RGB32);
        huge.fill(Qt::red);
        QVERIFY(huge.save(folder + QStringLiteral("/obří.png")));
        answerNextDialog(QString());
        preview->addImageFiles({folder + QStringLiteral("/malý.png"), folder + QStringLiteral("/obří.png"),
                                folder + QStringLiteral("/malý.png")});
        // The valid file before the refused one is not added either, neither to the view nor, as
        // the next line shows, to the document.
        QCOMPARE(preview->entries().size(), 2);
        QCOMPARE(zt::ScrivoFile::itemIdsOfAlbum(album).size(), 2);
    }

    // An album deleted while the dock shows it: the dock goes back to the album
    // list, which no longer names it; deleting another album leaves it open.
    void deletingTheShownAlbumClosesItsView()
    {
        openFixture(QStringLiteral("empty"));
        zt::ScrivoFile *document = zt::currentDocument();
        const int shown = document->createPhotoAlbum({}, QStringLiteral("Výlet"));
        const int other = document->createPhotoAlbum({}, QStringLiteral("Jiné"));
        zt::AlbumList *list = showAlbumList();
        QVERIFY(list);
        zt::PreviewDock::showAlbum(window.get(), shown);
        zt::PreviewDock *dock = zt::PreviewDock::instance();
        zt::AlbumPreview *preview = dock->albumPreview();
        QCOMPARE(dock->shownAlbumWidget(), preview);

        // Deleted through the document and not through the dock, so the dock has to hear of it.
        // Only the album it shows may close its view.
        QVERIFY(document->deletePhotoAlbum(other));
        QVERIFY(dock->albumMode() != 0);
        QCOMPARE(dock->shownAlbumWidget(), preview);
        // The open view must keep its own name when another album goes.
        QCOMPARE(preview->nameLabel()->text(), QStringLiteral("Výlet"));

        QVERIFY(document->deletePhotoAlbum(shown));
        QCOMPARE(dock->albumMode(), 0);
        QCOMPARE(dock->shownAlbumWidget(), dock->albumList());
        // Both albums are gone by now, so the list, too, has followed the two deletions.
        QVERIFY(listedNames(dock->albumList()).isEmpty());
    }

    // "Přidat...", "Video": the picker lists the document's videos; one that
    // is in another album asks "Je už jinde" first, and only Yes moves it.
    void aVideoJoinsThroughThePicker()
    {
        openFixture(QStringLiteral("picker"));
        zt::ScrivoFile *document = zt::currentDocument();
        const int video = mediafixture::itemId(QStringLiteral("v1"));
        const int other = document->createPhotoAlbum({video}, QStringLiteral("Jiné"));
        const int album = document->createPhotoAlbum({}, QStringLiteral("Výlet"));
        window->show();
        zt::PreviewDock::showAlbum(window.get(), album);
        zt::AlbumPreview *preview = zt::PreviewDock::instance()->albumPreview();
        QVERIFY(preview->entries().isEmpty());

        // No comes first: it has to leave the video where it is, so that the second round meets
        // the same question and Yes can move it.
        for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            int pickerMode = -1;
            QStringList listed;
            QString question;
            zt::test::ModalAnswerer answerer([&](QWidget *modal) {
                if (auto *picker = qobject_cast<zt::ShowMediaList *>(modal)) {
                    // The title tells which kind of picker came; 2 stands here for the choice of a
                    // video.
                    pickerMode = picker->windowTitle() == QStringLiteral("Výběr videa") ? 2 : 0;
                    int row = -1;
                    // The rows end at the first null. The limit of 20 only keeps the loop finite.
                    for (int i = 0; i < 20; ++i) {
                        const zt::ShowMediaListData *data = picker->listModel()->rowAtPageRow(i);
                        if (!data)
                            break;
                        listed << data->type;
                        if (data->itemId == video)
                            row = i;
                    }
                    // The question comes inside the picker's own handling.
                    QTimer::singleShot(0, [&question, answer] {
                        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                            question = box->windowTitle() + QLatin1Char('|') + box->text();
                            box->button(answer)->click();
                        }
                    });
                    // Does not return before the question is answered, so the timer for that
                    // answer is set above it.
                    picker->rowAction(row, 10);
                    // No keeps the picker open: it is closed unanswered.
                    if (picker->isVisible())
                        picker->reject();
                }
            });
            // The button's click blocks in its popup menu, so the choice is prepared beforehand.
            // It clicks at the place of the entry "Video", and the menu closes as it would for a
            // user.
            QTimer::singleShot(0, [] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                QVERIFY(menu);
                for (QAction *action : menu->actions())
                    if (action->text() == QStringLiteral("Video"))
                        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
            });
            preview->addButton()->click();
            // The picker may open only after the menu has closed, so the results are read when
            // neither is left.
            QTRY_VERIFY(!QApplication::activeModalWidget() && !QApplication::activePopupWidget());
            QCOMPARE(pickerMode, 2);
            QVERIFY(!listed.isEmpty());
            for (const QString &type : listed)
                QVERIFY2(type.startsWith(QLatin1String("video")), qPrintable(type));
            QCOMPARE(question, QStringLiteral("Je už jinde|Vybrané video už je zařazeno v jiném albu.\n"
                                              "Přejete si jej přeřadit do tohoto alba?"));
            if (answer == QMessageBox::No) {
                // After No the document and the view are both as they were.
                QCOMPARE(zt::ScrivoFile::selectItemsById(video).albumId, other);
                QVERIFY(preview->entries().isEmpty());
            }
        }
        // An item has one album, so joining this one takes the video out of the other, which is
        // left empty.
        QCOMPARE(zt::ScrivoFile::selectItemsById(video).albumId, album);
        QCOMPARE(preview->entries().size(), 1);
        QCOMPARE(preview->entries().first()->id, video);
        QCOMPARE(preview->entries().first()->type, QStringLiteral("video"));
        QVERIFY(zt::ScrivoFile::itemIdsOfAlbum(other).isEmpty());
        // The member is listed at once, with its picture row.
        QCOMPARE(preview->model()->rowCount(), 4);
    }

    void captionsRenameByIndex()
    {
        openFixture(QStringLiteral("captions"));
        zt::ScrivoFile *document = zt::currentDocument();
        const int pes = mediafixture::itemId(QStringLiteral("i1"));
        const int most = mediafixture::itemId(QStringLiteral("i2"));
        const int jump = mediafixture::itemId(QStringLiteral("j1"));
        // With these names the picture "10#Most" stands before "2#Pes", as indexes are compared as
        // text. The jump keeps a name without an index and comes last.
        document->setItemName(pes, QStringLiteral("2#Pes"));
        document->setItemName(most, QStringLiteral("10#Most"));
        const int album = document->createPhotoAlbum({pes, most, jump}, QStringLiteral("A"));
        window->show();
        zt::PreviewDock::showAlbum(window.get(), album);
        zt::AlbumPreview *preview = zt::PreviewDock::instance()->albumPreview();
        zt::SlideShowInstance::destroy();
        QCOMPARE(memberNames(preview), (QStringList{QStringLiteral("10#Most"), QStringLiteral("2#Pes"), QStringLiteral("j1")}));
        // A duplicate index is refused and nothing is written.
        QString warning;
        answerNextDialog(QString(), &warning);
        // Member 0 is "10#Most", and the index 2 already belongs to "2#Pes". The refusal comes as
        // a message box, which the answer prepared above closes.
        preview->model()->renameMember(0, QStringLiteral("2#Kočka"));
        QCOMPARE(warning, QStringLiteral("Nelze změnit|Chyba - duplicitní index."));
        QCOMPARE(zt::ScrivoFile::selectItemsById(most).name, QStringLiteral("10#Most"));
        // Without index the member goes behind the indexed ones.
        preview->model()->renameMember(0, QStringLiteral("Kočka"));
        QCOMPARE(zt::ScrivoFile::selectItemsById(most).name, QStringLiteral("Kočka"));
        // The new order is shown at once: only "2#Pes" has an index, and the other two follow it.
        QCOMPARE(memberNames(preview), (QStringList{QStringLiteral("2#Pes"), QStringLiteral("Kočka"), QStringLiteral("j1")}));
        // A jump keeps its index, its page takes the caption.
        preview->model()->renameMember(2, QStringLiteral("5#Příroda"));
        QCOMPARE(zt::ScrivoFile::selectItemsById(jump).name, QStringLiteral("5#"));
        // The caption "5#Příroda" is split: "5#" stays in the jump's own name and "Příroda"
        // becomes the name of page 6, its target. Everything else that shows this page's name
        // changes with it.
        QCOMPARE(document->pageName(document->pageIdByOrd(6)), QStringLiteral("Příroda"));
        QCOMPARE(memberNames(preview), (QStringList{QStringLiteral("2#Pes"), QStringLiteral("5#"), QStringLiteral("Kočka")}));
        // The jump has moved to place 1, and its caption shows the page's name without the index.
        QCOMPARE(preview->model()->captionWidget(1)->text(), QStringLiteral("Příroda"));
        // A rename from elsewhere re-sorts.
        document->setItemName(pes, QStringLiteral("9#Pes"));
        // Tells the preview of a name changed outside it. "5" now sorts before "9", so the jump
        // passes the picture.
        preview->itemNameChanged(pes, QStringLiteral("9#Pes"));
        QCOMPARE(memberNames(preview), (QStringList{QStringLiteral("5#"), QStringLiteral("9#Pes"), QStringLiteral("Kočka")}));
    }

    void removingMembers()
    {
        // The arguments are the numbers of pictures, 3D models and videos. A kind with 0 is left
        // out, and the word forms follow the Czech numerals: 1 video, 2 obrázky, 5 videí.
        QCOMPARE(zt::AlbumPreview::removalQuestion(2, 0, 5),
                 QStringLiteral("2 obrázky budou odstraněny z alba a příslušné obrázky budou rovněž smazány ze stránky."
                                " 5 videí bude odstraněno z alba, v dokumentu budou ponechána. Pokračovat?"));
        // The part about videos begins with a space that stays even when no picture part stands
        // before it.
        QCOMPARE(zt::AlbumPreview::removalQuestion(0, 0, 1),
                 QStringLiteral(" 1 video bude odstraněno z alba, v dokumentu bude ponecháno. Pokračovat?"));
        QCOMPARE(zt::AlbumPreview::removalQuestion(1, 7, 0),
                 QStringLiteral("1 obrázek bude odstraněn z alba a příslušný obrázek bude rovněž smazán ze stránky."
                                " 7 3D modelů bude odstraněno z alba, v dokumentu budou ponechány. Pokračovat?"));

        openFixture(QStringLiteral("remove"));
        int album = 0;
        // Closing the slide show closes the album; open it again to work in it.
        openMixedAlbum(&album);
        zt::SlideShowInstance::destroy();
        zt::PreviewDock::showAlbum(window.get(), album);
        zt::AlbumPreview *preview = zt::PreviewDock::instance()->albumPreview();
        QTRY_VERIFY(!preview->isLoading());
        int imageAt = -1;
        int videoAt = -1;
        // The place of a member depends on the sort, so picture and video are looked up by type.
        for (int i = 0; i < preview->entries().size(); ++i) {
            if (preview->entries().at(i)->type == QLatin1String("image"))
                imageAt = i;
            if (preview->entries().at(i)->type == QLatin1String("video"))
                videoAt = i;
        }
        const int image = preview->entries().at(imageAt)->id;
        const int video = preview->entries().at(videoAt)->id;
        auto *selection = preview->tableView()->selectionModel();
        // Member i has its picture in row 3 * i + 1. The next line selects row 3 * i + 2 of the
        // video: a selected cell in either row stands for the whole member.
        selection->select(preview->model()->index(3 * imageAt + 1, 1), QItemSelectionModel::Select);
        selection->select(preview->model()->index(3 * videoAt + 2, 1), QItemSelectionModel::Select);
        QCOMPARE(preview->changeableSelection().size(), 2);
        QVERIFY(preview->deleteButton()->isEnabled());
        QString question;
        answerNextDialog(QString(), &question, QMessageBox::Yes);
        // The same path as the window's Delete with the album tab in front. It returns after the
        // question, which is answered with Yes.
        QVERIFY(zt::PreviewDock::deleteInAlbums());
        QVERIFY(question.startsWith(QStringLiteral("Výmaz|1 obrázek")));
        QCOMPARE(zt::ScrivoFile::selectItemsById(image).id, -1);
        // Taken out of the album but kept in the document, as the question promises for videos.
        QCOMPARE(zt::ScrivoFile::selectItemsById(video).id, video);
        QVERIFY(zt::ScrivoFile::selectItemsById(video).albumId <= 0);
        // Four members less the picture and the video; the 3D model and the jump remain.
        QCOMPARE(preview->entries().size(), 2);
        // "< Zpět" brings the list back in the album tab.
        preview->backButton()->click();
        QCOMPARE(zt::PreviewDock::instance()->shownAlbumWidget(), zt::PreviewDock::instance()->albumList());
        QCOMPARE(zt::PreviewDock::instance()->tabWidget()->currentIndex(), 2);
    }

    // The member a slide show reached while another tab was in front is
    // scrolled into view when the album tab comes back; "Zobrazit alba"
    // with an album open shows the album list again.
    void theAlbumTabCatchesUpAndZobrazitAlbaShowsTheList()
    {
        openFixture(QStringLiteral("mixed"));
        int album = 0;
        zt::AlbumPreview *preview = openMixedAlbum(&album);
        QVERIFY(preview);
        zt::PreviewDock *dock = zt::PreviewDock::instance();
        QTRY_VERIFY(!preview->isLoading());
        QVERIFY(preview->entries().size() >= 3);
        // The album stays open without its slide show (which would end at
        // the change of tab).
        zt::SlideShowInstance::destroy();
        // Ending the slide show has put the album list in front, so the preview has to be opened
        // again.
        dock->openAlbumPreview();
        // Room for about one member: the last one lies below the view.
        dock->setFloating(true);
        // Small enough that the members do not fit, as the test needs something to scroll.
        dock->resize(260, 260);
        QAbstractItemView *table = preview->tableView();
        QScrollBar *bar = table->verticalScrollBar();
        bar->setValue(0);
        const int last = preview->entries().size() - 1;
        // The picture row of the last member, in the middle of its three rows.
        const QModelIndex lastPicture = preview->model()->index(3 * last + 1, 1);
        QTRY_VERIFY(bar->maximum() > 0);
        // Makes sure of the starting point: the last picture must be out of sight, or the later
        // check would prove nothing.
        QVERIFY(!table->viewport()->rect().intersects(table->visualRect(lastPicture)));

        dock->tabWidget()->setCurrentIndex(0);
        QVERIFY(dock->albumMode() != 0);
        zt::PreviewDock::selectAlbumItem(preview->entries().at(last)->id);
        // While another tab is in front the member is only remembered; the table has not moved.
        QCOMPARE(bar->value(), 0);
        dock->tabWidget()->setCurrentIndex(2);
        // -1 means that nothing waits any more. The remembered member is used up when the tab
        // comes back.
        QCOMPARE(dock->pendingAlbumItem(), -1);
        QVERIFY(bar->value() > 0);
        QVERIFY(table->viewport()->rect().intersects(table->visualRect(lastPicture)));

        QVERIFY(dock->albumMode() != 0);
        zt::test::form(window.get())->actionShowAlbums->trigger();
        // Mode 0 is the album list. The action leaves the open album even though its tab is
        // already in front.
        QCOMPARE(dock->albumMode(), 0);
        QCOMPARE(dock->tabWidget()->currentIndex(), 2);
        QCOMPARE(dock->shownAlbumWidget(), dock->albumList());
        QVERIFY(dock->albumList()->isVisible());
        QVERIFY(!preview->isVisible());
        QCOMPARE(listedNames(dock->albumList()), QStringList{QStringLiteral("Směs")});
    }

    // An album icon's press opens its album; a dock made for it goes with the
    // slide show, later rather than under its own handler.
    void anAlbumIconOpensItsAlbumInADockOfItsOwn()
    {
        openFixture(QStringLiteral("icon"));
        zt::ScrivoFile *document = zt::currentDocument();
        const int video = mediafixture::itemId(QStringLiteral("v1"));
        const int album = document->createPhotoAlbum({video}, QStringLiteral("Videa"));
        window->show();
        // The test needs a start without a dock, as only a dock made for the album goes away with
        // the slide show.
        QVERIFY(!zt::PreviewDock::exists());
        QVERIFY(zt::sceneHost());
        zt::sceneHost()->showAlbumInDock(album);
        // A QPointer turns null when the dock is deleted, so the checks below can follow its end
        // without touching a deleted object.
        QPointer<zt::PreviewDock> dock = zt::PreviewDock::instance();
        QVERIFY(dock);
        zt::AlbumPreview *preview = dock->albumPreview();
        QVERIFY(preview);
        // Only videos: the page of the last one.
        QCOMPARE(preview->albumPageId(), document->pageIdByOrd(1));
        QVERIFY(zt::SlideShowInstance::exists());
        zt::SlideShowInstance::destroy();
        // The dock counts as gone at once, while the object itself still lives. A handler of the
        // dock that ended the slide show can thus finish its work.
        QVERIFY(!zt::PreviewDock::exists());
        QVERIFY(dock);
        // The deletion is left to the event loop, which QTRY_VERIFY keeps running.
        QTRY_VERIFY(!dock);
    }

    // Another author's album cannot be changed here; a missing picture file
    // shows an empty frame.
    void anotherUsersAlbumStaysAsItIs()
    {
        openFixture(QStringLiteral("foreign"));
        zt::ScrivoFile *document = zt::currentDocument();
        // An image item without its file in the title folder, and no download is set up in this
        // test.
        const int missing = mediafixture::itemId(QStringLiteral("cizi"));
        const int album = document->createPhotoAlbum({missing}, QStringLiteral("Cizí"));
        QSqlQuery q(document->connection());
        // Gives the album another author past the document's own methods, so that the signed-in
        // user no longer owns it.
        q.prepare(QStringLiteral("update photo_albums set created_by = 'jinak' where id = ?"));
        q.addBindValue(album);
        QVERIFY(q.exec());
        zt::AlbumList *list = showAlbumList();
        list->refresh();
        QCOMPARE(list->rows().size(), 1);
        QCOMPARE(list->tableView()->rowHeight(0), 32);
        QCOMPARE(list->tableView()->rowHeight(1), 1);
        zt::PreviewDock::showAlbum(window.get(), album);
        zt::AlbumPreview *preview = zt::PreviewDock::instance()->albumPreview();
        QVERIFY(!preview->addButton()->isEnabled());
        // Row 1 is the picture row of the first member. It can be selected, but it does not count
        // as changeable.
        preview->tableView()->selectionModel()->select(preview->model()->index(1, 1), QItemSelectionModel::Select);
        QVERIFY(preview->changeableSelection().isEmpty());
        QVERIFY(!preview->deleteButton()->isEnabled());
        // The album tab takes the window's Delete, which removes nothing here.
        QVERIFY(zt::PreviewDock::deleteInAlbums());
        QCOMPARE(preview->entries().size(), 1);
        // The picture exists but is null: tried and not found. A member whose picture is not
        // loaded yet has no picture object, and one being downloaded has the placeholder.
        QVERIFY(preview->entries().first()->picture());
        QVERIFY(preview->entries().first()->picture()->isNull());
        QVERIFY(!preview->entries().first()->isPlaceholder());
        // The store refuses the rename with its message; the name stays.
        answerNextDialog(QString());
        document->setPhotoAlbumName(album, QStringLiteral("Moje"));
        QCOMPARE(zt::ScrivoFile::photoAlbumName(album), QStringLiteral("Cizí"));
        QCOMPARE(preview->nameLabel()->text(), QStringLiteral("Cizí"));

        // Its author signs in: "Přidat..." offers the album to him at once, and
        // no longer once he has signed out.
        zt::LoginSession author;
        author.login = QStringLiteral("jinak");
        author.role = QStringLiteral("teacher");
        zt::test::accounts(window.get()).setLoginSession(author);
        // The preview is neither refreshed nor opened again, so the button has to follow the
        // change of session by itself.
        QVERIFY(preview->addButton()->isEnabled());
        zt::LoginSession anonymous;
        zt::UserRecord::defaultUser(anonymous);
        zt::test::accounts(window.get()).setLoginSession(anonymous);
        QVERIFY(!preview->addButton()->isEnabled());
    }
};

// Supplies main() with the QApplication that the widgets here need. The moc output follows because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestAlbums)
#include "tst_albums.moc"
