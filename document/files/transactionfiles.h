#pragma once
// Files that change together with rows of the document's running transaction.
// A picture written for a changed row takes a new name; the file the row
// pointed to before stays until the transaction is committed, so that the
// committed rows always point at the pictures they were written with. A commit
// removes the replaced files that no row names any more; a transaction thrown
// away (revert, a write error that ended it, closing without saving) removes
// the files written for it, and lets those who wrote for it take back what
// they took for stored. GUI thread only.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>

namespace zt {
class WrittenRecord;
}

namespace zt {

class TransactionFiles {
public:
    TransactionFiles();
    ~TransactionFiles();
    TransactionFiles(const TransactionFiles &) = delete;
    TransactionFiles &operator=(const TransactionFiles &) = delete;

    // A file written for a row of the running transaction.
    void written(const QString &path);
    // The file at path, stored as src in the document's rows, is replaced by
    // the running transaction.
    void replaced(const QString &path, const QString &src);

    // Runs when the running transaction is thrown away while the document
    // stays open; forgotten at its commit.
    void onDiscard(const std::function<void()> &undo);
    // Counts the transactions that have ended: whoever noted something for the
    // running one compares it to see whether that one is still running.
    int generation() const { return m_generation; }

    // The transaction was committed on the connection: the replaced files that
    // no row of it names any more are removed.
    void committed(const QSqlDatabase &database);
    // The transaction was thrown away: the files written for it are removed,
    // then the onDiscard calls run.
    void discarded();
    // The document closed without committing: the files written for the
    // transaction are removed; nobody is called back.
    void closed();

    bool isEmpty() const { return m_written.isEmpty() && m_replaced.isEmpty(); }

    // The document whose rows the transaction changes, written from now on
    // (empty: none, or read-only). Files written for its transaction are also
    // listed in its record on disk while the transaction runs (see
    // common/files/writtenrecord.h), so that after a kill the next opening
    // takes away those that no stored row names.
    void setDocumentPath(const QString &path) { m_documentPath = path; }
    // The record of the running transaction, started on first use; null
    // without a document or when none could be made.
    WrittenRecord *record();
    // A run that wrote for the transaction took back what it wrote: with
    // nothing written for the transaction left, its record goes.
    void settleRecord();

private:
    struct Replaced {
        QString path;
        QString src;
    };
    QStringList m_written;
    QVector<Replaced> m_replaced;
    QVector<std::function<void()>> m_undo;
    int m_generation = 0;
    QString m_documentPath;
    std::unique_ptr<WrittenRecord> m_record;
};

} // namespace zt
