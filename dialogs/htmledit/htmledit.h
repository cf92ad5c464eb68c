#pragma once
// "Psaní": the rich-text editor of texts and notes. The text is edited in a
// content-editable web page (HtmlEditWV); every formatting step is page script
// run in that page, and the selection passes between page and dialog through
// the bridge "theobj". Two hidden pages serve conversions (the scratch page)
// and reading the format at the caret (the sample page); the small view
// "fontPrev" shows "Aa" in that format. The dialog writes nothing to the
// document: its caller takes getHtml() (the stored form) or plainText().

#include "common/dialogs/helppagefilter.h"
#include "common/webviews/htmleditjavascriptobject.h"
#include "dialogs/htmledit/commonedit.h"

#include <QColor>
#include <QStringList>
#include <QTextCharFormat>

class QComboBox;
class QHBoxLayout;
class QPushButton;
class QTextEdit;
class QToolButton;
class QVBoxLayout;
class QWebFrame;
class QWebPage;
class QWebView;

namespace zt {

class HtmlEditSpinBox;
class HtmlEditWV;
class SelSymb;

// Wraps the selected text of the frame in SPANs whose font family is the
// first string of the page's "theobj".
void wrapSelectionFontFamily(QWebFrame *frame);

// The size in points an active editor showed last; the body size of a new
// editor whose caller gives none.
extern int lastFontSize;

class HtmlEdit : public CommonEdit {
    Q_OBJECT
    friend class HtmlEditWV;

public:
    // Formats chosen at a bare caret (pendingFormats).
    enum PendingFormat {
        PendingSize = 0x1,
        PendingFamily = 0x2,
        PendingFormulaSize = 0x4,
        PendingColour = 0x8,
        PendingStrike = 0x10,
        PendingBold = 0x20,
        PendingItalic = 0x40,
        PendingScript = 0x80,
        PendingUnderline = 0x100,
        PendingWavy = 0x200,
    };

    HtmlEdit(const QString &text, bool plainText, QWidget *parent = nullptr, const QString &fontFamily = QString(),
             int fontSize = 0, double lineHeight = -1, bool replaceOnPaste = false);
    ~HtmlEdit() override;

    // The stored form of the page: page breaks as articles (with the include
    // and arrow blocks), no-break spaces after one-letter words, no editing
    // markers.
    QString getHtml();
    // The page's text without markup.
    QString plainText() const;

    // Loads a text into the editing page (HTML, or plain text into one DIV).
    void setContent(const QString &text, bool plain);
    bool normalizeAfterChange();
    bool normalizeTopLevelDivs();
    bool keepNbspRuns(const SelectionRecord &record);
    bool applyWavyUnderlines();
    void insertNbsp();
    void insertNbspAtCaret();
    void updateFromSelection();
    void updatePreview();
    void reloadPage();
    // Removes formula number index (0-based) from the editing page.
    void removeFormula(int index);
    // The page markup of a MathML text (the MATH element with the formula
    // placeholder); empty when the text does not begin with a MATH element.
    QString wrapMathML(const QString &mml);
    // A formula that ends the page gets a line break behind it, with the caret
    // on it; true when one was added.
    bool ensureBreakAfterFormula();
    void runEditCommand(const QString &command);

    HtmlEditWV *editView() const { return view; }
    QWebFrame *editFrame = nullptr;
    QWebPage *scratchPage = nullptr;
    QColor bgColor;
    HtmlEditJavaScriptObject theobj;
    SelectionRecord currentSelection;
    bool notifyChanges = false;

public slots:
    void cssStyleSelected(QString style);
    void on_selFont_clicked();
    void on_showStyles_clicked();
    void on_fontCol_clicked();
    void on_bgCol_clicked();
    void on_alignJustify_clicked();
    void on_alignLeft_clicked();
    void on_alignCenter_clicked();
    void on_alignRight_clicked();
    void on_dotList_clicked();
    void on_numList_clicked();
    void on_insLink_clicked();
    void on_insMathML_clicked();
    void on_styles_currentIndexChanged(QString text);
    void on_fontFamily_currentIndexChanged(QString text);
    void slot_fontSize_valueChanged(int i);
    void slot_verticalAlign_valueChanged(int i);
    void on_fontBold_clicked();
    void on_fontItalic_clicked();
    void on_fontUnderline_clicked();
    void on_underlineWavy_clicked();
    void on_superscript_clicked();
    void on_subscript_clicked();
    void on_butReset_clicked();
    void on_butSave_clicked();
    void on_butOK_clicked();
    void slot_symbol_selected(QString);
    void slot_selectionChanged();
    void slot_contentsChanged();
    void slot_changed();
    void slot_wf_javaScriptWindowObjectCleared();
    void slot_wfTmp_javaScriptWindowObjectCleared();
    void slot_wfAa_javaScriptWindowObjectCleared();
    void slot_setFontFamilyComboBox(QString f);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    QPushButton *addToolButton(QHBoxLayout *row, const char *name, const QString &toolTip, const QString &icon,
                               bool flat = true, int iconSize = 24);
    void toggleCommand(const QString &script, int bit);
    void reparse();
    void focusView();
    QString bodyFamily() const;
    QPoint scrollPosition() const;
    void setScrollPosition(const QPoint &position);

    HelpPageFilter helpFilter;
    SelSymb *symbolPicker = nullptr;
    QWidget *stylePreview = nullptr;
    HtmlEditWV *view = nullptr;
    QTextCharFormat charFormat;
    QTextEdit *formatProbe = nullptr;
    QWebPage *samplePage = nullptr;
    QWebFrame *previewFrame = nullptr;
    bool controlsReady = false;
    int pendingFormats = 0;
    int pendingStart = 0;
    bool updatePending = false;
    QStringList paragraphAlignments;
    QString userSelectMarker;
    QString fontFamilyArg;
    int fontSizeArg = 0;
    double lineHeightArg = -1;
    HtmlEditSpinBox *fontSizeSpin = nullptr;
    HtmlEditSpinBox *verticalAlignSpin = nullptr;
    SelectionRecord nbspSelection;
    bool wavyUnderline = false;
    bool nbspAfterDelete = false;

    // The form.
    QList<QWidget *> topRowWidgets;
    QWebView *fontPrev = nullptr;
    QComboBox *fontFamily = nullptr;
    QComboBox *styles = nullptr;
    QPushButton *selFont = nullptr;
    QPushButton *fontBold = nullptr;
    QPushButton *fontItalic = nullptr;
    QPushButton *fontUnderline = nullptr;
    QPushButton *underlineWavy = nullptr;
    QPushButton *superscript = nullptr;
    QPushButton *subscript = nullptr;
    QPushButton *fontCol = nullptr;
    QPushButton *bgCol = nullptr;
    QPushButton *insMathML = nullptr;
    QPushButton *showStyles = nullptr;
    QPushButton *insLink = nullptr;
    QPushButton *butReset = nullptr;
    QPushButton *selSymBut = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butSave = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;
};

} // namespace zt
