#pragma once
// One title of the catalogue: its texts from the web service's list, the
// labels its cells show, its sort keys, its icon and where the pause button of
// its running download was painted.

#include "common/tables/balancedsorttree.h"
#include "titles/catalogue/downloadcell.h"

#include <QPixmap>
#include <QString>
#include <QStringList>

class QFont;
class QLabel;
class QObject;

namespace zt {

class TitleCatalogIconDownload;

// The most titles the program reads of the web service's title list
// (getAllTitles) for the catalogue and for "Moje tituly": the records after
// them are not read, and the window says that the list was cut. A school's
// list holds far fewer; a list beyond it would hold the window for seconds.
constexpr int kTitleListMaxRecords = 1000;

// The records of a title list ("#"-separated), at most kTitleListMaxRecords of
// them (empty records skipped); cut tells whether more followed.
QStringList titleListRecords(const QString &reply, bool *cut);
// What the window says of a list that was cut.
QString titleListCutText();

// The grade and the subject of a description that starts with
// "<!-- grade:subject -->", and the rest; otherwise 0, "" and the whole text.
void parseTitleDescription(const QString &text, int &grade, QString &subject, QString &rest);

class TitleCatalogData : public BalancedSortTreeData {
public:
    TitleCatalogData(QObject *catalogue, const QString &path, const QString &title, const QString &description,
                     const QString &promoText, const QString &codeKey, int grade, const QString &subject,
                     const QString &kind, const QFont &font);
    ~TitleCatalogData() override;

    int compare(const BalancedSortTreeData *other, qint32 sortMode) const override;
    // One key of the sort (2 title, 3 promotion, 4 grade, 5 subject, 6 the empty
    // column, any other the code key).
    int compareKey(const TitleCatalogData *other, int key) const;

    QLabel *label(int index) const { return labels[index]; }
    // The lower-cased folder of the title's path.
    QString folderKey() const;

    QString path;
    QString title;
    QString description;
    QString promoText;
    QString codeKey;
    qint32 grade;
    QString subject;
    qint32 state = 0;
    QString kind;
    QLabel *labels[4] = {nullptr, nullptr, nullptr, nullptr};
    QPixmap icon;
    bool hidden = false;
    CellButton hitArea;
    TitleCatalogIconDownload *iconDownload = nullptr;
};

} // namespace zt
