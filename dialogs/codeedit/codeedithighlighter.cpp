/*
 * Turns each text block into character formats and keeps the search and bracket marks that callers
 * request. A request is stored as a range in the block's user data and the block is painted again,
 * so a mark survives later repaints until a reset drops it. Within highlightBlock the order of
 * painting decides the result, because a later format replaces an earlier one on the same
 * character. An open string or comment reaches the next block through the block state.
 */
#include "dialogs/codeedit/codeedithighlighter.h"

#include "scripting/scriptfunc.h"

#include <QMetaMethod>
#include <QTextDocument>

namespace zt {

BlockData::~BlockData() = default;

CodeEditHighlighter::CodeEditHighlighter(QTextDocument *document, int kind)
    : QSyntaxHighlighter(document), kind(kind)
{
    setupRules();
}

QStringList CodeEditHighlighter::scriptFunctionNames()
{
    static const QRegularExpression name(QStringLiteral("^\\w+"));
    const QMetaObject &meta = ScriptFunc::staticMetaObject;
    QStringList names;
    // Starting at methodOffset leaves out inherited slots such as deleteLater. Only the name is
    // kept from a signature: foo(int) gives foo.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.access() != QMetaMethod::Public || method.methodType() != QMetaMethod::Slot)
            continue;
        names << name.match(QString::fromLatin1(method.methodSignature())).captured(0);
    }
    return names;
}

void CodeEditHighlighter::setupRules()
{
    braceFormat.setBackground(QColor(100, 255, 100));
    braceFormat.setForeground(Qt::red);
    braceFormat.setFontWeight(99);
    searchFormat.setBackground(Qt::yellow);
    // Other kinds stop here with default string and comment formats, so the scan in
    // highlightBlock, which runs for every kind, adds no colour to them; the two marks set above
    // still show.
    if (kind != 0)
        return;
    keywordFormat.setForeground(QColor(0, 0, 100));
    keywordFormat.setFontWeight(QFont::Bold);
    keywordRule.setPattern(QStringLiteral(
        "\\b(?:break|case|catch|continue|debugger|default|delete|do|else|false|finally|for|function|if|in|"
        "instanceof|new|return|switch|this|throw|true|try|typeof|var|void|while|with)\\b"));
    numberFormat.setForeground(Qt::blue);
    // The fraction form stands before the plain digits because alternatives are tried in order:
    // 3.14 is one match, where the reverse order would give 3 and 14.
    numberRule.setPattern(QStringLiteral("\\b(?:0x[\\dA-Fa-f]+|\\d*\\.\\d+|\\d+)\\b"));
    commentFormat.setForeground(Qt::darkGreen);
    stringFormat.setForeground(Qt::darkMagenta);
    stringFormat.setBackground(QColor(240, 240, 240));
    qFunctionFormat.setFontItalic(true);
    qFunctionRule.setPattern(QStringLiteral("\\bq\\.(?:") + scriptFunctionNames().join(QLatin1Char('|'))
                             + QStringLiteral(")\\b"));
    for (QRegularExpression *rule : {&keywordRule, &numberRule, &qFunctionRule})
        rule->optimize();
}

void CodeEditHighlighter::applyRule(const QString &text, const QRegularExpression &rule,
                                    const QTextCharFormat &format)
{
    for (auto it = rule.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedLength() > 0)
            setFormat(match.capturedStart(), match.capturedLength(), format);
    }
}

