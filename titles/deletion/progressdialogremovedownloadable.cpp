/*
 * Deletes the media files of a title in small steps so that the progress dialog stays responsive.
 * start reads the database once and sorts the sources into two lists: files to delete directly and
 * player pages that merely name the file to delete. step then takes one entry per call, the files
 * first, and returns false when both lists are empty, after reporting failures. Document-relative
 * names go through confinedPath before removeListed deletes and counts them.
 */
#include "titles/deletion/progressdialogremovedownloadable.h"
#include "config/iniconfig.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/folders.h"
#include "common/files/pathtests.h"
#include "common/tables/constanttables.h"
#include "document/content/webitemcontent.h"
#include "document/content/webitemtemplatepage.h"
#include "document/records/fileitem.h"
#include "document/records/fileitemcache.h"
#include "document/records/scrivofilecache.h"
#include "document/scrivofile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <cmath>

namespace zt {

namespace {

QString removedlTr(const char *text)
{
    return QCoreApplication::translate("zt::ProgressDialogRemoveDownloadable", text);
}

// Gives the bare file name for comparison, so "Media\SwfPlay.html" yields "swfplay.html". The
// backslashes are replaced first because outside Windows QFileInfo would take them as part of the
// name.
QString removedlLowerFileName(const QString &src)
{
    QString s = src;
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(s).fileName().toLower();
}

} // namespace

// The connection is borrowed, not owned, and must be open when start runs; step works from the
// lists alone.
ProgressDialogRemoveDownloadable::ProgressDialogRemoveDownloadable(QWidget *parent, QSqlDatabase *database,
                                                                   const QString &folder, int level)
    : ProgressDialogBreakable(removedlTr("Zastavit"), parent), database(database), folder(folder), level(level)
{
}

// With the folder /t/x, "media\a.mp4" gives /t/x/media/a.mp4, while "media/../a.mp4" gives an
// empty string. Callers take the empty string as an order to skip the entry.
QString ProgressDialogRemoveDownloadable::confinedPath(const QString &folder, const QString &relative)
{
    // QDir judges by the rules of the running platform, so Windows paths are tested separately.
    if (relative.isEmpty() || isWindowsAbsolutePath(relative) || QDir::isAbsolutePath(relative))
        return QString();
    QString raw = relative;
    raw.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // No ".." step at all, even one that would stay inside after cleaning.
    if (raw.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QString();
    const QString rel = normalizeSlashPath(raw);
    if (rel.isEmpty() || rel.startsWith(QLatin1Char('/')))
        return QString();
    const QDir base(folder);
    const QString path = QDir::cleanPath(base.absolutePath() + QLatin1Char('/') + rel);
    // The folder itself is refused too, as a source such as "." would lead to it.
    if (!isInsideDir(path, base) || QDir(path) == base)
        return QString();
    // The folder the file lies in, with its links resolved, must still be inside
    // the title's folder: a linked media folder is not followed out of it.
    const QString realBase = QFileInfo(base.absolutePath()).canonicalFilePath();
    // The nearest folder above the file that exists: folders that do not exist
    // hold no link.
    QString parent = QFileInfo(path).absolutePath();
    // The length test ends the climb at the title's folder. If only /t/x/a exists, the file
    // /t/x/a/b/c/d.mp4 is judged by /t/x/a.
    while (!QFileInfo::exists(parent) && parent.size() > base.absolutePath().size())
        parent = QFileInfo(parent).absolutePath();
    const QString realParent = QFileInfo(parent).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, and then nothing can be proved
    // about where the file lies.
    if (realBase.isEmpty() || realParent.isEmpty())
        return QString();
    // The slash keeps a neighbour such as /t/xy from passing as a part of /t/x.
    if (realParent != realBase && !realParent.startsWith(realBase + QLatin1Char('/')))
        return QString();
    return path;
}

// The wording follows both counts: with one failure and nothing removed it speaks of "the file",
// with one failure among successes of "one file", and with several failures of "the files" or
// "some files". The hint about running as administrator is added to each.
QString ProgressDialogRemoveDownloadable::failureText(int removed, int failed)
{
    if (failed <= 0)
        return QString();
    QString text;
    if (failed == 1)
        text = removed == 0 ? removedlTr("Soubor se nepodařilo smazat.") : removedlTr("Jeden soubor se nepodařilo smazat.");
    else
        text = removed == 0 ? removedlTr("Soubory se nepodařilo smazat.")
                            : removedlTr("Některé soubory se nepodařilo smazat.");
    return text
           + removedlTr("<br><a href=\"%1\">Spusťte aplikaci jako správce</a> a akci zopakujte.").arg(adminHelpAddress());
}

bool ProgressDialogRemoveDownloadable::start()
{
    removed = 0;
    failed = 0;
    const DocumentRecord document = readDocumentRecord(*database, 1);
    // An empty creator must stop here: otherwise items with an empty creator would match it below
    // and be taken for published ones.
    if (document.id < 0 || document.createdBy.isEmpty() || document.createdOn.isEmpty())
        return false;
    const QList<FileItem> items = ScrivoFile::findItems(-1, -1, QString(), QString(), QString(), database);
    for (const FileItem &item : items) {
        // Items of other creators belong to users and items marked home are kept, so neither lose
        // their files.
        if (item.createdBy != document.createdBy || item.home)
            continue;
        const QString &type = item.type;
        if (!item.src.isEmpty() && sourceKind(type, item.src) < 0) {
            // Videos are tested before the level because they go at each of the three levels.
            if (type == QLatin1String("video") || type == QLatin1String("video2")) {
                files << item.src;
            } else if (level == 2) {
                if (type == QLatin1String("web") && removedlLowerFileName(item.src) == QLatin1String("jarisflvplayer.html"))
                    playerPages << item.src;
            } else if (type == QLatin1String("image")) {
                // Level 1 keeps an image whose name yields a page number; level 0 takes it as
                // well.
                if (level == 0 || pageNumberFromImageName(item.src) < 0)
                    files << item.src;
            } else if (type == QLatin1String("timeline") || type == QLatin1String("model3d") || type == QLatin1String("svg")
                       || type == QLatin1String("audio") || type == QLatin1String("extapp")) {
                files << item.src;
            } else if (type == QLatin1String("web") && removedlLowerFileName(item.src) == QLatin1String("swfplay.html")) {
                playerPages << item.src;
            }
        }
        // The preview is judged apart from the source, so an item with an empty source can still
        // lose its preview.
        if (level != 2 && !item.prevImg.isEmpty() && !FileItemCache::hasHighresImage(type))
            files << item.prevImg;
    }
    // Without entries there is nothing to show, and the division below would have a zero divisor.
    const int entries = files.size() + playerPages.size();
    if (entries == 0)
        return false;
    setMaximum(2147483647);
    // Spreads the entries over nearly the whole int range. With 4 entries a step is 536870911.5,
    // so after the first one, with 3 left, the value is 536870911.
    progressStep = 2147483646.0 / entries;
    return true;
}

void ProgressDialogRemoveDownloadable::removeListed(const QString &path)
{
    if (path.isEmpty())
        return;
    // Only real outcomes are counted: a refused path or a file that is already gone is neither
    // removed nor failed. The link test is needed because exists follows links and is false for a
    // broken one.
    if (removeFile(path))
        ++removed;
    else if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
        ++failed;
}

bool ProgressDialogRemoveDownloadable::step()
{
    if (!files.isEmpty()) {
        removeListed(confinedPath(folder, files.takeFirst()));
    } else if (!playerPages.isEmpty()) {
        const QString entry = playerPages.takeFirst();
        const QString pagePath = confinedPath(folder, entry);
        QFile page(pagePath);
        if (!pagePath.isEmpty() && page.open(QIODevice::ReadOnly)) {
            QByteArray bytes = page.readAll();
            page.close();
            // The page's text is taken to end at the first zero byte.
            const int zero = bytes.indexOf('\0');
            if (zero >= 0)
                bytes.truncate(zero);
            // The two kinds of listed page name their media differently: swfplay.html in an embed
            // source, the other in a source parameter.
            const QString reference = removedlLowerFileName(entry) == QLatin1String("swfplay.html")
                                          ? extractEmbedSrc(QString::fromUtf8(bytes))
                                          : sourceParamOf(bytes);
            if (!reference.isEmpty()) {
                // The reference is relative to the page's own folder, and must
                // still lie inside the title's folder.
                const QString pageFolderRel =
                    QFileInfo(QString(entry).replace(QLatin1Char('\\'), QLatin1Char('/'))).path();
                // The page "media/p/swfplay.html" with the reference "a.swf" gives
                // "media/p/a.swf"; a page directly in the title's folder has the path "." and the
                // reference is used as it is.
                const QString rel = pageFolderRel == QLatin1String(".") ? reference
                                                                         : pageFolderRel + QLatin1Char('/') + reference;
                // The reference is tested by itself because an absolute path would look relative
                // once the page's folder stands before it.
                if (!isWindowsAbsolutePath(reference) && !QDir::isAbsolutePath(reference))
                    removeListed(confinedPath(folder, rel));
            }
        }
    } else {
        // Runs once both lists are empty, so the counts are final.
        const QString text = failureText(removed, failed);
        if (!text.isEmpty())
            modalCritical(this, removedlTr("Nelze smazat"), text);
        return false;
    }
    const int left = files.size() + playerPages.size();
    // Computed from what is left, so rounding errors do not add up. The last entry gives
    // 2147483646, one below the maximum.
    setValue(static_cast<int>(2147483646 - std::llround(left * progressStep)));
    return true;
}

} // namespace zt
