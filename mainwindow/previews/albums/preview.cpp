/*
 * Shows one photo album as a table in which each member takes three rows, so row / 3 is its
 * position in m_entries. That list owns the members and is shared by address with the view, the
 * model and the delegate. reload() rebuilds it from the document and then loads the missing
 * pictures, a single one at once and several by timer. Edits made elsewhere come in through the
 * item...() methods, which patch one member or refresh the list. While this widget itself writes
 * to the document, m_ownChange makes the handlers for names, album membership and deletion ignore
 * the echo.
 */
#include "mainwindow/previews/albums/preview.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "common/paths/localfilemissing.h"
#include "common/files/filenames.h"
#include "common/files/userfiles.h"
#include "common/pictures/imagesize.h"
#include "common/pictures/importimage.h"
#include "dialogs/lists/showmedialist.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/navigation/slideshow.h"
#include "mainwindow/previews/albums/previewdata.h"
#include "mainwindow/previews/albums/previewmodel.h"
#include "mainwindow/previews/albums/tableview.h"
#include "mainwindow/previews/media/progressdialogs.h"
#include "mainwindow/previews/previewdock.h"
#include "scene/items/itemimages.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>
#include <map>

namespace zt {

namespace {

// Without a window the login is empty, and changeableSelection() then accepts only members that
// have no author.
QString albumpreviewLogin()
{
    PanelHost *window = panelHost();
    return window ? window->userLogin() : QString();
}

// Runs the change with the document's owner checks silent, as before afterwards.
bool albumpreviewSilentAlbumCheck(int albumId)
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return false;
    const bool before = document->silentOwnerChecks;
    document->silentOwnerChecks = true;
    const bool owner = document->checkAlbumOwner(albumId);
    document->silentOwnerChecks = before;
    return owner;
}

int albumpreviewExec(QDialog *dialog)
{
    return execModalDialog(dialog);
}

} // namespace

AlbumPreviewLabel::AlbumPreviewLabel(AlbumPreview *preview) : QLabelDotDotDot(nullptr), m_preview(preview)
{
    setObjectName(QStringLiteral("albumName"));
    setTextFormat(Qt::RichText);
    // Album names are the document's text.
    setDocumentText(true);
}

void AlbumPreviewLabel::mousePressEvent(QMouseEvent *)
{
    m_preview->editAlbumName();
}

// QWidget's default handling of a double click calls mousePressEvent(), which would ask for the
// album name a second time. The empty override prevents that.
void AlbumPreviewLabel::mouseDoubleClickEvent(QMouseEvent *) {}

