// The actions of the photo database search on one file: show, insert, save,
// and for a database on this machine open its folder or copy it.

#include "dialogs/photodb/searchdialog.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/folders.h"
#include "common/files/safefilename.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagehelpers.h"
#include "common/pictures/imagesize.h"
#include "dialogs/photodb/downloaddialog.h"
#include "dialogs/photodb/photodbhost.h"
#include "dialogs/photodb/photodbprotocol.h"
#include "dialogs/photodb/thumbnailcache.h"
#include "net/media/modaldownload.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QPushButton>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cstdio>
#include <sys/stat.h>

namespace zt {

namespace {

// The last part of a database path; "." and ".." count as no name.
QString itemactionsFileName(const QString &relativePath)
{
    // "a/b.jpg" gives "b.jpg". Without a slash lastIndexOf() returns -1, so the whole text is
    // taken; a trailing slash gives an empty name.
    const QString name = relativePath.mid(relativePath.lastIndexOf(QLatin1Char('/')) + 1);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

// Decodes the bytes, reading the size first: a picture beyond maxImageSize is
// decoded straight at the size it would be scaled to.
QImage itemactionsDecode(const QByteArray &bytes, bool &scaled)
{
    scaled = false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    const QSize limit = maxImageSize();
    if (size.isValid() && (size.width() > limit.width() || size.height() > limit.height())) {
        // With a limit of 2000x2000, a 4000x1000 picture is decoded at 2000x500. The scaled flag
        // tells insertItem() that the image no longer matches the downloaded bytes.
        reader.setScaledSize(size.scaled(limit, Qt::KeepAspectRatio));
        scaled = true;
    }
    QImage image = reader.read();
    // Some formats can't tell their size before decoding; those get past the first check and are
    // shrunk here.
    if (!image.isNull() && !scaled && (image.width() > limit.width() || image.height() > limit.height())) {
        image = scaledImageToSize(image, limit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled = true;
    }
    return image;
}

} // namespace

// Maps a database path to an existing file or folder below the local root. An empty result covers
// every refusal: no root, nothing at that path, or a path that leads outside.
QString PhotodbSearchDialog::localPath(const QString &relative) const
{
    if (!m_hasLocalRoot)
        return QString();
    const QString root = m_localRoot.canonicalPath();
    if (root.isEmpty())
        return QString();
    const QString clean = QDir::cleanPath(relative);
    // cleanPath() leaves unresolved ".." parts only at the front, so "a/../../b" becomes "../b"
    // and this test catches it.
    if (clean.startsWith(QLatin1String("../")) || clean == QLatin1String("..") || QDir::isAbsolutePath(clean))
        return QString();
    const QString canonical = QFileInfo(root + QLatin1Char('/') + clean).canonicalFilePath();
    // Both paths have their symbolic links resolved, so a link leading out of the root is refused.
    // The added slash matters: without it, root "/data/photos" would also admit "/data/photos2/x".
    if (canonical.isEmpty() || (canonical != root && !canonical.startsWith(root + QLatin1Char('/'))))
        return QString();
    return canonical;
}

// Finds the row whose button was clicked. It relies on sender(), so it works only while a slot
// invoked by that button's signal is running. The outputs are written only when it returns true.
bool PhotodbSearchDialog::buttonRow(char &type, QString &relativePath) const
{
    const QObject *button = sender();
    if (!button)
        return false;
    bool ok = false;
    const int row = button->property("i").toInt(&ok);
    if (!ok)
        return false;
    // The property "i" counts from the top of the page: with the page starting at 40, button 3
    // means entry 43 of m_shown.
    const int at = m_model->pageStart() + row;
    if (at < 0 || at >= m_shown.size())
        return false;
    const PhotodbSearchDialogData *data = m_shown.at(at);
    type = data->type;
    relativePath = data->path + QLatin1Char('/') + data->name;
    return true;
}

void PhotodbSearchDialog::slot_butShow_clicked()
{
    char type = 0;
    QString path;
    if (buttonRow(type, path))
        showItem(type, path);
}

void PhotodbSearchDialog::slot_butInsert_clicked()
{
    char type = 0;
    QString path;
    if (buttonRow(type, path))
        insertItem(type, path);
}

void PhotodbSearchDialog::slot_butSave_clicked()
{
    char type = 0;
    QString path;
    if (buttonRow(type, path))
        saveItem(type, path);
}

void PhotodbSearchDialog::showItem(char type, const QString &relativePath)
{
    if (relativePath.isEmpty())
        return;
    const QUrl url = photodbFileUrl(m_base, relativePath);
    // A video is handed to the desktop's default program by address; nothing is downloaded here.
    if (type == 'V') {
        QDesktopServices::openUrl(url);
        return;
    }
    QByteArray bytes;
    if (!download(url, kPhotodbFileCap, bytes))
        return;
    bool scaled = false;
    const QImage image = itemactionsDecode(bytes, scaled);
    if (image.isNull()) {
        modalCritical(this, tr("Chyba dat"), tr("Data vrácená serverem nelze použít jako obrázek."));
        return;
    }
    if (PhotodbWindowHost *host = photodbWindowHost())
        host->showPicture(this, QPixmap::fromImage(image), tr("Obrázek %1").arg(relativePath));
}

// Downloads and decodes the picture before asking how to show it, and writes the file before
// telling the host. The inserted row thus refers to a file that already exists, and a failure on
// the way inserts nothing.
void PhotodbSearchDialog::insertItem(char type, const QString &relativePath)
{
    if (relativePath.isEmpty())
        return;
    if (type != 'I') {
        modalWarning(this, tr("Neimplementováno"), tr("Pro jiný typ než obrázek zatím neimplementováno."));
        return;
    }
    QString name = itemactionsFileName(relativePath);
    if (name.isEmpty()) {
        modalCritical(this, tr("Chyba"), tr("Schází název obrázku."));
        return;
    }
    QByteArray bytes;
    if (!download(photodbFileUrl(m_base, relativePath), kPhotodbFileCap, bytes))
        return;
    bool scaled = false;
    const QImage image = itemactionsDecode(bytes, scaled);
    if (image.isNull()) {
        modalCritical(this, tr("Chyba dat"), tr("Data vrácená serverem nelze použít jako obrázek."));
        return;
    }
    // The downloaded bytes still hold the full-size picture, so a scaled one is encoded anew as
    // PNG. Otherwise the bytes are written unchanged, with no loss from a second compression.
    if (scaled) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) {
            modalCritical(this, tr("Chyba"), tr("Obrázek se nepodařilo zmenšit."));
            return;
        }
        bytes = png;
        const int dot = name.lastIndexOf(QLatin1Char('.'));
        // "a.b.jpg" becomes "a.b.png". A dot in first place isn't taken as the start of an
        // extension, so ".jpg" becomes ".jpg.png".
        name = (dot > 0 ? name.left(dot) : name) + QStringLiteral(".png");
    }
    PhotodbWindowHost *host = photodbWindowHost();
    const int mode = host ? host->askDisplayMode(this) : 0;
    // A missing host also gives 0, so host is not null from here on.
    if (mode == 0)
        return;
    // Without a document there is no media folder to write into.
    if (currentDocumentDir().isEmpty()) {
        modalCritical(this, tr("Chyba"), tr("Nepodařilo se vytvořit soubor %1.").arg(QStringLiteral("images/user_images/") + name));
        return;
    }
    const QString folder = mediaBaseDir(homeFolderMode() != 0) + QStringLiteral("images/user_images");
    if (!makePathOrWarn(folder))
        return;
    const QString target = withSafeFileName(folder + QLatin1Char('/') + safeFileName(name));
    // The name was made safe: it stays a plain file name inside the folder.
    if (QFileInfo(target).absolutePath() != QFileInfo(folder).absoluteFilePath()) {
        modalCritical(this, tr("Chyba"), tr("Nepodařilo se vytvořit soubor %1.").arg(target));
        return;
    }
    // QSaveFile replaces the target only in commit(); until then an existing file stays untouched.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        modalCritical(this, tr("Chyba"), tr("Nepodařilo se vytvořit soubor %1.").arg(target));
        return;
    }
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        file.cancelWriting();
        modalCritical(this, tr("Chyba"), tr("Nepodařilo se zapsat data do souboru %1.").arg(target));
        return;
    }
    // The source is built from the file name really written, which may differ from name after the
    // two name functions.
    host->insertImageAtCenter(this, mode, image, QStringLiteral("images/user_images/") + QFileInfo(target).fileName(),
                              relativePath);
}

