#pragma once
// The listening game as a page item: hosts the game widget and draws the whole
// game onto it (background, cards with their borders, icons, pictures and
// texts, the continue button, the speaker, the feedback picture and the dark
// overlay with the hint or the final picture), and reloads the game after
// "Upravit hru...". It plays in the game window, after "Změnit na hru" and in
// the page previews; on pages the game page plays the game.

#include "games/items/gameitem.h"

#include <QFont>

class QPainter;

namespace zt {

struct Game5Box;
class Game5ItemW;

class Game5Item : public GameItem {
    Q_OBJECT
public:
    Game5Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode);
    ~Game5Item() override;

    void paintGame(QPaintEvent *event) override;
    void addTypeMenuEntries() override;

    // The font of every text the game draws; the widget gives it.
    void setGameFont(const QFont &font) { m_gameFont = font; }
    QFont gameFont() const { return m_gameFont; }
    Game5ItemW *gameWidget() const { return m_widget; }

    // The border of a card of that colour: the same hue and value at full
    // saturation.
    static QColor borderColor(const QColor &fill);
    // The colour that darkens the game under the hint and the final picture.
    static QColor overlayColor();

public slots:
    void slot_configurator();

private:
    void paintCardText(QPainter &painter, const Game5Box &box);
    void paintOverlay(QPainter &painter, int w, int h);

    Game5ItemW *m_widget = nullptr;
    QFont m_gameFont;
};

} // namespace zt
