/*
 * Gathers every removal candidate into one list, then judges one per timer step so that the dialog
 * stays responsive. The list has two parts split at fileCount: single files, each checked against
 * the inventory, and then whole folders, which go to judgeFolder. The inventory is taken once in
 * the constructor and is what all decisions rest on, so without a good one nothing is gathered or
 * removed. Links are tested again at each removal step, because the tree can change while the run
 * goes on.
 */
#include "dialogs/utilities/progressdialogremoveunused.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/folders.h"
#include "common/paths/documentpaths.h"
#include "document/content/webitemcontent.h"
#include "document/content/webitemtemplatepage.h"
#include "document/files/documentfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace zt {

namespace {

// Both are compared with names already turned to lower case, so they must stay in lower case
// themselves.
const QString kJarisPage = QStringLiteral("jarisflvplayer.html");
const QString kSwfPage = QStringLiteral("swfplay.html");

// Every file under the folder, prefixed with its relative path, a folder's own
// files before those of its subfolders. Folder links are not entered.
void removeunusedCollect(QStringList &out, const QString &folder, const QString &prefix)
{
    // The start folder itself is not tested for being a link; callers do that first. A missing
    // folder gives empty lists and so adds nothing.
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        out.append(prefix + name);
    for (const QFileInfo &sub : dir.entryInfoList(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!sub.isSymLink())
            removeunusedCollect(out, sub.absoluteFilePath(), prefix + sub.fileName() + QLatin1Char('/'));
    }
}

// The text of a page up to its first zero byte.
QString removeunusedPageText(const QByteArray &bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? bytes : bytes.left(zero));
}

} // namespace

ProgressDialogRemoveUnused::ProgressDialogRemoveUnused(QWidget *parent)
    : QProgressDialog(tr("Probíhá vyhledávání souborů"), tr("Zastavit"), 0, 0, parent, Qt::Tool)
{
    setAutoReset(false);
    setAutoClose(false);
    setWindowTitle(tr("Odstranění nepoužitých souborů"));
    // Every item counts, home items and the full column set included: a file is
    // removed only when nothing in the document names it.
    inventory.reset(new DocumentFiles(inventoryOk, nullptr, 0, QString(), false));
    // The trailing slash lets candidates such as "images/a.png" be appended directly. Without a
    // document folder basePath stays empty, and removeUnused closes at once.
    const QString folder = currentDocumentDir();
    if (!folder.isEmpty())
        basePath = QDir(folder).absolutePath() + QLatin1Char('/');
}

// Defined here because the header only declares DocumentFiles, and unique_ptr needs the full type
// to delete it.
ProgressDialogRemoveUnused::~ProgressDialogRemoveUnused() = default;

void ProgressDialogRemoveUnused::showEvent(QShowEvent *event)
{
    QProgressDialog::showEvent(event);
    if (!shown) {
        shown = true;
        QTimer::singleShot(100, this, &ProgressDialogRemoveUnused::removeUnused);
    }
}

void ProgressDialogRemoveUnused::removeUnused()
{
    if (wasCanceled())
        return;
    if (!inventoryOk || basePath.isEmpty()) {
        close();
        return;
    }
    for (const char *folder : {"images", "audio", "video", "ext"}) {
        const QString name = QLatin1String(folder);
        if (!QFileInfo(basePath + name).isSymLink())
            removeunusedCollect(candidates, basePath + name, name + QLatin1Char('/'));
    }
    // Under "swf" the files lying directly in it and directly in "user_swf" are candidates one by
    // one; what happens to the other subfolders depends on their mode.
    const QString swf = basePath + QStringLiteral("swf");
    const bool swfReachable = QFileInfo(swf).isDir() && !QFileInfo(swf).isSymLink();
    const QStringList subfolders =
        swfReachable ? QDir(swf).entryList(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot) : QStringList();
    if (swfReachable) {
        for (const QString &name : QDir(swf).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted))
            candidates.append(QStringLiteral("swf/") + name);
        if (!QFileInfo(swf + QStringLiteral("/user_swf")).isSymLink()) {
            for (const QString &name :
                 QDir(swf + QStringLiteral("/user_swf")).entryList(QDir::Files | QDir::Hidden, QDir::Unsorted))
                candidates.append(QStringLiteral("swf/user_swf/") + name);
        }
    }
    const QHash<QString, quint8> &modes = inventory->exerciseFolderModes;
    // Mode 1 means the folder's files are judged singly. The keys are looked up in lower case, and
    // a name not in the table yields 0, so that folder is judged as a whole.
    const auto singleFiles = [&modes](const QString &name) {
        return !modes.isEmpty() && modes.value(name.toLower()) == 1;
    };
    for (const QString &name : subfolders) {
        // A linked folder of this mode yields no candidates at all, as the folder loop below
        // passes over it too.
        if (singleFiles(name) && !QFileInfo(swf + QLatin1Char('/') + name).isSymLink())
            removeunusedCollect(candidates, swf + QLatin1Char('/') + name,
                                QStringLiteral("swf/") + name + QLatin1Char('/'));
    }
    // Must be taken between the two loops: with 40 files and 3 folders, indexes 0 to 39 are files
    // and 40 to 42 folders.
    fileCount = candidates.size();
    for (const QString &name : subfolders) {
        if (singleFiles(name))
            continue;
        // "user_swf" is never a candidate itself; each of its subfolders is, for example
        // "swf/user_swf/game". If it is a link, its subfolders are still listed here but
        // judgeFolder turns them down.
        if (name.toLower() == QLatin1String("user_swf")) {
            for (const QString &sub : QDir(swf + QLatin1Char('/') + name)
                                          .entryList(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot))
                candidates.append(QStringLiteral("swf/") + name + QLatin1Char('/') + sub);
        } else {
            candidates.append(QStringLiteral("swf/") + name);
        }
    }
    if (candidates.isEmpty()) {
        close();
        return;
    }
    setMaximum(candidates.size());
    index = 0;
    setLabelText(tr("Probíhá zpracování"));
    setValue(0);
    QTimer::singleShot(100, this, &ProgressDialogRemoveUnused::removeUnusedStep);
}

