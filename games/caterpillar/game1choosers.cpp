/*
 * Lets the user pick pictures or a sound and hands each chosen file to the import together with
 * the game's folder. Each chooser starts in the last used folder and stores the new one before
 * importing, so the folder is remembered even when the import then yields nothing. Pictures and
 * sounds keep separate folders.
 */
#include "games/caterpillar/game1choosers.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/importfiles.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "dialogs/anycasefilechooser.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace zt {

namespace {

QString game1choosersTr(const char *text)
{
    // The texts are looked up in the context zt::Game1Dialog, so their translations must be filed
    // there; without one the Czech source text shows.
    return QCoreApplication::translate("zt::Game1Dialog", text);
}

QString game1choosersImageFilter()
{
    return game1choosersTr("Obrázky (*.png *.PNG *.jpg *.JPG)");
}

// A file that is no picture gives nothing: the import opens it once and
// decodes it through that descriptor.
QString game1choosersTake(const QString &file, const QDir &gameDir)
{
    return importImage(file, gameDir, QSize(1600, 1200), Qt::KeepAspectRatio);
}

} // namespace

QStringList game1ChooseImageFiles(QWidget *parent, const QDir &gameDir)
{
    QFileDialog dialog(parent, game1choosersTr("Zvol obrázky"), lastImageFolder(), game1choosersImageFilter());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return {};
    lastImageFolder() = QFileInfo(files.first()).absolutePath();
    QStringList taken;
    for (const QString &file : files) {
        // A rejected file is skipped and the rest still go in, so the list can be shorter than the
        // selection, or empty although the dialog was accepted.
        const QString stored = game1choosersTake(file, gameDir);
        if (!stored.isEmpty())
            taken << stored;
    }
    return taken;
}

QString game1ChooseImageFile(QWidget *parent, const QDir &gameDir, const QString &title, bool *chosen)
{
    const QString file = chooseFileAnyCase(parent, title, lastImageFolder(), game1choosersImageFilter());
    // Set before the early return and before the import, so a caller that gets an empty path can
    // tell a cancelled dialog (false) from a file that was not taken (true).
    if (chosen)
        *chosen = !file.isEmpty();
    if (file.isEmpty())
        return QString();
    lastImageFolder() = QFileInfo(file).absolutePath();
    return game1choosersTake(file, gameDir);
}

QString game1ChooseSoundFile(QWidget *parent, const QDir &gameDir)
{
    const QString file = chooseFileAnyCase(parent, game1choosersTr("Zvol zvukový soubor"), lastAudioFolder(),
                                           game1choosersTr("Audio soubory (*.wav *.WAV *.mp3 *.MP3 *.ogg *.OGG)"));
    if (file.isEmpty())
        return QString();
    lastAudioFolder() = QFileInfo(file).absolutePath();
    return importFileRelative(file, gameDir, QStringLiteral("audio"));
}

} // namespace zt
