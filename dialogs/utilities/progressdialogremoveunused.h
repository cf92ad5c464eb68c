#pragma once
// Cleans the media folder of the open document: the files of its media
// folders and the exercise folders under "swf" that no item of the document
// uses are removed, one candidate per step behind a modal progress dialog
// ("Zastavit" stops; what is gone stays gone). Only paths inside the
// document's folder are removed, never through a link, and a folder used only
// through its player pages loses only the videos those pages do not name.

#include <QProgressDialog>
#include <QString>
#include <QStringList>
#include <memory>

namespace zt {

class DocumentFiles;

class ProgressDialogRemoveUnused : public QProgressDialog {
    Q_OBJECT
public:
    explicit ProgressDialogRemoveUnused(QWidget *parent);
    ~ProgressDialogRemoveUnused() override;

    // A player page larger than this protects every video of its folder.
    static constexpr qint64 kPlayerPageLimit = 10485760;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void removeUnused();
    void removeUnusedStep();

private:
    void judgeFolder(const QString &candidate);
    bool usedThroughTwin(const QString &candidate) const;
    // Whether the candidate lies in the document's folder without a link on the way.
    bool reachableWithoutLinks(const QString &candidate) const;

    bool inventoryOk = false;
    std::unique_ptr<DocumentFiles> inventory;
    QString basePath;
    bool shown = false;
    QStringList candidates;
    int fileCount = 0;
    int index = 0;
};

// Shows the dialog modally over the dialog parent window. No command starts it.
void removeUnusedDocumentFiles();

} // namespace zt
