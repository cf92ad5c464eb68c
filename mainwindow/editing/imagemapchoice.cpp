/*
 * Turns page items into plain candidate records and narrows a list of them to the pictures offered
 * for image map editing. The choice works from the recorded file name and the flag for existing
 * maps, so a record has to be filled completely before it is filtered. The scanned-page test is a
 * fallback that counts only while no candidate with maps has turned up.
 */
#include "mainwindow/editing/imagemapchoice.h"

#include "scene/items/graphicsfilepixmapitem.h"
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/items/media/webitem.h"
#include "scene/items/text/svgtextitem.h"
#include "scene/items/timeline/timelineitem.h"

#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

namespace zt {

bool imageMapCandidateOf(QGraphicsItem *item, ImageMapCandidate &candidate)
{
    GraphicsFileItem *row = dynamic_cast<GraphicsFileItem *>(item);
    if (!row)
        return false;
    QObject *target = nullptr;
    bool hasMaps = false;
    if (auto *picture = dynamic_cast<GraphicsFileProxyImageItem *>(item)) {
        target = picture;
        hasMaps = !picture->imageMaps.isEmpty();
    } else if (auto *glyphs = dynamic_cast<SvgTextItem *>(item)) {
        target = glyphs;
        hasMaps = !glyphs->imageMaps.isEmpty();
    } else if (auto *strip = dynamic_cast<TimeLineItem *>(item)) {
        target = strip;
        hasMaps = !strip->imageMaps.isEmpty();
    } else if (auto *web = dynamic_cast<WebItem *>(item)) {
        // Web items shown through a transformation have no image maps.
        if (web->designSizeScaled())
            return false;
        target = web;
        hasMaps = !web->imageMapRows().isEmpty();
    } else if (auto *icon = dynamic_cast<GraphicsFilePixmapItem *>(item)) {
        target = icon;
        hasMaps = !icon->imageMaps.isEmpty();
    }
    // The cast alone does not admit an item: its meta object, inherited slots included, must also
    // know a slot with exactly this signature. The candidate is written only below this point, so
    // a false result leaves the caller's record as it was.
    if (!target || target->metaObject()->indexOfSlot("editImageMaps()") < 0)
        return false;
    candidate.target = target;
    candidate.id = row->id;
    candidate.left = row->left;
    candidate.top = row->top;
    candidate.width = row->width;
    candidate.height = row->height;
    candidate.imageFile = itemImageFile(row->type, row->src, row->highresImg, row->prevImg);
    candidate.name = row->name;
    candidate.hasImageMaps = hasMaps;
    return true;
}

QString itemImageFile(const QString &type, const QString &src, const QString &highresImg, const QString &prevImg)
{
    static const QStringList pictureTypes{QStringLiteral("image"), QStringLiteral("mathml"),
                                          QStringLiteral("freehand"), QStringLiteral("timeline"),
                                          QStringLiteral("web")};
    if (pictureTypes.contains(type))
        return highresImg.isEmpty() ? src : highresImg;
    return prevImg;
}

bool isScannedPagePicture(const QString &imageFile)
{
    // With the anchors the whole base name has to fit: "book_page_12" and "book_page_12-0345"
    // match, "book_page_12-34" does not, since two digits after the dash are too few.
    static const QRegularExpression pattern(QStringLiteral("\\A(?:.*_page_\\d+(?:|-\\d{4,}))\\z"));
    QString path = imageFile;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString fileName = path.section(QLatin1Char('/'), -1);
    const QString base = fileName.section(QLatin1Char('.'), 0, 0);
    return pattern.match(base).hasMatch();
}

QString imageMapCandidateLabel(const ImageMapCandidate &candidate)
{
    // The file is filled in last and the name is appended afterwards, so a "%1" inside either
    // stays literal text.
    QString label = QStringLiteral("Pozice: %1,%2  Velikost: %3\u00d7%4  Id: %5  Zdroj: %6")
                        .arg(candidate.left)
                        .arg(candidate.top)
                        .arg(candidate.width)
                        .arg(candidate.height)
                        .arg(candidate.id)
                        .arg(candidate.imageFile);
    if (!candidate.name.isEmpty())
        label += QStringLiteral("  Název: ") + candidate.name;
    return label;
}

QList<ImageMapCandidate> imageMapChoices(const QList<ImageMapCandidate> &all)
{
    QMap<int, ImageMapCandidate> collected;
    bool mapsSeen = false;
    for (const ImageMapCandidate &candidate : all) {
        if (candidate.hasImageMaps) {
            // The first candidate with maps throws away the scanned pages gathered so far, and
            // later ones are no longer taken. Scanned 7, mapped 3, scanned 9 gives only 3.
            if (!mapsSeen) {
                collected.clear();
                mapsSeen = true;
            }
            collected.insert(candidate.id, candidate);
        } else if (!mapsSeen && isScannedPagePicture(candidate.imageFile)) {
            collected.insert(candidate.id, candidate);
        }
    }
    return collected.values();
}

} // namespace zt
