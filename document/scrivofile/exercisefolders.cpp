// Names of new exercise folders: "swf/user_swf/exc" and a number of at least four
// digits, one above the highest number the document's items use.

#include "document/scrivofile.h"

#include "common/files/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>

namespace zt {

namespace {

// The number of an exercise folder in a source path, -1 when it names none. Only
// the digits up to the next "/" count, at least four of them: a companion folder
// ("exc0007-V2") has no number.
int scrivofileexercisefoldersNumber(QString src)
{
    static const QString prefix = QStringLiteral("swf/user_swf/exc");
    src.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!src.startsWith(prefix))
        return -1;
    int end = src.indexOf(QLatin1Char('/'), prefix.size());
    if (end < 0)
        end = src.size();
    const QString digits = src.mid(prefix.size(), end - prefix.size());
    if (digits.size() < 4)
        return -1;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    }
    bool ok = false;
    const int number = digits.toInt(&ok, 10);
    return ok ? number : -1;
}

// The highest exercise folder number among the sources of flash, web, game and
// link items; ok is false when the statement failed.
int scrivofileexercisefoldersHighest(const QSqlDatabase &db, bool &ok)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select src\nfrom items\nwhere (type = 'flash' or type = 'web' or type = 'game' "
                             "or type = 'link')\nand src like :pattern;"));
    q.bindValue(QStringLiteral(":pattern"), QStringLiteral("swf%exc%"));
    ok = q.exec();
    int highest = 0;
    while (ok && q.next())
        highest = qMax(highest, scrivofileexercisefoldersNumber(q.value(0).toString()));
    return highest;
}

// Whether the source of any item lies in the folder (a path relative to the
// media folder), whatever its separators and letter case: documents made on
// other systems find their folders without regard to case. ok is false when the
// statement failed.
bool scrivofileexercisefoldersReferenced(const QSqlDatabase &db, const QString &folder, bool &ok)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select src from items where src like :pattern;"));
    q.bindValue(QStringLiteral(":pattern"),
                QLatin1Char('%') + folder.mid(folder.lastIndexOf(QLatin1Char('/')) + 1) + QLatin1Char('%'));
    ok = q.exec();
    while (ok && q.next()) {
        QString src = q.value(0).toString();
        src.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (src.compare(folder, Qt::CaseInsensitive) == 0
            || src.startsWith(folder + QLatin1Char('/'), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Whether the path below the media folder leads where its name says, with no
// link in any of its components.
bool scrivofileexercisefoldersOwnPlace(const QString &mediaFolder, const QString &relative)
{
    const QString base = QFileInfo(mediaFolder).canonicalFilePath();
    const QString found = QFileInfo(mediaFolder + relative).canonicalFilePath();
    return !base.isEmpty() && found == QDir::cleanPath(base + QLatin1Char('/') + relative);
}

} // namespace

int ScrivoFile::maxExerciseFolderNumber(QSqlDatabase *connection)
{
    bool ok = false;
    const int highest = scrivofileexercisefoldersHighest(defaultConnectionOr(connection), ok);
    return ok ? highest : 0;
}

QString ScrivoFile::newUserExerciseFolder(const QString &mediaFolder, QSqlDatabase *connection)
{
    const QSqlDatabase db = defaultConnectionOr(connection);
    bool ok = false;
    int number = scrivofileexercisefoldersHighest(db, ok) + 1;
    // Without the numbers in use nothing on disk may be judged a leftover.
    if (!ok)
        return QString();
    static const char *const suffixes[] = {"-V2", "-ES6", ""};
    for (;; ++number) {
        const QString name =
            QStringLiteral("user_swf/exc") + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
        if (mediaFolder.isEmpty())
            return name;
        // Leftovers at the new name go with their companion folders; a folder
        // some item still uses (a companion, another letter case, an item of
        // another type) stays, and the next number is tried.
        bool inUse = false;
        for (const char *suffix : suffixes) {
            const QString relative = QStringLiteral("swf/") + name + QLatin1String(suffix);
            const QFileInfo found(mediaFolder + relative);
            if (found.isSymLink() || (found.exists() && !scrivofileexercisefoldersOwnPlace(mediaFolder, relative))) {
                // Reached through a link (the folder itself, "swf" or "user_swf"):
                // what lies there is not the document's, so it is neither
                // cleared nor taken; the next number is tried.
                inUse = true;
                continue;
            }
            if (!found.exists())
                continue;
            const bool referenced = scrivofileexercisefoldersReferenced(db, relative, ok);
            if (!ok)
                return QString();
            inUse = inUse || referenced;
        }
        if (inUse)
            continue;
        for (const char *suffix : suffixes) {
            const QString folder = mediaFolder + QStringLiteral("swf/") + name + QLatin1String(suffix);
            if (QFileInfo(folder).isDir())
                removeDirRecursive(folder);
        }
        return name;
    }
}

} // namespace zt
