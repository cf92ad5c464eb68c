// The window's tool bars and the tool, pen and brush commands (ToolCommands):
// the graphics tool bar that keeps the current tool, the colour tool bar, the
// floating tool box of tablet mode with its colour and pen-width pop-ups, the
// geometry mode with its tool bar, the layer command and the floating main menu.

#include "common/widgets/colorpalette.h"
#include "common/widgets/fgbgcolchooser.h"
#include "common/widgets/floatmainmenu.h"
#include "common/parsing/texthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/widgets/penwidthslider.h"
#include "common/tables/toolid.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "mainwindow/toolbars/colpaltoolbarmainwindow.h"
#include "mainwindow/toolbars/geomtoolbar.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/toolbars/scrollboxcolpalmw.h"
#include "mainwindow/toolbars/toolcommands.h"
#include "mainwindow/toolbars/toolcommandshost.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/loading/pageloader.h"
#include "scene/scenehost.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"
#include "scene/shapes/antialiasshapes.h"

#include <QAbstractGraphicsShapeItem>
#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QGraphicsLineItem>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QSlider>
#include <QToolBar>
#include <QVBoxLayout>

namespace zt {

namespace {

// The tablet tool box's colour buttons: a 40 x 40 picture with a square from
// (9, 9) to (30, 30), no outline; the pen's colour on white, or white on the
// brush's colour.
QIcon mainwindowtoolbarsColourIcon(const QColor &background, const QColor &square)
{
    QPixmap picture(40, 40);
    picture.fill(background);
    QPainter painter(&picture);
    // A QRect made from two points includes both corners, so the square is 22 pixels wide (30 - 9
    // + 1) and leaves a margin of 9 on each side.
    painter.fillRect(QRect(QPoint(9, 9), QPoint(30, 30)), square);
    return QIcon(picture);
}

// The pen width button: one round point of the pen's colour and width in the
// middle of a white 40 x 40 picture; nothing for a width of 0.
QIcon mainwindowtoolbarsWidthIcon(int width, const QColor &colour)
{
    QPixmap picture(40, 40);
    picture.fill(Qt::white);
    // Qt draws a pen of width 0 as a one-pixel cosmetic line, so without this test a width of 0
    // would still leave a dot.
    if (width != 0) {
        QPainter painter(&picture);
        // The round cap turns the single point into a disc whose diameter is the pen width; a
        // width above 40 runs past the edge of the picture.
        painter.setPen(QPen(QBrush(colour), width, Qt::SolidLine, Qt::RoundCap));
        painter.drawPoint(20, 20);
    }
    return QIcon(picture);
}

QString mainwindowtoolbarsTr(const char *text)
{
    // The context must stay the one given to QT_TRANSLATE_NOOP in setup(), otherwise the texts
    // marked there are not found and show untranslated.
    return QCoreApplication::translate("zt::MainWindow", text);
}

} // namespace

ToolCommandsHost::~ToolCommandsHost() = default;

ToolCommands::ToolCommands(PanelHost &panels, ToolCommandsHost &host) : m_panels(panels), m_host(host) {}

// Defined here because deleting the unique_ptr members needs the complete tool bar classes, which
// the header only declares.
ToolCommands::~ToolCommands() = default;

int ToolCommands::currentToolId() const
{
    // Before setup() the answer is 0, which a caller cannot tell from tool number 0.
    return m_graphicsTools ? m_graphicsTools->currentTool() : 0;
}

// The graphics tool bar keeps the tool; it tells the page scene of the change.
void ToolCommands::selectTool(int tool)
{
    // The upper limit is a literal and does not follow ToolIdCount, the bound that probeText()
    // uses. Calls made before setup() are dropped too.
    if (tool < 0 || tool > 17 || !m_graphicsTools)
        return;
    m_graphicsTools->selectTool(tool);
}

void ToolCommands::setup()
{
    Ui_MainWindow *form = m_host.form();
    QMainWindow *window = m_panels.mainWindow();
    // The order matters: the colour tool bar is built with a pointer to the graphics tool bar,
    // which afterwards gets a pointer back. release() cuts that second link before it deletes the
    // colour tool bar.
    m_graphicsTools = std::make_unique<GraphicsToolBar>(form->graphicsToolBar);
    m_colPalToolBar = std::make_unique<ColPalToolBarMainWindow>(form->colPalToolBar, m_graphicsTools.get());
    m_graphicsTools->setColorToolBar(m_colPalToolBar.get());
    // Tool boxes anywhere in the program (the painter's too) follow the one
    // current tool, and their floating buttons can be dropped on the trash.
    ScrollBox::setCurrentToolSource([] {
        // The function is stored for the whole program, so it captures nothing and finds the
        // window on each call; without a window or its tool bar it answers 0.
        PanelHost *host = existingPanelHost();
        GraphicsToolBar *tools = host ? host->graphicsTools() : nullptr;
        return tools ? tools->currentTool() : 0;
    });
    ScrollBox::setTrashHover([](const QPoint &globalPos) {
        SceneHost *host = sceneHost();
        return host && host->hoverTrash(globalPos);
    });

    // The window is the parent of the three actions and deletes them, so this class keeps plain
    // pointers and never frees them.
    m_penColorAction = new QAction(mainwindowtoolbarsTr("Barva tahu"), window);
    m_brushColorAction = new QAction(mainwindowtoolbarsTr("Barva výplně"), window);
    m_penWidthAction = new QAction(mainwindowtoolbarsTr("Síla tahu"), window);
    m_penColorAction->setToolTip(mainwindowtoolbarsTr("Barva tahu"));
    m_brushColorAction->setToolTip(mainwindowtoolbarsTr("Barva výplně"));
    m_penWidthAction->setToolTip(mainwindowtoolbarsTr("Síla tahu"));
    // The window's slots of the three pop-ups, by name.
    QObject::connect(m_penColorAction, SIGNAL(triggered()), window, SLOT(slot_selPenColor_triggered()));
    // Connections by name are checked only at run time: if a window slot is renamed, this still
    // compiles, but the command does nothing and Qt just prints a warning.
    QObject::connect(m_brushColorAction, SIGNAL(triggered()), window, SLOT(slot_selBrushColor_triggered()));
    QObject::connect(m_penWidthAction, SIGNAL(triggered()), window, SLOT(slot_selPenWidth_triggered()));
    // The lambda uses this although the context object is the window. The sender belongs to this
    // object, so the connection ends when the colour tool bar is deleted, in release() or in the
    // destructor.
    QObject::connect(m_colPalToolBar.get(), &ColPalToolBar::penColorChanged, window,
                     [this] { redrawToolBoxIcons(); });
    QObject::connect(m_colPalToolBar.get(), &ColPalToolBar::bgColorChanged, window,
                     [this] { redrawToolBoxIcons(); });
    QObject::connect(m_colPalToolBar.get(), &ColPalToolBar::penWidthChanged, window,
                     [this] { redrawToolBoxIcons(); });
    // The signals above report later changes only, so the first icons are drawn by a direct call.
    redrawToolBoxIcons();
    // Program tests follow the tool and the colours through the state probe.
    QObject::connect(m_graphicsTools.get(), &GraphicsToolBar::toolSelected, window, [this] {
        if (!m_host.isShowingPage())
            m_panels.writeStateProbe();
    });
    QObject::connect(m_colPalToolBar.get(), &ColPalToolBar::penColorChanged, window,
                     [this] { m_panels.writeStateProbe(); });

    if (isTabletOpt()) {
        // Tablet mode: the tools and the colour commands in one touch strip.
        const int s = qMax(32, prefs().tabletToolsSize);
        // The two bars are hidden, not removed: the objects behind them still keep the tool, the
        // colours and the pen width that the touch strip works with.
        form->graphicsToolBar->hide();
        form->colPalToolBar->hide();
        // The touch strip stays where it is.
        form->tabletToolBar->setFloatable(false);
        form->tabletToolBar->setMovable(false);
        form->tabletToolBar->show();
        // The size used here is at least 32, which keeps the icons at 24 pixels or more; a setting
        // of 20 gives buttons of 32 and icons of 24. applyBasicTools() sets the sizes again with a
        // lower limit of 1.
        m_floatToolBox = new ScrollBox(form->tabletToolBar, QSize(s - 8, s - 8), QSize(s, s), false);
        // The pen tools and the colours come first; the shapes, the text, the
        // inserts and the capture ("h") hide while the box shows only the
        // basic tools.
        auto addTool = [this](int tool, bool extra) {
            // This is the graphics tool bar's own action, not a copy, so its checked and enabled
            // states are the same in both places.
            QAction *action = m_graphicsTools->toolAction(tool);
            action->setProperty("t", tool);
            if (extra)
                action->setProperty("h", true);
            m_floatToolBox->addAction(action);
        };
        // For actions that are not tools: they get the "h" mark but no tool number in "t".
        auto addExtra = [this](QAction *action) {
            action->setProperty("h", true);
            m_floatToolBox->addAction(action);
        };
        for (int tool : {ToolSelect, ToolHand, ToolFreeHand, ToolHighlighter, ToolEraser})
            addTool(tool, false);
        m_floatToolBox->addAction(m_penWidthAction);
        addTool(ToolFill, false);
        m_floatToolBox->addAction(m_penColorAction);
        m_floatToolBox->addAction(m_brushColorAction);
        addTool(ToolDropper, false);
        for (int tool : {ToolLine, ToolRect, ToolPolygon, ToolEllipse})
            addTool(tool, true);
        addExtra(form->actionGeomMode);
        addTool(ToolText, true);
        GraphicsToolBar *tools = m_graphicsTools.get();
        const struct {
            const char *icon;
            const char *tip;
            void (GraphicsToolBar::*insert)();
        } inserts[] = {
            {":/graphicstoolbox/resources/images/add_note.png", QT_TRANSLATE_NOOP("zt::MainWindow", "Nová poznámka"),
             &GraphicsToolBar::on_insNote_clicked},
            {":/graphicstoolbox/resources/images/new_image.png", QT_TRANSLATE_NOOP("zt::MainWindow", "Nový obrázek"),
             &GraphicsToolBar::on_insImage_clicked},
            {":/graphicstoolbox/resources/images/add_exc.png", QT_TRANSLATE_NOOP("zt::MainWindow", "Nové cvičení"),
             &GraphicsToolBar::on_insExc_clicked},
        };
        for (const auto &insert : inserts) {
            auto *action = new QAction(QIcon(QString::fromLatin1(insert.icon)), mainwindowtoolbarsTr(insert.tip), window);
            action->setToolTip(mainwindowtoolbarsTr(insert.tip));
            // The table holds member function pointers, so one connect call serves the three
            // insert commands.
            QObject::connect(action, &QAction::triggered, tools, insert.insert);
            addExtra(action);
        }
        addTool(ToolCaptureImage, true);
        // Both calls follow the last addAction(), so the box is complete when the graphics tool
        // bar learns of it.
        m_floatToolBox->init();
        m_graphicsTools->setFloatToolBox(m_floatToolBox);
    } else {
        // On the desktop m_floatToolBox stays null, and the other methods test that pointer to
        // tell whether there is a tool box.
        form->tabletToolBar->hide();
    }
}

void ToolCommands::applyBasicTools()
{
    if (!m_floatToolBox)
        return;
    // Buttons of the configured size, icons 8 pixels smaller; a size from the
    // settings too small for that still gets a one-pixel icon.
    const int s = qMax(1, prefs().tabletToolsSize);
    // A setting of 48 gives icons of 40 in buttons of 48; a setting of 5 gives icons of 1 in
    // buttons of 5, because 5 - 8 would be negative.
    const int icon = qMax(1, s - 8);
    m_floatToolBox->setSizes(QSize(icon, icon), QSize(s, s));
    ScrivoFile *document = currentDocument();
    // The preference is read only once the document is known to exist and to be open. It must be
    // exactly "1", and the user's flag for showing all tools overrides it.
    const bool basic = document && document->isOpen()
        && document->preference(QStringLiteral("basicTools")) == QLatin1String("1")
        && !prefs().flag(PrefAlwaysAllTools);
    // 0 is passed for the basic tools alone and -1 in all other cases, also when no document is
    // open.
    m_floatToolBox->setExpanded(basic ? 0 : -1);
}

QString ToolCommands::probeText() const
{
    // The text is empty before setup() and again after release(), when one of the two bars is
    // missing.
    if (!m_graphicsTools || !m_colPalToolBar)
        return QString();
    auto rectText = [](const QRect &r) {
        return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QString text;
    text += QStringLiteral("tool=") + QString::number(m_graphicsTools->currentTool()) + QLatin1Char('\n');
    text += QStringLiteral("penColor=") + colorToText(m_colPalToolBar->penColor()) + QLatin1Char('\n');
    text += QStringLiteral("brushColor=") + colorToText(m_colPalToolBar->brushColor()) + QLatin1Char('\n');
    text += QStringLiteral("penWidth=") + QString::number(m_colPalToolBar->penWidth()) + QLatin1Char('\n');
    text += QStringLiteral("penTool=")
            + QLatin1String(m_graphicsTools->toolAction(ToolFreeHand)->isEnabled() ? "on" : "off") + QLatin1Char('\n');
    QWidget *view = m_panels.view();
    if (view && view->isVisible()) {
        // Positions are written in screen coordinates, as x, y, width and height.
        text += QStringLiteral("pageView=") + rectText(QRect(view->mapToGlobal(QPoint(0, 0)), view->size()))
                + QLatin1Char('\n');
        // Whether the page is painted through OpenGL (tablet mode where the X
        // server offers it) or by the raster engine.
        const auto *pageView = dynamic_cast<const ScrivoView *>(view);
        text += QStringLiteral("pageViewport=")
                + QLatin1String(pageView && pageView->glViewport() ? "opengl" : "raster") + QLatin1Char('\n');
    }
    for (int tool = 0; tool < ToolIdCount; ++tool) {
        // widgetForAction() returns null for an action that is not on the bar. In tablet mode the
        // bar is hidden, so its buttons are not visible and no such lines are written.
        QWidget *button = m_host.form()->graphicsToolBar->widgetForAction(m_graphicsTools->toolAction(tool));
        if (button && button->isVisible())
            text += QStringLiteral("toolButton%1=").arg(tool)
                    + rectText(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())) + QLatin1Char('\n');
    }
    QWidget *chooser = m_colPalToolBar->chooser();
    if (chooser && chooser->isVisible())
        text += QStringLiteral("colourChooser=") + rectText(QRect(chooser->mapToGlobal(QPoint(0, 0)), chooser->size()))
                + QLatin1Char('\n');
    ColorPalette *palette = m_colPalToolBar->palette();
    if (palette->isVisible()) {
        // The palette is read as a single line of cells along its longer side: with 20 rows and 1
        // column the cells are item(0, 0) to item(19, 0), with 1 row and 20 columns item(0, 0) to
        // item(0, 19).
        for (int cell = 0; cell < palette->rowCount() * palette->columnCount(); ++cell) {
            QTableWidgetItem *item =
                palette->rowCount() >= palette->columnCount() ? palette->item(cell, 0) : palette->item(0, cell);
            if (!item)
                continue;
            // visualItemRect() answers in viewport coordinates, so the corner is mapped through
            // the viewport and not through the table, whose frame or headers would shift it.
            const QRect r = palette->visualItemRect(item);
            text += QStringLiteral("paletteCell%1=").arg(cell)
                    + rectText(QRect(palette->viewport()->mapToGlobal(r.topLeft()), r.size())) + QLatin1Char('\n');
        }
    }
    return text;
}

void ToolCommands::release()
{
    // The graphics tool bar holds a plain pointer to the colour tool bar, which must be cleared
    // before the reset below or it would dangle.
    if (m_graphicsTools)
        m_graphicsTools->setColorToolBar(nullptr);
    // The colour tool bar keeps its widths and colours for the next start.
    m_colPalToolBar.reset();
}

void ToolCommands::redrawToolBoxIcons()
{
    // After release() the three actions still exist; they simply keep their last icons.
    if (!m_colPalToolBar)
        return;
    m_penColorAction->setIcon(mainwindowtoolbarsColourIcon(Qt::white, m_colPalToolBar->penColor()));
    m_brushColorAction->setIcon(mainwindowtoolbarsColourIcon(m_colPalToolBar->brushColor(), Qt::white));
    m_penWidthAction->setIcon(mainwindowtoolbarsWidthIcon(m_colPalToolBar->penWidth(), m_colPalToolBar->penColor()));
}

// The colour pop-ups open beside their button of the tablet tool box.
void ToolCommands::selectPenColor()
{
    auto *popup = new ScrollBoxColPalMW(false);
    // The pop-up's top left corner goes 8 pixels right of and 26 above the button's centre: a
    // centre at (100, 400) gives (108, 374).
    const QPoint at = m_floatToolBox ? m_floatToolBox->buttonCenterGlobal(m_penColorAction) : QPoint();
    popup->move(at + QPoint(8, -26));
    popup->show();
    popup->activateWindow();
}

void ToolCommands::selectBrushColor()
{
    // The argument true makes the pop-up hand its colour to the brush instead of the pen; the
    // placing is the same as in selectPenColor().
    auto *popup = new ScrollBoxColPalMW(true);
    const QPoint at = m_floatToolBox ? m_floatToolBox->buttonCenterGlobal(m_brushColorAction) : QPoint();
    popup->move(at + QPoint(8, -26));
    popup->show();
    popup->activateWindow();
}

void ToolCommands::selectPenWidth()
{
    auto *popup = new PenWidthSlider;
    const int s = prefs().tabletToolsSize;
    QSize frame(140, 32);
    QSize slider(137, 29);
    int offset = 16;
    // From a tool size of 64 on, the frame grows with it and keeps the proportion of the small
    // one, 140 to 32 or 35 to 8. A size of 64 gives a frame of 280 x 64, a slider of 277 x 61 and
    // an offset of 32. Multiplying before dividing keeps the precision of the integers.
    if (s >= 64) {
        frame = QSize(35 * s / 8, s);
        slider = frame - QSize(3, 3);
        offset = s / 2;
    }
    // Equal minimum and maximum sizes fix the size of the frame, and the same is done for the
    // slider.
    popup->setMinimumSize(frame);
    popup->setMaximumSize(frame);
    popup->slider()->setMinimumSize(slider);
    popup->slider()->setMaximumSize(slider);
    popup->slider()->move(2, 2);
    if (m_colPalToolBar) {
        QSlider *source = m_colPalToolBar->penWidthSlider();
        // The range has to be set before the value, since QSlider clamps a value to the range it
        // has at that moment.
        popup->slider()->setRange(source->minimum(), source->maximum());
        popup->slider()->setValue(source->value());
        // setValue() sends no signal when the slider already has that value, so the pop-up's slot
        // is called directly to take the starting width.
        popup->slot_valueChanged(source->value());
        // Connected last, so that filling in the starting value is not sent back. Later moves go
        // to the tool bar's own slider, which remains the holder of the width.
        QObject::connect(popup->slider(), &QSlider::valueChanged, source, &QSlider::setValue);
    }
    const QPoint at = m_floatToolBox ? m_floatToolBox->buttonCenterGlobal(m_penWidthAction) : QPoint();
    // The offset is half the frame's height, so the pop-up starts at the button's centre and is
    // centred on it vertically.
    popup->move(at - QPoint(0, offset));
    popup->show();
    popup->activateWindow();
    // Kept in a QPointer, which turns null by itself when the pop-up is deleted.
    m_penWidthPopup = popup;
}

bool ToolCommands::isGeomMode() const
{
    Ui_MainWindow *form = m_host.form();
    // The check mark of the form's action is the only record of the mode; no member repeats it.
    return form && form->actionGeomMode->isChecked();
}

int ToolCommands::geomPenStyle() const
{
    // Both tests are needed: the tool bar is only hidden when the mode ends, so its existence does
    // not mean that the mode is on.
    return isGeomMode() && m_geomToolBar ? m_geomToolBar->penStyle() : 1;
}

void ToolCommands::switchGeomMode()
{
    Ui_MainWindow *form = m_host.form();
    // The action has already been toggled when this runs; the method follows the check mark and
    // does not change it.
    const bool on = form->actionGeomMode->isChecked();
    // The bar is built once, on the first switch into the mode; later switches only show or hide
    // it.
    if (on && !m_geomToolBar && m_graphicsTools) {
        QList<QAction *> entries;
        for (int tool : {ToolPoint, ToolLine, ToolRect, ToolPolygon, ToolEllipse})
            entries << m_graphicsTools->toolAction(tool);
        // The null entries part the list into drawing tools, aids and switches, so code that walks
        // it must expect them.
        entries << nullptr << form->actionShowRuler << form->actionShowProtractor << form->actionShowTrigRuler
                << m_host.ensureCompassAction() << nullptr << measureNewItemsAction() << snapToPointsAction();
        QMainWindow *window = m_panels.mainWindow();
        m_geomToolBar = new GeomToolBar(entries, form->actionGeomMode, window);
        // QMainWindow tells tool bars apart by object name when it saves and restores its state,
        // and the same name is passed for the dock layout below. The layout is applied after
        // addToolBar(), when the bar is already in the window.
        m_geomToolBar->setObjectName(QStringLiteral("GeomToolBar"));
        window->addToolBar(m_geomToolBar);
        m_host.applyDockLayoutOf(QStringLiteral("GeomToolBar"), m_geomToolBar);
    }
    if (m_geomToolBar)
        m_geomToolBar->setVisible(on);
    // Lines and shapes show or drop their geometry-mode look.
    if (ScrivoScene *scene = m_panels.pageScene()) {
        const QList<QGraphicsItem *> items = scene->items();
        for (QGraphicsItem *item : items) {
            auto *stored = dynamic_cast<GraphicsFileItem *>(item);
            if (!stored)
                continue;
            // Only items that are both stored in the document's file and drawn as a line or shape
            // are refreshed; others, such as pictures, are left alone.
            if (!dynamic_cast<QGraphicsLineItem *>(item) && !dynamic_cast<QAbstractGraphicsShapeItem *>(item))
                continue;
            item->update();
            stored->updateTransformFrame();
        }
    }
}

void ToolCommands::changeLayer()
{
    bool ok = false;
    // The number starts at 1 and can run from 1 to 99; ok stays false when the dialog is
    // cancelled, and nothing is changed then.
    const int layer = modalGetInt(dialogParentWindow(), mainwindowtoolbarsTr("Změna vrstvy"),
                                  mainwindowtoolbarsTr("Číslo vrstvy:"), 1, 1, 99, 1, &ok);
    if (!ok)
        return;
    // Document and scene are fetched after the dialog has closed, so the layer goes to what is
    // open at that time.
    ScrivoFile *document = currentDocument();
    ScrivoScene *scene = m_panels.pageScene();
    if (!document || !scene)
        return;
    const QList<QGraphicsItem *> selected = scene->selectedItems();
    for (QGraphicsItem *item : selected) {
        // The group test comes first so that a group has its layer set as a whole, even if it also
        // passes the test for a single item.
        if (auto *group = dynamic_cast<ItemGroup *>(item))
            document->setGroupLayer(group->id, layer);
        else if (auto *stored = dynamic_cast<GraphicsFileItem *>(item))
            document->setItemLayer(stored->id, layer);
    }
    // The loop writes the layers to the document only, so the page is shown again to bring the
    // screen in line.
    showActPage();
}

bool ToolCommands::titleUpdatePending()
{
    const ScrivoFile *document = currentDocument();
    // The state is read only for an open document; any value other than 0 counts as pending.
    return document && document->isOpen() && document->titleUpdateState != 0;
}

void ToolCommands::showFloatMainMenu()
{
    auto *menu = new FloatMainMenu(m_host.form()->menuBar->actions(), nullptr);
    menu->setWindowTitle(mainwindowtoolbarsTr("Hlavní menu"));
    const int size = prefs().tabletToolsSize;
    // A size of 60 gives rows of 54 pixels and a font of 10 points. Below 6 the division yields 0,
    // which Qt refuses as a point size, hence the minimum of 1. A size of 0 or less keeps the
    // default rows and font.
    if (size > 0) {
        menu->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        menu->verticalHeader()->setDefaultSectionSize(int(size * 0.9));
        QFont font = menu->font();
        font.setPointSize(qMax(1, size / 6));
        menu->setFont(font);
    }
    menu->horizontalHeader()->hide();
    // Hiding the vertical header does not undo its section size, which still sets the height of
    // the rows.
    menu->verticalHeader()->hide();
    QDialog frame(dialogParentWindow());
    frame.setWindowTitle(menu->windowTitle());
    auto *layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(menu);
    // A chosen command hides the menu, which closes the frame.
    QObject::connect(menu, &QObject::destroyed, &frame, &QDialog::accept, Qt::QueuedConnection);
    if (isTabletOpt()) {
        execInCustomWindow(&frame);
    } else {
        frame.setWindowState(Qt::WindowMaximized);
        execModalDialog(&frame);
    }
    QObject::disconnect(menu, &QObject::destroyed, &frame, &QDialog::accept);
    delete menu;
}

} // namespace zt
