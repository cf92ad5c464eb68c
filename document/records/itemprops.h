#pragma once
// The prop text of an item row: named properties without a column of their own,
// as "|"-separated tokens, each a key alone (a flag) or a key, ":" and a value.
// A key is an ASCII letter followed by letters, digits and "_"; a value that holds
// "|" or a double quote is written between double quotes, inner quotes doubled.
// The writers always give the normal form: tokens sorted by key, values quoted as
// needed, and nothing of what followed a malformed token.

#include <QMap>
#include <QString>

namespace zt {

// Key to value; a flag has the null value, which differs from an empty value.
using PropMap = QMap<QString, QString>;

PropMap propParse(const QString &prop);
QString propSerialize(const PropMap &map);

// A token with the key exists, alone or with a value.
bool propHas(const QString &prop, const QString &key);
// The value of the first token holding the key with a value; null when none.
QString propValue(const QString &prop, const QString &key);
// Sets the key; a null value makes a flag. An invalid key leaves the text alone.
void propSet(QString &prop, const QString &key, const QString &value);
// Sets the key when the value is not empty, removes it otherwise.
void propSetOrRemove(QString &prop, const QString &key, const QString &value);
void propRemove(QString &prop, const QString &key);

// Scanning steps of the operations above.
// Moves pos over a key starting at pos (not at all when none starts there).
void scanPropKey(const QString &text, int &pos);
// The whole text is one key.
bool isPropKey(const QString &text);
// Reads the value starting at pos; pos ends after the "|" that closed it.
QString readPropValue(const QString &text, int &pos);
void skipPropValue(const QString &text, int &pos);

// For texts kept in other "|"-separated lists: "\" becomes "\\", then "|" "\v";
// unescapePipes undoes it.
void escapePipes(QString &text);
void unescapePipes(QString &text);

} // namespace zt
