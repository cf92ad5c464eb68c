#pragma once
// What the photo database search says to the school's photo database and how
// it reads the answers. Three requests under the base address ("https://" and
// the host): "/photodb/top_dirs.php" lists the top-level folders,
// "/photodb/filter.php?d=...&t=...&p=..." searches, "/photodb/thumbs.php?i=...&v=..."
// sends thumbnails; the files themselves lie under "/indexer/". Every answer
// holds two plain HTML tables, `<table id="images"` first and `<table id="video"`
// after it, whose rows are read strictly (lower-case tags, no attributes, no
// blanks inside a tag); a cell decodes only "&lt;" and then "&amp;".

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

namespace zt {

class PhotodbSearchDialogData;

// The largest reply of the folder list, a search or a thumbnail batch, and of
// one file, read before anything is allocated for more.
constexpr qint64 kPhotodbReplyCap = 64ll * 1024 * 1024;
constexpr qint64 kPhotodbFileCap = 512ll * 1024 * 1024;

QString photodbTopDirsAddress(const QString &base);
// folders: the ticked folders in their on-screen order (the request lists
// them the other way round); words: already without diacritics, lower case.
QString photodbSearchQuery(const QStringList &folders, const QString &types, const QStringList &words);
QString photodbSearchAddress(const QString &base, const QStringList &folders, const QString &types,
                             const QStringList &words);
// The query of a thumbnail batch ("i=1,2&v=7"); empty when no id is given.
QString photodbThumbsQuery(const QList<int> &pictureIds, const QList<int> &videoIds);
// The address of one file: base + "/indexer/" + folder path + "/" + name.
// Each path part is percent-encoded, so "?" and "#" stay part of the name.
QUrl photodbFileUrl(const QString &base, const QString &relativePath);

// One table of a reply, from its start marker (searched from `from`); each
// row's cells go to the callback, which may refuse the row. False when the
// table is missing, a row is malformed or refused, or anything but a row or the
// table's end follows. `end` then stands behind what was read.
bool photodbReadTableRows(const QByteArray &reply, const QByteArray &marker, int cellCount, int from, int &end,
                          const std::function<bool(QByteArray *cells)> &row);

// The folder list: true when both tables were read; the lists hold what was
// read so far either way.
bool photodbParseTopDirs(const QByteArray &reply, QStringList &imageFolders, QStringList &videoFolders);
// A search reply read into new rows (appended to rows, owned by the caller),
// each linked to its cache entry where the cache holds one. True when both
// tables were read and every id is a number.
bool photodbParseFilterReply(const QByteArray &reply, QList<PhotodbSearchDialogData *> &rows);

// A text cell: UTF-8 up to its first zero byte.
QString photodbCellText(const QByteArray &cell);
// A time cell: every blank becomes two line feeds, so date and time stand on
// lines of their own.
QByteArray photodbCellTime(const QByteArray &cell);

struct PhotodbThumbnailCell {
    char type = 'I';
    int id = 0;
    QByteArray png;
};
// The rows of a thumbnail reply: both tables searched from the start; a
// missing table, a malformed row or an id that is no number ends that table.
QList<PhotodbThumbnailCell> photodbReadThumbnails(const QByteArray &reply);
// The (type, id) pairs that the address of a thumbnail batch asked for.
QList<QPair<char, int>> photodbRequestedThumbnails(const QUrl &url);
// The ids of the rows in state 0 (not yet asked for), by type.
void photodbThumbnailIds(const QList<PhotodbSearchDialogData *> &rows, QList<int> &pictureIds,
                         QList<int> &videoIds);
// A finished thumbnail batch: every loaded row it asked for goes back to state
// 0; unless it failed, each thumbnail that loads as a PNG is stored in the cache
// (kept no higher than 120) and linked to its row, and a row whose cell is no
// PNG goes to state 2 at 120 x 120. The (type, id) pairs received.
QList<QPair<char, int>> photodbTakeThumbnails(const QUrl &url, bool failed, const QByteArray &reply,
                                              const QList<PhotodbSearchDialogData *> &loaded);
// The size a thumbnail is kept at: no higher than 120, the width following
// (at least 1).
QSize photodbThumbnailSize(const QSize &size);

} // namespace zt
