// Property editing of text items and answer fields.

#include "dialogs/itempropertyeditors.h"

#include "common/parsing/texthelpers.h"
#include "common/widgets/lineeditbg.h"
#include "dialogs/itemprop.h"
#include "document/records/itemprops.h"
#include "document/scrivofile.h"
#include "scene/items/text/textfielditem.h"
#include "scene/items/text/textitem.h"

#include <memory>

namespace zt {

namespace {

const char *const textsNoFill = "NoFill";

// The "NoFill" token of prop follows the dialog's box.
void textsTakeNoFill(const ItemProp *dialog, FileItem &row)
{
    // Only a disagreement between box and token edits prop: ticked without the token adds it,
    // unticked with the token removes it, and the other two cases leave the text alone.
    const bool has = propHas(row.prop, QLatin1String(textsNoFill));
    if (dialog->isNoFill() && !has)
        propSet(row.prop, QLatin1String(textsNoFill), QString());
    else if (!dialog->isNoFill() && has)
        propRemove(row.prop, QLatin1String(textsNoFill));
}

} // namespace

// Edits a copy of the row, so cancelling changes nothing. The snap columns have their own write,
// while the geometry goes through applyRowTo.
void ItemPropertyEditors::editTextProperties(const FileItem &given, TextItem *item)
{
    FileItem row = given;
    std::unique_ptr<ItemProp> dialog(new ItemProp(row.id, QString(), nullptr, QString()));
    fillItemPropGeometry(dialog.get(), row);
    dialog->setSnapProps(row.snapMark, row.snapTarget, row.snapAccept, row.snapRevoke);
    if (!runItemPropDialog(dialog.get(), item))
        return;
    takeItemPropGeometry(dialog.get(), row);
    // takeItemPropSnap updates the row and reports whether a column changed, so an untouched snap
    // section costs no write.
    if (takeItemPropSnap(dialog.get(), row))
        writeItemSnap(row, item);
    TextItem::applyRowTo(row, item, true);
}

// Starts from the stored row, not from one given by the caller, and needs a live item because the
// colours shown come from its line edit.
void ItemPropertyEditors::editTextFieldProperties(TextFieldItem *item)
{
    FileItem row;
    // Also guards the item->lineEdit() call below, as a missing item returns false here.
    if (!storedRowOf(item, row))
        return;
    std::unique_ptr<ItemProp> dialog(new ItemProp(row.id, QString(), nullptr, QString()));
    fillItemPropGeometry(dialog.get(), row);
    dialog->enableHeight();
    dialog->setColorsVisible(true);
    // A copy taken before the dialog runs, used both to fill the colours and as the baseline
    // afterwards. If the field shows white and white comes back, row.brushColor keeps its stored
    // text, even an empty one.
    const QPalette palette = item->lineEdit()->palette();
    dialog->setBgColor(palette.color(QPalette::Base));
    dialog->setPenColor(palette.color(QPalette::Text));
    if (propHas(row.prop, QLatin1String(textsNoFill)))
        dialog->setNoFill();
    if (!runItemPropDialog(dialog.get(), item))
        return;
    takeItemPropGeometry(dialog.get(), row);
    // The colours are written only when they differ from what the field shows.
    if (dialog->bgColor() != palette.color(QPalette::Base))
        row.brushColor = colorToText(dialog->bgColor());
    if (dialog->penColor() != palette.color(QPalette::Text))
        row.penColor = colorToText(dialog->penColor());
    textsTakeNoFill(dialog.get(), row);
    item->applyRow(row, true);
}

} // namespace zt
