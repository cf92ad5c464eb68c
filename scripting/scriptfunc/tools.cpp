// The classroom tools of the window driven by page scripts: the free-hand
// strokes of the current page, pen width, colours, the current tool and
// cursor, the fill tool's colour filters, palette, shade and drawing aids.

#include "scripting/scriptfunc.h"

#include "common/parsing/texthelpers.h"
#include "common/pictures/floodfill.h"
#include "common/tables/constanttables.h"
#include "config/currentlogin.h"
#include "scene/freehand/freehandscene.h"
#include "scene/scenestate.h"
#include "scene/scrivoscene.h"
#include "scripting/scriptfunc/lookup.h"
#include "scripting/scripthost.h"

#include <QGraphicsView>
#include <QPixmap>

namespace zt {

using namespace scriptfunc;

namespace {

QString toolsLogin()
{
    ScriptHost *host = scriptHost();
    return host ? host->userLogin() : QString();
}

int toolsPageId(FreeHandScene *scene)
{
    return scene ? scene->currentPageId() : 0;
}

// A drawing aid's pivot and turn as a page script gives them.
AidPlacement toolsAidPlacement(int x, int y, int angle)
{
    AidPlacement place;
    place.pivot = QPoint(x, y);
    place.angle = angle;
    return place;
}

// Adds the colour's red, green and blue to the list unless they are there.
void toolsAddColour(QVector<QRgb> &list, const QString &text)
{
    QColor colour;
    colour.setNamedColor(text);
    const QRgb rgb = colour.rgb() & 0xffffff;
    for (QRgb entry : qAsConst(list)) {
        if ((entry & 0xffffff) == rgb)
            return;
    }
    list.append(qRgb(qRed(rgb), qGreen(rgb), qBlue(rgb)));
}

} // namespace

void ScriptFunc::clearFreeHand()
{
    if (FreeHandScene *scene = pageScene()) {
        scene->finishStroke(toolsPageId(scene));
        scene->clearFreeHand(toolsLogin(), toolsPageId(scene));
    }
}

void ScriptFunc::hideFreeHand()
{
    if (FreeHandScene *scene = pageScene())
        scene->hideFreeHand(toolsPageId(scene));
}

void ScriptFunc::showFreeHand()
{
    if (FreeHandScene *scene = pageScene())
        scene->showFreeHand(toolsPageId(scene));
}

void ScriptFunc::drawFreeHand(int x, int y, int dx, int dy, QString color, int lineWidth, bool highLighter)
{
    FreeHandScene *scene = pageScene();
    if (!scene)
        return;
    const QColor colour = highLighter ? QColor(255, 255, 0, 0x70) : textToColor(color);
    scene->drawFreeHand(toolsLogin(), toolsPageId(scene), x, y, dx, dy, colour, lineWidth);
}

void ScriptFunc::eraseFreeHand(int x, int y, int dx, int dy, double eraserWidth)
{
    if (FreeHandScene *scene = pageScene())
        scene->eraseFreeHand(toolsLogin(), toolsPageId(scene), x, y, dx, dy, eraserWidth);
}

void ScriptFunc::undoFreeHand()
{
    if (ScriptHost *host = scriptHost())
        host->undoFreeHand();
}

void ScriptFunc::setPenWidth(int penWidth)
{
    if (ScriptHost *host = scriptHost())
        host->setPenWidth(penWidth);
}

void ScriptFunc::setFreeHandScale(int fhs)
{
    freeHandScaleOverride = fhs >= 1 && fhs <= 4 ? fhs : -1;
}

void ScriptFunc::fillIgnoreColor(QString color)
{
    fillOnlyColors().clear();
    toolsAddColour(fillIgnoreColors(), color);
}

void ScriptFunc::clearFillIgnoreColor()
{
    fillIgnoreColors().clear();
}

void ScriptFunc::fillOnlyColor(QString color)
{
    fillIgnoreColors().clear();
    toolsAddColour(fillOnlyColors(), color);
}

void ScriptFunc::clearFillOnlyColor()
{
    fillOnlyColors().clear();
}

void ScriptFunc::setFgCol(QString color)
{
    if (ScriptHost *host = scriptHost())
        host->setPenColor(textToColor(color));
}

void ScriptFunc::setBgCol(QString color)
{
    if (ScriptHost *host = scriptHost())
        host->setBrushColor(textToColor(color));
}

QString ScriptFunc::getFgCol()
{
    ScriptHost *host = scriptHost();
    return host ? host->penColor().name() : QString();
}

QString ScriptFunc::getBgCol()
{
    ScriptHost *host = scriptHost();
    return host ? host->brushColor().name() : QString();
}

void ScriptFunc::setTool(int ord)
{
    if (ScriptHost *host = scriptHost())
        host->selectTool(ord);
}

void ScriptFunc::setCursor(int ord)
{
    ScriptHost *host = scriptHost();
    QGraphicsView *view = host ? host->pageView() : nullptr;
    if (!view)
        return;
    const QString icon = ord >= 1 && ord <= 17 && ord < ToolIdCount ? toolIconPaths[ord] : QString();
    const QPixmap picture = icon.isEmpty() ? QPixmap() : QPixmap(icon);
    if (picture.isNull()) {
        view->viewport()->unsetCursor();
        return;
    }
    const bool pen = ord == ToolFreeHand || ord == ToolHighlighter;
    view->viewport()->setCursor(pen ? QCursor(picture, 0, 61) : QCursor(picture));
}

void ScriptFunc::hideColPal()
{
    if (ScriptHost *host = scriptHost())
        host->setPaletteShown(false);
}

void ScriptFunc::showColPal()
{
    if (ScriptHost *host = scriptHost())
        host->setPaletteShown(true);
}

void ScriptFunc::showColPalAt(int x, int y)
{
    if (ScriptHost *host = scriptHost())
        host->showPaletteAt(x, y);
}

void ScriptFunc::hideShade()
{
    if (auto *scene = dynamic_cast<ScrivoScene *>(pageScene()))
        scene->hideShade();
}

void ScriptFunc::showShade(int alpha)
{
    if (auto *scene = dynamic_cast<ScrivoScene *>(pageScene()))
        scene->showShade(unsigned(alpha));
}

void ScriptFunc::showMarker(int x, int y, int angle, int length)
{
    if (ScriptHost *host = scriptHost()) {
        AidPlacement place = toolsAidPlacement(x, y, angle);
        place.length = length;
        host->showMarkerAt(place);
    }
}

void ScriptFunc::hideMarker()
{
    if (ScriptHost *host = scriptHost())
        host->hideAid(0);
}

void ScriptFunc::showRuler(int x, int y, int angle, float scale, int length)
{
    if (ScriptHost *host = scriptHost()) {
        AidPlacement place = toolsAidPlacement(x, y, angle);
        place.scale = scale;
        place.length = length;
        host->showRulerAt(place);
    }
}

void ScriptFunc::hideRuler()
{
    if (ScriptHost *host = scriptHost())
        host->hideAid(1);
}

void ScriptFunc::showTrigRuler(int x, int y, int angle, float scale)
{
    if (ScriptHost *host = scriptHost()) {
        AidPlacement place = toolsAidPlacement(x, y, angle);
        place.scale = scale;
        host->showTrigRulerAt(place);
    }
}

void ScriptFunc::hideTrigRuler()
{
    if (ScriptHost *host = scriptHost())
        host->hideAid(2);
}

void ScriptFunc::showProtractor(int x, int y, int angle)
{
    if (ScriptHost *host = scriptHost())
        host->showProtractorAt(toolsAidPlacement(x, y, angle));
}

void ScriptFunc::hideProtractor()
{
    if (ScriptHost *host = scriptHost())
        host->hideAid(3);
}

void ScriptFunc::showCompass(int x, int y, int angle, int len, int height)
{
    if (ScriptHost *host = scriptHost()) {
        AidPlacement place = toolsAidPlacement(x, y, angle);
        place.length = len;
        place.height = height;
        host->showCompassAt(place);
    }
}

void ScriptFunc::hideCompass()
{
    if (ScriptHost *host = scriptHost())
        host->hideAid(4);
}

void ScriptFunc::setMeasure(bool measure)
{
    if (ScriptHost *host = scriptHost())
        host->setMeasure(measure);
}

void ScriptFunc::setSnapToPoints(bool snapToPoints)
{
    if (ScriptHost *host = scriptHost())
        host->setSnapToPoints(snapToPoints);
}

} // namespace zt
