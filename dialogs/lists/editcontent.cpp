// Opening the editor of an item's content by its type, for the media list's
// "Upravit" and the item detail window.

#include "dialogs/lists/showmedialist.h"

#include "common/dialogs/modaldialogs.h"
#include "common/parsing/richtextmarkup.h"
#include "dialogs/codeedit/codeedit.h"
#include "dialogs/exercises/exercisehost.h"
#include "dialogs/htmledit/htmledit.h"
#include "document/scrivofile.h"
#include "scene/exerciseeditor.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/action/linkitem.h"
#include "scene/items/action/noteitem.h"
#include "scene/items/media/webitem.h"
#include "scene/items/text/textitem.h"

namespace zt {

namespace {

GraphicsFileItem *editcontentSceneItem(int itemId)
{
    ExerciseHost *host = exerciseHost();
    FreeHandScene *scene = host ? host->pageScene() : nullptr;
    return scene ? scene->fileItemById(itemId) : nullptr;
}

} // namespace

void editItemContent(int itemId, const QString &type, bool home, const QString &src, const QString &createdBy,
                     QWidget *parent)
{
    Q_UNUSED(createdBy)
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    if (type == QLatin1String("link")) {
        const QString answer = LinkItem::askSource(src, parent);
        if (answer.isEmpty() || answer == src)
            return;
        if (auto *link = dynamic_cast<LinkItem *>(editcontentSceneItem(itemId))) {
            link->setSource(answer);
        } else {
            QString source = answer;
            document->setItemSource(itemId, home, source);
        }
    } else if (type == QLatin1String("text") || type == QLatin1String("note")) {
        if (type == QLatin1String("text")) {
            if (auto *text = dynamic_cast<TextItem *>(editcontentSceneItem(itemId))) {
                text->editHtml();
                return;
            }
        }
        HtmlEdit editor(src, isPlainText(src), parent);
        if (execModalDialog(&editor) == QDialog::Accepted) {
            QString html = editor.getHtml();
            if (document->setItemSource(itemId, home, html) && type == QLatin1String("note")) {
                if (auto *note = dynamic_cast<NoteItem *>(editcontentSceneItem(itemId)))
                    note->src = html;
            }
        }
    } else if (type == QLatin1String("script")) {
        CodeEdit editor(parent, src, CodeEditSource, itemId, home, CodeEditJavaScript, false);
        execModalDialog(&editor);
    } else if (type == QLatin1String("game")) {
        // The caterpillar, search, car and reading games are edited here: by
        // the game's own item on the page when it is there, else on the
        // game's folder (the reading game's web page on a page is not its own
        // item: its configurator then runs on the folder, over the main
        // window). The exercise editor runs their configurators and marks the
        // document changed when one is left with "OK".
        static const QStringList editedGames = {
            QStringLiteral("game1_config.xml"), QStringLiteral("game2_config.xml"),
            QStringLiteral("game3_config.xml"), QStringLiteral("game4_config.xml")};
        if (!editedGames.contains(src.right(16)))
            return;
        const FileItem row = ScrivoFile::selectItemsById(itemId);
        if (row.id != itemId)
            return;
        ExerciseEditor *editor = exerciseEditor();
        if (!editor)
            return;
        GraphicsFileItem *item = editcontentSceneItem(itemId);
        editor->editWebExercise(row, dynamic_cast<WebItem *>(item) ? nullptr : item);
    }
}

} // namespace zt
