/*
 * Places the playing widget on a graphics view and paints the whole board for it. The widget keeps
 * the rules, the layout and the timing; its paintEvent calls back into paintGame, which reads that
 * state and turns it into pixels. The layers go from bottom to top: background, answer row, level
 * picture, tiles, overlay and continue picture. After a change in the configurator the widget
 * reads its file again and the item is resized to its present size.
 */
#include "games/assembling/game7item.h"

#include "common/pictures/imagehelpers.h"
#include "games/assembling/game7itemw.h"

#include <QFontMetrics>
#include <QGraphicsView>
#include <QMenu>
#include <QPainter>

namespace zt {

// The widget reads its configuration inside its own constructor and already calls back to this
// item for paths and the header. At that time m_widget is still null, so whatever it reaches here
// must not rely on it.
Game7Item::Game7Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode)
    : GameItem(view, row, inWindow, homeMode)
{
    setBackground(QStringLiteral("#ffffffff"), QString());
    m_widget = new Game7ItemW(view, absoluteFilePath(), this);
    // Expanding in height lets the game claim the spare room when it shares a layout with a
    // header.
    m_widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setGameWidget(m_widget);
}

Game7Item::~Game7Item() = default;

// The game's own entry is added before those of the base class, so it stands above them in the
// menu.
void Game7Item::addTypeMenuEntries()
{
    m_menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addTypeMenuEntries();
}

// Nothing is reloaded unless configureGame returns true, so a game in progress then goes on
// undisturbed.
void Game7Item::slot_configurator()
{
    if (configureGame(QStringLiteral("game7_config.xml"))) {
        m_widget->reloadConfig();
        resizeTo(width, height);
    }
}

namespace {

// Level picture and tile pictures both go through here; a null picture draws nothing.
void game7DrawCached(QPainter &painter, GameItemPixmap &picture, double zoom)
{
    if (picture.isNull())
        return;
    picture.drawScaled(&painter, zoom);
}

} // namespace

