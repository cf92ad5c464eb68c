#pragma once
// One member of an open photo album: the values of its item row the album
// preview, its captions and the slide show need, and the picture shown for it.
// The free functions hold the album index rule: a member's name may begin with
// an index ended by "#" that orders the album and is never shown.

#include <QList>
#include <QPixmap>
#include <QString>
#include <memory>

namespace zt {

struct AlbumPreviewData {
    int id = -1;
    QString type;
    bool home = false;
    // For a jump member the ord of its target page.
    QString src;
    QString highresImg;
    int width = 0;
    int height = 0;
    QString name;
    QString brushColor;
    QString createdBy;
    // The picture scaled to the size it was last painted at.
    QPixmap scaled;

    AlbumPreviewData(int id, bool home, const QString &src, const QString &highresImg, const QString &type,
                     const QString &prevImg);

    // By type: an image has none until loaded from its file; a 3D model shows
    // its embedded preview (white 64 x 64 without one); other types the video icon.
    void makePreview(const QString &prevImg);
    void setPicture(const QPixmap &picture);
    void dropPicture();
    // The 64 x 64 checkerboard standing for a file being fetched.
    void setPlaceholder();
    const QPixmap *picture() const { return m_picture.get(); }
    bool isPlaceholder() const { return m_placeholder; }
    // The page a jump member leads to; -1 when src is no number.
    int jumpPageId() const;

private:
    std::unique_ptr<QPixmap> m_picture;
    bool m_placeholder = false;
};

// The index that orders the album; hasIndex false for a name without one (an
// empty index, as in "#Lev", is an index). A jump member's whole name is its
// index and "#".
QString albumIndexKey(const AlbumPreviewData &member, bool *hasIndex);
// The caption shown: a jump member's target page name, else the name without
// its index.
QString albumEntryLabel(const AlbumPreviewData &member);
// The text offered for editing: the stored name, for a jump its index and the
// target page's name.
QString albumEntryEditText(const AlbumPreviewData &member);
// Members with an index by index (code unit by code unit, so "10" comes before
// "9"), those sharing an index in the reverse of their previous order, then
// those without, in their previous order.
void sortByAlbumIndex(QList<AlbumPreviewData *> &members);
// Height of a member's picture row in a column of the given width; a null
// picture size means no picture.
int albumPictureRowHeight(bool hasPicture, const QSize &picture, int columnWidth);
constexpr int AlbumCaptionRowHeight = 39;

} // namespace zt
