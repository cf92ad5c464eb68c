// The page scene's tools driven by scene mouse, key, wheel, drop and menu
// events: the selection status text, the shape tools and the rows they store,
// the area tools, the press checks, the arrow keys, the wheel and page turns,
// drops and the copy text, the scene menu and its notes.

#include "scenefixture.h"
#include "selectionfixture.h"
#include "support/recordingscenehost.h"

#include "common/paths/documentpaths.h"
#include "scene/items/graphicswebviewfileitem.h"
#include "scene/input/lineangle.h"
#include "scene/items/text/editabletextitem.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"
#include "scene/selection/itemtransformframe.h"
#include "scene/selection/resizehandleset.h"
#include "scene/shapes/pathitem.h"
#include "scene/items/timeline/timelineitem.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsLineItem>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>

using scenefixture::value;

namespace {

// The window side the tools reach beyond the recording host.
class ToolsHost : public zt::test::RecordingSceneHost {
    Q_OBJECT
public:
    // Both area modes are switched on by a test and switched off through the setters below. A drag
    // uses up the zoom mode: zoomToArea() expects the flag to be false after it and has to set it
    // again before its second drag.
    bool zoomToArea = false;
    bool areaToWindow = false;
    // Not owned, and null until a test assigns its own CommandWindow. Tests that need no window
    // commands leave it so.
    QObject *window = nullptr;
    QString richText;
    bool richTextAccepted = false;
    bool serverNotes = false;
    QObject *commandWindow() override { return window; }
    bool hasServerNoteDialog() override { return serverNotes; }
    void createServerNote(int x, int y) override { log << QStringLiteral("serverNote %1,%2").arg(x).arg(y); }
    bool isZoomToAreaChecked() override { return zoomToArea; }
    bool isAreaToWindowChecked() override { return areaToWindow; }
    void setZoomToAreaChecked(bool on) override { zoomToArea = on; }
    void setAreaToWindowChecked(bool on) override { areaToWindow = on; }
    // Logs the picture's pixel size and display mode instead of building an item. It returns null,
    // so a capture leaves nothing new on the page and capture() can judge it by this log line and
    // by the files on disk.
    QGraphicsItem *insertImageItemAtCenter(const QImage &image, const QString &src, int displayMode) override
    {
        log << QStringLiteral("atCenter %1 %2x%3 mode %4").arg(src).arg(image.width()).arg(image.height()).arg(displayMode);
        return nullptr;
    }
    // Answers true although no item is made. drops() cuts the source path out of this line as its
    // second word, so the word order and the single blanks are part of what the test relies on.
    bool insertImageItem(const QImage &, const QString &src, const QPointF &p) override
    {
        log << QStringLiteral("image %1 %2,%3").arg(src).arg(p.x()).arg(p.y());
        return true;
    }
    void insertImageFile(const zt::OpenedUserFile &file, const QPointF &) override
    {
        log << QStringLiteral("imageFile %1").arg(file.fileName());
    }
    void insertAlbumAt(int id, const QPointF &p) override
    {
        log << QStringLiteral("album %1 %2,%3").arg(id).arg(p.x()).arg(p.y());
    }
    bool hasRichTextEditor() override { return true; }
    // Whether each editor was asked as a plain-text one.
    QList<bool> richTextPlain;
    // Overwrites the passed text even when the editor is set to be cancelled. The return value
    // alone therefore tells the caller whether to use it, and with the default of false a note
    // command must insert nothing.
    bool editRichText(QString &html, bool plainText) override
    {
        richTextPlain << plainText;
        html = richText;
        return richTextAccepted;
    }
};

// Stands in for the window's command slots.
class CommandWindow : public QObject {
    Q_OBJECT
public:
    QStringList calls;
public slots:
    // The scene receives this object as a plain QObject, so these slots can be reached only by
    // name through the meta-object. Renaming one still compiles, but the command is then no longer
    // found. contextMenuAndNotes() relies on the gaps too: there is a slot for inserting text but
    // none for audio, so the audio entry must come out disabled.
    void on_actionZoomIn_triggered() { calls << QStringLiteral("zoomIn"); }
    void on_actionZoomOut_triggered() { calls << QStringLiteral("zoomOut"); }
    void on_actionInsText_triggered() { calls << QStringLiteral("insText"); }
    void on_actionNextPage_triggered() { calls << QStringLiteral("nextPage"); }
    void on_actionPrevPage_triggered() { calls << QStringLiteral("prevPage"); }
};

// A stored item of a kind that reacts to clicks ("audio", "album"): its
// action is counted.
class ActionRowItem : public zt::AntialiasRect, public zt::GraphicsFileItem {
public:
    // The rectangle base is listed first and so is already constructed when its pointer goes to
    // the stored-item base. The rectangle itself starts at 0,0 and only the position carries the
    // row's left and top. With both holding them, an item at 300,300 would be drawn at 600,600.
    ActionRowItem(QGraphicsView *view, const zt::FileItem &row)
        : zt::AntialiasRect(0, 0, row.width, row.height), zt::GraphicsFileItem(view, row, this, nullptr, false)
    {
        setPos(row.left, row.top);
        setBrush(Qt::red);
        setFlag(QGraphicsItem::ItemIsSelectable, true);
    }
    // Opens no popup, so a right click on this item returns at once and needs no timer to close a
    // menu.
    void showContextMenu(QGraphicsSceneContextMenuEvent *) override { ++menus; }
    void doAction(bool) override { ++actions; }
    int actions = 0;
    int menus = 0;
};

// One open document with its view, scene and host, built anew by a test and torn down with it. It
// also owns the process-wide state behind them (preferences, login, current document and its
// folder), so two of these must not be alive at the same time.
struct ToolsPage {
    std::unique_ptr<zt::ScrivoFile> doc;
    std::unique_ptr<zt::ScrivoView> view;
    std::unique_ptr<zt::ScrivoScene> scene;
    // Constructed before the constructor body creates the view and scene. It also outlives them,
    // because the destructor body resets both by hand. Left to the members' reverse order, the
    // host would be destroyed first, while the scene still existed.
    ToolsHost host;
    int pageId = -1;

