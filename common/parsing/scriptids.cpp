#include "common/parsing/scriptids.h"

#include <QRegExp>

namespace zt {

namespace {

QList<QCallArgSpec> scriptidsTable(const char *const spec[], int count)
{
    // Each entry: the function name followed by its argument digits.
    QList<QCallArgSpec> table;
    for (int i = 0; i < count; ++i) {
        const QStringList parts = QString::fromLatin1(spec[i]).split(QLatin1Char(' '));
        for (int k = 1; k < parts.size(); ++k)
            table.append(QCallArgSpec{parts.first(), parts.at(k).toInt()});
    }
    return table;
}

void scriptidsCollect(QSet<int> &ids, const QString &text, const QMap<int, int> &positions)
{
    for (auto it = positions.constBegin(); it != positions.constEnd(); ++it) {
        bool ok = false;
        const int id = text.mid(it.key(), it.value()).toInt(&ok, 10);
        if (ok)
            ids.insert(id);
    }
}

} // namespace

const QList<QCallArgSpec> &itemIdFunctionSpecs()
{
    static const char *const spec[] = {
        "itemId 1", "hide 1", "show 1", "showAt 1", "move 1", "pos 1", "rotate 1", "scale 1", "action 1",
        "setLayer 1", "switchLayer 1 2", "isLastDropId 1", "isLastDragId 1", "copyNewImg 1", "isOverRect 1",
        "isOverItem 1 2", "isVisible 1", "saveItemState 1", "restoreItemState 1", "deleteItemState 1",
        "getOCRText 1", "isLayer 1", "edit 1", "switchVisibility 1 2", "getX 1", "getY 1", "getWidth 1",
        "getHeight 1", "getTextField 1", "mapImg 1 2 3 4", "setItemScript 1", "setItemHidden 1",
        "setTextBgCol 1", "flipImg 1", "playAudio 1", "playVideo2 1", "getSingleChoiceText 1",
        "getSingleChoiceValue 1", "setSingleChoiceBgCol 1", "setTextFieldBgCol 1", "gifPlay 1", "gifPause 1",
        "gifStop 1", "gifModify 1", "getSingleChoiceImageValue 1", "animate 1 4", "animateItem 1 2 5",
        "getSnapMark 1", "setSnapMark 1"};
    static const QList<QCallArgSpec> table = scriptidsTable(spec, int(sizeof spec / sizeof *spec));
    return table;
}

const QList<QCallArgSpec> &groupIdFunctionSpecs()
{
    static const char *const spec[] = {"groupId 1",   "hideGroup 1",  "showGroup 1",
                                       "actionGroup 1", "posGroup 1", "moveGroup 1",
                                       "scaleGroup 1", "rotateGroup 1", "isGroupVisible 1"};
    static const QList<QCallArgSpec> table = scriptidsTable(spec, int(sizeof spec / sizeof *spec));
    return table;
}

QMap<int, int> itemIdPositions(const QString &text)
{
    QMap<int, int> map = findQCallNumberArgs(text, itemIdFunctionSpecs());

    // Every number of a "new Array(1, 2, 3)" list.
    const QRegExp array(QStringLiteral("\\bnew\\s+Array\\s*[(]\\s*(\\d+(\\s*,\\s*\\d+)*)\\s*[)]"));
    const QRegExp digits(QStringLiteral("\\b\\d+\\b"));
    int from = 0;
    for (int p; (p = array.indexIn(text, from)) >= 0;) {
        from = p + array.matchedLength();
        int h = array.pos(1);
        const int e = h + array.cap(1).size();
        do {
            h = digits.indexIn(text, h);
            if (h < 0)
                break;
            map.insert(h, digits.matchedLength());
            h += digits.matchedLength();
        } while (h < e);
    }

    // Every plain number argument of a call of an "f_" function.
    const QRegExp call(QStringLiteral("\\bf_[a-zA-Z0-9_]*\\s*([(][^()]+[)])"));
    const QRegExp number(QStringLiteral("[(,]\\s*(\\d+)\\s*[,)]"));
    from = 0;
    for (int m; (m = call.indexIn(text, from)) >= 0;) {
        from = m + call.matchedLength();
        int o = call.pos(1);
        for (;;) {
            const int r = number.indexIn(text, o);
            if (r < 0 || r >= from)
                break;
            o = number.pos(1);
            map.insert(o, number.cap(1).size());
            o += number.cap(1).size();
        }
    }
    return map;
}

QMap<int, int> groupIdPositions(const QString &text)
{
    return findQCallNumberArgs(text, groupIdFunctionSpecs());
}

void replaceIdsAtPositions(QString &text, const QMap<int, int> &positions, const QHash<int, int> &idMap)
{
    for (auto it = positions.constEnd(); it != positions.constBegin();) {
        --it;
        bool ok = false;
        const int id = text.mid(it.key(), it.value()).toInt(&ok, 10);
        if (!ok || !idMap.contains(id) || idMap.value(id) == id)
            continue;
        text.replace(it.key(), it.value(), QString::number(idMap.value(id)));
    }
}

void rewriteScriptIds(QString &text, const QHash<int, int> &itemIdMap, const QHash<int, int> &groupIdMap)
{
    replaceIdsAtPositions(text, itemIdPositions(text), itemIdMap);
    replaceIdsAtPositions(text, groupIdPositions(text), groupIdMap);
}

void itemIdsInScript(QSet<int> &ids, const QString &text)
{
    scriptidsCollect(ids, text, itemIdPositions(text));
}

void groupIdsInScript(QSet<int> &ids, const QString &text)
{
    scriptidsCollect(ids, text, groupIdPositions(text));
}

} // namespace zt
