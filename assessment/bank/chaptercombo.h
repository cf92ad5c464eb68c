#pragma once
// The chapter choice of the question and test dialogs: an empty first entry,
// then the document's chapters in tree order, indented by one blank per level.

#include <QString>

class QComboBox;

namespace zt {

class ScrivoFile;

// Fills the box and selects the chapter by name. A name that is not listed is
// put first and selected; of two equal names at different depths the one
// found first from indentation 0 upward wins.
void fillChapterCombo(QComboBox *box, const QString &chapter, const ScrivoFile *document);

} // namespace zt
