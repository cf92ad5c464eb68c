/*
 * Lists the media of the current page, its chapter or the whole document in a table and fills in
 * the picture thumbnails bit by bit. refresh() collects the pages in scope, turns their rows into
 * m_items, and rebuilds the model and the row labels. Pictures without a kept thumbnail stay
 * pending, and a timer has tic() make them one at a time until none is left. Item i takes table
 * rows 3i to 3i + 2, its picture label standing in row 3i + 1, column 1, so the item list, model
 * and labels have to be replaced together.
 */
#include "mainwindow/previews/media/preview.h"

#include "document/records/embeddedsource.h"

#include "common/dialogs/fonthelpers.h"
#include "common/files/filenames.h"
#include "common/paths/itemmediafiles.h"
#include "common/paths/localfilemissing.h"
#include "common/pictures/imagehelpers.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/navigation/slideshow.h"
#include "mainwindow/previews/media/previewmodel.h"
#include "mainwindow/previews/media/progressdialogs.h"
#include "mainwindow/previews/media/tableview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPainter>
#include <QRadioButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>
#include <map>

namespace zt {

namespace {

// The request kind the previews ask the download manager with.
constexpr unsigned mediapreviewRequestKind = 0x4000000u;

// The types of each choice of the type box, in listing order.
const char *const mediapreviewImageTypes[] = {"image", "timeline"};

bool mediapreviewIsPictureType(const QString &type)
{
    return type == QLatin1String("image") || type == QLatin1String("timeline");
}

// White with a black one-pixel border, (width + 2) x (height + 2).
QPixmap mediapreviewFrame(int width, int height)
{
    QPixmap picture(width + 2, height + 2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    QPen pen(Qt::black);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::white);
    painter.drawRect(0, 0, width, height);
    return picture;
}

// A null pixmap stands both for a path that resolves to nothing and for a file that does not read;
// makeThumbnail() tells the two kinds of failure apart itself.
QPixmap mediapreviewLoad(bool home, const QString &path)
{
    const QString file = itemMediaFilePath(home, path);
    QPixmap picture;
    if (!file.isEmpty())
        picture.load(file);
    return picture;
}

} // namespace

SizeHintRadioButton::SizeHintRadioButton(const QString &text) : QRadioButton(text) {}

QSize SizeHintRadioButton::sizeHint() const
{
    // A width hint of 0 lets the layout squeeze the three scope buttons below their text width, so
    // they do not force a minimum width on the dock. Only the height is taken from the normal
    // button.
    return QSize(0, QRadioButton::sizeHint().height());
}

QSize SizeHintRadioButton::minimumSizeHint() const
{
    return QSize(0, QRadioButton::sizeHint().height());
}

MediaPreview::MediaPreview(QWidget *dockWidget)
    : QDialog(dockWidget), m_layout(new QVBoxLayout(this)), m_buttonsLayout(new QHBoxLayout),
      m_cbType(new QComboBox(this)), m_cbJustUnderSymb(new QCheckBox(tr("Jen ikony"), this)),
      m_audioIcon(audioIconPixmap()), m_videoIcon(videoIconPixmap()), m_rbPage(new SizeHintRadioButton(tr("Stránka"))),
      m_rbChap(new SizeHintRadioButton(tr("Kapitola"))), m_rbAll(new SizeHintRadioButton(tr("Publikace"))),
      m_dialogParent(dockWidget), m_table(new MediaPreviewTV)
{
    setObjectName(QStringLiteral("MediaPreview"));
    resize(274, 500);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setWindowTitle(QString());
    // Inside the dock the tab is a plain widget, not a window of its own.
    setWindowFlags(Qt::Widget);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));

    m_buttonsLayout->setObjectName(QStringLiteral("horizontalLayoutRB"));
    m_rbPage->setObjectName(QStringLiteral("rbPage"));
    m_rbChap->setObjectName(QStringLiteral("rbChap"));
    m_rbAll->setObjectName(QStringLiteral("rbAll"));
    m_rbPage->setChecked(true);
    for (SizeHintRadioButton *button : {m_rbPage, m_rbChap, m_rbAll})
        m_buttonsLayout->addWidget(button);
    m_layout->addLayout(m_buttonsLayout);

    auto *typeLayout = new QHBoxLayout;
    typeLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_cbType->setObjectName(QStringLiteral("cbType"));
    // The order matters: showsType() and refresh() test the index, with 0 for pictures, 1 for 3D
    // models, 2 for audio, 3 for video and 4 for everything.
    m_cbType->addItems({tr("Obrázky"), tr("3D modely"), tr("Audio"), tr("Video"), tr("Vše")});
    m_cbType->setCurrentIndex(0);
    m_cbJustUnderSymb->setObjectName(QStringLiteral("cbJustUnderSymb"));
    m_cbJustUnderSymb->setChecked(true);
    typeLayout->addWidget(m_cbType);
    typeLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    typeLayout->addWidget(m_cbJustUnderSymb);
    m_layout->addLayout(typeLayout);

    m_table->setShowGrid(false);
    m_table->setDropIndicatorShown(false);
    m_table->setDragDropMode(QAbstractItemView::DragOnly);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_layout->addWidget(m_table);

    connect(m_rbPage, &QRadioButton::toggled, this, &MediaPreview::slot_rbPage_toggled);
    connect(m_rbChap, &QRadioButton::toggled, this, &MediaPreview::slot_rbChap_toggled);
    connect(m_rbAll, &QRadioButton::toggled, this, &MediaPreview::slot_rbAll_toggled);
    connect(m_table, &QAbstractItemView::clicked, this, &MediaPreview::slot_tableView_clicked);
    connect(m_table, &QAbstractItemView::doubleClicked, this, &MediaPreview::slot_tableView_doubleClicked);
    // Connects the on_cbType_ and on_cbJustUnderSymb_ slots through the object names set above, so
    // renaming either box cuts its slot off. It comes after the initial index and check states are
    // set, so that building the tab starts no settings change.
    QMetaObject::connectSlotsByName(this);
}

