#pragma once
// The first look at an XML page file from outside: where the reader stopped,
// the bytes that keep the file from being well-formed (a "<" or "&" standing
// in text, control bytes XML forbids), and the markup of one text block read
// back as rich text.

#include "common/parsing/importxmlinput.h"

#include <QMessageBox>
#include <QString>
#include <functional>

class QFile;
class QXmlStreamReader;

namespace zt {

// "Nesprávné XML na N. znaku - řádek L, sloupec C: " at the reader's place.
QString xmlPositionText(const QXmlStreamReader &reader);
// The position text and the reader's error, or "Nečekaný konec XML." when
// the input simply ended.
QString xmlErrorText(const QXmlStreamReader &reader);

// The searches in the text of a line before the reader's error column: the
// index of a "<" that begins no markup, of an "&" that begins no reference,
// or -1.
int findStrayLessThan(const QString &text);
int findStrayAmpersand(const QString &text);

// How the pre-scan asks the user; tests answer through these.
struct XmlPrescanQuestions {
    // More forbidden bytes than can be listed: replace them all by "~"?
    // Yes, No or Cancel.
    std::function<QMessageBox::StandardButton(const QString &title, const QString &text)> askTilde;
    // The corrections shown for the user to change; true when accepted.
    std::function<bool(ImportXMLCorrections &corrections)> reviewCorrections;
};

// Collects into the caller's empty list the corrections the file needs
// (at most 1000, sorted by position), asks as above, and returns "" to go
// on, "-" when the user cancelled, or an error text. On "-" and on errors
// the list is emptied and its records deleted. `file` is open for reading.
QString prescanXmlPageFile(ImportXMLCorrections &corrections, bool &tildeMode, QFile &file,
                           const XmlPrescanQuestions &questions);

// Reads the content of the text `object` at whose start tag the reader
// stands and appends it to `content` as markup; the reader ends on the
// object's end tag. Returns "" or an error text. Only rich text passes:
// script, iframe, object, embed, link, meta, base and form elements are
// left out with their content, on… attributes are dropped, and href and src
// keep only http, https, mailto and relative values. A text nested deeper than
// xmlMaxDepth() or longer than kMarkupMaxLength is refused with an error text.
QString readTextObjectContent(QXmlStreamReader &reader, QString &content);

} // namespace zt

namespace zt {

// Reads the `search` element at whose start tag the reader stands into its
// `letters` and `coords` texts (empty elements count as absent) and leaves
// the reader on its end tag. Returns "" or the error text with the reader's
// position in front.
QString readXmlSearchTexts(QXmlStreamReader &reader, QString &letters, QString &coords);

} // namespace zt
