// The generation run of the map exercise: cards with their decks, fields that
// take them, marks per field, the fitted details, the page scripts and the
// regions of the picture that choose a field. One savepoint holds the run: a
// write the document refuses, or an insert that fails, takes it back whole and
// leaves the dialog as it was before Ok.

#include "dialogs/exercises/mapdnddialog.h"

#include "dialogs/exercises/draganddropscripts.h"
#include "dialogs/exercises/exerciserun.h"
#include "dialogs/exercises/mapdndscripts.h"
#include "document/regions/imagemapregion.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/loading/pageitemfactory.h"
#include "scripting/scriptfunc.h"

#include <QCheckBox>
#include <QDebug>
#include <QImage>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// A row counts as found only if it carries the id that was asked for. Ids below 1 fail outright,
// so an unset spin box or member cannot match a default row by accident.
bool mapdndgenerateExists(const FileItem &row, int id)
{
    return id > 0 && row.id == id;
}

// The smaller of the two ratios; 1 when a size is zero or negative, so that
// no infinite or undefined factor reaches a row or a script.
double mapdndgenerateFit(double height, double byHeight, double width, double byWidth)
{
    if (height <= 0 || byHeight <= 0 || width <= 0 || byWidth <= 0)
        return 1;
    // The smaller ratio keeps the whole content inside the target without distorting it. A target
    // 300 high and 400 wide for content 100 high and 200 wide gives min(3, 2) = 2, so the content
    // becomes 200 by 400.
    return std::min(height / byHeight, width / byWidth);
}

// What the run changes in the dialog, to be put back when it is taken back.
struct MapdndgenerateState {
    // Entry i belongs to answers[i], and an entry of fieldIds to the field at the same place, so
    // the two dialog lists must not be reordered during the run.
    QList<QList<int>> copies, details;
    // The restore at the end of generateExercise reads these five by position; an id added here
    // needs its counterpart there.
    QList<QList<int>> fieldIds; // correct, wrong, detail script, drop script, answer field
    QList<int> shared;
};

} // namespace

// The result -1 stands for leaving a layer alone, so code that writes a layer itself has to test
// for >= 0 first. Otherwise fields and details use offset 1, cards and marks offset 3, which puts
// the cards above the fields.
int DragAndDropDialog2::layerFor(int offset) const
{
    return cbKeepLayers->isChecked() ? -1 : baseLayer + offset;
}

// The spin boxes are read at the moment of the call, so a script text built before
// makeFieldsByColour has run would name the old fields.
QList<int> DragAndDropDialog2::fieldItemIds() const
{
    QList<int> ids;
    for (const DragAndDropMapField *field : fields)
        ids << field->answerFieldSpin->value();
    return ids;
}

// Gives a card the mark of its deck, first in the row and then in the scene. A card whose row is
// gone is no error: the result is true and prepared becomes a default row, which generateExercise
// tells by its id. False comes back only when the update is refused.
bool DragAndDropDialog2::prepareAnswerItem(ExerciseRun &run, int id, int snapMark, bool visible, FileItem *prepared)
{
    FileItem row = ScrivoFile::selectItemsById(id);
    if (!mapdndgenerateExists(row, id)) {
        *prepared = FileItem();
        return true;
    }
    row.snapMark = snapMark;
    row.snapAccept = QStringLiteral("1");
    row.snapRevoke = QStringLiteral("1");
    row.snapTarget = 3;
    row.ignoreMove = true;
    row.visible = visible;
    if (layerFor(3) >= 0)
        row.layer = layerFor(3);
    // generateClickScript writes the card's script later, once the ids of the deck and click
    // scripts are known. New copies are inserted from this row and so start without a script too.
    row.script.clear();
    *prepared = row;
    if (!run.update(row))
        return false;
    // The scene follows only after the row was accepted. For a card to be hidden just the
    // visibility changes here; its snap values reach the row but not the scene item.
    if (GraphicsFileItem *item = run.sceneItem(id)) {
        if (visible) {
            item->snapMark = snapMark;
            item->snapAccept = row.snapAccept;
            item->snapRevoke = row.snapRevoke;
            item->snapTarget = 3;
            item->ignoreMove = true;
            item->layer = row.layer;
            item->graphicsItem()->setZValue(row.layer);
            item->setScript(QString());
        } else {
            item->visible = false;
            item->graphicsItem()->setVisible(false);
        }
    }
    return true;
}

