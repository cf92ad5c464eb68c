/*
 * Finds the files a web item needs and uses them to weigh a title's own folder against its home
 * folder. readWebItemFiles turns the item's database row into document paths, and
 * webItemFilesPresent counts which of the two folders misses more of them. The first listed file
 * is the item's page itself, and the count relies on that position. Both functions may rewrite the
 * path they are given. The row is read over the default database connection, which must be open
 * already.
 */
#include "document/content/webitemfiles.h"

#include "common/paths/documentpaths.h"
#include "config/debuglog.h"
#include "document/scrivofile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace zt {

namespace {

// A document path made of a row's name: relative, no "." or ".." parts.
bool webitemfilesIsPlainPath(const QString &path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':'))
        || path.contains(QLatin1Char('\\')))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (part == QLatin1String("..") || part == QLatin1String("."))
            return false;
    }
    return true;
}

bool webitemfilesExists(const QString &prefix, const QString &path)
{
    return QFileInfo::exists(prefix + path);
}

} // namespace

// When it returns false, stamp has been reset and the other outputs are untouched, because they
// are filled only after the row has been read.
bool readWebItemFiles(QStringList &files, QString &exerciseFolder, QString &templateName, ResourceStamp &stamp,
                      QString &path, bool svgTextItem, int webItemId)
{
    stamp = ResourceStamp();
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() != 3 || parts.first().toLower() != QLatin1String("swf"))
        return false;
    QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
    if (!db.isOpen())
        return false;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select files, tmpl, xml from web_files where id = :id;"));
    q.bindValue(QStringLiteral(":id"), webItemId);
    if (!q.exec() || !q.next())
        return false;
    exerciseFolder = QStringLiteral("swf/") + parts.at(1) + QLatin1Char('/');
    const QString fileText = q.value(0).toString();
    templateName = q.value(1).toString();
    const QString xmlText = q.value(2).toString();

    if (svgTextItem && fileText == QLatin1String("SVGTEXT") && templateName.isEmpty() && xmlText.isEmpty()) {
        path = parts.at(0) + QLatin1Char('/') + parts.at(1) + QStringLiteral("/SVGTEXT");
        files = QStringList{path};
        return true;
    }

    const std::optional<QStringList> resourceFiles = listTemplateResourceFiles(templateName);
    bool usesResources = false;
    files = QStringList{path};
    // Duplicates are found in lower case, so "A.mp3" and "a.mp3" are listed once, in the spelling
    // that came first.
    QSet<QString> seen{path.toLower()};
    const QStringList names = (fileText + QLatin1Char(':') + xmlText).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &name : names) {
        if (resourceFiles && resourceFiles->contains(name)) {
            usesResources = true;
            continue;
        }
        // A title made on Windows may separate a name's folders with "\".
        const QString relative = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
        // For an item in swf/ex1/, "d.mp3" becomes swf/ex1/d.mp3, "../b/c.swf" becomes swf/b/c.swf
        // and "../../img/a.png" becomes img/a.png. The longer prefix must be tested first, since
        // such a name also starts with "../" and would then keep a ".." part and be skipped.
        QString documentPath;
        if (relative.startsWith(QLatin1String("../../")))
            documentPath = relative.mid(6);
        else if (relative.startsWith(QLatin1String("../")))
            documentPath = QStringLiteral("swf/") + relative.mid(3);
        else
            documentPath = exerciseFolder + relative;
        // The row names files of the title; one that leaves it is not one.
        if (!webitemfilesIsPlainPath(documentPath)) {
            debugLog(QStringLiteral("readWebItemFiles: name outside the title folder skipped for item %1: %2")
                         .arg(webItemId)
                         .arg(name));
            continue;
        }
        const QString lower = documentPath.toLower();
        if (seen.contains(lower))
            continue;
        seen.insert(lower);
        files << documentPath;
    }
    if (usesResources)
        stamp = ResourceStamp::current();
    return true;
}

bool webItemFilesPresent(QString &path, bool svgTextItem, const QString &author, int webItemId)
{
    // States 1 and 0 settle the answer; any other state leads to the comparison of the folders.
    const int state = homeFolderState(author);
    if (state == 1)
        return true;
    if (state == 0)
        return false;
    if (path.isEmpty())
        return false;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString documentDir = currentDocumentDir();
    const QString titlePrefix = documentDir + QLatin1Char('/');

    ScrivoFile *document = currentDocument();
    QStringList files;
    QString exerciseFolder;
    QString templateName;
    ResourceStamp stamp;
    if (webItemId > 0 && document && author == document->document().createdBy
        && readWebItemFiles(files, exerciseFolder, templateName, stamp, path, svgTextItem, webItemId)) {
        // The page decides before the other files: missing from the title folder gives true,
        // missing from the home folder alone gives false.
        if (!webitemfilesExists(titlePrefix, path))
            return true;
        const QString homePrefix = homeTitlePath(documentDir) + QLatin1Char('/');
        if (!webitemfilesExists(homePrefix, path))
            return false;
        files.removeFirst();
        if (files.isEmpty())
            return false;
        // Files missing from the home folder minus those missing from the title folder: below zero
        // gives true, a tie false. The loop stops once the files left cannot change that. With
        // three files, the first two missing from the title folder only, balance is -2 with one
        // left, and -2 + 1 < 0 returns true.
        int balance = 0;
        for (int i = 0; i < files.size(); ++i) {
            if (!webitemfilesExists(homePrefix, files.at(i)))
                ++balance;
            if (!webitemfilesExists(titlePrefix, files.at(i)))
                --balance;
            const int left = files.size() - 1 - i;
            if (balance - left >= 0)
                return false;
            if (balance + left < 0)
                return true;
        }
        return false;
    }

    // Without a usable row, the title folder alone is examined.
    const QFileInfo own(titlePrefix + path);
    if (!own.exists())
        return true;
    // The page itself is one entry, so fewer than 2 means that it stands alone in its folder,
    // hidden files counted.
    if (own.fileName() == QLatin1String("swfplay.html"))
        return own.absoluteDir().entryList(QDir::Files | QDir::Hidden | QDir::System).size() < 2;
    return false;
}

} // namespace zt
