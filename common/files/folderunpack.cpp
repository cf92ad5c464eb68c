#include "common/files/folderunpack.h"

#include "common/files/folders.h"
#include "common/files/temporaries.h"
#include "common/files/zipfiles.h"
#include "config/debuglog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cstdio>

namespace zt {

namespace {

bool folderunpackRename(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A new empty folder beside the target; empty when none could be made.
QString folderunpackStaging(const QString &parent, const QString &targetName, bool grant)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 32; ++attempt) {
        // The process id tells the start's clean-up whose folder it is.
        QString name = parent + QStringLiteral("/.") + targetName + QStringLiteral(".unpack-")
            + QString::number(QCoreApplication::applicationPid()) + QLatin1Char('-');
        for (int i = 0; i < 6; ++i)
            name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
        // mkdir fails for a name that is there, so the folder is this call's own.
        if (QDir().mkdir(name)) {
            if (grant)
                grantUsersAccessIfElevated(name);
            return name;
        }
        if (!QFileInfo(parent).isDir())
            break;
    }
    return QString();
}

// Moves the unpacked tree into the existing folder, file by file.
bool folderunpackMerge(const QString &from, const QString &to)
{
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo &entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        const QFileInfo there(target);
        if (entry.isDir() && !entry.isSymLink()) {
            if (there.isSymLink())
                return false;
            if (!there.exists()) {
                if (!folderunpackRename(entry.filePath(), target))
                    return false;
                continue;
            }
            if (!there.isDir() || !folderunpackMerge(entry.filePath(), target))
                return false;
            continue;
        }
        // A file takes the place of a file or a link of its name at once; a
        // folder of its name stays and stops the move.
        if (there.isDir() && !there.isSymLink())
            return false;
        if (!folderunpackRename(entry.filePath(), target))
            return false;
    }
    return true;
}

} // namespace

bool extractZipEntriesWhole(unzFile archive, const QString &prefix, const QString &targetFolder, bool grant,
                            QString *refusal, const std::function<bool(const QString &)> &take)
{
    const QFileInfo target(targetFolder);
    const QString parent = target.absolutePath();
    if (target.fileName().isEmpty() || !QDir().mkpath(parent))
        return false;
    const QString staging = folderunpackStaging(parent, target.fileName(), grant);
    if (staging.isEmpty()) {
        debugLog(QStringLiteral("extractZipEntriesWhole: no folder to unpack into beside %1").arg(targetFolder));
        return false;
    }
    bool done = extractZipEntries(archive, prefix, staging, grant, refusal, take);
    if (done) {
        const QFileInfo now(targetFolder);
        done = !now.exists() && !now.isSymLink() && folderunpackRename(staging, targetFolder);
        // A target that is there (or came meanwhile) takes the files one by one.
        if (!done) {
            const QFileInfo there(targetFolder);
            done = there.isDir() && folderunpackMerge(staging, targetFolder);
        }
        if (!done)
            debugLog(QStringLiteral("extractZipEntriesWhole: the unpacked files could not take their place in %1")
                         .arg(targetFolder));
    }
    // Gone already when it was renamed into place.
    QDir(staging).removeRecursively();
    return done;
}

int removeStaleUnpackFolders(const QString &targetFolder)
{
    const QFileInfo target(targetFolder);
    if (target.fileName().isEmpty())
        return 0;
    const QRegularExpression pattern(QStringLiteral("^\\.%1\\.unpack-([1-9][0-9]{0,9})-[a-z0-9]{6}$")
                                         .arg(QRegularExpression::escape(target.fileName())));
    int removed = 0;
    const QFileInfoList entries =
        QDir(target.absolutePath()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch match = pattern.match(entry.fileName());
        if (entry.isSymLink() || !match.hasMatch())
            continue;
        if (ownerMayStillWrite(match.captured(1).toLongLong(), entry.lastModified()))
            continue;
        if (QDir(entry.absoluteFilePath()).removeRecursively())
            ++removed;
    }
    return removed;
}

} // namespace zt
