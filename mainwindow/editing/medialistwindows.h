#pragma once
// The object list and the search list (the media list windows) and the guide
// that asks what a search looks through. They come with the media list; until
// one is installed the find and object commands are disabled. Tests install a
// recorder.

class QWidget;

namespace zt {

class MediaListWindows {
public:
    virtual ~MediaListWindows();
    // The guide "Jen tištěnou verzi" / "Všechny objekty"; false when cancelled,
    // else allObjects tells the choice.
    virtual bool askSearchTarget(QWidget *parent, bool &allObjects) = 0;
    // The object list (the document's objects), shown, raised and activated
    // (modally in tablet mode); with selectCurrentPage its chapter filter
    // selects the page.
    virtual void showObjectList(bool selectCurrentPage, int currentPageId) = 0;
    // The search list over the textbook text of the printed version, its
    // chapter filter reset.
    virtual void showSearchList() = 0;
};

// Installs the windows (null: none); the window's commands follow.
void setMediaListWindows(MediaListWindows *windows);
MediaListWindows *mediaListWindows();

} // namespace zt
