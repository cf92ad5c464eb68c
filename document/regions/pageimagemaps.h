#pragma once
// The image maps of one page's items, read with one statement while the page's
// items are made: every picture item asks for its own maps, and a statement per
// item was a noticeable part of building a page of pictures. While a scope is
// alive on this thread, ScrivoFile::imageMapsOfImage answers for the items it
// covers from what it read, as long as nothing has been written on that
// connection since (any insert, update or delete, of image maps or not, sends
// the callers back to reading the rows themselves). Scopes nest; the innermost
// one answers.

#include "document/records/fileitem.h"
#include "document/regions/imagemapregion.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>

struct sqlite3;

namespace zt {

class PageImageMaps {
public:
    // Reads the maps of the page's rows among rows (those of another page are
    // not covered) on db.
    PageImageMaps(int pageId, const QList<FileItem> &rows, const QSqlDatabase &db);
    ~PageImageMaps();
    PageImageMaps(const PageImageMaps &) = delete;
    PageImageMaps &operator=(const PageImageMaps &) = delete;

    // The maps of the image as read by the innermost scope, when it covers the
    // image on that connection and they are still current; false otherwise.
    static bool find(int imageId, const QSqlDatabase &db, QList<Region> *maps);

private:
    bool current(const QSqlDatabase &db) const;

    PageImageMaps *m_outer;
    sqlite3 *m_handle = nullptr;
    qint64 m_changes = 0;
    QSet<int> m_covered;
    QHash<int, QList<Region>> m_maps;
};

} // namespace zt
