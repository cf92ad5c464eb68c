/*
 * Puts page scripts together as plain text, without touching the document or the scene. An
 * evaluation script is the switch line, the data header, then an opening, the items and a closing
 * for each field, then the data end and the evaluation loop. The pieces carry their own commas,
 * brackets and line breaks, so the script parses only when they are joined in that order.
 */
#include "dialogs/exercises/draganddropscripts.h"

#include <QStringList>

namespace zt {

namespace dragdropscript {

QString itemIdCall(int id)
{
    return QStringLiteral("q.itemId(") + QString::number(id) + QLatin1Char(')');
}

QString switchLine(int evalId, int backId)
{
    return QStringLiteral("q.switchVisibility(") + QString::number(evalId) + QLatin1Char(',') +
           QString::number(backId) + QStringLiteral(");\n\n");
}

QString dataHeader()
{
    return QStringLiteral("// data polozek\nvar fields = [\n");
}

QString fieldOpening(int fieldId, int correctId, int wrongId, const QString &listKey)
{
    return QStringLiteral("  {\n    id: ") + itemIdCall(fieldId) + QStringLiteral(",\n    correctId: ") +
           itemIdCall(correctId) + QStringLiteral(",\n    wrongId: ") + itemIdCall(wrongId) +
           QStringLiteral(",\n    ") + listKey + QStringLiteral(": [");
}

// The comma goes in front of the item, so the caller must keep first true until something has
// really been written into the list. Item 5 with copies 8 and 9 gives
// q.itemId(5),q.itemId(8),q.itemId(9); as a later item it gives the same text after a comma.
QString fieldItem(bool first, int itemId, const QList<int> &copies)
{
    QString text = first ? QString() : QStringLiteral(",");
    text += itemIdCall(itemId);
    for (int copy : copies)
        text += QLatin1Char(',') + itemIdCall(copy);
    return text;
}

QString fieldClosing(bool last)
{
    // The bracket closes the list that fieldOpening() left open; a field without items ends up
    // with a valid empty list.
    return last ? QStringLiteral("]\n  }\n") : QStringLiteral("]\n  },\n");
}

QString dataEnd()
{
    return QStringLiteral("]\n\n");
}

// The loop reads the fields variable that dataHeader() declares, so it has to follow the data in
// the same script.
QString evaluationBlock(FieldTest test)
{
    QStringList lines = {
        QStringLiteral("// vyhodnoceni"),
        QStringLiteral("// zkontroluje kazde pole"),
        QStringLiteral("for(var i = 0, n = fields.length; i < n; i++) {"),
        QStringLiteral("  var field = fields[i]; // data kontrolovaneho pole"),
        QStringLiteral("  var correct = false; // spravnost odpovedi"),
    };
    // This test reads field.snapMarks, so the entries must have been opened with that list key;
    // with the default key the list would be undefined and the script would stop at its length.
    if (test == FieldTest::SnapMark) {
        lines << QStringLiteral("  var answer = q.get('dnd_field_'+field.id); // ziskat id odpovedi")
              << QStringLiteral("  // zkontroluje jestli obsahuje spravnou odpoved")
              << QStringLiteral("  for(var j = 0, m = field.snapMarks.length; j < m; j++) {")
              << QStringLiteral("    if (q.getSnapMark(answer) == field.snapMarks[j]) {");
    } else {
        lines << QStringLiteral("  // zkontroluje jestli obsahuje spravnou odpoved")
              << QStringLiteral("  for(var j = 0, m = field.items.length; j < m; j++) {")
              << (test == FieldTest::Visible ? QStringLiteral("    if (q.isVisible(field.items[j])) {")
                                             : QStringLiteral("    if (q.isOverItem(field.id, field.items[j])) {"));
    }
    // The tail is shared: its braces close the if and the inner loop opened by either branch
    // above. A field with an empty list never sets correct and shows its wrong mark.
    lines << QStringLiteral("      correct = true;") << QStringLiteral("      break; // nalezena spravna odpoved, ukoncit cyklus")
          << QStringLiteral("    }") << QStringLiteral("  }") << QStringLiteral("  if (correct)")
          << QStringLiteral("    q.show(field.correctId);") << QStringLiteral("  else")
          << QStringLiteral("    q.show(field.wrongId);") << QStringLiteral("}");
    return lines.join(QLatin1Char('\n'));
}

QString hideLines(int correctId, int wrongId)
{
    return QStringLiteral("q.hide(") + QString::number(correctId) + QStringLiteral(");\nq.hide(") +
           QString::number(wrongId) + QStringLiteral(");\n");
}

QString symbolScript(int instanceId, int nextId)
{
    return QStringLiteral("q.hide(") + QString::number(instanceId) + QStringLiteral(");\nq.show(") +
           QString::number(nextId) + QStringLiteral(");");
}

// For ids 4 and 6 the text is if (!q.isVisible(4) && !q.isVisible(6)) and, on the next line,
// q.show(4);
QString symbolFieldScript(const QList<int> &instanceIds)
{
    QString text = QStringLiteral("if (");
    for (int i = 0; i < instanceIds.size(); ++i) {
        if (i > 0)
            text += QStringLiteral(" && ");
        text += QStringLiteral("!q.isVisible(") + QString::number(instanceIds.at(i)) + QLatin1Char(')');
    }
    text += QStringLiteral(")\n");
    if (!instanceIds.isEmpty())
        text += QStringLiteral("q.show(") + QString::number(instanceIds.first()) + QStringLiteral(");");
    return text;
}

} // namespace dragdropscript

} // namespace zt