// Column and row count cells of 32 units: column 2, row 3 puts the item at (64, 96). The shared
// scripts lie in rows 2 and 3, those of field k in column k of rows 0 and 1, so no two share a
// cell.
int DragAndDropDialog2::createHiddenScriptItem(ExerciseRun &run, const QString &text, int column, int row)
{
    FileItem item = FileItem::newRow(QStringLiteral("script"), QRect(column * 32, row * 32, 32, 32), text);
    item.layer = 112;
    item.visible = false;
    item.penWidth = 1;
    return run.insertCopy(item);
}

// Creates the script when there is no id yet and rewrites it in place afterwards. The id has to
// stay the same because other script texts and the fields' snapRevoke contain it. Column, row and
// name are applied at creation only.
int DragAndDropDialog2::storeHiddenScript(ExerciseRun &run, int id, const QString &text, int column, int row,
                                          const QString &name)
{
    if (id < 1) {
        id = createHiddenScriptItem(run, text, column, row);
        if (id > 0 && !name.isEmpty())
            run.setName(id, name);
        return id;
    }
    FileItem script = ScrivoFile::selectItemsById(id);
    // Id and type are set outright, so the text is stored under the known id whatever the row read
    // back contains.
    script.id = id;
    script.type = QStringLiteral("script");
    script.home = false;
    run.storeScript(script, text);
    return id;
}

// With regenerate false this is a lookup that builds the script only if it has no id yet, so other
// generators can ask for the id without rewriting the text. With true the text is rebuilt from the
// present fields and answers under the same id. The other script generators follow the same
// pattern.
int DragAndDropDialog2::generateDetailScript(ExerciseRun &run, bool regenerate)
{
    if (!regenerate && scrDetailId >= 1)
        return scrDetailId;
    // A frame is made once and reused by later runs. It starts hidden at a provisional 100 by 100,
    // since the detail script shows it with the position and size of the chosen region or field.
    const auto frame = [this, &run](int &id) {
        if (id >= 1)
            return;
        FileItem rect = FileItem::newRow(QStringLiteral("rect"), QRect(0, 0, 100, 100));
        rect.penColor = QStringLiteral("#FF000000");
        rect.brushColor = QStringLiteral("#00000000");
        rect.penWidth = 2;
        rect.layer = baseLayer;
        rect.visible = false;
        rect.locked = true;
        rect.deactivated = true;
        id = run.insertCopy(rect);
    };
    frame(highlightRectId);
    frame(fieldRectId);

    const bool details = cbShowDetails->isChecked();
    if (details) {
        // A detail can show one card for each field that shares its source, and the same answer
        // may stand in several of them. With two fields on source 7 and one on source 9, needed is
        // 2.
        int needed = 1;
        for (const DragAndDropMapField *field : qAsConst(fields)) {
            const int sharing = int(std::count_if(fields.begin(), fields.end(), [field](const DragAndDropMapField *f) {
                return f->sourceId == field->sourceId;
            }));
            needed = std::max(needed, sharing);
        }
        for (DragAndDropMapAnswer *answer : qAsConst(answers)) {
            // Lists are only topped up; copies of an earlier run stay even if fewer are needed
            // now. run.ok() and the two breaks end the loop when no copy can be added, as the size
            // would then never reach needed.
            while (answer->details.size() < needed && run.ok()) {
                FileItem row = ScrivoFile::selectItemsById(answer->id);
                if (!mapdndgenerateExists(row, answer->id)) {
                    qDebug() << "D&D - Error creating answer copy (1).";
                    break;
                }
                row.locked = true;
                row.deactivated = true;
                row.script.clear();
                // Mark 0 is below 2, the lowest deck mark, so the deck and drag scripts exit at
                // once for such a copy.
                row.snapMark = 0;
                row.visible = false;
                row.left = detailArea.left();
                row.top = detailArea.top();
                const int id = run.insertCopy(row);
                if (id < 1) {
                    qDebug() << "D&D - Error creating answer copy (2).";
                    break;
                }
                answer->details.append(id);
            }
        }
    }

    // QRect::right() and bottom() name the last pixel inside, hence the + 1: left 10 and width 100
    // give right 109, and 109 - 10 + 1 = 100.
    const double aw = detailArea.right() - detailArea.left() + 1;
    const double ah = detailArea.bottom() - detailArea.top() + 1;
    QList<mapdndscript::DetailEntry> entries;
    for (const DragAndDropMapField *field : qAsConst(fields)) {
        const int fieldId = field->answerFieldSpin->value();
        const FileItem f = ScrivoFile::selectItemsById(fieldId);
        if (!mapdndgenerateExists(f, fieldId))
            continue;
        const QRect &h = field->highlight;
        const int hw = h.right() - h.left() + 1;
        const int hh = h.bottom() - h.top() + 1;
        mapdndscript::DetailEntry e;
        e.detailId = field->sourceId;
        e.fieldId = f.id;
        if (details) {
            // Maps the field from its highlight on the page to the same spot in the enlarged
            // detail: the scaled highlight is centred in the area, then the scaled offset of the
            // field is added. With an area at left 500, 400 wide and 300 high, a highlight at left
            // 100, 200 wide and 100 high, s is 2. A field at left 150 gets rleft 0 + 500 + 2 * 50
            // = 600, and its width 40 becomes 80.
            const double s = mapdndgenerateFit(ah, hh, aw, hw);
            e.rscale = s;
            e.rleft = int((aw - hw * s) * 0.5 + detailArea.left() + s * (f.left - h.left()));
            e.rtop = int((ah - hh * s) * 0.5 + detailArea.top() + s * (f.top - h.top()));
            e.rwidth = int(f.width * s);
            e.rheight = int(f.height * s);
        }
        e.left = h.left();
        e.top = h.top();
        e.width = hw;
        e.height = hh;
        entries << e;
    }
    // The position in this list becomes the mark j + 2 in the script, so an answer without copies
    // still needs its empty entry.
    QList<QList<int>> answerDetails;
    for (const DragAndDropMapAnswer *answer : qAsConst(answers))
        answerDetails << answer->details;
    const QString text = mapdndscript::detailScript(highlightRectId, fieldRectId, entries, answerDetails, details,
                                                    cbKeepSizes->isChecked());
    scrDetailId = storeHiddenScript(run, scrDetailId, text, 0, 2);
    return scrDetailId;
}