void CodeEditHighlighter::highlightBlock(const QString &text)
{
    if (kind == 0) {
        applyRule(text, qFunctionRule, qFunctionFormat);
        applyRule(text, keywordRule, keywordFormat);
        applyRule(text, numberRule, numberFormat);
    }

    // Strings and comments in one pass; the state crosses into the next block.
    int state = previousBlockState();
    // State -1 is plain text, 0 an open comment and 1 an open string. The first block has no
    // predecessor and reads -1.
    if (state != 0 && state != 1)
        state = -1;
    int start = 0;
    bool lineComment = false;
    const int length = text.size();
    for (int i = 0; i < length; ++i) {
        const QChar c = text.at(i);
        if (c.isNull())
            break;
        if (c.unicode() > 0xff)
            continue;
        const QChar next = i + 1 < length ? text.at(i + 1) : QChar();
        if (c == QLatin1Char('*') && state == 0 && next == QLatin1Char('/')) {
            setFormat(start, i + 2 - start, commentFormat);
            state = -1;
        } else if (c == QLatin1Char('/') && state == -1) {
            if (next == QLatin1Char('/')) {
                setFormat(i, length - i, commentFormat);
                lineComment = true;
                break;
            }
            if (next == QLatin1Char('*')) {
                state = 0;
                start = i;
            }
        } else if (c == QLatin1Char('"')) {
            if (state == -1) {
                state = 1;
                start = i;
            } else if (state == 1) {
                // Both quotes are included: in a = "x" the string starts at 4 and closes at 6, so
                // 6 + 1 - 4 = 3 characters are painted.
                setFormat(start, i + 1 - start, stringFormat);
                state = -1;
            }
        }
    }
    if (lineComment) {
        setCurrentBlockState(-1);
    } else {
        if (state == 1)
            setFormat(start, length - start, stringFormat);
        else if (state == 0)
            setFormat(start, length - start, commentFormat);
        // When this value differs from the block's former state, Qt goes on to highlight the next
        // block, so opening a comment recolours the lines below as well.
        setCurrentBlockState(state);
    }

    // The requested marks, over everything else.
    if (auto *data = static_cast<BlockData *>(currentBlockUserData())) {
        for (const QPair<int, int> &range : data->ranges) {
            if (range.second > 0)
                setFormat(range.first, range.second, searchFormat);
            else
                setFormat(range.first, 1, braceFormat);
        }
    }
}

void CodeEditHighlighter::rehighlightQuietly(const QTextBlock &block)
{
    QTextDocument *doc = document();
    // Repainting changes formats, not text, so listeners to the document's signals are not told of
    // it. The former blocking state is put back afterwards, which keeps an outer block in force.
    const bool blocked = doc->blockSignals(true);
    rehighlightBlock(block);
    doc->blockSignals(blocked);
}

void CodeEditHighlighter::slot_highlightRequest(int pos, int len)
{
    QTextDocument *doc = document();
    if (!doc)
        return;
    QTextBlock block = doc->findBlock(pos);
    if (!block.isValid())
        return;
    auto *data = static_cast<BlockData *>(block.userData());
    if (!data) {
        data = new BlockData;
        // The block takes ownership of the data, so it is not deleted here.
        block.setUserData(data);
    }
    // Ranges are relative to the block: position 120 in a block that begins at 100 is stored as
    // 20.
    data->ranges.append(qMakePair(pos - block.position(), len));
    rehighlightQuietly(block);
}

void CodeEditHighlighter::slot_resetAllHighlights()
{
    dropHighlightRanges(false);
}

void CodeEditHighlighter::slot_resetBraceHighlights()
{
    dropHighlightRanges(true);
}

// Drops the marked ranges of every block, or only the zero-length ones that
// mark braces, and repaints each block that had any.
void CodeEditHighlighter::dropHighlightRanges(bool bracesOnly)
{
    QTextDocument *doc = document();
    if (!doc)
        return;
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        auto *data = static_cast<BlockData *>(block.userData());
        if (!data || data->ranges.isEmpty())
            continue;
        if (bracesOnly) {
            // Runs backwards so that a removal does not shift the indices still to be visited.
            for (int i = data->ranges.size() - 1; i >= 0; --i)
                if (data->ranges.at(i).second == 0)
                    data->ranges.removeAt(i);
        } else {
            data->ranges.clear();
        }
        rehighlightQuietly(block);
    }
}

} // namespace zt
