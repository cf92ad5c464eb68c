// Texts and notes from the Insert menu, written in "Psaní" first; and the
// rich-text editor the page items reach through the scene host.
#include "common/dialogs/modaldialogs.h"
#include "dialogs/htmledit/htmledit.h"
#include "document/records/fileitem.h"
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/hosts/scenehost.h"
#include "mainwindow/toolbars/graphicstoolbar.h"
#include "scene/items/graphicsfileitem.h"

#include <memory>

namespace zt {

namespace {

// Runs the editor on a new text (plain, as a new item starts); the stored
// HTML, or a null text when it was not accepted.
QString mwinserttextsEdit(const QString &start)
{
    std::unique_ptr<HtmlEdit> editor(new HtmlEdit(start, true, dialogParentWindow()));
    if (execModalDialog(editor.get()) != QDialog::Accepted)
        return QString();
    const QString html = editor->getHtml();
    return html.isNull() ? QStringLiteral("") : html;
}

} // namespace

bool InsertCommands::insertNoteRow(const QString &previewImage)
{
    const QString html = mwinserttextsEdit(QString());
    if (html.isNull())
        return false;
    const QPointF centre = m_window.viewCenterInScene();
    FileItem row = FileItem::newRow(QStringLiteral("note"), QRect(int(centre.x() - 16), int(centre.y() - 16), 32, 32),
                                    html);
    row.prevImg = previewImage;
    if (!storeNewItemRow(row))
        return false;
    addNewRowItem(row);
    return true;
}

void InsertCommands::insertText()
{
    const QString html = mwinserttextsEdit(QStringLiteral("Text"));
    if (!html.isNull()) {
        const QPointF centre = m_window.viewCenterInScene();
        FileItem row = FileItem::newRow(QStringLiteral("text"),
                                        QRect(int(centre.x() - 100), int(centre.y() - 50), 200, 100), html);
        if (storeNewItemRow(row))
            addNewRowItem(row);
    }
    // The select tool, whether a text was written or not.
    if (GraphicsToolBar *tools = m_window.graphicsTools())
        tools->selectTool(0);
}

void InsertCommands::insertKeyNote()
{
    insertNoteRow(QStringLiteral(":/general/resources/images/key.png"));
}

bool MainWindowSceneHost::hasRichTextEditor()
{
    return true;
}

bool MainWindowSceneHost::editRichText(QString &html, bool plainText)
{
    HtmlEdit editor(html, plainText, dialogParentWindow());
    if (execModalDialog(&editor) != QDialog::Accepted)
        return false;
    html = editor.getHtml();
    return true;
}

bool MainWindowSceneHost::editItemRichText(GraphicsFileItem *item, QString &html, bool plainText)
{
    if (!item)
        return editRichText(html, plainText);
    HtmlEdit editor(html, plainText, dialogParentWindow());
    if (item->execItemDialog(&editor) != QDialog::Accepted)
        return false;
    html = editor.getHtml();
    return true;
}

} // namespace zt