bool ProgressDialogRemoveUnused::reachableWithoutLinks(const QString &candidate) const
{
    // Every folder from the document's folder down to the candidate is a real
    // folder; the candidate itself may be a link (only the link then goes).
    const QStringList parts = candidate.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Dot parts are refused because they could lead the path elsewhere than its text suggests.
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")) || parts.contains(QStringLiteral(".")))
        return false;
    QString path = basePath;
    // Stops before the last part: for "swf/user_swf/a.swf" it tests "swf" and "swf/user_swf", but
    // not the file.
    for (int i = 0; i + 1 < parts.size(); ++i) {
        path += parts.at(i);
        const QFileInfo info(path);
        if (info.isSymLink() || !info.isDir())
            return false;
        path += QLatin1Char('/');
    }
    return true;
}

void ProgressDialogRemoveUnused::removeUnusedStep()
{
    if (wasCanceled() || index >= candidates.size())
        return;
    const QString candidate = candidates.at(index);
    if (index < fileCount) {
        if (!inventory->contains(candidate) && reachableWithoutLinks(candidate))
            removeFile(basePath + candidate);
    } else {
        judgeFolder(candidate);
    }
    ++index;
    if (index < candidates.size()) {
        // The value is set before the timer is armed, since setValue may handle events, a click on
        // the stop button among them; the next step then sees wasCanceled.
        setValue(index);
        QTimer::singleShot(0, this, &ProgressDialogRemoveUnused::removeUnusedStep);
    } else {
        close();
    }
}

// Keeps a variant folder while its base folder is in use: "swf/clock-V2" stays if anything in
// "swf/clock" is used. It works one way only, so use of the variant does not protect the base, and
// one suffix is taken off, so "swf/clock-V2-ES6" looks at "swf/clock-V2".
bool ProgressDialogRemoveUnused::usedThroughTwin(const QString &candidate) const
{
    for (const QString &suffix : {QStringLiteral("-V2"), QStringLiteral("-ES6")}) {
        if (candidate.size() > suffix.size() && candidate.endsWith(suffix, Qt::CaseInsensitive)) {
            bool deeper = false;
            const QStringList used = inventory->filesInFolder(candidate.left(candidate.size() - suffix.size()), deeper);
            if (!used.isEmpty() || deeper)
                return true;
        }
    }
    return false;
}

// Each test that speaks for keeping the folder returns early, so the order is part of the rule:
// links, a used twin and use deeper down must all be ruled out before an empty list of used files
// may remove the whole folder.
void ProgressDialogRemoveUnused::judgeFolder(const QString &candidate)
{
    const QString folderPath = basePath + candidate;
    // A folder reached through a link, or that is one, is left alone.
    if (!reachableWithoutLinks(candidate) || QFileInfo(folderPath).isSymLink())
        return;
    if (usedThroughTwin(candidate))
        return;
    bool deeper = false;
    const QStringList used = inventory->filesInFolder(candidate, deeper);
    if (deeper)
        return;
    if (used.isEmpty()) {
        removeDirRecursive(folderPath);
        return;
    }
    // One used file that is not a player page is enough to keep the folder untouched.
    for (const QString &file : used) {
        const QString lower = file.toLower();
        if (lower != kJarisPage && lower != kSwfPage)
            return;
    }

    // Used only through its player pages: the videos they name stay.
    QStringList references;
    // All pages must yield a video name. If one cannot be opened, is over the limit or names
    // nothing, the list is emptied, even of names found earlier, and the folder is left as it is;
    // otherwise a video known only to that page would count as unused.
    for (const QString &file : used) {
        QFile page(folderPath + QLatin1Char('/') + file);
        if (!page.open(QIODevice::ReadOnly) || page.size() > kPlayerPageLimit) {
            references.clear();
            break;
        }
        const QByteArray bytes = page.readAll();
        const QString value = file.toLower() == kSwfPage ? extractEmbedSrc(removeunusedPageText(bytes))
                                                         : sourceParamOf(bytes);
        if (value.isEmpty()) {
            references.clear();
            break;
        }
        // The page names its video relative to its own folder.
        const QFileInfo target(QDir(folderPath).absoluteFilePath(value));
        // canonicalFilePath is empty for a missing file, so such a target keeps its cleaned path
        // instead.
        const QString resolved = target.exists() ? target.canonicalFilePath() : QDir::cleanPath(target.filePath());
        if (!references.contains(resolved))
            references.append(resolved);
    }
    if (references.isEmpty())
        return;
    const QDir folder(folderPath);
    // The name filters ignore letter case, so "A.FLV" is listed too. Subfolders are not searched,
    // and files of other types stay.
    for (const QFileInfo &video :
         folder.entryInfoList({QStringLiteral("*.flv"), QStringLiteral("*.f4v")}, QDir::Files | QDir::Hidden,
                              QDir::Unsorted)) {
        const QString path = video.isSymLink() ? QDir::cleanPath(video.absoluteFilePath()) : video.canonicalFilePath();
        if (!references.contains(path) && !references.contains(QDir::cleanPath(video.absoluteFilePath())))
            removeFile(video.absoluteFilePath());
    }
}

void removeUnusedDocumentFiles()
{
    // Running the dialog is enough, as its first showEvent starts the work.
    ProgressDialogRemoveUnused dialog(dialogParentWindow());
    execDialogOnStack(&dialog);
}

} // namespace zt
