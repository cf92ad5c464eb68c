#pragma once
// "Quorvane - Katalog titulů": the publisher's titles from the web service, one
// row each (icon, title and description, promotion text, grade, subject and an
// action), searched without diacritics, sorted through the header, and the
// action that opens a web title, opens an installed one or starts its
// background download. Downloads started here outlive the dialog; while it is
// open they repaint it through currentTitleCatalog.

#include "config/currentlogin.h"
#include "titles/index/commondocindexheader.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <memory>

namespace zt {

struct CellButton;
class ShowDocIndex;
class TitleCatalogData;
class TitleCatalogModel;
class TitleCatalogSID0;
class TitleCatalogSID1;
class TitleCatalogSID2;
class TitleCatalogTV;
class TitleCatalogTitleDownload;
struct TitleCatalogForm;

class TitleCatalog : public QDialog {
    Q_OBJECT
public:
    TitleCatalog(bool &loaded, QWidget *messageParent, ShowDocIndex **titleIndexRef);
    ~TitleCatalog() override;

    // Rebuilds the action column and the visibility of the rows.
    void updateRowWidgets();
    void refreshActionColumn();
    TitleCatalogTitleDownload *runningDownloadOfRow(int record, CellButton **hitArea = nullptr);

    // For the tests and the program's state file.
    int recordCount() const { return rowCount; }
    TitleCatalogData *record(int k) const { return k >= 0 && k < rowCount ? rows[k] : nullptr; }
    TitleCatalogTV *view() const { return tableView; }
    QString resultPath() const { return resultTitlePath; }
    // The action button of the record, null when its cell holds none.
    class QPushButton *rowButton(int record) const;

    // The reply of getAllTitles read into records; false (and nothing made)
    // when a record breaks the format.
    // At most kTitleListMaxRecords records are read; cut tells whether more followed.
    static bool parseTitleList(const QString &reply, QList<QStringList> &records, bool *cut = nullptr);

public slots:
    void sort();
    void iconDownloaded(int id);
    void on_butSearch_clicked();
    void slot_rowBut_clicked();
    void slot_resizeColumnsIfNotResizing();
    void resizeColumns();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void sortRows();
    void noticeBackgroundDownloads();
    QHash<QString, bool> presenceMap() const;
    ShowDocIndex *titleIndex() const { return titleIndexRef ? *titleIndexRef : nullptr; }
    void deleteRecords();

    std::unique_ptr<TitleCatalogForm> form;
    bool pupilSignedIn = false;
    ShowDocIndex **titleIndexRef;
    QWidget *messageParent;
    int infoColumnCount = 3;
    bool shown = false;
    TitleCatalogData **rows = nullptr;
    int rowCount = 0;
    HeaderColumn columns[9];
    CommonDocIndexHeader *header = nullptr;
    TitleCatalogTV *tableView = nullptr;
    TitleCatalogModel *model = nullptr;
    TitleCatalogSID0 *delegate0 = nullptr;
    TitleCatalogSID1 *delegates1[4] = {nullptr, nullptr, nullptr, nullptr};
    TitleCatalogSID2 *delegate2 = nullptr;
    QString retryText;
    QString openText;
    CurrentLogin login;
    QString resultTitlePath;
    QHash<QString, int> titleExistsCache;
    bool resizeScheduled = false;
};

// The catalogue that is open, null when none.
extern TitleCatalog *currentTitleCatalog;

// Runs the catalogue modally; resultPath gets the relative path of an installed
// title the caller is to open (unchanged when the catalogue did not load).
void execTitleCatalog(QString &resultPath, QWidget *messageParent, ShowDocIndex **titleIndexRef);

} // namespace zt