    // The name picks the folder the document is created in. The order matters: settings are
    // cleared before the preferences load, and the document becomes the current one before a view
    // or scene exists.
    explicit ToolsPage(const QString &name)
    {
        zt::test::TestEnv::clearSettings();
        zt::prefs().load();
        // Set after load(), so a loaded value cannot replace it. With a period of 0 no timed save
        // should come between a test's steps.
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        doc.reset(new zt::ScrivoFile(zt::test::TestEnv::freshDir(name) + QStringLiteral("/p.zt"),
                                     zt::DocumentRecord()));
        // Rows are written and read through the current document, not through this object's
        // pointer. refusedInsert() depends on that: it sets the current document to null and
        // expects the insert to fail while the file is still open here.
        zt::setCurrentDocument(doc.get());
        zt::setCurrentDocumentDir(QFileInfo(doc->fileName()).absolutePath(), 0);
        pageId = doc->actPageId();
        view.reset(new zt::ScrivoView);
        scene.reset(new zt::ScrivoScene(view.get(), 800, 600));
        view->setScene(scene.get());
        // Larger than the 800 x 600 page, so at scale 1 the page fits without scroll bars.
        // wheelAndPageTurn() needs this for its plain wheel to turn pages, and zoomed to 3 the
        // page becomes 2400 x 1800 and no longer fits.
        view->resize(1000, 800);
    }
    // Takes things down in the reverse order of their use. The view lets go of the scene before
    // the scene dies, and the global document pointer is cleared before the document is deleted,
    // so that it never points at a deleted object.
    ~ToolsPage()
    {
        view->setScene(nullptr);
        scene.reset();
        view.reset();
        zt::setCurrentDocument(nullptr);
        zt::setCurrentDocumentDir(QString(), 0);
        doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    // Sends one event straight to the scene, so the view's scale, scroll position and visibility
    // play no part and coordinates are scene units. The button-down position is set to the event's
    // own point even for moves and releases. A tool that needs the start of a drag must therefore
    // have remembered it from the press.
    void mouse(QEvent::Type type, const QPointF &at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(at);
        event.setScreenPos(at.toPoint());
        event.setButtonDownScenePos(button, at);
        // Follows Qt's convention: a move is caused by no button but lists the held one, while a
        // release names its button and lists none as held.
        event.setButton(type == QEvent::GraphicsSceneMouseMove ? Qt::NoButton : button);
        event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
        event.setModifiers(modifiers);
        QApplication::sendEvent(scene.get(), &event);
    }
    // Press, a move to the midpoint, a move to the end, then the release. The two moves make a
    // tool both start its rubber shape and change it. With equal points it amounts to a click,
    // since both moves stay on the press point.
    void drag(const QPointF &from, const QPointF &to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        mouse(QEvent::GraphicsSceneMousePress, from, Qt::LeftButton, modifiers);
        mouse(QEvent::GraphicsSceneMouseMove, (from + to) / 2, Qt::LeftButton, modifiers);
        mouse(QEvent::GraphicsSceneMouseMove, to, Qt::LeftButton, modifiers);
        mouse(QEvent::GraphicsSceneMouseRelease, to, Qt::LeftButton, modifiers);
    }
    // Sends only the press, directly to the scene, so neither a shown window nor keyboard focus is
    // needed.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(scene.get(), &event);
    }
    // Stores the row first and builds the item from the row read back by its id, so the item
    // passes through the page factory as a loaded one does. The tests then use it on the scene
    // without adding it themselves.
    QGraphicsItem *addRow(const QVariantMap &columns)
    {
        const int id = scenefixture::insertRow(pageId, columns);
        return zt::createSceneItem(scene.get(), zt::ScrivoFile::selectItemsById(id));
    }
    // The geometry is fixed: the item covers 300 to 350 both ways. Points such as 320,320 and
    // 330,330 therefore hit it and 600,500 misses it. The item is built directly, not by the
    // factory, so that its calls can be counted, and has to be added by hand. The scene then owns
    // it, but a test may delete it earlier, which also takes it off the scene.
    ActionRowItem *addActionItem(const QString &type, const QString &script = QString())
    {
        const int id = scenefixture::insertRow(pageId, {{QStringLiteral("type"), type},
                                                        {QStringLiteral("left"), 300},
                                                        {QStringLiteral("top"), 300},
                                                        {QStringLiteral("width"), 50},
                                                        {QStringLiteral("height"), 50},
                                                        {QStringLiteral("layer"), 65},
                                                        {QStringLiteral("script"), script}});
        auto *item = new ActionRowItem(view.get(), zt::ScrivoFile::selectItemsById(id));
        scene->addItem(item);
        return item;
    }
    // Counts rows of the whole document, not just of the page. The type is pasted into the SQL
    // text, so pass plain words only.
    int rowCount(const QString &type) const
    {
        return value(QStringLiteral("select count(*) from items where type = '%1'").arg(type)).toInt();
    }
    // "left,top,width,height,layer" of the newest row of the type.
    QString newest(const QString &type) const
    {
        return value(QStringLiteral("select left || ',' || top || ',' || width || ',' || height || ',' || layer"
                                    " from items where type = '%1' order by id desc limit 1")
                         .arg(type))
            .toString();
    }
};

// The one stored-item line on the scene (rubber or stored), null when there is
// none or more than one.
QGraphicsLineItem *scenetoolsOnlyLine(QGraphicsScene *scene)
{
    // Both casts are needed: the first finds lines, the second drops those that are no stored-item
    // type, such as mere decoration. Since a second match gives null, a test that gets a line back
    // also knows that no duplicate was left beside it.
    QGraphicsLineItem *found = nullptr;
    for (QGraphicsItem *item : scene->items()) {
        auto *line = dynamic_cast<QGraphicsLineItem *>(item);
        if (!line || !dynamic_cast<zt::GraphicsFileItem *>(item))
            continue;
        if (found)
            return nullptr;
        found = line;
    }
    return found;
}

// Closes the menu the scene opens as soon as it shows.
void scenetoolsCloseMenuSoon()
{
    // Has to be called before the right click is sent. A menu that runs its own event loop returns
    // only once it is closed, and the timer fires inside that loop. It fires once: if no popup is
    // open after 50 ms, it does nothing.
    QTimer::singleShot(50, [] {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
    });
}

// Lists one level only, with a submenu appearing as its title. Separators are left out, so the
// sizes the tests compare are numbers of real entries.
QStringList scenetoolsTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

// Gives null both when the text is missing and when it belongs to a plain entry without a submenu.
// The comparison is exact, trailing blanks and dots included.
QMenu *scenetoolsSubMenu(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action->menu();
    }
    return nullptr;
}

} // namespace

// Tools are chosen by number through the host. As used in these tests: 0 selects, 1 draws a
// rectangle, 2 a text box, 4 an ellipse, 5 a line, 7 fills, 8 is the dropper, 12 makes a
// recognition field, 14 a point, 15 a text field, 16 captures an area, 17 draws a curve; 3 stands
// for the free-hand tools and 11 for no tool. Rows these tools draw land on layer 112, while the
// fixture's rectangles lie on 65, which lets a query tell them apart.
class TestSceneTools : public QObject {
    Q_OBJECT

private slots:
    // The status text of the one selected item after a select-tool press.
    void selectionStatusText()
    {
        ToolsPage page(QStringLiteral("status"));
        // The arguments are left, top, width and height. The length expected below is a tenth of
        // the outline: 2 * (200 + 80) = 560 units, shown as 56.0.
        QVariantMap rect = selectionfixture::rectRow(100, 50, 200, 80);
        QGraphicsItem *item = page.addRow(rect);
        QVERIFY(item);
        const int id = dynamic_cast<zt::GraphicsFileItem *>(item)->id;
        page.host.tool = 0;
        page.mouse(QEvent::GraphicsSceneMousePress, QPointF(150, 90));
        QCOMPARE(page.host.statusText,
                 QStringLiteral("id: %1; pozice: 100, 50; velikost: 200, 80; délka: 56.0; vrstva: 65").arg(id));
        page.mouse(QEvent::GraphicsSceneMouseRelease, QPointF(150, 90));

        // Ctrl on an empty spot keeps the selection.
        QVERIFY(item->isSelected());
        page.mouse(QEvent::GraphicsSceneMousePress, QPointF(600, 500), Qt::LeftButton, Qt::ControlModifier);
        page.mouse(QEvent::GraphicsSceneMouseRelease, QPointF(600, 500), Qt::LeftButton, Qt::ControlModifier);
        QVERIFY(item->isSelected());
        // A plain press beside it leaves nothing selected and an empty text.
        page.mouse(QEvent::GraphicsSceneMousePress, QPointF(600, 500));
        QVERIFY(!item->isSelected());
        QCOMPARE(page.host.statusText, QString());
        // After the release a move with a button held drives no tool.
        page.mouse(QEvent::GraphicsSceneMouseRelease, QPointF(600, 500));
        // This is the idle state between presses: tool -1 and a marker in place of the x
        // coordinate. Code that reads the press point must run before the release, as
        // noPaintMarker() does.
        QCOMPARE(page.scene->pressToolId(), -1);
        QCOMPARE(page.scene->pressPosition().x(), zt::ScrivoScene::noPressMarker);
    }