// Besides the shared click script this writes the script of the cards themselves. The decks'
// idsText must be complete before the call, because generateDecksScript may be run from here.
int DragAndDropDialog2::generateClickScript(ExerciseRun &run, bool regenerate)
{
    if (!regenerate && scrClickId >= 1)
        return scrClickId;
    const int detail = generateDetailScript(run, false);
    const QString text = mapdndscript::clickScript(mapdndscript::fieldList(fieldItemIds()), detail,
                                                   cbKeepSizes->isChecked());
    scrClickId = storeHiddenScript(run, scrClickId, text, 2, 2);
    const int decks = generateDecksScript(run, false);
    for (const DragAndDropMapAnswer *answer : qAsConst(answers)) {
        // The first card and its copies get the same kind of script, each with its own id in it.
        // Cards whose rows are gone are passed over.
        for (int card : QList<int>{answer->id} + answer->copies) {
            if (mapdndgenerateExists(ScrivoFile::selectItemsById(card), card))
                run.setScript(card, mapdndscript::answerClickScript(card, decks, scrClickId));
        }
    }
    return scrClickId;
}

int DragAndDropDialog2::generateDecksScript(ExerciseRun &run, bool regenerate)
{
    if (!regenerate && scrDecksId >= 1)
        return scrDecksId;
    QList<QPair<int, QString>> decks;
    // The deck key has to equal the snapMark that generateExercise gives the cards, i + 2: the
    // first answer is deck 2. Mark 1 belongs to the fields and 0 to the detail copies.
    for (int i = 0; i < answers.size(); ++i)
        decks << qMakePair(i + 2, answers.at(i)->idsText);
    scrDecksId = storeHiddenScript(run, scrDecksId, mapdndscript::decksScript(decks), 3, 3,
                                   QStringLiteral("showCard"));
    return scrDecksId;
}

// The first card and the first field stand for all the others: a card 100 high and 200 wide and a
// field 50 high and 60 wide give min(0.5, 0.3) = 0.3. False means that there is nothing to
// measure, and the factor is left untouched.
bool DragAndDropDialog2::answerFactor(double *factor) const
{
    if (answers.isEmpty() || fields.isEmpty())
        return false;
    const FileItem a0 = ScrivoFile::selectItemsById(answers.first()->id);
    const int f0Id = fields.first()->answerFieldSpin->value();
    const FileItem f0 = ScrivoFile::selectItemsById(f0Id);
    const bool a0Exists = mapdndgenerateExists(a0, answers.first()->id);
    const bool f0Exists = mapdndgenerateExists(f0, f0Id);
    if (!a0Exists && !f0Exists)
        return false;
    // With one of the two rows missing its size counts as zero: factor 1.
    *factor = a0Exists && f0Exists ? mapdndgenerateFit(f0.height, a0.height, f0.width, a0.width) : 1.0;
    return true;
}

