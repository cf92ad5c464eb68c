// The photo database's thumbnail grid as a widget, with a dialog that records
// what the grid asks: the tile flow and the "more" line, the scan for
// thumbnails, the hover button and label, and what a press does.

#include "dialogs/photodb/thumbnailcache.h"
#include "dialogs/photodb/thumbnailgrid.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <memory>

using zt::PhotodbSearchDialogData;
using zt::PhotodbSearchDialogThumbnails;

namespace {

// Stands in for the photo dialog. A call is appended to a list instead of being acted on, so a
// test reads the latest one with last() and sees from an unchanged size that nothing was asked.
struct ThumbnailgridtestDialog : zt::PhotodbThumbnailsDialog {
    QList<int> counts;
    QList<QList<int>> requests;
    QStringList actions;
    void showThumbnailCount(int tiles) override { counts << tiles; }
    // Keeps ids and not row pointers, so a request can be compared with a plain list of numbers. A
    // request without rows is recorded too, as an empty list.
    void requestThumbnails(const QList<PhotodbSearchDialogData *> &rows) override
    {
        QList<int> ids;
        for (const PhotodbSearchDialogData *row : rows)
            ids << row->id;
        requests << ids;
    }
    void showRowMenu(const QPoint &, PhotodbSearchDialogData *row) override { actions << QStringLiteral("menu %1").arg(row->id); }
    void showItem(char type, const QString &path) override { actions << QStringLiteral("show %1 %2").arg(type).arg(path); }
    void insertItem(char type, const QString &path) override { actions << QStringLiteral("insert %1 %2").arg(type).arg(path); }
    void saveItem(char type, const QString &path) override { actions << QStringLiteral("save %1 %2").arg(type).arg(path); }
};

} // namespace

// The grid gets the addresses of rows and dialog, so a test may add rows after makeGrid() and then
// calls relayout() to have them placed. owned keeps the rows alive, rows gives their order, and
// grid is a plain pointer to a widget that belongs to area.
class TestThumbnailGrid : public QObject {
    Q_OBJECT

    std::vector<std::unique_ptr<PhotodbSearchDialogData>> owned;
    QList<PhotodbSearchDialogData *> rows;
    std::unique_ptr<QScrollArea> area;
    ThumbnailgridtestDialog dialog;
    PhotodbSearchDialogThumbnails *grid = nullptr;

    // The id is taken after the push, so it is the row's index plus one: the first row gets 1 and
    // "f1.jpg". A growing vector moves the unique_ptrs and not the rows, so pointers already in
    // rows stay valid.
    PhotodbSearchDialogData *addRow(int w, int h, const QString &path = QStringLiteral("fotky"))
    {
        owned.push_back(std::make_unique<PhotodbSearchDialogData>());
        PhotodbSearchDialogData *row = owned.back().get();
        row->id = int(owned.size());
        row->path = path;
        row->name = QStringLiteral("f%1.jpg").arg(row->id);
        row->thumbnailWidth = w;
        row->thumbnailHeight = h;
        rows << row;
        return row;
    }

    void makeGrid(int width, int height)
    {
        area = std::make_unique<QScrollArea>();
        // Without a frame the viewport is as wide as the area, so tile positions can be worked out
        // from the given width.
        area->setFrameShape(QFrame::NoFrame);
        area->resize(width, height);
        grid = new PhotodbSearchDialogThumbnails(area.get(), &rows, &dialog);
        // The area takes ownership of the grid here, which is why cleanup() resets area and merely
        // nulls the grid pointer.
        area->setWidget(grid);
        area->show();
        QVERIFY(QTest::qWaitForWindowExposed(area.get()));
    }

private slots:
    // The order matters: the grid points at rows and dialog, so its area goes first. The rows go
    // before the cache is cleared, because a row that goes clears its entry's link and the entry
    // has to be there still.
    void cleanup()
    {
        area.reset();
        grid = nullptr;
        rows.clear();
        owned.clear();
        dialog = ThumbnailgridtestDialog();
        zt::thumbnailCacheClear();
    }

    // An empty grid still reports: a count of 0 and a request without rows.
    void noRowsNoTiles()
    {
        makeGrid(300, 200);
        grid->relayout();
        QCOMPARE(grid->size(), QSize(0, 0));
        QCOMPARE(dialog.counts.last(), 0);
        QCOMPARE(dialog.requests.last(), QList<int>());
    }