    // A polygon's length is its perimeter with the closing edge, a polyline's the
    // sum of its segments, an arc shows its radius and no length.
    void pointShapesStatusText_data()
    {
        // The lengths are tenths of the summed edges. The polygon has one edge of 100 and two of
        // about 94.34, together 288.7, shown as 28.9; without the closing edge it would be 19.4.
        // The polyline has two segments of 100, shown as 20.0. The placeholder in the expected
        // text stays open until the row has its id.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QPointF>("press");
        QTest::addColumn<QString>("expected");
        QTest::newRow("polygon") << "poly" << "300,300;400,300;350,380" << QPointF(350, 330)
                                 << "id: %1; pozice: 0, 0; délka: 28.9; vrstva: 65";
        QTest::newRow("polyline") << "polyline" << "500,100;600,100;600,200" << QPointF(550, 100)
                                  << "id: %1; pozice: 0, 0; délka: 20.0; vrstva: 65";
        // The press has to hit the arc itself. 42.43 is 60 times the cosine of 45 degrees, so the
        // point lies in the middle of the quarter circle around 200,400. It goes up from there,
        // because y grows downwards.
        QTest::newRow("arc") << "arc" << "60;0;90" << QPointF(200 + 42.43, 400 - 42.43)
                             << "id: %1; pozice: 200, 400; poloměr: 60; vrstva: 65";
    }

    void pointShapesStatusText()
    {
        QFETCH(QString, type);
        QFETCH(QString, region);
        QFETCH(QPointF, press);
        QFETCH(QString, expected);
        ToolsPage page(QStringLiteral("points"));
        // A polygon or polyline holds scene coordinates in its region and stays at 0,0. The arc's
        // region has no position, so its centre comes from left and top.
        const bool arc = type == QLatin1String("arc");
        QGraphicsItem *item = page.addRow({{QStringLiteral("type"), type},
                                           {QStringLiteral("left"), arc ? 200 : 0},
                                           {QStringLiteral("top"), arc ? 400 : 0},
                                           {QStringLiteral("width"), 0},
                                           {QStringLiteral("height"), 0},
                                           {QStringLiteral("region"), region},
                                           {QStringLiteral("layer"), 65},
                                           {QStringLiteral("pen_width"), 6},
                                           {QStringLiteral("pen_color"), QStringLiteral("#ff000000")}});
        QVERIFY(item);
        const int id = dynamic_cast<zt::GraphicsFileItem *>(item)->id;
        page.host.tool = 0;
        page.mouse(QEvent::GraphicsSceneMousePress, press);
        QVERIFY(item->isSelected());
        QCOMPARE(page.host.statusText, expected.arg(id));
        page.mouse(QEvent::GraphicsSceneMouseRelease, press);
    }

    void rectangleAndEllipse()
    {
        ToolsPage page(QStringLiteral("rect"));
        page.host.tool = 1;
        // Fractions end up as whole numbers in the row: left 10.4 becomes 10, the width of 99.6
        // becomes 100 and the height of 50.6 becomes 51.
        page.drag(QPointF(10.4, 20), QPointF(110, 70.6));
        QCOMPARE(page.newest(QStringLiteral("rect")), QStringLiteral("10,20,100,51,112"));
        QCOMPARE(page.host.tool, 0);
        // The rubber rectangle became the stored item.
        auto *stored = dynamic_cast<zt::GraphicsFileItem *>(page.scene->itemAt(QPointF(50, 40)));
        QVERIFY(stored);
        QVERIFY(stored->id > 0);

        // An ellipse lies around its press point: twice the drag.
        page.host.tool = 4;
        // The press point 400,300 is the centre and the drag of 30,20 gives the half axes. The box
        // therefore starts at 370,280 and measures 60 x 40.
        page.drag(QPointF(400, 300), QPointF(430, 320));
        QCOMPARE(page.newest(QStringLiteral("ellipse")), QStringLiteral("370,280,60,40,112"));
        QCOMPARE(page.host.tool, 0);

        // A click without a drag stores no empty shape.
        for (int tool : {1, 4, 17}) {
            // Set again in each round, because a finished shape puts the tool back to 0. The
            // counts below still include the rectangle and the ellipse drawn above, hence 1, 1 and
            // 0.
            page.host.tool = tool;
            page.drag(QPointF(500, 500), QPointF(500, 500));
        }
        QCOMPARE(page.rowCount(QStringLiteral("rect")), 1);
        QCOMPARE(page.rowCount(QStringLiteral("ellipse")), 1);
        QCOMPARE(page.rowCount(QStringLiteral("polyline")), 0);
    }

    void lineAndPoint()
    {
        ToolsPage page(QStringLiteral("line"));
        page.host.tool = 5;
        // Right to left: the stored vector points back. The line shows while it
        // is dragged and, stored, at once after the release.
        page.mouse(QEvent::GraphicsSceneMousePress, QPointF(300, 100));
        page.mouse(QEvent::GraphicsSceneMouseMove, QPointF(250, 120));
        QGraphicsLineItem *rubber = scenetoolsOnlyLine(page.scene.get());
        QVERIFY(rubber);
        QCOMPARE(rubber->pos(), QPointF(300, 100));
        // The item stands at the press point and the line runs from its own origin: 250 - 300 =
        // -50 and 120 - 100 = 20.
        QCOMPARE(rubber->line(), QLineF(0, 0, -50, 20));
        page.mouse(QEvent::GraphicsSceneMouseMove, QPointF(200.4, 140));
        page.mouse(QEvent::GraphicsSceneMouseRelease, QPointF(200.4, 140));
        // For a line, width and height hold the signed vector and not a size. The release at 200.4
        // gives -100 after rounding. Making these columns positive would flip every line drawn to
        // the left or upwards.
        QCOMPARE(page.newest(QStringLiteral("line")), QStringLiteral("300,100,-100,40,112"));
        // Unlike the rectangle and the ellipse, the line tool stays active so that further lines
        // can follow; the point tool below does the same.
        QCOMPARE(page.host.tool, 5);
        // The same pointer as during the drag: the rubber line itself became the stored item, and
        // no second line was created from the new row.
        QCOMPARE(scenetoolsOnlyLine(page.scene.get()), rubber);
        QCOMPARE(rubber->line(), QLineF(0, 0, -100, 40));
        QVERIFY(rubber->sceneBoundingRect().contains(QPointF(250, 120)));
        QVERIFY(dynamic_cast<zt::GraphicsFileItem *>(rubber)->id > 0);
        // Selected, its frame stands around the whole line, not on one point.
        rubber->setSelected(true);
        zt::ItemTransformFrame *frame = dynamic_cast<zt::GraphicsFileItem *>(rubber)->transformFrame();
        QVERIFY(frame);
        QRectF handles;
        // The united handle rectangles must be larger than the line's 100 x 40 box, since handles
        // sit on its border and reach beyond it. A frame that took the line for a point would give
        // little more than the size of one handle.
        for (zt::Rack *r : frame->resizeHandles()->handles())
            handles |= r->sceneBoundingRect();
        QVERIFY2(handles.width() > 100 && handles.height() > 40,
                 qPrintable(QStringLiteral("%1x%2").arg(handles.width()).arg(handles.height())));
        rubber->setSelected(false);
        // Ending on its start: nothing, and the tool stays.
        page.drag(QPointF(50, 50), QPointF(50.3, 49.8));
        // The offsets of 0.3 and -0.2 round to nothing, so the check for an empty line has to work
        // on whole numbers. Compared as fractions, the two ends would differ and a line of zero
        // length would be stored.
        QCOMPARE(page.rowCount(QStringLiteral("line")), 1);
        QCOMPARE(page.host.tool, 5);

        // A point lies where the button is released.
        page.host.tool = 14;
        page.drag(QPointF(10, 10), QPointF(60.5, 70.4));
        // The release at 60.5,70.4 decides, with the half rounded up to 61. The press at 10,10
        // leaves no trace and the size is 0.
        QCOMPARE(page.newest(QStringLiteral("point")), QStringLiteral("61,70,0,0,112"));
        QCOMPARE(page.host.tool, 14);
    }

