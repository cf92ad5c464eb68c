#pragma once
// The rescue of a user's work left by an earlier program version: a copy of
// the opened title under "application folder/../documents/<title folder>",
// whose user layers the teacher may import into the title, delete, or leave
// for the next opening.

#include "document/transfer/pagekeys.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QVector>

class QSqlDatabase;

namespace zt {

class SourceDocument;

// The scan run on the opened title (the open document): false only when
// questions are forbidden and an earlier copy exists, true otherwise.
bool checkDataFolderOpenTitle(const QString &titlePath, const QString &dataDocumentsFolder, bool noQuestions);

// The earlier copy of a title, or empty when the title is not a file directly
// inside a title folder of the data documents folder.
QString earlierDataFile(const QString &titlePath, const QString &dataDocumentsFolder);

// Asks before the earlier copy's folder goes.
bool confirmDataFolderDeletion(const QString &file, QWidget *parent);
// Removes the earlier copy and its title folder, a direct child of the earlier
// documents folder, never through a link; with report a file that stayed is
// said.
void removeDataFolder(const QString &file, bool report);

class DataFolderOpenTitle : public QDialog {
    Q_OBJECT
public:
    // otherVersionUsers and otherVersionPageIds: the data on the publisher's
    // pages that the title lacks (pages of another version of the title).
    DataFolderOpenTitle(SourceDocument *source, const QString &file, const QString &sourceUpdatedOn,
                        const QMap<QString, QString> &users, const QSet<QString> &otherVersionUsers,
                        const QList<int> &otherVersionPageIds, const QVector<ImportZTBalancedSortTreePage *> &pages,
                        const QList<int> &importPages);

    bool deleteAfterwards() const { return m_deleteAfterwards; }

public slots:
    void on_butDel_clicked();
    void on_butImport_clicked();

private:
    SourceDocument *m_source;
    QString m_file;
    QString m_sourceUpdatedOn;
    QMap<QString, QString> m_users;
    QSet<QString> m_otherVersionUsers;
    QList<int> m_otherVersionPageIds;
    QVector<ImportZTBalancedSortTreePage *> m_pages;
    QList<int> m_importPages;
    bool m_deleteAfterwards = false;
};

} // namespace zt
