// The three file references of the item property dialog: the item's source,
// its preview picture and the poster of web items, with the folder button.
// Paths are kept relative to the document; files chosen from elsewhere are
// copied into the document's folders when they are chosen.

#include "dialogs/itemprop.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/importfiles.h"
#include "common/files/pathtests.h"
#include "common/files/userfiles.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagesize.h"
#include "common/pictures/importimage.h"
#include "dialogs/anycasefilechooser.h"
#include "dialogs/dialogwindowhost.h"
#include "dialogs/extappfile.h"
#include "dialogs/widgets/iconpreview.h"

#include <QLabel>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>

namespace zt {

namespace {

// Handles the choosing, typing and checking of the source, preview and poster files, with srcKind
// deciding how a source is treated. Kind 0 keeps a path relative to the media folder and copies
// outside files in; kinds 1 and 3 hold the chosen file open in srcFile, and kind 3 also accepts
// addresses; kind 2 uses the "ext/" prefix; kind 4 has no chooser. The field shows a readable text
// while srcFile, posterFile and the initial values hold what the getters return, so these have to
// be updated together with the field.
const char *const sourcesImagesKind = "images";

// Callers append a folder name directly to this result, so they rely on it ending with a
// separator.
QString sourcesMediaBase()
{
    return mediaBaseDir(homeFolderMode() != 0);
}

QString sourcesChooseFile(QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    return chooseFileAnyCase(parent, title, folder, filter);
}

bool sourcesTooLarge(const QSize &size)
{
    return warnIfImageTooLarge(size);
}

// The file could not be opened: why, when it is a link or no regular file.
void sourcesRefuse(QWidget *parent, const OpenedUserFile &file, const QString &path)
{
    QString text = QObject::tr("Soubor %1 se nepodařilo otevřít pro čtení.").arg(QDir::toNativeSeparators(path));
    if (file.state() == OpenedUserFile::Link || file.state() == OpenedUserFile::NotRegular)
        text += QLatin1Char('\n') + userFileRefusal(file);
    modalServerText(parent, QObject::tr("Chyba"), text);
}

} // namespace

// Returns an empty text when the path leaves the media folder, for example through "..". An
// absolute text is not joined to the base, so a full path is accepted as well if it lies inside.
QString ItemProp::pathInMediaFolder(const QString &text) const
{
    const QString base = sourcesMediaBase() + mediaFolder;
    const QString inside = QDir(base).filePath(QDir::fromNativeSeparators(text));
    if (!isInsideDir(inside, QDir(base)))
        return QString();
    return QFileInfo(inside).absoluteFilePath();
}

// The refresh comes last because on_src_textChanged tests whether the field is hidden when it
// decides about the folder button.
void ItemProp::setSrcVisible(bool visible)
{
    ui->srcLabel->setVisible(visible);
    ui->src->setVisible(visible);
    ui->selSrc->setVisible(visible);
    on_src_textChanged();
}

void ItemProp::setSelSrcVisible(bool visible)
{
    ui->selSrc->setVisible(visible);
}

void ItemProp::disableSrc()
{
    ui->src->setEnabled(false);
    ui->selSrc->setEnabled(false);
}

// Sets the starting point that isSrcChanged compares against. The members are assigned before the
// field because its change handler reads them.
void ItemProp::setSrc(const QString &src, int kind, const QString &folder)
{
    srcFile = OpenedUserFile();
    srcKind = kind;
    initialSrcFolder = folder;
    srcChosen = false;
    initialSrc = src;
    initialSrcShown = src;
    // For kind 2, "ext/foo.exe" is shown as "foo.exe", while initialSrc keeps the full text for
    // getSrc. Texts containing ":/", such as web addresses, keep their slashes.
    if (kind != 4) {
        if (kind == 2 && (src.startsWith(QLatin1String("ext/")) || src.startsWith(QLatin1String("ext\\"))))
            initialSrcShown = src.mid(4);
        if (!initialSrcShown.contains(QLatin1String(":/")))
            initialSrcShown = QDir::toNativeSeparators(initialSrcShown);
    }
    ui->src->setText(initialSrcShown);
    // Called explicitly because setText emits no signal when the text is the same, and the folder
    // may still differ.
    on_src_textChanged();
}

QString ItemProp::getSrc() const
{
    // An open file wins over the field, which shows only its name.
    if (srcFile.isOpen())
        return srcFile.path();
    if (srcKind != 2)
        return ui->src->text();
    // Returns the original text untouched, including its prefix and slashes, so an unedited item
    // is not rewritten.
    if (!isSrcChanged())
        return initialSrc;
    const QString t = ui->src->text();
    int from = 0;
    // The length test comes first because at(8) needs a ninth character. For "user_ext/foo.exe"
    // the search starts at 9 and finds no further separator, so the result is
    // "ext/user_ext/foo.exe"; a plain "foo.exe" gives "ext/foo.exe", and "dir/foo.exe" stays as
    // typed.
    if (t.length() > 8 && t.startsWith(QLatin1String("user_ext"), Qt::CaseInsensitive)
        && (t.at(8) == QLatin1Char('/') || t.at(8) == QLatin1Char('\\')))
        from = 9;
    if (t.indexOf(QLatin1Char('/'), from) < 0 && t.indexOf(QLatin1Char('\\'), from) < 0)
        return QStringLiteral("ext/") + t;
    return t;
}

bool ItemProp::isSrcChanged() const
{
    // A chosen file counts as a change even if its name equals the old one, since it may come from
    // another folder.
    if (srcChosen)
        return true;
    QString shown = ui->src->text();
    // Converted the same way as in setSrc, so a different slash style alone is not taken for an
    // edit.
    if (!initialSrcShown.contains(QLatin1String(":/")))
        shown = QDir::toNativeSeparators(shown);
    return shown != initialSrcShown;
}

// Either text pointer may be null. Texts that are passed in get cleared, so a caller never sees
// stale content.
bool ItemProp::importedImage(QString *relativePath, QImage *image, QString *htmlPath) const
{
    // No chooser sets the HTML+SVG import mode, so nothing is ever imported.
    Q_UNUSED(image);
    if (relativePath)
        relativePath->clear();
    if (htmlPath)
        htmlPath->clear();
    return false;
}

// Works out the folder of the current source into srcFolder; an empty result hides the button. It
// depends on srcChosen, srcFile and srcKind, so these have to be set before it is called.
void ItemProp::on_src_textChanged()
{
    srcFolder.clear();
    const QString text = ui->src->text();
    // isHidden is true only for a field hidden itself. isVisible would also be false while the
    // dialog has not been shown yet, and the folder would then be lost during setup.
    if (!ui->src->isHidden() && srcKind != 4 && !text.isEmpty()) {
        if (!isSrcChanged()) {
            srcFolder = initialSrcFolder;
        } else if (srcKind == 2) {
            const QString chosen = getSrc();
            const QString file = chosen.startsWith(QLatin1String("ext/")) || chosen.startsWith(QLatin1String("ext\\"))
                                     ? sourcesMediaBase() + chosen
                                     : chosen;
            srcFolder = QFileInfo(QDir::fromNativeSeparators(file)).absolutePath();
        } else if (srcKind == 0) {
            // Without a media folder a kind 0 text has nothing to be relative to, so no folder is
            // offered.
            if (!mediaFolder.isEmpty())
                srcFolder = QFileInfo(QDir(sourcesMediaBase() + mediaFolder).filePath(QDir::fromNativeSeparators(text)))
                                .absolutePath();
        } else if (srcFile.isOpen() && srcFile.fileName() == text) {
            srcFolder = QFileInfo(srcFile.path()).absolutePath();
        } else if (!(srcKind == 3 && text.contains(QLatin1String("://")))) {
            // The media folder is tried first. Only when no such file exists there is the text
            // taken as a path of its own.
            QString file = pathInMediaFolder(text);
            if (file.isEmpty() || !QFileInfo::exists(file))
                file = QDir::fromNativeSeparators(text);
            srcFolder = QFileInfo(file).absolutePath();
        }
    }
    if (!srcFolder.isEmpty()) {
        ui->butFolder->setToolTip(tr("Zobrazit složku\n") + QDir::toNativeSeparators(srcFolder));
        ui->butFolder->show();
    } else {
        ui->butFolder->hide();
    }
}

void ItemProp::on_butFolder_clicked()
{
    if (srcFolder.isEmpty())
        return;
    // Override cursors are stacked, so both branches restore exactly once. The second one does so
    // before the warning, which would otherwise appear under a wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (QFileInfo(srcFolder).isDir()) {
        // A local-file address keeps "#", "%" and "?" in folder names.
        QDesktopServices::openUrl(QUrl::fromLocalFile(srcFolder));
        QApplication::restoreOverrideCursor();
    } else {
        QApplication::restoreOverrideCursor();
        modalWarning(this, tr("Složka neexistuje"),
                     tr("Složka %1 neexistuje.").arg(QDir::toNativeSeparators(srcFolder)), QMessageBox::Ok);
    }
}

