#pragma once
// The property editing of the page items that use the general item property
// dialog: texts, answer fields, pictures, animated and SVG pictures and the
// icons of sounds, videos, Flash animations and albums, and the navigation
// icons (notes, jumps, scripts, links, external files, linked documents,
// dialogs/icons/). installItemDialogs
// gives the page items this implementation (the main window calls it at
// start-up). The topic files are in itemproperties/.

#include "scene/itemdialogs.h"

class QDialog;

namespace zt {

class ItemProp;
struct ChoiceImageSettings;

class ItemPropertyEditors : public ItemDialogs {
public:
    void editTextProperties(const FileItem &row, TextItem *item) override;
    void editTextFieldProperties(TextFieldItem *item) override;
    void editImageItemProp(const FileItem &row, GraphicsFileItem *item) override;
    void editAnimGifProp(const FileItem &row, AnimGifItem *item) override;
    void editSvgProp(const FileItem &row, SVGItem *item) override;
    void editFlashItemProp(FileItem &row, FlashItem *item) override;
    void editAudioItemProp(FileItem &row, AudioItem *item) override;
    void editVideoItemProp(FileItem &row, VideoItem *item) override;
    void editVideoProperties(FileItem &row, VideoItem2QtAV *item) override;
    void editAlbumProperties(AlbumItem *item) override;
    // The navigation icons (dialogs/icons/iconitemeditors.cpp).
    void editNoteProperties(const FileItem &row, NoteItem *item) override;
    void editJumpProperties(const FileItem &row, JumpItem *item) override;
    void editScriptProperties(const FileItem &row, ScriptItem *item) override;
    void editLinkProperties(const FileItem &row, LinkItem *item) override;
    void editExtAppProperties(const FileItem &row, ExtAppItem *item) override;
    void editZTItemProperties(const FileItem &row, ZTItem *item) override;
    // Web items (itemproperties/web.cpp).
    void editWebItemProps(const FileItem &row, WebItem *item, SvgTextItem *svgItem) override;
    // QR codes, formulas and 3D models (itemproperties/special.cpp).
    void editCodeQRItemProp(const FileItem &row, CodeQRItem *item) override;
    void editMathMLItemProp(const FileItem &row, MathMLItem *item) override;
    void editModel3DItemProp(const FileItem &row, Model3DItem *item) override;
    bool editFormulaSource(int itemId, bool home, QString &src, GraphicsFileItem *item) override;
    // Handwriting pads and picture questions (itemproperties/recognition.cpp).
    void editOcrItemProp(OCRItem *item) override;
    void editSingleChoiceImageProp(const FileItem &row, SingleChoiceImageItem *item) override;
};

void installItemDialogs();

// Shared steps of the editors.
// Runs the dialog as the item's dialog, or without an item through the
// program's modal sequence; true when accepted.
bool runItemPropDialog(ItemProp *dialog, GraphicsFileItem *item);
// The store's owner rule for changing the row (false: the store told the
// user), asked where a change reaches beyond the row: a web item's page file.
bool itemChangeAllowed(int itemId);
// The live item's stored row; false when the item is missing or its row is.
bool storedRowOf(const GraphicsFileItem *item, FileItem &row);
// Fills the common fields of an item dialog (ItemProp, ZTItemProp) from the
// row: position, size, angle and layer.
template <class Dialog>
void fillItemPropGeometry(Dialog *dialog, const FileItem &row)
{
    dialog->setLeft(row.left);
    dialog->setTop(row.top);
    dialog->setWidth(row.width);
    dialog->setHeight(row.height);
    dialog->setAngle(row.angle);
    dialog->setLayer(row.layer);
}
// Takes them back (with the reference point) into the row.
void takeItemPropGeometry(const ItemProp *dialog, FileItem &row);
// The snap columns as the dialog gives them back into the row; true when one of
// them changed. A rule without a chosen action keeps the row's text.
bool takeItemPropSnap(const ItemProp *dialog, FileItem &row);
// Writes the four snap columns of the row and copies them into the live item.
void writeItemSnap(const FileItem &row, GraphicsFileItem *item);
// The dialog of a picture question: name, place, size and layer from the row
// and its single-choice section from the settings (green and red where no
// colour was read), shown; and taken back into the row, whose script becomes
// the settings text of the dialog's choices.
void fillChoiceImageDialog(ItemProp *dialog, const FileItem &row, const ChoiceImageSettings &settings);
void takeChoiceImageDialog(const ItemProp *dialog, FileItem &row);

} // namespace zt
