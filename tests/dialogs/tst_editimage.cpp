// "Malování", the raster painter, driven through its scene and its slots: the
// tiles and their checkerboard, the tools and the brush cursor, undo with its
// memory limit, mirrors, rotation and crop with overhang, the zoom steps and
// the first-show fitting, and the dialog's save and close questions.

#include "common/dialogs/customwindow.h"
#include "common/dialogs/modaldialogs.h"
#include "common/pictures/checkerboard.h"
#include "common/widgets/colpaltoolbar.h"
#include "common/widgets/penwidthslider.h"
#include "common/widgets/scrollbox.h"
#include "config/prefs.h"
#include "dialogs/paint/editimage.h"
#include "dialogs/paint/editimagecrop.h"
#include "dialogs/paint/editimagegpi.h"
#include "dialogs/paint/editimagegpibg.h"
#include "dialogs/paint/editimagegri.h"
#include "dialogs/paint/editimagegs.h"
#include "dialogs/paint/editimageundohistory.h"
#include "dialogs/paint/editimageundostep.h"
#include "support/testenv.h"

#include <QAction>
#include <QColorDialog>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QToolBar>
#include <QPushButton>
#include <QSpinBox>
#include <memory>

using zt::EditImage;
using zt::EditImageUndoHistory;
using zt::EditImageUndoStep;
using zt::test::ModalAnswerer;

namespace {

// A picture with a different colour in every 7 x 5 block, a translucent
// pixel and a transparent one, so that mirrors, rotations and crops that
// misplace a pixel show.
QImage patterned(int w, int h)
{
    // ARGB32 keeps colour and alpha unmultiplied, so values can be compared exactly. Red grows by
    // 37 per block to the right, green by 53 per block down, and blue follows x + y, which tells
    // neighbours within a block apart: pixel (7, 5) is (37, 53, 12).
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba((x / 7) * 37 % 256, (y / 5) * 53 % 256, (x + y) % 256, 255));
    // Pictures of up to three pixels in either direction, such as the 257 x 1 and 1 x 1 ones used
    // below, stay fully opaque because these points may lie outside them.
    if (w > 3 && h > 3) {
        image.setPixel(1, 2, qRgba(10, 20, 30, 128));
        image.setPixel(3, 1, qRgba(0, 0, 0, 0));
    }
    return image;
}

QImage composed(const EditImage &editor)
{
    // composeImage() hands over a new image that the caller must delete. The returned copy shares
    // its pixels by reference count, so it stays valid once the pointer has freed the original.
    std::unique_ptr<QImage> image(editor.composeImage());
    return *image;
}

void sendMouse(EditImage &editor, QEvent::Type type, QPointF pos, QPointF last, Qt::MouseButtons buttons)
{
    // The event goes straight to the scene and is handled before sendEvent() returns. Positions
    // are scene coordinates, so neither the zoom nor a visible window plays a part.
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(pos);
    event.setLastScenePos(last);
    event.setButtons(buttons);
    // button() names the button that caused the event, and a move has none, while buttons() holds
    // those still down. A caller can make the two disagree, as the brush cursor test does with a
    // press that holds no button.
    event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : Qt::LeftButton);
    QCoreApplication::sendEvent(editor.scene(), &event);
}

// A stroke with the left button from the first point through the others.
void stroke(EditImage &editor, const QList<QPointF> &points)
{
    sendMouse(editor, QEvent::GraphicsSceneMousePress, points.first(), points.first(), Qt::LeftButton);
    // Each move carries the point before it as its last position, so the points join into one
    // unbroken line.
    for (int i = 1; i < points.size(); ++i)
        sendMouse(editor, QEvent::GraphicsSceneMouseMove, points[i], points[i - 1], Qt::LeftButton);
    // Once the button is released none is down, hence NoButton, although sendMouse() still names
    // the left one as the cause.
    sendMouse(editor, QEvent::GraphicsSceneMouseRelease, points.last(), points.last(), Qt::NoButton);
}

void click(EditImage &editor, QPointF pos)
{
    // With a single point the loop in stroke() does not run, which leaves a press and a release on
    // the same spot.
    stroke(editor, {pos});
}

// The editor after its first polish: pen tool, palette connected.
std::unique_ptr<EditImage> openEditor(const QImage &image, bool keep = false)
{
    // With keep set the editor has no save button and stores changes on closing without a
    // question, as closeKeepsChangesStoresSilently() shows.
    std::unique_ptr<EditImage> editor(new EditImage(image, nullptr, keep));
    // Polishing normally comes with the first show. Done here, it lets a test use the tools and
    // the palette on an editor that stays hidden. Tests about the fitting on first show construct
    // EditImage directly instead.
    editor->ensurePolished();
    QEvent polish(QEvent::Polish);
    QCoreApplication::sendEvent(editor.get(), &polish);
    return editor;
}

} // namespace

// The slots act on an editor through mouse events, palette setters and its public slots, and
// mostly judge the result by composed(), compared with an image that QImage alone produced. In the
// undo history, list 0 is what can be undone and list 1 what can be redone, so count(0) tells
// whether an action left a step. Modal dialogs run inside the call that opens them, so a
// ModalAnswerer must exist before that call and live until it returns.
class TestEditImage : public QObject {
    Q_OBJECT

private slots:
    void tilesCoverThePicture_data();
    void tilesCoverThePicture();
    void untouchedCanvasComposesToItsInput();
    void checkerboardSquares();
    void statusLineShowsCanvasCoordinates();
    void handlesNeverCrossTheOppositeEdge();
    void penStrokeAcrossTileBorderIsOneStep();
    void eraserPaintsOrClears();
    void fillFillsTheConnectedRegion();
    void replaceColourChangesExactValuesOnly();
    void pickerTakesAlphaAndReturnsToPen();
    void newPenColourSelectsPen_data();
    void newPenColourSelectsPen();
    void brushCursorFollowsTheRules_data();
    void brushCursorFollowsTheRules();
    void mirrorsAndRotationsUndoExactly();
    void cropWithOverhangMovesTheOffset();
    void cancelledOrSameCropAddsNoStep();
    void undoListDropsOldestBeyondLimit();
    void zoomStepsAndLimits();
    void firstShowFitsLargePictures();
    void saveStoresWithoutClosing();
    void closeWithChangesAsks();
    void closeKeepsChangesStoresSilently();
    void tabletFrameCloseAsksAboutChanges();
    void invalidInputClosesItself();
    void tabletModeUsesTheToolBoxAndPopups();
};

