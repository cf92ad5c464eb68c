/*
 * Translates between three forms of a preview picture: the path stored with the item, the text in
 * the dialog's field and the file on disk. Text starting with ":/" is a Qt resource and bypasses
 * the media folder; other text is resolved below it. The proportion helper stands apart from this
 * and is pure arithmetic.
 */
#include "dialogs/widgets/iconpreview.h"

#include "common/files/pathtests.h"
#include "common/files/userfiles.h"
#include "common/paths/documentpaths.h"
#include "common/paths/localfilemissing.h"
#include "common/pictures/imagesize.h"
#include "common/pictures/importimage.h"
#include "dialogs/anycasefilechooser.h"
#include "dialogs/dialogwindowhost.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <cmath>

namespace zt {

namespace {
QString iconpreviewMediaBase()
{
    return mediaBaseDir(homeFolderMode() != 0);
}
} // namespace

QSize readPreviewImage(bool home, const QString &preview, const QString &author, QString *shown)
{
    if (preview.startsWith(QLatin1String(":/"))) {
        *shown = preview;
        // An unreadable resource still fills the field; just the size comes back invalid.
        return QImageReader(preview).size();
    }
    const QString file = mediaBaseDir(home || isLocalFileMissing(preview, author)) + QDir::fromNativeSeparators(preview);
    if (preview.isEmpty() || !QFileInfo(file).isFile()) {
        shown->clear();
        return QSize();
    }
    *shown = QFileInfo(file).fileName();
    return readImageSize(file);
}

int previewFieldResult(const QString &text, QString *relative, QString *absolute)
{
    if (text.startsWith(QLatin1String(":/"))) {
        *relative = text;
        *absolute = text;
        return 1;
    }
    // The field's text is relative to "images": "user_images/a.png" yields
    // "images/user_images/a.png". The folder test below is needed because text with ".." could
    // name a file elsewhere.
    const QString path = QStringLiteral("images/") + QDir::fromNativeSeparators(text);
    const QString file = iconpreviewMediaBase() + path;
    if (!text.isEmpty() && isInsideDir(file, QDir(iconpreviewMediaBase() + QStringLiteral("images")))
        && QFileInfo(file).isFile()) {
        *relative = path;
        *absolute = file;
        return -1;
    }
    relative->clear();
    absolute->clear();
    return 1;
}

QString choosePreviewImage(QWidget *parent, QSize *size)
{
    const QString chosen = chooseFileAnyCase(parent, QCoreApplication::translate("zt::ItemProp", "Zvol náhledový obrázek"),
                                             lastImageFolder(),
                                             QCoreApplication::translate("zt::ItemProp", "Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (chosen.isEmpty())
        return QString();
    // Remembered before the file is opened, so the next chooser starts here even if this picture
    // is refused.
    lastImageFolder() = QFileInfo(chosen).absolutePath();
    // Opened once: the size check and the copy read the same file.
    const OpenedUserFile file = openUserFileOrWarn(chosen);
    if (!file.isOpen() || warnIfImageTooLarge(readImageSize(file)))
        return QString();
    const QString stored = storeImageInUserImages(file, dialogImageSizeLimit(), Qt::KeepAspectRatio);
    // The size is read from the stored copy, not from the chosen file. When nothing was stored,
    // the caller's size is left untouched.
    if (!stored.isEmpty())
        *size = readImageSize(iconpreviewMediaBase() + QStringLiteral("images/") + stored);
    return stored;
}

// With 400 : 300 and a new side of 200 the result is 300 * 200 / 400 = 150; with 2 : 1 and 5 it is
// 2.5, rounded to 3. aspectSide must not be 0, which KeptSize ensures by testing both sides first.
int proportionalSide(int aspectSide, int aspectOther, int side)
{
    // In extended precision, so that halves round as the stored sizes expect.
    const long double other = static_cast<long double>(aspectOther) * side / aspectSide;
    return static_cast<int>(std::llround(other));
}

} // namespace zt
