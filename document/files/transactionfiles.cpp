/*
 * Two lists, one of new files and one of superseded ones, settle what is deleted when a
 * transaction ends: committed() goes through the superseded files, closed() through the new ones,
 * and discarded() is closed() followed by the undo calls. Each ending empties the lists and raises
 * the generation before it deletes a file or runs a call. The record on disk is opened by record()
 * once a document path is set.
 */
#include "document/files/transactionfiles.h"

#include "common/files/writtenrecord.h"

#include <QFile>
#include <QSqlQuery>
#include <QVariant>

namespace zt {

namespace {

// Some row of the document still names the file.
bool transactionfilesNamed(const QSqlDatabase &database, const QString &src)
{
    QSqlQuery q(database);
    q.prepare(QStringLiteral("select count(*) from items where src = :src;"));
    q.bindValue(QStringLiteral(":src"), src);
    // A file that cannot be asked about stays.
    return !q.exec() || !q.next() || q.value(0).toInt() > 0;
}

} // namespace

TransactionFiles::TransactionFiles() = default;

TransactionFiles::~TransactionFiles() = default;

void TransactionFiles::written(const QString &path)
{
    if (!m_written.contains(path)) {
        m_written.append(path);
        if (WrittenRecord *own = record())
            own->created(path);
    }
}

WrittenRecord *TransactionFiles::record()
{
    if (m_documentPath.isEmpty())
        return nullptr;
    if (!m_record)
        m_record.reset(new WrittenRecord);
    if (!m_record->isOpen())
        m_record->open(m_documentPath);
    return m_record.get();
}

void TransactionFiles::settleRecord()
{
    if (m_record && m_written.isEmpty())
        m_record->finish();
}

void TransactionFiles::replaced(const QString &path, const QString &src)
{
    // The first note for a path wins; a later one for the same path is dropped, even with another
    // src.
    for (const Replaced &entry : qAsConst(m_replaced))
        if (entry.path == path)
            return;
    m_replaced.append({path, src});
}

void TransactionFiles::onDiscard(const std::function<void()> &undo)
{
    m_undo.append(undo);
}

void TransactionFiles::committed(const QSqlDatabase &database)
{
    const QVector<Replaced> replaced = m_replaced;
    m_replaced.clear();
    m_written.clear();
    m_undo.clear();
    ++m_generation;
    // The stored rows name what was written for them now.
    if (m_record)
        m_record->finish();
    for (const Replaced &entry : replaced)
        if (!transactionfilesNamed(database, entry.src))
            QFile::remove(entry.path);
}

void TransactionFiles::discarded()
{
    // Copied first because closed() empties m_undo. The calls then run with the new generation,
    // and what they register belongs to the next transaction.
    const QVector<std::function<void()>> undo = m_undo;
    closed();
    for (const auto &call : undo)
        call();
}

void TransactionFiles::closed()
{
    const QStringList written = m_written;
    m_written.clear();
    m_replaced.clear();
    m_undo.clear();
    ++m_generation;
    // The files go before the record: after a kill in between, the record still lists what was not
    // removed yet.
    for (const QString &path : written)
        QFile::remove(path);
    if (m_record)
        m_record->finish();
}

} // namespace zt
