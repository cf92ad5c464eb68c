/*
 * Copies the media files that an item names from a folder or a zip archive into a target folder,
 * and puts the resulting paths back into the item. copyItemFiles goes through the item's paths and
 * leaves single files to copyMediaFile or copyMediaFileFromZip; an exercise moves as a folder,
 * after which copyRelativeReferences mends the links in its pages. They share a MediaCopyRun,
 * which remembers what was created, so that removeCreated can undo it, and which files got a new
 * name, so that a later use of the same file finds it. checkItemFilesForMerge instead keeps the
 * paths and stops at the first difference.
 */
#include "document/transfer/itemmediacopy.h"

#include "common/files/testexit.h"
#include "common/files/writtenrecord.h"

#include "common/files/confinedpath.h"
#include "common/files/diskfull.h"
#include "common/files/writeconfinement.h"
#include "common/files/filecompare.h"
#include "common/files/filenames.h"
#include "common/files/folders.h"
#include "common/files/pathtests.h"
#include "common/files/safefilename.h"
#include "common/files/zipfiles.h"
#include "common/parsing/filereferences.h"
#include "common/parsing/packedtext.h"
#include "common/tables/constanttables.h"
#include "document/records/fileitem.h"
#include "document/records/fileitemcache.h"
#include "document/records/itemprops.h"
#include "document/scrivofile.h"
#include "document/transfer/sourcedocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <functional>

