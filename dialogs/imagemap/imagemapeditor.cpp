/*
 * Builds the image map dialog for exercise or ordinary use as the request says, runs it modally
 * and reports whether the map was saved.
 */
#include "dialogs/imagemap/imagemapeditor.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/imagemap/imagemapdialog.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/scenehost.h"

#include <memory>

namespace zt {

ImageMapDialog *createImageMapEditor(ImageMapEditRequest &request)
{
    // An exercise map gets the shorter constructor, which takes no script, scene transform or
    // shown size.
    if (request.exercise)
        return new ImageMapDialog(request.itemId, request.pageId, request.picture, request.naturalSize.width(),
                                  request.naturalSize.height(), QString(), request.regions);
    return new ImageMapDialog(request.itemId, request.pageId, request.script, request.regions, request.picturePath,
                              request.picture, request.naturalSize.width(), request.naturalSize.height(),
                              request.sceneTransform, request.shownSize.width(), request.shownSize.height(),
                              request.svgTextPath);
}

bool runImageMapEditor(ImageMapEditRequest &request)
{
    // The pointer keeps the dialog alive past its modal run, so that wasSaved() can still be read,
    // and deletes it on return.
    std::unique_ptr<ImageMapDialog> editor(createImageMapEditor(request));
    if (request.owner)
        request.owner->execItemDialog(editor.get());
    else
        execModalDialog(editor.get());
    return editor->wasSaved();
}

} // namespace zt
