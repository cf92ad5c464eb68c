#pragma once
// The merge of a data rescue under a progress dialog the user cannot close:
// the first unit prepares the engine, each later one merges one step. The
// engine's result goes to the caller's count (-1 on failure, with the caption
// and message set; 0 when complete).

#include "common/widgets/progressdialogbreakable.h"
#include "document/transfer/mergedocuments.h"

#include <QMap>
#include <QString>
#include <QVector>
#include <memory>

namespace zt {

class ProgressDialogMerge : public ProgressDialogUnbreakable {
    Q_OBJECT
public:
    // The run takes check users on, no type filter, no questions and answers,
    // every change from 1900-01-01 to 7999-09-09 and no deletion, in the mode of
    // a data rescue. The pointers must outlive the dialog.
    ProgressDialogMerge(int *result, QString *message, QString *caption, const QMap<QString, QString> &userMap,
                        SourceDocument *source, QSqlDatabase *targetDb, const QString &targetMediaDir,
                        const QVector<ImportZTBalancedSortTreePage *> &pageDescs, const QList<int> &pageIndexes,
                        QWidget *parent);
    ~ProgressDialogMerge() override;

    // The files the run created in the target media folder.
    QStringList createdFiles() const;
    // The source rows the run left out, and why; empty when none.
    QString leftOutNotice() const;

protected:
    bool start() override;
    bool step() override;

private:
    int *m_result;
    QString *m_message;
    QString *m_caption;
    MergeArguments m_arguments;
    std::unique_ptr<MergeDocuments> m_engine;
};

} // namespace zt
