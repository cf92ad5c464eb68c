#pragma once
// "Výběr importovaných stran": which pages of the imported document, and in
// replace mode which pages of the open document they replace. OK runs the
// import; status carries its result to the caller.

#include "common/dialogs/helppagefilter.h"
#include "document/records/documentrecords.h"
#include "document/transfer/pagekeys.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVector>

class QLabel;
class QListWidget;
class QPushButton;
class QSqlDatabase;

namespace zt {

class ImportZTPages : public QDialog {
    Q_OBJECT
public:
    // targets: the open document's master pages sorted by ord (borrowed).
    ImportZTPages(int placementMode, QSqlDatabase *importDb, const QVector<BalancedSortTreePage *> &targets,
                  const QString &sourceFolder, QList<int> *replacedIds, QWidget *parent);
    ~ImportZTPages() override;

    bool backRequested = false;
    // "-" until OK ran the import; an error of the constructor (the dialog is
    // then not shown), an empty text after a whole import, or its error.
    QString status;
    // After a whole import: the source rows it left out and why; empty when none.
    QString leftOutNotice;

    QListWidget *sourceList() const { return m_sourceList; }
    QListWidget *targetList() const { return m_targetList; }

private slots:
    void on_butBack_clicked();
    void on_butCancel_clicked();
    void on_butOK_clicked();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    HelpPageFilter m_helpPage;
    int m_mode;
    QSqlDatabase *m_importDb;
    QVector<BalancedSortTreePage *> m_targets;
    QString m_sourceFolder;
    QList<ImportZTBalancedSortTreePage *> m_sourceKeys; // owned
    QVector<ImportZTBalancedSortTreePage *> m_sources;  // sorted
    QList<int> *m_replacedIds;
    QString m_ownStyles;
    QString m_importedStyles;
    bool m_resized = false;
    QListWidget *m_sourceList;
    QListWidget *m_targetList;
    QLabel *m_targetLabel;
    QPushButton *m_selectAll;
    QPushButton *m_ok;
};

} // namespace zt
