#include "titles/download/lefttemporaries.h"

#include "common/files/folderunpack.h"
#include "common/files/temporaries.h"
#include "common/files/writtenrecord.h"
#include "document/files/rowsnamefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace {

// Removes a regular file (never a link, nor what a link names).
bool lefttempUnlink(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    return ::lstat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(name.constData()) == 0;
}

int lefttempDownloads(const QString &tempFolder)
{
    int removed = 0;
    const qint64 self = QCoreApplication::applicationPid();
    const QFileInfoList files = QDir(tempFolder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo &file : files) {
        qint64 pid = 0;
        if (file.isSymLink() || !isDownloadTemporaryName(file.fileName(), &pid) || pid == self)
            continue;
        // A process of that id that runs and may have written the file keeps
        // it; one that started after the file was last written reuses the id.
        const QDateTime started = processStartTimeOf(pid);
        if (started.isValid() ? started <= file.lastModified()
                              : (::kill(pid_t(pid), 0) == 0 || errno == EPERM))
            continue;
        if (lefttempUnlink(file.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

bool lefttempIsDatabaseTemporary(const QString &name)
{
    return name.size() > 7 && name.endsWith(QLatin1String(".zt.tmp"), Qt::CaseInsensitive);
}

} // namespace

bool isDownloadTemporaryName(const QString &name, qint64 *pid)
{
    static const QRegularExpression pattern(QStringLiteral("^ZT([1-9][0-9]{0,9})_[0-9]{1,8}(_[0-9]{1,19})?$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return false;
    bool ok = false;
    const qint64 id = match.captured(1).toLongLong(&ok);
    if (!ok)
        return false;
    if (pid)
        *pid = id;
    return true;
}

int removeLeftTemporaries(const QString &documentsFolder)
{
    if (documentsFolder.isEmpty())
        return 0;
    const QString root = QFileInfo(documentsFolder).canonicalFilePath();
    if (root.isEmpty())
        return 0;
    int removed = lefttempDownloads(root + QStringLiteral("/temp"));
    const QFileInfoList folders = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &folder : folders) {
        // A folder reached through a link lies elsewhere.
        if (folder.isSymLink() || folder.fileName() == QLatin1String("temp"))
            continue;
        const QString path = folder.absoluteFilePath();
        removed += removeStaleFiles(path, [](const QString &name) {
            return lefttempIsDatabaseTemporary(name) || isProgramTemporaryName(name);
        });
        removed += removeStaleWrittenRecords(path, rowsNameFile);
        const QFileInfoList exercises =
            QDir(path + QStringLiteral("/swf")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QFileInfo &exercise : exercises)
            if (!exercise.isSymLink())
                removed += removeStaleTemporaries(exercise.absoluteFilePath());
    }
    return removed;
}

int removeLeftProgramTemporaries(const QString &unpackedFolder, const QString &tempFolder)
{
    int removed = unpackedFolder.isEmpty() ? 0 : removeStaleUnpackFolders(unpackedFolder);
    if (!tempFolder.isEmpty())
        removed += lefttempDownloads(tempFolder);
    return removed;
}

} // namespace zt
