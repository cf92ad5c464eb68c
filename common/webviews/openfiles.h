#pragma once
// Showing things outside the page: local files in the program's browser window,
// exercise previews in a modal one, other addresses in the desktop's handler; and
// the two checks media items and lists make on a media file. GUI thread only.
//
// Addresses from documents reach the desktop's handler only when they are web
// pages or mail (http, https, mailto) or local files of known document and media
// types; for anything else the user is asked first.

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace zt {

// Result of checkMediaFile.
enum MediaFileCheck { MediaFileReadable = 0, MediaFileUnreadable = 3 };

// Shows the local file in a new, non-modal browser window that deletes itself
// when closed (framed and maximised in tablet mode; otherwise maximised, or normal
// size and staying on top). A file inside the open document's folder (or its
// home copy) is shown only when a page of the document may read it
// (isFileReadableByPage with the document's media folders): never its database,
// the top of its folder or a link leading out of it. False when refused.
bool showFileInBrowser(const QString &path, bool maximized);
// The file URL showFileInBrowser opens: "\" read as "/", a relative path taken
// from the working folder, a drive-letter path as "file:///C:/...".
QUrl localFileUrl(const QString &path);

// Shows a page of the program's local server in a new, non-modal browser window,
// as showFileInBrowser does; any other address is refused (false). The
// system's browser cannot reach that server: it answers only the program.
bool showLocalServerPage(const QUrl &url, bool maximized);

// Shows the URL in a modal, maximised browser window; returns when it is closed.
void execBrowser(const QUrl &url, QWidget *parent);

// Starts the program folder's "utils/browser/browser" program detached, with the
// URL as its only argument. Whether it started (false when there is none).
bool openInExternalBrowser(const QString &url);

// "file://" addresses first through openInExternalBrowser; everything else, and
// what that could not show, through openWithSystemHandler.
bool openUrl(const QString &url);

// Hands the URL to the desktop's handler: at once for http, https and mailto and
// for local files of known document and media types, otherwise only when the
// user agrees. False when it was not handed over or the handler failed.
bool openWithSystemHandler(const QUrl &url);
// Whether openWithSystemHandler hands the URL over without asking.
bool isSafeForSystemHandler(const QUrl &url);

// Test seam: receives what would go to QDesktopServices::openUrl (an empty
// function restores it).
void setSystemUrlHandlerForTest(const std::function<bool(const QUrl &)> &handler);

// MediaFileReadable when the file opens for reading, else MediaFileUnreadable.
int checkMediaFile(const QString &path);
// showFileInBrowser, maximised, of a readable file; false for any other.
bool showMediaFileInBrowser(const QString &path);

} // namespace zt
