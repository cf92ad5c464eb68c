/*
 * Builds the name of a copy kept beside a document, counts the pages of a document file through a
 * read-only SQLite connection, and combines both to pick the copy to offer. The name builder and
 * the search must agree on the pattern of base name, infix, 8 digits, hyphen, 6 digits and suffix,
 * or copies are no longer found.
 */
#include "document/files/preimportcopy.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <atomic>

namespace zt {

namespace {

const char preimportcopyInfix[] = ".pred-importem-";

} // namespace

QString preImportCopyPath(const QString &documentPath, const QDateTime &started)
{
    const QFileInfo info(documentPath);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QLatin1String(preimportcopyInfix)
        + started.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QLatin1Char('.') + info.suffix();
}

int documentFilePageCount(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() == 0)
        return -1;
    static std::atomic<int> counter{0};
    // Each call gets a connection name of its own, as addDatabase replaces a connection that
    // already has the name.
    const QString name = QStringLiteral("zt_page_count_%1").arg(counter.fetch_add(1));
    int pages = -1;
    {
        // The inner block ends the life of the query and the handle before removeDatabase, which
        // needs the connection to be out of use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("select count(*) from pages")) && q.next())
                pages = q.value(0).toInt();
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return pages;
}

QString preImportCopyToOffer(const QString &documentPath)
{
    const QFileInfo info(documentPath);
    const QString prefix = info.completeBaseName() + QLatin1String(preimportcopyInfix);
    const QRegularExpression name(QStringLiteral("^%1[0-9]{8}-[0-9]{6}\\.%2$")
                                      .arg(QRegularExpression::escape(prefix),
                                           QRegularExpression::escape(info.suffix())));
    QStringList copies;
    for (const QFileInfo &file : info.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden))
        if (!file.isSymLink() && name.match(file.fileName()).hasMatch())
            copies << file.fileName();
    if (copies.isEmpty())
        return QString();
    // The time in the name sorts as text.
    copies.sort();
    const QString newest = info.absolutePath() + QLatin1Char('/') + copies.last();
    const int documentPages = documentFilePageCount(documentPath);
    const int copyPages = documentFilePageCount(newest);
    // An unreadable copy counts as -1 and so never exceeds a readable document. Equal counts offer
    // nothing; 12 pages against 3 do.
    if (documentPages < 0 || copyPages <= documentPages)
        return QString();
    return newest;
}

} // namespace zt
