#pragma once
// The snap marks by which the search game finds its objects on the page, and
// the click scripts it puts on them while a run asks for a value.

#include <QString>

namespace zt {

struct FileItem;

// The mark the object keeps or gets: its own when it is positive and no other
// object of the current page carries it, else the smallest free mark there.
int game2EnsureSnapMark(const FileItem &row);
// Gives the row its mark and, when the mark changed, writes the row through
// the store. False when the store refused the write (it told the user why);
// the row keeps its former mark then.
bool game2MarkObject(FileItem &row);
// A mark typed for the object with that id: positive and carried by no other
// object of the current page (without one the game cannot find the object).
bool game2TypedMarkAllowed(int mark, int itemId);

// The text as a JavaScript string literal in double quotes: backslash, both
// quotes, every control character, U+2028 and U+2029 escaped.
QString game2ScriptString(const QString &text);
// The script a find-mode run puts on an object: it stores the object's value
// under "game2value" and calls the game item's action.
QString game2ClickScript(const QString &value, int gameItemId);

} // namespace zt
