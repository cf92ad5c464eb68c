// The configuration of the map exercise: "var cfg = " and a compact JSON
// object, kept in the picture's script. Item references stand in it as bare
// q.itemId(N) expressions, so that copying the page renumbers them; the reader
// also takes them as strings, and plain integers from texts without any.

#include "dialogs/exercises/mapdnddialog.h"

#include "common/dialogs/modaldialogs.h"
#include "dialogs/exercises/draganddropscripts.h"
#include "dialogs/exercises/exerciserun.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>

namespace zt {

namespace {

// readConfiguration() cuts this prefix off by its length, written there as the number 10, so the
// two must change together.
const QString mapdndconfigPrefix = QStringLiteral("var cfg = ");

// QRect::right() is left + width - 1, hence the + 1: left 10 and width 50 give right 59 and are
// stored as width 50 again.
QJsonObject mapdndconfigRect(const QRect &r)
{
    return QJsonObject{{QStringLiteral("left"), r.left()},
                       {QStringLiteral("top"), r.top()},
                       {QStringLiteral("width"), r.right() - r.left() + 1},
                       {QStringLiteral("height"), r.bottom() - r.top() + 1}};
}

// The inverse of mapdndconfigRect(). Absent keys read as 0, which gives the corners (0, 0) and
// (-1, -1), Qt's null rectangle.
QRect mapdndconfigReadRect(const QJsonObject &o)
{
    const int left = o.value(QStringLiteral("left")).toInt();
    const int top = o.value(QStringLiteral("top")).toInt();
    return QRect(QPoint(left, top), QPoint(left + o.value(QStringLiteral("width")).toInt() - 1,
                                           top + o.value(QStringLiteral("height")).toInt() - 1));
}

QJsonArray mapdndconfigRefs(const QList<int> &ids)
{
    QJsonArray array;
    for (int id : ids)
        array.append(DragAndDropDialog2::qItemIdText(id));
    return array;
}

} // namespace

QString DragAndDropDialog2::qItemIdText(int id)
{
    return dragdropscript::itemIdCall(id);
}

// Collects the state from the lists, the spin boxes and the check boxes. JSON has no place for a
// bare expression, so the references go in as strings and lose their quotes at the very end. A key
// added here needs its counterpart in readConfiguration().
QString DragAndDropDialog2::configurationText() const
{
    QJsonArray answerArray;
    for (const DragAndDropMapAnswer *answer : answers)
        answerArray.append(QJsonObject{{QStringLiteral("copies"), mapdndconfigRefs(answer->copies)},
                                       {QStringLiteral("details"), mapdndconfigRefs(answer->details)},
                                       {QStringLiteral("id"), qItemIdText(answer->id)}});
    QJsonArray fieldArray;
    for (const DragAndDropMapField *field : fields)
        fieldArray.append(QJsonObject{{QStringLiteral("correct"), qItemIdText(field->correctId)},
                                      {QStringLiteral("detail"), qItemIdText(field->sourceId)},
                                      {QStringLiteral("highlight"), mapdndconfigRect(field->highlight)},
                                      {QStringLiteral("id"), qItemIdText(field->answerFieldSpin->value())},
                                      {QStringLiteral("scr_detail"), qItemIdText(field->detailScriptId)},
                                      {QStringLiteral("scr_drop"), qItemIdText(field->dropScriptId)},
                                      {QStringLiteral("selected"), mapdndconfigRefs(field->answerIds)},
                                      {QStringLiteral("wrong"), qItemIdText(field->wrongId)}});
    QJsonObject root{{QStringLiteral("answers"), answerArray},
                     {QStringLiteral("back"), qItemIdText(sbBackId->value())},
                     {QStringLiteral("correct"), qItemIdText(sbCorrectId->value())},
                     {QStringLiteral("eval"), qItemIdText(sbEvalId->value())},
                     {QStringLiteral("fields"), fieldArray},
                     {QStringLiteral("highlight"), qItemIdText(highlightRectId)},
                     {QStringLiteral("image_map"), qItemIdText(imageItemId)},
                     {QStringLiteral("keep_layers"), cbKeepLayers->isChecked()},
                     {QStringLiteral("keep_sizes"), cbKeepSizes->isChecked()},
                     {QStringLiteral("scr_click"), qItemIdText(scrClickId)},
                     {QStringLiteral("scr_decks"), qItemIdText(scrDecksId)},
                     {QStringLiteral("scr_detail"), qItemIdText(scrDetailId)},
                     {QStringLiteral("scr_drag"), qItemIdText(scrDragId)},
                     {QStringLiteral("scr_drop"), qItemIdText(scrDropId)},
                     {QStringLiteral("scr_reload"), qItemIdText(scrReloadId)},
                     {QStringLiteral("wrong"), qItemIdText(sbWrongId->value())}};
    // The presence of the key is itself the setting: readConfiguration() ticks the box when it
    // finds detail_area, so an unticked box must leave it out.
    if (cbShowDetails->isChecked())
        root.insert(QStringLiteral("detail_area"), mapdndconfigRect(detailArea));
    // QJsonObject keeps its keys sorted, so the compact form has them in order.
    QString text = mapdndconfigPrefix + QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
    // Turns "id":"q.itemId(42)" into "id":q.itemId(42). The optional minus sign lets -1, the mark
    // of an absent item, through as well. The object holds only references, numbers and booleans,
    // so no free text can match by accident.
    static const QRegularExpression quoted(QStringLiteral("\"(q\\.itemId\\(-?\\d*\\))\""));
    text.replace(quoted, QStringLiteral("\\1"));
    return text;
}

void DragAndDropDialog2::writeConfiguration(ExerciseRun &run)
{
    const FileItem picture = ScrivoFile::selectItemsById(imageItemId);
    // The text is stored only if the picture's row still exists; the id is compared because a
    // lookup may come back with a row that does not match.
    if (imageItemId >= 1 && picture.id == imageItemId)
        run.setScript(imageItemId, configurationText());
    // configurationText() writes no scr_limit key although readConfiguration() accepts one, so
    // nothing would refer to that script item afterwards. Its row is deleted here, and the id is
    // cleared so that a second write does not delete it again.
    if (scrLimitId > 0)
        run.deleteItem(scrLimitId);
    scrLimitId = -1;
}

// Gives -1 for whatever cannot be used. With plainNumbers only JSON numbers count, without it only
// strings, so the two notations do not mix within one text. A type asks for a check against the
// document as well, and each reference that fails it brings up its own message.
int DragAndDropDialog2::itemIdFromJson(const QJsonValue &value, bool plainNumbers, const QString &type)
{
    int id = -1;
    if (plainNumbers) {
        if (!value.isDouble())
            return -1;
        id = value.toInt(-1);
    } else {
        // A value that is not a string becomes empty text here and is refused by the prefix test.
        const QString text = value.toString();
        if (!text.startsWith(QLatin1String("q.itemId(")))
            return -1;
        bool ok = false;
        // The opening "q.itemId(" has 9 characters and the closing bracket is one more:
        // "q.itemId(42)" has 12, so 2 are taken from position 9 and give 42. Empty brackets fail
        // the conversion.
        id = text.mid(9, text.size() - 10).toInt(&ok);
        if (!ok)
            return -1;
    }
    // Without a type the id is returned unchecked, so the caller must look the row up itself. An
    // absent reference, -1, ends here without a message.
    if (type.isEmpty() || id == -1)
        return id;
    // The order matters: the type and the page mean something only once the row is known to be the
    // right one. With no current document the row counts as lying on another page.
    const FileItem row = ScrivoFile::selectItemsById(id);
    ScrivoFile *doc = currentDocument();
    QString warning;
    if (row.id < 1 || row.id != id)
        warning = tr("Nepodařilo se načíst položku, id: %1").arg(id);
    else if (row.type != type)
        warning = tr("Neodpovídá typ položky, id: %1, str.: %2").arg(id).arg(row.pgId);
    else if (!doc || row.pgId != doc->actPageId())
        warning = tr("Položka se nachází na jiné straně, id: %1, str.: %2").arg(id).arg(row.pgId);
    if (warning.isEmpty())
        return id;
    modalWarning(this, tr("Chyba konfigurace"), warning);
    return -1;
}

// Both false returns come before the first change to the dialog, so a script of another kind
// leaves it as it was.
bool DragAndDropDialog2::readConfiguration(const QString &script)
{
    if (!script.startsWith(mapdndconfigPrefix))
        return false;
    const int last = script.lastIndexOf(QLatin1Char('}'));
    if (last < 0)
        return false;
    // Decided once for the whole text: a single q.itemId anywhere means that plain integers are
    // not taken as references.
    const bool plain = !script.contains(QLatin1String("q.itemId"));
    // Whatever follows the last brace, such as a semicolon, is dropped. In "var cfg = {};" the
    // brace is at 11, so 11 - 10 + 1 = 2 characters remain: {}.
    QString text = script.mid(10, last - 10 + 1);
    // Undoes the last step of configurationText() so that the JSON parser accepts the text. The
    // checks for a neighbouring quote leave references alone that are strings already; a second
    // pair of quotes would break the JSON.
    static const QRegularExpression bare(QStringLiteral("(?<!\")(q\\.itemId\\(-?\\d*\\))(?!\")"));
    text.replace(bare, QStringLiteral("\"\\1\""));
    // The parser refuses nesting beyond its own limit; such a text reads empty.
    const QJsonObject root = QJsonDocument::fromJson(text.toUtf8()).object();
    const auto ref = [this, plain, &root](const char *key, const QString &type = QString()) {
        return itemIdFromJson(root.value(QLatin1String(key)), plain, type);
    };
    const auto refOf = [this, plain](const QJsonValue &value) { return itemIdFromJson(value, plain, QString()); };

    imageItemId = ref("image_map");
    const FileItem picture = ScrivoFile::selectItemsById(imageItemId);
    // A picture on layer 3 gives 15, one on layer 40 gives 40, and without a picture row the base
    // is 110.
    baseLayer = picture.id >= 1 && picture.id == imageItemId ? std::max(15, picture.layer) : 110;
    // An absent reference is -1 and goes into the spin boxes as 0.
    sbEvalId->setValue(std::max(0, ref("eval")));
    sbBackId->setValue(std::max(0, ref("back")));
    sbCorrectId->setValue(std::max(0, ref("correct")));
    sbWrongId->setValue(std::max(0, ref("wrong")));
    highlightRectId = ref("highlight");
    const QString script_ = QStringLiteral("script");
    // These references are checked for type and page, so a script that was deleted or lies on
    // another page becomes -1 after a message.
    scrDetailId = ref("scr_detail", script_);
    scrLimitId = ref("scr_limit", script_);
    scrClickId = ref("scr_click", script_);
    scrDragId = ref("scr_drag", script_);
    scrDropId = ref("scr_drop", script_);
    scrReloadId = ref("scr_reload", script_);
    scrDecksId = ref("scr_decks", script_);
    cbKeepLayers->setChecked(root.value(QStringLiteral("keep_layers")).toBool(false));
    cbKeepSizes->setChecked(root.value(QStringLiteral("keep_sizes")).toBool(false));
    if (root.contains(QStringLiteral("detail_area"))) {
        cbShowDetails->setChecked(true);
        detailArea = mapdndconfigReadRect(root.value(QStringLiteral("detail_area")).toObject());
    }
    for (const QJsonValue &value : root.value(QStringLiteral("fields")).toArray()) {
        const QJsonObject o = value.toObject();
        addFieldTab(refOf(o.value(QStringLiteral("detail"))), false);
        // Relies on addFieldTab() having appended its field to the list; the stored values then
        // replace whatever the new tab started with.
        DragAndDropMapField *field = fields.last();
        field->answerFieldSpin->setValue(std::max(0, refOf(o.value(QStringLiteral("id")))));
        field->detailScriptId = refOf(o.value(QStringLiteral("scr_detail")));
        field->dropScriptId = refOf(o.value(QStringLiteral("scr_drop")));
        field->correctId = refOf(o.value(QStringLiteral("correct")));
        field->wrongId = refOf(o.value(QStringLiteral("wrong")));
        field->highlight = mapdndconfigReadRect(o.value(QStringLiteral("highlight")).toObject());
        field->answerIds.clear();
        for (const QJsonValue &selected : o.value(QStringLiteral("selected")).toArray())
            field->answerIds.append(refOf(selected));
    }
    for (const QJsonValue &value : root.value(QStringLiteral("answers")).toArray()) {
        const QJsonObject o = value.toObject();
        const int id = refOf(o.value(QStringLiteral("id")));
        const FileItem row = ScrivoFile::selectItemsById(id);
        // An answer whose row is gone is left out together with its copies and details, since
        // addAnswer() works from the row. The fields above are kept whatever their references
        // give.
        if (id < 1 || row.id != id)
            continue;
        addAnswer(row);
        DragAndDropMapAnswer *answer = answers.last();
        answer->copies.clear();
        for (const QJsonValue &copy : o.value(QStringLiteral("copies")).toArray())
            answer->copies.append(refOf(copy));
        // Accepts a list under "details" or a single reference under "detail"; the list wins if
        // both are there, and writing uses the list.
        if (o.contains(QStringLiteral("details"))) {
            for (const QJsonValue &detail : o.value(QStringLiteral("details")).toArray())
                answer->details.append(refOf(detail));
        } else if (o.contains(QStringLiteral("detail"))) {
            answer->details.append(refOf(o.value(QStringLiteral("detail"))));
        }
    }
    answerColumns = -1;
    layoutAnswerButtons();
    // Called directly because the tab widget signals only a real change of index, which loading
    // need not cause.
    on_twLevels_currentChanged(twLevels->currentIndex());
    rebuildFieldTabsFromImageMap();
    renumberFieldTabs();
    return true;
}

} // namespace zt
