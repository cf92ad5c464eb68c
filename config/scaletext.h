#pragma once
// The page scale text "a:b" as the preferences and the page rows store it.

#include <QString>

namespace zt {

// True for the empty text and for a scale of two positive whole numbers joined by
// ":" with no leading zeros and nothing else around them (1:100); false otherwise.
bool isValidScale(const QString &text);

} // namespace zt