void TestEditImage::tilesCoverThePicture_data()
{
    // pixel is a point of the picture, and inTile is the same point counted from the corner of the
    // tile with the number in tile.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<int>("tile");
    QTest::addColumn<QPoint>("inTile");
    QTest::addColumn<QRect>("lastTile");
    // A side of exactly 256 must not produce a second, empty tile.
    QTest::newRow("one tile") << QSize(256, 256) << 1 << 1 << QPoint(255, 255) << 0 << QPoint(255, 255)
                              << QRect(0, 0, 256, 256);
    // One pixel over 256 makes a further tile that is one pixel wide: tiles at the edge are cut to
    // the picture, not padded to full size.
    QTest::newRow("one-pixel remainder") << QSize(257, 1) << 2 << 1 << QPoint(256, 0) << 1 << QPoint(0, 0)
                                         << QRect(256, 0, 1, 1);
    // 600 = 256 + 256 + 88 and 300 = 256 + 44 give three columns and two rows. Pixel (520, 290)
    // therefore lies in the last tile at (520 - 512, 290 - 256) = (8, 34).
    QTest::newRow("six tiles") << QSize(600, 300) << 6 << 2 << QPoint(520, 290) << 5 << QPoint(8, 34)
                               << QRect(512, 256, 88, 44);
}

void TestEditImage::tilesCoverThePicture()
{
    QFETCH(QSize, size);
    QFETCH(int, tiles);
    QFETCH(int, rows);
    QFETCH(QPoint, pixel);
    QFETCH(int, tile);
    QFETCH(QPoint, inTile);
    QFETCH(QRect, lastTile);
    const QImage input = patterned(size.width(), size.height());
    EditImage editor(input, nullptr, false);
    QCOMPARE(editor.tileCount(), tiles);
    QCOMPARE(editor.tileRows(), rows);
    QCOMPARE(editor.tile(tile)->image.pixel(inTile), input.pixel(pixel));
    zt::EditImageGPI *last = editor.tile(tiles - 1);
    // pos() counts from the parent item, so the position only means something together with the
    // check of the parent below.
    QCOMPARE(QRect(last->pos().toPoint(), last->image.size()), lastTile);
    // The tiles lie over the checkerboard of the picture's size.
    QCOMPARE(last->parentItem(), static_cast<QGraphicsItem *>(editor.backgroundItem()));
    QCOMPARE(editor.backgroundItem()->board.size(), size);
}

void TestEditImage::untouchedCanvasComposesToItsInput()
{
    QImage input = patterned(300, 270);
    // A very faint pixel reveals any detour through premultiplied colour. With alpha 3, red 200
    // becomes 200 * 3 / 255, rounded to 2, and comes back as 2 * 255 / 3 = 170.
    input.setPixel(299, 269, qRgba(200, 100, 50, 3));
    EditImage editor(input, nullptr, false);
    QCOMPARE(composed(editor), input);
    QVERIFY(!editor.isChanged());
    // An input of another format is taken as ARGB32.
    EditImage rgb(input.convertToFormat(QImage::Format_RGB32), nullptr, false);
    // RGB32 has no alpha, so the expected picture is opaque everywhere, also where input was
    // translucent. The second conversion is needed because images of different formats never
    // compare equal.
    QCOMPARE(composed(rgb), input.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32));
}

void TestEditImage::checkerboardSquares()
{
    // Ten pixels are not a multiple of the 8-pixel squares, so the squares at the right and bottom
    // edges are cut to two pixels. The colour changes with each square in either direction, which
    // makes (8, 8), one right and one down, light again.
    QImage board(10, 10, QImage::Format_ARGB32);
    zt::paintCheckerboard(board);
    const QRgb light = qRgb(153, 153, 153), dark = qRgb(102, 102, 102);
    QCOMPARE(board.pixel(0, 0), light);
    QCOMPARE(board.pixel(7, 7), light);
    QCOMPARE(board.pixel(8, 0), dark);
    QCOMPARE(board.pixel(0, 8), dark);
    QCOMPARE(board.pixel(8, 8), light);
    QCOMPARE(board.pixel(9, 9), light);
}

void TestEditImage::statusLineShowsCanvasCoordinates()
{
    const QImage input = patterned(40, 30);
    EditImage editor(input, nullptr, false);
    // Half pixels are shown as they are, while whole numbers get no decimals: 12 and 7.5 give "12,
    // 7.5".
    sendMouse(editor, QEvent::GraphicsSceneMouseMove, QPointF(12, 7.5), QPointF(12, 7.5), Qt::NoButton);
    QCOMPARE(editor.statusLabel()->text(), QStringLiteral("12, 7.5"));
    // A move before the first press paints nothing.
    sendMouse(editor, QEvent::GraphicsSceneMouseMove, QPointF(20, 10), QPointF(12, 7.5), Qt::LeftButton);
    QCOMPARE(composed(editor), input);
}

void TestEditImage::handlesNeverCrossTheOppositeEdge()
{
    EditImage editor(patterned(100, 100), nullptr, false);
    // The arguments are the left, top, right and bottom edges, not a size: this selection is 40
    // wide and 40 high.
    editor.placeSelection(10, 20, 50, 60);
    // A drag of one handle by a distance, and the selection it must leave. An edge pushed past its
    // opposite stops there with size 0: the left edge, moved by 100 from 10, would reach 110 but
    // stays at 50. In the last row it goes to 10 - 15.5 = -5.5, expected at -6, which makes the
    // width 50 + 6 = 56.
    struct Drag {
        int handle;
        QPointF by;
        QRect expected;
    } drags[] = {
        {1, QPointF(100, 0), QRect(50, 20, 0, 40)},    // left beyond the right edge
        {7, QPointF(-90.4, 0), QRect(10, 20, 0, 40)},  // right beyond the left edge
        {3, QPointF(0, 70), QRect(10, 60, 40, 0)},     // top beyond the bottom
        {8, QPointF(-80, -80), QRect(10, 20, 0, 0)},   // bottom-right corner over the top-left
        {0, QPointF(-15.5, -5), QRect(-6, 15, 56, 45)} // top-left outwards, past the picture
    };
    for (const Drag &drag : drags) {
        // The previous drag changed the selection, so every row starts again from the same edges.
        editor.placeSelection(10, 20, 50, 60);
        QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
        // The press does not lie on the handle. The editor is called directly here, and only the
        // distance from this point to the move counts.
        press.setScenePos(QPointF(30, 30));
        editor.handlePressed(&press);
        QGraphicsSceneMouseEvent move(QEvent::GraphicsSceneMouseMove);
        move.setScenePos(QPointF(30, 30) + drag.by);
        editor.handleMoved(editor.selectionItem(drag.handle)->handleKind, &move);
        // Item 4 is the selected area itself; the other numbers used here are handles on its edges
        // and corners.
        QCOMPARE(editor.selectionItem(4)->rect().toRect(), drag.expected);
    }
}