AlbumPreview::AlbumPreview(QWidget *dock) : QWidget(nullptr), m_dock(dock)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AlbumPreview"));
    resize(278, 500);
    m_verticalLayout = new QVBoxLayout(this);
    m_topHorizontalLayout = new QHBoxLayout();
    m_topHorizontalLayoutLeft = new QHBoxLayout();
    m_horizontalLayout = new QHBoxLayout();
    m_mainHorizontalLayout = new QHBoxLayout();
    m_verticalLayout->addLayout(m_topHorizontalLayout);
    m_verticalLayout->addLayout(m_horizontalLayout);
    m_verticalLayout->addLayout(m_mainHorizontalLayout);
    m_nameLabel = new AlbumPreviewLabel(this);
    m_topHorizontalLayoutLeft->addWidget(m_nameLabel);
    m_topHorizontalLayout->addLayout(m_topHorizontalLayoutLeft);
    m_butBack = new QPushButton(tr("< Zpět"), this);
    m_butBack->setObjectName(QStringLiteral("butBack"));
    m_butBack->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_butBack->setAutoDefault(false);
    m_topHorizontalLayout->addWidget(m_butBack);
    m_butAdd = new QPushButton(tr("Přidat..."), this);
    m_butAdd->setObjectName(QStringLiteral("butAdd"));
    m_butAdd->setEnabled(false);
    m_butAdd->setAutoDefault(false);
    m_butDel = new QPushButton(tr("Smazat označené"), this);
    m_butDel->setObjectName(QStringLiteral("butDel"));
    m_butDel->setEnabled(false);
    m_butDel->setAutoDefault(false);
    m_horizontalLayout->addWidget(m_butAdd);
    m_horizontalLayout->addWidget(m_butDel);
    // The view, the model and the delegate get the address of m_entries, not a copy. The list
    // object must therefore outlive their use of it, and code that adds members calls relayout()
    // afterwards.
    m_view = new AlbumPreviewTV(&m_entries);
    m_mainHorizontalLayout->addWidget(m_view);
    connect(m_butBack, &QPushButton::clicked, this, &AlbumPreview::on_butBack_clicked);
    connect(m_butAdd, &QPushButton::clicked, this, &AlbumPreview::on_butAdd_clicked);
    connect(m_butDel, &QPushButton::clicked, this, &AlbumPreview::on_butDel_clicked);
    connect(m_view, &QAbstractItemView::clicked, this, &AlbumPreview::slot_tableView_clicked);
    connect(m_view, &QAbstractItemView::doubleClicked, this, &AlbumPreview::slot_tableView_doubleClicked);
    connect(m_view, &MyTableView::signalSelectionChanged, this, &AlbumPreview::slot_tableView_selectionChanged);
    m_model = new AlbumPreviewModel(&m_entries, &m_ownChange, m_view);
    m_view->setModel(m_model);
    m_delegate = new AlbumPreviewSID(&m_entries, m_view);
    // Column 1 is the one that counts elsewhere too: selectItem() scrolls to it and
    // changeableSelection() ignores cells of other columns.
    m_view->setItemDelegateForColumn(1, m_delegate);
}

// The order matters: loading stops first, the view lets go of the model before the model is
// deleted, and the members go last because the model and the delegate hold a pointer to their
// list.
AlbumPreview::~AlbumPreview()
{
    progressCanceled();
    m_view->setModel(nullptr);
    delete m_model;
    delete m_delegate;
    qDeleteAll(m_entries);
}

QLabel *AlbumPreview::nameLabel() const
{
    return m_nameLabel;
}

void AlbumPreview::showAlbum(int albumId)
{
    m_albumId = albumId;
    reload();
    if (!m_entries.isEmpty())
        openAlbumSlideShow(m_entries.first());
}

// The delete button depends on m_albumEditable as well as on the selection, so it is worked out
// again after the flag has changed.
void AlbumPreview::checkOwner()
{
    m_albumEditable = albumpreviewSilentAlbumCheck(m_albumId);
    m_butAdd->setEnabled(m_albumEditable);
    slot_tableView_selectionChanged();
}

void AlbumPreview::userChanged()
{
    checkOwner();
}

// Builds a member from the item's stored row, or returns nullptr for a type that an album does not
// show. The caller owns the result until it is appended to m_entries.
AlbumPreviewData *AlbumPreview::memberFromRow(int id) const
{
    const FileItem row = ScrivoFile::selectItemsById(id);
    const QString &type = row.type;
    if (type != QLatin1String("image") && !type.startsWith(QLatin1String("video")) && type != QLatin1String("model3d")
        && type != QLatin1String("jump"))
        return nullptr;
    auto *member = new AlbumPreviewData(id, row.home, row.src, row.highresImg, type, row.prevImg);
    member->width = row.width;
    member->height = row.height;
    member->name = row.name;
    member->brushColor = row.brushColor;
    member->createdBy = row.createdBy;
    return member;
}

