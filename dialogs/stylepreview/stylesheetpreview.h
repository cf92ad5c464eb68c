#pragma once
// The two texts the style sheet preview is made of: the class names a sheet
// defines and the preview page that shows each class on a sample sentence.

#include <QString>
#include <QStringList>

namespace zt {

// The class names of a style sheet, in text order, duplicates included. The
// rule is textual: a dot, a word, then white space, a line feed or "{"; a name
// followed by ":" or "," is not found, and "0.5em " yields "5em".
QStringList styleClassNames(const QString &styleSheet);

// The preview page: one table row per class (name cell, sample cell in the
// class), the sheet in the page's STYLE element. A "</" inside the sheet is
// written "<\/" (the same to CSS), so the sheet cannot end its element.
QString stylePreviewHtml(const QString &styleSheet);

} // namespace zt
