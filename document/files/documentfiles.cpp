/*
 * Builds an in-memory list of the media files a document's items refer to, then answers questions
 * from it without going back to the database. The constructor does the reading: it loads the
 * web_files rows into a hash, walks the items rows, normalises each stored path and records it
 * through addEntry, while giveFolderMode notes how each exercise folder is used. At the end it
 * sorts a second list of the same pointers by file name. The lookups by path depend on that order,
 * because equalNameRange searches it by halves and hasLaterDuplicate takes positions in it.
 */
#include "document/files/documentfiles.h"

#include "common/resources/resourcestamp.h"

#include "common/tables/constanttables.h"
#include "common/parsing/packedtext.h"
#include "common/files/pathtests.h"
#include "document/records/fileitemcache.h"
#include "document/records/itemprops.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>

namespace zt {

namespace {

// A stored path in the form the inventory keeps: "\" read as "/", "." and ".."
// resolved, no leading "./". Null for a path that is absolute (also in a Windows
// form, or a resource path) or that leads out of the media folder, and for the
// media folder itself.
QString documentfilesNormalized(const QString &stored)
{
    QString path = stored;
    // The separators are turned first so that the tests below see a single form: "img\..\a.png"
    // becomes "img/../a.png" and then "a.png".
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.isEmpty() || isWindowsAbsolutePath(path) || QDir::isAbsolutePath(path))
        return QString();
    // Cleaning moves any ".." that cannot be resolved to the front, so looking at the start is
    // enough to find a path that leaves the folder: "a/../../b.png" becomes "../b.png" and gives
    // null. A name such as "..a/b.png" stays, because the test includes the slash.
    path = QDir::cleanPath(path);
    while (path.startsWith(QLatin1String("./")))
        path.remove(0, 2);
    if (path.isEmpty() || path == QLatin1String(".") || path == QLatin1String("..")
        || path.startsWith(QLatin1String("../")))
        return QString();
    return path;
}

// The folder part of a normalised path, "." when there is none.
QString documentfilesFolderOf(const QString &path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QStringLiteral(".") : path.left(slash);
}

// A normalised path below "swf/" with more than two parts: its exercise folder
// (the second part) in lower case; null otherwise.
QString documentfilesExerciseFolder(const QString &path)
{
    if (!path.startsWith(QLatin1String("swf/"), Qt::CaseInsensitive))
        return QString();
    // "swf/Ab/page.html" has three parts and gives "ab"; "swf/page.html" has two and gives null.
    // Callers test isNull, which works because a skipped empty part can never be returned here.
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.size() > 2 ? parts.at(1).toLower() : QString();
}

// An entry's path as normalised paths are written: "a.png" rather than "./a.png".
QString documentfilesEntryKey(const BalancedSortTreeInt64DirString *entry)
{
    const QString folder = entry->folder.path();
    return folder == QLatin1String(".") ? entry->fileName : folder + QLatin1Char('/') + entry->fileName;
}

// What the item loop needs of one web_files row: files is a colon-separated list, with the xml
// column's value joined on as a further name, and tmpl is the template name.
struct DocumentfilesWebRow {
    QString files;
    QString tmpl;
};

} // namespace

BalancedSortTreeInt64DirString::BalancedSortTreeInt64DirString(qint64 itemId, const QString &folder,
                                                               const QString &fileName)
    : itemId(itemId), folder(folder), fileName(fileName)
{
}

BalancedSortTreeInt64DirString::~BalancedSortTreeInt64DirString() = default;

int BalancedSortTreeInt64DirString::compare(const BalancedSortTreeData *other, qint32 sortMode) const
{
    // The cast is unchecked, so both sides must be of this class. Ids are compared rather than
    // subtracted, since a 64-bit difference might not fit the int that is returned.
    const auto *o = static_cast<const BalancedSortTreeInt64DirString *>(other);
    if (sortMode == 1)
        return QString::compare(fileName, o->fileName, Qt::CaseInsensitive);
    return itemId < o->itemId ? -1 : (itemId > o->itemId ? 1 : 0);
}