// Rebuilds the member list from the document but carries over image members that are already
// there, so that their pictures need not be read from disk again.
void AlbumPreview::reload()
{
    // loadMissingPictures() at the end may create a new timer and dialog and overwrite both
    // pointers, so the old ones have to be gone by then.
    progressCanceled();
    checkOwner();
    m_view->clearSelection();
    albumRenamed(m_albumId, ScrivoFile::photoAlbumName(m_albumId));
    // From here until the leftovers are deleted, this map owns the image members that may be
    // reused. Placeholders are not kept, so they are built anew and their files looked for again.
    // Members of other types are cheap to rebuild, as their preview comes from the row.
    std::map<int, AlbumPreviewData *> kept;
    for (AlbumPreviewData *member : qAsConst(m_entries)) {
        if (member->type == QLatin1String("image") && !member->isPlaceholder())
            kept[member->id] = member;
        else
            delete member;
    }
    m_entries.clear();
    int lastImagePage = -1;
    int lastOtherPage = -1;
    for (int id : ScrivoFile::itemIdsOfAlbum(m_albumId)) {
        const FileItem row = ScrivoFile::selectItemsById(id);
        AlbumPreviewData *member = nullptr;
        if (row.type == QLatin1String("image")) {
            auto found = kept.find(id);
            if (found != kept.end()) {
                member = found->second;
                kept.erase(found);
                member->highresImg = row.highresImg;
                // The same item may now point to another file. Its old picture is dropped, which
                // makes loadMissingPictures() count it as missing.
                if (member->src != row.src || member->home != row.home) {
                    member->home = row.home;
                    member->src = row.src;
                    member->dropPicture();
                }
            } else {
                member = new AlbumPreviewData(id, row.home, row.src, row.highresImg, row.type, row.prevImg);
            }
            lastImagePage = row.pgId;
        } else if (row.type.startsWith(QLatin1String("video")) || row.type == QLatin1String("model3d")
                   || row.type == QLatin1String("jump")) {
            member = new AlbumPreviewData(id, row.home, row.src, row.highresImg, row.type, row.prevImg);
            lastOtherPage = row.pgId;
        } else {
            // An item of another type gets no entry. If it was an image before, its old member
            // stays in the map and is deleted below.
            continue;
        }
        member->width = row.width;
        member->height = row.height;
        member->name = row.name;
        member->brushColor = row.brushColor;
        member->createdBy = row.createdBy;
        m_entries.append(member);
    }
    // New pictures go to the page of the last listed image; the page of another member counts only
    // when there is no image. With an image on page id 4 followed by a video on page id 9 the
    // result is 4, and an album without members gives -1.
    m_albumPageId = lastImagePage >= 0 ? lastImagePage : lastOtherPage;
    // What is left in the map belongs to items that are no longer images of this album.
    for (auto &left : kept)
        delete left.second;
    m_butDel->setEnabled(false);
    m_model->relayout();
    m_model->sortEntries();
    loadMissingPictures();
}

void AlbumPreview::refresh()
{
    // The scroll position is read before the list is rebuilt. If the list has become shorter, the
    // scroll bar limits the restored value to its new range.
    const int value = m_view->verticalScrollBar()->value();
    reload();
    m_view->verticalScrollBar()->setValue(value);
}

// Steps forward with wrap-around. Of three members, the one after position 2 is position 0, and an
// id that is not listed also gives the first. The result is nullptr only for an empty album.
AlbumPreviewData *AlbumPreview::nextItem(int id) const
{
    if (m_entries.isEmpty())
        return nullptr;
    const int i = findMember(id);
    return i < 0 || i == m_entries.size() - 1 ? m_entries.first() : m_entries.at(i + 1);
}

AlbumPreviewData *AlbumPreview::prevItem(int id) const
{
    if (m_entries.isEmpty())
        return nullptr;
    const int i = findMember(id);
    // Position 0 and the -1 of an unlisted id both lead to the last member.
    return i <= 0 ? m_entries.last() : m_entries.at(i - 1);
}

