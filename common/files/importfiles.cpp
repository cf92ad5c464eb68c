#include "common/files/importfiles.h"

#include "common/paths/documentpaths.h"
#include "common/files/filecompare.h"
#include "common/files/filenames.h"
#include "common/files/folders.h"
#include "common/files/safefilename.h"
#include "common/files/progressdialogcopyfile.h"

#include <QFile>
#include <QFileInfo>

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

QString copyFileIntoDir(const QString &source, const QDir &folder)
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
    if (!copyFileWithProgress(source, target))
        return QString();
    return QFileInfo(target).fileName();
}

QString copyFileIntoDirReusing(const QString &given, const QDir &folder)
{
    const QString source = importSourcePath(given);
    const QFileInfo info(source);
    const QString name = info.fileName();
    const QString safe = safeFileName(name);
    if (name == safe && info.absoluteDir() == folder)
        return source;
    QString target = folder.absolutePath() + QDir::separator() + safe;
    for (;;) {
        if (!importfilesTaken(target))
            return copyFileWithProgress(source, target) ? target : QString();
        QFile sourceFile(source);
        QFile targetFile(target);
        QString error;
        if (compareDeviceContents(&error, sourceFile, targetFile) == 0)
            return target;
        target = nextNumberedFileName(target);
    }
}

QString importIntoUserFolder(const QString &given, const QString &kind)
{
    // With no document open there is no media folder to import into (the media
    // base would name the root of the file system).
    if (given.isEmpty() || currentDocumentDir().isEmpty())
        return QString();
    const QString source = importSourcePath(given);
    const QString kindFolder = mediaBaseDir(homeFolderMode() != 0) + kind;
    const QString name = QFileInfo(source).fileName();
    const QString safe = safeFileName(name);
    if (name == safe) {
        const QString rel = relativePathInDir(source, QDir(kindFolder));
        if (!rel.isEmpty())
            return kind + QLatin1Char('/') + rel;
    }
    const QString userFolder = kindFolder + QStringLiteral("/user_") + kind;
    if (!makePathOrWarn(userFolder))
        return QString();
    QString target = userFolder + QLatin1Char('/') + safe;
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
