#include "common/widgets/codetextedit.h"

#include <QFont>
#include <QTextCursor>

namespace {

// Each brace found on the way costs one step, so a cursor move on a long script
// stays cheap; pairs farther apart than this get no highlight.
const int codetexteditStepBudget = 100;

} // namespace

CodeTextEdit::CodeTextEdit(QWidget *parent)
    : QPlainTextEdit(parent)
    , m_openingBraces(QStringLiteral("{[("))
    , m_closingBraces(QStringLiteral("}])"))
{
    QFont font(QStringLiteral("Monospace"), 11, QFont::Normal);
    font.setStyleHint(QFont::TypeWriter, QFont::PreferDefault);
    setFont(font);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setCursorWidth(2);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this,
            &CodeTextEdit::slot_cursorPositionChanged);
}

void CodeTextEdit::setBraces(const QString &opening, const QString &closing)
{
    m_openingBraces = opening;
    m_closingBraces = closing;
}

void CodeTextEdit::highlightAll(const CodeSearch &search)
{
    emit resetAllHighlights();
    for (int position : search.positions)
        emit highlightRequest(position, search.needle.length());
}

void CodeTextEdit::slot_cursorPositionChanged()
{
    const QString text = toPlainText();
    const int n = text.length();
    const int p = textCursor().position();
    if (n <= 0 || p < 0 || p > n)
        return;

    // The brace after the cursor wins over the one before it.
    if (p < n && m_openingBraces.contains(text.at(p))) {
        QTextCursor cursor = textCursor();
        cursor.setPosition(p);
        cursor.setPosition(p + 1, QTextCursor::KeepAnchor);
        matchBrace(cursor, true);
    } else if (p > 0 && m_closingBraces.contains(text.at(p - 1))) {
        QTextCursor cursor = textCursor();
        cursor.setPosition(p);
        cursor.setPosition(p - 1, QTextCursor::KeepAnchor);
        matchBrace(cursor, false);
    } else {
        emit resetBraceHighlights();
    }
}

void CodeTextEdit::matchBrace(QTextCursor cursor, bool forward)
{
    const int first = qMin(cursor.anchor(), cursor.position());
    const QString text = toPlainText();
    const QChar brace = text.at(first);
    emit resetBraceHighlights();
    const int partner = findMatchingBrace(text, first, brace.mirroredChar(), forward);
    if (partner >= 0) {
        emit highlightRequest(first, 0);
        emit highlightRequest(partner, 0);
    }
}

int CodeTextEdit::findMatchingBrace(const QString &text, int index, QChar target, bool forward)
{
    if (!target.hasMirrored())
        return -1;
    const QChar own = target.mirroredChar();
    int depth = 1;
    int budget = codetexteditStepBudget;
    int i = index;
    int found = -1;
    if (forward) {
        do {
            ++i;
            --budget;
            const int ti = text.indexOf(target, i);
            const int oi = text.indexOf(own, i);
            if (ti < 0 && oi < 0)
                return -1;
            if (ti >= 0 && (oi < 0 || ti < oi)) {
                --depth;
                i = ti;
                found = ti;
            } else {
                ++depth;
                i = oi;
            }
        } while (depth > 0 && budget > 0);
    } else {
        --i;
        do {
            --budget;
            // lastIndexOf reads a negative start as counted from the end, so the
            // start of the text ends the search here.
            const int ti = i >= 0 ? text.lastIndexOf(target, i) : -1;
            const int oi = i >= 0 ? text.lastIndexOf(own, i) : -1;
            if (ti < 0 && oi < 0)
                return -1;
            if (ti > oi) {
                --depth;
                i = ti - 1;
                found = ti;
            } else {
                ++depth;
                i = oi - 1;
            }
        } while (depth > 0 && budget > 0);
    }
    // A pair closed by the last step of the budget still counts as too far.
    if (budget <= 0)
        return -1;
    return found;
}