MediaPreview::~MediaPreview()
{
    // The timer is stopped first, since tic() works on the items. The model holds a pointer to
    // m_items, so it is detached from the table and deleted before they are.
    progressCanceled();
    delete m_settingsChange.data();
    m_table->setModel(nullptr);
    delete m_model;
    qDeleteAll(m_items);
}

void MediaPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    // Filling waits for the first show because the thumbnail width comes from the table's width.
    // Later shows keep the list as it stands.
    m_shownOnce = true;
    refresh(false);
}

bool MediaPreview::showsType(const QString &type) const
{
    const int c = m_cbType->currentIndex();
    if (mediapreviewIsPictureType(type))
        return c == 0 || c == 4;
    if (type == QLatin1String("model3d"))
        return c == 1 || c == 4;
    if (type == QLatin1String("audio"))
        return c == 2 || c == 4;
    // The five-letter prefix covers both "video" and "video2", the two types refresh() asks for.
    if (type.leftRef(5) == QLatin1String("video"))
        return c == 3 || c == 4;
    return false;
}

// Tells whether the current page matters to the list: for the page scope it does, for the whole
// document it does not. For the chapter scope it does once the current page lies in another
// chapter than the one refresh() last listed.
bool MediaPreview::dependsOnActPage() const
{
    if (m_rbPage->isChecked())
        return true;
    if (!m_rbChap->isChecked())
        return false;
    const ScrivoFile *document = currentDocument();
    return document && document->chapterOfPage(document->actPageId()) != m_lastChapter;
}

