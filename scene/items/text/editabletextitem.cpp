/*
 * Shows a note as a Qt text item and lets it be edited in place. The constructor takes default
 * font and colour from the pen colour text and loads the source as HTML or as plain text. A double
 * click switches the text editor on; losing the focus switches it off, stores the HTML in the
 * document and reads the row back to learn whether the write took hold. The mouse handlers stand
 * aside while the view scrolls by hand.
 */
#include "scene/items/text/editabletextitem.h"

#include "common/parsing/texthelpers.h"
#include "common/parsing/xmldepth.h"
#include "common/paths/documentpaths.h"
#include "common/richtext/documentrichtext.h"
#include "common/webviews/pagereads.h"
#include "document/scrivofile.h"
#include "scene/items/text/textitem.h"

#include <QFocusEvent>
#include <QFontDatabase>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>

namespace zt {

namespace {

// The integer of a text that is nothing else (blanks around allowed).
bool editabletextInt(const QString &text, int &value)
{
    // Conversion fails for empty text, a fraction or an overflow; value is then 0, so callers must
    // look at the result first.
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

} // namespace

// Takes one declaration after another and skips those it can't read, so a bad part doesn't spoil
// the rest. When a property occurs twice, the last readable one counts.
EditableTextStyle parseEditableTextStyle(const QString &text, const QStringList &installedFamilies)
{
    EditableTextStyle style;
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &raw : parts) {
        const QString part = raw.trimmed();
        if (part.startsWith(QLatin1String("font-size:"))) {
            QString value = part.mid(10);
            if (!value.endsWith(QLatin1String("px")))
                continue;
            value.chop(2);
            int pixels = 0;
            if (editabletextInt(value, pixels) && pixels > 0)
                style.pixelSize = pixels;
        } else if (part.startsWith(QLatin1String("color:"))) {
            const QString value = part.mid(6).trimmed();
            if (!value.startsWith(QLatin1String("rgb(")) || !value.endsWith(QLatin1Char(')')))
                continue;
            // The 5 covers "rgb(" and the closing bracket: "rgb(255,0,0)" has 12 characters, so 7
            // are taken from position 4, which gives "255,0,0".
            const QStringList channels = value.mid(4, value.size() - 5).split(QLatin1Char(','));
            if (channels.size() != 3)
                continue;
            int rgb[3];
            bool valid = true;
            for (int i = 0; i < 3; ++i)
                valid = valid && editabletextInt(channels.at(i), rgb[i]) && rgb[i] >= 0 && rgb[i] <= 255;
            if (valid)
                style.colour = QColor(rgb[0], rgb[1], rgb[2]);
        } else if (part.startsWith(QLatin1String("font-family:"))) {
            const QStringList names = part.mid(12).split(QLatin1Char(','));
            for (const QString &name : names) {
                // Names stand in order of preference, so the search ends at the first installed
                // one. If none is installed, the family stays as it was.
                if (installedFamilies.contains(name.trimmed())) {
                    style.family = name.trimmed();
                    break;
                }
            }
        }
    }
    return style;
}

EditableTextItem::EditableTextItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *)
    : QGraphicsTextItem(nullptr), GraphicsFileItem(view, row, this, this, true)
{
    // Qualified because QGraphicsTextItem brings a type() of its own, which makes the bare name
    // ambiguous.
    FileItem::type = QStringLiteral("text");
    // The text is drawn by the document kind that reads pictures only from the
    // media folders of the item's document; a note of the web service (a
    // negative id) reads none, and its text is shown as the characters it is.
    const bool fromServer = id < 0;
    QStringList folders;
    if (!fromServer && !currentDocumentDir().isEmpty())
        folders = pageReadableFolders(mediaBaseDir(home));
    // Must come before the font and the text are set: both are kept in the document, and would be
    // lost with the one it replaces.
    setDocument(new DocumentRichText(folders.isEmpty() ? QString() : mediaBaseDir(home), folders, this));
    const EditableTextStyle style = parseEditableTextStyle(penColor, QFontDatabase().families());
    QFont f = font();
    if (style.pixelSize > 0)
        f.setPixelSize(style.pixelSize);
    if (!style.family.isEmpty())
        f.setFamily(style.family);
    setFont(f);
    if (style.colour.isValid())
        setDefaultTextColor(style.colour);
    // A text too deep or too long to be parsed shows as plain text under the
    // program's message, and is not edited (its row keeps it).
    if (fromServer)
        setPlainText(src);
    else if (richTextWithinLimits(src))
        setHtml(src);
    else
        setPlainText(TextItem::refusedTextMessage() + QLatin1Char('\n') + textWithoutTags(src).left(100000));
    setPos(left, top);
    setZValue(layer);
    // A width of -1 means no wrapping: lines end only where the text breaks them.
    setTextWidth(-1);
    // Without this flag Qt doesn't report moves to itemChange.
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    setFlag(QGraphicsItem::ItemIsMovable, !locked);
    setFlag(QGraphicsItem::ItemIsSelectable, !locked);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    setTextInteractionFlags(Qt::NoTextInteraction);
}