// Returns the position of the member, or -1. The position holds only until the list is next sorted
// or reloaded, so callers look it up afresh from the id.
int AlbumPreview::findMember(int id) const
{
    for (int i = m_entries.size() - 1; i >= 0; --i)
        if (m_entries.at(i)->id == id)
            return i;
    return -1;
}

void AlbumPreview::selectItem(int id)
{
    const int i = findMember(id);
    // The picture is the middle one of the member's three rows: position 2 covers rows 6 to 8 and
    // is scrolled to by row 7.
    if (i >= 0)
        m_view->scrollTo(m_model->index(3 * i + 1, 1), QAbstractItemView::PositionAtCenter);
}

// The enabled state of the button tells whether the selection holds a removable member. True means
// that the command was taken, even if the user then cancels the question.
bool AlbumPreview::deleteSelected()
{
    if (!m_butDel->isEnabled())
        return false;
    on_butDel_clicked();
    return true;
}

void AlbumPreview::albumRenamed(int albumId, const QString &name)
{
    if (albumId != m_albumId)
        return;
    m_nameIsEmpty = name.isEmpty();
    m_nameLabel->setText(m_nameIsEmpty ? QStringLiteral("<font color='gray'>%1</font>").arg(tr("Beze jména")) : name);
}

void AlbumPreview::editAlbumName()
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    const QString current = m_nameIsEmpty ? QString() : ScrivoFile::photoAlbumName(m_albumId);
    bool ok = false;
    const QString text = modalGetText(this, tr("Název alba"), QString(), QLineEdit::Normal, current, &ok);
    // Cancelling or leaving the name as it was writes nothing to the document. The label is not
    // set here; it follows when albumRenamed() is called.
    if (ok && text != current)
        document->setPhotoAlbumName(m_albumId, text);
}

void AlbumPreview::pageNameChanged()
{
    // Jump members are labelled with the name of their target page, so a renamed page can change
    // captions in this album.
    if (!m_ownChange)
        m_model->refreshAll();
}

void AlbumPreview::itemNameChanged(int id, const QString &name)
{
    if (m_ownChange)
        return;
    const int i = findMember(id);
    if (i < 0)
        return;
    m_entries.at(i)->name = name;
    // The album index is part of the name, the text before '#', so a new name can move the member
    // to another place.
    m_model->sortEntries();
}

void AlbumPreview::itemSourceChanged(int id, bool home, const QString &src, const QString &highresImg)
{
    const int i = findMember(id);
    if (i < 0)
        return;
    AlbumPreviewData *member = m_entries.at(i);
    member->home = home;
    member->src = src;
    member->highresImg = highresImg;
    // An image that has no picture yet needs nothing more: it will be read from the new path when
    // its turn comes.
    if (member->type == QLatin1String("image") && member->picture()) {
        member->dropPicture();
        loadPicture(i);
    }
}

void AlbumPreview::itemPreviewChanged(int id, bool home, const QString &prevImg)
{
    const int i = findMember(id);
    if (i < 0)
        return;
    AlbumPreviewData *member = m_entries.at(i);
    member->home = home;
    // Only 3D models draw their preview from this value. The new picture may have another shape,
    // hence the new row heights.
    if (member->type == QLatin1String("model3d")) {
        member->makePreview(prevImg);
        m_model->updateRowHeights(i);
        m_model->rowChanged(3 * i + 1);
    }
}

void AlbumPreview::itemBrushColorChanged(int id, const QString &colour)
{
    const int i = findMember(id);
    if (i >= 0)
        m_entries.at(i)->brushColor = colour;
}

void AlbumPreview::itemAlbumChanged(int id, int albumId)
{
    if (m_ownChange)
        return;
    // A refresh is needed only when membership really differs from the list: a listed item has
    // moved to another album, or an unlisted one has joined this one.
    const bool listed = findMember(id) >= 0;
    if ((albumId != m_albumId && listed) || (albumId == m_albumId && !listed))
        refresh();
}

void AlbumPreview::itemDeleted(int id)
{
    if (!m_ownChange && findMember(id) >= 0)
        refresh();
}