void MediaPreview::refresh(bool scrollToTheTop)
{
    // Stops the timer before the items and labels it works on are replaced.
    progressCanceled();

    // A contents width of 310 leaves 290 after the 20 set aside; 5 percent, cut to 14, goes to
    // each side column and 262 remain for the picture. A very narrow table gives 0, not a negative
    // width.
    const int usable = qMax(0, m_table->contentsRect().width() - 20);
    const int margin = int(usable * 0.05);
    const int width = usable - 2 * margin;
    // Finished picture thumbnails are kept while the width stays.
    QHash<QString, QPixmap> cache;
    if (width == m_thumbWidth) {
        for (int i = 0; i < m_items.size(); ++i) {
            const MediaPreviewData *item = m_items.at(i);
            // A label still held by the item means its picture is unfinished or awaiting a
            // download, so what it shows is a placeholder and must not enter the cache.
            if (!mediapreviewIsPictureType(item->type) || item->thumbLabel || !m_model)
                continue;
            // The pixmap is taken by value, because the label does not outlive the model that is
            // removed below.
            if (auto *label = qobject_cast<QLabel *>(m_table->indexWidget(m_model->index(3 * i + 1, 1))))
                cache.insert(item->cacheKey(), label->pixmap(Qt::ReturnByValue));
        }
    } else {
        // Thumbnails are scaled for one width, so a new width starts with an empty cache and all
        // pictures are made again.
        m_thumbWidth = width;
    }

    qDeleteAll(m_items);
    m_items.clear();
    m_table->setModel(nullptr);
    delete m_model;
    m_model = nullptr;

    ScrivoFile *document = currentDocument();
    // Keyed by page ordinal, so the list comes out in page order however the pages were added, and
    // each ordinal is held once.
    std::map<int, int> scope;
    int startMarker = -1;
    int endMarker = -1;
    const auto addPage = [&scope](int ord, int pageId) {
        if (ord >= 0 && pageId >= 0)
            scope.emplace(ord, pageId);
    };
    const auto addAllPages = [&]() {
        for (int pageId : document->pageIdsInOrder())
            addPage(document->pageOrd(pageId), pageId);
    };
    if (document && document->isOpen()) {
        const int actPage = document->actPageId();
        if (m_rbPage->isChecked()) {
            if (actPage >= 0)
                addPage(document->pageOrd(actPage), actPage);
        } else if (m_rbChap->isChecked()) {
            const int chapter = document->chapterOfPage(actPage);
            m_lastChapter = chapter;
            const auto found = document->chapterCache().constFind(chapter);
            // A page outside any chapter, or a chapter the cache does not hold, widens the scope
            // to all pages.
            if (chapter == -1 || found == document->chapterCache().constEnd()) {
                addAllPages();
            } else {
                const int start = document->pageOrd(found->pageId);
                // A chapter can begin or end in the middle of a page. The markers remember such
                // pages, and appendItemsOfType() then takes only the half that belongs to this
                // chapter.
                if (found->rightPart)
                    startMarker = start;
                int endOrd = -1;
                bool endRight = false;
                document->chapterEnd(chapter, endOrd, endRight);
                if (endRight && endOrd != -1)
                    endMarker = endOrd;
                for (int pageId : document->pageIdsInOrder()) {
                    const int ord = document->pageOrd(pageId);
                    if (ord < start)
                        continue;
                    // The end page counts only when the chapter reaches into it. From 10 to an end
                    // of 14, pages 10 to 13 are listed, or 10 to 14 when endRight is set. An end
                    // of -1 sets no upper limit.
                    if (endOrd != -1 && (endRight ? ord > endOrd : ord >= endOrd))
                        continue;
                    addPage(ord, pageId);
                }
            }
        } else {
            addAllPages();
        }

        // Jumps bring in the pages they name; those pages bring no more.
        if (!scope.empty() && int(scope.size()) < document->pageCount()) {
            // The ids are copied out first because the loop below adds to scope; walking the map
            // itself would also visit the added pages. The search is skipped when every page is
            // already in.
            QList<int> searched;
            for (const auto &entry : scope)
                searched << entry.second;
            for (int pageId : qAsConst(searched)) {
                const QList<FileItem> jumps =
                    ScrivoFile::findItems(-1, pageId, QStringLiteral("jump"), QString(), QString());
                for (const FileItem &jump : jumps) {
                    bool ok = false;
                    // A jump's source counts as a page ordinal only when it is wholly a decimal
                    // number; other jumps are passed over.
                    const int ord = jump.src.toInt(&ok, 10);
                    if (!ok || scope.count(ord))
                        continue;
                    const int target = document->pageIdByOrd(ord);
                    if (target >= 0)
                        scope.emplace(ord, target);
                }
            }
        }
    }

    // With no page in scope m_model stays null, which is why the methods that touch table rows
    // test it first.
    if (!scope.empty()) {
        const int c = m_cbType->currentIndex();
        QStringList types;
        if (c == 0 || c == 4)
            for (const char *t : mediapreviewImageTypes)
                types << QLatin1String(t);
        if (c == 1 || c == 4)
            types << QStringLiteral("model3d");
        if (c == 2 || c == 4)
            types << QStringLiteral("audio");
        if (c == 3 || c == 4)
            types << QStringLiteral("video") << QStringLiteral("video2");
        // A hidden box does not filter even while checked, so choosing only 3D models lists them
        // all. isHidden() asks about the box itself; isVisible() would also be false while the
        // whole tab is out of sight.
        const bool iconsOnly = m_cbJustUnderSymb->isChecked() && !m_cbJustUnderSymb->isHidden();
        for (const auto &entry : scope) {
            const int position = entry.first == startMarker ? 1 : entry.first == endMarker ? -1 : 0;
            const double half = document->pageWidth(entry.second) * 0.5;
            for (const QString &type : qAsConst(types))
                appendItemsOfType(entry.second, type, position, half, iconsOnly);
        }

        m_model = new MediaPreviewModel(&m_items, m_table);
        m_table->setModel(m_model);
        m_table->setColumnWidth(0, margin);
        // The frame adds one pixel on each side of the thumbnail.
        m_table->setColumnWidth(1, m_thumbWidth + 2);
        m_table->setColumnWidth(2, margin);

        QPixmap blank;
        int pending = 0;
        int firstPending = -1;
        for (int i = 0; i < m_items.size(); ++i) {
            MediaPreviewData *item = m_items.at(i);
            auto *label = new QLabel;
            label->setAlignment(Qt::AlignHCenter);
            QPixmap picture;
            if (mediapreviewIsPictureType(item->type)) {
                const auto cached = cache.constFind(item->cacheKey());
                if (cached != cache.constEnd()) {
                    picture = *cached;
                } else {
                    // One blank picture is made when first needed and shared by all pending rows.
                    if (blank.isNull())
                        blank = blankThumbnail(m_thumbWidth);
                    picture = blank;
                    // Holding the label marks the item as unfinished; makeThumbnail() later draws
                    // into it and lets it go.
                    item->thumbLabel = label;
                    ++pending;
                    if (firstPending < 0)
                        firstPending = i;
                }
            } else if (item->type == QLatin1String("model3d")) {
                picture = modelPreviewThumbnail(item->prevImg);
            } else if (item->type == QLatin1String("audio")) {
                picture = m_audioIcon ? *m_audioIcon : QPixmap();
            } else {
                picture = m_videoIcon ? *m_videoIcon : QPixmap();
            }
            label->setPixmap(picture);
            m_table->setIndexWidget(m_model->index(3 * i + 1, 1), label);
            // The height follows the placeholder for now; makeThumbnail() sets it again once the
            // real picture is known.
            m_table->setRowHeight(3 * i + 1, picture.height());
            m_table->setRowHeight(3 * i + 2, 39);
            m_model->updateCaption(i);
        }
        if (!m_items.isEmpty()) {
            if (scrollToTheTop)
                m_table->scrollTo(m_model->index(0, 1), QAbstractItemView::PositionAtTop);
            // The progress starts with the number of unfinished pictures and the source of the
            // first, which is also the first that tic() will take.
            if (pending > 0)
                startThumbnailProgress(pending, m_items.at(firstPending)->src);
        }
    }

    // Takes down the dialog that startSettingsChange() put up; when refresh() was called for
    // another reason there is none and this does nothing.
    delete m_settingsChange.data();
}