// srcFile is replaced only after a successful open, so a failure keeps the file held before.
bool ItemProp::openSourceFile(const QString &path)
{
    const OpenedUserFile file = openUserFile(path);
    if (!file.isOpen()) {
        sourcesRefuse(this, file, path);
        return false;
    }
    srcFile = file;
    return true;
}

// Takes a file from outside the media folder into the document for kind 0:
// the path relative to the media folder of its copy in the kind's user folder,
// empty when it is refused (too large a picture, no copy).
static QString sourcesImportKindFile(const QString &path, const QString &kind, QSize *imageSize)
{
    // Opened once: the size and the copy read the same file.
    const OpenedUserFile file = openUserFileOrWarn(path);
    if (!file.isOpen())
        return QString();
    // Only pictures have their size read. For other kinds the caller's value stays as it was, -1
    // by -1 from both callers.
    if (kind == QLatin1String(sourcesImagesKind)) {
        *imageSize = readImageSize(file);
        if (sourcesTooLarge(*imageSize))
            return QString();
    }
    const QString stored = importIntoUserFolder(file, kind);
    if (stored.isEmpty())
        return QString();
    // The stored path starts with the kind and a slash. For "images/pic.png" the first 7
    // characters are dropped, leaving "pic.png".
    return stored.mid(kind.length() + 1);
}

