// Putting pictures on the current page, and the steps every insertion command
// shares: the new row's place, its size fitted to the page, its storage with
// the author, and its page item.
#include "common/paths/documentpaths.h"
#include "common/geometry/fitsizetopage.h"
#include "common/pictures/imagesize.h"
#include "common/pictures/importimage.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/userfiles.h"
#include "config/prefs.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/previewdock.h"
#include "scene/items/itemimages.h"
#include "scene/items/media/imageitem.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scrivoscene.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImage>
#include <climits>
#include <cmath>

namespace zt {

namespace {

// Rounding half away from zero, as the page positions of new items are rounded.
int mwinsertRound(double value)
{
    return int(std::round(value));
}

} // namespace

InsertCommands::InsertCommands(PanelHost &window) : m_window(window) {}

void InsertCommands::fitSizeToPage(int &width, int &height) const
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    zt::fitSizeToPage(width, height, document->pageSize(document->actPageId()));
}

bool InsertCommands::storeNewItemRow(FileItem &row)
{
    ScrivoFile *document = currentDocument();
    if (!document || !isDocumentEditable())
        return false;
    const int id = document->insertItem(row, -1);
    if (id <= 0)
        return false;
    row.setId(id);
    row.pgId = document->actPageId();
    row.setCreatedBy(m_window.userLogin());
    return true;
}

QGraphicsItem *InsertCommands::addNewRowItem(const FileItem &row)
{
    ScrivoScene *scene = m_window.pageScene();
    if (!scene)
        return nullptr;
    QGraphicsItem *item = createSceneItem(scene, row);
    // A new sound, video or picture strip joins the media tab's list.
    static const QStringList listedTypes = {QStringLiteral("audio"), QStringLiteral("video"),
                                            QStringLiteral("video2"), QStringLiteral("timeline")};
    if (item && listedTypes.contains(row.type))
        PreviewDock::mediaChanged(row.type);
    return item;
}

// The display-mode question: 0 cancelled, 1 picture, 2 icon.
int askImageDisplayMode(QWidget *parent)
{
    if (!prefs().flag(PrefInsImgDialog))
        return 1;
    bool ok = false;
    const QString answer = modalGetItem(parent, QObject::tr("Zobrazit jako"), QObject::tr("Zobrazit jako: "),
                                        {QObject::tr("Obrázek"), QObject::tr("Ikonu")}, 0, false, &ok);
    if (!ok)
        return 0;
    return answer == QObject::tr("Ikonu") ? 2 : 1;
}

QGraphicsItem *InsertCommands::insertImageItem(QWidget *parent, int displayMode, const QImage &image,
                                           const QString &src, const QPointF &centre, const QString &script,
                                           const QString &name)
{
    if (image.isNull())
        return nullptr;
    if (displayMode != 1 && displayMode != 2)
        displayMode = askImageDisplayMode(parent);
    if (displayMode == 0)
        return nullptr;
    ScrivoFile *document = currentDocument();
    if (!document)
        return nullptr;
    const bool icon = displayMode == 2;
    int width = 32, height = 32;
    if (!icon) {
        width = image.width();
        height = image.height();
        fitSizeToPage(width, height);
    }
    const bool home = homeFolderMode() != 0;
    FileItem row = FileItem::newRow(QStringLiteral("image"),
                                    QRect(mwinsertRound(centre.x() - width / 2.0),
                                          mwinsertRound(centre.y() - height / 2.0), width, height));
    row.prevImg = icon ? QStringLiteral("Y") : QStringLiteral("N");
    row.name = name;
    row.home = home;
    QImage shown;
    QString rowSrc, fullSize;
    scaledImageCopy(&rowSrc, &fullSize, document->pageSize(document->actPageId()), home, src, image, &shown);
    if (shown.isNull())
        shown = image;
    if (rowSrc.isEmpty())
        return nullptr;
    row.src = rowSrc;
    row.highresImg = fullSize;
    row.setScript(script);
    if (!storeNewItemRow(row))
        return nullptr;
    ScrivoScene *scene = m_window.pageScene();
    if (!scene)
        return nullptr;
    ImageItem *item = icon ? new ImageItem(scene->view(), row)
                           : new ImageItem(scene->view(), row, shown, row.highresImg.isEmpty() ? 0 : 1);
    scene->addItem(item);
    PreviewDock::mediaChanged(row.type);
    return item;
}

QGraphicsItem *InsertCommands::insertImageItemAtCenter(QWidget *parent, int displayMode, const QImage &image,
                                                   const QString &src, const QString &script, const QString &name)
{
    return insertImageItem(parent, displayMode, image, src, m_window.viewCenterInScene(), script, name);
}

QGraphicsItem *InsertCommands::insertImageFile(QWidget *parent, int displayMode, const OpenedUserFile &file,
                                               const QPointF &centre)
{
    // A link, a FIFO or a device was refused when the file was opened.
    if (!file.isOpen()) {
        modalServerText(parent, userFileRefusalTitle(), userFileRefusal(file), QMessageBox::Warning);
        return nullptr;
    }
    // The display question comes before the picture is copied into the
    // document, so that cancelling it leaves nothing behind (the copy may be a
    // picture the document had already, which no cancel may remove). Too large
    // a picture is told without a question; a file that Qt cannot read as a
    // picture inserts nothing and shows nothing.
    if (displayMode != 1 && displayMode != 2) {
        if (prefs().flag(PrefInsImgDialog)) {
            if (warnIfImageTooLarge(readImageSize(file)))
                return nullptr;
            if (readUserImage(file).isNull())
                return nullptr;
        }
        displayMode = askImageDisplayMode(parent);
        if (displayMode == 0)
            return nullptr;
    }
    const QString relative = importImageIntoImages(file);
    const QImage image = relative.isEmpty() ? QImage() : QImage(mediaBaseDir(homeFolderMode() != 0) + relative);
    // The import has warned of a picture above the limit itself.
    if (image.isNull())
        return nullptr;
    return insertImageItem(parent, displayMode, image, relative, centre, QString(), QString());
}

QGraphicsItem *InsertCommands::insertImageFileAtCenter(QWidget *parent, int displayMode, const QString &path)
{
    return insertImageFile(parent, displayMode, openUserFile(path), m_window.viewCenterInScene());
}

QString InsertCommands::askImageFile(QWidget *parent)
{
    QFileDialog dialog(parent, tr("Zvol obrázek"), lastImageFolder(),
                       tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF *.bmp *.BMP)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return QString();
    const QString path = dialog.selectedFiles().value(0);
    if (!path.isEmpty())
        lastImageFolder() = QFileInfo(path).absolutePath();
    return path;
}

QGraphicsItem *InsertCommands::insertImageFromDialog(QWidget *parent, int displayMode)
{
    const QString path = askImageFile(parent);
    if (path.isEmpty())
        return nullptr;
    return insertImageFileAtCenter(parent, displayMode, path);
}

} // namespace zt
