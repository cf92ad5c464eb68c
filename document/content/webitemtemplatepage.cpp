/*
 * Finds the template behind a web item's file. The file name alone settles every case but
 * "swfplay.html"; for that one the database row is asked first, and the page on disk is read only
 * when the row gives nothing.
 */
#include "document/content/webitemtemplatepage.h"

#include "common/tables/constanttables.h"
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace zt {

bool isWebTemplatePage(const QString &fileName)
{
    // An empty name would be looked up as "::", so it is turned away before the search.
    if (fileName.isEmpty())
        return false;
    return templatePageList.contains(QLatin1Char(':') + fileName + QLatin1Char(':'));
}

QString extractEmbedSrc(const QString &page)
{
    static const QRegularExpression embed(QStringLiteral("<embed\\s+src=\"([^\"]*)\""));
    const QRegularExpressionMatch m = embed.match(page);
    if (!m.hasMatch())
        return QString();
    return m.captured(1);
}

QString webItemTemplatePage(const QString &path, int webItemId)
{
    QString source = path;
    source.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without a slash lastIndexOf gives -1, so the whole path is the name.
    const QString fileName = source.mid(source.lastIndexOf(QLatin1Char('/')) + 1);
    // "tmpl8.html" has just the 10 characters asked for and gives "tmpl8"; "tmpl.html", with 9, is
    // no template.
    if (fileName.size() >= 10 && fileName.startsWith(QLatin1String("tmpl"))
        && source.endsWith(QLatin1String(".html")))
        return fileName.left(fileName.size() - 5);
    if (fileName != QLatin1String("swfplay.html"))
        return QString();

    if (webItemId > 0) {
        // The false keeps this lookup from opening a closed connection.
        QSqlDatabase db = QSqlDatabase::database(QLatin1String(QSqlDatabase::defaultConnection), false);
        if (db.isOpen()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("select tmpl from web_files where id=:id;"));
            q.bindValue(QStringLiteral(":id"), webItemId);
            if (q.exec() && q.next()) {
                const QString stored = q.value(0).toString();
                if (!stored.isEmpty())
                    return stored;
            }
        }
    }
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString embedded = extractEmbedSrc(QString::fromUtf8(file.readAll()));
    static const QRegularExpression player(QStringLiteral("\\Atmpl.+[.]swf"));
    if (embedded.isEmpty() || !player.match(embedded).hasMatch())
        return QString();
    // Cuts the last suffix only: "tmpl12.swf" gives "tmpl12".
    return QFileInfo(embedded).completeBaseName();
}

} // namespace zt