// False means cancelled or refused, and the caller must then leave the field alone. imageSize is
// filled only where a picture's size is actually read.
bool ItemProp::chooseSourceFile(QString *fieldText, QSize *imageSize)
{
    const QString start = chooserFolder ? *chooserFolder : sourcesMediaBase() + mediaFolder;
    const QString chosen = sourcesChooseFile(this, tr("Zvol soubor"), start, fileFilter);
    if (chosen.isEmpty())
        return false;
    // Remembered as soon as a file is picked, even if that file is refused further on.
    if (chooserFolder)
        *chooserFolder = QFileInfo(chosen).absolutePath();
    if (srcKind == 1 || srcKind == 3) {
        // openSourceFile overwrites srcFile before the size can be checked, so the earlier file is
        // kept here and put back when the picture is too large.
        const OpenedUserFile before = srcFile;
        if (!openSourceFile(chosen))
            return false;
        if (mediaFolder == QLatin1String(sourcesImagesKind)) {
            *imageSize = readImageSize(srcFile);
            if (sourcesTooLarge(*imageSize)) {
                srcFile = before;
                return false;
            }
        }
        *fieldText = QFileInfo(chosen).fileName();
        return true;
    }
    const QString inside = relativePathInDir(chosen, QDir(sourcesMediaBase() + mediaFolder));
    if (!inside.isEmpty()) {
        // Already the document's own file: kept where it lies, no size read.
        *fieldText = inside;
        return true;
    }
    *fieldText = sourcesImportKindFile(chosen, mediaFolder, imageSize);
    return !fieldText->isEmpty();
}

void ItemProp::on_selSrc_clicked()
{
    if (srcKind == 4)
        return;
    QString fieldText;
    if (srcKind == 2) {
        fieldText = ExtAppFile::chooseFile(this);
        if (fieldText.isEmpty())
            return;
        // Drops the prefix for display; getSrc adds it again when the text has no other folder.
        if (fieldText.startsWith(QLatin1String("ext/")))
            fieldText = fieldText.mid(4);
    } else {
        QSize imageSize(-1, -1);
        if (!chooseSourceFile(&fieldText, &imageSize))
            return;
        if (mediaFolder == QLatin1String(sourcesImagesKind)) {
            if (imageSize.width() > 0 && imageSize.height() > 0) {
                sizes.aspectFromImage = true;
                sizes.aspectWidth = imageSize.width();
                sizes.aspectHeight = imageSize.height();
                // With new proportions and the same width, the height has to be recalculated by a
                // direct call.
                if (ui->cbResizeProp->isChecked())
                    on_width_valueChanged(ui->width->value());
            } else {
                // Without a known size the proportions no longer count as taken from a picture.
                // This includes a kind 0 picture already in the media folder, whose size is not
                // read.
                sizes.aspectFromImage = false;
            }
        }
    }
    // Set before the text changes, because the change handler asks isSrcChanged.
    srcChosen = true;
    ui->src->setText(QDir::toNativeSeparators(fieldText));
    on_src_textChanged();
}

