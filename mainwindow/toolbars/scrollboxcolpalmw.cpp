/*
 * Carries a picked colour to the pen or the brush of the window's colour tool bar and keeps the
 * page's floating palette out of the way meanwhile. The constructor hides that palette only if it
 * was visible and notes this in a flag; the destructor shows it again only when the flag is set.
 */
#include "mainwindow/toolbars/scrollboxcolpalmw.h"

#include "mainwindow/panelhost.h"
#include "mainwindow/toolbars/colpaltoolbarmainwindow.h"
#include "scene/aids/floatcolorpalette.h"
#include "scene/scrivoscene.h"

namespace zt {

ScrollBoxColPalMW::ScrollBoxColPalMW(bool brush) : forBrush(brush)
{
    connect(this, qOverload<QColor>(&ScrollBoxColPal::colorSelected), this, &ScrollBoxColPalMW::slot_done);
    PanelHost *window = existingPanelHost();
    ScrivoScene *scene = window ? window->pageScene() : nullptr;
    if (scene && scene->colorPalette() && scene->colorPalette()->isVisible()) {
        scene->colorPalette()->hide();
        hidPagePalette = true;
    }
}

ScrollBoxColPalMW::~ScrollBoxColPalMW()
{
    if (!hidPagePalette)
        return;
    // Window and scene are looked up again because neither pointer was kept while the pop-up was
    // open.
    PanelHost *window = existingPanelHost();
    ScrivoScene *scene = window ? window->pageScene() : nullptr;
    if (scene && scene->colorPalette())
        scene->colorPalette()->show();
}

void ScrollBoxColPalMW::slot_done(QColor color)
{
    PanelHost *window = existingPanelHost();
    ColPalToolBarMainWindow *colours = window ? window->colPalToolBar() : nullptr;
    if (!colours)
        return;
    if (forBrush)
        colours->setBrushColor(color);
    else
        colours->setPenColor(color);
}

} // namespace zt
