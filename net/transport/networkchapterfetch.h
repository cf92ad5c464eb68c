#pragma once
// The chapter files of network videos fetched over the program's network road,
// as alternatives (NetObjAlter); installed by the start-up for the scene.

#include "scene/items/media/chapterfilefetch.h"

namespace zt {

class NetworkChapterFetch : public ChapterFileFetch {
public:
    ChapterFileRequest *createGet(const QList<QUrl> &alternatives) override;
};

// The one instance the start-up installs.
NetworkChapterFetch &networkChapterFetch();

} // namespace zt