void TestEditImage::penStrokeAcrossTileBorderIsOneStep()
{
    // 600 pixels make three tiles, with borders at 256 and 512. The stroke crosses the first
    // border and stays far from the second.
    const QImage input = patterned(600, 20);
    auto editor = openEditor(input);
    QCOMPARE(editor->tool(), 'P');
    editor->colourPalette()->setPenWidth(1);
    // The reach is half the pen width, rounded down, plus 2, so 0 + 2 for a pen of width 1.
    QCOMPARE(editor->reach(), 2);
    stroke(*editor, {QPointF(250, 10), QPointF(256, 10), QPointF(262, 10)});
    QCOMPARE(editor->undoHistory().count(0), 1);
    const EditImageUndoStep *step = editor->undoHistory().steps(0).first();
    // The step holds the earlier pixels of the two tiles the stroke touched, and the third is left
    // out. Compared as a set, the order of the keys does not matter.
    QCOMPARE(step->snapshots.keys().toSet(), QSet<int>({0, 1}));
    const QImage painted = composed(*editor);
    QVERIFY(painted.pixel(250, 10) != input.pixel(250, 10));
    QVERIFY(painted.pixel(260, 10) != input.pixel(260, 10));
    // The line ends at 262 and reaches 2 pixels further at most, so 270 must be untouched.
    QCOMPARE(painted.pixel(270, 10), input.pixel(270, 10));
    QCOMPARE(painted.copy(512, 0, 88, 20), input.copy(512, 0, 88, 20));
    QVERIFY(editor->isChanged());
    QVERIFY(editor->action(QStringLiteral("Zpět"))->isEnabled());
    editor->slot_undo();
    QCOMPARE(composed(*editor), input);
    QVERIFY(!editor->action(QStringLiteral("Zpět"))->isEnabled());
    editor->slot_redo();
    QCOMPARE(composed(*editor), painted);

    // An undo while the pen is still down ends that stroke and takes it back;
    // the release then adds nothing.
    sendMouse(*editor, QEvent::GraphicsSceneMousePress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton);
    sendMouse(*editor, QEvent::GraphicsSceneMouseMove, QPointF(300, 5), QPointF(5, 5), Qt::LeftButton);
    QVERIFY(composed(*editor) != painted);
    editor->slot_undo();
    QCOMPARE(composed(*editor), painted);
    // The finished stroke is still the one to undo, while the interrupted one has become a step of
    // its own and now waits in the redo list.
    QCOMPARE(editor->undoHistory().count(0), 1);
    QCOMPARE(editor->undoHistory().count(1), 1);
    // The button comes up after its stroke was already ended, so this release must neither paint
    // nor store a step.
    sendMouse(*editor, QEvent::GraphicsSceneMouseRelease, QPointF(300, 5), QPointF(300, 5), Qt::NoButton);
    QCOMPARE(composed(*editor), painted);
    QCOMPARE(editor->undoHistory().count(0), 1);
}

void TestEditImage::eraserPaintsOrClears()
{
    QImage input(40, 40, QImage::Format_ARGB32);
    input.fill(qRgba(0, 0, 255, 255));
    auto editor = openEditor(input);
    // The eraser works with the brush colour, not the pen colour, so an opaque brush makes it
    // paint.
    editor->colourPalette()->setBrushColor(QColor(255, 0, 0));
    editor->slot_butDoEraser_clicked();
    QCOMPARE(editor->tool(), 'E');
    click(*editor, QPointF(10, 10));
    QCOMPARE(composed(*editor).pixel(10, 10), qRgba(255, 0, 0, 255));

    // Painting a fully transparent colour over the picture in the usual way would change nothing,
    // so the editor switches to a mode that clears the pixels instead.
    editor->colourPalette()->setBrushColor(QColor(0, 0, 0, 0));
    QCOMPARE(editor->compositionMode(), int(QPainter::CompositionMode_Clear));
    click(*editor, QPointF(30, 30));
    QCOMPARE(qAlpha(composed(*editor).pixel(30, 30)), 0);
    QCOMPARE(composed(*editor).pixel(30, 10), qRgba(0, 0, 255, 255));
    // The cursor is a disc of the checkerboard under the point.
    const QImage cursor = editor->tile(0)->cursor().pixmap().toImage();
    QCOMPARE(cursor.size(), QSize(10, 10));
    const QRgb middle = cursor.pixel(5, 5);
    // Either grey is accepted, since the one in the middle depends on which square of the board
    // lies there.
    QVERIFY2(qGray(middle) == 102 || qGray(middle) == 153, qPrintable(QString::number(middle, 16)));
    // The cursor picture is square but shows a disc, so its corner stays transparent.
    QCOMPARE(qAlpha(cursor.pixel(0, 0)), 0);
}

void TestEditImage::fillFillsTheConnectedRegion()
{
    QImage input(300, 40, QImage::Format_ARGB32);
    input.fill(qRgba(255, 255, 255, 255));
    // A black line over the full height cuts the picture in two. The region on its left, columns 0
    // to 99, lies wholly in the first tile, which ends at 255.
    for (int y = 0; y < 40; ++y)
        input.setPixel(100, y, qRgba(0, 0, 0, 255));
    input.setPixel(280, 5, qRgba(10, 20, 30, 128));
    auto editor = openEditor(input);
    editor->colourPalette()->setPenColor(QColor(0, 200, 0));
    editor->slot_butFillCol_clicked();
    click(*editor, QPointF(20, 20));
    const QImage filled = composed(*editor);
    QCOMPARE(filled.pixel(0, 0), qRgba(0, 200, 0, 255));
    QCOMPARE(filled.pixel(99, 39), qRgba(0, 200, 0, 255));
    QCOMPARE(filled.pixel(100, 0), qRgba(0, 0, 0, 255));
    QCOMPARE(filled.pixel(150, 0), qRgba(255, 255, 255, 255));
    // Only the tile it changed is in the step; the translucent pixel of the
    // other tile is left as it was.
    QCOMPARE(editor->undoHistory().count(0), 1);
    QCOMPARE(editor->undoHistory().steps(0).first()->snapshots.keys(), QList<int>({0}));
    QCOMPARE(filled.pixel(280, 5), qRgba(10, 20, 30, 128));
    // A fill with the region's own colour changes nothing and adds no step.
    click(*editor, QPointF(20, 20));
    // Still the one step of the first fill, so the undo below goes straight back to the input.
    QCOMPARE(editor->undoHistory().count(0), 1);
    editor->slot_undo();
    QCOMPARE(composed(*editor), input);
}

