/*
 * Hosts the playing widget and paints it. The widget keeps the state of the game and hands its
 * paint events to paintGame(), which reads cards, deck, dimming and closing picture back from it
 * and changes nothing there. The configurator entry of the menu edits the file and then has the
 * widget read it again.
 */
#include "games/cards/game11item.h"

#include "games/cards/game11itemw.h"

#include <QFontMetrics>
#include <QGraphicsItemGroup>
#include <QMenu>
#include <QPainter>
#include <QTextOption>
#include <algorithm>

namespace zt {

Game11Item::Game11Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode)
    : GameItem(view, row, inWindow, homeMode)
{
    // The proxy hosts only a widget without a parent.
    m_widget = new Game11ItemW(nullptr, absoluteFilePath(), this);
    // The widget's constructor has already read the configuration and called back into this item,
    // at a time when m_widget was still null.
    m_widget->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    setGameWidget(m_widget);
}

Game11Item::~Game11Item() = default;

void Game11Item::addTypeMenuEntries()
{
    m_menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addTypeMenuEntries();
}

// Runs inside the widget's paint event, which a painter on a widget requires. The drawing order is
// the stacking: background, deck, cards, closing picture, selection frame.
void Game11Item::paintGame(QPaintEvent *)
{
    if (!m_widget)
        return;
    QPainter painter(m_widget);
    const int w = m_widget->width();
    const int h = m_widget->height();
    const QRect whole(0, 0, w - 1, h - 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(backgroundColor());
    painter.drawRect(whole);
    if (m_widget->isSpeedMenuShown()) {
        m_widget->drawSpeedLegend(&painter);
    } else {
        const QPixmap back = m_widget->cardBackPixmap();
        const QList<Game11Card *> cards = m_widget->cardList();
        QFont font = m_widget->cardFont();
        // The dimming moves in steps of 0.1 and can end slightly above 1.
        const double o = std::min(1.0, m_widget->dimFactor());
        painter.setOpacity(o);
        const GameItemPixmap deck = m_widget->deckPixmap();
        if (!deck.isNull()) {
            const QRect r = deck.drawRect;
            // The deck stays faint until the cards are finished, whatever the dimming.
            if (!m_widget->isFinished())
                painter.setOpacity(0.4);
            painter.drawPixmap(QRect(r.left(), r.top(), r.width(), r.height()), deck);
            painter.setOpacity(o);
        }
        for (int i = 0; i < cards.size(); ++i) {
            const Game11Card *card = cards.at(i);
            // click() moves the opened card to the end of the list, so the last one is drawn
            // bright and over the dimmed others.
            if (i == cards.size() - 1)
                painter.setOpacity(1.0);
            if (card->flip <= 0)
                continue;
            const QRect &r = card->rect;
            const int cw = r.width();
            // A turning card is drawn narrower about its own middle: 100 wide at flip 0.5 gives d
            // = 50, starting 25 to the right of its left edge.
            const int d = int(cw * card->flip);
            if (d <= 0)
                continue;
            const int x = int((cw - d) * 0.5 + r.left());
            const QRect drawn(x, r.top(), d, r.height());
            painter.setBrush(Qt::white);
            painter.setPen(QPen(Qt::black, 1));
            painter.drawRect(QRect(x, r.top(), d - 1, r.height() - 1));
            // Without a picture the white, black-edged card drawn above remains.
            const QPixmap &face = card->faceUp ? card->picture : back;
            if (!face.isNull())
                painter.drawPixmap(drawn, face);
            // The band starts at 0.7 of the drawn width: on a square card the
            // lower 30 %, and higher while the card turns.
            const int bandTop = int(r.top() + 0.7 * d);
            if (card->descriptionShown && bandTop <= r.bottom()) {
                const QRect band(x, bandTop, d, r.bottom() - bandTop + 1);
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(0, 0, 0, 150));
                painter.drawRect(band);
                painter.setPen(Qt::white);
                painter.setBrush(Qt::white);
                // The caption takes 80 % of the band and shrinks in proportion when wider than 90
                // % of the card. A square card of 100 has a band of 30 and a size of 24; a text
                // 180 wide then gets 24 * 90 / 180 = 12. The size is kept at 1 or more, as a font
                // takes no zero pixel size.
                int pixelSize = std::max(1, int(band.height() * 0.8));
                font.setPixelSize(pixelSize);
                const int textWidth = QFontMetrics(font).width(card->description);
                if (textWidth > 0.9 * d)
                    pixelSize = std::max(1, int(pixelSize * (0.9 * d / textWidth)));
                font.setPixelSize(pixelSize);
                painter.setFont(font);
                painter.drawText(band, Qt::AlignCenter | Qt::TextSingleLine, card->description);
            }
        }
        // The loop resets the opacity only at a last card; with no cards the closing picture would
        // be drawn dimmed.
        painter.setOpacity(1.0);
        if (m_widget->isFinalShown()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_widget->finalFadeColor());
            painter.drawRect(whole);
            const QPixmap final = m_widget->currentFinalImage();
            const QRect r = m_widget->finalImageRect();
            if (!final.isNull() && !r.isEmpty())
                painter.drawPixmap(r, final);
        }
    }
    if (isSelected() && !group()) {
        painter.setBrush(Qt::NoBrush);
        // A pen one pixel wide adds a pixel to the rectangle, which is why whole is one short of
        // the widget each way.
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(whole);
    }
}

void Game11Item::slot_configurator()
{
    if (!configureGame(QStringLiteral("game11_config.xml")))
        return;
    // The widget plays from what it read into memory, so the saved file shows only after this.
    m_widget->reload();
    resizeTo(width, height);
}

} // namespace zt
