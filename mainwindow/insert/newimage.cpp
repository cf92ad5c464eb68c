// The raster painter of the window: new blank pictures, and the painter that
// the image items and page scripts open through the scene host.
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/hosts/scenehost.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/folders.h"
#include "common/files/safefilename.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "dialogs/paint/editimage.h"
#include "scene/items/graphicsfileitem.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <memory>

namespace zt {

bool MainWindowSceneHost::keepsFilledImages()
{
    return true;
}

bool MainWindowSceneHost::hasImageEditor()
{
    return true;
}

// Returns true only if the painter reports a change; otherwise image and offset are left
// untouched. The dialog's own result is ignored, so isModified() alone decides.
bool MainWindowSceneHost::editImage(QImage &image, bool autoSave, QPoint *offset)
{
    std::unique_ptr<EditImage> editor(new EditImage(image, dialogParentWindow(), autoSave));
    execModalDialog(editor.get());
    if (!editor->isModified())
        return false;
    image = editor->image(offset);
    return true;
}

bool MainWindowSceneHost::editItemImage(GraphicsFileItem *item, QImage &image, bool autoSave, QPoint *offset)
{
    if (!item)
        return editImage(image, autoSave, offset);
    std::unique_ptr<EditImage> editor(new EditImage(image, dialogParentWindow(), autoSave));
    // Same contract as editImage(), but the dialog is run through the item it belongs to. Without
    // an item the call falls back to editImage().
    item->execItemDialog(editor.get());
    if (!editor->isModified())
        return false;
    image = editor->image(offset);
    return true;
}

void InsertCommands::createImage()
{
    bool ok = false;
    const QString size = modalGetItem(dialogParentWindow(), tr("Velikost obrázku"), tr("Velikost obrázku: "),
                                      {tr("Malý"), tr("Střední"), tr("Velký")}, 1, false, &ok);
    if (!ok || size.isEmpty())
        return;
    // The largest size is the default, and the two tests below replace it. They compare with the
    // same tr() texts the list was filled with, so the choice works in a translated interface too.
    QSize pixels(1600, 1200);
    if (size == tr("Malý"))
        pixels = QSize(320, 200);
    else if (size == tr("Střední"))
        pixels = QSize(800, 600);
    QImage blank(pixels, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels, so it must be filled before it is shown.
    blank.fill(Qt::white);
    QImage painted;
    {
        // The block destroys the painter before the file is saved, so the picture is copied out
        // first. Closing it unmodified creates neither file nor row.
        std::unique_ptr<EditImage> editor(new EditImage(blank, dialogParentWindow(), false));
        execModalDialog(editor.get());
        if (!editor->isModified())
            return;
        painted = editor->image();
    }
    const QString folder = mediaBaseDir(homeFolderMode() != 0) + QStringLiteral("images/user_images");
    if (!makePathOrWarn(folder))
        return;
    const QString path = withSafeFileName(folder + QStringLiteral("/newimage.png"));
    if (!saveImageGrantingAccess(painted, path, "PNG", -1)) {
        modalCritical(dialogParentWindow(), tr("Chyba"), tr("Nepodařilo se zapsat soubor %1.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // The name is taken from the final path, which need not be "newimage.png". Mode 0 leaves the
    // picture-or-icon choice to insertImageItem(), which asks only if the preference says so.
    insertImageItemAtCenter(dialogParentWindow(), 0, painted,
                            QStringLiteral("images/user_images/") + QFileInfo(path).fileName(), QString(), QString());
}

} // namespace zt
