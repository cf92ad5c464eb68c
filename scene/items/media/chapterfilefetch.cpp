/*
 * Holds one program-wide pointer to the installed fetch, null until set and never deleted here.
 */
#include "scene/items/media/chapterfilefetch.h"

namespace zt {

namespace {

ChapterFileFetch *g_chapterFileFetch = nullptr;

} // namespace

void setChapterFileFetch(ChapterFileFetch *fetch)
{
    g_chapterFileFetch = fetch;
}

ChapterFileFetch *chapterFileFetch()
{
    return g_chapterFileFetch;
}

} // namespace zt
