/*
 * Works out which snap mark an object of the current page may carry, and builds the scripts a run
 * puts on those objects. A mark is checked against the other rows of the page through
 * game2marksTaken; game2EnsureSnapMark picks one without touching the row, and game2MarkObject
 * puts it into the row and the store. The script functions depend on no document: they turn a
 * value into a quoted literal and place it in two calls on q.
 */
#include "games/search/game2marks.h"

#include "document/records/fileitem.h"
#include "document/scrivofile.h"

namespace zt {

namespace {

int game2marksPage()
{
    ScrivoFile *document = currentDocument();
    return document ? document->actPageId() : -1;
}

// Whether an object of the page other than itemId carries the mark.
bool game2marksTaken(int mark, int itemId, int pageId)
{
    const QList<FileItem> items = ScrivoFile::findItems(-1, pageId, QString(), QString(), QString());
    for (const FileItem &item : items)
        if (item.id != itemId && item.snapMark == mark)
            return true;
    return false;
}

} // namespace

int game2EnsureSnapMark(const FileItem &row)
{
    ScrivoFile *document = currentDocument();
    const int page = game2marksPage();
    const int mark = row.snapMark;
    // The row's own id is left out of the check, so an object that already has a unique mark keeps
    // it.
    if (mark > 0 && !game2marksTaken(mark, row.id, page))
        return mark;
    if (!document)
        return mark;
    // With marks 1, 2 and 4 on the page, the loop stops at 3; an id of -1 means that no item was
    // found.
    int free = 1;
    while (document->selectItemsBySnapMark(free, page).id != -1)
        ++free;
    return free;
}

bool game2MarkObject(FileItem &row)
{
    const int mark = game2EnsureSnapMark(row);
    if (mark == row.snapMark)
        return true;
    ScrivoFile *document = currentDocument();
    if (!document)
        return false;
    const int former = row.snapMark;
    row.snapMark = mark;
    if (document->updateItem(row))
        return true;
    row.snapMark = former;
    return false;
}

bool game2TypedMarkAllowed(int mark, int itemId)
{
    // -1 or 0 names no object: the game would drop the item's question.
    return mark > 0 && !game2marksTaken(mark, itemId, game2marksPage());
}

QString game2ScriptString(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        const ushort u = c.unicode();
        switch (u) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\'': out += QLatin1String("\\'"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\b': out += QLatin1String("\\b"); break;
        case '\f': out += QLatin1String("\\f"); break;
        case '\v': out += QLatin1String("\\v"); break;
        default:
            if (u < 0x20 || u == 0x7f || u == 0x2028 || u == 0x2029)
                out += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

QString game2ClickScript(const QString &value, int gameItemId)
{
    return QStringLiteral("q.set(\"game2value\", ") + game2ScriptString(value) + QStringLiteral(");\nq.action(")
           + QString::number(gameItemId) + QStringLiteral(");");
}

} // namespace zt
