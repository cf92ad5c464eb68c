#pragma once
// Files that change together with rows of the document's running transaction.
// A picture written for a changed row takes a new name; the file the row
// pointed to before stays until the transaction is committed, so that the
// committed rows always point at the pictures they were written with. A commit
// removes the replaced files that no row names any more; a transaction thrown
// away (revert, a write error that ended it, closing without saving) removes
// the files written for it. GUI thread only.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

namespace zt {

class TransactionFiles {
public:
    // A file written for a row of the running transaction.
    void written(const QString &path);
    // The file at path, stored as src in the document's rows, is replaced by
    // the running transaction.
    void replaced(const QString &path, const QString &src);

    // The transaction was committed on the connection: the replaced files that
    // no row of it names any more are removed.
    void committed(const QSqlDatabase &database);
    // The transaction was thrown away: the files written for it are removed.
    void discarded();

    bool isEmpty() const { return m_written.isEmpty() && m_replaced.isEmpty(); }

private:
    struct Replaced {
        QString path;
        QString src;
    };
    QStringList m_written;
    QVector<Replaced> m_replaced;
};

} // namespace zt
