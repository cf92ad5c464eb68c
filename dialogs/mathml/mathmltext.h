#pragma once
// The text work of the formula editor: formulas are MathML parsed as plain XML
// (no namespace processing, so "xmlns" is an ordinary attribute and a prefixed
// tag is not "math").

#include <QString>

class QDomDocument;

namespace zt {

// The text unchanged when it holds "<math" anywhere, else wrapped in a math
// element.
QString wrapInMathTag(const QString &text);
// Drops "xmlns" and "display" from every math element; the document keeps
// its root element alone (no document type, no declaration, nothing beside it).
void cleanMathDocument(QDomDocument &document);
// Exactly one element named "math" in the document, and it is the root.
bool hasSingleMathRoot(const QDomDocument &document);
// Parses the text into the document; false on a parse error (the document
// then holds whatever the parser built). Also false, the document left empty
// and tooDeep set, when elements nest deeper than xmlMaxDepth().
bool parseMathText(const QString &text, QDomDocument &document, bool *tooDeep = nullptr);

} // namespace zt
