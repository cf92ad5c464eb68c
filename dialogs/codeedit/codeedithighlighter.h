#pragma once
// The colours of the code editor. JavaScript gets keywords, numbers, calls of
// the page script object's functions ("q." and a name its meta-object offers),
// strings and comments; every kind of text also gets the two marks others ask
// for: the matched bracket pair at the cursor and the hits of a search. Those
// marks are painted last, over everything, and kept per block.

#include <QList>
#include <QPair>
#include <QRegularExpression>
#include <QSyntaxHighlighter>
#include <QTextBlockUserData>
#include <QTextCharFormat>

namespace zt {

// The extra marks of one block: (start in the block, length); a length above
// 0 is a search hit, 0 or less one bracket.
class BlockData : public QTextBlockUserData {
public:
    ~BlockData() override;
    QList<QPair<int, int>> ranges;
};

class CodeEditHighlighter : public QSyntaxHighlighter {
    Q_OBJECT
public:
    // kind: 0 JavaScript, 1 CSS, 2 MathML.
    CodeEditHighlighter(QTextDocument *document, int kind);

    // The names after "q." that are marked: the public slots of the page
    // script object, read from its meta-object.
    static QStringList scriptFunctionNames();

public slots:
    void slot_highlightRequest(int pos, int len);
    void slot_resetAllHighlights();
    void slot_resetBraceHighlights();

protected:
    void highlightBlock(const QString &text) override;

private:
    void setupRules();
    void applyRule(const QString &text, const QRegularExpression &rule, const QTextCharFormat &format);
    void rehighlightQuietly(const QTextBlock &block);
    void dropHighlightRanges(bool bracesOnly);

    int kind;
    QTextCharFormat braceFormat;
    QTextCharFormat searchFormat;
    QTextCharFormat keywordFormat;
    QTextCharFormat numberFormat;
    QTextCharFormat stringFormat;
    QTextCharFormat commentFormat;
    QTextCharFormat qFunctionFormat;
    QRegularExpression keywordRule;
    QRegularExpression numberRule;
    QRegularExpression qFunctionRule;
};

} // namespace zt
