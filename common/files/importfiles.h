#pragma once
// Copying the user's files into the document's own folders under safe names.
//
// Below the media base folder each kind of media has its folder ("audio", "video",
// "images", "ext", "swf"); in each, "user_" + kind holds what users added
// ("images/user_images"). Exercise folders lie in "swf", and a file chosen for an
// exercise is referenced relative to the exercise folder, "../../" leading back to
// the media base folder.
//
// A user's file is opened once, without following a link (OpenedUserFile), and
// read only through that descriptor: a file refused there is told in a warning
// and nothing is copied. Copies run behind a modal progress dialog. Every
// function returns an empty text on failure and leaves no partial copy behind.
// GUI thread only.

#include "platform/openeduserfile.h"

#include <QDir>
#include <QString>

namespace zt {

// The source of an import as a clean absolute path; a relative one is taken from
// the working folder, where the file is read from. (A relative path would pass
// the tests of lying inside a folder as if it were there.)
QString importSourcePath(const QString &source);

// Copies source to target behind the progress dialog, replacing an existing target.
// False when the copy failed or was cancelled.
bool copyFileWithProgress(const QString &source, const QString &target);
bool copyFileWithProgress(const OpenedUserFile &source, const QString &target);

// Copies the file into the folder (made when missing) under its safe name, numbered
// when that name is taken. The name the file has in the folder afterwards; a file
// that lies there already under a safe name is not copied.
QString copyFileIntoDir(const QString &source, const QDir &folder);
QString copyFileIntoDir(const OpenedUserFile &source, const QDir &folder);

// Copies the file into the existing folder under its safe name, reusing a file of
// that name (or of a numbered form of it) whose contents are identical. The full
// path of the file in the folder afterwards. A source among the program's
// resources (":/...") is read as such.
QString copyFileIntoDirReusing(const QString &source, const QDir &folder);
QString copyFileIntoDirReusing(const OpenedUserFile &source, const QDir &folder);

// The file's path relative to the current document's media base folder: kind + "/"
// + its place when it lies in the kind's folder tree under a safe name already,
// else a copy in kind + "/user_" + kind. Reports a folder it cannot create.
QString importIntoUserFolder(const QString &source, const QString &kind);
QString importIntoUserFolder(const OpenedUserFile &source, const QString &kind);

// The file's path relative to the exercise folder: where it lies when it is inside
// the exercise folder; for an exercise folder in the document's "swf" folder its
// place in the kind's folder, or a reused copy in the kind's user folder, reached
// through "../../" + kind (for the kind "swf" through "../"); for an exercise
// folder elsewhere a reused copy in the exercise folder itself.
QString importFileRelative(const QString &source, const QDir &exerciseFolder, const QString &kind);

// True when the folder holding the exercise folder is named "swf": the exercise
// lies in a document's media folders. (Used by the image import as well.)
bool isExerciseFolderInSwf(const QDir &exerciseFolder);

// The media base folder of an exercise folder in "swf": the folder above "swf".
QString mediaRootOfExerciseFolder(const QDir &exerciseFolder);

} // namespace zt