void TestEditImage::replaceColourChangesExactValuesOnly()
{
    QImage input(300, 10, QImage::Format_ARGB32);
    input.fill(qRgba(255, 255, 255, 255));
    input.setPixel(1, 1, qRgba(255, 0, 0, 255));
    // With 300 columns the second tile starts at 256, so this pixel shows that the replacement
    // runs over all tiles, unlike a fill.
    input.setPixel(290, 8, qRgba(255, 0, 0, 255)); // not connected, other tile
    input.setPixel(5, 5, qRgba(254, 0, 0, 255));   // one channel off
    input.setPixel(6, 5, qRgba(255, 0, 0, 254));   // alpha off
    auto editor = openEditor(input);
    editor->slot_butSetAlpha_clicked();
    QString title;
    {
        // The answerer lives in its own block so that it is gone before the second one, which
        // cancels, is set up.
        ModalAnswerer answer([&title](QWidget *modal) {
            auto *dialog = qobject_cast<QColorDialog *>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            dialog->setCurrentColor(QColor(0, 0, 255, 128));
            dialog->accept();
        });
        // Returns only after the colour dialog has closed, so title and the new pixels can be read
        // right below.
        click(*editor, QPointF(1, 1));
    }
    QCOMPARE(title, QStringLiteral("Zvol novou barvu"));
    const QImage replaced = composed(*editor);
    QCOMPARE(replaced.pixel(1, 1), qRgba(0, 0, 255, 128));
    QCOMPARE(replaced.pixel(290, 8), qRgba(0, 0, 255, 128));
    QCOMPARE(replaced.pixel(5, 5), qRgba(254, 0, 0, 255));
    QCOMPARE(replaced.pixel(6, 5), qRgba(255, 0, 0, 254));
    // Both tiles changed, yet it is one step, and a single undo restores them together.
    QCOMPARE(editor->undoHistory().count(0), 1);
    editor->slot_undo();
    QCOMPARE(composed(*editor), input);

    // Cancelled: nothing changes, no step.
    ModalAnswerer cancel([](QWidget *modal) { qobject_cast<QDialog *>(modal)->reject(); });
    click(*editor, QPointF(1, 1));
    // Shows that the dialog did come up; otherwise an unchanged picture would prove nothing about
    // cancelling.
    QTRY_COMPARE(cancel.answered(), 1);
    QCOMPARE(composed(*editor), input);
    // The list is empty because the undo above moved its only step to the redo list.
    QCOMPARE(editor->undoHistory().count(0), 0);
}

void TestEditImage::pickerTakesAlphaAndReturnsToPen()
{
    QImage input(20, 30, QImage::Format_ARGB32);
    input.fill(qRgba(255, 255, 255, 255));
    // The picture is higher than wide and the point lies low in it, so swapped coordinates, (25,
    // 4), would fall outside its 20 columns.
    input.setPixel(4, 25, qRgba(10, 20, 30, 128));
    auto editor = openEditor(input);
    editor->slot_butGetCol_clicked();
    QCOMPARE(editor->tool(), 'G');
    click(*editor, QPointF(4, 25));
    QCOMPARE(editor->tool(), 'P');
    // The colour is held by the editor, its pen and the palette, and all three must take it with
    // its alpha.
    QCOMPARE(editor->penColour().rgba(), qRgba(10, 20, 30, 128));
    QCOMPARE(editor->pen().color().rgba(), qRgba(10, 20, 30, 128));
    QCOMPARE(editor->colourPalette()->penColor().rgba(), qRgba(10, 20, 30, 128));
    QVERIFY(editor->action(QStringLiteral("Tužka"))->isChecked());
    QVERIFY(!editor->action(QStringLiteral("Kapátko"))->isChecked());
    // A press outside the picture takes nothing.
    editor->slot_butGetCol_clicked();
    // Column 50 lies beyond the 20 columns of the picture. With nothing taken, the picker stays
    // selected for another try.
    click(*editor, QPointF(50, 5));
    QCOMPARE(editor->tool(), 'G');
}

void TestEditImage::newPenColourSelectsPen_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<char>("after");
    // Eraser and fill stay selected when the pen colour changes; a fill even paints with that
    // colour. The other three tools give way to the pen.
    QTest::newRow("eraser") << QStringLiteral("Guma") << 'E';
    QTest::newRow("fill") << QStringLiteral("Vyplnit barvou") << 'F';
    QTest::newRow("picker") << QStringLiteral("Kapátko") << 'P';
    QTest::newRow("selection") << QStringLiteral("Výběr oblasti") << 'P';
    QTest::newRow("replace") << QStringLiteral("Nahradit barvu") << 'P';
}

void TestEditImage::newPenColourSelectsPen()
{
    QFETCH(QString, tool);
    QFETCH(char, after);
    auto editor = openEditor(patterned(30, 30));
    editor->action(tool)->trigger();
    editor->colourPalette()->setPenColor(QColor(1, 2, 3));
    QCOMPARE(editor->tool(), after);
    // The new colour is taken over even where the tool stays as it was.
    QCOMPARE(editor->penColour(), QColor(1, 2, 3));
}

void TestEditImage::brushCursorFollowsTheRules_data()
{
    QTest::addColumn<QColor>("pen");
    QTest::addColumn<QColor>("under");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("outline");
    QTest::addColumn<QColor>("outlineColour");
    // The rows vary pen, ground and width around the case that gets an outline. Here a white pen
    // of width 10 over an opaque colour is outlined in black.
    QTest::newRow("white over opaque") << QColor(255, 255, 255) << QColor(200, 30, 30) << 10 << true << QColor(Qt::black);
    // Differs from the row above in the alpha of the ground only, 200 instead of 255, and that
    // alone removes the outline.
    QTest::newRow("white over translucent") << QColor(255, 255, 255) << QColor(200, 30, 30, 200) << 10 << false
                                            << QColor();
    // The same colours as in the first row, but at width 2 the cursor gets no outline.
    QTest::newRow("small white") << QColor(255, 255, 255) << QColor(200, 30, 30) << 2 << false << QColor();
    QTest::newRow("black over black") << QColor(0, 0, 0) << QColor(0, 0, 0) << 10 << true << QColor(Qt::white);
    // A ground of (50, 50, 0), with channels adding up to 100, is already bright enough for a
    // black pen to show without an outline, unlike pure black above.
    QTest::newRow("black over sum 100") << QColor(0, 0, 0) << QColor(50, 50, 0) << 10 << false << QColor();
    // Pen and ground need not be equal: 10 apart in each channel is still close enough to need the
    // outline.
    QTest::newRow("light over light") << QColor(200, 200, 200) << QColor(190, 190, 190) << 10 << true
                                      << QColor(Qt::black);
}

