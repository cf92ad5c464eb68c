#pragma once
// The dialog of the HTML page import: the folder of the page set, its pages
// (all selected after a scan) and where they go in the open document. OK runs
// the import.

#include "dialogs/transfer/htmlpageimport.h"

#include <QDialog>
#include <QDir>
#include <QList>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace zt {

class ScrivoFile;

class ImportHTML : public QDialog {
    Q_OBJECT
public:
    explicit ImportHTML(QWidget *parent = nullptr);
    ~ImportHTML() override;

    // Whether the import began on a selected page; read when the dialog ended.
    bool importStarted = false;

    // How the dialog asks; the program's dialogs unless a test answers. The
    // folder chooser gets the caption and the start folder and returns the
    // chosen folder (empty: none); the skip warning gets its title, text and
    // check-box text and returns the check box's state.
    static std::function<QString(QWidget *parent, const QString &caption, const QString &start)> chooseFolder;
    static std::function<bool(QWidget *parent, const QString &title, const QString &text, const QString &checkText)>
        skipWarning;

    // The import of the selected rows: the error text, empty on success.
    QString importSelectedPages();

    const QList<HtmlPageFile> &pageFiles() const { return m_pageFiles; }
    // The ords of the document's master pages, entry k for entry k of cbPage.
    const QList<int> &pageOrds() const { return m_pageOrds; }

public slots:
    void on_leFolder_textChanged(const QString &text);
    void on_butSelect_clicked();
    void on_butReset_clicked();
    void on_listWidget_itemSelectionChanged();
    void on_butOK_clicked();

private:
    ScrivoFile *m_document = nullptr;
    QList<int> m_pageOrds;
    QString m_startFolder;
    QDir m_sourceDir;
    QList<HtmlPageFile> m_pageFiles;

    QLabel *m_labelImpPages = nullptr;
    QLineEdit *m_leFolder = nullptr;
    QListWidget *m_listWidget = nullptr;
    QRadioButton *m_rbAddBegin = nullptr;
    QRadioButton *m_rbAddPage = nullptr;
    QRadioButton *m_rbAddEnd = nullptr;
    QComboBox *m_cbPage = nullptr;
    QPushButton *m_butOK = nullptr;
};

} // namespace zt
