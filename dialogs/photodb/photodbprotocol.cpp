/*
 * Builds the request addresses for the photo database server and turns its HTML table replies into
 * folder lists, result rows and thumbnails. The replies are read by photodbReadTableRows(), which
 * passes the cells of each row to a callback supplied by the parser. For thumbnails,
 * photodbThumbnailIds() picks rows with requestState 0, photodbThumbsQuery() writes their ids as a
 * query, and photodbTakeThumbnails() later recovers the ids from the address to match the reply to
 * the loaded rows. A row and its cache entry point at each other, so both pointers have to change
 * together.
 */
#include "dialogs/photodb/photodbprotocol.h"

#include "common/parsing/htmltablerow.h"
#include "common/tables/constanttables.h"
#include "dialogs/photodb/thumbnailcache.h"

#include <QPixmap>
#include <QVector>
#include <cmath>

namespace zt {

QString photodbTopDirsAddress(const QString &base)
{
    return base + QStringLiteral("/photodb/top_dirs.php");
}

// The folder list runs from the innermost folder outwards and is reversed into a path. Folders
// {"c", "b", "a"}, types "I" and words {"x y", "z"} give "d=a%2Fb%2Fc&t=I&p=x%20y+z". The types
// are inserted without encoding.
QString photodbSearchQuery(const QStringList &folders, const QString &types, const QStringList &words)
{
    QStringList reversed;
    for (int i = folders.size() - 1; i >= 0; --i)
        reversed << folders.at(i);
    // toPercentEncoding leaves exactly the letters, digits, "-", ".", "_" and "~".
    QString query = QStringLiteral("d=")
        + QString::fromLatin1(QUrl::toPercentEncoding(reversed.join(QLatin1Char('/'))))
        + QStringLiteral("&t=") + types;
    if (!words.isEmpty()) {
        QStringList encoded;
        for (const QString &word : words)
            encoded << QString::fromLatin1(QUrl::toPercentEncoding(word));
        // A plus inside a word was encoded as "%2B", so a bare one can only separate words.
        query += QStringLiteral("&p=") + encoded.join(QLatin1Char('+'));
    }
    return query;
}

QString photodbSearchAddress(const QString &base, const QStringList &folders, const QString &types,
                             const QStringList &words)
{
    return base + QStringLiteral("/photodb/filter.php?") + photodbSearchQuery(folders, types, words);
}

// Ids {3, 5} and {7} give "i=3,5&v=7"; an empty list drops its part, and two empty lists give an
// empty query. photodbRequestedThumbnails() reads this form back.
QString photodbThumbsQuery(const QList<int> &pictureIds, const QList<int> &videoIds)
{
    const auto joined = [](const QList<int> &ids) {
        QStringList texts;
        for (int id : ids)
            texts << QString::number(id);
        return texts.join(QLatin1Char(','));
    };
    QStringList parts;
    if (!pictureIds.isEmpty())
        parts << QStringLiteral("i=") + joined(pictureIds);
    if (!videoIds.isEmpty())
        parts << QStringLiteral("v=") + joined(videoIds);
    return parts.join(QLatin1Char('&'));
}

QUrl photodbFileUrl(const QString &base, const QString &relativePath)
{
    QStringList parts;
    // Each part is encoded by itself so that the slashes stay separators: "a b/c#1.jpg" becomes
    // "a%20b/c%231.jpg". A bare "#" would cut the address off there.
    for (const QString &part : relativePath.split(QLatin1Char('/')))
        parts << QString::fromLatin1(QUrl::toPercentEncoding(part));
    return QUrl(base + photoIndexerPath + parts.join(QLatin1Char('/')), QUrl::TolerantMode);
}

// Returns true only if the table is read through to its closing tag. A missing marker, an
// unexpected tag, a malformed row or a false from the callback ends it with false, though earlier
// rows have already gone to the callback. On success end lies just behind the table, where a
// search for the next one can start.
bool photodbReadTableRows(const QByteArray &reply, const QByteArray &marker, int cellCount, int from, int &end,
                          const std::function<bool(QByteArray *cells)> &row)
{
    const int start = reply.indexOf(marker, from);
    if (start < 0)
        return false;
    QVector<QByteArray> cells(cellCount);
    // Steps past the "<" of the marker itself, so the next "<" found is the first tag inside the
    // table.
    int position = start + 1;
    end = position;
    for (;;) {
        const int open = reply.indexOf('<', position);
        if (open < 0)
            return false;
        end = open;
        if (reply.mid(open + 1, 3) == "tr>") {
            // With "<" at 30, the content of "<tr>" starts at 34; readHtmlTableRow() is expected
            // to move position past the row.
            position = open + 4;
            if (!readHtmlTableRow(cells.data(), cellCount, position, reply)) {
                end = position;
                return false;
            }
            end = position;
            if (!row(cells.data()))
                return false;
        } else if (reply.mid(open + 1, 7) == "/table>") {
            end = open + 8;
            return true;
        } else {
            return false;
        }
    }
}

QString photodbCellText(const QByteArray &cell)
{
    // The text ends at the first NUL byte, if the cell holds one.
    const int zero = cell.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? cell : cell.left(zero));
}