void AlbumPreview::itemDownloaded(int id)
{
    const int i = findMember(id);
    if (i >= 0 && m_entries.at(i)->isPlaceholder()) {
        // loadPicture() returns at once for a member that has a picture, and the placeholder
        // counts as one, so it is dropped first.
        m_entries.at(i)->dropPicture();
        loadPicture(i);
    }
}

// Adds the items whose download was started by loadPicture() and has not been reported to
// itemDownloaded() yet. The set is only added to, so ids already in it stay.
void AlbumPreview::addAwaitedItemIds(QSet<int> &ids) const
{
    for (const AlbumPreviewData *member : m_entries)
        if (member->isPlaceholder())
            ids.insert(member->id);
}

// Loads a single missing picture directly, without a progress dialog. With two or more, the timer
// takes over and the event loop runs between pictures.
void AlbumPreview::loadMissingPictures()
{
    int count = 0;
    int first = -1;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (!m_entries.at(i)->picture()) {
            if (first < 0)
                first = i;
            ++count;
        }
    }
    if (count == 1)
        loadPicture(first);
    else if (count > 1)
        startPictureLoading(count, m_entries.at(first)->src);
}

void AlbumPreview::startPictureLoading(int count, const QString &text)
{
    m_progress = new MediaPreviewPD(count, text, m_dock);
    connect(m_progress, &QProgressDialog::canceled, this, &AlbumPreview::progressCanceled);
    m_progress->show();
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &AlbumPreview::tic);
    m_timer->start(50);
}

// Loads the first missing picture and returns. Searching from the start at each tick means that no
// position has to be remembered while the list may change between ticks.
void AlbumPreview::tic()
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (!m_entries.at(i)->picture()) {
            loadPicture(i);
            return;
        }
    }
    progressCanceled();
}

void AlbumPreview::loadPicture(int i)
{
    if (i < 0 || i >= m_entries.size() || m_entries.at(i)->picture())
        return;
    AlbumPreviewData *member = m_entries.at(i);
    // The resolver keeps the path inside the document's media folder: one that
    // climbs out gives no file, an empty frame and no download.
    const bool homeMode = member->home || isLocalFileMissing(member->src, member->createdBy);
    const QString path = itemMediaFilePath(homeMode, toPlatformSeparators(member->src));
    QPixmap picture;
    if (!path.isEmpty())
        picture.load(path);
    bool placeholder = false;
    // A download is tried only when there is a valid path with no file behind it. A file that
    // exists but cannot be read as a picture is not fetched again, and home members are not
    // fetched.
    if (picture.isNull() && !member->home && !path.isEmpty() && !QFileInfo::exists(path)) {
        const int result = fetchItemMediaFile(member->src, member->createdBy, 0x4000000, 0, {member->id});
        // A result of zero or more means that the file is at hand, and its value is the home mode
        // for the second lookup: 0 for not home, anything else for home.
        if (result >= 0) {
            const QString fetched = itemMediaFilePath(result != 0, toPlatformSeparators(member->src));
            if (!fetched.isEmpty())
                picture.load(fetched);
        } else if (result == ItemFileDownloadStarted) {
            // The checkerboard stands in until itemDownloaded() brings the member back here.
            placeholder = true;
        }
    }
    if (placeholder)
        member->setPlaceholder();
    else
        member->setPicture(picture);
    m_model->updateRowHeights(i);
    m_model->rowChanged(3 * i + 1);
    updateLoadingProgress();
}

void AlbumPreview::updateLoadingProgress()
{
    int missing = 0;
    QString first;
    for (const AlbumPreviewData *member : qAsConst(m_entries)) {
        if (!member->picture()) {
            if (missing == 0)
                first = member->src;
            ++missing;
        }
    }
    // Closes the dialog as soon as the last picture is in, without waiting for another tick to
    // find nothing left.
    if (missing == 0) {
        progressCanceled();
        return;
    }
    if (m_progress) {
        // The maximum is the number missing at the start, so the value is the number done: with 5
        // at the start and 3 still missing it shows 2.
        m_progress->setValue(m_progress->maximum() - missing);
        m_progress->setFileLabel(first);
    }
}

