// Property editing of QR codes, formulas and 3D models, of their rows with or
// without a live item, and the code editor on a formula's MathML.

#include "dialogs/itempropertyeditors.h"

#include "common/dialogs/modaldialogs.h"
#include "common/parsing/texthelpers.h"
#include "common/paths/documentpaths.h"
#include "dialogs/codeedit/codeedit.h"
#include "dialogs/icons/model3dprop.h"
#include "dialogs/itemprop.h"
#include "document/records/itemprops.h"
#include "document/scrivofile.h"
#include "scene/items/media/codeqritem.h"
#include "scene/items/media/mathmlitem.h"
#include "scene/items/media/model3ditem.h"

#include <QColor>
#include <memory>

namespace zt {

namespace {

QColor specialColorOr(const QString &text, const QColor &fallback)
{
    // Text that does not parse gives an invalid QColor, and the fallback takes its place, so the
    // dialog starts with a usable colour.
    const QColor colour = textToColor(text);
    return colour.isValid() ? colour : fallback;
}

// The 3D model's background as the dialog shows it: the viewer's colour of a
// "#AARRGGBB" text made opaque, an invalid colour for any other text.
QColor specialModelColor(const QString &brushColor)
{
    // Nine characters are the hash and eight digits, so a short "#RRGGBB" text stops here.
    if (brushColor.size() != 9 || !brushColor.startsWith(QLatin1Char('#')))
        return QColor();
    bool ok = false;
    // The parsed number is thrown away; only ok matters, because backgroundOf reads the text
    // itself below.
    brushColor.mid(1).toULongLong(&ok, 16);
    if (!ok)
        return QColor();
    // The OR fills the alpha byte whatever backgroundOf returned, so transparency never reaches
    // the dialog's colour.
    return QColor(QRgb(0xFF000000u | unsigned(Model3DItem::backgroundOf(brushColor))));
}

} // namespace

// Works on a copy of the row, so a cancelled dialog leaves both the row and the item as they were.
// Everything accepted goes out in the single applyCodeQRRow call at the end.
void ItemPropertyEditors::editCodeQRItemProp(const FileItem &given, CodeQRItem *item)
{
    FileItem row = given;
    std::unique_ptr<ItemProp> dialog(new ItemProp(row.id, QString(), nullptr, QString()));
    fillItemPropGeometry(dialog.get(), row);
    dialog->setColorsVisible(true);
    dialog->setBgColor(specialColorOr(row.brushColor, Qt::white));
    dialog->setPenColor(specialColorOr(row.penColor, Qt::black));
    dialog->enableHeight();
    QSize reference;
    // The resize reference is the size of the code as drawn, not the row's width and height.
    // Without a live item, a temporary one built from the row supplies it and is gone at the end
    // of the branch.
    if (item) {
        reference = item->boundingRect().size().toSize();
    } else {
        CodeQRItem probe(nullptr, row);
        reference = probe.boundingRect().size().toSize();
    }
    dialog->enableResizeProp(reference.width(), reference.height(), true);
    dialog->setSrcVisible(true);
    dialog->setSelSrcVisible(false);
    dialog->setSrc(row.src, 0, QString());
    if (!runItemPropDialog(dialog.get(), item))
        return;
    takeItemPropGeometry(dialog.get(), row);
    row.brushColor = colorToText(dialog->bgColor());
    row.penColor = colorToText(dialog->penColor());
    // An untouched source field keeps the row's own text instead of the dialog's reading of it.
    if (dialog->isSrcChanged())
        row.src = dialog->getSrc();
    applyCodeQRRow(row, item, true);
}

// Follows the same copy, dialog and apply order as the QR editor, but takes the resize reference
// straight from the row, so no temporary item is needed. The formula's source is not offered here;
// editFormulaSource handles it.
void ItemPropertyEditors::editMathMLItemProp(const FileItem &given, MathMLItem *item)
{
    FileItem row = given;
    std::unique_ptr<ItemProp> dialog(new ItemProp(row.id, QString(), nullptr, QString()));
    fillItemPropGeometry(dialog.get(), row);
    dialog->setColorsVisible(true);
    dialog->setBgColor(specialColorOr(row.brushColor, Qt::white));
    dialog->setPenColor(specialColorOr(row.penColor, Qt::black));
    dialog->enableHeight();
    dialog->enableResizeProp(row.width, row.height, false);
    // Remembered so that prop is edited only when the box and the token disagree. With "NoFill"
    // present and the box still ticked, neither branch after the dialog runs and prop keeps its
    // text.
    const bool hadNoFill = propHas(row.prop, QStringLiteral("NoFill"));
    if (hadNoFill)
        dialog->setNoFill();
    if (!runItemPropDialog(dialog.get(), item))
        return;
    takeItemPropGeometry(dialog.get(), row);
    row.brushColor = colorToText(dialog->bgColor());
    row.penColor = colorToText(dialog->penColor());
    if (dialog->isNoFill() && !hadNoFill)
        propSet(row.prop, QStringLiteral("NoFill"), QString());
    else if (!dialog->isNoFill() && hadNoFill)
        propRemove(row.prop, QStringLiteral("NoFill"));
    applyMathMLRow(row, item, true);
}

// Unlike the two editors above, stores name, colour, source and metadata one by one, each only
// when it differs, and mirrors each into the live item if there is one. The row copy is updated
// along the way and serves as the old value in the comparisons.
void ItemPropertyEditors::editModel3DItemProp(const FileItem &given, Model3DItem *item)
{
    FileItem row = given;
    ScrivoFile *doc = currentDocument();
    auto dialog = std::make_unique<Model3DProp>(dialogParentWindow());
    dialog->setId(row.id);
    dialog->setX(row.left);
    dialog->setY(row.top);
    dialog->setWidth(row.width);
    dialog->setHeight(row.height);
    dialog->setLayer(row.layer);
    dialog->setName(row.name);
    // Kept for the comparison after the dialog. Two invalid QColors compare equal, so a row
    // without a readable colour is not given one unless the dialog returns a valid colour.
    const QColor oldColour = specialModelColor(row.brushColor);
    dialog->setBgColor(oldColour);
    dialog->setSource(row.home, row.src);
    dialog->setMetadata(row.prop);
    const int result = item ? item->execItemDialog(dialog.get()) : execModalDialog(dialog.get());
    if (result != QDialog::Accepted || !doc)
        return;
    // Has to be computed before the row takes the dialog's width and height, or the comparison
    // below would find no change.
    const QSize oldPreview = Model3DItem::fitPreviewSize(row.width, row.height);
    row.left = dialog->x();
    row.top = dialog->y();
    row.width = dialog->width();
    row.height = dialog->height();
    row.layer = dialog->layer();
    // At this point only position, size and layer differ from the given row; the remaining fields
    // are written by the steps below.
    applyModel3DRow(row, item, true);
    if (dialog->name() != row.name) {
        row.name = dialog->name();
        doc->setItemName(row.id, row.name);
        if (item) {
            item->name = row.name;
            item->updateToolTip();
        }
    }
    // Compares the fitted preview sizes, not the raw ones, so a resize that ends in the same
    // preview size causes no reload by itself.
    bool changed = Model3DItem::fitPreviewSize(row.width, row.height) != oldPreview;
    const QColor colour = dialog->bgColor();
    if (colour != oldColour) {
        row.brushColor = colorToText(colour);
        doc->setItemBrushColor(row.id, row.brushColor);
        if (item)
            item->brushColor = row.brushColor;
        changed = true;
    }
    bool inHome = false;
    QString source;
    dialog->source(&inHome, &source);
    bool sourceChanged = false;
    // The flag and the path are compared together, since the same relative path under the other
    // base folder is a different file.
    if (inHome != row.home || source != row.src) {
        row.home = inHome;
        row.src = source;
        doc->setItemSource(row.id, row.home, source);
        if (item) {
            item->home = row.home;
            item->src = row.src;
        }
        sourceChanged = true;
    }
    if (sourceChanged || changed) {
        // A stored preview shows the old model, colour or size, so it is dropped from the document
        // and the row. The home flag passed is the one the source step has just settled.
        if (!row.prevImg.isEmpty()) {
            QString empty;
            doc->setItemPrevImg(row.id, row.home, empty);
            row.prevImg.clear();
        }
        if (item) {
            item->prevImg.clear();
            // item->home was already updated with the source, so the load argument follows the new
            // location.
            item->loadPage(item->home ? 1 : homeFolderState(item->createdBy), false);
        }
    }
    // Comes after the reload decision: a change of metadata alone is stored without loading the
    // model again.
    const QString prop = dialog->metadataProp();
    if (prop != row.prop) {
        row.prop = prop;
        doc->setItemProp(row.id, prop);
        if (item)
            item->prop = prop;
    }
}

// Returns true with the edited text in src, or false with src untouched. The text is only handed
// back here; this method does not write it to a row or an item.
bool ItemPropertyEditors::editFormulaSource(int itemId, bool home, QString &src, GraphicsFileItem *item)
{
    std::unique_ptr<CodeEdit> editor(
        new CodeEdit(dialogParentWindow(), src, CodeEditSource, itemId, home, CodeEditMathML, false));
    const int result = item ? item->execItemDialog(editor.get()) : execModalDialog(editor.get());
    // A save made inside the editor counts even when the window is then closed without accepting.
    if (result != QDialog::Accepted && !editor->isSaved())
        return false;
    src = editor->editedText();
    return true;
}

} // namespace zt