int DragAndDropDialog2::generateDragScript(ExerciseRun &run, bool regenerate)
{
    if (!regenerate && scrDragId >= 1)
        return scrDragId;
    double shrink = 1;
    // Without a factor nothing is written and scrDragId keeps its value; -1 goes to the caller
    // only.
    if (!answerFactor(&shrink))
        return -1;
    const int decks = generateDecksScript(run, false);
    const int detail = generateDetailScript(run, false);
    const QString text = mapdndscript::dragScript(decks, mapdndscript::fieldList(fieldItemIds()), detail,
                                                  cbKeepSizes->isChecked(), shrink);
    scrDragId = storeHiddenScript(run, scrDragId, text, 0, 3, QStringLiteral("onDrag"));
    return scrDragId;
}

// The script undoes on a miss what the drag script did at the start, so it takes the reciprocal of
// the same factor. The division is sound because the factor is a ratio of positive sizes or 1.
int DragAndDropDialog2::generateDropScript(ExerciseRun &run, bool regenerate)
{
    if (!regenerate && scrDropId >= 1)
        return scrDropId;
    double shrink = 1;
    if (!answerFactor(&shrink))
        return -1;
    const int drag = generateDragScript(run, false);
    const QString text = mapdndscript::dropScript(drag, mapdndscript::fieldList(fieldItemIds()),
                                                  cbKeepSizes->isChecked(), 1.0 / shrink);
    scrDropId = storeHiddenScript(run, scrDropId, text, 1, 3, QStringLiteral("onDrop"));
    return scrDropId;
}

// Has to run again after the field loop of generateExercise: on a first run the first field has no
// detail script before that, and the text contains its id.
int DragAndDropDialog2::generateReloadScript(ExerciseRun &run, bool regenerate)
{
    if (!regenerate && scrReloadId >= 1)
        return scrReloadId;
    QList<int> answerIds;
    for (const DragAndDropMapAnswer *answer : qAsConst(answers))
        answerIds << answer->id;
    for (const DragAndDropMapField *field : qAsConst(fields)) {
        if (field->detailScriptId > 0)
            run.setName(field->detailScriptId, QString());
    }
    const QString text =
        mapdndscript::reloadScript(answerIds, mapdndscript::fieldList(fieldItemIds()), !fields.isEmpty(),
                                   fields.isEmpty() ? -1 : fields.first()->detailScriptId);
    scrReloadId = storeHiddenScript(run, scrReloadId, text, 2, 3, QStringLiteral("onPageReload"));
    return scrReloadId;
}

