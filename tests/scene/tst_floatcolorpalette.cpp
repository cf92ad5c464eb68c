// The floating colour palette on the page scene, driven by the mouse through
// the page view: a click gives the pen colour, a right click the brush colour,
// a circle dragged onto a page item fills it, the panel dragged between the
// circles moves, the dropper marks a circle and fills it from the page, the
// cross closes the palette, the hand lets the page have the press, and zooming
// leaves the palette where it was on the screen.

#include "aidfixture.h"

#include "common/widgets/floatcolorpalettewidget.h"
#include "scene/aids/floatcolorpalette.h"
#include "scene/freehand/freehandlayer.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scenestate.h"

#include <QColorDialog>
#include <QContextMenuEvent>

using aidfixture::Page;
using zt::FloatColorPalette;
using zt::FloatColorPaletteWidget;

namespace {

// The window side: what the palette hands to the colour tool bar and its action.
class PaletteHost : public aidfixture::Host {
public:
    QList<QColor> pens;
    QList<QColor> brushes;
    QList<QColor> picked;
    QList<bool> actionStates;
    void penColorToColorToolBar(const QColor &colour) override { pens << colour; }
    void brushColorToColorToolBar(const QColor &colour) override { brushes << colour; }
    void setColPalChecked(bool checked) override { actionStates << checked; }
    void takePickedColor(const QColor &colour, Qt::MouseButton) override { picked << colour; }
};

const QColor floatcolorpaletteStart[12] = {
    QColor(128, 0, 0),   QColor(128, 0, 128), QColor(255, 128, 0), QColor(255, 192, 192),
    QColor(255, 0, 255), QColor(0, 255, 255), QColor(0, 0, 255),   QColor(255, 255, 0),
    QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(0, 0, 0),     QColor(255, 255, 255)};

// The scene point of a panel point of the palette (the view is at zoom 1).
QPointF floatcolorpaletteAt(const FloatColorPalette *palette, double x, double y)
{
    return palette->scenePos() + QPointF(x, y);
}

// The centre of a circle in panel coordinates.
QPointF floatcolorpaletteCentre(int column, int row)
{
    return QPointF(44 * column + 26, 44 * row + 26);
}

} // namespace

class TestFloatColorPalette : public QObject {
    Q_OBJECT

    std::unique_ptr<Page> m_page;
    PaletteHost *m_host = nullptr;
    FloatColorPalette *m_palette = nullptr;
    QGraphicsItem *m_rect = nullptr;
    int m_rectId = -1;

    QPointF at(const QPointF &panel) const { return floatcolorpaletteAt(m_palette, panel.x(), panel.y()); }
    QString storedBrush() const
    {
        QSqlQuery q;
        q.prepare(QStringLiteral("select brush_color from items where id = :id"));
        q.bindValue(QStringLiteral(":id"), m_rectId);
        return q.exec() && q.next() ? q.value(0).toString() : QString();
    }

private slots:
    void initTestCase() { zt::applyPageInputSettings(); }

