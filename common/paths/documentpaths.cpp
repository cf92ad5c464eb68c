/*
 * Keeps one process-wide record of roots, open document, mode and hooks, and builds the program's
 * paths by joining text onto it. setDataRoot and initHomeAndCacheFolders fill the roots first;
 * setCurrentDocumentDir then records the open document, publishes it, sets the write roots and
 * moves the dialog folders. In the other direction, containment tests decide whether a file or a
 * stored text belongs below one of those roots.
 */
#include "common/paths/documentpaths.h"
#include "common/paths/homerootoverride.h"

#include "common/files/pathtests.h"
#include "common/files/writeconfinement.h"

#include "config/iniconfig.h"
#include "config/prefs.h"
#include "config/programpaths.h"
#include "platform/accessgrant.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace zt {

namespace {

// The media kinds in the order the dialog folders are adjusted.
const char *const documentpathsKinds[] = {"audio", "ext", "images", "swf", "video", "internal"};
// Must equal the number of entries in documentpathsKinds. The same index selects the slot in
// dialogFolders and dialogFlags, and the last...Folder accessors rely on positions 2, 0 and 4.
constexpr int documentpathsKindCount = 6;

struct DocumentPathsState {
    DocumentPathsHooks hooks;
    QString dataRoot;
    QString homeRoot;
    QString cacheBase;
    QString cacheDocuments;
    QString currentDir;
    int mode = 0;
    QString dialogFolders[documentpathsKindCount];
    // True when, at the latest switch that compared folders, the kind's folder already lay inside
    // the new media base. Such a folder is left in place at the following switch as well.
    bool dialogFlags[documentpathsKindCount] = {false, false, false, false, false, false};
    // Stays set when a document is closed, so the next one opened can still move folders away from
    // it.
    QString lastMediaBase;
};

DocumentPathsState &documentpathsState()
{
    static DocumentPathsState state;
    return state;
}

int documentpathsKindIndex(const QString &kind)
{
    for (int i = 0; i < documentpathsKindCount; ++i) {
        if (kind == QLatin1String(documentpathsKinds[i]))
            return i;
    }
    return -1;
}

// A path of separators alone, such as "/", becomes empty; resolveEnvFolder tests for that.
QString documentpathsCutTrailingSeparators(QString path)
{
    while (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    return path;
}

// The test that relativePathInDir makes, as a yes or no.
bool documentpathsLiesInside(const QString &path, const QDir &folder, QString *relative = nullptr)
{
    const QString rel = folder.relativeFilePath(path);
    if (rel.startsWith(QLatin1String("..")))
        return false;
    // A path on another Windows drive has no relative form and comes back absolute; filePath()
    // then returns it unchanged, so equal lengths reveal it. For /d/a/x.zt in /d/a the lengths are
    // 4 ("x.zt") and 9, which passes.
    if (rel.length() >= folder.filePath(rel).length())
        return false;
    if (relative)
        *relative = rel;
    return true;
}

// Two folder texts name the same folder (existing folders by their canonical path,
// others by their cleaned absolute path).
bool documentpathsSameFolder(const QString &a, const QString &b)
{
    const QDir da(a);
    const QDir db(b);
    // canonicalPath() is empty for a missing folder, so without this check two different missing
    // folders would count as the same.
    if (da.exists() && db.exists())
        return da.canonicalPath() == db.canonicalPath();
    return QDir::cleanPath(da.absolutePath()) == QDir::cleanPath(db.absolutePath());
}

// The path with a "#" and a decimal number at its end left out, for existence and
// confinement tests.
QString documentpathsWithoutPageSuffix(const QString &path)
{
    // "a.zt#12" gives "a.zt", while "a#b" and "a#" come back whole because the text after the last
    // "#" is no number.
    const int hash = path.lastIndexOf(QLatin1Char('#'));
    if (hash < 0)
        return path;
    bool ok = false;
    path.mid(hash + 1).toInt(&ok, 10);
    return ok ? path.left(hash) : path;
}

// The stored path resolved below base stays inside base after cleaning.
bool documentpathsStaysInside(const QString &resolved, const QString &base)
{
    // Cleaning folds ".." before the comparison: with base /data, "/data/documents/../../x"
    // becomes "/x" and is refused. The base itself is accepted.
    const QString cleaned = QDir::cleanPath(documentpathsWithoutPageSuffix(resolved));
    const QString cleanBase = QDir::cleanPath(base);
    return cleaned == cleanBase || documentpathsLiesInside(cleaned, QDir(cleanBase));
}

} // namespace

void setDocumentPathsHooks(const DocumentPathsHooks &hooks)
{
    documentpathsState().hooks = hooks;
}

QString dataRoot()
{
    return documentpathsState().dataRoot;
}

void setDataRoot(const QString &path)
{
    DocumentPathsState &s = documentpathsState();
    const QString root = documentpathsCutTrailingSeparators(path);
    // Compared after the cut, so passing "/data/" while "/data" is stored triggers no hook.
    if (root == s.dataRoot)
        return;
    // Stored before the hooks run, so a hook that calls dataRoot() gets the new value.
    s.dataRoot = root;
    // Grants for the users group are allowed only below the data store.
    setAccessGrantRoot(root);
    if (s.hooks.releaseLocalServerSegment)
        s.hooks.releaseLocalServerSegment();
    if (s.hooks.clearResourceState)
        s.hooks.clearResourceState();
}

QString resolveEnvFolder(const QString &key, bool driveAllowed)
{
    const QString text = iniValue(key);
    if (!text.isEmpty()) {
        // A folder written directly: a drive-letter form as Windows installations
        // write it, or an absolute path, its Linux counterpart.
        static const QRegularExpression drive(QStringLiteral("\\A[a-zA-Z][:]"));
        if (driveAllowed && (drive.match(text).hasMatch() || text.startsWith(QLatin1Char('/')))) {
            const QString folder = documentpathsCutTrailingSeparators(text);
            // A bare "/" is empty after the cut and ends at the home folder; it isn't tried as a
            // variable name.
            if (!folder.isEmpty())
                return folder;
        } else {
            // With driveAllowed false, a folder written directly also lands here and is looked up
            // as a variable name.
            const QByteArray name = text.toLocal8Bit();
            if (qEnvironmentVariableIsSet(name.constData())) {
                const QString value = QString::fromLocal8Bit(qgetenv(name.constData()));
                if (!value.isEmpty() && QFileInfo(value).isDir())
                    return value;
            }
        }
    }
    return QDir::homePath();
}

void initHomeAndCacheFolders()
{
    DocumentPathsState &s = documentpathsState();
    s.homeRoot = resolveEnvFolder(QStringLiteral("homeEnvVar"), false) + QStringLiteral("/Harbek/Quorvane");
    s.cacheBase = resolveEnvFolder(QStringLiteral("cacheEnvVar"), true);
    // Ends in "/" because names are appended to it directly, whereas homeRoot has no final
    // separator and homeDocumentsPath adds one.
    s.cacheDocuments = s.cacheBase + QStringLiteral("/Harbek/Quorvane/documents/");
}

void setHomeRoot(const QString &path)
{
    documentpathsState().homeRoot = path;
}

QString homeRoot()
{
    return documentpathsState().homeRoot;
}

QString cacheBaseFolder()
{
    return documentpathsState().cacheBase;
}

QString cacheDocumentsPath()
{
    return documentpathsState().cacheDocuments;
}

QString currentDocumentDir()
{
    return documentpathsState().currentDir;
}

int homeFolderMode()
{
    return documentpathsState().mode;
}

void setCurrentDocumentDir(const QString &folder, int mode)
{
    DocumentPathsState &s = documentpathsState();
    // Whether the home copy is the document's own goes to the server with the
    // folder, so a change of either is published.
    const bool homeChanged = (mode != 0) != (s.mode != 0);
    s.mode = mode;
    // Only switching the mode on or off counts as a change: going from 1 to -1 in the same folder
    // publishes nothing.
    if (folder != s.currentDir || homeChanged) {
        s.currentDir = folder;
        if (s.hooks.publishDocumentDir && !s.hooks.publishDocumentDir(folder)) {
            if (s.hooks.releaseLocalServerSegment)
                s.hooks.releaseLocalServerSegment();
        }
    }
    // Writes below the open document's folder (and its home copy) stay inside it.
    QStringList roots;
    if (!s.currentDir.isEmpty()) {
        roots << s.currentDir;
        if (mode != 0)
            roots << homeTitlePath(s.currentDir);
    }
    // Also runs with an empty list when the document is closed, which replaces the roots of the
    // previous one.
    setDocumentWriteRoots(roots);
    if (s.currentDir.isEmpty())
        return;

    const QString base = mediaBaseDir(mode != 0);
    if (!s.lastMediaBase.isEmpty()) {
        // The same base keeps whatever folders the user has chosen in the dialogs since.
        if (documentpathsSameFolder(s.lastMediaBase, base))
            return;
        const QDir baseDir(base);
        const QDir lastDir(s.lastMediaBase);
        // From base /d/A/ to /d/B/, "/d/A/images" becomes "/d/B/images". A folder already inside
        // /d/B/ is kept and flagged; at the next switch to a base not containing it, the flag is
        // used up and the folder still stays. Folders outside both bases are not touched.
        for (int i = 0; i < documentpathsKindCount; ++i) {
            QString &folderOfKind = s.dialogFolders[i];
            if (documentpathsLiesInside(folderOfKind, baseDir)) {
                s.dialogFlags[i] = true;
            } else if (s.dialogFlags[i]) {
                s.dialogFlags[i] = false;
            } else if (documentpathsLiesInside(folderOfKind, lastDir)) {
                folderOfKind = base + QLatin1String(documentpathsKinds[i]);
            }
        }
    } else {
        // No earlier base exists to move from, so every kind starts at its default folder.
        for (int i = 0; i < documentpathsKindCount; ++i)
            s.dialogFolders[i] = base + QLatin1String(documentpathsKinds[i]);
    }
    s.lastMediaBase = base;
}

QString dataDocumentsDir()
{
    return dataRoot() + QStringLiteral("/documents");
}

QString dataDocumentsPath()
{
    return dataRoot() + QStringLiteral("/documents/");
}

QString dataRootPath()
{
    return dataRoot() + QStringLiteral("/");
}

QString homeDocumentsPath()
{
    return homeRoot() + QStringLiteral("/documents/");
}

QString homeTitlePath(const QString &path)
{
    // Only the last element survives: "/data/documents/Algebra" maps to "Algebra" below the home
    // documents path.
    return homeDocumentsPath() + QFileInfo(path).fileName();
}

QString cacheDocumentDir()
{
    const QString name = QFileInfo(currentDocumentDir()).fileName();
    // fileName() is empty for an empty folder text and also for one ending in "/".
    if (name.isEmpty())
        return cacheDocumentsPath();
    return cacheDocumentsPath() + name + QStringLiteral("/");
}

QString imagesDirName()
{
    return QStringLiteral("images");
}

// Without an open document the folder part is empty and the result is no media folder, so
// setCurrentDocumentDir calls it only after its own empty check.
QString mediaBaseDir(bool home)
{
    if (home)
        return homeTitlePath(currentDocumentDir()) + QStringLiteral("/");
    return currentDocumentDir() + QStringLiteral("/");
}

QString workFolder()
{
    return programFolder() + QStringLiteral("/") + QStringLiteral("work");
}

QString currentDocumentRelativePath()
{
    const DocumentPathsState &s = documentpathsState();
    const QString file = s.hooks.openDocumentFile ? s.hooks.openDocumentFile() : QString();
    if (file.isEmpty())
        return QString();
    // A file outside the chosen base gives an empty text too, through relativePathInDir.
    const QString base = s.mode != 0 ? homeDocumentsPath() : dataDocumentsDir();
    return relativePathInDir(file, QDir(base));
}

QString relativePathInDir(const QString &path, const QDir &folder)
{
    QString rel;
    if (!documentpathsLiesInside(path, folder, &rel))
        return QString();
    return rel;
}

QString resolveDocumentsPath(const QString &stored)
{
    QString path = stored;
    // Must come first: the prefix test and the folding of ".." both work on "/".
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QLatin1String documentsPrefix("documents/");
    if (prefs().flag(PrefCreateItemInHome) && path.startsWith(documentsPrefix)) {
        // "documents/Algebra/a.zt#4" is looked for as "Algebra/a.zt" below the home documents path
        // and returned with "#4" still on it. A candidate that is missing or leaves that folder
        // isn't an error; the data root is tried next.
        const QString candidate = homeDocumentsPath() + path.mid(documentsPrefix.size());
        const QString tested = path.contains(QLatin1Char('#')) ? documentpathsWithoutPageSuffix(candidate) : candidate;
        if (QFileInfo::exists(tested) && documentpathsStaysInside(candidate, homeDocumentsPath()))
            return candidate;
    }
    const QString resolved = dataRootPath() + path;
    // A stored path is data from a document: it must not lead out of the data root.
    if (!documentpathsStaysInside(resolved, dataRootPath()))
        return QString();
    return resolved;
}

bool isWorkDocument()
{
    const DocumentPathsState &s = documentpathsState();
    if (s.currentDir.isEmpty())
        return true;
    // With a folder set but no file reported by the hook, the answer is false.
    const QString file = s.hooks.openDocumentFile ? s.hooks.openDocumentFile() : QString();
    // With the separator: a neighbour such as "workbooks" is no scratch folder.
    return !file.isEmpty() && isInsideDir(file, QDir(workFolder()));
}

int homeFolderState(const QString &authorLogin)
{
    const DocumentPathsState &s = documentpathsState();
    if (s.mode == 0)
        return 0;
    const QString documentAuthor = s.hooks.openDocumentAuthor ? s.hooks.openDocumentAuthor() : QString();
    // In mode -1 the document's author gets 1 and everyone else -1; in mode -2 both get 1, in mode
    // 1 both get -1. Without the hook the author reads as empty, so an empty login matches.
    if (authorLogin == documentAuthor)
        return s.mode < 0 ? 1 : -1;
    return s.mode == -2 ? 1 : -1;
}

int homeMediaSource()
{
    const int mode = documentpathsState().mode;
    if (mode == 0)
        return 0;
    return mode < 0 ? 1 : -1;
}

// This order differs from documentpathsKinds, so an index into one list must not be used for the
// other.
QStringList documentMediaFolders()
{
    return {QStringLiteral("images"), QStringLiteral("swf"),   QStringLiteral("video"),
            QStringLiteral("ext"),    QStringLiteral("audio"), QStringLiteral("internal")};
}

QString dialogFolder(const QString &kind)
{
    const int i = documentpathsKindIndex(kind);
    return i < 0 ? QString() : documentpathsState().dialogFolders[i];
}

void setDialogFolder(const QString &kind, const QString &folder)
{
    // An unknown kind is ignored here, and dialogFolder returns an empty text for it.
    const int i = documentpathsKindIndex(kind);
    if (i >= 0)
        documentpathsState().dialogFolders[i] = folder;
}

// Gives direct access to the stored entry, so an assignment through the reference changes what
// dialogFolder("images") returns.
QString &lastImageFolder()
{
    return documentpathsState().dialogFolders[2];
}

QString &lastAudioFolder()
{
    return documentpathsState().dialogFolders[0];
}

QString &lastVideoFolder()
{
    return documentpathsState().dialogFolders[4];
}

void resetDocumentPathsForTest()
{
    // Assigns over the same object, so references handed out earlier stay valid. The write roots
    // and the grant root passed to other modules are not reset.
    documentpathsState() = DocumentPathsState();
}

} // namespace zt