// Ends loading, whether the user cancelled, the work is done or the list is about to change. With
// nothing running it has no effect. Pictures not loaded by then stay missing until the next
// reload, show event or click on the member.
void AlbumPreview::progressCanceled()
{
    delete m_timer;
    m_timer = nullptr;
    if (m_progress)
        m_progress->deleteLater();
    m_progress = nullptr;
}

void AlbumPreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Resumes what hideEvent() stopped. A running timer means that loading is already under way,
    // and a second one would replace its pointer.
    if (!m_timer)
        loadMissingPictures();
}

void AlbumPreview::hideEvent(QHideEvent *event)
{
    progressCanceled();
    QWidget::hideEvent(event);
}

void AlbumPreview::slot_tableView_clicked(const QModelIndex &index)
{
    const int i = index.row() / 3;
    // The first of the three rows does not react: row 6 is ignored, while rows 7 and 8 both open
    // member 2.
    if (!index.isValid() || index.row() % 3 == 0 || i >= m_entries.size())
        return;
    // The clicked member may still be waiting for the timer, so its picture is loaded ahead of the
    // others before the slide show opens.
    if (!m_entries.at(i)->picture())
        loadPicture(i);
    openAlbumSlideShow(m_entries.at(i));
}

void AlbumPreview::slot_tableView_doubleClicked(const QModelIndex &) {}

// Turns selected cells into member positions. Both lower rows of a member may be selected, yet it
// is listed once: rows 4 and 5 give just position 1. The album must be editable, and a member
// qualifies if it has no author or its author is the current login.
QList<int> AlbumPreview::changeableSelection() const
{
    QList<int> members;
    if (!m_albumEditable || !m_view->selectionModel())
        return members;
    const QString login = albumpreviewLogin();
    for (const QModelIndex &index : m_view->selectionModel()->selectedIndexes()) {
        const int i = index.row() / 3;
        if (index.column() != 1 || index.row() % 3 == 0 || i >= m_entries.size() || members.contains(i))
            continue;
        const QString &author = m_entries.at(i)->createdBy;
        if (author.isEmpty() || author == login)
            members << i;
    }
    return members;
}

void AlbumPreview::slot_tableView_selectionChanged()
{
    m_butDel->setEnabled(!changeableSelection().isEmpty());
}

void AlbumPreview::on_butBack_clicked()
{
    PreviewDock::keepAlbumTab();
    PanelHost *window = panelHost();
    if (NavigPanel *panel = window ? window->navigPanel() : nullptr)
        panel->restoreButtons();
    PreviewDock::closeAlbum();
}

void AlbumPreview::on_butAdd_clicked()
{
    if (!m_albumEditable)
        return;
    QMenu menu(this);
    QAction *images = menu.addAction(tr("Obrázky"), this, &AlbumPreview::slot_addImg);
    QAction *model = menu.addAction(tr("3D model"), this, &AlbumPreview::slot_addModel3d);
    QAction *video = menu.addAction(tr("Video"), this, &AlbumPreview::slot_addVideo);
    images->setObjectName(QStringLiteral("addImages"));
    model->setObjectName(QStringLiteral("addModel3d"));
    video->setObjectName(QStringLiteral("addVideo"));
    const QSize size = menu.sizeHint();
    // Centres the menu over the button. For a button 100 wide and a menu 140 wide the x offset is
    // (100 - 140) / 2 = -20, so the menu sticks out equally on both sides.
    const QPoint at = m_butAdd->mapToGlobal(QPoint(0, 0))
        + QPoint((m_butAdd->width() - size.width()) / 2, (m_butAdd->height() - size.height()) / 2);
    menu.exec(at);
}

