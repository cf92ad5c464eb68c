// The page scene's side of the window's aid switches: taking the drawing aids
// off the scene, and the scene rectangle that fits the page to the view.

#include "scene/scrivoscene.h"

#include "common/widgets/floatcolorpalettewidget.h"
#include "scene/aids/compass.h"
#include "scene/aids/floatcolorpalette.h"
#include "scene/aids/guidelines.h"
#include "scene/aids/marker.h"
#include "scene/aids/protractor.h"
#include "scene/aids/ruler.h"
#include "scene/aids/trigruler.h"

#include "scene/aids/guidelinesruler.h"
#include "scene/pageshowhost.h"

#include <QGraphicsView>

namespace zt {

namespace {

// Returns true only when the aid was on this scene, so the hide methods refresh the drawing state
// after a real removal and do nothing on a repeated hide. QGraphicsScene::removeItem does not
// delete the item but passes its ownership back to the caller, so the member pointer stays valid
// for the next showing.
bool scrivosceneaidsTakeOff(QGraphicsScene *scene, QGraphicsItem *aid)
{
    // A null aid has not been made yet; one already taken off reports a null scene and stops here
    // too.
    if (!aid || aid->scene() != scene)
        return false;
    scene->removeItem(aid);
    return true;
}

} // namespace

void ScrivoScene::hideMarker()
{
    // The refresh comes after the removal, so it already finds the scene without the aid; the
    // other hide methods keep the same order.
    if (scrivosceneaidsTakeOff(this, marker))
        updateFastDrawing();
}

void ScrivoScene::hideRuler()
{
    if (scrivosceneaidsTakeOff(this, ruler))
        updateFastDrawing();
}

void ScrivoScene::hideTrigRuler()
{
    if (scrivosceneaidsTakeOff(this, trigRuler))
        updateFastDrawing();
}

void ScrivoScene::hideProtractor()
{
    if (scrivosceneaidsTakeOff(this, protractor))
        updateFastDrawing();
}

void ScrivoScene::hideCompass()
{
    if (scrivosceneaidsTakeOff(this, compass))
        updateFastDrawing();
}

void ScrivoScene::fitAidsToView(QGraphicsView *forView)
{
    adaptOverlaysToView(forView);
}

// An aid that was made but is hidden still gets its line, with 0 as the first value; one never
// made gets none. The palette colours and the guide lines have a line in every case.
QString ScrivoScene::aidsProbeText()
{
    // Fixed notation with three decimals and a point in any locale, so 1.5 becomes "1.500" and
    // texts can be compared exactly.
    auto n = [](double v) { return QString::number(v, 'f', 3); };
    auto shown = [this](QGraphicsItem *aid) { return QLatin1String(aid && aid->scene() == this ? "1" : "0"); };
    QString text;
    if (ruler) {
        const QPointF p = ruler->mapToScene(ruler->pivot());
        text += QStringLiteral("aidRuler=%1,%2,%3,%4,%5,%6\n")
                    .arg(shown(ruler), n(p.x()), n(p.y()), n(ruler->rotation()), n(ruler->length()),
                         QLatin1String(ruler->partner() ? "1" : "0"));
    }
    if (trigRuler) {
        const QPointF p = trigRuler->mapToScene(trigRuler->pivot());
        text += QStringLiteral("aidTrigRuler=%1,%2,%3,%4,%5,%6\n")
                    .arg(shown(trigRuler), n(p.x()), n(p.y()), n(trigRuler->rotation()), n(trigRuler->size()),
                         QLatin1String(trigRuler->partner() ? "1" : "0"));
    }
    if (protractor)
        text += QStringLiteral("aidProtractor=%1\n").arg(shown(protractor));
    if (compass) {
        QPointF tip;
        double angle = 0;
        double radius = 0;
        compass->geometry(&tip, &angle, &radius, nullptr);
        const QPointF hole = compass->mapToScene(compass->drawHole());
        text += QStringLiteral("aidCompass=%1,%2,%3,%4,%5,%6,%7,%8\n")
                    .arg(shown(compass), n(tip.x()), n(tip.y()), n(compass->rotation()), n(radius),
                         n(compass->opening()), n(hole.x()), n(hole.y()));
    }
    if (m_colorPalette) {
        // The floating palette: shown, its screen corner, the marked circle
        // and the colours of the circles.
        QPoint corner;
        // The position goes from scene to viewport to screen coordinates; without a view the
        // corner stays 0,0.
        if (QGraphicsView *v = view())
            corner = v->viewport()->mapToGlobal(v->mapFromScene(m_colorPalette->scenePos()));
        const FloatColorPaletteWidget *panel = m_colorPalette->paletteWidget();
        text += QStringLiteral("colPal=%1,%2,%3,%4\n")
                    .arg(QLatin1String(m_colorPalette->scene() == this && m_colorPalette->isVisible() ? "1" : "0"))
                    .arg(corner.x())
                    .arg(corner.y())
                    .arg(panel->markedCellIndex());
    }
    {
        QStringList colours;
        // QColor::name() gives #rrggbb without alpha, so colours differing only in opacity read
        // the same.
        for (const QColor &colour : paletteColors)
            colours << colour.name();
        text += QStringLiteral("colPalColors=") + colours.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    if (PageShowHost *host = pageShowHost()) {
        QStringList checked;
        // The list fixes the order of the values: "1,0,0,1" means that ruler and compass are
        // checked. Without a host the whole line is left out.
        for (PageAidAction action :
             {PageAidAction::Ruler, PageAidAction::TrigRuler, PageAidAction::Protractor, PageAidAction::Compass})
            checked << QLatin1String(host->aidActionChecked(action) ? "1" : "0");
        text += QStringLiteral("aidActions=") + checked.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    if (m_guideLines && m_guideLines->isVisible()) {
        QList<double> ys;
        QList<double> xs;
        m_guideLines->positions(ys, xs);
        QStringList yTexts;
        for (double y : ys)
            yTexts << n(y);
        const GuideLinesRuler *top = m_guideLines->topRuler();
        text += QStringLiteral("guideLines=%1,%2,%3\n")
                    .arg(n(top->innerTop()), n(top->innerLeft()), yTexts.join(QLatin1Char(';')));
    } else {
        // Guide lines not made and guide lines hidden both give this empty value.
        text += QStringLiteral("guideLines=\n");
    }
    return text;
}

void ScrivoScene::fitSceneRect(double scale)
{
    // Dividing by the scale keeps the margin constant on screen: at scale 0.5 it is 30 scene
    // units, at 2 it is 7.5. The test for a positive scale also prevents a division by zero.
    const double margin = (m_guideLines && m_guideLines->isVisible() && scale > 0) ? 15.0 / scale : 0.0;
    // The margin is added to the size because the origin moved by as much, which keeps the right
    // and bottom edges on the page's: with width 800 and margin 30 the rectangle runs from -30
    // over 830 units to 800.
    setSceneRect(QRectF(-margin, -margin, m_pageWidth + margin, m_pageHeight + margin));
}

void ScrivoScene::fitScrollingSceneRect(double scale)
{
    // The page keeps its full height; the view scrolls over it.
    fitSceneRect(scale);
}

} // namespace zt
