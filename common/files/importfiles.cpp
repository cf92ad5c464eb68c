#include "common/files/importfiles.h"

#include "common/paths/documentpaths.h"
#include "common/files/filecompare.h"
#include "common/files/filenames.h"
#include "common/files/folders.h"
#include "common/files/safefilename.h"
#include "common/files/progressdialogcopyfile.h"
#include "common/files/userfiles.h"

#include <QFile>
#include <QFileInfo>

#include <functional>
#include <memory>

namespace zt {

namespace {

// A file or folder of that path exists.
bool importfilesTaken(const QString &path)
{
    return QFileInfo::exists(path);
}

// The folder that holds the exercise folder.
QString importfilesHolder(const QDir &exerciseFolder)
{
    return QFileInfo(exerciseFolder.path()).path();
}

// The file's name in the folder after copyFileIntoDir: a file lying there
// under its safe name already keeps it; another is copied in by copy.
QString importfilesIntoDir(const QString &source, const QDir &folder,
                           const std::function<bool(const QString &)> &copy)
{
    const QFileInfo info(source);
    const QString name = info.fileName();
    const QString safe = safeFileName(name);
    if (name == safe && info.absoluteDir() == folder)
        return name;
    const QString dir = folder.absolutePath();
    if (!makePathGrantingAccess(dir))
        return QString();
    QString target = dir + QLatin1Char('/') + safe;
    if (importfilesTaken(target))
        target = uniqueFilePath(target);
    if (!copy(target))
        return QString();
    return QFileInfo(target).fileName();
}

// copyFileIntoDirReusing over a source read by read() and copied by copy().
QString importfilesReusing(const QString &source, const QDir &folder,
                           const std::function<std::unique_ptr<QIODevice>()> &read,
                           const std::function<bool(const QString &)> &copy)
{
    const QFileInfo info(source);
    const QString name = info.fileName();
    const QString safe = safeFileName(name);
    if (name == safe && info.absoluteDir() == folder)
        return source;
    QString target = folder.absolutePath() + QDir::separator() + safe;
    for (;;) {
        if (!importfilesTaken(target))
            return copy(target) ? target : QString();
        const std::unique_ptr<QIODevice> sourceFile = read();
        QFile targetFile(target);
        QString error;
        if (sourceFile && compareDeviceContents(&error, *sourceFile, targetFile) == 0)
            return target;
        target = nextNumberedFileName(target);
    }
}

// kind + "/" + the file's place when it lies in the kind's folder tree under
// a safe name; empty otherwise.
QString importfilesInKindFolder(const QString &source, const QString &kind)
{
    const QString name = QFileInfo(source).fileName();
    if (name != safeFileName(name))
        return QString();
    const QString rel = relativePathInDir(source, QDir(mediaBaseDir(homeFolderMode() != 0) + kind));
    return rel.isEmpty() ? QString() : kind + QLatin1Char('/') + rel;
}

} // namespace

QString importSourcePath(const QString &source)
{
    if (source.isEmpty())
        return source;
    return QDir::cleanPath(QFileInfo(source).absoluteFilePath());
}

bool copyFileWithProgress(const QString &source, const QString &target)
{
    ProgressDialogCopyFile dialog(source, target);
    return dialog.runModal().isEmpty();
}

bool copyFileWithProgress(const OpenedUserFile &source, const QString &target)
{
    ProgressDialogCopyFile dialog(source, target);
    return dialog.runModal().isEmpty();
}

QString copyFileIntoDir(const QString &source, const QDir &folder)
{
    return importfilesIntoDir(importSourcePath(source), folder,
                              [&source](const QString &target) { return copyFileWithProgress(source, target); });
}

QString copyFileIntoDir(const OpenedUserFile &source, const QDir &folder)
{
    if (!source.isOpen())
        return QString();
    return importfilesIntoDir(source.path(), folder,
                              [&source](const QString &target) { return copyFileWithProgress(source, target); });
}

QString copyFileIntoDirReusing(const QString &given, const QDir &folder)
{
    if (given.startsWith(QLatin1Char(':'))) {
        // One of the program's own resources.
        return importfilesReusing(
            given, folder, [&given] { return std::unique_ptr<QIODevice>(new QFile(given)); },
            [&given](const QString &target) { return copyFileWithProgress(given, target); });
    }
    const QString source = importSourcePath(given);
    const QFileInfo info(source);
    if (info.fileName() == safeFileName(info.fileName()) && info.absoluteDir() == folder)
        return source;
    return copyFileIntoDirReusing(openUserFileOrWarn(source), folder);
}

QString copyFileIntoDirReusing(const OpenedUserFile &source, const QDir &folder)
{
    if (!source.isOpen())
        return QString();
    return importfilesReusing(
        source.path(), folder, [&source] { return source.reader(); },
        [&source](const QString &target) { return copyFileWithProgress(source, target); });
}

QString importIntoUserFolder(const QString &given, const QString &kind)
{
    // With no document open there is no media folder to import into (the media
    // base would name the root of the file system).
    if (given.isEmpty() || currentDocumentDir().isEmpty())
        return QString();
    const QString source = importSourcePath(given);
    // A file of the kind's folder is used where it lies; nothing reads it here.
    const QString inPlace = importfilesInKindFolder(source, kind);
    if (!inPlace.isEmpty())
        return inPlace;
    return importIntoUserFolder(openUserFileOrWarn(source), kind);
}

QString importIntoUserFolder(const OpenedUserFile &source, const QString &kind)
{
    if (!source.isOpen() || currentDocumentDir().isEmpty())
        return QString();
    const QString inPlace = importfilesInKindFolder(source.path(), kind);
    if (!inPlace.isEmpty())
        return inPlace;
    const QString kindFolder = mediaBaseDir(homeFolderMode() != 0) + kind;
    const QString userFolder = kindFolder + QStringLiteral("/user_") + kind;
    if (!makePathOrWarn(userFolder))
        return QString();
    QString target = userFolder + QLatin1Char('/') + safeFileName(source.fileName());
    if (importfilesTaken(target))
        target = uniqueFilePath(target);
    if (!copyFileWithProgress(source, target))
        return QString();
    return kind + QStringLiteral("/user_") + kind + QLatin1Char('/') + QFileInfo(target).fileName();
}

bool isExerciseFolderInSwf(const QDir &exerciseFolder)
{
    return QDir(QFileInfo(importfilesHolder(exerciseFolder)).fileName()) == QDir(QStringLiteral("swf"));
}

QString mediaRootOfExerciseFolder(const QDir &exerciseFolder)
{
    return QFileInfo(importfilesHolder(exerciseFolder)).path();
}

QString importFileRelative(const QString &given, const QDir &exerciseFolder, const QString &kind)
{
    if (given.isEmpty() || kind.isEmpty())
        return QString();
    const QString source = importSourcePath(given);
    const QString inside = relativePathInDir(source, exerciseFolder);
    if (!inside.isEmpty())
        return inside;

    if (!isExerciseFolderInSwf(exerciseFolder)) {
        const QString copy = copyFileIntoDirReusing(source, exerciseFolder);
        return copy.isEmpty() ? QString() : QFileInfo(copy).fileName();
    }

    const QString kindFolder = mediaRootOfExerciseFolder(exerciseFolder) + QLatin1Char('/') + kind;
    QString rel = relativePathInDir(source, QDir(kindFolder));
    if (rel.isEmpty()) {
        const QString userFolder = kindFolder + QStringLiteral("/user_") + kind;
        if (!makePathGrantingAccess(userFolder))
            return QString();
        const QString copy = copyFileIntoDirReusing(source, QDir(userFolder));
        if (copy.isEmpty())
            return QString();
        rel = QStringLiteral("user_") + kind + QLatin1Char('/') + QFileInfo(copy).fileName();
    }
    if (QDir(kind) == QDir(QStringLiteral("swf")))
        return QStringLiteral("../") + rel;
    return QStringLiteral("../../") + kind + QLatin1Char('/') + rel;
}

} // namespace zt