namespace zt {

namespace {

// Messages of this code are looked up under the "MediaCopy" translation context.
QString mediaCopyTr(const char *text)
{
    return QCoreApplication::translate("MediaCopy", text);
}

// The message of a copy that failed: with the common sentence of a full disk
// when the target's disk has less room left than the file needs.
QString mediaCopyFailure(const QString &text, const QString &source, const QString &target)
{
    const QString folder = QFileInfo(target).absolutePath();
    QStorageInfo storage(folder);
    storage.refresh();
    // An empty or unreadable source has size 0. Counting it as one byte lets a disk with 0 bytes
    // left still be reported as full, since 0 < 1.
    const qint64 needed = qMax<qint64>(1, QFileInfo(source).size());
    if (storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < needed)
        return text + QLatin1Char('\n') + diskFullText(folder);
    return text;
}

// Letter case counts just where caseSensitiveFileNames says so. There "Img/A.png" and "img/a.png"
// are two files, elsewhere they are the same one.
bool mediaCopySamePath(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    return caseSensitiveFileNames ? a == b : a.compare(b, Qt::CaseInsensitive) == 0;
}

// The existing source file or folder below the folder that the relative path
// names, found ignoring letter case when the exact spelling is missing; empty
// when there is none, when it leads out of the folder (by its name or through
// a link), and for a pipe, device or socket.
QString mediaCopySourcePath(const QString &sourceFolder, const QString &path)
{
    // found is handed back for the Inside result alone, so a caller reads an empty text as "no
    // such source" whatever the reason was.
    QString found;
    return confinePath(sourceFolder, path, &found) == PathConfinement::Inside ? found : QString();
}

// The record is optional twice over: there may be no run, and a run may carry no record. Null is
// passed on to the file helpers in both cases.
WrittenRecord *mediaCopyRecord(const MediaCopyRun *run)
{
    return run ? run->created.record : nullptr;
}

// Creates the folder and the missing folders above it, noting the topmost one
// it created in the run (and each one in the run's record).
bool mediaCopyMakeFolder(const QString &folder, MediaCopyRun *run)
{
    QString topMissing;
    QDir probe(folder);
    while (!probe.exists()) {
        topMissing = probe.absolutePath();
        if (!probe.cdUp())
            break;
    }
    // An empty topMissing means that the folder was there already. Nothing is noted then,
    // otherwise undoing the run would delete a folder that it did not make.
    if (topMissing.isEmpty())
        return true;
    if (!makeNewPath(folder, mediaCopyRecord(run)))
        return false;
    if (run)
        run->created.append(topMissing);
    return true;
}

// The folder is made, and noted, before the file. removeCreated works backwards through the notes
// and so meets the file before its folder. A failed copy leaves the target out of the notes,
// though a folder made for it stays noted.
bool mediaCopyFile(const QString &source, const QString &target, MediaCopyRun *run)
{
    if (!mediaCopyMakeFolder(QFileInfo(target).absolutePath(), run))
        return false;
    if (!copyNewFile(source, target, mediaCopyRecord(run)))
        return false;
    if (run)
        run->created.append(target);
    return true;
}

// Copies a folder tree on disk; links are never followed nor copied, so nothing
// outside the source folder is read. Files already in the target stay.
bool mediaCopyFolder(const QString &source, const QString &target, MediaCopyRun *run)
{
    // The files copied below are not noted in the run one by one; a folder made here is, and its
    // recursive removal takes its contents along. The record, when there is one, is handed to the
    // copying of each file.
    if (!mediaCopyMakeFolder(target, run))
        return false;
    // Hidden entries belong to the exercise too. On Unix the System flag also lists broken links
    // and special files, which the loop sorts out.
    const QFileInfoList entries =
        QDir(source).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &e : entries) {
        // Links are not followed; pipes, devices and sockets are no files to copy.
        if (e.isSymLink() || (!e.isDir() && !e.isFile()))
            continue;
        const QString to = target + QLatin1Char('/') + e.fileName();
        if (e.isDir()) {
            // The recursion makes the subfolder before it looks inside, so empty folders arrive as
            // well.
            if (!mediaCopyFolder(e.filePath(), to, run))
                return false;
        } else if (!QFileInfo::exists(to) && !copyNewFile(e.filePath(), to, mediaCopyRecord(run))) {
            return false;
        }
    }
    return true;
}

// Makes the archive entry named name (decoded as the zip helpers decode names,
// "\" read as "/") the current one.
bool mediaCopyLocateEntry(unzFile archive, const QString &name)
{
    // Walks the archive from its first entry, so a call costs time in proportion to the number of
    // entries. It moves the archive's current entry, on which the extracting and comparing helpers
    // then work; another search in between would make them read the wrong file.
    if (unzGoToFirstFile(archive) != UNZ_OK)
        return false;
    do {
        QString entry;
        // An entry whose name cannot be decoded is passed over. The comparison minds letter case,
        // unlike the search on disk.
        if (currentZipEntryName(archive, entry) && entry.replace(QLatin1Char('\\'), QLatin1Char('/')) == name)
            return true;
    } while (unzGoToNextFile(archive) == UNZ_OK);
    return false;
}

// 0 equal, 1 different, -1 an error.
int mediaCopyCompare(QString *error, const QString &a, const QString &b)
{
    QFile first(a);
    QFile second(b);
    return compareDeviceContents(error, first, second);
}

// Technical tail for the error messages of copyItemFiles. Its labels stay untranslated.
QString mediaCopyTypeLine(const FileItem &item)
{
    return QStringLiteral("\ntype=%1 id=%2 pgId=%3 locked=%4 deact=%5 name=%6")
        .arg(item.type)
        .arg(item.id)
        .arg(item.pgId)
        .arg(item.locked ? 1 : 0)
        .arg(item.deactivated ? 1 : 0)
        .arg(item.name);
}

// Removes leading slashes, so that "/swf/exc5/index.html" becomes "swf/exc5/index.html".
// mediaCopyExerciseFolder relies on this, as it compares from the first character.
QString mediaCopyCleanTail(const QString &path)
{
    QString clean = normalizeSlashPath(path);
    while (clean.startsWith(QLatin1Char('/')))
        clean.remove(0, 1);
    return clean;
}

// The exercise folder the path begins with ("swf/exc..." depth 2 or
// "swf/user_swf/exc..." depth 3, letter case aside) when a "/" follows its name;
// empty with depth 0 otherwise.
QString mediaCopyExerciseFolder(const QString &path, int &depth, bool needSlash)
{
    depth = 0;
    int nameStart = -1;
    if (path.startsWith(QLatin1String("swf/user_swf/exc"), Qt::CaseInsensitive)) {
        depth = 3;
        // "exc" begins at position 13 here and at 4 in the shorter form. For
        // "swf/user_swf/exc7/index.html" the next slash is at 17 and the result is
        // "swf/user_swf/exc7" with depth 3.
        nameStart = 13;
    } else if (path.startsWith(QLatin1String("swf/exc"), Qt::CaseInsensitive)) {
        depth = 2;
        nameStart = 4;
    } else {
        return QString();
    }
    const int slash = path.indexOf(QLatin1Char('/'), nameStart);
    if (slash < 0) {
        // An item's source needs the slash, because "swf/exc7.html" is a page and not a folder. A
        // preset folder may come bare as "swf/exc7" and is then returned whole.
        if (needSlash) {
            depth = 0;
            return QString();
        }
        return path;
    }
    return path.left(slash);
}

// A target of that name exists already in a run: 0 when it is shared (the path
// may have become the new name an earlier copy gave it), 1 when the file needs
// a new safe name (newTarget and newPath), -1 on an error (its text in error).
int mediaCopyClash(QString &path, const MediaCopyRun &run, const QString &target,
                   const std::function<int(QString *)> &compare, QString &error, QString &newTarget, QString &newPath)
{
    // An earlier rename is looked up before the contents are compared. A file used by several
    // items is thus copied under a new name once, and later uses get that name.
    const QString renamed = run.renamedPath(path);
    if (!renamed.isEmpty()) {
        path = renamed;
        return 0;
    }
    // Equal contents (0) and an error (-1) go straight back to the caller; just a real difference
    // asks for a new name.
    const int compared = compare(&error);
    if (compared <= 0)
        return compared;
    newTarget = withSafeFileName(target);
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    // The new path keeps the folder part of the old one and takes the file name of newTarget:
    // "img/a.png" with a new target named "b.png" gives "img/b.png". Without a slash the name
    // stands alone.
    newPath = (slash >= 0 ? path.left(slash + 1) : QString()) + QFileInfo(newTarget).fileName();
    return 1;
}

// Returns an empty text on success. A failure without a text of its own is returned as "-", so
// that it cannot be mistaken for success.
QString mediaCopyExtractFolder(unzFile archive, const QString &entryFolder, const QString &target, MediaCopyRun *run)
{
    // Must be asked before the extraction. A folder that was there earlier may hold other files,
    // and noting it would make removeCreated delete them too.
    const bool existed = QFileInfo::exists(target);
    QString refusal;
    if (!extractZipEntries(archive, entryFolder, target, true, &refusal, {}, mediaCopyRecord(run)))
        return refusal.isEmpty() ? QStringLiteral("-") : refusal;
    if (!existed && run && QFileInfo::exists(target))
        run->created.append(target);
    return QString();
}

} // namespace

