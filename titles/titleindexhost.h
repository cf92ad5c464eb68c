#pragma once
// The one way the title index reaches the main window above it. The main window
// implements this interface and installs itself; tests install a recorder. With
// no host installed the index lists titles but opens none, and closing it with
// nothing open quits nothing.

#include <QString>

class QFile;
class QToolButton;
class QWidget;

namespace zt {

class TitleFilesInfo;

class TitleIndexHost {
public:
    virtual ~TitleIndexHost();

    // Opens the title at the path as the window's document with every check of
    // the window's open (its own messages included). The window sets
    // *closedPrevious once it has let go of the document that was open. True
    // when the title is the open document afterwards.
    virtual bool openTitleFile(QString &path, bool *closedPrevious) = 0;
    // The same, at a page position (an ord; -1 the title's start page). The
    // window opens at the ord; a host without pages opens as openTitleFile.
    virtual bool openTitleAtPage(QString &path, int page);
    // The file of the open document, empty when none is open; its current page.
    virtual QString openDocumentPath() = 0;
    virtual int openDocumentPageId() = 0;
    // No document is open, or only a scratch document of the work folder.
    virtual bool noDocumentOpen() = 0;
    // Shows the open document's current page again.
    virtual void showCurrentPage() = 0;
    // The open document's pages changed under the window (an update was carried
    // into it): the page list of the navigation panel and the preview dock are
    // read again.
    virtual void refreshPanelsAndPreviews();
    // The forced exit sequence of the program (no questions); the process then
    // ends through its normal end, with exit code 0.
    virtual void quitProgram() = 0;
    // Gives the tool button the window's on-screen keyboard command; the button
    // stays visible when forced or in tablet mode, otherwise it is hidden.
    virtual void setupKeyboardButton(QToolButton *button, bool forced) = 0;
    // The index's dialog was minimised (false) or came back (true): the window
    // follows it.
    virtual void followDialogState(bool restored) = 0;
    // What the index shows changed (it was shown, its rows were rebuilt); the
    // window's state file for program tests follows.
    virtual void titleIndexChanged() = 0;
    // The signed-in user is a pupil.
    virtual bool isStudentUser() = 0;

    // For the index's title updates. Makes the title at the path the window's
    // document without the open's questions and without its own update check;
    // true when it is the open document afterwards.
    virtual bool openTitleForUpdate(const QString &path);
    // The open document's store is damaged.
    virtual bool openDocumentDamaged();
    // Carries the users' work of the open title into the downloaded database
    // (taken over) the same way the window's own update does, and saves it;
    // files gets the entries still to fetch. 0 done, negative when it failed
    // (the title is left as it was).
    virtual int upgradeOpenTitle(QFile *database, TitleFilesInfo &files);
    // Opens again the document that was open when the index came, at the page id.
    virtual void reopenDocument(const QString &path, int pageId);
    // Before the index ends the program: while a program update downloads, the
    // window asks whether to keep it; true when the user keeps it (the program
    // then stays).
    virtual bool keepProgramUpdateDownload(QWidget *parent);
};

// The installed host, null when none.
TitleIndexHost *titleIndexHost();
void setTitleIndexHost(TitleIndexHost *host);

} // namespace zt