void MediaPreview::appendItemsOfType(int pageId, const QString &type, int position, double half, bool iconsOnly)
{
    const QList<FileItem> rows = ScrivoFile::findItems(-1, pageId, type, QString(), QString());
    for (const FileItem &row : rows) {
        const double left = regionLeftOf(row.left, row.region);
        // An item exactly on the middle counts as right. With a page 1000 wide, left 499 is
        // dropped from a chapter's first half-page and 500 kept; on its last half-page it is the
        // other way round, so two chapters sharing a page never both list an item.
        if ((position == 1 && left < half) || (position == -1 && left >= half))
            continue;
        if (iconsOnly && type != QLatin1String("audio") && type.leftRef(5) != QLatin1String("video")) {
            // prevImg serves two purposes: for a picture the value "Y" marks an icon, while for a
            // 3D model it holds the preview image. A model therefore counts as an icon only
            // through its album.
            const bool icon = type == QLatin1String("model3d") ? row.albumId > 0
                                                                : row.prevImg == QLatin1String("Y") || row.albumId > 0;
            if (!icon)
                continue;
        }
        m_items.append(new MediaPreviewData(row));
    }
}

MediaPreviewData *MediaPreview::findFromEnd(int id) const
{
    for (int i = m_items.size() - 1; i >= 0; --i)
        if (m_items.at(i)->id == id)
            return m_items.at(i);
    return nullptr;
}

