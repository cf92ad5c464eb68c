#pragma once
// Whether an item's image maps hold answers to show: the detail window rebuilds
// such pictures live so that their answers can be shown over them.

#include <QString>

namespace zt {

// True for an "image" or "web" item whose region text (tokens split at "|")
// holds an answer box that is a four-point rectangle with a non-empty answer.
bool hasAnswerImageMaps(const QString &type, const QString &regionText);

} // namespace zt