void TestEditImage::brushCursorFollowsTheRules()
{
    QFETCH(QColor, pen);
    QFETCH(QColor, under);
    QFETCH(int, width);
    QFETCH(bool, outline);
    QFETCH(QColor, outlineColour);
    QImage input(60, 60, QImage::Format_ARGB32);
    // The ground fills the whole picture, so the cursor finds the same colour wherever it looks.
    input.fill(under.rgba());
    auto editor = openEditor(input);
    editor->colourPalette()->setPenWidth(width);
    editor->colourPalette()->setPenColor(pen);
    // A move without a button sets the point the cursor looks at.
    sendMouse(*editor, QEvent::GraphicsSceneMousePress, QPointF(30, 30), QPointF(30, 30), Qt::NoButton);
    QCOMPARE(editor->cursorColour(), pen);
    QCOMPARE(editor->cursorOutline(), outline);
    // Without an outline its colour means nothing, and those rows leave it invalid.
    if (outline)
        QCOMPARE(editor->cursorOutlineColour(), outlineColour);
    QCOMPARE(editor->cursorDiameter(), double(width));
    // The cursor picture is 2 pixels larger than the disc: width 10 gives 12 x 12, width 2 gives 4
    // x 4. The reach is then (10 >> 1) + 2 = 7 and (2 >> 1) + 2 = 3.
    QCOMPARE(editor->tile(0)->cursor().pixmap().size(), QSize(width + 2, width + 2));
    QCOMPARE(editor->reach(), (width >> 1) + 2);
}

void TestEditImage::mirrorsAndRotationsUndoExactly()
{
    // Neither side is a multiple of 256, so the last tiles are only 44 wide and 5 high. A mirror
    // or rotation therefore has to carry these narrow tiles to the other side of the picture.
    const QImage input = patterned(300, 261);
    auto editor = openEditor(input);
    editor->slot_butHorizMirror_clicked();
    QCOMPARE(composed(*editor), input.mirrored(true, false));
    editor->slot_butVertMirror_clicked();
    // The second mirror works on the result of the first, hence both directions at once.
    QCOMPARE(composed(*editor), input.mirrored(true, true));
    // Mirrors store no pixels.
    for (const EditImageUndoStep *step : editor->undoHistory().steps(0))
        QVERIFY(step->snapshots.isEmpty());
    editor->slot_undo();
    editor->slot_undo();
    QCOMPARE(composed(*editor), input);
    editor->slot_redo();
    QCOMPARE(composed(*editor), input.mirrored(true, false));
    editor->slot_undo();

    // In Qt's coordinates, where y points down, a positive angle turns clockwise, which makes this
    // a turn to the right.
    QTransform right;
    right.rotate(90);
    editor->slot_butRot90Right_clicked();
    QCOMPARE(editor->imageWidth(), 261);
    QCOMPARE(composed(*editor), input.transformed(right));
    // The step for this turn has kind 3. Undoing it puts its opposite, kind 4, into the redo list,
    // and redoing that brings kind 3 back, so each list holds what its next move needs.
    QCOMPARE(editor->undoHistory().steps(0).last()->kind, 3);
    editor->slot_undo();
    QCOMPARE(composed(*editor), input);
    QCOMPARE(editor->undoHistory().steps(1).last()->kind, 4);
    editor->slot_redo();
    QCOMPARE(composed(*editor), input.transformed(right));
    QCOMPARE(editor->undoHistory().steps(0).last()->kind, 3);
}

void TestEditImage::cropWithOverhangMovesTheOffset()
{
    const QImage input = patterned(100, 50);
    auto editor = openEditor(input);
    // The brush colour fills the part of the crop that lies outside the picture.
    editor->colourPalette()->setBrushColor(QColor(0, 255, 0));
    ModalAnswerer answer([](QWidget *modal) {
        auto *crop = qobject_cast<zt::EditImageCrop *>(modal);
        QVERIFY(crop);
        QCOMPARE(crop->windowTitle(), QStringLiteral("Ořez a přesah"));
        QCOMPARE(crop->cropWidth(), 100);
        // The crop starts 10 columns left of the picture and 5 rows above it. Enlarged by just as
        // much, to 110 x 55, it still ends at the picture's right and bottom edges.
        crop->setLeft(-10);
        crop->setTop(-5);
        crop->setCropWidth(110);
        crop->setCropHeight(55);
        crop->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
    });
    editor->slot_butCrop_clicked();
    QCOMPARE(answer.answered(), 1);
    const QImage cropped = composed(*editor);
    QCOMPARE(cropped.size(), QSize(110, 55));
    // These three points lie in the overhang: its first corner, the bottom of the strip on the
    // left, and the strip above the picture.
    QCOMPARE(cropped.pixel(0, 0), qRgba(0, 255, 0, 255));
    QCOMPARE(cropped.pixel(9, 54), qRgba(0, 255, 0, 255));
    QCOMPARE(cropped.pixel(15, 3), qRgba(0, 255, 0, 255));
    QCOMPARE(cropped.copy(10, 5, 100, 50), input);
    // The offset tells where the old top-left corner now lies, so it is the crop's left and top
    // with the sign turned.
    QCOMPARE(editor->offset(), QPoint(10, 5));
    editor->slot_undo();
    QCOMPARE(composed(*editor), input);
    QCOMPARE(editor->offset(), QPoint(0, 0));
    editor->slot_redo();
    QCOMPARE(composed(*editor), cropped);
    QCOMPARE(editor->offset(), QPoint(10, 5));
    // The offset reaches the caller with the stored result.
    editor->slot_butSave_clicked();
    // Left at its default of (0, 0), so the (10, 5) checked below can only come from image().
    QPoint offset;
    QCOMPARE(editor->image(&offset), cropped);
    QCOMPARE(offset, QPoint(10, 5));

    // A crop entirely beside the picture leaves only background; a selection
    // prefills the dialog and may raise the width limit for that crop.
    editor->slot_undo();
    editor->slot_butSelectRect_clicked();
    // Dragged from (2, 3) to (40, 20), the selection is 38 wide and 17 high, the values the dialog
    // must start with.
    stroke(*editor, {QPointF(2, 3), QPointF(40, 20)});
    QVERIFY(editor->selectionItem(4)->isVisible());
    ModalAnswerer beside([](QWidget *modal) {
        auto *crop = qobject_cast<zt::EditImageCrop *>(modal);
        QCOMPARE(crop->left(), 2);
        QCOMPARE(crop->top(), 3);
        QCOMPARE(crop->cropWidth(), 38);
        QCOMPARE(crop->cropHeight(), 17);
        // The picture is 100 wide, so a crop from column 150 on shares no pixel with it.
        crop->setLeft(150);
        crop->accept();
    });
    editor->cropImage();
    QCOMPARE(composed(*editor).size(), QSize(38, 17));
    QImage green(38, 17, QImage::Format_ARGB32);
    green.fill(qRgba(0, 255, 0, 255));
    QCOMPARE(composed(*editor), green);
    // A spin box cuts a value above its maximum down to it, so 8000 only survives if the limit of
    // 6400 is raised first. The limit belongs to the value just set: 8000 is accepted again after
    // 100, and 50 leaves the limit at 6400.
    zt::EditImageCrop crop(nullptr);
    crop.setCropWidth(8000);
    QCOMPARE(crop.cropWidth(), 8000);
    crop.setCropWidth(100);
    crop.setCropWidth(8000);
    QCOMPARE(crop.cropWidth(), 8000);
    crop.setCropWidth(50);
    QCOMPARE(crop.form()->sbWidth->maximum(), 6400);
}