// Applies the change to the item first and then has the model rebuild its caption, which reads the
// changed values. An id that is not listed is ignored, as in the other change handlers.
void MediaPreview::changeCaption(int id, const std::function<void(MediaPreviewData *)> &change)
{
    MediaPreviewData *item = findFromEnd(id);
    if (!item)
        return;
    change(item);
    if (m_model)
        m_model->updateCaption(m_items.indexOf(item));
}

void MediaPreview::itemNameChanged(int id, const QString &name)
{
    changeCaption(id, [&name](MediaPreviewData *item) { item->name = name; });
}

void MediaPreview::itemAlbumChanged(int id, int albumId)
{
    changeCaption(id, [albumId](MediaPreviewData *item) { item->albumId = albumId; });
}

void MediaPreview::itemSourceChanged(int id, bool home, const QString &src, const QString &highresImg)
{
    if (MediaPreviewData *item = findFromEnd(id)) {
        // Only the record changes here. A picture still pending reads the source when its turn
        // comes and so loads the new file.
        item->home = home;
        item->src = src;
        item->highresImg = highresImg;
    }
}

void MediaPreview::itemPreviewChanged(int id, bool home, const QString &prevImg)
{
    MediaPreviewData *item = findFromEnd(id);
    if (!item)
        return;
    item->home = home;
    item->prevImg = prevImg;
    // A model's preview comes out of the string itself, without a file or a download, so the row
    // can be redrawn at once.
    if (item->type == QLatin1String("model3d") && m_model) {
        const int i = m_items.indexOf(item);
        if (qobject_cast<QLabel *>(m_table->indexWidget(m_model->index(3 * i + 1, 1))))
            setRowPicture(i, modelPreviewThumbnail(prevImg));
    }
}

void MediaPreview::itemBrushColorChanged(int id, const QString &colour)
{
    if (MediaPreviewData *item = findFromEnd(id))
        item->brushColor = colour;
}

void MediaPreview::itemDownloaded(int id)
{
    MediaPreviewData *item = findFromEnd(id);
    if (!item || !item->waitingForDownload)
        return;
    // Clearing the flag makes the item pending again, without which makeThumbnail() would turn it
    // away. The label was kept through the wait for this moment.
    item->waitingForDownload = false;
    makeThumbnail(m_items.indexOf(item));
}

void MediaPreview::addAwaitedItemIds(QSet<int> &ids) const
{
    for (const MediaPreviewData *item : m_items)
        if (item->waitingForDownload)
            ids.insert(item->id);
}

// Wraps round at the end: in a list of three, the item after index 2 is index 0. An unlisted id
// gives the first item, and prevItem() mirrors this with the last.
MediaPreviewData *MediaPreview::nextItem(int id) const
{
    if (m_items.isEmpty())
        return nullptr;
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i)->id == id)
            return m_items.at((i + 1) % m_items.size());
    return m_items.first();
}

