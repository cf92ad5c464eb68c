// Putting a 3D model on the current page: the chosen ".glb" is copied into the
// document's "images" folder tree and a locked "model3d" row takes what its
// property dialog gives (place, layer, name, background colour, metadata).
#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "common/paths/documentpaths.h"
#include "dialogs/icons/model3dprop.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/insert/insertcommands.h"

namespace zt {

int InsertCommands::insertModel3DItem(const QString &src, const QRect &place)
{
    if (src.isEmpty())
        return -1;
    Model3DProp dialog(dialogParentWindow());
    dialog.setX(place.x());
    dialog.setY(place.y());
    dialog.setWidth(place.width());
    dialog.setHeight(place.height());
    dialog.setLayer(112);
    dialog.setSource(homeFolderMode() != 0, src);
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return -1;
    bool home = false;
    QString source;
    dialog.source(&home, &source);
    FileItem row = FileItem::newRow(QStringLiteral("model3d"),
                                    QRect(dialog.x(), dialog.y(), dialog.width(), dialog.height()), source);
    row.home = home;
    row.layer = dialog.layer();
    row.name = dialog.name();
    row.brushColor = colorToText(dialog.bgColor());
    row.prop = dialog.metadataProp();
    row.lock();
    if (!storeNewItemRow(row))
        return -1;
    addNewRowItem(row);
    return row.id;
}

void InsertCommands::insertModel3D()
{
    const ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    insertModel3DItem(choose3DModelFile(), QRect(0, 0, document->actPageWidth(), document->actPageHeight()));
}

} // namespace zt
