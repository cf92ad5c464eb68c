// Putting sound, video, web pages, SVG pictures and picture strips on the
// current page: the chosen file is copied into the document's media folder and
// one new row names the copy.
#include "common/paths/documentpaths.h"
#include "common/files/folders.h"
#include "common/pictures/imagesize.h"
#include "common/pictures/importimage.h"
#include "common/files/importfiles.h"
#include "common/files/userfiles.h"
#include "common/parsing/linkurl.h"
#include "common/dialogs/modaldialogs.h"
#include "config/resourceinit.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/panelhost.h"
#include "scene/items/media/svgitem.h"
#include "scene/scrivoscene.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImage>
#include <QSaveFile>
#include <climits>
#include <cmath>

namespace zt {

namespace {

// A new row with the values every inserted item starts from.
FileItem mwinsertmediaRow(const QString &type, int left, int top, int width, int height, const QString &src,
                          bool home)
{
    FileItem row = FileItem::newRow(type, QRect(left, top, width, height), src);
    // The flag has to match the base folder the file was put under, because src is only a path
    // relative to mediaBaseDir().
    row.home = home;
    return row;
}

// The file the user picks, empty when cancelled; the remembered folder follows it.
QString mwinsertmediaChoose(QWidget *parent, const QString &caption, QString &folder, const QString &filter)
{
    // The folder is a reference to the caller's remembered folder, so the dialog starts there and
    // a successful choice changes it for the next call. Cancelling leaves it as it was.
    QFileDialog dialog(parent, caption, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return QString();
    // value(0) yields an empty string for an empty list, where indexing would be out of range.
    const QString path = dialog.selectedFiles().value(0);
    if (!path.isEmpty())
        folder = QFileInfo(path).absolutePath();
    return path;
}

} // namespace

// Works on a file already opened, so the caller decides how it is picked and where the icon goes.
// Returns the new row's id, or -1 when the import or the storage fails. Subtracting 16, half the
// icon, turns the centre into the top-left corner: x = 400.5 becomes 384.
int InsertCommands::insertAudioFile(const OpenedUserFile &file, const QPointF &centre)
{
    const QString relative = importIntoUserFolder(file, QStringLiteral("audio"));
    if (relative.isEmpty())
        return -1;
    FileItem row = mwinsertmediaRow(QStringLiteral("audio"), int(centre.x() - 16), int(centre.y() - 16), 32, 32,
                                    relative, homeFolderMode() != 0);
    if (!storeNewItemRow(row))
        return -1;
    addNewRowItem(row);
    // The id was filled in by storeNewItemRow(). It is returned even if addNewRowItem() made no
    // page item, since the row is in the document by then.
    return row.id;
}

int InsertCommands::insertAudioFromDialog(QWidget *parent)
{
    // The target folder is made before the dialog opens, so the user isn't asked for a file that
    // has nowhere to go.
    if (!makeMediaSubfolderOrWarn(QStringLiteral("audio")))
        return -1;
    const QString path = mwinsertmediaChoose(parent, tr("Zvol zvukový soubor"), lastAudioFolder(),
                                             tr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"));
    if (path.isEmpty())
        return -1;
    return insertAudioFile(openUserFileOrWarn(path), m_window.viewCenterInScene());
}

// Follows the same steps as the audio command, except that the import takes the path and not an
// opened file. Returns the row id, or -1 on cancel or failure.
int InsertCommands::insertVideoFromDialog(QWidget *parent)
{
    if (!makeMediaSubfolderOrWarn(QStringLiteral("video")))
        return -1;
    const QString path =
        mwinsertmediaChoose(parent, tr("Zvol video soubor"), lastVideoFolder(),
                            tr("Video soubory (*.avi *.AVI *.mpg *.MPG *.webm *.WEBM *.wmv *.WMV)"));
    if (path.isEmpty())
        return -1;
    const QPointF centre = m_window.viewCenterInScene();
    const QString relative = importIntoUserFolder(path, QStringLiteral("video"));
    if (relative.isEmpty())
        return -1;
    FileItem row = mwinsertmediaRow(QStringLiteral("video"), int(centre.x() - 16), int(centre.y() - 16), 32, 32,
                                    relative, homeFolderMode() != 0);
    if (!storeNewItemRow(row))
        return -1;
    addNewRowItem(row);
    return row.id;
}

void InsertCommands::insertWebmPlayer()
{
    if (!makeMediaSubfolderOrWarn(QStringLiteral("video")))
        return;
    const QString path = mwinsertmediaChoose(dialogParentWindow(), tr("Zvol video soubor"), lastVideoFolder(),
                                             tr("Video soubory (*.webm *.WEBM)"));
    if (path.isEmpty())
        return;
    // A name typed into the dialog can get past its filter, so the ending is tested again, before
    // anything is copied. The comparison ignores case: "clip.WEBM" passes, "clip.avi" is refused.
    if (path.right(5).toLower() != QLatin1String(".webm")) {
        modalCritical(dialogParentWindow(), tr("Nesouhlasí přípona"), tr("Zvolený soubor nemá příponu WEBM."));
        return;
    }
    const QString relative = importIntoUserFolder(path, QStringLiteral("video"));
    if (relative.isEmpty())
        return;
    FileItem row = mwinsertmediaRow(QStringLiteral("video2"), 0, 0, 640, 480, relative, homeFolderMode() != 0);
    if (storeNewItemRow(row))
        addNewRowItem(row);
}

// Builds a small page from a built-in template and an address, writes it to its own folder under
// "swf/", then stores a row naming it. The address is settled before anything touches the disk,
// and a failed write or a refused row removes the folder again.
void InsertCommands::insertWebPage()
{
    // The template is read from a ":/" resource path, which can be opened only once the resources
    // are registered.
    ensureResources();
    QFile templateFile(QStringLiteral(":/web/resources/web/webpage/index.html"));
    if (!templateFile.open(QIODevice::ReadOnly))
        return;
    const QString page = QString::fromUtf8(templateFile.readAll());
    bool ok = false;
    const QString typed = modalGetText(dialogParentWindow(), tr("Webový Odkaz"), tr("Webový odkaz:"),
                                       QLineEdit::Normal, QStringLiteral("https://duckduckgo.com/"), &ok);
    if (!ok)
        return;
    // Only a web address goes into the page's script, and only as a string.
    const QString address = webPageAddress(typed);
    if (address.isEmpty()) {
        modalCritical(dialogParentWindow(), tr("Neplatná adresa"),
                      tr("Webová adresa musí začínat http:// nebo https://."));
        return;
    }
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    const QString base = mediaBaseDir(homeFolderMode() != 0);
    const QString exercise = ScrivoFile::newUserExerciseFolder(base);
    // An empty exercise name would make the folder below "swf/" itself, and the cleanup calls
    // would then delete everything in it.
    if (base.isEmpty() || exercise.isEmpty())
        return;
    const QString folder = base + QStringLiteral("swf/") + exercise;
    if (!makePathOrWarn(folder))
        return;
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed write
    // leaves no half-written index.html.
    QSaveFile file(folder + QStringLiteral("/index.html"));
    // Converted first so that the length check compares bytes, not characters: "á" is one
    // character but two bytes in UTF-8.
    const QByteArray bytes = fillWebPageTemplate(page, address).toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        QDir(folder).removeRecursively();
        modalCritical(dialogParentWindow(), tr("Chyba"),
                      tr("Nepodařilo se zapsat soubor %1.")
                          .arg(QDir::toNativeSeparators(folder + QStringLiteral("/index.html"))));
        return;
    }
    FileItem row = mwinsertmediaRow(QStringLiteral("web"), 0, 0, 300, 300,
                                    QStringLiteral("swf/") + exercise + QStringLiteral("/index.html"),
                                    homeFolderMode() != 0);
    // The row goes in only after the page is on disk. If it can't be stored, nothing refers to the
    // new folder, so it is removed.
    if (storeNewItemRow(row))
        addNewRowItem(row);
    else
        QDir(folder).removeRecursively();
}

QGraphicsItem *InsertCommands::insertSvgFromDialog()
{
    if (!makeMediaSubfolderOrWarn(QStringLiteral("images")))
        return nullptr;
    const QString path = mwinsertmediaChoose(dialogParentWindow(), tr("Zvol SVG soubor"), lastImageFolder(),
                                             tr("SVG soubory (*.svg *.SVG)"));
    if (path.isEmpty())
        return nullptr;
    const QString relative = importIntoUserFolder(path, QStringLiteral("images"));
    // The view is needed to construct the measuring item below, so a missing scene or view ends
    // the command before any row is stored.
    ScrivoScene *scene = m_window.pageScene();
    if (relative.isEmpty() || !scene || !scene->view())
        return nullptr;
    const bool home = homeFolderMode() != 0;
    // The 100 x 100 size is provisional and is replaced by the measured one before the row is
    // stored.
    FileItem row = mwinsertmediaRow(QStringLiteral("svg"), 0, 0, 100, 100, relative, home);
    // Set here so that the row already carries its author when it reaches insertItem();
    // storeNewItemRow() sets it only after that call.
    row.setCreatedBy(m_window.userLogin());
    // The drawing's own size, measured by a page item that never joins the page.
    {
        SVGItem measure(scene->view(), row, home ? 1 : 0);
        const QRectF bounds = measure.boundingRect();
        // Rounded to the nearest whole pixel, so a drawing 120.6 wide gives 121. The position
        // stays at the page's top-left corner.
        row.width = int(std::round(bounds.width()));
        row.height = int(std::round(bounds.height()));
    }
    if (!storeNewItemRow(row))
        return nullptr;
    return addNewRowItem(row);
}

void InsertCommands::insertTimeLine()
{
    QWidget *parent = dialogParentWindow();
    const QString path = mwinsertmediaChoose(parent, tr("Zvol obrázek"), lastImageFolder(),
                                             tr("Obrázky (*.png *.PNG *.jpg *.JPG *.gif *.GIF *.bmp *.BMP)"));
    if (path.isEmpty())
        return;
    // Opened once: the size check and the copy read the same file.
    const OpenedUserFile file = openUserFileOrWarn(path);
    if (!file.isOpen())
        return;
    const QSize size = readImageSize(file);
    if (size.width() <= 0 || size.height() <= 0) {
        modalCritical(parent, tr("Neplatný obrázek"),
                      tr("Soubor %1 se nepodařilo otevřít jako obrázek.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // A long strip is fine as long as its pixel count stays within the limit.
    const QSize limit = maxImageSize();
    // Widened to 64 bits before multiplying, because 60000 x 60000 is 3.6 billion and overflows an
    // int. Only the product counts: with a limit of 5000 x 5000, a 20000 x 1000 strip passes.
    if (qint64(size.width()) * size.height() > qint64(limit.width()) * limit.height()) {
        modalWarning(parent, tr("Příliš velký obrázek"),
                     tr("Obrázek je moc velký!\nProsím před dalším pokusem o vložení ho zmenšete."));
        return;
    }
    const QString stored = storeImageAsPngInUserImages(file, QSize(INT_MAX, INT_MAX));
    if (stored.isEmpty())
        return;
    const QString src = QStringLiteral("images/") + stored;
    const bool home = homeFolderMode() != 0;
    // The stored copy is read back, so the row's size comes from the file it names, and an
    // unreadable copy ends the command.
    const QImage image(mediaBaseDir(home) + src);
    ScrivoFile *document = currentDocument();
    if (image.isNull() || !document)
        return;
    const QSize page = document->pageSize(document->actPageId());
    int width = image.width(), height = image.height();
    // Only a picture over half the page in both directions is fitted as a whole. Otherwise just
    // one side is cut to the page, and the other keeps its size: on a 1000 x 700 page, a 3000 x
    // 200 strip becomes 1000 x 200.
    if (2 * width > page.width() && 2 * height > page.height()) {
        fitSizeToPage(width, height);
    } else if (2 * width > page.width()) {
        if (width > page.width())
            width = page.width();
    } else if (height > page.height()) {
        // Reached only when the width is at most half the page, so a tall, narrow strip keeps its
        // width.
        height = page.height();
    }
    const QPointF centre = m_window.viewCenterInScene();
    // Halves are kept until the final rounding, which goes away from zero: width 1001 around x =
    // 400 gives -100.5, stored as -101.
    FileItem row = mwinsertmediaRow(QStringLiteral("timeline"), int(std::round(centre.x() - width * 0.5)),
                                    int(std::round(centre.y() - height * 0.5)), width, height, src, home);
    row.prevImg = QStringLiteral("N");
    if (storeNewItemRow(row))
        addNewRowItem(row);
}

} // namespace zt
