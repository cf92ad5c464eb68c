#pragma once
// The editing view of "Psaní". It stands between the user and the web engine's
// own editing: pastes and drops arrive as plain text inserted line by line,
// keys that would break a formula are refused or delete the whole formula,
// edits that merge paragraphs keep the body's inline style, and its context
// menu has four entries.

#include <QString>
#include <QWebView>

class QAction;
class QMenu;
class QMimeData;
class QWebFrame;

namespace zt {

class HtmlEdit;

class HtmlEditWV : public QWebView {
    Q_OBJECT
public:
    HtmlEditWV(HtmlEdit *owner, bool replaceOnPaste);
    ~HtmlEditWV() override;

    // Inserts the text at the caret, one paragraph per line.
    void insertPlainText(const QString &text);

public slots:
    void slot_cut();
    void slot_paste();

protected:
    bool event(QEvent *event) override;

private:
    bool keyPress(QKeyEvent *event);
    bool drop(QDropEvent *event);
    void showContextMenu(QContextMenuEvent *event);
    bool deleteFormula(int number);

    HtmlEdit *owner;
    bool replaceOnPaste;
    QAction *cutAction = nullptr;
    QAction *paragraphAction = nullptr;
    QMenu *contextMenu = nullptr;
    QAction *menuCut = nullptr;
    QAction *menuCopy = nullptr;
    QAction *menuPaste = nullptr;
};

// The plain text of clipboard or drop data: HTML rendered to its text (in a
// page that runs no script and loads nothing), line ends made line feeds, tabs
// spaces, and runs of spaces alternating with no-break spaces.
QString plainTextFromMime(const QMimeData *data);

// Takes the body's inline style off when the edit of that key (0: cut or
// paste) would merge paragraphs; the style to put back, or empty.
QString detachBodyStyle(QWebFrame *frame, int key);

} // namespace zt
