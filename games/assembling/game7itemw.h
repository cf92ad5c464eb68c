#pragma once
// The playing surface of the word-assembling game: the level's picture, the
// answer row of slots, fixed texts and separators, and the pool of tiles
// (letters, syllables, words or pictures) below. The pupil takes tiles from
// the pool into the next slot in the filling direction; a wrong one flies
// back and disappears. A complete row frames the picture, the continue
// button or the picture leads to the next level, and after the last level
// the final picture shows. The widget keeps the state and the timers; its
// item draws it.

#include "games/widgets/gameitempixmap.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QGraphicsView;
class QXmlStreamReader;

// The game's built-in continue button picture.
void game7InitResources();

namespace zt {

class GameItem;

// One level as the file gives it. Item texts: "<name>" a picture item, a
// leading "#" a fixed entry of the answer, "_" a word gap, "-" a hyphen.
struct Game7PlayLevel {
    QString image;
    QString sound;
    QStringList correctItems;
    QStringList wrongItems;
    bool fillBackground = false;
};

// A tile of the pool, a piece taken from it, or an entry of the answer row.
struct Game7PlayPiece {
    QString text;
    int homeX = 0;
    int homeY = 0;
    bool placed = false;
    bool flying = false;
    bool discard = false;
    GameItemPixmap picture;
    QRect rect;
    double radius = 0;
};

class Game7ItemW : public QWidget {
    Q_OBJECT
public:
    // view: the page's view (not used); folder: the game folder; item: the
    // hosting item, which resolves the files and draws the game (may be null).
    Game7ItemW(QGraphicsView *view, const QString &folder, GameItem *item);
    ~Game7ItemW() override;

    // Reads the file again and starts over at the first level.
    void reload();
    void reloadConfig() { reload(); }

    // What the item's paint reads.
    GameItemPixmap &levelImagePixmap() { return levelImage; }
    QFont gameFont() const { return font; }
    QColor solutionColour() const { return slotColour; }
    bool isLevelDone() const { return levelDone; }
    bool isGameDone() const { return gameDone; }
    QPixmap overlayPixmap() const;
    QList<Game7PlayPiece *> targetPieces() const { return targets; }
    // The tiles of the pool, then the pieces taken from it.
    QList<Game7PlayPiece *> boardPieces() const { return tiles + movingPieces; }
    QSize tileSize() const;
    bool overlayNeedsBackground() const;
    QRect answerArea() const { return answerRect; }
    int answerRowWidth() const { return rowWidth; }
    QPixmap continuePicture() const { return continuePixmap; }
    QRect continueDrawArea() const { return continueDrawRect; }

    // State for the tests.
    QRect imageArea() const { return imageRect; }
    QRect poolArea() const { return poolRect; }
    QRect continueArea() const { return continueRect; }
    int levelIndex() const { return currentLevel; }
    int levelCount() const { return levels.size(); }
    const QList<Game7PlayLevel> &levelList() const { return levels; }
    int filledCount() const { return filled; }
    bool shufflesTiles() const { return shuffle; }
    QString fillDirection() const { return direction; }
    double textScale() const { return fontScale; }
    double imageHeightFraction() const { return imageHeight; }
    bool showsLevelImage() const { return showLevelImage; }
    // The tiles of the pool, in pool order; a tile stays when a piece is
    // taken from it, so it can fill several slots.
    QList<Game7PlayPiece *> pool() const { return tiles; }
    QList<Game7PlayPiece *> moving() const { return movingPieces; }
    int draggedIndex() const { return dragIndex; }

    // The game for the program tests: state, level, areas and pieces with
    // their rectangles on the screen.
    Q_INVOKABLE QString describe() const;

    // The empty slots in the colour for 3000 ms.
    void showSolutionColour(const QColor &colour);
    void advanceFilled(bool count);
    void startLevel(int index);

    // The picture file of a name the configuration gives, through the item's
    // resolver (empty without an item or outside the media folders).
    QString gamePath(const QString &relative) const;

public slots:
    void slot_step();
    void slot_resetSolutionColor();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadConfig();
    void readConfig(QXmlStreamReader &reader, const QString &endName, int depth);
    void readGameAttributes(QXmlStreamReader &reader);
    void readItem(QXmlStreamReader &reader);
    void layoutAreas();
    void layoutPieces();
    void addTile(const QString &text);
    void shuffleTileOrder();
    void shuffleLevelOrder();
    void clearPieces();
    QPixmap pictureOf(const QString &text) const;
    void setPieceRect(Game7PlayPiece *piece, const QRect &rect) const;
    QString onScreen(const QRect &rect) const;

    QRect imageRect;
    QRect answerRect;
    int rowWidth = 0;
    QRect poolRect;
    QString direction = QStringLiteral("left");
    int continueWidth = 0;
    int continueHeight = 0;
    QRect continueRect;
    QRect continueDrawRect;
    QPixmap continuePixmap;
    QString folder;
    GameItem *item;
    QString configPath;
    GameItemPixmap levelImage;
    bool showLevelImage = false;
    QList<Game7PlayPiece *> tiles;
    QList<Game7PlayPiece *> movingPieces;
    QList<Game7PlayLevel> levels;
    int currentLevel = -1;
    QList<Game7PlayPiece *> targets;
    QColor slotColour;
    QTimer colourTimer;
    int filled = 0;
    bool levelDone = false;
    bool gameDone = false;
    QFont font;
    double fontScale = 0.8;
    int dragIndex = -1;
    bool moved = false;
    QTimer stepTimer;
    bool shuffle = false;
    bool shuffleLevels = false;
    bool keepFirst = false;
    QPixmap finalImage;
    QString layoutKind = QStringLiteral("original");
    double imageHeight = -1.0;
    QPoint pressPoint;
};

// Whether an answer entry is a fixed one, a gap or a hyphen: never a tile,
// never filled.
bool game7PassedEntry(const QString &text);

} // namespace zt
