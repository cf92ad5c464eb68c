#pragma once
// Which item rows of a page are shown: the rows of the layers the window's layer
// actions select, read with every column the file has.

#include "document/records/fileitem.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zt {

// The window's choice of layers.
struct PageLayerChoice {
    // Only the auxiliary rows of page-screen generation ("page_screens").
    bool pageScreens = false;
    // Rows without author (NULL or empty).
    bool anonymousLayer = false;
    // The logins of the checked user layers.
    QStringList userLayers;
};

class PageItemQuery {
public:
    // The rows of the page a user may see in a document by that author (empty:
    // a document without author): never the rows of the current login record's
    // account (currentLogin) unless they are the signed-in user's own
    // (ownLogin), and of the others the author's rows, the anonymous ones when
    // their layer is on and those of the checked user layers; without an author
    // every row but the page-screen rows, the anonymous ones only when their
    // layer is on. With page screens only the page-screen rows.
    PageItemQuery(int pageId, const QString &documentAuthor, const QString &currentLogin,
                  const PageLayerChoice &choice, const QString &ownLogin = QString());

    // The conditions after the page id, each line ending in a line break; every
    // login is a bound value.
    QString filterText() const { return m_filter; }
    QVariantMap boundValues() const { return m_values; }
    // The owners whose web-service notes are shown with the rows: the author and
    // the checked user layers (none with page screens or without an author).
    QStringList shownLayers() const { return m_shownLayers; }
    // A document without author shows every owner's notes.
    bool allOwnersShown() const { return m_allOwnersShown; }

    // The rows in the order of their groups (rows without group first), then by
    // id; every column the file has (older layouts lack the latest ones). False
    // when the statement fails in every form.
    // On an SQLite connection the rows are read straight from SQLite's
    // statement, without the driver's QVariant per value.
    bool run(QList<FileItem> &rows, const QSqlDatabase &db = QSqlDatabase::database()) const;
    // The same rows through Qt's driver values, as run reads them on
    // connections of other drivers; both give the same records.
    bool runThroughDriver(QList<FileItem> &rows, const QSqlDatabase &db = QSqlDatabase::database()) const;

private:
    bool runWith(QList<FileItem> &rows, const QSqlDatabase &db, bool throughDriver) const;

    int m_pageId;
    QString m_filter;
    QVariantMap m_values;
    QStringList m_shownLayers;
    bool m_allOwnersShown = false;
};

// Every row of the group by id, hidden ones too, with the given page id; empty
// when the statement fails in every form.
QList<FileItem> readGroupItemRows(int groupId, int pageId, const QSqlDatabase &db = QSqlDatabase::database());

} // namespace zt