void TestEditImage::cancelledOrSameCropAddsNoStep()
{
    const QImage input = patterned(80, 40);
    auto editor = openEditor(input);
    ModalAnswerer cancel([](QWidget *modal) {
        modal->findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
    });
    editor->cropImage();
    // Counts the answered dialog, so that the empty undo list comes from cancelling and not from a
    // crop dialog that never opened.
    QCOMPARE(cancel.answered(), 1);
    QCOMPARE(editor->undoHistory().count(0), 0);
    // Accepted as it opens, the dialog asks for the whole picture from its own corner, which is no
    // change.
    ModalAnswerer same([](QWidget *modal) { qobject_cast<QDialog *>(modal)->accept(); });
    editor->cropImage();
    QCOMPARE(same.answered(), 1);
    QCOMPARE(editor->undoHistory().count(0), 0);
    QCOMPARE(composed(*editor), input);
    QVERIFY(!editor->action(QStringLiteral("Zpět"))->isEnabled());
}

void TestEditImage::undoListDropsOldestBeyondLimit()
{
    // One shared buffer of 100 MiB stands for the snapshots of each step.
    const QByteArray hundred(100 * 1024 * 1024, 'x');
    EditImageUndoHistory history;
    QList<EditImageUndoStep *> steps;
    for (int i = 0; i < 6; ++i) {
        // The offset serves as a label here: offsetX is the number of the step, which later shows
        // which ones were dropped.
        auto *step = new EditImageUndoStep(0, i, 0);
        step->snapshots.insert(0, hundred);
        steps << step;
        history.push(step);
    }
    // 6 x (100 MiB + 16) exceeds 500 MiB: the oldest went.
    QCOMPARE(history.count(0), 4);
    // Steps 0 and 1 are gone, and 2 is now the oldest.
    QCOMPARE(history.steps(0).first()->offsetX, 2);
    QVERIFY(history.undoBytes() <= EditImageUndoHistory::byteLimit);
    QCOMPARE(history.undoBytes(), 4 * (100 * 1024 * 1024 + 16));
    // Undo moves the newest to the redo list; a new push empties it.
    EditImageUndoStep *undone = history.take(0);
    // take() removes the newest step, the last one pushed.
    QCOMPARE(undone->offsetX, 5);
    history.putBack(0, undone);
    QCOMPARE(history.count(1), 1);
    // undoBytes() counts the undo list only, so a step in the redo list no longer adds to it.
    QCOMPARE(history.undoBytes(), 3 * (100 * 1024 * 1024 + 16));
    history.push(new EditImageUndoStep(1, 0, 0));
    QCOMPARE(history.count(1), 0);
    // On an empty list take() returns null.
    QVERIFY(!history.take(1));
}

void TestEditImage::zoomStepsAndLimits()
{
    {
        auto editor = openEditor(patterned(100, 50));
        editor->resize(800, 600);
        // The picture is at most 200 pixels wide in this block, far from the view's 700, so the
        // fit to the view's width tested further down does not step in.
        editor->view()->resize(700, 500);
        for (int i = 0; i < 4; ++i)
            editor->slot_butZoomIn_clicked();
        // Four steps double the zoom. The eight steps back then go through 1 and halve it to 0.5.
        QCOMPARE(editor->zoom(), 2.0);
        for (int i = 0; i < 8; ++i)
            editor->slot_butZoomOut_clicked();
        QCOMPARE(editor->zoom(), 0.5);
        QCOMPARE(editor->view()->transform().m11(), 0.5);
        // The view never grows beyond the zoomed picture and its frame.
        QVERIFY(editor->view()->maximumWidth() <= 50 + 4);
    }
    {
        // The smallest picture there is: it cannot be made any smaller, and it takes a high zoom
        // before the upper limit is met.
        auto editor = openEditor(patterned(1, 1));
        QAction *out = editor->action(QStringLiteral("Zmenšit"));
        QAction *in = editor->action(QStringLiteral("Zvětšit"));
        editor->slot_butZoomOut_clicked();
        QVERIFY(!out->isEnabled());
        const double zoom = editor->zoom();
        // Calls the slot although its action is disabled, so the limit must hold in the slot as
        // well.
        editor->slot_butZoomOut_clicked();
        QCOMPARE(editor->zoom(), zoom);
        // The bound of 60 keeps a limit that is never reached from turning this into an endless
        // loop; the check below then fails instead.
        for (int i = 0; i < 60 && in->isEnabled(); ++i)
            editor->slot_butZoomIn_clicked();
        QVERIFY(!in->isEnabled());
        QVERIFY(editor->zoom() >= 100.0);
        QVERIFY(out->isEnabled());
    }
    {
        // A step that lands within 5% of the view's width fits it exactly.
        auto editor = openEditor(patterned(400, 50));
        editor->view()->resize(500, 200);
        const int cw = editor->view()->contentsRect().width();
        editor->slot_butZoomIn_clicked();
        // With an inner width of 498, for example, the zoom becomes 498 / 400 = 1.245, and the
        // picture fills the width to the pixel.
        QCOMPARE(editor->zoom(), double(cw) / 400);
    }
}

