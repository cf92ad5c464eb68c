/*
 * Holds the data of one album member and the rules for its preview, captions, order and row
 * height. Images start without a picture and get it later through setPicture(), while other types
 * make theirs in the constructor. Each change of the picture also clears the scaled copy, which
 * would otherwise still show the old one. The name carries the album index as the text before '#',
 * and both captions and sorting are derived from it.
 */
#include "mainwindow/previews/albums/previewdata.h"

#include "common/parsing/texthelpers.h"
#include "common/pictures/imagehelpers.h"
#include "document/records/embeddedsource.h"
#include "document/scrivofile.h"
#include "mainwindow/previews/albumindex.h"

#include <QImage>
#include <algorithm>
#include <cmath>

namespace zt {

AlbumPreviewData::AlbumPreviewData(int id, bool home, const QString &src, const QString &highresImg,
                                   const QString &type, const QString &prevImg)
    : id(id), type(type), home(home), src(src), highresImg(highresImg)
{
    makePreview(prevImg);
}

void AlbumPreviewData::makePreview(const QString &prevImg)
{
    m_picture.reset();
    scaled = QPixmap();
    m_placeholder = false;
    if (type == QLatin1String("image"))
        return;
    if (type == QLatin1String("model3d")) {
        const QImage embedded = imageFromEmbeddedSource(prevImg);
        if (!embedded.isNull()) {
            m_picture = std::make_unique<QPixmap>(QPixmap::fromImage(embedded));
        } else {
            m_picture = std::make_unique<QPixmap>(64, 64);
            m_picture->fill(Qt::white);
        }
        return;
    }
    const QPixmap *icon = videoIconPixmap();
    // Without an icon an empty pixmap is stored, so the member still has a picture object and is
    // not left like an image waiting to be loaded.
    m_picture = std::make_unique<QPixmap>(icon ? *icon : QPixmap());
}

void AlbumPreviewData::setPicture(const QPixmap &picture)
{
    m_picture = std::make_unique<QPixmap>(picture);
    scaled = QPixmap();
    m_placeholder = false;
}

void AlbumPreviewData::dropPicture()
{
    m_picture.reset();
    scaled = QPixmap();
    m_placeholder = false;
}

void AlbumPreviewData::setPlaceholder()
{
    m_picture = std::make_unique<QPixmap>(checkerboardPixmap(64, 64));
    scaled = QPixmap();
    m_placeholder = true;
}

// A jump keeps the ordinal of its target page as text in src. The result is -1 if that is not a
// number or no document is open.
int AlbumPreviewData::jumpPageId() const
{
    bool ok = false;
    const int ord = src.toInt(&ok);
    const ScrivoFile *document = currentDocument();
    return ok && document ? document->pageIdByOrd(ord) : -1;
}

// Returns the text before '#': "12#Bridge" has the key "12". A jump has an index only if its name
// ends in '#', so "3#" gives "3". An empty key can be a real index, as in "#Bridge", which is why
// hasIndex is reported separately.
QString albumIndexKey(const AlbumPreviewData &member, bool *hasIndex)
{
    if (member.type == QLatin1String("jump")) {
        *hasIndex = member.name.endsWith(QLatin1Char('#'));
        return *hasIndex ? member.name.left(member.name.size() - 1) : QString();
    }
    const QString plain = plainTextOf(member.name);
    const int k = plain.indexOf(QLatin1Char('#'));
    *hasIndex = k >= 0;
    return k >= 0 ? plain.left(k) : QString();
}

namespace {

QString albumpreviewdataPageName(const AlbumPreviewData &member)
{
    const ScrivoFile *document = currentDocument();
    const int pageId = member.jumpPageId();
    return document && pageId != -1 ? document->pageName(pageId) : QString();
}

} // namespace

QString albumEntryLabel(const AlbumPreviewData &member)
{
    if (member.type == QLatin1String("jump"))
        return albumpreviewdataPageName(member);
    return labelWithoutIndex(member.name);
}

QString albumEntryEditText(const AlbumPreviewData &member)
{
    if (member.type == QLatin1String("jump")) {
        const QString index = member.name.endsWith(QLatin1Char('#')) ? member.name : QString();
        // The page name is joined on for editing: "3#" with a target page called Intro gives
        // "3#Intro".
        return index + albumpreviewdataPageName(member);
    }
    return member.name;
}

void sortByAlbumIndex(QList<AlbumPreviewData *> &members)
{
    struct Keyed {
        QString key;
        AlbumPreviewData *member;
    };
    QList<Keyed> indexed;
    QList<AlbumPreviewData *> unindexed;
    // Members sharing an index come out in the reverse of their order before:
    // they are taken last first and the sort keeps equals as taken.
    for (int i = members.size() - 1; i >= 0; --i) {
        bool hasIndex = false;
        const QString key = albumIndexKey(*members.at(i), &hasIndex);
        if (hasIndex)
            indexed.append({key, members.at(i)});
    }
    for (AlbumPreviewData *member : qAsConst(members)) {
        bool hasIndex = false;
        albumIndexKey(*member, &hasIndex);
        if (!hasIndex)
            unindexed.append(member);
    }
    std::stable_sort(indexed.begin(), indexed.end(), [](const Keyed &a, const Keyed &b) {
        // Keys are compared as text, not as numbers, so "10" comes before "2".
        return QString::compare(a.key, b.key, Qt::CaseSensitive) < 0;
    });
    int i = 0;
    for (const Keyed &keyed : qAsConst(indexed))
        members[i++] = keyed.member;
    for (AlbumPreviewData *member : qAsConst(unindexed))
        members[i++] = member;
}

// Gives the row height for a picture shrunk to the column and to an area of 50000, plus 2. In a
// column 202 wide, 400 x 300 becomes 200 x 150 and the row 152.
int albumPictureRowHeight(bool hasPicture, const QSize &picture, int columnWidth)
{
    const int room = columnWidth - 2;
    if (!hasPicture)
        return room >= 20 ? 22 : columnWidth;
    const int w = picture.width();
    const int h = picture.height();
    if (w <= 0 || h <= 0)
        return room >= 5 ? 7 : columnWidth;
    int takenWidth = w;
    int takenHeight = h;
    if (w > room) {
        takenWidth = room;
        takenHeight = int(std::ceil(double(h) * room / w));
    }
    // At column width 502, 500 x 400 exceeds the area, so the height is sqrt(0.8 * 50000) = 200
    // and the row 202. The 64-bit product keeps very tall pictures from overflowing.
    if (qint64(takenWidth) * takenHeight > 50000)
        return int(std::ceil(std::sqrt(double(h) / w * 50000))) + 2;
    return takenHeight + 2;
}

} // namespace zt