    void tilesFlowAndTheRestIsCounted()
    {
        makeGrid(300, 2000);
        // The heights rise from 80 to 84, so the last tile of a line is its tallest and shows what
        // sets the line height.
        for (int i = 0; i < 5; ++i)
            addRow(100, 80 + i);
        addRow(0, 0);
        addRow(100, 80); // sized, but after an unsized row: counted below
        // The flow ends at row 6, the first without a size, so 5 of the 7 rows become tiles.
        grid->relayout();
        QCOMPARE(grid->tileCount(), 5);
        QCOMPARE(dialog.counts.last(), 5);
        // The width of the vertical scroll bar is kept free, and it depends on the style. A tile
        // takes 100 and a gap of 3, after a first gap of 3: a bar of 16 leaves 284, and (284 - 3)
        // / 103 gives 2 per line.
        const int room = 300 - area->verticalScrollBar()->sizeHint().width();
        const int perLine = (room - 3) / 103;
        QCOMPARE(QPoint(rows.at(0)->tileX, rows.at(0)->tileY), QPoint(3, 3));
        QCOMPARE(QPoint(rows.at(1)->tileX, rows.at(1)->tileY), QPoint(106, 3));
        QCOMPARE(rows.at(perLine)->tileX, 3);
        // With two tiles per line the first line is 81 high, as its second tile, and the next one
        // starts at 3 + 81 + 3 = 87.
        QCOMPARE(rows.at(perLine)->tileY, 3 + 80 + perLine - 1 + 3);
        QCOMPARE(rows.at(0)->tileLineHeight, 80 + perLine - 1);
        QVERIFY(grid->moreLine() > rows.at(4)->tileY);
        // A press in the 3-pixel gap hits nothing; inside a tile its row.
        QVERIFY(!grid->tileAt(QPoint(104, 10)));
        QCOMPARE(grid->tileAt(QPoint(110, 10)), rows.at(1));
        // Everything is in view: the tiles without thumbnails and the rest
        // beyond them (the view is at its bottom) are asked for.
        QCOMPARE(dialog.requests.last(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        // A row already asked for stops the scan.
        rows.at(1)->requestState = 1;
        const int asked = dialog.requests.size();
        grid->requestVisibleThumbnails();
        QCOMPARE(dialog.requests.size(), asked);
        // State 2 is passed over where state 1 stopped the scan, and row 1 drops out once it has
        // an entry, which leaves 3 to 7.
        rows.at(1)->requestState = 2;
        zt::thumbnailCacheStore('I', 1, QPixmap(100, 80), 100, 80);
        rows.at(0)->thumbnailEntry = zt::thumbnailCacheFind('I', 1);
        grid->requestVisibleThumbnails();
        QCOMPARE(dialog.requests.last(), (QList<int>{3, 4, 5, 6, 7}));
    }

    void atMostAHundredRowsAreCounted()
    {
        makeGrid(300, 200);
        for (int i = 0; i < 150; ++i)
            addRow(0, 0);
        grid->relayout();
        QCOMPARE(dialog.requests.last().size(), 100);
    }

    void theButtonAndTheLabelOfTheHoveredTile()
    {
        makeGrid(400, 400);
        PhotodbSearchDialogData *narrow = addRow(40, 40, QString());
        PhotodbSearchDialogData *failed = addRow(120, 120);
        failed->requestState = 2;
        grid->relayout();
        // A narrow tile gets the whole button, never past the left edge.
        grid->updateHoverAt(QPoint(10, 10));
        QCOMPARE(grid->hoveredId(), narrow->id);
        // Both button positions in this test fit a button 60 wide, set 3 in from the tile's right
        // edge. Here 3 + 40 - 3 - 60 = -20 is raised to 0; for the tile of 120 it is tileX + 57.
        QCOMPARE(grid->buttonPos(), QPoint(0, 3 + 3));
        QCOMPARE(grid->hoverColour(), QColor(255, 255, 255, 210));
        QVERIFY(grid->labelText().contains(QStringLiteral("f1.jpg")));
        QVERIFY(!grid->labelText().contains(QLatin1Char('/')));
        // The empty path gives the actions "/name".
        QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, QPoint(5, 30));
        // The press at y 30 is still on the tile, which covers 3 to 42, but below the button, so
        // it shows the picture.
        QCOMPARE(dialog.actions.last(), QStringLiteral("show I /f1.jpg"));
        // The failed row's tile: red hover; the button's halves insert and save.
        grid->updateHoverAt(QPoint(failed->tileX + 5, failed->tileY + 5));
        QCOMPARE(grid->hoverColour(), QColor(255, 0, 0, 110));
        const QPoint button = grid->buttonPos();
        QCOMPARE(button, QPoint(failed->tileX + 60 - 3, failed->tileY + 3));
        QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, button + QPoint(5, 5));
        QCOMPARE(dialog.actions.last(), QStringLiteral("insert I fotky/f2.jpg"));
        QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, button + QPoint(40, 5));
        QCOMPARE(dialog.actions.last(), QStringLiteral("save I fotky/f2.jpg"));
        QTest::mousePress(grid, Qt::RightButton, Qt::NoModifier, QPoint(failed->tileX + 5, failed->tileY + 100));
        QCOMPARE(dialog.actions.last(), QStringLiteral("menu 2"));
        // The label copies the path.
        const QRect label = grid->labelRect();
        // Checked before the press, since the centre of an empty rectangle would not be a point on
        // the label.
        QVERIFY(!label.isEmpty());
        QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, label.center());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("fotky/f2.jpg"));
        // The gap between tiles does nothing.
        const int before = dialog.actions.size();
        // The narrow tile covers x 3 to 42 and the next one starts at 46, so 3 + 41 = 44 lies
        // between them.
        QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, QPoint(narrow->tileX + 41, 10));
        QCOMPARE(dialog.actions.size(), before);
    }

    // The path label is cut into lines only after a "/", where it is wider
    // than the grid; blanks never break it.
    void theLabelBreaksOnlyAfterASlash()
    {
        makeGrid(900, 400);
        PhotodbSearchDialogData *shortName = addRow(120, 120, QString());
        PhotodbSearchDialogData *blanks = addRow(120, 120, QStringLiteral("Zvířata/Psi"));
        blanks->name = QStringLiteral("pes u lesa a u řeky a dál k horám a ještě dál.png");
        grid->relayout();
        grid->updateHoverAt(QPoint(shortName->tileX + 5, shortName->tileY + 5));
        // A short name without a path gives the height of one line, the unit for the checks below.
        const int lineHeight = grid->labelRect().height();
        QVERIFY(lineHeight > 0);
        grid->updateHoverAt(QPoint(blanks->tileX + 5, blanks->tileY + 5));
        QVERIFY(!grid->labelText().contains(QStringLiteral("<br>")));
        QCOMPARE(grid->labelRect().height(), lineHeight);
        // Shows that the name is long, so that its staying on one line means something.
        QVERIFY(grid->labelRect().width() > 250);

        // Called by hand to start over with a narrower grid. The row pointers taken above are
        // invalid from here on, and ids begin at 1 again.
        cleanup();
        makeGrid(220, 400);
        PhotodbSearchDialogData *deep = addRow(120, 120, QStringLiteral("Zvířata/Psi/Velcí psi/Ovčáci"));
        deep->name = QStringLiteral("německý ovčák u lesa.png");
        grid->relayout();
        grid->updateHoverAt(QPoint(deep->tileX + 5, deep->tileY + 5));
        const QStringList lines = grid->labelText().split(QStringLiteral("<br>"));
        QVERIFY2(lines.size() >= 2, qPrintable(grid->labelText()));
        for (int i = 0; i + 1 < lines.size(); ++i)
            QVERIFY2(lines.at(i).endsWith(QLatin1Char('/')), qPrintable(grid->labelText()));
        // Leaves room for rounding of less than a pixel per line: three lines may be off by 2.
        QVERIFY(qAbs(grid->labelRect().height() - lines.size() * lineHeight) < lines.size());
        QVERIFY(grid->labelRect().width() <= grid->width());
    }

    // The hovered tile's button as drawn: grey brackets round both halves,
    // the plus of the insert half and the "S" of the save half in black.
    void theButtonIsDrawnInItsColours()
    {
        makeGrid(400, 400);
        PhotodbSearchDialogData *row = addRow(120, 120);
        // A white thumbnail under the white hover colour stays white, so the dark pixels found
        // below come from the button.
        QPixmap white(120, 120);
        white.fill(Qt::white);
        zt::thumbnailCacheStore('I', row->id, white, 120, 120);
        row->thumbnailEntry = zt::thumbnailCacheFind('I', row->id);
        grid->relayout();
        grid->updateHoverAt(QPoint(row->tileX + 5, row->tileY + 5));
        const QPoint b = grid->buttonPos();
        const QImage shown = grid->grab().toImage();
        const auto isBlack = [&shown](const QPoint &p) { return qGray(shown.pixel(p)) < 60; };
        // Compares the channels one by one, so a tinted colour of the same brightness fails; 98 to
        // 156 passes.
        const auto isGrey = [&shown](const QPoint &p) {
            const QRgb c = shown.pixel(p);
            return qAbs(qRed(c) - 127) < 30 && qAbs(qGreen(c) - 127) < 30 && qAbs(qBlue(c) - 127) < 30;
        };
        // Offsets from the button's corner: 3 and 27 are the brackets of the insert half, 33 and
        // 57 those of the save half.
        for (const QPoint &p : {QPoint(3, 12), QPoint(27, 12), QPoint(33, 12), QPoint(57, 12)})
            QVERIFY2(isGrey(b + p), qPrintable(QStringLiteral("bracket at %1").arg(p.x())));
        // The four points lie 4 pixels out from the centre of the plus at (15, 12).
        for (const QPoint &p : {QPoint(15, 8), QPoint(15, 16), QPoint(11, 12), QPoint(19, 12)})
            QVERIFY2(isBlack(b + p), qPrintable(QStringLiteral("plus at %1,%2").arg(p.x()).arg(p.y())));
        // The letter's shape depends on the font, so dark pixels are counted instead of probed; x
        // 36 to 54 keeps clear of the brackets.
        int letter = 0;
        for (int y = 3; y <= 20; ++y)
            for (int x = 36; x <= 54; ++x)
                letter += isBlack(b + QPoint(x, y)) ? 1 : 0;
        QVERIFY2(letter > 10, "no S in the save half");
    }
};

QTEST_MAIN(TestThumbnailGrid)
#include "tst_thumbnailgrid.moc"
