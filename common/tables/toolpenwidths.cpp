#include "common/tables/toolpenwidths.h"

#include "common/tables/toolid.h"
#include "config/scrivosettings.h"

#include <QSettings>
#include <QtGlobal>

namespace zt {

namespace {

int toolpenwidthsRead(QSettings *store, const char *key, int fallback)
{
    const QVariant value = store->value(QLatin1String(key));
    bool ok = false;
    const int width = value.toInt(&ok);
    if (!value.isValid() || !ok)
        return fallback;
    return qBound(1, width, 22);
}

QSettings *toolpenwidthsStore(QSettings *store)
{
    return store ? store : settings();
}

} // namespace

void ToolPenWidths::load(QSettings *store)
{
    QSettings *s = toolpenwidthsStore(store);
    geomTools = toolpenwidthsRead(s, "penWidthGeomTools", 8);
    freeHand = toolpenwidthsRead(s, "penWidthFreeHand", 8);
    eraser = toolpenwidthsRead(s, "penWidthEraser", 16);
    highlighter = toolpenwidthsRead(s, "penWidthHighlighter", 16);
    other = 8;
}

void ToolPenWidths::save(QSettings *store) const
{
    QSettings *s = toolpenwidthsStore(store);
    s->setValue(QStringLiteral("penWidthGeomTools"), geomTools);
    s->setValue(QStringLiteral("penWidthFreeHand"), freeHand);
    s->setValue(QStringLiteral("penWidthEraser"), eraser);
    s->setValue(QStringLiteral("penWidthHighlighter"), highlighter);
}

int ToolPenWidths::widthForTool(int tool) const
{
    switch (tool) {
    case ToolRect:
    case ToolEllipse:
    case ToolLine:
    case ToolPolygon:
        return geomTools;
    case ToolFreeHand:
        return freeHand;
    case ToolEraser:
        return eraser;
    case ToolHighlighter:
        return highlighter;
    default:
        return other;
    }
}

void ToolPenWidths::setWidthForTool(int tool, int width)
{
    switch (tool) {
    case ToolRect:
    case ToolEllipse:
    case ToolLine:
    case ToolPolygon:
        geomTools = width;
        break;
    case ToolFreeHand:
        freeHand = width;
        break;
    case ToolEraser:
        eraser = width;
        break;
    case ToolHighlighter:
        highlighter = width;
        break;
    default:
        other = width;
        break;
    }
}

} // namespace zt