void AlbumPreview::slot_addImg()
{
    QFileDialog dialog(this, tr("Zvol obrázky"), lastImageFolder(),
                       tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF *.bmp *.BMP)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (albumpreviewExec(&dialog) != QDialog::Accepted)
        return;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return;
    lastImageFolder() = QFileInfo(files.first()).absolutePath();
    addImageFiles(files);
}

void AlbumPreview::addImageFiles(const QStringList &files)
{
    ScrivoFile *document = currentDocument();
    if (!document || files.isEmpty())
        return;
    // Each file is opened once: the size check and the copy read that file,
    // whatever stands under its name later.
    QList<OpenedUserFile> opened;
    for (const QString &name : files) {
        const OpenedUserFile file = openUserFileOrWarn(name);
        if (!file.isOpen())
            continue;
        // One picture that is too large ends the whole call. Nothing has been imported at this
        // point, so the album and the media folder stay as they were.
        if (warnIfImageTooLarge(readImageSize(file)))
            return;
        opened << file;
    }
    for (const OpenedUserFile &file : qAsConst(opened)) {
        const QString imported = importImageIntoImages(file);
        if (imported.isEmpty())
            continue;
        const bool home = homeFolderMode() != 0;
        const QString importedPath = itemMediaFilePath(home, imported);
        QImage image(importedPath);
        if (image.isNull())
            continue;
        // An album with no member on an existing page takes the current page.
        if (!document->pageRecord(m_albumPageId))
            m_albumPageId = document->pageRecord(document->actPageId()) ? document->actPageId() : -1;
        FileItem row = FileItem::newRow(QStringLiteral("image"), QRect(0, 0, image.width(), image.height()));
        row.prevImg = QStringLiteral("N");
        row.home = home;
        QString src;
        QString highres;
        QImage scaled;
        // Fills the two paths and, where one is made, the scaled picture. When there is a high
        // resolution path too, the item takes the size of the scaled picture and not that of the
        // imported one.
        scaledImageCopy(&src, &highres, document->pageSize(m_albumPageId), home, imported, image, &scaled);
        row.src = src;
        row.highresImg = highres;
        if (!highres.isEmpty() && !scaled.isNull()) {
            row.width = scaled.width();
            row.height = scaled.height();
        }
        row.visible = false;
        // Inserting the item and setting its album would otherwise come back through
        // itemAlbumChanged() and refresh the list, while the new member is appended by hand below.
        m_ownChange = true;
        // Without an existing page there is nowhere to insert the item; -1 then takes the same
        // path as a failed insertion.
        const int id = document->pageRecord(m_albumPageId) ? document->insertItem(row, m_albumPageId) : -1;
        if (id != -1)
            document->setItemAlbum(id, m_albumId);
        m_ownChange = false;
        if (id == -1) {
            // Nothing refers to the imported files: they go again.
            for (const QString &path : {src, highres})
                if (!path.isEmpty())
                    QFile::remove(itemMediaFilePath(home, path));
            modalWarning(this, tr("Chyba"), tr("Obrázek se nepodařilo vložit do alba."));
            continue;
        }
        auto *member = new AlbumPreviewData(id, home, src, highres, QStringLiteral("image"), QStringLiteral("N"));
        member->width = row.width;
        member->height = row.height;
        member->createdBy = albumpreviewLogin();
        // The new member has no name and so no index. Sorting puts such members after the indexed
        // ones in their present order, so the end is its right place.
        m_entries.append(member);
        m_model->relayout();
        loadPicture(m_entries.size() - 1);
        m_model->updateLabel(m_entries.size() - 1);
    }
}

void AlbumPreview::slot_addModel3d()
{
    addFromMediaList(3);
}

void AlbumPreview::slot_addVideo()
{
    addFromMediaList(2);
}

