#pragma once
// The data store: the folder (data root) whose "documents" folder holds one
// folder per title. zt_data.txt in the program folder names it ("=" for the
// folder above the program folder). This file moves the store to another root
// (moveDataStore), proposes the machine-wide root, and points the title
// shortcuts on every user's desktop at the moved titles.

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QWidget;

namespace zt {

// The bytes of zt_data.txt naming the value (a root path, or "="): three comment
// lines ended by CR LF, then the value in UTF-8 without a line end.
QByteArray dataStoreFileText(const QString &value);
// The help page on installing in a local network, named in zt_data.txt.
QString dataStoreHelpAddress();

// The machine-wide data root: ALLUSERSPROFILE (here "/var/lib" unless the
// variable is set) + "/Quorvane", or the folder below it whose "documents"
// holds the most recently changed title.
QString allUsersDataPath();
void findNewestDataStore(QString &result, QDateTime &newest, const QString &folder);
bool isProgramOnSystemDrive();

// Relocates the data store: moves the titles, then records the new root in
// zt_data.txt, grants the users group access to the new store, renews the link
// "documents.lnk" beside the program folder and retargets the desktop
// shortcuts. 0 relocated; 1 the folder is unusable (not empty, cannot be made);
// -1 nothing switched (same root, not elevated, zt_data.txt not writable, or a
// move or write that failed: what was moved is moved back, and the user told).
int moveDataStore(const QString &newRoot, const QString &oldRoot, bool silent, QWidget *parent);

// The folder that holds the users' home folders: ZT_PROFILES_DIR when set,
// else "/home".
QString profilesFolder();
// A user's desktop folder: the one the user-dirs file of the home folder names,
// else home + "/Desktop".
QString desktopFolderOfHome(const QString &home);
// Points the title shortcuts on all desktops at the documents folder. False when
// a changed shortcut could not be saved.
bool retargetDesktopShortcuts(const QString &newDocuments);

} // namespace zt