// Reuses the open file while the field still shows its name. Any other text was typed, so it is
// opened anew, and a failed open returns false after telling the user.
bool ItemProp::checkSourceAtOk()
{
    const QString text = ui->src->text();
    if (srcFile.isOpen()) {
        if (srcFile.fileName() == text)
            return true;
        // Dropped before the address test: if the user picked a file and then typed an address,
        // getSrc would otherwise still return the file's path.
        srcFile = OpenedUserFile();
    }
    if (srcKind == 3 && text.contains(QLatin1String("://")))
        return true;
    // A relative text names a file of the media folder, never one of the
    // program's working folder.
    const QString typed = QDir::fromNativeSeparators(text);
    const QString path = QDir::isAbsolutePath(typed)
                             ? typed
                             : QDir::cleanPath(QDir(sourcesMediaBase() + mediaFolder).filePath(typed));
    return openSourceFile(path);
}

// Leaves a path relative to the media folder in the field, or returns false when the named file
// cannot be taken in. Empty text is accepted unchanged.
bool ItemProp::takeTypedMediaSource()
{
    const QString typed = QDir::fromNativeSeparators(ui->src->text().trimmed());
    if (typed.isEmpty())
        return true;
    const QString base = sourcesMediaBase() + mediaFolder;
    // Cleaning comes before the test for leaving the folder, so "a/../../b.png" becomes "../b.png"
    // and is caught, while "sub/../b.png" becomes "b.png" and is kept.
    const QString cleaned = QDir::cleanPath(typed);
    // QDir recognises drive paths such as "C:/x" only on Windows, hence the second test.
    const bool absolute = QDir::isAbsolutePath(cleaned) || isWindowsAbsolutePath(cleaned);
    if (!absolute && cleaned != QLatin1String("..") && !cleaned.startsWith(QLatin1String("../"))) {
        ui->src->setText(QDir::toNativeSeparators(cleaned));
        return true;
    }
    // A text that leaves the media folder is never stored as it is: the file
    // it names is taken into the document as a chosen one would be.
    const QString file = absolute ? cleaned : QDir::cleanPath(base + QLatin1Char('/') + cleaned);
    // A full path or a detour through ".." may still end inside the media folder; then no copy is
    // made.
    const QString inside = relativePathInDir(file, QDir(base));
    if (!inside.isEmpty()) {
        ui->src->setText(QDir::toNativeSeparators(inside));
        return true;
    }
    QFile readable(file);
    // The isFile test runs first, so a folder is never opened. The file is closed again below
    // because the import opens it itself.
    if (!QFileInfo(file).isFile() || !readable.open(QIODevice::ReadOnly)) {
        QMessageBox::critical(this, tr("Chyba"),
                              tr("Soubor %1 se nepodařilo otevřít pro čtení.").arg(QDir::toNativeSeparators(file)));
        return false;
    }
    readable.close();
    QSize size(-1, -1);
    const QString field = sourcesImportKindFile(file, mediaFolder, &size);
    if (field.isEmpty())
        return false;
    srcChosen = true;
    ui->src->setText(QDir::toNativeSeparators(field));
    return true;
}

void ItemProp::setPrevImgVisible(bool visible)
{
    ui->prevImgLabel->setVisible(visible);
    ui->prevImg->setVisible(visible);
    ui->selPrevImg->setVisible(visible);
}

