#pragma once
// "Korpus": the teacher's tool for finding words that fit a reading lesson. It
// shows the corpus words with their frequency in fiction, professional
// literature and journalism, narrowed by the filter run (sources, capitals,
// dashes, dots, search patterns over the learnt letters, eliminated words),
// 100 rows a page. A primer's page-selection file fills the letter sets and
// the search from a range of pages; a word can be copied or eliminated into
// the eliminated-words file; the result exports as a CSV table.

#include "assessment/words/pagesfile.h"
#include "assessment/words/wordsfilter.h"

#include <QDialog>
#include <QSet>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zt {

class ShowMediaListTV;
class ShowWordsListModel;
class ShowWordsListTVH;
class ShowWordsListButton;

class ShowWordsList : public QDialog {
    Q_OBJECT
public:
    explicit ShowWordsList(QWidget *parent = nullptr);
    // A dialog over another table than the compiled one (the tests' tables).
    ShowWordsList(const quint16 *table, QWidget *parent);
    ~ShowWordsList() override;

    const ShowWordsListData *rowAt(int tableRow) const;
    void rowButtonClicked(int tableRow, int column);
    void sortRows();
    void focusWordTable();
    void startColumnResize(int wordColumn);
    void resizeColumnBy(int dx);
    void fitColumns();
    bool loadPagesFile(const QString &path);
    bool loadEliminatedWords(const QString &path);

    int rowCount() const { return m_filter.sorted().size(); }
    int pageOffset() const { return m_pageOffset; }
    const QSet<QString> &eliminatedWords() const { return m_eliminated; }
    ShowMediaListTV *wordTable() const { return m_table; }
    ShowWordsListTVH *headerView() const { return m_header; }
    QLineEdit *searchField() const { return m_search; }
    QCheckBox *inversionBox() const { return m_inverted; }
    QPushButton *searchButton() const { return m_searchButton; }

    // Where "Export" starts; remembered for the process.
    static QString exportFolder;
    // The web address that ends the data-source citation (a setting, empty by default).
    static QString corpusAddress();

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private slots:
    void butApplyFilter_clicked();
    void resizeColumns();
    void slot_tableView_columnExplicitlyResized();
    void on_butSource_clicked();
    void on_butExport_clicked();
    void on_pgLL_clicked();
    void on_pgL_clicked();
    void on_pgR_clicked();
    void on_pgRR_clicked();
    void on_butSelectEliminatedFile_clicked();
    void on_butResetEliminatedFile_clicked();
    void on_butEditEliminatedFile_clicked();
    void on_butSelectPagesFile_clicked();
    void on_butResetPagesFile_clicked();
    void on_cbFromTitle_currentIndexChanged(int index);
    void on_cbToTitle_currentIndexChanged(int index);
    void slot_pagesSelectionChanged();

private:
    void buildForm();
    void showPage();
    void updateVisibleRows();
    void setColumnWidths();
    void fillPageCombo(QComboBox *pages, QComboBox *titles, int index);
    void eliminateRow(int tableRow);
    bool appendEliminatedWord(const QString &path, const QString &word);
    void error(const QString &text);
    // Opens a file for reading and writing, or says why not; the file's bytes.
    bool readWhole(const QString &path, bool forWriting, QByteArray &bytes);

    WordsFilter m_filter;
    ShowMediaListTV *m_table = nullptr;
    ShowWordsListModel *m_model = nullptr;
    ShowWordsListTVH *m_header = nullptr;
    QLineEdit *m_search = nullptr;
    QCheckBox *m_inverted = nullptr;
    QPushButton *m_searchButton = nullptr;
    QList<ShowWordsListButton *> m_buttons;
    int m_pageOffset = 0;
    QSet<QString> m_eliminated;
    QStringList m_titles;
    QVector<PagesFileRow> m_pageRecords;
    int m_resizeColumn = -1;
    int m_resizeWidth = 0;
    bool m_tablet = false;
    int m_rowHeight = 22;
    bool m_firstResize = true;
    bool m_shown = false;

    // form
    QPushButton *butSource, *pgLL, *pgL, *pgR, *pgRR;
    QLabel *pgLabel;
    QCheckBox *cbFiction, *cbSpecial, *cbJournal, *cbBigLetter, *cbDash, *cbDot;
    QLineEdit *leEliminatedFilePath, *lePagesFilePath, *leX, *leO;
    QPushButton *butSelectEliminatedFile, *butResetEliminatedFile, *butEditEliminatedFile, *butExport;
    QPushButton *butSelectPagesFile, *butResetPagesFile;
    QComboBox *cbFromTitle, *cbFromPgNum, *cbToTitle, *cbToPgNum;
};

} // namespace zt