MediaPreviewData *MediaPreview::prevItem(int id) const
{
    if (m_items.isEmpty())
        return nullptr;
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i)->id == id)
            return m_items.at(i == 0 ? m_items.size() - 1 : i - 1);
    return m_items.last();
}

void MediaPreview::selectItem(int id)
{
    if (!m_model)
        return;
    for (int i = 0; i < m_items.size(); ++i)
        if (m_items.at(i)->id == id)
            m_table->scrollTo(m_model->index(3 * i + 1, 1), QAbstractItemView::PositionAtCenter);
}

QPixmap MediaPreview::blankThumbnail(int height) const
{
    return mediapreviewFrame(m_thumbWidth, height);
}

QPixmap MediaPreview::framedThumbnail(const QPixmap &source) const
{
    QPixmap scaled = source;
    // Wider pictures are shrunk, narrower ones keep their size. The target height of 1 with the
    // expanding mode lets the width decide: 1000 x 500 at a width of 250 becomes 250 x 125.
    if (scaled.width() > m_thumbWidth)
        scaled = scaledPixmap(source, m_thumbWidth, 1, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    QPixmap picture = mediapreviewFrame(scaled.width(), scaled.height());
    QPainter painter(&picture);
    painter.drawPixmap(1, 1, scaled);
    return picture;
}

// The preview the 3D item stored after its first frame; a model without one
// (or with one that does not read) shows the blank box.
QPixmap MediaPreview::modelPreviewThumbnail(const QString &prevImg) const
{
    const QImage preview = imageFromEmbeddedSource(prevImg);
    // A missing preview gets a box 64 high, lower than the square one that pictures use.
    if (preview.isNull())
        return blankThumbnail(64);
    return framedThumbnail(QPixmap::fromImage(preview));
}

void MediaPreview::setRowPicture(int i, const QPixmap &picture)
{
    if (!m_model)
        return;
    if (auto *label = qobject_cast<QLabel *>(m_table->indexWidget(m_model->index(3 * i + 1, 1))))
        label->setPixmap(picture);
    m_table->setRowHeight(3 * i + 1, picture.height());
}

// Finishes one pending item and returns true even when only a blank came of it; false means there
// was nothing to do at this index. tic() relies on this to stop after one item.
bool MediaPreview::makeThumbnail(int i)
{
    MediaPreviewData *item = itemAt(i);
    if (!item || !item->isPending())
        return false;
    QLabel *label = item->thumbLabel;
    const QString path = toPlatformSeparators(item->src);
    // An item whose local file is missing is looked up in the home place as well, though its own
    // flag says otherwise.
    const bool homeMode = item->home || isLocalFileMissing(item->src, item->author);
    QPixmap loaded = mediapreviewLoad(homeMode, path);
    QPixmap thumbnail;
    bool done = false;
    if (!loaded.isNull()) {
        thumbnail = framedThumbnail(loaded);
        done = true;
    } else if (!item->home && !QFileInfo::exists(itemMediaFilePath(homeMode, path))) {
        // The previews' request kind; the record is the one waiting item, so
        // the arrival of the file is told by its id (itemDownloaded).
        const int result = fetchItemMediaFile(item->src, item->author, mediapreviewRequestKind, 0, {item->id});
        // A started download shows the checkerboard until itemDownloaded() comes. Any other result
        // from 0 up means a second attempt at loading, nonzero choosing the home place; a negative
        // one leaves the blank.
        if (result == ItemFileDownloadStarted) {
            item->waitingForDownload = true;
            thumbnail = checkerboardPixmap(m_thumbWidth + 2, m_thumbWidth + 2);
            done = true;
        } else if (result >= 0) {
            loaded = mediapreviewLoad(result != 0, path);
            if (!loaded.isNull()) {
                thumbnail = framedThumbnail(loaded);
                done = true;
            }
        }
    }
    // Letting go of the label ends the pending state after a failure too; otherwise tic() would
    // pick the same item for ever. A waiting item keeps it for the second pass.
    if (!item->waitingForDownload)
        item->thumbLabel = nullptr;
    if (!done)
        thumbnail = blankThumbnail(m_thumbWidth);
    // Uses the pointer saved at the start, since the item's own may just have been cleared.
    if (label)
        label->setPixmap(thumbnail);
    m_table->setRowHeight(3 * i + 1, thumbnail.height());
    updateProgress();
    return true;
}

void MediaPreview::startThumbnailProgress(int count, const QString &path)
{
    m_progress = new MediaPreviewPD(count, path, m_dialogParent);
    // Cancelling stops the timer but leaves the remaining items pending, so a click on one of them
    // can still make its thumbnail.
    connect(m_progress, &QProgressDialog::canceled, this, &MediaPreview::progressCanceled);
    m_progress->show();
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &MediaPreview::tic);
    // One picture per 50 ms tick lets the event loop run in between, so the window and the cancel
    // button keep responding.
    m_timer->start(50);
}

