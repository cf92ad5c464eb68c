/*
 * Builds one radio button for each answer item found through the script and paints the whole group
 * by way of an image. The group's place and size come from the answer items, not from the row,
 * unless none is found. m_answers keeps ids and buttons in parallel lists; value, texts and
 * highlight are taken from it, and paint() tints the button it names as highlighted.
 */
#include "scene/items/choice/singlechoiceitem.h"

#include "document/scrivofile.h"
#include "scene/freehand/freehandscene.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QRadioButton>
#include <QStyleOptionGraphicsItem>

#include <climits>

namespace zt {

SingleChoiceItem::SingleChoiceItem(QGraphicsView *view, const FileItem &row)
    : GraphicsProxyWidgetFileItem(view, row, false, true, true, true, false)
{
    setFlag(QGraphicsItem::ItemIsMovable, false);
    m_box = new QGroupBox;
    QPalette palette = m_box->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QColor(0, 0, 0, 0)));
    m_box->setPalette(palette);
    m_box->setAttribute(Qt::WA_TranslucentBackground);
    // No frame: only the buttons are to show.
    m_box->setStyleSheet(QStringLiteral("QGroupBox { border: none; }"));

    // The limits start reversed so that the first answer replaces all four.
    int boundLeft = INT_MAX;
    int boundTop = INT_MAX;
    int boundRight = INT_MIN;
    int boundBottom = INT_MIN;
    QList<QPoint> places;
    const QStringList tokens = script.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    for (const QString &token : tokens) {
        const int colon = token.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        bool ok = false;
        const int answerId = token.left(colon).toInt(&ok);
        if (!ok || answerId <= 0)
            continue;
        const FileItem answer = ScrivoFile::selectItemsById(answerId);
        // An id without a stored item is skipped, so it gets no button.
        if (answer.id != answerId)
            continue;
        const bool correct = token.mid(colon + 1) == QLatin1String("Y");
        auto *button = new QRadioButton(m_box);
        // The styles here draw a button's circle from the window colour: the
        // box's transparent one would leave only the dot of a checked button.
        QPalette own = button->palette();
        own.setBrush(QPalette::Window, QApplication::palette(button).window());
        button->setPalette(own);
        // The sign carries the mark: "15:Y#16:N" is stored as -15 and 16. Id and button must be
        // appended together, as they share an index.
        m_answers.answerIds.append(correct ? -answerId : answerId);
        m_answers.answerButtons.append(button);
        const QSize hint = button->sizeHint();
        // The button ends 2 left of the answer, and the bounds leave 2 around it. For an answer at
        // (100, 50) and a 20x16 button, the button goes to (78, 60) and the bounds run from (76,
        // 58) to (100, 78).
        places.append(QPoint(answer.left - hint.width() - 2, answer.top + 10));
        boundLeft = qMin(boundLeft, answer.left - hint.width() - 4);
        boundTop = qMin(boundTop, answer.top + 8);
        boundRight = qMax(boundRight, answer.left);
        boundBottom = qMax(boundBottom, answer.top + hint.height() + 12);
    }
    // Without this the bounds would still be INT_MAX and INT_MIN, and the size computed below
    // would overflow.
    if (places.isEmpty()) {
        // No answer item found: an empty group at the row's place.
        boundLeft = left;
        boundTop = top;
        boundRight = left;
        boundBottom = top;
    }
    // Moved only now, because a later answer can still shift the bounds. Places are page
    // coordinates, while a button's position is relative to the box.
    for (int i = places.size() - 1; i >= 0; --i)
        m_answers.answerButtons[i]->move(places[i] - QPoint(boundLeft, boundTop));
    setWidget(m_box);
    setPos(boundLeft, boundTop);
    m_box->resize(boundRight - boundLeft, boundBottom - boundTop);
}

char SingleChoiceItem::value() const
{
    return m_answers.value();
}

QString SingleChoiceItem::text() const
{
    // The cast gives null while the item is in no FreeHandScene.
    return m_answers.text(qobject_cast<FreeHandScene *>(scene()));
}

QString SingleChoiceItem::correctText() const
{
    return m_answers.correctText(qobject_cast<FreeHandScene *>(scene()));
}

void SingleChoiceItem::setHighlight(const QColor &colour)
{
    m_answers.setHighlight(colour);
    update();
}

void SingleChoiceItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    const QRect area = option->rect;
    if (area.width() <= 0 || area.height() <= 0 || !m_box)
        return;
    QImage rendered(area.size(), QImage::Format_ARGB32);
    rendered.fill(0);
    // Only the children are rendered, so the rest of the image stays transparent.
    m_box->render(&rendered, QPoint(), QRegion(), QWidget::DrawChildren);
    if (QAbstractButton *marked = m_answers.highlightedButton) {
        const QRect r = marked->geometry().adjusted(-2, -2, 2, 2).intersected(rendered.rect());
        // The button is laid on white first, because the tint below replaces the white share of
        // each pixel.
        QImage part(r.size(), QImage::Format_RGB32);
        part.fill(Qt::white);
        {
            // The inner block ends this painter before the pixels are edited directly.
            QPainter onWhite(&part);
            onWhite.drawImage(QPoint(0, 0), rendered, r);
        }
        const QRgb h = m_answers.highlightColour;
        const int hc[4] = {qAlpha(h), qRed(h), qGreen(h), qBlue(h)};
        for (int y = 0; y < part.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(part.scanLine(y));
            for (int x = 0; x < part.width(); ++x) {
                const QRgb p = line[x];
                // The smallest channel is the pixel's white share, and that share takes the
                // highlight colour. With yellow (255, 255, 0), white becomes yellow, grey 128
                // becomes (128, 128, 0) and black stays black. No result can leave 0 to 255, as
                // the share never exceeds a channel.
                const int a = qMin(qRed(p), qMin(qGreen(p), qBlue(p)));
                const int c[4] = {qAlpha(p), qRed(p), qGreen(p), qBlue(p)};
                int out[4];
                for (int k = 0; k < 4; ++k)
                    out[k] = c[k] - a + a * hc[k] / 255;
                line[x] = qRgba(out[1], out[2], out[3], out[0]);
            }
        }
        QPainter back(&rendered);
        // Source mode replaces the old pixels instead of blending the tinted ones over them.
        back.setCompositionMode(QPainter::CompositionMode_Source);
        back.drawImage(r.topLeft(), part);
    }
    const QPainter::RenderHints hints = painter->renderHints();
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter->drawImage(area.topLeft(), rendered);
    painter->setRenderHints(hints, true);
    // The call above only switches hints on; this one clears those that were off before.
    painter->setRenderHints(~hints, false);
}

} // namespace zt
