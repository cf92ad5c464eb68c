#include "common/widgets/qlabeldotdotdot.h"

#include "common/richtext/documentrichtext.h"

#include <QResizeEvent>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QVector>

#include <memory>


namespace zt {

namespace {

const QString qlabeldotdotdotEllipsis = QStringLiteral("...");

// One text node of rich text as the label's document holds it: a run of
// characters of one format, between line breaks and pictures, which the cut
// may shorten or remove without touching any markup.
struct QLabelDotDotDotTextNode {
    int position = 0;
    int length = 0;
    QTextCharFormat format;
};

// Line breaks, pictures and the marks of tables and frames are markup, not text.
bool qlabeldotdotdotIsNodeCharacter(QChar c)
{
    return c != QChar::LineSeparator && c != QChar::ParagraphSeparator && c != QChar::ObjectReplacementCharacter
           && c != QChar(0xfdd0) && c != QChar(0xfdd1);
}

// The non-empty text nodes of the document, in reading order.
QVector<QLabelDotDotDotTextNode> qlabeldotdotdotTextNodes(const QTextDocument &document)
{
    QVector<QLabelDotDotDotTextNode> nodes;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.charFormat().isImageFormat())
                continue;
            const QString text = fragment.text();
            int i = 0;
            while (i < text.size()) {
                while (i < text.size() && !qlabeldotdotdotIsNodeCharacter(text.at(i)))
                    ++i;
                const int begin = i;
                while (i < text.size() && qlabeldotdotdotIsNodeCharacter(text.at(i)))
                    ++i;
                if (i > begin)
                    nodes.append({fragment.position() + begin, i - begin, fragment.charFormat()});
            }
        }
    }
    return nodes;
}

// The text after the given number of cut passes. One pass takes the last
// character of the last non-empty text node and puts "..." after what is
// left of that node, in its format; a node left with "..." alone is removed
// by the next pass, which cuts the node before it. So after k passes the
// last k characters of all the text are gone, the nodes after the one that
// lost the k-th of them are removed, and that node ends with "..."; with no
// character left the first node holds "..." alone.
QString qlabeldotdotdotCutHtml(const QTextDocument &source, const QVector<QLabelDotDotDotTextNode> &nodes,
                               int characters, int passes)
{
    const int kept = qMax(0, characters - passes);
    int node = 0;
    int nodeStart = 0;
    while (node + 1 < nodes.size() && nodeStart + nodes.at(node).length <= kept) {
        nodeStart += nodes.at(node).length;
        ++node;
    }

    const std::unique_ptr<QTextDocument> cut(source.clone());
    cut->setDefaultFont(source.defaultFont());
    QTextCursor cursor(cut.get());
    // From the end, so that the positions of the nodes before stay as they are.
    for (int later = nodes.size() - 1; later > node; --later) {
        cursor.setPosition(nodes.at(later).position);
        cursor.setPosition(nodes.at(later).position + nodes.at(later).length, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }
    const QLabelDotDotDotTextNode &last = nodes.at(node);
    cursor.setPosition(last.position + (kept - nodeStart));
    cursor.setPosition(last.position + last.length, QTextCursor::KeepAnchor);
    cursor.insertText(qlabeldotdotdotEllipsis, last.format);
    return cut->toHtml();
}

} // namespace

QLabelDotDotDot::QLabelDotDotDot(QWidget *parent, Qt::WindowFlags flags) : QLabel(parent, flags) {}

QString QLabelDotDotDot::fullText() const
{
    return storedText;
}

bool QLabelDotDotDot::fitsWidth() const
{
    return width() >= QLabel::sizeHint().width();
}

void QLabelDotDotDot::setText(const QString &text)
{
    if (text != storedText || shownText.isNull() != text.isNull()) {
        storedText = text;
        shownText = documentText && textFormat() != Qt::PlainText ? DocumentRichText::labelMarkupOf(text) : text;
    }
    if (!shown)
        return;
    QLabel::setText(shownText);
    if (fitsWidth())
        return;
    if (textFormat() == Qt::PlainText)
        cutPlainText();
    else
        cutRichText();
}

void QLabelDotDotDot::cutPlainText()
{
    QString working = shownText;
    do {
        working.chop(1);
        QLabel::setText(working + qlabeldotdotdotEllipsis);
    } while (!working.isEmpty() && !fitsWidth());
}

void QLabelDotDotDot::cutRichText()
{
    // The text is cut in a document read the way the label reads it, with the
    // label's font as its default, so the cut text written back out shows in
    // the label as that part of the whole text did.
    QTextDocument source;
    source.setDefaultFont(font());
    source.setHtml(shownText);
    const QVector<QLabelDotDotDotTextNode> nodes = qlabeldotdotdotTextNodes(source);
    if (nodes.isEmpty())
        return;
    int characters = 0;
    for (const QLabelDotDotDotTextNode &node : nodes)
        characters += node.length;

    // Each pass takes one character more, so the text gets no wider from one
    // pass to the next: the fewest passes that fit are found by halving, a
    // handful of layouts instead of one per character. The pass after the last
    // character has gone, which leaves "..." alone, counts as fitting.
    int low = 1;
    int high = characters + 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        QLabel::setText(qlabeldotdotdotCutHtml(source, nodes, characters, middle));
        if (fitsWidth())
            high = middle;
        else
            low = middle + 1;
    }
    QLabel::setText(qlabeldotdotdotCutHtml(source, nodes, characters, low));
}

void QLabelDotDotDot::fitMaximumWidthToFullText()
{
    const QString previous = QLabel::text();
    QLabel::setText(shownText);
    setMaximumWidth(QLabel::sizeHint().width());
    QLabel::setText(previous);
}

QSize QLabelDotDotDot::minimumSizeHint() const
{
    return QSize(1, QLabel::minimumSizeHint().height());
}

void QLabelDotDotDot::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (!storedText.isEmpty())
        setText(storedText);
}

void QLabelDotDotDot::showEvent(QShowEvent *event)
{
    if (!shown) {
        shown = true;
        if (!storedText.isEmpty())
            setText(storedText);
    }
    QLabel::showEvent(event);
}

} // namespace zt
