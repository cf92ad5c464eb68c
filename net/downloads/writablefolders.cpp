/*
 * Answers whether a folder takes new files by trying it: missing folders are made, a probe file is
 * created and removed, and the made folders are taken away again. Folders that passed stay in one
 * process-wide list, which later calls consult first and which shrinks when a recheck or a rename
 * fails. That state has no lock, so calls must not overlap between threads.
 */
#include "writablefolders.h"

#include "common/files/folders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zt {

namespace {

struct WritableFolderState {
    QStringList folders;
    quint64 probeSequence = 0;
    quint32 probeMix = 0;
};

WritableFolderState &writableState()
{
    static WritableFolderState state;
    return state;
}

QString normalisedFolder(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A lone "/" keeps its slash; "swf\a//" becomes "swf/a".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

bool sameDirectory(const QString &a, const QString &b)
{
    return QDir(a) == QDir(b);
}

bool probeFolder(const QString &folder, qint64 timeMs, const QStringList &reservedNames)
{
    WritableFolderState &state = writableState();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Unsigned arithmetic wraps on overflow. With low clock bits of 5 and a difference of 2 ms the
    // mix grows by 5 + 131072 = 131077.
    state.probeMix += quint32(now & 0xffff) + 65536u * quint32(now - timeMs);
    const QString prefix = QString::number(QCoreApplication::applicationPid()) + QLatin1Char('_')
                           + QString::number(state.probeMix) + QLatin1Char('_');

    // The folders the probe has to make, outermost last.
    QStringList made;
    QStringList missing;
    QString walk = folder;
    while (!QFileInfo(walk).isDir()) {
        missing.append(walk);
        const QString parent = QFileInfo(walk).path();
        // At "/" or "." the parent is no shorter, and the walk would never end.
        if (parent.size() >= walk.size())
            return false;
        walk = parent;
    }
    bool ok = true;
    // The list runs from the innermost folder outwards, so it is read backwards to make parents
    // first.
    for (int i = missing.size() - 1; i >= 0 && ok; --i) {
        if (makeDirGrantingAccess(missing.at(i)))
            made.append(missing.at(i));
        else
            ok = false;
    }
    if (ok) {
        QString name;
        do {
            name = prefix + QString::number(state.probeSequence++);
        } while (reservedNames.contains(name) || QFileInfo::exists(QDir(folder).filePath(name)));
        QFile probe(QDir(folder).filePath(name));
        // NewOnly fails if the name has appeared since the check above, so another's file is never
        // opened and then removed.
        ok = probe.open(QIODevice::ReadWrite | QIODevice::NewOnly);
        if (ok) {
            probe.close();
            probe.remove();
        }
    }
    // Innermost first, because rmdir takes only empty folders; this also undoes a path that was
    // only partly made.
    for (int i = made.size() - 1; i >= 0; --i)
        QDir().rmdir(made.at(i));
    return ok;
}

} // namespace

bool folderAcceptsFiles(const QString &folder, const QString &subFolder, qint64 timeMs,
                        const QStringList &reservedNames, bool recheck)
{
    if (folder.isEmpty())
        return false;
    QStringList &folders = writableState().folders;
    int listed = -1;
    for (int i = folders.size() - 1; i >= 0; --i) {
        if (sameDirectory(folders.at(i), folder)) {
            listed = i;
            break;
        }
    }
    // The list holds the folder alone, so a hit does not test subFolder.
    if (listed >= 0 && !recheck)
        return true;
    // An exercise folder comes as "swf/<name>/": without the closing "/" the
    // walk up to an existing folder meets each missing folder once.
    const QString probed =
        normalisedFolder(subFolder.isEmpty() ? folder : folder + QLatin1Char('/') + subFolder);
    const bool ok = probeFolder(probed, timeMs, reservedNames);
    if (!ok && listed >= 0)
        folders.removeAt(listed);
    else if (ok && listed < 0)
        folders.append(normalisedFolder(folder));
    return ok;
}

void forgetWritableFolder(const QString &path)
{
    const QString target = normalisedFolder(path);
    QStringList &folders = writableState().folders;
    // Going backwards keeps the remaining indexes valid after a removal. For "/data/Media" the
    // entries "/data/media" and "/data" go, but "/dat" stays, since the next character of the
    // target is "a" and not "/".
    for (int i = folders.size() - 1; i >= 0; --i) {
        const QString &entry = folders.at(i);
        const bool same = target.compare(entry, Qt::CaseInsensitive) == 0;
        const bool parent = target.size() > entry.size()
                            && target.startsWith(entry, Qt::CaseInsensitive)
                            && target.at(entry.size()) == QLatin1Char('/');
        if (same || parent)
            folders.removeAt(i);
    }
}

QStringList writableFoldersForTest()
{
    return writableState().folders;
}

void clearWritableFoldersForTest()
{
    writableState().folders.clear();
}

} // namespace zt
