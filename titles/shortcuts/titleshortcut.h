#pragma once
// Desktop shortcuts to titles: a desktop entry "<title folder>.desktop" that
// starts the program's start script with the title's database path, and shows
// the title's icon. Before a shortcut is made the desktop is searched for one to
// the same title, which is repaired (moved title, missing icon) instead, so that
// a title never gets a second shortcut.

#include <QString>

class QWidget;

namespace zt {

class ShellLink;

// The start script the shortcuts run: "zt" in the folder above the program
// folder, beside the launcher. It starts the launcher with "-d" and its argument.
QString ztBatPath();

// The file name of the icon to use for a folder: a loadable "index.ico" (any
// letter case) at once, else the loadable ".ico" that sorts first; empty when
// none loads. A file that leads out of the folder through a link is none.
QString pickFolderIcon(const QString &folder);

// Gives the link the icon of the title folder: the picked icon file, or the
// title's icon image saved as "index.ico" (never through a link at that name:
// then the link gets no icon). True when it set the icon location
// (the caller then saves the link); currentIcon is the link's icon as read, empty
// when it is missing or does not load.
bool ensureTitleIconFile(ShellLink &link, const QString &titleFolder, const QString &currentIcon);

// The icon location of the link when it names a loadable image, else empty.
QString loadableIconOf(const ShellLink &link);

// True when the desktop folder holds a shortcut to the title that is (or has just
// been made) correct. Every matching shortcut is handled, not only the first.
bool findTitleShortcut(const QString &titlePath, const QString &desktopFolder);
// Makes the shortcut unless findTitleShortcut finds one; reports failures.
void createTitleShortcut(const QString &titlePath, const QString &desktopFolder, QWidget *parent);
// Asks the user and creates the shortcut on the user's desktop.
void offerTitleShortcut(const QString &titlePath, QWidget *parent);
// The user's desktop folder, empty when there is none.
QString userDesktopFolder();

// The same file or folder: by canonical path when it exists, else by the
// cleaned path with "\" read as "/".
bool sameFilePath(const QString &a, const QString &b);

} // namespace zt
