#pragma once
// "Editor kódu": the plain-text editor of page scripts (of a script item, of
// any page item, of an item group) and of the document's style sheet, with
// colours and bracket marks (CodeEditHighlighter), indentation by four
// spaces, a search that marks every hit, the ids of the page items on the
// page, and an id picker for the page. It stores what it edits itself:
// scripts and style sheets flattened, shown again indented by braces. A save
// counts only when the store took it. The editor of a shown page item or
// group is kept by that item and shown non-modally.

#include "common/dialogs/helppagefilter.h"
#include "common/parsing/codesearch.h"
#include "dialogs/htmledit/commonedit.h"

class CodeTextEdit;
class QAction;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QToolBar;
class QToolButton;

namespace zt {

class CodeEditHighlighter;
class ScrivoScene;

// What the editor edits.
enum CodeEditKind { CodeEditJavaScript = 0, CodeEditCss = 1, CodeEditMathML = 2 };
// Where a save writes: the item's src, its (or the group's) script, the
// document's style sheet.
enum CodeEditTarget { CodeEditSource = 0, CodeEditScript = 1, CodeEditStyles = 2 };

class CodeEdit : public CommonEdit {
    Q_OBJECT
public:
    // itemId -1: nothing is stored (the caller takes editedText); -2: the
    // document's style sheet.
    CodeEdit(QWidget *parent, const QString &text, int target, int itemId, bool home, int kind, bool group);
    ~CodeEdit() override;

    // The text in its stored form.
    QString editedText() const;
    bool isSaved() const { return saved; }
    // The edited script item was made for this editor: cancelling before the
    // first save removes it again.
    void setNewItem(bool value) { newItem = value; }
    bool isNewItem() const { return newItem; }
    int state() const { return dialogState; }

    CodeTextEdit *codeWidget() const { return m_codeWidget; }
    CodeEditHighlighter *highlighter() const { return m_highlighter; }
    QLabel *statusText() const { return statusLabel; }

    // Search, stepping and the indentation keys (also reached through keys).
    void find();
    void findNext(bool backwards);
    void insertTabSpaces();
    void unindentBackward();
    void smartHome(bool keepAnchor);

public slots:
    void reject() override;
    void on_butSave_clicked();
    void on_butOK_clicked();
    void on_butPrev_clicked();
    void slot_findTriggered();
    void slot_hideToolBar();
    void slot_showToolBar();
    void slot_showAllIds();
    void slot_toggleIdsVisibility(bool checked);
    void slot_idPicked(QString id);
    void slot_cursorPositionChanged();
    bool slot_resetDialogState();
    Q_INVOKABLE void newLineAdded_invokable(int leadingSpaces);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void buildToolBar();
    void selectRange(int start, int end);
    void repaintPageView();
    bool store(const QString &text);
    ScrivoScene *scene() const;

    CodeTextEdit *m_codeWidget = nullptr;
    CodeEditHighlighter *m_highlighter = nullptr;
    QToolBar *toolBar = nullptr;
    QToolButton *showIdsButton = nullptr;
    QAction *visibleOnlyAction = nullptr;
    int kind;
    int dialogState = 0;
    int itemId;
    bool home;
    int target;
    bool saved = false;
    bool group;
    bool newItem = false;
    CodeSearch search;
    HelpPageFilter helpFilter;

    QHBoxLayout *toolBarLayout = nullptr;
    QPushButton *butShowToolBar = nullptr;
    QLabel *posLabel = nullptr;
    QLabel *statusLabel = nullptr;
    QPushButton *butPrev = nullptr;
    QPushButton *butCancelFound = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butSave = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;
};

} // namespace zt
