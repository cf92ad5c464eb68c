#pragma once
// Character references as HTML 4 knows them: its 252 named entities and the
// decimal and hexadecimal numeric forms.

#include <QString>

namespace zt {

// The code point "&name;" stands for: a named entity of HTML 4 (letter case
// counts), "#" and decimal digits, or "#x" / "#X" and hexadecimal digits.
// 0 when the name is none of these or its number lies beyond U+10FFFF.
uint htmlReferenceCodePoint(const QString &name);

// Whether a code point may stand in an XML 1.0 document, as a character or
// through a reference: tab, line feed, carriage return, U+0020 to U+D7FF,
// U+E000 to U+FFFD and U+10000 to U+10FFFF.
bool isXmlCharacter(uint codePoint);

} // namespace zt
