/*
 * Lays a row of speed buttons over the owner widget and prepares the legend below them. Buttons
 * are children of the owner and are also listed here; showMenu places and shows them, and a click
 * is passed on as the signal selected with the speed stored on the button. layoutButtons also
 * leaves the legend's font and rectangle behind, which drawLegend uses, so a layout must have run
 * before the legend is drawn.
 */
#include "games/widgets/gamespeedselectmenu.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QTextOption>
#include <QVariant>
#include <QWidget>

namespace zt {

GameSpeedSelectMenu::GameSpeedSelectMenu(QWidget *owner) : QObject(nullptr), m_owner(owner)
{
    m_texts << tr("0: čeká se na kliknutí") << tr("1\u2013%n: rychlosti automatického přepínání");
}

GameSpeedSelectMenu::~GameSpeedSelectMenu() = default;

void GameSpeedSelectMenu::addButton(const QString &text, int speed)
{
    auto *button = new QPushButton(text, m_owner);
    m_buttons.append(button);
    button->setProperty("gameSpeed", speed);
    connect(button, &QPushButton::clicked, this, &GameSpeedSelectMenu::slot_button_clicked);
    // Buttons die with their owner too.
    connect(button, &QObject::destroyed, this, [this, button] { m_buttons.removeAll(button); });
    if (m_shown) {
        button->show();
        layoutButtons();
    } else {
        button->hide();
    }
}

void GameSpeedSelectMenu::showMenu()
{
    layoutButtons();
    m_shown = true;
    for (QPushButton *button : qAsConst(m_buttons))
        button->show();
    // The owner draws the legend instead of its game: all of it changes.
    if (m_owner)
        m_owner->update();
}

void GameSpeedSelectMenu::hideMenu()
{
    m_shown = false;
    for (QPushButton *button : qAsConst(m_buttons))
        button->hide();
    // The game comes back over the whole owner, the legend goes: not only
    // the strip of the buttons is painted again.
    if (m_owner)
        m_owner->update();
}

void GameSpeedSelectMenu::clear()
{
    // Deleting a button fires its destroyed handler, which removes it from m_buttons; the deletion
    // therefore runs over a copy.
    const QList<QPushButton *> buttons = m_buttons;
    m_buttons.clear();
    qDeleteAll(buttons);
    m_shown = false;
}

void GameSpeedSelectMenu::layoutButtons()
{
    if (!m_owner)
        return;
    const int w = m_owner->width();
    const int h = m_owner->height();
    const int n = m_buttons.size();
    // The width is shared by n buttons and n + 1 gaps of the same size: with 5 buttons on 1100
    // pixels each is 100 wide, and they start at 100, 300, 500, 700 and 900.
    const int b = w / (2 * n + 1);
    const int y = int((h - b) * 0.5);
    m_font.setPixelSize(std::max(1, int(b * 0.8)));
    for (int i = 0; i < n; ++i) {
        QPushButton *button = m_buttons.at(i);
        button->move(b + 2 * b * i, y);
        button->setFixedSize(b, b);
        button->setIconSize(QSize(b, b));
        button->setFont(m_font);
    }
    const int t = y + b;
    double p = (h * 0.9 - t) * 0.5;
    m_font.setPixelSize(std::max(1, int(p)));
    const int lineWidth = QFontMetrics(m_font).width(m_texts.value(1));
    if (lineWidth > 0) {
        const double ratio = w * 0.8 / lineWidth;
        if (ratio < 1) {
            p *= ratio;
            m_font.setPixelSize(std::max(1, int(p)));
        }
    }
    m_legendRect = QRect(int(w * 0.1), t, int(w * 0.9), t);
}

QString GameSpeedSelectMenu::legendText() const
{
    QString text = m_texts.join(QLatin1Char('\n'));
    // The first button is speed 0, so the highest speed is one less than the number of buttons:
    // six buttons give 5.
    text.replace(QLatin1String("%n"), QString::number(m_buttons.size() - 1));
    return text;
}

void GameSpeedSelectMenu::drawLegend(QPainter *painter)
{
    // The painter belongs to the caller, so its font and pen are put back at the end.
    const QFont oldFont = painter->font();
    const QPen oldPen = painter->pen();
    painter->setFont(m_font);
    painter->setPen(QPen(QBrush(Qt::black), 1));
    painter->drawText(QRectF(m_legendRect), legendText(), QTextOption());
    painter->setFont(oldFont);
    painter->setPen(oldPen);
}

void GameSpeedSelectMenu::slot_button_clicked()
{
    if (auto *button = qobject_cast<QPushButton *>(sender()))
        emit selected(button->property("gameSpeed").toInt());
}

} // namespace zt
