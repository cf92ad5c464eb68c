#pragma once
// Taking the media files of item rows along when the rows travel to another
// document: the item's source file (or, for an exercise, its whole folder, with
// the "../" references between its files kept working), its preview and its
// high-resolution picture, and the internal files of a 3D model. A file that is
// already at the same place in the target with the same bytes is shared; one of
// the same name with other bytes is stored under a new safe name and the item's
// path follows. Every path read from a source stays inside its folder: an
// absolute path, a drive letter or a ".." that climbs out counts as missing, and
// every target lies inside the target folder.

#include "common/files/confinedpath.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <unzip.h>

class QSqlDatabase;

namespace zt {

struct FileItem;
class SourceDocument;
class WrittenRecord;

// The state of one run of copies (one page import, one template operation, one
// merge): the files that had to get a new name, so that every further item
// naming the same source file gets the same new name without a second copy, and
// what the run created in the target, so that a run that fails can take it away.
// The files and folders a run created, in the order it created them. With a
// record on disk, every file and folder the run makes is written and listed
// through it (writtenrecord.h), so that a kill leaves nothing that the next
// opening cannot take away.
class CreatedFiles : public QStringList {
public:
    WrittenRecord *record = nullptr;
    CreatedFiles &operator=(const QStringList &files)
    {
        QStringList::operator=(files);
        return *this;
    }
    void append(const QString &path);
};

struct MediaCopyRun {
    // (relative path in the source, relative path given in the target)
    QList<QPair<QString, QString>> renames;
    // Files and folders the run created, in the order it created them.
    CreatedFiles created;

    // The new path of a source path copied before under a new name; empty when none.
    QString renamedPath(const QString &sourcePath) const;
    // Removes what the run created, the last first, and forgets it.
    void removeCreated();
};

// The path, with "\" read as "/", lies outside every media folder: after cleaning
// it climbs out (".." or "../..."), is absolute or names a drive.
bool isOutsideMediaPath(const QString &path);

// Whether the item's files may travel at all: Inside when every file path it
// names (its source file or exercise folder, preview, high-resolution picture,
// the internal files of a 3D model) stays inside the source folder, whether the
// file is there or not; otherwise Outside or NotRegular for the first path that
// leads out (by its name, or on disk through a link) or names a pipe, device or
// socket. An archive source (onDisk false) is judged by the names alone.
PathConfinement itemPathsConfinement(const FileItem &item, const QString &sourceFolder, bool onDisk);

// Copies one file from sourceFolder + path to targetFolder + path. A resource
// path (":/") or an empty one needs nothing; one that ends with a separator names
// a folder and is emptied. A missing or outside source is no error: it sets
// *sourceMissing. Without a run an existing target is replaced; with one an equal
// target is shared and a different one gives a new safe name (with nameOnly only
// the path changes). The error text, empty on success.
QString copyMediaFile(QString &path, MediaCopyRun *run, const QString &sourceFolder, const QString &targetFolder,
                      bool *sourceMissing = nullptr, bool nameOnly = false);
// The same from the archive entry entryPrefix + path; a missing entry counts as a
// missing source.
QString copyMediaFileFromZip(QString &path, MediaCopyRun *run, unzFile archive, const QString &entryPrefix,
                             const QString &targetFolder, bool *sourceMissing = nullptr);

// Copies every file of the item and rewrites its paths (src, prev_img,
// highres_img, the InternalFiles prop of a 3D model). An exercise gets the
// preset exercise folder when it has the form "swf/exc..." or
// "swf/user_swf/exc...", else a new numbered folder of the document behind
// numbering (null: the open document's connection). Without an archive the
// source is the folder on disk. The error text with the item's description,
// empty on success.
QString copyItemFiles(FileItem &item, MediaCopyRun &run, unzFile archive, const QString &sourceFolder,
                      const QString &targetFolder, QSqlDatabase *numbering, const QString &presetExerciseFolder,
                      bool *sourceMissing = nullptr);

// Copies the files an exercise reaches through "../" references and patches the
// references in the copied files for the new folder depth (depth difference =
// source depth minus target depth). The error text, empty on success.
QString copyRelativeReferences(MediaCopyRun &run, const FileItem &item, int depthDifference, unzFile archive,
                               const QString &sourceFolder, const QString &targetFolder);

// copyItemFiles from the source document (its archive and media folder).
QString copyItemFilesForMerge(FileItem &item, MediaCopyRun &run, const SourceDocument &source,
                              const QString &targetFolder, QSqlDatabase *numbering,
                              const QString &presetExerciseFolder);

// Whether the item's files may be taken over under their own names: -1 on an
// error (with its text), a positive value when the target holds a file of the
// same name with other bytes, else 0; with copy set the files the target lacks
// are then copied.
int checkItemFilesForMerge(QString &error, const FileItem &item, const SourceDocument &source,
                           const QString &targetFolder, bool copy, MediaCopyRun *run = nullptr);

} // namespace zt
