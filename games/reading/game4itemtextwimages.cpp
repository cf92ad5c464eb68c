/*
 * Turns a text with "#" line breaks and "\image" markers into lines of tokens, measures them, and
 * paints them in white from the widget's top left corner. setText splits the text and loads its
 * pictures once, so painting opens no files. The widget gets its size only in setArea, which must
 * therefore follow a change of text, font or pixel size. measurePartWidth works on the raw text
 * without a widget, so that a font size can be chosen before any text is set.
 */
#include "games/reading/game4itemtextwimages.h"

#include "games/items/gameitem.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <cmath>

namespace zt {

namespace {

// Sets "#" apart as a piece of its own: "a#b" gives "a", "#", "b". Empty pieces are kept, so "a #
// b" gives "a", "", "#", "", "b", and each empty piece still adds a blank to its line. A picture's
// file name can hold neither a blank nor "#", as it would be split.
QStringList game4textPieces(const QString &part)
{
    QString spaced = part;
    spaced.replace(QLatin1Char('#'), QStringLiteral(" # "));
    return spaced.split(QLatin1Char(' '));
}

QPixmap game4textPicture(const QString &name, const Game4PictureResolver &resolve)
{
    // Only a regular file is opened: a pipe or a device would hold the game.
    const QString path = resolve ? resolve(name) : QString();
    return path.isEmpty() || !QFileInfo(path).isFile() ? QPixmap() : QPixmap(path);
}

const QString game4textImageMarker = QStringLiteral("\\image");

} // namespace

// Adds a blank before every piece but the first, also before "#" and after it. For "ab#c" the
// result is the larger of "ab" plus a blank and a blank plus "c".
int measurePartWidth(const QString &part, const QFont &font, const Game4PictureResolver &resolve)
{
    const QFontMetrics metrics(font);
    const int space = metrics.width(QLatin1Char(' '));
    const int lineHeight = metrics.height();
    int sum = 0;
    int widest = 0;
    bool pictureNext = false;
    const QStringList pieces = game4textPieces(part);
    for (int i = 0; i < pieces.size(); ++i) {
        const QString &piece = pieces.at(i);
        if (i > 0)
            sum += space;
        if (piece == QLatin1String("#")) {
            widest = std::max(widest, sum);
            sum = 0;
        } else if (pictureNext) {
            const QPixmap picture = game4textPicture(piece, resolve);
            // A picture that did not load has height 0; the test keeps it from dividing by zero
            // and it adds no width. One of 200 by 100 at line height 30 adds 60.
            if (picture.height() > 0)
                sum += int(std::lround(double(picture.width()) * lineHeight / picture.height()));
            pictureNext = false;
        } else if (piece == game4textImageMarker) {
            pictureNext = true;
        } else {
            sum += metrics.width(piece);
        }
    }
    return std::max(sum, widest);
}

Game4ItemTextWImages::Game4ItemTextWImages(QWidget *parent) : QWidget(nullptr)
{
    setParent(parent);
}

Game4ItemTextWImages::Game4ItemTextWImages(const QString &part, const Game4PictureResolver &resolve,
                                           QWidget *parent)
    : Game4ItemTextWImages(parent)
{
    setText(part, resolve);
}

Game4ItemTextWImages::~Game4ItemTextWImages() = default;

void Game4ItemTextWImages::setText(const QString &part, const Game4PictureResolver &resolve)
{
    m_lines.clear();
    QList<TextToken> line;
    bool pictureNext = false;
    for (const QString &piece : game4textPieces(part)) {
        // The piece right after the marker is the file name. The marker itself makes no token, so
        // it takes no blank in the line.
        if (pictureNext) {
            TextToken token;
            token.isImage = true;
            token.text = piece;
            token.pixmap = game4textPicture(piece, resolve);
            line << token;
            pictureNext = false;
        } else if (piece == game4textImageMarker) {
            pictureNext = true;
        } else if (piece == QLatin1String("#")) {
            m_lines << line;
            line.clear();
        } else {
            TextToken token;
            token.text = piece;
            line << token;
        }
    }
    // The last line has no "#" behind it and is added here; even an empty text gives one line,
    // with one empty token.
    m_lines << line;
    update();
}

QSize Game4ItemTextWImages::pictureSize(const QPixmap &pixmap, int lineHeight)
{
    if (pixmap.isNull())
        return QSize(0, 0);
    return GameItem::fitSize(pixmap.width(), pixmap.height(), pixmap.width(), lineHeight, true);
}

int Game4ItemTextWImages::tokenWidth(const TextToken &token) const
{
    const QFontMetrics metrics(m_font);
    return token.isImage ? pictureSize(token.pixmap, metrics.height()).width() : metrics.width(token.text);
}

// Counts blanks only between tokens. paintEvent also steps over a blank after the last token, but
// nothing is drawn there.
int Game4ItemTextWImages::widestLineWidth() const
{
    const int space = QFontMetrics(m_font).width(QLatin1Char(' '));
    int widest = 0;
    for (const QList<TextToken> &line : m_lines) {
        int width = 0;
        for (int i = 0; i < line.size(); ++i)
            width += tokenWidth(line.at(i)) + (i > 0 ? space : 0);
        widest = std::max(widest, width);
    }
    return widest;
}

void Game4ItemTextWImages::setArea(int x1, int y1, int x2, int y2)
{
    const int e = widestLineWidth();
    const int h = (QFontMetrics(m_font).height() + 2) * m_lines.size();
    // Both corners belong to the area, hence the + 1. With x1 = 50, x2 = 949 and a block 300 wide,
    // cx is 300 and the block runs from 350 to 649. A block wider than the area gets a negative cx
    // and sticks out on both sides.
    const int cx = int((x2 + 1 - x1 - e) * 0.5);
    const int cy = int((y2 + 1 - y1 - h) * 0.5);
    // Kept in the parent's coordinates, so that the game can lay the covering exactly over the
    // block.
    m_blockRect = QRect(QPoint(x1 + cx, y1 + cy), QPoint(x1 + cx + e - 1, y1 + cy + h - 1));
    setFixedSize(e, h);
    move(x1 + cx, y1 + cy);
}

void Game4ItemTextWImages::setTextFont(const QFont &font)
{
    m_font = font;
    update();
}

void Game4ItemTextWImages::setTextPixelSize(int pixelSize)
{
    if (pixelSize > 0)
        m_font.setPixelSize(pixelSize);
}

void Game4ItemTextWImages::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(Qt::white);
    const QFontMetrics metrics(m_font);
    const int lineHeight = metrics.height();
    const int space = metrics.width(QLatin1Char(' '));
    int y = 0;
    for (const QList<TextToken> &line : m_lines) {
        int x = 0;
        for (const TextToken &token : line) {
            if (token.isImage) {
                // A missing picture has size 0 by 0: nothing is drawn, but the blank after it
                // still counts, as in widestLineWidth.
                const QSize size = pictureSize(token.pixmap, lineHeight);
                if (!token.pixmap.isNull())
                    painter.drawPixmap(QRect(x, y + int((lineHeight - size.height()) * 0.5), size.width(),
                                             size.height()),
                                       token.pixmap);
                x += size.width() + space;
            } else {
                const int width = metrics.width(token.text);
                painter.drawText(QRect(QPoint(x, y), QPoint(x + width - 1, y + lineHeight - 1)), 0, token.text);
                x += width + space;
            }
        }
        y += lineHeight;
    }
    painter.end();
    QWidget::paintEvent(event);
}

} // namespace zt
