/*
 * Rebuilds the chapter list from the document each time and then looks up the wanted name among
 * the indented entries. Since the indentation is part of the entry text, a caller that reads the
 * choice back must trim it.
 */
#include "assessment/bank/chaptercombo.h"

#include "config/userpreffunctions.h"
#include "dialogs/lists/chapterlist.h"
#include "document/scrivofile.h"

#include <QComboBox>
#include <QTextDocumentFragment>

namespace zt {

void fillChapterCombo(QComboBox *box, const QString &chapter, const ScrivoFile *document)
{
    adjustComboBox(box);
    box->clear();
    box->addItem(QString());
    int deepest = 0;
    for (const ChapterListEntry &entry : chapterList(document)) {
        const QString name = QTextDocumentFragment::fromHtml(document->chapterDesc(entry.chapterId))
                                 .toPlainText()
                                 .trimmed();
        if (name.isEmpty())
            continue;
        box->addItem(QString(entry.depth, QLatin1Char(' ')) + name);
        deepest = qMax(deepest, entry.depth);
    }
    if (chapter.isEmpty()) {
        box->setCurrentIndex(0);
        return;
    }
    // Tries each indentation in turn, skipping the empty entry 0. " Intro" fails at indent 0 and
    // matches "Intro" at indent 1. The blank check on the cut part stops false hits: at indent 2,
    // "Intro" would otherwise match a chapter named "tro".
    for (int indent = 0; indent <= deepest; ++indent) {
        for (int i = 1; i < box->count(); ++i) {
            const QString text = box->itemText(i);
            if (text.mid(indent) == chapter && text.left(indent).trimmed().isEmpty()) {
                box->setCurrentIndex(i);
                return;
            }
        }
    }
    box->insertItem(0, chapter);
    box->setCurrentIndex(0);
}

} // namespace zt
