#pragma once
// Frees the disk space of a downloaded title without removing the title: the
// media of its published items that can be downloaded again go, one file per
// step, under a progress dialog with "Zastavit". The level decides how much:
// 0 every media file of the published items with their previews, 1 the same but
// page images stay, 2 only videos (video items and the videos of video player
// pages). The database, user layers, items kept in the home folder and the
// player pages themselves stay.
//
// Only paths inside the title's folder are ever deleted: a source or a player
// page's reference with ".." steps, an absolute path or a drive letter, or one
// that reaches outside through a linked folder, is skipped.

#include "common/widgets/progressdialogbreakable.h"

#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace zt {

class ProgressDialogRemoveDownloadable : public ProgressDialogBreakable {
    Q_OBJECT
public:
    // database: an open connection to the title's database; folder: the title's
    // folder ending with "/".
    ProgressDialogRemoveDownloadable(QWidget *parent, QSqlDatabase *database, const QString &folder, int level);

    int removedCount() const { return removed; }
    int failedCount() const { return failed; }
    // The files and player pages start listed (for tests: what a level picks).
    QStringList listedFiles() const { return files; }
    QStringList listedPlayerPages() const { return playerPages; }

    // The absolute path of a document-relative media path when it lies inside the
    // folder (links resolved), empty otherwise.
    static QString confinedPath(const QString &folder, const QString &relative);
    // The closing message for the counts, empty when nothing failed.
    static QString failureText(int removed, int failed);

protected:
    bool start() override;
    bool step() override;

private:
    void removeListed(const QString &path);

    QSqlDatabase *database;
    QString folder;
    int level;
    QStringList files;
    QStringList playerPages;
    double progressStep = 0;
    int removed = 0;
    int failed = 0;
};

} // namespace zt