// Finds in each highlight the area of the chosen colour and lays a new rectangle over it as the
// answer field. A field whose colour is not found keeps the item it had.
void DragAndDropDialog2::makeFieldsByColour(ExerciseRun &run)
{
    if (!cbAutoMakeFields->isChecked())
        return;
    const FileItem p = ScrivoFile::selectItemsById(imageItemId);
    QImage image = rowPicture(p);
    if (!mapdndgenerateExists(p, imageItemId) || image.isNull()) {
        qDebug() << "Failed to load the image.";
        return;
    }
    // Scaling to the size on the page makes image pixels and page units the same. Fast
    // transformation takes over existing pixels, whereas a smooth one would blend colours at the
    // edges and spoil the exact comparison below.
    image = image
                .scaled(p.width, p.height, p.keepAspectRatio ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
                        Qt::FastTransformation)
                .convertToFormat(QImage::Format_RGB32);
    // Pixels of an RGB32 image are read with full alpha, so the target needs it too or no pixel
    // would be equal.
    const QRgb target = fieldColour.rgb() | 0xff000000u;
    const auto hex = [](int component) { return QStringLiteral("%1").arg(component, 2, 16, QLatin1Char('0')); };
    const QString brush = QStringLiteral("#FF") + hex(fieldColour.red()) + hex(fieldColour.green()) +
                          hex(fieldColour.blue());
    ScriptFunc q(imageItemId);
    for (DragAndDropMapField *field : qAsConst(fields)) {
        // Only pixels of the picture count.
        const int x0 = std::max(0, field->highlight.left() - p.left);
        // The limits come from the image, as keeping the aspect ratio can make it smaller than the
        // item. On a picture at left 100, a highlight from 80 to 180 gives x0 = 0 and x1 = 80.
        const int x1 = std::min(image.width() - 1, field->highlight.right() - p.left);
        const int y0 = std::max(0, field->highlight.top() - p.top);
        const int y1 = std::min(image.height() - 1, field->highlight.bottom() - p.top);
        // The first pixel of the colour, column by column from the start
        // corner towards the other (which is not searched).
        const auto search = [&image, target](int xFrom, int xTo, int yFrom, int yTo, int step) {
            for (int cx = xFrom; cx != xTo; cx += step) {
                for (int cy = yFrom; cy != yTo; cy += step) {
                    if (image.pixel(cx, cy) == target)
                        return QPoint(cx, cy);
                }
            }
            return QPoint(-1, -1);
        };
        // The search loops stop only when the counter equals its end, so a reversed range must not
        // reach them.
        if (x1 <= x0 || y1 <= y0) {
            qDebug() << "No pixels found (top left).";
            continue;
        }
        // For an upright filled rectangle the first hit is its top left corner, and the search
        // backwards from the far corner hits the bottom right one.
        const QPoint topLeft = search(x0, x1, y0, y1, 1);
        if (topLeft.x() < 0) {
            qDebug() << "No pixels found (top left).";
            continue;
        }
        const QPoint bottomRight = search(x1, x0, y1, y0, -1);
        if (bottomRight.x() < 0) {
            qDebug() << "No pixels found (bottom right).";
            continue;
        }
        const int x = topLeft.x(), y = topLeft.y(), x2 = bottomRight.x(), y2 = bottomRight.y();
        // Adding the picture's position turns image pixels back into page coordinates.
        FileItem rect = FileItem::newRow(QStringLiteral("rect"), QRect(x + p.left, y + p.top, x2 - x, y2 - y));
        rect.visible = true;
        rect.locked = true;
        rect.layer = baseLayer + 1;
        rect.penColor = QStringLiteral("#00000000");
        rect.brushColor = brush;
        const int id = run.insertCopy(rect);
        if (id < 1)
            return;
        // From here on the new rectangle is the answer field, as the script generators and the
        // field loop take the id from the spin box.
        field->answerFieldSpin->setValue(id);
        q.show(id);
    }
}

