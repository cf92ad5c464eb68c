/*
 * Builds the texts of the page scripts that run the map exercise; nothing here touches the
 * document. The scripts work together through page variables: dnd_field_id and dnd_show_detail
 * hold the chosen field and its detail, dnd_answer_id the card in play, dnd_field_ plus an id the
 * card lying in a field, and dnd_card_ plus a mark the top card of a deck. A click or drop sets
 * the choice, then runs the click script, which places the card and ends with the detail script.
 * Deck marks start at 2, and each builder that numbers answers by position must add the same 2.
 */
#include "dialogs/exercises/mapdndscripts.h"

#include "dialogs/exercises/draganddropscripts.h"

#include <QStringList>

namespace zt {

namespace mapdndscript {

namespace {

using dragdropscript::itemIdCall;

// Without the final line feed the next piece continues the last line, which is how ids and numbers
// get between brackets. An empty last string together with the line feed leaves a blank line.
QString mapdndLines(const QStringList &lines, bool finalLineFeed)
{
    return lines.join(QLatin1Char('\n')) + (finalLineFeed ? QStringLiteral("\n") : QString());
}

// Common start of the field scripts. The choice has to be set before any q.action, as the scripts
// called read it in their first lines.
QString mapdndChoice(int detailId, int fieldId)
{
    return QStringLiteral("q.set('dnd_show_detail', ") + itemIdCall(detailId) +
           QStringLiteral(");\nq.set('dnd_field_id', ") + itemIdCall(fieldId) + QStringLiteral(");\n");
}

} // namespace

// Six significant digits with a decimal point whatever the locale, as a script needs it: 1.0 / 3
// becomes 0.333333.
QString real(double value)
{
    return QString::number(value, 'g', 6);
}

// Gives the inside of a script array without its brackets; no fields give an empty text and so an
// empty array.
QString fieldList(const QList<int> &fieldIds)
{
    QStringList parts;
    for (int id : fieldIds)
        parts << itemIdCall(id);
    return parts.join(QLatin1Char(','));
}

// The marks name whole decks and not single cards, so any copy of an accepted answer counts. They
// go between the opening and closing parts, and last tells the closing part that no entry follows.
QString evaluationEntry(int fieldId, int correctId, int wrongId, const QList<int> &snapMarks, bool last)
{
    QStringList marks;
    for (int mark : snapMarks)
        marks << QString::number(mark);
    return dragdropscript::fieldOpening(fieldId, correctId, wrongId, QStringLiteral("snapMarks")) +
           marks.join(QLatin1Char(',')) + dragdropscript::fieldClosing(last);
}

QString detailShowScript(int detailId, int fieldId, int detailScriptId)
{
    return mapdndChoice(detailId, fieldId) + QStringLiteral("q.action(") + itemIdCall(detailScriptId) +
           QStringLiteral(");\n");
}

// Chooses the field like detailShowScript, but passes the dropped card on to the click script. The
// action 'drag' tells that script to place the card without first checking whether it already lies
// in a field.
QString fieldDropScript(int detailId, int fieldId, int clickScriptId)
{
    return mapdndChoice(detailId, fieldId) +
           QStringLiteral("q.set('dnd_answer_id', q.getLastDropId())\n;q.set('dnd_action', 'drag');\nq.action(") +
           itemIdCall(clickScriptId) + QStringLiteral(");\n");
}

// The decks script runs first, so the next card of the deck is brought up before the click script
// moves this one. Both find the card through dnd_answer_id.
QString answerClickScript(int cardId, int decksScriptId, int clickScriptId)
{
    return QStringLiteral("q.set('dnd_answer_id', ") + itemIdCall(cardId) + QStringLiteral(");\nq.action(") +
           itemIdCall(decksScriptId) + QStringLiteral(");\nq.action(") + itemIdCall(clickScriptId) +
           QStringLiteral(");");
}

// Places the chosen card in the chosen field. A clicked card that already lies in a field is put
// back instead, while a dropped one skips that test; a card lying in the target field is put back
// before the new one takes its place.
QString clickScript(const QString &fields, int detailScriptId, bool keepSizes)
{
    QString text = QStringLiteral("var field_id = q.get('dnd_field_id');\nvar answer_id = q.get('dnd_answer_id');\n"
                                  "var action = q.get('dnd_action');\n"
                                  "if (field_id == '' || answer_id == '') exit;\nif (action == 'drag') {\n"
                                  "  q.set('dnd_action', 'none');\n} else {\n"
                                  "  // pokud uz je jako odpoved tak vratit\n  var fields = [");
    text += fields;
    // After putting the card back the script frees the field with -1, refreshes the detail and
    // exits, so that the same click does not place the card again.
    text += mapdndLines({QStringLiteral("];"), QStringLiteral("  for(var i = 0, n = fields.length; i < n; i++) {"),
                         QStringLiteral("    if (q.get('dnd_field_'+fields[i]) == answer_id) {"),
                         QStringLiteral("      q.hide(answer_id);"), QStringLiteral("      q.show(answer_id);"),
                         QStringLiteral("      q.set('dnd_field_'+fields[i], -1);"), QStringLiteral("      q.action(")},
                        false);
    text += QString::number(detailScriptId);
    // An unset variable is empty and a free field holds -1, so only a value above 0 is a card to
    // put back.
    text += mapdndLines({QStringLiteral(");"), QStringLiteral("      exit;"), QStringLiteral("    }"),
                         QStringLiteral("  }"), QStringLiteral("}"),
                         QStringLiteral("// vratit polozku, ktera uz je v poli"),
                         QStringLiteral("var old_answer = q.get('dnd_field_'+field_id);"),
                         QStringLiteral("if (old_answer != '' && old_answer > 0) {"),
                         QStringLiteral("  q.hide(old_answer);"), QStringLiteral("  q.show(old_answer);"),
                         QStringLiteral("  q.set('dnd_field_'+field_id, -1);"), QStringLiteral("}")},
                        true);
    // With sizes kept the card is centred on the field: a field at x 100 with width 80 and a card
    // of width 60 give nx = 100 + 10 = 110. Otherwise the card is shown with exactly the field's
    // position and size.
    if (keepSizes) {
        text += mapdndLines(
            {QStringLiteral("var nx = q.getX(field_id) + (q.getWidth(field_id) - q.getWidth(answer_id))*.5;"),
             QStringLiteral("var ny = q.getY(field_id) + (q.getHeight(field_id) - q.getHeight(answer_id))*.5;"),
             QStringLiteral("q.pos(answer_id, nx, ny);"), QStringLiteral("q.set('dnd_field_'+field_id, answer_id);")},
            true);
    } else {
        text += mapdndLines({QStringLiteral("q.hide(answer_id);"),
                             QStringLiteral("q.showAt(answer_id, q.getX(field_id), q.getY(field_id),"),
                             QStringLiteral("  q.getWidth(field_id), q.getHeight(field_id));"),
                             QStringLiteral("q.set('dnd_field_'+field_id, answer_id);")},
                            true);
    }
    // Runs last because the detail script reads dnd_field_ to find the card it has to show.
    text += QStringLiteral("q.action(") + QString::number(detailScriptId) + QStringLiteral(");\n");
    return text;
}

// Brings up the next card when the top card of a deck is used. A card that is not on top, such as
// one taken out of a field, changes nothing.
QString decksScript(const QList<QPair<int, QString>> &decks)
{
    QString text = mapdndLines({QStringLiteral("var did = q.get('dnd_answer_id');"),
                                QStringLiteral("var sm = q.getSnapMark(did);"), QStringLiteral("if (sm < 2)"),
                                QStringLiteral("  exit;"), QStringLiteral("var deckCard = q.get('dnd_card_'+sm);"),
                                QStringLiteral("if (deckCard == did) {"), QStringLiteral("  var items = {")},
                               true);
    for (int i = 0; i < decks.size(); ++i) {
        if (i > 0)
            text += QStringLiteral(",\n");
        text += QStringLiteral("    '") + QString::number(decks.at(i).first) + QStringLiteral("': [") +
                decks.at(i).second + QLatin1Char(']');
    }
    text += QLatin1Char('\n');
    // The loop stops before the last card, which has no successor. In the deck 5, 8, 9 card 5
    // brings up 8; card 9 is not found, so the top becomes 0 and the deck is used up.
    text += mapdndLines({QStringLiteral("  }"), QStringLiteral("  var list = items[sm];"),
                         QStringLiteral("  var done = false;"),
                         QStringLiteral("  for(var i = 0, n = list.length-1; i < n; i++) {"),
                         QStringLiteral("    if (list[i] == did) {"),
                         QStringLiteral("      q.set('dnd_card_'+sm, list[i+1]);"),
                         QStringLiteral("      q.show(list[i+1]);"), QStringLiteral("      done = true;"),
                         QStringLiteral("      break;"), QStringLiteral("    }"), QStringLiteral("  }"),
                         QStringLiteral("  if (!done)"), QStringLiteral("    q.set('dnd_card_'+sm, 0);"),
                         QStringLiteral("}")},
                        true);
    return text;
}

// Starts a drag: the card becomes the current answer, its deck moves on and its layer is switched
// with that of the script item. When sizes change, the card is also brought to field size.
QString dragScript(int decksScriptId, const QString &fields, int detailScriptId, bool keepSizes, double shrink)
{
    QString text = mapdndLines({QStringLiteral("var did = q.getLastDragId();"),
                                QStringLiteral("var sm = q.getSnapMark(did);"), QStringLiteral("if (sm < 2)"),
                                QStringLiteral("  exit;"), QStringLiteral("q.set('dnd_answer_id', did);"),
                                QStringLiteral("q.action(q.itemId(")},
                               false);
    text += QString::number(decksScriptId) +
            QStringLiteral("));\nq.setLayer(q.id(), 100);\nq.switchLayer(q.id(), did);\n");
    if (keepSizes)
        return text;
    text += QStringLiteral("var fields = [") + fields;
    // A card taken out of a field already has the field's size from the click script. The script
    // therefore frees the field, refreshes the detail and exits before the scaling, which would
    // shrink the card a second time.
    text += mapdndLines({QStringLiteral("];"), QStringLiteral("for(var j = 0, m = fields.length; j < m; j++) {"),
                         QStringLiteral("  if (q.get('dnd_field_'+fields[j]) == did) {"),
                         QStringLiteral("    q.set('dnd_field_'+fields[j], -1);"), QStringLiteral("    q.action(")},
                        false);
    text += QString::number(detailScriptId);
    text += mapdndLines({QStringLiteral(");"), QStringLiteral("    exit;"), QStringLiteral("  }"),
                         QStringLiteral("}"), QStringLiteral("var scale = ")},
                        false);
    text += real(shrink) + QStringLiteral(";\nq.scale(did, scale);\n");
    return text;
}

// Ends a drag by switching the layers of the card and the drag script's item again. With sizes
// kept there is nothing more to do.
QString dropScript(int dragScriptId, const QString &fields, bool keepSizes, double growth)
{
    QString text = QStringLiteral("var did = q.getLastDragId();\nif (q.getSnapMark(did) < 2)\n  exit;\n"
                                  "q.switchLayer(did, ") +
                   itemIdCall(dragScriptId) + QStringLiteral(");\n");
    if (keepSizes)
        return text;
    text += QStringLiteral("var fields = [") + fields;
    // Over a field the card keeps its reduced size, as the field's own drop script places it. Only
    // a card dropped elsewhere grows again.
    text += mapdndLines({QStringLiteral("];"), QStringLiteral("for(var j = 0, m = fields.length; j < m; j++) {"),
                         QStringLiteral("  if (q.isOverItem(did, fields[j]))"), QStringLiteral("    exit;"),
                         QStringLiteral("}"), QStringLiteral("var scale = ")},
                        false);
    text += real(growth);
    // The shift holds the grabbed spot under the cursor while the card grows from its top left
    // corner. With scale 2 and the cursor 30 right of the card's left edge, ds is -1 and dx is
    // -30: the spot is now 60 from the edge, and the edge lies 30 further left.
    text += mapdndLines({QStringLiteral(";"), QStringLiteral("q.scale(did, scale);"),
                         QStringLiteral("var ds = 1 - scale;"),
                         QStringLiteral("var dx = (q.getCursorX() - q.getX(did)) * ds;"),
                         QStringLiteral("var dy = (q.getCursorY() - q.getY(did)) * ds;"),
                         QStringLiteral("q.move(did, dx, dy);")},
                        true);
    return text;
}

// Puts the page into its starting state: the first card on top of each deck, all listed fields
// free and nothing chosen.
QString reloadScript(const QList<int> &answerIds, const QString &fields, bool hasFields, int firstDetailScriptId)
{
    QString text;
    // The first answer sets dnd_card_2, the second dnd_card_3, matching the marks of the cards.
    for (int i = 0; i < answerIds.size(); ++i)
        text += QStringLiteral("q.set('dnd_card_") + QString::number(i + 2) + QStringLiteral("', ") +
                itemIdCall(answerIds.at(i)) + QStringLiteral(");\n");
    text += QStringLiteral("// reset promennych\nvar fields = [") + fields;
    text += mapdndLines({QStringLiteral("];"), QStringLiteral("for(var i = 0, n = fields.length; i < n; i++) {"),
                         QStringLiteral("  q.set('dnd_field_'+fields[i], -1);"), QStringLiteral("}"),
                         QStringLiteral("q.set('dnd_action', 'none');"), QStringLiteral("q.set('dnd_answer_id', -1);"),
                         QStringLiteral("q.set('dnd_field_id', -1);"), QStringLiteral("q.set('dnd_show_detail', -1);"),
                         QString()},
                        true);
    // This has to follow the resets, because the first field's script sets the field and detail
    // that they clear.
    if (hasFields)
        text += QStringLiteral("// oznacit prvni priklad\nq.action(") + itemIdCall(firstDetailScriptId) +
                QStringLiteral(");\n");
    return text;
}

// Builds the script that shows the chosen detail and frames its region and field. showDetails
// decides whether the tables hold the fitted r values and the card copies; without it only the
// frames are moved.
QString detailScript(int regionFrameId, int fieldFrameId, const QList<DetailEntry> &entries,
                     const QList<QList<int>> &answerDetails, bool showDetails, bool keepSizes)
{
    QString text = QStringLiteral("var det_id = q.get('dnd_show_detail');\nvar field_id = q.get('dnd_field_id');\n"
                                  "if (det_id == '') exit;\nvar rect = ") +
                   itemIdCall(regionFrameId) + QStringLiteral(";\nvar fieldRect = ") + itemIdCall(fieldFrameId) +
                   QStringLiteral(";\nvar items = [\n");
    for (int k = 0; k < entries.size(); ++k) {
        const DetailEntry &e = entries.at(k);
        if (k > 0)
            text += QLatin1Char(',');
        text += QStringLiteral("  {\n    detail: ") + itemIdCall(e.detailId) + QStringLiteral(",\n    field: ") +
                itemIdCall(e.fieldId) + QStringLiteral(",\n");
        // The r values place the field inside the enlarged detail, the values after them the
        // highlight on the page.
        if (showDetails)
            text += QStringLiteral("    rleft: ") + QString::number(e.rleft) + QStringLiteral(",\n    rtop: ") +
                    QString::number(e.rtop) + QStringLiteral(",\n    rwidth: ") + QString::number(e.rwidth) +
                    QStringLiteral(",\n    rheight: ") + QString::number(e.rheight) +
                    QStringLiteral(",\n    rscale: ") + real(e.rscale) + QStringLiteral(",\n");
        text += QStringLiteral("    left: ") + QString::number(e.left) + QStringLiteral(",\n    top: ") +
                QString::number(e.top) + QStringLiteral(",\n    width: ") + QString::number(e.width) +
                QStringLiteral(",\n    height: ") + QString::number(e.height) + QStringLiteral(",\n  }");
    }
    if (showDetails) {
        text += QStringLiteral("\n];\n\nvar answers = [\n");
        for (int j = 0; j < answerDetails.size(); ++j) {
            if (j > 0)
                text += QLatin1Char(',');
            QStringList details;
            for (int id : answerDetails.at(j))
                details << itemIdCall(id);
            text += QStringLiteral("  {\n    details: [") + details.join(QStringLiteral(", ")) +
                    QStringLiteral("],\n    snapMark: ") + QString::number(j + 2) + QStringLiteral("\n  }");
        }
    }
    // Closes whichever array is still open: answers with details shown, items without.
    text += QStringLiteral("\n];\n\n");
    // ans_num counts on across the calls of one run, whatever the answer, so each field of a
    // detail takes a copy at a new index. A card of mark 2 in the first field takes details[0], a
    // card of mark 3 in the second takes details[1]. Each list therefore needs as many copies as
    // fields share one detail. All copies are hidden first, or those of the previous detail would
    // stay visible.
    if (showDetails)
        text += mapdndLines({QStringLiteral("var ans_num = -1;"), QStringLiteral("function dnd_find_answer(id) {"),
                             QStringLiteral("  var sm = q.getSnapMark(id);"),
                             QStringLiteral("  for(var i = 0, n = answers.length; i < n; i++) {"),
                             QStringLiteral("    if (answers[i].snapMark == sm) {"), QStringLiteral("      ans_num++;"),
                             QStringLiteral("      return answers[i].details[ans_num];"), QStringLiteral("    }"),
                             QStringLiteral("  }"), QStringLiteral("  return -1;"), QStringLiteral("}"), QString(),
                             QStringLiteral("// skryt zobrazenou odpoved v detailu"),
                             QStringLiteral("for(var i = 0, n = answers.length; i < n; i++) {"),
                             QStringLiteral("  for(var a = 0, b = answers[i].details.length; a < b; a++) {"),
                             QStringLiteral("    q.hide(answers[i].details[a]);"), QStringLiteral("  }"),
                             QStringLiteral("}"), QString()},
                            true);
    text += QStringLiteral("// zobrazit detail\nfor(var i = 0, n = items.length; i < n; i++) {\n"
                           "  if (items[i].detail == det_id) {\n");
    if (showDetails) {
        text += QStringLiteral("    q.show(items[i].detail); // zobrazit detail prikladu\n"
                               "    var answer = q.get('dnd_field_'+items[i].field);"
                               "    var rid = dnd_find_answer(answer);\n    if (rid > 0) {\n");
        // The copy is enlarged like the detail and centred on the enlarged field: rscale 2 makes a
        // card of width 30 into 60, and with rleft 600 and rwidth 80 it stands at 610.
        if (keepSizes)
            text += mapdndLines({QStringLiteral("var scale = items[i].rscale;"),
                                 QStringLiteral("var aw = q.getWidth(answer)*scale;"),
                                 QStringLiteral("var ah = q.getHeight(answer)*scale;"),
                                 QStringLiteral("var nx = items[i].rleft + (items[i].rwidth - aw)*.5;"),
                                 QStringLiteral("var ny = items[i].rtop + (items[i].rheight - ah)*.5;"),
                                 QStringLiteral("q.showAt(rid, nx, ny, aw, ah);")},
                                true);
        else
            text += QStringLiteral(
                "      q.showAt(rid, items[i].rleft, items[i].rtop, items[i].rwidth, items[i].rheight);\n");
        text += QStringLiteral("    }\n");
    }
    // A frame that could not be created has no id above 0 and is passed over.
    text += QStringLiteral("    if (rect > 0)\n"
                           "      q.showAt(rect, items[i].left, items[i].top, items[i].width, items[i].height);\n");
    // Entries of the same detail all take the first branch, so a detail shared by several fields
    // is not hidden by one of them.
    if (showDetails)
        text += QStringLiteral("  } else {\n    q.hide(items[i].detail);\n");
    // The field's position is read from the page when the script runs and not from the table.
    text += mapdndLines({QStringLiteral("  }"), QStringLiteral("}"), QStringLiteral("if (fieldRect > 0)"),
                         QStringLiteral("  q.showAt(fieldRect, q.getX(field_id), q.getY(field_id),"),
                         QStringLiteral("           q.getWidth(field_id), q.getHeight(field_id));")},
                        true);
    return text;
}

} // namespace mapdndscript

} // namespace zt