    void init()
    {
        for (int i = 0; i < 12; ++i)
            zt::paletteColors[i] = floatcolorpaletteStart[i];
        m_page.reset(new Page(QStringLiteral("palette")));
        // The fixture's host gives way to one that records the palette's calls.
        m_page->host.reset();
        auto *host = new PaletteHost;
        m_page->host.reset(host);
        m_host = host;
        // A red rectangle on the page, well away from the palette.
        QSqlQuery q;
        q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, pen_width, "
                                 "pen_color, brush_color, created_by) values(:pg, 'rect', 500, 300, 200, 150, 65, "
                                 "2, '#ff000000', '#ffff0000', 'teacher')"));
        q.bindValue(QStringLiteral(":pg"), m_page->doc->actPageId());
        QVERIFY(q.exec());
        m_rectId = q.lastInsertId().toInt();
        m_rect = zt::createSceneItem(m_page->scene.get(), zt::ScrivoFile::selectItemsById(m_rectId));
        QVERIFY(m_rect);
        m_palette = new FloatColorPalette;
        m_page->scene->addItem(m_palette);
        m_palette->setPos(100, 100);
        QCOMPARE(zt::currentFloatPaletteWidget, m_palette->paletteWidget());
    }

    void cleanup()
    {
        delete m_palette;
        m_palette = nullptr;
        QVERIFY(!zt::currentFloatPaletteWidget);
        QVERIFY(!QApplication::overrideCursor());
        m_host = nullptr;
        m_page.reset();
    }

    // With the pen, the select or a shape tool a click on a circle gives its
    // colour to the pen and draws nothing; the palette stays where it is.
    void clickGivesThePen_data()
    {
        QTest::addColumn<int>("tool");
        QTest::newRow("select") << 0;
        QTest::newRow("pen") << 3;
        QTest::newRow("rectangle") << 1;
        QTest::newRow("fill") << 7;
    }
    void clickGivesThePen()
    {
        QFETCH(int, tool);
        m_host->tool = tool;
        const QPointF where = at(floatcolorpaletteCentre(0, 0));
        m_page->press(where);
        m_page->release(where);
        QCOMPARE(m_host->pens, QList<QColor>{QColor(128, 0, 0)});
        QCOMPARE(m_palette->scenePos(), QPointF(100, 100));
        QCOMPARE(m_page->rows(QStringLiteral("rect")), 1);
        QCOMPARE(m_page->rows(QStringLiteral("freehand")), 0);
    }

    // A right click on a circle gives the brush; between circles nothing.
    void rightClickGivesTheBrush()
    {
        auto rightClick = [this](const QPointF &scenePos) {
            const QPoint local = m_page->view->mapFromScene(scenePos);
            QContextMenuEvent event(QContextMenuEvent::Mouse, local, m_page->view->viewport()->mapToGlobal(local));
            QApplication::sendEvent(m_page->view->viewport(), &event);
        };
        rightClick(at(floatcolorpaletteCentre(5, 1)));
        QCOMPARE(m_host->brushes, QList<QColor>{QColor(Qt::white)});
        rightClick(at(QPointF(45, 45)));
        QCOMPARE(m_host->brushes.size(), 1);
        QVERIFY(m_host->pens.isEmpty());
    }

    // A circle dragged onto the rectangle fills it, in the document too; a
    // drop on an empty place changes nothing; a release on another circle
    // drops on the page under it.
    void dragFillsAnItem()
    {
        m_host->tool = 0;
        const QPointF white = at(floatcolorpaletteCentre(5, 1));
        m_page->drag({white, QPointF(600, 375)});
        QCOMPARE(storedBrush().toLower(), QStringLiteral("#ffffffff"));
        QVERIFY(m_host->pens.isEmpty());
        QCOMPARE(m_palette->scenePos(), QPointF(100, 100));
        QVERIFY(zt::itemDraggedSincePress);

        m_page->drag({at(floatcolorpaletteCentre(3, 0)), QPointF(850, 700)});
        QCOMPARE(storedBrush().toLower(), QStringLiteral("#ffffffff"));
        QVERIFY(m_host->pens.isEmpty());

        // The palette over the rectangle: released on another circle, the
        // colour goes to the rectangle below it, not to the palette.
        m_palette->setPos(520, 320);
        m_page->drag({at(floatcolorpaletteCentre(3, 0)), at(floatcolorpaletteCentre(1, 1))});
        QCOMPARE(storedBrush().toLower(), QStringLiteral("#ff0000ff"));
        QVERIFY(m_host->pens.isEmpty());
        QCOMPARE(FloatColorPaletteWidget::cellColor(FloatColorPaletteWidget::cellOf(1, 1)), QColor(255, 192, 192));

        // Pressed and released on the same circle after a wander: the pen.
        const QPointF green = at(floatcolorpaletteCentre(4, 1));
        m_page->drag({green, QPointF(900, 50), green});
        QCOMPARE(m_host->pens, QList<QColor>{QColor(0, 255, 0)});
    }

    // A circle dropped on a pen stroke recolours the stroke.
    void dragFillsAStroke()
    {
        // The pixel of the teacher's layer of the page.
        auto pixel = [this](const QPointF &at) {
            const zt::FreeHandUserLayer *layer = m_page->scene->findLayer(QStringLiteral("teacher"));
            const zt::FreeHandPageLayer *pageLayer =
                layer ? layer->pageLayer(m_page->scene->currentPageId()) : nullptr;
            const int x = int(at.x());
            const int y = int(at.y());
            const zt::FreeHandTile *tile =
                pageLayer ? pageLayer->tile(zt::freeHandTileIndex(x), zt::freeHandTileIndex(y)) : nullptr;
            if (!tile || !tile->isContent())
                return QColor();
            return QColor(tile->image.pixel(x - zt::freeHandTileSize * zt::freeHandTileIndex(x),
                                            y - zt::freeHandTileSize * zt::freeHandTileIndex(y)));
        };
        zt::ScrivoScene *scene = m_page->scene.get();
        const int page = scene->currentPageId();
        QPen pen(QColor(200, 0, 0), 6, Qt::SolidLine, Qt::RoundCap);
        pen.setCosmetic(true);
        scene->penPressAt(QStringLiteral("teacher"), page, QPointF(150, 650), pen, 0);
        scene->penSegment(QStringLiteral("teacher"), page, QPointF(150, 650), QPointF(400, 650), pen, 0);
        scene->finishStroke(page);
        m_host->tool = 0;
        QCOMPARE(pixel(QPointF(300, 650)), QColor(200, 0, 0));
        m_page->drag({at(floatcolorpaletteCentre(3, 0)), QPointF(300, 650)});
        QCOMPARE(pixel(QPointF(300, 650)), QColor(0, 0, 255));
        QCOMPARE(pixel(QPointF(200, 650)), QColor(0, 0, 255));
        QCOMPARE(storedBrush().toLower(), QStringLiteral("#ffff0000"));
    }

    // Pressed between the circles the palette is dragged, with every tool
    // but the hand; with the fill tool a circle drags it too.
    void dragMovesThePalette()
    {
        m_host->tool = 3;
        m_page->drag({at(QPointF(45, 45)), at(QPointF(145, 95))});
        QCOMPARE(m_palette->scenePos(), QPointF(200, 150));
        m_host->tool = 7;
        m_page->drag({at(floatcolorpaletteCentre(2, 0)), at(floatcolorpaletteCentre(2, 0)) + QPointF(-50, 30)});
        QCOMPARE(m_palette->scenePos(), QPointF(150, 180));
        QCOMPARE(m_host->pens, QList<QColor>{QColor(255, 0, 255)});
        QCOMPARE(m_page->rows(QStringLiteral("freehand")), 0);
    }

    // The hand tool: the press is not the palette's, which neither moves nor
    // gives a colour.
    void handLetsThePageHaveIt()
    {
        m_host->tool = 6;
        m_page->drag({at(floatcolorpaletteCentre(0, 0)), at(floatcolorpaletteCentre(0, 0)) + QPointF(80, 80)});
        QCOMPARE(m_palette->scenePos(), QPointF(100, 100));
        QVERIFY(m_host->pens.isEmpty());
    }

    // The dropper marks a circle; the page's colour under the next dropper
    // press goes into it instead of to the tool bar; a second circle's
    // colour can be copied in; another tool clears the mark.
    void dropperFillsTheMark()
    {
        FloatColorPaletteWidget *panel = m_palette->paletteWidget();
        m_host->tool = 8;
        const int orange = FloatColorPaletteWidget::cellOf(1, 0);
        m_page->press(at(floatcolorpaletteCentre(1, 0)));
        m_page->release(at(floatcolorpaletteCentre(1, 0)));
        QCOMPARE(panel->markedCellIndex(), orange);
        QVERIFY(m_host->picked.isEmpty());

        m_page->press(QPointF(600, 375));
        m_page->release(QPointF(600, 375));
        QCOMPARE(FloatColorPaletteWidget::cellColor(orange), QColor(255, 0, 0));
        QCOMPARE(panel->markedCellIndex(), -1);
        QVERIFY(m_host->picked.isEmpty());
        // Without a mark the picked colour goes to the tool bar.
        m_page->press(QPointF(600, 375));
        m_page->release(QPointF(600, 375));
        QCOMPARE(m_host->picked, QList<QColor>{QColor(255, 0, 0)});

        m_page->press(at(floatcolorpaletteCentre(0, 1)));
        m_page->release(at(floatcolorpaletteCentre(0, 1)));
        m_page->press(at(floatcolorpaletteCentre(3, 1)));
        m_page->release(at(floatcolorpaletteCentre(3, 1)));
        QCOMPARE(FloatColorPaletteWidget::cellColor(FloatColorPaletteWidget::cellOf(0, 1)), QColor(255, 255, 0));
        QCOMPARE(panel->markedCellIndex(), -1);

        m_page->press(at(floatcolorpaletteCentre(2, 1)));
        m_page->release(at(floatcolorpaletteCentre(2, 1)));
        m_page->scene->toolChanged(8);
        QCOMPARE(panel->markedCellIndex(), FloatColorPaletteWidget::cellOf(2, 1));
        m_page->scene->toolChanged(3);
        QCOMPARE(panel->markedCellIndex(), -1);
        QVERIFY(!zt::floatPaletteTakeColor(QColor(1, 1, 1)));
        QCOMPARE(m_palette->scenePos(), QPointF(100, 100));
    }

    // A double click opens "Změň barvu" for the circle; afterwards the page
    // has its presses back and the palette still answers its own.
    void doubleClickChangesTheCircle()
    {
        m_host->tool = 0;
        const QPointF pink = at(floatcolorpaletteCentre(1, 1));
        QString title;
        {
            zt::test::ModalAnswerer answer([&](QWidget *modal) {
                auto *dialog = qobject_cast<QColorDialog *>(modal);
                QVERIFY(dialog);
                title = dialog->windowTitle();
                dialog->setCurrentColor(QColor(1, 100, 200));
                dialog->accept();
            });
            // The release of the second press comes while the dialog is
            // open, so the page never sees it.
            m_page->press(pink);
            m_page->release(pink);
            m_page->mouse(QEvent::MouseButtonDblClick, pink);
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(title, QStringLiteral("Změň barvu"));
        QCOMPARE(FloatColorPaletteWidget::cellColor(FloatColorPaletteWidget::cellOf(1, 1)), QColor(1, 100, 200));
        m_host->pens.clear();
        m_page->press(QPointF(900, 700));
        m_page->release(QPointF(900, 700));
        QCOMPARE(m_palette->scene(), m_page->scene.get());
        QApplication::processEvents();
        QCOMPARE(m_palette->scene(), m_page->scene.get());
        QVERIFY(m_host->pens.isEmpty());
        m_page->press(pink);
        m_page->release(pink);
        QCOMPARE(m_host->pens, QList<QColor>{QColor(1, 100, 200)});
    }

    // The cross unchecks the action and takes the palette off the scene once
    // the press is over; the palette itself stays.
    void crossCloses()
    {
        m_host->tool = 3;
        m_page->press(at(QPointF(265, 5)));
        m_page->release(at(QPointF(265, 5)));
        QTRY_COMPARE(m_palette->scene(), nullptr);
        QCOMPARE(m_host->actionStates, QList<bool>{false});
        QCOMPARE((void *)zt::currentFloatPaletteWidget, (void *)m_palette->paletteWidget());
        QVERIFY(m_host->pens.isEmpty());
    }

    // Zoomed and scrolled, the palette is back at its place on the screen in
    // its own size; deleting it unchecks the action.
    void keepsItsPlaceOnTheScreen()
    {
        const QPoint before = m_page->view->mapFromScene(m_palette->scenePos());
        m_page->view->setSceneRect(-2000, -2000, 6000, 6000);
        m_page->view->scale(2, 2);
        m_page->view->centerOn(700, 500);
        m_palette->restoreViewPos();
        QCOMPARE(m_page->view->mapFromScene(m_palette->scenePos()), before);
        const QRect onScreen = m_palette->deviceTransform(m_page->view->viewportTransform())
                                   .mapRect(m_palette->boundingRect())
                                   .toAlignedRect();
        QCOMPARE(onScreen.size(), QSize(273, 97));

        delete m_palette;
        m_palette = nullptr;
        QCOMPARE(m_host->actionStates, QList<bool>{false});
    }
};

ZT_TEST_MAIN(TestFloatColorPalette)
#include "tst_floatcolorpalette.moc"