// Returns 0 when the run is kept, 1 when the evaluation or back item does not exist, before
// anything is changed, and 2 when the run was taken back and the dialog restored.
int DragAndDropDialog2::generateExercise()
{
    const int e = sbEvalId->value();
    const int b = sbBackId->value();
    const FileItem evalRow = ScrivoFile::selectItemsById(e);
    FileItem backRow = ScrivoFile::selectItemsById(b);
    if (!mapdndgenerateExists(evalRow, e) || !mapdndgenerateExists(backRow, b))
        return 1;

    // This has to be taken before the first change, since the steps below write new ids straight
    // into the answers, fields and shared members.
    MapdndgenerateState before;
    for (const DragAndDropMapAnswer *answer : qAsConst(answers)) {
        before.copies << answer->copies;
        before.details << answer->details;
    }
    for (const DragAndDropMapField *field : qAsConst(fields))
        before.fieldIds << QList<int>{field->correctId, field->wrongId, field->detailScriptId, field->dropScriptId,
                                      field->answerFieldSpin->value()};
    before.shared = sharedIds();

    ExerciseRun run;
    // Both scripts begin with the same line; later the evaluation script collects the field table
    // and the back script the lines that hide the marks.
    QString evalScript = dragdropscript::switchLine(e, b);
    QString backScript = evalScript;

    backRow.visible = false;
    run.update(backRow);
    if (GraphicsFileItem *back = run.sceneItem(b)) {
        back->visible = false;
        back->graphicsItem()->setVisible(false);
    }

    const int n = fields.size();
    for (int i = 0; i < answers.size() && run.ok(); ++i) {
        DragAndDropMapAnswer *answer = answers.at(i);
        const int mark = i + 2;
        FileItem prepared;
        prepareAnswerItem(run, answer->id, mark, true, &prepared);
        // idsText lists the deck in the order of dealing, first card first; the decks script
        // relies on that order.
        answer->idsText = qItemIdText(prepared.id);
        for (int copy : qAsConst(answer->copies)) {
            FileItem ignored;
            prepareAnswerItem(run, copy, mark, false, &ignored);
        }
        if (prepared.id < 1)
            continue;
        // The deck gets one copy more than there are fields: with 3 fields there are 4 copies and
        // 5 ids in the list. Existing copies are used first, and any beyond that number are
        // prepared but left out of the deck.
        for (int j = 0; j <= n && run.ok(); ++j) {
            if (j < answer->copies.size()) {
                answer->idsText += QLatin1Char(',') + qItemIdText(answer->copies.at(j));
                continue;
            }
            const int id = run.insertCopy(prepared);
            if (id < 1)
                break;
            answer->copies.append(id);
            answer->idsText += QLatin1Char(',') + qItemIdText(id);
            if (run.scene())
                createSceneItem(run.scene(), ScrivoFile::selectItemsById(id));
        }
    }

    // The fields come first because the scripts contain their ids. The order of the scripts is
    // less strict: a generator that needs another's id creates that script itself, and the later
    // call rewrites it under the same id.
    makeFieldsByColour(run);
    generateDetailScript(run, true);
    generateClickScript(run, true);
    generateDecksScript(run, true);
    generateDragScript(run, true);
    generateDropScript(run, true);
    generateReloadScript(run, true);

    const int c = sbCorrectId->value();
    const int w = sbWrongId->value();
    const FileItem correctRow = ScrivoFile::selectItemsById(c);
    const FileItem wrongRow = ScrivoFile::selectItemsById(w);
    evalScript += dragdropscript::dataHeader();
    QList<Region> regions = ScrivoFile::imageMapsOfImage(imageItemId);
    QList<int> handled;

    for (int k = 0; k < n && run.ok(); ++k) {
        DragAndDropMapField *field = fields.at(k);
        const int fieldId = field->answerFieldSpin->value();
        FileItem f = ScrivoFile::selectItemsById(fieldId);
        if (!mapdndgenerateExists(f, fieldId))
            continue;
        f.snapMark = 1;
        f.snapTarget = 3;
        f.snapAccept = QStringLiteral("1");
        f.snapRevoke = QStringLiteral("1");
        f.locked = true;
        if (layerFor(1) >= 0)
            f.layer = layerFor(1);
        // The first field uses the chosen mark itself and later fields get copies, since each mark
        // is placed at its own field. An id from an earlier run is kept; a chosen item that does
        // not exist gives -1.
        const auto mark = [k, &run](int &id, const FileItem &chosen, int chosenId) {
            if (id >= 1)
                return;
            const bool exists = mapdndgenerateExists(chosen, chosenId);
            if (k >= 1 && exists)
                id = run.insertCopy(chosen);
            else
                id = exists ? chosen.id : -1;
        };
        mark(field->correctId, correctRow, c);
        mark(field->wrongId, wrongRow, w);
        backScript += dragdropscript::hideLines(field->correctId, field->wrongId);
        run.placeMark(field->correctId, f, layerFor(3));
        run.placeMark(field->wrongId, f, layerFor(3));
        QList<int> marks;
        // Translates accepted answers into deck marks, so any copy of a card is accepted: the
        // third answer gives 4. Ids that match no present answer drop out.
        for (int id : qAsConst(field->answerIds)) {
            for (int i = 0; i < answers.size(); ++i) {
                if (answers.at(i)->id == id)
                    marks << i + 2;
            }
        }
        evalScript +=
            mapdndscript::evaluationEntry(fieldId, field->correctId, field->wrongId, marks, k == n - 1);

        FileItem d = ScrivoFile::selectItemsById(field->sourceId);
        if (imageItemId >= 0 && mapdndgenerateExists(d, field->sourceId)) {
            if (cbShowDetails->isChecked()) {
                const double aw = detailArea.right() - detailArea.left() + 1;
                const double ah = detailArea.bottom() - detailArea.top() + 1;
                // Fits the detail into its area and centres it. A detail 100 wide and 50 high in
                // an area 400 by 300 gives s = min(6, 4) = 4, so it becomes 400 by 200 and lies 50
                // below the top of the area.
                const double s = mapdndgenerateFit(ah, d.height, aw, d.width);
                d.width = int(d.width * s);
                d.height = int(d.height * s);
                d.left = int((aw - d.width) * 0.5 + detailArea.left());
                d.top = int((ah - d.height) * 0.5 + detailArea.top());
                if (layerFor(1) >= 0)
                    d.layer = layerFor(1);
                d.locked = true;
                d.deactivated = true;
                run.update(d);
                if (GraphicsFileItem *item = run.sceneItem(d.id)) {
                    item->left = d.left;
                    item->top = d.top;
                    item->width = d.width;
                    item->height = d.height;
                    item->locked = true;
                    item->deactivated = true;
                    item->layer = d.layer;
                }
            }
            const QString show =
                mapdndscript::detailShowScript(field->sourceId, fieldId, generateDetailScript(run, false));
            const QString drop =
                mapdndscript::fieldDropScript(field->sourceId, fieldId, generateClickScript(run, false));
            field->detailScriptId = storeHiddenScript(run, field->detailScriptId, show, k, 0);
            field->dropScriptId = storeHiddenScript(run, field->dropScriptId, drop, k, 1);
            // The drop script must be stored before this line, as its id becomes part of the text:
            // id 57 gives 1:57. The row of the field is therefore written only at the end of the
            // pass.
            f.snapRevoke = QStringLiteral("1:") + QString::number(field->dropScriptId);
            f.script = show;
            bool ok = false;
            const int mapId = d.imId.section(QLatin1Char('#'), 0, 0).toInt(&ok);
            // Fields that share a source also share its region, and the first of them in the list
            // gives the region its action.
            if (ok && !handled.contains(mapId)) {
                handled << mapId;
                for (Region &region : regions) {
                    // Only a region that carries this single id is changed; one with further ids
                    // keeps its actions.
                    if (region.ids != QSet<int>{mapId})
                        continue;
                    region.actions = {RegionAction{field->detailScriptId, 0}};
                    run.updateImageMap(region);
                }
            }
        }
        run.update(f);
        if (GraphicsFileItem *item = run.sceneItem(fieldId)) {
            item->snapMark = f.snapMark;
            item->snapTarget = f.snapTarget;
            item->snapAccept = f.snapAccept;
            item->snapRevoke = f.snapRevoke;
            item->locked = true;
            item->setScript(f.script);
            item->layer = f.layer;
            item->graphicsItem()->setZValue(f.layer);
            item->graphicsItem()->setFlag(QGraphicsItem::ItemIsSelectable, false);
        }
    }
    // The first example of the reload script is the first field's own script,
    // which exists only now.
    generateReloadScript(run, true);
    if (GraphicsFileItem *picture = run.sceneItem(imageItemId))
        picture->setImageMaps(regions);

    evalScript += dragdropscript::dataEnd() + dragdropscript::evaluationBlock(dragdropscript::FieldTest::SnapMark);
    // Both rows are read again, so the back item is stored with the visibility written at the
    // start of the run.
    run.storeScript(ScrivoFile::selectItemsById(e), evalScript);
    run.storeScript(ScrivoFile::selectItemsById(b), backScript);
    // Has to come before finish(), so that the configuration is kept or taken back together with
    // the items.
    writeConfiguration(run);
    if (run.finish(this, windowTitle()))
        return 0;

    // Nothing of the run is left in the document: neither in the dialog.
    for (int i = 0; i < answers.size(); ++i) {
        answers.at(i)->copies = before.copies.value(i);
        answers.at(i)->details = before.details.value(i);
    }
    for (int k = 0; k < fields.size(); ++k) {
        const QList<int> ids = before.fieldIds.value(k);
        fields.at(k)->correctId = ids.value(0);
        fields.at(k)->wrongId = ids.value(1);
        fields.at(k)->detailScriptId = ids.value(2);
        fields.at(k)->dropScriptId = ids.value(3);
        fields.at(k)->answerFieldSpin->setValue(ids.value(4));
    }
    // The positions follow the order in which sharedIds() lists the members.
    scrDetailId = before.shared.value(0);
    scrLimitId = before.shared.value(1);
    scrClickId = before.shared.value(2);
    scrDragId = before.shared.value(3);
    scrDropId = before.shared.value(4);
    scrDecksId = before.shared.value(5);
    scrReloadId = before.shared.value(6);
    highlightRectId = before.shared.value(7);
    fieldRectId = before.shared.value(8);
    return 2;
}

} // namespace zt
