// Filling a page of the media list: the visibility boxes, the preview cells
// with their row heights, and the pictures loaded one per pass of the event
// loop, so that a page shows at once and its pictures follow. Also the two
// widgets of the cells.

#include "dialogs/lists/showmedialist.h"

#include "common/pictures/imagehelpers.h"
#include "common/pictures/mediainfo.h"
#include "common/files/confinedpath.h"
#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "common/paths/localfilemissing.h"
#include "config/prefs.h"
#include "dialogs/lists/searchlettercoords.h"
#include "dialogs/lists/showmedialistdata.h"
#include "dialogs/lists/showmedialisttv.h"
#include "dialogs/exercises/exercisehost.h"
#include "document/content/webitemcontent.h"
#include "document/content/webitemfiles.h"
#include "document/records/embeddedsource.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/itemimages.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QPainter>
#include <QPushButton>
#include <QTimerEvent>

namespace zt {

extern QPixmap *showmedialistIcons[12];

namespace {

// The values are used directly as indexes into showmedialistIcons, 0 for PreviewAudio up to 11 for
// PreviewGame. Their order must therefore match the order of that array, and a further value needs
// a larger array.
enum ShowmedialistpreviewsIcon {
    PreviewAudio,
    PreviewVideo,
    PreviewJump,
    PreviewAnim,
    PreviewWeblink,
    PreviewLine,
    PreviewPoint,
    PreviewRect,
    PreviewPoly,
    PreviewEllipse,
    PreviewWorm,
    PreviewGame
};

// A player page larger than this is not read.
const qint64 showmedialistpreviewsPlayerCap = 256 * 1024;

// Turns both an unset entry and a null pixmap into nullptr, so callers test one case. The index
// isn't checked and must lie between 0 and 11.
const QPixmap *showmedialistpreviewsIcon(int which)
{
    const QPixmap *icon = showmedialistIcons[which];
    return icon && !icon->isNull() ? icon : nullptr;
}

} // namespace

// Rounds to the nearest second and shows hours only when there are some: 59600 ms becomes 60
// seconds and gives "1:00", while 3725000 ms gives "1:02:05". Expects a value that isn't negative;
// durationPixmap returns before the call when it is.
QString mediaDurationText(qint64 t)
{
    const qint64 seconds = (t + 500) / 1000;
    const qint64 s = seconds % 60;
    const qint64 m = (seconds / 60) % 60;
    const qint64 h = seconds / 3600;
    QString text = QString::number(m) + (s < 10 ? QStringLiteral(":0") : QStringLiteral(":")) + QString::number(s);
    if (h != 0)
        text = QString::number(h) + (m < 10 ? QStringLiteral(":0") : QStringLiteral(":")) + text;
    return text;
}

QPixmap ShowMediaList::durationPixmap(const QPixmap &icon, const QString &mediaPath)
{
    QString path = mediaPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The path with forward slashes is the key, so both spellings of a path share one entry.
    // Negative results are stored as well, which keeps a file without a known length from being
    // probed again each time its page is shown.
    auto cached = durationCache.constFind(path);
    if (cached == durationCache.constEnd())
        cached = durationCache.insert(path, path.isEmpty() ? -1 : mediaDurationMs(path));
    const int t = cached.value();
    if (t < 0)
        return icon;
    const QString text = mediaDurationText(t);
    // This painter is opened only to read the default font for a pixmap; it ends before the real
    // drawing starts.
    QPainter fontPainter(emptyPixmap);
    QFont font = fontPainter.font();
    fontPainter.end();
    // pointSize() is -1 for a font sized in pixels, so such a font has to be enlarged through its
    // pixel size.
    if (font.pointSize() > 0)
        font.setPointSize(font.pointSize() + 4);
    else
        font.setPixelSize(font.pixelSize() + 4);
    const QFontMetrics metrics(font);
    // Centring the text on the icon's height makes box.top() the free space above it, and the same
    // amount serves as the gap beside the icon. With an icon 40 high and text 20 high, both are
    // 10.
    const QRect box = metrics.boundingRect(QRect(0, 0, 9999, icon.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    const int g = box.top(); // below 0 when the text is higher than the icon
    // The height is at least 1, so a null icon still gives a pixmap that can be painted on.
    QPixmap result(icon.width() + g + box.width() + 1, std::max(1, icon.height()));
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.drawPixmap(0, 0, icon);
    painter.setFont(font);
    // The rectangle ends at the bottom of the measured box, so bottom alignment puts the text at
    // the height where it was measured.
    painter.drawText(QRect(icon.width() + g, 0, 9999, box.bottom() + 1), Qt::AlignLeft | Qt::AlignBottom, text);
    return result;
}

// Fills the page's cells at once with icons or placeholders; fillRowPreview queues the pictures
// for previewStep. pageIndex is clamped first, because the list may have become shorter since it
// was set.
void ShowMediaList::showPage()
{
    previewWidth = 0;
    lastToggledRow = -1;
    const int n = model->order.size();
    if (n == 0) {
        resetPage();
        return;
    }
    nextButton->setEnabled(true);
    // With 40 entries the last page is 1, with 41 it is 2.
    const int lastPage = (n - 1) / 20;
    if (pageIndex > lastPage)
        pageIndex = lastPage;
    model->pageOffset = pageIndex * 20;
    // Counts the entries from this page to the end of the list, so it can exceed 20. With 45
    // entries, page 2 has 5, and rows 5 to 19 are hidden.
    const int count = n - pageIndex * 20;
    for (int i = count; i < 20; ++i) {
        // Drops a load still waiting from the page shown before, which would otherwise put a
        // picture into a hidden row.
        pageRows[i] = -1;
        tableView->setRowHidden(i, true);
    }
    for (int i = 0; i < std::min(count, 20); ++i) {
        const int index = model->order.at(model->pageOffset + i);
        if (auto *box = qobject_cast<QCheckBox *>(hiddenBoxes[i]))
            box->setChecked(rows.at(index)->visible);
        previewWidth = std::max(previewWidth, fillRowPreview(index, i));
        tableView->setRowHidden(i, false);
    }
    updatePaging();
    model->refreshAll();
    refreshPageRows();
    if (previewWidth != 0)
        ++previewWidth;
    if (!tableView->explicitlyResized)
        fitColumns();
}

// Returns the width of the icon placed in the cell, or 0 when the row is out of range, has no
// icon, or waits for a picture. showPage takes the largest of these as previewWidth.
int ShowMediaList::fillRowPreview(int rowIndex, int pageRow)
{
    if (rowIndex < 0 || rowIndex >= rows.size() || pageRow < 0 || pageRow >= 20)
        return 0;
    const ShowMediaListData *r = rows.at(rowIndex);
    auto *cell = new QLabel;
    int height;
    int result = 0;
    if (!r->pictureFile(mode).isEmpty()) {
        cell->setPixmap(*emptyPixmap);
        pageRows[pageRow] = rowIndex;
        // One timer serves the whole page, and id 0 means that none is running. With interval 0 it
        // fires again on each pass of the event loop until previewStep stops it.
        if (loadTimerId == 0)
            loadTimerId = startTimer(0, Qt::CoarseTimer);
        // Leaves room for a picture 64 high plus one pixel, set before loading so that the row
        // doesn't jump when the picture arrives.
        height = 65;
    } else {
        // Cancels a load queued earlier for this row, so that previewStep can't replace the icon.
        pageRows[pageRow] = -1;
        const int base = tabletMode ? 38 : 22;
        QPixmap picture;
        const auto icon = [](int which) {
            const QPixmap *pixmap = showmedialistpreviewsIcon(which);
            return pixmap ? *pixmap : QPixmap();
        };
        // A lambda, so that the check for a missing local file runs only for audio and video rows.
        const auto mediaPath = [r]() {
            const bool home = r->home || isLocalFileMissing(r->src, r->createdBy);
            return itemMediaFilePath(home, r->src);
        };
        const QString &type = r->type;
        if (type == QLatin1String("model3d")) {
            const QImage image = imageFromEmbeddedSource(r->prevImg);
            if (!image.isNull())
                picture = QPixmap::fromImage(image);
        } else if (type == QLatin1String("audio")) {
            picture = durationPixmap(icon(PreviewAudio), mediaPath());
        } else if (type == QLatin1String("video")) {
            picture = durationPixmap(icon(PreviewVideo), mediaPath());
        } else if (type == QLatin1String("jump")) {
            if (r->jumpKind == 'V') {
                picture = icon(PreviewVideo);
                const ScrivoFile *document = currentDocument();
                bool ok = false;
                const int ord = r->src.toInt(&ok, 10);
                const int target = ok && document ? document->pageIdByOrd(ord) : -1;
                // The length comes from the video that a player on the target page names. If any
                // step fails, the plain video icon set above stays.
                if (target > 0) {
                    const QList<FileItem> players = ScrivoFile::findItems(-1, target, QStringLiteral("web"), QString(),
                                                                          QStringLiteral("%JarisFLVPlayer.html"));
                    for (const FileItem &player : players) {
                        QString src = player.src;
                        const bool home = player.home || webItemFilesPresent(src, false, player.createdBy, player.id);
                        const QString file = itemMediaFilePath(home, src);
                        if (file.isEmpty() || QFileInfo(file).fileName() != QLatin1String("JarisFLVPlayer.html"))
                            continue;
                        // The player page is read only as a regular file inside the media
                        // folder (no pipe, no link that leads out), and only up to its cap.
                        const QString base = mediaBaseDir(home);
                        const OpenedUserFile page = openConfinedRegularFile(file, base);
                        bool read = false;
                        const QByteArray bytes = page.readAll(showmedialistpreviewsPlayerCap, &read);
                        if (!read)
                            continue;
                        // A player that can't be read or names no video is skipped for the next
                        // one. The first that does name a video ends the search, even when that
                        // video is then refused.
                        QString video = sourceParamOf(bytes);
                        if (video.isEmpty())
                            continue;
                        video.replace(QLatin1Char('\\'), QLatin1Char('/'));
                        // The video counts only when it lies inside the media folder, links
                        // resolved; one that leaves it shows the plain icon.
                        const QString videoFile =
                            QDir::cleanPath(QFileInfo(file).absolutePath() + QLatin1Char('/') + video);
                        if (!confinedRegularFile(videoFile, base).isEmpty())
                            picture = durationPixmap(icon(PreviewVideo), videoFile);
                        break;
                    }
                }
            } else {
                picture = icon(r->jumpKind == 'F' ? PreviewAnim : PreviewJump);
            }
        } else if (type == QLatin1String("flash")) {
            picture = icon(PreviewAnim);
        } else if (type == QLatin1String("link") || type == QLatin1String("web")) {
            picture = icon(PreviewWeblink);
        } else if (type == QLatin1String("line")) {
            picture = icon(PreviewLine);
        } else if (type == QLatin1String("point")) {
            picture = icon(PreviewPoint);
        } else if (type == QLatin1String("rect")) {
            picture = icon(PreviewRect);
        } else if (type == QLatin1String("poly") || type == QLatin1String("polyline")) {
            picture = icon(PreviewPoly);
        } else if (type == QLatin1String("arc") || type == QLatin1String("ellipse")) {
            picture = icon(PreviewEllipse);
        } else if (type == QLatin1String("game")) {
            // The compared name is 16 characters long, so it matches behind any folder in src.
            picture = icon(r->src.right(16) == QLatin1String("game1_config.xml") ? PreviewWorm : PreviewGame);
        }
        if (!picture.isNull()) {
            cell->setPixmap(picture);
            // An icon 30 high gives a row of 31; a lower one keeps the base height of 22, or 38 in
            // tablet mode.
            height = std::max(base, picture.height() + 1);
            result = picture.width();
        } else {
            cell->setPixmap(*emptyPixmap);
            height = base;
        }
    }
    // The view takes ownership of the cell and deletes the widget it replaces.
    tableView->setIndexWidget(model->index(pageRow, 3), cell);
    tableView->setRowHeight(pageRow, height);
    for (const int column : {4, 7}) {
        if (QWidget *label = tableView->indexWidget(model->index(pageRow, column))) {
            QMargins margins = label->contentsMargins();
            // Set for both cases, since these labels may still carry the margin of an earlier
            // height: 65 gives 1, 22 gives 0.
            margins.setTop(height % 2 ? 1 : 0);
            label->setContentsMargins(margins);
        }
    }
    return result;
}

// Loads at most one picture per call and returns, so the window stays responsive between pictures.
// The timer ends only in the call that finds nothing left to load.
void ShowMediaList::previewStep()
{
    for (int i = 0; i < 20; ++i) {
        if (pageRows[i] == -1)
            continue;
        const int index = pageRows[i];
        // Cleared before loading, so a picture that fails isn't tried again on every pass.
        pageRows[i] = -1;
        // The list may have changed since the row was queued; a stale entry is dropped and the
        // search goes on to the next row.
        if (index < rows.size() && rows.at(index)->isListed()) {
            doOneRowPrev3(rows.at(index), i);
            return;
        }
    }
    if (loadTimerId)
        killTimer(loadTimerId);
    // Back to 0, so that fillRowPreview can start the timer again for the next page.
    loadTimerId = 0;
}

void ShowMediaList::doOneRowPrev3(ShowMediaListData *r, int pageRow)
{
    bool failed = false;
    signed char level = 0;
    const ScrivoFile *document = currentDocument();
    const QImage image = itemImageById(&failed, &level, document ? document->actPageId() : -1, 1, 64, false,
                                       r->itemId, r->home, r->pictureFile(mode), r->highresImg, r->createdBy);
    QPixmap pixmap = QPixmap::fromImage(image);
    // A failed load shows a checkerboard of the usual height. An empty result without failure
    // removes the cell's widget below.
    if (pixmap.isNull() && failed)
        pixmap = checkerboardPixmap(128, 64);
    else if (!pixmap.isNull())
        pixmap = pixmap.scaled(1, 64, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    if (pixmap.isNull()) {
        tableView->setIndexWidget(model->index(pageRow, 3), nullptr);
        return;
    }
    // The label keeps the page row, not the item, so a double click acts on whatever that row
    // shows at the time.
    auto *label = new PixmapLabel(this, pageRow);
    label->setAutoFillBackground(true);
    label->setPixmap(pixmap);
    label->setMaximumSize(pixmap.size());
    label->adjustSize();
    tableView->setIndexWidget(model->index(pageRow, 3), label);
}

// Reloads at once instead of queueing, and goes through the whole page because several rows may
// carry the same item id.
void ShowMediaList::refreshItemPreview(int itemId)
{
    const int p = model->pageOffset;
    const int n = model->order.size();
    // With 45 entries and offset 40 the loop starts at 4; with an empty list it starts below 0 and
    // doesn't run.
    for (int i = std::min(n - p - 1, 19); i >= 0; --i) {
        ShowMediaListData *row = rows.at(model->order.at(p + i));
        if (row->itemId == itemId)
            doOneRowPrev3(row, i);
    }
}

void ShowMediaList::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == loadTimerId) {
        previewStep();
    } else if (event->timerId() == markTimerId) {
        ExerciseHost *host = exerciseHost();
        // Without a host or a scene the tick does nothing.
        if (FreeHandScene *scene = host ? host->pageScene() : nullptr) {
            for (QGraphicsItem *item : scene->items()) {
                auto *mark = dynamic_cast<SearchLetterCoordsOverstrikeRect *>(item);
                if (mark && mark->blinking)
                    mark->setVisible(!mark->isVisible());
            }
        }
    }
}

PixmapLabel::PixmapLabel(ShowMediaList *list, int pageRow) : m_list(list), m_pageRow(pageRow)
{
}

void PixmapLabel::mouseDoubleClickEvent(QMouseEvent *)
{
    // 10 is passed where ShowMediaListButton passes its column.
    if (m_list)
        m_list->rowAction(m_pageRow, 10);
}

ShowMediaListButton::ShowMediaListButton(ShowMediaList *list, int pageRow, int column, const QString &caption)
    : QPushButton(caption), m_list(list), m_pageRow(pageRow), m_column(column)
{
    // Named by its cell, so that the program's tests find it.
    setObjectName(QStringLiteral("rowButton%1_%2").arg(pageRow).arg(column));
    // In tablet mode the font is half the tool size, so 48 gives 24px.
    if (prefs().flag(PrefTabletOpt))
        setStyleSheet(QStringLiteral("font-size:%1px").arg(prefs().tabletToolsSize / 2));
    connect(this, &QPushButton::clicked, this, &ShowMediaListButton::ccc);
}

void ShowMediaListButton::ccc()
{
    if (m_list)
        m_list->rowAction(m_pageRow, m_column);
}

} // namespace zt
