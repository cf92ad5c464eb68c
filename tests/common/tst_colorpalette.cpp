/*
 * Exercises a ColorPalette through its public table interface and through synthetic mouse presses,
 * comparing cells, sizes and reported colours with fixed values. Two helpers translate a position
 * along the strip into a shown colour or a pixel, so the same checks serve the vertical and the
 * horizontal layout. ColorpalettePicks records the colorSelected signal and has to be connected
 * before the press it should see. The custom colour test also writes to QColorDialog's static
 * colour slots, which outlive the palette and are shared by the whole process.
 */
#include "support/testenv.h"

#include "common/widgets/colorpalette.h"

#include <QColorDialog>
#include <QHeaderView>

using zt::ColorPalette;

namespace {

// The colour a cell's background shows (a brush's colour or the colour itself).
QColor colorpaletteShown(const QTableWidgetItem *item)
{
    // The role can hold a QBrush or a plain QColor, so the stored type decides how it is read. An
    // empty variant falls through to value<QColor>(), which gives an invalid colour, and a
    // comparison with a real colour then fails.
    const QVariant background = item->data(Qt::BackgroundRole);
    if (background.userType() == QMetaType::QBrush)
        return background.value<QBrush>().color();
    return background.value<QColor>();
}

// The centre of cell k along the strip.
QPoint colorpaletteCellCentre(const ColorPalette &palette, int k)
{
    // The layout is read from the table's shape: 1 x 18 counts as horizontal, 18 x 1 as vertical.
    const bool horizontal = palette.rowCount() < palette.columnCount();
    const int row = horizontal ? 0 : k;
    const int column = horizontal ? k : 0;
    // The result is in viewport coordinates, so a press must go to viewport() and not to the
    // palette itself. With 30 pixel cells in a horizontal strip, k = 6 gives x = 180 + 15 = 195
    // and y = 15.
    return QPoint(palette.columnViewportPosition(column) + palette.columnWidth(column) / 2,
                  palette.rowViewportPosition(row) + palette.rowHeight(row) / 2);
}

// Every colorSelected report of a palette.
struct ColorpalettePicks {
    // Both lists grow by one entry per signal, so equal indexes belong to the same press.
    QList<QColor> colours;
    QList<Qt::MouseButton> buttons;
    explicit ColorpalettePicks(ColorPalette *palette)
    {
        // The lambda holds the address of this recorder, so the recorder must stay where it was
        // built and must still exist whenever the palette emits.
        QObject::connect(palette, &ColorPalette::colorSelected, [this](QColor colour, Qt::MouseButton button) {
            colours << colour;
            buttons << button;
        });
    }
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for its namesake. Each test builds its own palette, so cell contents do not carry over.
class TestColorPalette : public QObject {
    Q_OBJECT
private slots:
    void cellsWhenMade();
    void pressPicksTheCell_data();
    void pressPicksTheCell();
    void pressOutsideTheCells();
    void turningKeepsTheOrder();
    void customColorsBothWays();
    void resizeSharesTheSpace();
};

void TestColorPalette::cellsWhenMade()
{
    ColorPalette palette;
    // Two fixed cells and sixteen custom colours make 18.
    QCOMPARE(palette.rowCount(), 18);
    QCOMPARE(palette.columnCount(), 1);
    QCOMPARE(palette.item(0, 0)->toolTip(), QStringLiteral("Žádný tah"));
    QCOMPARE(palette.item(0, 0)->statusTip(), QStringLiteral("Žádný tah"));
    QCOMPARE(palette.item(1, 0)->toolTip(), QStringLiteral("Zvýrazňovač"));
    QCOMPARE(palette.item(1, 0)->statusTip(), QStringLiteral("Zvýrazňovač"));
    // The first cell shows a picture, so its brush style is checked instead of a colour.
    QCOMPARE(palette.item(0, 0)->data(Qt::BackgroundRole).value<QBrush>().style(), Qt::TexturePattern);
    for (int row = 0; row < 18; ++row) {
        QTableWidgetItem *cell = palette.item(row, 0);
        // Without any item flags a cell can be neither selected nor edited, yet
        // pressPicksTheCell() expects a press on it to be reported.
        QCOMPARE(cell->flags(), Qt::ItemFlags(Qt::NoItemFlags));
        QCOMPARE(cell->sizeHint(), QSize(30, 30));
        if (row >= 2)
            QCOMPARE(colorpaletteShown(cell), QColor(Qt::white));
    }
    QVERIFY(palette.horizontalHeader()->isHidden());
    QVERIFY(palette.verticalHeader()->isHidden());
    QCOMPARE(palette.selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(palette.minimumSizeHint(), QSize(1, 1));
}

void TestColorPalette::pressPicksTheCell_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("button");
    QTest::addColumn<QColor>("colour");

    // An invalid QColor is how the palette reports "no stroke", which keeps it distinct from every
    // real colour, black included.
    QTest::newRow("no stroke: invalid colour") << false << 0 << int(Qt::LeftButton) << QColor();
    QTest::newRow("highlighter: opaque black") << false << 1 << int(Qt::LeftButton) << QColor(Qt::black);
    QTest::newRow("right button reported") << false << 1 << int(Qt::RightButton) << QColor(Qt::black);
    QTest::newRow("a set cell") << false << 6 << int(Qt::LeftButton) << QColor(10, 200, 30);
    QTest::newRow("a set cell, horizontal") << true << 6 << int(Qt::RightButton) << QColor(10, 200, 30);
    QTest::newRow("no stroke, horizontal") << true << 0 << int(Qt::LeftButton) << QColor();
}

void TestColorPalette::pressPicksTheCell()
{
    QFETCH(bool, horizontal);
    QFETCH(int, cell);
    QFETCH(int, button);
    QFETCH(QColor, colour);

    ColorPalette palette;
    // The colour is set while the strip is still vertical, at row 6. The horizontal rows therefore
    // also check that turning moves it to column 6.
    palette.setColorCell(6, 0, QColor(10, 200, 30));
    if (horizontal) {
        palette.makeHorizontal();
        // 540 / 18 gives each cell exactly 30 pixels.
        palette.resize(540, 30);
    } else {
        palette.resize(30, 540);
    }
    palette.show();
    // The cell positions used for the press come from the laid-out widget, so the window has to be
    // on screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&palette));

    ColorpalettePicks picked(&palette);
    QTest::mousePress(palette.viewport(), Qt::MouseButton(button), Qt::NoModifier,
                      colorpaletteCellCentre(palette, cell));
    QCOMPARE(picked.colours.size(), 1);
    const QColor got = picked.colours.first();
    // Validity is compared by itself, since the components of an invalid colour carry no meaning.
    QCOMPARE(got.isValid(), colour.isValid());
    if (colour.isValid())
        QCOMPARE(got, colour);
    QCOMPARE(picked.buttons.first(), Qt::MouseButton(button));
    // A press selects nothing.
    QVERIFY(palette.selectedItems().isEmpty());
}

void TestColorPalette::pressOutsideTheCells()
{
    ColorPalette palette;
    // 600 / 18 leaves 6 pixels below the last row.
    palette.resize(30, 600);
    palette.show();
    QVERIFY(QTest::qWaitForWindowExposed(&palette));
    QCOMPARE(palette.rowHeight(17), 33);
    ColorpalettePicks picked(&palette);
    // The rows end at 18 x 33 = 594, so y = 597 falls on no item. Such a press must stay silent,
    // whereas cell 0 does report, with an invalid colour.
    QTest::mousePress(palette.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(15, 597));
    QVERIFY(picked.colours.isEmpty());
}

void TestColorPalette::turningKeepsTheOrder()
{
    ColorPalette palette;
    // Every cell gets a different colour, from (20, 0, 235) at k = 2 to (170, 0, 85) at k = 17, so
    // swapped or lost cells show up.
    for (int k = 2; k < 18; ++k)
        palette.setColorCell(k, 0, QColor(k * 10, 0, 255 - k * 10));

    // A new palette is already vertical, so this call must change nothing.
    palette.makeVertical();
    QCOMPARE(palette.rowCount(), 18);
    QCOMPARE(palette.columnCount(), 1);

    palette.makeHorizontal();
    QCOMPARE(palette.rowCount(), 1);
    QCOMPARE(palette.columnCount(), 18);
    QCOMPARE(palette.item(0, 0)->toolTip(), QStringLiteral("Žádný tah"));
    QCOMPARE(palette.item(0, 1)->toolTip(), QStringLiteral("Zvýrazňovač"));
    for (int k = 2; k < 18; ++k)
        QCOMPARE(colorpaletteShown(palette.item(0, k)), QColor(k * 10, 0, 255 - k * 10));

    // Turning to the layout already in use must not transpose the table back.
    palette.makeHorizontal();
    QCOMPARE(palette.rowCount(), 1);
    QCOMPARE(palette.columnCount(), 18);

    palette.makeVertical();
    QCOMPARE(palette.rowCount(), 18);
    QCOMPARE(palette.columnCount(), 1);
    for (int k = 2; k < 18; ++k)
        QCOMPARE(colorpaletteShown(palette.item(k, 0)), QColor(k * 10, 0, 255 - k * 10));
}

void TestColorPalette::customColorsBothWays()
{
    // All sixteen slots are filled because they are static and may hold earlier values. Slot 3
    // becomes (45, 210, 7) with alpha 128, the one colour that is not opaque.
    for (int n = 0; n < 16; ++n)
        QColorDialog::setCustomColor(n, QColor(n * 15, 255 - n * 15, 7, n == 3 ? 128 : 255));

    ColorPalette palette;
    palette.makeHorizontal();
    palette.loadCustomColors();
    // Slot n belongs to cell n + 2. rgb() leaves the alpha out, so slot 3 can be compared like the
    // others.
    for (int n = 0; n < 16; ++n)
        QCOMPARE(colorpaletteShown(palette.item(0, n + 2)).rgb(), QColor(n * 15, 255 - n * 15, 7).rgb());
    // The two fixed cells stay as they are.
    QCOMPARE(palette.item(0, 1)->toolTip(), QStringLiteral("Zvýrazňovač"));

    palette.makeVertical();
    // Cell 7 holds slot 5. The colours were loaded into a row and are saved from a column, so both
    // directions must use the same offset.
    palette.setColorCell(2 + 5, 0, QColor(1, 2, 3, 40));
    palette.saveCustomColors();
    // Back in the dialog every colour is opaque, the half-transparent one too.
    QCOMPARE(QColorDialog::customColor(3), QColor(45, 210, 7, 255));
    QCOMPARE(QColorDialog::customColor(5), QColor(1, 2, 3, 255));
    QCOMPARE(QColorDialog::customColor(15), QColor(225, 30, 7, 255));
}

void TestColorPalette::resizeSharesTheSpace()
{
    QWidget toolBar;
    toolBar.resize(700, 700);
    // The tool bar widget owns the palette and deletes it. As a child, the palette takes the
    // geometry given below without a window manager adjusting it.
    auto *palette = new ColorPalette(&toolBar);
    toolBar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&toolBar));

    // Whole pixels each; the remainder stays empty.
    palette->setGeometry(0, 0, 35, 545);
    QCOMPARE(palette->columnWidth(0), 35);
    // 545 / 18 is 30 with 5 pixels left over.
    for (int row = 0; row < 18; ++row)
        QCOMPARE(palette->rowHeight(row), 30);

    palette->makeHorizontal();
    palette->setGeometry(0, 0, 557, 31);
    QCOMPARE(palette->rowHeight(0), 31);
    // 557 / 18 is again 30, now with 17 pixels left over, nearly one more per cell.
    for (int column = 0; column < 18; ++column)
        QCOMPARE(palette->columnWidth(column), 30);
}

ZT_TEST_MAIN(TestColorPalette)
#include "tst_colorpalette.moc"
