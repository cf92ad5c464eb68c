// Names of the page categories that the page property dialog and the category
// command offer, and the program-wide store of pictures loaded from files.

#include "document/scrivofile.h"

#include <QHash>
#include <QPixmap>
#include <QSqlQuery>
#include <QVariant>

namespace zt {

QString ScrivoFile::categoryName(int id)
{
    QSqlQuery q(defaultConnectionOr(nullptr));
    q.prepare(QStringLiteral("select name from categories\nwhere id = :id;"));
    q.bindValue(QStringLiteral(":id"), id);
    if (!q.exec() || !q.next())
        return QString();
    return q.value(0).toString();
}

QStringList ScrivoFile::categoryNames()
{
    // The position in the list is the category id; 0 is no category.
    QStringList names{tr("Bez kategorie")};
    for (int id = 1; id <= 6; ++id)
        names << categoryName(id);
    return names;
}

QList<int> ScrivoFile::categoryIds()
{
    QList<int> ids;
    QSqlQuery q(defaultConnectionOr(nullptr));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select id from categories order by id;\n")))
        return ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

QPixmap ScrivoFile::cachedPixmap(const QString &path)
{
    // Never emptied: a path asked for once keeps its picture, a null one too.
    static QHash<QString, QPixmap> store;
    const auto found = store.constFind(path);
    if (found != store.constEnd())
        return found.value();
    QPixmap picture;
    picture.load(path);
    store.insert(path, picture);
    return picture;
}

} // namespace zt