    void lineAngle_data()
    {
        // The rows stand on both sides of each switch: between 20 and 30 degrees horizontal
        // becomes diagonal, and between 50 and 55 diagonal becomes vertical. A diagonal keeps dx
        // and gives dy the same amount with its own sign, so 100,-58 becomes 100,-100. A vertical
        // keeps dy, so 100,143 becomes 0,143. The last row has a dx of 0, which a slope computed
        // as dy / dx could not handle.
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<int>("wantX");
        QTest::addColumn<int>("wantY");
        QTest::newRow("20 degrees: horizontal") << 100 << 36 << 100 << 0;
        QTest::newRow("30 degrees: diagonal") << 100 << -58 << 100 << -100;
        QTest::newRow("50 degrees, left and down: diagonal") << -100 << 119 << -100 << 100;
        QTest::newRow("50 degrees, both negative") << -100 << -119 << -100 << -100;
        QTest::newRow("55 degrees: vertical") << 100 << 143 << 0 << 143;
        QTest::newRow("vertical stays") << 0 << 80 << 0 << 80;
    }
    void lineAngle()
    {
        QFETCH(int, dx);
        QFETCH(int, dy);
        // Changes both arguments in place, which is why the fetched values are compared
        // afterwards. The function is pure arithmetic, so no page is built.
        zt::constrainLineAngle(dx, dy);
        QTEST(dx, "wantX");
        QTEST(dy, "wantY");
    }

    void curve()
    {
        ToolsPage page(QStringLiteral("curve"));
        page.host.tool = 17;
        // The rubber curve follows the cursor and, stored, keeps the path of its
        // row.
        page.mouse(QEvent::GraphicsSceneMousePress, QPointF(100, 200));
        page.mouse(QEvent::GraphicsSceneMouseMove, QPointF(120, 210));
        zt::PathItem *rubber = nullptr;
        for (QGraphicsItem *item : page.scene->items()) {
            if (auto *curve = dynamic_cast<zt::PathItem *>(item))
                rubber = curve;
        }
        QVERIFY(rubber);
        // Relative to the item's position at the press: 120 - 100 and 210 - 200. The painted path
        // is checked as well, since an end point could be updated without the path being rebuilt.
        QCOMPARE(rubber->endPoint(), QPointF(20, 10));
        QCOMPARE(rubber->path().currentPosition(), QPointF(20, 10));
        page.mouse(QEvent::GraphicsSceneMouseMove, QPointF(130, 215));
        page.mouse(QEvent::GraphicsSceneMouseRelease, QPointF(130, 215));
        QCOMPARE(page.newest(QStringLiteral("polyline")), QStringLiteral("100,200,0,0,112"));
        QCOMPARE(rubber->pos(), QPointF(100, 200));
        QCOMPARE(rubber->controlPoint1(), QPointF(10, 5));
        QCOMPARE(rubber->path().currentPosition(), QPointF(30, 15));
        // The script holds two control points and the end, relative to left and top. They lie at
        // about one and two thirds of the way to 30,15: 10,5 and 19.998,9.999, so a new curve
        // starts out straight. Width and height stay 0 because the extent lives in this text.
        QCOMPARE(value(QStringLiteral("select script from items where type = 'polyline'")).toString(),
                 QStringLiteral("##PATH##10,5#19.998,9.999#30,15#"));
        QCOMPARE(page.host.tool, 0);
    }

    // A right press takes the unfinished shape off the page; a release after
    // a page clear in the middle of a drag stores nothing.
    void interruptedShapes()
    {
        ToolsPage page(QStringLiteral("interrupted"));
        page.host.tool = 1;
        page.mouse(QEvent::GraphicsSceneMousePress, QPointF(10, 10));
        page.mouse(QEvent::GraphicsSceneMouseMove, QPointF(80, 80));
        QVERIFY(page.scene->itemAt(QPointF(40, 40)));
        // The right press arrives while the left drag is still open. The left release sent later
        // belongs to a shape that no longer exists and must not store a row.
        page.mouse(QEvent::GraphicsSceneMousePress, QPointF(40, 40), Qt::RightButton);
        page.mouse(QEvent::GraphicsSceneMouseRelease, QPointF(40, 40), Qt::RightButton);
        // Something else of the page may lie under this point, so the check is for a stored-item
        // type and not for an empty spot.
        QVERIFY(!dynamic_cast<zt::GraphicsFileItem *>(page.scene->itemAt(QPointF(40, 40))));
        page.mouse(QEvent::GraphicsSceneMouseRelease, QPointF(80, 80));
        QCOMPARE(page.rowCount(QStringLiteral("rect")), 0);

        // The same during a text box: its frame goes and the items are free again.
        QGraphicsItem *other = page.addRow(selectionfixture::rectRow(500, 400, 50, 50));
        page.host.tool = 2;
        page.mouse(QEvent::GraphicsSceneMousePress, QPointF(10, 10));
        page.mouse(QEvent::GraphicsSceneMouseMove, QPointF(80, 80));
        // While a text box is being dragged the other items are frozen, so the drag cannot select
        // them. An abandoned drag has to undo this too, or the page would stay unselectable.
        QVERIFY(!(other->flags() & QGraphicsItem::ItemIsSelectable));
        page.mouse(QEvent::GraphicsSceneMousePress, QPointF(40, 40), Qt::RightButton);
        page.mouse(QEvent::GraphicsSceneMouseRelease, QPointF(40, 40), Qt::RightButton);
        page.mouse(QEvent::GraphicsSceneMouseRelease, QPointF(80, 80));
        QVERIFY(other->flags() & QGraphicsItem::ItemIsSelectable);
        QVERIFY(!page.scene->itemAt(QPointF(40, 40)) || !dynamic_cast<zt::GraphicsFileItem *>(page.scene->itemAt(QPointF(40, 40))));
        QCOMPARE(page.rowCount(QStringLiteral("note")), 0);
        delete other;

        for (int tool : {1, 2, 15}) {
            page.host.tool = tool;
            page.mouse(QEvent::GraphicsSceneMousePress, QPointF(10, 10));
            page.mouse(QEvent::GraphicsSceneMouseMove, QPointF(80, 80));
            // Clearing deletes the rubber item in the middle of the drag. The scene must forget
            // its own pointer at the same time, since the release that follows would otherwise
            // work on a deleted object.
            page.scene->clear();
            page.mouse(QEvent::GraphicsSceneMouseRelease, QPointF(80, 80));
        }
        // Counting by layer 112 covers the three tools at once and leaves out the rectangle added
        // above, which has another layer.
        QCOMPARE(value(QStringLiteral("select count(*) from items where layer = 112")).toInt(), 0);
    }