void MediaPreview::tic()
{
    // The search starts from the front at each tick, so thumbnails appear in list order and an
    // item made early by a click is simply passed over.
    for (int i = 0; i < m_items.size(); ++i)
        if (makeThumbnail(i))
            return;
    progressCanceled();
}

void MediaPreview::progressCanceled()
{
    // Can be called at any time, also with nothing running. The dialog is hidden and deleted
    // later, not at once, because its own canceled signal may be what led here.
    delete m_timer;
    m_timer = nullptr;
    if (m_progress) {
        m_progress->hide();
        m_progress->deleteLater();
        m_progress = nullptr;
    }
}

void MediaPreview::updateProgress()
{
    // Counts afresh on each call, as a click or a finished download can complete items out of
    // turn. A maximum of 10 with 4 pending shows 6, and the label names the next item tic() will
    // take.
    int pending = 0;
    int lowest = -1;
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i)->isPending()) {
            ++pending;
            if (lowest < 0)
                lowest = i;
        }
    }
    if (pending == 0) {
        progressCanceled();
        return;
    }
    if (m_progress) {
        m_progress->setValue(m_progress->maximum() - pending);
        m_progress->setFileLabel(m_items.at(lowest)->src);
    }
}

void MediaPreview::startSettingsChange()
{
    // A quick second change replaces the dialog of the first, so at most one stands at a time.
    delete m_settingsChange.data();
    m_settingsChange = new MediaPreviewPDChng(this, m_dialogParent);
    m_settingsChange->show();
}

void MediaPreview::slot_rbPage_toggled(bool checked)
{
    // Switching the scope toggles two buttons, one off and one on; acting only on the checked one
    // starts a single change.
    if (checked)
        startSettingsChange();
}

void MediaPreview::slot_rbChap_toggled(bool checked)
{
    if (checked)
        startSettingsChange();
}

void MediaPreview::slot_rbAll_toggled(bool checked)
{
    if (checked)
        startSettingsChange();
}

void MediaPreview::on_cbType_currentIndexChanged(int index)
{
    Q_UNUSED(index);
    // The icon filter is offered only for the choices that include pictures. Its visibility is set
    // before the change starts because refresh() reads it.
    m_cbJustUnderSymb->setVisible(showsType(QStringLiteral("image")));
    startSettingsChange();
}

void MediaPreview::on_cbJustUnderSymb_stateChanged(int state)
{
    Q_UNUSED(state);
    startSettingsChange();
}

void MediaPreview::slot_tableView_clicked(const QModelIndex &index)
{
    // The first of an item's three rows does not react: row 6 is ignored, while rows 7 and 8 both
    // open item 2.
    if (!index.isValid() || index.row() % 3 == 0)
        return;
    const int i = index.row() / 3;
    MediaPreviewData *item = itemAt(i);
    if (!item)
        return;
    // A picture still pending is made out of turn before the slide show opens; for a finished one
    // the call returns at once.
    makeThumbnail(i);
    openMediaSlideShow(item);
}

// A double click acts through its first click only.
void MediaPreview::slot_tableView_doubleClicked(const QModelIndex &index)
{
    Q_UNUSED(index);
}

} // namespace zt