void TestEditImage::firstShowFitsLargePictures()
{
    {
        EditImage editor(patterned(4000, 3000), nullptr, false);
        editor.show();
        // The fitting may finish only in events that follow show(), so the check is repeated until
        // it holds or times out.
        QTRY_VERIFY(editor.zoom() < 1.0);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(editor.width() <= screen.width());
        QVERIFY(editor.height() <= screen.height());
        QVERIFY(editor.frameGeometry().height() <= screen.height());
        // One pixel is allowed for the rounding of the zoomed size.
        QTRY_VERIFY(qRound(editor.zoom() * 4000) <= editor.view()->contentsRect().width() + 1);
        QVERIFY(qRound(editor.zoom() * 3000) <= editor.view()->contentsRect().height() + 1);
        QVERIFY(editor.action(QStringLiteral("Zvětšit"))->isEnabled());
        QVERIFY(editor.action(QStringLiteral("Zmenšit"))->isEnabled());
    }
    {
        // Polished before the window system has framed it (as the X server
        // frames a window only once it is shown): the frame known afterwards
        // still keeps the dialog, frame and all, within the screen, and the
        // whole picture in its view.
        EditImage editor(patterned(4000, 3000), nullptr, false);
        editor.ensurePolished();
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Makes sure that the window system did add a frame; without one the checks below would
        // not test what they are for.
        QVERIFY(editor.frameGeometry().size() != editor.size());
        QTRY_VERIFY(editor.frameGeometry().height() <= screen.height());
        QVERIFY(editor.frameGeometry().width() <= screen.width());
        QTRY_VERIFY(qRound(editor.zoom() * 3000) <= editor.view()->contentsRect().height() + 1);
        QVERIFY(qRound(editor.zoom() * 4000) <= editor.view()->contentsRect().width() + 1);
    }
    // Both pictures are smaller than the dialog's least size of 770 x 90, so the dialog stays
    // wider than its picture while the view keeps to the picture plus a frame of 4.
    for (const QSize &size : {QSize(100, 50), QSize(320, 200)}) {
        EditImage editor(patterned(size.width(), size.height()), nullptr, false);
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        // The whole picture shows at zoom 1, without scroll bars.
        QTRY_VERIFY(editor.view()->contentsRect().height() >= size.height());
        QVERIFY(editor.view()->contentsRect().width() >= size.width());
        QTRY_VERIFY(!editor.view()->verticalScrollBar()->isVisible());
        QCOMPARE(editor.zoom(), 1.0);
        QVERIFY(editor.width() >= 770);
        QVERIFY(editor.height() >= 90);
        QVERIFY(editor.view()->width() <= size.width() + 4);
    }
}

void TestEditImage::saveStoresWithoutClosing()
{
    const QImage input = patterned(50, 40);
    auto editor = openEditor(input);
    editor->show();
    stroke(*editor, {QPointF(10, 10), QPointF(30, 10)});
    // Two separate states: isChanged() says that the canvas differs from what was last stored,
    // isModified() that a result has been stored for the caller. Saving turns the first off and
    // the second on.
    QVERIFY(editor->isChanged());
    QVERIFY(!editor->isModified());
    editor->saveButton()->click();
    QVERIFY(editor->isVisible());
    QVERIFY(editor->isModified());
    QVERIFY(!editor->isChanged());
    // Starts at a value no untouched picture has, so the zeros must come from image().
    QPoint offset(-1, -1);
    QCOMPARE(editor->image(&offset), composed(*editor));
    QCOMPARE(offset, QPoint(0, 0));
    // Nothing changed since: closing asks nothing.
    ModalAnswerer none(nullptr);
    QVERIFY(editor->close());
    QCOMPARE(none.unexpected(), 0);

    // Pixels nobody painted come out as they went in, faint and fully
    // transparent ones too: a blend onto the empty picture turns the colour of
    // (10, 20, 30, 0) into 0, and every close after "Uložit" would ask again.
    QImage faint(40, 30, QImage::Format_ARGB32);
    faint.fill(qRgba(200, 100, 50, 3));
    faint.setPixel(39, 29, qRgba(10, 20, 30, 0));
    auto again = openEditor(faint);
    again->show();
    // The stroke runs along row 5, far from the two pixels checked afterwards.
    stroke(*again, {QPointF(5, 5), QPointF(15, 5)});
    again->saveButton()->click();
    QCOMPARE(again->image().pixel(30, 20), qRgba(200, 100, 50, 3));
    QCOMPARE(again->image().pixel(39, 29), qRgba(10, 20, 30, 0));
    QVERIFY(!again->isChanged());
    QVERIFY(again->close());
    QCOMPARE(none.unexpected(), 0);
}

void TestEditImage::closeWithChangesAsks()
{
    const QImage input = patterned(50, 40);
    auto editor = openEditor(input);
    editor->show();
    stroke(*editor, {QPointF(10, 10), QPointF(30, 10)});
    // Kept for the second editor below, where the same stroke on the same input must give the same
    // picture.
    const QImage painted = composed(*editor);
    {
        ModalAnswerer cancel(zt::test::clickButton(QMessageBox::Cancel));
        QVERIFY(!editor->close());
        QCOMPARE(cancel.texts(), QStringList({QStringLiteral("Uložit změny?")}));
        QCOMPARE(cancel.titles(), QStringList({QStringLiteral("Uložení souboru")}));
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->undoHistory().count(0), 1);
    }
    {
        ModalAnswerer cancel(zt::test::clickButton(QMessageBox::Cancel));
        // Escape takes the same way out as the close button and must not skip the question.
        QTest::keyClick(editor.get(), Qt::Key_Escape);
        QCOMPARE(cancel.answered(), 1);
        QVERIFY(editor->isVisible());
    }
    {
        ModalAnswerer discard(zt::test::clickButton(QMessageBox::Discard));
        QVERIFY(editor->close());
        // After discarding, the dialog closes with no result stored, so the caller keeps its old
        // picture.
        QVERIFY(!editor->isModified());
    }
    auto again = openEditor(input);
    again->show();
    stroke(*again, {QPointF(10, 10), QPointF(30, 10)});
    ModalAnswerer save(zt::test::clickButton(QMessageBox::Save));
    QVERIFY(again->close());
    QVERIFY(again->isModified());
    QCOMPARE(again->image(), painted);
}

void TestEditImage::closeKeepsChangesStoresSilently()
{
    const QImage input = patterned(50, 40);
    auto editor = openEditor(input, true);
    // Closing is what stores the picture here, so there is no save button, neither behind the
    // accessor nor as a widget.
    QVERIFY(!editor->saveButton());
    QVERIFY(!editor->findChild<QPushButton *>(QStringLiteral("butSave")));
    editor->show();
    ModalAnswerer none(nullptr);
    QVERIFY(editor->close());
    // Closed without a stroke, the editor stores nothing, so the caller can tell that there is
    // nothing to take over.
    QVERIFY(!editor->isModified());
    editor->show();
    stroke(*editor, {QPointF(10, 10), QPointF(30, 10)});
    QVERIFY(editor->close());
    QCOMPARE(none.unexpected(), 0);
    QVERIFY(editor->isModified());
    QCOMPARE(editor->image(), composed(*editor));
}