EditableTextItem::~EditableTextItem() = default;

bool EditableTextItem::handScrolling() const
{
    return m_view && m_view->dragMode() == QGraphicsView::ScrollHandDrag;
}

void EditableTextItem::startEditing(EditableTextItem *item)
{
    if (!item || item->id < 1)
        return;
    // Calls the handler directly with a made-up click one unit inside the top left corner, so both
    // ways into editing share one path. The handler can still refuse, for instance when the text
    // is beyond the limits.
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
    const QPointF at = item->scenePos() + QPointF(1, 1);
    event.setScenePos(at);
    event.setPos(item->mapFromScene(at));
    event.setButton(Qt::LeftButton);
    event.setButtons(Qt::LeftButton);
    event.setButtonDownScenePos(Qt::LeftButton, at);
    event.setButtonDownPos(Qt::LeftButton, item->mapFromScene(at));
    item->mouseDoubleClickEvent(&event);
    item->setFocus();
}

void EditableTextItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // A text beyond the limits is shown as a message with its tags removed; editing it would store
    // that in place of the real source.
    if (handScrolling() || !richTextWithinLimits(src)) {
        event->ignore();
        return;
    }
    // The order matters: an item that isn't focusable can't take the focus, and the base handler
    // hands the click to the text editor only once the item has it. Moving is off so that a drag
    // selects text.
    setFlag(QGraphicsItem::ItemIsFocusable, true);
    setFlag(QGraphicsItem::ItemIsMovable, false);
    setTextInteractionFlags(Qt::TextEditorInteraction);
    setFocus(Qt::MouseFocusReason);
    QGraphicsTextItem::mouseDoubleClickEvent(event);
}

void EditableTextItem::focusOutEvent(QFocusEvent *event)
{
    QGraphicsTextItem::focusOutEvent(event);
    // The text control's own menu takes the focus for a moment; editing goes on.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    endEditing();
}

void EditableTextItem::endEditing()
{
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFlag(QGraphicsItem::ItemIsMovable, !locked);
    setFlag(QGraphicsItem::ItemIsSelectable, !locked);
    setFlag(QGraphicsItem::ItemIsFocusable, false);
    if (id < 1)
        return;
    QString html = toHtml();
    ScrivoFile *doc = currentDocument();
    if (!doc)
        return;
    doc->setItemSource(id, home, html);
    // A write the document refused leaves the item as its row keeps it.
    const FileItem stored = ScrivoFile::selectItemsById(id);
    // Only a row that was found and differs counts as a refusal. If no row with this id comes
    // back, the edited HTML becomes the source.
    if (stored.id == id && stored.src != html) {
        src = stored.src;
        setHtml(src);
        return;
    }
    src = html;
}

void EditableTextItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // An accepted press would end at this item; ignored, it can travel on to the view, which then
    // starts to drag the page.
    if (handScrolling()) {
        event->ignore();
        return;
    }
    // Comes before the base handler because that one may change the selection of the scene.
    rememberSelection();
    QGraphicsTextItem::mousePressEvent(event);
    pressSelect(event);
}

void EditableTextItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (handScrolling()) {
        event->ignore();
        return;
    }
    // During editing a drag belongs to the text selection; otherwise it moves the item, once it
    // has passed the threshold.
    if (isEditing()) {
        QGraphicsTextItem::mouseMoveEvent(event);
        return;
    }
    if (passDragThreshold(event))
        moveByMouse(event);
}

void EditableTextItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (handScrolling()) {
        event->ignore();
        return;
    }
    QGraphicsTextItem::mouseReleaseEvent(event);
    handleMouseRelease(event);
}

void EditableTextItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    showContextMenu(event);
}

void EditableTextItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    QGraphicsTextItem::contextMenuEvent(event);
}

QVariant EditableTextItem::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Its result isn't used: the value goes on to Qt unchanged.
    handleItemChange(change, value);
    return QGraphicsTextItem::itemChange(change, value);
}

void EditableTextItem::slot_updateOverstrike()
{
    updateOverstrike();
}

} // namespace zt
