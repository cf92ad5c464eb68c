#include "common/files/writeconfinement.h"

#include "common/files/confinedpath.h"
#include "common/files/pathtests.h"
#include "common/paths/documentpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace zt {

namespace {

struct WriteRoots {
    QMutex lock;
    QStringList document;
    QStringList scoped;
};

WriteRoots &writeRoots()
{
    static WriteRoots roots;
    return roots;
}

QString writeconfinementClean(const QString &path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// The nearest folder above path that exists (or is a link), and path's part
// below it that does not exist yet.
QString writeconfinementExistingAbove(const QString &path)
{
    QString up = QFileInfo(path).path();
    while (!QFileInfo::exists(up) && !QFileInfo(up).isSymLink()) {
        const QFileInfo step(up);
        if (step.isRoot() || step.path() == up)
            return QString();
        up = step.path();
    }
    return up;
}

} // namespace

void setDocumentWriteRoots(const QStringList &folders)
{
    QStringList clean;
    for (const QString &f : folders)
        if (!f.isEmpty())
            clean.append(writeconfinementClean(f));
    WriteRoots &r = writeRoots();
    QMutexLocker hold(&r.lock);
    r.document = clean;
}

ScopedWriteRoot::ScopedWriteRoot(const QString &folder) : m_folder(writeconfinementClean(folder))
{
    if (m_folder.isEmpty())
        return;
    WriteRoots &r = writeRoots();
    QMutexLocker hold(&r.lock);
    r.scoped.append(m_folder);
}

ScopedWriteRoot::~ScopedWriteRoot()
{
    if (m_folder.isEmpty())
        return;
    WriteRoots &r = writeRoots();
    QMutexLocker hold(&r.lock);
    const int at = r.scoped.lastIndexOf(m_folder);
    if (at >= 0)
        r.scoped.removeAt(at);
}

QString writeLeavesRoot(const QString &path)
{
    const QString target = writeconfinementClean(path);
    if (target.isEmpty())
        return QString();
    QStringList roots;
    {
        WriteRoots &r = writeRoots();
        QMutexLocker hold(&r.lock);
        roots = r.document + r.scoped;
    }
    // Every title of the data store (and of the home copies) is a root of its
    // own, open or not: downloads and moves write into titles that are not open.
    for (const QString &store : {dataRoot(), homeRoot()}) {
        if (store.isEmpty())
            continue;
        const QString documents = writeconfinementClean(store + QStringLiteral("/documents"));
        if (!isInsideDir(target, QDir(documents)) || target == documents)
            continue;
        const QString below = QDir(documents).relativeFilePath(target);
        const int slash = below.indexOf(QLatin1Char('/'));
        if (slash > 0)
            roots.append(documents + QLatin1Char('/') + below.left(slash));
    }
    for (const QString &root : roots) {
        if (target == root || !isInsideDir(target, QDir(root)))
            continue;
        // What is written into is the folder above the target; a folder to be
        // made is judged by the nearest one that exists above it.
        const QString above = writeconfinementExistingAbove(target);
        const QString realRoot = resolvedPath(root);
        const QString realAbove = above.isEmpty() ? QString() : resolvedPath(above);
        if (realRoot.isEmpty() || realAbove.isEmpty())
            return root;
        // A root that does not exist yet (a title being downloaded) gets real
        // folders made below the nearest one that exists.
        if (above.size() < root.size() && isInsideDir(root, QDir(above)))
            continue;
        if (realAbove != realRoot && !isInsideDir(realAbove, QDir(realRoot)))
            return root;
    }
    return QString();
}

bool isWriteConfined(const QString &path)
{
    return writeLeavesRoot(path).isEmpty();
}

bool isFolderWriteConfined(const QString &folder)
{
    // Any name inside the folder is judged by the folder itself.
    return folder.isEmpty() || isWriteConfined(QDir(folder).filePath(QStringLiteral("zt-write-probe")));
}

QString writeRefusalText(const QString &path)
{
    const QString target = writeconfinementClean(path);
    const QString root = writeLeavesRoot(target);
    // The topmost folder below the root that is a link leading out.
    QString folder = QFileInfo(target).path();
    if (!root.isEmpty()) {
        QString probe = folder;
        while (probe != root && isInsideDir(probe, QDir(root))) {
            if (QFileInfo(probe).isSymLink())
                folder = probe;
            probe = QFileInfo(probe).path();
        }
    }
    return QCoreApplication::translate("QObject", "Složka %1 vede mimo složku dokumentu, nic se do ní nezapisuje.")
        .arg(QDir::toNativeSeparators(folder));
}

} // namespace zt
