#pragma once
// The page scripts of the drag-and-drop exercise on a map, built from the ids
// and numbers the generation run hands in. Wrapped ids are written as
// q.itemId(N), bare ones as N; -1 stands for a missing item. Reals are written
// with at most six significant digits.

#include <QList>
#include <QPair>
#include <QString>

namespace zt {

namespace mapdndscript {

// The shortest form with at most six significant digits (0.5, 1.33333, 2).
QString real(double value);
// The field list: "q.itemId(F0),q.itemId(F1)..."; empty without fields.
QString fieldList(const QList<int> &fieldIds);

// One entry of the evaluation script's field list with its correct snap marks.
QString evaluationEntry(int fieldId, int correctId, int wrongId, const QList<int> &snapMarks, bool last);
// The detail-show script of a field and its drop script.
QString detailShowScript(int detailId, int fieldId, int detailScriptId);
QString fieldDropScript(int detailId, int fieldId, int clickScriptId);
// The script of an answer card: it becomes the chosen answer, the next card of
// its deck shows and the click script places it.
QString answerClickScript(int cardId, int decksScriptId, int clickScriptId);
QString clickScript(const QString &fields, int detailScriptId, bool keepSizes);
// One deck per answer: its snap mark and the ids text of its cards.
QString decksScript(const QList<QPair<int, QString>> &decks);
// The drag and the drop script; the factor is only written without keepSizes.
QString dragScript(int decksScriptId, const QString &fields, int detailScriptId, bool keepSizes, double shrink);
QString dropScript(int dragScriptId, const QString &fields, bool keepSizes, double growth);
// answerIds in the order of the answers; with fields the first example (the
// first field's detail-show script) is run at the end.
QString reloadScript(const QList<int> &answerIds, const QString &fields, bool hasFields, int firstDetailScriptId);

// One field of the detail script.
struct DetailEntry {
    int detailId = -1;
    int fieldId = -1;
    int rleft = 0, rtop = 0, rwidth = 0, rheight = 0;
    double rscale = 1;
    int left = 0, top = 0, width = 0, height = 0;
};
// With showDetails the entries carry the scaled field place and the answers
// their detail copies (answer j has the snap mark j + 2).
QString detailScript(int regionFrameId, int fieldFrameId, const QList<DetailEntry> &entries,
                     const QList<QList<int>> &answerDetails, bool showDetails, bool keepSizes);

} // namespace mapdndscript

} // namespace zt