DocumentFiles::DocumentFiles(bool &ok, QSqlDatabase *database, int filter, const QString &login,
                             bool reduced)
{
    // Stays false on the early returns below, so a caller can tell unreadable items from a
    // document that uses no files.
    ok = false;
    if ((filter & OnlyLoginItems) && (filter & OtherLoginItems))
        return;
    QStringList clauses;
    // In SQL a null home is not "<> 1", so without the first test such rows would be left out as
    // well.
    if (filter & ExcludeHomeItems)
        clauses << QStringLiteral("home is null or home <> 1");
    const bool bindLogin = filter & (OnlyLoginItems | OtherLoginItems);
    if (filter & OnlyLoginItems)
        clauses << QStringLiteral("created_by=:login");
    if (filter & OtherLoginItems)
        clauses << QStringLiteral("created_by<>:login");
    QString where;
    // Each clause gets its own brackets because "and" binds tighter than "or". Filter 3 gives "
    // where (home is null or home <> 1) and (created_by=:login)".
    for (int i = 0; i < clauses.size(); ++i)
        where += (i == 0 ? QStringLiteral(" where (") : QStringLiteral(" and (")) + clauses.at(i)
                 + QLatin1Char(')');

    const QSqlDatabase db = database ? *database : QSqlDatabase::database();
    QSqlQuery q(db);
    q.setForwardOnly(true);

    QHash<qint64, DocumentfilesWebRow> webRows;
    // A failure here does not fail the inventory: the hash stays empty, items are read as if they
    // had no web row, and webFilesRead stays false, which is what makes swfPlayerPages search. The
    // rows are read in full first because the same query object then runs the items statement.
    webFilesRead = q.exec(QStringLiteral("select id, files, tmpl, xml from web_files;"));
    if (webFilesRead) {
        while (q.next()) {
            QString files = q.value(1).toString();
            const QString xml = q.value(3).toString();
            if (!xml.isEmpty())
                files = files.isEmpty() ? xml : files + QLatin1Char(':') + xml;
            webRows.insert(q.value(0).toLongLong(), DocumentfilesWebRow{files, q.value(2).toString()});
        }
    }

    // Older files lack the later columns; the first statement that runs decides.
    static const char *const statements[] = {
        "select id, type, src, prev_img, highres_img, prop from items",
        "select id, type, src, prev_img, highres_img from items",
        "select id, type, src, prev_img from items",
    };
    // The number of columns the successful statement selects: 6, 5 or 4 for index 0, 1 or 2. The
    // loop further down checks it before it touches highres_img or prop. A reduced read starts at
    // index 1 and so never gets prop.
    int columns = 0;
    for (int i = reduced ? 1 : 0; i < 3; ++i) {
        if (!q.prepare(QLatin1String(statements[i]) + where))
            continue;
        if (bindLogin)
            q.bindValue(QStringLiteral(":login"), login);
        if (q.exec()) {
            columns = 6 - i;
            break;
        }
    }
    if (columns == 0)
        return;
    ok = true;

    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        const QString type = q.value(1).toString();
        const QString src = q.value(2).toString();

        if (!src.isEmpty()) {
            // A kind of zero or more means src is not taken as a path, and the item adds no source
            // file. Of the negative kinds, -2 marks an exercise folder used whole.
            const int kind = sourceKind(type, src);
            const QString path = kind < 0 ? documentfilesNormalized(src) : QString();
            if (!path.isEmpty()) {
                bool addSource = true;
                const QString exerciseFolder = documentfilesExerciseFolder(path);
                if (!exerciseFolder.isNull()) {
                    const auto web = webRows.constFind(id);
                    // The web row applies when the page lies directly in its exercise folder, as
                    // in "swf/ab/index.html". A deeper page takes one of the branches below even
                    // when it has a row.
                    if (path.split(QLatin1Char('/'), Qt::SkipEmptyParts).size() == 3
                        && web != webRows.constEnd()) {
                        // The page of an SVG-glyph text is not needed by a reduced copy.
                        if (reduced && web->files == QLatin1String("SVGTEXT") && web->tmpl.isEmpty())
                            addSource = false;
                        QStringList group;
                        if (addSource)
                            group << path.toLower();
                        const QString sourceFolder = documentfilesFolderOf(path);
                        for (const QString &part : web->files.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
                            QString listed = part;
                            listed.replace(QLatin1Char('\\'), QLatin1Char('/'));
                            // Tested before the folder is put in front, since afterwards "/x.js"
                            // would read as "swf/ab/x.js" and pass for a relative path.
                            if (isWindowsAbsolutePath(listed) || QDir::isAbsolutePath(listed))
                                continue;
                            // Listed names count from the page's folder, so "../common/x.js"
                            // beside "swf/ab/index.html" becomes "swf/common/x.js". Such a file
                            // gets an entry, but no mode is given to its folder here.
                            const QString file =
                                documentfilesNormalized(sourceFolder + QLatin1Char('/') + listed);
                            if (file.isEmpty())
                                continue;
                            addEntry(id, file);
                            // Lower case keeps the group to distinct files, so a page that lists
                            // itself does not count as two. The entry above is added regardless,
                            // once per use.
                            const QString lower = file.toLower();
                            if (!group.contains(lower))
                                group << lower;
                        }
                        if (group.size() > 1)
                            fileGroups << group;
                        QStringList &templates = exerciseFolderTemplates[exerciseFolder];
                        if (!web->tmpl.isEmpty() && !templates.contains(web->tmpl))
                            templates << web->tmpl;
                        giveFolderMode(path, 1, false);
                    } else if (kind == -2) {
                        // The one call that replaces a mode. As 1 is given only to folders without
                        // a mode, 255 wins whatever order the rows come in.
                        giveFolderMode(path, 255, true);
                    } else {
                        giveFolderMode(path, 1, false);
                    }
                }
                if (addSource) {
                    addEntry(id, path);
                    const QFileInfo info(path);
                    // A video brings its subtitle file of the same base name: "v/talk.en.webm"
                    // adds "v/talk.en.vtt". The disk is not looked at, so the entry may name a
                    // file that does not exist.
                    if (info.suffix().toLower() == QLatin1String("webm")) {
                        const QString folder = documentfilesFolderOf(path);
                        const QString vtt = info.completeBaseName() + QStringLiteral(".vtt");
                        addEntry(id, folder == QLatin1String(".") ? vtt : folder + QLatin1Char('/') + vtt);
                    }
                }
            }
        }

        const QString prevImg = q.value(3).toString();
        if (!prevImg.isEmpty() && !FileItemCache::hasHighresImage(type)) {
            const QString path = documentfilesNormalized(prevImg);
            if (!path.isEmpty()) {
                addEntry(id, path);
                giveFolderMode(path, 1, false);
            }
        }

        if (columns >= 5) {
            const QString highres = q.value(4).toString();
            const QString path = documentfilesNormalized(highres);
            if (!path.isEmpty()) {
                addEntry(id, path);
                giveFolderMode(path, 1, false);
            }
        }

        // These members get entries but no folder mode, which matters to collectForCopy when one
        // lies in an exercise folder.
        if (columns == 6 && type == QLatin1String("model3d")) {
            const QString internal = propValue(q.value(5).toString(), QStringLiteral("InternalFiles"));
            for (const QString &member : splitQuotedList(internal)) {
                const QString path = documentfilesNormalized(member);
                if (!path.isEmpty())
                    addEntry(id, path);
            }
        }
    }

    if (entries.isEmpty())
        return;
    // The sort works on base class pointers, so the list is copied and cast back; entries keeps
    // the order found. Mode 1 must order names as equalNameRange compares them, or its search
    // would miss files.
    std::vector<BalancedSortTreeData *> sorted(entries.cbegin(), entries.cend());
    BalancedSortTree::sort(sorted.data(), int(sorted.size()), 1);
    sortedEntries.reserve(sorted.size());
    for (BalancedSortTreeData *entry : sorted)
        sortedEntries.push_back(static_cast<BalancedSortTreeInt64DirString *>(entry));
}