// Takes the place of QStringList::append for the notes of a run. The test exit comes after the
// path has been stored.
void CreatedFiles::append(const QString &path)
{
    QStringList::append(path);
    exitForTestAt("ZT_TEST_EXIT_AFTER_CREATED");
}

// Searches from the newest rename back, so the latest one wins. An empty result means that the
// path was not renamed in this run.
QString MediaCopyRun::renamedPath(const QString &sourcePath) const
{
    for (int i = renames.size() - 1; i >= 0; --i)
        if (mediaCopySamePath(renames.at(i).first, sourcePath))
            return renames.at(i).second;
    return QString();
}

// Goes from the newest note to the oldest. Failed removals are passed over, and the list is
// emptied, so a second call does nothing. The renames stay and still name the removed files, so
// the run is not fit for further copying.
void MediaCopyRun::removeCreated()
{
    for (int i = created.size() - 1; i >= 0; --i) {
        const QFileInfo info(created.at(i));
        // A link to a folder is removed as a link; deleting recursively through it would reach
        // files outside the target.
        if (info.isDir() && !info.isSymLink())
            removeDirRecursive(created.at(i));
        else
            QFile::remove(created.at(i));
    }
    created.clear();
}

bool isOutsideMediaPath(const QString &path)
{
    return leavesBaseByName(path);
}

// Gathers the item's paths and returns the first result that is Outside or NotRegular. A file that
// is merely missing does not count against the item. With onDisk false the names alone are judged,
// as there is no folder to look into, and sourceFolder is not used.
PathConfinement itemPathsConfinement(const FileItem &item, const QString &sourceFolder, bool onDisk)
{
    QStringList paths;
    const int kind = sourceKind(item.type, item.src);
    if (kind < 0) {
        // For "swf/exc5/index.html" of kind -2 the folder "swf/exc5" is tested. A src that leaves
        // the base by name is listed as it stands, so that the loop below reports it as Outside.
        const QString src = mediaCopyCleanTail(item.src);
        // An exercise travels as its folder; a single file as itself.
        paths << ((kind == -2 && src.contains(QLatin1Char('/')) && !leavesBaseByName(item.src)) ? QFileInfo(src).path()
                                                                                             : item.src);
    }
    if (!FileItemCache::hasHighresImage(item.type))
        paths << item.prevImg;
    paths << item.highresImg;
    if (item.type == QLatin1String("model3d"))
        paths << splitQuotedList(propValue(item.prop, QStringLiteral("InternalFiles")));
    for (const QString &path : paths) {
        if (path.isEmpty() || path.startsWith(QLatin1String(":/")))
            continue;
        const PathConfinement where = onDisk ? confinePath(sourceFolder, path)
                                             : (leavesBaseByName(path) ? PathConfinement::Outside : PathConfinement::Inside);
        if (where == PathConfinement::Outside || where == PathConfinement::NotRegular)
            return where;
    }
    return PathConfinement::Inside;
}

// path is input and result: it stays when the file is copied or shared, becomes the new name after
// a clash, and is emptied when it names a folder. An empty return means no error, not that a file
// was copied; a missing source shows in *sourceMissing alone. What happens to an existing target
// depends on run: with one the old file is kept, without one it is replaced.
QString copyMediaFile(QString &path, MediaCopyRun *run, const QString &sourceFolder, const QString &targetFolder,
                      bool *sourceMissing, bool nameOnly)
{
    if (path.isEmpty() || path.startsWith(QLatin1String(":/")))
        return QString();
    // A trailing slash names a folder, which is no single file to copy; the item loses the path.
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))) {
        path.clear();
        return QString();
    }
    path = toPlatformSeparators(path);
    // A path that leads out by its name is treated like a missing file, without looking on the
    // disk.
    const QString source = isOutsideMediaPath(path) ? QString() : mediaCopySourcePath(sourceFolder, path);
    if (source.isEmpty()) {
        if (sourceMissing)
            *sourceMissing = true;
        return QString();
    }
    if (QFileInfo(source).isDir()) {
        path.clear();
        return QString();
    }
    const QString target = targetFolder + path;
    // Second barrier, on the finished target path: nothing outside the target folder is written,
    // and the caller sees a missing source.
    if (!isInsideDir(target, QDir(targetFolder))) {
        if (sourceMissing)
            *sourceMissing = true;
        return QString();
    }
    const QString copyFailed = mediaCopyTr("Nepodařilo se zkopírovat soubor ") + path;
    // A folder of the target that leads out of it is written into no more than
    // a file there is replaced.
    if (!isWriteConfined(target))
        return copyFailed + QLatin1Char('\n') + writeRefusalText(target);
    if (!QFileInfo::exists(target))
        return mediaCopyFile(source, target, run) ? QString() : mediaCopyFailure(copyFailed, source, target);
    // Without a run there is nowhere to keep a new name, so the file in the target gives way. It
    // has to be removed first, as copyNewFile is used for new files.
    if (!run) {
        QFile old(target);
        if (!removeFileForced(old))
            return mediaCopyTr("Nepodařilo se smazat stávající soubor ") + QDir::toNativeSeparators(target);
        return mediaCopyFile(source, target, nullptr) ? QString() : mediaCopyFailure(copyFailed, source, target);
    }
    QString error;
    QString newTarget;
    QString newPath;
    const int clash = mediaCopyClash(path, *run, target, [&](QString *e) { return mediaCopyCompare(e, source, target); },
                                     error, newTarget, newPath);
    // For 0 the error text is empty and the file in the target is used, possibly under the name
    // that an earlier clash gave it.
    if (clash <= 0)
        return error;
    // The caller learns the name that would be needed, while nothing is written and no rename is
    // noted. copyDocumentMediaFiles takes the changed path as a collision.
    if (nameOnly) {
        path = newPath;
        return QString();
    }
    if (!mediaCopyFile(source, newTarget, run))
        return mediaCopyFailure(copyFailed, source, newTarget);
    // The pair is (path asked for, path given), so it has to be noted before path is overwritten.
    run->renames.append({path, newPath});
    path = newPath;
    return QString();
}

