#pragma once
// "Databanka obrázků", the search in the school's photo database: the kinds
// and the top-level folders to tick, a filter line, and the result as the
// thumbnail grid or as a paged table of 100 rows. A search that only narrows
// the last request (more words, fewer folders or kinds) is answered from the
// rows already loaded. From a row or a tile a picture is shown enlarged,
// inserted into the current page or saved; for a database on this machine
// ("localhost" with the zt.ini key "photodb_root") a row menu also opens the
// file's folder or copies the file.

#include "dialogs/photodb/resultlist.h"
#include "dialogs/photodb/thumbnailgrid.h"

#include <QDialog>
#include <QDir>
#include <QHash>
#include <QList>
#include <QStringList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;

namespace zt {

class NetObjAll;

class PhotodbSearchDialog : public QDialog, public PhotodbThumbnailsDialog, public PhotodbResultListDialog {
    Q_OBJECT
public:
    // base: "https://" and the host, without a trailing "/".
    PhotodbSearchDialog(const QString &base, QWidget *parent);
    ~PhotodbSearchDialog() override;

    // For the grid.
    void showThumbnailCount(int tiles) override;
    void requestThumbnails(const QList<PhotodbSearchDialogData *> &rows) override;
    void showRowMenu(const QPoint &globalPos, PhotodbSearchDialogData *row) override;
    void showItem(char type, const QString &relativePath) override;
    void insertItem(char type, const QString &relativePath) override;
    void saveItem(char type, const QString &relativePath) override;

    // For the tables.
    void focusFilter() override;
    void beginHeaderResize(int column) override;
    void dragHeaderResize(int distance) override;
    void resortAndShow() override;
    void showTableRowMenu(const QPoint &globalPos, int viewRow) override;
    bool isTablet() const override { return m_tablet; }
    void fitColumns();

    // The parts a test drives.
    QCheckBox *imageBox() const { return m_cbImage; }
    QCheckBox *illustrationBox() const { return m_cbIlust; }
    QCheckBox *videoBox() const { return m_cbVideo; }
    QCheckBox *rowsModeBox() const { return m_cbShowModeRows; }
    QList<QCheckBox *> folderBoxes() const;
    QLineEdit *filterLine() const { return m_textFilter; }
    QPushButton *searchButton() const { return m_butApplyFilter; }
    QPushButton *pageButton(int which) const { return m_pageButtons[which]; } // <<, <, >, >>
    QLabel *pageLabel() const { return m_pgLabel; }
    PhotodbSearchDialogTV *rowTable() const { return m_table; }
    PhotodbSearchDialogTVH *headerTable() const { return m_header; }
    PhotodbSearchDialogPreviewSID *previewDelegate() const { return m_preview; }
    PhotodbSearchDialogThumbnails *grid() const { return m_grid; }
    QMenu *rowMenu() const { return m_rowMenu; }
    QPushButton *rowButton(int row, int which) const { return m_rowButtons[row][which]; }
    const QList<PhotodbSearchDialogData *> &shownRows() const { return m_shown; }
    const QList<PhotodbSearchDialogData *> &loadedRows() const { return m_loaded; }
    int page() const { return m_page; }
    bool foldersLoaded() const { return m_foldersLoaded; }
    QDir localRoot() const { return m_localRoot; }
    QString menuRowPath() const { return m_menuRowPath; }
    QString menuRowName() const { return m_menuRowName; }
    // The local file or folder of a database path, inside the canonical local
    // root; empty when it leaves the root or does not exist.
    QString localPath(const QString &relative) const;

public slots:
    void on_butApplyFilter_clicked();
    void slot_contextMenuOpenFolder();
    void slot_contextMenuCopy();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void slot_afterShow();
    void slot_uiTopLevelDirs();
    void slot_vsbRangeChanged(int min, int max);
    void on_pgLL_clicked();
    void on_pgL_clicked();
    void on_pgR_clicked();
    void on_pgRR_clicked();
    void on_cbShowModeRows_toggled(bool rows);
    void slot_tableView_columnExplicitlyResized();
    void slot_scrollAreaVerticallyScrolled();
    void slot_netObjAll();
    void slot_butShow_clicked();
    void slot_butInsert_clicked();
    void slot_butSave_clicked();

private:
    void buildForm();
    void showPage();
    void sortRows();
    void filterRows(const QString &types, const QStringList &folders, const QStringList &words);
    void dropShownRows();
    bool buttonRow(char &type, QString &relativePath) const;
    QString pageLabelText(const QString &range) const;
    // Downloads through the waiting dialog; false when it did not end accepted.
    bool download(const QUrl &url, qint64 cap, QByteArray &bytes);

    QString m_base;
    QDir m_localRoot;
    bool m_hasLocalRoot = false;
    QMenu *m_rowMenu = nullptr;
    bool m_shownOnce = false;
    bool m_firstResize = true;
    bool m_tablet = false;

    QCheckBox *m_cbImage = nullptr;
    QCheckBox *m_cbIlust = nullptr;
    QCheckBox *m_cbVideo = nullptr;
    QCheckBox *m_cbShowModeRows = nullptr;
    QScrollArea *m_folderArea = nullptr;
    QLabel *m_pgLabel = nullptr;
    QPushButton *m_pageButtons[4] = {};
    QLineEdit *m_textFilter = nullptr;
    QPushButton *m_butApplyFilter = nullptr;
    QScrollArea *m_scrollArea = nullptr;

    PhotodbSearchDialogTVH *m_header = nullptr;
    PhotodbSearchDialogTV *m_table = nullptr;
    PhotodbSearchDialogModel *m_model = nullptr;
    PhotodbSearchDialogPreviewSID *m_preview = nullptr;
    PhotodbSearchDialogThumbnails *m_grid = nullptr;
    PhotodbSearchDialogPosW *m_folders = nullptr;
    QPushButton *m_rowButtons[100][3] = {};

    QStringList m_imageFolders;
    QStringList m_videoFolders;
    bool m_foldersLoaded = false;
    QList<PhotodbSearchDialogData *> m_loaded;
    QString m_lastTypes;
    QStringList m_lastFolders;
    QStringList m_lastWords;
    QList<PhotodbSearchDialogData *> m_shown;
    int m_page = 0;
    int m_resizeColumn = 0;
    int m_resizeStartWidth = 0;
    QList<NetObjAll *> m_pending;
    bool m_gridScrollMuted = false;
    QString m_menuRowPath;
    QString m_menuRowName;
    QHash<QString, bool> m_rememberedFolders;
};

// The folder the save action offers, for the whole program run (empty: the
// documents folder).
QString &photodbLastSaveFolder();

} // namespace zt