DocumentFiles::~DocumentFiles()
{
    // Both lists hold the same pointers, so the objects are deleted through entries alone.
    sortedEntries.clear();
    qDeleteAll(entries);
}

void DocumentFiles::addEntry(qint64 itemId, const QString &path)
{
    // Expects a normalised, non-empty path. Without a slash the index is -1, so mid(0) takes the
    // whole text as the name and the folder becomes ".".
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    entries.append(new BalancedSortTreeInt64DirString(itemId, documentfilesFolderOf(path),
                                                      path.mid(slash + 1)));
}

// Gives a path's exercise folder a mode: always when replace is set and the
// folder has not got that mode, otherwise only when it has none yet.
void DocumentFiles::giveFolderMode(const QString &path, quint8 mode, bool replace)
{
    const QString folder = documentfilesExerciseFolder(path);
    if (folder.isNull())
        return;
    if (replace || !exerciseFolderModes.contains(folder))
        exerciseFolderModes.insert(folder, mode);
}

void DocumentFiles::equalNameRange(const QString &name, int &first, int &last) const
{
    // For "b.png" among a.png, B.png, b.png and c.png the range is 1 to 3. A name that is not
    // there, or an empty list, gives first equal to last, so the callers' loops do not run.
    const auto lower = std::lower_bound(
        sortedEntries.cbegin(), sortedEntries.cend(), name,
        [](const BalancedSortTreeInt64DirString *e, const QString &n) {
            return QString::compare(e->fileName, n, Qt::CaseInsensitive) < 0;
        });
    const auto upper = std::upper_bound(
        lower, sortedEntries.cend(), name, [](const QString &n, const BalancedSortTreeInt64DirString *e) {
            return QString::compare(n, e->fileName, Qt::CaseInsensitive) < 0;
        });
    first = int(lower - sortedEntries.cbegin());
    last = int(upper - sortedEntries.cbegin());
}

