#pragma once
// One row record of a title list (a title, a workbook, a title only the server
// offers), and the row slot that shows it. The records sort themselves by up to
// four keys of the list header's key word: 1 name, 2 school year, 3 subject,
// anything else whether the row is only on the server.

#include "common/tables/balancedsorttree.h"

#include <QDir>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QLabel;
class QProgressBar;

namespace zt {

class ChkTitleUpdateCall;
class TitleUpdateDownload;

class CommonDocIndexData : public BalancedSortTreeData {
public:
    CommonDocIndexData(const QDir &titleFolder, const QString &folderName, const QString &fileName, int infoStatus,
                       const QString &availability);
    ~CommonDocIndexData() override;
    CommonDocIndexData(const CommonDocIndexData &) = delete;
    CommonDocIndexData &operator=(const CommonDocIndexData &) = delete;

    int compare(const BalancedSortTreeData *other, qint32 sortMode) const override;
    // The row sorts after the others under key 0: it is only on the server.
    virtual bool isServerOnly() const;

    // Inside an edition group this record comes after other.
    bool editionAfter(const CommonDocIndexData *other) const;
    // "Online" for a title that opens online, else "Nestaženo".
    QString availabilityText() const;
    // The text (already without diacritics) occurs, in any letter case, in the
    // name, the file name or the description (shown as text, its line breaks
    // as spaces) taken without diacritics. An empty text matches every row.
    bool matchesSearch(const QString &text) const;

    // While the row waits for the server's version (state 1): its installed
    // version under "<folder>/<file>" in the request; allCovered turns false
    // when none of the running checks asks for it already.
    void addUpdateRequest(QHash<QString, QString> &request, bool &allCovered,
                          const QList<ChkTitleUpdateCall *> &running) const;
    // While the row waits (state 1): an empty reply gives 16; the row's answer
    // 64 when it names a version, else 32; no answer for the row keeps 1.
    void applyUpdateReply(const QHash<QString, QString> &reply);

    // "<folder>/<file>", and the database inside the title folder.
    QString titlePath() const;
    QString filePath() const;
    // Reads name, description, publication and version from the database into
    // the record; the result (kept as infoStatus) is 0 read, -1 no file, -2 the
    // database cannot be opened, -3 its documents row cannot be read.
    int readInfo();

    QPixmap icon;
    QDir titleFolder;
    QString folderName;
    QString fileName;
    QList<int> rowPositions;
    // 1 not read yet, 0 read, -1 no database on disk, -2 cannot be opened,
    // -3 documents row unreadable.
    int infoStatus;
    QString name;
    QString description;
    QString descriptionShown;
    QString publishedText;
    QString versionDate;
    QString workbookList;
    quint8 serverFlags = 0;
    QString serverField1;
    QString editionRef;
    QString editionOrder;
    QString availability;
    // The title's identifier as the catalogue gives it.
    QString titleId;
    int state = 0;
    QString serverVersion;
    // The running download of the row's update (owned), null when none.
    TitleUpdateDownload *updateDownload = nullptr;
    // The row's widgets, painted into the cells (owned).
    QLabel *nameLabel = nullptr;
    QLabel *statusLabel = nullptr;
    QProgressBar *progressBar = nullptr;
    // While files of the title are deleted: the count they started with.
    int deletion = 0;
    QStringList deleteFiles;
    QStringList deleteFolders;
    int grade = 0;
    QString subject;
    // Place in an edition group: 0 none, 3 first, 1 middle, 5 last member.
    quint8 editionKind = 0;
    // 0 not the shown edition, 1 shown by default, 2 chosen by the user.
    quint8 editionMark = 0;
};

// What one table row pair shows: row, under anchorRow when it is a workbook
// placed below its title (null for an ordinary row). Not owning.
struct RowSlot {
    CommonDocIndexData *row = nullptr;
    CommonDocIndexData *anchorRow = nullptr;
};

} // namespace zt