// The counterpart of copyMediaFile for an archive, with the same meaning of path, run and
// sourceMissing. entryPrefix stands in front of path in the entry names; with the prefix "media/"
// and the path "img/a.png" the entry sought is "media/img/a.png".
QString copyMediaFileFromZip(QString &path, MediaCopyRun *run, unzFile archive, const QString &entryPrefix,
                             const QString &targetFolder, bool *sourceMissing)
{
    if (path.isEmpty() || path.startsWith(QLatin1String(":/")))
        return QString();
    if (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))) {
        path.clear();
        return QString();
    }
    // Entry names are compared with "/" as separator, so the path has to use it as well.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString target = targetFolder + path;
    // The search comes last because it leaves the found entry current, which extractTo and the
    // comparison below depend on.
    if (isOutsideMediaPath(path) || !isInsideDir(target, QDir(targetFolder))
        || !mediaCopyLocateEntry(archive, entryPrefix + path)) {
        if (sourceMissing)
            *sourceMissing = true;
        return QString();
    }
    const QString copyFailed = mediaCopyTr("Nepodařilo se zkopírovat soubor ") + path;
    if (!isWriteConfined(target))
        return copyFailed + QLatin1Char('\n') + writeRefusalText(target);
    // Writes the archive's current entry. Unlike mediaCopyFile it does not note the file in the
    // run; the callers do that after success.
    auto extractTo = [&](const QString &to) {
        if (!mediaCopyMakeFolder(QFileInfo(to).absolutePath(), run))
            return false;
        return extractCurrentZipEntry(archive, to, true, mediaCopyRecord(run));
    };
    if (!QFileInfo::exists(target)) {
        if (!extractTo(target))
            return copyFailed;
        if (run)
            run->created.append(target);
        return QString();
    }
    if (!run) {
        // The entry is written over the old file only once it was read whole.
        return extractTo(target) ? QString() : copyFailed;
    }
    QString error;
    QString newTarget;
    QString newPath;
    QFile existing(target);
    const int clash = mediaCopyClash(path, *run, target,
                                     [&](QString *e) { return compareZipEntryWithDevice(e, archive, existing); }, error,
                                     newTarget, newPath);
    if (clash <= 0)
        return error;
    // The comparison has read from the entry, so it is made current anew before it is extracted.
    // path still has its old value here, as a clash of 1 leaves it unchanged.
    if (!mediaCopyLocateEntry(archive, entryPrefix + path) || !extractTo(newTarget))
        return copyFailed;
    run->created.append(newTarget);
    run->renames.append({path, newPath});
    path = newPath;
    return QString();
}