bool DocumentFiles::isTemplateResourceFile(const QString &path) const
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!p.left(4).toLower().startsWith(QLatin1String("swf/")))
        return false;
    // The search starts behind "swf/". The name is all that follows the folder, subfolders
    // included: "swf/Ab/js/x.js" gives "ab" and "js/x.js".
    const int slash = p.indexOf(QLatin1Char('/'), 4);
    if (slash < 0)
        return false;
    const QString folder = p.mid(4, slash - 4).toLower();
    const QString name = p.mid(slash + 1);
    for (const QString &templateName : exerciseFolderTemplates.value(folder)) {
        const std::optional<QStringList> listing = listTemplateResourceFiles(templateName);
        if (listing && listing->contains(name))
            return true;
    }
    return false;
}

bool DocumentFiles::contains(const QString &path) const
{
    const QString wanted = documentfilesNormalized(path);
    if (wanted.isEmpty())
        return false;
    int first = 0;
    int last = 0;
    // The range narrows the search to files of the same name; the folder still has to match, so
    // whole paths are compared within it.
    equalNameRange(wanted.mid(wanted.lastIndexOf(QLatin1Char('/')) + 1), first, last);
    for (int i = first; i < last; ++i)
        if (QString::compare(documentfilesEntryKey(sortedEntries[size_t(i)]), wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool DocumentFiles::hasLaterDuplicate(const QString &path, int position) const
{
    const QString wanted = documentfilesNormalized(path);
    if (wanted.isEmpty())
        return false;
    int first = 0;
    int last = 0;
    equalNameRange(wanted.mid(wanted.lastIndexOf(QLatin1Char('/')) + 1), first, last);
    const Qt::CaseSensitivity cs = caseSensitiveFileNames ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Files with the same path share a name and so lie in one range, which makes it enough to
    // search up to its end. With the same path at positions 4 and 5, the answer is true for 4 and
    // false for 5, so a caller that skips on true takes the file once, at its last position.
    for (int i = std::max(first, position + 1); i < last; ++i)
        if (QString::compare(documentfilesEntryKey(sortedEntries[size_t(i)]), wanted, cs) == 0)
            return true;
    return false;
}

QStringList DocumentFiles::filesInFolder(const QString &folder, bool &deeper) const
{
    deeper = false;
    QString wanted = folder;
    wanted.replace(QLatin1Char('\\'), QLatin1Char('/'));
    wanted = wanted.isEmpty() ? QStringLiteral(".") : QDir::cleanPath(wanted);
    while (wanted.startsWith(QLatin1String("./")))
        wanted.remove(0, 2);
    wanted = wanted.toLower();
    const bool top = wanted == QLatin1String(".");
    // The closing slash keeps "img2" from counting as a subfolder of "img". Entry folders carry no
    // leading "./", so for the media folder itself any other folder counts as deeper.
    const QString below = wanted + QLatin1Char('/');
    QStringList names;
    for (int i = entries.size() - 1; i >= 0; --i) {
        const BalancedSortTreeInt64DirString *entry = entries.at(i);
        const QString entryFolder = entry->folder.path().toLower();
        if (entryFolder == wanted) {
            if (!names.contains(entry->fileName))
                names << entry->fileName;
        } else if (top || entryFolder.startsWith(below)) {
            deeper = true;
        }
    }
    return names;
}

void DocumentFiles::swfPlayerPages(QStringList &pages) const
{
    // With web_files readable nothing is appended, even if the inventory holds such pages.
    if (webFilesRead)
        return;
    for (const BalancedSortTreeInt64DirString *entry : sortedEntries) {
        const QString path = entryPath(entry);
        if (!path.startsWith(QLatin1String("swf/"), Qt::CaseInsensitive))
            continue;
        const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (parts.size() == 3 && parts.at(2).toLower() == QLatin1String("swfplay.html")
            && !pages.contains(path))
            pages << path;
    }
}

void DocumentFiles::collectForCopy(QStringList &plainFiles, QStringList &exerciseFiles,
                                   QStringList &exerciseFolders) const
{
    const Qt::CaseSensitivity cs = caseSensitiveFileNames ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int i = 0; i < int(sortedEntries.size()); ++i) {
        const QString path = entryPath(sortedEntries[size_t(i)]);
        const QString folder = documentfilesExerciseFolder(path);
        if (folder.isNull()) {
            if (!hasLaterDuplicate(path, i))
                plainFiles << path;
            continue;
        }
        // A folder that was given no mode reads as 0 here and is taken whole, just like one with
        // 255.
        if (exerciseFolderModes.value(folder) == 1) {
            if (!hasLaterDuplicate(path, i))
                exerciseFiles << path;
            continue;
        }
        const QString whole = QStringLiteral("swf/") + path.split(QLatin1Char('/'), Qt::SkipEmptyParts).at(1);
        // Folders the caller already had in the list are respected too, and cleaned first so that
        // "swf/ab/" matches "swf/ab". The two file lists are not checked this way; their files are
        // distinct within this inventory only.
        const bool listed = std::any_of(exerciseFolders.cbegin(), exerciseFolders.cend(),
                                        [&](const QString &f) {
                                            return QString::compare(QDir::cleanPath(f), whole, cs) == 0;
                                        });
        if (!listed)
            exerciseFolders << whole;
    }
}

QString DocumentFiles::entryPath(const BalancedSortTreeInt64DirString *entry)
{
    // Unlike documentfilesEntryKey this keeps the "./" of files in the media folder itself, so
    // normalise the result before comparing it with a normalised path, as hasLaterDuplicate does.
    return entry->folder.path() + QLatin1Char('/') + entry->fileName;
}

} // namespace zt
