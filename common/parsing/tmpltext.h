#pragma once
// The texts that the exercise-template configurators write into a template's
// configuration file: formatting tags turned into the bracket codes the players
// read back, one-letter words bound to the next word, and the text escaped so
// that it stands between XML tags or inside a double-quoted attribute.

#include <QString>

namespace zt {

// <b>, <i>, <u>, <sub>, <sup> and their closing forms (letter case kept) become
// [b], [/b] and so on; with fontTags also <font ...> (only with color, size and face in double quotes,
// values without quotes or brackets; any other stays text) and </font>. A one-letter
// word before a word of two or more letters gets a no-break space. Then XML
// escaping: the references quot, apos, amp, lt and gt stay, every other HTML 4
// character reference to a character XML allows becomes "&#<decimal>;", and
// any other ampersand (a reference to a character XML forbids among them)
// becomes "&amp;".
QString tmplTextToXml(const QString &text, bool fontTags);

} // namespace zt