void PhotodbSearchDialog::saveItem(char, const QString &relativePath)
{
    if (relativePath.isEmpty())
        return;
    QString path = relativePath;
    const QString lower = path.toLower();
    // For "x.PSD.png" the last four characters go, and "x.PSD" is both the name offered and the
    // file requested from the server. The lower-case copy serves only the comparison.
    if (lower.endsWith(QLatin1String(".ai.png")) || lower.endsWith(QLatin1String(".eps.png"))
        || lower.endsWith(QLatin1String(".psd.png")))
        path.chop(4);
    const QString name = itemactionsFileName(path);
    if (name.isEmpty()) {
        modalCritical(this, tr("Chyba"), tr("Schází název souboru."));
        return;
    }
    // A reference, so the assignment below changes the shared value and the next save starts in
    // that folder. It is remembered even if the download then fails.
    QString &lastFolder = photodbLastSaveFolder();
    const QString offered = lastFolder.isEmpty() ? dataDocumentsDir() : lastFolder;
    const quint64 onTop = suspendStayOnTop();
    const QString chosen =
        QFileDialog::getSaveFileName(this, tr("Uložení souboru"), offered + QLatin1Char('/') + name);
    // Resumed before the check for an empty choice, so that a cancelled file dialog restores the
    // state too.
    resumeStayOnTop(onTop);
    if (chosen.isEmpty())
        return;
    const QFileInfo chosenInfo(chosen);
    lastFolder = chosenInfo.absolutePath();
    // The download goes into a temporary file beside the chosen one, which is
    // replaced only by a complete download: a failed or cancelled one leaves an
    // existing file as it was.
    // A chosen file the user may not write is refused, as opening it for
    // writing would be, though the folder would let it be replaced.
    QTemporaryFile file(chosenInfo.absolutePath() + QStringLiteral("/.") + chosenInfo.fileName()
                        + QStringLiteral(".XXXXXX"));
    // open() creates the temporary file. Being in the target's folder, it can later be renamed
    // into place without copying between file systems.
    if ((chosenInfo.exists() && !chosenInfo.isWritable()) || !file.open()) {
        const QString shown = QDir::toNativeSeparators(chosen);
        modalCritical(this, tr("Chyba"),
                      chosenInfo.exists() ? tr("Soubor \"%1\" se nepodařilo otevřít pro zápis.").arg(shown)
                                          : tr("Soubor \"%1\" se nepodařilo vytvořit.").arg(shown));
        return;
    }
    ModalDownload download(&file, {QNetworkRequest(photodbFileUrl(m_base, path))}, nullptr);
    const bool accepted = execDialogOnStack(&download) == QDialog::Accepted;
    file.flush();
    // Auto-removal is still on here, so leaving the function deletes the partial file.
    if (!accepted)
        return;
    // A temporary file is private: the saved one keeps the mode of the file it
    // replaces, or follows the user's umask.
    struct stat old {};
    const QByteArray target = QFile::encodeName(chosen);
    // umask() can be read only by setting it, so the old value is put back at once; it applies to
    // the whole process.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A replaced file with mode 0640 keeps 0640. For a new file, a umask of 022 gives 0666 & ~022
    // = 0644.
    const mode_t mode = ::stat(target.constData(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~mask);
    // From here on the file has to be removed by hand, as the failure branch below does.
    file.setAutoRemove(false);
    file.close();
    const QByteArray temporary = QFile::encodeName(file.fileName());
    // std::rename() replaces an existing target in one step, while QFile::rename() refuses to
    // overwrite. The mode is set first, so the file appears under its final name with the right
    // permissions.
    if (::chmod(temporary.constData(), mode) != 0 || std::rename(temporary.constData(), target.constData()) != 0) {
        QFile::remove(file.fileName());
        modalCritical(this, tr("Chyba"),
                      tr("Soubor \"%1\" se nepodařilo otevřít pro zápis.").arg(QDir::toNativeSeparators(chosen)));
    }
}

void PhotodbSearchDialog::slot_contextMenuOpenFolder()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString folder = localPath(m_menuRowPath);
    // localPath() also accepts plain files, hence the extra isDir() check.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        QApplication::restoreOverrideCursor();
        return;
    }
    // The wait cursor is taken off on both ways out, here before the warning opens, or it would
    // stay over the message box.
    QApplication::restoreOverrideCursor();
    modalWarning(this, tr("Složka neexistuje"),
                 tr("Složka \"%1\" neexistuje.")
                     .arg(QDir::toNativeSeparators(m_localRoot.filePath(m_menuRowPath))));
}

void PhotodbSearchDialog::slot_contextMenuCopy()
{
    const QString name = itemactionsFileName(m_menuRowName);
    // Only the last part of the row name is used, and localPath() then checks the joined path
    // against the root. An empty name skips the lookup, which would otherwise find the folder
    // itself.
    const QString file = name.isEmpty() ? QString() : localPath(m_menuRowPath + QLatin1Char('/') + name);
    if (!file.isEmpty() && QFileInfo(file).isFile()) {
        auto *mime = new QMimeData;
        // The address is percent-encoded, as a text/uri-list requires; a space in the file name
        // becomes "%20".
        mime->setData(QStringLiteral("text/uri-list"), QUrl::fromLocalFile(file).toEncoded(QUrl::FullyEncoded));
        QApplication::clipboard()->clear();
        // The clipboard takes ownership of mime, so it isn't deleted here.
        QApplication::clipboard()->setMimeData(mime);
        return;
    }
    modalWarning(this, tr("Soubor neexistuje"),
                 tr("Soubor \"%1\" neexistuje.")
                     .arg(QDir::toNativeSeparators(m_localRoot.filePath(m_menuRowPath + QLatin1Char('/') + m_menuRowName))));
}

} // namespace zt
