// Names of new exercise folders: "swf/user_swf/exc" and a number of at least four
// digits, one above the highest number the document's items use.

#include "document/scrivofile.h"

#include "common/folders.h"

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

} // namespace

int ScrivoFile::maxExerciseFolderNumber(QSqlDatabase *connection)
{
    QSqlQuery q(defaultConnectionOr(connection));
    q.prepare(QStringLiteral("select src\nfrom items\nwhere (type = 'flash' or type = 'web' or type = 'game' "
                             "or type = 'link')\nand src like :pattern;"));
    q.bindValue(QStringLiteral(":pattern"), QStringLiteral("swf%exc%"));
    if (!q.exec())
        return 0;
    int highest = 0;
    while (q.next())
        highest = qMax(highest, scrivofileexercisefoldersNumber(q.value(0).toString()));
    return highest;
}

QString ScrivoFile::newUserExerciseFolder(const QString &mediaFolder, QSqlDatabase *connection)
{
    const int number = maxExerciseFolderNumber(connection) + 1;
    const QString name = QStringLiteral("user_swf/exc") + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
    // Leftovers that no item refers to may lie at the new name: they go, with
    // their companion folders.
    if (!mediaFolder.isEmpty()) {
        const QString full = mediaFolder + QStringLiteral("swf/") + name;
        for (const char *suffix : {"-V2", "-ES6", ""}) {
            const QString folder = full + QLatin1String(suffix);
            if (QFileInfo(folder).isDir())
                removeDirRecursive(folder);
        }
    }
    return name;
}

} // namespace zt