// Works on the copied exercise: item.src must already be its path in the target. depthDifference
// is source depth minus target depth. From "swf/exc5" (2) to "swf/user_swf/exc7" (3) it is -1, and
// "../../img/a.png" becomes "../../../img/a.png". The files referred to are copied along, and
// references are rewritten where the depth or a file name changed.
QString copyRelativeReferences(MediaCopyRun &run, const FileItem &item, int depthDifference, unzFile archive,
                               const QString &sourceFolder, const QString &targetFolder)
{
    const QString src = mediaCopyCleanTail(item.src);
    const QString itemFolder = QFileInfo(src).path();
    const QString ownFile = QFileInfo(src).fileName();
    if (!itemFolder.contains(QLatin1Char('/')) || ownFile.isEmpty())
        return QString();
    const QString folderInTarget = targetFolder + itemFolder + QLatin1Char('/');

    // The references of the page itself and of the configuration files it names.
    QList<FileReference> ownRefs;
    QStringList configFiles;
    {
        // A page that cannot be opened yields no references, so the method ends without changes
        // and without an error.
        QFile f(folderInTarget + ownFile);
        if (f.open(QIODevice::ReadOnly))
            findRefFileComments(ownRefs, configFiles, f.readAll(), -1, 0);
    }
    QStringList referencingFiles;
    QStringList referenced;
    for (const FileReference &r : ownRefs)
        referenced << r.path;
    for (const QString &config : configFiles) {
        QList<FileReference> refs;
        // A configuration file that cannot be scanned adds no references and is not among the
        // files rewritten below.
        if (scanFileReferences(refs, QDir(folderInTarget), folderInTarget + config, false, -1)) {
            referencingFiles << config;
            for (const FileReference &r : refs)
                referenced << r.path;
        }
    }

    QList<QPair<QString, QString>> changed; // (reference as written, new reference)
    for (const QString &written : referenced) {
        const QString ref = normalizeSlashPath(written);
        // References without "../" stay inside the exercise folder and came along with it.
        if (!ref.startsWith(QLatin1String("../")))
            continue;
        QString adjusted = ref;
        if (depthDifference < 0) {
            for (int i = 0; i < -depthDifference; ++i)
                adjusted.prepend(QLatin1String("../"));
        } else if (depthDifference > 0) {
            // Going the other way, difference 1, "../../../img/a.png" loses one "../". A reference
            // that has none left now points into the exercise's own folder and is left alone.
            for (int i = 0; i < depthDifference && adjusted.startsWith(QLatin1String("../")); ++i)
                adjusted.remove(0, 3);
            if (!adjusted.startsWith(QLatin1String("../")))
                continue;
        }
        // Makes the reference relative to the media folder: "swf/user_swf/exc7" with
        // "../../../img/a.png" gives "img/a.png", which is valid below the source and the target
        // alike.
        QString resolved = normalizeSlashPath(itemFolder + QLatin1Char('/') + adjusted);
        // Drops what climbs above the media folder, and references such as "../.." that end in no
        // file name and therefore change their last part when resolved.
        if (resolved == QLatin1String("..") || resolved.startsWith(QLatin1String("../"))
            || QFileInfo(resolved).fileName() != QFileInfo(adjusted).fileName())
            continue;
        const QString before = resolved;
        const QString error = archive ? copyMediaFileFromZip(resolved, &run, archive, sourceFolder, targetFolder)
                                      : copyMediaFile(resolved, &run, sourceFolder, targetFolder);
        if (!error.isEmpty())
            return error + mediaCopyTr("\nSoubor je odkazovaný z \"%1\".").arg(item.src);
        QString newRef = adjusted;
        // After a clash just the file name is exchanged; the steps up and the folders of the
        // reference stay.
        if (resolved != before && !resolved.isEmpty()) {
            const int slash = newRef.lastIndexOf(QLatin1Char('/'));
            newRef = newRef.left(slash + 1) + QFileInfo(resolved).fileName();
        }
        if (newRef == written)
            continue;
        // The same file may be referred to many times. One entry is enough, because the patching
        // below compares normalized paths and handles each place.
        const bool known = std::any_of(changed.cbegin(), changed.cend(), [&](const QPair<QString, QString> &p) {
            return mediaCopySamePath(normalizeSlashPath(p.first), ref);
        });
        if (!known)
            changed.append({written, newRef});
    }
    if (changed.isEmpty())
        return QString();

    // The page has index 0, which decides below how a file is searched. The test on names keeps a
    // file from being patched twice.
    QStringList files{ownFile};
    for (const QString &f : referencingFiles)
        if (!std::any_of(files.cbegin(), files.cend(), [&](const QString &g) { return mediaCopySamePath(g, f); }))
            files << f;
    for (int i = files.size() - 1; i >= 0; --i) {
        const QString path = folderInTarget + files.at(i);
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            continue;
        QByteArray bytes = in.readAll();
        in.close();
        QList<FileReference> refs;
        QStringList xmlRefs;
        // The page is searched for its reference comments, the configuration files for markup
        // references. A page that is its own configuration file gets both searches.
        if (i == 0)
            findRefFileComments(refs, xmlRefs, bytes, -1, 0);
        if (i > 0 || referencingFiles.contains(ownFile))
            scanMarkupReferences(refs, QDir(folderInTarget), bytes, files.at(i), false, -1);
        QList<QPair<QPair<int, int>, QByteArray>> edits;
        for (const FileReference &r : refs) {
            const QString clean = normalizeSlashPath(r.path);
            for (const auto &p : changed) {
                if (!mediaCopySamePath(normalizeSlashPath(p.first), clean))
                    continue;
                for (const auto &range : r.ranges)
                    edits.append({range, p.second.toUtf8()});
                break;
            }
        }
        if (edits.isEmpty())
            continue;
        // Patching from the end keeps the earlier positions valid: after a longer text is put in
        // at 50, an edit at 10 still hits its place.
        std::sort(edits.begin(), edits.end(),
                  [](const auto &a, const auto &b) { return a.first.first > b.first.first; });
        // One past the end, so that a range reaching the last byte passes. With ranges (10, length
        // 5) and (12, length 4) the one at 12 is patched, and the other is skipped because 15 >
        // 12.
        int lastStart = bytes.size() + 1;
        for (const auto &e : edits) {
            if (e.first.first + e.first.second > lastStart)
                continue; // overlapping ranges: the later one was patched already
            bytes.replace(e.first.first, e.first.second, e.second);
            lastStart = e.first.first;
        }
        // A file the run copied is written again as a new file of its record.
        if (!rewriteFile(path, bytes, run.created.record))
            return mediaCopyTr("Nepodařilo se upravit soubor \"%1\".").arg(QDir::toNativeSeparators(path));
    }
    return QString();
}