// In tablet mode the painter runs in the program's frame window, whose close
// button is the way out: it asks about unsaved changes as the painter's own
// close does, "Zrušit" keeps painting, "Uložit" hands the picture over.
void TestEditImage::tabletFrameCloseAsksAboutChanges()
{
    auto editor = openEditor(patterned(50, 40));
    stroke(*editor, {QPointF(10, 10), QPointF(30, 10)});
    const QImage painted = composed(*editor);
    QStringList questions;
    int frameCloses = 0;
    // Two kinds of modal window come up in turn, the frame around the painter and the question
    // about the changes, and this one function answers both.
    ModalAnswerer user([&](QWidget *modal) {
        if (auto *frame = qobject_cast<CustomWindow *>(modal)) {
            auto *close = frame->findChild<QPushButton *>(QStringLiteral("pbClose"));
            QVERIFY(close);
            ++frameCloses;
            // The click is put off until this function has returned, because it opens the
            // question, which this same answerer has to answer.
            QTimer::singleShot(0, close, &QPushButton::click);
        } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            questions << box->text();
            // The first question is cancelled, which must bring the frame back, and the second is
            // answered with save.
            box->button(questions.size() == 1 ? QMessageBox::Cancel : QMessageBox::Save)->click();
        }
    });
    // The frame and the question each appear twice, so the answerer must not stop after its first
    // window.
    user.setRepeat(true);
    // The result is Rejected even though the picture was saved, so a caller has to ask
    // isModified() and not the return value.
    QCOMPARE(zt::execInCustomWindow(editor.get()), int(QDialog::Rejected));
    QCOMPARE(frameCloses, 2);
    QCOMPARE(questions, QStringList({QStringLiteral("Uložit změny?"), QStringLiteral("Uložit změny?")}));
    QVERIFY(editor->isModified());
    QCOMPARE(editor->image(), painted);
}

void TestEditImage::invalidInputClosesItself()
{
    EditImage editor(QImage(), nullptr, false);
    // A null picture is replaced by a canvas of one transparent pixel, so the editor still has
    // something to work on until it closes.
    QCOMPARE(editor.imageWidth(), 1);
    QCOMPARE(composed(editor).pixel(0, 0), 0u);
    // Set up before show(), because the message follows the showing and would otherwise wait for a
    // user.
    ModalAnswerer ok(zt::test::clickButton(QMessageBox::Ok));
    editor.show();
    QTRY_VERIFY(!editor.isVisible());
    QCOMPARE(ok.texts(), QStringList({QStringLiteral("Malování bylo spuštěno pro neplatný obrázek.")}));
    QCOMPARE(ok.titles(), QStringList({QStringLiteral("Malování")}));
    QVERIFY(!editor.isModified());
}

// Tablet mode: no palette bar, the tool box holds "Síla tahu" and "Barva tahu"
// before the tools and "Uložit" after them; the pen-width button shows a dot of
// the pen, and its pop-ups reach the palette.
void TestEditImage::tabletModeUsesTheToolBoxAndPopups()
{
    // The mode is read while the dialog is constructed, so the preference can be put back at once.
    // The dialog stays in tablet mode, and later editors are not affected.
    zt::prefs().flagValues.set(zt::PrefTabletOpt, true);
    EditImage dialog(patterned(40, 30), nullptr, false);
    zt::prefs().flagValues.set(zt::PrefTabletOpt, false);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.toolBox());
    // The palette bar is hidden but still exists: the palette remains the place where pen colour
    // and width are kept, and the pop-ups only change it.
    QVERIFY(!dialog.findChild<QToolBar *>(QStringLiteral("paletteToolBar"))->isVisible());
    QVERIFY(!dialog.saveButton());
    QStringList tips;
    for (QAction *action : dialog.toolBox()->actions())
        tips << action->toolTip();
    QCOMPARE(tips, (QStringList{QStringLiteral("Síla tahu"), QStringLiteral("Barva tahu"), QStringLiteral("Zpět"),
                                QStringLiteral("Znovu"), QStringLiteral("Kapátko"), QStringLiteral("Tužka"),
                                QStringLiteral("Guma"), QStringLiteral("Nahradit barvu"),
                                QStringLiteral("Vyplnit barvou"), QStringLiteral("Zmenšit"), QStringLiteral("Zvětšit"),
                                QStringLiteral("Překlopit vodorovně"), QStringLiteral("Překlopit svisle"),
                                QStringLiteral("Otočit"), QStringLiteral("Výběr oblasti"), QStringLiteral("Ořezat"),
                                QStringLiteral("Uložit")}));
    QVERIFY(dialog.toolBox()->buttonForAction(dialog.penWidthAction()));

    // The icon follows the palette's colour.
    dialog.colourPalette()->setPenColor(QColor(200, 0, 0));
    // In a 40 x 40 icon, (20, 20) is the middle of the dot and (1, 1) lies on the white ground
    // outside it.
    QImage icon = dialog.penWidthAction()->icon().pixmap(40, 40).toImage();
    QCOMPARE(QColor(icon.pixel(20, 20)), QColor(200, 0, 0));
    QCOMPARE(QColor(icon.pixel(1, 1)), QColor(Qt::white));

    // The colour pop-up's pick becomes the pen colour.
    dialog.penColourAction()->trigger();
    // The pop-up is found as a child of the dialog after the action has been triggered.
    auto *colours = dialog.findChild<zt::ScrollBoxColPal *>();
    QVERIFY(colours);
    // Emits the signal in place of a click on a colour, so the test does not depend on how the
    // colours are laid out.
    emit colours->colorSelected(QColor(0, 0, 255));
    QCOMPARE(dialog.colourPalette()->penColor(), QColor(0, 0, 255));
    QCOMPARE(dialog.penColour(), QColor(0, 0, 255));

    // The width pop-up's slider drives the palette's.
    dialog.penWidthAction()->trigger();
    auto *width = dialog.findChild<zt::PenWidthSlider *>();
    QVERIFY(width);
    QCOMPARE(width->size(), QSize(140, 32));
    QSlider *source = dialog.colourPalette()->penWidthSlider();
    QCOMPARE(width->slider()->value(), source->value());
    // Takes a neighbouring value within the range, because a slider reports nothing when it is set
    // to the value it already has. At the maximum there is no next value, so the minimum is used.
    const int wanted = source->value() == source->maximum() ? source->minimum() : source->value() + 1;
    width->slider()->setValue(wanted);
    QCOMPARE(source->value(), wanted);
    QCOMPARE(dialog.pen().width(), wanted);
    // Gives back the mouse, should the slider have grabbed it, before the dialog goes away.
    width->slider()->releaseMouse();
}

ZT_TEST_MAIN(TestEditImage)
#include "tst_editimage.moc"