QByteArray photodbCellTime(const QByteArray &cell)
{
    const int zero = cell.indexOf('\0');
    QByteArray time = zero < 0 ? cell : cell.left(zero);
    // Each space becomes a line break plus an empty line: "a b" turns into "a", a blank line and
    // "b".
    time.replace(' ', "\n\n");
    return time;
}

bool photodbParseTopDirs(const QByteArray &reply, QStringList &imageFolders, QStringList &videoFolders)
{
    int end = 0;
    if (!photodbReadTableRows(reply, QByteArrayLiteral("<table id=\"images\""), 1, 0, end, [&](QByteArray *cells) {
            imageFolders << photodbCellText(cells[0]);
            return true;
        }))
        return false;
    // The search starts behind the image table, so the video table must follow it. Passing end
    // twice works because the start is taken by value.
    return photodbReadTableRows(reply, QByteArrayLiteral("<table id=\"video\""), 1, end, end, [&](QByteArray *cells) {
        videoFolders << photodbCellText(cells[0]);
        return true;
    });
}

// Appends newly allocated rows, images before videos. Rows read before a failure stay in the list
// even when false is returned, so the caller has to deal with them in both cases.
bool photodbParseFilterReply(const QByteArray &reply, QList<PhotodbSearchDialogData *> &rows)
{
    const auto reader = [&rows](char type) {
        return [&rows, type](QByteArray *cells) {
            bool ok = false;
            const int id = cells[0].toInt(&ok);
            // An id that isn't a number stops the whole parse, before a row is allocated.
            if (!ok)
                return false;
            auto *row = new PhotodbSearchDialogData;
            row->id = id;
            row->path = photodbCellText(cells[1]);
            row->name = photodbCellText(cells[2]);
            row->created = photodbCellTime(cells[3]);
            row->changed = photodbCellTime(cells[4]);
            row->type = type;
            if (ThumbnailCacheEntry *entry = thumbnailCacheFind(type, id)) {
                // An entry has one owner. The former row loses its pointer before the new one
                // takes over, or two rows would refer to the same entry.
                if (entry->owner)
                    entry->owner->thumbnailEntry = nullptr;
                entry->owner = row;
                row->thumbnailEntry = entry;
                row->thumbnailWidth = entry->width;
                row->thumbnailHeight = entry->height;
            }
            rows << row;
            return true;
        };
    };
    int end = 0;
    if (!photodbReadTableRows(reply, QByteArrayLiteral("<table id=\"images\""), 5, 0, end, reader('I')))
        return false;
    return photodbReadTableRows(reply, QByteArrayLiteral("<table id=\"video\""), 5, end, end, reader('V'));
}

QList<PhotodbThumbnailCell> photodbReadThumbnails(const QByteArray &reply)
{
    QList<PhotodbThumbnailCell> result;
    const auto read = [&](const QByteArray &marker, char type) {
        int end = 0;
        // The result is ignored on purpose of keeping what was read: thumbnails before a broken
        // row still count. Each table is searched from the beginning, so their order doesn't
        // matter and one may be absent.
        photodbReadTableRows(reply, marker, 2, 0, end, [&](QByteArray *cells) {
            bool ok = false;
            const int id = cells[0].toInt(&ok);
            if (!ok)
                return false;
            result << PhotodbThumbnailCell{type, id, cells[1]};
            return true;
        });
    };
    read(QByteArrayLiteral("<table id=\"images\""), 'I');
    read(QByteArrayLiteral("<table id=\"video\""), 'V');
    return result;
}

