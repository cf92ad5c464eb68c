#pragma once
// The ordered chapter tree of the open document as the lists show it: every
// chapter below the root (id 1) that the panel lists, depth first, siblings by
// the ord of their start page (chapters without a known page first), then the
// left half before the right half, then by id. A chapter the panel does not
// list hides only itself: its sub-chapters keep the depth they have in the tree.

#include <QList>

namespace zt {

class ScrivoFile;

struct ChapterListEntry {
    int chapterId = -1;
    int depth = 0; // 0 for a child of the root chapter
};

// The whole tree below the root chapter; empty without a document.
QList<ChapterListEntry> chapterList(const ScrivoFile *document);
// Appends the part below one chapter, its children at the given depth.
void appendChapterSubtree(QList<ChapterListEntry> &list, const ScrivoFile *document, int parentId, int depth);

} // namespace zt