// Changes the item's paths in place as the copies succeed. On an error the item may be half
// changed and files may be left in the target; run.created lists what the run noted, for the
// caller to remove. Missing files are no error: for the source they set *sourceMissing, for the
// pictures and internal files nothing is reported.
QString copyItemFiles(FileItem &item, MediaCopyRun &run, unzFile archive, const QString &sourceFolder,
                      const QString &targetFolder, QSqlDatabase *numbering, const QString &presetExerciseFolder,
                      bool *sourceMissing)
{
    // One call for both kinds of source. For an archive sourceFolder is the prefix of the entry
    // names, not a folder on disk.
    auto copyOne = [&](QString &path, bool *missing) {
        return archive ? copyMediaFileFromZip(path, &run, archive, sourceFolder, targetFolder, missing)
                       : copyMediaFile(path, &run, sourceFolder, targetFolder, missing);
    };
    const QString described = mediaCopyTr("\nVlastnosti položky:");

    // 1. The source file, or the whole folder of an exercise.
    const int kind = sourceKind(item.type, item.src);
    if (kind < 0 && kind != -2) {
        const QString error = copyOne(item.src, sourceMissing);
        if (!error.isEmpty())
            return error + described + mediaCopyTypeLine(item);
    } else if (kind == -2) {
        const QString src = mediaCopyCleanTail(item.src);
        if (src.contains(QLatin1Char('/')) && isOutsideMediaPath(item.src)) {
            if (sourceMissing)
                *sourceMissing = true;
        } else if (src.contains(QLatin1Char('/'))) {
            int targetDepth = 0;
            // A preset folder is used when it has the form of an exercise folder; anything else
            // leads to a new folder.
            QString targetExercise =
                mediaCopyExerciseFolder(mediaCopyCleanTail(presetExerciseFolder), targetDepth, false);
            if (targetExercise.isEmpty()) {
                const QString made = ScrivoFile::newUserExerciseFolder(targetFolder, numbering);
                if (made.isEmpty())
                    return mediaCopyTr("Došlo k chybě při kopírování složky \"%1\".")
                               .arg(QDir::toNativeSeparators(QFileInfo(src).path()))
                           + described + mediaCopyTypeLine(item);
                targetExercise = QStringLiteral("swf/") + made;
                // The new name is relative to "swf/": "exc9" gives depth 2 and "user_swf/exc9"
                // gives depth 3.
                targetDepth = made.contains(QLatin1Char('/')) ? 3 : 2;
            }
            int sourceDepth = 0;
            QString sourceExercise = mediaCopyExerciseFolder(src, sourceDepth, true);
            // A page in another kind of folder is copied with just that folder. sourceDepth stays
            // 0, which later switches off the mending of its references.
            if (sourceExercise.isEmpty())
                sourceExercise = QFileInfo(src).path();
            const QString folderError = mediaCopyTr("Došlo k chybě při kopírování složky \"%1\".")
                                            .arg(QDir::toNativeSeparators(sourceExercise));
            bool copied = false;
            if (archive) {
                copied = mediaCopyExtractFolder(archive, sourceFolder + sourceExercise + QLatin1Char('/'),
                                                targetFolder + targetExercise, &run)
                             .isEmpty();
            } else {
                const QString from = mediaCopySourcePath(sourceFolder, sourceExercise);
                if (from.isEmpty() || !QFileInfo(from).isDir()) {
                    // A missing source folder does not stop the item: it is reported through the
                    // flag, and the item still gets its new src.
                    if (sourceMissing)
                        *sourceMissing = true;
                    copied = true;
                } else {
                    copied = mediaCopyFolder(from, targetFolder + targetExercise, &run);
                }
            }
            if (!copied)
                return folderError + described + mediaCopyTypeLine(item);
            // "swf/exc5/data/index.html" without "swf/exc5" leaves "/data/index.html", which is
            // put behind the new folder. item.src has to be set before the next call, which reads
            // the page at its new place.
            const QString rest = src.mid(sourceExercise.size());
            item.src = targetExercise + rest;
            if (sourceDepth != 0 && rest.size() > 1) {
                const QString error = copyRelativeReferences(run, item, sourceDepth - targetDepth, archive,
                                                             sourceFolder, targetFolder);
                if (!error.isEmpty())
                    return error + described + mediaCopyTypeLine(item);
            }
            // The variants stand beside an exercise directly below "swf/", so they are copied when
            // both source and target are of that depth.
            if (sourceDepth == 2 && targetDepth == 2) {
                for (const QString suffix : {QStringLiteral("-V2"), QStringLiteral("-ES6")}) {
                    const QString target = targetFolder + targetExercise + suffix;
                    if (archive) {
                        const QString prefix = sourceFolder + sourceExercise + suffix + QLatin1Char('/');
                        if (countZipEntriesWithPrefix(archive, prefix) <= 0)
                            continue;
                        if (!mediaCopyExtractFolder(archive, prefix, target, &run).isEmpty())
                            return mediaCopyTr("Došlo k chybě při kopírování složky \"%1\".")
                                       .arg(QDir::toNativeSeparators(sourceExercise + suffix))
                                   + described + mediaCopyTypeLine(item);
                    } else {
                        const QString from = mediaCopySourcePath(sourceFolder, sourceExercise + suffix);
                        if (from.isEmpty() || !QFileInfo(from).isDir())
                            continue;
                        if (!mediaCopyFolder(from, target, &run))
                            return mediaCopyTr("Došlo k chybě při kopírování složky \"%1\".")
                                       .arg(QDir::toNativeSeparators(sourceExercise + suffix))
                                   + described + mediaCopyTypeLine(item);
                    }
                    if (rest.size() > 1) {
                        // The variant's page is mended through a copy of the item, so item.src
                        // keeps naming the main page. The depth difference is 0, yet files it
                        // refers to still have to be copied and may get new names.
                        FileItem sibling = item;
                        sibling.src = targetExercise + suffix + rest;
                        const QString error =
                            copyRelativeReferences(run, sibling, 0, archive, sourceFolder, targetFolder);
                        if (!error.isEmpty())
                            return error + described + mediaCopyTypeLine(item);
                    }
                }
            }
        }
    }

    // 2. The preview picture of items that are no pictures themselves.
    if (!FileItemCache::hasHighresImage(item.type)) {
        const QString error = copyOne(item.prevImg, nullptr);
        if (!error.isEmpty())
            return error + described
                   + QStringLiteral("\nsrc.length()=%1 prevImg.length()=%2").arg(item.src.size()).arg(item.prevImg.size())
                   + mediaCopyTypeLine(item) + QStringLiteral("\nprevImg=") + item.prevImg + QStringLiteral("\nsrc=")
                   + item.src;
    }

    // 3. The high-resolution picture, then the internal files of a 3D model.
    auto highresDescription = [&]() {
        // Put together when an error occurs, so that the message shows the paths as they are by
        // then, after earlier steps changed them.
        return described
               + QStringLiteral("\nsrc.length()=%1 highresImg.length()=%2").arg(item.src.size()).arg(item.highresImg.size())
               + mediaCopyTypeLine(item);
    };
    auto pathsTail = [&]() {
        return QStringLiteral("\nhighresImg=") + item.highresImg + QStringLiteral("\nprevImg=") + item.prevImg
               + QStringLiteral("\nsrc=") + item.src;
    };
    {
        const QString error = copyOne(item.highresImg, nullptr);
        if (!error.isEmpty())
            return error + highresDescription() + pathsTail();
    }
    if (item.type == QLatin1String("model3d")) {
        const QString listed = propValue(item.prop, QStringLiteral("InternalFiles"));
        QStringList files = splitQuotedList(listed);
        bool changed = false;
        // Backwards, because entries may be removed on the way. A path that was emptied leaves the
        // list, a renamed one is replaced.
        for (int i = files.size() - 1; i >= 0; --i) {
            QString path = files.at(i);
            const QString error = copyOne(path, nullptr);
            if (!error.isEmpty())
                return error + highresDescription() + QStringLiteral("\nInternalFiles=") + listed + pathsTail();
            if (path != files.at(i)) {
                changed = true;
                if (path.isEmpty())
                    files.removeAt(i);
                else
                    files[i] = path;
            }
        }
        // Untouched lists are not written back, so the property keeps its exact text.
        if (changed) {
            if (files.isEmpty())
                propRemove(item.prop, QStringLiteral("InternalFiles"));
            else
                propSet(item.prop, QStringLiteral("InternalFiles"), joinQuotedList(files));
        }
    }
    return QString();
}

