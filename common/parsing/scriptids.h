#pragma once
// The item and group ids that page scripts name: where they stand in a script
// text, the set of them, and their rewriting when copied items and groups get
// new ids. Items are recognised as arguments of the q functions that take an
// item id, as numbers of a "new Array(...)" list and as plain number arguments
// of calls of functions named "f_..."; groups only as arguments of the q
// functions that take a group id, so the two never mix.

#include "common/parsing/scriptcallargs.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace zt {

// The q functions and argument positions that hold an item or a group id.
const QList<QCallArgSpec> &itemIdFunctionSpecs();
const QList<QCallArgSpec> &groupIdFunctionSpecs();

// Position to length of every item id (group id) in the text.
QMap<int, int> itemIdPositions(const QString &text);
QMap<int, int> groupIdPositions(const QString &text);

// Replaces each number at the positions that the map holds with its new id,
// from the last position to the first so that the earlier ones stay valid.
void replaceIdsAtPositions(QString &text, const QMap<int, int> &positions, const QHash<int, int> &idMap);

// Items first, then groups on the text as changed by the items.
void rewriteScriptIds(QString &text, const QHash<int, int> &itemIdMap, const QHash<int, int> &groupIdMap);

// Adds the ids the text names to the set.
void itemIdsInScript(QSet<int> &ids, const QString &text);
void groupIdsInScript(QSet<int> &ids, const QString &text);

} // namespace zt
