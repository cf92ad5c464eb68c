/*
 * Reads the item rows of the page, turns each into a short list of stored paths and copies these
 * one after another, checking source and target before each copy. The first failure ends the run
 * with its message, and what was copied before it stays at the target. Running it again passes
 * over single files that already arrived with the same bytes.
 */
#include "document/files/webfilesrecord.h"

#include "common/files/folders.h"
#include "common/files/pathcase.h"
#include "common/files/pathtests.h"
#include "document/records/fileitemcache.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace zt {

namespace {

QString webfilesrecordTr(const char *text)
{
    return QCoreApplication::translate("zt::WebFilesRecord", text);
}

// The sizes are compared first, so files of different length are told apart without reading them,
// and the loop need only watch for the end of the first. Reading goes in pieces of 65536 bytes. A
// file that cannot be opened counts as different, which the caller reports as a collision.
bool webfilesrecordSameBytes(const QString &a, const QString &b)
{
    QFile first(a);
    QFile second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    while (!first.atEnd()) {
        if (first.read(1 << 16) != second.read(1 << 16))
            return false;
    }
    return true;
}

struct WebfilesrecordPath {
    QString stored;
    bool folder = false;  // the whole folder of folder-based content
};

// The relative paths one row uses, in the order they are copied.
QList<WebfilesrecordPath> webfilesrecordPathsOf(const FileItemCache &row)
{
    QList<WebfilesrecordPath> paths;
    // Drops empty, resource and address paths, and those already listed for this row: a row whose
    // src and highres_img are the same file yields one copy. The folder flag is part of the
    // comparison, as a file and a folder are copied in different ways.
    const auto add = [&paths](const QString &path, bool folder) {
        QString p = normalizeSlashPath(path);
        if (p.isEmpty() || p.startsWith(QLatin1String(":/")) || p.contains(QLatin1String("://")))
            return;
        for (const WebfilesrecordPath &known : qAsConst(paths))
            if (known.stored == p && known.folder == folder)
                return;
        paths.append({p, folder});
    };
    const int kind = sourceKind(row.type, row.src);
    // Kind -1 takes the source file alone and -2 the folder around it; with another kind src adds
    // nothing, but the picture columns below are still looked at.
    if (kind == -1) {
        add(row.src, false);
    } else if (kind == -2) {
        // "ex/12/index.html" gives the folder "ex/12". A bare "index.html" has no slash, so only
        // the file is taken: its folder would be the whole document folder.
        const QString s = normalizeSlashPath(row.src);
        const int slash = s.lastIndexOf(QLatin1Char('/'));
        const QString folder = slash <= 0 ? QString() : s.left(slash);
        if (folder.isEmpty() || folder == QLatin1String("."))
            add(s, false);
        else
            add(folder, true);
    }
    add(row.highresImg, false);
    if (!FileItemCache::isPictureType(row.type))
        add(row.prevImg, false);
    return paths;
}

} // namespace

QString getWebFilesRecord(QSqlDatabase &connection, const QString &fromFolder, const QString &toFolder, int pageId)
{
    const QString from = QDir::cleanPath(QFileInfo(fromFolder).absoluteFilePath());
    const QString to = QDir::cleanPath(QFileInfo(toFolder).absoluteFilePath());
    // The canonical paths also catch one folder reached under two names, for example through a
    // symbolic link.
    if (from == to || QFileInfo(from).canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return QString();

    struct Row {
        int id;
        QString name;
        FileItemCache files;
    };
    // All rows are fetched before the first copy, so the query is finished when the file work
    // starts.
    QList<Row> rows;
    {
        QSqlQuery q(connection);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select id, type, src, highres_img, prev_img, home, name from items "
                                 "where pg_id = ? order by id;"));
        q.addBindValue(pageId);
        if (!q.exec())
            return webfilesrecordTr("Položky stránky se nepodařilo přečíst.");
        while (q.next())
            rows.append({q.value(0).toInt(), q.value(6).toString(),
                         FileItemCache(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                       q.value(4).toString(), q.value(5).toInt() != 0)});
    }

    const QDir target(to);
    for (const Row &row : qAsConst(rows)) {
        // Files of the user's home copy are no part of the document folder.
        if (row.files.home)
            continue;
        // Appended to the messages only after their arg() calls, so a percent sign in an item's
        // name is not taken for a placeholder. An item without a name is shown by its type.
        const QString itemLine = QLatin1Char('\n')
            + webfilesrecordTr("Odkazuje na něj položka %1 (%2).")
                  .arg(row.id)
                  .arg(row.name.isEmpty() ? row.files.type : row.name);
        for (const WebfilesrecordPath &path : webfilesrecordPathsOf(row.files)) {
            const QString source = resolveStoredPath(from, path.stored);
            // cleanPath resolves the ".." parts before the test below: with the target "/b", the
            // stored path "../x.png" becomes "/x.png" and is refused.
            const QString copy = QDir::cleanPath(to + QLatin1Char('/') + path.stored);
            if (!isInsideDir(copy, target))
                return webfilesrecordTr("Soubor %1 neexistuje.").arg(path.stored) + itemLine;
            if (path.folder) {
                if (source.isEmpty() || !QFileInfo(source).isDir())
                    return webfilesrecordTr("Soubor %1 neexistuje.").arg(path.stored) + itemLine;
                QString error;
                if (copyDirRecursive(source, copy, &error) != 0)
                    return error + itemLine;
                continue;
            }
            if (source.isEmpty() || !QFileInfo(source).isFile())
                return webfilesrecordTr("Soubor %1 neexistuje.").arg(path.stored) + itemLine;
            // QFile::copy does not overwrite, so an existing target is settled here. Two items
            // that share a picture meet this case: the second finds the copy made for the first
            // and goes on.
            if (QFileInfo::exists(copy)) {
                if (webfilesrecordSameBytes(source, copy))
                    continue;
                return webfilesrecordTr("Kopírování souboru %1 skončilo kolizí s jiným stejně pojmenovaným souborem.")
                           .arg(path.stored)
                    + itemLine;
            }
            // QFile::copy does not create folders, so the subfolders of the stored path are made
            // first.
            if (!QDir().mkpath(QFileInfo(copy).absolutePath()) || !QFile::copy(source, copy))
                return webfilesrecordTr("Soubor %1 se nepodařilo zkopírovat.").arg(path.stored) + itemLine;
        }
    }
    return QString();
}

} // namespace zt
