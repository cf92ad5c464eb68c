// "Vlastnosti..." of handwriting pads and of picture questions.

#include "dialogs/itempropertyeditors.h"

#include "common/parsing/texthelpers.h"
#include "common/paths/documentpaths.h"
#include "dialogs/itemprop.h"
#include "document/scrivofile.h"
#include "scene/items/choice/singlechoiceimageitem.h"
#include "scene/items/ocr/ocritem.h"

#include <memory>

namespace zt {

// Brings the item in line with its stored row before the dialog opens, so that both start from the
// same values. For this kind of item, src holds not a path but the number of a linked script.
void ItemPropertyEditors::editOcrItemProp(OCRItem *item)
{
    if (!item)
        return;
    FileItem stored;
    if (!storedRowOf(item, stored))
        return;
    item->src = stored.src;
    item->left = stored.left;
    item->top = stored.top;
    item->angle = stored.angle;
    item->layer = stored.layer;
    // Resizing is skipped when the size already matches; otherwise it goes through resizeTo
    // instead of setting the two fields.
    if (stored.width != item->width || stored.height != item->height)
        item->resizeTo(stored.width, stored.height);
    std::unique_ptr<ItemProp> dialog(new ItemProp(item->id, QString(), &lastImageFolder(), QString()));
    dialog->setWidthMinimum(9);
    dialog->setHeightMinimum(9);
    fillItemPropGeometry(dialog.get(), stored);
    dialog->enableHeight();
    dialog->setScriptIdVisible(true);
    // An empty or non-numeric text gives 0, which stands for no link.
    const int linked = stored.src.toInt();
    dialog->setScriptId(linked);
    dialog->setColorsVisible(true);
    dialog->setPenWidthVisible(true);
    dialog->setBgColor(item->brushColour());
    dialog->setPenColor(item->penColour());
    dialog->setPenWidth(item->penWidth);
    dialog->enableResizeProp(stored.width, stored.height, false);
    if (!runItemPropDialog(dialog.get(), item))
        return;
    FileItem row = stored;
    takeItemPropGeometry(dialog.get(), row);
    row.brushColor = colorToText(dialog->bgColor());
    row.penColor = colorToText(dialog->penColor());
    row.penWidth = dialog->getPenWidth();
    const int chosen = dialog->getScriptId();
    // Compares numbers, not texts, so the source is left alone unless the choice changed. Going
    // from 12 to 0 stores an empty text, and going from 12 to 15 stores "15".
    if (chosen != linked) {
        QString source = chosen > 0 ? QString::number(chosen) : QString();
        if (ScrivoFile *document = currentDocument())
            document->setItemSource(item->id, item->home, source);
        item->src = source;
    }
    item->applyRow(row, true);
}

// Counterpart of takeChoiceImageDialog: a setting shown here has to be read back there, or
// accepting the dialog would lose it.
void fillChoiceImageDialog(ItemProp *dialog, const FileItem &row, const ChoiceImageSettings &settings)
{
    dialog->setNameVisible(true);
    dialog->setName(row.name);
    fillItemPropGeometry(dialog, row);
    dialog->enableHeight();
    dialog->hideAngle();
    dialog->setSCIIRollout(settings.kind, settings.x, settings.y);
    dialog->setSCIIMark(settings.mark);
    // Settings without a valid colour show green for right and red for wrong. These colours are
    // then read back like chosen ones when the dialog is accepted.
    dialog->setSCIIMarkOKColor(settings.okColour.isValid() ? settings.okColour : QColor(0, 255, 0));
    dialog->setSCIIMarkWrongColor(settings.wrongColour.isValid() ? settings.wrongColour : QColor(255, 0, 0));
    dialog->setSCIIScriptOK(settings.okAction);
    dialog->setSCIIScriptWrong(settings.wrongAction);
    dialog->setSCIICorrectIndex(settings.correctIndex);
    dialog->setSCIIImages(settings.paths);
    dialog->setSCIIVisible(true);
}

// Copies the geometry itself instead of calling takeItemPropGeometry, since the angle is hidden:
// the row's angle and reference point must survive.
void takeChoiceImageDialog(const ItemProp *dialog, FileItem &row)
{
    row.left = dialog->getLeft();
    row.top = dialog->getTop();
    row.width = dialog->getWidth();
    row.height = dialog->getHeight();
    row.layer = dialog->getLayer();
    row.name = dialog->getName();
    row.keepAspectRatio = dialog->isKeepAspectRatio();
    // Starts from fresh settings and rewrites the whole script text. A new field in
    // ChoiceImageSettings must be filled here too, otherwise its default replaces the stored
    // value.
    ChoiceImageSettings settings;
    settings.paths = dialog->getSCIIImages();
    settings.correctIndex = dialog->getSCIICorrectIndex();
    settings.kind = dialog->getSCIIRollout();
    settings.x = dialog->getSCIIRolloutX();
    settings.y = dialog->getSCIIRolloutY();
    settings.mark = dialog->isSCIIMark();
    settings.okColour = dialog->getSCIIMarkOKColor();
    settings.wrongColour = dialog->getSCIIMarkWrongColor();
    settings.okAction = dialog->getSCIIScriptOK();
    settings.wrongAction = dialog->getSCIIScriptWrong();
    row.script = writeChoiceImageText(settings);
}

void ItemPropertyEditors::editSingleChoiceImageProp(const FileItem &given, SingleChoiceImageItem *item)
{
    FileItem row = given;
    // A negative id marks a row that is not in the store, so there is nothing to edit.
    if (row.id < 0)
        return;
    std::unique_ptr<ItemProp> dialog(
        new ItemProp(row.id, QStringLiteral("images"), &lastImageFolder(), QObject::tr("Obrázky (*.png *.PNG *.jpg *.JPG)")));
    ChoiceImageSettings settings;
    // The question's settings live as text in the script field: unpacked here, edited, and packed
    // again by takeChoiceImageDialog.
    parseChoiceImageText(row.script, settings);
    fillChoiceImageDialog(dialog.get(), row, settings);
    if (!runItemPropDialog(dialog.get(), item))
        return;
    takeChoiceImageDialog(dialog.get(), row);
    applyChoiceImageRow(row, item, true);
}

} // namespace zt
