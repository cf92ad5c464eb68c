/*
 * Turns an item's column values into something the detail window can draw: HTML for notes and for
 * texts without a preview image, a pixmap for the other known types. Both constructors go through
 * assign(), which resets the loading state and ends in load(), and load() can run again later
 * after single fields were changed. Each branch of load() picks the kind and fetches the data,
 * then a common tail settles validity, the placeholder and the natural size. resolutionState
 * survives from one load to the next and decides how large an image is asked for.
 */
#include "mainwindow/previews/detail/itemdetailcontent.h"

#include "common/parsing/texthelpers.h"
#include "common/pictures/imagehelpers.h"
#include "document/scrivofile.h"
#include "mainwindow/previews/albumindex.h"
#include "scene/items/itemimages.h"
#include "scene/items/media/mathmlitem.h"
#include "scene/items/timeline/timelineitem.h"

#include <QImage>

namespace zt {

namespace {

int itemdetailcontentPageId()
{
    ScrivoFile *document = currentDocument();
    return document ? document->actPageId() : -1;
}

} // namespace

ItemDetailContent::ItemDetailContent(const FileItem &row)
{
    assign(row.type, row.id, row.src, row.highresImg, row.createdBy, row.prevImg, row.albumId, row.name,
           row.brushColor, row.penColor, row.home);
}

ItemDetailContent::ItemDetailContent(const QString &type, int id, const QString &src, const QString &highresImg,
                                     const QString &createdBy, const QString &prevImg, int albumId,
                                     const QString &name, const QString &brushColor, const QString &penColor,
                                     bool home)
{
    assign(type, id, src, highresImg, createdBy, prevImg, albumId, name, brushColor, penColor, home);
}

void ItemDetailContent::assign(const QString &type_, int id_, const QString &src_, const QString &highresImg_,
                               const QString &createdBy_, const QString &prevImg_, int albumId_,
                               const QString &name_, const QString &brushColor_, const QString &penColor_,
                               bool home_)
{
    type = type_;
    id = id_;
    src = src_;
    highresImg = highresImg_;
    createdBy = createdBy_;
    prevImg = prevImg_;
    albumId = albumId_;
    name = name_;
    brushColor = brushColor_;
    penColor = penColor_;
    home = home_;
    // The state has to be reset before load(), which reads resolutionState: 0 asks for an image
    // within the reduced size.
    exclusionCount = 0;
    resolutionState = 0;
    kind = 0;
    sceneItem = nullptr;
    shownSize = QSizeF(0, 0);
    load();
}

QString ItemDetailContent::label() const
{
    return albumId <= 0 ? name : labelWithoutIndex(name);
}

void ItemDetailContent::load()
{
    // resolutionState is deliberately not reset here, as its value on entry chooses between the
    // reduced and the full load.
    missing = false;
    reduced = false;
    QImage image;
    bool pending = false;
    picture = QPixmap();
    if (type == QLatin1String("note")) {
        kind = 't';
        ScrivoFile *document = currentDocument();
        // Half the document width, or 400 without a document, and at least 1.
        preferredPageWidth = std::max(1, document ? document->document().width / 2 : 400);
        // A stored note is read again from its row, so src counts only for a note without a
        // positive id.
        html = id > 0 ? ScrivoFile::selectItemsById(id).src : src;
    } else if (type == QLatin1String("text") && prevImg.isEmpty()) {
        kind = 't';
        const FileItem row = ScrivoFile::selectItemsById(id);
        html = row.src;
        preferredPageWidth = std::max(1, row.width);
    } else if (type == QLatin1String("text")) {
        kind = 'i';
        resolutionState = -2;
        // The preview image takes the place of src here, and no high resolution name is passed.
        image = itemImageById(&pending, nullptr, itemdetailcontentPageId(), 1000000, 1000000, false, id, home,
                              prevImg, QString(), createdBy);
    } else if (type == QLatin1String("image")) {
        kind = 'i';
        signed char level = 0;
        // Both 1 (requested) and -1 (already loaded) lead here, so a reload keeps the full
        // resolution.
        if (resolutionState != 0) {
            resolutionState = -1;
            image = itemImageById(&pending, &level, itemdetailcontentPageId(), 1000000, 1000000, false, id, home,
                                  src, highresImg, createdBy);
        } else {
            image = itemImageById(&pending, &level, itemdetailcontentPageId(), reducedWidth, reducedHeight, false,
                                  id, home, src, highresImg, createdBy);
            if (image.width() > reducedWidth || image.height() > reducedHeight) {
                // The aspect ratio is kept: a 3200 x 1200 image becomes 1600 x 600.
                image = scaledImage(image, reducedWidth, reducedHeight, Qt::KeepAspectRatio,
                                    Qt::SmoothTransformation);
                reduced = true;
            } else if (level == 1 || (highresImg.isEmpty() && !image.isNull())) {
                // Nothing larger is left to fetch, and -1 stops renderPicture from asking for it.
                resolutionState = -1;
            }
        }
    } else if (type == QLatin1String("timeline")) {
        // The strip's picture: the live strip's when it is on the page.
        kind = 'i';
        resolutionState = -2;
        image = timelinePictureById(id, home, src, createdBy, &pending);
    } else if (type == QLatin1String("mathml")) {
        kind = 'm';
        // This is a first drawing with width 0; renderPicture has the formula made again for the
        // width it has.
        mathMLItemPixmap(picture, id, src, brushColor, penColor, 0);
    } else {
        kind = 0;
    }
    if (!image.isNull())
        picture = QPixmap::fromImage(image);
    missing = pending;

    valid = true;
    if (kind == 't') {
        // HTML has no natural size here; 1 x 1 gives the entry an aspect ratio of 1.
        naturalWidth = 1;
        naturalHeight = 1;
        return;
    }
    if (!picture.isNull()) {
        // A picture that did load wins over a pending download.
        missing = false;
        naturalWidth = picture.width();
        naturalHeight = picture.height();
    } else if (missing) {
        picture = checkerboardPixmap(240, 160);
        naturalWidth = 240;
        naturalHeight = 160;
    } else {
        valid = false;
        // The transparent pixel keeps the pixmap non-null, so drawing goes on, while valid stops
        // picture editing.
        picture = QPixmap(1, 1);
        picture.fill(Qt::transparent);
        naturalWidth = 1;
        naturalHeight = 1;
    }
}

} // namespace zt
