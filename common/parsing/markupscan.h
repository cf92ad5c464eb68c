#pragma once
// Reading single start tags of HTML, XML and SVG without a parser (page sizes,
// reference comments, news pages, glyph texts), and telling a downloaded HTML
// page from the file that was expected.

#include <QByteArray>
#include <QList>
#include <QString>

namespace zt {

// Reads the attributes of one start tag from a buffer that begins right after the
// tag's name, up to and including the tag's end. The three lists (cleared first)
// get each attribute's name as written, and the position and length of its value
// relative to the buffer, without the quotes of a quoted value; -1 and -1 for an
// attribute without a value. Returns the position after the closing ">" (after
// "/>" for an empty-element tag), or -1 when the tag is malformed or the buffer
// ends first; the lists then hold what was read before the fault.
int parseTagAttributes(QList<QByteArray> &names, QList<int> &valueStarts, QList<int> &valueLengths,
                       const char *buffer, int length);

// Whether the reply holds a body start tag ("<body", in any case, followed by ">"
// or by a blank, control or non-ASCII byte, with a ">" somewhere after it).
bool hasBodyTag(const QByteArray &html);

// The text of an attribute value with its character references read: decimal
// and hexadecimal ones and amp, quot, apos, lt and gt (others stay as written).
QString decodeCharacterReferences(const QString &text);

} // namespace zt
