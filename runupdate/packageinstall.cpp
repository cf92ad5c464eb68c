#include "runupdate/packageinstall.h"

#include "common/files/zipentryreader.h"
#include "common/files/zipfiles.h"
#include "common/update/newfilecopy.h"
#include "common/update/packagerules.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace {

QString packageinstallError()
{
    return QString::fromLocal8Bit(strerror(errno));
}

// Owner root and the mode of the tree's rules, set on the entry itself (never
// through a link, which the unpacking does not make).
QString packageinstallSetMode(const QString &path, const QString &relative)
{
    const QByteArray p = QFile::encodeName(path);
    struct stat st;
    if (::lstat(p.constData(), &st) != 0)
        return QStringLiteral("%1 cannot be read: %2").arg(path, packageinstallError());
    mode_t mode = 0644;
    if (S_ISDIR(st.st_mode) || isProgramExecutable(relative))
        mode = 0755;
    else if (!S_ISREG(st.st_mode))
        return QStringLiteral("%1 is neither a file nor a folder").arg(path);
    if (::lchown(p.constData(), 0, 0) != 0 || ::chmod(p.constData(), mode) != 0)
        return QStringLiteral("the owner or mode of %1 cannot be set: %2").arg(path, packageinstallError());
    return QString();
}

bool packageinstallIsDir(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool packageinstallExists(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

QString copyPackageChecked(const QString &package, qint64 size, const QByteArray &md5, const QString &copy)
{
    if (!copyToNewFile(package, copy, 0600))
        return QStringLiteral("the package %1 cannot be copied").arg(package);
    QFile file(copy);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the copy of the package cannot be read");
    if (file.size() != size)
        return QStringLiteral("the package has %1 bytes instead of %2").arg(file.size()).arg(size);
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return QStringLiteral("the copy of the package cannot be read");
    const QByteArray sum = hash.result().toHex();
    if (sum != md5)
        return QStringLiteral("the package's MD5 is %1 instead of %2")
            .arg(QString::fromLatin1(sum), QString::fromLatin1(md5));
    return QString();
}

QString unpackPackage(const QString &copy, const QString &target)
{
    unzFile archive = openZipArchive(copy);
    if (!archive)
        return QStringLiteral("the package is no zip archive");
    QStringList entries;
    QString refusal;
    if (!listZipEntriesWithPrefix(entries, archive, QString(), QString()))
        refusal = QStringLiteral("the package's entries cannot be read");
    if (refusal.isEmpty())
        refusal = packageRefusal(entries);
    if (refusal.isEmpty() && !extractZipEntries(archive, QString(), target, false, &refusal)
        && refusal.isEmpty())
        refusal = QStringLiteral("the package cannot be unpacked");
    closeZipArchive(archive);
    if (!refusal.isEmpty())
        return refusal;

    if (!packageinstallIsDir(target + QLatin1Char('/') + packageProgramFolder()))
        return QStringLiteral("the package holds no program folder");
    {
        struct stat st;
        const QString main = target + QLatin1Char('/') + packageMainProgram();
        if (::lstat(QFile::encodeName(main).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            return QStringLiteral("the package holds no %1").arg(packageMainProgram());
    }
    QString error = packageinstallSetMode(target, QString());
    QDirIterator it(target, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (error.isEmpty() && it.hasNext()) {
        const QString path = it.next();
        error = packageinstallSetMode(path, path.mid(target.size() + 1));
    }
    return error;
}

QString exchangeProgramFolder(const QString &treeRoot, const QString &unpacked)
{
    const QString folder = packageProgramFolder();
    const QString installed = treeRoot + QLatin1Char('/') + folder;
    const QString fresh = unpacked + QLatin1Char('/') + folder;
    if (!packageinstallIsDir(installed))
        return QStringLiteral("the tree holds no program folder %1").arg(installed);

    // The data store's location stays as the installation has it.
    const QString dataFile = QStringLiteral("/zt_data.txt");
    if (packageinstallExists(installed + dataFile)
        && !copyToNewFile(installed + dataFile, fresh + dataFile, 0644))
        return QStringLiteral("zt_data.txt cannot be carried over");
    if (packageinstallExists(fresh + dataFile) && ::lchown(QFile::encodeName(fresh + dataFile).constData(), 0, 0) != 0)
        return QStringLiteral("the owner of zt_data.txt cannot be set: %1").arg(packageinstallError());

    // One step: at every moment one complete program folder is in place.
    if (::renameat2(AT_FDCWD, QFile::encodeName(fresh).constData(), AT_FDCWD,
                    QFile::encodeName(installed).constData(), RENAME_EXCHANGE)
        != 0)
        return QStringLiteral("the program folder cannot be exchanged: %1").arg(packageinstallError());
    return QString();
}

QString replaceTopLevelEntries(const QString &treeRoot, const QString &unpacked)
{
    const QString folder = packageProgramFolder();
    const QStringList top =
        QDir(unpacked).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : top) {
        if (name == folder)
            continue;
        const QByteArray from = QFile::encodeName(unpacked + QLatin1Char('/') + name);
        const QByteArray to = QFile::encodeName(treeRoot + QLatin1Char('/') + name);
        int r = 0;
        if (packageinstallIsDir(unpacked + QLatin1Char('/') + name)
            && packageinstallIsDir(treeRoot + QLatin1Char('/') + name))
            r = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE);
        else
            r = ::rename(from.constData(), to.constData());
        if (r != 0)
            return QStringLiteral("%1 cannot be replaced: %2").arg(name, packageinstallError());
    }
    return QString();
}

} // namespace zt
