#pragma once
// The options of an XML page import: the file, whole pages only, append or
// replace, page backgrounds, letter coordinates and their filling into the
// existing pages; and the check of a whole file's letter coordinates.

#include "common/dialogs/helppagefilter.h"
#include "common/parsing/xmlpagescan.h"

#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace zt {

class ImportXMLDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ImportXMLDialog(QWidget *parent = nullptr);
    ~ImportXMLDialog() override;

    // The chosen file; set before the dialog runs, read back after it.
    QString xmlPath;

    bool justFullPages() const;
    bool appendToOpenFile() const;
    bool includePageBackgrounds() const;
    bool includeLetterCoords() const;
    // Whether only letter coordinates are filled in: then the ord of the first
    // page to fill, the number of pages and of the file's pages passed over.
    bool onlyLetterCoords(int &firstPageOrd, int &pageCount, int &xmlSkip) const;

    // The letter-coordinate check of the whole file. Returns an error text, or
    // "" when it has shown its own result (or the user cancelled).
    QString searchLetterCoordsErrors();

    // How the check asks and shows; the program's dialogs unless a test
    // answers. showReport returns true to put the report on the clipboard.
    XmlPrescanQuestions prescanQuestions;
    std::function<bool(const QString &report)> showReport;
    std::function<void()> showNoErrors;

public slots:
    void onMainCbChng();
    void onSkipChng();
    void on_selXML_clicked();
    void on_clearXML_clicked();
    void on_butSearchLetterCoordsErrors_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void showFileName();

    QLineEdit *XMLFileName = nullptr;
    QCheckBox *cbJustFullPages = nullptr;
    QCheckBox *cbAppend = nullptr;
    QCheckBox *cbIncludePgBg = nullptr;
    QCheckBox *cbIncludeLetterCoords = nullptr;
    QCheckBox *cbOnlyLetterCoords = nullptr;
    QLabel *labelSkipBegin = nullptr;
    QLabel *labelSkipEnd = nullptr;
    QLabel *labelXmlSkipBegin = nullptr;
    QLabel *labelCnt = nullptr;
    QSpinBox *skipBegin = nullptr;
    QSpinBox *skipEnd = nullptr;
    QSpinBox *xmlSkipBegin = nullptr;
    QLabel *cnt = nullptr;
    QPushButton *butSearchLetterCoordsErrors = nullptr;
    QList<int> pageOrds;
    HelpPageFilter m_helpPage;
};

} // namespace zt
