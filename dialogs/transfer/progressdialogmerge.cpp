/*
 * Runs a merge in units under a progress dialog: the constructor only gathers the arguments,
 * start() builds the engine from them and step() advances it once per call. Count, message and
 * caption are written through the caller's pointers, so the outcome is read there once the dialog
 * has ended.
 */
#include "dialogs/transfer/progressdialogmerge.h"

namespace zt {

ProgressDialogMerge::ProgressDialogMerge(int *result, QString *message, QString *caption,
                                         const QMap<QString, QString> &userMap, SourceDocument *source,
                                         QSqlDatabase *targetDb, const QString &targetMediaDir,
                                         const QVector<ImportZTBalancedSortTreePage *> &pageDescs,
                                         const QList<int> &pageIndexes, QWidget *parent)
    : ProgressDialogUnbreakable(parent)
    , m_result(result)
    , m_message(message)
    , m_caption(caption)
{
    m_arguments.userMap = userMap;
    m_arguments.checkUsers = true;
    m_arguments.source = source;
    m_arguments.targetDb = targetDb;
    m_arguments.targetMediaDir = targetMediaDir;
    m_arguments.pageDescs = pageDescs;
    m_arguments.pageIndexes = pageIndexes;
    m_arguments.changedFrom = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    m_arguments.changedTo = QDateTime(QDate(7999, 9, 9), QTime(0, 0));
    m_arguments.mode = MergeDataRescue;
}

ProgressDialogMerge::~ProgressDialogMerge() = default;

QStringList ProgressDialogMerge::createdFiles() const
{
    // The engine exists only from start() on; until then the list is empty.
    return m_engine ? m_engine->createdFiles() : QStringList();
}

QString ProgressDialogMerge::leftOutNotice() const
{
    return m_engine ? m_engine->leftOut().text() : QString();
}

bool ProgressDialogMerge::start()
{
    m_engine.reset(new MergeDocuments(m_result, m_message, m_caption, m_arguments));
    if (*m_result < 1)
        return false;
    // A first count of 5 gives a maximum of 6 and a value of 1; when step() then gets 4, the bar
    // moves to 6 - 4 = 2.
    setMaximum(*m_result + 1);
    setValue(1);
    return true;
}

bool ProgressDialogMerge::step()
{
    *m_result = m_engine->merge(m_message, m_caption);
    if (*m_result <= 0)
        return false;
    setValue(maximum() - *m_result);
    return true;
}

} // namespace zt
