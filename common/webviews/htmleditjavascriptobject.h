#pragma once
// The bridge between the program and the script of a web page: two strings that
// either side may set and read, and, for the rich-text editor, the selection the
// capture script reports. A page sees it as the window object "theobj".

#include <QObject>
#include <QString>

class QWebFrame;

namespace zt {

// The selection of an editable page as the capture script reports it. Character
// offsets count the characters of the page's text nodes outside formulas, in
// document order; text runs are numbered as the capture walks the body.
struct SelectionRecord {
    int start = -1;            // offset of the selection start; -1: empty record
    int length = 0;            // selected characters; 0 for a caret
    QString textAll;           // the page's text outside formulas
    int startNode = 0;         // text run holding the start
    int startOffset = 0;       // offset of the start within that run
    int startNodeLength = 0;   // length of the text node holding the start
    int endNode = 0;
    int endOffset = 0;
    int mathExpr = 0;          // 0: no formula met; k: exactly formula k; -1: several
    int startsEndsInMathJax = 0; // 0x1 start in, 0x2 end in a formula, 0x4 in a typeset
                               // block, 0x10 start right after, 0x20 formula right after end
    int mathExprBefore = 0;    // formula the start lies in or directly after
    int mathExprAfter = 0;     // formula following the end
};

class HtmlEditJavaScriptObject : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Runs the capture script in the frame with record as the target; the
    // record holds the page's answer afterwards. A frame without a selection
    // leaves the record as it was.
    void captureSelection(SelectionRecord &record, QWebFrame *frame);

public slots:
    // Called by the capture script only; outside a capture they do nothing.
    void setSelection1(int start, int length, QString textAll, int startNode, int startOffset,
                       int startNodeLength, int endNode, int endOffset);
    void setSelection2(int mathExpr, int startsEndsInMathJax, int mathExprBefore, int mathExprAfter);
    void setStringVariable(QString v) { stringVariable = v; }
    QString getStringVariable() { return stringVariable; }
    void setStringVariable2(QString v) { stringVariable2 = v; }
    QString getStringVariable2() { return stringVariable2; }

private:
    QString stringVariable;
    QString stringVariable2;
    SelectionRecord *m_target = nullptr;
};

// The selection scripts of the editor, each run in the frame given.
// Places the caret at the character offset; beyond the text, before the
// page's first BR element (nothing when there is none).
void setCaretAtChar(QWebFrame *frame, int offset);
// Selects the record's characters start .. start + length (a caret at start
// for length 0).
void selectCharRange(QWebFrame *frame, const SelectionRecord &record);
// Selects from the record's start node and offset to its end node and offset.
void selectByNodes(QWebFrame *frame, const SelectionRecord &record);
// Overwrites the page text from the offset with the bridge's first string
// (the bridge must be the page's "theobj").
void replaceTextAt(QWebFrame *frame, int offset);

} // namespace zt