// The source document decides between archive and folder: a null archive means that files are read
// from mediaDir(). Files missing at the source are passed over without notice.
QString copyItemFilesForMerge(FileItem &item, MediaCopyRun &run, const SourceDocument &source,
                              const QString &targetFolder, QSqlDatabase *numbering,
                              const QString &presetExerciseFolder)
{
    return copyItemFiles(item, run, source.archive(), source.mediaDir(), targetFolder, numbering,
                         presetExerciseFolder, nullptr);
}

// Returns 0 when the item's files can stand under their own paths, -1 on an error, and otherwise
// the result of the comparison that found other contents in the target. The item is not changed.
// Comparing is finished before the first write, so a difference leaves the target as it was; with
// copy false nothing is written at all.
int checkItemFilesForMerge(QString &error, const FileItem &item, const SourceDocument &source,
                           const QString &targetFolder, bool copy, MediaCopyRun *run)
{
    const unzFile archive = source.archive();
    const QString sourceFolder = source.mediaDir();
    const QString zipError = mediaCopyTr("Došlo k chybě při práci s archivem zip.");
    QStringList files;
    QStringList folders;
    // Takes the path by value because it changes the separators. Paths that lead out are left out
    // of the list without an error.
    auto addPath = [&](QString path) {
        if (path.isEmpty() || path.startsWith(QLatin1String(":/")))
            return;
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!isOutsideMediaPath(path))
            files << path;
    };

    // 1. The item's files.
    const int kind = sourceKind(item.type, item.src);
    if (kind < 0 && !item.src.isEmpty() && !item.src.startsWith(QLatin1String(":/"))) {
        QString src = item.src;
        src.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (kind == -2 && src.contains(QLatin1Char('/')) && !isOutsideMediaPath(src)) {
            const QString folder = QFileInfo(src).path() + QLatin1Char('/');
            if (archive) {
                // The entries are listed with sourceFolder taken off: "media/swf/exc5/a.js"
                // becomes "swf/exc5/a.js", which fits the source and the target.
                if (!listZipEntriesWithPrefix(files, archive, sourceFolder + folder, folder)) {
                    error = zipError;
                    return -1;
                }
            } else {
                const QString from = mediaCopySourcePath(sourceFolder, QFileInfo(src).path());
                if (!from.isEmpty()) {
                    collectFilesRecursive(files, from, folder, QDir::Files | QDir::NoSymLinks);
                    // Folders are listed apart so that empty ones are made too. An archive names
                    // folders itself, by entries that end with "/".
                    collectFilesRecursive(folders, from, folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
                }
            }
        } else {
            addPath(src);
        }
    }
    if (!FileItemCache::hasHighresImage(item.type))
        addPath(item.prevImg);
    addPath(item.highresImg);
    if (item.type == QLatin1String("model3d"))
        for (const QString &f : splitQuotedList(propValue(item.prop, QStringLiteral("InternalFiles"))))
            addPath(f);

    // 2. What is missing at the source is dropped; the same bytes in the target too.
    for (int i = files.size() - 1; i >= 0; --i) {
        const QString path = files.at(i);
        if (archive && path.endsWith(QLatin1Char('/')))
            continue;
        const QString target = targetFolder + path;
        if (!isInsideDir(target, QDir(targetFolder))) {
            files.removeAt(i);
            continue;
        }
        if (archive) {
            if (!mediaCopyLocateEntry(archive, sourceFolder + path)) {
                files.removeAt(i);
                continue;
            }
            if (!QFileInfo::exists(target))
                continue;
            QFile existing(target);
            const int compared = compareZipEntryWithDevice(&error, archive, existing);
            // The first difference or error decides for the whole item; the remaining files are
            // not looked at.
            if (compared != 0)
                return compared;
        } else {
            const QString from = mediaCopySourcePath(sourceFolder, path);
            if (from.isEmpty() || QFileInfo(from).isDir()) {
                files.removeAt(i);
                continue;
            }
            if (!QFileInfo::exists(target))
                continue;
            const int compared = mediaCopyCompare(&error, from, target);
            if (compared != 0)
                return compared;
        }
        files.removeAt(i);
    }
    if (!copy)
        return 0;

    // 3. The files the target lacks.
    auto makeFolder = [&](const QString &folder) {
        // The test comes before the making, so no folder is created through a link that leads out.
        // When it fails, the same test is asked again to choose the message.
        if (isFolderWriteConfined(folder) && mediaCopyMakeFolder(folder, run))
            return true;
        error = isFolderWriteConfined(folder)
                    ? mediaCopyTr("Nepodařilo se vytvořit složku %1.").arg(QDir::toNativeSeparators(folder))
                    : writeRefusalText(QDir(folder).filePath(QStringLiteral("x")));
        return false;
    };
    for (const QString &path : files) {
        const QString target = targetFolder + path;
        if (archive) {
            if (path.endsWith(QLatin1Char('/'))) {
                if (!makeFolder(target))
                    return -1;
                continue;
            }
            // The entry was found in step 2, so not finding it now is an error of the archive
            // rather than a missing file.
            if (!mediaCopyLocateEntry(archive, sourceFolder + path)) {
                error = zipError;
                return -1;
            }
            if (!makeFolder(QFileInfo(target).absolutePath()))
                return -1;
            if (!extractCurrentZipEntry(archive, target, true, mediaCopyRecord(run))) {
                error = mediaCopyTr("Nepodařilo se zkopírovat data z archivu zip do souboru %1.")
                            .arg(QDir::toNativeSeparators(target));
                return -1;
            }
            if (run)
                run->created.append(target);
        } else {
            const QString from = mediaCopySourcePath(sourceFolder, path);
            if (!makeFolder(QFileInfo(target).absolutePath()))
                return -1;
            // The folder is made first and the file noted after success, in the order that
            // removeCreated needs.
            if (!copyNewFile(from, target, mediaCopyRecord(run))) {
                error = mediaCopyFailure(mediaCopyTr("Nepodařilo se zkopírovat soubor %1 do souboru %2.")
                                             .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(target)),
                                         from, target);
                if (!isWriteConfined(target))
                    error += QLatin1Char('\n') + writeRefusalText(target);
                return -1;
            }
            if (run)
                run->created.append(target);
        }
    }
    // Most of these exist already through their files, and making an existing folder changes
    // nothing; the empty ones are what this loop adds.
    for (const QString &folder : folders)
        if (isInsideDir(targetFolder + folder, QDir(targetFolder)) && !makeFolder(targetFolder + folder))
            return -1;
    return 0;
}

} // namespace zt
