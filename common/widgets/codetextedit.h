#pragma once
// The plain-text editing widget of the code editors: code in a monospaced font,
// and the partner of the brace beside the cursor. It colours nothing itself; it
// asks the editor's syntax highlighter for highlights through its signals.

#include <QPlainTextEdit>
#include <QString>

#include "common/parsing/codesearch.h"

class QTextCursor;

class CodeTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CodeTextEdit(QWidget *parent = nullptr);

    // The characters that open and close a pair. Two empty texts switch brace
    // matching off. Each brace's partner is its Unicode mirror.
    void setBraces(const QString &opening, const QString &closing);
    QString openingBraces() const { return m_openingBraces; }
    QString closingBraces() const { return m_closingBraces; }

    // Removes every highlight, then asks for one per hit of the search, in the
    // order of its positions, each as long as the needle.
    void highlightAll(const CodeSearch &search);

    // The index of the brace that closes (forward) or opens (backward) the pair
    // of the brace at `index`, whose partner is `target`; -1 when none lies
    // within 100 steps (every brace met is a step).
    static int findMatchingBrace(const QString &text, int index, QChar target, bool forward);

signals:
    // A position and a length: length 0 marks one brace of a matching pair, a
    // positive length a search hit of that many characters.
    void highlightRequest(int position, int length);
    void resetAllHighlights();
    void resetBraceHighlights();

private slots:
    void slot_cursorPositionChanged();

private:
    void matchBrace(QTextCursor cursor, bool forward);

    QString m_openingBraces;
    QString m_closingBraces;
};
