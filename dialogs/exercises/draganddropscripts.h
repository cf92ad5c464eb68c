#pragma once
// The page scripts of the drag-and-drop and symbol-switching exercises, built
// from fixed pieces that the configurators append in their order. Ids are
// written in decimal (-1 for a missing one); only the data part of the
// evaluation script wraps them in q.itemId(...), so that the id rewriting of
// copied pages finds every one of them.

#include <QList>
#include <QString>

namespace zt {

namespace dragdropscript {

// "q.itemId(N)".
QString itemIdCall(int id);
// "q.switchVisibility(E,B);" and an empty line: the first line of both scripts.
QString switchLine(int evalId, int backId);
// The start of the field list of the evaluation script.
QString dataHeader();
// A field entry up to the opening bracket of its list (items, or the snap
// marks of the map exercise).
QString fieldOpening(int fieldId, int correctId, int wrongId, const QString &listKey = QStringLiteral("items"));
// One correct item of a field with its copies; first: the first one written
// into the entry (no separator in front).
QString fieldItem(bool first, int itemId, const QList<int> &copies);
// The end of a field entry; last: the entry is the last of the field list.
QString fieldClosing(bool last);
// The end of the field list.
QString dataEnd();
// The loop that shows each field's correct or wrong mark. A field is right
// when one of its items lies over it (drag and drop), when one of them is
// visible (symbol switching), or when the card recorded in it carries one of
// its snap marks (the map exercise).
enum class FieldTest { OverItem, Visible, SnapMark };
QString evaluationBlock(FieldTest test);
inline QString evaluationBlock(bool visibleTest)
{
    return evaluationBlock(visibleTest ? FieldTest::Visible : FieldTest::OverItem);
}
// The back script's two lines of one field.
QString hideLines(int correctId, int wrongId);

// Symbol switching: the script of one symbol instance (hides it, shows the next
// instance of its field) and the field's script (shows its first symbol while
// none is visible).
QString symbolScript(int instanceId, int nextId);
QString symbolFieldScript(const QList<int> &instanceIds);

} // namespace dragdropscript

} // namespace zt