    // A row the document refuses leaves no item without an id on the page.
    void refusedInsert()
    {
        ToolsPage page(QStringLiteral("refused"));
        zt::test::ModalAnswerer answerer([](QWidget *modal) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->accept();
        });
        // With repeat on, an unexpected second dialog would be answered too instead of blocking
        // the run. The count below then shows whether there was exactly one.
        answerer.setRepeat(true);
        // Only the global pointer is taken away; the document stays open. It has to be put back
        // before the remaining checks, so that the rest of the test and the teardown meet the
        // usual state.
        zt::setCurrentDocument(nullptr);
        page.host.tool = 1;
        page.drag(QPointF(10, 10), QPointF(90, 90));
        zt::setCurrentDocument(page.doc.get());
        QCOMPARE(answerer.answered(), 1);
        QVERIFY(answerer.texts().join(QLatin1Char(' ')).contains(QStringLiteral("nepodařilo")));
        QVERIFY(!dynamic_cast<zt::GraphicsFileItem *>(page.scene->itemAt(QPointF(50, 50))));
    }

    // The items' own cursors give way to the free-hand tools and come back.
    void cursorsFollowTool()
    {
        ToolsPage page(QStringLiteral("cursors"));
        QGraphicsItem *item = page.addRow(selectionfixture::rectRow(10, 10, 50, 50));
        item->setCursor(Qt::PointingHandCursor);
        page.scene->applyToolChange(3);
        QVERIFY(!item->hasCursor());
        page.scene->applyToolChange(0);
        QVERIFY(item->hasCursor());
        QCOMPARE(item->cursor().shape(), Qt::PointingHandCursor);
        // Slot 0 of the item's data must be empty once the cursor is back. A value left there
        // could be taken for a saved cursor at the next tool change.
        QVERIFY(!item->data(0).isValid());

        // An item that draws itself (the text recognition field) is only
        // repainted: its cursor stays under the free-hand tools.
        QVariantMap ocr = selectionfixture::rectRow(100, 100, 80, 40);
        ocr.insert(QStringLiteral("type"), QStringLiteral("ocr"));
        QGraphicsItem *field = page.addRow(ocr);
        QVERIFY(dynamic_cast<zt::GraphicsFileItemGI *>(field));
        field->setCursor(Qt::IBeamCursor);
        page.scene->applyToolChange(3);
        QVERIFY(field->hasCursor());
        QCOMPARE(field->cursor().shape(), Qt::IBeamCursor);
        QVERIFY(!field->data(0).isValid());
        page.scene->applyToolChange(0);
    }

    // An item selected under the fill tool has no handles (a click fills it);
    // back at the select tool it gets them.
    void handlesFollowTool()
    {
        ToolsPage page(QStringLiteral("handles"));
        QGraphicsItem *item = page.addRow(selectionfixture::rectRow(10, 10, 50, 50));
        auto *stored = dynamic_cast<zt::GraphicsFileItem *>(item);
        QVERIFY(stored);
        page.host.tool = 7;
        // Assigning the host's tool does not notify the scene, so the change is announced
        // separately. The host answers which tool is active, while applyToolChange() updates the
        // items already on the page. Both must name the same tool.
        page.scene->applyToolChange(7);
        item->setSelected(true);
        QVERIFY(!stored->transformFrame());
        page.host.tool = 0;
        page.scene->applyToolChange(0);
        QVERIFY(stored->transformFrame());
        QVERIFY(stored->transformFrame()->hasResizeHandles());
        // An unselected item gets none.
        item->setSelected(false);
        QVERIFY(!stored->transformFrame());
        page.scene->applyToolChange(0);
        QVERIFY(!stored->transformFrame());
    }

    // A press of the fill tool on a picture strip's zoom button works the
    // button, as a click of the select tool does.
    void fillPressOnStripButton()
    {
        ToolsPage page(QStringLiteral("stripbutton"));
        // Four times as wide as the 100 x 100 item that shows it.
        QImage picture(400, 100, QImage::Format_RGB32);
        picture.fill(Qt::white);
        const int id = scenefixture::insertRow(page.pageId, {{QStringLiteral("type"), QStringLiteral("timeline")},
                                                             {QStringLiteral("src"), QStringLiteral("strip.png")},
                                                             {QStringLiteral("prev_img"), QStringLiteral("N")},
                                                             {QStringLiteral("left"), 100},
                                                             {QStringLiteral("top"), 100},
                                                             {QStringLiteral("width"), 100},
                                                             {QStringLiteral("height"), 100},
                                                             {QStringLiteral("zoom"), QStringLiteral("1:1&h")}});
        auto *strip = new zt::TimeLineItem(page.view.get(), zt::ScrivoFile::selectItemsById(id), picture);
        page.scene->addItem(strip);
        // The zoom button is expected to be visible once the strip has been hovered, so the enter
        // event has to come before the press. It is sent to the strip by hand, as the view is not
        // shown and no real pointer moves over it.
        QGraphicsSceneHoverEvent hover(QEvent::GraphicsSceneHoverEnter);
        hover.setPos(QPointF(10, 10));
        hover.setScenePos(strip->mapToScene(QPointF(10, 10)));
        page.scene->sendEvent(strip, &hover);
        QVERIFY(strip->zoomInButton()->isVisible());
        page.host.tool = 7;
        const QPointF onButton = strip->zoomInButton()->mapToScene(QPointF(15, 15));
        page.mouse(QEvent::GraphicsSceneMousePress, onButton);
        page.mouse(QEvent::GraphicsSceneMouseRelease, onButton);
        // One press gives a factor of the fourth root of 2, about 1.1892. An unchanged factor
        // would mean that the fill tool had taken the press for itself.
        QCOMPARE(strip->zoomFactor(), 1.189207115002721);
    }

    void textAndRecognitionBoxes()
    {
        ToolsPage page(QStringLiteral("text"));
        QGraphicsItem *other = page.addRow(selectionfixture::rectRow(500, 400, 50, 50));
        // Kept to compare the complete set of flags after the text box is done, not just the
        // selectable one.
        const auto flagsBefore = other->flags();
        page.host.tool = 2;
        page.drag(QPointF(20.6, 30), QPointF(220, 90.5));
        // Left 20.6 is stored as 21, the width of 199.4 as 199 and the height of 60.5 as 61.
        QCOMPARE(page.newest(QStringLiteral("note")), QStringLiteral("21,30,199,61,112"));
        QCOMPARE(value(QStringLiteral("select src || '|' || prev_img from items where type = 'note'")).toString(),
                 QStringLiteral("<div style='font-size:30px'>___</div>|N"));
        // The new text is being edited at once.
        zt::EditableTextItem *typed = nullptr;
        for (QGraphicsItem *shown : page.scene->items()) {
            if (auto *editable = dynamic_cast<zt::EditableTextItem *>(shown))
                typed = editable;
        }
        QVERIFY(typed);
        QCOMPARE(typed->textInteractionFlags(), Qt::TextEditorInteraction);
        QCOMPARE(page.host.tool, 0);
        QCOMPARE(other->flags(), flagsBefore);
        // Freezing and unfreezing use data slot 4 of an item. It has to be empty again, as
        // freezeKeepsFlags() also demands.
        QVERIFY(!other->data(4).isValid());

        page.host.tool = 12;
        page.drag(QPointF(100, 100), QPointF(150, 120));
        QCOMPARE(page.newest(QStringLiteral("ocr")), QStringLiteral("100,100,50,20,112"));
        QCOMPARE(value(QStringLiteral("select pen_width from items where type = 'ocr'")).toInt(), 4);
    }

    void textField()
    {
        ToolsPage page(QStringLiteral("textfield"));
        page.host.tool = 15;
        // The field follows the mouse without a button.
        page.mouse(QEvent::GraphicsSceneMouseMove, QPointF(40.5, 60.4));
        QCOMPARE(page.host.statusText, QStringLiteral("41, 60"));
        page.mouse(QEvent::GraphicsSceneMousePress, QPointF(70, 80));
        page.mouse(QEvent::GraphicsSceneMouseRelease, QPointF(70.5, 80.2));
        // The release position counts: 70.5 rounds to 71, while the press at 70 would have given
        // 70. The size of 113 x 22 does not come from the mouse, since this field is placed and
        // not dragged out.
        QCOMPARE(page.newest(QStringLiteral("textfield")), QStringLiteral("71,80,113,22,112"));
        QCOMPARE(page.host.tool, 0);
    }

    void capture()
    {
        ToolsPage page(QStringLiteral("capture"));
        QVariantMap green = selectionfixture::rectRow(100, 100, 200, 100);
        green.insert(QStringLiteral("brush_color"), QStringLiteral("#ff20c040"));
        page.addRow(green);
        page.host.tool = 16;
        // An area of 100 x 50 starting 10 units left of and above the green rectangle, so the
        // picture holds both white page and green.
        page.drag(QPointF(90, 90), QPointF(190, 140));
        QCOMPARE(page.host.tool, 0);
        // The same area again, with the tool set anew because a capture puts it back to 0. Two
        // captures of equal content must still get different names, or the second would overwrite
        // the first file.
        page.host.tool = 16;
        page.drag(QPointF(90, 90), QPointF(190, 140));
        const QStringList inserts = page.host.log.filter(QStringLiteral("atCenter"));
        QCOMPARE(inserts.size(), 2);
        QVERIFY(inserts.at(0).startsWith(QStringLiteral("atCenter images/user_images/snap_image")));
        // The capture lands as the 32 x 32 icon (display mode 2).
        QVERIFY2(inserts.at(0).endsWith(QStringLiteral(" 100x50 mode 2")), qPrintable(inserts.at(0)));
        QVERIFY2(inserts.at(0) != inserts.at(1), qPrintable(inserts.join(QLatin1Char('|'))));
        const QDir folder(zt::mediaBaseDir(false) + QStringLiteral("images/user_images"));
        QCOMPARE(folder.entryList(QDir::Files).size(), 2);
        const QImage shot(folder.filePath(folder.entryList(QDir::Files).first()));
        // Half the area lies on the green rectangle, the rest on the white page.
        QCOMPARE(QColor(shot.pixel(5, 5)), QColor(Qt::white));
        QCOMPARE(QColor(shot.pixel(60, 30)), QColor(0x20, 0xc0, 0x40));
    }

    void zoomToArea()
    {
        ToolsPage page(QStringLiteral("zoom"));
        // Much larger than the view, so the dragged area can be centred without running into the
        // edge of the scene.
        page.scene->setSceneRect(0, 0, 3000, 2000);
        page.host.zoomToArea = true;
        page.drag(QPointF(100, 100), QPointF(200, 150));
        // An area of 100 x 50 would fit the 1000 x 800 view at almost ten times its size, so the
        // expected 2.0 is an upper limit and not the result of the fit.
        QCOMPARE(page.view->transform().m11(), 2.0);
        QVERIFY(!page.host.zoomToArea);
        // At scale 2 or more the area is only centred.
        page.host.zoomToArea = true;
        page.drag(QPointF(100, 100), QPointF(120, 110));
        QCOMPARE(page.view->transform().m11(), 2.0);
    }

    void pressChecks()
    {
        ToolsPage page(QStringLiteral("presses"));
        ActionRowItem *audio = page.addActionItem(QStringLiteral("audio"));
        page.host.tool = 1;
        page.mouse(QEvent::GraphicsSceneMousePress, QPointF(320, 320));
        // The item under the press goes before the chosen tool. Its action runs at once, the press
        // counts as tool 0 and the rectangle tool never starts, which the row count below
        // confirms.
        QCOMPARE(audio->actions, 1);
        QCOMPARE(page.scene->pressToolId(), 0);
        page.mouse(QEvent::GraphicsSceneMouseRelease, QPointF(320, 320));
        QCOMPARE(page.rowCount(QStringLiteral("rect")), 0);

        // An album runs only at a release over it.
        delete audio;
        // Takes the place of the deleted audio item, since both are created at the same spot. With
        // two items there, the press would reach whichever lies on top.
        ActionRowItem *album = page.addActionItem(QStringLiteral("album"));
        page.mouse(QEvent::GraphicsSceneMousePress, QPointF(320, 320));
        QCOMPARE(album->actions, 0);
        page.mouse(QEvent::GraphicsSceneMouseRelease, QPointF(330, 330));
        QCOMPARE(album->actions, 1);
        page.mouse(QEvent::GraphicsSceneMousePress, QPointF(320, 320));
        // The release misses the album, so the count stays at 1: pressing and dragging away
        // cancels the action.
        page.mouse(QEvent::GraphicsSceneMouseRelease, QPointF(600, 500));
        QCOMPARE(album->actions, 1);
    }

    void noPaintMarker_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("taken");
        // The marker must fill a line exactly, but that line need not be the first. A blank after
        // it or inside it makes it an ordinary comment, and a web item is not taken even with a
        // correct marker.
        QTest::newRow("second line") << "image" << "x = 1;\n//NOPAINT" << true;
        QTest::newRow("blank after") << "image" << "//NOPAINT \nx = 1;" << false;
        QTest::newRow("blank inside") << "image" << "// NOPAINT" << false;
        QTest::newRow("web item") << "web" << "//NOPAINT" << false;
        QTest::newRow("no script") << "rect" << "" << false;
    }
    void noPaintMarker()
    {
        QFETCH(QString, type);
        QFETCH(QString, script);
        ToolsPage page(QStringLiteral("nopaint"));
        page.addActionItem(type, script);
        // A press with no tool keeps the press point for the check.
        page.host.tool = 11;
        page.mouse(QEvent::GraphicsSceneMousePress, QPointF(320, 320));
        // Both calls look at the point kept from the press, so no release may come before them.
        // Without the argument set, even a correctly marked image is not taken; with it, the
        // marker decides.
        QVERIFY(!page.scene->activateItemAtPress(false));
        QTEST(page.scene->activateItemAtPress(true), "taken");
    }

    void freezeKeepsFlags()
    {
        ToolsPage page(QStringLiteral("freeze"));
        QGraphicsItem *item = page.addRow(selectionfixture::rectRow(10, 10, 50, 50));
        // A mixed starting state on purpose. An unfreeze that simply switched everything on would
        // make this item movable, and the comparison would show it.
        item->setFlag(QGraphicsItem::ItemIsMovable, false);
        item->setFlag(QGraphicsItem::ItemIsSelectable, true);
        const auto before = item->flags();
        page.scene->freezeItems();
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsSelectable));
        page.scene->unfreezeItems();
        QCOMPARE(item->flags(), before);
        QVERIFY(!item->data(4).isValid());
    }

    void showHiddenItems()
    {
        ToolsPage page(QStringLiteral("hidden"));
        QVariantMap row = selectionfixture::rectRow(10, 10, 50, 50);
        row.insert(QStringLiteral("hidden"), 1);
        // Only the row is stored and no item is built, because loading it is the job of
        // showHiddenItems(). The second call in a row must find the item already there, so the
        // loop counts one and not two.
        const int id = scenefixture::insertRow(page.pageId, row);
        page.scene->showHiddenItems(true);
        page.scene->showHiddenItems(true);
        int shown = 0;
        for (QGraphicsItem *item : page.scene->items()) {
            if (auto *stored = dynamic_cast<zt::GraphicsFileItem *>(item))
                shown += stored->id == id && item->isVisible();
        }
        QCOMPARE(shown, 1);
        page.scene->showHiddenItems(false);
        // Switching off removes the item from the scene and does not merely make it invisible. The
        // row keeps its hidden mark, so showing an item is a matter of the view and never changes
        // the document.
        QVERIFY(!page.scene->itemById(id));
        QCOMPARE(value(QStringLiteral("select hidden from items where id = %1").arg(id)).toInt(), 1);
    }

    void arrowKeys()
    {
        ToolsPage page(QStringLiteral("keys"));
        QGraphicsItem *rect = page.addRow(selectionfixture::rectRow(100, 100, 50, 50));
        const int rectId = dynamic_cast<zt::GraphicsFileItem *>(rect)->id;
        rect->setSelected(true);
        // Shift makes the step 10 instead of 1: left goes from 100 to 110, and the plain Up takes
        // top from 100 to 99. Each key press is stored at once, without waiting for the selection
        // to end.
        page.key(Qt::Key_Right, Qt::ShiftModifier);
        page.key(Qt::Key_Up);
        QCOMPARE(value(QStringLiteral("select left || ',' || top from items where id = %1").arg(rectId)).toString(),
                 QStringLiteral("110,99"));
        QCOMPARE(page.host.statusText, QStringLiteral("110, 99"));

        // A polygon keeps its place in its points.
        const int polyId = scenefixture::insertRow(page.pageId, {{QStringLiteral("type"), QStringLiteral("poly")},
                                                                 {QStringLiteral("region"), QStringLiteral("0,0;40,0;0,30")},
                                                                 {QStringLiteral("layer"), 65}});
        auto *poly = new selectionfixture::PolyRowItem(page.view.get(), zt::ScrivoFile::selectItemsById(polyId));
        page.scene->addItem(poly);
        poly->setFlag(QGraphicsItem::ItemIsSelectable, true);
        rect->setSelected(false);
        poly->setSelected(true);
        // One step down adds 1 to the y of each point in the region, 0,30 becoming 0,31, because
        // the row's own position is not what places a polygon.
        page.key(Qt::Key_Down);
        QCOMPARE(value(QStringLiteral("select region from items where id = %1").arg(polyId)).toString(),
                 QStringLiteral("0,1;40,1;0,31"));

        // A locked item stays.
        QVariantMap lockedRow = selectionfixture::rectRow(300, 300, 20, 20);
        // Locked under a name other than the page's login, "teacher". A row locked by the same
        // user would not test the refusal.
        lockedRow.insert(QStringLiteral("locked_by"), QStringLiteral("anonymous"));
        QGraphicsItem *locked = page.addRow(lockedRow);
        poly->setSelected(false);
        // Qt ignores setSelected() on an item that is not selectable. Without the flag nothing
        // would be selected, and the item would stay in place whatever the key handling did.
        locked->setFlag(QGraphicsItem::ItemIsSelectable, true);
        locked->setSelected(true);
        page.key(Qt::Key_Left);
        QCOMPARE(locked->pos(), QPointF(300, 300));
    }

    void wheelAndPageTurn()
    {
        ToolsPage page(QStringLiteral("wheel"));
        CommandWindow window;
        page.host.window = &window;
        // With Ctrl held only a positive delta zooms in, so 0 falls to zooming out. These commands
        // are there as soon as the event returns, unlike the page turns below.
        for (int delta : {120, 0}) {
            QGraphicsSceneWheelEvent event(QEvent::GraphicsSceneWheel);
            event.setScenePos(QPointF(400, 300));
            event.setDelta(delta);
            event.setModifiers(Qt::ControlModifier);
            QApplication::sendEvent(page.scene.get(), &event);
        }
        QCOMPARE(window.calls, QStringList({QStringLiteral("zoomIn"), QStringLiteral("zoomOut")}));
        // A plain wheel over a page that fits turns the page after the event:
        // down to the next, up to the previous, a delta of 0 to none; the
        // window's own page commands, without the swipe's sliding.
        window.calls.clear();
        for (int delta : {-120, 120, 0}) {
            QGraphicsSceneWheelEvent turn(QEvent::GraphicsSceneWheel);
            turn.setScenePos(QPointF(400, 300));
            turn.setDelta(delta);
            QApplication::sendEvent(page.scene.get(), &turn);
            QVERIFY(turn.isAccepted());
        }
        // The turns are queued and not run inside the wheel event, so the list is still empty
        // here. processEvents() then delivers them in order. Three events leave two commands, as
        // the delta of 0 was accepted but turned nothing.
        QVERIFY(window.calls.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(window.calls, QStringList({QStringLiteral("nextPage"), QStringLiteral("prevPage")}));
        QCOMPARE(page.host.count(QStringLiteral("turnPageAnimated")), 0);

        // Zoomed in, with the scroll bars shown, the wheel scrolls the view
        // and turns no page; the event stops at the view.
        page.view->show();
        // The view must be shown first, because a scroll bar in a hidden window never reports
        // itself visible.
        page.view->setUniformScale(3.0);
        QTRY_VERIFY(page.view->verticalScrollBar()->isVisible());
        page.host.log.clear();
        window.calls.clear();
        QScrollBar *bar = page.view->verticalScrollBar();
        // Starting from the top leaves room to scroll down. A bar already at its end could not
        // move, and the check below would fail for the wrong reason.
        bar->setValue(bar->minimum());
        const int top = bar->value();
        const QPointF middle(page.view->viewport()->rect().center());
        // One notch down, sent to the viewport and not to the scene, since scrolling belongs to
        // the view and the event has to take the whole way through it.
        QWheelEvent wheel(middle, page.view->viewport()->mapToGlobal(middle.toPoint()), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(page.view->viewport(), &wheel);
        QVERIFY(wheel.isAccepted());
        QVERIFY2(bar->value() > top, qPrintable(QStringLiteral("%1 -> %2").arg(top).arg(bar->value())));
        QCoreApplication::processEvents();
        QVERIFY(window.calls.isEmpty());
        QCOMPARE(page.host.count(QStringLiteral("turnPageAnimated")), 0);
        page.view->setUniformScale(1.0);

        QSignalSpy next(page.scene.get(), &zt::ScrivoScene::turnNextPageFinished);
        // The return value tells whether a turn began. The second call comes while the first is
        // running and is refused with 0. After the finished signal the running flag is off and a
        // new turn can start.
        QCOMPARE(page.scene->startPageTurn(1), 1);
        QCOMPARE(page.scene->startPageTurn(0), 0);
        QVERIFY(next.wait(2000));
        QVERIFY(!page.scene->pageTurnRunning);
        QCOMPARE(page.scene->startPageTurn(1), 1);
    }

    void sceneRectangle()
    {
        ToolsPage page(QStringLiteral("rectangle"));
        page.scene->showGuideLines(page.view.get());
        page.scene->resetSceneRect(2.0);
        // With the guide lines shown, the rectangle gains 7.5 units on the left and at the top
        // only. Its right and bottom edges stay at 800 and 600, which is why the size is 807.5 x
        // 607.5.
        QCOMPARE(page.scene->sceneRect(), QRectF(-7.5, -7.5, 807.5, 607.5));
    }

    void drops()
    {
        ToolsPage page(QStringLiteral("drops"));
        QWidget source;
        // A picture file, whatever the case of its suffix.
        const QString picture = zt::test::TestEnv::freshDir(QStringLiteral("pictures")) + QStringLiteral("/Photo.JPG");
        // The drop opens the file, so a real picture is written. The format is named explicitly
        // and does not depend on the suffix whose case is being tested.
        QImage(10, 10, QImage::Format_RGB32).save(picture, "JPG");
        {
            QMimeData mime;
            mime.setUrls({QUrl::fromLocalFile(picture)});
            QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
            event.setMimeData(&mime);
            event.setScenePos(QPointF(50, 60));
            QApplication::sendEvent(page.scene.get(), &event);
        }
        QVERIFY(page.host.log.contains(QStringLiteral("imageFile Photo.JPG")));

        // A bare bitmap is saved under "dd" and inserted.
        {
            // The event only points to the mime data, so that object has to live until sendEvent()
            // returns; the block keeps both together.
            QMimeData mime;
            QImage bitmap(8, 8, QImage::Format_ARGB32);
            bitmap.fill(Qt::blue);
            mime.setImageData(bitmap);
            QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
            event.setMimeData(&mime);
            event.setScenePos(QPointF(70, 80));
            QApplication::sendEvent(page.scene.get(), &event);
        }
        // The filter includes the start of the path, so that the "imageFile" line of the first
        // drop does not match.
        const QStringList images = page.host.log.filter(QStringLiteral("image images/"));
        QCOMPARE(images.size(), 1);
        const QString src = images.first().section(QLatin1Char(' '), 1, 1);
        QVERIFY2(src.startsWith(QStringLiteral("images/user_images/dd")) && src.endsWith(QStringLiteral(".png")),
                 qPrintable(src));
        // The source is stored relative to the media folder. The check puts the two together again
        // and shows that the file was really written and not only named.
        QVERIFY(QFileInfo::exists(zt::mediaBaseDir(false) + src));

        // Copied objects: centred copies, staggered albums, malformed entries skipped.
        const int a = scenefixture::insertRow(page.pageId, selectionfixture::rectRow(0, 0, 100, 50));
        const int b = scenefixture::insertRow(page.pageId, selectionfixture::rectRow(0, 0, 20, 40));
        // Entries are separated by semicolons: "i" with a row id copies an object, "a" with a
        // number inserts an album. The leading empty entry, the unknown "x7", the bare "i" and
        // "iabc" must be skipped without stopping the valid ones after them.
        const QByteArray objects = QStringLiteral(";i%1;x7;i;iabc;i%2;a3;a4").arg(a).arg(b).toLatin1();
        // The same data is dropped without and with a source widget of this program. The checks
        // below cover both drops together and expect a single set of copies and albums, so just
        // one of the two may insert.
        for (bool fromHere : {false, true}) {
            QMimeData mime;
            mime.setData(QStringLiteral("application/Quorvane.objects"), objects);
            QGraphicsSceneDragDropEvent event(QEvent::GraphicsSceneDrop);
            event.setMimeData(&mime);
            event.setScenePos(QPointF(300, 300));
            if (fromHere)
                event.setSource(&source);
            QApplication::sendEvent(page.scene.get(), &event);
        }
        // Rows above the id of b are the copies. Each is centred on the drop point: 300 - 50 and
        // 300 - 25 for the 100 x 50 one, 300 - 10 and 300 - 20 for the 20 x 40 one. They go to
        // layer 110, not to the layer of their originals. The albums move by 5 from one to the
        // next.
        QCOMPARE(value(QStringLiteral("select group_concat(left || ',' || top || ',' || layer, ' ') from items"
                                      " where id > %1")
                           .arg(b))
                     .toString(),
                 QStringLiteral("250,275,110 290,280,110"));
        QCOMPARE(page.host.log.filter(QStringLiteral("album ")),
                 QStringList({QStringLiteral("album 3 300,300"), QStringLiteral("album 4 305,305")}));
    }

    void copyText()
    {
        ToolsPage page(QStringLiteral("copy"));
        QGraphicsItem *second = page.addRow(selectionfixture::rectRow(10, 10, 20, 20));
        QGraphicsItem *first = page.addRow(selectionfixture::rectRow(50, 50, 20, 20));
        // Without a selection the text is empty altogether and does not even contain the file
        // name.
        QCOMPARE(page.scene->copySelectionText(), QString());
        second->setSelected(true);
        first->setSelected(true);
        const int idA = dynamic_cast<zt::GraphicsFileItem *>(second)->id;
        const int idB = dynamic_cast<zt::GraphicsFileItem *>(first)->id;
        // Lines are ordered by id and not by the order of selection; min and max keep the
        // expectation independent of which row got the lower one. The arg() calls belong to the
        // literal alone, so a percent sign in the file's path is left untouched.
        QCOMPARE(page.scene->copySelectionText(), page.doc->fileName() + QStringLiteral("\n%1:rect\n%2:rect\n")
                                                                            .arg(std::min(idA, idB))
                                                                            .arg(std::max(idA, idB)));
    }

    void contextMenuAndNotes()
    {
        ToolsPage page(QStringLiteral("menu"));
        CommandWindow window;
        page.host.window = &window;

        // The dropper's right click opens nothing.
        page.host.tool = 8;
        QGraphicsSceneContextMenuEvent dropper(QEvent::GraphicsSceneContextMenu);
        dropper.setScenePos(QPointF(10, 10));
        QApplication::sendEvent(page.scene.get(), &dropper);
        QVERIFY(!page.scene->sceneContextMenu());

        page.host.tool = 0;
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        // Halves round upwards here: 10.5 gives 11 and -3.5 gives -3. The negative y also shows
        // that a click above the page keeps its place.
        event.setScenePos(QPointF(10.5, -3.5));
        scenetoolsCloseMenuSoon();
        QApplication::sendEvent(page.scene.get(), &event);
        QCOMPARE(page.scene->menuX(), 11);
        QCOMPARE(page.scene->menuY(), -3);
        QMenu *menu = page.scene->sceneContextMenu();
        QVERIFY(menu);
        // Compared with order and spelling, so the two blanks after the second entry count as
        // well.
        QCOMPARE(scenetoolsTexts(menu), QStringList({QStringLiteral("Vložit"), QStringLiteral("Odstranit  "),
                                                     QStringLiteral("Vytisknout..."), QStringLiteral("Vlastnosti...")}));
        QMenu *insert = scenetoolsSubMenu(menu, QStringLiteral("Vložit"));
        QVERIFY(insert);
        QCOMPARE(scenetoolsTexts(insert),
                 QStringList({QStringLiteral("Cvičení"), QStringLiteral("Hru"), QStringLiteral("Generovat"),
                              QStringLiteral("Text..."), QStringLiteral("Textové pole"), QStringLiteral("Poznámku..."),
                              QStringLiteral("Audio..."), QStringLiteral("Skok na stránku..."),
                              QStringLiteral("Skript..."), QStringLiteral("Odkaz na ZT soubor..."),
                              QStringLiteral("Odkaz na ext. soubor..."), QStringLiteral("Klíč..."),
                              QStringLiteral("Odkaz na serveru..."), QStringLiteral("Matematický výraz..."),
                              QStringLiteral("Doplňkovou stránku")}));
        QMenu *games = scenetoolsSubMenu(insert, QStringLiteral("Hru"));
        QVERIFY(scenetoolsTexts(games).contains(QStringLiteral("Doplňování a opravy......")));
        QCOMPARE(scenetoolsTexts(scenetoolsSubMenu(insert, QStringLiteral("Cvičení"))).size(), 13);
        QCOMPARE(scenetoolsTexts(scenetoolsSubMenu(insert, QStringLiteral("Generovat"))).size(), 10);
        // Entries reach the window's commands; those it lacks are disabled.
        for (QAction *action : insert->actions()) {
            if (action->text() == QLatin1String("Text...")) {
                QVERIFY(action->isEnabled());
                action->trigger();
            } else if (action->text() == QLatin1String("Audio...")) {
                QVERIFY(!action->isEnabled());
            }
        }
        QCOMPARE(window.calls, QStringList({QStringLiteral("insText")}));
        // The server note needs the window's dialog; it is anchored where the
        // menu was opened.
        QAction *serverNote = nullptr;
        for (QAction *action : insert->actions())
            if (action->text() == QLatin1String("Odkaz na serveru..."))
                serverNote = action;
        // Disabled because the host's serverNotes is false. The slot is then called directly,
        // which works without the entry and shows the point it passes on.
        QVERIFY(serverNote && !serverNote->isEnabled());
        page.host.log.clear();
        page.scene->slot_createNote();
        QCOMPARE(page.host.log, QStringList{QStringLiteral("serverNote 11,-3")});
        // A second right click reuses the menu.
        scenetoolsCloseMenuSoon();
        QApplication::sendEvent(page.scene.get(), &event);
        // The pointer is compared, not the content: the menu is built once and kept. Building a
        // new one per click would invalidate pointers such as the one held here.
        QCOMPARE(page.scene->sceneContextMenu(), menu);

        // A right click on a stored item opens the item's own menu.
        ActionRowItem *audio = page.addActionItem(QStringLiteral("audio"));
        QGraphicsSceneContextMenuEvent onItem(QEvent::GraphicsSceneContextMenu);
        onItem.setScenePos(QPointF(320, 320));
        QApplication::sendEvent(page.scene.get(), &onItem);
        QCOMPARE(audio->menus, 1);
        // The item's menu leaves the remembered point of the scene menu alone. Otherwise the notes
        // below would land at 320,320.
        QCOMPARE(page.scene->menuX(), 11);
        delete audio;

        // Notes go where the menu was opened; cancelling inserts nothing.
        page.scene->insNoteItem();
        QCOMPARE(page.rowCount(QStringLiteral("note")), 0);
        page.host.richTextAccepted = true;
        // Accepted with an empty text, which still stores a note: what counts is the answer and
        // not the content. The first group of the expected string below shows its empty source.
        page.scene->insNoteItem();
        page.host.richText = QStringLiteral("<p>klíč</p>");
        page.scene->insKeyNoteItem();
        QCOMPARE(value(QStringLiteral("select group_concat(left || ',' || top || ',' || width || ',' || height || ','"
                                      " || layer || ',' || src || ',' || prev_img, '|') from items where type = 'note'"))
                     .toString(),
                 QStringLiteral("11,-3,32,32,112,,|11,-3,32,32,112,<p>klíč</p>,:/general/resources/images/key.png"));
        // Each new note starts in the plain-text editor.
        QCOMPARE(page.host.richTextPlain, (QList<bool>{true, true, true}));
    }
};

// The classes with Q_OBJECT are defined in this .cpp and not in a header, so the moc include has
// to follow them here; without it their meta-objects would be missing at link time.
ZT_TEST_MAIN(TestSceneTools)
#include "tst_scenetools.moc"