void AlbumPreview::addFromMediaList(int kind)
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    ShowMediaList picker(false, kind, m_albumId, -1, nullptr);
    if (albumpreviewExec(&picker) != QDialog::Accepted)
        return;
    const int id = picker.selectedId;
    // Another author's item is not joined (the store says why).
    if (id <= 0 || !document->checkItemOwner(id))
        return;
    m_ownChange = true;
    document->setItemAlbum(id, m_albumId);
    m_ownChange = false;
    // Membership is read back from the document, so an item whose album was not changed gets no
    // entry here.
    if (ScrivoFile::selectItemsById(id).albumId != m_albumId)
        return;
    AlbumPreviewData *member = memberFromRow(id);
    if (!member)
        return;
    m_entries.append(member);
    m_model->relayout();
    m_model->updateRowHeights(m_entries.size() - 1);
    m_model->updateLabel(m_entries.size() - 1);
}

// Czech needs three forms: one for 1, one for 2 to 4 and one for 5 or more. Two images and five
// videos give the "few" sentence for the images and the "many" sentence for the videos. A count of
// zero adds nothing, and the later sentences bring their own leading space.
QString AlbumPreview::removalQuestion(int images, int models, int videos)
{
    QString text;
    const auto form = [](int n, const QString &one, const QString &few, const QString &many) {
        return n == 1 ? one : (n <= 4 ? few : many).arg(n);
    };
    if (images > 0)
        text += form(images, tr("1 obrázek bude odstraněn z alba a příslušný obrázek bude rovněž smazán ze stránky."),
                     tr("%1 obrázky budou odstraněny z alba a příslušné obrázky budou rovněž smazány ze stránky."),
                     tr("%1 obrázků bude odstraněno z alba a příslušné obrázky budou rovněž smazány ze stránky."));
    if (models > 0)
        text += form(models, tr(" 1 3D model bude odstraněn z alba, v dokumentu bude ponechán."),
                     tr(" %1 3D modely budou odstraněny z alba, v dokumentu budou ponechány."),
                     tr(" %1 3D modelů bude odstraněno z alba, v dokumentu budou ponechány."));
    if (videos > 0)
        text += form(videos, tr(" 1 video bude odstraněno z alba, v dokumentu bude ponecháno."),
                     tr(" %1 videa budou odstraněna z alba, v dokumentu budou ponechána."),
                     tr(" %1 videí bude odstraněno z alba, v dokumentu budou ponechána."));
    return text + tr(" Pokračovat?");
}

void AlbumPreview::on_butDel_clicked()
{
    ScrivoFile *document = currentDocument();
    const QList<int> chosen = changeableSelection();
    if (!document || chosen.isEmpty())
        return;
    int images = 0;
    int models = 0;
    int videos = 0;
    for (int i : chosen) {
        const QString &type = m_entries.at(i)->type;
        if (type == QLatin1String("image"))
            ++images;
        else if (type == QLatin1String("model3d"))
            ++models;
        else
            ++videos;
    }
    if (modalWarning(this, tr("Výmaz"), removalQuestion(images, models, videos),
                     QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    // Ids and types are copied first, so the removal loop does not depend on positions or member
    // pointers.
    QList<QPair<int, QString>> members;
    for (int i : chosen)
        members << qMakePair(m_entries.at(i)->id, m_entries.at(i)->type);
    PanelHost *window = panelHost();
    m_ownChange = true;
    for (const auto &member : members) {
        // An image is removed from its page as well, whereas other members only lose their tie to
        // the album and stay in the document.
        if (member.second == QLatin1String("image")) {
            if (window)
                window->removeSceneItem(member.first);
        } else {
            document->clearItemAlbum(member.first);
        }
    }
    m_ownChange = false;
    // The notices of the single removals were ignored, so the list is rebuilt once for the whole
    // batch.
    refresh();
    m_butDel->setEnabled(false);
}

} // namespace zt
