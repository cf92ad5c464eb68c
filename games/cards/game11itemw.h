#pragma once
// The playing widget of the recognition-cards game: it reads
// game11_config.xml, lays a level out as a grid of square cards, turns a
// clicked card over, flies it to the middle, shows its caption and flies it
// home on the next click; when every card shows its picture a click on the
// deck ends the level with the level's picture, and after the last level the
// game's own closing picture shows. A speed menu lets the cards turn by
// themselves. Its item draws it (Game11Item::paintGame).

#include "games/cards/game11dialogspeed.h"
#include "games/widgets/gameitempixmap.h"
#include "games/widgets/gamespeedselectmenu.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMovie>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

class QXmlStreamReader;

namespace zt {

class Game11Item;
class Game11ItemW;
struct Game11Table;

// One card, on the table or as a level keeps it.
struct Game11Card {
    QRect rect;
    QRect home;
    QRect target;
    QString description;
    bool faceUp = false;
    QPixmap picture;
    QString sndFlip;
    QString sndClick;
    // The horizontal scale while it turns, 0 to 1.
    double flip = 1.0;
    bool moving = false;
    bool descriptionShown = false;
    bool returning = false;
    bool shown = false;
    // 0 no turn, 1 narrowing, 2 widening.
    int flipPhase = 0;
    Game11Table *table = nullptr;

    void click();
    void step();
};

// The level being played.
struct Game11Table {
    QRect area;
    Game11Card *openCard = nullptr;
    // In drawing order: the last lies on top. Owned.
    QList<Game11Card *> cards;
    QPixmap cardBack;
    int rows = 0;
    int columns = 0;
    Game11ItemW *widget = nullptr;

    ~Game11Table() { clear(); }
    void clear();
    bool allFaceUp() const;
    // No card open, and every card was shown in the middle.
    bool allShown() const;
    void bringToFront(Game11Card *card);
};

// One level as read.
struct Game11LevelDef {
    QList<Game11Card> cards;
    QString finalImage;
    QString sound;
    int columns = 0;
    int rows = 0;
};

class Game11ItemW : public QWidget {
    Q_OBJECT
public:
    // item may be null: then nothing draws it, plays its sounds or reads its
    // header, and the pictures are read from inside the folder.
    Game11ItemW(QWidget *parent, const QString &folder, Game11Item *item);
    ~Game11ItemW() override;

    void loadConfig();
    // Reads the file again from no levels.
    void reload();
    void readElements(QXmlStreamReader &reader, const QString &parentName);
    void startLevel(int index);
    void layoutLevel();
    void relayout();
    void loadFinalImage(const QString &fileName);
    void playSound(const QString &file);

    // The square in the middle where an open card is shown.
    QRect middleSquare() const;

    // What the item draws.
    QPixmap cardBackPixmap() const { return m_table.cardBack; }
    QList<Game11Card *> cardList() const { return m_table.cards; }
    QFont cardFont() const { return m_captionFont; }
    double dimFactor() const { return m_dim; }
    GameItemPixmap deckPixmap() const { return m_deck; }
    bool isFinished() const { return m_finished; }
    bool isFinalShown() const { return m_finalShown; }
    QColor finalFadeColor() const { return m_fadeColor; }
    QRect finalImageRect() const { return m_finalRect; }
    QPixmap currentFinalImage() const;
    bool isSpeedMenuShown() const { return m_speedMenu.isShown(); }
    void drawSpeedLegend(QPainter *painter);

    // For tests and the program probes.
    const Game11Table &table() const { return m_table; }
    const QList<Game11LevelDef> &levels() const { return m_levels; }
    const QList<Game11Speed> &speeds() const { return m_speeds; }
    GameSpeedSelectMenu *speedMenu() { return &m_speedMenu; }
    int currentLevel() const { return m_currentLevel; }
    bool isAutoMode() const { return m_autoMode; }
    bool noFlip() const { return m_noFlip; }
    bool shuffleCards() const { return m_shuffleCards; }
    QString gameFinalImage() const { return m_gameFinalImage; }
    QTimer *stepTimer() { return &m_stepTimer; }
    QTimer *autoTimer() { return &m_autoTimer; }
    // One line: the size, the level, the menu, the flags, the deck, the final
    // screen and each card (its rectangle and state) in drawing order.
    Q_INVOKABLE QString describe() const;

public slots:
    void slot_card_ready(const QString &state);
    void slot_step();
    void slot_autoClick();
    void slot_speed(int spd);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString filePath(const QString &relativePath) const;
    QPixmap picture(const QString &relativePath) const;
    void layoutCards();
    void placeFinalRect(const QSize &size);
    void placeDeck();

    QString m_folder;
    Game11Item *m_item;
    QString m_configPath;
    Game11Table m_table;
    QList<Game11LevelDef> m_levels;
    QTimer m_stepTimer;
    QFont m_captionFont;
    int m_currentLevel = -1;
    bool m_finalShown = false;
    bool m_finished = false;
    QColor m_fadeColor = QColor(0, 0, 0, 150);
    QPixmap m_finalPixmap;
    QMovie m_finalMovie;
    QString m_gameFinalImage;
    QRect m_finalRect;
    double m_dim = 1.0;
    bool m_shuffleCards = false;
    QTimer m_autoTimer;
    bool m_autoMode = false;
    int m_showTime = 0;
    int m_descriptionTime = 0;
    int m_returnedTime = 0;
    GameSpeedSelectMenu m_speedMenu;
    bool m_noFlip = false;
    GameItemPixmap m_deck;
    QList<Game11Speed> m_speeds;
    int m_readDepth = 0;
};

// The box of w x h in the lower right corner of a widget of W x H: its left
// and top at 0.95 of the widget's size less the box's, cut towards zero.
QPoint game11CornerBox(int W, int H, int w, int h);

} // namespace zt