QList<QPair<char, int>> photodbRequestedThumbnails(const QUrl &url)
{
    QList<QPair<char, int>> requested;
    const QString address = url.toString(QUrl::FullyEncoded);
    const int question = address.lastIndexOf(QLatin1Char('?'));
    if (question < 0)
        return requested;
    for (const QString &part : address.mid(question + 1).split(QLatin1Char('&'))) {
        // Skips parts without a value, such as "i=", and names longer than one letter.
        if (part.size() < 3 || part.at(1) != QLatin1Char('='))
            continue;
        const QChar kind = part.at(0);
        if (kind != QLatin1Char('i') && kind != QLatin1Char('v'))
            continue;
        const char type = kind == QLatin1Char('i') ? 'I' : 'V';
        for (const QString &idText : part.mid(2).split(QLatin1Char(','))) {
            bool ok = false;
            const int id = idText.toInt(&ok);
            if (ok)
                requested << qMakePair(type, id);
        }
    }
    return requested;
}

void photodbThumbnailIds(const QList<PhotodbSearchDialogData *> &rows, QList<int> &pictureIds,
                         QList<int> &videoIds)
{
    for (const PhotodbSearchDialogData *row : rows) {
        // Rows in another state are left out, among them those photodbTakeThumbnails() marked with
        // 2 after an undecodable picture.
        if (row->requestState != 0)
            continue;
        if (row->type == 'I')
            pictureIds << row->id;
        else if (row->type == 'V')
            videoIds << row->id;
    }
}

// Finishes one thumbnail request: resets the rows it asked for, then stores the pictures received.
// The returned list names every thumbnail in the reply, including undecodable ones; after a
// failure it is empty.
QList<QPair<char, int>> photodbTakeThumbnails(const QUrl &url, bool failed, const QByteArray &reply,
                                              const QList<PhotodbSearchDialogData *> &loaded)
{
    const QList<QPair<char, int>> asked = photodbRequestedThumbnails(url);
    for (PhotodbSearchDialogData *row : loaded) {
        // Done before the check for failure, so that rows of a failed request can be picked again
        // by photodbThumbnailIds().
        if (asked.contains(qMakePair(row->type, row->id)))
            row->requestState = 0;
    }
    QList<QPair<char, int>> received;
    if (failed)
        return received;
    const auto firstRow = [&loaded](char type, int id) -> PhotodbSearchDialogData * {
        for (PhotodbSearchDialogData *row : loaded) {
            if (row->type == type && row->id == id)
                return row;
        }
        return nullptr;
    };
    for (const PhotodbThumbnailCell &cell : photodbReadThumbnails(reply)) {
        received << qMakePair(cell.type, cell.id);
        QPixmap pixmap;
        if (!pixmap.loadFromData(cell.png, "PNG")) {
            if (PhotodbSearchDialogData *row = firstRow(cell.type, cell.id)) {
                // State 2 keeps the row out of later id lists, and the fixed size gives it a
                // 120x120 area without a picture.
                row->requestState = 2;
                row->thumbnailWidth = 120;
                row->thumbnailHeight = 120;
            }
            continue;
        }
        const QSize size = photodbThumbnailSize(pixmap.size());
        if (size != pixmap.size())
            pixmap = pixmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ThumbnailCacheEntry *entry = thumbnailCacheStore(cell.type, cell.id, pixmap, size.width(), size.height());
        if (!entry)
            continue;
        // An entry that already has an owner keeps it; otherwise the first loaded row with the
        // same type and id is linked in both directions.
        PhotodbSearchDialogData *row = entry->owner;
        if (!row) {
            row = firstRow(cell.type, cell.id);
            if (row) {
                entry->owner = row;
                row->thumbnailEntry = entry;
            }
        }
        if (row) {
            row->thumbnailWidth = size.width();
            row->thumbnailHeight = size.height();
        }
    }
    return received;
}

// Limits the height to 120 and keeps the proportions: 400x300 becomes 160x120. Lower pictures stay
// as they are, however wide.
QSize photodbThumbnailSize(const QSize &size)
{
    if (size.height() <= 120)
        return size;
    const int width = int(std::lround(double(size.width()) * 120.0 / double(size.height())));
    // A very narrow picture would round to nothing: 1x500 gives 0.24, so the width is held at 1.
    return QSize(qMax(1, width), 120);
}

} // namespace zt