// In the answer row x and r are the left and right edge of the current slot. Each branch moves
// both by the same amount, so r - x + 1 stays one tile width. The widths used here must agree with
// those in Game7ItemW::layoutPieces and mouseReleaseEvent, or placed tiles would land beside their
// slots.
void Game7Item::paintGame(QPaintEvent *)
{
    if (!m_widget)
        return;
    Game7ItemW *w = m_widget;
    // The horizontal scale of the view serves as the zoom for both directions.
    const double zoom = m_view ? m_view->transform().m11() : 1.0;
    QPainter painter(w);
    painter.fillRect(w->rect(), backgroundColor());
    const QFont font = w->gameFont();
    painter.setFont(font);
    const QSize card = w->tileSize();
    const int cw = card.width();
    const int ch = card.height();
    const QList<Game7PlayPiece *> row = w->targetPieces();
    const int rw = w->answerRowWidth();
    const QFontMetrics metrics(font);
    const int sw = metrics.horizontalAdvance(QLatin1Char(' '));

    // The answer row.
    const QRect A = w->answerArea();
    const int t = int(A.top() + (A.height() - ch) * 0.5);
    // The row is centred in its area: with a left edge of 100, a width of 600 and a row of 300, x
    // starts at 250.
    int x = int(A.left() + (A.width() - rw) * 0.5);
    int r = x + cw - 1;
    const double rad = 0.1 * qMin(cw, ch);
    const int n = row.size();
    for (int i = 0; i < n; ++i) {
        Game7PlayPiece *entry = row.at(i);
        const QString &text = entry->text;
        if (entry->picture.isNull() && text == QLatin1String("-")) {
            painter.drawText(QRect(x, t, sw, ch), Qt::AlignCenter, text);
            x += sw;
            r += sw;
        } else if (entry->picture.isNull() && text.startsWith(QLatin1Char('#'))) {
            // A fixed word gets a blank on each side that has a neighbour. With blanks of 10 and a
            // word 40 wide, one in the middle at x = 100 covers 110 to 149, and the next entry
            // starts at 160.
            const QString shown = text.mid(1);
            const int left = i > 0 ? x + sw : x;
            const QRect box(left, t, metrics.horizontalAdvance(shown), ch);
            painter.drawText(box, Qt::AlignCenter, shown);
            // QRect::right() is the last column inside the box, hence the 1 added to it.
            const int next = box.right() + 1 + (i < n - 1 ? sw : 0);
            r += next - x;
            x = next;
        } else if (entry->picture.isNull() && text == QLatin1String("_")) {
            x += sw;
            r += sw;
        } else if (!entry->picture.isNull() && text.startsWith(QLatin1Char('#'))) {
            // A fixed picture stands in a slot of its own, one tile wide.
            const QSize fitted = GameItem::fitSize(entry->picture.width(), entry->picture.height(), cw, ch, true);
            painter.drawPixmap(QRect(x + (cw - fitted.width()) / 2, t + (ch - fitted.height()) / 2, fitted.width(),
                                     fitted.height()),
                               entry->picture);
            x += cw;
            r += cw;
        } else {
            // An open slot shows no text, only its colour, so the answer isn't given away. Tiles
            // are painted later and cover it.
            painter.setBrush(QBrush(w->solutionColour()));
            painter.setPen(QPen(QBrush(Qt::black), 3, Qt::SolidLine));
            painter.drawRoundedRect(QRect(x, t, r - x + 1, ch), rad, rad, Qt::AbsoluteSize);
            x += cw;
            r += cw;
        }
    }

    // The level picture, framed in green once the row is complete.
    GameItemPixmap &level = w->levelImagePixmap();
    if (!level.isNull()) {
        game7DrawCached(painter, level, zoom);
        if (w->isLevelDone()) {
            painter.setPen(QPen(QBrush(QColor(0x00, 0xff, 0x00)), 5, Qt::SolidLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(level.drawRect);
        }
    }

    // Pen and brush still hold the settings of the slots or of the green frame and have to be set
    // anew for the tiles.
    painter.setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine));
    painter.setBrush(QBrush(Qt::white));
    for (Game7PlayPiece *piece : w->boardPieces()) {
        painter.drawRoundedRect(piece->rect, piece->radius, piece->radius, Qt::AbsoluteSize);
        if (piece->picture.isNull())
            painter.drawText(piece->rect, Qt::AlignCenter, piece->text);
        else
            game7DrawCached(painter, piece->picture, zoom);
    }

    const QPixmap overlay = w->overlayPixmap();
    if (!overlay.isNull()) {
        // The proxy's widget: with a header the container of header and game.
        QWidget *hosted = widget() ? widget() : w;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(Qt::black));
        painter.setOpacity(0.5);
        painter.drawRect(QRect(0, 0, hosted->width() - 1, hosted->height() - 1));
        // The picture gets the middle 80 percent of the game: in 1000 by 600 the box is 800 by 480
        // at 100, 60.
        const QRect box(int(0.1 * w->width()), int(0.1 * w->height()), int(0.8 * w->width()),
                        int(0.8 * w->height()));
        const QSize fitted = GameItem::fitSize(overlay.width(), overlay.height(), box.width(), box.height(), true);
        const QRect target(box.left() + int((box.width() - fitted.width()) * 0.5),
                           box.top() + int((box.height() - fitted.height()) * 0.5), fitted.width(), fitted.height());
        // Full opacity returns before the picture is drawn and also holds for the continue picture
        // after it.
        painter.setOpacity(1.0);
        // The pixmap is made in the size seen on the screen but drawn into the unscaled target. At
        // a zoom of 2 a target 400 wide gets 800 pixels, so the view's scaling doesn't blur it.
        const QPixmap scaled = scaledPixmap(overlay, int(fitted.width() * zoom), int(fitted.height() * zoom),
                                           Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (w->overlayNeedsBackground())
            painter.fillRect(target, Qt::white);
        painter.drawPixmap(target, scaled);
    }

    // Drawn last, so it stays bright above the darkened board too.
    const QPixmap next = w->continuePicture();
    if (!next.isNull()) {
        const QRect area = w->continueDrawArea();
        painter.drawPixmap(area, scaledPixmap(next, int(area.width() * zoom), int(area.height() * zoom),
                                                     Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

} // namespace zt