// The field and initialPrevImg receive the same text, so prevImgChange reports 0 until the user
// edits or chooses.
void ItemProp::setPrevImg(bool home, const QString &prevImg, const QString &author)
{
    prevImgChosen = false;
    const QSize size = readPreviewImage(home, prevImg, author, &initialPrevImg);
    ui->prevImg->setText(initialPrevImg);
    // The picture's proportions, or square when its size is unknown; either
    // way taken from a picture, so re-ticking "Proporcionálně" keeps them.
    const bool known = size.width() >= 1 && size.height() >= 1;
    sizes.aspectWidth = known ? size.width() : 1;
    sizes.aspectHeight = known ? size.height() : 1;
    sizes.aspectFromImage = true;
    ui->cbResizeProp->show();
    setPrevImgVisible(true);
}

// Returns 0 for an unchanged field and leaves both outputs untouched in that case. Otherwise the
// code comes from previewFieldResult, and either pointer may be null.
int ItemProp::prevImgChange(QString *relativePath, QString *absolutePath) const
{
    const QString text = ui->prevImg->text();
    if (!prevImgChosen && text == initialPrevImg)
        return 0;
    QString absolute;
    QString relative;
    const int result = previewFieldResult(text, &relative, &absolute);
    if (relativePath)
        *relativePath = relative;
    if (absolutePath)
        *absolutePath = absolute;
    return result;
}

void ItemProp::on_selPrevImg_clicked()
{
    QSize size;
    const QString stored = choosePreviewImage(this, &size);
    if (stored.isEmpty())
        return;
    prevImgChosen = true;
    ui->prevImg->setText(QDir::toNativeSeparators(stored));
    if (size.width() > 0) {
        // The proportions are stored before the boxes change, because the width and height slots
        // calculate through sizes.
        sizes.aspectFromImage = size.height() > 0;
        if (sizes.aspectFromImage) {
            sizes.aspectWidth = size.width();
            sizes.aspectHeight = size.height();
        }
        // Wide pictures start at a width of 400 with the height scaled and its fraction cut off:
        // 800 by 600 gives 400 by 300, and 1000 by 333 gives 400 by 133.
        if (size.width() > 400) {
            ui->width->setValue(400);
            ui->height->setValue(static_cast<int>(static_cast<double>(size.height()) * 400 / size.width()));
        } else {
            ui->width->setValue(size.width());
            ui->height->setValue(size.height());
        }
    } else {
        sizes.aspectFromImage = false;
        // A negative width is raised to 0 by the range of the spin box.
        ui->width->setValue(size.width());
        ui->height->setValue(size.height());
    }
}

void ItemProp::setPosterVisible(bool visible)
{
    ui->posterLabel->setVisible(visible);
    ui->poster->setVisible(visible);
    ui->selPoster->setVisible(visible);
    ui->resetPoster->setVisible(visible);
}

void ItemProp::setPoster(const QString &text)
{
    ui->poster->setText(text);
}

// A newly chosen poster is returned with its full path, although the field shows only the file
// name.
QString ItemProp::getPoster() const
{
    if (posterFile.isOpen())
        return posterFile.path();
    return ui->poster->text();
}

void ItemProp::on_selPoster_clicked()
{
    const QString chosen = sourcesChooseFile(this, tr("Zvol náhledový snímek"), sourcesMediaBase() + mediaFolder,
                                             tr("Obrázky (*.png *.PNG *.jpg *.JPG)"));
    if (chosen.isEmpty())
        return;
    // Opened once: the size, the picture and later the copy read this file.
    const OpenedUserFile file = openUserFile(chosen);
    if (!file.isOpen()) {
        sourcesRefuse(this, file, chosen);
        return;
    }
    // The size is checked before the full decoding below, so an oversized picture is turned away
    // without being loaded.
    if (warnIfImageTooLarge(readImageSize(file)))
        return;
    // Decoded only as a test, and the picture is discarded. posterFile and the field change after
    // this last check, so a refusal keeps the previous poster.
    if (readUserImage(file).isNull()) {
        QMessageBox::critical(this, tr("Chyba"),
                              tr("Soubor %1 se nepodařilo otevřít jako obrázek.").arg(QDir::toNativeSeparators(chosen)));
        return;
    }
    posterFile = file;
    ui->poster->setText(QFileInfo(chosen).fileName());
}

void ItemProp::on_resetPoster_clicked()
{
    // Clearing the field alone would not be enough, since getPoster returns the path of an open
    // file first.
    posterFile = OpenedUserFile();
    ui->poster->clear();
}

} // namespace zt
