#include "dialogs/lists/chapterlist.h"

#include "document/scrivofile.h"

#include <QSet>
#include <algorithm>

namespace zt {

namespace {

struct ChapterlistSibling {
    int id;
    int ord;
    bool rightPart;
};

// The walk below one chapter; visited guards against a stored tree whose
// parents run in a cycle.
void chapterlistAppend(QList<ChapterListEntry> &list, const ScrivoFile *document, int parentId, int depth,
                       QSet<int> &visited)
{
    const QHash<int, ChapterRecord> &chapters = document->chapterCache();
    QList<ChapterlistSibling> siblings;
    for (int id : document->childChapters(parentId)) {
        const ChapterRecord &chapter = chapters[id];
        siblings.append({id, document->pageOrd(chapter.pageId), chapter.rightPart});
    }
    std::sort(siblings.begin(), siblings.end(), [](const ChapterlistSibling &a, const ChapterlistSibling &b) {
        if (a.ord != b.ord)
            return a.ord < b.ord;
        if (a.rightPart != b.rightPart)
            return !a.rightPart;
        return a.id < b.id;
    });
    for (const ChapterlistSibling &sibling : siblings) {
        if (visited.contains(sibling.id))
            continue;
        visited.insert(sibling.id);
        if (chapters[sibling.id].showInPanel)
            list.append({sibling.id, depth});
        chapterlistAppend(list, document, sibling.id, depth + 1, visited);
    }
}

} // namespace

void appendChapterSubtree(QList<ChapterListEntry> &list, const ScrivoFile *document, int parentId, int depth)
{
    if (!document)
        return;
    QSet<int> visited{parentId};
    chapterlistAppend(list, document, parentId, depth, visited);
}

QList<ChapterListEntry> chapterList(const ScrivoFile *document)
{
    QList<ChapterListEntry> list;
    appendChapterSubtree(list, document, 1, 0);
    return list;
}

} // namespace zt
