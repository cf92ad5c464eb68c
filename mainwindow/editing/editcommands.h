#pragma once
// The window's editing commands on the selection, the document's tools and its
// lists (EditCommands): snap marks and paragraph styles of the selected items,
// an image map made from the selection, joining pictures, the image map and
// style sheet editors, the table of contents, the item group list and the
// restore of a published title. Each topic keeps its file in this folder; the
// window owns one and its slots of the same commands forward here
// (mainwindow/editingslots.cpp). They ask the window through PanelHost and
// EditingHost only.

#include <QCoreApplication>

namespace zt {

class EditingHost;
class PanelHost;

class EditCommands {
    Q_DECLARE_TR_FUNCTIONS(EditCommands)
public:
    EditCommands(PanelHost &panels, EditingHost &editing);

    // "Změnit značku..." (snapmarks.cpp): the snap mark dialog on the selected
    // pictures, texts, sounds and area shapes; nothing when none is selected.
    void changeSnapMarks();
    // "Změnit styl odstavců..." (paragraphstyle.cpp): the paragraph style
    // dialog on the selected text items; a warning when nothing or anything
    // else is selected.
    void changeParagraphStyle();
    // "Obnovit publikaci..." (restorepublication.cpp): for an administrator,
    // after the question, removes what others than the title's author added
    // and shows page 1.
    void restorePublication();
    // "Obsah..." and the item group list (contentlists.cpp).
    void editContent();
    void toggleGroupList();
    // Tools on the document (toolwindows.cpp): the image map editor of a
    // picture of the page, the style sheet editor; the image map command is
    // enabled exactly while its editor exists.
    void editImageMaps();
    void editCssStyles();
    void syncToolWindowCommands();
    // An image map over a chosen picture from the selected items
    // (selectionimagemap.cpp).
    void createImageMapFromSelection();
    // The selected pictures joined into one, or a single rotated one made
    // upright (joinimages.cpp).
    void joinSelectedImages();

private:
    PanelHost &m_panels;
    EditingHost &m_editing;
};

} // namespace zt
